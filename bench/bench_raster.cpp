// Rasterising a stage-sized scene: a full-stage background and a few hundred
// shapes of the sizes the games draw.

#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/raster/DisplayRenderer.h"
#include "runtime/raster/Rasteriser.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

struct Item {
    rt::Path path;
    rt::Matrix m;
    rt::Rgba colour;
    bool stroke;
};

// The seed is fixed, so every call with the same count gives the same shapes and timings stay
// comparable between runs.
std::vector<Item> scene(int count, bool strokes) {
    std::vector<Item> items;
    unsigned seed = 12345;
    auto rnd = [&seed](double lo, double hi) {
        // Unsigned arithmetic wraps without undefined behaviour. The low bits of such a generator
        // repeat quickly, so bits 8 to 23 are used: 0 gives lo, 65535 gives hi.
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < count; ++i) {
        const double w = rnd(10, 120), h = rnd(10, 120);
        const double angle = rnd(-0.5, 0.5);
        // A rotation followed by a translation. The braces fix the order of evaluation, so x is
        // drawn from the sequence before y.
        rt::Matrix m{std::cos(angle), std::sin(angle), -std::sin(angle), std::cos(angle), rnd(0, 800), rnd(0, 480)};
        rt::Path p;
        // Each path is centred on its own origin, so the matrix turns it about its middle before
        // moving it into place.
        switch (i % 4) {
        case 0: p.addRect({-w / 2, -h / 2, w, h}); break;
        case 1: p.addRoundRect({-w / 2, -h / 2, w, h}, 8); break;
        case 2: p.addEllipse({-w / 2, -h / 2, w, h}); break;
        default: {
            // Tips at half the width or height alternate with inner corners at an eighth, which
            // makes a concave four-pointed star.
            const rt::Point star[] = {{0, -h / 2}, {w / 8, -h / 8}, {w / 2, 0}, {w / 8, h / 8},
                                      {0, h / 2}, {-w / 8, h / 8}, {-w / 2, 0}, {-w / 8, -h / 8}};
            p.addPolygon(star);
        }
        }
        // The cast wraps at 256: shape 7 gives 259, so c is 3 and the green value 252.
        const auto c = static_cast<std::uint8_t>(i * 37);
        // Five and four share no factor, so the outlines fall on all four kinds of shape in turn:
        // 0, 5, 10 and 15 are cases 0, 1, 2 and 3.
        items.push_back({std::move(p), m, {c, static_cast<std::uint8_t>(255 - c), 128, 255}, i % 5 == 0 && strokes});
    }
    return items;
}

void BM_StageScene(benchmark::State& state) {
    // Arguments: shape count, and whether every fifth shape is outlined too.
    const auto items = scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    rt::Canvas canvas(800, 480);
    rt::StrokeStyle stroke;
    stroke.width = 2;
    for (auto _ : state) {
        rt::Rasteriser r(canvas);
        // The opaque background covers the whole canvas, so no iteration depends on what the last
        // one drew.
        r.fill(rt::Path::rect({0, 0, 800, 480}), rt::Matrix{}, {200, 230, 255, 255});
        for (const Item& it : items) {
            r.fill(it.path, it.m, it.colour);
            if (it.stroke) r.stroke(it.path, it.m, stroke, {0, 0, 0, 255});
        }
        benchmark::DoNotOptimize(canvas.data());
    }
}
// The two runs of 300 shapes differ only in their 60 outlines, so the gap between them is the cost
// of stroking.
BENCHMARK(BM_StageScene)->Args({100, 1})->Args({300, 1})->Args({300, 0})->Unit(benchmark::kMillisecond);

void BM_FullStageImage(benchmark::State& state) {
    rt::Canvas src(800, 480, {10, 20, 30, 255});
    rt::Canvas canvas(800, 480);
    for (auto _ : state) {
        rt::Rasteriser r(canvas);
        // Argument 0 keeps source and canvas pixels aligned. Argument 1 puts them off the grid:
        // the right edge lands at 800 * 0.999 + 0.3 = 799.5.
        r.drawImage(src.view(), state.range(0) ? rt::Matrix{0.999, 0, 0, 0.999, 0.3, 0.3} : rt::Matrix{}, 0.8);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_FullStageImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GlowLayer(benchmark::State& state) {
    rt::Canvas layer(200, 200);
    rt::Rasteriser rl(layer);
    // The layer is drawn once, before the loop, so only compositing its glow is timed.
    rl.fill(rt::Path::ellipse({100, 100}, 80, 60), rt::Matrix{}, {255, 255, 0, 255});
    rt::Canvas canvas(800, 480);
    rt::GlowStyle glow;
    glow.blurX = glow.blurY = 10;
    glow.passes = 2;
    for (auto _ : state) {
        rt::Rasteriser r(canvas);
        r.compositeGlow(layer, 300, 140, glow);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_GlowLayer)->Unit(benchmark::kMillisecond);

// A display tree like a level's: a background, and groups of a few shapes
// each (a body, an outline, a detail) placed around the stage.
void BM_DisplayTree(benchmark::State& state) {
    auto stage = std::make_shared<rt::Container>();
    auto bg = std::make_shared<rt::Shape>();
    bg->addItem(rt::Shape::rect({0, 0, 800, 480}, 0xC8E6FF));
    stage->addChild(bg);
    unsigned seed = 99;
    auto rnd = [&seed](double lo, double hi) {
        seed = seed * 1103515245u + 12345u;
        return lo + (hi - lo) * ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    const int groups = static_cast<int>(state.range(0));
    for (int i = 0; i < groups; ++i) {
        auto g = std::make_shared<rt::Container>();
        auto s = std::make_shared<rt::Shape>();
        const double w = rnd(20, 80), h = rnd(20, 80);
        rt::ShapeItem body = rt::Shape::roundRect({-w / 2, -h / 2, w, h}, 6, 0x44AA44);
        body.lineWidth = 2;
        s->addItem(body);
        s->addItem(rt::Shape::ellipse({-w / 4, -h / 4, w / 2, h / 2}, 0xFFDD00));
        g->addChild(s);
        g->setPosition(rnd(0, 800), rnd(0, 480));
        g->setRotation(rnd(-20, 20));
        // Every odd group is mirrored, so the renderer also meets transforms that flip a shape's
        // winding.
        if (i % 2) g->setScaleX(-1);
        stage->addChild(g);
    }
    rt::Canvas canvas(800, 480);
    // One renderer serves all iterations and the tree stays unchanged, so this times repeated
    // renders of the same stage.
    rt::DisplayRenderer renderer;
    for (auto _ : state) {
        renderer.render(*stage, canvas);
        benchmark::DoNotOptimize(canvas.data());
    }
}
// With 0 groups only the background is drawn, the base to subtract from the other two.
BENCHMARK(BM_DisplayTree)->Arg(0)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

// Clearing a stage-sized canvas to an opaque colour: a plain fill.
void BM_ClearCanvas(benchmark::State& state) {
    rt::Canvas canvas(800, 480);
    for (auto _ : state) {
        canvas.clear(rt::Rgba{255, 255, 255, 255});
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_ClearCanvas)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

// A level's displayed frame, headless: the game's whole movie loaded with
// every class of the app, the document started without a shell, and the
// level running on its first request with its clock, bubble, mood clock and
// animations (every level of both games).
// "fps" is displayed frames per second.
//
// Gardening level 2 painted as the window paints it (800 x 480): the whole
// picture every frame or only what changed, the stage's render with and
// without the shapes' kept figures, and a displayed frame in an offscreen
// window (SDL's offscreen driver, and an X display when there is one) with
// the whole process's CPU, the window shown all of it or only what changed.
#include "app/Registry.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/raster/DisplayRenderer.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/StagePainter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

template <class Doc>
std::shared_ptr<Doc> startLevel(rt::Runtime& runtime, const char* game, int level) {
    std::string why;
    auto doc = std::dynamic_pointer_cast<Doc>(rt::startDocument(runtime, game, &why));
    if (!doc) return nullptr;
    doc->Main();
    Doc::currentLevel = level;
    doc->createTutorial();
    doc->startGame();
    runtime.flush();
    return doc;
}

// A level started in a fresh runtime; runs a frame, starting the level again
// when its clock has run out.
template <class Doc = fennimar::Kelvarn>
struct PlayedLevel {
    rt::Runtime runtime{rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = FENNIMAR_BENCH_CONTENT_DIR}};
    std::shared_ptr<Doc> doc;
    int level;

    PlayedLevel(const char* game, int lv) : level(lv) {
        fennimar::app::registerAllClasses(runtime.classes());
        doc = startLevel<Doc>(runtime, game, level);
    }
    explicit PlayedLevel(int lv) : PlayedLevel("Kelvarn", lv) {}
    void frame(benchmark::State& state) {
        runtime.runFrame();
        if (!doc->container()) {
            state.PauseTiming();
            Doc::currentLevel = level;
            doc->createTutorial();
            doc->startGame();
            runtime.flush();
            state.ResumeTiming();
        }
    }
};

template <class Doc>
void levelFrames(benchmark::State& state, const char* game) {
    PlayedLevel<Doc> l(game, static_cast<int>(state.range(0)));
    if (!l.doc) {
        state.SkipWithError("the game's movie did not start");
        return;
    }
    for (auto _ : state) l.frame(state);
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_KelvarnLevelFrame(benchmark::State& state) { levelFrames<fennimar::Kelvarn>(state, "Kelvarn"); }
BENCHMARK(BM_KelvarnLevelFrame)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_BrisvaneLevelFrame(benchmark::State& state) { levelFrames<fennimar::Brisvane>(state, "Brisvane"); }
BENCHMARK(BM_BrisvaneLevelFrame)->DenseRange(1, 6)->Unit(benchmark::kMicrosecond);

// A frame of level 2 and its paint: argument 0 paints the whole picture,
// 1 only what changed.
void BM_KelvarnLevelPaint(benchmark::State& state) {
    PlayedLevel<> l(2);
    if (!l.doc) {
        state.SkipWithError("the gardening movie did not start");
        return;
    }
    rt::sdl::StagePainter painter(l.runtime);
    painter.setRepaintChanges(state.range(0) != 0);
    l.runtime.runFrames(60);  // past the first request's bubble
    for (auto _ : state) {
        l.frame(state);
        benchmark::DoNotOptimize(painter.paint(800, 480).data());
    }
}
BENCHMARK(BM_KelvarnLevelPaint)->ArgName("changesOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole render of level 2's stage: argument 0 builds every shape's figures
// again, 1 keeps them.
void BM_KelvarnLevelRender(benchmark::State& state) {
    PlayedLevel<> l(2);
    if (!l.doc) {
        state.SkipWithError("the gardening movie did not start");
        return;
    }
    rt::DisplayRenderer renderer;
    renderer.setShapeCache(state.range(0) != 0);
    rt::Canvas canvas(800, 480);
    l.runtime.runFrames(60);
    for (auto _ : state) {
        l.frame(state);
        canvas.clear(rt::Rgba{255, 255, 255, 255});
        renderer.render(l.runtime.stage(), canvas);
        benchmark::DoNotOptimize(canvas.data());
    }
}
BENCHMARK(BM_KelvarnLevelRender)->ArgName("keptFigures")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A displayed frame of level 2 in an 800 x 480 window: the frame, its paint
// and showing it, in the whole process's CPU. Argument 0 paints and presents
// the whole picture, 1 paints only what changed and presents all of it, 2
// paints and presents only what changed, as the app does (straight into the
// window's own pixels where it can).
void windowedFrames(benchmark::State& state, const char* videoDriver) {
    ::setenv("SDL_VIDEODRIVER", videoDriver, 1);
    std::string why;
    auto system = rt::sdl::SdlSystem::start(true, &why);
    std::unique_ptr<rt::sdl::SdlWindow> window;
    if (system) window = rt::sdl::SdlWindow::open("bench", 800, 480, &why);
    PlayedLevel<> l(2);
    if (!window || !l.doc) {
        state.SkipWithError(("no window or no level: " + why).c_str());
        return;
    }
    rt::sdl::StagePainter painter(l.runtime);
    painter.setRepaintChanges(state.range(0) != 0);
    const bool presentChanges = state.range(0) == 2;
    l.runtime.runFrames(60);
    for (auto _ : state) {
        l.frame(state);
        SDL_PumpEvents();  // as the app does every frame (an X window's events come in)
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (presentChanges) {
            painter.show(*window);  // as the app shows it
            continue;
        }
        const rt::sdl::Size px = window->pixelSize();
        window->present(painter.paint(px.width, px.height));
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(window->throughSurface() ? "window surface" : "renderer");
}

// In a window of SDL's offscreen driver.
void BM_KelvarnLevelWindowedFrame(benchmark::State& state) { windowedFrames(state, "offscreen"); }
BENCHMARK(BM_KelvarnLevelWindowedFrame)
    ->ArgName("changes")
    ->DenseRange(0, 2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// In a window of the X display DISPLAY names (a virtual one: Xvfb).
void BM_KelvarnLevelWindowedFrameX11(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("no X display: DISPLAY is not set");
        return;
    }
    windowedFrames(state, "x11");
}
BENCHMARK(BM_KelvarnLevelWindowedFrameX11)
    ->ArgName("changes")
    ->DenseRange(0, 2)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

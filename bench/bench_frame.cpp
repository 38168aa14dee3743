// The displayed-frame cycle over many playing clips, each with timeline
// children that come and go, a keyframed child and a frame script.
#include "runtime/core/Runtime.h"
#include "runtime/display/MovieClip.h"

#include <benchmark/benchmark.h>

namespace {

// Fills the runtime's class space with both symbols and the script, so it has to run before
// create("Walker"). Walker refers to Leaf by name only.
void addSymbols(rt::Runtime& runtime) {
    auto leaf = std::make_shared<rt::SymbolDef>();
    leaf->name = "Leaf";
    leaf->frameCount = 12;
    rt::Placement dot;
    dot.kind = rt::Placement::Kind::Shape;
    dot.firstFrame = 1;
    dot.lastFrame = 12;
    dot.keyframes = {{1, {}}, {6, {.x = 4}}};
    dot.shapes = {rt::Shape::ellipse({0, 0, 8, 8}, 0xff8800)};
    leaf->placements.push_back(dot);
    runtime.classes().addSymbol(leaf);

    auto walker = std::make_shared<rt::SymbolDef>();
    walker->name = "Walker";
    walker->frameCount = 24;
    walker->labels = {{1, "start"}, {12, "middle"}};
    for (int i = 0; i < 3; ++i) {
        rt::Placement p;
        p.kind = rt::Placement::Kind::Symbol;
        p.symbol = "Leaf";
        p.name = "leaf" + std::to_string(i);
        // For i = 0, 1, 2 the spans are 1-8, 9-16 and 17-24: they neither overlap nor leave a gap,
        // so one leaf goes as the next comes.
        p.firstFrame = 1 + i * 8;
        p.lastFrame = 8 + i * 8;  // each leaf lives a third of the loop
        p.keyframes = {{p.firstFrame, {.x = 10.0 * i}}};
        walker->placements.push_back(p);
    }
    rt::Placement body;
    body.kind = rt::Placement::Kind::Shape;
    body.firstFrame = 1;
    body.lastFrame = 24;
    body.keyframes = {{1, {}}, {12, {.y = 2}}};
    body.shapes = {rt::Shape::rect({0, 0, 20, 20}, 0x3366cc)};
    walker->placements.push_back(body);
    runtime.classes().addSymbol(walker);

    // Captured as a pointer, so copies of the script share one count and it outlives this
    // function.
    int* counter = new int(0);  // lives for the process; the script just counts
    runtime.classes().registerScript("Walker", 12, [counter](rt::MovieClip&) { ++*counter; });
}

void BM_DisplayedFrame(benchmark::State& state) {
    rt::Runtime runtime;
    addSymbols(runtime);
    const auto clips = static_cast<int>(state.range(0));
    for (int i = 0; i < clips; ++i) {
        auto clip = runtime.classes().create("Walker");
        // Fills rows of 800: clip 801 goes to (1, 1), and 30000 clips reach row 37.
        clip->setPosition(i % 800, (i / 800) % 480);
        runtime.stage().addChild(clip);
    }
    // Done before the timed loop, so its cost stays out of the measurement, as does building the
    // clips.
    runtime.flush();
    for (auto _ : state) runtime.runFrame();
    state.counters["clips"] = clips;
    // One iteration advances the whole stage; counting clips as items gives a per-clip rate that
    // can be compared between the four sizes.
    state.SetItemsProcessed(state.iterations() * clips);
}
BENCHMARK(BM_DisplayedFrame)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

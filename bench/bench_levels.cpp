// A level's displayed frame, headless: the game's whole movie loaded with
// every class of the app, the document started without a shell, and the
// level running on its first request with its clock, bubble, mood clock and
// animations (gardening levels 2 and 4; the tomato kitchen's levels 1, 2 and 6).
// "fps" is displayed frames per second.
#include "app/Registry.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/movie/MovieLoader.h"

#include <benchmark/benchmark.h>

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

template <class Doc>
void levelFrames(benchmark::State& state, const char* game) {
    rt::Runtime runtime(rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = FENNIMAR_BENCH_CONTENT_DIR});
    fennimar::app::registerAllClasses(runtime.classes());
    const int level = static_cast<int>(state.range(0));
    auto doc = startLevel<Doc>(runtime, game, level);
    if (!doc) {
        state.SkipWithError("the game's movie did not start");
        return;
    }
    for (auto _ : state) {
        runtime.runFrame();
        if (!doc->container()) {  // the clock ran out: a fresh level
            state.PauseTiming();
            Doc::currentLevel = level;
            doc->createTutorial();
            doc->startGame();
            runtime.flush();
            state.ResumeTiming();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_KelvarnLevelFrame(benchmark::State& state) { levelFrames<fennimar::Kelvarn>(state, "Kelvarn"); }
BENCHMARK(BM_KelvarnLevelFrame)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_BrisvaneLevelFrame(benchmark::State& state) { levelFrames<fennimar::Brisvane>(state, "Brisvane"); }
BENCHMARK(BM_BrisvaneLevelFrame)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

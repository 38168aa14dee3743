// A gardening level's displayed frame, headless: the game's whole movie
// loaded with every class of the app, the document started without a shell,
// and level 2 running on its first request with its clock, bubble, mood
// clock and garden animations. "fps" is displayed frames per second.
#include "app/Registry.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/movie/MovieLoader.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

std::shared_ptr<fennimar::Kelvarn> startLevel(rt::Runtime& runtime, int level) {
    std::string why;
    auto doc = std::dynamic_pointer_cast<fennimar::Kelvarn>(rt::startDocument(runtime, "Kelvarn", &why));
    if (!doc) return nullptr;
    doc->Main();
    fennimar::Kelvarn::currentLevel = level;
    doc->createTutorial();
    doc->startGame();
    runtime.flush();
    return doc;
}

void BM_KelvarnLevelFrame(benchmark::State& state) {
    rt::Runtime runtime(rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = FENNIMAR_BENCH_CONTENT_DIR});
    fennimar::app::registerAllClasses(runtime.classes());
    const int level = static_cast<int>(state.range(0));
    auto doc = startLevel(runtime, level);
    if (!doc) {
        state.SkipWithError("the gardening movie did not start");
        return;
    }
    for (auto _ : state) {
        runtime.runFrame();
        if (!doc->container()) {  // the clock ran out: a fresh level
            state.PauseTiming();
            fennimar::Kelvarn::currentLevel = level;
            doc->createTutorial();
            doc->startGame();
            runtime.flush();
            state.ResumeTiming();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_KelvarnLevelFrame)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

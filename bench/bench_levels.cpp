// A level's displayed frame, headless: the game's whole movie loaded with
// every class of the app, the document started without a shell, and the
// level running from its start with its clock, bubble, mood clock and
// animations (gardening level 2; the tomato kitchen's levels 1, 2 and 6).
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

template <class Game>
std::shared_ptr<Game> startLevel(rt::Runtime& runtime, const char* movie, int level) {
    std::string why;
    auto doc = std::dynamic_pointer_cast<Game>(rt::startDocument(runtime, movie, &why));
    if (!doc) return nullptr;
    doc->Main();
    Game::currentLevel = level;
    doc->createTutorial();
    doc->startGame();
    runtime.flush();
    return doc;
}

template <class Game>
void levelFrames(benchmark::State& state, const char* movie) {
    rt::Runtime runtime(rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = FENNIMAR_BENCH_CONTENT_DIR});
    fennimar::app::registerAllClasses(runtime.classes());
    const int level = static_cast<int>(state.range(0));
    auto doc = startLevel<Game>(runtime, movie, level);
    if (!doc) {
        state.SkipWithError("the game's movie did not start");
        return;
    }
    for (auto _ : state) {
        runtime.runFrame();
        if (!doc->container()) {  // the clock ran out: a fresh level
            state.PauseTiming();
            Game::currentLevel = level;
            doc->createTutorial();
            doc->startGame();
            runtime.flush();
            state.ResumeTiming();
        }
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_KelvarnLevelFrame(benchmark::State& state) { levelFrames<fennimar::Kelvarn>(state, "Kelvarn"); }
BENCHMARK(BM_KelvarnLevelFrame)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_BrisvaneKitchenFrame(benchmark::State& state) { levelFrames<fennimar::Brisvane>(state, "Brisvane"); }
BENCHMARK(BM_BrisvaneKitchenFrame)->Arg(1)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// Peak memory of the app in a window, by the window's size, side by side
// with the empty SDL program of the same size (bench/baseline: SDL's video,
// a window, a software surface presented at 25 frames a second), each run
// as a child process under SDL's offscreen driver with the dummy audio
// driver, one after the other in the same iteration:
//
//   BM_LevelPeak/<W>x<H>  fennimar --window WxH --input <level script> --seed 1 --frames 300:
//                         gardening level 1 in play from frame 162 (12 s a run)
//   BM_WalkPeak/<W>x<H>   the end-to-end walk (tests/e2e/playthrough.txt, seed 1) in the
//                         window: both games through every level (about 8 minutes a run)
//
// The empty program runs 300 frames. Counters, from each child's largest
// resident set (wait4), in MiB: peak_MiB (the app), empty_MiB, over_MiB.
#include "ChildProcess.h"
#include "LevelScript.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Size {
    int width, height;
    [[nodiscard]] std::string text() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const std::vector<std::pair<std::string, std::optional<std::string>>> kOffscreen = {
    {"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", std::nullopt},
    {"WAYLAND_DISPLAY", std::nullopt}};

bench::ChildProcess emptyWindow(const Size& size) {
    return {.argv = {FENNIMAR_BENCH_EMPTY_WINDOW, "--window", size.text(), "--frames", "300"}, .env = kOffscreen};
}

bench::ChildProcess app(const Size& size, std::vector<std::string> args) {
    bench::ChildProcess p{.argv = {FENNIMAR_BENCH_APP, "--content", FENNIMAR_BENCH_CONTENT_DIR, "--window", size.text(),
                                   "--seed", "1"},
                          .env = kOffscreen};
    p.argv.insert(p.argv.end(), args.begin(), args.end());
    return p;
}

void peaks(benchmark::State& state, const bench::ChildProcess& appRun, const Size& size) {
    double appPeak = 0, emptyPeak = 0;
    for (auto _ : state) {
        const bench::ChildEnd empty = bench::runChild(emptyWindow(size));
        const bench::ChildEnd ran = bench::runChild(appRun);
        if (!empty.ran || empty.status != 0) {
            state.SkipWithError("the empty SDL program did not run");
            return;
        }
        if (!ran.ran || ran.status != 0) {
            state.SkipWithError(ran.ran ? "fennimar ended with an error" : "fennimar could not be started");
            return;
        }
        state.SetIterationTime(ran.seconds);
        appPeak = std::max(appPeak, ran.peakMB);
        emptyPeak = std::max(emptyPeak, empty.peakMB);
    }
    state.counters["peak_MiB"] = appPeak;
    state.counters["empty_MiB"] = emptyPeak;
    state.counters["over_MiB"] = appPeak - emptyPeak;
}

}  // namespace

int main(int argc, char** argv) {
    for (const Size size : {Size{800, 480}, Size{1920, 1080}, Size{2560, 1600}})
        benchmark::RegisterBenchmark(("BM_LevelPeak/" + size.text()).c_str(),
                                     [size](benchmark::State& state) {
                                         peaks(state,
                                               app(size, {"--input", bench::levelScript().string(), "--frames", "300"}),
                                               size);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kSecond)
            ->Iterations(2);
    for (const Size size : {Size{800, 480}, Size{1920, 1080}})
        benchmark::RegisterBenchmark(("BM_WalkPeak/" + size.text()).c_str(),
                                     [size](benchmark::State& state) {
                                         peaks(state,
                                               app(size, {"--input", FENNIMAR_BENCH_WALK_SCRIPT, "--frames", "20000"}),
                                               size);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

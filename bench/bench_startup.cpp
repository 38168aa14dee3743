// Start-up to the first frame and peak memory of the real app, run as a
// child process, each against an empty client run the same way:
//
//   BM_StartUp/<mode>      fennimar --frames 1 (start-up to the first frame and out)
//   BM_LevelLoaded/<mode>  fennimar --input <script> --frames 200: gardening level 1 in play
//
// <mode> is headless (--headless), offscreen (SDL_VIDEODRIVER=offscreen) or
// display (the X display in DISPLAY; the empty client is `xset q`, or
// `xdpyinfo`, whichever is installed). Times are wall time from the spawn to the child's end; peak
// memory is the child's maximum resident set (wait4). Counters:
//   ms, baseline_ms, over_baseline_ms   average wall time a run
//   frames_end_ms                       average time to the trace's end of the
//                                       frames, before the app closes (for
//                                       --frames 1: to the first frame)
//   peak_MB, baseline_peak_MB           largest resident set of the runs
// In a window the app is also run against the empty SDL program
// (bench/baseline: SDL's video, an 800 x 480 window, a software surface
// presented), to its first frame shown:
//   empty_sdl_first_frame_ms            average time to its first frame shown
//   first_frame_over_empty_sdl          frames_end_ms / empty_sdl_first_frame_ms
#include "ChildProcess.h"
#include "LevelScript.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

enum class Mode { Headless, Offscreen, Display };

struct Child {
    bench::ChildProcess process;
    bool timeTheEnd = false;  // reads its trace for the line that ends its frames
};

Child emptyProcess() { return Child{{.argv = {"true"}, .searchPath = true}}; }

struct Ended : bench::ChildEnd {
    double endSeconds = 0;  // when the trace told the end of the frames (0: it did not)
};

// Runs the child and waits for it, noting when the trace line that ends its
// frames ("<frame> end <reason>") came.
Ended run(const Child& child) {
    Ended ended;
    bench::OutputLine onLine;
    if (child.timeTheEnd)
        onLine = [&ended](std::string_view line, double at) {
            const auto space = line.find(' ');
            if (ended.endSeconds == 0 && space != std::string_view::npos && line.substr(space).starts_with(" end "))
                ended.endSeconds = at;
        };
    static_cast<bench::ChildEnd&>(ended) = bench::runChild(child.process, onLine);
    return ended;
}

const char* modeName(Mode mode) {
    switch (mode) {
        case Mode::Headless: return "headless";
        case Mode::Offscreen: return "offscreen";
        case Mode::Display: return "display";
    }
    return "?";
}

// The app's run in the mode, and the empty clients it is measured against.
struct Pair {
    Child app, baseline;
    std::optional<Child> emptySdl;  // in a window
};

Pair childrenFor(Mode mode, std::vector<std::string> appArgs) {
    Pair p;
    p.app.process.argv = {FENNIMAR_BENCH_APP, "--content", FENNIMAR_BENCH_CONTENT_DIR, "--trace"};
    p.app.timeTheEnd = true;
    if (mode == Mode::Headless) p.app.process.argv.emplace_back("--headless");
    p.app.process.argv.insert(p.app.process.argv.end(), appArgs.begin(), appArgs.end());
    p.baseline = emptyProcess();
    switch (mode) {
        case Mode::Headless:
            break;
        case Mode::Offscreen:
            p.app.process.env = {{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
            break;
        case Mode::Display:
            // SDL finds the X display by itself, as it does for a user.
            p.app.process.env = {{"SDL_VIDEODRIVER", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
            break;
    }
    if (mode != Mode::Headless) {
        p.emptySdl = Child{{.argv = {FENNIMAR_BENCH_EMPTY_WINDOW, "--window", "800x480", "--frames", "1"},
                            .env = p.app.process.env},
                           true};
    }
    return p;
}

void measure(benchmark::State& state, Mode mode, const std::vector<std::string>& appArgs) {
    if (mode == Mode::Display) {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) {
            state.SkipWithError("no DISPLAY: start a virtual display (Xvfb :77) and set DISPLAY=:77");
            return;
        }
    }
    Pair pair = childrenFor(mode, appArgs);
    if (mode == Mode::Display) {
        // The first empty X client that is installed; without one, an empty
        // process stands for it.
        Ended probe;
        for (const char* client : {"xset", "xdpyinfo"}) {
            pair.baseline.process.argv = client == std::string("xset") ? std::vector<std::string>{"xset", "q"}
                                                               : std::vector<std::string>{client};
            probe = run(pair.baseline);
            if (probe.ran && probe.status != 127) break;  // 127: posix_spawnp found no such program
        }
        if (!probe.ran || probe.status == 127) {
            pair.baseline = emptyProcess();
        } else if (probe.status != 0) {
            state.SkipWithError("the X display in DISPLAY does not answer");
            return;
        }
    }
    double appSeconds = 0, baseSeconds = 0, endSeconds = 0, appPeak = 0, basePeak = 0, emptySdlSeconds = 0;
    for (auto _ : state) {
        const Ended base = run(pair.baseline);
        if (pair.emptySdl) {
            const Ended empty = run(*pair.emptySdl);
            if (!empty.ran || empty.status != 0 || empty.endSeconds == 0) {
                state.SkipWithError("the empty SDL program did not show its frame");
                return;
            }
            emptySdlSeconds += empty.endSeconds;
        }
        const Ended app = run(pair.app);
        if (!app.ran || app.status != 0) {
            state.SkipWithError(app.ran ? "fennimar ended with an error" : "fennimar could not be started");
            return;
        }
        state.SetIterationTime(app.seconds);
        appSeconds += app.seconds;
        endSeconds += app.endSeconds;
        baseSeconds += base.seconds;
        appPeak = std::max(appPeak, app.peakMB);
        basePeak = std::max(basePeak, base.peakMB);
    }
    const auto n = static_cast<double>(state.iterations());
    if (n == 0) return;
    state.counters["ms"] = appSeconds / n * 1000;
    state.counters["baseline_ms"] = baseSeconds / n * 1000;
    state.counters["over_baseline_ms"] = (appSeconds - baseSeconds) / n * 1000;
    state.counters["frames_end_ms"] = endSeconds / n * 1000;
    state.counters["peak_MB"] = appPeak;
    state.counters["baseline_peak_MB"] = basePeak;
    if (pair.emptySdl && emptySdlSeconds > 0) {
        state.counters["empty_sdl_first_frame_ms"] = emptySdlSeconds / n * 1000;
        state.counters["first_frame_over_empty_sdl"] = endSeconds / emptySdlSeconds;
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (const Mode mode : {Mode::Headless, Mode::Offscreen, Mode::Display}) {
        const std::string name = modeName(mode);
        benchmark::RegisterBenchmark(("BM_StartUp/" + name).c_str(),
                                     [mode](benchmark::State& state) { measure(state, mode, {"--frames", "1"}); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
        // The level is in play from frame 162; 40 more frames of it. A
        // windowed run shows its frames at the app's pace (25 a second): 8 s.
        benchmark::RegisterBenchmark(("BM_LevelLoaded/" + name).c_str(),
                                     [mode](benchmark::State& state) {
                                         measure(state, mode,
                                                 {"--input", bench::levelScript().string(), "--seed", "1", "--frames", "200"});
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(mode == Mode::Headless ? 10 : 2);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

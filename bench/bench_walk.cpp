// The end-to-end walk: the app's own executable run headless on the
// playthrough script (the intro, both games through all their levels to
// their win screens and back to the picker, then the back key and the quit
// question), as the end-to-end test runs it, one child process a walk.
// Wall time a walk; "fps" is the walk's displayed frames a second of wall
// time, "cpu/frame" the child's user + system CPU a displayed frame.
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Walk {
    std::uint64_t frames = 0;  // displayed frames up to the quit
    double cpuSeconds = 0;     // the child's user + system CPU
};

// The frame of a trace line "<frame> end quit", the last of a walk that
// ended as it must.
std::optional<std::uint64_t> quitFrame(std::string_view line) {
    const std::string_view quit = " end quit";
    if (line.size() <= quit.size() || line.substr(line.size() - quit.size()) != quit) return std::nullopt;
    std::uint64_t frame = 0;
    for (const char c : line.substr(0, line.size() - quit.size())) {
        if (c < '0' || c > '9') return std::nullopt;
        frame = frame * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return frame;
}

// Runs one walk, its trace and complaints read as they come.
std::optional<Walk> walkOnce(std::string* error) {
    const bench::ChildProcess app{.argv = {FENNIMAR_BENCH_APP, "--headless", "--trace", "--seed", "1", "--content",
                                           FENNIMAR_BENCH_CONTENT_DIR, "--input", FENNIMAR_BENCH_WALK_SCRIPT,
                                           "--frames", "20000"},
                                  .errorsToo = true};
    std::optional<std::uint64_t> frame;
    std::string tail;  // the output's end, for a walk that went wrong
    const bench::ChildEnd ended = bench::runChild(app, [&](std::string_view line, double) {
        if (const auto f = quitFrame(line)) frame = f;
        tail.append(line).push_back('\n');
        if (tail.size() > 4000) tail.erase(0, tail.size() - 2000);
    });
    if (!ended.ran) {
        *error = std::string("cannot start " FENNIMAR_BENCH_APP ": ") + std::strerror(ended.spawnError);
        return std::nullopt;
    }
    if (ended.status != 0 || !frame) {
        *error = "the walk did not end with the quit question answered: " + tail;
        return std::nullopt;
    }
    return Walk{*frame, ended.cpuSeconds};
}

void BM_EndToEndWalk(benchmark::State& state) {
    double frames = 0, cpu = 0;
    for (auto _ : state) {
        std::string why;
        const auto walk = walkOnce(&why);
        if (!walk) {
            state.SkipWithError(why.c_str());
            return;
        }
        frames += static_cast<double>(walk->frames);
        cpu += walk->cpuSeconds;
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["cpu/frame"] = benchmark::Counter(frames > 0 ? cpu / frames : 0);
}
BENCHMARK(BM_EndToEndWalk)->UseRealTime()->MinTime(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

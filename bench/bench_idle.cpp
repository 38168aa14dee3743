// The idle game picker in a window, run as a child process: how often the
// app wakes while nothing happens, and how soon a SIGTERM ends it.
//
//   BM_IdlePicker/<mode>   fennimar on the picker (the intro's start button
//                          tapped), nothing pressed, for 5 s
//
// <mode> is offscreen (SDL_VIDEODRIVER=offscreen) or display (the X display
// in DISPLAY: xvfb-run -a build/bench/bench_idle). Audio is SDL's dummy
// driver in both. A wakeup is a voluntary context switch (a thread that
// waited and was woken), counted over every thread of the process from
// /proc/<pid>/task/*/status. Counters:
//   wakeups_per_s          all the app's threads, a second
//   frame_thread_per_s     the frame thread's (the process's first)
//   other_threads_per_s    the others' (audio, fonts, workers)
//   threads                threads the process has
//   exit_ms                from SIGTERM to the process's end
#include "ChildProcess.h"
#include "LevelScript.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Switches {
    long long frameThread = 0;
    long long others = 0;
    int threads = 0;
};

Switches switchesOf(pid_t pid) {
    Switches s;
    std::error_code ec;
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
        std::ifstream status(task.path() / "status");
        long long n = 0;
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:")) n = std::stoll(line.substr(line.find(':') + 1));
        (task.path().filename() == std::to_string(pid) ? s.frameThread : s.others) += n;
        ++s.threads;
    }
    return s;
}

// On the picker (the intro's start button tapped), then nothing for good.
const fs::path& pickerScript() {
    static const bench::TemporaryFile file("fennimar-bench-idle", "waitfor start2 400\ntap start2\nwait 100000000\n");
    return file.path;
}

void idlePicker(benchmark::State& state, bool display) {
    bench::ChildProcess child{.argv = {FENNIMAR_BENCH_APP, "--content", FENNIMAR_BENCH_CONTENT_DIR, "--trace",
                                       "--seed", "1", "--input", pickerScript().string()}};
    child.env = {{"SDL_AUDIODRIVER", "dummy"}, {"WAYLAND_DISPLAY", std::nullopt}};
    if (display) {
        const char* name = std::getenv("DISPLAY");
        if (!name || !*name) {
            state.SkipWithError("no DISPLAY: run it under a virtual display, xvfb-run -a build/bench/bench_idle");
            return;
        }
        child.env.push_back({"SDL_VIDEODRIVER", std::nullopt});
    } else {
        child.env.push_back({"SDL_VIDEODRIVER", "offscreen"});
        child.env.push_back({"DISPLAY", std::nullopt});
    }
    constexpr double kSettle = 2;  // seconds on the picker before counting
    constexpr double kCount = 5;
    double wakeups = 0, frameThread = 0, others = 0, exitMs = 0, threads = 0;
    for (auto _ : state) {
        pid_t pid = 0;
        Clock::time_point spawned, signalled;
        std::thread sampler;
        Switches before, after;
        std::atomic<bool> counted{false};
        child.started = [&](pid_t p) {
            pid = p;
            spawned = Clock::now();
        };
        const auto onLine = [&](std::string_view line, double) {
            if (sampler.joinable() || line.find(" input release ") == std::string_view::npos) return;
            sampler = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::duration<double>(kSettle));
                before = switchesOf(pid);
                std::this_thread::sleep_for(std::chrono::duration<double>(kCount));
                after = switchesOf(pid);
                counted = true;
                signalled = Clock::now();
                ::kill(pid, SIGTERM);
            });
        };
        const bench::ChildEnd end = bench::runChild(child, onLine);
        if (sampler.joinable()) sampler.join();
        if (!end.ran || end.status != 0 || !counted) {
            state.SkipWithError(!end.ran ? "fennimar could not be started"
                                         : !counted ? "fennimar never reached the picker" : "fennimar ended with an error");
            return;
        }
        const double f = static_cast<double>(after.frameThread - before.frameThread) / kCount;
        const double o = static_cast<double>(after.others - before.others) / kCount;
        frameThread += f;
        others += o;
        wakeups += f + o;
        threads += after.threads;
        exitMs += (end.seconds - std::chrono::duration<double>(signalled - spawned).count()) * 1000;
        state.SetIterationTime(kCount);
    }
    const auto n = static_cast<double>(state.iterations());
    if (n == 0) return;
    state.counters["wakeups_per_s"] = wakeups / n;
    state.counters["frame_thread_per_s"] = frameThread / n;
    state.counters["other_threads_per_s"] = others / n;
    state.counters["threads"] = threads / n;
    state.counters["exit_ms"] = exitMs / n;
}

}  // namespace

int main(int argc, char** argv) {
    for (const bool display : {false, true})
        benchmark::RegisterBenchmark(display ? "BM_IdlePicker/display" : "BM_IdlePicker/offscreen",
                                     [display](benchmark::State& state) { idlePicker(state, display); })
            ->UseManualTime()
            ->Unit(benchmark::kSecond)
            ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

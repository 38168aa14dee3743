// The end-to-end walk: the app's own executable run headless on the
// playthrough script (the intro, both games through all their levels to
// their win screens and back to the picker, then the back key and the quit
// question), as the end-to-end test runs it, one child process a walk.
// Wall time a walk; "fps" is the walk's displayed frames a second of wall
// time, "cpu/frame" the child's user + system CPU a displayed frame.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

extern char** environ;

namespace {

struct Walk {
    std::uint64_t frames = 0;  // displayed frames up to the quit
    double cpuSeconds = 0;     // the child's user + system CPU
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// The frame of the trace's "end quit" line, the last of a walk that ended as
// it must.
std::optional<std::uint64_t> quitFrame(std::string_view trace) {
    const std::string_view quit = " end quit";
    const std::size_t at = trace.rfind(quit);
    if (at == std::string_view::npos) return std::nullopt;
    const std::size_t lineStart = trace.rfind('\n', at);
    const std::size_t from = lineStart == std::string_view::npos ? 0 : lineStart + 1;
    std::uint64_t frame = 0;
    for (std::size_t i = from; i < at; ++i) {
        if (trace[i] < '0' || trace[i] > '9') return std::nullopt;
        frame = frame * 10 + static_cast<std::uint64_t>(trace[i] - '0');
    }
    return frame;
}

// Runs one walk; its trace and complaints come back through a pipe.
std::optional<Walk> walkOnce(std::string* error) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        *error = std::string("no pipe: ") + std::strerror(errno);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    const char* argv[] = {FENNIMAR_BENCH_APP, "--headless", "--trace",  "--seed", "1", "--content",
                          FENNIMAR_BENCH_CONTENT_DIR, "--input", FENNIMAR_BENCH_WALK_SCRIPT, "--frames", "20000", nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, FENNIMAR_BENCH_APP, &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        *error = std::string("cannot start " FENNIMAR_BENCH_APP ": ") + std::strerror(spawned);
        return std::nullopt;
    }
    std::string trace;
    char buffer[1 << 16];
    while (true) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0) {
            trace.append(buffer, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    const auto frame = quitFrame(trace);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !frame) {
        const std::size_t tail = trace.size() > 2000 ? trace.size() - 2000 : 0;
        *error = "the walk did not end with the quit question answered: " + trace.substr(tail);
        return std::nullopt;
    }
    return Walk{*frame, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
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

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
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

enum class Mode { Headless, Offscreen, Display };

struct Child {
    std::vector<std::string> argv;
    bool searchPath = false;  // the program is found on PATH
    std::vector<std::pair<std::string, std::optional<std::string>>> env = {};  // set, or removed when empty
    bool timeTheEnd = false;  // reads its trace for the line that ends its frames
};

Child emptyProcess() { return Child{{"true"}, true}; }

struct Ended {
    bool ran = false;  // it could be started
    int status = -1;   // its exit status, or -1 when it did not exit normally
    double seconds = 0;
    double peakMB = 0;
    double endSeconds = 0;  // when the trace told the end of the frames (0: it did not)
};

// Reads the child's trace to its end, noting when the line that ends its
// frames ("<frame> end <reason>") came.
double readTrace(int fd, std::chrono::steady_clock::time_point start) {
    double at = 0;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t eol; at == 0 && (eol = text.find('\n')) != std::string::npos; text.erase(0, eol + 1)) {
            const std::string line = text.substr(0, eol);
            const auto space = line.find(' ');
            if (space != std::string::npos && line.compare(space, 5, " end ") == 0)
                at = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (at != 0) text.clear();
    }
    return at;
}

std::vector<std::string> environmentWith(const Child& child) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto name = entry.substr(0, entry.find('='));
        const bool changed = std::any_of(child.env.begin(), child.env.end(), [&](const auto& v) { return v.first == name; });
        if (!changed) out.push_back(entry);
    }
    for (const auto& [name, value] : child.env)
        if (value) out.push_back(name + "=" + *value);
    return out;
}

// Runs the child with a fixed argument list (no shell), its output thrown
// away, and waits for it.
Ended run(const Child& child) {
    std::vector<char*> argv;
    for (const auto& a : child.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = environmentWith(child);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    int trace[2] = {-1, -1};
    if (child.timeTheEnd && ::pipe2(trace, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (child.timeTheEnd)
        posix_spawn_file_actions_adddup2(&actions, trace[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    Ended ended;
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = child.searchPath ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data())
                                         : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (trace[1] >= 0) ::close(trace[1]);
    if (spawned == 0 && trace[0] >= 0) ended.endSeconds = readTrace(trace[0], start);
    if (trace[0] >= 0) ::close(trace[0]);
    if (spawned != 0) return ended;
    int status = 0;
    rusage usage{};
    pid_t waited = 0;
    do {
        waited = ::wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    ended.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waited != pid) return ended;
    ended.ran = true;
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ended.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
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

// The app's run in the mode, and the empty client it is measured against.
struct Pair {
    Child app, baseline;
};

Pair childrenFor(Mode mode, std::vector<std::string> appArgs) {
    Pair p;
    p.app.argv = {FENNIMAR_BENCH_APP, "--content", FENNIMAR_BENCH_CONTENT_DIR, "--trace"};
    p.app.timeTheEnd = true;
    if (mode == Mode::Headless) p.app.argv.emplace_back("--headless");
    p.app.argv.insert(p.app.argv.end(), appArgs.begin(), appArgs.end());
    p.baseline = emptyProcess();
    switch (mode) {
        case Mode::Headless:
            break;
        case Mode::Offscreen:
            p.app.env = {{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
            break;
        case Mode::Display:
            // SDL finds the X display by itself, as it does for a user.
            p.app.env = {{"SDL_VIDEODRIVER", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
            break;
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
            pair.baseline.argv = client == std::string("xset") ? std::vector<std::string>{"xset", "q"}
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
    double appSeconds = 0, baseSeconds = 0, endSeconds = 0, appPeak = 0, basePeak = 0;
    for (auto _ : state) {
        const Ended base = run(pair.baseline);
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
}

// The script of docs/performance.md: through the intro and the game picker
// to gardening level 1, whose start button is pressed.
const std::filesystem::path& levelScript() {
    static const std::filesystem::path path = [] {
        std::string name = (std::filesystem::temp_directory_path() / "fennimar-bench-level-XXXXXX").string();
        const int fd = ::mkstemp(name.data());
        if (fd >= 0) ::close(fd);
        std::ofstream(name) << "waitfor start2 400\n"
                               "tap start2\n"
                               "tap Kelvarn\n"
                               "waitfor BtnPlay 200\n"
                               "tap BtnPlay\n"
                               "waitfor btnStart 50\n"
                               "wait 1\n"
                               "tap btnStart\n"
                               "wait 5000\n";
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove(levelScript(), ignored);
        });
        return std::filesystem::path(name);
    }();
    return path;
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
                                                 {"--input", levelScript().string(), "--seed", "1", "--frames", "200"});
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

// A program run as a child process for a benchmark: a fixed argument list
// (no shell), an environment changed from the benchmark's own, its output
// read line by line as it comes, and what it cost once it has ended.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

extern char** environ;

namespace bench {

struct ChildProcess {
    std::vector<std::string> argv;
    bool searchPath = false;  // the program is found on PATH
    std::vector<std::pair<std::string, std::optional<std::string>>> env = {};  // set, or removed when empty
    bool errorsToo = false;  // its standard error goes with its output; else it is thrown away
    std::function<void(pid_t)> started = {};  // told the child's id once it runs
};

struct ChildEnd {
    bool ran = false;     // it could be started and was waited for
    int spawnError = 0;   // why it could not be started (an errno value)
    int status = -1;      // its exit status, or -1 when it did not exit normally
    double seconds = 0;   // wall time from the spawn to its end
    double cpuSeconds = 0;  // its user + system CPU
    double peakMB = 0;    // its largest resident set
};

// Called with each line of the child's output, and the seconds since the spawn it came at.
using OutputLine = std::function<void(std::string_view line, double seconds)>;

namespace detail {

inline std::vector<std::string> environmentWith(const ChildProcess& child) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const auto name = entry.substr(0, entry.find('='));
        const bool changed =
            std::any_of(child.env.begin(), child.env.end(), [&](const auto& v) { return v.first == name; });
        if (!changed) out.push_back(entry);
    }
    for (const auto& [name, value] : child.env)
        if (value) out.push_back(name + "=" + *value);
    return out;
}

inline double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace detail

// Runs the child to its end. Without `onLine` its output is thrown away.
inline ChildEnd runChild(const ChildProcess& child, const OutputLine& onLine = {}) {
    std::vector<char*> argv;
    for (const auto& a : child.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = detail::environmentWith(child);
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);

    ChildEnd ended;
    int out[2] = {-1, -1};
    if (onLine && ::pipe2(out, O_CLOEXEC) != 0) {
        ended.spawnError = errno;
        return ended;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (onLine)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (onLine && child.errorsToo)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const auto since = [start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    const int spawned = child.searchPath ? posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data())
                                         : posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (out[1] >= 0) ::close(out[1]);
    if (spawned == 0 && child.started) child.started(pid);
    if (spawned == 0 && out[0] >= 0) {
        std::string pending;
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(out[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            pending.append(buffer, static_cast<std::size_t>(n));
            const double at = since();
            std::size_t from = 0;
            for (std::size_t eol; (eol = pending.find('\n', from)) != std::string::npos; from = eol + 1)
                onLine(std::string_view(pending).substr(from, eol - from), at);
            pending.erase(0, from);
        }
        if (!pending.empty()) onLine(pending, since());
    }
    if (out[0] >= 0) ::close(out[0]);
    if (spawned != 0) {
        ended.spawnError = spawned;
        return ended;
    }
    int status = 0;
    rusage usage{};
    pid_t waited = 0;
    do {
        waited = ::wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    ended.seconds = since();
    if (waited != pid) return ended;
    ended.ran = true;
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ended.cpuSeconds = detail::seconds(usage.ru_utime) + detail::seconds(usage.ru_stime);
    ended.peakMB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return ended;
}

}  // namespace bench

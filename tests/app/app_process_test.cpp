// The built app as its own process: the signals that end it, and a web page
// behind the grown-up's gate, opened through a stand-in browser.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Spawns the built program, reads its standard output through a pipe and judges it by trace lines
// and exit status. A test builds an argument list with the fixture's run(), waits in waitForLine
// until the trace shows the wanted state, sends a signal and collects the status with waitForExit.
// Both waits pull data through readSome into one growing text, so lines read during one wait stay
// visible to the next and to trace().
extern char** environ;

namespace fennimar::app {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The cast is needed because seconds held in a double do not convert implicitly to the clock's
// whole ticks.
Clock::time_point deadline(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// The app run with a fixed argument list, its trace read line by line as it comes.
class RunningApp {
public:
    // Entries in `env` win over inherited ones of the same name. If the pipe or the spawn fails,
    // pid_ stays or becomes -1 and started() tells the test.
    RunningApp(std::vector<std::string> args, std::vector<std::string> env) {
        args.insert(args.begin(), FENNIMAR_APP);
        // These pointers lead into the strings of `args`, which must not change from here until
        // the spawn.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            // The name keeps its equals sign, so "PATH=/usr/bin" gives "PATH=", which cannot match
            // a longer name such as "PATHEXT=". An entry without the sign gives an empty name,
            // which matches whatever `env` holds, and is left out.
            const auto name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const auto& mine : env) replaced = replaced || mine.starts_with(name);
            if (!replaced) env.push_back(entry);
        }
        // Taken only after the loop above, since each push_back there may move the strings and
        // leave earlier pointers dangling.
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        int out[2];
        // Close-on-exec keeps both pipe ends out of the child; the copy that dup2 places on its
        // standard output does not carry the flag.
        if (::pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // The result is an error number, not -1 with errno, and the pid is unspecified on failure,
        // hence the reset. The program is not looked up on the PATH.
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // Only the read end is kept: had the parent held on to the write end, reading would never
        // reach the end of the output.
        out_ = out[0];
    }
    // Ends and reaps a child that a failed assertion left running. Once status_ is set the child
    // has been reaped and its pid may belong to another process, so it must not be signalled.
    ~RunningApp() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    RunningApp(const RunningApp&) = delete;
    RunningApp& operator=(const RunningApp&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }
    // Reads the trace until a line holds `text` (true), or the output ends or
    // `seconds` pass (false).
    bool waitForLine(const std::string& text, double seconds) {
        const auto until = deadline(seconds);
        // Only complete lines are searched. `from` stays at the start of an unfinished one, so "0
        // sta" followed by "rt sample\n" in the next read is still matched as one line.
        for (std::size_t from = 0;;) {
            for (std::size_t eol; (eol = text_.find('\n', from)) != std::string::npos; from = eol + 1)
                if (text_.substr(from, eol - from).find(text) != std::string::npos) return true;
            if (!readSome(until)) return false;
        }
    }
    // Requires started(): with pid_ at -1, kill would address every process the caller may signal.
    void signal(int sig) const { ::kill(pid_, sig); }
    // The exit status once it has ended (-1 when not normally), or nothing
    // after `seconds`.
    std::optional<int> waitForExit(double seconds) {
        const auto until = deadline(seconds);
        // The output is drained before the status is asked for, so the child cannot hang on a full
        // pipe. Both loops share one deadline.
        while (readSome(until)) {
        }
        while (!status_ && Clock::now() < until) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status_;
    }
    [[nodiscard]] const std::string& trace() const { return text_; }
    [[nodiscard]] std::string lastLine() const {
        // For "a\nbc\n" the last character that is no newline is at 3 and the newline before it at
        // 1, so two characters from 2 are returned: "bc".
        const auto end = text_.find_last_not_of('\n');
        if (end == std::string::npos) return {};
        const auto start = text_.rfind('\n', end);
        return text_.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
    }

private:
    // Reads what has come; false at the end of the output or the time.
    bool readSome(Clock::time_point until) {
        if (out_ < 0) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        // Less than a whole millisecond counts as no time left; a negative timeout would make poll
        // wait without end.
        if (left <= 0) return false;
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            ::close(out_);
            // Marks the pipe as finished, so later calls return at once and the destructor does
            // not close the descriptor twice.
            out_ = -1;
            return false;
        }
        text_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
    std::optional<int> status_;
};

class AppProcess : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("fennimar-process-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The temporary stream is closed at the end of its statement, so the file is complete before
    // the path is handed on.
    std::string write(const std::string& name, const std::string& text, bool executable = false) {
        const auto p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        if (executable) fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
    // Builds the argument list without starting anything; the fixed seed keeps runs repeatable.
    std::vector<std::string> run(bool windowed, const std::string& script) const {
        std::vector<std::string> args{"--trace", "--seed", "1", "--content", FENNIMAR_CONTENT_DIR, "--input", script};
        if (!windowed) args.insert(args.begin(), "--headless");
        return args;
    }

    fs::path dir_;
    const std::vector<std::string> env_{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
};

TEST_F(AppProcess, EachEndingSignalEndsTheRunAsAClosedWindowDoesInEveryState) {
    // Waits that outlast any test: only the signal ends these runs.
    const std::string forever = "wait 100000000\n";
    struct Case {
        const char* what;
        int signal;
        bool windowed;
        std::string script;
        const char* ready;  // the trace line after which the signal is sent
    };
    // Each of the three states is met both headless and in a window, and so is each of the three
    // signals.
    const Case cases[] = {
        {"headless, frames running", SIGTERM, false, forever, "input focus in"},
        {"headless, the quit question up", SIGINT, false, "key back\n" + forever, "dialog shown"},
        {"headless, a game loading", SIGHUP, false, "waitfor start2 400\ntap start2\ntap Brisvane\n" + forever,
         "debug Brisvane.json"},
        {"in a window, the quit question up", SIGTERM, true, "key back\n" + forever, "dialog shown"},
        {"in a window, frames running", SIGINT, true, forever, "input focus in"},
        {"in a window, a game loading", SIGHUP, true, "waitfor start2 400\ntap start2\ntap Brisvane\n" + forever,
         "debug Brisvane.json"},
    };
    for (const auto& c : cases) {
        RunningApp app(run(c.windowed, write("s.txt", c.script)), env_);
        ASSERT_TRUE(app.started()) << c.what;
        // Sent any earlier, the signal would test a different state from the one the case names.
        ASSERT_TRUE(app.waitForLine(c.ready, 60)) << c.what << "\n" << app.trace();
        app.signal(c.signal);
        // Ends of itself (the bound only keeps a broken build from hanging the suite).
        EXPECT_EQ(app.waitForExit(30), 0) << c.what << "\n" << app.trace();
        EXPECT_TRUE(app.lastLine().ends_with(" end signal")) << c.what << ": " << app.lastLine();
    }
}

TEST_F(AppProcess, APortalGlobeOpensNoPageUntilItsGateIsAnsweredRight) {
    // A stand-in browser on the path: each page it is asked to open is one line.
    const std::string opened = (dir_ / "opened.txt").string();
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    // Appending rather than overwriting makes a second opened page show up as a second line. The
    // folder goes first on the PATH so that this script is found before an installed one.
    write("bin/xdg-open", "#!/bin/sh\necho \"$1\" >> '" + opened + "'\n", true);
    const char* path = std::getenv("PATH");
    std::vector<std::string> env = env_;
    env.push_back("PATH=" + bin.string() + ":" + (path ? path : "/usr/bin:/bin"));

    // The tomato game's tutorial has the portal globe (btnLogo).
    const std::string script = write("gate.txt",
                                     "waitfor start2 400\ntap start2\ntap Brisvane\n"
                                     "waitfor BtnPlay 50\ntap BtnPlay\nwaitfor btnLogo 100\n"
                                     "tap btnLogo\nwait 5\ngate wrong\n"
                                     "tap btnLogo\nwait 5\nkey back\n"
                                     "tap btnLogo\nwait 5\ngate right\nwait 5\n");
    auto args = run(true, script);
    args.insert(args.end(), {"--frames", "5000"});
    RunningApp app(args, env);
    ASSERT_TRUE(app.started());
    EXPECT_TRUE(app.waitForLine("url gate right", 60)) << app.trace();
    // The run may already have ended by itself; the child is not reaped until waitForExit, so the
    // pid is still its own.
    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(30), 0);
    std::vector<std::string> gate;
    std::istringstream lines(app.trace());
    for (std::string l; std::getline(lines, l);)
        if (l.find(" url ") != std::string::npos) gate.push_back(l.substr(l.find(" url ") + 5));
    // Three taps on the globe show the gate at indexes 0, 2 and 4, its answers follow at 1, 3 and
    // 5, and the opened page comes last.
    ASSERT_EQ(gate.size(), 7u) << app.trace();
    EXPECT_TRUE(gate[0].starts_with("gate https://")) << gate[0];
    EXPECT_TRUE(gate[1].starts_with("gate wrong \"")) << gate[1];
    EXPECT_EQ(gate[3], "gate closed");
    EXPECT_EQ(gate[5], "gate right");
    // Skips the five characters of "gate " and takes the address up to the next blank.
    const std::string page = gate[0].substr(5, gate[0].find(' ', 5) - 5);
    EXPECT_EQ(gate[6], "opened " + page);
    // The browser is started on its own: its line may come a moment later.
    std::string got;
    // Waits at most 200 times 25 ms, five seconds in all.
    for (int i = 0; i < 200 && got.empty(); ++i) {
        std::ifstream in(opened);
        // Reading up to a null character takes in the whole file, so an extra page could not go
        // unnoticed.
        std::getline(in, got, '\0');
        if (got.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    EXPECT_EQ(got, page + "\n") << "one page, after the right answer only";
}

}  // namespace
}  // namespace fennimar::app

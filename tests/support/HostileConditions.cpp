/*
 * Puts a test under conditions a normal run lacks: a function run without root rights in a child
 * process, its result sent back through a pipe, and a file size limit that lasts as long as an
 * object.
 */
#include "tests/support/HostileConditions.h"

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace rt::testing {

std::string asUnprivilegedUser(const std::function<std::string()>& f) {
    if (::geteuid() != 0) return f();
    int pipe[2];
    if (::pipe(pipe) != 0) return "no pipe to the child";
    const pid_t child = ::fork();
    if (child < 0) return "no child process";
    if (child == 0) {
        ::close(pipe[0]);
        constexpr gid_t kNobody = 65534;
        // The group goes first, because after setuid the process may no longer change it.
        const std::string out = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? f() : "cannot drop privileges";
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(pipe[1], out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    // The pipe is read to its end before the wait; a child with more output than the pipe holds
    // would otherwise block for good.
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    // A write past the limit fails instead of ending the process.
    signal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, signal_);
}

}  // namespace rt::testing

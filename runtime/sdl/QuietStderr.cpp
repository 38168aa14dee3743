/*
 * Swaps the stderr file descriptor itself, so output that bypasses stdio is silenced too.
 */
#include "runtime/sdl/QuietStderr.h"

#include <cstdio>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#define FENNIMAR_HAS_DUP 1
#endif

namespace rt::sdl {

QuietStderr::QuietStderr() {
#ifdef FENNIMAR_HAS_DUP
    // Text buffered earlier must still reach the real stderr.
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0) return;
    const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (sink < 0 || ::dup2(sink, STDERR_FILENO) < 0) {
        if (sink >= 0) ::close(sink);
        ::close(saved_);
        // Tells the destructor that there is nothing to restore.
        saved_ = -1;
        return;
    }
    ::close(sink);
#endif
}

QuietStderr::~QuietStderr() {
#ifdef FENNIMAR_HAS_DUP
    if (saved_ < 0) return;
    // Flushed before the switch back, so leftover buffered text stays silenced.
    std::fflush(stderr);
    (void)::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
#endif
}

}  // namespace rt::sdl

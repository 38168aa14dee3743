#include "app/EndSignals.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>

namespace fennimar::app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<int> g_received{0};
static_assert(std::atomic<int>::is_always_lock_free);
// The pipe the handler wakes the frame loop through: read end, write end.
int g_pipe[2] = {-1, -1};

extern "C" void onEndSignal(int signal) {
    const int saved = errno;
    int none = 0;
    g_received.compare_exchange_strong(none, signal);
    if (g_pipe[1] >= 0) {
        const char byte = 1;
        // A full pipe already wakes the loop: the byte may be dropped.
        [[maybe_unused]] const auto n = ::write(g_pipe[1], &byte, 1);
    }
    errno = saved;
}

}  // namespace

EndSignals::EndSignals() {
    g_received = 0;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) g_pipe[0] = g_pipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // Calls the signal interrupts go on; the loop's own wait wakes by the pipe.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &action, &before_[i]);
}

EndSignals::~EndSignals() {
    for (int i = 0; i < 3; ++i) ::sigaction(kSignals[i], &before_[i], nullptr);
    for (int& fd : g_pipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

int EndSignals::received() const { return g_received.load(); }

void EndSignals::sleep(double seconds) const {
    if (!(seconds > 0) || received()) return;
    const int ms = static_cast<int>(std::ceil(std::min(seconds, 1.0) * 1000.0));
    pollfd wake{g_pipe[0], POLLIN, 0};
    // Without a pipe the wait is a plain one, and a signal cuts it short all the same.
    ::poll(g_pipe[0] >= 0 ? &wake : nullptr, g_pipe[0] >= 0 ? 1 : 0, ms);
}

}  // namespace fennimar::app

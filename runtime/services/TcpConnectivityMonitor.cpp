/*
 * Tests again and again, on one worker thread, whether a host accepts TCP connections, and hands
 * each result to a listener through calls posted to the runtime. start() turns the address into a
 * host and port and launches run(), which loops over a probe, a post and a timed wait. The worker,
 * the posted calls and stop() share one State, whose mutex guards the stopping flag and the
 * listener.
 */
#include "runtime/services/TcpConnectivityMonitor.h"

#include "runtime/core/Runtime.h"

#include <cerrno>
#include <condition_variable>
#include <mutex>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace rt {

// Owned jointly by the monitor, the worker and each posted call, so a call that runs after stop()
// still finds a live mutex and an empty listener.
struct TcpConnectivityMonitor::State {
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    Listener listener;
};

TcpConnectivityMonitor::TcpConnectivityMonitor(Runtime& runtime) : TcpConnectivityMonitor(runtime, Timing{}) {}

TcpConnectivityMonitor::TcpConnectivityMonitor(Runtime& runtime, Timing timing)
    : runtime_(runtime), timing_(timing) {}

TcpConnectivityMonitor::~TcpConnectivityMonitor() { stop(); }

std::optional<TcpConnectivityMonitor::Endpoint> TcpConnectivityMonitor::endpointOf(const std::string& url) {
    std::string rest = url;
    std::string port = "80";
    if (auto scheme = rest.find("://"); scheme != std::string::npos) {
        if (rest.compare(0, scheme, "https") == 0) port = "443";
        rest = rest.substr(scheme + 3);
    }
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (auto at = rest.rfind('@'); at != std::string::npos) rest = rest.substr(at + 1);
    if (auto colon = rest.rfind(':'); colon != std::string::npos && rest.find(']') == std::string::npos) {
        port = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    if (rest.empty() || port.empty()) return std::nullopt;
    return Endpoint{rest, port};
}

bool TcpConnectivityMonitor::probe(const Endpoint& endpoint, std::chrono::milliseconds timeout) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(endpoint.host.c_str(), endpoint.port.c_str(), &hints, &found) != 0 || !found) return false;
    bool reached = false;
    // The timeout counts for each address and leaves out the name lookup: three silent addresses
    // at 3000 ms take about 9 seconds.
    for (addrinfo* a = found; a && !reached; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            reached = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, static_cast<int>(timeout.count())) == 1) {
                int error = 0;
                socklen_t len = sizeof error;
                // A failed attempt also makes the socket ready, so only the pending error tells a
                // refusal from a connection.
                reached = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 && error == 0;
            }
        }
        close(fd);
    }
    freeaddrinfo(found);
    return reached;
}

bool TcpConnectivityMonitor::start(const std::string& probeUrl, Listener listener) {
    if (worker_.joinable()) return false;
    auto endpoint = endpointOf(probeUrl);
    if (!endpoint) return false;
    state_ = std::make_shared<State>();
    state_->listener = std::move(listener);
    worker_ = std::thread([this, e = *endpoint] { run(e); });
    return true;
}

void TcpConnectivityMonitor::stop() {
    if (!state_) return;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->listener = nullptr;
    }
    state_->wake.notify_all();
    // Waits for a probe in progress to end; state_ may be dropped only after that, since run()
    // copies it at its start.
    if (worker_.joinable()) worker_.join();
    state_.reset();
}

void TcpConnectivityMonitor::run(Endpoint endpoint) {
    auto state = state_;
    for (;;) {
        const bool available = probe(endpoint, timing_.connectTimeout);
        std::unique_lock lock(state->mutex);
        if (state->stopping) return;
        // Posted under the lock: once stop() has taken it, nothing more is posted.
        runtime_.post([state, available] {
            // Copied out so that the listener runs without the lock and can itself call stop(),
            // which takes the same mutex.
            Listener fn;
            {
                std::lock_guard inner(state->mutex);
                fn = state->listener;
            }
            if (fn) fn(available);
        });
        if (state->wake.wait_for(lock, timing_.interval, [&] { return state->stopping; })) return;
    }
}

}  // namespace rt

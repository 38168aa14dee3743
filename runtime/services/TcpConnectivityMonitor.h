#pragma once

#include "runtime/services/Platform.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace rt {

class Runtime;

// Probes whether a web address can be reached: a worker thread opens a TCP
// connection to the address's host and port with a short timeout, again and
// again, and each result reaches the listener on the main thread through the
// runtime's notices. The frame loop never waits for it. stop() (and the
// destructor) end the worker; no notice reaches the listener afterwards.
class TcpConnectivityMonitor final : public ConnectivityMonitor {
public:
    struct Timing {
        std::chrono::milliseconds connectTimeout{3000};
        std::chrono::milliseconds interval{10000};
    };
    explicit TcpConnectivityMonitor(Runtime& runtime);
    TcpConnectivityMonitor(Runtime& runtime, Timing timing);
    ~TcpConnectivityMonitor() override;
    TcpConnectivityMonitor(const TcpConnectivityMonitor&) = delete;
    TcpConnectivityMonitor& operator=(const TcpConnectivityMonitor&) = delete;

    // False when the address names no host or the monitor already runs.
    bool start(const std::string& probeUrl, Listener listener) override;
    void stop() override;

    // Host and port of a web address ("http://host[:port]/..."); nothing when
    // it names no host.
    struct Endpoint {
        std::string host;
        std::string port;
    };
    [[nodiscard]] static std::optional<Endpoint> endpointOf(const std::string& url);
    // One probe: whether a TCP connection opens within the timeout.
    [[nodiscard]] static bool probe(const Endpoint& endpoint, std::chrono::milliseconds timeout);

private:
    struct State;
    void run(Endpoint endpoint);

    Runtime& runtime_;
    Timing timing_;
    std::shared_ptr<State> state_;
    std::thread worker_;
};

}  // namespace rt

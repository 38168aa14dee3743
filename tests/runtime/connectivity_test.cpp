/*
 * Checks that work done on other threads reaches the app only through the runtime's frames.
 * Notices posted by several threads wait until a frame runs them, and the connectivity monitor's
 * reports arrive the same way, on the thread that runs the frames. The monitor is tried against
 * real loopback sockets, one listening and one already closed, so a test has to let time pass for
 * the probe and then run frames to hear its answer. Stopping the monitor, or destroying the
 * runtime that owns it, must cut off reports still on their way.
 */
#include "runtime/core/Runtime.h"
#include "runtime/services/TcpConnectivityMonitor.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace rt {
namespace {

using namespace std::chrono_literals;

// The counter is a plain int because the posted functions run inside runFrame, on this thread, not
// on the four that post them. After the join it is still 0; one frame then delivers the whole
// queue, 4 * 100 = 400.
TEST(Notices, PostedFromOtherThreadsArriveOnTheNextFrame) {
    Runtime runtime;
    int delivered = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) runtime.post([&] { delivered++; });
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(delivered, 0);
    runtime.runFrame();
    EXPECT_EQ(delivered, 400);
}

TEST(TcpConnectivity, EndpointsOfProbeAddresses) {
    struct Case {
        std::string url, host, port;
    };
    // Without a port the scheme decides, 80 for http and 443 for https, and a bare host counts as
    // http. An explicit port wins, and path and query are dropped.
    const std::vector<Case> cases{
        {"http://www.example.com/", "www.example.com", "80"},
        {"https://example.org/path?q=1", "example.org", "443"},
        {"http://127.0.0.1:8080", "127.0.0.1", "8080"},
        {"example.net", "example.net", "80"},
    };
    for (const auto& c : cases) {
        auto e = TcpConnectivityMonitor::endpointOf(c.url);
        ASSERT_TRUE(e) << c.url;
        EXPECT_EQ(e->host, c.host);
        EXPECT_EQ(e->port, c.port);
    }
    // A URL with a scheme but no host yields no endpoint.
    EXPECT_FALSE(TcpConnectivityMonitor::endpointOf("http:///nothing"));
}

// A listening socket on the loopback interface; nothing leaves the machine.
struct LoopbackListener {
    LoopbackListener() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed address leaves the port at 0, so the system picks a free one and tests cannot
        // collide on a fixed number; getsockname reads the choice back below.
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Nothing calls accept: the kernel completes connections into the backlog, which is enough
        // for a connect to succeed.
        listen(fd, 4);
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~LoopbackListener() { close(fd); }
    int fd;
    int port;
};

// Runs frames until the listener heard something, at most two seconds.
std::vector<bool> reportsWithin(Runtime& runtime, const std::vector<bool>& heard) {
    // `heard` refers to the caller's own vector, which the listener fills during runFrame, so the
    // condition sees a report as soon as it lands. 200 rounds of 10 ms make the two seconds.
    for (int i = 0; i < 200 && heard.empty(); ++i) {
        std::this_thread::sleep_for(10ms);
        runtime.runFrame();
    }
    return heard;
}

TEST(TcpConnectivity, ReportsReachableAndUnreachableOnTheMainThread) {
    int closedPort = 0;
    {
        // The socket closes at the end of this block, leaving a port number that was just valid
        // but has no listener, so connecting to it is refused.
        LoopbackListener gone;
        closedPort = gone.port;
    }
    LoopbackListener open;
    for (const auto& [port, expected] : {std::pair{open.port, true}, std::pair{closedPort, false}}) {
        Runtime runtime;
        // The interval of 10 s is far longer than the two seconds of waiting, so exactly one
        // report can be expected. Being declared after the runtime, the monitor is destroyed
        // before it.
        TcpConnectivityMonitor monitor(runtime, {.connectTimeout = 500ms, .interval = 10s});
        std::vector<bool> heard;
        const auto mainThread = std::this_thread::get_id();
        std::thread::id heardOn;
        ASSERT_TRUE(monitor.start("http://127.0.0.1:" + std::to_string(port) + "/", [&](bool available) {
            heard.push_back(available);
            heardOn = std::this_thread::get_id();
        }));
        EXPECT_FALSE(monitor.start("http://127.0.0.1/", [](bool) {})) << "one probe at a time";
        auto got = reportsWithin(runtime, heard);
        ASSERT_EQ(got.size(), 1u) << "port " << port;
        EXPECT_EQ(got[0], expected);
        EXPECT_EQ(heardOn, mainThread);
        monitor.stop();
        // A second stop must be harmless.
        monitor.stop();
    }
}

TEST(TcpConnectivity, NothingArrivesAfterStopAndTeardownIsSafe) {
    LoopbackListener open;
    const std::string url = "http://127.0.0.1:" + std::to_string(open.port) + "/";
    {
        Runtime runtime;
        // Probing every 1 ms during a 50 ms sleep gives reports time to queue up. No frame runs
        // before the stop, so they are still undelivered when the listener goes.
        TcpConnectivityMonitor monitor(runtime, {.connectTimeout = 500ms, .interval = 1ms});
        int heard = 0;
        monitor.start(url, [&](bool) { heard++; });
        std::this_thread::sleep_for(50ms);
        monitor.stop();
        runtime.runFrames(2);
        const int afterStop = heard;
        runtime.runFrames(2);
        EXPECT_EQ(heard, afterStop);
        EXPECT_EQ(heard, 0) << "reports posted before the stop find no listener";
    }
    // The runtime's own monitor, still probing when the runtime goes away.
    Runtime runtime;
    // The runtime owns this monitor, which in turn refers to the runtime, and nobody calls stop.
    // The test has no expectation here: it passes if leaving the scope neither crashes nor hangs.
    runtime.services().connectivity =
        std::make_unique<TcpConnectivityMonitor>(runtime, TcpConnectivityMonitor::Timing{500ms, 1ms});
    runtime.services().connectivity->start(url, [](bool) {});
    std::this_thread::sleep_for(20ms);
}

}  // namespace
}  // namespace rt

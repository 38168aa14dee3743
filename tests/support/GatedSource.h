#pragma once

#include "runtime/movie/MovieFormat.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/core/Runtime.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rt::testing {

// Movie files from another source whose reads wait until the test opens the
// gate: a movie read off the frame thread stays in its reading for as long
// as the test likes.
class GatedSource final : public MovieSource {
public:
    explicit GatedSource(std::shared_ptr<const MovieSource> inner)
        : inner_(std::move(inner)), opened_(gate_.get_future().share()) {}

    void open() {
        std::call_once(once_, [this] { gate_.set_value(); });
    }
    // Reads begun, whether or not the gate let them through.
    [[nodiscard]] int readsBegun() const { return begun_; }
    // Waits (10 s at most) until `n` reads have begun; whether they have.
    bool awaitReads(int n) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (begun_ < n && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return begun_ >= n;
    }

    [[nodiscard]] FileText read(const std::string& path) const override {
        ++begun_;
        opened_.wait();
        return inner_->read(path);
    }
    [[nodiscard]] std::optional<FileFault> check(const std::string& path) const override {
        return inner_->check(path);
    }
    [[nodiscard]] std::string displayName(const std::string& path) const override { return inner_->displayName(path); }

private:
    std::shared_ptr<const MovieSource> inner_;
    std::promise<void> gate_;
    std::once_flag once_;
    std::shared_future<void> opened_;
    mutable std::atomic<int> begun_{0};
};

// Runs frames until `done` holds, for at most `most` of wall time (the
// worker reads meanwhile); whether it came to hold.
inline bool framesUntil(Runtime& runtime, const std::function<bool()>& done,
                        std::chrono::milliseconds most = std::chrono::seconds(10)) {
    const auto until = std::chrono::steady_clock::now() + most;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        runtime.runFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace rt::testing

#pragma once

#include "runtime/core/Trace.h"
#include "runtime/services/Platform.h"

#include <memory>

namespace rt {

// Wraps any analytics service and traces it:
//   tracker <id>          (a tracker was created)
//   analytics <screen>    (a screen view was sent)
class TracedAnalytics final : public Analytics {
public:
    TracedAnalytics(std::unique_ptr<Analytics> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}
    [[nodiscard]] Analytics& inner() { return *inner_; }
    [[nodiscard]] bool isSupported() const override { return inner_->isSupported(); }
    void createTracker(const std::string& trackingId) override {
        trace_.emit("tracker", trackingId);
        inner_->createTracker(trackingId);
    }
    void trackScreen(const std::string& name) override {
        trace_.emit("analytics", name);
        inner_->trackScreen(name);
    }

private:
    std::unique_ptr<Analytics> inner_;
    Trace& trace_;
};

}  // namespace rt

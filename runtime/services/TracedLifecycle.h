/*
 * Puts a trace line in front of each lifecycle command and then passes the command on to the
 * wrapped service, which it owns. The line comes first, so it is written even if the service's
 * quit() does not return.
 */
#pragma once

#include "runtime/core/Trace.h"
#include "runtime/services/Platform.h"

#include <memory>

namespace rt {

// Wraps any lifecycle service and traces it:
//   keepawake on|off
//   quit
class TracedLifecycle final : public Lifecycle {
public:
    TracedLifecycle(std::unique_ptr<Lifecycle> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}
    [[nodiscard]] Lifecycle& inner() { return *inner_; }
    void keepAwake(bool on) override {
        trace_.emit("keepawake", on ? "on" : "off");
        inner_->keepAwake(on);
    }
    void quit() override {
        trace_.emit("quit");
        inner_->quit();
    }
    // A plain query: it changes nothing, so it leaves no trace line.
    [[nodiscard]] bool quitRequested() const override { return inner_->quitRequested(); }

private:
    std::unique_ptr<Lifecycle> inner_;
    Trace& trace_;
};

}  // namespace rt

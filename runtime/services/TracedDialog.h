#pragma once

#include "runtime/core/Trace.h"
#include "runtime/services/Platform.h"

#include <memory>

namespace rt {

// Wraps any native dialog and traces it:
//   dialog shown "<title>" "<message>" "<button>" "<button>"...
//   dialog answered "<label>"
//   dialog closed                  (without a button)
//   dialog failed "<why>"          (it could not be shown)
class TracedDialog final : public NativeDialog {
public:
    TracedDialog(std::unique_ptr<NativeDialog> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}
    [[nodiscard]] NativeDialog& inner() { return *inner_; }
    [[nodiscard]] bool isSupported() const override { return inner_->isSupported(); }
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              Answer answer) override;

private:
    std::unique_ptr<NativeDialog> inner_;
    Trace& trace_;
};

}  // namespace rt

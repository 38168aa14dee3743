#pragma once

#include "runtime/core/Trace.h"
#include "runtime/services/Platform.h"

#include <memory>

namespace rt {

// Wraps any URL opener and traces each request:
//   url opened <address>
//   url refused <address>
class TracedUrlOpener final : public UrlOpener {
public:
    TracedUrlOpener(std::unique_ptr<UrlOpener> inner, Trace& trace) : inner_(std::move(inner)), trace_(trace) {}
    [[nodiscard]] UrlOpener& inner() { return *inner_; }
    bool open(const std::string& url) override;
    // An address as the trace writes it: quoted only if it holds a space or a
    // control character.
    [[nodiscard]] static std::string addressText(const std::string& url);

private:
    std::unique_ptr<UrlOpener> inner_;
    Trace& trace_;
};

}  // namespace rt

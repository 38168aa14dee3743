#include "runtime/services/TracedUrlOpener.h"

#include "runtime/services/TracedText.h"

namespace rt {

bool TracedUrlOpener::open(const std::string& url) {
    const bool ok = inner_->open(url);
    // The address is quoted only if it holds a space or a control character.
    bool plain = !url.empty();
    for (const char ch : url) plain = plain && static_cast<unsigned char>(ch) > 0x20 && ch != 0x7f;
    trace_.emit("url", std::string(ok ? "opened " : "refused ") + (plain ? url : traceQuoted(url)));
    return ok;
}

}  // namespace rt

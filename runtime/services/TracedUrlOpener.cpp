/*
 * Passes the request on before tracing it, because the traced line starts with the outcome.
 */
#include "runtime/services/TracedUrlOpener.h"

#include "runtime/services/TracedText.h"

namespace rt {

std::string TracedUrlOpener::addressText(const std::string& url) {
    bool plain = !url.empty();
    // The cast keeps bytes from 0x80 up, as in UTF-8, from counting as negative.
    for (const char ch : url) plain = plain && static_cast<unsigned char>(ch) > 0x20 && ch != 0x7f;
    return plain ? url : traceQuoted(url);
}

bool TracedUrlOpener::open(const std::string& url) {
    const bool ok = inner_->open(url);
    trace_.emit("url", std::string(ok ? "opened " : "refused ") + addressText(url));
    return ok;
}

}  // namespace rt

/*
 * Keeps reported messages in arrival order while strict mode is on, and joins them into
 * newline-terminated text.
 */
#include "runtime/core/Diagnostics.h"

namespace rt {

void Diagnostics::report(std::string message) {
    if (strict_) messages_.push_back(std::move(message));
}

std::string Diagnostics::summary() const {
    std::string out;
    for (const auto& m : messages_) {
        out += m;
        out += '\n';
    }
    return out;
}

}  // namespace rt

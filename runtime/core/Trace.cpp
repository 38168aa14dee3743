/*
 * Stamps each event with the current frame, hands it to the sink, and stores it while keeping is
 * on.
 */
#include "runtime/core/Trace.h"

namespace rt {

void Trace::emit(std::string_view kind, std::string detail) {
    Line line{frame_ ? frame_() : 0, std::string(kind), std::move(detail)};
    if (sink_) sink_(line);
    // Moved last, because the sink reads it first.
    if (keep_) lines_.push_back(std::move(line));
}

std::vector<std::string> Trace::details(std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& l : lines_)
        if (l.kind == kind) out.push_back(l.detail);
    return out;
}

}  // namespace rt

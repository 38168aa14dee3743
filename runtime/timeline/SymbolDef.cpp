#include "runtime/timeline/SymbolDef.h"

#include <algorithm>

namespace rt {

const Keyframe& Placement::keyframeAt(int frame) const {
    static const Keyframe none{};
    if (keyframes.empty()) return none;
    // The last keyframe at or before the frame; the first when all lie after it.
    auto after = std::upper_bound(keyframes.begin(), keyframes.end(), frame,
                                  [](int f, const Keyframe& k) { return f < k.frame; });
    return after == keyframes.begin() ? keyframes.front() : *(after - 1);
}

int SymbolDef::frameOfLabel(std::string_view label) const {
    for (const auto& l : labels)
        if (l.name == label) return l.frame;
    return 0;
}

std::string_view SymbolDef::labelOn(int frame) const {
    for (const auto& l : labels)
        if (l.frame == frame) return l.name;
    return {};
}

std::string_view SymbolDef::currentLabelAt(int frame) const {
    std::string_view found;
    for (const auto& l : labels) {
        if (l.frame > frame) break;
        found = l.name;
    }
    return found;
}

const std::vector<int>& SymbolDef::changesOnStepTo(int frame) const {
    if (stepChanges_.empty()) {
        // One pass over the spans and keyframes: a placement changes on the
        // first frame of its span, on the frame after its last, and on each
        // keyframe inside the span. Placements are visited in depth order, so
        // each frame's list comes out sorted; a repeat can only be the last entry.
        stepChanges_.resize(static_cast<std::size_t>(std::max(frameCount, 1)) + 1);
        auto mark = [this](int f, int placement) {
            if (f < 2 || f > frameCount) return;
            auto& list = stepChanges_[static_cast<std::size_t>(f)];
            if (list.empty() || list.back() != placement) list.push_back(placement);
        };
        for (std::size_t i = 0; i < placements.size(); ++i) {
            const Placement& p = placements[i];
            const int index = static_cast<int>(i);
            mark(p.firstFrame, index);
            for (const auto& k : p.keyframes)
                if (k.frame > p.firstFrame && p.covers(k.frame)) mark(k.frame, index);
            if (p.lastFrame < frameCount) mark(p.lastFrame + 1, index);
        }
    }
    static const std::vector<int> none;
    if (frame < 2 || static_cast<std::size_t>(frame) >= stepChanges_.size()) return none;
    return stepChanges_[static_cast<std::size_t>(frame)];
}

}  // namespace rt

#include "runtime/timeline/SymbolDef.h"

#include <algorithm>

namespace rt {

const Keyframe& Placement::keyframeAt(int frame) const {
    static const Keyframe none{};
    if (keyframes.empty()) return none;
    const Keyframe* best = &keyframes.front();
    for (const auto& k : keyframes) {
        if (k.frame > frame) break;
        best = &k;
    }
    return *best;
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
        stepChanges_.resize(static_cast<std::size_t>(std::max(frameCount, 1)) + 1);
        for (std::size_t i = 0; i < placements.size(); ++i) {
            const Placement& p = placements[i];
            for (int f = 2; f <= frameCount; ++f) {
                bool changes = p.firstFrame == f || p.lastFrame == f - 1;
                for (const auto& k : p.keyframes) changes = changes || (k.frame == f && p.covers(f));
                if (changes) stepChanges_[static_cast<std::size_t>(f)].push_back(static_cast<int>(i));
            }
        }
    }
    static const std::vector<int> none;
    if (frame < 2 || static_cast<std::size_t>(frame) >= stepChanges_.size()) return none;
    return stepChanges_[static_cast<std::size_t>(frame)];
}

}  // namespace rt

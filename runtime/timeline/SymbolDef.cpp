#include "runtime/timeline/SymbolDef.h"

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

}  // namespace rt

#pragma once

// Helpers for the screen tests: which screen the document shows, and what
// the mixer was asked to play.

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "runtime/input/Locate.h"
#include "tests/frame/core_support.h"

#include <string>

namespace fennimar::testing {

// The one screen or level container among the document's children, by name.
template <class Doc>
std::string screenShown(const Doc& doc) {
    std::string shown;
    int count = 0;
    for (const auto& c : doc.children()) {
        if (c == doc.pauseScreen()) continue;
        ++count;
        shown = c.get() == doc.container().get() ? "level" : c->name();
    }
    return count == 1 ? shown : "(" + std::to_string(count) + " shown)";
}

// The frame's and the links' classes registered in `h` and the game's movie
// loaded, the game-wide state of both games cleared first.
inline void loadGameArt(rt::testing::Harness& h, const std::string& game) {
    Brisvane::resetGameWideState();
    Kelvarn::resetGameWideState();
    registerFrameClasses(h.classes());
    registerLinksClasses(h.classes());
    h.loadMovie(game);
}

// How many times the mixer was asked to start a library sound.
inline int starts(rt::testing::Harness& h, const std::string& sound) {
    int n = 0;
    for (const auto& c : h.sound().calls()) n += (c.op == "play" && c.sound == sound) ? 1 : 0;
    return n;
}

inline bool playing(rt::testing::Harness& h, const std::string& sound) {
    for (const auto& [name, volume] : h.sound().playing())
        if (name == sound) return true;
    return false;
}

}  // namespace fennimar::testing

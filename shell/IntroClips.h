#pragma once

#include "runtime/display/MovieClip.h"

namespace rt {
class ClassSpace;
}

namespace fennimar {

// An intro bar: waits on its first frame until the intro animation starts
// it, and at its 150th frame stops and arms its start button `start2`.
class IntroBar : public rt::MovieClip {
public:
    IntroBar();
    // Arms `start2` for completed clicks (once).
    void arm();
    [[nodiscard]] bool armed() const { return armed_; }
    // The start button's action: takes the shell's intro clips away.
    void playGame();

private:
    bool armed_ = false;
};

// Registers the intro's clips and frame scripts.
void registerIntroClips(rt::ClassSpace& classes);

}  // namespace fennimar

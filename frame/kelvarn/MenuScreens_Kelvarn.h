#pragma once

#include "frame/common/ScreenClip.h"

namespace fennimar {

// The gardening title screen: Play opens the Tutorial of level 1,
// Instruction and Credits their screens; the more-games buttons only click.
// Acts on presses; plays no hover sound.
class Welcome_Kelvarn : public ScreenClip {
public:
    Welcome_Kelvarn();
    void init() override;
    void remove() override;
    void onClick(rt::Event& event);
};

// The gardening Instruction screen: its pages are its own frames, turned
// with Next and Previous; Back returns to the Welcome screen.
class Instruction_Kelvarn : public ScreenClip {
public:
    Instruction_Kelvarn();
    void init() override;
    void remove() override { removeListeners(); }
    void removeListeners();
    void handleClick(rt::Event& event);
};

// The gardening Credits screen: Back, and the two portals' home pages.
class CreditScreen_Kelvarn : public ScreenClip {
public:
    CreditScreen_Kelvarn();
    void init() override;
    void remove() override { removeListeners(); }
    void removeListeners();
    void handleClick(rt::Event& event);
};

// The gardening Tutorial screen: one frame per level, showing currentLevel's;
// Start starts the level.
class Tutorial_Kelvarn : public ScreenClip {
public:
    Tutorial_Kelvarn();
    void init() override;
    void remove() override;
    void onClick(rt::Event& event);
};

}  // namespace fennimar

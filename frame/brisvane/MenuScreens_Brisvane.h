#pragma once

#include "frame/common/ScreenClip.h"

#include <memory>

namespace fennimar {

class Brisvane;

// The tomato Instruction screen: Back returns to the Welcome screen. Acts on
// presses; Back plays the hover sound.
class Instruction_Brisvane : public ScreenClip {
public:
    Instruction_Brisvane();
    // Listens for presses, pointer moves and pointer outs.
    void init() override;
    void remove() override { removeListeners(); }
    void removeListeners();
    void handleClick(rt::Event& event);
    [[nodiscard]] bool isOnBtn() const { return hover_.isOnBtn(); }

private:
    HoverLatch hover_;
};

// The tomato Credits screen: Back returns to the Welcome screen; the two
// portal buttons open the portals' home pages; the maker's logo does nothing.
class CreditScreen_Brisvane : public ScreenClip {
public:
    CreditScreen_Brisvane();
    void init() override;
    void remove() override { removeListeners(); }
    void removeListeners();
    void handleClick(rt::Event& event);
    [[nodiscard]] bool isOnBtn() const { return hover_.isOnBtn(); }

private:
    HoverLatch hover_;
};

// The tomato Tutorial screen: one frame per level, showing currentLevel's;
// Start starts the level.
class Tutorial_Brisvane : public ScreenClip {
public:
    Tutorial_Brisvane();
    // Shows the system pointer, listens for presses, pointer moves and
    // pointer outs, and shows the frame of currentLevel.
    void init() override;
    void remove() override;
    void onClick(rt::Event& event);
    [[nodiscard]] bool isOnBtn() const { return hover_.isOnBtn(); }

private:
    HoverLatch hover_;
};

}  // namespace fennimar

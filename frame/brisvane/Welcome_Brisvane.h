#pragma once

#include "frame/common/ScreenClip.h"

#include <memory>

namespace fennimar {

class Brisvane;

// The tomato title screen. It acts on completed clicks: Play opens the
// Tutorial of level 1, Instruction and Credits their screens, each with the
// selection sound; its buttons play the hover sound. Its element `wel` holds
// the baby animation `animBaby`, which counts its passes in loopCntW.
class Welcome_Brisvane : public ScreenClip {
public:
    Welcome_Brisvane();

    // Listens for clicks, pointer moves and pointer outs; shows frame 1.
    void init() override;
    // Hides the baby, stops its laugh and detaches the listeners.
    void remove() override;
    // The laugh is over: the baby idles again from the idle loop's frame 2.
    void LaughDone();

    void onClick(rt::Event& event);
    void onMove(rt::Event& event) { hover_.onMove(event); }
    void onOut(rt::Event& event) { hover_.onOut(event); }
    [[nodiscard]] bool isOnBtn() const { return hover_.isOnBtn(); }

    // Pass counter of the baby animation.
    int loopCntW = 0;

private:
    [[nodiscard]] std::shared_ptr<Brisvane> document();
    HoverLatch hover_;
};

// Sends the baby animation of `screen`'s element `holder` back to its idle
// loop, playing from the loop's frame 2 (the Welcome and win screens' LaughDone).
void idleBabyAgain(rt::MovieClip& screen, std::string_view holder);
// Hides the baby animation of `screen`'s element `holder`.
void hideBaby(rt::MovieClip& screen, std::string_view holder);

}  // namespace fennimar

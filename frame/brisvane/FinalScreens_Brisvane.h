#pragma once

#include "frame/common/ScreenClip.h"

namespace fennimar {

// The tomato win screen: the total of the six score slots, the final grade
// (the average grade rounded up), the baby animation in `winMc`, Play Again
// back to the Welcome screen and, 80 frames after init, the return to the
// shell's game picker.
class YouWin_Brisvane : public FinalScreen {
public:
    YouWin_Brisvane();
    void init() override;
    // Hides the baby, sends the screen to frame 2 (which silences it), stops
    // the laugh and detaches the press, pointer-out and pointer-move listeners.
    void remove() override;
    void LaughDone();
    void onClick(rt::Event& event);
    void updateScore();
    void updateStar();
    [[nodiscard]] bool isOnBtn() const { return hover_.isOnBtn(); }

    // Pass counter of the baby animation.
    int loopCntY = 0;

    // The grade of a win with `starCount` grade points over the six levels.
    [[nodiscard]] static int finalGrade(int starCount);

private:
    HoverLatch hover_;
};

// The tomato lose screen: the total so far, the lose picture, Play Again and
// the return to the picker.
class YouLose_Brisvane : public FinalScreen {
public:
    YouLose_Brisvane();
    void init() override;
    // Sends the screen to frame 2 and detaches the listeners.
    void remove() override;
    void onClick(rt::Event& event);
    void updateScore();
    void updateStar();
    [[nodiscard]] bool isOnBtn() const { return hover_.isOnBtn(); }

private:
    HoverLatch hover_;
};

}  // namespace fennimar

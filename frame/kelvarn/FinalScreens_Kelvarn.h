#pragma once

#include "frame/common/ScreenClip.h"

namespace fennimar {

// The gardening win screen: the total of the four score slots, the final
// grade (the average grade rounded down, none counting as 3), Play Again and
// the return to the shell's game picker 80 frames after init.
class YouWin_Kelvarn : public FinalScreen {
public:
    YouWin_Kelvarn();
    void init() override;
    // Detaches the press listener; the screen stays on frame 1.
    void remove() override;
    void onClick(rt::Event& event);
    void updateScore();
    void updateStar();

    // The grade of a win with `starCount` grade points over the four levels.
    [[nodiscard]] static int finalGrade(int starCount);
};

// The gardening lose screen: the total so far, the lose picture, Play Again,
// the more-games buttons and the return to the picker.
class YouLose_Kelvarn : public FinalScreen {
public:
    YouLose_Kelvarn();
    void init() override;
    void remove() override;
    void onClick(rt::Event& event);
    void updateScore();
    void updateStar();
};

}  // namespace fennimar

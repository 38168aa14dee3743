#pragma once

#include "frame/common/GameDocumentBase.h"

namespace fennimar {

class SoundController_Brisvane;
class URLHandler;
class Container_Brisvane;
class PauseScreen_Brisvane;

using BrisvaneClasses = GameClasses<SoundController_Brisvane, Container_Brisvane, PauseScreen_Brisvane, URLHandler>;

// The tomato game's document class: the screen flow of GameDocumentBase, run
// by the tomato game's settings, and the game-wide state only this game keeps.
class Brisvane : public GameDocumentBase<Brisvane, BrisvaneClasses> {
public:
    static constexpr int kMaxLevel = 6;
    // What sets the tomato game's frame apart from the gardening game's.
    [[nodiscard]] static const GameSettings& settings();

    // --- Game-wide state beyond the shared flags: one copy for the whole run
    // of the app.
    // Score slots. The slot follows the scene: level 1 fills totalScore1,
    // level 2 totalScore5, level 3 totalScore2, level 4 totalScore3, level 5
    // totalScore4, level 6 totalScore6.
    static inline double totalScore1 = 0;
    static inline double totalScore2 = 0;
    static inline double totalScore3 = 0;
    static inline double totalScore4 = 0;
    static inline double totalScore5 = 0;
    static inline double totalScore6 = 0;
    // Mute flags of the effect facades of levels 3, 4 and 5: while one is set
    // that level's playEffects plays and stops nothing. Each scene's init
    // clears its own; the document sets all three when it takes a running
    // level down.
    static inline bool isSoundStop3 = false;
    static inline bool isSoundStop4 = false;
    static inline bool isSoundStop5 = false;
};

extern template class GameDocumentBase<Brisvane, BrisvaneClasses>;

}  // namespace fennimar

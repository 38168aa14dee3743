#pragma once

#include "frame/common/GameDocumentBase.h"

namespace fennimar {

class SoundController_Kelvarn;
class URLHandler_Kelvarn;
class Container_Kelvarn;
class PauseScreen_Kelvarn;

using KelvarnClasses = GameClasses<SoundController_Kelvarn, Container_Kelvarn, PauseScreen_Kelvarn, URLHandler_Kelvarn>;

// The gardening game's document class: the screen flow of GameDocumentBase,
// run by the gardening game's settings, the game-wide score slots of its
// levels and the more-games buttons of its screens.
class Kelvarn : public GameDocumentBase<Kelvarn, KelvarnClasses> {
public:
    static constexpr int kMaxLevel = 4;
    // What sets the gardening game's frame apart from the tomato game's.
    [[nodiscard]] static const GameSettings& settings();

    // --- Game-wide state beyond the shared flags: one copy for the whole run
    // of the app.
    // Score slots of levels 1 to 4: points, time bonus, and their sum for a
    // won level (the points alone for a lost one).
    static inline double levelScore1 = 0;
    static inline double levelScore2 = 0;
    static inline double levelScore3 = 0;
    static inline double levelScore4 = 0;
    static inline double bonusScore1 = 0;
    static inline double bonusScore2 = 0;
    static inline double bonusScore3 = 0;
    static inline double bonusScore4 = 0;
    static inline double totalScore1 = 0;
    static inline double totalScore2 = 0;
    static inline double totalScore3 = 0;
    static inline double totalScore4 = 0;

    // The screens' more-games buttons: nothing.
    void playMoreGames() {}
    void addMoreGames() {}
};

extern template class GameDocumentBase<Kelvarn, KelvarnClasses>;

}  // namespace fennimar

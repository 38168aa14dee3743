#pragma once

#include "frame/common/GameDocumentBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace fennimar {

class SoundController_Kelvarn;
class URLHandler_Kelvarn;
class Container_Kelvarn;
class PauseScreen_Kelvarn;

// What the gardening game's document takes from the shared document base.
struct KelvarnGame {
    using Sound = SoundController_Kelvarn;
    using Level = Container_Kelvarn;
    using Pause = PauseScreen_Kelvarn;
    using Links = URLHandler_Kelvarn;
    static constexpr int kMaxLevel = 4;
    static constexpr std::string_view kDocumentClass = "Kelvarn";
    static constexpr std::string_view kInstructionClass = "Instruction_Kelvarn";
    static constexpr std::string_view kCreditScreenClass = "CreditScreen_Kelvarn";
    static constexpr std::string_view kTutorialClass = "Tutorial_Kelvarn";
    static constexpr bool kExactFitStage = true;
    static constexpr bool kPlayStateBeforeAd = true;
};

// The gardening game's document class: the game-wide state, the screen flow
// (Welcome, Instruction, Credits, a Tutorial per level, the level, the win
// and lose screens), pause and resume over a snapshot of the level, and the
// move from level to level.
//
// Display tree: the document is a child of the shell's document; the
// screens, the level container and the pause overlay are its children; a
// level scene is the container's only child. Screens are created through the
// class space by their class names (Welcome_Kelvarn, Instruction_Kelvarn,
// CreditScreen_Kelvarn, Tutorial_Kelvarn, YouWin_Kelvarn,
// YouLose_Kelvarn) and driven through fennimar::Screen.
class Kelvarn : public GameDocumentBase<Kelvarn, KelvarnGame> {
public:
    // --- Game-wide state beyond the shared flags (GameDocumentBase): one
    // copy for the whole run of the app.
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

    // The sum of totalScore1 to totalScore4.
    [[nodiscard]] static double scoreTotal();
    // Puts the whole game-wide state back to its values at app start (for
    // tests, which start many games in one process).
    static void resetGameWideState();

    // --- One document object per load.
    // Created by the shell with no arguments, off the stage: sets the portal
    // "GP", stops its own timeline at frame 1 and clips its display to
    // 800 x 480 from (0, 0).
    Kelvarn();
    ~Kelvarn() override;

    // GameDocument: what the shell calls (the rest is in GameDocumentBase).
    void unpauseGame() override;
    // Before unloading: takes the level down (with every sound) or else the
    // first existing of the Welcome, lose, win, Tutorial and Instruction
    // screens.
    void clearGraphics() override;
    // The quick clear of the flow: the first existing of the level
    // container, the lose screen and the win screen, without a sound call.
    void clearGraphics1();
    void resetAll() override;

    // Screen flow, called by the screens (the rest is in GameDocumentBase).
    void createWelcome();
    // Called by the levels: 0 lost, any other value won. Stops all effects
    // first and reports the screen reached to the shell's analytics.
    void endLevel(int n);
    void createYouWin();
    void createYouLose();
    void resetScore();
    // The level music of currentLevel.
    void decideSound();
    void playTransition(int n);
    // The screens' more-games buttons: nothing.
    void playMoreGames() {}
    void addMoreGames() {}

private:
    friend class GameDocumentBase<Kelvarn, KelvarnGame>;
    // What goes before a new screen or level: the quick clear.
    void clearBeforeScreen() { clearGraphics1(); }
};

extern template class GameDocumentBase<Kelvarn, KelvarnGame>;

}  // namespace fennimar

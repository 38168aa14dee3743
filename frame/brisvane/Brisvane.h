#pragma once

#include "frame/common/GameDocumentBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace fennimar {

class SoundController_Brisvane;
class URLHandler;
class Container_Brisvane;
class PauseScreen_Brisvane;

// What the tomato game's document takes from the shared document base.
struct BrisvaneGame {
    using Sound = SoundController_Brisvane;
    using Level = Container_Brisvane;
    using Pause = PauseScreen_Brisvane;
    using Links = URLHandler;
    static constexpr int kMaxLevel = 6;
    static constexpr std::string_view kDocumentClass = "Brisvane";
    static constexpr std::string_view kInstructionClass = "Instruction_Brisvane";
    static constexpr std::string_view kCreditScreenClass = "CreditScreen_Brisvane";
    static constexpr std::string_view kTutorialClass = "Tutorial_Brisvane";
    static constexpr bool kExactFitStage = false;
    static constexpr bool kPlayStateBeforeAd = false;
};

// The tomato game's document class: the game-wide state, the screen flow
// (Welcome, Instruction, Credits, a Tutorial per level, the level, the win
// and lose screens), pause and resume over a snapshot of the level, and the
// move from level to level.
//
// Display tree: the document is a child of the shell's document; the
// screens, the level container and the pause overlay are its children; a
// level scene is the container's only child. Screens are created through the
// class space by their class names (Welcome_Brisvane, Instruction_Brisvane,
// CreditScreen_Brisvane, Tutorial_Brisvane, YouWin_Brisvane,
// YouLose_Brisvane) and driven through fennimar::Screen.

class Brisvane : public GameDocumentBase<Brisvane, BrisvaneGame> {
public:
    // --- Game-wide state beyond the shared flags (GameDocumentBase): one
    // copy for the whole run of the app.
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

    // The sum of totalScore1 to totalScore6.
    [[nodiscard]] static double scoreTotal();
    // Puts the whole game-wide state back to its values at app start (for
    // tests, which start many games in one process).
    static void resetGameWideState();

    // --- One document object per load.
    // Created by the shell with no arguments, off the stage: sets the portal
    // "GP" and stops its own timeline at frame 1.
    Brisvane();
    ~Brisvane() override;

    // GameDocument: what the shell calls (the rest is in GameDocumentBase).
    void unpauseGame() override;
    // Takes the level down (with every sound it plays) and else the first
    // existing of the Welcome, lose, win, Tutorial and Instruction screens.
    void clearGraphics() override;
    void resetAll() override;

    // Screen flow, called by the screens (the rest is in GameDocumentBase).
    void createWelcome();
    // Called by the levels: 0 lost, any other value won.
    void endLevel(int n);
    void createYouWin();
    void createYouLose();
    void resetScore();
    // The level music of currentLevel.
    void decideSound();
    void playTransition(int n);

private:
    friend class GameDocumentBase<Brisvane, BrisvaneGame>;
    // What goes before a new screen or level: the full clear.
    void clearBeforeScreen() { clearGraphics(); }
};

extern template class GameDocumentBase<Brisvane, BrisvaneGame>;

}  // namespace fennimar

#pragma once

#include "frame/common/GameDocument.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Bitmap;
class Stage;
}

namespace fennimar {

class SoundController_Brisvane;
class URLHandler;
class Container_Brisvane;
class PauseScreen_Brisvane;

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
class Brisvane : public rt::MovieClip, public GameDocument {
public:
    static constexpr int kMaxLevel = 6;

    // --- Game-wide state: one copy for the whole run of the app, shared by
    // every document object of this game, so it outlives an unloaded game.
    // Nothing of it is stored between runs.
    static inline std::shared_ptr<SoundController_Brisvane> soundController;  // new at every Main
    static inline int currentLevel = 1;
    static inline bool Paused = false;
    static inline bool isLevelUp = false;
    static inline bool gameIsActive = false;
    static inline double star = 0;
    static inline int starCount = 0;
    // Score slots. The slot follows the scene: level 1 fills totalScore1,
    // level 2 totalScore5, level 3 totalScore2, level 4 totalScore3, level 5
    // totalScore4, level 6 totalScore6.
    static inline double totalScore1 = 0;
    static inline double totalScore2 = 0;
    static inline double totalScore3 = 0;
    static inline double totalScore4 = 0;
    static inline double totalScore5 = 0;
    static inline double totalScore6 = 0;
    static inline bool musicOff = false;
    static inline bool soundOff = false;
    // Mute flags of the effect facades of levels 3, 4 and 5: while one is set
    // that level's playEffects plays and stops nothing. Each scene's init
    // clears its own; the document sets all three when it takes a running
    // level down.
    static inline bool isSoundStop3 = false;
    static inline bool isSoundStop4 = false;
    static inline bool isSoundStop5 = false;

    // The game's sound controller, or null before the first Main. Valid for
    // the length of the caller's call; do not keep it.
    [[nodiscard]] static SoundController_Brisvane* sound() { return soundController.get(); }
    // The sum of totalScore1 to totalScore6.
    [[nodiscard]] static double scoreTotal();
    // Puts the whole game-wide state back to its values at app start (for
    // tests, which start many games in one process).
    static void resetGameWideState();

    // The document `levels` display parents above `obj` (1: its parent), or
    // null when that ancestor is not a Brisvane.
    [[nodiscard]] static Brisvane* above(const rt::DisplayObject& obj, int levels);

    // --- One document object per load.
    // Created by the shell with no arguments, off the stage: sets the portal
    // "GP" and stops its own timeline at frame 1.
    Brisvane();
    ~Brisvane() override;

    const int maxLevel = kMaxLevel;
    // "menu" on the Welcome screen, "pause" while the overlay shows, "play"
    // everywhere else.
    std::string GameState = "menu";

    // GameDocument: what the shell calls.
    void setPortal(const std::string& code) override;
    void Main() override;
    void pauseGame() override;
    void unpauseGame() override;
    void unlockLevel() override;
    // Takes the level down (with every sound it plays) and else the first
    // existing of the Welcome, lose, win, Tutorial and Instruction screens.
    void clearGraphics() override;
    void resetAll() override;
    [[nodiscard]] const std::string& gameState() const override { return GameState; }

    // The portal code given to the link handler ("GP" until set).
    [[nodiscard]] const std::string& portal() const { return portal_; }
    [[nodiscard]] const std::shared_ptr<URLHandler>& linkHandler() const { return urlHandler_; }

    // Screen flow, called by the screens.
    void createWelcome();
    void createInstruction();
    void createCreditScreen();
    void createTutorial();
    // Starts the level of currentLevel; the same as startLevel.
    void startGame();
    void startLevel();
    // Called by the levels: 0 lost, any other value won.
    void endLevel(int n);
    void createYouWin();
    void createYouLose();
    void resetScore();
    // The level music of currentLevel.
    void decideSound();
    void playTransition(int n);

    // What is shown (null when absent). At most one screen or the container
    // exists at a time; the overlay can be up over the container.
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& welcome() const { return welcome_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& instruction() const { return instruction_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& creditScreen() const { return creditScreen_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& tutorial() const { return tutorial_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& youWin() const { return youWin_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& youLose() const { return youLose_; }
    [[nodiscard]] const std::shared_ptr<Container_Brisvane>& container() const { return container_; }
    [[nodiscard]] const std::shared_ptr<PauseScreen_Brisvane>& pauseScreen() const { return pauseScreen_; }
    [[nodiscard]] const std::shared_ptr<rt::Bitmap>& snapshot() const { return snapshot_; }
    // Whether the pause overlay is up.
    [[nodiscard]] bool overlayShown() const;
    // Whether the activation handlers are registered.
    [[nodiscard]] bool listensForFocus() const { return activateId_ != 0 || deactivateId_ != 0; }
    // Set by resetAll: the game is being unloaded and pauses nothing more.
    [[nodiscard]] bool isClosing() const { return closing_; }

private:
    void onActivate();
    void onDeactivate();
    void removeFocusHandlers();
    std::shared_ptr<rt::MovieClip> makeScreen(std::string_view className);
    void putInPlace(const std::shared_ptr<rt::DisplayObject>& screen);
    void drop(std::shared_ptr<rt::MovieClip>& screen);
    void dropContainer();
    void drawSnapshot();
    void traceScreen(std::string_view className);

    std::string portal_ = "GP";
    std::shared_ptr<URLHandler> urlHandler_;
    std::shared_ptr<rt::MovieClip> welcome_;
    std::shared_ptr<rt::MovieClip> instruction_;
    std::shared_ptr<rt::MovieClip> creditScreen_;
    std::shared_ptr<rt::MovieClip> tutorial_;
    std::shared_ptr<rt::MovieClip> youWin_;
    std::shared_ptr<rt::MovieClip> youLose_;
    std::shared_ptr<Container_Brisvane> container_;
    std::shared_ptr<PauseScreen_Brisvane> pauseScreen_;
    std::shared_ptr<rt::Bitmap> snapshot_;
    std::weak_ptr<rt::Stage> focusStage_;  // where the activation handlers are
    rt::ListenerId activateId_ = 0;
    rt::ListenerId deactivateId_ = 0;
    bool closing_ = false;
};

}  // namespace fennimar

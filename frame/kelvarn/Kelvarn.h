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

class SoundController_Kelvarn;
class URLHandler_Kelvarn;
class Container_Kelvarn;
class PauseScreen_Kelvarn;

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
class Kelvarn : public rt::MovieClip, public GameDocument {
public:
    static constexpr int kMaxLevel = 4;

    // --- Game-wide state: one copy for the whole run of the app, shared by
    // every document object of this game, so it outlives an unloaded game.
    // Nothing of it is stored between runs.
    static inline std::shared_ptr<SoundController_Kelvarn> soundController;  // new at every Main
    static inline int currentLevel = 1;
    static inline bool Paused = false;
    static inline bool isLevelUp = false;
    static inline bool gameIsActive = false;
    static inline double star = 0;
    static inline int starCount = 0;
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
    static inline bool musicOff = false;
    static inline bool soundOff = false;
    // The game's sound controller, or null before the first Main. Valid for
    // the length of the caller's call; do not keep it.
    [[nodiscard]] static SoundController_Kelvarn* sound() { return soundController.get(); }
    // The sum of totalScore1 to totalScore4.
    [[nodiscard]] static double scoreTotal();
    // Puts the whole game-wide state back to its values at app start (for
    // tests, which start many games in one process).
    static void resetGameWideState();

    // The document `levels` display parents above `obj` (1: its parent), or
    // null when that ancestor is not a Kelvarn.
    [[nodiscard]] static Kelvarn* above(const rt::DisplayObject& obj, int levels);

    // --- One document object per load.
    // Created by the shell with no arguments, off the stage: sets the portal
    // "GP", stops its own timeline at frame 1 and clips its display to
    // 800 x 480 from (0, 0).
    Kelvarn();
    ~Kelvarn() override;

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
    // Before unloading: takes the level down (with every sound) or else the
    // first existing of the Welcome, lose, win, Tutorial and Instruction
    // screens.
    void clearGraphics() override;
    // The quick clear of the flow: the first existing of the level
    // container, the lose screen and the win screen, without a sound call.
    void clearGraphics1();
    void resetAll() override;
    [[nodiscard]] const std::string& gameState() const override { return GameState; }

    // The portal code given to the link handler ("GP" until set).
    [[nodiscard]] const std::string& portal() const { return portal_; }
    [[nodiscard]] const std::shared_ptr<URLHandler_Kelvarn>& linkHandler() const { return urlHandler_; }

    // Screen flow, called by the screens.
    void createWelcome();
    void createInstruction();
    void createCreditScreen();
    void createTutorial();
    // Starts the level of currentLevel; the same as startLevel.
    void startGame();
    void startLevel();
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

    // What is shown (null when absent). At most one screen or the container
    // exists at a time; the overlay can be up over the container.
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& welcome() const { return welcome_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& instruction() const { return instruction_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& creditScreen() const { return creditScreen_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& tutorial() const { return tutorial_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& youWin() const { return youWin_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& youLose() const { return youLose_; }
    [[nodiscard]] const std::shared_ptr<Container_Kelvarn>& container() const { return container_; }
    [[nodiscard]] const std::shared_ptr<PauseScreen_Kelvarn>& pauseScreen() const { return pauseScreen_; }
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
    std::shared_ptr<URLHandler_Kelvarn> urlHandler_;
    std::shared_ptr<rt::MovieClip> welcome_;
    std::shared_ptr<rt::MovieClip> instruction_;
    std::shared_ptr<rt::MovieClip> creditScreen_;
    std::shared_ptr<rt::MovieClip> tutorial_;
    std::shared_ptr<rt::MovieClip> youWin_;
    std::shared_ptr<rt::MovieClip> youLose_;
    std::shared_ptr<Container_Kelvarn> container_;
    std::shared_ptr<PauseScreen_Kelvarn> pauseScreen_;
    std::shared_ptr<rt::Bitmap> snapshot_;
    std::weak_ptr<rt::Stage> focusStage_;  // where the activation handlers are
    rt::ListenerId activateId_ = 0;
    rt::ListenerId deactivateId_ = 0;
    bool closing_ = false;
};

}  // namespace fennimar

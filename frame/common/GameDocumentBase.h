#pragma once

#include "frame/common/GameDocument.h"
#include "frame/common/GameSettings.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

#include <memory>
#include <string>
#include <string_view>

namespace rt {
class Bitmap;
class Runtime;
class Stage;
}  // namespace rt

namespace fennimar {

// The classes one game's document works with.
template <class SoundClass, class LevelClass, class PauseClass, class LinksClass>
struct GameClasses {
    using Sound = SoundClass;  // the sound controller
    using Level = LevelClass;  // the level container
    using Pause = PauseClass;  // the pause overlay
    using Links = LinksClass;  // the link handler (static setPortal)
};

// The document class of both games, written once: the game-wide state, the
// screen flow (Welcome, Instruction, Credits, a Tutorial per level, the
// level, the win and lose screens), pause and resume over a snapshot of the
// level, the focus handlers, and the move from level to level.
//
// `Derived` is the game's document class (Brisvane, Kelvarn). It gives the
// number of its levels, kMaxLevel, and its settings(): the GameSettings row
// that holds everything in which the two games differ, from the class names
// of the screens to the steps only one of them takes. `Game` names its
// classes (GameClasses).
//
// Display tree: the document is a child of the shell's document; the
// screens, the level container and the pause overlay are its children; a
// level scene is the container's only child. Screens are created through the
// class space by their class names and driven through fennimar::Screen.
//
// The game-wide state is static per instantiation: one copy per game, for
// the whole run of the app. The member definitions are in
// GameDocumentBaseImpl.h, instantiated once in each game's document source.
template <class Derived, class Game>
class GameDocumentBase : public rt::MovieClip, public GameDocument {
public:
    using Sound = typename Game::Sound;
    using Level = typename Game::Level;
    using Pause = typename Game::Pause;
    using Links = typename Game::Links;

    // --- Game-wide state: one copy for the whole run of the app, shared by
    // every document object of this game, so it outlives an unloaded game.
    // Nothing of it is stored between runs. The score slots are the game's
    // own (its settings name them).
    static inline std::shared_ptr<Sound> soundController;  // new at every Main
    static inline int currentLevel = 1;
    static inline bool Paused = false;
    static inline bool isLevelUp = false;
    static inline bool gameIsActive = false;
    static inline double star = 0;
    static inline int starCount = 0;
    static inline bool musicOff = false;
    static inline bool soundOff = false;

    // The game's sound controller, or null before the first Main. Valid for
    // the length of the caller's call; do not keep it.
    [[nodiscard]] static Sound* sound() { return soundController.get(); }
    // The sum of the score slots the final screens show.
    [[nodiscard]] static double scoreTotal();
    // Puts the whole game-wide state back to its values at app start (for
    // tests, which start many games in one process).
    static void resetGameWideState();

    // The document `levels` display parents above `obj` (1: its parent), or
    // null when that ancestor is not this game's document.
    [[nodiscard]] static Derived* above(const rt::DisplayObject& obj, int levels);

    ~GameDocumentBase() override;

    const int maxLevel = Derived::kMaxLevel;
    // "menu" on the Welcome screen, "pause" while the overlay shows, "play"
    // everywhere else.
    std::string GameState = "menu";

    // GameDocument: what the shell calls.
    void setPortal(const std::string& code) override;
    void Main() override;
    void pauseGame() override;
    void unpauseGame() override;
    void unlockLevel() override;
    // Before unloading (and in the tomato flow before each new screen or
    // level): takes the level down with every sound it plays, then the first
    // existing of the Welcome, lose, win, Tutorial and Instruction screens
    // (the gardening game stops after a level).
    void clearGraphics() override;
    void resetAll() override;
    [[nodiscard]] const std::string& gameState() const override { return GameState; }

    // The portal code given to the link handler ("GP" until set).
    [[nodiscard]] const std::string& portal() const { return portal_; }
    [[nodiscard]] const std::shared_ptr<Links>& linkHandler() const { return urlHandler_; }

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
    // Every score slot, starCount and star to 0.
    void resetScore();
    // The level music of currentLevel.
    void decideSound();
    void playTransition(int n);
    // The quick clear of the gardening flow: the first existing of the level
    // container, the lose screen and the win screen, without a sound call.
    void clearGraphics1();

    // What is shown (null when absent). At most one screen or the container
    // exists at a time; the overlay can be up over the container.
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& welcome() const { return welcome_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& instruction() const { return instruction_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& creditScreen() const { return creditScreen_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& tutorial() const { return tutorial_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& youWin() const { return youWin_; }
    [[nodiscard]] const std::shared_ptr<rt::MovieClip>& youLose() const { return youLose_; }
    [[nodiscard]] const std::shared_ptr<Level>& container() const { return container_; }
    [[nodiscard]] const std::shared_ptr<Pause>& pauseScreen() const { return pauseScreen_; }
    [[nodiscard]] const std::shared_ptr<rt::Bitmap>& snapshot() const { return snapshot_; }
    // Whether the pause overlay is up.
    [[nodiscard]] bool overlayShown() const;
    // Whether the activation handlers are registered.
    [[nodiscard]] bool listensForFocus() const { return activateId_ != 0 || deactivateId_ != 0; }
    // Set by resetAll: the game is being unloaded and pauses nothing more.
    [[nodiscard]] bool isClosing() const { return closing_; }

protected:
    // Created by the shell with no arguments, off the stage: sets the portal
    // "GP", stops its own timeline at frame 1 and, where the game's settings
    // say so, clips its display to the stage.
    GameDocumentBase();

private:
    // Music, then effects, through the sound controller.
    static void playScreenSounds(int music, std::span<const int> effects);
    // Sets the volumes, leaving a switched-off channel at its 0.
    static void setVolumes(Volumes volumes);

    // Keeps gameIsActive following the app's focus notices from the first
    // Main on, with or without a loaded game.
    static void followFocus(rt::Runtime& runtime);
    static void stopFollowingFocus();
    void removeFocusHandlers();
    void onActivate();
    void onDeactivate();

    // Runs the script of the frame a screen was just sent to at once, before
    // the screen leaves the tree (a queued script of a removed clip never runs).
    static void gotoFrameNow(rt::MovieClip& clip, int frame);
    [[nodiscard]] bool isMine(const rt::DisplayObject* obj) const { return obj && obj->parent() == this; }
    // Creates the screen of that class if it does not exist, and inits it.
    void openScreen(std::shared_ptr<rt::MovieClip>& screen, std::string_view className);
    void putInPlace(const std::shared_ptr<rt::DisplayObject>& screen);
    void drop(std::shared_ptr<rt::MovieClip>& screen);
    // Drops the Welcome, stopping its effects when it was shown.
    void dropWelcome();
    void dropContainer();
    // The clearGraphics of a final or Welcome screen: sent to its frame 2
    // (whose script silences it), removed, its listeners detached.
    void takeDown(std::shared_ptr<rt::MovieClip>& screen, int music);
    // The clear the flow runs before a new screen or level.
    void clearBeforeScreen();
    // Opens the win or lose screen: clears what is up, creates and inits the
    // screen, puts it in place by its transition, then stops every effect and
    // starts the screen's music and effects.
    void openFinalScreen(std::shared_ptr<rt::MovieClip>& screen, std::string_view className, int transition, int music,
                         std::span<const int> effects);
    void startWelcomeBaby();
    // Reports the screen reached to the shell's analytics, where the game does.
    void reportScreen(const std::string& name);
    void drawSnapshot();
    void traceScreen(std::string_view className);

    std::string portal_ = "GP";
    std::shared_ptr<Links> urlHandler_;
    std::shared_ptr<rt::MovieClip> welcome_;
    std::shared_ptr<rt::MovieClip> instruction_;
    std::shared_ptr<rt::MovieClip> creditScreen_;
    std::shared_ptr<rt::MovieClip> tutorial_;
    std::shared_ptr<rt::MovieClip> youWin_;
    std::shared_ptr<rt::MovieClip> youLose_;
    std::shared_ptr<Level> container_;
    std::shared_ptr<Pause> pauseScreen_;
    std::shared_ptr<rt::Bitmap> snapshot_;
    bool closing_ = false;

    // The class-level listeners that keep gameIsActive, and their stage.
    static inline std::weak_ptr<rt::Stage> flagStage_;
    static inline rt::ListenerId flagActivateId_ = 0;
    static inline rt::ListenerId flagDeactivateId_ = 0;

    std::weak_ptr<rt::Stage> focusStage_;  // where the activation handlers are
    rt::ListenerId activateId_ = 0;
    rt::ListenerId deactivateId_ = 0;
};

}  // namespace fennimar

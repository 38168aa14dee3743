#pragma once

#include "frame/common/GameDocument.h"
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

// What the two games' document classes have in common: the game-wide state
// both keep, the focus handlers, pause over a snapshot of the level, the
// screens' bookkeeping and the parts of the screen flow that both games run
// alike. `Derived` is the game's document class; it supplies what differs
// (playTransition, createWelcome, decideSound, clearBeforeScreen, the score
// slots, ...), called here through CRTP. `Game` names the game's own types
// and class names:
//
//   using Sound = ...;       the sound controller class
//   using Level = ...;       the level container class
//   using Pause = ...;       the pause overlay class
//   using Links = ...;       the link handler class (static setPortal)
//   kMaxLevel                the number of levels
//   kDocumentClass           the document's symbol name
//   kInstructionClass, kCreditScreenClass, kTutorialClass
//   kExactFitStage           whether Main sets the stage to exact-fit scaling
//   kPlayStateBeforeAd       whether createTutorial sets "play" before the
//                            first level's interstitial (else after it)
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

    static constexpr int kMaxLevel = Game::kMaxLevel;

    // --- Game-wide state: one copy for the whole run of the app, shared by
    // every document object of this game, so it outlives an unloaded game.
    // Nothing of it is stored between runs.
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

    // The document `levels` display parents above `obj` (1: its parent), or
    // null when that ancestor is not this game's document.
    [[nodiscard]] static Derived* above(const rt::DisplayObject& obj, int levels);

    ~GameDocumentBase() override;

    const int maxLevel = kMaxLevel;
    // "menu" on the Welcome screen, "pause" while the overlay shows, "play"
    // everywhere else.
    std::string GameState = "menu";

    // GameDocument: what the shell calls.
    void setPortal(const std::string& code) override;
    void Main() override;
    void pauseGame() override;
    void unlockLevel() override;
    [[nodiscard]] const std::string& gameState() const override { return GameState; }

    // The portal code given to the link handler ("GP" until set).
    [[nodiscard]] const std::string& portal() const { return portal_; }
    [[nodiscard]] const std::shared_ptr<Links>& linkHandler() const { return urlHandler_; }

    // Screen flow, called by the screens.
    void createInstruction();
    void createCreditScreen();
    void createTutorial();
    // Starts the level of currentLevel; the same as startLevel.
    void startGame();
    void startLevel();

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
    // "GP" and stops its own timeline at frame 1.
    GameDocumentBase();

    // The game-wide flags and the sound controller back to their values at
    // app start; the game's score slots are the game's own.
    static void resetCommonState();

    // Runs the script of the frame a screen was just sent to at once, before
    // the screen leaves the tree (a queued script of a removed clip never runs).
    static void gotoFrameNow(rt::MovieClip& clip, int frame);
    static void initScreen(const std::shared_ptr<rt::MovieClip>& screen);
    static void removeScreen(const std::shared_ptr<rt::MovieClip>& screen);
    [[nodiscard]] bool isMine(const rt::DisplayObject* obj) const { return obj && obj->parent() == this; }

    void removeFocusHandlers();
    // Keeps gameIsActive following the app's focus notices from the first
    // Main on, with or without a loaded game.
    static void followFocus(rt::Runtime& runtime);
    static void stopFollowingFocus();
    std::shared_ptr<rt::MovieClip> makeScreen(std::string_view className);
    void putInPlace(const std::shared_ptr<rt::DisplayObject>& screen);
    void drop(std::shared_ptr<rt::MovieClip>& screen);
    void dropContainer();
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

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    void onActivate();
    void onDeactivate();

    // The class-level listeners that keep gameIsActive, and their stage.
    static inline std::weak_ptr<rt::Stage> flagStage_;
    static inline rt::ListenerId flagActivateId_ = 0;
    static inline rt::ListenerId flagDeactivateId_ = 0;

    std::weak_ptr<rt::Stage> focusStage_;  // where the activation handlers are
    rt::ListenerId activateId_ = 0;
    rt::ListenerId deactivateId_ = 0;
};

}  // namespace fennimar

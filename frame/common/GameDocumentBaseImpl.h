/*
 * Drives a game from start to unload. Main makes the sound controller, the overlay and the focus
 * handlers, then shows the Welcome screen if there is a stage. Each later screen call sets
 * GameState, builds or reuses its screen, runs its init and passes a number to the game's
 * playTransition, while startLevel clears first and builds a fresh container. Two pairs of focus
 * listeners run side by side: the document's own pair pauses the game and restores volumes, the
 * static pair just keeps gameIsActive.
 */
#pragma once

// The member definitions of GameDocumentBase. Included only by a game's
// document source, which instantiates the template once for its game; that
// source includes the game's container, pause overlay, sound controller and
// link handler headers first.

#include "frame/common/GameDocumentBase.h"
#include "frame/common/GameHost.h"
#include "frame/common/Screen.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/raster/DisplayRenderer.h"

#include <string>

namespace fennimar {

namespace document_detail {
// Runs inside the document's constructor, where there may be no runtime yet; the clip then gets a
// null symbol.
inline rt::SymbolDefPtr symbolIfAny(std::string_view name) {
    auto* rt = rt::Runtime::current();
    return rt ? rt->classes().symbol(name) : nullptr;
}
}  // namespace document_detail

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::resetCommonState() {
    // Detaching first leaves flagStage_ empty, so the next Main attaches the pair again, and no
    // later notice can change the gameIsActive set below.
    stopFollowingFocus();
    soundController.reset();
    currentLevel = 1;
    Paused = false;
    isLevelUp = false;
    gameIsActive = false;
    star = 0;
    starCount = 0;
    musicOff = false;
    soundOff = false;
}

template <class Derived, class Game>
Derived* GameDocumentBase<Derived, Game>::above(const rt::DisplayObject& obj, int levels) {
    // The cast yields null both for a missing ancestor and for one of another class, so callers
    // need a single null check.
    return dynamic_cast<Derived*>(obj.ancestor(levels));
}

template <class Derived, class Game>
GameDocumentBase<Derived, Game>::GameDocumentBase()
    : rt::MovieClip(document_detail::symbolIfAny(Game::kDocumentClass)) {
    // The link handler, on the portal "GP" until the shell sets the build's.
    urlHandler_ = std::make_shared<Links>();
    // During construction this call reaches the version in this class, not an override in Derived.
    // It also writes the link handler's static portal, so creating a document puts that back to
    // "GP".
    setPortal("GP");
    stop();
}

template <class Derived, class Game>
GameDocumentBase<Derived, Game>::~GameDocumentBase() {
    // The handlers capture a raw `this`, so they must not outlive the document.
    removeFocusHandlers();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::setPortal(const std::string& code) {
    // An empty code falls back to "GP", and the same value goes to the link handler, so the two
    // agree.
    portal_ = code.empty() ? std::string("GP") : code;
    Links::setPortal(portal_);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::Main() {
    auto* runtime = rt::Runtime::current();
    // Lets pauseGame work again when Main follows a resetAll on the same document.
    closing_ = false;
    // The controller is replaced at each Main while the overlay is kept, so a raw pointer taken
    // from sound() earlier may be dangling from here on.
    soundController = std::make_shared<Sound>();
    if (!pauseScreen_) pauseScreen_ = std::make_shared<Pause>();

    // The app's focus notices come to the app's stage, whether or not the
    // document is on it yet. A second Main replaces the handlers it made.
    // The handlers leave with the document; the flag they keep is game-wide
    // and goes on following the notices after an unload.
    removeFocusHandlers();
    if (runtime) {
        followFocus(*runtime);
        auto& appStage = runtime->stage();
        std::weak_ptr<const void> owner = weak_from_this();
        activateId_ = appStage.addEventListener(rt::EventType::Activate, [this](rt::Event&) { onActivate(); }, owner);
        deactivateId_ =
            appStage.addEventListener(rt::EventType::Deactivate, [this](rt::Event&) { onDeactivate(); }, owner);
        // Kept weakly, so that removal can tell whether the stage still exists.
        focusStage_ = runtime->stagePtr();
    }

    if constexpr (Game::kExactFitStage) {
        // Exact-fit scaling needs the stage: off it, nothing is set.
        if (rt::Stage* s = stage()) s->setScaleMode(rt::ScaleMode::ExactFit);
    }

    // Off the stage, Main still leaves the sound and focus handlers ready but shows no screen. The
    // shared_from_this call needs a document owned by a shared_ptr.
    if (rt::Stage* s = stage()) {
        s->setFocus(shared_from_this());
        s->setFocusRectangle(false);
        self().createWelcome();
    }
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::removeFocusHandlers() {
    if (auto s = focusStage_.lock()) {
        if (activateId_) s->removeEventListener(activateId_);
        if (deactivateId_) s->removeEventListener(deactivateId_);
    }
    // The ids are cleared even when the stage is gone, so a second call does nothing and
    // listensForFocus turns false.
    activateId_ = deactivateId_ = 0;
    focusStage_.reset();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::followFocus(rt::Runtime& runtime) {
    // Repeated Mains on one stage keep the existing pair; a different stage first loses the old
    // pair, then gets a new one.
    if (flagStage_.lock() == runtime.stagePtr()) return;
    stopFollowingFocus();
    auto& appStage = runtime.stage();
    // These lambdas touch static state alone and have no owner, which is why they keep working
    // after a document is destroyed.
    flagActivateId_ = appStage.addEventListener(rt::EventType::Activate, [](rt::Event&) { gameIsActive = true; });
    flagDeactivateId_ = appStage.addEventListener(rt::EventType::Deactivate, [](rt::Event&) { gameIsActive = false; });
    flagStage_ = runtime.stagePtr();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::stopFollowingFocus() {
    if (auto s = flagStage_.lock()) {
        if (flagActivateId_) s->removeEventListener(flagActivateId_);
        if (flagDeactivateId_) s->removeEventListener(flagDeactivateId_);
    }
    flagActivateId_ = flagDeactivateId_ = 0;
    flagStage_.reset();
}

template <class Derived, class Game>
bool GameDocumentBase<Derived, Game>::overlayShown() const {
    // The overlay object exists from the first Main on, so only its parent tells whether it is up.
    return pauseScreen_ && isMine(pauseScreen_.get());
}

// --- Pause and app focus.

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::pauseGame() {
    // While the game is being unloaded, a focus loss must neither raise the overlay nor touch the
    // volumes.
    if (closing_) return;
    // Without a container, or once isLevelUp is set, no overlay appears and GameState stays as it
    // is, but the muting below still happens.
    if (container_ && !isLevelUp && pauseScreen_) {
        GameState = "pause";
        addChild(pauseScreen_);
        pauseScreen_->init();
        // The 800 by 480 bitmap, first filled with opaque white, is made at the first pause and
        // drawn into again at later ones.
        if (!snapshot_) snapshot_ = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(800, 480, 0xFFFFFFFFu));
        // The picture is taken from the container, so the overlay, a child of the document, is not
        // in it.
        drawSnapshot();
        // Index 0 puts the picture beneath the overlay's hand and buttons; the parent test avoids
        // inserting it twice.
        if (snapshot_->parent() != pauseScreen_.get()) pauseScreen_->addChildAt(snapshot_, 0);
        Paused = true;
    }
    if (auto* s = sound()) {
        s->setMusicVolume(0);
        s->setSoundVolume(0);
    }
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::drawSnapshot() {
    if (snapshot_ && container_) rt::drawSubtree(*snapshot_->bitmapData(), *container_);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::onActivate() {
    if (auto* rt = rt::Runtime::current()) rt->services().lifecycle->keepAwake(true);
    auto* s = sound();
    if (!s) return;
    // A focus loss during a level raises the overlay, so the return stays silent. On a menu screen
    // there is no overlay, and music returns to 40 and sound to 100 unless switched off.
    if (overlayShown()) {
        s->setMusicVolume(0);
        s->setSoundVolume(0);
    } else {
        if (!musicOff) s->setMusicVolume(40);
        if (!soundOff) s->setSoundVolume(100);
    }
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::onDeactivate() {
    // Nothing in onActivate takes the overlay down again, so a level paused here stays paused when
    // focus returns.
    pauseGame();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::unlockLevel() {
    // The scene ends the level from here, which drops the container: hold it.
    if (auto c = container_) c->unlockLevel();
}

// --- Screens.

template <class Derived, class Game>
std::shared_ptr<rt::MovieClip> GameDocumentBase<Derived, Game>::makeScreen(std::string_view className) {
    auto* rt = rt::Runtime::current();
    if (!rt) return nullptr;
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(rt->classes().create(className));
    if (!clip) return nullptr;
    // A name set on purpose is kept; an empty one, or one starting with "instance" such as
    // "instance12", becomes the class name.
    if (clip->name().empty() || clip->name().rfind("instance", 0) == 0) clip->setName(std::string(className));
    return clip;
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::initScreen(const std::shared_ptr<rt::MovieClip>& screen) {
    // A null screen, or a clip that does not implement Screen, is skipped.
    if (auto* s = dynamic_cast<Screen*>(screen.get())) s->init();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::removeScreen(const std::shared_ptr<rt::MovieClip>& screen) {
    if (auto* s = dynamic_cast<Screen*>(screen.get())) s->remove();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::gotoFrameNow(rt::MovieClip& clip, int frame) {
    clip.gotoAndStop(frame);
    clip.runFrameScript(frame);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::traceScreen(std::string_view className) {
    if (auto* rt = rt::Runtime::current()) rt->trace().emit("screen", std::string(className));
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::putInPlace(const std::shared_ptr<rt::DisplayObject>& screen) {
    if (!screen) return;
    // Either branch ends with the screen at the bottom, beneath the document's other children.
    if (!isMine(screen.get())) addChildAt(screen, 0);
    else setChildIndex(screen.get(), 0);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::drop(std::shared_ptr<rt::MovieClip>& screen) {
    if (!screen) return;
    if (isMine(screen.get())) removeChild(screen.get());
    // Takes the member itself by reference, so clearing it makes the next create call build a new
    // screen.
    screen.reset();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::dropContainer() {
    if (!container_) return;
    auto held = container_;  // may be the caller's own container: keep it to the end of this call
    // The scene is torn down before the container leaves the document, so no further press or
    // frame reaches it.
    held->removeListeners();
    if (isMine(held.get())) removeChild(held.get());
    container_.reset();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::createInstruction() {
    GameState = "play";
    // A screen that still exists is reused and its init runs again, so a screen's init must bear
    // repeated calls.
    if (!instruction_) instruction_ = makeScreen(Game::kInstructionClass);
    initScreen(instruction_);
    self().playTransition(2);
    traceScreen(Game::kInstructionClass);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::createCreditScreen() {
    GameState = "play";
    if (!creditScreen_) creditScreen_ = makeScreen(Game::kCreditScreenClass);
    initScreen(creditScreen_);
    self().playTransition(3);
    traceScreen(Game::kCreditScreenClass);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::createTutorial() {
    // Decides which GameState is visible while showPopup runs; after it the state is "play" either
    // way.
    if constexpr (Game::kPlayStateBeforeAd) GameState = "play";
    if (currentLevel == 1) {
        // Asks just the direct display parent; if that is no host, the tutorial opens without the
        // advertisement.
        if (auto* host = hostAbove(*this, 1)) host->showPopup();
    }
    GameState = "play";
    if (!tutorial_) tutorial_ = makeScreen(Game::kTutorialClass);
    initScreen(tutorial_);
    self().playTransition(4);
    self().decideSound();
    traceScreen(Game::kTutorialClass);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::startGame() {
    startLevel();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::startLevel() {
    GameState = "play";
    self().clearBeforeScreen();
    container_ = std::make_shared<Level>();
    // The new container has no parent yet, so a scene's init cannot reach the document through its
    // ancestors.
    container_->init();
    self().playTransition(5);
    traceScreen(Level::sceneClassFor(currentLevel));
}

}  // namespace fennimar

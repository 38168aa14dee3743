/*
 * Carries one game from the title screen through tutorials and levels to the win or lose screen,
 * and pauses and resumes it on calls from the shell or the app's focus notices. A change of screen
 * creates the new one from its class name, puts it at child index 0 and then drops those it
 * replaces; some paths first clear what is up. The screen pointers double as the flow's state: a
 * non-null one means the screen exists, and clearing, reuse and transitions branch on that. Main
 * comes first, because it makes the sound controller and the pause overlay; until then the sound
 * steps do nothing.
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
// Gives null without a current runtime, so the constructor can call it in its base initialiser
// without a test of its own.
inline rt::SymbolDefPtr symbolIfAny(std::string_view name) {
    auto* rt = rt::Runtime::current();
    return rt ? rt->classes().symbol(name) : nullptr;
}

// Both games come back to the foreground at these, with no overlay up.
inline constexpr Volumes kActivationVolumes{40, 100};
}  // namespace document_detail

// --- Game-wide state.

template <class Derived, class Game>
double GameDocumentBase<Derived, Game>::scoreTotal() {
    double total = 0;
    // The slots are pointers to the game's own score variables, read at the moment of the call:
    // slots holding 120, 80 and 40 give 240.
    for (const double* slot : Derived::settings().totalSlots) total += *slot;
    return total;
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::resetGameWideState() {
    // The listeners go first, so that no later focus notice can write gameIsActive after it is put
    // back to false.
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
    const GameSettings& g = Derived::settings();
    for (double* slot : g.scoreSlots) *slot = 0;
    for (bool* muted : g.levelMutes) *muted = false;
}

template <class Derived, class Game>
Derived* GameDocumentBase<Derived, Game>::above(const rt::DisplayObject& obj, int levels) {
    // dynamic_cast turns both failures into null: no ancestor that high, or an ancestor of another
    // class. Callers have to test the result.
    return dynamic_cast<Derived*>(obj.ancestor(levels));
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::playScreenSounds(int music, std::span<const int> effects) {
    auto* s = sound();
    if (!s) return;
    s->playMusic(music);
    for (int effect : effects) s->playSound(effect);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::setVolumes(Volumes volumes) {
    auto* s = sound();
    if (!s) return;
    // The switches are tested one by one. With musicOff set, volumes of 40 and 100 leave the music
    // level alone and set just the effects to 100, so no resume or activation undoes the player's
    // choice.
    if (!musicOff) s->setMusicVolume(volumes.music);
    if (!soundOff) s->setSoundVolume(volumes.effects);
}

// --- What the shell calls.

template <class Derived, class Game>
GameDocumentBase<Derived, Game>::GameDocumentBase()
    : rt::MovieClip(document_detail::symbolIfAny(Derived::settings().documentClass)) {
    // The link handler, on the portal "GP" until the shell sets the build's.
    urlHandler_ = std::make_shared<Links>();
    // During construction this virtual call reaches the version in this class, even if Derived
    // overrides it.
    setPortal("GP");
    stop();
    if (Derived::settings().clipsToStage) setScrollRect(rt::Rect{0, 0, 800, 480});
}

template <class Derived, class Game>
GameDocumentBase<Derived, Game>::~GameDocumentBase() {
    // The handlers capture a raw this, so they must be off the stage before the document is gone.
    removeFocusHandlers();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::setPortal(const std::string& code) {
    // An empty code falls back to "GP", so portal_ is never empty. The link handler's setter is
    // static, so each new document passes it "GP" again until the shell sets the build's code.
    portal_ = code.empty() ? std::string("GP") : code;
    Links::setPortal(portal_);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::Main() {
    auto* runtime = rt::Runtime::current();
    // Lifts the block that resetAll put on pauseGame, for a document that is started again.
    closing_ = false;
    // Replaces the controller of an earlier Main. A pointer taken from sound() before this must
    // not be used afterwards.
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
        // The owner is handed over as a weak pointer, so the listeners do not keep the document
        // alive.
        std::weak_ptr<const void> owner = weak_from_this();
        activateId_ = appStage.addEventListener(rt::EventType::Activate, [this](rt::Event&) { onActivate(); }, owner);
        deactivateId_ =
            appStage.addEventListener(rt::EventType::Deactivate, [this](rt::Event&) { onDeactivate(); }, owner);
        // Remembered because the listener ids mean something only to the stage that issued them.
        focusStage_ = runtime->stagePtr();
    }

    // Exact-fit scaling needs the stage: off it, nothing is set.
    if (Derived::settings().exactFitStage)
        if (rt::Stage* s = stage()) s->setScaleMode(rt::ScaleMode::ExactFit);

    // Off the stage Main ends here with sound, overlay and handlers ready but no Welcome screen.
    // shared_from_this also requires that a shared_ptr already owns the document; otherwise it
    // throws.
    if (rt::Stage* s = stage()) {
        s->setFocus(shared_from_this());
        s->setFocusRectangle(false);
        createWelcome();
    }
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::unlockLevel() {
    // The scene ends the level from here, which drops the container: hold it.
    if (auto c = container_) c->unlockLevel();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::clearGraphics() {
    const GameSettings& g = Derived::settings();
    auto* s = sound();
    if (container_) {
        if (s) {
            s->stopCurrentSound();
            s->stopCurrentMusic();
            if (g.levelClearStopsEverything) {
                s->stopAllSoundEffects();
                s->stopAllMusics();
            }
        }
        dropContainer();
        // Reaches every sound of the runtime's mixer, including those not started through the
        // controller.
        if (auto* rt = rt::Runtime::current()) rt->sound().stopAll();
        // The running level is gone: what it plays stays silent.
        for (bool* muted : g.levelMutes) *muted = true;
        // Where the setting is on, a call that took down a level leaves the screens alone.
        // Otherwise it goes on and may take down one screen as well.
        if (g.levelClearStopsEverything) return;
    }

    // One call takes down at most one screen, the first that exists in this order. The Credits
    // screen is not in the chain; playTransition drops it.
    if (welcome_) {
        takeDown(welcome_, g.welcomeMusic);
    } else if (youLose_) {
        takeDown(youLose_, g.youLoseMusic);
    } else if (youWin_) {
        takeDown(youWin_, g.youWinMusic);
    } else if (tutorial_) {
        // The tutorial plays the music of currentLevel, not one fixed track, and here it is
        // silenced by volume instead of by a track number.
        if (isMine(tutorial_.get())) {
            removeChild(tutorial_.get());
            if (s) s->setMusicVolume(0);
        }
        tutorial_.reset();
    } else if (instruction_) {
        if (isMine(instruction_.get())) {
            removeChild(instruction_.get());
            if (s) s->stopMusic(g.welcomeMusic);
        }
        instruction_.reset();
    }
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::takeDown(std::shared_ptr<rt::MovieClip>& screen, int music) {
    if (isMine(screen.get())) {
        // This second share keeps the clip alive through the frame script, the removal and
        // remove(), whatever happens meanwhile to the member that `screen` refers to.
        auto held = screen;
        gotoFrameNow(*held, 2);
        removeChild(held.get());
        if (auto* shown = dynamic_cast<Screen*>(held.get())) shown->remove();
    }
    // Outside the test above: the music stops even when the screen existed but was not a child of
    // the document.
    if (auto* s = sound()) s->stopMusic(music);
    screen.reset();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::clearGraphics1() {
    // Welcome, Tutorial and Instruction are left to the playTransition that follows, and no frame
    // 2 script is run.
    if (container_) {
        dropContainer();
    } else if (youLose_) {
        drop(youLose_);
    } else if (youWin_) {
        drop(youWin_);
    }
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::clearBeforeScreen() {
    if (Derived::settings().quickClearBetweenScreens) clearGraphics1();
    else clearGraphics();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::resetAll() {
    // The score slots, star and starCount keep their values here; the next createWelcome zeroes
    // them through resetScore.
    currentLevel = 1;
    Paused = false;
    isLevelUp = false;
    musicOff = false;
    soundOff = false;
    if (auto* s = sound()) {
        if (Derived::settings().resetStopsEffects) s->stopAllSoundEffects();
        s->stopMusic(Derived::settings().welcomeMusic);
    }
    // An unloaded game hears no more focus notices; the shell's own handlers,
    // registered before, stay where they are.
    removeFocusHandlers();
    // From now until the next Main, pauseGame returns at once, without even muting.
    closing_ = true;
}

// --- App focus.

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::removeFocusHandlers() {
    // If the stage no longer exists there is nothing to detach from, and clearing the ids is
    // enough. An id of 0 stands for no listener, which listensForFocus relies on.
    if (auto s = focusStage_.lock()) {
        if (activateId_) s->removeEventListener(activateId_);
        if (deactivateId_) s->removeEventListener(deactivateId_);
    }
    activateId_ = deactivateId_ = 0;
    focusStage_.reset();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::followFocus(rt::Runtime& runtime) {
    // A repeated Main on the same stage stops here, so the listeners are not doubled. On another
    // stage the old pair is removed before the new one is added.
    if (flagStage_.lock() == runtime.stagePtr()) return;
    stopFollowingFocus();
    auto& appStage = runtime.stage();
    // The lambdas capture nothing and write a static flag, so they stay valid after the document
    // is destroyed.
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
void GameDocumentBase<Derived, Game>::onActivate() {
    if (auto* rt = rt::Runtime::current()) rt->services().lifecycle->keepAwake(true);
    auto* s = sound();
    if (!s) return;
    // Coming back to the app does not end a pause: with the overlay up the sound stays at 0 until
    // unpauseGame. On a menu, where onDeactivate muted without an overlay, the volumes return to
    // 40 and 100 here.
    if (overlayShown()) {
        s->setMusicVolume(0);
        s->setSoundVolume(0);
    } else {
        setVolumes(document_detail::kActivationVolumes);
    }
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::onDeactivate() {
    pauseGame();
}

// --- Pause and resume.

template <class Derived, class Game>
bool GameDocumentBase<Derived, Game>::overlayShown() const {
    // The overlay object exists from Main on, so its parent, not the pointer, tells whether it is
    // up.
    return pauseScreen_ && isMine(pauseScreen_.get());
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::pauseGame() {
    if (closing_) return;
    // The overlay needs a running level whose end box is not open. In all other states a pause
    // just mutes, below.
    if (container_ && !isLevelUp && pauseScreen_) {
        GameState = "pause";
        addChild(pauseScreen_);
        pauseScreen_->init();
        // The bitmap is kept until unpauseGame, so a second pause while the overlay is up redraws
        // the same one, and the parent test below keeps it from being inserted twice.
        if (!snapshot_) snapshot_ = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(800, 480, 0xFFFFFFFFu));
        drawSnapshot();
        // Index 0 lays the picture beneath the overlay's own clips, which stay visible over it.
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
    // Draws the container's subtree alone. The overlay is a sibling of the container and so is not
    // in the picture, although it is already up.
    if (snapshot_ && container_) rt::drawSubtree(*snapshot_->bitmapData(), *container_);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::unpauseGame() {
    const GameSettings& g = Derived::settings();
    // A call without the overlay is valid too: it skips this block but still drops the snapshot,
    // restores the volumes and clears Paused.
    if (overlayShown()) {
        GameState = "play";
        if (g.resumeStopsOverlay) pauseScreen_->remove();
        // A negative resumeClick means that the game plays no click on resuming.
        if (auto* s = sound(); s && g.resumeClick >= 0) s->playSound(g.resumeClick);
        removeChild(pauseScreen_.get());
    }
    if (snapshot_) {
        // The overlay object is reused for the next pause, so the old picture has to be taken out
        // of it.
        if (auto* p = snapshot_->parent()) p->removeChild(snapshot_.get());
        snapshot_.reset();
    }
    setVolumes(g.resumeVolumes);
    // A second pair of volumes, where the game has one, overrides the pair just set, provided the
    // app is in the foreground.
    if (g.activeResumeVolumes && gameIsActive) setVolumes(*g.activeResumeVolumes);
    Paused = false;
}

// --- Screens.

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::openScreen(std::shared_ptr<rt::MovieClip>& screen, std::string_view className) {
    // An existing screen is not created again, but it is initialised again below.
    if (!screen) {
        auto* rt = rt::Runtime::current();
        screen = rt ? std::dynamic_pointer_cast<rt::MovieClip>(rt->classes().create(className)) : nullptr;
        // rfind with position 0 is a starts-with test: a name such as "instance12" is replaced by
        // the class name, a name given on purpose is kept.
        if (screen && (screen->name().empty() || screen->name().rfind("instance", 0) == 0))
            screen->setName(std::string(className));
    }
    // The cast of a null pointer gives null, so a class that could not be created leaves `screen`
    // null here, and putInPlace and drop ignore it.
    if (auto* s = dynamic_cast<Screen*>(screen.get())) s->init();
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
void GameDocumentBase<Derived, Game>::reportScreen(const std::string& name) {
    if (!Derived::settings().reportsScreens) return;
    if (auto* host = hostAbove(*this, 1)) host->trackScreen(name);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::putInPlace(const std::shared_ptr<rt::DisplayObject>& screen) {
    if (!screen) return;
    // A new screen enters beneath everything still shown; one that is already a child is moved
    // there instead of being added twice.
    if (!isMine(screen.get())) addChildAt(screen, 0);
    else setChildIndex(screen.get(), 0);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::drop(std::shared_ptr<rt::MovieClip>& screen) {
    if (!screen) return;
    // The reference is given up even if the screen was never attached. Unlike takeDown, this plays
    // no frame script and leaves the music alone.
    if (isMine(screen.get())) removeChild(screen.get());
    screen.reset();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::dropWelcome() {
    // Has to come before drop, which clears the pointer that the test needs.
    if (auto* s = sound(); s && isMine(welcome_.get()))
        for (int effect : Derived::settings().welcomeEffects) s->stopSound(effect);
    drop(welcome_);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::dropContainer() {
    if (!container_) return;
    auto held = container_;  // may be the caller's own container: keep it to the end of this call
    held->removeListeners();
    if (isMine(held.get())) removeChild(held.get());
    container_.reset();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::startWelcomeBaby() {
    const auto path = Derived::settings().welcomeBaby;
    if (path.empty() || !welcome_) return;
    std::shared_ptr<rt::Container> at = welcome_;
    // Walks all names but the last. For a path of two names, such as `wel` and `animBaby`, the
    // loop runs once and finds the holder; the line after it looks up the baby. A name not found
    // ends the walk and nothing is played.
    for (std::size_t i = 0; at && i + 1 < path.size(); ++i) at = at->findChild<rt::Container>(path[i]);
    if (auto baby = at ? at->findChild<rt::MovieClip>(path.back()) : nullptr) baby->gotoAndPlay(2);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::playTransition(int n) {
    const GameSettings& g = Derived::settings();
    // The number names the screen to show: 1 Welcome, 2 Instruction, 3 Credits, 4 Tutorial, 5
    // level, 6 win, 7 lose; others do nothing. That screen must have been created already. Cases
    // 1, 6 and 7 do not drop the container, because their callers have cleared it before.
    switch (n) {
        case 1:
            putInPlace(welcome_);
            drop(instruction_);
            drop(creditScreen_);
            drop(youWin_);
            drop(youLose_);
            drop(tutorial_);
            if (g.welcomeVolumes) setVolumes(*g.welcomeVolumes);
            startWelcomeBaby();
            break;
        case 2:
            putInPlace(instruction_);
            dropWelcome();
            break;
        case 3:
            putInPlace(creditScreen_);
            dropWelcome();
            break;
        case 4:
            putInPlace(tutorial_);
            dropWelcome();
            // Stands before dropContainer because the condition asks whether a level is still
            // shown.
            if (auto* s = sound(); s && g.levelTakesEffects && isMine(container_.get())) s->stopAllSoundEffects();
            dropContainer();
            break;
        case 5:
            putInPlace(container_);
            dropWelcome();
            if (g.levelDropsCredits) drop(creditScreen_);
            drop(tutorial_);
            break;
        case 6:
            putInPlace(youWin_);
            drop(tutorial_);
            break;
        case 7:
            putInPlace(youLose_);
            drop(tutorial_);
            break;
        default:
            break;
    }
}

// --- Screen flow.

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::createWelcome() {
    const GameSettings& g = Derived::settings();
    GameState = "menu";
    if (g.welcomeClearsPause) {
        Paused = false;
        isLevelUp = false;
    }
    // Must come before openScreen: clearGraphics takes down an existing Welcome, which would be
    // the new one if the order were reversed.
    clearBeforeScreen();
    openScreen(welcome_, g.welcome);
    // The final screens show the score total, so it is zeroed on the return to the title and not
    // when the last level ends.
    resetScore();
    if (auto* s = sound()) s->stopAllSoundEffects();
    // With no other screen to replace, as at the first start, a game may skip the transition; then
    // its welcome volumes and the start of the baby animation are skipped too.
    const bool anotherShown = youWin_ || youLose_ || instruction_ || creditScreen_ || tutorial_;
    if (g.welcomeAlwaysTransitions || anotherShown) playTransition(1);
    else putInPlace(welcome_);
    playScreenSounds(g.welcomeMusic, g.welcomeEffects);
    traceScreen(g.welcome);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::createInstruction() {
    GameState = "play";
    openScreen(instruction_, Derived::settings().instruction);
    playTransition(2);
    traceScreen(Derived::settings().instruction);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::createCreditScreen() {
    GameState = "play";
    openScreen(creditScreen_, Derived::settings().creditScreen);
    playTransition(3);
    traceScreen(Derived::settings().creditScreen);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::createTutorial() {
    const GameSettings& g = Derived::settings();
    if (g.playStateBeforeAd) GameState = "play";
    // The popup belongs to the first level's tutorial; endLevel raises currentLevel before it
    // comes here, so moving on to a later level does not show it.
    if (currentLevel == 1) {
        if (auto* host = hostAbove(*this, 1)) host->showPopup();
    }
    GameState = "play";
    openScreen(tutorial_, g.tutorial);
    playTransition(4);
    // Follows the transition, so the finished level's container is gone before the next music is
    // chosen.
    decideSound();
    traceScreen(g.tutorial);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::decideSound() {
    const GameSettings& g = Derived::settings();
    const int music = forLevel(g.levelMusic, currentLevel, g.otherLevelMusic);
    // A negative number means no music of its own for this level: whatever plays goes on.
    if (auto* s = sound(); s && music >= 0) s->playMusic(music);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::startGame() {
    startLevel();
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::startLevel() {
    GameState = "play";
    // Clears the old level while container_ still points to it; after the assignment below, the
    // new level would be the one dropped.
    clearBeforeScreen();
    container_ = std::make_shared<Level>();
    // The container has no parent yet when init begins; playTransition(5) attaches it to the
    // document.
    container_->init();
    playTransition(5);
    traceScreen(Level::sceneClassFor(currentLevel));
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::endLevel(int n) {
    if (auto* rt = rt::Runtime::current()) rt->trace().emit("endLevel", std::to_string(n));
    if (auto* s = sound(); s && Derived::settings().levelEndStopsEffects) s->stopAllSoundEffects();
    if (n == 0) {
        createYouLose();
        reportScreen("GameLose");
    } else if (currentLevel < maxLevel) {
        // Raised first, since createTutorial reads it for the popup and the music. With a
        // kMaxLevel of 4, winning level 3 opens the tutorial of level 4, and winning level 4 opens
        // the win screen with currentLevel still 4.
        ++currentLevel;
        createTutorial();
        reportScreen(std::to_string(currentLevel));
    } else {
        createYouWin();
        reportScreen("GameWin");
    }
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::createYouWin() {
    const GameSettings& g = Derived::settings();
    openFinalScreen(youWin_, g.youWin, 6, g.youWinMusic, g.youWinEffects);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::createYouLose() {
    const GameSettings& g = Derived::settings();
    // The pause overlay hides the system pointer and leaves it hidden, so it is brought back for
    // the lose screen.
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
    openFinalScreen(youLose_, g.youLose, 7, g.youLoseMusic, g.youLoseEffects);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::openFinalScreen(std::shared_ptr<rt::MovieClip>& screen, std::string_view className,
                                                      int transition, int music, std::span<const int> effects) {
    GameState = "play";
    clearBeforeScreen();
    openScreen(screen, className);
    playTransition(transition);
    // Silences effects left over from the level and must stay ahead of playScreenSounds, or it
    // would cut the new screen's own effects.
    if (auto* s = sound()) s->stopAllSoundEffects();
    playScreenSounds(music, effects);
    traceScreen(className);
}

template <class Derived, class Game>
void GameDocumentBase<Derived, Game>::resetScore() {
    for (double* slot : Derived::settings().scoreSlots) *slot = 0;
    starCount = 0;
    star = 0;
}

}  // namespace fennimar

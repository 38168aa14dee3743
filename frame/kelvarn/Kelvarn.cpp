/*
 * Runs the gardening game's flow from Welcome through the tutorials and levels to a win or lose
 * screen. The create methods here first clear an old level or final screen, then make or reuse
 * their own, initialise it, put it in place and start its music. Levels report back through
 * endLevel, which picks the next step from the result and currentLevel. Scores and the current
 * level are static, so they last beyond one document and need explicit resets. Unloading goes
 * through clearGraphics, which takes the display down, and resetAll, which resets the flags.
 */
#include "frame/kelvarn/Kelvarn.h"

#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "frame/common/GameDocumentBaseImpl.h"
#include "links/URLHandler_Kelvarn.h"

#include <string>

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;
}  // namespace

double Kelvarn::scoreTotal() {
    return totalScore1 + totalScore2 + totalScore3 + totalScore4;
}

void Kelvarn::resetGameWideState() {
    resetCommonState();
    levelScore1 = levelScore2 = levelScore3 = levelScore4 = 0;
    bonusScore1 = bonusScore2 = bonusScore3 = bonusScore4 = 0;
    totalScore1 = totalScore2 = totalScore3 = totalScore4 = 0;
}

template class GameDocumentBase<Kelvarn, KelvarnGame>;

Kelvarn::Kelvarn() { setScrollRect(rt::Rect{0, 0, 800, 480}); }

Kelvarn::~Kelvarn() = default;

// --- Resume.

void Kelvarn::unpauseGame() {
    auto* s = sound();
    // With no overlay shown the state name is left alone, but the snapshot, the volumes and Paused
    // are still handled below.
    if (overlayShown()) {
        GameState = "play";
        pauseScreen_->remove();
        if (s) s->playSound(SC::Kelvarn_SOUND_CLICK);
        Paused = false;
        removeChild(pauseScreen_.get());
    }
    if (snapshot_) {
        if (auto* p = snapshot_->parent()) p->removeChild(snapshot_.get());
        snapshot_.reset();
    }
    if (s) {
        // A channel the player switched off keeps its present volume. The effects call also
        // re-levels the click started above.
        if (!musicOff) s->setMusicVolume(40);
        if (!soundOff) s->setSoundVolume(80);
    }
    Paused = false;
}

// --- Screens.

void Kelvarn::playTransition(int n) {
    switch (n) {
        case 1:
            // The new screen goes in before the old ones are dropped. createWelcome comes here
            // with as few as one of the five set, so drop must accept an empty pointer.
            putInPlace(welcome_);
            drop(instruction_);
            drop(creditScreen_);
            drop(youWin_);
            drop(youLose_);
            drop(tutorial_);
            break;
        case 2:
            putInPlace(instruction_);
            drop(welcome_);
            break;
        case 3:
            putInPlace(creditScreen_);
            drop(welcome_);
            break;
        case 4:
            putInPlace(tutorial_);
            drop(welcome_);
            dropContainer();
            break;
        case 5:
            putInPlace(container_);
            drop(welcome_);
            drop(creditScreen_);
            drop(tutorial_);
            break;
        case 6:
            // The level container is not dropped here because clearGraphics1 in createYouWin has
            // dealt with it.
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

void Kelvarn::createWelcome() {
    clearGraphics1();
    GameState = "menu";
    if (!welcome_) welcome_ = makeScreen("Welcome_Kelvarn");
    initScreen(welcome_);
    resetScore();
    // clearGraphics1 leaves Instruction, Credits and Tutorial alone, so a player coming from one
    // of them needs the transition to drop it.
    if (youWin_ || youLose_ || instruction_ || creditScreen_ || tutorial_) playTransition(1);
    else putInPlace(welcome_);
    if (auto* s = sound()) {
        s->stopAllSoundEffects();
        s->playMusic(SC::Kelvarn_MUSIC_WELCOME);
    }
    traceScreen("Welcome_Kelvarn");
}

void Kelvarn::decideSound() {
    auto* s = sound();
    if (!s) return;
    switch (currentLevel) {
        case 1: s->playMusic(SC::Kelvarn_MUSIC_INGAME1); break;
        case 2: s->playMusic(SC::Kelvarn_MUSIC_INGAME2); break;
        case 3: s->playMusic(SC::Kelvarn_MUSIC_INGAME3); break;
        // Level 4, and any number outside 1 to 4.
        default: s->playMusic(SC::Kelvarn_MUSIC_INGAME4); break;
    }
}

void Kelvarn::endLevel(int n) {
    if (auto* rt = rt::Runtime::current()) rt->trace().emit("endLevel", std::to_string(n));
    if (auto* s = sound()) s->stopAllSoundEffects();
    if (n == 0) {
        createYouLose();
        if (auto* host = hostAbove(*this, 1)) host->trackScreen("GameLose");
    } else if (currentLevel < maxLevel) {
        ++currentLevel;
        createTutorial();
        if (auto* host = hostAbove(*this, 1)) host->trackScreen(std::to_string(currentLevel));
    } else {
        createYouWin();
        if (auto* host = hostAbove(*this, 1)) host->trackScreen("GameWin");
    }
}

void Kelvarn::createYouWin() {
    GameState = "play";
    // Run after the win screen is made, this could drop it again.
    clearGraphics1();
    if (!youWin_) youWin_ = makeScreen("YouWin_Kelvarn");
    initScreen(youWin_);
    playTransition(6);
    if (auto* s = sound()) {
        s->stopAllSoundEffects();
        s->playMusic(SC::Kelvarn_MUSIC_YOUWIN);
    }
    traceScreen("YouWin_Kelvarn");
}

void Kelvarn::createYouLose() {
    GameState = "play";
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
    clearGraphics1();
    if (!youLose_) youLose_ = makeScreen("YouLose_Kelvarn");
    initScreen(youLose_);
    playTransition(7);
    if (auto* s = sound()) {
        s->stopAllSoundEffects();
        s->playMusic(SC::Kelvarn_MUSIC_GAMEOVER);
    }
    traceScreen("YouLose_Kelvarn");
}

// Leaves currentLevel and the sound switches alone; the final screens set the level back in their
// own init.
void Kelvarn::resetScore() {
    levelScore1 = levelScore2 = levelScore3 = levelScore4 = 0;
    bonusScore1 = bonusScore2 = bonusScore3 = bonusScore4 = 0;
    totalScore1 = totalScore2 = totalScore3 = totalScore4 = 0;
    starCount = 0;
    star = 0;
}

void Kelvarn::clearGraphics() {
    auto* s = sound();
    if (container_) {
        if (s) {
            s->stopCurrentSound();
            s->stopCurrentMusic();
            s->stopAllSoundEffects();
            s->stopAllMusics();
        }
        // This copy keeps the container alive until the block ends, whatever the calls below do to
        // container_.
        auto held = container_;
        held->removeListeners();
        if (isMine(held.get())) removeChild(held.get());
        if (auto* rt = rt::Runtime::current()) rt->sound().stopAll();
        container_.reset();
        return;
    }
    // A final or Welcome screen goes to its frame 2 (whose script silences
    // it), leaves and detaches its listeners.
    auto takeDown = [&](std::shared_ptr<rt::MovieClip>& screen, int music) {
        if (isMine(screen.get())) {
            auto held = screen;
            gotoFrameNow(*held, 2);
            removeChild(held.get());
            removeScreen(held);
        }
        // stopMusic ignores the id and stops whichever music is current.
        if (s) s->stopMusic(music);
        screen.reset();
    };
    if (welcome_) {
        takeDown(welcome_, SC::Kelvarn_MUSIC_WELCOME);
    } else if (youLose_) {
        takeDown(youLose_, SC::Kelvarn_MUSIC_GAMEOVER);
    } else if (youWin_) {
        takeDown(youWin_, SC::Kelvarn_MUSIC_YOUWIN);
    } else if (tutorial_) {
        if (isMine(tutorial_.get())) {
            removeChild(tutorial_.get());
            // Volume 0 mutes without stopping: the music runs on, and a later playMusic stays
            // silent until the volume is set again.
            if (s) s->setMusicVolume(0);
        }
        tutorial_.reset();
    } else if (instruction_) {
        if (isMine(instruction_.get())) {
            removeChild(instruction_.get());
            if (s) s->stopMusic(SC::Kelvarn_MUSIC_WELCOME);
        }
        instruction_.reset();
    }
}

void Kelvarn::clearGraphics1() {
    if (container_) {
        dropContainer();
    } else if (youLose_) {
        drop(youLose_);
    } else if (youWin_) {
        drop(youWin_);
    }
}

void Kelvarn::resetAll() {
    // These values are game-wide and outlive the document, so the next load would otherwise start
    // with this run's level and switches. The scores are left to createWelcome.
    currentLevel = 1;
    Paused = false;
    isLevelUp = false;
    musicOff = false;
    soundOff = false;
    if (auto* s = sound()) {
        s->stopAllSoundEffects();
        s->stopMusic(SC::Kelvarn_MUSIC_WELCOME);
    }
    // An unloaded game hears no more focus notices; the shell's own handlers,
    // registered before, stay where they are.
    removeFocusHandlers();
    closing_ = true;
}

}  // namespace fennimar

/*
 * Runs the Brisvane document: its score slots, the change of screens, the choice of level music
 * and the return from pause. The create functions here clear what is up, build the new screen if
 * needed, initialise it, let playTransition put it in place and then start its sounds. endLevel
 * decides whether a finished level leads to the lose screen, the next tutorial or the win screen.
 * The score slots and effect mute flags are static, so they outlive the document object and have
 * to be reset by hand.
 */
#include "frame/brisvane/Brisvane.h"

#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/common/GameDocumentBaseImpl.h"
#include "links/URLHandler.h"

#include <string>

namespace fennimar {

namespace {
using SC = SoundController_Brisvane;
}  // namespace

// Slots of levels not yet reached hold 0, so the lose screen can use the same sum for a partial
// run.
double Brisvane::scoreTotal() {
    return totalScore1 + totalScore2 + totalScore3 + totalScore4 + totalScore5 + totalScore6;
}

// Unlike resetScore, this also lowers the three effect mute flags, which clearGraphics raises when
// it takes a level down.
void Brisvane::resetGameWideState() {
    resetCommonState();
    totalScore1 = totalScore2 = totalScore3 = totalScore4 = totalScore5 = totalScore6 = 0;
    isSoundStop3 = isSoundStop4 = isSoundStop5 = false;
}

// Pairs with the extern template declaration in the header: files that include the header rely on
// the definitions instantiated here.
template class GameDocumentBase<Brisvane, BrisvaneGame>;

Brisvane::Brisvane() = default;

Brisvane::~Brisvane() = default;

// --- Resume.

void Brisvane::unpauseGame() {
    // Only this step depends on the overlay. The rest runs on every call, so volumes and Paused
    // are restored even when no overlay is shown.
    if (overlayShown()) {
        GameState = "play";
        removeChild(pauseScreen_.get());
    }
    if (snapshot_) {
        if (auto* p = snapshot_->parent()) p->removeChild(snapshot_.get());
        snapshot_.reset();
    }
    if (auto* s = sound()) {
        if (!musicOff) s->setMusicVolume(40);
        if (!soundOff) s->setSoundVolume(100);
        // In an active game these calls override the two above: music ends at 80 and effects at
        // 80, where otherwise 40 and 100 stand. A muted channel is left alone both times.
        if (gameIsActive) {
            if (!musicOff) s->setMusicVolume(80);
            if (!soundOff) s->setSoundVolume(80);
        }
    }
    Paused = false;
}

// --- Screens.

void Brisvane::playTransition(int n) {
    auto* s = sound();
    // Stops the sound only while the Welcome screen is still this document's child, so a screen
    // that has already left does not cut a sound started since.
    auto dropWelcome = [&] {
        if (welcome_ && isMine(welcome_.get()) && s) s->stopSound(SC::SOUND_QVAMB);
        drop(welcome_);
    };
    // The number names the screen to show: 1 Welcome, 2 Instruction, 3 Credits, 4 Tutorial, 5 the
    // level, 6 win, 7 lose. Each case puts the new screen in place before dropping old ones, and
    // any other number changes nothing.
    switch (n) {
        case 1: {
            putInPlace(welcome_);
            drop(instruction_);
            drop(creditScreen_);
            drop(youWin_);
            drop(youLose_);
            drop(tutorial_);
            if (s) {
                if (!musicOff) s->setMusicVolume(40);
                if (!soundOff) s->setSoundVolume(100);
            }
            // The Welcome's baby starts idling.
            if (welcome_) {
                if (auto wel = welcome_->findChild<rt::Container>("wel"))
                    if (auto baby = wel->findChild<rt::Container>("animBaby"))
                        if (auto mc = baby->findChild<rt::MovieClip>("mc")) mc->gotoAndPlay(2);
            }
            break;
        }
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
            if (container_ && isMine(container_.get()) && s) s->stopAllSoundEffects();
            dropContainer();
            break;
        case 5:
            putInPlace(container_);
            dropWelcome();
            drop(tutorial_);
            break;
        case 6:
            // The level needs no drop here or in case 7, because createYouWin and createYouLose
            // have already run clearGraphics.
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

void Brisvane::createWelcome() {
    GameState = "menu";
    Paused = false;
    isLevelUp = false;
    clearGraphics();
    if (!welcome_) welcome_ = makeScreen("Welcome_Brisvane");
    initScreen(welcome_);
    // The totals last until this point so that the win and lose screens can show them; the next
    // run then starts from zero.
    resetScore();
    auto* s = sound();
    if (s) s->stopAllSoundEffects();
    playTransition(1);
    // Sounds start only after playTransition, which sets the volumes they should begin at, and
    // after the stop above, which would otherwise cut them.
    if (s) {
        s->playMusic(SC::MUSIC_WELCOME);
        s->playSound(SC::SOUND_QVAMB);
    }
    traceScreen("Welcome_Brisvane");
}

// Reads currentLevel, so the level must be set first. A value outside 1 to 6 leaves the current
// music as it is.
void Brisvane::decideSound() {
    auto* s = sound();
    if (!s) return;
    switch (currentLevel) {
        case 1: s->playMusic(SC::MUSIC_INGAME1); break;
        case 2: s->playMusic(SC::MUSIC_INGAME2); break;
        case 3: s->playMusic(SC::MUSIC_INGAME3); break;
        case 4: s->playMusic(SC::MUSIC_INGAME4); break;
        case 5: s->playMusic(SC::MUSIC_INGAME5); break;
        case 6: s->playMusic(SC::MUSIC_INGAME6); break;
        default: break;
    }
}

void Brisvane::endLevel(int n) {
    // The local variable may share the namespace's name: lookup of a name before :: ignores
    // variables.
    if (auto* rt = rt::Runtime::current()) rt->trace().emit("endLevel", std::to_string(n));
    if (n == 0) {
        createYouLose();
    } else if (currentLevel < maxLevel) {
        // The level goes up before createTutorial, because the tutorial picks its frame from
        // currentLevel. Winning level 2 shows tutorial frame 3, while winning the last level fails
        // the test above and goes to the win screen.
        ++currentLevel;
        createTutorial();
    } else {
        createYouWin();
    }
}

void Brisvane::createYouWin() {
    GameState = "play";
    clearGraphics();
    if (!youWin_) youWin_ = makeScreen("YouWin_Brisvane");
    initScreen(youWin_);
    playTransition(6);
    if (auto* s = sound()) {
        s->stopAllSoundEffects();
        s->playMusic(SC::MUSIC_YOUWIN);
        s->playSound(SC::SOUND_QVAMB);
    }
    traceScreen("YouWin_Brisvane");
}

void Brisvane::createYouLose() {
    GameState = "play";
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
    clearGraphics();
    if (!youLose_) youLose_ = makeScreen("YouLose_Brisvane");
    initScreen(youLose_);
    playTransition(7);
    if (auto* s = sound()) {
        // The stop has to come before the two playSound calls, or it would silence them at once.
        s->stopAllSoundEffects();
        s->playMusic(SC::MUSIC_GAMEOVER);
        s->playSound(SC::SOUND_QVAMB);
        s->playSound(SC::SOUND_SOB);
    }
    traceScreen("YouLose_Brisvane");
}

void Brisvane::resetScore() {
    totalScore1 = totalScore2 = totalScore3 = totalScore4 = totalScore5 = totalScore6 = 0;
    starCount = 0;
    star = 0;
}

void Brisvane::clearGraphics() {
    auto* s = sound();
    if (container_) {
        if (s) {
            s->stopCurrentSound();
            s->stopCurrentMusic();
        }
        // This second reference keeps the container alive to the end of the block, past
        // container_.reset(), which matters when the call comes from a scene inside it through
        // endLevel.
        auto held = container_;
        held->removeListeners();
        if (isMine(held.get())) removeChild(held.get());
        if (auto* rt = rt::Runtime::current()) rt->sound().stopAll();
        // The running level is gone: its effect facade stays silent.
        isSoundStop3 = isSoundStop4 = isSoundStop5 = true;
        container_.reset();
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
        if (s) s->stopMusic(music);
        screen.reset();
    };
    // One call takes down at most one screen, the first found in this order. Credits are not in
    // the chain; playTransition(1) drops them on the way back to Welcome.
    if (welcome_) {
        takeDown(welcome_, SC::MUSIC_WELCOME);
    } else if (youLose_) {
        takeDown(youLose_, SC::MUSIC_GAMEOVER);
    } else if (youWin_) {
        takeDown(youWin_, SC::MUSIC_YOUWIN);
    } else if (tutorial_) {
        if (isMine(tutorial_.get())) {
            removeChild(tutorial_.get());
            // The music is turned down here, not stopped; playTransition(1) is one place that
            // raises it again.
            if (s) s->setMusicVolume(0);
        }
        tutorial_.reset();
    } else if (instruction_) {
        if (isMine(instruction_.get())) {
            removeChild(instruction_.get());
            if (s) s->stopMusic(SC::MUSIC_WELCOME);
        }
        instruction_.reset();
    }
}

// Puts the shared flags back so that the next load does not start muted or at the last level
// reached. The scores stay until createWelcome clears them.
void Brisvane::resetAll() {
    currentLevel = 1;
    Paused = false;
    isLevelUp = false;
    musicOff = false;
    soundOff = false;
    if (auto* s = sound()) s->stopMusic(SC::MUSIC_WELCOME);
    // An unloaded game hears no more focus notices; the shell's own handlers,
    // registered before, stay where they are.
    removeFocusHandlers();
    closing_ = true;
}

}  // namespace fennimar

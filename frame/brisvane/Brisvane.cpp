#include "frame/brisvane/Brisvane.h"

#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/common/GameHost.h"
#include "frame/common/Screen.h"
#include "links/URLHandler.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/raster/DisplayRenderer.h"

#include <string>

namespace fennimar {

namespace {
using SC = SoundController_Brisvane;

rt::SymbolDefPtr symbolIfAny(std::string_view name) {
    auto* rt = rt::Runtime::current();
    return rt ? rt->classes().symbol(name) : nullptr;
}

bool isChildOf(const rt::DisplayObject* obj, const rt::DisplayObject* parent) {
    return obj && obj->parent() == parent;
}
}  // namespace

double Brisvane::scoreTotal() {
    return totalScore1 + totalScore2 + totalScore3 + totalScore4 + totalScore5 + totalScore6;
}

void Brisvane::resetGameWideState() {
    soundController.reset();
    currentLevel = 1;
    Paused = false;
    isLevelUp = false;
    gameIsActive = false;
    star = 0;
    starCount = 0;
    totalScore1 = totalScore2 = totalScore3 = totalScore4 = totalScore5 = totalScore6 = 0;
    musicOff = false;
    soundOff = false;
    isSoundStop3 = isSoundStop4 = isSoundStop5 = false;
}

Brisvane* Brisvane::above(const rt::DisplayObject& obj, int levels) {
    return dynamic_cast<Brisvane*>(obj.ancestor(levels));
}

Brisvane::Brisvane() : rt::MovieClip(symbolIfAny("Brisvane")) {
    // The link handler, on the portal "GP" until the shell sets the build's.
    urlHandler_ = std::make_shared<URLHandler>();
    setPortal("GP");
    stop();
}

Brisvane::~Brisvane() { removeFocusHandlers(); }

void Brisvane::setPortal(const std::string& code) {
    portal_ = code.empty() ? std::string("GP") : code;
    URLHandler::setPortal(portal_);
}

void Brisvane::Main() {
    auto* runtime = rt::Runtime::current();
    closing_ = false;
    soundController = std::make_shared<SoundController_Brisvane>();
    if (!pauseScreen_) pauseScreen_ = std::make_shared<PauseScreen_Brisvane>();

    // The app's focus notices come to the app's stage, whether or not the
    // document is on it yet. A second Main replaces the handlers it made.
    removeFocusHandlers();
    if (runtime) {
        auto& appStage = runtime->stage();
        std::weak_ptr<const void> owner = weak_from_this();
        activateId_ = appStage.addEventListener(rt::EventType::Activate, [this](rt::Event&) { onActivate(); }, owner);
        deactivateId_ =
            appStage.addEventListener(rt::EventType::Deactivate, [this](rt::Event&) { onDeactivate(); }, owner);
        focusStage_ = runtime->stagePtr();
    }

    if (rt::Stage* s = stage()) {
        s->setFocus(shared_from_this());
        s->setFocusRectangle(false);
        createWelcome();
    }
}

void Brisvane::removeFocusHandlers() {
    if (auto s = focusStage_.lock()) {
        if (activateId_) s->removeEventListener(activateId_);
        if (deactivateId_) s->removeEventListener(deactivateId_);
    }
    activateId_ = deactivateId_ = 0;
    focusStage_.reset();
}

bool Brisvane::overlayShown() const { return pauseScreen_ && isChildOf(pauseScreen_.get(), this); }

// --- Pause, resume and app focus.

void Brisvane::pauseGame() {
    if (closing_) return;
    if (container_ && !isLevelUp && pauseScreen_) {
        GameState = "pause";
        addChild(pauseScreen_);
        pauseScreen_->init();
        if (!snapshot_) snapshot_ = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(800, 480, 0xFFFFFFFFu));
        drawSnapshot();
        if (!isChildOf(snapshot_.get(), pauseScreen_.get())) pauseScreen_->addChildAt(snapshot_, 0);
        Paused = true;
    }
    if (auto* s = sound()) {
        s->setMusicVolume(0);
        s->setSoundVolume(0);
    }
}

void Brisvane::drawSnapshot() {
    if (snapshot_ && container_) rt::drawSubtree(*snapshot_->bitmapData(), *container_);
}

void Brisvane::unpauseGame() {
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
        if (gameIsActive) {
            if (!musicOff) s->setMusicVolume(80);
            if (!soundOff) s->setSoundVolume(80);
        }
    }
    Paused = false;
}

void Brisvane::onActivate() {
    gameIsActive = true;
    if (auto* rt = rt::Runtime::current()) rt->services().lifecycle->keepAwake(true);
    auto* s = sound();
    if (!s) return;
    if (overlayShown()) {
        s->setMusicVolume(0);
        s->setSoundVolume(0);
    } else {
        if (!musicOff) s->setMusicVolume(40);
        if (!soundOff) s->setSoundVolume(100);
    }
}

void Brisvane::onDeactivate() {
    gameIsActive = false;
    pauseGame();
}

void Brisvane::unlockLevel() {
    // The scene ends the level from here, which drops the container: hold it.
    if (auto c = container_) c->unlockLevel();
}

// --- Screens.

std::shared_ptr<rt::MovieClip> Brisvane::makeScreen(std::string_view className) {
    auto* rt = rt::Runtime::current();
    if (!rt) return nullptr;
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(rt->classes().create(className));
    if (!clip) return nullptr;
    if (clip->name().empty() || clip->name().rfind("instance", 0) == 0) clip->setName(std::string(className));
    return clip;
}

namespace {
void initScreen(const std::shared_ptr<rt::MovieClip>& screen) {
    if (auto* s = dynamic_cast<Screen*>(screen.get())) s->init();
}
void removeScreen(const std::shared_ptr<rt::MovieClip>& screen) {
    if (auto* s = dynamic_cast<Screen*>(screen.get())) s->remove();
}
// Runs the script of the frame a screen was just sent to at once, before the
// screen leaves the tree (a queued script of a removed clip never runs).
void gotoFrameNow(rt::MovieClip& clip, int frame) {
    clip.gotoAndStop(frame);
    clip.runFrameScript(frame);
}
}  // namespace

void Brisvane::traceScreen(std::string_view className) {
    if (auto* rt = rt::Runtime::current()) rt->trace().emit("screen", std::string(className));
}

void Brisvane::putInPlace(const std::shared_ptr<rt::DisplayObject>& screen) {
    if (!screen) return;
    if (!isChildOf(screen.get(), this)) addChildAt(screen, 0);
    else setChildIndex(screen.get(), 0);
}

void Brisvane::drop(std::shared_ptr<rt::MovieClip>& screen) {
    if (!screen) return;
    if (isChildOf(screen.get(), this)) removeChild(screen.get());
    screen.reset();
}

void Brisvane::dropContainer() {
    if (!container_) return;
    auto held = container_;  // may be the caller's own container: keep it to the end of this call
    held->removeListeners();
    if (isChildOf(held.get(), this)) removeChild(held.get());
    container_.reset();
}

void Brisvane::playTransition(int n) {
    auto* s = sound();
    auto dropWelcome = [&] {
        if (welcome_ && isChildOf(welcome_.get(), this) && s) s->stopSound(SC::SOUND_QVAMB);
        drop(welcome_);
    };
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
            if (container_ && isChildOf(container_.get(), this) && s) s->stopAllSoundEffects();
            dropContainer();
            break;
        case 5:
            putInPlace(container_);
            dropWelcome();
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

void Brisvane::createWelcome() {
    GameState = "menu";
    Paused = false;
    isLevelUp = false;
    clearGraphics();
    if (!welcome_) welcome_ = makeScreen("Welcome_Brisvane");
    initScreen(welcome_);
    resetScore();
    auto* s = sound();
    if (s) s->stopAllSoundEffects();
    playTransition(1);
    if (s) {
        s->playMusic(SC::MUSIC_WELCOME);
        s->playSound(SC::SOUND_QVAMB);
    }
    traceScreen("Welcome_Brisvane");
}

void Brisvane::createInstruction() {
    GameState = "play";
    if (!instruction_) instruction_ = makeScreen("Instruction_Brisvane");
    initScreen(instruction_);
    playTransition(2);
    traceScreen("Instruction_Brisvane");
}

void Brisvane::createCreditScreen() {
    GameState = "play";
    if (!creditScreen_) creditScreen_ = makeScreen("CreditScreen_Brisvane");
    initScreen(creditScreen_);
    playTransition(3);
    traceScreen("CreditScreen_Brisvane");
}

void Brisvane::createTutorial() {
    if (currentLevel == 1) {
        if (auto* host = hostAbove(*this, 1)) host->showPopup();
    }
    GameState = "play";
    if (!tutorial_) tutorial_ = makeScreen("Tutorial_Brisvane");
    initScreen(tutorial_);
    playTransition(4);
    decideSound();
    traceScreen("Tutorial_Brisvane");
}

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

void Brisvane::startGame() { startLevel(); }

void Brisvane::startLevel() {
    GameState = "play";
    clearGraphics();
    container_ = std::make_shared<Container_Brisvane>();
    container_->init();
    playTransition(5);
    traceScreen(Container_Brisvane::sceneClassFor(currentLevel));
}

void Brisvane::endLevel(int n) {
    if (auto* rt = rt::Runtime::current()) rt->trace().emit("endLevel", std::to_string(n));
    if (n == 0) {
        createYouLose();
    } else if (currentLevel < maxLevel) {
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
        auto held = container_;
        held->removeListeners();
        if (isChildOf(held.get(), this)) removeChild(held.get());
        if (auto* rt = rt::Runtime::current()) rt->sound().stopAll();
        // The running level is gone: its effect facade stays silent.
        isSoundStop3 = isSoundStop4 = isSoundStop5 = true;
        container_.reset();
    }

    // A final or Welcome screen goes to its frame 2 (whose script silences
    // it), leaves and detaches its listeners.
    auto takeDown = [&](std::shared_ptr<rt::MovieClip>& screen, int music) {
        if (isChildOf(screen.get(), this)) {
            auto held = screen;
            gotoFrameNow(*held, 2);
            removeChild(held.get());
            removeScreen(held);
        }
        if (s) s->stopMusic(music);
        screen.reset();
    };
    if (welcome_) {
        takeDown(welcome_, SC::MUSIC_WELCOME);
    } else if (youLose_) {
        takeDown(youLose_, SC::MUSIC_GAMEOVER);
    } else if (youWin_) {
        takeDown(youWin_, SC::MUSIC_YOUWIN);
    } else if (tutorial_) {
        if (isChildOf(tutorial_.get(), this)) {
            removeChild(tutorial_.get());
            if (s) s->setMusicVolume(0);
        }
        tutorial_.reset();
    } else if (instruction_) {
        if (isChildOf(instruction_.get(), this)) {
            removeChild(instruction_.get());
            if (s) s->stopMusic(SC::MUSIC_WELCOME);
        }
        instruction_.reset();
    }
}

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

#include "frame/kelvarn/Kelvarn.h"

#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "frame/common/GameHost.h"
#include "frame/common/Screen.h"
#include "links/URLHandler_Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/raster/DisplayRenderer.h"

#include <string>

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;

rt::SymbolDefPtr symbolIfAny(std::string_view name) {
    auto* rt = rt::Runtime::current();
    return rt ? rt->classes().symbol(name) : nullptr;
}

bool isChildOf(const rt::DisplayObject* obj, const rt::DisplayObject* parent) {
    return obj && obj->parent() == parent;
}
}  // namespace

double Kelvarn::scoreTotal() {
    return totalScore1 + totalScore2 + totalScore3 + totalScore4;
}

void Kelvarn::resetGameWideState() {
    soundController.reset();
    currentLevel = 1;
    Paused = false;
    isLevelUp = false;
    gameIsActive = false;
    star = 0;
    starCount = 0;
    levelScore1 = levelScore2 = levelScore3 = levelScore4 = 0;
    bonusScore1 = bonusScore2 = bonusScore3 = bonusScore4 = 0;
    totalScore1 = totalScore2 = totalScore3 = totalScore4 = 0;
    musicOff = false;
    soundOff = false;
}

Kelvarn* Kelvarn::above(const rt::DisplayObject& obj, int levels) {
    return dynamic_cast<Kelvarn*>(obj.ancestor(levels));
}

Kelvarn::Kelvarn() : rt::MovieClip(symbolIfAny("Kelvarn")) {
    // The link handler, on the portal "GP" until the shell sets the build's.
    urlHandler_ = std::make_shared<URLHandler_Kelvarn>();
    setPortal("GP");
    stop();
    setScrollRect(rt::Rect{0, 0, 800, 480});
}

Kelvarn::~Kelvarn() { removeFocusHandlers(); }

void Kelvarn::setPortal(const std::string& code) {
    portal_ = code.empty() ? std::string("GP") : code;
    URLHandler_Kelvarn::setPortal(portal_);
}

void Kelvarn::Main() {
    auto* runtime = rt::Runtime::current();
    closing_ = false;
    soundController = std::make_shared<SoundController_Kelvarn>();
    if (!pauseScreen_) pauseScreen_ = std::make_shared<PauseScreen_Kelvarn>();
    // Exact-fit scaling needs the stage: off it, nothing is set.
    if (rt::Stage* s = stage()) s->setScaleMode(rt::ScaleMode::ExactFit);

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

void Kelvarn::removeFocusHandlers() {
    if (auto s = focusStage_.lock()) {
        if (activateId_) s->removeEventListener(activateId_);
        if (deactivateId_) s->removeEventListener(deactivateId_);
    }
    activateId_ = deactivateId_ = 0;
    focusStage_.reset();
}

bool Kelvarn::overlayShown() const { return pauseScreen_ && isChildOf(pauseScreen_.get(), this); }

// --- Pause, resume and app focus.

void Kelvarn::pauseGame() {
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

void Kelvarn::drawSnapshot() {
    if (snapshot_ && container_) rt::drawSubtree(*snapshot_->bitmapData(), *container_);
}

void Kelvarn::unpauseGame() {
    auto* s = sound();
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
        if (!musicOff) s->setMusicVolume(40);
        if (!soundOff) s->setSoundVolume(80);
    }
    Paused = false;
}

void Kelvarn::onActivate() {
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

void Kelvarn::onDeactivate() {
    gameIsActive = false;
    pauseGame();
}

void Kelvarn::unlockLevel() {
    // The scene ends the level from here, which drops the container: hold it.
    if (auto c = container_) c->unlockLevel();
}

// --- Screens.

std::shared_ptr<rt::MovieClip> Kelvarn::makeScreen(std::string_view className) {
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

void Kelvarn::traceScreen(std::string_view className) {
    if (auto* rt = rt::Runtime::current()) rt->trace().emit("screen", std::string(className));
}

void Kelvarn::putInPlace(const std::shared_ptr<rt::DisplayObject>& screen) {
    if (!screen) return;
    if (!isChildOf(screen.get(), this)) addChildAt(screen, 0);
    else setChildIndex(screen.get(), 0);
}

void Kelvarn::drop(std::shared_ptr<rt::MovieClip>& screen) {
    if (!screen) return;
    if (isChildOf(screen.get(), this)) removeChild(screen.get());
    screen.reset();
}

void Kelvarn::dropContainer() {
    if (!container_) return;
    auto held = container_;  // may be the caller's own container: keep it to the end of this call
    held->removeListeners();
    if (isChildOf(held.get(), this)) removeChild(held.get());
    container_.reset();
}

void Kelvarn::playTransition(int n) {
    switch (n) {
        case 1:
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
    if (youWin_ || youLose_ || instruction_ || creditScreen_ || tutorial_) playTransition(1);
    else putInPlace(welcome_);
    if (auto* s = sound()) {
        s->stopAllSoundEffects();
        s->playMusic(SC::Kelvarn_MUSIC_WELCOME);
    }
    traceScreen("Welcome_Kelvarn");
}

void Kelvarn::createInstruction() {
    GameState = "play";
    if (!instruction_) instruction_ = makeScreen("Instruction_Kelvarn");
    initScreen(instruction_);
    playTransition(2);
    traceScreen("Instruction_Kelvarn");
}

void Kelvarn::createCreditScreen() {
    GameState = "play";
    if (!creditScreen_) creditScreen_ = makeScreen("CreditScreen_Kelvarn");
    initScreen(creditScreen_);
    playTransition(3);
    traceScreen("CreditScreen_Kelvarn");
}

void Kelvarn::createTutorial() {
    GameState = "play";
    if (currentLevel == 1) {
        if (auto* host = hostAbove(*this, 1)) host->showPopup();
    }
    if (!tutorial_) tutorial_ = makeScreen("Tutorial_Kelvarn");
    initScreen(tutorial_);
    playTransition(4);
    decideSound();
    traceScreen("Tutorial_Kelvarn");
}

void Kelvarn::decideSound() {
    auto* s = sound();
    if (!s) return;
    switch (currentLevel) {
        case 1: s->playMusic(SC::Kelvarn_MUSIC_INGAME1); break;
        case 2: s->playMusic(SC::Kelvarn_MUSIC_INGAME2); break;
        case 3: s->playMusic(SC::Kelvarn_MUSIC_INGAME3); break;
        default: s->playMusic(SC::Kelvarn_MUSIC_INGAME4); break;
    }
}

void Kelvarn::startGame() { startLevel(); }

void Kelvarn::startLevel() {
    GameState = "play";
    clearGraphics1();
    container_ = std::make_shared<Container_Kelvarn>();
    container_->init();
    playTransition(5);
    traceScreen(Container_Kelvarn::sceneClassFor(currentLevel));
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
        auto held = container_;
        held->removeListeners();
        if (isChildOf(held.get(), this)) removeChild(held.get());
        if (auto* rt = rt::Runtime::current()) rt->sound().stopAll();
        container_.reset();
        return;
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
        takeDown(welcome_, SC::Kelvarn_MUSIC_WELCOME);
    } else if (youLose_) {
        takeDown(youLose_, SC::Kelvarn_MUSIC_GAMEOVER);
    } else if (youWin_) {
        takeDown(youWin_, SC::Kelvarn_MUSIC_YOUWIN);
    } else if (tutorial_) {
        if (isChildOf(tutorial_.get(), this)) {
            removeChild(tutorial_.get());
            if (s) s->setMusicVolume(0);
        }
        tutorial_.reset();
    } else if (instruction_) {
        if (isChildOf(instruction_.get(), this)) {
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

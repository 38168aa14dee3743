/*
 * Runs what a level needs around its story: a countdown, a twin carried by the pointer and glided
 * back, sounds looked up by key, and the way a level ends. A derived scene calls attachHand,
 * carryingState and clockTick from its tick and pressButtons from its presses. A lost clock, Next
 * and a reward all end in gameOver, where levelEnded_ lets the ending through once. showLevelUp
 * has to come before unlockLevel, and makeGlide before setTweenValue can move anything.
 */
#include "kelvarn/KelvarnScene.h"

#include "frame/common/GameHost.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tween.h"

#include <array>
#include <cstdio>

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;

enum class EffectOp { Play, Stop, Restart };

// playEffects takes the first row whose key and level bit both match, so a key may have several
// rows, as "cry" does, provided their levels do not overlap.
struct EffectKey {
    std::string_view key;
    EffectOp op;
    int sound;
    unsigned levels;  // bit n-1 set: level n knows the key
};

// Level n is 1 shifted left by n - 1, the same shift playEffects makes from the level setting; the
// two must agree.
constexpr unsigned L1 = 1U, L2 = 2U, L3 = 4U, L4 = 8U;

// Every key of the gardening effect facade and the levels that know it. The
// "cry" of level 2 starts over (Restart); levels 3 and 4 have no "cry"
// beyond level 3's plain one.
constexpr std::array kEffects{
    EffectKey{"click", EffectOp::Play, SC::Kelvarn_SOUND_CLICK, L1 | L2 | L3 | L4},
    EffectKey{"drop", EffectOp::Play, SC::Kelvarn_SOUND_DROP, L1 | L2 | L4},
    EffectKey{"laugh", EffectOp::Play, SC::Kelvarn_SOUND_LAUGH, L1 | L2 | L3 | L4},
    EffectKey{"stopLaugh", EffectOp::Stop, SC::Kelvarn_SOUND_LAUGH, L3 | L4},
    EffectKey{"right", EffectOp::Play, SC::Kelvarn_SOUND_RIGHT, L1},
    EffectKey{"wrong", EffectOp::Play, SC::Kelvarn_SOUND_WRONG, L1},
    EffectKey{"watch", EffectOp::Play, SC::Kelvarn_SOUND_WATCH, L2 | L4},
    EffectKey{"tense", EffectOp::Play, SC::Kelvarn_SOUND_TENSED, L2 | L3 | L4},
    EffectKey{"sob", EffectOp::Play, SC::Kelvarn_SOUND_SOB, L2 | L3 | L4},
    EffectKey{"stopSob", EffectOp::Stop, SC::Kelvarn_SOUND_SOB, L2 | L3 | L4},
    EffectKey{"cry", EffectOp::Restart, SC::Kelvarn_SOUND_CRY, L2},
    EffectKey{"cry", EffectOp::Play, SC::Kelvarn_SOUND_CRY, L3},
    EffectKey{"stopCry", EffectOp::Stop, SC::Kelvarn_SOUND_CRY, L2 | L3 | L4},
    EffectKey{"milk", EffectOp::Play, SC::Kelvarn_SOUND_MILK, L4},
    EffectKey{"clap", EffectOp::Play, SC::Kelvarn_SOUND_CLAP, L2},
    EffectKey{"sand", EffectOp::Play, SC::Kelvarn_SOUND_SAND, L2},
    EffectKey{"scream", EffectOp::Play, SC::Kelvarn_SOUND_SCREAM, L2},
    EffectKey{"spray", EffectOp::Play, SC::Kelvarn_SOUND_SPRAY, L2},
    EffectKey{"lolly", EffectOp::Play, SC::Kelvarn_SOUND_LOLLY, L2},
    EffectKey{"rattle", EffectOp::Play, SC::Kelvarn_SOUND_RATTLE, L2},
    EffectKey{"water", EffectOp::Play, SC::Kelvarn_SOUND_WATER, L2},
    EffectKey{"worms", EffectOp::Play, SC::Kelvarn_SOUND_WORM, L2},
    EffectKey{"plant", EffectOp::Play, SC::Kelvarn_SOUND_PLANT, L2},
    EffectKey{"shock", EffectOp::Play, SC::Kelvarn_SOUND_SHOCK, L2},
    EffectKey{"drum", EffectOp::Play, SC::Kelvarn_SOUND_ANSWER, L2},
    EffectKey{"birdAppear", EffectOp::Play, SC::Kelvarn_SOUND_SUFFLE, L2},
    EffectKey{"chirping", EffectOp::Play, SC::Kelvarn_SOUND_TEDDY, L2},
};
}  // namespace

KelvarnScene::KelvarnScene(std::string_view symbolName, const KelvarnLevelSettings& settings)
    : Step_Kelvarn(symbolName), settings_(settings) {
    setName("step");
    stop();
    levelTime = settings_.clockSeconds;
    // Writes the starting time at once, as clockTick first rewrites it when a second has passed.
    getGameTime(levelTime);
    setText("scoreText", "0");
}

// The tweens are shared and may outlive the scene in another holder, so their callback is removed
// before they are stopped.
KelvarnScene::~KelvarnScene() {
    for (auto* t : {&t1, &t2})
        if (*t) {
            (*t)->onFinish = nullptr;
            (*t)->stop();
        }
}

void KelvarnScene::makeGlide() {
    // Only fills the target until setTweenValue puts the carried twin in its place.
    auto placeholder = std::make_shared<rt::MovieClip>();
    t1 = std::make_shared<rt::Tween>(placeholder, rt::TweenProperty::X, rt::ease::regularOut, 0, 0, 0.4);
    t2 = std::make_shared<rt::Tween>(placeholder, rt::TweenProperty::Y, rt::ease::regularOut, 0, 0, 0.4);
    // A strong pointer in the callback would form a ring, scene to tween to callback to scene, and
    // none of them would be freed.
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    // Only t1 reports its end, so that onMotionFinish runs once for a glide and not once per axis;
    // both tweens last equally long.
    t1->onFinish = [weak] {
        auto self = std::dynamic_pointer_cast<KelvarnScene>(weak.lock());
        if (self && !self->levelEnded_) self->onMotionFinish();
    };
}

bool KelvarnScene::glidePlaying() const { return t1 && t1->isPlaying(); }

// The drag is stopped first, or the pointer and the tweens would both move the twin. The glide
// starts at the pointer, where the twin is centred. dragObject stays set until the glide's end
// parks the twin, which keeps a second pick-up out meanwhile.
void KelvarnScene::setTweenValue(double x, double y) {
    if (auto* rt = rt::Runtime::current()) rt->stopDrag();
    if (!dragObject || !t1 || !t2) return;
    const rt::Point p = mousePosition();
    t1->setTarget(dragObject);
    t1->setBegin(p.x);
    t1->setFinish(x);
    t2->setTarget(dragObject);
    t2->setBegin(p.y);
    t2->setFinish(y);
    t1->start();
    t2->start();
    playEffects("drop");
    missedDrop();
}

std::shared_ptr<rt::MovieClip> KelvarnScene::clip(std::string_view name) const {
    return findChild<rt::MovieClip>(std::string(name));
}

std::shared_ptr<rt::DisplayObject> KelvarnScene::object(std::string_view name) const {
    return findChild<rt::DisplayObject>(std::string(name));
}

void KelvarnScene::setText(std::string_view name, const std::string& text) {
    if (auto field = findChild<rt::TextField>(std::string(name))) field->setText(text);
}

void KelvarnScene::stopAllEffects() {
    if (auto* s = Kelvarn::sound()) s->stopAllSoundEffects();
}

// 125 seconds give "02:05". Expects 0 or more; clockTick does not call it once the time is
// negative.
void KelvarnScene::getGameTime(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    setText("txtTime", text);
}

void KelvarnScene::playEffects(std::string_view key) {
    // Both guards hold back the stop keys too; stopAllEffects does not pass through here and works
    // at any time.
    if (levelTime < 1) return;
    if (settings_.silentAfterEndGame && endGame && key != "click") return;
    auto* sound = Kelvarn::sound();
    if (!sound) return;
    // Level 3 gives 1 << 2, which is 4, the value of L3. The level must be at least 1 for the
    // shift to be valid.
    const unsigned bit = 1U << (settings_.level - 1);
    for (const auto& e : kEffects) {
        if (e.key != key || (e.levels & bit) == 0) continue;
        switch (e.op) {
            case EffectOp::Play: sound->playSound(e.sound); break;
            case EffectOp::Stop: sound->stopSound(e.sound); break;
            case EffectOp::Restart:
                sound->stopSound(e.sound);
                sound->playSound(e.sound);
                break;
        }
        return;
    }
}

void KelvarnScene::hideMouse() {
    // Only hiding depends on the setting; showMouse has no such test, so the pointer can be
    // brought back on every level.
    if (!settings_.hidesPointer) return;
    if (auto* rt = rt::Runtime::current()) rt->hidePointer();
}

void KelvarnScene::showMouse() {
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
}

void KelvarnScene::attachHand() {
    if (!showHand) return;
    if (auto hand = object("bigHand")) {
        const rt::Point p = mousePosition();
        hand->setPosition(p.x, p.y);
        // The hand lies right under the pointer and would otherwise take the presses meant for the
        // things below it.
        hand->setMouseEnabled(false);
        hand->setVisible(true);
    }
    hideMouse();
}

// Belongs after attachHand in the tick: that call shows the hand, and this one hides it again
// while a twin is carried.
void KelvarnScene::carryingState() {
    auto panel = object("soundPannel");
    if (dragObject) {
        if (panel) panel->setMouseEnabled(true);
        if (auto hand = object("bigHand")) hand->setVisible(false);
    } else if (panel) {
        panel->setMouseEnabled(false);
    }
}

void KelvarnScene::attachToPointer(const std::shared_ptr<rt::MovieClip>& twin) {
    if (!twin) return;
    if (auto* rt = rt::Runtime::current()) rt->startDrag(twin, true);
    // The twin sits under the pointer, so with presses left on it would itself become the target
    // of the press that should drop it.
    twin->setMouseEnabled(false);
    twin->setMouseChildren(false);
    dragObject = twin;
    hideMouse();
}

void KelvarnScene::parkDragObject() {
    if (!dragObject) return;
    if (auto* rt = rt::Runtime::current()) rt->stopDrag();
    // The twin is moved aside, not destroyed, so the same clip can be carried again.
    dragObject->setX(-300);
    dragObject.reset();
}

// endGame is tested so that a won level does not get its hand cursor back.
void KelvarnScene::removeDragObject() {
    parkDragObject();
    if (settings_.handBackAfterPark && !endGame) attachHand();
}

// Thirty calls only count and the thirty-first takes a second. The loss comes when levelTime falls
// from 0 to -1, so 00:00 stays up for one more second: a clock of 60 runs out on call 61 * 31 =
// 1891.
bool KelvarnScene::clockTick(bool canLose, bool dropsTwin) {
    if (levelTime < 0) return false;
    if (tempTime < 30) {
        ++tempTime;
        return false;
    }
    tempTime = 0;
    --levelTime;
    if (levelTime >= 0) {
        getGameTime(levelTime);
        return false;
    }
    // Running out here without a loss is final: levelTime stays at -1, and later calls return at
    // the top.
    if (endGame || !canLose) return false;
    if (dropsTwin) removeDragObject();
    // Follows removeDragObject, which may have brought the hand back and hidden the pointer; both
    // are undone before the level ends.
    if (auto hand = object("bigHand")) hand->setX(-300);
    showMouse();
    gameOver(0);
    return true;
}

bool KelvarnScene::pauseAllowed() const { return !dragObject && !levelUpShown_; }

bool KelvarnScene::pressButtons(const std::string& name) {
    if (name == "btnPause") {
        // Hides the hand even when the pause is refused; the next attachHand shows it again.
        if (auto hand = object("bigHand")) hand->setVisible(false);
        if (pauseAllowed()) {
            if (auto pause = clip("btnPause")) pause->gotoAndStop(2);
            if (!Kelvarn::Paused) {
                if (auto* doc = document()) doc->pauseGame();
                Kelvarn::Paused = true;
            }
        }
    } else if (name == "btnNext") {
        playEffects("click");
        if (auto* host = hostAbove(*this, 3)) {
            // With a reward available the level does not end here but in unlockLevel; otherwise
            // the popup is shown and the level ends as won at once.
            if (host->isRewardAvailable()) {
                host->getFree();
            } else {
                host->showPopup();
                gameOver(1);
            }
        }
    } else if (name == "dellamoor") {
        if (auto* doc = document()) doc->playMoreGames();
    }
    return levelEnded_;
}

void KelvarnScene::showLevelUp() {
    if (levelUpShown_) return;
    levelUpShown_ = true;
    if (auto hand = object("bigHand")) hand->setX(-300);
    // Seconds left times the rate: 12 seconds at 10 a second give 120.
    if (levelTime > 0 && settings_.bonusScore) *settings_.bonusScore = levelTime * settings_.bonusPerSecond;
    const double bonus = settings_.bonusScore ? *settings_.bonusScore : 0;
    auto box = clip("levelUp");
    auto scoreBox = box ? box->findChild<rt::MovieClip>("scoreBox") : nullptr;
    if (scoreBox) {
        if (auto t = scoreBox->findChild<rt::TextField>("levelScore")) t->setText(std::to_string(gameScore));
        if (auto t = scoreBox->findChild<rt::TextField>("happyScore"))
            t->setText(std::to_string(static_cast<long long>(bonus)));
    }
    if (settings_.levelScore) *settings_.levelScore = gameScore;
    if (settings_.totalScore) *settings_.totalScore = gameScore + bonus;
    calculateStar();
    stopAllEffects();
    if (box) box->gotoAndPlay(2);
    Kelvarn::isLevelUp = true;
}

// 31 seconds or more give 1, 16 to 30 give 2, and 15 or fewer give 3; the number is also the frame
// of mySmiley. Each call adds to starCount, so it must run once a level, which the latch in
// showLevelUp sees to.
void KelvarnScene::calculateStar() {
    const int d = levelTime;
    Kelvarn::star = d > 30 ? 1 : (d >= 16 ? 2 : 3);
    if (auto box = clip("levelUp"))
        if (auto scoreBox = box->findChild<rt::MovieClip>("scoreBox"))
            if (auto smiley = scoreBox->findChild<rt::MovieClip>("mySmiley"))
                smiley->gotoAndStop(static_cast<int>(Kelvarn::star));
    Kelvarn::starCount += static_cast<int>(Kelvarn::star);
    stopAllEffects();
}

void KelvarnScene::unlockLevel() {
    // A reward notice before the box is up (late or stray) would end the
    // level as won without its score or grade: it is ignored.
    if (!levelUpShown_ || levelEnded_) return;
    // Art lacking any of these clips or the label is left as it is, and the level still ends.
    if (auto box = clip("levelUp"))
        if (auto scoreBox = box->findChild<rt::MovieClip>("scoreBox"))
            if (auto next = scoreBox->findChild<rt::MovieClip>("btnNext"))
                if (next->hasLabel("unlocked")) next->gotoAndStop("unlocked");
    gameOver(1);
}

// The pointer comes back before the checks, so it shows even when there is no document. In that
// case the latch stays open and a later call can still end the level.
void KelvarnScene::gameOver(int n) {
    showMouse();
    auto* doc = document();
    if (!doc || levelEnded_) return;
    auto self = shared_from_this();  // endLevel takes this scene down
    // Set before endLevel, so that a tick, press or glide end arriving during the call finds the
    // level over.
    levelEnded_ = true;
    for (auto* t : {&t1, &t2})
        if (*t) (*t)->stop();
    stopAllEffects();
    // A lost level totals its score without a bonus; for a won one showLevelUp has already written
    // the slot.
    if (n == 0 && settings_.totalScore) *settings_.totalScore = gameScore;
    doc->endLevel(n == 0 ? 0 : 1);
}

}  // namespace fennimar

/*
 * Runs one timed level from its first tick to its end. onEnter counts the clock down and calls
 * gameOver(0) when it runs out; a press on btnFinish calls showLevelUp instead, which stores the
 * score and opens the levelUp box. From that box btnNext leads on to gameOver(1), which
 * unlockLevel also calls. levelPop and endGame, set when the box opens, stop the clock and keep a
 * finished level from being lost by time.
 */
#include "frame/brisvane/StandInScene_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/common/GameHost.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"

#include <cstdio>

namespace fennimar {

namespace {
using SC = SoundController_Brisvane;

int secondsFor(const std::string& sceneClass) {
    return (sceneClass == "Step3_Brisvane" || sceneClass == "Step4_Brisvane") ? 300 : 240;
}

void playEffect(int id) {
    if (auto* s = Brisvane::sound()) s->playSound(id);
}
void stopEffects() {
    if (auto* s = Brisvane::sound()) s->stopAllSoundEffects();
}
}  // namespace

// level_ is copied here, so a later change of currentLevel alters neither the caption nor the
// score slot of this scene.
StandInScene_Brisvane::StandInScene_Brisvane(const std::string& sceneClass)
    : Step_Brisvane(sceneClass), sceneClass_(sceneClass), level_(Brisvane::currentLevel) {
    setName("step");
    bonusPerSecond_ = sceneClass == "Step1_Brisvane" ? 3 : 4;
    // Step1_Brisvane serves levels 1, 2 and 6 and picks its frame by level.
    if (sceneClass == "Step1_Brisvane" && level_ == 6 && totalFrames() >= 2) gotoAndStop(2);
    else stop();
    levelTime = secondsFor(sceneClass);
    getGameTime(levelTime);
    setText("levelText", "Level " + std::to_string(level_));
    setText("scoreText", "0");
}

void StandInScene_Brisvane::setText(const char* name, const std::string& text) {
    if (auto field = child<rt::TextField>(name)) field->setText(text);
}

// Step1_Brisvane serves several levels, so there the level picks the slot: level 2 uses
// totalScore5 and level 6 totalScore6. The other classes are settled before level_ is looked at.
double& StandInScene_Brisvane::scoreSlot() const {
    if (sceneClass_ == "Step2_Brisvane") return Brisvane::totalScore2;
    if (sceneClass_ == "Step3_Brisvane") return Brisvane::totalScore3;
    if (sceneClass_ == "Step4_Brisvane") return Brisvane::totalScore4;
    if (level_ == 2) return Brisvane::totalScore5;
    if (level_ == 6) return Brisvane::totalScore6;
    return Brisvane::totalScore1;
}

void StandInScene_Brisvane::init() {
    Step_Brisvane::init();
    // The flag's number is one above the scene's: Step2_Brisvane clears isSoundStop3.
    if (sceneClass_ == "Step2_Brisvane") Brisvane::isSoundStop3 = false;
    if (sceneClass_ == "Step3_Brisvane") Brisvane::isSoundStop4 = false;
    if (sceneClass_ == "Step4_Brisvane") Brisvane::isSoundStop5 = false;
}

void StandInScene_Brisvane::getGameTime(int seconds) {
    char text[16];
    // 65 seconds give 01:05. snprintf cuts off a longer text rather than overrun the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    setText("txtTime", text);
}

void StandInScene_Brisvane::attachHand() {
    auto hand = child<rt::DisplayObject>("bigHand");
    if (!hand) return;
    if (!showHand) return;
    const rt::Point p = mousePosition();
    hand->setPosition(p.x, p.y);
    hand->setVisible(true);
    // The hand sits right at the pointer; with the mouse left on, it or its children would become
    // the event target in place of the button beneath.
    hand->setMouseEnabled(false);
    if (auto* c = hand->asContainer()) c->setMouseChildren(false);
    if (auto* rt = rt::Runtime::current()) rt->hidePointer();
}

void StandInScene_Brisvane::onEnter(rt::Event& /*event*/) {
    setText("scoreText", std::to_string(gameScore));
    // While paused the score text is still refreshed, but the hand is parked off to the left and
    // the return keeps the clock still.
    if (Brisvane::Paused) {
        if (auto hand = child<rt::DisplayObject>("bigHand")) hand->setX(-500);
        return;
    }
    if (auto pause = child<rt::MovieClip>("btnPause")) pause->gotoAndStop(1);
    // With the box open, going on would bring the hand back and hide the pointer needed for
    // btnNext.
    if (levelPop) return;
    showHand = true;
    attachHand();
    if (levelTime > 0) {
        // tempTime climbs to 24 in 24 ticks and the 25th resets it, so 240 seconds last 6000
        // ticks.
        if (tempTime < 24) {
            ++tempTime;
        } else {
            tempTime = 0;
            --levelTime;
            getGameTime(levelTime);
            if (levelTime == 0 && !endGame) {
                if (auto hand = child<rt::DisplayObject>("bigHand")) hand->setX(-300);
                if (auto* rt = rt::Runtime::current()) rt->showPointer();
                gameOver(0);
            }
        }
    }
}

void StandInScene_Brisvane::onDown(rt::Event& event) {
    if (!event.target) return;
    const std::string name = event.target->name();
    if (name == "btnPause") {
        if (auto hand = child<rt::DisplayObject>("bigHand")) {
            hand->setVisible(false);
            hand->setX(-500);
        }
        showHand = false;
        // Keeps a second press from pausing again, and any press from pausing behind the open box.
        if (!levelPop && !Brisvane::Paused) {
            if (auto pause = child<rt::MovieClip>("btnPause")) pause->gotoAndStop(2);
            if (auto* doc = document()) doc->pauseGame();
            Brisvane::Paused = true;
            showHand = true;
        }
        return;
    }
    if (name == "btnNext") {
        auto box = child<rt::MovieClip>("levelUp");
        // Presses before the box has reached its endLevel label are ignored.
        if (!box || box->currentLabel() != "endLevel") return;
        playEffect(SC::SOUND_SELECTION);
        Brisvane::isLevelUp = false;
        if (auto* host = hostAbove(*this, 3)) {
            // With a reward available, this branch does not call gameOver(1) itself; unlockLevel
            // does.
            if (host->isRewardAvailable()) {
                host->getFree();
            } else {
                host->showPopup();
                gameOver(1);
            }
        }
        return;
    }
    if (name == "btnFinish" && !endGame && !levelPop) showLevelUp();
}

void StandInScene_Brisvane::onMove(rt::Event& event) {
    if (isOnBtn) return;
    isOnBtn = true;
    if (event.target && event.target->name() == "btnNext") playEffect(SC::SOUND_MOUSEOVER);
}

void StandInScene_Brisvane::onOut(rt::Event& event) {
    if (event.target && event.target->name() == "btnNext") return;
    if (auto* s = Brisvane::sound()) s->stopSound(SC::SOUND_MOUSEOVER);
    isOnBtn = false;
}

void StandInScene_Brisvane::showLevelUp() {
    // From here on onEnter returns before the clock, so levelTime, the source of both bonus and
    // star, stands still.
    levelPop = true;
    showHand = false;
    if (auto hand = child<rt::DisplayObject>("bigHand")) hand->setX(-300);
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
    endGame = true;
    // With 200 seconds left, Step1_Brisvane earns 3 * 200 = 600 and the others 4 * 200 = 800.
    bonusScore = levelTime > 0 ? levelTime * bonusPerSecond_ : 0;
    auto box = child<rt::MovieClip>("levelUp");
    auto scoreBox = box ? box->child<rt::MovieClip>("scoreBox") : nullptr;
    if (scoreBox) {
        if (auto t = scoreBox->child<rt::TextField>("levelScore")) t->setText(std::to_string(gameScore));
        if (auto t = scoreBox->child<rt::TextField>("bonusScore")) t->setText(std::to_string(bonusScore));
    }
    // Overwrites the slot, so replaying a level replaces its score instead of adding to it.
    scoreSlot() = gameScore + bonusScore;
    calculateStar();
    stopEffects();
    if (box) box->gotoAndPlay(2);
    Brisvane::isLevelUp = true;
    playEffect(SC::SOUND_LEVELUP);
}

void StandInScene_Brisvane::calculateStar() {
    const int s = levelTime;
    // The number falls as the time left rises: 31 seconds give 1, 30 and 16 give 2, 15 gives 3. It
    // also picks the frame of mySmiley and is added to starCount.
    Brisvane::star = s > 30 ? 1 : (s > 15 ? 2 : 3);
    if (auto box = child<rt::MovieClip>("levelUp"))
        if (auto scoreBox = box->child<rt::MovieClip>("scoreBox"))
            if (auto smiley = scoreBox->child<rt::MovieClip>("mySmiley")) smiley->gotoAndStop(static_cast<int>(Brisvane::star));
    Brisvane::starCount += static_cast<int>(Brisvane::star);
    stopEffects();
}

void StandInScene_Brisvane::unlockLevel() {
    auto box = findChild<rt::MovieClip>("levelUp");
    if (!box) return;
    if (auto scoreBox = box->child<rt::MovieClip>("scoreBox"))
        if (auto next = scoreBox->child<rt::MovieClip>("btnNext")) next->gotoAndStop("openlock");
    gameOver(1);
}

void StandInScene_Brisvane::gameOver(int n) {
    // Undoes the hidePointer of attachHand, even when no document is found and the level stays up.
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
    auto* doc = document();
    if (!doc) return;
    auto self = shared_from_this();  // endLevel takes this scene down
    stopEffects();
    if (n == 0) {
        // A level lost by time stores its plain score, without a bonus.
        scoreSlot() = gameScore;
        endGame = true;
        doc->endLevel(0);
    } else {
        doc->endLevel(1);
    }
}

}  // namespace fennimar

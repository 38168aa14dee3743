/*
 * Runs a simple level from clock to result. onEnter counts the time down on each tick and ends in
 * gameOver(0) when it runs out, while onDown handles presses and opens the level-end panel through
 * showLevelUp. Next on that panel leads to the host's reward or to gameOver(1). The endGame flag
 * stops the clock and the hand, and Kelvarn::Paused holds them for a while; scores go straight
 * into Kelvarn's static fields.
 */
#include "frame/kelvarn/StandInScene_Kelvarn.h"

#include "frame/common/GameHost.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"

#include <algorithm>
#include <cstdio>

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;

// One level's clock and bonus rate, with pointers to the static score fields of that level, so
// writing through a row changes the game's own scores.
struct LevelRow {
    int seconds;
    int bonusPerSecond;
    double* points;
    double* bonus;
    double* total;
};

LevelRow rowFor(int level) {
    switch (level) {
        case 2: return {360, 10, &Kelvarn::levelScore2, &Kelvarn::bonusScore2, &Kelvarn::totalScore2};
        case 3: return {150, 5, &Kelvarn::levelScore3, &Kelvarn::bonusScore3, &Kelvarn::totalScore3};
        case 4: return {120, 10, &Kelvarn::levelScore4, &Kelvarn::bonusScore4, &Kelvarn::totalScore4};
        default: return {300, 10, &Kelvarn::levelScore1, &Kelvarn::bonusScore1, &Kelvarn::totalScore1};
    }
}

// A name that matches none of these counts as level 1, as does an unknown number in rowFor.
int levelOf(const std::string& sceneClass) {
    if (sceneClass == "Step2_Kelvarn") return 2;
    if (sceneClass == "Step3_Kelvarn") return 3;
    if (sceneClass == "Step4_Kelvarn") return 4;
    return 1;
}

void stopEffects() {
    if (auto* s = Kelvarn::sound()) s->stopAllSoundEffects();
}
}  // namespace

StandInScene_Kelvarn::StandInScene_Kelvarn(const std::string& sceneClass)
    : Step_Kelvarn(sceneClass), sceneClass_(sceneClass), level_(levelOf(sceneClass)) {
    setName("step");
    stop();
    levelTime = rowFor(level_).seconds;
    getGameTime(levelTime);
    setText("levelText", "Level " + std::to_string(level_));
    setText("scoreText", "0");
}

void StandInScene_Kelvarn::setText(const char* name, const std::string& text) {
    if (auto field = child<rt::TextField>(name)) field->setText(text);
}

// Clears the flag that showLevelUp sets, so a new scene does not start with the last level's
// result.
void StandInScene_Kelvarn::init() {
    Step_Kelvarn::init();
    Kelvarn::isLevelUp = false;
}

// Formats minutes and seconds, so 150 shows 02:30. Negative values are clamped, because the clock
// goes to -1 before the level is lost and must still read 00:00.
void StandInScene_Kelvarn::getGameTime(int seconds) {
    seconds = std::max(seconds, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    setText("txtTime", text);
}

// Runs on each active tick, so the hand follows the pointer and is shown again after a pause hid
// it. It takes no presses, or it would cover the very thing being pressed.
void StandInScene_Kelvarn::attachHand() {
    auto hand = child<rt::DisplayObject>("bigHand");
    if (!hand) return;
    const rt::Point p = mousePosition();
    hand->setPosition(p.x, p.y);
    hand->setVisible(true);
    hand->setMouseEnabled(false);
    if (auto* c = hand->asContainer()) c->setMouseChildren(false);
    // Levels 1 and 2 leave the system pointer shown.
    if (level_ >= 3)
        if (auto* rt = rt::Runtime::current()) rt->hidePointer();
}

void StandInScene_Kelvarn::onEnter(rt::Event& /*event*/) {
    setText("scoreText", std::to_string(gameScore));
    // The pause check comes before the button is set back to frame 1, so the button keeps its
    // paused look until play resumes.
    if (Kelvarn::Paused) return;
    if (auto pause = child<rt::MovieClip>("btnPause")) pause->gotoAndStop(1);
    if (endGame) return;
    attachHand();
    if (levelTime >= 0) {
        // Thirty ticks raise tempTime from 0 to 30, and the 31st resets it and takes off a second.
        if (tempTime < 30) {
            ++tempTime;
        } else {
            tempTime = 0;
            --levelTime;
            getGameTime(levelTime);
            if (levelTime < 0 && !endGame) {
                if (auto hand = child<rt::DisplayObject>("bigHand")) hand->setX(-300);
                if (auto* rt = rt::Runtime::current()) rt->showPointer();
                gameOver(0);
            }
        }
    }
}

void StandInScene_Kelvarn::onDown(rt::Event& event) {
    if (!event.target) return;
    const std::string name = event.target->name();
    if (name == "btnPause") {
        if (auto hand = child<rt::DisplayObject>("bigHand")) hand->setVisible(false);
        if (!endGame) {
            if (auto pause = child<rt::MovieClip>("btnPause")) pause->gotoAndStop(2);
            if (!Kelvarn::Paused) {
                if (auto* doc = document()) doc->pauseGame();
                Kelvarn::Paused = true;
            }
        }
        return;
    }
    if (name == "btnNext") {
        if (auto* s = Kelvarn::sound()) s->playSound(SC::Kelvarn_SOUND_CLICK);
        if (auto* host = hostAbove(*this, 3)) {
            if (host->isRewardAvailable()) {
                host->getFree();
            } else {
                host->showPopup();
                gameOver(1);
            }
        }
        return;
    }
    if (name == "dellamoor") {
        if (auto* doc = document()) doc->playMoreGames();
        return;
    }
    if (name == "btnFinish" && !endGame) showLevelUp();
}

void StandInScene_Kelvarn::showLevelUp() {
    // Set first, because onEnter then returns before attachHand, which would bring the hand back
    // and on levels 3 and 4 hide the pointer again.
    endGame = true;
    if (auto hand = child<rt::DisplayObject>("bigHand")) hand->setX(-300);
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
    const LevelRow row = rowFor(level_);
    // Finishing level 2 with 100 seconds left gives 100 * 10 = 1000. The bonus must be known
    // before the panel's text and the total are written.
    if (levelTime > 0) *row.bonus = levelTime * row.bonusPerSecond;
    auto box = child<rt::MovieClip>("levelUp");
    auto scoreBox = box ? box->child<rt::MovieClip>("scoreBox") : nullptr;
    if (scoreBox) {
        if (auto t = scoreBox->child<rt::TextField>("levelScore")) t->setText(std::to_string(gameScore));
        if (auto t = scoreBox->child<rt::TextField>("happyScore"))
            t->setText(std::to_string(static_cast<long long>(*row.bonus)));
    }
    *row.points = gameScore;
    *row.total = *row.points + *row.bonus;
    calculateStar();
    if (box) box->gotoAndPlay(2);
    // Level 4 leaves isLevelUp alone.
    if (level_ != 4) Kelvarn::isLevelUp = true;
}

// Rates by the seconds left: 31 or more gives 1, 16 to 30 gives 2, and 15 or fewer gives 3. The
// value is also the smiley's frame and is added to the running starCount.
void StandInScene_Kelvarn::calculateStar() {
    const int d = levelTime;
    Kelvarn::star = d > 30 ? 1 : (d >= 16 ? 2 : 3);
    if (auto box = child<rt::MovieClip>("levelUp"))
        if (auto scoreBox = box->child<rt::MovieClip>("scoreBox"))
            if (auto smiley = scoreBox->child<rt::MovieClip>("mySmiley")) smiley->gotoAndStop(static_cast<int>(Kelvarn::star));
    Kelvarn::starCount += static_cast<int>(Kelvarn::star);
    stopEffects();
}

// Ends the level as won, like gameOver(1), after marking the Next button as unlocked.
void StandInScene_Kelvarn::unlockLevel() {
    if (auto box = findChild<rt::MovieClip>("levelUp"))
        if (auto scoreBox = box->child<rt::MovieClip>("scoreBox"))
            if (auto next = scoreBox->child<rt::MovieClip>("btnNext")) next->gotoAndStop("unlocked");
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
    stopEffects();
    if (auto* doc = document()) {
        auto self = shared_from_this();  // endLevel takes this scene down
        doc->endLevel(1);
    }
}

void StandInScene_Kelvarn::gameOver(int n) {
    if (auto* rt = rt::Runtime::current()) rt->showPointer();
    auto* doc = document();
    if (!doc) return;
    auto self = shared_from_this();
    stopEffects();
    // A loss writes the bare score as the total, with no bonus. A win keeps the total that
    // showLevelUp has already written.
    if (n == 0) {
        *rowFor(level_).total = gameScore;
        endGame = true;
        doc->endLevel(0);
    } else {
        doc->endLevel(1);
    }
}

}  // namespace fennimar

/*
 * Drives a level's loop of asking and serving: a request is armed, its bubble opens after a delay,
 * and the heroine's mood label moves along on a tick count until the story serves her. onEnter
 * advances the counters in a fixed order, while onDown turns a press into a button, a drop or a
 * pick-up. The two share waitingTime, which a miss or a served request sets back to 0, and the
 * carried twin with its picked object. init has to run before play, since it builds the return
 * glide and arms the first request.
 */
#include "kelvarn/KelvarnRequestScene.h"

#include "frame/kelvarn/Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/tween/Tween.h"

#include <algorithm>

namespace fennimar {

namespace {

// One mood step of a label, by the clock or for a missed drop: the label
// it becomes and the effect it plays; an empty label stays as it is.
struct MoodStep {
    std::string_view to;
    std::string_view effect;
};

// Left to the clock, "normal" goes through "watch" and "tense" to "sobbing", then swings between
// "tense" and "sobbing". A miss skips "watch" and cannot ease "sobbing", for which it returns an
// empty step.
MoodStep plainStep(std::string_view label, bool missedDrop) {
    if (label == "normal") return missedDrop ? MoodStep{"tense", "tense"} : MoodStep{"watch", "watch"};
    if (label == "watch") return {"tense", "tense"};
    if (label == "tense") return {"sobbing", "sob"};
    if (label == "sobbing") return missedDrop ? MoodStep{} : MoodStep{"tense", "tense"};
    if (label == "crying") return {"sobbing", "sob"};
    return {};
}

// The same for a prefixed family ("jarNormal" ...): the suffix it becomes.
MoodStep familyStep(std::string_view suffix, bool missedDrop) {
    // Families have no "Watch" form, so the clock and a miss both lead from "Normal" to "Tense".
    if (suffix == "Normal") return {"Tense", "tense"};
    if (suffix == "Tense") return {"Sobbing", "sob"};
    if (suffix == "Sobbing") return missedDrop ? MoodStep{} : MoodStep{"Tense", "tense"};
    return {};
}

}  // namespace

KelvarnRequestScene::KelvarnRequestScene(std::string_view symbolName, const KelvarnLevelSettings& settings)
    : KelvarnScene(symbolName, settings) {}

void KelvarnRequestScene::init() {
    Step_Kelvarn::init();
    Kelvarn::isLevelUp = false;
    // Must wait until a shared_ptr owns the scene: makeGlide uses weak_from_this, which is empty
    // during construction and would leave the glide without its end.
    makeGlide();
    canShow = true;
}

// --- Per tick

void KelvarnRequestScene::onEnter(rt::Event& /*event*/) {
    if (levelEnded()) return;
    auto self = shared_from_this();  // a callback or the clock may end the level
    setText("scoreText", std::to_string(gameScore));
    everyTick();
    if (Kelvarn::Paused) {
        whilePaused();
        return;
    }
    if (auto pause = clip("btnPause")) pause->gotoAndStop(1);
    firstRequestStep();
    stopLoopSounds();
    // happyCnt is not reset here; a later happy pause needs it set back to 0 by the story.
    if (isHappy) {
        ++happyCnt;
        if (happyDue()) happyRule();
    }
    // happyRule and storyTick may both end the level, so the latch is read again before the scene
    // is touched further.
    if (levelEnded() || storyTick()) return;
    if (levelPop || endGame) return;
    attachHand();
    carryingState();
    if (clockTick(true, true)) return;
    barStep();
    bubbleStep();
    if (!isWaiting) BabyReaction();
}

void KelvarnRequestScene::firstRequestStep() {
    if (!canShow) return;
    // With a delay of 3, two ticks only count and the third asks for the first action.
    if (++orderWait < settings().firstRequestDelay) return;
    orderWait = 0;
    canShow = false;
    decideFirstAction();
}

// The delay counts only while the bubble rests on frame 1, so a bubble still playing holds the
// next request back. The hint is set before the bubble starts to play.
void KelvarnRequestScene::bubbleStep() {
    if (!showBubble) return;
    auto bubble = clip("bubble");
    if (!bubble || bubble->currentFrame() != 1) return;
    if (++bubbleCnt < settings().bubbleDelay) return;
    if (auto hint = bubble->child<rt::MovieClip>("hint")) hint->gotoAndStop(nextAction);
    bubble->gotoAndPlay(2);
    showBubble = false;
    bubbleCnt = 0;
}

void KelvarnRequestScene::barStep() {
    if (barFilling && ++timeCounter1 >= settings().barWindow) {
        timeCounter1 = 0;
        barFilling = false;
        babyHappy = false;
    }
    if (!babyHappy) return;
    // happyCount runs from 1 to 8 between bar frames: starting at 0, the bar moves on the first
    // happy tick, then on the ninth, and so on every 8 ticks.
    if (happyCount % 8 == 0) {
        happyCount = 1;
        if (auto bar = clip("gameBar")) bar->nextFrame();
    } else {
        ++happyCount;
    }
}

void KelvarnRequestScene::stopLoopSounds() {
    auto baby = moodPlacement();
    const std::string_view label = baby ? baby->currentLabel() : std::string_view();
    if (label != "crying") playEffects("stopCry");
    bool sobbing = label == "sobbing";
    for (std::string_view prefix : moodFamilies())
        sobbing = sobbing || (label.starts_with(prefix) && label.substr(prefix.size()) == "Sobbing");
    if (!sobbing) playEffects("stopSob");
}

// Equality rather than "at least" makes the rule run on a single tick, even if the counter keeps
// rising.
bool KelvarnRequestScene::happyDue() const { return happyCnt == settings().happyLength; }

// --- Requests

void KelvarnRequestScene::setRequest(const std::string& id) {
    nextAction = id;
    showBubble = true;
    if (auto* rt = rt::Runtime::current()) rt->trace().emit("request", id);
}

bool KelvarnRequestScene::requestOpen() const {
    auto bubble = findChild<rt::MovieClip>("bubble");
    return bubble && bubble->currentLabel() == "canAct";
}

void KelvarnRequestScene::moodClockOn() {
    waitingTime = 0;
    isWaiting = false;
}

// --- Mood

std::shared_ptr<rt::MovieClip> KelvarnRequestScene::moodPlacement() const { return clip("baby"); }

void KelvarnRequestScene::BabyReaction() {
    // The test comes before the count: with a period of 3 and waitingTime at 0, the first step
    // falls on the fourth tick and the next on the seventh, 3 ticks apart.
    if (waitingTime >= settings().moodPeriod) {
        stepMood(false);
        waitingTime = 0;
    }
    ++waitingTime;
}

void KelvarnRequestScene::stepMood(bool missedDropStep) {
    auto baby = moodPlacement();
    if (!baby) return;
    const std::string label(baby->currentLabel());
    MoodStep step = plainStep(label, missedDropStep);
    if (!step.to.empty()) {
        baby->gotoAndStop(step.to);
        playEffects(step.effect);
        return;
    }
    // The first matching prefix decides. With the prefix "jar", "jarNormal" leaves the suffix
    // "Normal" and becomes "jarTense"; a suffix without a step ends the search.
    for (std::string_view prefix : moodFamilies()) {
        if (!label.starts_with(prefix)) continue;
        step = familyStep(std::string_view(label).substr(prefix.size()), missedDropStep);
        if (step.to.empty()) return;
        const std::string to = std::string(prefix) + std::string(step.to);
        baby->gotoAndStop(to);
        playEffects(step.effect);
        afterFamilyStep();
        return;
    }
}

// --- Score and bar

void KelvarnRequestScene::updateScoreBar() {
    waitingTime = 0;
    babyHappy = true;
    barFilling = true;
    gameScore += 100;
}

void KelvarnRequestScene::fillBar() {
    // The target is frame 100, cut to the clip's length: a bar of 80 frames stops on 80.
    if (auto bar = clip("gameBar")) bar->gotoAndStop(std::min(100, bar->totalFrames()));
}

// --- Presses, carrying and the glide

void KelvarnRequestScene::onDown(rt::Event& event) {
    if (levelEnded() || !event.target) return;
    auto self = shared_from_this();  // Next may end the level
    str = event.target->name();
    // Kept for pressedOver, so that the drop tests and pick-ups of this press can test areas as
    // well as the pressed name.
    pressX = event.stageX;
    pressY = event.stageY;
    if (pressButtons(str)) return;
    if (endGame || glidePlaying()) return;
    if (dragObject) {
        const bool pressOver = dropTests();
        if (levelEnded() || pressOver) return;
        if (dragObject && targetObject && !neverSentBack()) glideBack();
    }
    // A twin sent gliding back is still dragObject, so this press picks nothing up; after a
    // successful drop the hand is empty and the same press may.
    if (!dragObject) pickUps();
}

bool KelvarnRequestScene::pressedOver(const rt::DisplayObject* obj) const {
    return obj && obj->hitTestPoint(pressX, pressY);
}

bool KelvarnRequestScene::pauseAllowed() const {
    if (levelPop) return false;
    if (settings().pauseRefusedFromFinalSuccess && endGame) return false;
    return KelvarnScene::pauseAllowed();
}

bool KelvarnRequestScene::pickUp(const std::shared_ptr<rt::MovieClip>& picked,
                                 const std::shared_ptr<rt::MovieClip>& twin) {
    if (dragObject || endGame || !canDrag || !picked || !twin) return false;
    targetObject = picked;
    showPicked(*picked, false);
    attachToPointer(twin);
    playEffects("click");
    return true;
}

void KelvarnRequestScene::showPicked(rt::MovieClip& picked, bool shown) { picked.setVisible(shown); }

// Reads targetObject unchecked, so the caller must have tested it, as onDown does. The miss is
// charged as the glide starts, through setTweenValue.
void KelvarnRequestScene::glideBack() { setTweenValue(targetObject->x(), targetObject->y()); }

void KelvarnRequestScene::missedDrop() {
    // Even a miss without a cost restarts the mood period.
    waitingTime = 0;
    const MissedDropCost cost = settings().missedDropCost;
    if (cost == MissedDropCost::None || isWaiting) return;
    if (cost == MissedDropCost::WhileRequestOpenOnHit && str != "hit") return;
    // Two frames back, but not below the first: frame 10 becomes 8, frame 2 becomes 1.
    if (auto bar = clip("gameBar")) bar->gotoAndStop(std::max(1, bar->currentFrame() - 2));
    stepMood(true);
}

void KelvarnRequestScene::onMotionFinish() {
    // The local copy keeps the picked object at hand after targetObject is cleared.
    auto picked = targetObject;
    if (!picked) return;
    showPicked(*picked, true);
    picked->setMouseEnabled(true);
    picked->setMouseChildren(false);
    targetObject.reset();
    removeDragObject();
}

}  // namespace fennimar

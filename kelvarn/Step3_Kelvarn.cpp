/*
 * Runs a matching game in which each thing belongs at the place named "hit" plus its own name.
 * onDown either picks up a thing, by attaching its "D" twin to the pointer, or tests the pressed
 * place against rightMC, which attachDragObject set. A right place scores and calms the baby; a
 * wrong one sends the thing back, may cost time and changes her mood. onEnter keeps score, sounds
 * and clock in step and ends the level once kThings are placed.
 */
#include "kelvarn/Step3_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/core/Runtime.h"

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;

// Matches anywhere in the name, not only at its start.
bool hasPart(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }
}  // namespace

Step3_Kelvarn::Step3_Kelvarn() : KelvarnScene("Scene3_Kelvarn", kelvarnSettings(3)) {}

void Step3_Kelvarn::init() {
    Step_Kelvarn::init();
    Kelvarn::isLevelUp = false;
}

// Returns a copy, so the text stays valid after the clip changes its label; a missing baby gives
// an empty string.
std::string Step3_Kelvarn::babyLabel() const {
    auto baby = clip("baby");
    return baby ? std::string(baby->currentLabel()) : std::string();
}

void Step3_Kelvarn::onEnter(rt::Event& /*event*/) {
    if (levelEnded()) return;
    setText("scoreText", std::to_string(gameScore));
    if (Kelvarn::Paused) return;
    if (auto pause = clip("btnPause")) pause->gotoAndStop(1);

    const std::string label = babyLabel();
    // Sounds follow the label: any mood sound that does not belong to the current one is stopped
    // on each pass, so moodStep only has to start the new one.
    if (label != "crying") playEffects("stopCry");
    if (label != "sobbing") playEffects("stopSob");
    if (label != "tense")
        if (auto* s = Kelvarn::sound()) s->stopSound(SC::Kelvarn_SOUND_TENSED);

    // The label test makes this run once, as the next pass already finds "endLaugh".
    if (rightobjectcounter >= kThings && label != "endLaugh") {
        if (auto baby = clip("baby")) baby->gotoAndStop("endLaugh");
        playEffects("laugh");
        isHappy = true;
    }
    if (isHappy) {
        ++happyCnt;
        // The laugh lasts happyLength passes before the level-up appears; endGame then blocks
        // further play.
        if (happyCnt == settings().happyLength) {
            endGame = true;
            if (auto panel = object("soundPannel")) panel->setMouseEnabled(false);
            showLevelUp();
            showMouse();
            return;
        }
    }
    if (endGame) return;
    attachHand();
    carryingState();
    clockTick(rightobjectcounter < kThings, false);
}

void Step3_Kelvarn::onDown(rt::Event& event) {
    if (levelEnded() || !event.target) return;
    // Elements without a name of their own take no part: the parts of the
    // art ("instance..."), and the background, which reaches the scene itself.
    if (event.target.get() == this) return;
    str = event.target->name();
    if (hasPart(str, "instance")) return;
    if (pressButtons(str)) return;
    if (endGame) return;
    if (!dragObject) attachDragObject();
    if (!dragObject) return;
    // The press that picks up a thing goes no further, unless its name contains "hit".
    if (hasPart(str, "hit")) checkAction();
}

void Step3_Kelvarn::attachDragObject() {
    auto twin = clip("D" + str);
    // Clears the hint of the last mistake before a new thing is taken.
    if (hintMC) hintMC->gotoAndStop("act1");
    targetObject = clip(str);
    if (!twin || !targetObject) return;
    // Stays null when no such place exists, and checkAction then treats every place as wrong.
    rightMC = clip("hit" + str);
    targetObject->gotoAndStop("act3");
    targetObject->setMouseEnabled(false);
    // Moves the twin to the top of the display list, so it is drawn over everything it passes.
    setChildIndex(twin.get(), numChildren() - 1);
    if (auto sign = object("wrongsign")) sign->setVisible(false);
    attachToPointer(twin);
}

void Step3_Kelvarn::checkAction() {
    auto place = clip(str);
    if (!place) return;
    // Compares the clips themselves, not their names.
    if (!rightMC || place != rightMC) {
        wrongPlace(place);
        return;
    }
    place->gotoAndStop(2);
    if (auto star = clip("rightstar")) {
        star->setPosition(place->x(), place->y());
        star->play();
    }
    if (auto* s = Kelvarn::sound()) s->playSound(SC::Kelvarn_SOUND_RIGHT);
    if (auto baby = clip("baby")) baby->gotoAndStop("normal");
    parkDragObject();
    // A filled place takes no more presses, and the placed thing stays disabled from when it was
    // picked up.
    place->setMouseEnabled(false);
    place->setMouseChildren(false);
    gameScore += kPointsPerThing;
    ++rightobjectcounter;
    targetObject.reset();
    rightMC.reset();
    hintMC.reset();
}

void Step3_Kelvarn::wrongPlace(const std::shared_ptr<rt::MovieClip>& place) {
    wrongMC = place;
    if (targetObject) targetObject->setMouseEnabled(true);
    parkDragObject();
    // Only a place still on frame 1, not yet filled, gives a hint and costs time; the thing goes
    // back and the mood changes in either case.
    if (place->currentFrame() == 1) {
        // Cuts off "hit" to find the thing that does belong here, so the place's name must start
        // with it.
        if (auto owner = clip(place->name().substr(3))) {
            hintMC = owner;
            if (owner->currentLabel() == "act1") owner->gotoAndStop("act2");
        }
        if (auto sign = clip("wrongsign")) {
            sign->setVisible(true);
            sign->gotoAndPlay(1);
            sign->setPosition(place->x(), place->y());
        }
        if (auto popup = clip("wrongstar1")) {
            popup->setPosition(kPopupX, kPopupY);
            popup->gotoAndPlay(2);
        }
        if (auto* s = Kelvarn::sound()) s->playSound(SC::Kelvarn_SOUND_WRONG);
        // With 5 or less on the clock, mistakes cost no more time.
        if (levelTime > 5) levelTime -= kPenaltySeconds;
    }
    if (targetObject) targetObject->gotoAndStop("act1");
    moodStep();
}

// Mistakes lead from normal to tense, sobbing and crying, then back and forth between the last
// two. Only a right placement returns her to normal, and "endLaugh" is left alone.
void Step3_Kelvarn::moodStep() {
    auto baby = clip("baby");
    if (!baby) return;
    const std::string label(baby->currentLabel());
    if (label == "normal") {
        baby->gotoAndStop("tense");
        playEffects("tense");
    } else if (label == "tense") {
        baby->gotoAndStop("sobbing");
        playEffects("sob");
    } else if (label == "sobbing") {
        baby->gotoAndStop("crying");
        playEffects("cry");
    } else if (label == "crying") {
        baby->gotoAndStop("sobbing");
        playEffects("sob");
    }
}

}  // namespace fennimar

/*
 * Runs a three-question picture quiz as a state machine driven by two entry points, the tick in
 * onEnter and the press in onDown. The tick counts down a wait and showQuestion draws a question;
 * once showAns is set, a second wait ends in showOption filling the wheel and showSideOption
 * dealing the cards. A press picks an item up, and a later one places it through onBabyClick or
 * sends it back, which ends in onMotionFinish. The methods share count (the question, 1 to 3),
 * answers (what is left to place) and opt (the cards still to be dealt), so each placement must
 * update answers before setData copies it.
 */
#include "kelvarn/Step1_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/core/Runtime.h"

#include <algorithm>

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;

// Used for two waits: before a question is drawn (waitStep) and before its wheel and cards appear
// (onEnter).
constexpr int kWaitTicks = 20;
constexpr int kSignTicks = 20;

// Gives index 0 when no runtime is current. Callers check that their list is not empty first, so
// the result can be used as an index directly.
std::size_t draw(std::size_t n) {
    auto* rt = rt::Runtime::current();
    return rt ? rt->random().index(n) : 0;
}

// A child's name: its prefix and a number ("c1", "option4").
template <class Number>
std::string numbered(std::string_view prefix, Number n) {
    std::string name(prefix);
    name += std::to_string(n);
    return name;
}

// The clip carried in a card's place: "D" and the card's label.
std::string twinName(std::string_view cardLabel) {
    std::string name = "D";
    name += cardLabel;
    return name;
}

// Removes the drawn item, so one deal can't show the same entry twice. An empty list gives
// "blank", the label that onDown refuses to pick up.
std::string takeFrom(std::vector<std::string>& list) {
    if (list.empty()) return "blank";
    const auto i = static_cast<std::ptrdiff_t>(draw(list.size()));
    std::string item = list[static_cast<std::size_t>(i)];
    list.erase(list.begin() + i);
    return item;
}

// Puts the six plain wrong items in front of the given ones; question 1 gets 6 + 9 = 15
// distractors.
std::vector<std::string> withPlain(std::vector<std::string> rest) {
    std::vector<std::string> all{"wrong1", "wrong2", "wrong3", "wrong4", "wrong5", "wrong6"};
    all.insert(all.end(), rest.begin(), rest.end());
    return all;
}
}  // namespace

// Position decides the slot: entry 0 belongs to "c1", entry 1 to "c2" and so on. The sizes 6, 4
// and 5 are also the number of placements that finish each wheel.
const std::array<std::vector<std::string>, 3> Step1_Kelvarn::kAnswers{{
    {"rightSeed", "rightPestiside", "rightWater", "rightShowel", "rightFertilizer", "rightSpade"},
    {"rightGloves", "rightShoes", "rightDress", "rightBasket"},
    {"rightSun", "rightCloud", "rightSoil", "rightAir", "rightTemp"},
}};

// Besides the plain items, each list holds the answers of the other two questions and none of its
// own; a shared item would be dealt as wrong yet fit a slot.
const std::array<std::vector<std::string>, 3> Step1_Kelvarn::kDistractors{{
    withPlain({"rightAir", "rightBasket", "rightSun", "rightSoil", "rightShoes", "rightTemp", "rightGloves",
               "rightDress", "rightCloud"}),
    withPlain({"rightAir", "rightSpade", "rightSeed", "rightSun", "rightTemp", "rightPestiside", "rightWater",
               "rightSoil", "rightFertilizer", "rightCloud", "rightShowel"}),
    withPlain({"rightSpade", "rightSeed", "rightPestiside", "rightBasket", "rightShowel", "rightShoes",
               "rightGloves", "rightDress", "rightWater", "rightFertilizer"}),
}};

Step1_Kelvarn::Step1_Kelvarn() : KelvarnScene("Scene1_Kelvarn", kelvarnSettings(1)) {}

std::vector<std::shared_ptr<rt::MovieClip>> Step1_Kelvarn::cards() const {
    std::vector<std::shared_ptr<rt::MovieClip>> all;
    for (int i = 1; i <= 4; ++i)
        if (auto c = clip(numbered("option", i))) all.push_back(c);
    return all;
}

std::shared_ptr<rt::MovieClip> Step1_Kelvarn::innerCircle() const {
    auto wheel = clip("circleAnim");
    return wheel ? wheel->findChild<rt::MovieClip>("innerCircle") : nullptr;
}

std::shared_ptr<rt::MovieClip> Step1_Kelvarn::pirrin() const {
    auto card = clip("questionAnim");
    auto picture = card ? card->findChild<rt::MovieClip>("questionMc") : nullptr;
    return picture ? picture->findChild<rt::MovieClip>("pirrin") : nullptr;
}

std::shared_ptr<rt::MovieClip> Step1_Kelvarn::sign(int n) const { return clip(numbered("wrongSign", n)); }

// answers is a working copy that shrinks with each placement, while kAnswers stays whole for the
// slot layout and the finish test.
void Step1_Kelvarn::init() {
    Step_Kelvarn::init();
    Kelvarn::isLevelUp = false;
    makeGlide();
    answers = kAnswers;
    opt = cards();
    randomQuest = {1, 2, 3};
    for (const auto& c : opt) c->gotoAndStop(1);
}

// happyStep and waitStep run before the endGame test because completeQuestion sets endGame on the
// last question, and the quiz can then end only through waitStep.
void Step1_Kelvarn::onEnter(rt::Event& /*event*/) {
    if (levelEnded()) return;
    setText("scoreText", std::to_string(gameScore));
    if (Kelvarn::Paused) return;
    if (auto pause = clip("btnPause")) pause->gotoAndStop(1);
    if (isHappy) happyStep();
    if (isWaiting) waitStep();
    attachHand();
    if (endGame) return;
    carryingState();
    if (clockTick(true, true)) return;
    // The short circuit keeps wait2 still until showAns is set, so the deal comes on the 20th tick
    // after that.
    if (showAns && ++wait2 == kWaitTicks) {
        showAns = false;
        wait2 = 0;
        showOption();
        showSideOption();
    }
    signStep();
}

// Does nothing but count until happyLength is reached, then undoes what showStaticAnswer started
// and lets the cards play on from the frame they rest on. Signs still parked at a negative x are
// left alone.
void Step1_Kelvarn::happyStep() {
    if (++happyCnt != settings().happyLength) return;
    if (auto* s = Kelvarn::sound()) s->stopSound(SC::Kelvarn_SOUND_LAUGH);
    if (auto p = pirrin()) p->gotoAndStop(1);
    isHappy = false;
    happyCnt = 0;
    if (auto card = clip("questionAnim")) card->play();
    for (int n = 1; n <= 3; ++n)
        if (auto s = sign(n); s && s->x() > 0) s->gotoAndStop(3);
    for (const auto& c : cards()) c->gotoAndPlay(c->currentFrame() + 1);
}

// When no question is left, isWaiting stays true and waitingTime stays at 20. The next tick makes
// it 21, which no longer equals the limit, so endQuiz is not called a second time.
void Step1_Kelvarn::waitStep() {
    if (auto answer = clip("answerMc")) answer->gotoAndStop(1);
    if (++waitingTime != kWaitTicks) return;
    if (randomQuest.empty()) {
        endQuiz();
        return;
    }
    showQuestion();
    isWaiting = false;
    waitingTime = 0;
}

void Step1_Kelvarn::endQuiz() {
    showHand = false;
    if (auto hand = object("bigHand")) hand->setX(-300);
    showMouse();
    if (auto panel = object("soundPannel")) panel->setMouseEnabled(false);
    showLevelUp();
}

// Advances one sign per tick, the lowest numbered that is laid out and still on frame 1. With
// signs 1 and 2 both out from the start, sign 1 turns to frame 2 on the 20th tick and sign 2 on
// the 40th.
void Step1_Kelvarn::signStep() {
    for (int n = 1; n <= 3; ++n) {
        auto s = sign(n);
        auto& counter = wrongCounter[static_cast<std::size_t>(n - 1)];
        if (!s || s->x() <= 0 || s->currentFrame() != 1 || counter >= kSignTicks) continue;
        if (++counter == kSignTicks) s->gotoAndStop(2);
        return;
    }
}

// Erasing the drawn number keeps a question from coming twice, and an empty randomQuest afterwards
// marks this one as the last. count must be set before setData, which indexes by it.
void Step1_Kelvarn::showQuestion() {
    if (randomQuest.empty()) return;
    const auto i = static_cast<std::ptrdiff_t>(draw(randomQuest.size()));
    count = randomQuest[static_cast<std::size_t>(i)];
    randomQuest.erase(randomQuest.begin() + i);
    ansCount = 0;
    canDrag = true;
    setData();
    if (auto card = clip("questionAnim")) {
        if (auto picture = card->findChild<rt::MovieClip>("questionMc")) picture->gotoAndStop(count);
        card->gotoAndPlay(2);
    }
}

// Refills the two draw piles from copies, so a deal can empty them without touching answers.
// Parking the signs at -500 frees them, since onMotionFinish takes a sign with a negative x as
// unused.
void Step1_Kelvarn::setData() {
    rightCount = 0;
    const auto q = static_cast<std::size_t>(count - 1);
    arr = answers[q];
    arr1 = kDistractors[q];
    for (int n = 1; n <= 3; ++n) {
        if (auto s = sign(n)) {
            s->setX(-500);
            s->gotoAndStop(1);
        }
        wrongCounter[static_cast<std::size_t>(n - 1)] = 0;
    }
}

// Labels come from kAnswers, not answers, so slot numbers stay fixed. Frame 2 of a slot's "c11"
// means the slot still waits; onBabyClick moves it to frame 1 once filled.
void Step1_Kelvarn::showOption() {
    auto wheel = clip("circleAnim");
    if (!wheel || count < 1) return;
    const auto q = static_cast<std::size_t>(count - 1);
    wheel->setVisible(true);
    wheel->gotoAndStop(kWheelFrame[q]);
    auto inner = innerCircle();
    if (!inner) return;
    inner->gotoAndStop(1);
    for (std::size_t i = 0; i < kAnswers[q].size(); ++i) {
        auto slot = inner->findChild<rt::MovieClip>(numbered("c", i + 1));
        if (!slot) continue;
        slot->gotoAndStop(kAnswers[q][i]);
        if (auto mark = slot->findChild<rt::MovieClip>("c11")) mark->gotoAndStop(2);
    }
}

// The first card of a deal gets an answer if one is left; after that a coin decides, up to three
// answers. Four cards thus carry one to three answers and at least one distractor. With a single
// answer left, the other three are distractors.
std::string Step1_Kelvarn::getString() {
    if (rightCount == 0 && !arr.empty()) {
        ++rightCount;
        return takeFrom(arr);
    }
    std::size_t coin = draw(2);
    if (rightCount >= 3 || arr.empty()) coin = 1;
    if (coin == 0) {
        ++rightCount;
        return takeFrom(arr);
    }
    return takeFrom(arr1);
}

// Empties opt while dealing in random order, so the guaranteed answer from the first getString
// call can land on any card. opt has to be refilled with cards() before the next deal.
void Step1_Kelvarn::showSideOption() {
    while (!opt.empty()) {
        const auto i = static_cast<std::ptrdiff_t>(draw(opt.size()));
        auto card = opt[static_cast<std::size_t>(i)];
        const std::string item = getString();
        if (auto option = card->findChild<rt::MovieClip>("option")) {
            if (option->hasLabel(item)) option->gotoAndStop(item);
            if (auto mc = option->findChild<rt::MovieClip>("mc")) mc->gotoAndStop(1);
        }
        card->gotoAndPlay(2);
        opt.erase(opt.begin() + i);
    }
}

void Step1_Kelvarn::onDown(rt::Event& event) {
    if (levelEnded() || !event.target) return;
    str = event.target->name();
    if (pressButtons(str)) return;
    if (endGame || glidePlaying()) return;
    const bool onSlot = str.size() == 2 && str[0] == 'c' && str[1] >= '1' && str[1] <= '6';
    // A slot press is tried first. If onBabyClick refuses, the item is still carried and the next
    // test sends it back to its card.
    if (dragObject && onSlot) onBabyClick();
    if (dragObject) {
        if (targetObject) setTweenValue(targetObject->x(), targetObject->y());
        else removeDragObject();
        return;
    }
    const bool onCard = str.size() == 7 && str.starts_with("option") && str[6] >= '1' && str[6] <= '4';
    if (!onCard) return;
    auto card = clip(str);
    auto option = card ? card->findChild<rt::MovieClip>("option") : nullptr;
    auto mc = option ? option->findChild<rt::MovieClip>("mc") : nullptr;
    // A card can be taken only when it rests on frame 15, shows a real item and its "mc" is on
    // frame 1, meaning the item is not already out.
    if (card && option && mc && card->currentFrame() == 15 && option->currentLabel() != "blank" && mc->currentFrame() == 1) {
        targetObject = card;
        attachDragObject();
    }
}

// The twin's name is "D" plus the label, so "rightSeed" is carried by "DrightSeed". Moving "mc" on
// one frame marks the card as emptied; onMotionFinish steps it back when the item returns.
void Step1_Kelvarn::attachDragObject() {
    if (dragObject) return;
    auto option = targetObject ? targetObject->findChild<rt::MovieClip>("option") : nullptr;
    auto twin = option ? clip(twinName(option->currentLabel())) : nullptr;
    if (endGame || !canDrag || !twin) {  // refused: the card is not taken
        targetObject.reset();
        return;
    }
    if (auto mc = option->findChild<rt::MovieClip>("mc")) mc->nextFrame();
    attachToPointer(twin);
}

void Step1_Kelvarn::onBabyClick() {
    auto inner = innerCircle();
    auto slot = inner ? inner->findChild<rt::MovieClip>(str) : nullptr;
    auto mark = slot ? slot->findChild<rt::MovieClip>("c11") : nullptr;
    if (!slot || !mark || !dragObject || count < 1) return;
    // Drops the leading "D" to get the slot label back.
    const std::string item = dragObject->name().substr(1);
    if (slot->currentLabel() != item || mark->currentFrame() != 2) return;
    mark->gotoAndStop(1);
    ++ansCount;
    if (auto star = clip("rightstar")) {
        if (auto wheel = clip("circleAnim")) star->setPosition(wheel->x(), wheel->y());
        star->gotoAndPlay(2);
    }
    updateScoreBar();
    auto& left = answers[static_cast<std::size_t>(count - 1)];
    // Must come before setData below, which copies answers; otherwise the placed item could be
    // dealt again.
    if (auto it = std::find(left.begin(), left.end(), item); it != left.end()) left.erase(it);
    removeDragObject();
    playEffects("right");
    // Refilled on the finishing placement too, so the next question's deal finds its cards.
    opt = cards();
    // Compared with the full list because answers has already shrunk: question 1 ends at ansCount
    // 6.
    if (ansCount == static_cast<int>(kAnswers[static_cast<std::size_t>(count - 1)].size())) {
        completeQuestion();
    } else {
        setData();
        showSideOption();
    }
}

// Blocks picking up until showQuestion sets canDrag again.
void Step1_Kelvarn::completeQuestion() {
    canDrag = false;
    const auto q = static_cast<std::size_t>(count - 1);
    if (auto inner = innerCircle()) {
        if (inner->hasLabel("mergeAnim")) inner->gotoAndPlay("mergeAnim");
        for (std::size_t i = 0; i < kAnswers[q].size(); ++i)
            if (auto slot = inner->findChild<rt::MovieClip>(numbered("c", i + 1))) slot->gotoAndStop(kAnswers[q][i]);
    }
    if (randomQuest.empty()) endGame = true;
}

// Frame 1 of "answerMc" is its resting state, so question 2 shows frame 3; waitStep puts it back
// to 1. Setting isHappy hands over to happyStep.
void Step1_Kelvarn::showStaticAnswer() {
    if (auto answer = clip("answerMc")) answer->gotoAndStop(count + 1);
    if (auto wheel = clip("circleAnim")) wheel->setVisible(false);
    if (auto p = pirrin()) p->gotoAndStop(2);
    playEffects("laugh");
    isHappy = true;
}

// A missing card or a question outside 1 to 3 counts as no sign.
bool Step1_Kelvarn::showSign(const std::string& cardName, int question) const {
    auto card = clip(cardName);
    auto option = card ? card->findChild<rt::MovieClip>("option") : nullptr;
    if (!option || question < 1 || question > 3) return false;
    const std::string item(option->currentLabel());
    const auto& left = answers[static_cast<std::size_t>(question - 1)];
    return std::find(left.begin(), left.end(), item) == left.end();
}

void Step1_Kelvarn::onMotionFinish() {
    auto card = targetObject;
    if (!card) return;
    if (auto option = card->findChild<rt::MovieClip>("option"))
        if (auto mc = option->findChild<rt::MovieClip>("mc")) mc->prevFrame();
    card->setMouseEnabled(true);
    card->setMouseChildren(false);
    if (showSign(card->name(), count)) {
        // Takes the first parked sign. Once all three are out, a further wrong return gets neither
        // cross nor sound until setData parks them again.
        for (int n = 1; n <= 3; ++n) {
            auto s = sign(n);
            if (!s || s->x() >= 0) continue;
            s->setPosition(card->x(), card->y());
            playEffects("wrong");
            break;
        }
    }
    targetObject.reset();
    removeDragObject();
}

}  // namespace fennimar

/*
 * Runs a basket-filling level as a chain of named requests held in nextAction. A press leads to
 * pickUps(), which hands the pressed clip and its draggable twin to the base class; dropTests()
 * then matches twin and request and starts an animation on the baby clip. The show callbacks must
 * count a given piece before callNext() compares the count. callNext() lets the series go on,
 * draws an interlude or starts the closing laugh, and afterSpecialAct() works out the next series
 * from what the basket shows. canDrag, isWaiting and isPutting hold off further gifts while an
 * animation runs.
 */
#include "kelvarn/Step4_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/core/Runtime.h"

#include <algorithm>
#include <array>

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;

// A bucket, its twin and where it stands: a refused piece glides back to its
// place inside the bucket plus this offset.
struct Bucket {
    std::string_view kind, bucket, twin;
    double x, y;
};
constexpr std::array<Bucket, 3> kBuckets{{
    {"brinjal", "brinjalBucket", "Dbrinjal", 99, 288},
    {"tomato", "tomatoBucket", "Dtomato", 577, 292},
    {"rose", "roseBucket", "Drose", 721, 374},
}};

// Finds the kind anywhere in the name, so "tomato3" gives the tomato bucket. Null means the piece
// stands in the scene itself, as the card, the rattle and the milk do.
const Bucket* bucketOf(std::string_view name) {
    for (const Bucket& b : kBuckets)
        if (name.find(b.kind) != std::string_view::npos) return &b;
    return nullptr;
}

bool pickable(const std::string& name) {
    static const std::array<std::string_view, 3> kLoose{"card", "rattle", "milk"};
    if (std::find(kLoose.begin(), kLoose.end(), name) != kLoose.end()) return true;
    // Accepts brinjal1 to brinjal6 but only five tomatoes and five roses; "brinjal7" or a bare
    // "rose" is refused.
    for (const auto& [stem, count] : {std::pair{"brinjal", 6}, std::pair{"tomato", 5}, std::pair{"rose", 5}})
        for (int i = 1; i <= count; ++i)
            if (name == stem + std::to_string(i)) return true;
    return false;
}

void stopMilk() {
    if (auto* s = Kelvarn::sound()) s->stopSound(SC::Kelvarn_SOUND_MILK);
}
}  // namespace

// The basket's pieces carry the same names as pieces in the buckets: part("rose1") is the basket's
// one, while pickUps() reaches the other through its bucket. Hiding them matters beyond looks,
// since afterSpecialAct() reads progress from their visibility.
Step4_Kelvarn::Step4_Kelvarn() : KelvarnRequestScene("Scene4_Kelvarn", kelvarnSettings(4)) {
    auto hideInBasket = [this](const std::string& name) {
        if (auto c = part(name)) {
            c->setVisible(false);
            c->setMouseEnabled(false);
        }
    };
    for (int i = 1; i <= kBrinjals; ++i) hideInBasket("brinjal" + std::to_string(i));
    for (int i = 1; i <= kTomatoes; ++i) hideInBasket("tomato" + std::to_string(i));
    for (int i = 1; i <= kRoses; ++i) hideInBasket("rose" + std::to_string(i));
    hideInBasket("basketCard");
}

// --- Art helpers

std::shared_ptr<rt::MovieClip> Step4_Kelvarn::part(std::string_view name) const { return child<rt::MovieClip>(name); }

bool Step4_Kelvarn::shows(std::string_view name) const {
    auto c = part(name);
    return c && c->visible();
}

// A missing baby clip gives an empty label, which matches neither "milkAnim" nor "endLaugh".
std::string Step4_Kelvarn::babyLabel() const {
    auto baby = part("baby");
    return baby ? std::string(baby->currentLabel()) : std::string();
}

void Step4_Kelvarn::babyTo(std::string_view label) {
    if (auto baby = part("baby")) baby->gotoAndStop(label);
}

void Step4_Kelvarn::closeBubble() {
    if (auto bubble = part("bubble")) bubble->gotoAndStop(1);
}

// --- Requests

void Step4_Kelvarn::decideFirstAction() { setRequest("pickBrinjal"); }

// Draws without putting back: one act after the brinjals, the one left after the tomatoes. The
// list is full again after the roses, so the third interlude repeats one of the two. Without a
// current runtime the first entry is taken.
void Step4_Kelvarn::drawInterlude() {
    if (specialAct.empty()) specialAct = {"giveTeddy", "giveMilk"};
    std::size_t i = 0;
    if (auto* rt = rt::Runtime::current()) i = rt->random().index(specialAct.size());
    const std::string id = specialAct[i];
    specialAct.erase(specialAct.begin() + static_cast<std::ptrdiff_t>(i));
    setRequest(id);
}

// --- Picking up

void Step4_Kelvarn::pickUps() {
    if (!pickable(str) || dragObject || endGame || !canDrag) return;
    std::shared_ptr<rt::MovieClip> picked;
    std::shared_ptr<rt::MovieClip> twin;
    if (const Bucket* b = bucketOf(str)) {
        auto bucket = part(b->bucket);
        picked = bucket ? bucket->child<rt::MovieClip>(str) : nullptr;
        twin = part(b->twin);
    } else {
        picked = part(str);
        twin = part("D" + str);
    }
    if (!picked || !twin) return;
    // The bottle has several looks by frame, so the twin takes over the current one before it is
    // dragged.
    if (str == "milk") twin->gotoAndStop(picked->currentFrame());
    // Worked out before the pick-up: true until the first brinjal lies in the basket. The hand
    // then goes to frame 2, and dropTests() sets it back to frame 1 once a brinjal is given.
    const bool firstBrinjal = str.find("brinjal") != std::string::npos && nextAction == "pickBrinjal" &&
                              !shows("brinjal1");
    if (!pickUp(picked, twin)) return;
    if (firstBrinjal)
        if (auto hand = part("hand1")) hand->gotoAndStop(2);
}

// --- Giving

bool Step4_Kelvarn::dropTests() {
    // True only when a gift was taken. Twin and request must both fit, so "Dtomato" dropped during
    // "pickRose" falls through to false with the drag left as it was.
    if (!requestOpen() || !dragObject) return false;
    auto baby = part("baby");
    if (!pressedOver(baby ? baby->child<rt::MovieClip>("hit").get() : nullptr)) return false;
    struct Gift {
        std::string_view twin, request, label;
        bool isPut;
    };
    static constexpr std::array<Gift, 6> kGifts{{
        {"Dbrinjal", "pickBrinjal", "brinjalAnim", true},
        {"Dtomato", "pickTomato", "tomatoAnim", true},
        {"Drose", "pickRose", "roseAnim", true},
        {"Dcard", "pickCard", "cardAnim", true},
        {"Drattle", "giveTeddy", "rattleAnim", false},
        {"Dmilk", "giveMilk", "milkAnim", false},
    }};
    const std::string& twin = dragObject->name();
    for (const Gift& g : kGifts) {
        if (twin != g.twin || nextAction != g.request) continue;
        // put() sets both flags and interlude() only isWaiting, so each kind of gift is blocked
        // while one of its own is still playing.
        if (g.isPut ? isPutting : isWaiting) continue;
        if (g.isPut) {
            put(g.label);
            if (g.twin == "Dbrinjal")
                if (auto hand = part("hand1")) hand->gotoAndStop(1);
        } else {
            interlude(g.label);
            if (g.twin == "Dmilk") playEffects("milk");
        }
        return true;
    }
    return false;
}

// Leaves the bubble open because the same request may go on; callNext() closes it when the series
// is full. The table stays hidden and dragging locked until callNext() undoes both.
void Step4_Kelvarn::put(std::string_view label) {
    isPutting = true;
    isWaiting = true;
    waitingTime = 0;
    removeDragObject();
    canDrag = false;
    if (auto table = part("table")) table->setVisible(false);
    babyTo(label);
}

void Step4_Kelvarn::interlude(std::string_view label) {
    isWaiting = true;
    closeBubble();
    waitingTime = 0;
    canDrag = false;
    removeDragObject();
    babyTo(label);
}

// Needs targetObject to be set. A bucket piece's position is relative to its bucket, so the
// bucket's offset is added: a tomato at (10, 20) glides to (587, 312). Other pieces use their own
// position unchanged.
void Step4_Kelvarn::glideBack() {
    double x = targetObject->x();
    double y = targetObject->y();
    if (auto* holder = targetObject->parent()) {
        for (const Bucket& b : kBuckets)
            if (holder->name() == b.bucket) {
                x += b.x;
                y += b.y;
            }
    }
    setTweenValue(x, y);
}

// --- The clips' callbacks

void Step4_Kelvarn::showInBasket(const std::string& stem) {
    // The count, not the piece that was picked, chooses the basket clip: giving brinjal5 first
    // shows brinjal1. The increment comes first because the clips are numbered from 1.
    ++itemCount;
    if (auto piece = part(stem + std::to_string(itemCount))) piece->setVisible(true);
    updateScoreBar();
}

void Step4_Kelvarn::brinjalShow() { showInBasket("brinjal"); }
void Step4_Kelvarn::tomatoShow() { showInBasket("tomato"); }
void Step4_Kelvarn::roseShow() { showInBasket("rose"); }

void Step4_Kelvarn::callNext() {
    if (levelEnded() || endGame) return;
    babyTo("normal");
    isWaiting = false;
    waitingTime = 0;
    canDrag = true;
    isPutting = false;
    if (auto table = part("table")) table->setVisible(true);
    // The test is for equality, so each given piece must be counted exactly once. After the third
    // tomato nothing matches and "pickTomato" stays open; after the fifth the count returns to 0
    // and an interlude is drawn.
    const bool seriesDone = (nextAction == "pickBrinjal" && itemCount == kBrinjals) ||
                            (nextAction == "pickTomato" && itemCount == kTomatoes) ||
                            (nextAction == "pickRose" && itemCount == kRoses);
    if (seriesDone) {
        const bool afterRoses = nextAction == "pickRose";
        itemCount = 0;
        closeBubble();
        if (afterRoses) specialAct = {"giveTeddy", "giveMilk"};
        drawInterlude();
    } else if (nextAction == "pickCard") {
        startClosingLaugh();
    }
}

void Step4_Kelvarn::afterSpecialAct() {
    if (levelEnded() || endGame) return;
    stopMilk();
    babyTo("normal");
    updateScoreBar();
    canDrag = true;
    isWaiting = false;
    // itemCount is already 0 here, so the first piece of each kind tells which series are done.
    // With brinjal1 and tomato1 showing and rose1 hidden, the next request is "pickRose".
    const bool brinjals = shows("brinjal1");
    const bool tomatoes = shows("tomato1");
    const bool roses = shows("rose1");
    if (brinjals && !tomatoes) setRequest("pickTomato");
    else if (brinjals && tomatoes && !roses) setRequest("pickRose");
    else if (brinjals && tomatoes && roses && !shows("basketCard")) setRequest("pickCard");
}

// --- The level end

void Step4_Kelvarn::startClosingLaugh() {
    itemCount = 0;
    closeBubble();
    if (auto table = part("table")) table->setVisible(true);
    playEffects("laugh");
    babyTo("endLaugh");
    canDrag = false;
    if (auto basket = part("hitBasket")) basket->setMouseEnabled(false);
    isHappy = true;
    showHand = false;
    fillBar();
    if (auto hand = object("bigHand")) hand->setX(-300);
    showMouse();
    // From here on pickUps(), callNext() and afterSpecialAct() return at once, so a late clip
    // callback can't reopen the level.
    endGame = true;
}

// The laugh ends on its 80th tick, or on the first tick after it on which
// Pirrin shows "endLaugh" again: a box that waited for exactly one tick would
// leave the child stuck if anything had moved her off the label then.
bool Step4_Kelvarn::happyDue() const { return happyCnt >= settings().happyLength; }

void Step4_Kelvarn::happyRule() {
    // Leaves isHappy and happyCnt alone on another label, so happyDue() stays true for a later
    // try. Once the label fits, both are reset before the box opens.
    if (babyLabel() != "endLaugh") return;
    waitingTime = 0;
    isHappy = false;
    happyCnt = 0;
    levelPop = true;
    if (auto panel = object("soundPannel")) panel->setMouseEnabled(false);
    showLevelUp();
}

// --- The milk loop

void Step4_Kelvarn::everyTick() {
    // Checked each tick, so the sound ends however the baby clip left the drinking label, not just
    // through afterSpecialAct().
    if (babyLabel() != "milkAnim") stopMilk();
}

void Step4_Kelvarn::whilePaused() {
    if (babyLabel() != "milkAnim") return;
    if (auto* s = Kelvarn::sound()) {
        auto sounds = s->sounds();
        // The sound's number serves as an index, so the list must be longer than that number
        // before it is used.
        if (sounds.size() > static_cast<std::size_t>(SC::Kelvarn_SOUND_MILK))
            sounds[static_cast<std::size_t>(SC::Kelvarn_SOUND_MILK)].setVolume(0);
    }
}

}  // namespace fennimar

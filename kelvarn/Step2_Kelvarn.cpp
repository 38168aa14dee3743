/*
 * Drives a fixed chain of chores as a state machine: nextAction names the open request, pos1 to
 * pos5 tell where the heroine stands, and flag, itemCount and milkCount separate stages that share
 * a request name. With nothing carried, pickUps tries lifts and then the loose things; with a twin
 * carried, dropTests tries the special targets and then the table in handOvers. An accepted drop
 * mostly starts a labelled animation, and the callback at its end gives the points and sets the
 * next request. Conditions on dragObject must be read before removeDragObject, and pos flags
 * change in pairs, cleared on lifting and set on landing.
 */
#include "kelvarn/Step2_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/core/Runtime.h"

#include <algorithm>

namespace fennimar {

namespace {
using SC = SoundController_Kelvarn;

// The sound controller may be null, in which case there is nothing to stop.
void stopSound(int id) {
    if (auto* s = Kelvarn::sound()) s->stopSound(id);
}

// Counts from 1 to match the names in the art: numbered("insect", 8) gives insect1 to insect8, and
// an n of 0 gives an empty list.
std::vector<std::string> numbered(const std::string& stem, int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back(stem + std::to_string(i));
    return names;
}

// Compares whole names, so "tomato1" is found in the tomato list but "tomato" is not.
bool isOneOf(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Loose things picked up by their own name, each with the twin "D" + name.
const std::vector<std::string> kTools{"seed1",      "seed2",   "seed3",  "showel", "spade", "jar",   "pestiside",
                                      "water",      "fertilizer", "bucket1", "rattle", "lolly", "lolly1", "milk"};

// Where the heroine stands at each placement once she is put there.
struct Spot {
    double x, y;
};
// The number is that of the pos flag, not of the clip: kPlacement4 goes with pos4 and the clip
// "baby2". The first placement has no entry because this class never puts her back there.
constexpr Spot kPlacement2{346.65, 225.9};
constexpr Spot kPlacement3{716.05, 260.05};
constexpr Spot kPlacement4{615.8, 274};
constexpr Spot kPlacement5{390.6, 225.9};
}  // namespace

// Switches off what the chain does not need yet. Each drop place, the pipe and each later
// placement is enabled by the step that makes it a valid target, so a new target belongs here as
// well as in its step.
Step2_Kelvarn::Step2_Kelvarn() : KelvarnRequestScene("Scene2_Kelvarn", kelvarnSettings(2)) {
    // Visibility doubles as progress: actProp and putOnPlacement3 read Fbucket1 and Fbucket3 to
    // tell the first trip to the table from the second, so they must start hidden.
    for (const char* bucket : {"Fbucket1", "Fbucket2", "Fbucket3"}) show(bucket, false);
    for (const char* name : {"hitPlace", "hitPlace1", "hitPlaceBaby31", "hitPut", "hitTable", "pipe"})
        enable(name, false);
    for (const char* baby : {"baby1", "baby2", "baby3", "baby4"}) {
        enable(baby, false);
        enableIn(baby, "hit1", false);
    }
    // "hitItem" covers the full jar or bucket. It stays off until the container is full, when it
    // takes over from "hit1".
    for (const char* baby : {"baby1", "baby4"}) enableIn(baby, "hitItem", false);
}

void Step2_Kelvarn::init() {
    KelvarnRequestScene::init();
    arr1 = numbered("insect", kInsects);
    arr2 = numbered("tomato", kHarvest);
    arr3 = numbered("brinjle", kHarvest);
    arr4 = numbered("tree", 7);
    // The insects stay untouchable until handOvers has given her the jar.
    for (const auto& insect : arr1) enable(insect, false);
}

// --- Art helpers

std::shared_ptr<rt::MovieClip> Step2_Kelvarn::part(std::string_view name) const { return child<rt::MovieClip>(name); }

// Gives null when either the parent or the child is missing, so callers need only one check.
std::shared_ptr<rt::MovieClip> Step2_Kelvarn::partOf(std::string_view parent, std::string_view name) const {
    auto holder = part(parent);
    return holder ? holder->child<rt::MovieClip>(name) : nullptr;
}

// At most one flag is set, because a lift clears the old one before a drop sets the new one;
// between the two this returns null. The clip numbers do not follow the flags: pos3 is "baby3" but
// pos4 is "baby2".
std::shared_ptr<rt::MovieClip> Step2_Kelvarn::placement() const {
    if (pos1) return part("baby");
    if (pos2) return part("baby1");
    if (pos3) return part("baby3");
    if (pos4) return part("baby2");
    if (pos5) return part("baby4");
    return nullptr;
}

void Step2_Kelvarn::setLabel(std::string_view placementName, std::string_view label) {
    if (auto baby = part(placementName)) baby->gotoAndStop(label);
    // Must follow the jump, since syncJar decides by the label that is now showing.
    syncJar(placementName);
}

// Redraws how full the container is from itemCount. Labels such as "jarAnim" and "tomatoNormal"
// start with a family prefix and qualify; plain "normal" does not, so nothing is touched there.
void Step2_Kelvarn::syncJar(std::string_view placementName) {
    auto baby = part(placementName);
    if (!baby) return;
    const std::string_view label = baby->currentLabel();
    const bool carries = std::any_of(kFamilies.begin(), kFamilies.end(),
                                     [&](std::string_view prefix) { return label.starts_with(prefix); });
    if (!carries) return;
    auto inner = baby->child<rt::MovieClip>("innerBaby");
    // Frames count from 1, so an empty container is frame 1 and three items show frame 4. The clip
    // is called "glassJar" for the buckets too.
    if (auto jar = inner ? inner->child<rt::MovieClip>("glassJar") : nullptr) jar->gotoAndStop(itemCount + 1);
}

// Only these two placements ever carry a jar or bucket, so the others have no count to restore.
void Step2_Kelvarn::afterFamilyStep() {
    if (pos2) syncJar("baby1");
    if (pos5) syncJar("baby4");
}

void Step2_Kelvarn::hand(int frame) {
    if (auto h = part("hand1")) h->gotoAndStop(frame);
}

void Step2_Kelvarn::moveBubble(double x, double y) {
    if (auto bubble = part("bubble")) bubble->setPosition(x, y);
}

void Step2_Kelvarn::closeBubble() {
    if (auto bubble = part("bubble")) bubble->gotoAndStop(1);
}

// Mouse input is how the chain opens and closes its targets: a disabled clip gets no presses of
// its own. A missing clip is passed over.
void Step2_Kelvarn::enable(std::string_view name, bool on) {
    if (auto c = part(name)) c->setMouseEnabled(on);
}

void Step2_Kelvarn::enableIn(std::string_view parent, std::string_view name, bool on) {
    if (auto c = partOf(parent, name)) c->setMouseEnabled(on);
}

void Step2_Kelvarn::show(std::string_view name, bool on) {
    if (auto c = part(name)) c->setVisible(on);
}

// A missing clip counts as hidden.
bool Step2_Kelvarn::shows(std::string_view name) const {
    auto c = part(name);
    return c && c->visible();
}

// False with nothing in hand, so a condition that tests this first may go on to read dragObject.
bool Step2_Kelvarn::carrying(std::string_view twin) const { return dragObject && dragObject->name() == twin; }

bool Step2_Kelvarn::over(std::string_view name) const { return pressedOver(part(name).get()); }

// The temporary pointer from partOf lives until the whole expression ends, so the raw pointer
// stays valid during the call.
bool Step2_Kelvarn::overIn(std::string_view parent, std::string_view name) const {
    return pressedOver(partOf(parent, name).get());
}

void Step2_Kelvarn::framesOf(const std::vector<std::string>& names, int frame) {
    for (const auto& name : names)
        if (auto c = part(name)) c->gotoAndStop(frame);
}

// --- Requests

void Step2_Kelvarn::decideFirstAction() { setRequest("giveShowel"); }

// "putMeNearTable" comes up twice in the chain. The hint hand is shown for it only the first time,
// before either vegetable bucket has appeared on the table.
void Step2_Kelvarn::actProp() {
    if (nextAction == "pickTomato") hand(9);
    else if (nextAction == "pickBrinjal") hand(10);
    else if (nextAction == "pickRose") hand(11);
    else if (nextAction == "putMeNearTable" && !shows("Fbucket1") && !shows("Fbucket3")) hand(13);
}

// --- Pick-ups and lifts, nothing being carried

void Step2_Kelvarn::pickUps() {
    // Lifts come first, and a press they use ends here, so one press cannot both lift and pick up.
    if (lifts()) return;
    std::shared_ptr<rt::MovieClip> picked;
    std::string twin;
    int handFrame = 0;
    if (isOneOf(kTools, str)) {
        picked = part(str);
        twin = "D" + str;
    } else if (isOneOf(arr1, str)) {
        picked = part(str);
        // All eight insects share one twin, so the carried clip does not tell which insect was
        // taken.
        twin = "Dinsect";
        handFrame = 5;
    } else if (isOneOf(arr2, str) || isOneOf(arr3, str)) {
        picked = part(str);
        // Only frame 3 can be picked. handOvers puts one vegetable's list on that frame when its
        // bucket is given, which keeps the other vegetable out of reach.
        if (picked && picked->currentFrame() != 3) return;
        twin = isOneOf(arr2, str) ? "Dtomato" : "Dbrinjle";
        handFrame = 1;
    } else if (str.size() == 5 && str.starts_with("rose") && str[4] >= '1' && str[4] <= '6') {
        // The name test accepts exactly rose1 to rose6. These clips sit inside plant1, hence
        // partOf, and they can be pressed before their harvest is asked for, hence the check of
        // the request.
        if (nextAction != "pickRose") return;
        picked = partOf("plant1", str);
        // storyTick starts each bloom on frame 2, so a rose that is still opening is refused.
        if (picked && picked->currentFrame() != 1) return;
        twin = "Drose";
        handFrame = 1;
    } else {
        return;
    }
    // The hand changes only after a successful pick-up; tools leave handFrame at 0 and keep the
    // hand as it is.
    if (pickUp(picked, part(twin)) && handFrame > 0) hand(handFrame);
}

void Step2_Kelvarn::showPicked(rt::MovieClip& picked, bool shown) {
    // bucket1 is not hidden like the other things: it steps one frame on when a bucket is taken
    // and one frame back when it is returned.
    if (picked.name() != "bucket1") {
        picked.setVisible(shown);
    } else if (shown) {
        picked.prevFrame();
    } else {
        picked.nextFrame();
    }
}

// Handles presses whose meaning depends on the stage. "hit1" exists in several placements and
// "pickMe" occurs twice, so each case checks the name, the request and the pos flag together. A
// true result means the press is used up.
bool Step2_Kelvarn::lifts() {
    if (!requestOpen()) return false;
    if (str == "hit" && nextAction == "putMeNearTable" && pos1) {
        liftHeroine("baby", pos1, -300, 609.85, 117.35, 7, "hitPlaceBaby31");
    } else if (str == "hit1" && nextAction == "makeMeStandOnSand" && pos3) {
        liftHeroine("baby3", pos3, -500, 457.3, 133.05, 8, "hitPlace1");
    } else if (str == "hit1" && nextAction == "pickMe" && pos4) {
        liftHeroine("baby2", pos4, -500, 202.2, 88.7, 2, "hitPlace");
    } else if (str == "hit1" && nextAction == "pickMe" && pos3) {
        liftHeroine("baby3", pos3, -500, 200, 92.7, 2, "hitPlace");
    } else if (str == "hit1" && nextAction == "putMeNearTable" && pos2) {
        liftHeroine("baby1", pos2, -500, 524.05, 102.2, 7, "hitPlace1");
    } else if (str == "hitItem" && nextAction == "putJar" && itemCount == kInsects) {
        auto twin = part("Djar");
        if (!twin) return false;
        // Frame 2 marks the twin as the full jar, which dropTests requires before it accepts the
        // jar back.
        twin->gotoAndStop(2);
        attachToPointer(twin);
        closeBubble();
        hand(3);
        setLabel("baby1", "normal");
        // Reset after the jar's last label is gone, so the next container starts empty.
        itemCount = 0;
        if (auto jar = part("jar")) {
            jar->gotoAndStop(2);
            jar->setVisible(true);
            // Half transparent, the jar is a ghost marking where to drop; dropTests makes it solid
            // again.
            jar->setAlpha(0.5);
            jar->setMouseEnabled(true);
        }
    } else if (str == "hitItem" && nextAction == "pickTomatoBucket" && itemCount == kHarvest) {
        // The twin's frame records the contents: 2 for tomatoes, 3 for brinjals, 4 for roses.
        // dropTests reads it back to choose the table bucket.
        liftFull("Dbucket1", 2, "baby1", "Fbucket3");
        hand(4);
    } else if (str == "hitItem" && nextAction == "pickBrinjalBucket" && itemCount == kHarvest) {
        liftFull("Dbucket1", 3, "baby1", "Fbucket1");
    } else if (str == "hitItem" && nextAction == "pickRoseBucket" && itemCount == kHarvest) {
        liftFull("Dbucket1", 4, "baby4", "Fbucket2");
    } else if (str == "pipe" && nextAction == "givePipe" && pos2 && part("pipe") && part("pipe")->currentFrame() == 1) {
        // Leaving frame 1 makes this a one-time step, since a second press fails the frame test
        // above.
        part("pipe")->gotoAndStop(2);
        enable("jar", true);
        closeBubble();
        setLabel("baby1", "dropWater");
    } else {
        return false;
    }
    return true;
}

// Swaps the placement clip for the carried twin. The twin is looked up first, so if it is missing
// no flag, clip or bubble changes. flagOfPlace refers to one of the pos members, and clearing it
// leaves her nowhere until a drop sets the next one.
void Step2_Kelvarn::liftHeroine(std::string_view placementName, bool& flagOfPlace, double x, double bubbleX,
                                double bubbleY, int handFrame, std::string_view dropPlace) {
    auto twin = part("Dbaby");
    if (!twin) return;
    if (auto baby = part(placementName)) {
        baby->setVisible(false);
        // Moves the hidden clip off the stage as well, away from the press tests.
        baby->setX(x);
    }
    flagOfPlace = false;
    attachToPointer(twin);
    closeBubble();
    moveBubble(bubbleX, bubbleY);
    hand(handFrame);
    enable(dropPlace, true);
}

// Lifts a full bucket and shows its ghost on the table at half alpha. That alpha matters:
// dropTests takes a bucket at 1 or more as already delivered.
void Step2_Kelvarn::liftFull(std::string_view twinName, int twinFrame, std::string_view placementName,
                             std::string_view tableBucket) {
    auto twin = part(twinName);
    if (!twin) return;
    twin->gotoAndStop(twinFrame);
    attachToPointer(twin);
    closeBubble();
    setLabel(placementName, "normal");
    itemCount = 0;
    if (auto bucket = part(tableBucket)) {
        bucket->setVisible(true);
        bucket->setAlpha(0.5);
    }
    enable("hitTable", true);
}

// --- Drops, a twin being carried

bool Step2_Kelvarn::dropTests() {
    // Each branch matches the twin, the target and the request, so a twin over the wrong place
    // simply stays in hand. The twin is removed early in a branch, after its conditions have been
    // read.
    if (carrying("Dbaby") && over("hitPlaceBaby31") && nextAction == "putMeNearTable") {
        putOnPlacement3();
    } else if (carrying("Dbaby") && over("hitPlace1") && nextAction == "makeMeStandOnSand") {
        pos4 = true;
        updateScoreBar();
        enable("hitPlace1", false);
        removeDragObject();
        if (auto baby = part("baby2")) {
            baby->setVisible(true);
            baby->setMouseEnabled(true);
            baby->setPosition(kPlacement4.x, kPlacement4.y);
        }
        enableIn("baby2", "hit1", true);
        setLabel("baby2", "normal");
        moveBubble(496.35, 115.05);
        moodClockOn();
        hand(1);
        setRequest("giveWater");
    } else if (carrying("Dbaby") && over("hitPlace") && nextAction == "pickMe") {
        hand(1);
        updateScoreBar();
        removeDragObject();
        moveBubble(215.5, 115.45);
        // "pickMe" is answered twice. Before the milk milkCount is 0 and she lands at placement 2
        // among the insects; afterwards it is above 0 and she lands at placement 5 for the roses.
        if (milkCount > 0) {
            pos5 = true;
            enable("hitPlace", false);
            enable("hitPlace1", false);
            // Clears the old clip away, because the two spots nearly overlap: x is 346.65 against
            // 390.6 at the same height.
            if (auto baby = part("baby1")) baby->setX(-300);
            if (auto baby = part("baby4")) {
                baby->setVisible(true);
                baby->setMouseEnabled(true);
                baby->setPosition(kPlacement5.x, kPlacement5.y);
            }
            enableIn("baby4", "hit1", true);
            setLabel("baby4", "normal");
            moodClockOn();
            setRequest("giveBucket");
        } else {
            pos2 = true;
            enable("hitPlace", false);
            if (auto baby = part("baby1")) {
                baby->setVisible(true);
                baby->setMouseEnabled(true);
                baby->setPosition(kPlacement2.x, kPlacement2.y);
            }
            enableIn("baby1", "hit1", true);
            // No request is set in this branch; shockDone opens "givePestiside" when the shock
            // animation ends.
            setLabel("baby1", "shocking");
            moodClockOn();
        }
    } else if (carrying("Djar") && dragObject->currentFrame() == 2 && over("jar") && nextAction == "putJar") {
        removeDragObject();
        updateScoreBar();
        if (auto jar = part("jar")) jar->setAlpha(1);
        hand(1);
        moodClockOn();
        setLabel("baby1", "normal");
        // Undoes the swap made when the jar was filled: her body takes presses again and the
        // container does not.
        enableIn("baby1", "hitItem", false);
        enableIn("baby1", "hit1", true);
        setRequest("givePipe");
        enable("pipe", true);
        return true;  // the press ends here: the jar is not picked up again
    } else if (carrying("Dbucket1") && dragObject->currentFrame() > 1 && over("hitTable") &&
               nextAction.find("pick") != std::string::npos) {
        // Read now, because bucketOnTable and finalSuccess remove the twin and set it back to
        // frame 1.
        const int frame = dragObject->currentFrame();
        auto opaque = [this](std::string_view bucket) {
            auto b = part(bucket);
            return b && b->alpha() >= 1;
        };
        if (frame == 2 && nextAction == "pickTomatoBucket" && !opaque("Fbucket3")) bucketOnTable("Fbucket3");
        else if (frame == 3 && nextAction == "pickBrinjalBucket" && !opaque("Fbucket1")) bucketOnTable("Fbucket1");
        else if (frame == 4 && nextAction == "pickRoseBucket" && !opaque("Fbucket2")) finalSuccess();
    } else if (carrying("Dtomato") && nextAction == "pickTomato" && requestOpen() && pos2 && !isPutting &&
               (str == "hit1" || str == "hitItem")) {
        // isPutting keeps a second item out while the first is still being put in. str is tested
        // so that the press has to land on her or on the container.
        collect("baby1", "tomatoAnim");
    } else if (carrying("Dbrinjle") && nextAction == "pickBrinjal" && requestOpen() && pos2 && !isPutting &&
               (str == "hit1" || str == "hitItem")) {
        collect("baby1", "brinjalAnim");
    } else if (carrying("Drose") && nextAction == "pickRose" && requestOpen() && pos5 && !isPutting &&
               (str == "hit1" || str == "hitItem")) {
        collect("baby4", "roseAnim");
    } else if (carrying("Dinsect") && over("hitPut")) {
        showHand = false;
        removeDragObject();
        hand(1);
        // Dragging and the hand stay off during the jar animation; checkInsectDone switches both
        // on again.
        canDrag = false;
        showMouse();
        setLabel("baby1", "jarAnim");
        isWaiting = true;
        waitingTime = 0;
    }
    // A twin that none of the special targets took is tried as an ordinary hand-over.
    if (dragObject) handOvers();
    return false;
}

void Step2_Kelvarn::putOnPlacement3() {
    pos3 = true;
    hand(1);
    updateScoreBar();
    enable("hitPlaceBaby31", false);
    removeDragObject();
    if (auto baby = part("baby3")) {
        baby->setVisible(true);
        baby->setPosition(kPlacement3.x, kPlacement3.y);
        baby->setMouseEnabled(true);
    }
    enableIn("baby3", "hit1", true);
    setLabel("baby3", "normal");
    moodClockOn();
    // Both vegetable buckets are on the table only on the second visit, which asks for milk; the
    // first visit asks for the lollipop.
    if (shows("Fbucket1") && shows("Fbucket3")) {
        moveBubble(609.85, 147.35);
        setRequest("giveMilk");
    } else {
        setRequest("giveLolly");
    }
}

// Ends a vegetable harvest and chooses the next stage from the bucket just placed: Fbucket3 leads
// to the brinjal bucket, Fbucket1 back to the table for the milk.
void Step2_Kelvarn::bucketOnTable(std::string_view tableBucket) {
    removeDragObject();
    // Frame 1 means empty. Without this the next bucket picked up would still count as full and
    // giveBucket would refuse it.
    if (auto twin = part("Dbucket1")) twin->gotoAndStop(1);
    hand(1);
    setLabel("baby1", "normal");
    enableIn("baby1", "hitItem", false);
    enableIn("baby1", "hit1", true);
    if (auto bucket = part(tableBucket)) bucket->setAlpha(1);
    updateScoreBar();
    moodClockOn();
    enable("hitTable", false);
    if (tableBucket == "Fbucket3") {
        flag = 2;
        setRequest("giveBucket");
    } else {
        // The brinjal bucket scores once, like every other request.
        flag = 3;
        itemCount = 0;
        setRequest("putMeNearTable");
        if (auto bird = part("bird")) bird->gotoAndPlay(2);
        playEffects("birdAppear");
    }
}

// Ends the chain after the rose bucket. Dragging and the pause button go off, crying sounds stop
// before the laugh starts, and the "laugh" label together with isHappy lets happyRule show the
// level-up.
void Step2_Kelvarn::finalSuccess() {
    showHand = false;
    removeDragObject();
    canDrag = false;
    if (auto h = object("bigHand")) h->setX(-300);
    showMouse();
    enable("btnPause", false);
    updateScoreBar();
    hand(1);
    if (auto twin = part("Dbucket1")) twin->gotoAndStop(1);
    playEffects("stopSob");
    playEffects("stopCry");
    setLabel("baby4", "laugh");
    playEffects("laugh");
    endGame = true;
    fillBar();
    if (auto bucket = part("Fbucket2")) bucket->setAlpha(1);
    isWaiting = false;
    isHappy = true;
}

// Starts the put-in animation and blocks further dragging. The item is not counted here but in
// collected, when the animation ends.
void Step2_Kelvarn::collect(std::string_view placementName, std::string_view label) {
    canDrag = false;
    hand(1);
    removeDragObject();
    isPutting = true;
    setLabel(placementName, label);
}

// A pure test that changes nothing. placed is the pos flag of the placement, so a clip she has
// left cannot accept a tool.
bool Step2_Kelvarn::handOver(std::string_view twin, std::string_view request, std::string_view placementName,
                             std::string_view hitArea, bool placed) {
    return carrying(twin) && nextAction == request && placed && requestOpen() && overIn(placementName, hitArea);
}

bool Step2_Kelvarn::handOvers() {
    struct Row {
        std::string_view twin, request, label, effect;
        int place;  // 1 to 5
    };
    // One row for each plain tool chore. A row is chosen by twin, request and place together:
    // "giveWater" appears for places 1 and 4 with different animations. An empty effect plays no
    // sound.
    static constexpr std::array<Row, 11> kRows{{
        {"Dshowel", "giveShowel", "digging", "sand", 1},
        {"Dshowel", "giveShowel1", "againDigging", "", 1},
        {"Dseed2", "giveSeed", "dropSeed", "", 1},
        {"Dspade", "giveSpade", "pressingSoil", "", 1},
        {"Dwater", "giveWater", "wateringPlant", "", 1},
        {"Dwater", "giveWater", "wateringPlants", "", 4},
        {"Dfertilizer", "giveFertilizer", "dropFertilizer", "", 1},
        {"Drattle", "giveRattle", "rattleAnim", "rattle", 1},
        {"Dlolly", "giveLolly", "lollyAnim", "", 3},
        {"Dmilk", "giveMilk", "milkAnim", "drum", 3},
        {"Dpestiside", "givePestiside", "sprayAnim", "", 2},
    }};
    // Indexed by place - 1: place 4 reads at[3], which is pos4, and placementOf turns it into
    // "baby2".
    const std::array<bool, 5> at{pos1, pos2, pos3, pos4, pos5};
    auto placementOf = [](int place) -> std::string_view {
        switch (place) {
            case 1: return "baby";
            case 2: return "baby1";
            case 3: return "baby3";
            case 4: return "baby2";
            default: return "baby4";
        }
    };
    for (const Row& row : kRows) {
        const std::string_view baby = placementOf(row.place);
        if (!handOver(row.twin, row.request, baby, row.place == 1 ? "hit" : "hit1", at[static_cast<std::size_t>(row.place - 1)]))
            continue;
        // The request is not advanced here; the callback of the animation started below does that.
        removeDragObject();
        setLabel(baby, row.label);
        if (!row.effect.empty()) playEffects(row.effect);
        closeBubble();
        waitingTime = 0;
        isWaiting = true;
        return true;
    }
    // The jar has no put-in animation, so the step completes at once. The bubble stays open and
    // only its hint changes, which is why nextAction is set directly and the trace event is sent
    // from here.
    if (handOver("Djar", "giveJar", "baby1", "hit1", pos2)) {
        removeDragObject();
        setLabel("baby1", "jarNormal");
        isWaiting = false;
        updateScoreBar();
        nextAction = "collectInsect";
        if (auto* rt = rt::Runtime::current()) rt->trace().emit("request", nextAction);
        if (auto hint = partOf("bubble", "hint")) hint->gotoAndStop(nextAction);
        for (const auto& insect : arr1) enable(insect, true);
        enable("hitPut", true);
        return true;
    }
    const bool emptyBucket = carrying("Dbucket1") && dragObject->currentFrame() == 1;
    // flag decides which harvest the empty bucket starts: 1 labels her for tomatoes and makes arr2
    // pickable, 2 does the same for brinjals and arr3.
    if (emptyBucket && handOver("Dbucket1", "giveBucket", "baby1", "hit1", pos2) && (flag == 1 || flag == 2)) {
        removeDragObject();
        setLabel("baby1", flag == 1 ? "tomatoNormal" : "brinjalNormal");
        framesOf(flag == 1 ? arr2 : arr3, 3);
        closeBubble();
        updateScoreBar();
        isWaiting = false;
        setRequest(flag == 1 ? "pickTomato" : "pickBrinjal");
        return true;
    }
    if (emptyBucket && handOver("Dbucket1", "giveBucket", "baby4", "hit1", pos5) && flag == 3) {
        removeDragObject();
        setLabel("baby4", "roseNormal");
        if (auto plant = part("plant1")) plant->gotoAndStop(9);
        closeBubble();
        updateScoreBar();
        isWaiting = false;
        setRequest("pickRose");
        return true;
    }
    return false;
}

// Names the twins with nowhere to return to. Lifting her, the full jar or a full bucket has
// already cleared the pos flag or itemCount, so sending them back would leave that state wrong. An
// empty jar or bucket is still an ordinary tool.
bool Step2_Kelvarn::neverSentBack() const {
    if (!dragObject) return false;
    const std::string& twin = dragObject->name();
    if (twin == "Dbaby" || twin == "Dinsect" || twin == "Dtomato" || twin == "Dbrinjle" || twin == "Drose")
        return true;
    if (twin == "Djar") return nextAction == "putJar";
    if (twin == "Dbucket1") return dragObject->currentFrame() > 1;
    return false;
}

// --- The happy pause and the rose bloom

void Step2_Kelvarn::happyRule() {
    auto labelOf = [this](std::string_view name) {
        auto c = part(name);
        return c ? std::string(c->currentLabel()) : std::string();
    };
    if (pos1 && labelOf("baby") == "happy") {
        setLabel("baby", "normal");
        stopSound(SC::Kelvarn_SOUND_CLAP);
        setRequest("giveFertilizer");
        updateScoreBar();
        moodClockOn();
    } else if (pos2 && labelOf("baby1") == "laugh1") {
        setRequest("giveBucket");
        setLabel("baby1", "normal");
        moodClockOn();
    } else if (pos5 && labelOf("baby4") == "laugh") {
        // Cleared here too, because the return skips the reset at the end.
        isHappy = false;
        happyCnt = 0;
        if (auto panel = object("soundPannel")) panel->setMouseEnabled(false);
        showLevelUp();
        return;
    } else {
        return;
    }
    isHappy = false;
    happyCnt = 0;
}

// Reveals one hidden rose every kRoseTicks calls while plantGrow is set. Six roses take 6 x 20 =
// 120 calls, and the next round, at 140, finds none hidden, stops the growth and asks for
// "pickMe".
bool Step2_Kelvarn::storyTick() {
    if (!plantGrow || ++roseCounter < kRoseTicks) return false;
    roseCounter = 0;
    for (int i = 1; i <= kHarvest; ++i) {
        auto rose = partOf("plant1", "rose" + std::to_string(i));
        if (!rose || rose->visible()) continue;
        rose->setVisible(true);
        rose->gotoAndPlay(2);
        if (i == 2) {
            setLabel("baby2", "laugh");
            playEffects("laugh");
        }
        return true;
    }
    plantGrow = false;
    setRequest("pickMe");
    setLabel("baby2", "normal");
    moodClockOn();
    return true;
}

// Starts the growing scene after the second watering. growUp later puts the sun and the clock
// back, and callFlowers moves the plant on to the blooming.
void Step2_Kelvarn::startGrowth() {
    setLabel("baby2", "normal");
    isWaiting = true;
    if (auto clock = part("clock")) {
        clock->setPosition(343.1, 361.9);
        if (auto h = clock->child<rt::MovieClip>("hand")) h->play();
    }
    if (auto sun = part("sun")) sun->gotoAndStop(2);
    if (auto plant = part("plant1")) plant->gotoAndStop(7);
    playEffects("plant");
}

// --- The clips' callbacks

void Step2_Kelvarn::halfDiggingDone() {
    if (auto plant = part("plant")) plant->nextFrame();
    playEffects("scream");
    setLabel("baby", "afraid");
}

// Crying interrupts the first dig, so "giveShowel" is asked twice: digging, startAgain, the
// rattle, rattleDone, then digging again until diggingDone asks for the seed.
void Step2_Kelvarn::startAgain() {
    show("showel", true);
    setLabel("baby", "crying");
    playEffects("cry");
    isWaiting = false;
    setRequest("giveRattle");
}

// tool is the clip lying in the scene, not its "D" twin; showing it undoes the hiding done when it
// was picked up.
void Step2_Kelvarn::choreDone(std::string_view placementName, std::string_view tool, const std::string& nextRequest) {
    setLabel(placementName, "normal");
    show(tool, true);
    moodClockOn();
    setRequest(nextRequest);
    updateScoreBar();
}

void Step2_Kelvarn::rattleDone() { choreDone("baby", "rattle", "giveShowel"); }

void Step2_Kelvarn::diggingDone() {
    if (auto plant = part("plant")) plant->gotoAndStop(6);
    choreDone("baby", "showel", "giveSeed");
}

void Step2_Kelvarn::seedDropped() {
    if (auto plant = part("plant")) plant->gotoAndStop(7);
    choreDone("baby", "seed2", "giveShowel1");
}

void Step2_Kelvarn::secondDig() { choreDone("baby", "showel", "giveSpade"); }

void Step2_Kelvarn::pressingDone() {
    // The bed changes clips here: "plant" leaves the stage and "plant1" carries all later growth.
    if (auto plant = part("plant")) plant->setX(-300);
    if (auto plant = part("plant1")) plant->gotoAndStop(2);
    choreDone("baby", "spade", "giveWater");
}

// Serves both waterings and tells them apart by the plant's frame: 3 leads to the happy pause,
// after which happyRule asks for fertilizer, and 6 starts the growth.
void Step2_Kelvarn::waterDone() {
    show("water", true);
    updateScoreBar();
    auto plant = part("plant1");
    if (!plant) return;
    if (plant->currentFrame() == 3) {
        plant->nextFrame();
        setLabel("baby", "happy");
        playEffects("clap");
        moodClockOn();
        isHappy = true;
    } else if (plant->currentFrame() == 6) {
        startGrowth();
    }
}

void Step2_Kelvarn::fertilizerDone() {
    if (auto plant = part("plant1")) plant->nextFrame();
    choreDone("baby", "fertilizer", "putMeNearTable");
}

void Step2_Kelvarn::lollyDone() {
    lollyCount = 0;
    choreDone("baby3", "lolly", "makeMeStandOnSand");
}

void Step2_Kelvarn::growUp() {
    if (auto sun = part("sun")) sun->gotoAndStop(1);
    if (auto clock = part("clock")) {
        clock->setX(-300);
        if (auto h = clock->child<rt::MovieClip>("hand")) h->gotoAndStop(1);
    }
}

void Step2_Kelvarn::callFlowers() {
    auto plant = part("plant1");
    if (!plant) return;
    plant->gotoAndStop(8);
    // storyTick looks for hidden roses, so they must all be hidden before plantGrow starts it.
    for (int i = 1; i <= kHarvest; ++i)
        if (auto rose = plant->child<rt::MovieClip>("rose" + std::to_string(i))) rose->setVisible(false);
    plantGrow = true;
}

void Step2_Kelvarn::shockDone() {
    setLabel("baby1", "normal");
    stopSound(SC::Kelvarn_SOUND_SHOCK);
    setRequest("givePestiside");
}

void Step2_Kelvarn::sprayDone() {
    framesOf(arr1, 2);
    playEffects("worms");
    choreDone("baby1", "pestiside", "giveJar");
}

void Step2_Kelvarn::checkInsectDone() {
    setLabel("baby1", "jarNormal");
    ++itemCount;
    // setLabel has just drawn the jar with the old count. For the third insect it shows frame 3,
    // and this call moves it to frame 4.
    syncJar("baby1");
    moodClockOn();
    showHand = true;
    canDrag = true;
    attachHand();
    // The first seven insects stop here with the collecting request still open; the eighth asks
    // for the full jar to be put away.
    if (itemCount != kInsects) return;
    closeBubble();
    updateScoreBar();
    setRequest("putJar");
    enable("hitPut", false);
    // From now on a press must take the jar, not her body.
    enableIn("baby1", "hitItem", true);
    enableIn("baby1", "hit1", false);
}

void Step2_Kelvarn::waterPipeDone() {
    setLabel("baby1", "laugh1");
    playEffects("laugh");
    // Frame 2 is not pickable yet; the vegetables reach frame 3 only when their bucket is given.
    framesOf(arr2, 2);
    framesOf(arr3, 2);
    framesOf(arr4, 2);
    updateScoreBar();
    waitingTime = 0;
    isWaiting = true;
    isHappy = true;
}

// Shared end of the three put-in animations. It counts the item, redraws the bucket and allows
// dragging again; the sixth item asks for the bucket to be carried off and moves the press area to
// it.
void Step2_Kelvarn::collected(std::string_view placementName, std::string_view label, std::string_view nextRequest) {
    setLabel(placementName, label);
    ++itemCount;
    syncJar(placementName);
    moodClockOn();
    isPutting = false;
    canDrag = true;
    if (itemCount != kHarvest) return;
    closeBubble();
    updateScoreBar();
    setRequest(std::string(nextRequest));
    enableIn(placementName, "hitItem", true);
    enableIn(placementName, "hit1", false);
}

void Step2_Kelvarn::checkTomatoDone() { collected("baby1", "tomatoNormal", "pickTomatoBucket"); }
void Step2_Kelvarn::checkBrinjalDone() { collected("baby1", "brinjalNormal", "pickBrinjalBucket"); }
void Step2_Kelvarn::checkRoseDone() { collected("baby4", "roseNormal", "pickRoseBucket"); }

void Step2_Kelvarn::birdGoBack() {
    // The bird leaves only when the milk clip's count is exactly 2, so other calls change nothing.
    if (milkCount != 2) return;
    if (auto bird = part("bird")) bird->play();
    stopSound(SC::Kelvarn_SOUND_TEDDY);
    playEffects("birdAppear");
}

void Step2_Kelvarn::milkDone() {
    stopSound(SC::Kelvarn_SOUND_ANSWER);
    choreDone("baby3", "milk", "pickMe");
    // Follows choreDone, which has just made the milk visible again.
    if (auto milk = part("milk")) milk->nextFrame();
}

}  // namespace fennimar

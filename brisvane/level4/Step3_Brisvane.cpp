/*
 * Runs the level as a chain of requests: a want is named in `nextAction`, `actHintStory` enables
 * its target, `pickDispatch` and `onBabyClick` handle pick-up and drop, and the animation started
 * there ends in a `...Done` callback that sets the next want. Some steps are joined by a happy
 * pause, after which `happyTable` picks the follow-up from the label an actor shows. Planting
 * works through `plantArray`, the spots still to be served, which must be refilled before each new
 * round. `loopCnt` is shared by clip loops, face strokes and timed waits, so it has to be cleared
 * between them.
 */
#include "brisvane/level4/Step3_Brisvane.h"


#include <algorithm>
#include <array>

namespace fennimar {

namespace {

// Bubble places for the three `setRequest` calls: the first hen request, the hen hand-over, and
// the soil request at the bucket. The other requests use `setRequestInPlace`, which takes no
// place.
constexpr BubblePlace kAtHen{709.85, 215.55, 1, 1};
constexpr BubblePlace kAtBed{580.25, 95.35, 1, 1};
constexpr BubblePlace kAtBucket{391.8, 50.75, -1, 1};

// Where a re-carried twin waits until the pointer moves.
constexpr double kSeedBoxX = 571.75, kSeedBoxY = 298.75;
constexpr double kLoadedTrowelX = 650.9, kLoadedTrowelY = 188.55;
constexpr double kEmptyTrowelX = 526.2, kEmptyTrowelY = 355.9;

// The compost ingredients: loose objects taken up and poured into the bucket.
struct Ingredient {
    // The four names follow one ingredient through its step: the request asking for it, the placed
    // object that is pressed, the twin carried on the pointer, and the `bucketBox` label for
    // pouring it. For the salt these are `wantEpsomSalt`, `epsomSalt`, `DepsomSalt` and
    // `saltDrop`.
    std::string_view request;
    std::string_view object;
    std::string_view twin;
    std::string_view bucketLabel;
};

constexpr std::array kIngredients{
    Ingredient{"wantSoilPacket", "soilPacket", "DsoilPacket", "soilDrop"},
    Ingredient{"wantEpsomSalt", "epsomSalt", "DepsomSalt", "saltDrop"},
    Ingredient{"wantTomFertilizer", "tomFertilizer", "DtomFertilizer", "ferDrop"},
};

// The result points into the static table, so it stays valid. Null means the twin is no
// ingredient, which lets `onBabyClick` go on to its next branch.
const Ingredient* ingredientByTwin(std::string_view twin) {
    for (const auto& i : kIngredients)
        if (i.twin == twin) return &i;
    return nullptr;
}
const Ingredient* ingredientByRequest(std::string_view request) {
    for (const auto& i : kIngredients)
        if (i.request == request) return &i;
    return nullptr;
}
bool isIngredient(std::string_view object) {
    return std::any_of(kIngredients.begin(), kIngredients.end(), [&](const auto& i) { return i.object == object; });
}

// Areas that start disabled. A step that needs one enables it, and disables it again once used, so
// that a press cannot reach a later step early.
constexpr std::array<const char*, 13> kHitAreas{
    "hitBabyFace",      "hitBarometer", "hitCultivatorPlace", "hitCultivatorDig", "hitTommatoSeeds",
    "hitBaby1Place",    "hitGlassPlace", "hitDropSeedsArea",  "hitMixBucket",     "hitCanArea",
    "hitAllOver",       "hitBaby2Place", "hitBaby3Place"};

}  // namespace

Step3_Brisvane::Step3_Brisvane() : GardenScene(kSymbol, gardenSettings(4)) {
    setName("step");
    // During construction a virtual call cannot reach a class derived from this one, so this runs
    // the version below, after the base constructor has finished.
    setScreen();
}

// --- Set-up

void Step3_Brisvane::setScreen() {
    beginScreen();
    for (const char* name : {"baby1", "baby2", "baby3", "bird"}) {
        goLabel(name, "blank");
        if (auto c = clip(name)) {
            c->setMouseEnabled(false);
            c->setMouseChildren(false);
        }
    }
    if (auto baby = clip("baby")) baby->setMouseChildren(false);
    show("afterAWeek", false);
    heroine("normal");
    enable("barometerMc", false);
    for (const char* name : {"plantArea", "singleFrRef", "plantAreaTest"}) show(name, false);
    // Frame 2 is the barometer's resting frame; frame 1 is used while its inner `mc` clip zooms.
    if (auto barometer = clip("barometerMc")) barometer->gotoAndStop(2);
}

void Step3_Brisvane::initStory() {
    for (const char* area : kHitAreas) enable(area, false);
    refillSpots();
    enable("leaveWater", false);
    if (auto leave = clip("leaveWater")) leave->setMouseChildren(false);
    itemArrayWatch = {"watchR", "waitingR"};
    // The soil packet is missing on purpose: `checkBabyAct` asks for it first, and `randomMixFer`
    // then draws these two in random order.
    itemArrayMixFer = {"wantEpsomSalt", "wantTomFertilizer"};
}

void Step3_Brisvane::decideFirstAction() { setRequest("clickHen", kAtHen); }

// --- Helpers

void Step3_Brisvane::heroine(std::string_view label) const { goLabel("baby", label); }

bool Step3_Brisvane::shows(std::string_view placement, std::string_view label) const {
    auto c = findChild<rt::MovieClip>(placement);
    // A placement that is not there counts as not showing the label.
    return c && c->currentLabel() == label;
}

void Step3_Brisvane::playFrom(std::string_view name, int frame) const {
    if (auto c = clip(name)) c->gotoAndPlay(frame);
}

void Step3_Brisvane::playFrom(std::string_view name, std::string_view label) const {
    if (auto c = clip(name)) c->gotoAndPlay(label);
}

void Step3_Brisvane::carry(std::string_view twin, int frame) {
    // The frame is state as well as looks: for `Dtrowel`, frame 1 is the empty trowel and 2 the
    // loaded one, and `onBabyClick` reads it to choose the step.
    if (auto c = findChild<rt::MovieClip>(twin)) c->gotoAndStop(frame);
    attachTwin(twin);
}

void Step3_Brisvane::carryAt(std::string_view twin, int frame, double x, double y) {
    carry(twin, frame);
    // The position is set just when this twin really is the one being carried; otherwise
    // `dragObject` could be null or another object.
    if (carrying(twin)) dragObject->setPosition(x, y);
}

// Calls come in pairs: the first when she is given the hen, the second in `henGoesOutDone`, which
// restores the child order. An extra or lost call would leave the two layered the wrong way round.
void Step3_Brisvane::swapBabyAndCultivator() {
    auto baby = part("baby");
    auto cultivator = part("cultivator");
    if (baby && cultivator) swapChildren(baby.get(), cultivator.get());
}

void Step3_Brisvane::refillSpots() {
    plantArray.clear();
    // Spots are named `plant1` up to `plant` plus `kSpots`. A missing one is skipped, but the
    // round counters still wait for `kSpots` finished spots.
    for (int i = 1; i <= kSpots; ++i)
        if (auto spot = clip("plant" + std::to_string(i))) plantArray.push_back(spot);
}

// Reaches just the spots still in `plantArray`, so those already served in this round keep their
// look.
void Step3_Brisvane::spotsTo(std::string_view label) const {
    for (const auto& spot : plantArray) spot->gotoAndStop(label);
}

// Looks the spots up by name and so also reaches the ones already taken out of `plantArray`.
void Step3_Brisvane::allSpotsTo(std::string_view label) const {
    for (int i = 1; i <= kSpots; ++i) goLabel("plant" + std::to_string(i), label);
}

std::shared_ptr<rt::MovieClip> Step3_Brisvane::pressedSpot(std::string_view blinkLabel) const {
    // A spot must pass three tests: its name equals `str`, it shows the blink label of the current
    // step, and the press is over it. Served spots are no longer in the list, so they cannot be
    // served twice in a round.
    for (const auto& spot : plantArray)
        if (spot->name() == str && spot->currentLabel() == blinkLabel && pressedOver(str)) return spot;
    return nullptr;
}

void Step3_Brisvane::serveSpot(const std::shared_ptr<rt::MovieClip>& spot, std::string_view animation,
                               std::string_view quiet) {
    // Picking stays locked while the spot's animation plays; the callback at its end sets
    // `canPick` again.
    canPick = false;
    serveRequest("");
    // Removing the spot first means that later calls of `spotsTo` pass it by. The others go quiet
    // while this one animates.
    std::erase(plantArray, spot);
    spotsTo(quiet);
    spot->gotoAndStop(animation);
}

void Step3_Brisvane::idleUnlessIdle(std::string_view placement) {
    // An actor already at one of the two idle labels is left alone, so that its animation is not
    // cut short by a new draw.
    if (!shows(placement, "watchR") && !shows(placement, "waitingR")) randomWatch();
}

void Step3_Brisvane::startWait(bool& flag) {
    // The wait counts in the shared counter; it starts from 0 whatever a
    // clip left there, so that it always ends.
    loopCnt = 0;
    flag = true;
}

// Called once per tick of `ownDelays`; it returns true a single time per wait. With `frames` at 3
// the count goes 1, 2, 3: false, false, then true, with flag and counter cleared. Two flags set
// together would both advance the one counter, so a wait must end before the next starts.
bool Step3_Brisvane::waitOver(bool& flag, int frames) {
    if (!flag) return false;
    ++loopCnt;
    if (loopCnt < frames) return false;
    loopCnt = 0;
    flag = false;
    return true;
}

// Turns the placed heroine into the carried `Dbaby`. Until `checkBabyAct` sees her dropped in the
// right zone there is no current heroine, which is why `currentBaby` is emptied here and why
// `pressBeforeDrop` tests it for null.
void Step3_Brisvane::pickUpHeroine(std::string_view placement, std::string_view hand, std::string_view dropZone) {
    carry("Dbaby");
    if (auto c = clip(placement)) {
        c->gotoAndStop("blank");
        c->setMouseEnabled(false);
        c->setMouseChildren(false);
    }
    closeBubble();
    isWaiting = true;
    waitingTime = 0;
    currentBaby.reset();
    hand1Position(hand);
    enable(dropZone, true);
}

// --- The level's own waits

void Step3_Brisvane::ownDelays() {
    // Second half of the barometer zoom: frame 28 of the zoom clip started this wait, and
    // "Zoom_Out" carries it on to `barometerMcDone`.
    if (waitOver(isCan1, kZoomWait)) {
        if (auto barometer = clip("barometerMc"))
            if (auto zoom = barometer->child<rt::MovieClip>("mc")) zoom->gotoAndPlay("Zoom_Out");
    }
    if (waitOver(isCan2, kCardWait)) {
        // While the week card is held, the scene is changed for what follows: the heroine leaves
        // the swing placement `baby3` for `baby`, and the spots take their new look.
        goLabel("baby3", "blank");
        heroine("normal");
        allSpotsTo("startForthNormal");
        goLabel("hwTomBookMc", "5th");
        playFrom("afterAWeek", "playFrm");
    }
    if (waitOver(isCan3, kSwingWait)) {
        // This wait comes first and opens the card at frame 2. The card's frame 5 then starts the
        // `isCan2` wait.
        show("afterAWeek", true);
        playEffects("zoomSound");
        playFrom("afterAWeek", 2);
    }
}

// --- The bubble opens

void Step3_Brisvane::actHintStory() {
    const std::string& id = nextAction;
    if (id == "wantHen") {
        hand1Position("henLbl");
    } else if (id == "wantHandMove") {
        enable("hitBabyFace", true);
    } else if (id == "wantBarometer") {
        enable("hitBarometer", true);
        hand1Position("barometerLbl");
    } else if (id == "wantCultivator") {
        enable("hitCultivatorPlace", true);
        hand1Position("cultivatorLbl");
    } else if (id == "wantTrowel" || id == "wantTrowelMixting") {
        enable("hitCultivatorPlace", true);
        hand1Position("trowelLbl");
    } else if (id == "wantTommatoSeeds") {
        enable("hitTommatoSeeds", true);
        hand1Position("tomSeedsLbl");
    } else if (const auto* ingredient = ingredientByRequest(id)) {
        enable("hitMixBucket", true);
        // The bucket is pointed at just when the ingredient is already in hand. If it is picked up
        // later, `actProp` moves the hint hand, and `glideBackHand` blanks it when the twin goes
        // back.
        if (carrying(ingredient->twin)) hand1Position("mixBucketLbl");
    } else if (id == "wantHandSoil") {
        // Covering with soil has no object to fetch: the blinking spots themselves are pressed,
        // and `pressBeforeDrop` handles it.
        spotsTo("soilBlink");
    } else if (id == "wantWaterCan") {
        enable("hitCanArea", true);
    } else if (id == "wantSwing") {
        hand1Position("dropBaby2NewLbl");
    }
}

void Step3_Brisvane::actProp() {
    if (!bubbleCanAct()) return;
    if (const auto* ingredient = ingredientByTwin(carriedName()); ingredient && nextAction == ingredient->request)
        hand1Position("mixBucketLbl");
}

void Step3_Brisvane::glideBackHand(const std::string& twinName) {
    if (const auto* ingredient = ingredientByTwin(twinName);
        ingredient && nextAction == ingredient->request && bubbleCanAct())
        hand1Position("blank");
}

// --- Presses and moves

void Step3_Brisvane::pressBeforeDrop() {
    // Covering the seeds by hand: a tap on a blinking spot with nothing carried.
    if (dragObject || !currentBaby || currentBaby->name() != "baby2" || nextAction != "wantHandSoil") return;
    auto spot = pressedSpot("soilBlink");
    if (!spot) return;
    // The pointer hand is hidden while the spot plays its own hand animation; `handAnimDone` sets
    // `showHand` again.
    serveSpot(spot, "handAnim", "soilNormal");
    idleUnlessIdle("baby2");
    showHand = false;
    show("bigHand", false);
}

void Step3_Brisvane::moveStory(rt::Event& event) {
    // Stroking the frightened heroine: pointer moves over her face.
    if (!event.target || event.target->name() != "hitBabyFace") return;
    if (dragObject || nextAction != "wantHandMove" || !bubbleCanAct()) return;
    // Each pointer move over the face counts as one stroke. At `kStrokes` the area is disabled, so
    // further moves cannot end the step twice.
    ++loopCnt;
    if (loopCnt < kStrokes) return;
    enable("hitBabyFace", false);
    heroine("normal");
    isWaiting = true;
    updateScoreBar();
    closeBubble();
    playFrom("cloudAnimation", "cloudNormal");
}

void Step3_Brisvane::checkBabyAct() {
    if (nextAction == "pickMeFrBucket" && pressedOver("hitBaby2Place")) {
        // The heroine dropped here continues as `baby2`. `currentBaby` has to point to her before
        // `setRequest`, because the steps at the bucket test for that actor.
        removeDragObject();
        enable("hitBaby2Place", false);
        updateScoreBar();
        hand1Position("blank");
        goLabel("baby2", "normal");
        enable("baby2", true);
        currentBaby = clip("baby2");
        setRequest("wantSoilPacket", kAtBucket);
    } else if (nextAction == "wantSwing" && pressedOver("hitBaby3Place")) {
        removeDragObject();
        enable("hitBaby3Place", false);
        updateScoreBar();
        hand1Position("blank");
        // `currentBaby` is set to `baby3` before the laugh starts, since `happyTable` looks for
        // "laugh" on that actor to begin the wait for the week card.
        canPick = false;
        lastActDone = true;
        currentBaby = clip("baby3");
        enable("baby3", true);
        startHappy("laugh", "laugh");
    }
}

void Step3_Brisvane::onBabyClick() {
    const std::string twin = carriedName();
    if (twin == "Dhen") {
        if (!requestOpen("baby", "wantHen") || !pressedOver("baby")) return;
        serveRequest("");
        // Brings her and the cultivator into the order needed while she holds the hen;
        // `henGoesOutDone` undoes it.
        swapBabyAndCultivator();
        playEffects("henSoundStop");
        playEffects("henTalk");
        heroine("kukduKuAnim");
    } else if (twin == "Dcultivator") {
        if (!requestOpen("baby", "wantCultivator") || !pressedOver("hitCultivatorDig")) return;
        serveRequest("hitCultivatorDig");
        heroine("ExpNormalSit");
        if (auto bird = clip("bird")) bird->gotoAndStop(2);
        playEffects("windowBirdSound");
        show("cultivator", true);
        if (auto cultivator = clip("cultivator")) cultivator->gotoAndStop(2);
        playEffects("digSoilSound");
    } else if (twin == "Dtrowel") {
        auto trowel = findChild<rt::MovieClip>("Dtrowel");
        // One twin serves four steps. A loaded trowel can go just to a blinking spot; an empty one
        // is used for digging, for mixing, or for a refill, depending on the open request.
        const bool loaded = trowel && trowel->currentFrame() == 2;
        if (loaded) {
            if (!currentBaby || currentBaby->name() != "baby2" || nextAction != "fertilizerDroping") return;
            if (auto spot = pressedSpot("fertiBlink")) serveSpot(spot, "dropFertiAnim", "fertiNormal");
        } else if (requestOpen("baby", "wantTrowel") && pressedOver("baby")) {
            serveRequest("");
            show("plantArea", false);
            show("singleFrRef", true);
            heroine("digByTrowel");
        } else if (requestOpen("baby2", "wantTrowelMixting") && pressedOver("hitMixBucket")) {
            serveRequest("hitMixBucket");
            idleUnlessIdle("baby2");
            // Set directly and without a bubble, because the mixing animation leads straight to
            // the spots. `attachObjDone` sets it again, since after a refill it reads
            // `wantFerBusket`.
            nextAction = "fertilizerDroping";
            goLabel("bucketBox", "mixing");
        } else if (requestOpen("baby2", "wantFerBusket") && pressedOver("hitMixBucket")) {
            canPick = false;
            serveRequest("hitMixBucket");
            // Must come before the move to "attachObj", whose clip reads the count on its second
            // frame to set the bucket's fill.
            ++bukCount;
            idleUnlessIdle("baby2");
            goLabel("bucketBox", "attachObj");
        }
    } else if (twin == "DtommBox") {
        // `nextAction` is tested directly because `attachObjectDone` hands back the box for the
        // next seed without setting a new request.
        if (!currentBaby || currentBaby->name() != "baby" || nextAction != "wantTommatoSeeds") return;
        auto spot = pressedSpot("seedsBlink");
        if (!spot) return;
        serveSpot(spot, "dropSeedAnim", "normal");
        idleUnlessIdle("baby");
    } else if (const auto* ingredient = ingredientByTwin(twin)) {
        if (!requestOpen("baby2", ingredient->request) || !pressedOver("hitMixBucket")) return;
        serveRequest("hitMixBucket");
        idleUnlessIdle("baby2");
        goLabel("bucketBox", ingredient->bucketLabel);
    } else if (twin == "Dcan") {
        if (!requestOpen("baby2", "wantWaterCan") || !pressedOver("hitAllOver")) return;
        serveRequest("hitAllOver");
        idleUnlessIdle("baby2");
        // The single spots are blanked so that `plantArea` can show the watering. This works on
        // the full set because `handAnimAllDone` has refilled the list.
        spotsTo("blank");
        show("plantArea", true);
        goLabel("plantArea", "dropCanWater");
    }
}

void Step3_Brisvane::pickDispatch(const std::string& name) {
    if (isIngredient(name)) {
        // The open request is not tested at pick-up. `onBabyClick` compares it with the carried
        // twin, and a mismatch leaves the step unserved.
        attachDragObject();
    } else if (name == "hen") {
        if (requestOpen("baby", "clickHen")) {
            serveRequest("");
            goLabel("hen", "digiging");
        } else if (requestOpen("baby", "wantHen")) {
            goLabel("hen", "blank");
            carry("Dhen");
            hand1Position("blank");
        }
    } else if (name == "hitBarometer") {
        if (!requestOpen("baby", "wantBarometer")) return;
        // Picking is locked for the whole zoom, including the timed wait in it; `barometerMcDone`
        // unlocks it.
        canPick = false;
        serveRequest("hitBarometer");
        heroine("normal");
        if (auto barometer = clip("barometerMc")) {
            // The barometer goes to frame 1 first, then its `mc` child is looked up and started at
            // frame 2, past the frame 1 stop.
            barometer->gotoAndStop(1);
            if (auto zoom = barometer->child<rt::MovieClip>("mc")) zoom->gotoAndPlay(2);
        }
        playEffects("zoomDaysSound");
    } else if (name == "baby") {
        if (requestOpen("baby", "clickMe")) {
            serveRequest("");
            heroine("sitDownAnim");
        } else if (requestOpen("baby", "standUp")) {
            serveRequest("");
            heroine("normal");
            // Standing up leads straight to the seeds; no callback lies between the two requests.
            setRequestInPlace("wantTommatoSeeds");
        } else if (requestOpen("baby", "pickMeFrBucket")) {
            pickUpHeroine("baby", "dropBaby2Lbl", "hitBaby2Place");
        }
    } else if (name == "baby2") {
        if (requestOpen("baby2", "wantSwing")) pickUpHeroine("baby2", "dropBaby3Lbl", "hitBaby3Place");
    } else if (name == "hitCultivatorPlace") {
        if (requestOpen("baby", "wantCultivator")) {
            // The pattern of the tool steps: close the pick-up area, hide the placed tool, carry
            // its twin, then open the drop area. The placed tool is shown again when its work is
            // done.
            enable("hitCultivatorPlace", false);
            show("cultivator", false);
            carry("Dcultivator");
            enable("hitCultivatorDig", true);
            hand1Position("cultiLbl");
        } else if (requestOpen("baby", "wantTrowel")) {
            enable("hitCultivatorPlace", false);
            show("trowel", false);
            hand1Position("blank");
            carry("Dtrowel", 1);
        } else if (requestOpen("baby2", "wantTrowelMixting")) {
            enable("hitCultivatorPlace", false);
            show("trowel", false);
            carry("Dtrowel", 1);
            enable("hitMixBucket", true);
            hand1Position("mixBucketLbl");
        }
    } else if (name == "hitTommatoSeeds") {
        if (!requestOpen("baby", "wantTommatoSeeds")) return;
        enable("hitTommatoSeeds", false);
        show("tommatoSeedsBox", false);
        carry("DtommBox");
        hand1Position("allOverHitLbl");
        spotsTo("seedsBlink");
    } else if (name == "hitCanArea") {
        if (!requestOpen("baby2", "wantWaterCan")) return;
        enable("hitCanArea", false);
        hand1Position("blank");
        show("can", false);
        carry("Dcan");
        enable("hitAllOver", true);
        hand1Position("allOverHitLbl");
    }
}

// --- Happy pause

void Step3_Brisvane::happyTable() {
    // The label tells which pause has ended, so each one must differ from the others on the same
    // actor. In story order: `laughHen` starts the storm, `laughWorm` the second dig, `laugh1` the
    // swing request, `laugh` the week card, and `clapEnd` the closing laugh.
    if (shows("baby", "laughHen")) {
        endHappyPause();
        isWaiting = true;
        waitingTime = 0;
        heroine("normal");
        playFrom("cloudAnimation", 2);
    } else if (shows("baby", "laughWorm")) {
        endHappyPause();
        // Marks the coming dig as the second one; `digByTrowelDone` then finishes the digging
        // instead of bringing out the worm again.
        isDigging = true;
        show("plantArea", false);
        show("singleFrRef", true);
        heroine("digByTrowel");
    } else if (shows("baby2", "laugh1")) {
        endHappyPause();
        goLabel("baby2", "normal");
        setRequestInPlace("wantSwing");
    } else if (shows("baby3", "laugh")) {
        endHappyPause();
        startWait(isCan3);
    } else if (shows("baby", "clapEnd")) {
        endHappyPause();
        isWaiting = true;
        waitingTime = 0;
        heroine("endLaugh");
        playEffects("laugh");
        // Set by hand after `endHappyPause`, so that the closing laugh counts as a pause too and
        // its end reaches the `endLaugh` branch.
        isHappy = true;
        if (auto bar = clip("gameBar")) bar->gotoAndStop(100);
        endFlag = true;
    } else if (shows("baby", "endLaugh")) {
        levelEndRow();
    }
}

// --- Callbacks of the first half

void Step3_Brisvane::digigingDone() {
    goLabel("hen", "normal1");
    setRequest("wantHen", kAtBed);
}

void Step3_Brisvane::henGoesOutDone() {
    swapBabyAndCultivator();
    startHappy("laughHen", "laugh");
}

void Step3_Brisvane::pirrinScarryDone() {
    heroine("cryingMove");
    playEffects("cry");
    setRequestInPlace("wantHandMove");
}

void Step3_Brisvane::cloudAnimationDone() {
    playEffects("stopCry");
    // The face strokes have left the counter at `kStrokes` or above; without this the thinking
    // clip would end too early.
    loopCnt = 0;
    heroine("barometerThink");
    if (auto baby = clip("baby"))
        if (auto cloud = baby->child<rt::MovieClip>("thinkMc"))
            if (auto hint = cloud->child<rt::MovieClip>("hint")) hint->gotoAndStop("barometer");
}

void Step3_Brisvane::barometerThinkDone() {
    // Ignores a call that arrives after she has left the thinking label, which would otherwise ask
    // for the barometer again.
    if (!shows("baby", "barometerThink")) return;
    if (auto barometer = clip("barometerMc")) barometer->gotoAndStop(2);
    heroine("normal");
    setRequestInPlace("wantBarometer");
}

void Step3_Brisvane::barometrNormalDone() { startWait(isCan1); }

void Step3_Brisvane::barometerMcDone() {
    if (auto barometer = clip("barometerMc")) {
        barometer->gotoAndStop(2);
        barometer->setMouseEnabled(false);
    }
    canPick = true;
    heroine("hurrayAnim1");
    playEffects("babyHurray");
}

void Step3_Brisvane::hurrayAnimDone() {
    // One callback serves two cheers. `hurrayAnim` on `baby2` follows the fertilizer and leads to
    // covering with soil, while `hurrayAnim1` on `baby` follows the barometer.
    if (shows("baby2", "hurrayAnim")) {
        goLabel("baby2", "normal");
        setRequestInPlace("wantHandSoil");
    } else if (shows("baby", "hurrayAnim1")) {
        heroine("suitableTalk");
    }
}

void Step3_Brisvane::suitableTalkDone() {
    heroine("normal");
    setRequestInPlace("clickMe");
}

void Step3_Brisvane::sitDownAnimDone() {
    if (!shows("baby", "sitDownAnim")) return;
    heroine("ExpNormalSit");
    setRequestInPlace("wantCultivator");
}

void Step3_Brisvane::cultivatorDone() {
    playEffects("digSoilSoundStop");
    show("plantAreaTest", false);
    show("plantArea", true);
    if (auto cultivator = clip("cultivator")) cultivator->gotoAndStop(1);
    setRequestInPlace("wantTrowel");
}

void Step3_Brisvane::digByTrowelDone() {
    // In the first dig this can be called again on later passes until the worm's clip changes her
    // label. `loopCnt` stays raised here and is cleared in `birdGoOutWormDone`, before the second
    // dig counts.
    if (!isDigging) {
        playFrom("worm", 2);
        return;
    }
    // Cleared for the beetle scare, which counts its passes from zero.
    loopCnt = 0;
    spotsTo("normal");
    show("trowel", true);
    if (auto trowel = clip("trowel")) trowel->gotoAndStop(1);
    heroine("ExpNormalSit");
    playFrom("beetleMc", 2);
    show("plantArea", false);
    show("singleFrRef", false);
}

void Step3_Brisvane::birdGoOutWormDone() {
    loopCnt = 0;
    startHappy("laughWorm", "laugh");
}

void Step3_Brisvane::bettleRemoveDone() {
    heroine("ExpNormalSit");
    playFrom("beetleMc", "flyLoop");
}

void Step3_Brisvane::flyLoopDone() { setRequestInPlace("standUp"); }

// --- Callbacks of the second half

void Step3_Brisvane::attachObjectDone() {
    // Counts finished seed animations. The call for the last spot ends the round at once, so no
    // box is handed back and nothing blinks.
    ++dropSeedCount;
    if (dropSeedCount >= kSpots) {
        dropSeedsDone();
        return;
    }
    carryAt("DtommBox", 1, kSeedBoxX, kSeedBoxY);
    canPick = true;
    spotsTo("seedsBlink");
}

void Step3_Brisvane::dropSeedsDone() {
    // Planting has emptied the list, so it is filled again for the fertilizer round. The spots
    // then refuse the mouse until `attachObjDone` opens them.
    refillSpots();
    for (const auto& spot : plantArray) spot->setMouseEnabled(false);
    heroine("normal");
    dropSeedCount = 0;
    show("tommatoSeedsBox", true);
    canPick = true;
    closeBubble();
    setRequestInPlace("pickMeFrBucket");
}

void Step3_Brisvane::soilDropDone() {
    if (auto soil = clip("soilPacket")) {
        soil->setMouseEnabled(false);
        soil->gotoAndStop(2);
        soil->setVisible(true);
    }
    goLabel("baby2", "normal");
    randomMixFer();
}

void Step3_Brisvane::saltDropDone() {
    enable("epsomSalt", false);
    show("epsomSalt", true);
    goLabel("baby2", "normal");
    randomMixFer();
}

void Step3_Brisvane::ferDropDone() {
    enable("tomFertilizer", false);
    show("tomFertilizer", true);
    goLabel("baby2", "normal");
    randomMixFer();
}

void Step3_Brisvane::randomMixFer() {
    // An empty list means that soil, salt and fertilizer are in the bucket. The counter is zeroed
    // because the thumb animation counts its passes in it.
    if (itemArrayMixFer.empty()) {
        loopCnt = 0;
        playEffects("talkSound");
        goLabel("baby2", "thumbAnim");
        return;
    }
    const std::size_t i = randomIndex(itemArrayMixFer.size());
    // Copied before the erase, which would invalidate a reference. Example: index 1 of two asks
    // for `wantTomFertilizer` and leaves the salt; `ferDropDone` then draws index 0, and
    // `saltDropDone` finds the list empty.
    const std::string next = itemArrayMixFer[i];
    itemArrayMixFer.erase(itemArrayMixFer.begin() + static_cast<std::ptrdiff_t>(i));
    setRequestInPlace(next);
}

void Step3_Brisvane::thumbAnimDone() {
    goLabel("baby2", "normal");
    setRequestInPlace("wantTrowelMixting");
}

void Step3_Brisvane::mixingDone() {
    // The first load takes the same path as a refill but without raising `bukCount`.
    goLabel("bucketBox", "attachObj");
    canPick = true;
}

void Step3_Brisvane::attachObjDone() {
    // The hint hand points to the spots just for the first load; refills skip it.
    if (!hand1PosT) {
        hand1PosT = true;
        hand1Position("allOverHitLbl");
    }
    for (const auto& spot : plantArray) spot->setMouseEnabled(true);
    nextAction = "fertilizerDroping";
    if (auto bucket = clip("bucketBox")) {
        bucket->gotoAndStop("bucketDec");
        // The bucket now shows another label with its own `bukMc`, so the fill level has to be set
        // here as well.
        if (auto fill = bucket->child<rt::MovieClip>("bukMc")) fill->gotoAndStop(bukCount);
    }
    // Frame 2 makes the trowel count as loaded, so the next press serves a spot instead of the
    // bucket.
    carryAt("Dtrowel", 2, kLoadedTrowelX, kLoadedTrowelY);
    canPick = true;
    spotsTo("fertiBlink");
}

void Step3_Brisvane::attachFertObjectDone() {
    // One load serves one spot. Until the last spot is done, the empty trowel comes back and a
    // refill is asked for, which leads through `attachObjDone` to this callback again.
    ++dropFertCount;
    if (dropFertCount >= kSpots) {
        dropFertilizerDone();
        return;
    }
    // The refill: the empty trowel back on the pointer and the bubble shown
    // open at once, with the mood clock running.
    carryAt("Dtrowel", 1, kEmptyTrowelX, kEmptyTrowelY);
    canPick = true;
    goLabel("baby2", "normal");
    nextAction = "wantFerBusket";
    traceRequest(nextAction);
    if (auto bubble = clip("bubble")) bubble->gotoAndStop(10);
    isWaiting = false;
    waitingTime = 0;
}

void Step3_Brisvane::dropFertilizerDone() {
    goLabel("baby2", "normal");
    dropFertCount = 0;
    show("trowel", true);
    canPick = true;
    closeBubble();
    isWaiting = true;
    goLabel("baby2", "hurrayAnim");
    playEffects("babyHurray");
    // The fertilizer round has used up the list; `wantHandSoil` needs it full again to make the
    // spots blink.
    refillSpots();
}

void Step3_Brisvane::handAnimDone() {
    // Set before the count is tested, so that the hand also returns after the last spot.
    showHand = true;
    ++handCount;
    if (handCount >= kSpots) {
        handAnimAllDone();
        return;
    }
    canPick = true;
    spotsTo("soilBlink");
}

void Step3_Brisvane::handAnimAllDone() {
    goLabel("baby2", "normal");
    handCount = 0;
    canPick = true;
    closeBubble();
    isWaiting = true;
    goLabel("baby2", "niceThumbAnim");
    playEffects("superbSound");
    // Refilled a last time, so that the watering step can blank the whole bed.
    refillSpots();
}

void Step3_Brisvane::niceThumbAnimDone() {
    goLabel("baby2", "normal");
    setRequestInPlace("wantWaterCan");
}

void Step3_Brisvane::dropCanWaterDone() {
    // Goes by name over the whole bed, bringing back the single spots that were blanked for the
    // watering, while `plantArea` is emptied.
    allSpotsTo("packedSoil");
    goLabel("plantArea", "blank");
    show("can", true);
    startHappy("laugh1", "laugh");
}

void Step3_Brisvane::afterAWeekDone() { startWait(isCan2); }

void Step3_Brisvane::playFrmDone() {
    // She was last current as `baby3`. `happyTable` looks for "clapEnd" on `baby`, so the current
    // heroine is changed before the clap starts.
    currentBaby = clip("baby");
    enable("baby", true);
    show("afterAWeek", false);
    startHappy("clapEnd", "clap");
}

}  // namespace fennimar

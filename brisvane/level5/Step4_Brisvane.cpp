/*
 * Runs the story of the level as a chain of requests, drops and animations. A request held in
 * nextAction opens a hit area in actHintStory, pickDispatch turns a press into a carried twin, and
 * checkBabyAct (for the heroine) or onBabyClick (for objects) accepts the drop. The drop starts an
 * animation whose end callback sets the next request or begins a happy pause, which happyTable
 * resolves from the actors' labels. plantArray and insectArray hold what is left of a running
 * series, and canPick is lowered while a series drop or a month card plays out.
 */
#include "brisvane/level5/Step4_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "runtime/display/Filters.h"

#include <algorithm>
#include <array>

namespace fennimar {

namespace {

// Where the bubble stands, request by request.
constexpr BubblePlace kAtWayIn{563.6, 216.25, -1, -1};
// Stays in force for wantInsectiBot, wantCage and wantTableChair too, because those are set in
// place; moving it moves four requests.
constexpr BubblePlace kFrontOfPlants{436.55, 116.4, 1, 1};
constexpr BubblePlace kAtTable{616.75, 69.4, -1, 1};
constexpr BubblePlace kAmongPlants{383.85, 120.4, 1, 1};
// Set with wantHat and kept by wantPenFrmTable and wantTableChair1. It is placed again after the
// first month card, for wantWaterCan2, wantBasket and wantTommato1.
constexpr BubblePlace kBesideScarecrow{403.55, 116.1, 1, 1};
constexpr BubblePlace kAtTableAgain{616.85, 95.2, -1, 1};

// The can is drawn here when a watering goes on.
constexpr double kCanX = 246.15, kCanY = 280.05;

constexpr int kPlants = 8;
constexpr int kMonthDelay = 25;
constexpr int kWormDelay = 20;

// The full list. plantArray is the working copy that shrinks as plants are served and is refilled
// from here after a watering.
constexpr std::array<const char*, kPlants> kPlantNames{"plant1", "plant2", "plant3", "plant4",
                                                        "plant5", "plant6", "plant7", "plant8"};
constexpr std::array<const char*, 3> kWorms{"warm1", "warm2", "warm3"};
constexpr std::array<const char*, 16> kHitAreas{
    "hitBaby3Place", "hitBabyPlace",  "hitCanArea",      "hitSprayBot",      "hitDropSeedsArea", "hitBaby1Place",
    "hitToyPlace",   "hitBaby2Place", "hitStickPlace",   "hitSticBarPlace",  "hitClothPlace",    "hitHatPlace",
    "hitTopiPlace",  "hitTablePenPlace", "hitJokerFace", "hitBasketPlace"};

// The yellow glow on the worms that can be sprayed.
const rt::GlowFilter kWormGlow{0xFFFF00, 5, 7, 10, 3, 3, false, false};

void stopDirect(int id) {
    if (auto* s = Brisvane::sound()) s->stopSound(id);
}

}  // namespace

Step4_Brisvane::Step4_Brisvane() : GardenScene(kSymbol, gardenSettings(5)) {
    setName("step");
    // A call made in a constructor runs this class's setScreen, not an override in a further
    // subclass.
    setScreen();
}

// --- Set-up

void Step4_Brisvane::setScreen() {
    beginScreen();
    for (const char* actor :
         {"baby", "baby1", "baby2", "baby3", "cow", "monthMsgMc", "faceColorMc", "warm1", "warm2", "warm3"}) {
        goLabel(actor, "blank");
        clickable(actor, false);
    }
    show("plant", false);
    itemArrayWatch = {"watchR", "waitingR"};
    // Filled before plants() below, which walks plantArray and would reach nothing in an empty
    // list.
    plantArray.assign(kPlantNames.begin(), kPlantNames.end());
    insectArray.assign(kWorms.begin(), kWorms.end());
    plants("startForthNormal");
    if (auto baby3 = clip("baby3")) {
        baby3->setMouseEnabled(true);
        baby3->setMouseChildren(false);
    }
    show("faceBar", false);
}

void Step4_Brisvane::initStory() {
    // The areas start closed. actHintStory opens the one where a wanted thing is taken, and the
    // pick-up opens the one where it is to be dropped.
    for (const char* area : kHitAreas) enable(area, false);
    show("tomBucket", false);
    enable("cage", false);
    clickable("leaveWater", false);
}

void Step4_Brisvane::decideFirstAction() {
    goLabel("baby3", "comeInGarden");
    playEffects("disAppearsSound");
}

// --- Small steps

std::string Step4_Brisvane::labelOf(std::string_view name) const {
    // A missing clip gives an empty label, which equals none of the story's labels, so the
    // comparisons simply fail.
    auto c = findChild<rt::MovieClip>(name);
    return c ? std::string(c->currentLabel()) : std::string();
}

// The children stay closed whichever way `enabled` goes, so that a press is reported under the
// placement's own name, the one pickDispatch compares.
void Step4_Brisvane::clickable(std::string_view name, bool enabled) const {
    if (auto c = clip(name)) {
        c->setMouseEnabled(enabled);
        c->setMouseChildren(false);
    }
}

void Step4_Brisvane::frameOf(std::string_view name, int frame) const {
    if (auto c = clip(name)) c->gotoAndStop(frame);
}

void Step4_Brisvane::plants(std::string_view label) const {
    for (const auto& plant : plantArray) goLabel(plant, label);
}

void Step4_Brisvane::plantsClickable(bool enabled) const {
    for (const auto& plant : plantArray) clickable(plant, enabled);
}

// Walks insectArray, so sprayed worms, already erased from it, do not light up again. Turning the
// glow on also makes the worms clickable; turning it off leaves that as it is.
void Step4_Brisvane::glowWorms(bool on) const {
    for (const auto& worm : insectArray)
        if (auto w = part(worm)) {
            w->setFilters(on ? std::vector<rt::GlowFilter>{kWormGlow} : std::vector<rt::GlowFilter>{});
            if (on) clickable(worm, true);
        }
}

// Does nothing when the card is not found in the holder, so the callers that start a card first
// move monthMsgMc to its frame: 1 for msgMc, 2 for msg2Mc.
void Step4_Brisvane::playCard(std::string_view card, int frame) const {
    if (auto month = clip("monthMsgMc"))
        if (auto c = month->child<rt::MovieClip>(card)) c->gotoAndPlay(frame);
}

void Step4_Brisvane::playCard(std::string_view card, std::string_view label) const {
    if (auto month = clip("monthMsgMc"))
        if (auto c = month->child<rt::MovieClip>(card)) c->gotoAndPlay(label);
}

// The label matters beyond the picture: happyTable reads it back to choose the step after the
// pause. A new label needs a branch there, or the story does not go on.
void Step4_Brisvane::happyOn(std::string_view placement, std::string_view label, std::string_view key) {
    goLabel(placement, label);
    playEffects(key);
    isHappy = true;
}

// --- The bubble opens

void Step4_Brisvane::actHintStory() {
    // wantTableChair, wantTommatoPlant and wantTableChair1 have no row because the heroine herself
    // is pressed, and putHeroine has already made her clickable.
    const std::string& id = nextAction;
    if (id == "pickFrontPlace") {
        enable("hitBaby3Place", true);
    } else if (id == "wantWaterCan" || id == "wantWaterCan2") {
        enable("hitCanArea", true);
    } else if (id == "wantInsectiBot") {
        enable("hitSprayBot", true);
    } else if (id == "wantCage") {
        enable("cage", true);
        hand1Position("cageLbl");
    } else if (id == "wantToy" || id == "wantToy1") {
        enable("hitToyPlace", true);
        hand1Position("toyLbl");
    } else if (id == "wantStick") {
        enable("hitStickPlace", true);
        hand1Position("stickLbl");
    } else if (id == "wantClothBody") {
        enable("hitClothPlace", true);
        hand1Position("clothLbl");
    } else if (id == "wantHat") {
        enable("hitHatPlace", true);
        hand1Position("hatLbl");
    } else if (id == "wantPenFrmTable") {
        enable("hitTablePenPlace", true);
        hand1Position("tablPenLbl");
    } else if (id == "wantTommato1") {
        plantsClickable(true);
    }
}

// --- Taking and putting down

void Step4_Brisvane::takeHeroine(std::string_view placement, std::string_view hitArea, std::string_view dropLabel,
                                 std::string_view dropZone) {
    // Empty for the placements that are pressed directly; baby3 is the one taken through a
    // separate area.
    if (!hitArea.empty()) enable(hitArea, false);
    carryAgain("Dbaby", mousePosition().x, mousePosition().y);
    goLabel(placement, "blank");
    if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
    // nextAction keeps its id while she is carried, and checkBabyAct uses that id to choose the
    // drop zone.
    isWaiting = true;
    waitingTime = 0;
    clickable(placement, false);
    // No placement holds her during the carry; putHeroine sets currentBaby again.
    currentBaby.reset();
    hand1Position(dropLabel);
    enable(dropZone, true);
}

bool Step4_Brisvane::putHeroine(std::string_view dropZone, std::string_view placement) {
    // A drop elsewhere changes nothing: the twin is not removed, and the caller returns without
    // setting a new request.
    if (!pressedOver(dropZone)) return false;
    removeDragObject();
    enable(dropZone, false);
    updateScoreBar();
    hand1Position("blank");
    goLabel(placement, "normal");
    currentBaby = clip(placement);
    clickable(placement, true);
    return true;
}

void Step4_Brisvane::takeObject(std::string_view object, std::string_view hitArea, std::string_view twin,
                                int twinFrame) {
    show(object, false);
    enable(hitArea, false);
    // The frame is chosen before the twin is handed over, so the toy appears with the right
    // picture at once: 1 for wantToy, 2 for wantToy1.
    if (auto t = findChild<rt::MovieClip>(twin)) t->gotoAndStop(twinFrame);
    attachTwin(twin);
}

void Step4_Brisvane::checkBabyAct() {
    if (nextAction == "pickFrontPlace") {
        if (!putHeroine("hitBabyPlace", "baby")) return;
        setRequest("wantWaterCan", kFrontOfPlants);
    } else if (nextAction == "wantTableChair") {
        if (!putHeroine("hitBaby1Place", "baby1")) return;
        setRequest("wantToy", kAtTable);
    } else if (nextAction == "wantTommatoPlant") {
        if (!putHeroine("hitBaby2Place", "baby2")) return;
        playEffects("crowSoundStop");
        playEffects("crowFly");
        goLabel("cow", "getOut");
        // No request is set yet. The bubble is just moved into position, and baby2 thinks of the
        // crow until warmThinkDone sets wantStick in place.
        placeBubble(kAmongPlants);
        goLabel("baby2", "crowThink");
        if (auto baby2 = clip("baby2"))
            if (auto think = baby2->child<rt::MovieClip>("thinkMc"))
                if (auto hint = think->child<rt::MovieClip>("hint")) hint->gotoAndStop("crowLbl");
    } else if (nextAction == "wantTableChair1") {
        if (!putHeroine("hitBaby1Place", "baby1")) return;
        setRequest("wantToy1", kAtTableAgain);
    }
}

void Step4_Brisvane::pickDispatch(const std::string& name) {
    if (name == "hitBaby3Place") {
        if (requestOpen("baby3", "pickFrontPlace")) takeHeroine("baby3", name, "dropBabyLbl", "hitBabyPlace");
    } else if (name == "baby") {
        if (requestOpen("baby", "wantTableChair")) takeHeroine("baby", "", "dropBaby1Lbl", "hitBaby1Place");
    } else if (name == "baby1") {
        if (requestOpen("baby1", "wantTommatoPlant")) takeHeroine("baby1", "", "dropBaby2Lbl", "hitBaby2Place");
    } else if (name == "baby2") {
        if (requestOpen("baby2", "wantTableChair1")) takeHeroine("baby2", "", "dropBaby1Lbl", "hitBaby1Place");
    } else if (name == "hitCanArea") {
        // One can area serves both waterings. The blink label given to the plants is the one
        // onBabyClick later demands of the plant under the can, so the two must agree.
        if (requestOpen("baby", "wantWaterCan")) {
            takeObject("can", name, "Dcan");
            hand1Position("blank");
            plants("plant1Blink");
        } else if (requestOpen("baby2", "wantWaterCan2")) {
            takeObject("can", name, "Dcan");
            hand1Position("blank");
            plantsClickable(true);
            plants("plant3Blink");
        }
    } else if (name == "hitSprayBot") {
        if (!requestOpen("baby", "wantInsectiBot")) return;
        takeObject("insecBott", name, "DinsecBott");
        hand1Position("blank");
        // The plants are closed so that they do not take a press meant for a worm; a drop of the
        // bottle counts on a worm's name alone.
        plantsClickable(false);
        glowWorms(true);
    } else if (name == "cage") {
        if (!requestOpen("baby", "wantCage")) return;
        takeObject("cage", "cage", "Dcage");
        enable("hitDropSeedsArea", true);
        hand1Position("dropSeedLbl");
    } else if (name == "hitToyPlace") {
        const bool first = requestOpen("baby1", "wantToy");
        if (!first && !requestOpen("baby1", "wantToy1")) return;
        takeObject("toyMc", name, "Dtoy", first ? 1 : 2);
        hand1Position("blank");
    } else if (name == "hitStickPlace") {
        if (!requestOpen("baby2", "wantStick")) return;
        takeObject("stickBar", name, "DstickBar");
        enable("hitSticBarPlace", true);
        hand1Position("stickDropHorrLbl");
    } else if (name == "hitClothPlace") {
        if (!requestOpen("baby2", "wantClothBody")) return;
        takeObject("cloth", name, "Dcloth");
        enable("hitSticBarPlace", true);
        hand1Position("stickDropLbl");
    } else if (name == "hitHatPlace") {
        if (!requestOpen("baby2", "wantHat")) return;
        takeObject("hat", name, "Dhat");
        enable("hitTopiPlace", true);
        hand1Position("stickHatDropLbl");
    } else if (name == "hitTablePenPlace") {
        if (!requestOpen("baby2", "wantPenFrmTable")) return;
        if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
        enable(name, false);
        attachTwin("Dpen");
        hand1Position("blank");
        goLabel("baby2", "normal");
        isWaiting = true;
        waitingTime = 0;
        frameOf("pen", 2);
        frameOf("faceBar", 6);
        // Taking the pen opens the close-up of the face. Its mc is started from frame 2, and
        // hitJokerFace stays closed until faceColorMcDone reports that the outline is ready.
        clickable("faceColorMc", true);
        show("faceColorMc", true);
        frameOf("faceColorMc", 1);
        if (auto face = clip("faceColorMc"))
            if (auto mc = face->child<rt::MovieClip>("mc")) mc->gotoAndPlay(2);
    } else if (name == "tomBucket") {
        attachDragObject();
    } else if (std::find(kPlantNames.begin(), kPlantNames.end(), name) != kPlantNames.end()) {
        if (!requestOpen("baby2", "wantTommato1")) return;
        if (std::find(plantArray.begin(), plantArray.end(), name) == plantArray.end()) return;
        if (!pressedOver(name) || labelOf(name) != "greenToRed") return;
        carryAgain("Dtommato", mousePosition().x, mousePosition().y);
        enable("hitBasketPlace", true);
        hand1Position("inBasketLbl");
        clickable(name, false);
        goLabel(name, "tomBlank");
        // Once erased, the plant is skipped by the plantsClickable(true) in scoreTomato, so it
        // cannot be picked twice.
        std::erase(plantArray, name);
    }
}

// --- Drops of objects

std::string Step4_Brisvane::runTarget(const std::vector<std::string>& list, std::string_view label) const {
    // Accepts a target when its name equals str, the press is over it and it wears the expected
    // label. Served targets have left the list, so a second drop on one finds nothing. The name is
    // returned by value and so outlives the erase in water and sprayWorm, where a reference into
    // the list would not.
    for (const auto& name : list)
        if (str == name && pressedOver(name) && labelOf(name) == label) return name;
    return {};
}

void Step4_Brisvane::scoreRunDrop(std::string_view placement) {
    // Blocks further picks while the animation runs; nextPlant, sprayAnimDone or the method that
    // closes the series sets canPick again.
    canPick = false;
    serveRequest("");
    const std::string pose = labelOf(placement);
    // If she already watches, her pose is left running instead of a new one being drawn.
    if (pose != "watchR" && pose != "waitingR") randomWatch();
}

void Step4_Brisvane::water(const std::string& plant, std::string_view wateredLabel, std::string_view othersLabel) {
    scoreRunDrop(currentBaby ? currentBaby->name() : std::string());
    goLabel(plant, wateredLabel);
    if (auto p = clip(plant))
        if (auto can = p->child<rt::MovieClip>("canMc")) can->gotoAndPlay(1);
    // Erased before the others are relabelled; otherwise plants() would pull this plant off its
    // watering label, and the callback at the end of the watering might not come.
    std::erase(plantArray, plant);
    plants(othersLabel);
}

void Step4_Brisvane::sprayWorm(const std::string& worm) {
    scoreRunDrop("baby");
    goLabel(worm, "sprayAnim");
    if (auto w = part(worm)) w->setFilters({});
    clickable(worm, false);
    std::erase(insectArray, worm);
}

void Step4_Brisvane::onBabyClick() {
    const std::string twin = carriedName();
    if (twin == "Dcan") {
        // The can, the bottle and the pen are checked with asks, the other twins with requestOpen.
        // The can and the bottle serve several drops on one request, and the pen's bubble went
        // back to frame 1 at the pick-up.
        if (asks("baby", "wantWaterCan")) {
            const std::string plant = runTarget(plantArray, "plant1Blink");
            if (!plant.empty()) water(plant, "dropCan1", "startForthNormal");
        } else if (asks("baby2", "wantWaterCan2")) {
            const std::string plant = runTarget(plantArray, "plant3Blink");
            if (!plant.empty()) water(plant, "dropCan3", "normalInFlwer");
        }
    } else if (twin == "DinsecBott") {
        if (!asks("baby", "wantInsectiBot")) return;
        const std::string worm = runTarget(insectArray, "normal");
        if (!worm.empty()) sprayWorm(worm);
    } else if (twin == "Dcage") {
        if (!requestOpen("baby", "wantCage") || !pressedOver("hitDropSeedsArea")) return;
        serveRequest("hitDropSeedsArea");
        plants("allCageAppears");
        goLabel("baby", "thumbAnim");
        playEffects("superbSound");
    } else if (twin == "Dtoy") {
        const bool first = requestOpen("baby1", "wantToy");
        if ((!first && !requestOpen("baby1", "wantToy1")) || !pressedOver("baby1")) return;
        serveRequest("");
        // The table pictures are hidden while she plays. toyOrangeDone brings both back,
        // toyGreenDone just outSideTable.
        show("outSideTable", false);
        show("toyPart", false);
        goLabel("baby1", first ? "toyOrange" : "toyGreen");
    } else if (twin == "DstickBar") {
        // hitSticBarPlace takes the stick and then the cloth; pickDispatch opens it anew for the
        // second.
        if (!requestOpen("baby2", "wantStick") || !pressedOver("hitSticBarPlace")) return;
        serveRequest("hitSticBarPlace");
        show("faceBar", true);
        frameOf("faceBar", 1);
        goLabel("baby2", "normal");
        setRequestInPlace("wantClothBody");
    } else if (twin == "Dcloth") {
        if (!requestOpen("baby2", "wantClothBody") || !pressedOver("hitSticBarPlace")) return;
        serveRequest("hitSticBarPlace");
        goLabel("baby2", "normal");
        show("faceBar", true);
        frameOf("faceBar", 2);
        setRequest("wantHat", kBesideScarecrow);
    } else if (twin == "Dhat") {
        if (!requestOpen("baby2", "wantHat") || !pressedOver("hitTopiPlace")) return;
        serveRequest("hitTopiPlace");
        show("faceBar", true);
        frameOf("faceBar", 3);
        goLabel("baby2", "normal");
        setRequestInPlace("wantPenFrmTable");
    } else if (twin == "Dpen") {
        if (!asks("baby2", "wantPenFrmTable") || !pressedOver("hitJokerFace")) return;
        auto face = clip("faceColorMc");
        auto outline = face ? face->findChild<rt::MovieClip>("mc") : nullptr;
        // The outline must have reached "endFace". An earlier drop returns before serveRequest, so
        // the request stays as it was and the drop can be tried again.
        if (!outline || outline->currentLabel() != "endFace") return;
        serveRequest("hitJokerFace");
        goLabel("baby2", "normal");
        // Frame 2 starts the colouring stage; faceColorFillDone moves on to frame 3, and
        // zoomOutFaceDone closes the close-up.
        face->gotoAndStop(2);
    } else if (twin == "DtomBucket") {
        if (!requestOpen("baby2", "wantBasket") || !pressedOver("baby2")) return;
        serveRequest("");
        goLabel("baby2", "ExpNormalBasket");
        setRequestInPlace("wantTommato1");
    } else if (twin == "Dtommato") {
        if (!requestOpen("baby2", "wantTommato1") || !pressedOver("hitBasketPlace")) return;
        scoreTomato();
    }
}

// --- The harvest

void Step4_Brisvane::scoreTomato() {
    enable("hitBasketPlace", false);
    hand1Position("blank");
    removeDragObject();
    waitingTime = 0;  // the request stays open until the basket is full
    updateScoreBar();
    // Counted before the pose is set, since the basket clip's script reads tomCount when the pose
    // comes on. When the count goes from 2 to 3, the basket stops on frame 3; it is also set
    // directly below, in case the pose was already showing.
    ++tomCount;
    goLabel("baby2", "ExpNormalBasket");
    std::string basketLabel;
    if (auto baby2 = clip("baby2"))
        if (auto normal = baby2->child<rt::MovieClip>("normalMc"))
            if (auto basket = normal->child<rt::MovieClip>("basket")) {
                basket->gotoAndStop(tomCount);
                basketLabel = basket->currentLabel();
            }
    plantsClickable(true);
    // The harvest ends on a full basket, and also when no ripe plant is
    // left, so that no picture of the basket can leave the child stuck.
    const bool ripeLeft = std::any_of(plantArray.begin(), plantArray.end(),
                                      [this](const std::string& p) { return labelOf(p) == "greenToRed"; });
    // A picked plant has left plantArray, so after the eighth tomato the list is empty, any_of
    // gives false and the harvest ends whatever basketLabel holds, even if a failed lookup left it
    // empty.
    if (basketLabel == "fullBucket" || !ripeLeft) endHarvest();
}

void Step4_Brisvane::endHarvest() {
    if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
    isWaiting = true;
    waitingTime = 0;
    plantsClickable(false);
    canPick = false;
    // "laughEnd" is the label on which happyTable runs levelEndRow, so this pause is the way out
    // of the level.
    happyOn("baby2", "laughEnd", "laugh");
    frameOf("gameBar", 100);
    lastActDone = true;
    endFlag = true;
}

// --- Happy pause and delays

void Step4_Brisvane::endHappyRow() {
    endHappyPause();
    isWaiting = true;
    waitingTime = 0;
}

void Step4_Brisvane::happyTable() {
    // The labels are the state of the story: the placement that wears a listed label decides the
    // step. Each branch but the last moves that placement to another label, so the same step does
    // not run again on the next call.
    const std::string b = labelOf("baby"), b1 = labelOf("baby1"), b2 = labelOf("baby2");
    if (b1 == "laugh") {
        endHappyRow();
        goLabel("baby1", "normal");
        goLabel("cow", "crowCome");
    } else if (b == "clap") {
        endHappyRow();
        goLabel("baby", "waitingAnim");
        for (const char* worm : kWorms) goLabel(worm, "appear");
        // The worms rise during this wait; when it is over, ownDelays shows her fright.
        startDelay(isCan3);
    } else if (b1 == "clap") {
        endHappyRow();
        // Two pauses in a row. endHappyRow comes first, because happyOn raises isHappy again for
        // the second one.
        happyOn("baby1", "laugh1", "laugh");
    } else if (b2 == "clap") {
        endHappyRow();
        happyOn("baby2", "laughTom", "laugh");
    } else if (b == "laughIns") {
        endHappyRow();
        goLabel("baby", "normal");
        setRequestInPlace("wantCage");
    } else if (b2 == "laughTom") {
        endHappyRow();
        goLabel("baby2", "myTommTalking");
    } else if (b1 == "laugh1") {
        endHappyRow();
        goLabel("baby1", "normal");
        goLabel("cow", "crowCome");
    } else if (b1 == "laugh2") {
        endHappyRow();
        goLabel("baby1", "normal");
        // Keeps picks blocked while the card is up; oneMonthMsgDone lifts this. The card is played
        // from frame 2 because its script stops it on frame 1.
        canPick = false;
        clickable("monthMsgMc", true);
        frameOf("monthMsgMc", 1);
        playEffects("zoomDaysSound");
        playCard("msgMc", 2);
    } else if (b2 == "laughEnd") {
        levelEndRow();
    }
}

void Step4_Brisvane::ownDelays() {
    if (delayEnds(isCan1, kMonthDelay)) {
        // The heroine changes placement before the card starts to leave. currentBaby has to move
        // with her, because water takes the name of the watching placement from it.
        goLabel("baby1", "blank");
        goLabel("baby2", "normal");
        clickable("baby2", true);
        currentBaby = clip("baby2");
        playCard("msgMc", "goesOut");
    }
    if (delayEnds(isCan2, kMonthDelay)) {
        goLabel("baby2", "normal");
        clickable("baby2", true);
        currentBaby = clip("baby2");
        // The basket replaces the toy before the second card leaves, ready for wantBasket.
        show("toyMc", false);
        show("tomBucket", true);
        goLabel("hwTomBookMc", "8th");
        playCard("msg2Mc", "goesOut2");
    }
    if (delayEnds(isCan3, kWormDelay)) {
        goLabel("baby", "shockWarm");
        playEffects("shockSound");
    }
}

// --- Callbacks, first half

void Step4_Brisvane::comeInGardenDone() {
    goLabel("baby3", "normal");
    setRequest("pickFrontPlace", kAtWayIn);
}

bool Step4_Brisvane::nextPlant(int& watered, std::string_view blinkLabel) {
    // Counting from 0, the first plant makes watered 1: the can returns to the pointer and the
    // seven plants still in plantArray blink. The eighth makes it 8, and false tells the caller to
    // close the series, with canPick still down.
    if (++watered >= kPlants) return false;
    canPick = true;
    carryAgain("Dcan", kCanX, kCanY);
    plants(blinkLabel);
    return true;
}

void Step4_Brisvane::plant1ComeDone() {
    if (!nextPlant(plant1Count, "plant1Blink")) plant1AllDone();
}

void Step4_Brisvane::plant1AllDone() {
    plant1Count = 0;
    show("can", true);
    canPick = true;
    if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
    waitingTime = 0;
    isWaiting = true;
    // The eighth watering left the list empty. It is refilled because the later plants() calls,
    // from the cages to the flowers, walk it.
    plantArray.assign(kPlantNames.begin(), kPlantNames.end());
    happyOn("baby", "clap", "clap");
}

void Step4_Brisvane::shockWarmDone() {
    goLabel("baby", "tense");
    playEffects("tense");
    setRequestInPlace("wantInsectiBot");
}

void Step4_Brisvane::warmApperDone() {}

void Step4_Brisvane::sprayAnimDone() {
    ++sprayCount;
    // The last spray goes on to sprayAllAnimDone. Before that, canPick and the glow come back for
    // the worms left in insectArray; the bottle was already returned to the pointer at frame 23 of
    // the spray clip.
    if (sprayCount >= Step4_Brisvane::kSprays) {
        sprayAllAnimDone();
        return;
    }
    canPick = true;
    glowWorms(true);
}

void Step4_Brisvane::sprayAllAnimDone() {
    show("insecBott", true);
    canPick = true;
    if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
    waitingTime = 0;
    isWaiting = true;
    happyOn("baby", "laughIns", "laugh");
}

void Step4_Brisvane::thumbAnimDone() {
    goLabel("baby", "normal");
    setRequestInPlace("wantTableChair");
}

void Step4_Brisvane::toyOrangeDone() {
    show("outSideTable", true);
    frameOf("toyPart", 2);
    show("toyPart", true);
    frameOf("toyMc", 2);
    show("toyMc", true);
    happyOn("baby1", "laugh", "laugh");
}

void Step4_Brisvane::crowComeDone() {
    stopDirect(SoundController_Brisvane::SOUND_CROWFLY);
    playEffects("crowSound");
    // The crow lands twice. The first landing, after the orange toy, sets isFirstTime and
    // frightens the heroine; the second, after the green toy, finds the flag set and the crow is
    // scared off instead.
    if (isFirstTime) {
        goLabel("cow", "getScared");
        return;
    }
    isFirstTime = true;
    goLabel("cow", "normal");
    playEffects("tense");
    goLabel("baby1", "shockAnim");
}

void Step4_Brisvane::shockAnimDone() {
    goLabel("baby1", "tense");
    playEffects("tense");
    setRequestInPlace("wantTommatoPlant");
}

// --- Callbacks, second half

void Step4_Brisvane::warmThinkDone() {
    // Drops a call that comes when baby2 is no longer in the thinking pose, which would otherwise
    // set wantStick out of turn.
    if (labelOf("baby2") != "crowThink") return;
    goLabel("baby2", "normal");
    setRequestInPlace("wantStick");
}

void Step4_Brisvane::faceColorMcDone() {
    hand1Position("jokerFaceLbl");
    enable("hitJokerFace", true);
}

void Step4_Brisvane::faceColorFillDone() { frameOf("faceColorMc", 3); }

void Step4_Brisvane::zoomOutFaceDone() {
    frameOf("faceBar", 5);
    goLabel("faceColorMc", "blank");
    clickable("faceColorMc", false);
    goLabel("baby2", "lookAtFace");
}

void Step4_Brisvane::lookAtFaceDone() {
    goLabel("baby2", "hurray");
    playEffects("babyHurray");
}

void Step4_Brisvane::hurrySayDone() {
    // One callback serves two moments. "hurray" follows the finished scarecrow. "hurray1" follows
    // the second watering, and the "greenToRed" it sets is the label pickDispatch asks for before
    // a tomato can be taken.
    const std::string label = labelOf("baby2");
    if (label == "hurray") {
        playEffects("stopLaugh");
        goLabel("baby2", "normal");
        setRequestInPlace("wantTableChair1");
    } else if (label == "hurray1") {
        playEffects("stopLaugh");
        happyOn("baby2", "clap", "clap");
        plants("greenToRed");
    }
}

void Step4_Brisvane::toyGreenDone() {
    show("outSideTable", true);
    frameOf("toyMc", 3);
    show("toyMc", true);
    happyOn("baby1", "clap", "clap");
}

void Step4_Brisvane::getScaredDone() {
    playEffects("crowSoundStop");
    playEffects("crowFly");
    goLabel("cow", "getOut");
    goLabel("baby1", "yesAnimation");
}

void Step4_Brisvane::yesAnimationDone() { happyOn("baby1", "laugh2", "laugh"); }

void Step4_Brisvane::onMnthMsgSee() {
    // The card rests for kMonthDelay frames, after which ownDelays plays it out. The plants take
    // their flowering label meanwhile, so the change is done before the card leaves.
    startDelay(isCan1);
    goLabel("hwTomBookMc", "7th");
    plants("normalInFlwer");
}

void Step4_Brisvane::oneMonthMsgDone() {
    canPick = true;
    clickable("monthMsgMc", false);
    goLabel("monthMsgMc", "blank");
    // Placed without a request, because wantWaterCan2 is later set in place by goesOut2Done and
    // relies on this position.
    placeBubble(kBesideScarecrow);
    goLabel("baby2", "checkSprout");
    playEffects("superbSound");
}

void Step4_Brisvane::checkSproutDone() {
    goLabel("baby2", "normal");
    canPick = false;
    clickable("monthMsgMc", true);
    frameOf("monthMsgMc", 2);
    playEffects("zoomDaysSound");
    playCard("msg2Mc", 2);
}

void Step4_Brisvane::msg2McDone() { startDelay(isCan2); }

void Step4_Brisvane::goesOut2Done() {
    canPick = true;
    clickable("monthMsgMc", false);
    goLabel("monthMsgMc", "blank");
    setRequestInPlace("wantWaterCan2");
}

void Step4_Brisvane::plant3ComeDone() {
    if (!nextPlant(plant3Count, "plant3Blink")) plant3AllDone();
}

void Step4_Brisvane::plant3AllDone() {
    plant3Count = 0;
    show("can", true);
    // Refilled before plantsClickable and before the ripening in hurrySayDone, which both walk the
    // list. The plants then stay closed until actHintStory opens them for wantTommato1.
    plantArray.assign(kPlantNames.begin(), kPlantNames.end());
    plantsClickable(false);
    canPick = true;
    if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
    waitingTime = 0;
    isWaiting = true;
    goLabel("baby2", "hurray1");
    playEffects("babyYppy");
}

void Step4_Brisvane::myTommTalkingDone() { goLabel("baby2", "checkTommato"); }

void Step4_Brisvane::checkTommatoDone() {
    goLabel("baby2", "normal");
    // Answered by carrying tomBucket to baby2; that drop sets wantTommato1, which starts the
    // picking.
    setRequestInPlace("wantBasket");
}

}  // namespace fennimar

/*
 * Tells the story of level 3 as a chain of requests. A request opens the bubble, actHintStory
 * switches on its zone, pickDispatch hands out a twin, and onBabyClick accepts the drop and starts
 * an animation or the next request. Animations come back through the Done callbacks and laughs
 * through happyTable, and both choose what follows. Two shrinking lists give the random part of
 * the order, and their remaining sizes decide when the story branches. The heroine's current label
 * is state too, since requests and happyTable are matched against it.
 */
#include "brisvane/level3/Step2_Brisvane.h"

#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/brisvane/Brisvane.h"

#include <algorithm>
#include <array>

namespace fennimar {

namespace {

// A scaleX of -1 mirrors the bubble for the left side, and a scaleY of -1 turns it upside down at
// the cat.
constexpr BubblePlace kRight{572.8, 93.5, 1, 1};
constexpr BubblePlace kLeft{146.15, 145.95, -1, 1};
constexpr BubblePlace kAtCat{310.75, 441.35, 1, -1};

// One thing the heroine wants on the wagon: its request id, its names as a loose object and as a
// carried twin, the bubble's place, and the picture shown on the wagon once it is delivered.
struct WagonThing {
    std::string_view request;
    std::string_view object;
    std::string_view twin;
    BubblePlace place;
    std::string_view picture;
};

// The spellings differ between columns, as in Dcultivetor and cultivatorMc, so a name cannot be
// derived from its neighbour. Each request here must also be listed in initStory to be drawn.
constexpr std::array kWagon{
    WagonThing{"wantWaterCan", "waterCan", "DwaterCan", kRight, "waterCanMc"},
    WagonThing{"wantCultivetor", "cultivetor", "Dcultivetor", kLeft, "cultivatorMc"},
    WagonThing{"wantTrowel", "trowel", "Dtrowel", kLeft, "trowelMc"},
    WagonThing{"wantFertilizePacket", "tomatoFerti", "DtomatoFerti", kLeft, "fertilizerMc"},
    WagonThing{"wantSoilPacket", "soilPacket", "DsoilPacket", kRight, "soilPacketMc"},
};

// Null means that the request is not for a wagon thing, and callers use that to choose their
// branch. The pointer leads into the constant table and stays valid.
const WagonThing* wagonByRequest(std::string_view request) {
    for (const auto& w : kWagon)
        if (w.request == request) return &w;
    return nullptr;
}
const WagonThing* wagonByTwin(std::string_view twin) {
    for (const auto& w : kWagon)
        if (w.twin == twin) return &w;
    return nullptr;
}

// The request whose own item a returnable twin is.
std::string_view requestOfTwin(std::string_view twin) {
    if (const auto* w = wagonByTwin(twin)) return w->request;
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kOwn{{
        {"DsprayBott", "wantSprayBott"},
        {"DsprayBott1", "wantSprayBott1"},
        {"Dtoy", "wantToy"},
        {"Dcloth", "wantCloth"},
        {"Dshoes", "wantShoes"},
        {"Dgloves", "wantHandGloves"},
        {"DplantProtect", "wantPlantProtected"},
    }};
    for (const auto& [t, r] : kOwn)
        if (t == twin) return r;
    // Twins handed out by a zone or the cat, such as Dcat, end here with an empty result.
    return {};
}

// These can be picked up whatever the request is. Each has a twin of the same name with a D in
// front, for example toy and Dtoy.
constexpr std::array<std::string_view, 12> kLooseObjects{"waterCan", "sprayBott", "toy",   "soilPacket",
                                                         "tomatoFerti", "sprayBott1", "trowel", "cultivetor",
                                                         "cloth",    "shoes",     "gloves", "plantProtect"};

// A missing clip gives an empty string, which equals no label that a caller tests for.
std::string labelOf(const GardenScene& scene, std::string_view name) {
    auto c = scene.findChild<rt::MovieClip>(name);
    return c ? std::string(c->currentLabel()) : std::string();
}

// Removes a random entry and returns it, so nothing is drawn twice until the list is refilled. The
// list must not be empty, because randomIndex needs a size above 0; callers test that first. The
// entry is copied out before the erase destroys it.
std::string draw(std::vector<std::string>& list, int& index) {
    const std::size_t i = GardenScene::randomIndex(list.size());
    index = static_cast<int>(i);
    std::string entry = list[i];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    return entry;
}

}  // namespace

// During construction the call to setScreen runs this class's own version, even if a further
// subclass overrides it.
Step2_Brisvane::Step2_Brisvane() : GardenScene(kSymbol, gardenSettings(3)) {
    setName("step");
    setScreen();
}

void Step2_Brisvane::setScreen() {
    beginScreen();
    // The cat is played by five clips that take turns: cat, cat1, cat2, cat1, cat3, cat1 and at
    // last cat4. A handover blanks one clip and sets a label on the next, so all start blank.
    for (const char* cat : {"cat", "cat1", "cat2", "cat3", "cat4"}) {
        goLabel(cat, "blank");
        if (auto c = clip(cat)) {
            c->setMouseEnabled(false);
            c->setMouseChildren(false);
        }
    }
    heroine("ExpNormalSeeds");
    // The second spray bottle appears when the first is delivered, but it can be taken only after
    // uWantSayDone enables it.
    show("sprayBott1", false);
    enable("sprayBott1", false);
    for (const char* picture : {"seedsMc", "waterCanMc", "cultivatorMc", "trowelMc", "fertilizerMc", "soilPacketMc",
                                "sprayBottMc", "epsomSaltMcQA", "insecticideMc", "cageSetMc"})
        wagonPicture(picture, false);
}

void Step2_Brisvane::initStory() {
    // The zones start off and are switched on by the request or pick that needs them, so an early
    // press finds nothing.
    for (const char* area : {"hitTomSeeds", "hitTrollyPlace", "hitTablePlace", "hitMiddleObject", "hitPlantProtect"})
        enable(area, false);
    // These sizes carry the plot. onBabyClick and happyTable branch when itemArray1 has 3 or 1
    // entries left, which gives two laughs, one for each entry of itemArrayLaugh. Changing the
    // length of a list means revisiting those tests.
    itemArray1 = {"wantWaterCan", "wantCultivetor", "wantTrowel", "wantFertilizePacket", "wantSoilPacket"};
    itemArray2 = {"wantCatySpray", "wantToy"};
    itemArrayLaugh = {"laughR1", "clapR1"};
}

void Step2_Brisvane::heroine(std::string_view label) const { goLabel("baby", label); }

// Moves the heroine to a thinking pose and then picks the picture inside its thought. The move
// comes first so that thinkMc is looked up in the new pose; if it is not there, the picture is
// left alone.
void Step2_Brisvane::think(std::string_view label, std::string_view picture) const {
    auto baby = clip("baby");
    if (!baby) return;
    baby->gotoAndStop(label);
    if (auto mc = baby->child<rt::MovieClip>("thinkMc"))
        if (auto hint = mc->child<rt::MovieClip>("hint")) hint->gotoAndStop(picture);
}

void Step2_Brisvane::wagonPicture(std::string_view name, bool shown) const {
    if (auto wagon = clip("mainTrolly"))
        if (auto picture = wagon->child<rt::DisplayObject>(name)) picture->setVisible(shown);
}

void Step2_Brisvane::impatienceOff() {
    // True means that the impatience clock is off.
    isWaiting = true;
    waitingTime = 0;
}

void Step2_Brisvane::decideFirstAction() { think("thinkWagon", "boxSee"); }

// --- Random orders

void Step2_Brisvane::randomOrder() {
    // With all wagon things drawn, the random part is over and the fixed run from the salt packet
    // to the cage begins.
    if (itemArray1.empty()) {
        setRequest("wantSaltPacket", kLeft);
        return;
    }
    nextOrder = draw(itemArray1, m1);
    // An id without a row in kWagon would be used up here without setting a request, and the story
    // would stand still.
    if (const auto* w = wagonByRequest(nextOrder)) setRequest(nextOrder, w->place);
}

void Step2_Brisvane::randomOrder2() {
    // Once the cat and toy episodes are both spent, the story returns to the last wagon thing.
    // That leaves itemArray1 empty, so the delivery after it leads to the salt packet.
    if (itemArray2.empty()) {
        randomOrder();
        return;
    }
    nextOrder1 = draw(itemArray2, m2);
    if (nextOrder1 == "wantCatySpray") {
        // setScreen turned the cat's pointer input off, and this request is answered by pressing
        // the cat itself.
        enable("cat1", true);
        setRequest("wantCatySpray", kAtCat);
    } else {
        // The toy is not requested yet; lookAtToyDone does that when the heroine has finished
        // looking.
        heroine("lookAtToy");
    }
}

void Step2_Brisvane::randomLaugh() {
    if (itemArrayLaugh.empty()) return;
    nextOrder2 = draw(itemArrayLaugh, m3);
    if (nextOrder2 == "laughR1") startHappy("laughR1", "laugh");
    else startHappy("clapR1", "clap");
}

// --- The bubble opens

void Step2_Brisvane::actHintStory() {
    // Loose objects can be picked up before they are asked for, so the right twin may already be
    // in hand when the bubble opens. The hint then goes straight to the place where it belongs.
    const std::string& id = nextAction;
    if (id == "wantTomSeeds") {
        enable("hitTomSeeds", true);
        hand1Position("tomSeedsLbl");
    } else if (const auto* w = wagonByRequest(id)) {
        enable("hitTrollyPlace", true);
        if (carrying(w->twin)) hand1Position("trollyLbl");
    } else if (id == "wantSprayBott") {
        enable("hitTablePlace", true);
        if (carrying("DsprayBott")) hand1Position("tableLbl");
    } else if (id == "wantCatySpray") {
        hand1Position("cat1Lbl");
    } else if (id == "wantSprayBott1") {
        if (carrying("DsprayBott1")) hand1Position("babyLbl");
    } else if (id == "wantSaltPacket" || id == "wantBottCat" || id == "wantInsecticide") {
        // Three requests share this zone, and pickDispatch decides by the open request which item
        // it gives.
        enable("hitMiddleObject", true);
    } else if (id == "wantCloth") {
        if (!carrying("Dcloth")) hand1Position("clothLbl");
    } else if (id == "wantPlantProtected") {
        enable("hitPlantProtect", true);
        if (carrying("DplantProtect")) hand1Position("protectPlantLbl");
    } else if (id == "wantCage") {
        // The zone that was the drop target for the plant protection now serves as the place to
        // pick up the cage.
        enable("hitPlantProtect", true);
        hand1Position("protectPlantLbl");
    }
}

void Step2_Brisvane::actProp() {
    // With the bubble still closed there is nothing to hint at, and actHintStory sets the hand
    // when it opens.
    if (!bubbleCanAct()) return;
    const std::string twin = carriedName();
    if (const auto* w = wagonByTwin(twin)) {
        if (nextAction == w->request) hand1Position("trollyLbl");
    } else if (twin == "DsprayBott" && nextAction == "wantSprayBott") {
        hand1Position("tableLbl");
    } else if (twin == "DsprayBott1" && nextAction == "wantSprayBott1") {
        hand1Position("babyLbl");
    } else if (twin == "Dcloth" && nextAction == "wantCloth") {
        // The hand was pointing at the cloth, which is now in hand, so it is cleared.
        hand1Position("blank");
    } else if (twin == "DplantProtect" && nextAction == "wantPlantProtected") {
        hand1Position("protectPlantLbl");
    }
}

void Step2_Brisvane::glideBackHand(const std::string& twinName) {
    // The test for an empty request matters: a twin without a request of its own yields an empty
    // string, which would otherwise equal an empty nextAction.
    if (!bubbleCanAct() || requestOfTwin(twinName) != nextAction || nextAction.empty()) return;
    hand1Position(twinName == "Dcloth" ? "clothLbl" : "blank");
}

// --- Drops

void Step2_Brisvane::onBabyClick() {
    // The name is a copy, so it stays usable after serveRequest has put the twin away. A branch
    // that finds the wrong request, a closed bubble or a press outside its target returns with
    // nothing changed. In the branches that go on to a new request, serveRequest must come first,
    // because it closes the bubble and stops the impatience that setRequest arms.
    const std::string twin = carriedName();
    const bool onWagon = pressedOver("hitTrollyPlace");
    const bool onBaby = pressedOver("baby");
    if (twin == "DEnvolepe") {
        if (!requestOpen("baby", "wantTomSeeds") || !onWagon) return;
        serveRequest("hitTrollyPlace");
        heroine("normal");
        wagonPicture("seedsMc", true);
        goLabel("cat", "jumpFloor");
    } else if (const auto* w = wagonByTwin(twin)) {
        if (!requestOpen("baby", w->request) || !onWagon) return;
        serveRequest("hitTrollyPlace");
        heroine("normal");
        wagonPicture(w->picture, true);
        // The delivered thing left the list when it was drawn, so the five deliveries see 4, 3, 2,
        // 1 and 0 entries. At 3 and 1 the heroine laughs and happyTable carries the story on; at
        // 4, 2 and 0 the next order follows at once.
        if (itemArray1.size() == 3 || itemArray1.size() == 1) randomLaugh();
        else randomOrder();
    } else if (twin == "DsprayBott") {
        if (!requestOpen("baby", "wantSprayBott") || !pressedOver("hitTablePlace")) return;
        serveRequest("hitTablePlace");
        heroine("normal");
        show("sprayBott1", true);
        randomOrder();
    } else if (twin == "DsprayBott1") {
        if (!requestOpen("baby", "wantSprayBott1") || !onBaby) return;
        // The target is the heroine herself, so there is no drop zone to switch off.
        serveRequest("");
        heroine("ExpNormalSpray");
        goLabel("cat1", "jumpToSpray");
    } else if (twin == "Dtoy") {
        if (!requestOpen("baby", "wantToy") || !onBaby) return;
        serveRequest("");
        playEffects("watch");
        heroine("playWithToy");
    } else if (twin == "DsaltPacket") {
        if (!requestOpen("baby", "wantSaltPacket") || !onWagon) return;
        serveRequest("hitTrollyPlace");
        heroine("normal");
        wagonPicture("epsomSaltMcQA", true);
        // Wagon and shadow stay hidden while cat1 plays the crash, until crashedWagonDone shows
        // them again.
        show("mainTrolly", false);
        show("trollyShadow", false);
        goLabel("cat1", "crashedWagon");
    } else if (twin == "Dcat") {
        if (!requestOpen("baby", "wantCaty") || !onBaby) return;
        serveRequest("");
        heroine("ExpNormalCaty");
        setRequest("wantBottCat", kLeft);
    } else if (twin == "DbottleCat") {
        if (!requestOpen("baby", "wantBottCat") || !onBaby) return;
        serveRequest("");
        heroine("cleanCaty");
    } else if (twin == "DbottleTom") {
        if (!requestOpen("baby", "wantInsecticide") || !onWagon) return;
        serveRequest("");  // the wagon's zone stays on until the cage
        wagonPicture("insecticideMc", true);
        heroine("hurrayAnim");
        playEffects("babyHurray");
    } else if (twin == "Dcloth") {
        if (!requestOpen("baby", "wantCloth") || !onBaby) return;
        serveRequest("");
        // The delivered cloth keeps its second look but cannot be taken again.
        if (auto cloth = part("cloth")) cloth->setMouseEnabled(false);
        heroine("ExpNormalDress");
        setRequest("wantShoes", kRight);
    } else if (twin == "Dshoes") {
        if (!requestOpen("baby", "wantShoes") || !onBaby) return;
        serveRequest("");
        heroine("ExpNormalCloth");
        setRequest("wantHandGloves", kRight);
    } else if (twin == "Dgloves") {
        if (!requestOpen("baby", "wantHandGloves") || !onBaby) return;
        serveRequest("");
        startHappy("laughGloves1", "laugh");
    } else if (twin == "DplantProtect") {
        if (!requestOpen("baby", "wantPlantProtected") || !pressedOver("hitPlantProtect")) return;
        serveRequest("hitPlantProtect");
        heroine("seeProtectPlant");
        goLabel("cat1", "inPlantProtect");
    } else if (twin == "Dcage1") {
        if (!requestOpen("baby", "wantCage") || !onWagon) return;
        serveRequest("hitTrollyPlace");
        // This must be set before the closing animations, so that the clock running out during
        // them no longer loses the level.
        lastActDone = true;
        wagonPicture("cageSetMc", true);
        heroine("thumbAnim");
    }
}

// --- Picks and taps

void Step2_Brisvane::pickDispatch(const std::string& name) {
    // Loose objects are picked up without looking at the request. The other names hand something
    // out only while their request is open, so a press at the wrong time does nothing.
    if (std::find(kLooseObjects.begin(), kLooseObjects.end(), name) != kLooseObjects.end()) {
        attachDragObject();
    } else if (name == "hitTomSeeds") {
        if (!requestOpen("baby", "wantTomSeeds")) return;
        enable("hitTomSeeds", false);
        attachTwin("DEnvolepe");
        heroine("normal");
        // Picking up the seeds counts as progress, so the impatience count starts again although
        // the request is still open.
        waitingTime = 0;
        enable("hitTrollyPlace", true);
        hand1Position("trollyLbl");
    } else if (name == "cat1") {
        if (!requestOpen("baby", "wantCatySpray")) return;
        serveRequest("");
        goLabel("cat1", "tryCatchSpray");
        heroine("lookJumpCaty");
    } else if (name == "hitCat1") {
        if (!requestOpen("baby", "wantCaty")) return;
        // The cat leaves its irritated pose here, so its sound is stopped as well.
        if (auto* s = Brisvane::sound()) s->stopSound(SoundController_Brisvane::SOUND_CATYERR);
        if (auto cat = clip("cat1")) {
            // Undoes the opening made in lookJumpCatyDone, so that cat1 is a single press target
            // again.
            cat->setMouseChildren(false);
            cat->gotoAndStop("blank");
        }
        attachTwin("Dcat");
        hand1Position("babyLbl");
    } else if (name == "hitMiddleObject") {
        // The item disappears from its place and the zone goes off in the same step, so it cannot
        // be taken twice.
        if (requestOpen("baby", "wantSaltPacket")) {
            show("saltBox", false);
            enable("hitMiddleObject", false);
            attachTwin("DsaltPacket");
            enable("hitTrollyPlace", true);
            hand1Position("trollyLbl");
        } else if (requestOpen("baby", "wantBottCat")) {
            show("blueBottleMc", false);
            enable("hitMiddleObject", false);
            attachTwin("DbottleCat");
        } else if (requestOpen("baby", "wantInsecticide")) {
            show("medicineBot", false);
            enable("hitMiddleObject", false);
            attachTwin("DbottleTom");
            enable("hitTrollyPlace", true);
            hand1Position("trollyLbl");
        }
    } else if (name == "hitPlantProtect") {
        if (!requestOpen("baby", "wantCage")) return;
        // The caged cat passes from cat1 to cat4, which later laughs along at the end.
        goLabel("cat1", "blank");
        goLabel("cat4", "normal");
        enable("hitPlantProtect", false);
        attachTwin("Dcage1");
        enable("hitTrollyPlace", true);
        hand1Position("trollyLbl");
    }
}

// --- Happy pause

void Step2_Brisvane::happyTable() {
    // The row is chosen by the label the heroine holds when the pause runs out. The label is
    // copied first because the rows move her to another one. Without a matching row the pause is
    // not ended here.
    auto baby = clip("baby");
    if (!baby) return;
    const std::string label(baby->currentLabel());
    if (label == "laugh") {
        endHappyPause();
        heroine("normal");
        impatienceOff();
        randomOrder2();
    } else if (label == "laughCrashCaty") {
        endHappyPause();
        impatienceOff();
        // This pose is used a second time, now leading to the request for the cat.
        // lookJumpCatyDone tells the two uses apart by cat1's label.
        heroine("lookJumpCaty");
    } else if (label == "laughGloves") {
        endHappyPause();
        heroine("ExpNormalGloves");
        // The bubble still stands on the left from wantPlantProtected, so it needs no new place.
        setRequestInPlace("wantCage");
    } else if (label == "laughR1" || label == "clapR1") {
        endHappyPause();
        heroine("normal");
        impatienceOff();
        // randomLaugh runs with 3 or 1 entries left, so these two cases cover it: first the spray
        // bottle, later the cat and toy episodes.
        if (itemArray1.size() == 3) setRequest("wantSprayBott", kRight);
        else if (itemArray1.size() == 1) randomOrder2();
    } else if (label == "laughGloves1") {
        endHappyPause();
        heroine("ExpNormalGloves");
        setRequest("wantPlantProtected", kLeft);
    } else if (label == "endLaugh") {
        levelEndRow();
    }
}

// --- Callbacks

void Step2_Brisvane::thinkWagonDone() {
    heroine("ExpNormalSeeds");
    setRequest("wantTomSeeds", kRight);
}

void Step2_Brisvane::jumpFloorDone() {
    goLabel("cat", "blank");
    playEffects("meowSound");
    goLabel("cat1", "normal");
    heroine("talkWithCaty");
}

void Step2_Brisvane::talkWithCatyDone() {
    heroine("normal");
    randomOrder();
}

void Step2_Brisvane::lookAtToyDone() {
    heroine("normal");
    setRequest("wantToy", kRight);
}

void Step2_Brisvane::playWithToyDone() {
    heroine("normal");
    show("toy", true);
    // The toy is back in its place but cannot be picked up again.
    enable("toy", false);
    randomOrder2();
}

void Step2_Brisvane::lookJumpCatyDone() {
    auto cat = clip("cat1");
    // After the crash, longBackJumpDone must have put cat1 on this label before the heroine's look
    // ends. Otherwise the other branch would ask for the spray bottle again.
    if (cat && cat->currentLabel() == "irritatingAnim") {
        heroine("normal");
        // Opens the cat's inner parts to the pointer, so that a press can report hitCat1 by its
        // own name.
        cat->setMouseChildren(true);
        setRequest("wantCaty", kRight);
    } else {
        heroine("uWantSay");
    }
}

void Step2_Brisvane::uWantSayDone() {
    heroine("normal");
    goLabel("cat1", "normal");
    enable("sprayBott1", true);
    setRequest("wantSprayBott1", kRight);
}

void Step2_Brisvane::jumpToSprayDone() {
    goLabel("cat1", "blank");
    goLabel("cat2", "normal");
    heroine("dropSpray");
}

void Step2_Brisvane::dropSprayDone() {
    // The cat's way back and the heroine's laugh run side by side, so the next request can come
    // before the cat has returned. jumpBackDone allows for that.
    goLabel("cat2", "headMoveAnim");
    startHappy("laugh", "laugh");
}

void Step2_Brisvane::headMoveAnimDone() { goLabel("cat2", "JumpBack"); }

void Step2_Brisvane::jumpBackDone() {
    goLabel("cat2", "blank");
    // The cat comes back to its place only if nothing moved it meanwhile: a
    // quick player may already have the salt on the wagon, and the crash
    // that follows must not be cut short.
    if (labelOf(*this, "cat1") == "blank") goLabel("cat1", "normal");
}

void Step2_Brisvane::crashedWagonDone() {
    if (auto wagon = clip("mainTrolly")) {
        wagon->setVisible(true);
        // The wagon keeps its second frame until longBackJumpDone puts it back on the first.
        wagon->gotoAndStop(2);
    }
    show("trollyShadow", true);
    goLabel("cat1", "blank");
    goLabel("cat3", "longBackJump");
    startHappy("laughCrashCaty", "laugh");
}

void Step2_Brisvane::longBackJumpDone() {
    goLabel("cat3", "blank");
    if (auto wagon = clip("mainTrolly")) wagon->gotoAndStop(1);
    // The insecticide and the cage are delivered later in the story, so their pictures must be off
    // once the wagon is back on frame 1.
    wagonPicture("cageSetMc", false);
    wagonPicture("insecticideMc", false);
    // lookJumpCatyDone looks for exactly this label before it lets the heroine ask for the cat.
    goLabel("cat1", "irritatingAnim");
}

void Step2_Brisvane::cleanCatyDone() {
    loopCnt = 0;
    goLabel("cat1", "normal");
    heroine("thumbUpAnim");
}

void Step2_Brisvane::thumbUpAnimDone() {
    // The thinking clip counts its passes in this shared field, and a left-over count would cut
    // the thought short.
    loopCnt = 0;
    think("thinkTomInfect", "tomInfect");
}

void Step2_Brisvane::thinkTomInfectDone() {
    auto baby = clip("baby");
    if (!baby) return;
    // The infected tomato leads to the insecticide, and the later thought of the cloth leads to
    // the dressing requests. With any other label nothing happens.
    if (baby->currentLabel() == "thinkTomInfect") {
        heroine("normal");
        setRequest("wantInsecticide", kLeft);
    } else if (baby->currentLabel() == "thinkCloth") {
        heroine("normal");
        setRequest("wantCloth", kRight);
    }
}

void Step2_Brisvane::hurrayAnimDone() { think("thinkCloth", "cloth"); }

void Step2_Brisvane::inPlantProtectDone() {
    // cat1 keeps this pose until the player takes the cage.
    goLabel("cat1", "normalInCage");
    startHappy("laughGloves", "laugh");
}

void Step2_Brisvane::thumbAnimDone() {
    // Opens the last happy pause by hand. The count starts from 0 so that the pause has its full
    // length, and happyTable then finds endLaugh and brings up the level-end box.
    happyCnt = 0;
    heroine("endLaugh");
    goLabel("cat4", "laugh");
    playEffects("laugh");
    isHappy = true;
    if (auto bar = clip("gameBar")) bar->gotoAndStop(100);
    endFlag = true;
}

void Step2_Brisvane::showBlueBottle() { show("blueBottleMc", true); }

// Called in the middle of the spraying animation, so the bottle is on the wagon before that
// animation reports its end.
void Step2_Brisvane::showWagonSprayBottle() { wagonPicture("sprayBottMc", true); }

}  // namespace fennimar

/*
 * Builds the kitchen for levels 1, 2 and 6 and decides what the heroine asks for next. The
 * constructor picks the timeline frame and starting looks for the level, and the step flag set
 * there later tells decideFirstAction how to begin. When a request's bubble opens, actHintStory
 * looks nextAction up in a table and switches on the matching hit area and hint hand. Presses are
 * sorted by level into pick-ups and drops. After a laugh or clap, happyTable reads the heroine's
 * current label and asks the next request from it, so timeline labels act as story state alongside
 * nextAction.
 */
#include "brisvane/sceneone/Step1_Brisvane.h"

#include "frame/brisvane/Brisvane.h"

#include <algorithm>
#include <array>

namespace fennimar {

namespace {

// What a request arms when its bubble opens: the hit area (or prop) that
// takes taps from then on, and the hint hand's label. An empty hand leaves
// the hand as the last serving left it; kCarried points it at the drop place
// only while the request's own twin is carried (the rule below).
constexpr std::string_view kCarried = "*";

struct Arming {
    std::string_view request;
    // Empty when no area has to be switched on with the bubble, as for wantNiddleGlass, whose jar
    // is enabled by thinkTomatofarmDone instead.
    std::string_view area;
    std::string_view hand;
};

// The search stops at the first matching row, so a second row for the same request would have no
// effect. Names must match the request strings letter for letter, including "weantSauceBott". A
// row whose hand is kCarried also needs a row in kCarriedHands, or no hand will be shown for it.
// Several requests may share an area: hitBoardTom serves six of them.
constexpr std::array kArming{
    Arming{"wantTomBook", "hitBook", "bookLbl"},
    Arming{"wantTomaBox", "hitTomBox", kCarried},
    Arming{"wantCupBoardMc", "hitBoradPlate", kCarried},
    Arming{"wantTomCutting", "hitBoardTom", kCarried},
    Arming{"wantTomCutting1", "hitBoardTom", kCarried},
    Arming{"wantKnife", "hitBoardTom", kCarried},
    Arming{"wantSpoon", "hitBoardTom", kCarried},
    Arming{"wantGuava", "hitGuavaPlace", kCarried},
    Arming{"wantDabba", "hitDabbaPlace", kCarried},
    Arming{"wantPaperTray1", "hitDabbaPlace", kCarried},
    Arming{"wantBeeWaterCup", "hitBeeWaterCup", "BeeWaterCupLbl"},
    Arming{"wantNiddleGlass", "", "niddleGlassLbl"},
    Arming{"wantJarFrWindow", "hitDabbaPlace", ""},
    Arming{"wantWindowJar", "hitDabbaPlace2", "dabbaPlace2Lbl"},
    Arming{"clickOnJarFrOpen", "", "dabbaPlace3Lbl"},
    Arming{"wantDropJar", "hitDabbaPlace3", "dabbaPlace3Lbl"},
    Arming{"wantWaterTap", "hitWaterTap", "tapWaterLbl"},
    Arming{"wantDrySeeds", "hitStainerPlace", "stainerLbl"},
    Arming{"wantOilMc", "", kCarried},
    Arming{"wantSeedsFrOil", "hitBoardTom", "lastPlateLbl"},
    Arming{"wantEndSeeds", "hitBoardTom", "lastPlateLbl"},
    Arming{"wantOilSeeds", "hitCupEnd", "endCupLbl"},
    Arming{"wantPaperEnvolpe", "hitEnvlopePlace", ""},
    Arming{"wantTommatoesForWater", "hitPickTommatos", "tomAllLbl"},
    Arming{"wantWaterTomm", "hitWaterTomPlace", ""},
    Arming{"wantTommatoes", "hitPickTommatos", "tomAllLbl"},
    Arming{"wantCutTomm", "hitCutterPlace", "cutterLbl"},
    Arming{"wantAppleBottle", "appleBott", ""},
    Arming{"wantChoppedCarrot", "carrotBowl", ""},
    Arming{"wantChppdCerely", "cerelyBowl", ""},
    Arming{"wantIceBowl", "iceBowl", ""},
    Arming{"weantSauceBott", "SouceBottl", ""},
    Arming{"wantLid", "hitBlackLid", "blackLidLbl"},
    Arming{"wantMixtureOn", "hitOnButtons", "onBtnLbl"},
    Arming{"wantGlinder", "hitUpGlinder", "jugLbl"},
    Arming{"wantJuiceGlass", "hitGlassNew", "redJuiceLbl"},
};

// The carried-object rule: the hint hand points at the drop place while the
// request's twin is carried and the bubble is open.
struct CarriedHand {
    std::string_view request;
    // Name of the carried copy, compared with carriedName() when the bubble opens and with the
    // name handed to glideBackHand when it goes back.
    std::string_view twin;
    std::string_view hand;
};

// Both the request and the twin must match. With wantKnife open and Dknife carried the hand goes
// to tomPlaceLbl, while Dspoon carried during the same request finds no row and leaves the hand
// alone.
constexpr std::array kCarriedHands{
    CarriedHand{"wantTomaBox", "Dbasket", "tomBoxLbl"},
    CarriedHand{"wantTomCutting", "Dbasket1", "tomPlaceLbl"},
    CarriedHand{"wantTomCutting1", "Dbasket1", "tomPlaceLbl"},
    CarriedHand{"wantKnife", "Dknife", "tomPlaceLbl"},
    CarriedHand{"wantSpoon", "Dspoon", "tomPlaceLbl"},
    CarriedHand{"wantDabba", "Ddabba", "dabbaPlaceLbl"},
    CarriedHand{"wantPaperTray1", "DpaperTray1", "dabbaPlaceLbl"},
    CarriedHand{"wantGuava", "Dguava", "guvhaLbl"},
    CarriedHand{"wantCupBoardMc", "DcupBoardMc", "boradPlateLbl"},
    CarriedHand{"wantOilMc", "DoilMc", "endCupLbl"},
};

// The oil bottle's rule also switches the cup's drop area.
constexpr std::string_view kOilRequest = "wantOilMc";
// Its wantOilMc row in kArming has an empty area because this one follows the bottle: actProp
// turns it on and glideBackHand turns it off.
constexpr std::string_view kOilArea = "hitCupEnd";

// The returned pointer refers to a row of the constant table, so it stays valid. Null means that
// the carried object does not belong to the request, and callers then do nothing.
const CarriedHand* carriedHand(std::string_view request, std::string_view twin) {
    for (const auto& row : kCarriedHands)
        if (row.request == request && row.twin == twin) return &row;
    return nullptr;
}

// Loose objects any press may take while nothing is carried.
constexpr std::array<std::string_view, 13> kFreePickUps{"iPad",       "basket", "basket1",    "knife",    "spoon",
                                                        "jar",        "dabba",  "paperTray1", "guava",    "cupBoardMc",
                                                        "stainer",    "juice",  "oilMc"};

// The hit areas init turns off, levels 1, 2 and 6 together; a layout holds
// only its own.
constexpr std::array<std::string_view, 28> kHitAreas{
    "hitBook",          "hitTomBox",        "hitBoradPlate",    "hitBoardTom",       "hitGuavaPlace",
    "hitDabbaPlace",    "hitBeeWaterCup",   "hitNeedle2Place",  "hitUpPlastic",      "hitDabbaPlace2",
    "hitBaby1Place",    "hitDabbaPlace3",   "hitStainerPlace",  "hitWaterTap",       "hitBabyPlace",
    "hitCupEnd",        "hitEnvlopePlace",  "hitEnvlope1Plcae", "hitPickTommatos",   "hitWaterBucketPlace",
    "hitWaterTomPlace", "hitPrevBasket",    "hitCutterPlace",   "hitCutterUpper",    "hitBlackLid",
    "hitOnButtons",     "hitUpGlinder",     "hitGlassNew"};

// The pages of the level-1 farming book, one button per turn.
constexpr std::array<std::string_view, 7> kPageButtons{"nextSec",  "nextThird", "nextFourth", "nextFifth",
                                                       "nextSix",  "nextSeven", "nextEight"};

template <class List>
bool listed(const List& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// The level is copied once, so a later change of Brisvane::currentLevel does not alter a scene
// already built. setScreen is virtual, but a call from a constructor runs this class's version,
// not an override in a class derived from it.
Step1_Brisvane::Step1_Brisvane()
    : GardenScene(kSymbol, gardenSettings(Brisvane::currentLevel)), level_(Brisvane::currentLevel) {
    setName("step");
    setScreen();
}

// --- Set-up by level

void Step1_Brisvane::setScreen() {
    // The frame is chosen before the set-up runs because the set-up looks clips up by name, and
    // the two layouts hold different ones. Levels 1 and 2 share frame 1 and differ only in what
    // their set-up shows, hides and labels.
    switch (level_) {
        case 1: gotoAndStop(1); setScreen1(); break;
        case 2: gotoAndStop(1); setScreen2(); break;
        case 6: gotoAndStop(2); setScreen6(); break;
        default: break;  // another level's scene builds nothing
    }
}

// Here the heroine at the table is active, so currentBaby is "baby", while "baby1" and "baby2" are
// blanked and take no input. step1Open is what later makes decideFirstAction choose the opening of
// this level.
void Step1_Brisvane::setScreen1() {
    beginScreen();
    step1Open = true;
    canShow = true;
    for (const char* actor : {"baby1", "baby2", "birdP", "birdP1", "birdP2", "birdP3", "bird1", "rab1", "tomCuttingBoard",
                              "tomCuttingAnim", "cupEnd", "jar1", "jar2", "jar3"})
        blankOff(actor);
    heroine("normal");
    input("baby", true, true);
    currentBaby = clip("baby");
    for (const char* hidden : {"oilMc", "spoon", "paperTray1", "lastPlate", "cup", "envelop1", "juice", "guava1", "basket1",
                               "cup1", "messageMc", "needle", "jar4", "envelop", "cuttAnimNewMc"})
        show(hidden, false);
    if (auto book = clip("hwTomBookMc")) book->gotoAndStop(1);
    show("hwTomBookMc", false);
    input("sunAnim", false, false);
    input("stainer", false);
}

// The active heroine is "baby1" and the one at the table starts blank, the reverse of level 1.
// Code that reads or changes "baby" therefore does not touch currentBaby at the start of this
// level.
void Step1_Brisvane::setScreen2() {
    beginScreen();
    step2Open = true;
    canShow = true;
    for (const char* actor : {"baby", "baby2", "birdP", "birdP3", "birdP1", "birdP2", "bird1", "rab1", "tomCuttingBoard",
                              "tomCuttingAnim", "dabba", "jar1", "jar2", "jar3"})
        blankOff(actor);
    // Must follow the loop above, which has just sent jar2 to "blank"; the other way round the
    // packed jar would be lost.
    goLabel("jar2", "packedBot");
    show("jar2", true);
    goLabel("baby1", "normal");
    input("baby1", true, false);
    currentBaby = clip("baby1");
    input("sunAnim", false);
    for (const char* shown : {"oilMc", "lastPlate", "juice", "envelop", "cupEnd", "cuttAnimNewMc"}) show(shown, true);
    for (const char* hidden : {"basket", "spoon", "paperTray1", "cup", "envelop1", "guava1", "basket1", "cup1", "needle",
                               "jar4", "book", "iPad", "guava", "cupBoardMc"})
        show(hidden, false);
    goLabel("hwTomBookMc", "2nd");
}

void Step1_Brisvane::setScreen6() {
    beginScreen();
    step6Open = true;
    canShow = true;
    blankOff("rab1");
    heroine("normal");
    input("baby", true, true);
    currentBaby = clip("baby");
    input("knife", true);
    // The water is held at "midWater" here, and actHintStory sets it playing from "nextFrame" when
    // wantTommatoes opens. The nested clip is looked up under two checks, so a bucket without it
    // is skipped.
    if (auto bucket = clip("bucketWater"))
        if (auto water = bucket->child<rt::MovieClip>("mc")) water->gotoAndStop("midWater");
    goLabel("tomBucket", "fullBucket");
    goLabel("glassNew", "blank");
    for (const char* hidden : {"bowl1", "tom1", "tom2", "tom3", "rab"}) show(hidden, false);
    // These props start without pointer input. Except for the stainer, each is itself the area of
    // a row in kArming, so it is switched on when its own request opens.
    for (const char* prop : {"stainer", "appleBott", "carrotBowl", "iceBowl", "cerelyBowl", "SouceBottl"})
        input(prop, false);
}

void Step1_Brisvane::initStory() {
    // Areas start off so that a drop place takes no taps before its request opens; actHintStory
    // then enables them one at a time. The null check lets one list serve both layouts.
    for (std::string_view area : kHitAreas) {
        if (auto hit = findChild<rt::DisplayObject>(area)) hit->setMouseEnabled(false);
    }
    // The engine's init arms the first request's count for every scene; a
    // scene of another level never asks.
    if (level_ != 1 && level_ != 2 && level_ != 6) currentBaby.reset();
}

// --- First step

void Step1_Brisvane::decideFirstAction() {
    // Only one step flag is set, by the set-up of the level, so setScreen has to run first. Level
    // 1 asks at once, while levels 2 and 6 begin with an animation.
    if (step1Open) {
        placeBubble(434.35, 61.15, 1.0);
        ask("wantIpad");
    } else if (step2Open) {
        decideFirstAction1();
    } else if (step6Open) {
        decideFirstAction2();
    }
}

// No request is made here. Picking is switched off while the message card plays from its first
// frame.
void Step1_Brisvane::decideFirstAction1() {
    canPick = false;
    show("messageMc", true);
    playEffects("zoomSound");
    if (auto card = clip("messageMc")) card->gotoAndPlay(1);
}

// Only places the bubble and starts the thinking loop. The request comes from thinkTomatofarmDone,
// which finds the label "thinkTomatofarm1" and asks wantTommatoesForWater.
void Step1_Brisvane::decideFirstAction2() {
    placeBubble(602.3, 82.5, 1.0);
    heroine("thinkTomatofarm1");
}

// Counts calls while isTemp is set. With loopCnt at 0 and tempCnt at its initial 1, the 15th call
// raises tempCnt to 2, puts the heroine back to "normal" and sends the card on to
// "fr_sectimeDays". Both tests are equalities, so a new hold needs loopCnt below 15 and tempCnt
// back at 1 to last the same time.
void Step1_Brisvane::ownDelays() {
    if (!isTemp) return;
    ++loopCnt;
    if (loopCnt != 15) return;
    ++tempCnt;
    loopCnt = 0;
    if (tempCnt != 2) return;
    goLabel("baby1", "normal");
    isTemp = false;
    if (auto card = clip("messageMc")) card->gotoAndPlay("fr_sectimeDays");
}

// --- The bubble opens: the request's area and the hint hand

void Step1_Brisvane::actHintStory() {
    const std::string& id = nextAction;
    for (const Arming& row : kArming) {
        if (row.request != id) continue;
        if (!row.area.empty()) enable(row.area, true);
        // A carried-object row cannot name its label here, since it depends on what is in hand at
        // this moment. actProp checks that, which covers an object picked up before the bubble
        // opened.
        if (row.hand == kCarried) actProp();
        else if (!row.hand.empty()) hand1Position(row.hand);
        break;
    }
    if (id == "wantTommatoes")
        if (auto bucket = clip("bucketWater"))
            if (auto water = bucket->child<rt::MovieClip>("mc")) water->gotoAndPlay("nextFrame");
}

// Does nothing unless the bubble can act and the carried twin fits the open request, so picking up
// an unrelated object leaves the hand where it was.
void Step1_Brisvane::actProp() {
    if (!bubbleCanAct()) return;
    const CarriedHand* row = carriedHand(nextAction, carriedName());
    if (!row) return;
    hand1Position(row->hand);
    if (row->request == kOilRequest) enable(kOilArea, true);
}

// Undoes actProp when a twin goes back. It works from the name passed in rather than from
// carriedName(), and blanks the hand only if that twin belonged to the open request.
void Step1_Brisvane::glideBackHand(const std::string& twinName) {
    if (!bubbleCanAct()) return;
    const CarriedHand* row = carriedHand(nextAction, twinName);
    if (!row) return;
    hand1Position("blank");
    if (row->request == kOilRequest) enable(kOilArea, false);
}

// --- Presses

void Step1_Brisvane::pressBeforeDrop() {
    const std::string& name = str;
    // The farming book's page buttons turn pages while the book is read,
    // which is while picking is off.
    if (level_ != 1 || dragObject || !listed(kPageButtons, name)) return;
    // With canPick false, pages turn only for wantTomBook; with canPick true they turn during any
    // request.
    if (nextAction != "wantTomBook" && !canPick) return;
    // The button's name doubles as the frame label in bookPages, so a new page button needs a
    // label of the same name there.
    if (auto book = clip("babyBook"))
        if (auto pages = book->child<rt::MovieClip>("bookPages")) pages->gotoAndPlay(name);
}

// Free pick-ups are handled first and return, so a level's own pick function does not see those
// names. An object needing special treatment in one level must be left out of kFreePickUps.
void Step1_Brisvane::pickDispatch(const std::string& name) {
    if (listed(kFreePickUps, name)) {
        attachDragObject();
        return;
    }
    if (level_ == 1) pickLevel1(name);
    else if (level_ == 2) pickLevel2(name);
    else if (level_ == 6) pickLevel6(name);
}

void Step1_Brisvane::onBabyClick() {
    if (level_ == 1) dropLevel1();
    else if (level_ == 2) dropLevel2();
    else if (level_ == 6) dropLevel6();
}

// Handles the two requests in which the heroine herself is put down. A press outside the target
// returns before anything changes, so she stays carried and the request stays open. On a hit the
// twin is released and the area switched off before the score and the story move on.
void Step1_Brisvane::checkBabyAct() {
    if (nextAction == "pickMeFrWindow") {
        if (!pressedOver("hitBaby1Place")) return;
        removeDragObject();
        enable("hitBaby1Place", false);
        updateScoreBar();
        hand1Position("blank");
        if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
        goLabel("baby1", "shoutToBird");
        currentBaby = clip("baby1");
        input("baby1", true);
        canPick = false;
        isWaiting = true;
        waitingTime = 0;
        lastActDone = true;  // the window scene plays out the level
    } else if (nextAction == "wantChair") {
        if (!pressedOver("hitBabyPlace")) return;
        removeDragObject();
        enable("hitBabyPlace", false);
        updateScoreBar();
        hand1Position("blank");
        if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
        heroine("normal1");
        currentBaby = clip("baby");
        input("baby", true, true);
        // The bubble is moved before asking because ask() raises the request wherever the bubble
        // stands.
        placeBubble(441.25, 81.2, 1.0);
        ask("wantJuice");
    }
}

// --- The happy table

void Step1_Brisvane::happyRowDone() {
    // Ends the current pause and restarts the waiting clock from zero. A row that begins another
    // hold, such as "clap", sets isHappy after this call.
    endHappyPause();
    waitingTime = 0;
    isWaiting = true;
}

// Picks the next step from the label the heroine holds at the table. The label is copied first
// because the rows change it. Rows can chain: "clap" moves her to "laugh" and sets isHappy again,
// and the next run finds "laugh" and asks wantTomCutting1.
void Step1_Brisvane::happyTable() {
    const std::string label = labelOf("baby");
    const bool layout1 = currentFrame() == 1;
    const bool layout2 = currentFrame() == 2;
    struct Next {
        std::string_view label;
        std::string_view request;
    };
    // Rows that bring the heroine back to "normal" and ask at once.
    static constexpr std::array kAsks{Next{"clapGame", "wantTomBook"},   Next{"laugh", "wantTomCutting1"},
                                      Next{"clap1", "wantJar"},          Next{"clapCarrot", "wantChppdCerely"},
                                      Next{"laughCerely", "wantIceBowl"}, Next{"clapJuice", "wantGlinder"}};
    if (label == "lookAtLaugh") {
        happyRowDone();
        heroine("ExpNormalTom");
        ask("clickMeFrTomm");
    } else if (label == "clap") {
        happyRowDone();
        heroine("laugh");
        playEffects("laugh");
        isHappy = true;
    } else if (label == "laugh1") {
        happyRowDone();
        heroine("normal");
        goLabel("birdP1", "flyOnTable");
    } else if (layout2 && label == "laughWaterTom") {
        happyRowDone();
        heroine("normal");
        ask("wantWaterTomm");
    } else if (label == "laugh2" && level_ == 1) {
        happyRowDone();
        heroine("normal");
        placeBubble(441.25, 81.2);
        ask("wantCupBoardMc");
    } else if (label == "clapCutng") {
        happyRowDone();
        heroine("normal");
        placeBubble(593.85, 66.5, 1.0, 1.0);
        ask("wantCutTomm");
    } else if ((layout1 && labelOf("baby1") == "endLaughBird") || label == "endLaugh" || label == "laugh6End") {
        // The level ends without happyRowDone, so the waiting clock is not restarted here. In
        // layout 1 the label of "baby1" can also bring this about, but only if no earlier row
        // matched the label of "baby".
        levelEndRow();
    } else {
        // A label found in neither the branches nor this list changes nothing, so a new laugh or
        // clap label needs a row before the story can go on from it.
        for (const Next& row : kAsks) {
            if (label != row.label) continue;
            happyRowDone();
            heroine("normal");
            ask(std::string(row.request));
            return;
        }
    }
}

// --- Shared callbacks

void Step1_Brisvane::thinkTomatofarmDone() {
    // Several thinking loops end in this one callback, and the label still showing tells which one
    // it was. It has to be read before heroine() replaces it. Any other label is ignored.
    const std::string label = labelOf("baby");
    if (label == "thinkingNeedal") {
        heroine("normal");
        // setScreen1 switched this jar's input off, and the request's row in kArming has no area
        // to enable, so the jar is made tappable here.
        input("jar1", true);
        ask("wantNiddleGlass");
    } else if (label == "thinkLiquid") {
        heroine("normal1");
        ask("wantOilMc");
    } else if (label == "thinkTomatofarm1") {
        heroine("normal");
        ask("wantTommatoesForWater");
    }
}

// knifeCount tells which tomato was just cut and has to be raised before this runs. Counts 1 and 2
// move tom2 and tom3 to their second frame; count 3 brings the knife back and starts the
// "clapCutng" hold, after which happyTable asks wantCutTomm.
void Step1_Brisvane::cutting4AnimDone() {
    if (knifeCount == 1) {
        if (auto tom = clip("tom2")) tom->gotoAndStop(2);
    } else if (knifeCount == 2) {
        if (auto tom = clip("tom3")) tom->gotoAndStop(2);
    } else if (knifeCount == 3) {
        show("knife", true);
        happy("baby", "clapCutng", "clap");
    }
}

// --- Helpers

bool Step1_Brisvane::dropOn(std::string_view request, std::string_view target, std::string_view heroineName) const {
    return requestOpen(heroineName, request) && pressedOver(target);
}

// An omitted scale keeps the bubble's present value, including a negative one that mirrors it.
// After a mirrored placement, pass 1.0 to turn it back, as the "clapCutng" row does for both axes.
void Step1_Brisvane::placeBubble(double x, double y, std::optional<double> scaleX, std::optional<double> scaleY) {
    auto bubble = part("bubble");
    if (!bubble) return;
    bubble->setPosition(x, y);
    if (scaleX) bubble->setScaleX(*scaleX);
    if (scaleY) bubble->setScaleY(*scaleY);
}

// Returns at once; happyTable decides what follows. That table looks for its rows on "baby", and
// on "baby1" only for "endLaughBird", so a label given to another heroine does not select a row by
// itself.
void Step1_Brisvane::happy(std::string_view heroineName, std::string_view label, std::string_view effect) {
    goLabel(heroineName, label);
    playEffects(effect);
    isHappy = true;
}

void Step1_Brisvane::blankOff(std::string_view name) const {
    goLabel(name, "blank");
    input(name, false, false);
}

// Leaving children out keeps their present setting, which differs from passing false. After
// blankOff, a call with only self set to true therefore leaves the children still switched off. A
// name absent from the layout is ignored.
void Step1_Brisvane::input(std::string_view name, bool self, std::optional<bool> children) const {
    auto obj = part(name);
    if (!obj) return;
    obj->setMouseEnabled(self);
    if (children)
        if (auto* c = obj->asContainer()) c->setMouseChildren(*children);
}

void Step1_Brisvane::showAt(std::string_view name, int frame) const {
    if (auto c = clip(name)) {
        c->gotoAndStop(frame);
        c->setVisible(true);
    }
}

// The frame is set only if the twin is found as a clip, but attachTwin is called either way.
void Step1_Brisvane::take(std::string_view twinName, int frame) {
    if (auto twin = clip(twinName)) twin->gotoAndStop(frame);
    attachTwin(twinName);
}

// Replaces the target's whole filter list, so any other filter on it is lost both when the glow
// goes on and when it goes off.
void Step1_Brisvane::glow(const std::shared_ptr<rt::DisplayObject>& target, bool on) const {
    if (!target) return;
    if (on) target->setFilters({gf});
    else target->setFilters({});
}

// Returns a copy, so callers can keep comparing it after moving the clip to another label. A
// missing clip gives an empty string, which matches none of the labels tested here.
std::string Step1_Brisvane::labelOf(std::string_view name) const {
    auto c = findChild<rt::MovieClip>(name);
    return c ? std::string(c->currentLabel()) : std::string();
}

}  // namespace fennimar

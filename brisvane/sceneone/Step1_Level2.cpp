// Tomato level 2 on the kitchen scene's layout 1: a message card opens the
// day; at the window Pirrin (`baby1`) has the sealed seed jar brought down
// and opened; at the wash basin (`baby2`) she rinses the seeds in a strainer
// under the tap and lays them on the plate to dry; carried to the table
// (`baby`) she drinks a juice, thinks of oil, and the seeds go into the oil
// cup, back onto the plate and into a paper envelope. 14 servings.

#include "brisvane/sceneone/Step1_Brisvane.h"

namespace fennimar {

// --- Picks and taps

void Step1_Brisvane::pickLevel2(const std::string& name) {
    // Pirrin is three clips in this level: baby1 at the window, baby2 at the basin and baby at the
    // table. Each requestOpen names the clip that must be asking, so a prop answers only while she
    // is in the right place.
    if (name == "hitDabbaPlace2") {
        if (!requestOpen("baby1", "wantWindowJar")) return;
        enable("hitDabbaPlace2", false);
        show("jar2", false);
        // The same jar twin is carried twice, with 1 here and 2 at the basin. dropLevel2 tells the
        // two trips apart by the open request and the clip that asks, not by this number.
        take("DfillJars", 1);
        hand1Position("dabbaPlace3Lbl");
        enable("hitDabbaPlace3", true);
    } else if (name == "jar3") {
        if (!requestOpen("baby1", "clickOnJarFrOpen")) return;
        serveRequest("");
        goLabel("jar3", "paperOut");
        goLabel("baby1", "normal");
    } else if (name == "baby1") {
        if (!requestOpen("baby1", "clickMeFrWash")) return;
        serveRequest("");
        playEffects("disAppearsSound");
        goLabel("baby1", "goFrWashBesin");
    } else if (name == "hitDabbaPlace3") {
        if (!requestOpen("baby2", "wantDropJar")) return;
        enable("hitDabbaPlace3", false);
        show("jar3", false);
        take("DfillJars", 2);
        hand1Position("stainerLbl");
        enable("hitStainerPlace", true);
    } else if (name == "hitWaterTap") {
        if (!requestOpen("baby2", "wantWaterTap")) return;
        serveRequest("hitWaterTap");
        if (auto tap = clip("waterTap")) tap->gotoAndStop(2);
        playEffects("tabWaterSound");
        goLabel("baby2", "shakeIt");
    } else if (name == "hitStainerPlace") {
        if (!requestOpen("baby2", "wantDrySeeds")) return;
        enable("hitStainerPlace", false);
        take("Dseeds", 1);
        goLabel("baby2", "ExpNormalStain");
        hand1Position("lastPlateLbl");
        // The plate's area changes roles. It receives the rinsed seeds now, and later it is tapped
        // to pick seeds up for the oil and again for the envelope.
        enable("hitBoardTom", true);
    } else if (name == "baby2") {
        if (!requestOpen("baby2", "wantChair")) return;
        take("Dbaby", 2);
        blankOff("baby2");
        // This pick serves no request, so the bubble has to be closed explicitly before she is
        // carried off.
        closeBubble();
        isWaiting = true;
        waitingTime = 0;
        currentBaby.reset();  // no mood steps while she is carried
        hand1Position("dropBabyLbl");
        enable("hitBabyPlace", true);
    } else if (name == "hitBoardTom") {
        // The plate is emptied twice, and the open request decides where the seeds go. With
        // wantSeedsFrOil the cup's area is enabled as the target; with wantEndSeeds the envelope's
        // area is. The plate goes to frame 1 in both cases, and the drops that refill it set frame
        // 2 after drying and frame 3 after the oil.
        const bool toOil = requestOpen("baby", "wantSeedsFrOil");
        if (!toOil && !requestOpen("baby", "wantEndSeeds")) return;
        if (auto plate = clip("lastPlate")) plate->gotoAndStop(1);
        enable("hitBoardTom", false);
        take("Dseeds", 1);
        if (toOil) {
            enable("hitCupEnd", true);
            hand1Position("endCupLbl");
        } else {
            enable("hitEnvlope1Plcae", true);
            hand1Position("placeEnvoLbl");
        }
    } else if (name == "hitCupEnd") {
        if (!requestOpen("baby", "wantOilSeeds")) return;
        if (auto cup = clip("cupEnd")) cup->gotoAndStop(3);
        enable("hitCupEnd", false);
        take("Dseeds", 1);
        enable("hitBoardTom", true);
        hand1Position("tomPlaceLbl");
    } else if (name == "hitEnvlopePlace") {
        if (!requestOpen("baby", "wantPaperEnvolpe")) return;
        show("envelop", false);
        take("DEnvolepe", 1);
        enable("hitEnvlope1Plcae", true);
        hand1Position("placeEnvoLbl");
    }
}

// --- Drops

void Step1_Brisvane::dropLevel2() {
    const std::string twin = carriedName();
    if (twin == "DfillJars") {
        // Both jar drops name their heroine as the third argument, because she is asking from the
        // window or the basin. The table drops below leave it out.
        if (dropOn("wantWindowJar", "hitDabbaPlace3", "baby1")) {
            serveRequest("hitDabbaPlace3");
            goLabel("jar3", "packedBot");
            show("jar3", true);
            input("jar3", true);
            goLabel("baby1", "normal");
            ask("clickOnJarFrOpen");
        } else if (dropOn("wantDropJar", "hitStainerPlace", "baby2")) {
            serveRequest("hitStainerPlace");
            // The heroine and the tap trade depths while dropSeeds plays, and dropSeedsDone trades
            // them back. The two calls must stay paired, or the stacking at the basin stays
            // reversed.
            swapBasinDepths();
            goLabel("baby2", "dropSeeds");
        }
    } else if (twin == "Dstainer") {
        // Anywhere on the heroine at the basin.
        if (!dropOn("wantStrainer", "baby2", "baby2")) return;
        serveRequest("");
        goLabel("baby2", "downInWater");
    } else if (twin == "Dseeds") {
        if (dropOn("wantDrySeeds", "hitBoardTom", "baby2")) {
            serveRequest("hitBoardTom");
            show("stainer", true);
            if (auto plate = clip("lastPlate")) plate->gotoAndStop(2);
            goLabel("baby2", "wellDoneSuperb");
            playEffects("superbSound");
        } else if (dropOn("wantSeedsFrOil", "hitCupEnd")) {
            serveRequest("hitCupEnd");
            heroine("normal1");
            if (auto cup = clip("cupEnd")) cup->gotoAndStop(2);
            ask("wantOilSeeds");
        } else if (dropOn("wantOilSeeds", "hitBoardTom")) {
            serveRequest("hitBoardTom");
            heroine("normal1");
            if (auto plate = clip("lastPlate")) plate->gotoAndStop(3);
            ask("wantPaperEnvolpe");
        } else if (dropOn("wantEndSeeds", "hitEnvlope1Plcae")) {
            serveRequest("hitEnvlope1Plcae");
            heroine("normal1");
            canPick = false;
            lastActDone = true;  // the envelope and the cheer play out the level
            goLabel("envelop1", "dropSeedsNew");
        }
    } else if (twin == "Djuice") {
        if (!dropOn("wantJuice", "baby.babyHit")) return;
        serveRequest("");
        heroine("drinkJuice");
    } else if (twin == "DoilMc") {
        if (!dropOn("wantOilMc", "hitCupEnd")) return;
        serveRequest("hitCupEnd");
        heroine("normal1");
        // The pour plays inside the cup, and dropOilDone asks for the seeds afterwards, so the
        // seeds cannot be requested before the oil is in.
        if (auto pour = std::dynamic_pointer_cast<rt::MovieClip>(findPath("cupEnd.cup"))) pour->gotoAndPlay(2);
    } else if (twin == "DEnvolepe") {
        if (!dropOn("wantPaperEnvolpe", "hitEnvlope1Plcae")) return;
        serveRequest("hitEnvlope1Plcae");
        heroine("normal1");
        show("envelop1", true);
        ask("wantEndSeeds");
    }
}

// Swaps whatever order the two clips have now, so a second call restores the first order. If
// either clip is absent nothing is swapped.
void Step1_Brisvane::swapBasinDepths() {
    auto heroineAtBasin = part("baby2");
    auto tap = part("waterTap");
    if (heroineAtBasin && tap) swapChildren(heroineAtBasin.get(), tap.get());
}

// --- The message card and the window

void Step1_Brisvane::messageDone() {
    show("messageMc", false);
    // The bubble follows her through the level: x 216.7 at the window, 709.05 on arrival at the
    // basin and 275.4 once the strainer is in the water. The third argument changes sign with the
    // side, -1, 1 and -1.
    placeBubble(216.7, 119, -1.0);
    canPick = true;
    ask("wantWindowJar");
}

void Step1_Brisvane::paperOutDone() { ask("clickMeFrWash"); }

void Step1_Brisvane::goFrWashBesinDone() {
    goLabel("baby1", "blank");
    // currentBaby moves to the basin clip before wantStrainer is asked, so that the request
    // belongs to baby2, the clip the strainer drop checks for.
    currentBaby = clip("baby2");
    input("baby2", true);
    goLabel("baby2", "normal");
    placeBubble(709.05, 84, 1.0);
    ask("wantStrainer");
}

// --- The wash basin

void Step1_Brisvane::downInWaterDone() {
    goLabel("baby2", "ExpNormalStain");
    placeBubble(275.4, 130.95, -1.0);
    ask("wantDropJar");
}

void Step1_Brisvane::dropSeedsDone() {
    swapBasinDepths();
    goLabel("jar4", "normal");
    show("jar4", true);
    goLabel("baby2", "ExpNormalSeeds");
    ask("wantWaterTap");
}

void Step1_Brisvane::shakeItDone() {
    // Undoes what the tap on the faucet started: its area is disabled, the water sound is stopped
    // and the clip goes back from frame 2 to frame 1. The waiting count restarts at 0 for the next
    // request.
    enable("hitWaterTap", false);
    isWaiting = true;
    waitingTime = 0;
    hand1Position("blank");
    playEffects("tabWaterSoundStop");
    if (auto tap = clip("waterTap")) tap->gotoAndStop(1);
    goLabel("baby2", "ExpNormalSeeds");
    ask("wantDrySeeds");
}

void Step1_Brisvane::wellDoneSuperbDone() {
    goLabel("baby2", "normal");
    ask("wantChair");
}

// --- The table

void Step1_Brisvane::drinkJuiceDone() {
    heroine("thinkLiquid");
    if (auto hint = std::dynamic_pointer_cast<rt::MovieClip>(findPath("baby.thinkMc.hint"))) hint->gotoAndStop("oilThinking");
}

void Step1_Brisvane::dropOilDone() {
    goLabel("oilMc", "secFrame");
    // The oil comes back as a plain prop at secFrame. Its input is off, so it cannot be taken a
    // second time.
    input("oilMc", false);
    show("oilMc", true);
    heroine("normal1");
    ask("wantSeedsFrOil");
}

void Step1_Brisvane::dropSeedsNewDone() {
    // Picks stay off from the last drop through the cheer; hurraySayDone then starts the final
    // laugh and sets endFlag.
    canPick = false;
    heroine("hurraySay");
    playEffects("babyHurray");
}

void Step1_Brisvane::hurraySayDone() {
    happy("baby", "endLaugh", "laugh");
    if (auto bar = clip("gameBar")) bar->gotoAndStop(100);
    endFlag = true;
}

}  // namespace fennimar

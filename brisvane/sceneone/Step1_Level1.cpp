// Tomato level 1 on the kitchen scene's layout 1: Pirrin at the table asks
// for the tablet, the farming book and the basket, feeds a tomato to the
// rabbit, cuts two tomatoes and scoops their seeds; a parrot lands, she
// takes it to her and feeds it a guava, prepares a jar of seeds (water,
// wrap, holes poked with a needle) and has it put at the window; a parrot at
// the window frightens her, she is carried there, shouts at it, the sun
// comes out and she laughs. 19 requests, 22 servings.

#include "brisvane/sceneone/Step1_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"

namespace fennimar {

// --- Picks and taps

void Step1_Brisvane::pickLevel1(const std::string& name) {
    // Each branch asks whether its request is open before it changes a prop, so a tap that comes
    // too early or too late falls through with the scene as it was. Keep that test first in new
    // branches.
    if (name == "hitBook") {
        if (!requestOpen("baby", "wantTomBook")) return;
        enable("hitBook", false);
        show("book", false);
        take("Dbook");
        hand1Position("blank");
    } else if (name == "babyHit") {
        // Three requests share this one hit area, so the open request picks the action. With
        // clickForTommatto open she takes a tomato, with clickMeFrTomm she gives it to the rabbit,
        // and with pickMeFrWindow she is lifted herself. If none is open the tap does nothing.
        if (requestOpen("baby", "clickForTommatto")) {
            serveRequest("");
            show("outsideTableMc", false);
            // The basket and the outside table stay hidden while takeTommato plays;
            // takeTommatoDone shows both again.
            show("basket1", false);
            heroine("takeTommato");
        } else if (requestOpen("baby", "clickMeFrTomm")) {
            serveRequest("");
            heroine("giveTomRab");
        } else if (requestOpen("baby", "pickMeFrWindow")) {
            // The shocked loop counts on; its count starts again for no one.
            loopCnt = 0;
            // Unlike the two taps above, this one leaves the request unserved, since she has
            // merely been lifted. That is why the bubble is sent to frame 1 here by hand.
            take("Dbaby", 1);
            blankOff("baby");
            if (auto bubble = clip("bubble")) bubble->gotoAndStop(1);
            isWaiting = true;
            waitingTime = 0;
            currentBaby.reset();
            hand1Position("dropBaby1Lbl");
            enable("hitBaby1Place", true);
        }
    } else if (name == "birdP1") {
        if (!requestOpen("baby", "wantParrot")) return;
        show("birdP1", false);
        goLabel("birdP1", "blank");
        take("Dparrot");
    } else if (name == "hitBeeWaterCup") {
        if (!requestOpen("baby", "wantBeeWaterCup")) return;
        enable("hitBeeWaterCup", false);
        show("cup1", false);
        take("DwaterBeeBowl");
        hand1Position("dabbaPlaceLbl");
        enable("hitDabbaPlace", true);
    } else if (name == "jar1") {
        if (!requestOpen("baby", "wantNiddleGlass")) return;
        serveRequest("");
        // Picks stay off until pokeAnimMiddleDone turns them on again, so the needle cannot be
        // taken before the poke animation has reached its middle.
        canPick = false;
        heroine("normal");
        show("needle", false);
        goLabel("jar1", "pokeAnim");
    } else if (name == "hitNeedle2Place") {
        // Taken with the bubble closed: its first serving closed it.
        if (!currentBaby || currentBaby->name() != "baby" || nextAction != "wantNiddleGlass") return;
        // This is the second half of wantNiddleGlass. The tap on jar1 served it once and started
        // pokeAnim, pokeAnimMiddleDone enabled this area, and the drop on hitUpPlastic serves the
        // same request again. nextAction still holds the request's name after the first serving,
        // which is what the test above relies on.
        enable("hitNeedle2Place", false);
        if (auto stick = findPath("jar1.zoomMc.bottle.stick")) stick->setVisible(false);
        take("Dneedle");
        enable("hitUpPlastic", true);
        hand1Position("plasticLbl");
    } else if (name == "hitDabbaPlace") {
        if (!requestOpen("baby", "wantJarFrWindow")) return;
        show("needle", false);
        enable("hitDabbaPlace", false);
        show("jar1", false);
        take("DfillJars");
        hand1Position("dabbaPlace2Lbl");
        enable("hitDabbaPlace2", true);
    }
}

// --- Drops

void Step1_Brisvane::dropLevel1() {
    // The carried twin's name selects the branch, then dropOn checks the request together with the
    // place. A drop that fails this test returns before serveRequest, so the request stays open
    // and the player can try again.
    const std::string twin = carriedName();
    if (twin == "DiPad") {
        if (!dropOn("wantIpad", "baby.babyHit")) return;
        serveRequest("");
        show("outsideTableMc", false);
        // gameStartDone gives picking back and shows the outside table again, together with the
        // chair and the book.
        canPick = false;
        heroine("playWithIpad");
    } else if (twin == "Dbook") {
        if (!dropOn("wantTomBook", "baby.babyHit")) return;
        serveRequest("");
        canPick = false;
        playEffects("zoomSound");
        heroine("openBook");
        if (auto book = clip("babyBook")) book->gotoAndPlay(2);
    } else if (twin == "Dbasket") {
        if (!dropOn("wantTomaBox", "hitTomBox")) return;
        serveRequest("hitTomBox");
        show("basket1", true);
        heroine("normal");
        // Serving closes the bubble, so serveRequest has to run before ask. In the reverse order
        // the bubble for the new request would be closed as soon as it was opened.
        ask("clickForTommatto");
    } else if (twin == "DcupBoardMc") {
        if (!dropOn("wantCupBoardMc", "hitBoradPlate")) return;
        serveRequest("hitBoradPlate");
        heroine("normal");
        if (auto board = clip("tomCuttingBoard")) board->gotoAndStop(1);
        showAt("spoon", 1);
        showAt("cup", 1);
        input("basket1", true);
        ask("wantTomCutting");
    } else if (twin == "Dbasket1") {
        // The same basket twin answers both tomato requests, and which one matched is kept in
        // second. On the first tomato wantTomCutting matches and isCutDone is left alone; on the
        // second wantTomCutting1 matches, the basket stops taking input and isCutDone becomes
        // true. seedRemoveAnimDone reads that flag to tell the two rounds apart.
        const bool second = dropOn("wantTomCutting1", "hitBoardTom");
        if (!second && !dropOn("wantTomCutting", "hitBoardTom")) return;
        serveRequest("hitBoardTom");
        goLabel("tomCuttingAnim", "normal");
        heroine("normal");
        if (second) {
            input("basket1", false);
            isCutDone = true;
        }
        // The bubble is placed at y 351.25 with a last argument of -1 for the knife request;
        // cuttingAnimDone puts it at y 81.2 with 1 before the spoon is asked for. Each placement
        // comes before its ask, so the bubble does not open in the old place.
        placeBubble(433.25, 351.25, std::nullopt, -1.0);
        ask("wantKnife");
    } else if (twin == "Dknife") {
        if (!dropOn("wantKnife", "hitBoardTom")) return;
        serveRequest("hitBoardTom");
        heroine("normal");
        // No request is asked here, because the next one depends on the cut being finished:
        // cuttingAnimDone asks for the spoon.
        goLabel("tomCuttingAnim", "cuttingAnim");
    } else if (twin == "Dspoon") {
        if (!dropOn("wantSpoon", "hitBoardTom")) return;
        serveRequest("hitBoardTom");
        heroine("normal");
        goLabel("tomCuttingAnim", "seedRemoveAnim");
    } else if (twin == "Dparrot") {
        if (!dropOn("wantParrot", "baby.babyHit")) return;
        serveRequest("");
        show("outsideTableMc", false);
        heroine("parrotOnTable");
    } else if (twin == "Dguava") {
        if (!dropOn("wantGuava", "hitGuavaPlace")) return;
        serveRequest("hitGuavaPlace");
        heroine("lookEatBird");
        goLabel("birdP3", "eatGuava");
    } else if (twin == "Djar") {
        if (!dropOn("wantJar", "baby.babyHit")) return;
        serveRequest("");
        show("cup1", false);
        show("outsideTableMc", false);
        heroine("dropWater");
    } else if (twin == "Ddabba") {
        if (!dropOn("wantDabba", "hitDabbaPlace")) return;
        serveRequest("hitDabbaPlace");
        // The jar is set to its label before it is shown, so it does not appear for a moment on
        // the frame it was last left on.
        goLabel("jar1", "normal");
        show("jar1", true);
        show("needle", true);
        show("paperTray", false);
        showAt("paperTray1", 3);
        heroine("normal");
        ask("wantBeeWaterCup");
    } else if (twin == "DwaterBeeBowl") {
        if (!dropOn("wantBeeWaterCup", "hitDabbaPlace")) return;
        serveRequest("hitDabbaPlace");
        heroine("normal");
        playEffects("waterDropSound");
        goLabel("jar1", "dropingSeeds");
    } else if (twin == "DpaperTray1") {
        if (!dropOn("wantPaperTray1", "hitDabbaPlace")) return;
        serveRequest("hitDabbaPlace");
        heroine("normal");
        goLabel("jar1", "wrapPlastic");
    } else if (twin == "Dneedle") {
        // The second serving of the needle request needs no open bubble.
        if (!currentBaby || currentBaby->name() != "baby" || nextAction != "wantNiddleGlass" ||
            !pressedOver("hitUpPlastic"))
            return;
        // Second serving of wantNiddleGlass, after the one in the jar1 tap. Picking goes off again
        // until pokeAnimDone, so nothing can be taken while the bottle plays from Start.
        serveRequest("hitUpPlastic");
        canPick = false;
        heroine("normal");
        if (auto bottle = std::dynamic_pointer_cast<rt::MovieClip>(findPath("jar1.zoomMc.bottle")))
            bottle->gotoAndPlay("Start");
    } else if (twin == "DfillJars") {
        if (!dropOn("wantJarFrWindow", "hitDabbaPlace2")) return;
        serveRequest("hitDabbaPlace2");
        show("needle", false);
        goLabel("jar2", "packedBot");
        show("jar2", true);
        heroine("normal");
        goLabel("bird1", "comeInBird");
    }
}

// --- The tablet and the book

void Step1_Brisvane::gameStartDone() {
    canPick = true;
    for (const char* shown : {"chairMc", "outsideTableMc", "book"}) show(shown, true);
    happy("baby", "clapGame", "clap");
}

// The book ends in a chain of animations: hurrayBook, then yesIdea, and the basket is asked for in
// yesIdeaDone. nextAction is cleared because a served request leaves its name there, and
// wantTomBook would otherwise stand through the whole chain.
void Step1_Brisvane::openBookDone() {
    canPick = true;
    showAt("hwTomBookMc", 1);
    nextAction.clear();
    heroine("hurrayBook");
    playEffects("babyHurray");
}

void Step1_Brisvane::hurrayBookDone() { heroine("yesIdea"); }

void Step1_Brisvane::yesIdeaDone() {
    heroine("normal");
    ask("wantTomaBox");
}

// --- The rabbit

void Step1_Brisvane::takeTommatoDone() {
    // Brings back what the tap on her hid, then calls ThinkGrrnyDone directly, so she looks at the
    // tomato and the rabbit sets off in the same step.
    show("basket1", true);
    show("outsideTableMc", true);
    ThinkGrrnyDone();
}

void Step1_Brisvane::ThinkGrrnyDone() {
    heroine("checkTommato");
    if (auto rab = clip("rab")) rab->gotoAndPlay(2);
}

// The rabbit passes from one clip to another here: rab is hidden and rab1 takes over at tableJump.
// The inner rab is looked up after the label change because it has to be the child that stands on
// that frame.
void Step1_Brisvane::rabHalfDone() {
    show("rab", false);
    goLabel("rab1", "tableJump");
    if (auto rab1 = clip("rab1"))
        if (auto jump = rab1->child<rt::MovieClip>("rab")) jump->gotoAndPlay("jumpPlay");
}

void Step1_Brisvane::rabRunDone() {
    input("rab1", true);
    goLabel("rab1", "normal");
    // The level test keeps the laugh to level 1; on another level the rabbit just settles on the
    // table and accepts input.
    if (level_ == 1) happy("baby", "lookAtLaugh", "laugh");
}

void Step1_Brisvane::eatingDone() {
    goLabel("rab1", "goOut");
    happy("baby", "laugh2", "laugh");
}

void Step1_Brisvane::goOutDone() { goLabel("rab1", "blank"); }

// --- The two tomatoes

void Step1_Brisvane::cuttingAnimDone() {
    goLabel("tomCuttingAnim", "cutNormal");
    placeBubble(441.25, 81.2, std::nullopt, 1.0);
    ask("wantSpoon");
}

// Runs once for each tomato. After the first, isCutDone is still false, so the spoon accepts input
// again, she claps and the method returns. After the second it is true, and the board, the basket
// and the spoon play their exits before she laughs.
void Step1_Brisvane::seedRemoveAnimDone() {
    goLabel("tomCuttingAnim", "blank");
    if (!isCutDone) {
        input("spoon", true);
        happy("baby", "clap", "clap");
        return;
    }
    goLabel("tomCuttingBoard", "disApperaPlate");
    input("basket1", false);
    goLabel("basket1", "Disapper");
    goLabel("spoon", "appearAnim");
    if (auto spoon = clip("spoon"))
        if (auto leaving = spoon->child<rt::MovieClip>("s1")) leaving->gotoAndPlay("middle");
    happy("baby", "laugh1", "laugh");
}

// --- The parrot on the table

void Step1_Brisvane::flyOnTableDone() {
    // The parrot accepts input from now on, but a tap on it is refused until nonoAnimDone has
    // asked for wantParrot, after angryAnim and nonoAnim.
    goLabel("birdP1", "normal");
    input("birdP1", true);
    heroine("angryAnim");
    playEffects("angrySound");
}

void Step1_Brisvane::angryAnimDone() { heroine("nonoAnim"); }

void Step1_Brisvane::nonoAnimDone() {
    heroine("normal");
    ask("wantParrot");
}

void Step1_Brisvane::parrotOnTableDone() {
    show("outsideTableMc", true);
    heroine("normal");
    // The guava is not asked for yet. The old cup has to leave first, and beesCupDisAppearDone
    // then asks.
    goLabel("cup", "beesCupDisAppear");
    goLabel("birdP3", "normalAB");
}

void Step1_Brisvane::beesCupDisAppearDone() {
    if (auto cup = clip("cup")) {
        // The old cup is rewound and hidden, and cup1 takes its place. From here on the level
        // works with cup1, which the water jar and the water cup branches hide in their turn.
        cup->gotoAndStop(1);
        cup->setVisible(false);
    }
    goLabel("cup1", "appearHere");
    show("cup1", true);
    ask("wantGuava");
}

void Step1_Brisvane::eatGuavaDone() {
    showAt("guava1", 3);
    happy("baby", "clap1", "clap");
    playEffects("birdSound");
    goLabel("birdP3", "Flyout");
}

void Step1_Brisvane::FlyoutDone() {
    // The sound controller may be null, hence the test; the parrot still goes to its blank label
    // without it.
    if (auto* sound = Brisvane::sound()) sound->stopSound(SoundController_Brisvane::SOUND_BIRDCOMING1);
    goLabel("birdP3", "blank");
}

// --- The seed jar

void Step1_Brisvane::dropWaterDone() {
    showAt("cup1", 8);
    show("outsideTableMc", true);
    showAt("jar", 2);
    heroine("normal");
    ask("wantDabba");
}

void Step1_Brisvane::dropingSeedsDone() { ask("wantPaperTray1"); }

void Step1_Brisvane::wrapPlasticDone() {
    heroine("thinkingNeedal");
    // The hint sits inside her thinkMc, so it is looked up after she has been sent to
    // thinkingNeedal. If the path finds nothing, or something that is no movie clip, the cast
    // gives null and the step is skipped.
    if (auto hint = std::dynamic_pointer_cast<rt::MovieClip>(findPath("baby.thinkMc.hint"))) hint->gotoAndStop("needalThink");
}

// Halfway through the poke animation control goes back to the player: the needle's area opens,
// picks are allowed and the stick glows to show what to take. Without canPick here the jar1 tap
// would leave the level stuck.
void Step1_Brisvane::pokeAnimMiddleDone() {
    enable("hitNeedle2Place", true);
    canPick = true;
    glow(findPath("jar1.zoomMc.bottle.stick"), true);
}

void Step1_Brisvane::pokeAnimDone() {
    show("needle", true);
    goLabel("jar1", "packedBot");
    canPick = true;
    heroine("thumbsUp");
}

void Step1_Brisvane::thumbsUpDone() {
    heroine("normal");
    ask("wantJarFrWindow");
}

// --- The window

void Step1_Brisvane::comeInBirdDone() {
    goLabel("bird1", "moveJar");
    // The shocked loop asks on the pass that brings the shared count to
    // exactly 1 and never resets it: it must start from 0.
    loopCnt = 0;
    heroine("lookAtBird");
}

void Step1_Brisvane::shockedDone() { ask("pickMeFrWindow"); }

void Step1_Brisvane::goOutBirdDone() {
    goLabel("bird1", "blank");
    // She is at the window by now, so the reaction goes to baby1 and not to the baby clip at the
    // table.
    goLabel("baby1", "normalAfterBird");
    if (auto sun = clip("sunAnim")) sun->gotoAndPlay(2);
}

void Step1_Brisvane::sunAnimDone() {
    happy("baby1", "endLaughBird", "laugh");
    if (auto bar = clip("gameBar")) bar->gotoAndStop(100);
    // Set in the last step of the level, once the final laugh has been started and the bar has
    // been sent to frame 100.
    endFlag = true;
}

}  // namespace fennimar

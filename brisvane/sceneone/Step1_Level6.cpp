// Tomato level 6 on the kitchen scene's layout 2, the kitchen with the
// blender: Pirrin thinks of tomatoes, washes them in a bucket of water, cuts
// three with one drop of the knife, puts them into the blender with the
// apple bottle's vinegar, chopped carrot, chopped celery, ice and sauce,
// closes the lid, runs the blender, pours the juice into a glass and drinks
// it. 14 servings; every twin is taken from a hit area or a prop and never
// sent back.

#include "brisvane/sceneone/Step1_Brisvane.h"

#include <array>

namespace fennimar {

namespace {

// The five ingredients: the prop the request opens, its twin and the
// blender label that takes it in.
struct Ingredient {
    // The views point at string literals, which live as long as the program, so the rows own
    // nothing and need no cleanup.
    std::string_view request;
    std::string_view prop;
    std::string_view twin;
    std::string_view blenderLabel;
};

// Picks search this table by prop and drops by twin, so the order of the rows does not affect the
// result. The spellings do: wellDoneThumbAnimDone asks for weantSauceBott exactly as written here,
// and changing one of the two would leave the sauce request with no row that answers it.
constexpr std::array kIngredients{
    Ingredient{"wantAppleBottle", "appleBott", "DappleBott", "appleBottAnim"},
    Ingredient{"wantChoppedCarrot", "carrotBowl", "DcarrotBowl", "carrotAnim"},
    Ingredient{"wantChppdCerely", "cerelyBowl", "DcerelyBowl", "chppdCerelyAnim"},
    Ingredient{"wantIceBowl", "iceBowl", "DiceBowl", "iceDropAnim"},
    Ingredient{"weantSauceBott", "SouceBottl", "DSouceBottl", "saouceDropAnim"},
};

// These three clips are shown, lit and hidden together, so one drop of the knife stands for
// cutting them all.
constexpr std::array<std::string_view, 3> kTomatoes{"tom1", "tom2", "tom3"};

}  // namespace

// --- Picks and taps

void Step1_Brisvane::pickLevel6(const std::string& name) {
    if (name == "hitPickTommatos") {
        // The basket is emptied twice. On the way to the water it goes to frame 1 and the twin is
        // taken with 4; after washing it goes to frame 10 and the twin is taken with 2. The same
        // flag chooses the target area, the water bucket or the cutting board.
        const bool toWater = requestOpen("baby", "wantTommatoesForWater");
        if (!toWater && !requestOpen("baby", "wantTommatoes")) return;
        enable("hitPickTommatos", false);
        if (auto bucket = clip("tomBucket")) bucket->gotoAndStop(toWater ? 1 : 10);
        take("Dtommato", toWater ? 4 : 2);
        if (toWater) {
            enable("hitWaterBucketPlace", true);
            hand1Position("waterBacketLbl");
        } else {
            enable("hitCutterPlace", true);
            hand1Position("cutterLbl");
        }
    } else if (name == "hitWaterTomPlace") {
        if (!requestOpen("baby", "wantWaterTomm")) return;
        if (auto bucket = clip("bucketWater")) {
            bucket->gotoAndStop(1);
            if (auto water = bucket->child<rt::MovieClip>("mc")) water->gotoAndStop("nextFrame");
        }
        enable("hitWaterTomPlace", false);
        take("Dtommato", 4);
        enable("hitPrevBasket", true);
        hand1Position("prevBasketLbl");
    } else if (name == "hitKnife") {
        if (!requestOpen("baby", "wantKnifeSt4")) return;
        show("knife", false);
        take("Dknife1", 2);
        // The tomatoes glow while the knife is carried, to show where it goes; the knife drop
        // turns the glow off.
        for (std::string_view tom : kTomatoes) glow(part(tom), true);
        enable("hitCutterPlace", true);
        hand1Position("cutterLbl");
    } else if (name == "hitCutterPlace") {
        // This area was the target for the washed tomatoes and for the knife. Now it is tapped
        // itself, to pick the cut tomatoes up.
        if (!requestOpen("baby", "wantCutTomm")) return;
        enable("hitCutterPlace", false);
        for (std::string_view tom : kTomatoes) show(tom, false);
        take("DcutTomma");
        enable("hitCutterUpper", true);
        hand1Position("cutterUpperLbl");
    } else if (name == "hitBlackLid") {
        if (!requestOpen("baby", "wantLid")) return;
        enable("hitBlackLid", false);
        if (auto lid = findPath("mixture.lid")) lid->setVisible(false);
        take("DblackLid");
        // The area above the blender is the shared target of the cut tomatoes, the five
        // ingredients and the lid. Each pick enables it anew, and the drop tells them apart by
        // twin and open request.
        enable("hitCutterUpper", true);
        hand1Position("cutterUpperLbl");
    } else if (name == "hitOnButtons") {
        if (!requestOpen("baby", "wantMixtureOn")) return;
        serveRequest("hitOnButtons");
        heroine("lookAtMixture");
        if (auto mixer = std::dynamic_pointer_cast<rt::MovieClip>(findPath("mixture.mixer"))) mixer->gotoAndPlay(2);
        playEffects("mixtureSound");
    } else if (name == "hitUpGlinder") {
        if (!requestOpen("baby", "wantGlinder")) return;
        enable("hitUpGlinder", false);
        if (auto mixer = std::dynamic_pointer_cast<rt::MovieClip>(findPath("mixture.mixer"))) mixer->gotoAndStop(3);
        take("Djug");
        enable("hitGlassNew", true);
        hand1Position("glassSauceLbl");
    } else if (name == "hitGlassNew") {
        if (!requestOpen("baby", "wantJuiceGlass")) return;
        enable("hitGlassNew", false);
        goLabel("glassNew", "blank");
        take("DredTomJuice");
        hand1Position("blank");
    } else {
        // The ingredients differ just in names, so one loop serves them. A tap on carrotBowl
        // matches the second row, needs wantChoppedCarrot open, hides the bowl and takes
        // DcarrotBowl. A name found in no row does nothing.
        for (const Ingredient& row : kIngredients) {
            if (name != row.prop) continue;
            if (!requestOpen("baby", row.request)) return;
            // The apple bottle is the exception: its prop stays visible at frame 2 and merely
            // stops taking input, while the others are hidden until their Done method shows them
            // again.
            if (row.prop == "appleBott") {
                input("appleBott", false);
                if (auto bottle = clip("appleBott")) bottle->gotoAndStop(2);
            } else {
                show(row.prop, false);
            }
            take(row.twin);
            enable("hitCutterUpper", true);
            hand1Position("cutterUpperLbl");
            return;
        }
    }
}

// --- Drops

void Step1_Brisvane::dropLevel6() {
    const std::string twin = carriedName();
    if (twin == "Dtommato") {
        // One tomato twin covers three trips: basket to water, water back to the basket, and
        // basket to cutting board. dropOn succeeds for the trip whose request is open, so the
        // order of these tests does not matter.
        if (dropOn("wantTommatoesForWater", "hitWaterBucketPlace")) {
            serveRequest("hitWaterBucketPlace");
            if (auto bucket = clip("bucketWater")) bucket->gotoAndStop(2);
            happy("baby", "laughWaterTom", "laugh");
        } else if (dropOn("wantWaterTomm", "hitPrevBasket")) {
            serveRequest("hitPrevBasket");
            if (auto bucket = clip("tomBucket")) bucket->gotoAndStop(9);
            heroine("normal");
            ask("wantTommatoes");
        } else if (dropOn("wantTommatoes", "hitCutterPlace")) {
            serveRequest("hitCutterPlace");
            show("mixture", true);
            if (auto drop = std::dynamic_pointer_cast<rt::MovieClip>(findPath("mixture.mc"))) drop->gotoAndPlay(2);
            for (std::string_view tom : kTomatoes) show(tom, true);
            heroine("normal");
            placeBubble(130.5, 268.95, -1.0, -1.0);
            ask("wantKnifeSt4");
        }
    } else if (twin == "Dknife1") {
        if (!dropOn("wantKnifeSt4", "hitCutterPlace")) return;
        serveRequest("hitCutterPlace");
        for (std::string_view tom : kTomatoes) glow(part(tom), false);
        if (auto tom = clip("tom1")) tom->gotoAndStop(2);
        heroine("normal");
    } else if (twin == "DcutTomma") {
        if (!dropOn("wantCutTomm", "hitCutterUpper")) return;
        serveRequest("hitCutterUpper");
        goLabel("cuttngBoard", "disApperaPlate");
        heroine("lookAtMixture");
        // The blender's second frame is its tomato-drop label.
        if (auto blender = clip("mixture")) {
            blender->gotoAndStop(2);
            blender->gotoAndStop("cuttTommDrop");
        }
        // The falling piece is looked up after the blender has reached cuttTommDrop, since the
        // child found under mixture depends on the frame the blender stands on.
        if (auto drop = std::dynamic_pointer_cast<rt::MovieClip>(findPath("mixture.mc"))) drop->gotoAndPlay(2);
    } else if (twin == "DblackLid") {
        if (!dropOn("wantLid", "hitCutterUpper")) return;
        serveRequest("hitCutterUpper");
        heroine("normal");
        goLabel("mixture", "mixtureSauceAnim");
        ask("wantMixtureOn");
    } else if (twin == "Djug") {
        if (!dropOn("wantGlinder", "hitGlassNew")) return;
        serveRequest("hitGlassNew");
        heroine("lookDwnJug");
        goLabel("glassNew", "jugDropAnim");
    } else if (twin == "DredTomJuice") {
        if (!dropOn("wantJuiceGlass", "baby.babyHit")) return;
        serveRequest("");
        // The glass is the last thing the player hands over, so picking goes off here and stays
        // off through drinkRedJuice and wowSaySee.
        canPick = false;
        lastActDone = true;  // the drink and the cheer play out the level
        heroine("drinkRedJuice");
    } else {
        // Same table as in the picks, searched by twin this time. For DiceBowl the request must be
        // wantIceBowl, and the blender then goes to iceDropAnim.
        for (const Ingredient& row : kIngredients) {
            if (twin != row.twin) continue;
            if (!dropOn(row.request, "hitCutterUpper")) return;
            serveRequest("hitCutterUpper");
            heroine("lookAtMixture");
            goLabel("mixture", row.blenderLabel);
            return;
        }
    }
}

// --- The blender

void Step1_Brisvane::cuttTommDropDone() {
    // The bubble is moved from beside the cutting board before the first ingredient is requested,
    // and the glass is brought in early for the juice at the end.
    placeBubble(593.85, 66.5, 1.0, 1.0);
    goLabel("glassNew", "appearGlass");
    heroine("normal");
    ask("wantAppleBottle");
}

void Step1_Brisvane::appleBottAnimDone() {
    showAt("appleBott", 3);
    input("appleBott", false);
    heroine("wellDoneThumbAnim");
}

void Step1_Brisvane::wellDoneThumbAnimDone() {
    // Two thumbs-up labels end in this method, and her current label says which one played.
    // wellDoneThumbAnim follows the apple bottle and leads to the carrot; wellDoneThumbAnim1
    // follows the ice and leads to the sauce. The label must be read before heroine sets normal,
    // or neither case would match.
    const std::string label = labelOf("baby");
    if (label == "wellDoneThumbAnim") {
        heroine("normal");
        ask("wantChoppedCarrot");
    } else if (label == "wellDoneThumbAnim1") {
        heroine("normal");
        ask("weantSauceBott");
    }
}

void Step1_Brisvane::carrotAnimDone() {
    showAt("carrotBowl", 2);
    // The bowl returns at frame 2 with input off, so a used ingredient cannot be picked up again.
    // The celery and the ice are handled the same way.
    input("carrotBowl", false);
    happy("baby", "clapCarrot", "clap");
}

void Step1_Brisvane::chppdCerelyAnimDone() {
    showAt("cerelyBowl", 2);
    input("cerelyBowl", false);
    happy("baby", "laughCerely", "laugh");
}

void Step1_Brisvane::iceDropAnimDone() {
    showAt("iceBowl", 2);
    input("iceBowl", false);
    heroine("wellDoneThumbAnim1");
}

void Step1_Brisvane::saouceDropAnimDone() {
    show("SouceBottl", true);
    input("SouceBottl", false);
    heroine("normal");
    ask("wantLid");
}

void Step1_Brisvane::mixtureSauceAnimDone() {
    // Ends the sound that the tap on hitOnButtons started. Without it the blender would still be
    // heard while she claps.
    playEffects("mixtureSoundStop");
    goLabel("mixture", "mixtureJuice");
    happy("baby", "clapJuice", "clap");
}

// --- The glass

void Step1_Brisvane::jugDropAnimDone() {
    goLabel("mixture", "mixtureJuice");
    // The mixer is set after the blender's label, as it is found through the blender. Frame 4
    // follows the frame 3 that was set when the jug was taken.
    if (auto mixer = std::dynamic_pointer_cast<rt::MovieClip>(findPath("mixture.mixer"))) mixer->gotoAndStop(4);
    heroine("normal");
    ask("wantJuiceGlass");
}

void Step1_Brisvane::drinkRedJuiceDone() { heroine("wowSaySee"); }

void Step1_Brisvane::wowSaySeeDone() {
    happy("baby", "laugh6End", "laugh");
    if (auto bar = clip("gameBar")) bar->gotoAndStop(100);
    // The level ends here: the last laugh has been started and the bar stands at frame 100 before
    // the flag is raised.
    endFlag = true;
}

}  // namespace fennimar

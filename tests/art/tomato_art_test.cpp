// The six tomato levels played through by their scripted players while
// their art is watched: each request's zones on the pictures they stand for,
// the hint arrows on their zones, the bubble at each placement on the stage,
// clear of the HUD and upright, the HUD clear of what takes taps, and Pirrin
// drawn from her one design.

#include "tests/art/ArtChecks.h"
#include "tests/brisvane/kitchen_support.h"
#include "tests/brisvane/level4_support.h"
#include "tests/brisvane/level5_support.h"

#include <gtest/gtest.h>

namespace fennimar::testing {
namespace {

using art::LevelArt;
using art::LevelWatch;
using art::When;

// Instance names as the scenes spell them. The list serves twice: as the `hud` of each level's art
// below, and as the names looked up in the last test, which expects one box for each name. A name
// that one of the six levels lacks therefore fails that test. So does a name listed twice, because
// the boxes come back in a map: seven entries with one repeat would yield six boxes.
const std::vector<std::string> kHud{"scoreText", "txtTime", "gameBar", "soundPannel", "btnPause", "circleLogo"};

// The kitchen's hint hand: where each label points.
const std::map<std::string, std::string> kKitchenArrows{
    {"bookLbl", "hitBook"},           {"tomBoxLbl", "hitTomBox"},        {"boradPlateLbl", "hitBoradPlate"},
    {"tomPlaceLbl", "hitBoardTom"},    {"guvhaLbl", "hitGuavaPlace"},     {"dabbaPlaceLbl", "hitDabbaPlace"},
    {"BeeWaterCupLbl", "hitBeeWaterCup"}, {"niddleGlassLbl", "jar1"},    {"plasticLbl", "hitUpPlastic"},
    {"dabbaPlace2Lbl", "hitDabbaPlace2"}, {"dropBaby1Lbl", "hitBaby1Place"}, {"dabbaPlace3Lbl", "hitDabbaPlace3"},
    {"tapWaterLbl", "hitWaterTap"},    {"stainerLbl", "hitStainerPlace"}, {"lastPlateLbl", "hitBoardTom"},
    {"dropBabyLbl", "hitBabyPlace"},   {"endCupLbl", "hitCupEnd"},        {"placeEnvoLbl", "hitEnvlope1Plcae"},
    {"tomAllLbl", "hitPickTommatos"},  {"waterBacketLbl", "hitWaterBucketPlace"}, {"prevBasketLbl", "hitPrevBasket"},
    {"cutterLbl", "hitCutterPlace"},   {"cutterUpperLbl", "hitCutterUpper"}, {"blackLidLbl", "hitBlackLid"},
    {"onBtnLbl", "hitOnButtons"},      {"jugLbl", "hitUpGlinder"},        {"glassSauceLbl", "hitGlassNew"},
    {"redJuiceLbl", "hitGlassNew"},
};

// One request may own several rows, one for each zone the child uses. For `wantBeeWaterCup`,
// `hitBeeWaterCup` is held to `cup1` when the bubble opens, and `hitDabbaPlace` is held to `jar1`
// once that zone is armed for the drop. One zone may also stand for different pictures:
// `hitBoardTom` is matched with `tomCuttingBoard` for `wantTomCutting`, but with `tomCuttingAnim`
// for `wantKnife`.
LevelArt level1() {
    // The fields are filled by position. A row that stops after the picture is a `When::Open` row
    // with no `asking` placement. Request names must equal the scene's `nextAction` strings, odd
    // spellings included, or the row never comes up in the play and is reported at the end.
    return {"tomato level 1",
            {
                {"wantIpad", "baby.babyHit", "baby"},
                {"wantTomBook", "hitBook", "book"},
                {"wantTomBook", "baby.babyHit", "baby"},
                {"wantTomaBox", "hitTomBox", "tomatoCrate"},
                {"clickForTommatto", "baby.babyHit", "baby"},
                {"clickMeFrTomm", "baby.babyHit", "baby"},
                {"wantCupBoardMc", "hitBoradPlate", "boardSpot"},
                {"wantTomCutting", "hitBoardTom", "tomCuttingBoard"},
                {"wantKnife", "hitBoardTom", "tomCuttingAnim"},
                {"wantSpoon", "hitBoardTom", "tomCuttingAnim"},
                {"wantTomCutting1", "hitBoardTom", "tomCuttingBoard"},
                {"wantParrot", "baby.babyHit", "baby"},
                {"wantGuava", "hitGuavaPlace", "birdP3"},
                {"wantJar", "baby.babyHit", "baby"},
                {"wantDabba", "hitDabbaPlace", "jarSpot"},
                {"wantBeeWaterCup", "hitBeeWaterCup", "cup1"},
                {"wantBeeWaterCup", "hitDabbaPlace", "jar1", When::Armed},
                {"wantPaperTray1", "hitDabbaPlace", "jar1"},
                {"wantNiddleGlass", "hitNeedle2Place", "jar1.zoomMc.bottle.stick", When::Armed},
                {"wantNiddleGlass", "hitUpPlastic", "jar1.zoomMc.wrap", When::Armed},
                {"wantJarFrWindow", "hitDabbaPlace", "jar1"},
                {"wantJarFrWindow", "hitDabbaPlace2", "windowFrame", When::Armed},
                {"pickMeFrWindow", "baby.babyHit", "baby"},
                {"pickMeFrWindow", "hitBaby1Place", "windowFrame", When::Armed},
            },
            kKitchenArrows,
            {"baby", "baby1", "baby2", "Dbaby"},
            kHud};
}

// The same pair of zones can swap roles from one request to the next. In `wantSeedsFrOil` the
// child takes from `hitBoardTom` (Open) and drops on `hitCupEnd` (Armed); in `wantOilSeeds` it is
// the reverse. `wantChair`, `wantOilMc` and some others have a drop row alone, so for them this
// table checks no zone at the moment the bubble opens. The picture `baby2.held` is a part inside
// the `baby2` placement, so it is found by path and not at the top of the scene.
LevelArt level2() {
    return {"tomato level 2",
            {
                {"wantWindowJar", "hitDabbaPlace2", "jar2"},
                {"wantWindowJar", "hitDabbaPlace3", "jarSpot2", When::Armed},
                {"wantStrainer", "baby2", "baby2"},
                {"wantDropJar", "hitDabbaPlace3", "jar3"},
                {"wantDropJar", "hitStainerPlace", "baby2.held", When::Armed},
                {"wantWaterTap", "hitWaterTap", "waterTap"},
                {"wantDrySeeds", "hitStainerPlace", "baby2.held"},
                {"wantDrySeeds", "hitBoardTom", "lastPlate", When::Armed},
                {"wantChair", "hitBabyPlace", "chairMc", When::Armed},
                {"wantJuice", "baby.babyHit", "baby"},
                {"wantOilMc", "hitCupEnd", "cupEnd", When::Armed},
                {"wantSeedsFrOil", "hitBoardTom", "lastPlate"},
                {"wantSeedsFrOil", "hitCupEnd", "cupEnd", When::Armed},
                {"wantOilSeeds", "hitCupEnd", "cupEnd"},
                {"wantOilSeeds", "hitBoardTom", "lastPlate", When::Armed},
                {"wantPaperEnvolpe", "hitEnvlopePlace", "envelop"},
                {"wantPaperEnvolpe", "hitEnvlope1Plcae", "envelopeSpot", When::Armed},
                {"wantEndSeeds", "hitBoardTom", "lastPlate"},
                {"wantEndSeeds", "hitEnvlope1Plcae", "envelop1", When::Armed},
            },
            kKitchenArrows,
            {"baby", "baby1", "baby2", "Dbaby"},
            kHud};
}

// `hitCutterUpper` is checked anew for each thing dropped into `mixture.mixer`, because a zone
// that fits for one request may have been moved by the next. Both rows of `wantJuiceGlass` are
// Open, so the glass and the heroine are each matched with their zones while nothing is carried.
// The arrow table is the one levels 1 and 2 use; it also holds labels for zones that appear in
// this table alone, such as `hitBlackLid`.
LevelArt level6() {
    return {"tomato level 6",
            {
                {"wantTommatoesForWater", "hitPickTommatos", "tomBucket"},
                {"wantTommatoesForWater", "hitWaterBucketPlace", "bucketWater", When::Armed},
                {"wantWaterTomm", "hitWaterTomPlace", "bucketWater"},
                {"wantWaterTomm", "hitPrevBasket", "tomBucket", When::Armed},
                {"wantTommatoes", "hitPickTommatos", "tomBucket"},
                {"wantTommatoes", "hitCutterPlace", "cuttngBoard", When::Armed},
                {"wantKnifeSt4", "hitKnife", "knife"},
                {"wantKnifeSt4", "hitCutterPlace", "cuttngBoard", When::Armed},
                {"wantCutTomm", "hitCutterPlace", "cuttngBoard"},
                {"wantCutTomm", "hitCutterUpper", "mixture.mixer", When::Armed},
                {"wantAppleBottle", "hitCutterUpper", "mixture.mixer", When::Armed},
                {"wantChoppedCarrot", "hitCutterUpper", "mixture.mixer", When::Armed},
                {"wantChppdCerely", "hitCutterUpper", "mixture.mixer", When::Armed},
                {"wantIceBowl", "hitCutterUpper", "mixture.mixer", When::Armed},
                {"weantSauceBott", "hitCutterUpper", "mixture.mixer", When::Armed},
                {"wantLid", "hitBlackLid", "mixture.lid"},
                {"wantLid", "hitCutterUpper", "mixture.mixer", When::Armed},
                {"wantMixtureOn", "hitOnButtons", "mixture.mixer.base"},
                {"wantGlinder", "hitUpGlinder", "mixture.mixer"},
                {"wantGlinder", "hitGlassNew", "glassNew", When::Armed},
                {"wantJuiceGlass", "hitGlassNew", "glassNew"},
                {"wantJuiceGlass", "baby.babyHit", "baby"},
            },
            kKitchenArrows,
            {"baby", "Dbaby"},
            kHud};
}

// `hitMiddleObject` is one zone for three pictures in turn: `saltBox`, `blueBottleMc` and
// `medicineBot`. `hitPlantProtect` likewise stands for `plant` in `wantPlantProtected` and for
// `cat1` in `wantCage`. The picture has to be chosen by request, so a row cannot be copied to
// another request by its zone name. This level has its own hint labels, and `baby` is the only
// heroine placement it watches.
LevelArt level3() {
    return {"tomato level 3",
            {
                {"wantTomSeeds", "hitTomSeeds", "seedsPicture"},
                {"wantTomSeeds", "hitTrollyPlace", "mainTrolly", When::Armed},
                {"wantWaterCan", "hitTrollyPlace", "mainTrolly"},
                {"wantCultivetor", "hitTrollyPlace", "mainTrolly"},
                {"wantTrowel", "hitTrollyPlace", "mainTrolly"},
                {"wantFertilizePacket", "hitTrollyPlace", "mainTrolly"},
                {"wantSoilPacket", "hitTrollyPlace", "mainTrolly"},
                {"wantSprayBott", "hitTablePlace", "table"},
                {"wantSprayBott1", "baby", "baby"},
                {"wantToy", "baby", "baby"},
                {"wantSaltPacket", "hitMiddleObject", "saltBox"},
                {"wantSaltPacket", "hitTrollyPlace", "mainTrolly", When::Armed},
                {"wantCaty", "cat1.hitCat1", "cat1"},
                {"wantCaty", "baby", "baby"},
                {"wantBottCat", "hitMiddleObject", "blueBottleMc"},
                {"wantBottCat", "baby", "baby"},
                {"wantInsecticide", "hitMiddleObject", "medicineBot"},
                {"wantInsecticide", "hitTrollyPlace", "mainTrolly", When::Armed},
                {"wantCloth", "baby", "baby"},
                {"wantShoes", "baby", "baby"},
                {"wantHandGloves", "baby", "baby"},
                {"wantPlantProtected", "hitPlantProtect", "plant"},
                {"wantCage", "hitPlantProtect", "cat1"},
                {"wantCage", "hitTrollyPlace", "mainTrolly", When::Armed},
            },
            {{"tomSeedsLbl", "hitTomSeeds"},
             {"trollyLbl", "hitTrollyPlace"},
             {"tableLbl", "hitTablePlace"},
             {"cat1Lbl", "cat1"},
             {"babyLbl", "baby"},
             {"clothLbl", "cloth"},
             {"protectPlantLbl", "hitPlantProtect"}},
            {"baby"},
            kHud};
}

// `hitCultivatorPlace` stands for the `cultivator` first and for the `trowel` in later requests.
// `hitMixBucket` is an Open row while things are put into `bucketBox`, but an Armed one for
// `wantTrowelMixting`, where the trowel is taken first. An arrow need not point to a zone with a
// `hit` name: `henLbl` aims at `hen` itself and `dropBaby2NewLbl` at `baby2`.
LevelArt level4() {
    return {"tomato level 4",
            {
                {"wantHen", "baby", "baby"},
                {"wantHandMove", "hitBabyFace", "baby.face"},
                {"wantBarometer", "hitBarometer", "barometerMc"},
                {"wantCultivator", "hitCultivatorPlace", "cultivator"},
                {"wantCultivator", "hitCultivatorDig", "bed", When::Armed},
                {"wantTrowel", "hitCultivatorPlace", "trowel"},
                {"wantTrowel", "baby", "baby"},
                {"wantTommatoSeeds", "hitTommatoSeeds", "tommatoSeedsBox"},
                {"pickMeFrBucket", "hitBaby2Place", "bucketBox", When::Armed},
                {"wantSoilPacket", "hitMixBucket", "bucketBox"},
                {"wantEpsomSalt", "hitMixBucket", "bucketBox"},
                {"wantTomFertilizer", "hitMixBucket", "bucketBox"},
                {"wantTrowelMixting", "hitCultivatorPlace", "trowel"},
                {"wantTrowelMixting", "hitMixBucket", "bucketBox", When::Armed},
                {"wantFerBusket", "hitMixBucket", "bucketBox"},
                {"wantWaterCan", "hitCanArea", "can"},
                {"wantWaterCan", "hitAllOver", "bed", When::Armed},
                {"wantSwing", "hitBaby3Place", "swingFrame", When::Armed},
            },
            {{"henLbl", "hen"},
             {"barometerLbl", "hitBarometer"},
             {"cultivatorLbl", "hitCultivatorPlace"},
             {"cultiLbl", "hitCultivatorDig"},
             {"trowelLbl", "hitCultivatorPlace"},
             {"tomSeedsLbl", "hitTommatoSeeds"},
             {"allOverHitLbl", "hitAllOver"},
             {"dropBaby2Lbl", "hitBaby2Place"},
             {"mixBucketLbl", "hitMixBucket"},
             {"dropBaby2NewLbl", "baby2"},
             {"dropBaby3Lbl", "hitBaby3Place"}},
            {"baby", "baby2", "baby3", "Dbaby"},
            kHud};
}

// `wantToy` and `wantToy1` have the same zones and pictures, yet both need their rows: the watch
// keeps count by row, so each asking must come up and be checked by itself. `hitSticBarPlace`
// changes its picture as the figure is built, from `scarecrowSpot` for the stick to `faceBar` for
// the cloth, and two hint labels lead to it.
LevelArt level5() {
    return {"tomato level 5",
            {
                {"pickFrontPlace", "hitBaby3Place", "baby3"},
                {"pickFrontPlace", "hitBabyPlace", "frontSpot", When::Armed},
                {"wantWaterCan", "hitCanArea", "can"},
                {"wantInsectiBot", "hitSprayBot", "insecBott"},
                {"wantCage", "hitDropSeedsArea", "bed", When::Armed},
                {"wantTableChair", "hitBaby1Place", "tableChair", When::Armed},
                {"wantToy", "hitToyPlace", "toyMc"},
                {"wantToy", "baby1", "baby1"},
                {"wantTommatoPlant", "hitBaby2Place", "plantSpot", When::Armed},
                {"wantStick", "hitStickPlace", "stickBar"},
                {"wantStick", "hitSticBarPlace", "scarecrowSpot", When::Armed},
                {"wantClothBody", "hitClothPlace", "cloth"},
                {"wantClothBody", "hitSticBarPlace", "faceBar", When::Armed},
                {"wantHat", "hitHatPlace", "hat"},
                {"wantHat", "hitTopiPlace", "faceBar.head", When::Armed},
                {"wantPenFrmTable", "hitTablePenPlace", "pen"},
                {"wantPenFrmTable", "hitJokerFace", "faceColorMc.mc", When::Armed},
                {"wantTableChair1", "hitBaby1Place", "tableChair", When::Armed},
                {"wantToy1", "hitToyPlace", "toyMc"},
                {"wantToy1", "baby1", "baby1"},
                {"wantWaterCan2", "hitCanArea", "can"},
                {"wantBasket", "baby2", "baby2"},
                {"wantTommato1", "hitBasketPlace", "baby2.normalMc.basket", When::Armed},
            },
            {{"dropBabyLbl", "hitBabyPlace"},
             {"dropBaby1Lbl", "hitBaby1Place"},
             {"dropBaby2Lbl", "hitBaby2Place"},
             {"cageLbl", "cage"},
             {"dropSeedLbl", "hitDropSeedsArea"},
             {"toyLbl", "hitToyPlace"},
             {"stickLbl", "hitStickPlace"},
             {"stickDropHorrLbl", "hitSticBarPlace"},
             {"clothLbl", "hitClothPlace"},
             {"stickDropLbl", "hitSticBarPlace"},
             {"hatLbl", "hitHatPlace"},
             {"stickHatDropLbl", "hitTopiPlace"},
             {"tablPenLbl", "hitTablePenPlace"},
             {"jokerFaceLbl", "hitJokerFace"},
             {"inBasketLbl", "hitBasketPlace"}},
            {"baby", "baby1", "baby2", "baby3", "Dbaby"},
            kHud};
}

// The asking heroine, or the one placement in sight while she is carried.
const rt::DisplayObject* asking(const GardenScene& s) { return s.currentBaby.get(); }

// After the play: the faults found, and the level's Tutorial held to what
// its bubbles showed.
void expectClean(LevelWatch& watch, GardenWorld& w, int level) {
    // This has to follow the play, because the watch gathers the bubble pictures while it looks at
    // the frames. Called earlier, it would hold the Tutorial to an empty set.
    watch.compareTutorial(art::tutorialPictures(w.h.runtime(), "Tutorial_Brisvane", level));
    // Any row of the level's table that was never checked becomes a fault here, so this call must
    // come before the faults are read.
    watch.finish();
    // The faults are a set of texts, so the same fault seen on many frames is counted and printed
    // once. As an EXPECT, a failure here does not keep the kitchen test from going on to its next
    // level.
    EXPECT_TRUE(watch.faults().empty()) << watch.faults().size() << " faults:\n" << watch.report();
}

// Ties a level number to its art table and its recipe, so that the three cannot be mixed up. The
// functions are stored, not their results, and each is called when its case runs.
struct KitchenCase {
    int level;
    LevelArt (*art)();
    const Recipe& (*recipe)();
};

// Levels 1, 2 and 6 share one scene class, `Step1_Brisvane`, and one player driven by a recipe, so
// one loop plays them all. World, watch and player are new for each level, and no fault carries
// over to the next.
TEST(TomatoArt, KitchenLevels) {
    for (const KitchenCase& c : {KitchenCase{1, level1, level1Recipe}, KitchenCase{2, level2, level2Recipe},
                                 KitchenCase{6, level6, level6Recipe}}) {
        // `expectClean` is shared by all the levels, so the trace tells which one a failure
        // belongs to.
        SCOPED_TRACE(c.level);
        KitchenWorld w(c.level);
        // Declared before the player, whose callback holds a reference to it, so the watch
        // outlives that callback.
        LevelWatch watch(c.art());
        KitchenPlayer player(c.recipe());
        // Must be set before `play`, since the rows are checked only through these looks. The
        // scene's `nextAction` picks the rows, and a null `currentBaby` is allowed.
        player.onFrame = [&](Step1_Brisvane& s) { watch.look(s, s.nextAction, asking(s)); };
        // A play that breaks off would leave later rows unchecked and bury the real cause under
        // their faults. The assertion returns from the whole test, so the kitchen levels after it
        // are not played either.
        ASSERT_TRUE(player.play(w));
        expectClean(watch, w, c.level);
    }
}

// The scene classes are numbered one behind the levels here: level 3 runs in `Step2_Brisvane`,
// level 4 in `Step3_Brisvane` and level 5 in `Step4_Brisvane`. The callback's parameter type has
// to follow the scene and not the level number.
TEST(TomatoArt, Level3) {
    GardenWorld w(3, 7);
    LevelWatch watch(level3());
    Level3Player player;
    player.onFrame = [&](Step2_Brisvane& s) { watch.look(s, s.nextAction, asking(s)); };
    ASSERT_TRUE(player.play(w));
    expectClean(watch, w, 3);
}

TEST(TomatoArt, Level4) {
    GardenWorld w(4, 1);
    LevelWatch watch(level4());
    Level4Player player;
    player.onFrame = [&](Step3_Brisvane& s) { watch.look(s, s.nextAction, asking(s)); };
    ASSERT_TRUE(player.play(w));
    expectClean(watch, w, 4);
}

// Works as the two tests above, except that this player's callback gives back a value.
TEST(TomatoArt, Level5) {
    GardenWorld w(5, 1);
    LevelWatch watch(level5());
    Level5Player player;
    player.onFrame = [&](Step4_Brisvane& s) {
        watch.look(s, s.nextAction, asking(s));
        // The same answer on every frame, whatever the watch found, so that watching does not
        // change the course of the play.
        return false;
    };
    ASSERT_TRUE(player.play(w));
    expectClean(watch, w, 5);
}

// The score, the bar, the clock, the sound switch, the pause button and the
// portal logo stand where they stand in level 1, in every level.
TEST(TomatoArt, TheHudStandsInOnePlaceInEveryLevel) {
    // Level 1's boxes, the model for the rest. The loop must start at level 1, or there would be
    // nothing to compare with.
    std::map<std::string, rt::Rect> first;
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        const bool kitchen = level == 1 || level == 2 || level == 6;
        // Either kind of world is held through the `GardenWorld` base, so the lines below need not
        // know which one was built.
        std::unique_ptr<GardenWorld> w = kitchen ? std::make_unique<KitchenWorld>(level) : std::make_unique<GardenWorld>(level, 1);
        // Each level is measured after the same single frame, so the boxes are compared at the
        // same point of play.
        w->h.frames(1);
        auto scene = w->scene<GardenScene>();
        ASSERT_TRUE(scene);
        const auto hud = art::hudOf(*scene, kHud);
        // The loop below visits only the parts that were found, so a missing part would pass
        // unnoticed without this count.
        EXPECT_EQ(hud.size(), kHud.size());
        // Level 1 is then compared with itself and passes; the comparison tells something from
        // level 2 on.
        if (level == 1) first = hud;
        for (const auto& [name, box] : hud) {
            // A name that level 1 did not have gets a new default box here instead of an
            // exception, and the part is then compared with that.
            const rt::Rect& was = first[name];
            // The tolerance holds for each side: a left edge at 12.5 against 12 passes, one at 14
            // does not.
            EXPECT_TRUE(art::withinAPixel(box, was))
                << "tomato level " << level << ": the HUD's " << art::describe(name, box) << " stands elsewhere than in level 1, "
                << art::describe(name, was);
        }
    }
}

}  // namespace
}  // namespace fennimar::testing

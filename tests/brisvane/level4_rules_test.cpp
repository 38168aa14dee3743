// Level 4's own rules: the art the clips' frame scripts rely on, the strokes
// over the frightened heroine, the level's waits (which start from a counter
// at 0), the nine-spot series with the compost refills, the hand-soil taps,
// the twins that stay on the pointer, and the callbacks of unplaced clips.

#include "tests/brisvane/level4_support.h"

#include "runtime/timeline/ClassSpace.h"

namespace fennimar::testing {
namespace {

int labelFrame(GardenWorld& w, const char* symbol, const char* label) {
    auto def = w.h.classes().symbol(symbol);
    return def ? def->frameOfLabel(label) : 0;
}

TEST(GardenLevel4Rules, TheArtHasEveryFrameAndLabelTheClipsRelyOn) {
    GardenWorld w(4);
    struct Clip {
        const char* symbol;
        int lastScriptedFrame;
    };
    for (const Clip& c : {Clip{"Babystnd_Kuduku_824", 19}, Clip{"Babystnd3_4normal_Wid_Hen_782", 10},
                          Clip{"Babystnd3_4normal_Henwillgooutsidefromthescreen_795", 25},
                          Clip{"Babystnd_Pirrinscaredface_797", 11}, Clip{"Babystnd3_4_Thinking__800", 9},
                          Clip{"Babystnd3_4clapingforhurraystep3_834", 9}, Clip{"Babystnd3_4dfgfdgfd_839", 54},
                          Clip{"Babystnd_Sitdwn_826", 14}, Clip{"Babystnd3_4normal_Wid_Garden_trowel_813", 16},
                          Clip{"Babystnd3_4_scare_815", 11}, Clip{"Babystnd3_4_Scared_animation_819", 20},
                          Clip{"Babystnd_mycompostisdone_837", 8}, Clip{"Babystnd_Nicefingeranimation_836", 18},
                          Clip{"Mc_Thinking_Hint_Step_3_935", 10}, Clip{"hen_hendigsoil_846", 28},
                          Clip{"MC_Cloud_Animation_757", 43}, Clip{"Mc_Zoom_In_929", 34},
                          Clip{"Mc_Hand_cultivator_862", 60}, Clip{"PopatFlyNear_Worm_Step3_925", 23},
                          Clip{"Mc_Worm_917", 43}, Clip{"Mc_Beetle_0_930", 64}, Clip{"Mc_Soil__01_889", 14},
                          Clip{"Symbol97_866", 40}, Clip{"Symbol99_869", 28}, Clip{"Symbol98_867", 29},
                          Clip{"Mc_Mixing_871", 42}, Clip{"Mc_Mixing_Uchal_878", 10}, Clip{"Symbol100_891", 7},
                          Clip{"Mc_Coverthehole_01_892", 13}, Clip{"Mc_Soil_Pot_883", 114},
                          Clip{"Mc_After_Animation_933", 17}}) {
        SCOPED_TRACE(c.symbol);
        auto def = w.h.classes().symbol(c.symbol);
        ASSERT_TRUE(def);
        EXPECT_GE(def->frameCount, c.lastScriptedFrame);
    }
    // Loop-backs and second parts lie where a pass neither repeats a frame
    // that must run once nor skips the frame that ends the loop.
    struct Between {
        const char* symbol;
        const char* label;
        int after, notAfter;
    };
    for (const Between& b : {Between{"MC_Cloud_Animation_757", "thunder", 6, 27},
                             Between{"MC_Cloud_Animation_757", "cloudNormal", 28, 43},
                             Between{"Mc_Beetle_0_930", "loopPlay", 32, 52}, Between{"Mc_Beetle_0_930", "flyLoop", 53, 64},
                             Between{"Mc_Zoom_In_929", "Zoom_Out", 28, 34},
                             Between{"Mc_After_Animation_933", "playFrm", 5, 17},
                             Between{"Babystnd3_4_Scared_animation_819", "middle", 0, 19}}) {
        SCOPED_TRACE(std::string(b.symbol) + " " + b.label);
        const int at = labelFrame(w, b.symbol, b.label);
        EXPECT_GT(at, b.after);
        EXPECT_LE(at, b.notAfter);
    }

    // The bubble reads "canAct" where it opens and on frame 10, where the
    // compost refill is asked for; its closed frame does not.
    auto s = w.level4();
    auto bubble = s->clip("bubble");
    EXPECT_EQ(bubble->totalFrames(), 10);
    bubble->gotoAndStop(10);
    EXPECT_EQ(bubble->currentLabel(), "canAct");
    bubble->gotoAndStop(3);
    EXPECT_EQ(bubble->currentLabel(), "canAct");
    bubble->gotoAndStop(1);
    EXPECT_EQ(bubble->currentLabel(), "");
    // Both names of the cultivator's hint, and one hint picture per request.
    auto hand = s->clip("hand1");
    for (const char* label : {"blank", "henLbl", "barometerLbl", "cultivatorLbl", "cultiLbl", "trowelLbl", "tomSeedsLbl",
                              "allOverHitLbl", "dropBaby2Lbl", "mixBucketLbl", "dropBaby2NewLbl", "dropBaby3Lbl"})
        EXPECT_TRUE(hand->hasLabel(label)) << label;
    EXPECT_NE(labelFrame(w, "HintHand_Step3", "cultivatorLbl"), labelFrame(w, "HintHand_Step3", "cultiLbl"));
    auto hint = bubble->child<rt::MovieClip>("hint");
    for (const auto& id : level4Requests(true))
        if (id != "wantFerBusket") {
            EXPECT_TRUE(hint->hasLabel(id)) << id;
        }
    // The bed's spots take presses as themselves.
    for (int i = 1; i <= Step3_Brisvane::kSpots; ++i) EXPECT_FALSE(s->clip("plant" + std::to_string(i))->mouseChildren());
}

TEST(GardenLevel4Rules, TwelveStrokesOverHerFaceCalmTheStorm) {
    GardenWorld w(4);
    auto s = playTo(w, "wantHandMove");
    ASSERT_TRUE(s);
    EXPECT_EQ(w.label("baby"), "cryingMove");
    const int score = s->gameScore;
    const rt::Rect face = s->part("hitBabyFace")->getBounds(nullptr);
    for (int i = 0; i < 11; ++i) w.h.move(face.x + 10 + i * 4, face.y + 20);
    w.h.move(700, 200);  // a move elsewhere neither counts nor resets the count
    w.h.frames(100);
    EXPECT_EQ(s->gameScore, score);
    EXPECT_EQ(s->loopCnt, 11);
    EXPECT_TRUE(w.label("cloudAnimation") == "thunder");  // the storm goes on
    EXPECT_EQ(w.label("baby"), "cryingMove");  // outside the mood ladder
    w.h.move(face.x + 30, face.y + 30);
    EXPECT_EQ(s->gameScore, score + 100);
    EXPECT_EQ(w.label("baby"), "normal");
    EXPECT_EQ(w.label("cloudAnimation"), "cloudNormal");
    w.h.move(face.x + 34, face.y + 30);  // the bubble has closed: nothing more counts
    EXPECT_EQ(s->gameScore, score + 100);
    EXPECT_TRUE(w.until([&] { return w.label("baby") == "barometerThink"; }, 100));
    EXPECT_EQ(s->loopCnt, 0);
    // She thinks of the barometer.
    auto cloud = s->clip("baby")->child<rt::MovieClip>("thinkMc");
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->child<rt::MovieClip>("hint")->currentLabel(), "barometer");
}

TEST(GardenLevel4Rules, TheLevelsWaitsStartFromZeroAndStandStillWhilePaused) {
    GardenWorld w(4);
    auto s = playTo(w, "wantBarometer");
    ASSERT_TRUE(s);
    ASSERT_TRUE(w.h.tap("hitBarometer"));
    EXPECT_FALSE(s->canPick);
    auto zoom = [&] { return s->clip("barometerMc")->child<rt::MovieClip>("mc"); };
    // A clip that left the shared counter above the wait's length would have
    // kept an equality test from ever firing.
    ASSERT_TRUE(w.until([&] {
        if (!s->isCan1) s->loopCnt = 40;
        return s->isCan1;
    }, 100));
    w.h.frames(10);
    ASSERT_TRUE(w.h.tap("btnPause"));
    w.h.frames(40);
    EXPECT_TRUE(s->isCan1);
    w.doc()->unpauseGame();
    w.h.frames(Step3_Brisvane::kZoomWait - 10 - 1);
    EXPECT_NE(zoom()->currentLabel(), "Zoom_Out");
    w.h.frames(1);
    EXPECT_EQ(zoom()->currentLabel(), "Zoom_Out");
    EXPECT_FALSE(s->isCan1);
    EXPECT_TRUE(w.until([&] { return w.label("baby") == "hurrayAnim1"; }, 20));
    EXPECT_TRUE(s->canPick);
    EXPECT_EQ(w.frameOf("barometerMc"), 2);
}

TEST(GardenLevel4Rules, TheSeedSeriesServesBlinkingSpotsInAnyOrder) {
    GardenWorld w(4);
    auto s = playTo(w, "wantTommatoSeeds");
    ASSERT_TRUE(s);
    ASSERT_TRUE(w.h.tap("hitTommatoSeeds"));
    EXPECT_EQ(s->carriedName(), "DtommBox");
    EXPECT_EQ(w.label("hand1"), "allOverHitLbl");
    EXPECT_EQ(w.label("plant5"), "seedsBlink");
    const int score = s->gameScore;
    ASSERT_TRUE(w.h.tap("plant5"));
    EXPECT_EQ(s->gameScore, score + 100);
    EXPECT_EQ(w.frameOf("bubble"), 1);  // the first spot closes the bubble
    EXPECT_EQ(w.label("plant5"), "dropSeedAnim");
    EXPECT_EQ(w.label("plant1"), "normal");  // the others are quiet while it plays
    EXPECT_TRUE(w.label("baby") == "watchR" || w.label("baby") == "waitingR");
    // A quiet spot takes nothing.
    s->enable("plant1", true);
    w.h.click(s->part("plant1")->x(), s->part("plant1")->y());
    EXPECT_EQ(s->gameScore, score + 100);
    // The box comes back to the pointer at its waiting place until the pointer moves.
    ASSERT_TRUE(w.until([&] { return s->carriedName() == "DtommBox"; }, 40));
    EXPECT_DOUBLE_EQ(s->dragObject->x(), 571.75);
    EXPECT_DOUBLE_EQ(s->dragObject->y(), 298.75);
    EXPECT_EQ(w.label("plant9"), "seedsBlink");
    EXPECT_EQ(w.label("plant5"), "dropSeedAnim");
    ASSERT_TRUE(w.h.tap("plant9"));
    EXPECT_EQ(s->dropSeedCount, 1);
    EXPECT_EQ(s->plantArray.size(), 7u);
}

TEST(GardenLevel4Rules, CompostSpotsAlternateWithRefillsAskedOnTheBubblesTenthFrame) {
    GardenWorld w(4);
    auto s = playTo(w, "wantTrowelMixting");
    ASSERT_TRUE(s);
    ASSERT_TRUE(w.h.tap("hitCultivatorPlace"));
    ASSERT_TRUE(w.h.tap("hitMixBucket"));
    EXPECT_EQ(s->nextAction, "fertilizerDroping");
    ASSERT_TRUE(w.until([&] { return s->carriedName() == "Dtrowel"; }, 100));
    EXPECT_EQ(w.frameOf("Dtrowel"), 2);
    EXPECT_EQ(w.label("hand1"), "allOverHitLbl");
    auto fill = s->clip("bucketBox")->child<rt::MovieClip>("bukMc");
    EXPECT_EQ(fill->currentFrame(), 3);
    for (int refill = 1; refill <= 8; ++refill) {
        SCOPED_TRACE(refill);
        ASSERT_TRUE(w.h.tap("plant" + std::to_string(refill)));
        ASSERT_TRUE(w.until([&] { return s->nextAction == "wantFerBusket"; }, 40));
        // Straight to frame 10, with no actHint, the mood clock at once.
        EXPECT_EQ(w.frameOf("bubble"), 10);
        EXPECT_EQ(w.label("bubble"), "canAct");
        EXPECT_FALSE(s->isWaiting);
        EXPECT_EQ(w.frameOf("Dtrowel"), 1);
        EXPECT_DOUBLE_EQ(s->dragObject->x(), 526.2);
        w.h.click(60, 300);  // the empty trowel missed the bucket: it stays on the pointer
        EXPECT_EQ(s->carriedName(), "Dtrowel");
        ASSERT_TRUE(w.h.tap("bucketBox"));
        EXPECT_EQ(s->bukCount, 3 + refill);
        ASSERT_TRUE(w.until([&] { return w.frameOf("Dtrowel") == 2 && !s->carriedName().empty(); }, 40));
        EXPECT_EQ(fill->currentFrame(), 3 + refill);
        EXPECT_EQ(w.label("hand1"), "blank");  // shown at the first loaded trowel only
    }
    ASSERT_TRUE(w.h.tap("plant9"));
    ASSERT_TRUE(w.until([&] { return s->nextAction == "wantHandSoil"; }, 100));
    EXPECT_EQ(s->gameScore, 3900);  // 21 acts before the mixing, then it, nine spots and eight refills
    EXPECT_EQ(fill->currentFrame(), 11);
    EXPECT_TRUE(s->carriedName().empty());
}

TEST(GardenLevel4Rules, HandSoilTapsNeedNothingCarriedAndHideTheHandWhileTheSpotPlays) {
    GardenWorld w(4);
    auto s = playTo(w, "wantHandSoil");
    ASSERT_TRUE(s);
    EXPECT_EQ(w.label("plant4"), "soilBlink");
    const int score = s->gameScore;
    ASSERT_TRUE(w.h.tap("plant4"));
    EXPECT_EQ(s->gameScore, score + 100);
    EXPECT_EQ(w.label("plant4"), "handAnim");
    EXPECT_EQ(w.label("plant2"), "soilNormal");
    EXPECT_FALSE(s->showHand);
    EXPECT_FALSE(s->part("bigHand")->visible());
    w.h.frames(3);
    EXPECT_FALSE(s->part("bigHand")->visible());
    ASSERT_TRUE(w.until([&] { return s->handCount == 1; }, 30));
    EXPECT_TRUE(s->showHand);
    EXPECT_EQ(w.label("plant2"), "soilBlink");
    // The bubble closed at the first tap; the rest are served without it.
    ASSERT_TRUE(w.h.tap("plant2"));
    EXPECT_EQ(s->gameScore, score + 200);
}

TEST(GardenLevel4Rules, ToolsTheHenAndTheHeroineStayOnThePointerAfterAMiss) {
    struct Case {
        const char* request;
        const char* take;
        const char* twin;
    };
    for (const Case& c : {Case{"wantHen", "hen", "Dhen"}, Case{"wantCultivator", "hitCultivatorPlace", "Dcultivator"},
                          Case{"wantTrowel", "hitCultivatorPlace", "Dtrowel"},
                          Case{"pickMeFrBucket", "baby", "Dbaby"}, Case{"wantWaterCan", "hitCanArea", "Dcan"}}) {
        SCOPED_TRACE(c.request);
        GardenWorld w(4);
        Level4Player player;
        player.stopAt = c.request;
        ASSERT_TRUE(player.play(w));
        auto s = w.level4();
        ASSERT_TRUE(w.h.tap(c.take));
        EXPECT_EQ(s->carriedName(), c.twin);
        const int bar = w.frameOf("gameBar");
        w.h.sound().clearCalls();
        w.h.click(60, 300);
        EXPECT_EQ(s->carriedName(), c.twin);
        EXPECT_FALSE(s->glidePlaying());
        EXPECT_EQ(w.calls("play", SC::SOUND_DROP), 0);
        EXPECT_EQ(w.frameOf("gameBar"), bar);
    }
}

TEST(GardenLevel4Rules, AWrongIngredientGlidesBackAndCostsWhileARequestIsOpen) {
    GardenWorld w(4);
    auto s = playTo(w, "wantSoilPacket");
    ASSERT_TRUE(s);
    s->clip("gameBar")->gotoAndStop(10);
    s->goLabel("baby2", "normal1");  // the second pose steps too in this level
    ASSERT_TRUE(w.h.tap("epsomSalt"));
    ASSERT_TRUE(w.h.tap("hitMixBucket"));  // the wrong ingredient for the request
    EXPECT_TRUE(s->glidePlaying());
    EXPECT_EQ(w.frameOf("gameBar"), 8);
    EXPECT_EQ(w.label("baby2"), "tense1");
    ASSERT_TRUE(w.until([&] { return !s->glidePlaying(); }, 20));
    EXPECT_TRUE(s->part("epsomSalt")->visible());
    EXPECT_EQ(s->nextAction, "wantSoilPacket");
    // The asked ingredient points the hint hand at the bucket.
    ASSERT_TRUE(w.h.tap("soilPacket"));
    EXPECT_EQ(w.label("hand1"), "mixBucketLbl");
    ASSERT_TRUE(w.h.tap("hitMixBucket"));
    EXPECT_EQ(w.label("bucketBox"), "soilDrop");
    ASSERT_TRUE(w.until([&] { return s->nextAction != "wantSoilPacket"; }, 60));
    EXPECT_EQ(w.frameOf("soilPacket"), 2);
    EXPECT_FALSE(s->part("soilPacket")->mouseEnabled());  // a used ingredient cannot be taken again
}

TEST(GardenLevel4Rules, CallbacksOfClipsNoFramePlacesDoNothing) {
    GardenWorld w(4);
    auto s = playTo(w, "wantCultivator");
    ASSERT_TRUE(s);
    const int score = s->gameScore;
    s->firstWaterCanDone();
    s->canDropWaterDone();
    EXPECT_EQ(s->nextAction, "wantCultivator");
    EXPECT_EQ(s->gameScore, score);
    EXPECT_EQ(w.label("baby"), "ExpNormalSit");
}

}  // namespace
}  // namespace fennimar::testing

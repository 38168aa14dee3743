// Level 6 played headless from the first thought to the level-end box and
// Next, and its variants: the knife's three cuts on one serving, a missed
// drop that keeps the twin on the pointer, a pause in the middle of the
// blender, and the clock running out before and during the closing hold.

#include "tests/brisvane/kitchen_support.h"


namespace fennimar::testing {
namespace {

// Binds the level 6 recipe, so the tests below need to name only the request to stop at.
void playTo(KitchenWorld& w, const std::string& request) { playToRequest(w, level6Recipe(), request); }

TEST(KitchenLevel6Play, ServesEveryRequestInStoryOrderWithTheBlenderWalkingItsLabels) {
    KitchenWorld w(6);
    KitchenPlayer player(level6Recipe());
    std::vector<std::string> blender;
    bool knifeBackBeforeClap = false;
    // Keeps a label only when it differs from the last one kept, so a clip that rests on one label
    // for many frames adds a single entry, while a return to an earlier label would add a second
    // one.
    player.onFrame = [&](Step1_Brisvane& s) {
        const std::string label = w.label("mixture");
        if (!label.empty() && (blender.empty() || blender.back() != label)) blender.push_back(label);
        // Runs once, on the first frame seen with this label. The flag is expected to be true
        // after the play, so these checks cannot be passed over silently if the clap never comes.
        if (w.label("baby") == "clapCutng" && !knifeBackBeforeClap) {
            knifeBackBeforeClap = true;
            EXPECT_EQ(s.knifeCount, 3);
            EXPECT_TRUE(s.part("knife")->visible());
            for (const char* tom : {"tom1", "tom2", "tom3"}) EXPECT_EQ(w.frameOf(tom), 2) << tom;
        }
    };
    ASSERT_TRUE(player.play(w)) << "stuck at " << w.scene()->nextAction;
    auto s = w.scene();
    EXPECT_EQ(s->currentFrame(), 2);
    EXPECT_EQ(w.requests(), level6Order());
    EXPECT_TRUE(knifeBackBeforeClap);
    EXPECT_EQ(blender, (std::vector<std::string>{"cuttTommDrop", "appleBottAnim", "carrotAnim", "chppdCerelyAnim", "iceDropAnim",
                                                 "saouceDropAnim", "mixtureSauceAnim", "mixtureJuice"}));
    EXPECT_EQ(s->gameScore, kLevel6Points);
    // Three points for each second left: 40 seconds would give a bonus of 120, and the total below
    // would be kLevel6Points + 120.
    EXPECT_EQ(s->bonusScore, 3 * s->levelTime);
    EXPECT_EQ(Brisvane::totalScore6, kLevel6Points + 3 * s->levelTime);
    EXPECT_EQ(Brisvane::star, 1);
    EXPECT_EQ(w.frameOf("gameBar"), 100);
    EXPECT_EQ(w.label("baby"), "laugh6End");
    // What the story left behind: the bottles and bowls empty, the glass drunk.
    EXPECT_EQ(w.frameOf("appleBott"), 3);
    for (const char* bowl : {"carrotBowl", "cerelyBowl", "iceBowl"}) EXPECT_EQ(w.frameOf(bowl), 2) << bowl;
    EXPECT_EQ(w.frameOf("glassNew"), 1);
    EXPECT_EQ(w.label("glassNew.mc"), "end");
    EXPECT_EQ(w.label("cuttngBoard"), "blank");
    EXPECT_FALSE(s->canPick);

    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_FALSE(w.scene());
    w.h.frames(50);
}

TEST(KitchenLevel6Play, IngredientsWaitForTheirRequestAndAMissedDropKeepsTheTwinOnThePointer) {
    KitchenWorld w(6);
    playTo(w, "wantAppleBottle");
    auto s = w.scene();
    // A true result from the tap does not mean that anything was picked up; only the empty carried
    // name shows that the bowl stayed put.
    ASSERT_TRUE(w.h.tap("carrotBowl"));
    EXPECT_TRUE(s->carriedName().empty()) << "the carrot waits for its own request";
    ASSERT_TRUE(w.h.tap("appleBott"));
    ASSERT_EQ(s->carriedName(), "DappleBott");
    EXPECT_EQ(w.frameOf("appleBott"), 2);
    const std::string mood = w.label("baby");
    // Emptied here so that the count below covers the missed drop alone.
    w.h.sound().clearCalls();
    w.h.click(560, 440);  // the floor
    w.h.frames(2);
    EXPECT_EQ(s->carriedName(), "DappleBott");
    EXPECT_EQ(w.calls("play", SC::SOUND_DROP), 0);
    EXPECT_EQ(w.label("baby"), mood);
    // The miss is free: the score stays at 500, and the drop on the right place then adds 100.
    EXPECT_EQ(s->gameScore, 500);
    ASSERT_TRUE(w.h.tap("hitCutterUpper"));
    EXPECT_EQ(s->gameScore, 600);
    EXPECT_EQ(w.label("mixture"), "appleBottAnim");
    w.h.frames(30);
    ASSERT_TRUE(w.h.tap("appleBott"));
    EXPECT_TRUE(s->carriedName().empty()) << "the emptied bottle takes no taps";
}

TEST(KitchenLevel6Play, APauseInTheMiddleOfTheBlenderLetsItRunButHoldsTheClap) {
    KitchenWorld w(6);
    KitchenPlayer player(level6Recipe());
    bool paused = false;
    player.onFrame = [&](Step1_Brisvane& s) {
        auto mixer = w.clipAt("mixture.mixer");
        // Waits until the mixer is really running, at frame 4 or later, and acts only once. A
        // failed ASSERT in here leaves just this lambda, not the test.
        if (paused || !mixer || !mixer->isPlaying() || mixer->currentFrame() < 4) return;
        paused = true;
        ASSERT_TRUE(w.h.tap("btnPause"));
        const int seconds = s.levelTime;
        // The clips play on under the pause, so the mixer finishes and the clap starts, but the
        // clap's counter stays at 0, the clock stands still and the request does not advance.
        w.h.frames(60);
        EXPECT_EQ(w.label("mixture"), "mixtureJuice");
        EXPECT_EQ(w.label("baby"), "clapJuice");
        EXPECT_TRUE(s.isHappy);
        EXPECT_EQ(s.happyCnt, 0);
        EXPECT_EQ(s.levelTime, seconds);
        EXPECT_EQ(s.nextAction, "wantMixtureOn");
        w.doc()->unpauseGame();
    };
    ASSERT_TRUE(player.play(w));
    EXPECT_TRUE(paused);
    EXPECT_EQ(w.requests(), level6Order());
    EXPECT_EQ(w.scene()->gameScore, kLevel6Points);
}

TEST(KitchenLevel6Play, TheClockLosesTheLevelMidwayButNotDuringTheClosingHold) {
    {
        SCOPED_TRACE("midway");
        KitchenWorld w(6);
        playTo(w, "wantLid");
        // Cuts the clock to its last second, which the 30 frames then use up.
        w.scene()->levelTime = 1;
        w.h.frames(30);
        EXPECT_EQ(w.screen(), "YouLose_Brisvane");
        // A lost level still records the points scored so far, 1000 on reaching the lid, but earns
        // no star.
        EXPECT_EQ(Brisvane::totalScore6, 1000);
        EXPECT_EQ(Brisvane::star, 0);
    }
    {
        SCOPED_TRACE("after the last serving");
        // The expected total is the plain score, since a clock that has run down to zero leaves a
        // bonus of 3 * 0.
        expectTheClosingHoldOutlastsTheClock(6, level6Recipe(), "drinkRedJuice", Brisvane::totalScore6, kLevel6Points);
    }
}

}  // namespace
}  // namespace fennimar::testing

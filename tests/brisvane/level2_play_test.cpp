// Level 2 played headless from the message card to the level-end box and
// Next, and its variants: the card holding picking off, wrong drops first,
// a pause in the middle of the rinse, and the clock running out before and
// during the closing hold.

#include "tests/brisvane/kitchen_support.h"

#include <algorithm>
#include <set>

namespace fennimar::testing {
namespace {

void playTo(KitchenWorld& w, const std::string& request) { playToRequest(w, level2Recipe(), request); }

TEST(KitchenLevel2Play, ServesEveryRequestInStoryOrderAndEndsThroughNext) {
    KitchenWorld w(2);
    KitchenPlayer player(level2Recipe());
    std::set<std::string> asking;
    player.onFrame = [&](Step1_Brisvane& s) {
        if (s.currentBaby && !s.nextAction.empty()) asking.insert(s.nextAction + "@" + s.currentBaby->name());
    };
    ASSERT_TRUE(player.play(w)) << "stuck at " << w.scene()->nextAction;
    auto s = w.scene();
    EXPECT_EQ(w.requests(), level2Order());
    // Each request is asked by the heroine where it happens.
    for (const char* pair : {"wantWindowJar@baby1", "clickMeFrWash@baby1", "wantStrainer@baby2", "wantChair@baby2",
                             "wantJuice@baby", "wantEndSeeds@baby"})
        EXPECT_TRUE(asking.contains(pair)) << pair;
    EXPECT_EQ(s->gameScore, kLevel2Points);
    EXPECT_EQ(s->bonusScore, 3 * s->levelTime);
    EXPECT_EQ(Brisvane::totalScore5, kLevel2Points + 3 * s->levelTime);
    EXPECT_EQ(Brisvane::star, 1);
    EXPECT_EQ(w.frameOf("gameBar"), 100);
    EXPECT_EQ(w.label("baby"), "endLaugh");
    // What the story left behind: the seeds in the envelope, the oil used.
    EXPECT_EQ(w.label("oilMc"), "secFrame");
    EXPECT_EQ(w.label("juice"), "normalBlank");
    EXPECT_FALSE(s->part("juice")->mouseEnabled());
    EXPECT_TRUE(s->part("envelop1")->visible());
    EXPECT_TRUE(s->part("stainer")->visible());
    EXPECT_EQ(w.label("baby2"), "blank");

    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(Brisvane::currentLevel, 3);
    EXPECT_FALSE(w.scene());
    w.h.frames(50);
}

TEST(KitchenLevel2Play, TheMessageCardKeepsPickingOffAndOpensTheFirstBubbleAtTheWindow) {
    KitchenWorld w(2);
    auto s = w.scene();
    w.h.frames(26);  // the card plays from the 25th tick
    EXPECT_TRUE(s->part("messageMc")->visible());
    ASSERT_TRUE(w.h.tap("stainer"));
    EXPECT_TRUE(s->carriedName().empty()) << "nothing is taken while the card plays";
    // It holds at its 7th frame for 15 ticks, then plays on to its end.
    w.h.frames(8);
    EXPECT_EQ(w.frameOf("messageMc"), 7);
    EXPECT_TRUE(s->isTemp);
    w.h.frames(10);
    EXPECT_EQ(w.frameOf("messageMc"), 7);
    w.h.frames(40);
    EXPECT_FALSE(s->part("messageMc")->visible());
    EXPECT_TRUE(s->canPick);
    EXPECT_EQ(w.requests(), std::vector<std::string>{"wantWindowJar"});
    auto bubble = s->part("bubble");
    EXPECT_DOUBLE_EQ(bubble->x(), 216.7);
    EXPECT_DOUBLE_EQ(bubble->scaleX(), -1);
    // The jar takes taps only once it is brought down from the window.
    EXPECT_FALSE(s->part("jar3")->mouseEnabled());
}

TEST(KitchenLevel2Play, WrongDropsFirstSendTheLooseThingsBackAndTheOilBottleStepsBack) {
    KitchenWorld w(2);
    KitchenPlayer player(level2Recipe());
    player.wrongDropFirst = {"wantStrainer", "wantJuice", "wantOilMc"};
    int wrongs = 0;
    bool oilBack = false;
    player.onFrame = [&](Step1_Brisvane& s) {
        wrongs += w.calls("play", SC::SOUND_DROP);
        w.h.sound().clearCalls();
        // Once the oil bottle has glided back it shows again and the cup is off.
        if (s.nextAction == "wantOilMc" && !oilBack && s.carriedName().empty() && !s.glidePlaying() &&
            std::count(player.taps.begin(), player.taps.end(), "floor") == 3) {
            oilBack = true;
            EXPECT_EQ(w.frameOf("oilMc"), 1);
            EXPECT_FALSE(s.part("hitCupEnd")->mouseEnabled());
            EXPECT_EQ(w.label("hand1"), "blank");
        }
    };
    ASSERT_TRUE(player.play(w));
    EXPECT_TRUE(oilBack);
    EXPECT_EQ(wrongs, 3);
    EXPECT_EQ(w.requests(), level2Order());
    EXPECT_EQ(w.scene()->gameScore, kLevel2Points);
}

TEST(KitchenLevel2Play, APauseInTheMiddleOfTheRinseLetsItEndButHoldsTheNextBubble) {
    KitchenWorld w(2);
    KitchenPlayer player(level2Recipe());
    bool paused = false;
    player.onFrame = [&](Step1_Brisvane& s) {
        if (paused || w.label("baby2") != "shakeIt" || s.loopCnt < 2) return;
        paused = true;
        EXPECT_TRUE(s.isWaiting) << "served already: no mood steps during the rinse";
        ASSERT_TRUE(w.h.tap("btnPause"));
        const int seconds = s.levelTime;
        w.h.frames(150);
        // The rinse ran on and called back; the next request waits.
        EXPECT_EQ(w.label("baby2"), "ExpNormalSeeds");
        EXPECT_EQ(s.nextAction, "wantDrySeeds");
        EXPECT_EQ(w.frameOf("bubble"), 1);
        EXPECT_EQ(w.frameOf("waterTap"), 1);
        EXPECT_EQ(s.levelTime, seconds);
        w.doc()->unpauseGame();
    };
    ASSERT_TRUE(player.play(w));
    EXPECT_TRUE(paused);
    EXPECT_EQ(w.requests(), level2Order());
    EXPECT_EQ(w.scene()->gameScore, kLevel2Points);
}

TEST(KitchenLevel2Play, TheClockLosesTheLevelMidwayButNotDuringTheClosingHold) {
    {
        SCOPED_TRACE("midway");
        KitchenWorld w(2);
        playTo(w, "wantJuice");
        auto s = w.scene();
        s->levelTime = 1;
        w.h.frames(30);
        EXPECT_EQ(w.screen(), "YouLose_Brisvane");
        EXPECT_EQ(Brisvane::totalScore5, 800);
        EXPECT_EQ(Brisvane::star, 0);
    }
    {
        SCOPED_TRACE("after the last serving");
        expectTheClosingHoldOutlastsTheClock(2, level2Recipe(), "hurraySay", Brisvane::totalScore5, kLevel2Points);
    }
}

}  // namespace
}  // namespace fennimar::testing

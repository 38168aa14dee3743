// Level 1 played headless from its first request to the level-end box and
// Next, and its variants: the mood run down, wrong drops first, a pause in
// the middle of an animation, and the clock running out.

#include "tests/brisvane/kitchen_support.h"

#include <algorithm>
#include <set>

namespace fennimar::testing {
namespace {

TEST(KitchenLevel1Play, ServesEveryRequestInStoryOrderAndEndsThroughNext) {
    KitchenWorld w;
    KitchenPlayer player;
    ASSERT_TRUE(player.play(w)) << "stuck at " << w.scene()->nextAction;
    auto s = w.scene();
    EXPECT_EQ(w.requests(), level1Order());
    EXPECT_EQ(s->gameScore, kLevel1Points);
    EXPECT_EQ(s->bonusScore, 3 * s->levelTime);
    EXPECT_EQ(Brisvane::totalScore1, kLevel1Points + 3 * s->levelTime);
    EXPECT_EQ(Brisvane::star, 1);
    EXPECT_EQ(Brisvane::starCount, 1);
    EXPECT_EQ(w.frameOf("gameBar"), 100);
    EXPECT_LT(player.frames, 6000 / 2) << "a perfect run takes well under the clock";

    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(w.host->count("showPopup"), 1);
    EXPECT_EQ(Brisvane::currentLevel, 2);
    EXPECT_EQ(w.screen(), "Tutorial_Brisvane");
    EXPECT_FALSE(w.scene());
    w.h.frames(50);
}

TEST(KitchenLevel1Play, ALateServiceLetsTheMoodRunDownYetTheLevelIsWon) {
    KitchenWorld w;
    KitchenPlayer player;
    player.waitBeforeFirstTap = 130;  // two mood steps for every request
    std::set<std::string> moods;
    player.onFrame = [&](Step1_Brisvane&) { moods.insert(w.label("baby")); };
    ASSERT_TRUE(player.play(w));
    EXPECT_EQ(w.requests(), level1Order());
    EXPECT_TRUE(moods.contains("watch"));
    EXPECT_TRUE(moods.contains("tense"));
    EXPECT_TRUE(moods.contains("ExpNormalTom"));
    EXPECT_FALSE(moods.contains("ExpTenseTom")) << "her own request never steps her mood";
    auto s = w.scene();
    EXPECT_EQ(s->gameScore, kLevel1Points);
    EXPECT_LT(s->levelTime, 240 - (21 * 130) / 25);
    EXPECT_EQ(Brisvane::totalScore1, kLevel1Points + 3 * s->levelTime);
}

TEST(KitchenLevel1Play, WrongDropsFirstCostTheBarAndTheMoodButNotThePoints) {
    KitchenWorld w;
    KitchenPlayer player;
    player.wrongDropFirst = {"wantIpad", "wantTomaBox", "wantCupBoardMc", "wantKnife",
                             "wantGuava", "wantJar",     "wantDabba",      "wantPaperTray1"};
    int wrongs = 0;
    std::set<std::string> moods;
    player.onFrame = [&](Step1_Brisvane&) {
        moods.insert(w.label("baby"));
        wrongs += w.calls("play", SC::SOUND_DROP);
        w.h.sound().clearCalls();
    };
    ASSERT_TRUE(player.play(w));
    EXPECT_EQ(std::count(player.taps.begin(), player.taps.end(), "floor"), 9);  // the knife twice
    EXPECT_EQ(wrongs, 9);
    EXPECT_TRUE(moods.contains("tense"));
    EXPECT_EQ(w.requests(), level1Order());
    EXPECT_EQ(w.scene()->gameScore, kLevel1Points);
    EXPECT_EQ(w.frameOf("gameBar"), 100);
}

TEST(KitchenLevel1Play, APauseInTheMiddleOfAnAnimationHoldsTheSceneButNotItsClips) {
    KitchenWorld w;
    KitchenPlayer player;
    bool paused = false;
    player.onFrame = [&](Step1_Brisvane& s) {
        if (paused || w.label("baby") != "playWithIpad") return;
        paused = true;
        ASSERT_TRUE(w.h.tap("btnPause"));
        ASSERT_TRUE(Brisvane::Paused);
        const int seconds = s.levelTime;
        w.h.frames(100);
        // The tablet's clips ran on and called back: the clap has begun, but
        // its hold, the clock and the next request wait for the resume.
        EXPECT_EQ(w.label("baby"), "clapGame");
        EXPECT_TRUE(s.isHappy);
        EXPECT_EQ(s.happyCnt, 0);
        EXPECT_EQ(s.levelTime, seconds);
        EXPECT_EQ(w.requests().size(), 1u);
        w.doc()->unpauseGame();
    };
    ASSERT_TRUE(player.play(w));
    EXPECT_TRUE(paused);
    EXPECT_EQ(w.requests(), level1Order());
    EXPECT_EQ(w.scene()->gameScore, kLevel1Points);
}

TEST(KitchenLevel1Play, TheClockRunningOutLosesTheLevelWithItsPointsSoFar) {
    KitchenWorld w;
    KitchenPlayer player;
    player.stopAt = [&](Step1_Brisvane& s) { return s.nextAction == "wantParrot" && w.label("bubble") == "canAct"; };
    ASSERT_TRUE(player.play(w));
    auto s = w.scene();
    ASSERT_TRUE(w.h.tap("birdP1"));  // carrying the parrot when the time is up
    auto twin = s->part("Dparrot");
    s->levelTime = 2;
    w.h.frames(50);
    EXPECT_EQ(w.screen(), "YouLose_Brisvane");
    EXPECT_FALSE(w.scene());
    EXPECT_EQ(twin->x(), -300);
    EXPECT_FALSE(s->canPick);
    EXPECT_EQ(Brisvane::totalScore1, 1200);
    EXPECT_EQ(Brisvane::star, 0);
    EXPECT_EQ(Brisvane::starCount, 0);
    w.h.frames(100);  // the level's clips and glides find nothing
}

}  // namespace
}  // namespace fennimar::testing

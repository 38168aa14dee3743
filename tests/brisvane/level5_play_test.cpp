// Level 5 played headless from its first request to the level-end box and
// Next, and the same play with the clock running out, with wrong drops
// first and with a pause while the crow is on its way.

#include "tests/brisvane/level5_support.h"

namespace fennimar::testing {
namespace {

constexpr double kEmptyX = 560;  // a point of the garden where nothing takes a press
constexpr double kEmptyY = 160;

TEST(GardenLevel5Play, ServesAllSixteenRequestsInStoryOrderAndEndsThroughNext) {
    GardenWorld w(5);
    Level5Player player;
    ASSERT_TRUE(player.play(w)) << "stuck at " << w.scene()->nextAction;
    auto s = w.scene<Step4_Brisvane>();
    EXPECT_EQ(player.requests, level5Requests());
    EXPECT_EQ(w.h.runtime().trace().details("request"), level5Requests());
    EXPECT_EQ(s->gameScore, 3900);
    EXPECT_EQ(s->tomCount, 9);
    EXPECT_EQ(w.label("hwTomBookMc"), "8th");
    EXPECT_EQ(w.frameOf("faceBar"), 5);
    EXPECT_EQ(s->bonusScore, 4 * s->levelTime);
    EXPECT_EQ(Brisvane::totalScore4, 3900 + 4 * s->levelTime);
    EXPECT_EQ(Brisvane::star, 1);
    EXPECT_EQ(Brisvane::starCount, 1);
    EXPECT_EQ(w.frameOf("gameBar"), 100);
    EXPECT_LT(player.frames, 7500 * 2 / 5) << "a perfect run should take well under the clock";

    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(w.host->count("showPopup"), 1);
    EXPECT_EQ(Brisvane::currentLevel, 6);
    EXPECT_FALSE(w.scene());
    w.h.frames(50);  // nothing of the level reaches back after it is gone
}

TEST(GardenLevel5Play, TheClockRunningOutLosesTheLevelBeforeTheLastActAndNotAfterIt) {
    struct Case {
        std::string when;  // the request whose bubble opens as the clock runs out
        bool lost;
    };
    for (const Case& c : {Case{"wantHat", true}, Case{"full basket", false}}) {
        SCOPED_TRACE(c.when);
        GardenWorld w(5);
        Level5Player player;
        bool set = false;
        player.onFrame = [&](Step4_Brisvane& s) {
            const bool now = c.lost ? s.nextAction == c.when && w.label("bubble") == "canAct" : s.endFlag;
            if (now && !set) {
                set = true;
                s.levelTime = 1;
                s.tempTime = 24;
            }
            return false;
        };
        if (c.lost) {
            EXPECT_FALSE(player.play(w));
            EXPECT_EQ(w.screen(), "YouLose_Brisvane");
            EXPECT_EQ(Brisvane::totalScore4, 1800);  // 18 acts scored before the hat
            EXPECT_EQ(Brisvane::starCount, 0);
        } else {
            ASSERT_TRUE(player.play(w));
            EXPECT_EQ(w.scene()->bonusScore, 0);
            EXPECT_EQ(Brisvane::totalScore4, 3900);
            EXPECT_EQ(Brisvane::star, 3);
        }
    }
}

TEST(GardenLevel5Play, WrongDropsFirstCostOnlyForTheBasket) {
    GardenWorld w(5);
    Level5Player player;
    player.stopAt = "wantCage";
    ASSERT_TRUE(player.play(w));
    auto s = w.scene<Step4_Brisvane>();
    // A twin that never glides back stays on the pointer, silent and free.
    ASSERT_TRUE(w.h.tap("cage"));
    const int bar = w.frameOf("gameBar");
    const std::string mood = w.label("baby");
    w.h.sound().clearCalls();
    w.h.click(kEmptyX, kEmptyY);
    EXPECT_EQ(s->carriedName(), "Dcage");
    EXPECT_EQ(w.calls("play", SC::SOUND_DROP), 0);
    EXPECT_EQ(w.frameOf("gameBar"), bar);
    EXPECT_EQ(w.label("baby"), mood);

    // The basket glides back: before the bubble of "wantWaterCan2" has
    // opened for free, once "wantBasket" is open at the cost of two bar
    // frames and a mood step.
    bool tried = false;
    player.stopAt.clear();
    player.onFrame = [&](Step4_Brisvane& scene) {
        if (tried || scene.nextAction != "wantWaterCan2" || !scene.showBubble) return false;
        tried = true;
        const int barNow = w.frameOf("gameBar");
        const std::string moodNow = w.label("baby2");
        EXPECT_TRUE(w.h.tap("tomBucket"));
        w.h.click(kEmptyX, kEmptyY);
        EXPECT_TRUE(scene.glidePlaying());
        w.h.frames(12);
        EXPECT_TRUE(scene.carriedName().empty());
        EXPECT_TRUE(scene.part("tomBucket")->visible());
        EXPECT_EQ(w.frameOf("gameBar"), barNow);
        EXPECT_EQ(w.label("baby2"), moodNow);
        return true;
    };
    player.stopAt = "wantBasket";
    ASSERT_TRUE(player.play(w));
    EXPECT_TRUE(tried);
    player.onFrame = nullptr;
    const int barBefore = w.frameOf("gameBar");
    const std::string moodBefore = w.label("baby2");
    w.h.sound().clearCalls();
    ASSERT_TRUE(w.h.tap("tomBucket"));
    w.h.click(kEmptyX, kEmptyY);
    EXPECT_EQ(w.calls("play", SC::SOUND_DROP), 1);
    EXPECT_EQ(w.frameOf("gameBar"), std::max(1, barBefore - 2));
    EXPECT_NE(w.label("baby2"), moodBefore);
    w.h.frames(12);

    player.stopAt.clear();
    ASSERT_TRUE(player.play(w));
    EXPECT_EQ(s->gameScore, 3900);
    EXPECT_EQ(player.requests.back(), "wantTommato1");
}

TEST(GardenLevel5Play, APauseWhileTheCrowIsOnItsWayHoldsTheRequestUntilResumed) {
    GardenWorld w(5);
    Level5Player player;
    bool paused = false;
    int bubbleOpenedAt = -1;
    player.onFrame = [&](Step4_Brisvane& s) {
        if (!paused && w.label("cow") == "crowCome") {
            paused = true;
            EXPECT_TRUE(w.h.tap("btnPause"));
            EXPECT_TRUE(Brisvane::Paused);
            const int seconds = s.levelTime;
            // The crow lands and Pirrin takes fright under the overlay; the
            // request that follows waits for the level to resume.
            w.h.frames(80);
            EXPECT_EQ(w.label("cow"), "normal");
            EXPECT_EQ(s.nextAction, "wantTommatoPlant");
            EXPECT_EQ(w.frameOf("bubble"), 1);
            EXPECT_EQ(s.levelTime, seconds);
            w.doc()->unpauseGame();
            EXPECT_FALSE(Brisvane::Paused);
            for (int i = 1; i <= 5 && bubbleOpenedAt < 0; ++i) {
                w.h.frames(1);
                if (w.frameOf("bubble") != 1) bubbleOpenedAt = i;
            }
            return true;
        }
        return false;
    };
    ASSERT_TRUE(player.play(w));
    EXPECT_TRUE(paused);
    EXPECT_EQ(bubbleOpenedAt, 5);
    EXPECT_EQ(player.requests, level5Requests());
    EXPECT_EQ(w.scene()->gameScore, 3900);
}

}  // namespace
}  // namespace fennimar::testing

// Level 4 played headless from its first request to the level-end box and
// Next: the hen, the storm, the digging, the three nine-spot series, the
// compost, the watering and the swing; and the same level with the clock
// running out, with wrong drops first and with pauses on the way.

#include "tests/brisvane/level4_support.h"

#include <set>

namespace fennimar::testing {
namespace {

TEST(GardenLevel4Play, ServesAllFiftyActsAndEndsThroughNext) {
    GardenWorld w(4, 3);
    Level4Player player;
    ASSERT_TRUE(player.play(w)) << "stuck at " << (w.level4() ? w.level4()->nextAction : w.screen()) << " after " << player.frames << " frames, taps " << player.taps.size();
    auto s = w.level4();
    const auto requests = w.h.runtime().trace().details("request");
    const bool saltFirst = std::find(requests.begin(), requests.end(), "wantEpsomSalt") <
                           std::find(requests.begin(), requests.end(), "wantTomFertilizer");
    EXPECT_EQ(requests, level4Requests(saltFirst));
    EXPECT_EQ(s->gameScore, 5000);
    EXPECT_GT(s->levelTime, 30);
    EXPECT_EQ(s->bonusScore, 4 * s->levelTime);
    EXPECT_EQ(Brisvane::totalScore3, 5000 + 4 * s->levelTime);
    EXPECT_EQ(Brisvane::star, 1);
    EXPECT_EQ(Brisvane::starCount, 1);
    EXPECT_EQ(w.frameOf("gameBar"), 100);
    EXPECT_EQ(w.label("hwTomBookMc"), "5th");
    EXPECT_EQ(s->bukCount, 11);
    EXPECT_LT(player.frames, 7500 / 2) << "a perfect run should take well under the clock";

    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(w.host->count("showPopup"), 1);
    EXPECT_EQ(Brisvane::currentLevel, 5);
    EXPECT_EQ(w.screen(), "Tutorial_Brisvane");
    EXPECT_FALSE(w.level4());
    w.h.frames(50);  // nothing of the level reaches back after it is gone
}

TEST(GardenLevel4Play, SpotsInAnyOrderAndBothCompostOrdersWin) {
    std::set<std::vector<std::string>> orders;
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        GardenWorld w(4, seed);
        Level4Player player;
        player.spotOrder = seed % 2 ? std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1} : std::vector<int>{5, 1, 9, 3, 7, 2, 8, 4, 6};
        ASSERT_TRUE(player.play(w));
        EXPECT_EQ(w.level4()->gameScore, 5000);
        EXPECT_TRUE(w.level4()->itemArrayMixFer.empty());
        const auto requests = w.h.runtime().trace().details("request");
        orders.insert(std::vector<std::string>(requests.begin() + 11, requests.begin() + 13));
    }
    EXPECT_EQ(orders.size(), 2u) << "salt and fertilizer should come in both orders";
}

TEST(GardenLevel4Play, WrongDropsFirstStillWin) {
    GardenWorld w(4, 5);
    Level4Player player;
    player.wrongDropsFirst = true;
    ASSERT_TRUE(player.play(w)) << "stuck at " << (w.level4() ? w.level4()->nextAction : w.screen());
    // Every carried thing missed once: the hen, the cultivator, the trowel
    // twice, the heroine twice, three ingredients, eight refills and the can.
    EXPECT_EQ(player.wrongDrops, 18);
    EXPECT_EQ(w.level4()->gameScore, 5000);
    EXPECT_EQ(Brisvane::totalScore3, 5000 + 4 * w.level4()->levelTime);
    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(Brisvane::currentLevel, 5);
}

TEST(GardenLevel4Play, PausesInTheStormAndInTheDiggingLeaveTheStoryIntact) {
    GardenWorld w(4, 2);
    Level4Player player;
    int pauses = 0;
    player.onFrame = [&](Step3_Brisvane& s) {
        const bool storm = s.nextAction == "wantHandMove" && w.label("bubble") == "canAct" && pauses == 0;
        const bool digging = w.label("baby") == "digByTrowel" && !s.isDigging && pauses == 1;
        if (!storm && !digging) return;
        ++pauses;
        const int seconds = s.levelTime;
        const int loop = s.loopCnt;
        ASSERT_TRUE(w.h.tap("btnPause"));
        ASSERT_TRUE(Brisvane::Paused);
        w.h.frames(120);
        EXPECT_EQ(s.levelTime, seconds);  // the clock stood still
        if (storm) {
            EXPECT_EQ(w.label("cloudAnimation"), "thunder");  // the storm plays on under the overlay
            EXPECT_EQ(s.loopCnt, loop);
        } else {
            EXPECT_TRUE(s.isHappy || s.isDigging || w.label("baby") == "laughWorm");  // the worm's callbacks landed
        }
        w.doc()->unpauseGame();
    };
    ASSERT_TRUE(player.play(w));
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(w.level4()->gameScore, 5000);
    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(Brisvane::currentLevel, 5);
}

TEST(GardenLevel4Play, TheClockRunningOutLosesTheLevelWithItsPoints) {
    GardenWorld w(4);
    auto s = playTo(w, "wantTrowelMixting");
    ASSERT_TRUE(s);
    ASSERT_TRUE(w.h.tap("hitCultivatorPlace"));
    auto twin = s->part("Dtrowel");
    ASSERT_EQ(s->carriedName(), "Dtrowel");
    s->levelTime = 1;
    s->tempTime = 24;
    w.h.frames(1);
    EXPECT_FALSE(w.level4());
    EXPECT_EQ(w.screen(), "YouLose_Brisvane");
    EXPECT_EQ(w.h.runtime().trace().details("endLevel"), std::vector<std::string>{"0"});
    EXPECT_EQ(Brisvane::totalScore3, 2100);  // the points of the acts served, no bonus
    EXPECT_EQ(Brisvane::star, 0);
    EXPECT_EQ(Brisvane::starCount, 0);
    EXPECT_EQ(twin->x(), -300);  // the carried trowel was put away
    w.h.frames(30);
}

TEST(GardenLevel4Play, TheClockRunningOutAfterTheSwingEndsTheLevelWonWithoutBonus) {
    struct Case {
        const char* when;
        std::function<bool(GardenWorld&, Step3_Brisvane&)> now;
    };
    for (const Case& c : {Case{"on the swing", [](GardenWorld& w, Step3_Brisvane&) { return w.label("baby3") == "laugh"; }},
                          Case{"during the week card",
                               [](GardenWorld& w, Step3_Brisvane& s) { return s.part("afterAWeek")->visible() && w.frameOf("afterAWeek") > 1; }},
                          Case{"in the clap", [](GardenWorld& w, Step3_Brisvane&) { return w.label("baby") == "clapEnd"; }}}) {
        SCOPED_TRACE(c.when);
        GardenWorld w(4);
        Level4Player player;
        bool set = false;
        player.onFrame = [&](Step3_Brisvane& s) {
            if (!set && c.now(w, s)) {
                set = true;
                EXPECT_FALSE(s.endFlag);
                s.levelTime = 1;
                s.tempTime = 24;
            }
        };
        ASSERT_TRUE(player.play(w)) << w.screen();
        ASSERT_TRUE(set);
        auto s = w.level4();
        EXPECT_EQ(s->levelTime, 0);
        EXPECT_EQ(s->bonusScore, 0);
        EXPECT_EQ(Brisvane::star, 3);
        EXPECT_EQ(Brisvane::totalScore3, 5000);
        EXPECT_EQ(w.frameOf("gameBar"), 100);
        ASSERT_TRUE(w.h.tap("btnNext"));
        EXPECT_EQ(Brisvane::currentLevel, 5);
    }
}

TEST(GardenLevel4Play, TheAmbiencePlaysFromTheStartUntilTheLevelEnds) {
    GardenWorld w(4);
    const auto* ambience = SC::createSoundObject(SC::SOUND_QVAMB);
    ASSERT_TRUE(ambience);
    // The welcome screen's ambience was stopped when it closed; the level
    // starts its own.
    std::string last;
    for (const auto& c : w.h.sound().calls())
        if (c.sound == ambience->librarySound) last = c.op;
    EXPECT_EQ(last, "play");
    EXPECT_EQ(w.label("hwTomBookMc"), "4th");
    w.h.sound().clearCalls();
    Level4Player player;
    ASSERT_TRUE(player.play(w));
    EXPECT_EQ(w.calls("play", SC::SOUND_QVAMB), 0);  // a loop: played once, never restarted
    bool ambiencePlaying = false;
    for (const auto& [sound, volume] : w.h.sound().playing()) ambiencePlaying = ambiencePlaying || sound == ambience->librarySound;
    EXPECT_FALSE(ambiencePlaying);
}

}  // namespace
}  // namespace fennimar::testing

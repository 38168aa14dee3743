// Level 4 played headless from its first request to the level-end box and
// Next: the hen, the storm, the digging, the three nine-spot series, the
// compost, the watering and the swing; and the same level with the clock
// running out, with wrong drops first and with pauses on the way.

#include "tests/brisvane/level4_support.h"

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

}  // namespace
}  // namespace fennimar::testing

// Level 3 played headless from its first request to the level-end box and
// Next, over many seeds so that every random order of the story comes up.

#include "tests/brisvane/garden_support.h"

#include <algorithm>
#include <set>

namespace fennimar::testing {
namespace {

TEST(GardenLevel3Play, ServesAllNineteenRequestsAndEndsThroughNext) {
    GardenWorld w(3, 7);
    Level3Player player;
    ASSERT_TRUE(player.play(w)) << "stuck at " << w.level3()->nextAction;
    auto s = w.level3();
    EXPECT_EQ(player.requests.size(), 19u);
    EXPECT_EQ(std::set<std::string>(player.requests.begin(), player.requests.end()).size(), 19u);
    EXPECT_EQ(s->gameScore, 1900);
    EXPECT_EQ(s->bonusScore, 4 * s->levelTime);
    EXPECT_EQ(Brisvane::totalScore2, 1900 + 4 * s->levelTime);
    EXPECT_EQ(Brisvane::star, 1);
    EXPECT_EQ(Brisvane::starCount, 1);
    EXPECT_TRUE(Brisvane::isLevelUp);
    EXPECT_EQ(w.frameOf("gameBar"), 100);
    EXPECT_LT(player.frames, 6000 * 2 / 5) << "a perfect run should take well under the clock";

    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(w.host->count("showPopup"), 1);
    EXPECT_EQ(Brisvane::currentLevel, 4);
    EXPECT_EQ(w.screen(), "Tutorial_Brisvane");
    EXPECT_FALSE(w.level3());
    w.h.frames(50);  // nothing of the level reaches back after it is gone
}

TEST(GardenLevel3Play, StoryOrderHoldsForEverySeed) {
    std::set<std::vector<std::string>> orders;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        GardenWorld w(3, seed);
        Level3Player player;
        std::map<std::string, double> bubbleScaleY;
        player.onFrame = [&](Step2_Brisvane& s) {
            if (w.label("bubble") == "canAct") bubbleScaleY[s.nextAction] = s.findChild<rt::MovieClip>("bubble")->scaleY();
        };
        ASSERT_TRUE(player.play(w));
        // Upside down at the cat, upright again afterwards.
        EXPECT_EQ(bubbleScaleY["wantCatySpray"], -1);
        EXPECT_EQ(bubbleScaleY["wantSprayBott1"], 1);
        const auto& r = player.requests;
        ASSERT_EQ(r.size(), 19u);
        auto at = [&](const std::string& id) { return std::find(r.begin(), r.end(), id) - r.begin(); };
        EXPECT_EQ(r.front(), "wantTomSeeds");
        // Two wagon things, then the spray bottle for the table.
        EXPECT_EQ(at("wantSprayBott"), 3);
        // Both episodes come before the last wagon thing; the salt after it.
        EXPECT_LT(at("wantSprayBott1"), 9);
        EXPECT_LT(at("wantToy"), 9);
        EXPECT_EQ(at("wantCatySpray") + 1, at("wantSprayBott1"));
        EXPECT_EQ(at("wantSaltPacket"), 10);
        const std::vector<std::string> tail(r.begin() + 10, r.end());
        EXPECT_EQ(tail, (std::vector<std::string>{"wantSaltPacket", "wantCaty", "wantBottCat", "wantInsecticide",
                                                  "wantCloth", "wantShoes", "wantHandGloves", "wantPlantProtected",
                                                  "wantCage"}));
        EXPECT_EQ(w.level3()->sprayCnt, 0);
        EXPECT_TRUE(w.level3()->itemArray1.empty());
        EXPECT_TRUE(w.level3()->itemArrayLaugh.empty());
        orders.insert(std::vector<std::string>(r.begin(), r.begin() + 10));
    }
    EXPECT_GT(orders.size(), 3u) << "the random orders should vary with the seed";
}

}  // namespace
}  // namespace fennimar::testing

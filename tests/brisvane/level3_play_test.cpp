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

// The scene mirrors the bubble to the heroine's left and turns it upside
// down at the cat; wherever it stands, its picture must read the right way
// round and the whole bubble stay on the stage, off the thing asked for.
TEST(GardenLevel3Play, TheBubbleReadsUprightOnTheStageAndOffTheThingAskedFor) {
    GardenWorld w(3, 1);
    Level3Player player;
    std::set<std::string> seen;
    player.onFrame = [&](Step2_Brisvane& s) {
        if (w.label("bubble") != "canAct" || !seen.insert(s.nextAction).second) return;
        SCOPED_TRACE(s.nextAction);
        auto bubble = s.findChild<rt::MovieClip>("bubble");
        auto hint = bubble->findChild<rt::MovieClip>("hint");
        ASSERT_TRUE(hint);
        auto picture = hint->findChild<rt::DisplayObject>("hint_" + s.nextAction);
        ASSERT_TRUE(picture && picture->visible());
        const rt::Matrix m = picture->concatenatedMatrix();
        EXPECT_GT(m.a, 0);
        EXPECT_GT(m.d, 0);
        EXPECT_NEAR(m.b, 0, 1e-9);
        EXPECT_NEAR(m.c, 0, 1e-9);

        const rt::Rect b = bubble->getBounds(nullptr);
        EXPECT_GE(b.left(), 0);
        EXPECT_GE(b.top(), 0);
        EXPECT_LE(b.right(), 800);
        EXPECT_LE(b.bottom(), 480);
        // What the child taps first; the cat's own hit area stands for the cat.
        const std::string& first = level3Moves().at(s.nextAction).first;
        auto asked = s.findChild<rt::DisplayObject>(first == "hitCat1" ? "cat1" : first);
        ASSERT_TRUE(asked);
        const rt::Rect a = asked->getBounds(nullptr);
        const bool overlap = a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
        EXPECT_FALSE(overlap) << "bubble " << b.x << "," << b.y << " " << b.width << "x" << b.height << " covers "
                              << asked->name() << " " << a.x << "," << a.y << " " << a.width << "x" << a.height;
    };
    ASSERT_TRUE(player.play(w));
    EXPECT_EQ(seen.size(), 19u);
}

}  // namespace
}  // namespace fennimar::testing

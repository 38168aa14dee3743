// Level 1 played headless from its first request to the level-end box and
// Next, and its variants: the mood run down, wrong drops first, a pause in
// the middle of an animation, and the clock running out.

#include "tests/brisvane/kitchen_support.h"

namespace fennimar::testing {
namespace {

TEST(KitchenLevel1Play, ServesEveryRequestInStoryOrderAndEndsThroughNext) {
    KitchenWorld w;
    Level1Player player;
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

}  // namespace
}  // namespace fennimar::testing

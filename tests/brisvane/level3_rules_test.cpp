// Level 3's own rules: the shelf that hands over one twin per request, the
// cloth that steps instead of hiding, and the cat's spray game that keeps
// the heroine's mood still.

#include "tests/brisvane/garden_support.h"

#include <algorithm>

namespace fennimar::testing {
namespace {

TEST(GardenLevel3Rules, TheShelfHandsOverOnlyTheOpenRequestsTwin) {
    GardenWorld w;
    ASSERT_TRUE(w.untilOpen("wantTomSeeds", 200));
    auto s = w.level3();
    s->enable("hitMiddleObject", true);
    ASSERT_TRUE(w.h.tap("hitMiddleObject"));
    EXPECT_TRUE(s->carriedName().empty());
    EXPECT_TRUE(s->part("saltBox")->visible());

    Level3Player player;
    player.stopAt = "wantBottCat";
    ASSERT_TRUE(player.play(w));
    ASSERT_TRUE(w.h.tap("hitMiddleObject"));
    EXPECT_EQ(s->carriedName(), "DbottleCat");
    EXPECT_FALSE(s->part("blueBottleMc")->visible());
    EXPECT_TRUE(s->part("medicineBot")->visible());
}

TEST(GardenLevel3Rules, TheClothStepsWhileCarriedAndCannotBeTakenTwice) {
    GardenWorld w;
    Level3Player player;
    player.stopAt = "wantCloth";
    ASSERT_TRUE(player.play(w));
    auto s = w.level3();
    EXPECT_EQ(w.label("hand1"), "clothLbl");
    ASSERT_TRUE(w.h.tap("cloth"));
    EXPECT_EQ(w.frameOf("cloth"), 2);
    EXPECT_TRUE(s->part("cloth")->visible());
    EXPECT_EQ(w.label("hand1"), "blank");
    w.h.click(500, 220);
    w.h.frames(11);
    EXPECT_EQ(w.frameOf("cloth"), 1);
    EXPECT_EQ(w.label("hand1"), "clothLbl");

    ASSERT_TRUE(w.h.tap("cloth"));
    ASSERT_TRUE(w.h.tap("baby"));
    EXPECT_EQ(s->nextAction, "wantShoes");
    EXPECT_EQ(w.frameOf("cloth"), 2);
    EXPECT_FALSE(s->part("cloth")->mouseEnabled());
    w.h.click(s->part("cloth")->x() + 20, s->part("cloth")->y() + 20);
    EXPECT_TRUE(s->carriedName().empty());
}

TEST(GardenLevel3Rules, TheCatsSprayGameKeepsTheMoodStillAndCostsNothing) {
    GardenWorld w;
    Level3Player player;
    player.stopAt = "wantCatySpray";
    ASSERT_TRUE(player.play(w));
    auto s = w.level3();
    EXPECT_TRUE(s->isWaiting);
    const std::string mood = w.label("baby");
    const int bar = w.frameOf("gameBar");
    ASSERT_TRUE(w.h.tap("cloth"));
    w.h.sound().clearCalls();
    w.h.click(500, 220);  // a wrong drop while the request is open
    EXPECT_EQ(w.calls("play", SC::SOUND_DROP), 1);
    w.h.frames(200);
    EXPECT_EQ(w.label("baby"), mood);
    EXPECT_EQ(w.frameOf("gameBar"), bar);
}

TEST(GardenLevel3Rules, TheCatJumpsBackOnlyWhileItIsHiddenSoTheCrashPlaysOut) {
    // Seed 3 opens the salt while the cat is still jumping back from the
    // spray: the quick player puts the salt on the wagon and the crash starts
    // before that jump ends.
    GardenWorld w(3, 3);
    Level3Player player;
    std::vector<std::string> cat1;  // its labels, each change once
    bool jumpEndedInCrash = false;
    std::string cat2Before;
    player.onFrame = [&](Step2_Brisvane&) {
        const std::string now = w.label("cat1"), cat2 = w.label("cat2");
        if (cat1.empty() || cat1.back() != now) cat1.push_back(now);
        if (cat2Before == "JumpBack" && cat2 == "blank" && now == "crashedWagon") jumpEndedInCrash = true;
        cat2Before = cat2;
    };
    ASSERT_TRUE(player.play(w));
    ASSERT_TRUE(jumpEndedInCrash) << "the fixture no longer overlaps the jump back and the crash";
    const auto crash = std::find(cat1.begin(), cat1.end(), "crashedWagon");
    ASSERT_NE(crash, cat1.end());
    ASSERT_NE(crash + 1, cat1.end());
    EXPECT_EQ(*(crash + 1), "blank") << "the crash ran to its end";
    EXPECT_EQ(w.label("cat3"), "blank");
}

}  // namespace
}  // namespace fennimar::testing

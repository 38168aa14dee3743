// Level 5's own rules: the counted watering and spraying with the tool
// handed back, the worm delay that counts from zero whatever a clip left in
// the shared counter, the pen that waits for the face's outline, and the
// harvest that ends on a full basket or when no ripe plant is left.

#include "tests/brisvane/level5_support.h"

namespace fennimar::testing {
namespace {

constexpr double kEmptyX = 560;
constexpr double kEmptyY = 160;

void pressCentre(GardenWorld& w, const std::string& name) {
    const rt::Rect r = w.scene()->part(name)->getBounds(nullptr);
    w.h.click(r.x + r.width / 2, r.y + r.height / 2);
}

// The basket that the heroine among the plants holds in her current pose.
std::shared_ptr<rt::MovieClip> heldBasket(GardenWorld& w) {
    auto baby2 = w.scene()->clip("baby2");
    for (const auto& c : baby2->children())
        if (auto* holder = c->asContainer())
            if (auto basket = holder->findChild<rt::MovieClip>("basket")) return basket;
    return nullptr;
}

TEST(GardenLevel5Rules, TheWateringScoresEachPlantOnceInAnyOrderAndHandsTheCanBack) {
    GardenWorld w(5);
    auto s = playLevel5To(w, "wantWaterCan");
    ASSERT_TRUE(s);
    const int score = s->gameScore;
    ASSERT_TRUE(w.h.tap("hitCanArea"));
    EXPECT_EQ(s->carriedName(), "Dcan");
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(w.label("plant" + std::to_string(n)), "plant1Blink");

    const std::vector<std::string> order{"plant8", "plant3", "plant5", "plant1", "plant7", "plant2", "plant6", "plant4"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(order[i]);
        w.h.click(kEmptyX, kEmptyY);  // a miss keeps the can on the pointer, free
        EXPECT_EQ(s->carriedName(), "Dcan");
        ASSERT_TRUE(w.h.tap(order[i]));
        EXPECT_EQ(s->gameScore, score + 100 * static_cast<int>(i + 1));
        EXPECT_FALSE(s->canPick);
        EXPECT_EQ(w.label(order[i]), "dropCan1");
        if (i + 1 == order.size()) break;
        ASSERT_TRUE(w.until([&] { return s->canPick; }, 60));
        EXPECT_EQ(s->carriedName(), "Dcan");
        EXPECT_DOUBLE_EQ(s->part("Dcan")->x(), 246.15);
        EXPECT_DOUBLE_EQ(s->part("Dcan")->y(), 280.05);
        ASSERT_TRUE(w.h.tap(order[i]));  // a plant already watered does nothing
        EXPECT_EQ(s->gameScore, score + 100 * static_cast<int>(i + 1));
        EXPECT_EQ(s->carriedName(), "Dcan");
    }
    ASSERT_TRUE(w.until([&] { return w.label("baby") == "clap"; }, 60));
    EXPECT_TRUE(s->carriedName().empty());
    EXPECT_TRUE(s->part("can")->visible());
    EXPECT_EQ(s->plantArray.size(), 8u);
}

TEST(GardenLevel5Rules, TheWormDelayCountsFromZeroAndTheBottleComesBackAfterTwoSprays) {
    GardenWorld w(5);
    Level5Player player;
    auto s = w.scene<Step4_Brisvane>();
    bool primed = false;
    int delay = 0;
    player.onFrame = [&](Step4_Brisvane& scene) {
        // The clap's pause ends on the next frame: leave a stale count behind.
        if (!primed && scene.isHappy && w.label("baby") == "clap" && scene.happyCnt == 19) {
            primed = true;
            scene.loopCnt = 7;
        }
        if (w.label("baby") == "waitingAnim") ++delay;
        return false;
    };
    player.stopAt = "wantInsectiBot";
    ASSERT_TRUE(player.play(w));
    ASSERT_TRUE(primed);
    EXPECT_EQ(delay, 20);  // frames at "waitingAnim" before the shock

    ASSERT_TRUE(w.h.tap("hitSprayBot"));
    EXPECT_EQ(s->part("warm1")->filters().size(), 1u);
    for (const char* worm : {"warm3", "warm1", "warm2"}) {
        SCOPED_TRACE(worm);
        const int sprays = s->sprayCount;
        ASSERT_TRUE(w.h.tap(worm));
        EXPECT_EQ(w.label(worm), "sprayAnim");
        EXPECT_TRUE(s->part(worm)->filters().empty());
        ASSERT_TRUE(w.until([&] { return s->sprayCount > sprays; }, 60));
        if (s->sprayCount < 3) {
            EXPECT_EQ(s->carriedName(), "DinsecBott");
            EXPECT_TRUE(s->canPick);
            w.h.click(s->part(worm)->x(), s->part(worm)->y());  // a sprayed worm does nothing
            EXPECT_EQ(s->sprayCount, sprays + 1);
            EXPECT_EQ(s->carriedName(), "DinsecBott");
        }
    }
    EXPECT_TRUE(s->carriedName().empty());
    EXPECT_TRUE(s->part("insecBott")->visible());
    EXPECT_FALSE(s->part("insecBott")->mouseEnabled());
    EXPECT_EQ(w.label("baby"), "laughIns");
}

TEST(GardenLevel5Rules, ThePenScoresOnlyOnTheFaceOnceItsOutlineHasZoomedIn) {
    GardenWorld w(5);
    auto s = playLevel5To(w, "wantPenFrmTable");
    ASSERT_TRUE(s);
    const int score = s->gameScore;
    ASSERT_TRUE(w.h.tap("hitTablePenPlace"));
    EXPECT_EQ(s->carriedName(), "Dpen");
    EXPECT_TRUE(s->isWaiting);  // taking the pen closed the request
    EXPECT_EQ(w.frameOf("bubble"), 1);
    EXPECT_EQ(w.frameOf("faceBar"), 6);
    pressCentre(w, "hitJokerFace");  // the outline is still zooming in
    EXPECT_EQ(s->carriedName(), "Dpen");
    auto outline = s->clip("faceColorMc")->child<rt::MovieClip>("mc");
    ASSERT_TRUE(w.until([&] { return outline->currentLabel() == "endFace"; }, 30));
    EXPECT_EQ(w.label("hand1"), "jokerFaceLbl");
    w.h.frames(61);
    EXPECT_EQ(w.label("baby2"), "normal");  // no mood step while the face is drawn
    w.h.click(kEmptyX, 440);
    EXPECT_EQ(s->carriedName(), "Dpen");
    pressCentre(w, "hitJokerFace");
    EXPECT_TRUE(s->carriedName().empty());
    EXPECT_EQ(s->gameScore, score + 100);
    ASSERT_TRUE(w.until([&] { return w.label("baby2") == "lookAtFace"; }, 120));
    EXPECT_EQ(w.frameOf("faceBar"), 5);
    EXPECT_EQ(w.frameOf("pen"), 1);
}

TEST(GardenLevel5Rules, TheHarvestEndsOnAFullBasketOrWhenNoRipePlantIsLeft) {
    struct Case {
        std::vector<std::string> unripe;  // plants whose tomatoes the art left out
        int tomatoes;
    };
    for (const Case& c : {Case{{}, 8}, Case{{"plant2", "plant7"}, 6}}) {
        SCOPED_TRACE(c.tomatoes);
        GardenWorld w(5);
        Level5Player player;
        player.stopAt = "wantTommato1";
        ASSERT_TRUE(player.play(w));
        auto s = w.scene<Step4_Brisvane>();
        for (const auto& plant : c.unripe) s->goLabel(plant, "tomBlank");
        const int score = s->gameScore;
        bool checkedPose = false;
        player.stopAt.clear();
        player.onFrame = [&](Step4_Brisvane& scene) {
            // A mood step to the tense basket pose shows the tomatoes already in.
            if (!checkedPose && scene.tomCount == 3 && scene.carriedName().empty()) {
                checkedPose = true;
                w.h.frames(61);
                EXPECT_EQ(w.label("baby2"), "ExpTenseBasket");
                EXPECT_EQ(heldBasket(w)->currentFrame(), 3);
                return true;
            }
            return false;
        };
        ASSERT_TRUE(player.play(w));
        EXPECT_TRUE(checkedPose);
        EXPECT_EQ(s->gameScore, score + 100 * c.tomatoes);
        EXPECT_EQ(s->tomCount, 1 + c.tomatoes);
        EXPECT_TRUE(s->endFlag);
        EXPECT_EQ(Brisvane::totalScore4, s->gameScore + 4 * s->levelTime);
    }
}

}  // namespace
}  // namespace fennimar::testing

#include "kelvarn/Step4_Kelvarn.h"
#include "runtime/input/Locate.h"
#include "tests/kelvarn/level4_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fennimar::testing {
namespace {

using namespace kelvarn4;
using SC = SoundController_Kelvarn;

struct SeedCase {
    std::uint64_t seed;
    std::vector<std::string> drawn;
};

TEST(KelvarnLevel4, APlayerFillsTheBasketAndNextOpensTheWinScreenForEveryDrawOfInterludes) {
    const std::vector<SeedCase> cases{
        {1, {"giveTeddy", "giveMilk", "giveTeddy"}},
        {2, {"giveMilk", "giveTeddy", "giveMilk"}},
        {5, {"giveMilk", "giveTeddy", "giveTeddy"}},
        {8, {"giveTeddy", "giveMilk", "giveMilk"}},
    };
    for (const SeedCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "seed " << c.seed);
        World l(4);
        Player p(l, c.seed);
        auto scene = p.scene;
        ASSERT_TRUE(scene);
        EXPECT_EQ(l.text("txtTime"), "02:00");
        EXPECT_FALSE(Kelvarn::isLevelUp);
        l.expectBubbleOpensOnTick(54);  // the first request on the 54th tick
        const auto drawn = p.playToCard();
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_NE(drawn[0], drawn[1]);
        EXPECT_EQ(l.h.runtime().trace().details("request"), requestsFor(drawn));
        // The milk bottle goes one frame emptier after each drink.
        const int drinks = static_cast<int>(std::count(drawn.begin(), drawn.end(), "giveMilk"));
        EXPECT_EQ(l.clip("milk")->currentFrame(), 1 + drinks);
        ASSERT_TRUE(p.waitUntil([&] { return scene->endGame; }, 60, "the card in the basket"));
        EXPECT_TRUE(l.clip("basketCard")->visible());
        EXPECT_FALSE(l.clip("card")->visible());
        EXPECT_EQ(l.label("baby"), "endLaugh");
        EXPECT_EQ(scene->gameScore, 1600);  // 13 pieces and 3 interludes; the card gives none
        EXPECT_EQ(l.clip("gameBar")->currentFrame(), 100);
        const int left = scene->levelTime;
        ASSERT_TRUE(p.waitUntil([&] { return l.clip("levelUp")->currentFrame() == 17; }, 120, "the level-end box"));
        EXPECT_EQ(scene->levelTime, left);  // the clock stood still through the laugh
        EXPECT_TRUE(scene->levelPop);
        EXPECT_TRUE(Kelvarn::isLevelUp);
        EXPECT_DOUBLE_EQ(Kelvarn::levelScore4, 1600);
        EXPECT_DOUBLE_EQ(Kelvarn::bonusScore4, 10 * left);
        EXPECT_DOUBLE_EQ(Kelvarn::totalScore4, 1600 + 10 * left);
        // A focus loss with the box up puts no overlay over it.
        l.doc().pauseGame();
        EXPECT_FALSE(l.doc().overlayShown());
        l.doc().unpauseGame();
        l.tap("btnNext");
        EXPECT_EQ(l.h.runtime().trace().details("endLevel"), std::vector<std::string>{"1"});
        EXPECT_FALSE(l.doc().container());
    }
}

TEST(KelvarnLevel4, TheClockRunsOutAfterOneHundredAndTwentySecondsAndTheCarriedTwinIsParked) {
    World l(4);
    Player p(l, 1);
    auto scene = p.scene;
    p.series(kSeries[0]);
    l.runToLastSecond(120);
    EXPECT_EQ(scene->gameScore, 300);
    p.tapIn("tomatoBucket", "tomato1");
    l.expectTimeOutWith(l.clip("Dtomato"), Kelvarn::totalScore4, 300);
}

TEST(KelvarnLevel4, WrongDropsGlideBackToTheirBucketAndOnlyAPressOnPirrinCosts) {
    World l(4);
    Player p(l, 2);
    auto scene = p.scene;
    auto bar = l.clip("gameBar");
    auto done = [&] { return p.waitUntil([&] { return !scene->glidePlaying(); }, 40, "the glide"); };
    // Before the bubble opens the wanted brinjal on Pirrin is refused, and it
    // costs a mood step since no request is being served.
    p.tapIn("brinjalBucket", "brinjal1");
    EXPECT_EQ(l.clip("hand1")->currentFrame(), 1);  // no request yet
    l.tap("hit");
    EXPECT_TRUE(scene->glidePlaying());
    EXPECT_EQ(l.label("baby"), "tense");
    ASSERT_TRUE(done());
    auto piece = l.clip("brinjalBucket")->findChild<rt::MovieClip>("brinjal1");
    EXPECT_TRUE(piece->visible());
    EXPECT_DOUBLE_EQ(l.clip("Dbrinjal")->x(), -300);  // parked once home
    ASSERT_TRUE(p.waitForRequest("pickBrinjal"));
    // A tomato on Pirrin: two bar frames back (not below 1) and a mood step.
    // The same tomato on the basket only glides back, to its bucket place.
    p.tapIn("tomatoBucket", "tomato2");
    l.tap("hit");
    EXPECT_EQ(l.label("baby"), "sobbing");
    EXPECT_EQ(bar->currentFrame(), 1);
    // The glide ends (its last step before the end) at the piece's place in
    // the bucket plus the bucket's offset.
    auto twin = l.clip("Dtomato");
    auto home = l.clip("tomatoBucket")->findChild<rt::MovieClip>("tomato2");
    double lastX = 0, lastY = 0;
    for (int t = 0; t < 40 && scene->glidePlaying(); ++t) {
        lastX = twin->x();
        lastY = twin->y();
        l.h.frames(1);
    }
    EXPECT_NEAR(lastX, home->x() + 577, 8.0);
    EXPECT_NEAR(lastY, home->y() + 292, 8.0);
    ASSERT_TRUE(done());
    p.tapIn("tomatoBucket", "tomato2");
    l.tap("hitBasket");
    EXPECT_TRUE(scene->glidePlaying());
    l.h.frames(20);  // the glide is 0.4 s
    auto tomato = l.clip("tomatoBucket")->findChild<rt::MovieClip>("tomato2");
    EXPECT_EQ(l.label("baby"), "sobbing");
    ASSERT_TRUE(done());
    EXPECT_TRUE(tomato->visible());
    // A press on the basket with nothing carried picks nothing.
    l.tap("hitBasket");
    EXPECT_FALSE(scene->dragObject);
    // The first brinjal of the series shows the hint hand until it is given.
    p.tapIn("brinjalBucket", "brinjal4");
    EXPECT_EQ(l.clip("hand1")->currentFrame(), 2);
    p.give("Dbrinjal");
    EXPECT_EQ(l.clip("hand1")->currentFrame(), 1);
    EXPECT_EQ(l.label("baby"), "brinjalAnim");
    EXPECT_FALSE(l.clip("table")->visible());
    p.tapIn("brinjalBucket", "brinjal5");
    EXPECT_FALSE(scene->dragObject);  // picking is off while she puts it in
    ASSERT_TRUE(p.waitUntil([&] { return !scene->isPutting; }, 40, "the first brinjal"));
    EXPECT_TRUE(l.clip("brinjal1")->visible());  // the basket's own piece
    EXPECT_EQ(scene->gameScore, 100);
    for (const char* n : {"brinjal5", "brinjal1"}) {
        ASSERT_TRUE(p.waitUntil([&] { return scene->canDrag; }, 40, "a free hand"));
        p.tapIn("brinjalBucket", n);
        p.give("Dbrinjal");
    }
    // Three in the basket: the two left in the bucket are always refused.
    ASSERT_TRUE(p.waitUntil([&] { return scene->nextAction != "pickBrinjal"; }, 40, "the series end"));
    const std::string interlude = scene->nextAction;
    ASSERT_TRUE(p.waitForRequest(interlude));
    p.tapIn("brinjalBucket", "brinjal2");
    l.tap("hit");
    EXPECT_TRUE(scene->glidePlaying());
    EXPECT_EQ(scene->nextAction, interlude);
    ASSERT_TRUE(done());
    p.interlude();
    p.finishFromTomatoes();
    EXPECT_EQ(scene->gameScore, 1600);
    l.tap("btnNext");
    EXPECT_EQ(l.h.runtime().trace().details("endLevel"), std::vector<std::string>{"1"});
}

TEST(KelvarnLevel4, APauseInTheMiddleOfTheDrinkSilencesTheLoopAndTheNextBubbleWaitsForTheResume) {
    World l(4);
    Player p(l, 2);  // milk first
    auto scene = p.scene;
    p.series(kSeries[0]);
    ASSERT_EQ(scene->nextAction, "giveMilk");
    p.interlude();
    l.h.frames(10);
    EXPECT_EQ(l.label("baby"), "milkAnim");
    EXPECT_TRUE(l.effectPlaying(SC::Kelvarn_SOUND_MILK));
    l.tap("btnPause");
    ASSERT_TRUE(Kelvarn::Paused);
    l.h.frames(1);
    auto& milk = Kelvarn::sound()->sounds()[SC::Kelvarn_SOUND_MILK];
    EXPECT_TRUE(milk.isPlaying());  // running silently
    EXPECT_DOUBLE_EQ(milk.volume(), 0);
    const int clock = scene->levelTime;
    l.h.frames(200);  // the drink and the bottle put back end under the overlay
    EXPECT_FALSE(milk.isPlaying());
    EXPECT_EQ(l.label("baby"), "normal");
    EXPECT_EQ(scene->nextAction, "pickTomato");
    EXPECT_EQ(l.clip("milk")->currentFrame(), 2);
    EXPECT_EQ(scene->gameScore, 400);
    EXPECT_EQ(scene->levelTime, clock);
    l.doc().unpauseGame();
    l.expectBubbleOpensOnTick(25);
    p.finishFromTomatoes();
    EXPECT_EQ(scene->gameScore, 1600);
}

TEST(KelvarnLevel4, TheClosingLaughOpensTheBoxFromItsEightiethTickOnWhenPirrinIsBackOnEndLaugh) {
    World l(4);
    Player p(l, 2);
    auto scene = p.scene;
    p.playToCard();
    ASSERT_TRUE(p.waitUntil([&] { return scene->endGame; }, 60, "the card"));
    auto baby = l.clip("baby");
    // Something moves Pirrin off the laugh just before its 80th tick.
    l.h.frames(78);
    baby->gotoAndStop("normal");
    l.h.frames(5);
    EXPECT_FALSE(scene->levelPop);
    EXPECT_EQ(l.clip("levelUp")->currentFrame(), 1);
    baby->gotoAndStop("endLaugh");
    l.h.frames(1);
    EXPECT_TRUE(scene->levelPop);
    EXPECT_FALSE(scene->isHappy);
    EXPECT_FALSE(l.clip("soundPannel")->mouseEnabled());
    ASSERT_TRUE(p.waitUntil([&] { return l.clip("levelUp")->currentFrame() == 17; }, 40, "the level-end box"));
    // An earned reward ends the level.
    scene->unlockLevel();
    EXPECT_EQ(l.h.runtime().trace().details("endLevel"), std::vector<std::string>{"1"});
}

// Random presses, in reach of everything but the pause button: no piece is
// ever lost. Out of a put, every bucket piece that is missing from its bucket
// is in the basket or is the one carried or gliding back.
TEST(KelvarnLevel4, RandomPressesNeverLoseAPiece) {
    for (std::uint64_t seed : {3U, 11U}) {
        SCOPED_TRACE(seed);
        World l(4);
        Player p(l, seed);
        auto scene = p.scene;
        RandomPresses presses{seed};
        for (int t = 0; t < 3000 && l.doc().container(); ++t) {
            if (t % 3 == 0) {
                // Every third press on Pirrin, so that pieces are given too.
                if (presses.next(3) == 0) RandomPresses::pressAt(l.h, 300, 262);
                else RandomPresses::pressAt(l.h, presses.next(800), presses.next(480));
            }
            l.h.frames(1);
            if (!l.doc().container() || scene->isPutting) continue;
            for (const Series& s : kSeries) {
                int missing = 0;
                for (int n = 1; n <= 5; ++n)
                    missing += !l.clip(s.bucket)->findChild<rt::MovieClip>(s.stem + std::to_string(n))->visible();
                int inBasket = 0;
                for (int n = 1; n <= s.count; ++n) inBasket += l.clip(s.stem + std::to_string(n))->visible();
                // A given piece stays the target until the next pick-up: only a
                // carried or gliding one counts as away.
                const auto& away = scene->targetObject;
                const bool held = scene->dragObject && away && away->parent() == l.clip(s.bucket).get();
                ASSERT_EQ(missing, inBasket + (held ? 1 : 0)) << s.stem << " at tick " << t;
            }
        }
        EXPECT_GT(scene->gameScore, 0);  // some pieces went in
    }
}

}  // namespace
}  // namespace fennimar::testing

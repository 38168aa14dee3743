// The garden levels' shared machinery, seen through level 3: timings of the
// clock, the first request and the bubble; the mood; picking up, wrong drops
// and the return glide; the pause button; the time-out; the level end with
// its grade, Next and the reward; the effect facade.

#include "tests/brisvane/garden_support.h"

#include "runtime/display/TextField.h"

namespace fennimar::testing {
namespace {

constexpr double kEmptyX = 500;  // a point of the scene where nothing takes a press
constexpr double kEmptyY = 220;

std::string text(GardenWorld& w, const char* name) {
    auto t = w.level3()->findChild<rt::TextField>(name);
    return t ? t->text() : std::string();
}

// Runs until the first request's bubble is open (its actHint has run).
void openFirstRequest(GardenWorld& w) { ASSERT_TRUE(w.untilOpen("wantTomSeeds", 200)); }

TEST(GardenEngine, ClockFirstRequestAndBubbleTimings) {
    GardenWorld w;
    auto s = w.level3();
    EXPECT_EQ(text(w, "txtTime"), "04:00");
    EXPECT_EQ(w.label("hwTomBookMc"), "3rd");
    w.h.frames(24);
    EXPECT_EQ(text(w, "txtTime"), "04:00");
    EXPECT_EQ(w.label("baby"), "ExpNormalSeeds");
    w.h.frames(1);  // the 25th frame: the clock's first second and the first action
    EXPECT_EQ(text(w, "txtTime"), "03:59");
    EXPECT_EQ(w.label("baby"), "thinkWagon");

    // The thinking clip calls back on its fourth pass; the bubble opens on
    // the 5th frame after the request, and the request is open at "canAct".
    ASSERT_TRUE(w.until([&] { return !s->nextAction.empty(); }, 200));
    EXPECT_EQ(s->nextAction, "wantTomSeeds");
    w.h.frames(4);
    EXPECT_EQ(w.frameOf("bubble"), 1);
    w.h.frames(1);
    EXPECT_EQ(w.frameOf("bubble"), 2);
    w.h.frames(2);
    EXPECT_EQ(w.label("bubble"), "canAct");
    EXPECT_EQ(w.label("hand1"), "tomSeedsLbl");
    EXPECT_FALSE(s->isWaiting);
}

TEST(GardenEngine, ARequestSetWhilePausedWaitsForFiveUnpausedFrames) {
    GardenWorld w;
    auto s = w.level3();
    ASSERT_TRUE(w.until([&] { return s->loopCnt == 3; }, 200));  // the thinking clip's last pass is next
    ASSERT_TRUE(w.h.tap("btnPause"));
    EXPECT_TRUE(Brisvane::Paused);
    EXPECT_EQ(w.frameOf("btnPause"), 2);
    const int seconds = s->levelTime;
    ASSERT_TRUE(w.until([&] { return !s->nextAction.empty(); }, 50));  // the clip still calls back
    w.h.frames(30);
    EXPECT_EQ(w.frameOf("bubble"), 1);
    EXPECT_EQ(s->levelTime, seconds);
    EXPECT_EQ(s->part("bigHand")->x(), -500);
    w.doc()->unpauseGame();
    w.h.frames(4);
    EXPECT_EQ(w.frameOf("bubble"), 1);
    EXPECT_EQ(w.frameOf("btnPause"), 1);
    w.h.frames(1);
    EXPECT_EQ(w.frameOf("bubble"), 2);
}

TEST(GardenEngine, MoodStepsEverySixtyFramesAndAWrongDropRestartsTheCount) {
    GardenWorld w;
    openFirstRequest(w);
    auto s = w.level3();
    w.h.sound().clearCalls();
    // actHint ran in the frame before; the first step is on the 61st step.
    w.h.frames(60);
    EXPECT_EQ(w.label("baby"), "ExpNormalSeeds");
    w.h.frames(1);
    EXPECT_EQ(w.label("baby"), "ExpTenseSeeds");
    EXPECT_EQ(w.calls("play", SC::SOUND_TENSED), 1);
    w.h.frames(60);
    EXPECT_EQ(w.label("baby"), "ExpSobbingSeeds");
    w.h.frames(60);
    EXPECT_EQ(w.label("baby"), "ExpTenseSeeds");  // and back and forth from here

    w.h.frames(30);
    ASSERT_TRUE(w.h.tap("waterCan"));
    w.h.click(kEmptyX, kEmptyY);  // a wrong drop: the mood steps at once
    EXPECT_EQ(w.label("baby"), "ExpSobbingSeeds");
    w.h.frames(60);
    EXPECT_EQ(w.label("baby"), "ExpSobbingSeeds");
    w.h.frames(1);
    EXPECT_EQ(w.label("baby"), "ExpTenseSeeds");
}

TEST(GardenEngine, WrongDropGlidesBackAndCostsOnlyWhileARequestIsOpen) {
    struct Case {
        const char* what;
        bool requestOpen;
        int barBefore, barAfter;
        const char* babyAfter;
    };
    for (const Case& c : {Case{"no request open", false, 5, 5, "ExpNormalSeeds"},
                          Case{"request open", true, 5, 3, "ExpTenseSeeds"},
                          Case{"request open, bar at its floor", true, 2, 1, "ExpTenseSeeds"}}) {
        SCOPED_TRACE(c.what);
        GardenWorld w;
        auto s = w.level3();
        if (c.requestOpen) openFirstRequest(w);
        else w.h.frames(5);
        s->clip("gameBar")->gotoAndStop(c.barBefore);
        ASSERT_TRUE(w.h.tap("waterCan"));
        EXPECT_EQ(s->carriedName(), "DwaterCan");
        EXPECT_FALSE(s->part("waterCan")->visible());
        w.h.sound().clearCalls();
        w.h.click(kEmptyX, kEmptyY);
        EXPECT_TRUE(s->glidePlaying());
        EXPECT_EQ(w.calls("play", SC::SOUND_DROP), 1);
        EXPECT_EQ(w.frameOf("gameBar"), c.barAfter);
        EXPECT_EQ(w.label("baby"), c.babyAfter);
        // Presses during the glide reach nothing but the buttons.
        ASSERT_TRUE(w.h.tap("trowel"));
        EXPECT_TRUE(s->part("trowel")->visible());
        w.h.frames(10);  // 0.4 s
        EXPECT_FALSE(s->glidePlaying());
        EXPECT_TRUE(s->carriedName().empty());
        EXPECT_TRUE(s->part("waterCan")->visible());
        EXPECT_TRUE(s->part("waterCan")->mouseEnabled());
        EXPECT_EQ(s->part("DwaterCan")->x(), -300);
    }
}

TEST(GardenEngine, TwinsHandedOverStayOnThePointerAfterAMiss) {
    GardenWorld w;
    openFirstRequest(w);
    auto s = w.level3();
    ASSERT_TRUE(w.h.tap("hitTomSeeds"));
    EXPECT_EQ(s->carriedName(), "DEnvolepe");
    EXPECT_EQ(w.label("hand1"), "trollyLbl");
    w.h.sound().clearCalls();
    const int bar = w.frameOf("gameBar");
    w.h.click(kEmptyX, kEmptyY);
    EXPECT_EQ(s->carriedName(), "DEnvolepe");
    EXPECT_FALSE(s->glidePlaying());
    EXPECT_EQ(w.calls("play", SC::SOUND_DROP), 0);
    EXPECT_EQ(w.frameOf("gameBar"), bar);
    // Dropped where it belongs, it is served: points, and the bar's first
    // window steps at once and then every 8 frames (5 steps in 35 frames).
    ASSERT_TRUE(w.h.tap("hitTrollyPlace"));
    EXPECT_EQ(s->gameScore, 100);
    EXPECT_TRUE(s->findChild<rt::MovieClip>("mainTrolly")->findChild<rt::DisplayObject>("seedsMc")->visible());
    w.h.frames(1);
    EXPECT_EQ(w.frameOf("gameBar"), bar + 1);
    w.h.frames(40);
    EXPECT_EQ(w.frameOf("gameBar"), bar + 5);
}

TEST(GardenEngine, PauseIsRefusedWhileCarryingAndThePressBecomesADrop) {
    GardenWorld w;
    w.h.frames(30);
    auto s = w.level3();
    ASSERT_TRUE(w.h.tap("waterCan"));
    ASSERT_TRUE(w.h.tap("btnPause"));
    EXPECT_FALSE(Brisvane::Paused);
    EXPECT_FALSE(w.doc()->overlayShown());
    EXPECT_TRUE(s->glidePlaying());
    EXPECT_EQ(s->part("bigHand")->x(), -500);
    w.h.frames(12);
    ASSERT_TRUE(w.h.tap("btnPause"));
    EXPECT_TRUE(Brisvane::Paused);
    EXPECT_TRUE(w.doc()->overlayShown());
}

TEST(GardenEngine, TimeOutLosesTheLevelAndPutsACarriedTwinAway) {
    GardenWorld w;
    openFirstRequest(w);
    auto s = w.level3();
    ASSERT_TRUE(w.h.tap("hitTomSeeds"));
    ASSERT_TRUE(w.h.tap("hitTrollyPlace"));  // 100 points
    ASSERT_TRUE(w.h.tap("waterCan"));
    w.h.click(kEmptyX, kEmptyY);  // the glide is under way when the clock runs out
    auto twin = s->part("DwaterCan");
    s->levelTime = 1;
    s->tempTime = 24;
    w.h.frames(1);
    EXPECT_EQ(w.screen(), "YouLose_Brisvane");
    EXPECT_EQ(twin->x(), -300);
    EXPECT_FALSE(s->canPick);
    EXPECT_EQ(Brisvane::totalScore2, 100);
    EXPECT_EQ(Brisvane::star, 0);
    EXPECT_EQ(Brisvane::starCount, 0);
    EXPECT_FALSE(w.level3());
    w.h.frames(30);  // the tween and the level's clips find nothing
    EXPECT_EQ(twin->x(), -300);
}

TEST(GardenEngine, GradeAndBonusFollowTheTimeLeft) {
    struct Case {
        int secondsLeft;
        int star;
    };
    for (const Case& c : {Case{31, 1}, Case{30, 2}, Case{16, 2}, Case{15, 3}}) {
        SCOPED_TRACE(c.secondsLeft);
        GardenWorld w;
        Level3Player player;
        bool set = false;
        player.onFrame = [&](Step2_Brisvane& s) {
            if (s.endFlag && !set) {
                set = true;
                s.levelTime = c.secondsLeft;
                s.tempTime = 0;
            }
        };
        ASSERT_TRUE(player.play(w));
        EXPECT_EQ(Brisvane::star, c.star);
        EXPECT_EQ(w.frameOf("levelUp"), 16);
        EXPECT_EQ(Brisvane::totalScore2, 1900 + 4 * c.secondsLeft);
        auto box = w.level3()->clip("levelUp")->child<rt::MovieClip>("scoreBox");
        EXPECT_EQ(box->child<rt::MovieClip>("mySmiley")->currentFrame(), c.star);
        EXPECT_EQ(box->child<rt::TextField>("bonusScore")->text(), std::to_string(4 * c.secondsLeft));
    }
}

TEST(GardenEngine, TheClockRunningOutAfterTheFinalAnimationNoLongerLoses) {
    GardenWorld w;
    Level3Player player;
    player.onFrame = [&](Step2_Brisvane& s) {
        if (s.endFlag && s.levelTime > 1) {
            s.levelTime = 1;
            s.tempTime = 20;  // the clock runs out inside the final laugh
        }
    };
    ASSERT_TRUE(player.play(w));
    auto s = w.level3();
    EXPECT_EQ(s->levelTime, 0);
    EXPECT_EQ(s->bonusScore, 0);
    EXPECT_EQ(Brisvane::star, 3);
    EXPECT_EQ(Brisvane::totalScore2, 1900);
    EXPECT_EQ(w.screen(), "Step2_Brisvane");
}

TEST(GardenEngine, TheClockRunningOutAfterTheLastScoredActEndsWonWithoutBonus) {
    // The last act is served; the closing animation has not yet reached the
    // final laugh when the clock runs out.
    GardenWorld w;
    Level3Player player;
    bool set = false;
    player.onFrame = [&](Step2_Brisvane& s) {
        if (s.lastActDone && !s.endFlag && !set) {
            set = true;
            s.levelTime = 1;
            s.tempTime = 24;
        }
    };
    ASSERT_TRUE(player.play(w));
    ASSERT_TRUE(set);
    auto s = w.level3();
    EXPECT_EQ(s->levelTime, 0);
    EXPECT_EQ(s->bonusScore, 0);
    EXPECT_EQ(Brisvane::star, 3);
    EXPECT_EQ(Brisvane::totalScore2, 1900);
    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(Brisvane::currentLevel, 4);
}

TEST(GardenEngine, CarryAgainPutsTheTwinOnThePointerDrawnAtItsPlaceUntilTheNextMove) {
    GardenWorld w;
    openFirstRequest(w);
    auto s = w.level3();
    w.h.move(kEmptyX, kEmptyY);
    s->carryAgain("DwaterCan", 246.15, 280.05);
    auto twin = s->part("DwaterCan");
    EXPECT_EQ(s->carriedName(), "DwaterCan");
    EXPECT_DOUBLE_EQ(twin->x(), 246.15);
    EXPECT_DOUBLE_EQ(twin->y(), 280.05);
    EXPECT_FALSE(twin->mouseEnabled());
    EXPECT_FALSE(w.h.runtime().pointerShown());
    w.h.move(kEmptyX + 10, kEmptyY);
    EXPECT_DOUBLE_EQ(twin->x(), kEmptyX + 10);
    s->carryAgain("Dtoy", 1, 1);  // one twin at a time
    EXPECT_EQ(s->carriedName(), "DwaterCan");
}

TEST(GardenEngine, NextWithAndWithoutARewardVideo) {
    GardenWorld w;
    auto s = w.level3();
    // A reward that arrives while the level runs is not a win.
    w.h.frames(30);
    w.doc()->unlockLevel();
    EXPECT_EQ(w.screen(), "Step2_Brisvane");

    Level3Player player;
    player.onFrame = [&](Step2_Brisvane&) {
        if (w.label("levelUp") != "" && w.frameOf("levelUp") > 1 && w.frameOf("levelUp") < 16) {
            w.h.sound().clearCalls();
            ASSERT_TRUE(w.h.tap("btnNext"));  // too early: nothing, not even a sound
            EXPECT_EQ(w.calls("play", SC::SOUND_SELECTION), 0);
        }
    };
    ASSERT_TRUE(player.play(w));
    EXPECT_EQ(w.host->count("isRewardAvailable"), 0);

    // A video closed without its reward leaves the box; Next asks again.
    w.host->rewardAvailable = true;
    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(w.host->count("getFree"), 1);
    EXPECT_FALSE(Brisvane::isLevelUp);
    EXPECT_TRUE(w.doc()->overlayShown());
    w.doc()->unpauseGame();
    w.h.frames(2);
    EXPECT_EQ(w.label("levelUp"), "endLevel");
    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(w.host->count("getFree"), 2);

    // Earned: the Next button shows its open lock, then the level ends.
    auto next = s->clip("levelUp")->child<rt::MovieClip>("scoreBox")->child<rt::MovieClip>("btnNext");
    w.doc()->unpauseGame();
    w.doc()->unlockLevel();
    EXPECT_EQ(next->currentLabel(), "openlock");
    EXPECT_EQ(Brisvane::currentLevel, 4);
    EXPECT_EQ(w.screen(), "Tutorial_Brisvane");
    EXPECT_EQ(w.host->count("showPopup"), 0);
    w.doc()->unlockLevel();  // a repeated reward finds no level
    EXPECT_EQ(Brisvane::currentLevel, 4);
}

TEST(GardenEngine, EffectFacadeIsSilentWhenMutedForOtherLevelsKeysAndAfterTheEnd) {
    GardenWorld w;
    auto s = w.level3();
    w.h.sound().clearCalls();
    s->playEffects("catJump");
    s->playEffects("BGAMB");  // a key of levels 4 and 5
    s->playEffects("nonsense");
    EXPECT_EQ(w.calls("play", SC::SOUND_CATJUMP), 1);
    EXPECT_EQ(w.calls("play", SC::SOUND_QVAMB), 0);
    Brisvane::isSoundStop3 = true;
    s->playEffects("catJump");
    Brisvane::isSoundStop3 = false;
    s->endGame = true;
    s->playEffects("catJump");
    s->endGame = false;
    s->levelTime = 0;
    s->playEffects("catJump");
    EXPECT_EQ(w.calls("play", SC::SOUND_CATJUMP), 1);
}

}  // namespace
}  // namespace fennimar::testing

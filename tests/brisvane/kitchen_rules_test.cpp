// The kitchen scene's rules: the first request's timing per level, the
// bubble protocol, the mood ladder and the refused-item step, the return
// glide's cost and end, twins that are never sent back, the score bar's
// window, grade, bonus and slot, the closing hold against the clock, Next
// with and without a reward, the pause button in every state, the effect
// facade's silences, and the art's names.

#include "tests/brisvane/kitchen_support.h"

#include "runtime/display/TextField.h"
#include "runtime/movie/MovieFormat.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace fennimar::testing {
namespace {

// Exercises the kitchen scene of levels 1 and 2 by playing it headlessly. A test builds a
// KitchenWorld, brings it to a chosen request with playTo or through a whole level with
// KitchenPlayer, then taps, drops or runs frames and reads the outcome from clip labels, scene
// fields and recorded sound calls. Table-driven tests mostly build a new world for each row, so
// that score, mood and clock start fresh. Several tests write scene fields such as levelTime
// directly to reach a rare moment quickly. The last test needs no world: it parses the movie file
// and checks its element names.
constexpr double kFloorX = 560;  // a point of the kitchen where nothing takes a press
constexpr double kFloorY = 440;

// Plays level 1 until the bubble is open on `request` (its n-th asking) with
// nothing carried.
void playTo(KitchenWorld& w, const std::string& request, int nth = 1) { playToRequest(w, level1Recipe(), request, nth); }

TEST(KitchenRules, FirstRequestComesOnItsLevelsTickAndPausedTicksDoNotCount) {
    struct Case {
        const char* what;
        int level;
        int pausedFrames;  // a pause from the 5th tick on
        // The tick on which canShow turns false, counted without the paused frames.
        int firstTick;
    };
    // The 40 paused frames are well over the 15 ticks of level 1, so if paused frames counted, the
    // request would already be out when play resumes.
    for (const Case& c : {Case{"level 1", 1, 0, 15}, Case{"level 1 with a pause", 1, 40, 15},
                          Case{"level 2", 2, 0, 25}}) {
        SCOPED_TRACE(c.what);
        KitchenWorld w(c.level);
        auto s = w.scene();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->findChild<rt::TextField>("txtTime")->text(), "04:00");
        w.h.frames(4);
        if (c.pausedFrames > 0) {
            ASSERT_TRUE(w.h.tap("btnPause"));
            w.h.frames(c.pausedFrames);
            w.doc()->unpauseGame();
        }
        // Stops one tick short of the request: 4 frames ran above, so level 1 runs 10 more to
        // reach tick 14 and level 2 runs 20 more to reach tick 24. The single frame after the next
        // check is the tick itself.
        w.h.frames(c.firstTick - 5);
        EXPECT_TRUE(s->canShow);
        w.h.frames(1);
        EXPECT_FALSE(s->canShow);
        if (c.level == 1) {
            EXPECT_EQ(w.requests(), std::vector<std::string>{"wantIpad"});
            // Set inside the tick, the request counts it: the bubble plays
            // open on the 4th tick after and arms on the 5th.
            w.h.frames(3);
            EXPECT_EQ(w.frameOf("bubble"), 1);
            w.h.frames(1);
            EXPECT_EQ(w.frameOf("bubble"), 2);
            EXPECT_TRUE(s->isWaiting);
            w.h.frames(1);
            EXPECT_EQ(w.label("bubble"), "canAct");
            EXPECT_FALSE(s->isWaiting);
        } else {
            // Level 2 starts on the message card, with picking off.
            EXPECT_TRUE(s->part("messageMc")->visible());
            EXPECT_FALSE(s->canPick);
            EXPECT_TRUE(w.requests().empty());
        }
    }
}

// Levels 1 and 2 share frame 1 of the scene, so the difference lies in which clips are shown,
// blank or open to presses. Code that needs the heroine has to go through currentBaby, which is
// the clip baby in level 1 and baby1 in level 2.
TEST(KitchenRules, TheSetUpsOfLevelsOneAndTwoShowTheirOwnKitchen) {
    {
        KitchenWorld w(1);
        auto s = w.scene();
        EXPECT_EQ(s->currentFrame(), 1);
        EXPECT_EQ(s->currentBaby->name(), "baby");
        EXPECT_EQ(w.label("baby"), "normal");
        // These clips are put away by resting on their "blank" label, unlike the next group, which
        // is hidden through the visible flag.
        for (const char* blank : {"baby1", "baby2", "rab1", "bird1", "jar1", "tomCuttingBoard"}) EXPECT_EQ(w.label(blank), "blank") << blank;
        for (const char* hidden : {"spoon", "basket1", "cup1", "hwTomBookMc", "messageMc"})
            EXPECT_FALSE(s->part(hidden)->visible()) << hidden;
        for (const char* area : {"hitBook", "hitTomBox", "hitBoardTom", "hitDabbaPlace2", "hitBaby1Place"})
            EXPECT_FALSE(s->part(area)->mouseEnabled()) << area;
        EXPECT_FALSE(s->part("stainer")->mouseEnabled());
    }
    {
        KitchenWorld w(2);
        auto s = w.scene();
        EXPECT_EQ(s->currentFrame(), 1);
        EXPECT_EQ(s->currentBaby->name(), "baby1");
        EXPECT_EQ(w.label("baby"), "blank");
        EXPECT_EQ(w.label("jar2"), "packedBot");
        EXPECT_TRUE(s->part("jar2")->visible());
        // Being visible does not make an item pickable: jar2 stands in the scene from the start of
        // level 2 but takes no press yet.
        EXPECT_FALSE(s->part("jar2")->mouseEnabled());
        EXPECT_EQ(w.label("hwTomBookMc"), "2nd");
        EXPECT_FALSE(s->part("iPad")->visible());
        EXPECT_TRUE(s->part("juice")->visible());
    }
}

// The two halves run in one world. First a drop on the heroine comes before the bubble has opened,
// so it scores nothing and the twin glides back. Then play goes on to a request that is set by a
// press.
TEST(KitchenRules, ABubbleStillClosedRefusesEveryDropAndAPressSetRequestOpensFiveTicksLater) {
    KitchenWorld w;
    auto s = w.scene();
    w.h.frames(15);  // "wantIpad" is set, its bubble still closed
    ASSERT_TRUE(w.h.tap("iPad"));
    ASSERT_TRUE(w.h.tap("babyHit"));
    EXPECT_EQ(s->gameScore, 0);
    EXPECT_TRUE(s->glidePlaying());

    playTo(w, "wantTomaBox");
    ASSERT_TRUE(w.h.tap("basket"));
    ASSERT_TRUE(w.h.tap("hitTomBox"));
    EXPECT_EQ(s->nextAction, "clickForTommatto");
    // A press falls between ticks, so the next tick is the first to count and the bubble opens on
    // the fifth frame. The request set inside tick 15 counts that tick too, which is why its
    // bubble opens after four more.
    w.h.frames(4);
    EXPECT_EQ(w.frameOf("bubble"), 1);
    w.h.frames(1);
    EXPECT_EQ(w.frameOf("bubble"), 2);
}

// The next mood follows from the label the clip rests on, so a row can enter a ladder at any rung
// by setting the label. From normal the mood passes through watch to tense; after that tense and
// sobbing alternate, with no way back to normal. checkTommato belongs to no ladder and stays as it
// is.
TEST(KitchenRules, MoodStepsEverySixtyTicksOnEachLadder) {
    struct Case {
        const char* from;
        const char* first;   // on the 61st tick of the live request
        const char* second;  // 60 ticks later
        int sound;           // of the first step, -1 for none
    };
    for (const Case& c : {Case{"normal", "watch", "tense", SC::SOUND_WATCH}, Case{"tense", "sobbing", "tense", SC::SOUND_SOB},
                          Case{"sobbing", "tense", "sobbing", SC::SOUND_TENSED},
                          Case{"normal1", "watch1", "tense1", SC::SOUND_WATCH},
                          Case{"sobbing1", "tense1", "sobbing1", SC::SOUND_TENSED},
                          Case{"ExpNormalTom", "ExpTenseTom", "ExpSobbingTom", SC::SOUND_TENSED},
                          Case{"ExpSobbingTom", "ExpTenseTom", "ExpSobbingTom", SC::SOUND_TENSED},
                          Case{"checkTommato", "checkTommato", "checkTommato", -1}}) {
        SCOPED_TRACE(c.from);
        KitchenWorld w;
        playTo(w, "wantIpad");
        w.scene()->clip("baby")->gotoAndStop(c.from);
        // Drops the sounds made on the way to the request, so that the count below covers the mood
        // step alone.
        w.h.sound().clearCalls();
        w.h.frames(60);
        EXPECT_EQ(w.label("baby"), c.from);
        w.h.frames(1);
        EXPECT_EQ(w.label("baby"), c.first);
        // The braces matter around a gtest check under an if: the macro expands to an if/else of
        // its own, and compilers warn about an ambiguous else without them.
        if (c.sound >= 0) { EXPECT_EQ(w.calls("play", c.sound), 1); }
        w.h.frames(60);
        EXPECT_EQ(w.label("baby"), c.second);
    }
}

// While the heroine herself is what the player has to press, isWaiting stays true and the mood
// clock does not step the mood.
TEST(KitchenRules, TheHeroinesOwnRequestsNeverStepTheMood) {
    KitchenWorld w;
    playTo(w, "clickMeFrTomm");
    auto s = w.scene();
    EXPECT_EQ(w.label("baby"), "ExpNormalTom");
    EXPECT_TRUE(s->isWaiting);
    // 400 frames would hold six mood steps, at 61, 121 and so on up to 361. Since the ladder does
    // not lead back to ExpNormalTom, checking the label once at the end is enough to catch any of
    // them.
    w.h.frames(400);
    EXPECT_EQ(w.label("baby"), "ExpNormalTom");
}

// A refusal uses a harsher ladder than the clock does: normal goes straight to tense without
// passing watch, and sobbing stays sobbing. The bar loses two frames but stops at frame 1, so 5
// becomes 3, 2 becomes 1 and 1 stays 1.
TEST(KitchenRules, ARefusedItemCostsOneStepTwoBarFramesAndRestartsTheMoodClock) {
    struct Case {
        const char* from;
        const char* to;
        int barBefore, barAfter;
    };
    for (const Case& c : {Case{"normal", "tense", 5, 3}, Case{"watch", "tense", 5, 3}, Case{"tense", "sobbing", 5, 3},
                          Case{"sobbing", "sobbing", 5, 3}, Case{"normal1", "tense1", 5, 3}, Case{"watch1", "tense1", 5, 3},
                          Case{"tense1", "sobbing1", 5, 3}, Case{"ExpNormalTom", "ExpTenseTom", 2, 1},
                          Case{"ExpTenseTom", "ExpSobbingTom", 1, 1}, Case{"ExpSobbingTom", "ExpSobbingTom", 5, 3},
                          Case{"checkTommato", "checkTommato", 5, 3}}) {
        SCOPED_TRACE(c.from);
        KitchenWorld w;
        playTo(w, "wantIpad");
        auto s = w.scene();
        // Lets the mood clock run up first, so that finding waitingTime at 0 after the drop shows
        // a restart. 30 frames stay below the 60 after which the mood would step by itself.
        w.h.frames(30);
        s->clip("baby")->gotoAndStop(c.from);
        // Mood and bar are set after the wait and no frame runs before the drop, so the values
        // compared below come from the drop and not from a tick.
        s->clip("gameBar")->gotoAndStop(c.barBefore);
        ASSERT_TRUE(w.h.tap("iPad"));
        w.h.sound().clearCalls();
        w.h.click(kFloorX, kFloorY);
        EXPECT_EQ(w.label("baby"), c.to);
        EXPECT_EQ(w.frameOf("gameBar"), c.barAfter);
        EXPECT_EQ(w.calls("play", SC::SOUND_DROP), 1);
        EXPECT_EQ(s->waitingTime, 0);
    }
}

// The same drop is made twice, 5 frames into the level and again with wantGuava open. The glide
// home is the same in both cases; the mood and the bar change only in the second, where the bar
// goes from 6 to 4.
TEST(KitchenRules, TheGlideBringsALooseObjectBackAndCostsNothingBeforeTheRequestIsArmed) {
    for (bool armed : {false, true}) {
        SCOPED_TRACE(armed ? "armed" : "before the first request");
        KitchenWorld w;
        auto s = w.scene();
        if (armed) playTo(w, "wantGuava");
        else w.h.frames(5);
        s->clip("gameBar")->gotoAndStop(6);
        const std::string mood = w.label("baby");
        const int before = armed ? 4 : 6;
        ASSERT_TRUE(w.h.tap("guava"));
        EXPECT_EQ(w.frameOf("guava"), 2);  // the guava steps instead of hiding
        EXPECT_TRUE(s->part("guava")->visible());
        if (armed) { EXPECT_EQ(w.label("hand1"), "guvhaLbl"); }
        w.h.click(kFloorX, kFloorY);
        EXPECT_EQ(w.frameOf("gameBar"), before);
        // Compares two truth values: the mood has to be unchanged when nothing was armed, and has
        // to have changed when a request was.
        EXPECT_EQ(w.label("baby") == mood, !armed);
        auto twin = s->part("Dguava");
        // Half of the ten-frame glide. The twin must still be on its way here, left of the drop
        // point and right of the guava's own place.
        w.h.frames(5);
        EXPECT_TRUE(s->glidePlaying());
        EXPECT_LT(twin->x(), kFloorX);
        EXPECT_GT(twin->x(), s->part("guava")->x());
        // Presses during the glide reach nothing but the buttons.
        ASSERT_TRUE(w.h.tap("knife"));
        EXPECT_TRUE(s->part("knife")->visible());
        w.h.frames(5);
        EXPECT_FALSE(s->glidePlaying());
        EXPECT_TRUE(s->carriedName().empty());
        EXPECT_EQ(w.frameOf("guava"), 1);
        EXPECT_TRUE(s->part("guava")->mouseEnabled());
        // Twins not in use are parked off the scene at x -300. A twin left anywhere else would
        // stay in view beside the real object.
        EXPECT_EQ(twin->x(), -300);
        EXPECT_EQ(w.label("hand1"), "blank");
    }
}

// A twin of this kind has no loose object to return to, so a miss on empty floor leaves it on the
// pointer, with no glide, no drop sound and no loss on the bar. The heroine is handled the same
// way through Dbaby.
TEST(KitchenRules, TwinsTakenFromAHitAreaOrTheHeroineStayOnThePointerAtNoCost) {
    struct Case {
        const char* request;
        const char* take;
        const char* twin;
    };
    for (const Case& c : {Case{"wantTomBook", "hitBook", "Dbook"}, Case{"wantParrot", "birdP1", "Dparrot"},
                          Case{"wantBeeWaterCup", "hitBeeWaterCup", "DwaterBeeBowl"},
                          Case{"pickMeFrWindow", "babyHit", "Dbaby"}}) {
        SCOPED_TRACE(c.twin);
        KitchenWorld w;
        playTo(w, c.request);
        auto s = w.scene();
        w.h.frames(40);  // the serving's fill window closes
        ASSERT_TRUE(w.h.tap(c.take));
        EXPECT_EQ(s->carriedName(), c.twin);
        const int bar = w.frameOf("gameBar");
        w.h.sound().clearCalls();
        w.h.click(kFloorX, kFloorY);
        // Far longer than the ten frames of a glide, and longer than the 60 ticks of a mood step,
        // so a late return or a mood sound would show up in the checks below.
        w.h.frames(100);
        EXPECT_EQ(s->carriedName(), c.twin);
        EXPECT_FALSE(s->glidePlaying());
        EXPECT_EQ(w.calls("play", SC::SOUND_DROP), 0);
        EXPECT_EQ(w.frameOf("gameBar"), bar);
        if (std::string(c.twin) == "Dbaby") {
            // Carried, the heroine has no mood and no mood sound plays.
            EXPECT_FALSE(s->currentBaby);
            EXPECT_EQ(w.calls("play", SC::SOUND_WATCH) + w.calls("play", SC::SOUND_TENSED), 0);
        }
    }
}

// Serving opens a window of ticks in which the score bar climbs. A second serving inside that
// window still earns its points but does not touch the window.
TEST(KitchenRules, AFillWindowIsNeitherRestartedNorLengthenedByASecondServing) {
    KitchenWorld w;
    playTo(w, "wantTomaBox");
    auto s = w.scene();
    const int score = s->gameScore;
    const int bar = w.frameOf("gameBar");
    ASSERT_TRUE(w.h.tap("basket"));
    ASSERT_TRUE(w.h.tap("hitTomBox"));
    // A request set by a press opens five ticks later, so the second serving falls well inside the
    // 29 ticks of the first window.
    ASSERT_TRUE(w.untilOpen("clickForTommatto", 20));
    ASSERT_TRUE(w.h.tap("babyHit"));  // within the first serving's window
    EXPECT_EQ(s->gameScore, score + 200);
    w.h.frames(40);
    const int afterWindow = w.frameOf("gameBar");
    EXPECT_GT(afterWindow, bar);
    // Even with a step on the window's first tick, the steps fall on ticks 1, 9, 17 and 25, and
    // the next would come on 33, past the end. More than four steps would mean that the second
    // serving had added time.
    EXPECT_LE(afterWindow, bar + 4);  // one window of 29 stepping ticks, a step every 8
    // Another 40 frames show that no second window was queued behind the first.
    w.h.frames(40);
    EXPECT_EQ(w.frameOf("gameBar"), afterWindow);
}

// The rows sit on the edges of the grades: 31 seconds or more give 1, 16 to 30 give 2, and 15
// gives 3. The bonus is three points a second, so 15 seconds add 45 to the level's points.
TEST(KitchenRules, GradeBonusAndSlotFollowTheSecondsLeft) {
    struct Case {
        int secondsLeft;
        int star;
    };
    for (const Case& c : {Case{100, 1}, Case{31, 1}, Case{30, 2}, Case{16, 2}, Case{15, 3}}) {
        SCOPED_TRACE(c.secondsLeft);
        KitchenWorld w;
        KitchenPlayer player;
        bool set = false;
        player.onFrame = [&](Step1_Brisvane& s) {
            // Overwrites the clock once, when endFlag first shows. Setting tempTime to 0 as well
            // leaves a whole second before the next decrement, so the seconds chosen are still
            // there when the grade is taken.
            if (s.endFlag && !set) {
                set = true;
                s.levelTime = c.secondsLeft;
                s.tempTime = 0;
            }
        };
        ASSERT_TRUE(player.play(w));
        const int bonus = 3 * c.secondsLeft;
        EXPECT_EQ(Brisvane::star, c.star);
        EXPECT_EQ(Brisvane::starCount, c.star);
        EXPECT_EQ(Brisvane::totalScore1, kLevel1Points + bonus);
        auto box = w.scene()->clip("levelUp")->child<rt::MovieClip>("scoreBox");
        EXPECT_EQ(box->child<rt::MovieClip>("mySmiley")->currentFrame(), c.star);
        EXPECT_EQ(box->child<rt::TextField>("bonusScore")->text(), std::to_string(bonus));
        // This box shows the level's points without the bonus, whereas totalScore1 above includes
        // it.
        EXPECT_EQ(box->child<rt::TextField>("levelScore")->text(), std::to_string(kLevel1Points));
        EXPECT_TRUE(Brisvane::isLevelUp);
    }
}

// The clock is made to run out a few ticks after lastActDone is set. It still counts down to 0,
// but the level ends as won: no bonus, grade 3, the full points, and the level's own screen
// instead of the losing one.
TEST(KitchenRules, OnceTheLastRequestIsServedTheClockNoLongerLoses) {
    KitchenWorld w;
    KitchenPlayer player;
    bool set = false;
    player.onFrame = [&](Step1_Brisvane& s) {
        if (s.lastActDone && !set) {
            set = true;  // the heroine is at the window: the closing scene runs
            s.levelTime = 1;
            s.tempTime = 20;
        }
    };
    ASSERT_TRUE(player.play(w));
    auto s = w.scene();
    EXPECT_EQ(s->levelTime, 0);
    EXPECT_EQ(s->bonusScore, 0);
    EXPECT_EQ(Brisvane::star, 3);
    EXPECT_EQ(Brisvane::totalScore1, kLevel1Points);
    EXPECT_EQ(w.screen(), "Step1_Brisvane");
}

// loopCnt is shared between clips that count their passes, so a clip must not rely on finding it
// at zero. Starting from 7, a count that waits for one exact small number would already be past
// it, and the request would not come.
TEST(KitchenRules, TheShockedLoopAsksEvenWhenTheSharedCountWasLeftDirty) {
    KitchenWorld w;
    playTo(w, "wantJarFrWindow");
    w.scene()->loopCnt = 7;  // as a counting clip cut off mid-count would leave it
    ASSERT_TRUE(w.h.tap("hitDabbaPlace"));
    ASSERT_TRUE(w.h.tap("hitDabbaPlace2"));
    EXPECT_TRUE(w.untilOpen("pickMeFrWindow", 400));
}

TEST(KitchenRules, NextWithAndWithoutARewardAndNoRewardDuringPlay) {
    KitchenWorld w;
    auto s = w.scene();
    playTo(w, "wantGuava");
    // A reward reported while the level runs neither ends nor wins it.
    w.doc()->unlockLevel();
    w.doc()->unlockLevel();
    EXPECT_EQ(w.screen(), "Step1_Brisvane");
    EXPECT_EQ(Brisvane::starCount, 0);

    KitchenPlayer player;
    player.onFrame = [&](Step1_Brisvane&) {
        // The level-end box is still playing in between frames 2 and 15. The button can be hit by
        // then, so the tap itself succeeds, but the press must have no effect.
        if (w.frameOf("levelUp") > 1 && w.frameOf("levelUp") < 16) {
            w.h.sound().clearCalls();
            ASSERT_TRUE(w.h.tap("btnNext"));  // still playing in: nothing, not even a sound
            EXPECT_EQ(w.calls("play", SC::SOUND_SELECTION), 0);
        }
    };
    ASSERT_TRUE(player.play(w));

    // A video closed without its reward leaves the box; Next asks again.
    w.host->rewardAvailable = true;
    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(w.host->count("getFree"), 1);
    // Asking for the video does not count as finishing the level; isLevelUp stays false until the
    // reward arrives, which keeps Next usable for another try.
    EXPECT_FALSE(Brisvane::isLevelUp);
    w.doc()->unpauseGame();
    w.h.frames(2);
    EXPECT_EQ(w.label("levelUp"), "endLevel");
    ASSERT_TRUE(w.h.tap("btnNext"));
    EXPECT_EQ(w.host->count("getFree"), 2);

    // Fetched before the reward because unlockLevel ends the level and leaves its screen. The
    // shared pointer keeps the button alive, so its label can still be read afterwards.
    auto next = s->clip("levelUp")->child<rt::MovieClip>("scoreBox")->child<rt::MovieClip>("btnNext");
    w.doc()->unpauseGame();
    w.doc()->unlockLevel();
    EXPECT_EQ(next->currentLabel(), "openlock");
    EXPECT_EQ(Brisvane::currentLevel, 2);
    EXPECT_EQ(w.screen(), "Tutorial_Brisvane");
    EXPECT_EQ(w.host->count("showPopup"), 0);
    w.doc()->unlockLevel();  // a repeated reward finds no level
    EXPECT_EQ(Brisvane::currentLevel, 2);
    // Gives anything the ended level may have left running the chance to act while the world still
    // exists.
    w.h.frames(30);
}

// The press on the button is delivered in all three states, but the pause takes effect only in the
// free one. While an item is carried, the same press counts as a drop in the wrong place and
// starts the glide.
TEST(KitchenRules, ThePauseButtonActsOnlyWhileNothingIsCarriedAndTheLevelRuns) {
    enum class State { Free, Carrying, Gliding };
    struct Case {
        const char* what;
        State state;
        bool pauses;
    };
    for (const Case& c : {Case{"free", State::Free, true}, Case{"carrying", State::Carrying, false},
                          Case{"gliding back", State::Gliding, false}}) {
        SCOPED_TRACE(c.what);
        KitchenWorld w;
        auto s = w.scene();
        w.h.frames(20);
        if (c.state == State::Carrying || c.state == State::Gliding) { ASSERT_TRUE(w.h.tap("iPad")); }
        // No frame runs between this drop and the press on the button, so the glide is certain to
        // be under way.
        if (c.state == State::Gliding) w.h.click(kFloorX, kFloorY);
        const int seconds = s->levelTime;
        ASSERT_TRUE(w.h.tap("btnPause"));
        EXPECT_EQ(s->part("bigHand")->x(), -500);
        EXPECT_EQ(Brisvane::Paused, c.pauses);
        EXPECT_EQ(w.doc()->overlayShown(), c.pauses);
        if (c.state == State::Carrying) { EXPECT_TRUE(s->glidePlaying()) << "the press is a missed drop"; }
        if (Brisvane::Paused) {
            // Long enough for the clock to lose several seconds if the pause did not hold it.
            w.h.frames(100);
            EXPECT_EQ(s->levelTime, seconds);
            EXPECT_EQ(w.frameOf("btnPause"), 2);
        }
    }
}

TEST(KitchenRules, TheEffectFacadeIsSilentOnceTheLevelIsOverOrTheClockIsOut) {
    KitchenWorld w;
    auto s = w.scene();
    struct Case {
        const char* name;
        const char* op;
        int sound;
    };
    const Case cases[] = {{"rabJumpSound", "play", SC::SOUND_RABJUMP}, {"rabEatingStop", "stop", SC::SOUND_RABEAT},
                          {"chutkiSound", "play", SC::SOUND_FINGERCLAP}, {"playActSound", "play", SC::SOUND_GAMEPLAY},
                          {"stopLaugh", "stop", SC::SOUND_LAUGH}, {"parrotPosSoundStop", "stop", SC::SOUND_PARROTPOS}};
    // The first row is the control: it shows that the names do reach the sound service, without
    // which the zeros of the two silent rows would prove nothing.
    for (const auto& [silence, endGame, levelTime] :
         {std::tuple{"running", false, 240}, std::tuple{"level over", true, 240}, std::tuple{"clock out", false, 0}}) {
        SCOPED_TRACE(silence);
        s->endGame = endGame;
        s->levelTime = levelTime;
        for (const Case& c : cases) {
            // Starts the sound past the facade, so that a stop has something to act on. The calls
            // are cleared afterwards to keep this start out of the count.
            if (std::string(c.op) == "stop") Brisvane::sound()->playSound(c.sound);
            w.h.sound().clearCalls();
            s->playEffects(c.name);
            EXPECT_EQ(w.calls(c.op, c.sound), endGame || levelTime == 0 ? 0 : 1) << c.name;
        }
    }
    // The last row leaves the clock at 0, which silences everything. Without this reset the
    // unknown names below would pass for the wrong reason.
    s->endGame = false;
    s->levelTime = 240;
    w.h.sound().clearCalls();
    s->playEffects("catJump");  // a garden level's name
    s->playEffects("nonsense");
    EXPECT_TRUE(w.h.sound().calls().empty());
}

// Shell entries and buttons are found by name, as when the load test taps a game or btn_back, so
// an element of the movie with the same name could be taken for one of them.
TEST(KitchenArt, NoElementOfTheTomatoMovieIsNamedLikeAShellEntryOrButton) {
    rt::FolderSource source(FENNIMAR_CONTENT_DIR);
    rt::MovieParseOptions options;
    // Accepts any class name, so that parsing does not depend on which classes are registered.
    options.knownClass = [](std::string_view) { return true; };
    auto result = rt::parseMovie(source, "Brisvane.json", options);
    ASSERT_TRUE(result.movie);
    const std::set<std::string> shellNames{"Brisvane",     "Kelvarn",          "btn_back",        "btn_Games",
                                           "btn_settings", "btn_settingclose", "btn_creditclose", "btn_credits",
                                           "btn_exit"};
    int placements = 0;
    for (const auto& symbol : result.movie->symbols)
        for (const auto& p : symbol->placements) {
            ++placements;
            EXPECT_FALSE(shellNames.contains(p.name)) << symbol->name << " places " << p.name;
        }
    // Guards the loop above, which would pass without checking anything if the movie came out
    // empty.
    EXPECT_GT(placements, 500);
}

}  // namespace
}  // namespace fennimar::testing

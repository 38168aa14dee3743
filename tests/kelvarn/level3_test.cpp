/*
 * Plays level 3 through its clips: a tap on a thing picks it up, a tap on a place puts it down,
 * and frames are advanced by hand so that clock and laugh can be checked to the tick. The scene
 * holds the carried twin in dragObject, and the time and score in levelTime and gameScore; level
 * results go to the static Kelvarn fields. Placing all five things leads through the closing laugh
 * to the level-end box, and from there Next or a reward leaves the level. The other ending is the
 * clock running out.
 */
#include "kelvarn/Step3_Kelvarn.h"
#include "tests/kelvarn/kelvarn_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fennimar::testing {
namespace {

using SC = SoundController_Kelvarn;
using World = LevelWorld<Step3_Kelvarn>;
// Each string is a lookup key in three forms: the bare name is the thing, "hit" + name its place
// and "D" + name the twin that is carried. All three must match the scene's clip names.
const std::vector<std::string> kThings{"seed", "showel", "water", "fertilizer", "sun"};

TEST(KelvarnLevel3, APlayerPlacesEveryThingAndReachesLevelFourThroughNext) {
    World l(3);
    auto scene = l.scene();
    ASSERT_TRUE(scene);
    EXPECT_EQ(l.text("txtTime"), "02:30");
    // A second of level time lasts 31 ticks here, so 150 seconds become 149 on the 31st.
    l.h.frames(31);
    EXPECT_EQ(l.text("txtTime"), "02:29");
    for (const auto& thing : kThings) {
        l.tap(thing);
        // "act3" marks a thing that is away from its spot: it is set on pick-up and stays after a
        // right placement, while a wrong one returns it to "act1".
        EXPECT_EQ(l.label(thing), "act3");
        l.tap("hit" + thing);
        EXPECT_EQ(l.clip("hit" + thing)->currentFrame(), 2);
        EXPECT_EQ(l.clip("D" + thing)->x(), -300);
    }
    // Five things at 200 points each.
    EXPECT_EQ(scene->gameScore, 1000);
    EXPECT_EQ(l.label("baby"), "normal");  // waiting alone never changes her mood
    // The closing laugh: 80 ticks on "endLaugh", then the box.
    l.h.frames(1);
    EXPECT_EQ(l.label("baby"), "endLaugh");
    l.h.frames(78);
    EXPECT_FALSE(scene->endGame);
    l.h.frames(1);
    EXPECT_TRUE(scene->endGame);
    EXPECT_TRUE(Kelvarn::isLevelUp);
    EXPECT_TRUE(l.h.runtime().pointerShown());
    // Read only once endGame is set, because the clock still runs during the laugh; the bonus
    // below is 5 points for each of these seconds.
    const int left = scene->levelTime;
    l.h.frames(17);
    EXPECT_EQ(l.clip("levelUp")->currentFrame(), 17);
    EXPECT_EQ(scene->levelTime, left);  // the clock stopped with the box
    EXPECT_DOUBLE_EQ(Kelvarn::levelScore3, 1000);
    EXPECT_DOUBLE_EQ(Kelvarn::bonusScore3, 5 * left);
    EXPECT_DOUBLE_EQ(Kelvarn::totalScore3, 1000 + 5 * left);
    EXPECT_DOUBLE_EQ(Kelvarn::star, 1);
    l.tap("btnNext");
    EXPECT_EQ(l.h.runtime().trace().details("endLevel"), std::vector<std::string>{"1"});
    EXPECT_EQ(Kelvarn::currentLevel, 4);
    EXPECT_TRUE(l.doc().tutorial());
    EXPECT_EQ(l.w.host->count("showPopup"), 1);  // this Next's interstitial
}

TEST(KelvarnLevel3, AWrongEmptyPlaceHighlightsItsThingAndCostsTimeAboveFiveSeconds) {
    struct Case {
        int secondsLeft, expected;
    };
    // A wrong place costs 4 seconds, but only with more than 5 left: 6 becomes 2 and 150 becomes
    // 146, while 5 stays 5. The first two cases sit on either side of that limit.
    for (const Case c : {Case{6, 2}, Case{5, 5}, Case{150, 146}}) {
        SCOPED_TRACE(c.secondsLeft);
        World l(3);
        auto scene = l.scene();
        scene->levelTime = c.secondsLeft;
        l.tap("seed");
        l.tap("hitsun");
        EXPECT_EQ(scene->levelTime, c.expected);
        EXPECT_FALSE(scene->dragObject);
        EXPECT_EQ(l.label("seed"), "act1");  // free again at its spot, no glide
        EXPECT_EQ(l.label("sun"), "act2");
        EXPECT_TRUE(l.clip("wrongsign")->visible());
        EXPECT_EQ(l.clip("wrongsign")->x(), l.clip("hitsun")->x());
        EXPECT_DOUBLE_EQ(l.clip("wrongstar1")->x(), Step3_Kelvarn::kPopupX);
        EXPECT_TRUE(l.effectPlaying(SC::Kelvarn_SOUND_WRONG));
        EXPECT_EQ(l.label("baby"), "tense");
        // The highlight lasts until the next named press with nothing carried.
        l.tap("btnPause");
        EXPECT_EQ(l.label("sun"), "act1");
        l.doc().unpauseGame();
    }
}

TEST(KelvarnLevel3, WrongPlacesSwingTheMoodAndARightPlaceCalmsHer) {
    World l(3);
    auto scene = l.scene();
    // Each wrong place moves the mood one step. From "crying" it goes back to "sobbing" and then
    // alternates between the two, so five mistakes are needed to show the swing.
    const std::vector<std::string> moods{"tense", "sobbing", "crying", "sobbing", "crying"};
    for (const auto& mood : moods) {
        l.tap("seed");
        l.tap("hitwater");
        EXPECT_EQ(l.label("baby"), mood);
        EXPECT_EQ(l.label("seed"), "act1");
    }
    // The cry is checked one frame after the label changes, both when it starts here and when it
    // stops below.
    l.h.frames(1);
    EXPECT_TRUE(l.effectPlaying(SC::Kelvarn_SOUND_CRY));
    l.tap("seed");
    l.tap("hitseed");
    EXPECT_EQ(l.label("baby"), "normal");
    EXPECT_EQ(l.label("seed"), "act3");
    l.h.frames(1);
    EXPECT_FALSE(l.effectPlaying(SC::Kelvarn_SOUND_CRY));  // the stopper
    EXPECT_EQ(scene->gameScore, 200);
    // A filled place takes no more presses: a press there while carrying
    // names no place and the thing stays carried.
    const auto hit = l.clip("hitseed");
    l.tap("water");
    l.h.press(hit->x(), hit->y());
    l.h.release(hit->x(), hit->y());
    EXPECT_EQ(scene->dragObject, l.clip("Dwater"));
    EXPECT_EQ(l.label("baby"), "normal");
}

// A point where a press reaches only the scene's own background.
constexpr double kBackgroundX = 600, kBackgroundY = 160;

TEST(KelvarnLevel3, APressOnTheBackgroundIsIgnoredAndKeepsTheHighlight) {
    World l(3);
    auto scene = l.scene();
    // These two checks tie the raw coordinates to their targets. If the layout moved, the presses
    // below could land on another clip and the test would no longer show what its name says.
    ASSERT_EQ(l.h.runtime().pick(kBackgroundX, kBackgroundY), scene);
    ASSERT_EQ(l.h.runtime().pick(400, 130), l.clip("baby"));
    l.tap("seed");
    l.tap("hitsun");
    ASSERT_EQ(l.label("sun"), "act2");
    l.h.press(kBackgroundX, kBackgroundY);
    l.h.release(kBackgroundX, kBackgroundY);
    EXPECT_EQ(l.label("sun"), "act2");
    EXPECT_FALSE(scene->dragObject);
    // Pirrin has a name of her own: a press on her clears the highlight.
    l.h.press(400, 130);
    l.h.release(400, 130);
    EXPECT_EQ(l.label("sun"), "act1");
}

TEST(KelvarnLevel3, PressesWhileCarryingThatNameNoPlaceKeepTheThingCarried) {
    World l(3);
    auto scene = l.scene();
    l.tap("water");
    l.h.press(kBackgroundX, kBackgroundY);
    l.h.release(kBackgroundX, kBackgroundY);
    l.h.press(400, 130);  // Pirrin
    l.h.release(400, 130);
    l.tap("seed");  // another thing: nothing more is picked
    EXPECT_EQ(scene->dragObject, l.clip("Dwater"));
    EXPECT_EQ(l.label("seed"), "act1");
    // The pause button refuses while carrying.
    l.tap("btnPause");
    EXPECT_FALSE(Kelvarn::Paused);
    EXPECT_FALSE(l.doc().overlayShown());
    EXPECT_EQ(scene->dragObject, l.clip("Dwater"));
}

TEST(KelvarnLevel3, TheClockLosesAnIdleLevelButNotOnceEveryThingIsPlaced) {
    {
        World l(3);
        // A marker value: losing must write totalScore3 (200 for the one thing placed) but leave
        // levelScore3 as it was, which the 7 proves.
        Kelvarn::levelScore3 = 7;
        l.tap("seed");
        l.tap("hitseed");
        auto scene = l.scene();
        scene->levelTime = 1;
        l.h.frames(31);
        EXPECT_EQ(l.text("txtTime"), "00:00");
        // Reaching 00:00 is not yet the loss. The level lasts one more 31-tick second, so it is
        // still there after 30 ticks and gone on the next.
        l.h.frames(31 - 1);
        EXPECT_TRUE(l.doc().container());
        l.h.frames(1);
        EXPECT_EQ(l.h.runtime().trace().details("endLevel"), std::vector<std::string>{"0"});
        EXPECT_DOUBLE_EQ(Kelvarn::totalScore3, 200);
        EXPECT_DOUBLE_EQ(Kelvarn::levelScore3, 7);
        EXPECT_FALSE(l.doc().container());
    }
    {
        World l(3);
        auto scene = l.scene();
        for (const auto& thing : kThings) {
            l.tap(thing);
            l.tap("hit" + thing);
        }
        // With everything placed, the clock may pass zero during the laugh: it goes to -1 and the
        // level is still won. The bonus is then 0 rather than -5, and star is 3 where the quick
        // win in the first test gave 1.
        scene->levelTime = 0;
        // 80 ticks of laugh and 17 for the box to reach its last checked frame make 97; one tick
        // is spare.
        l.h.frames(81 + 17);
        EXPECT_TRUE(l.doc().container());
        EXPECT_EQ(scene->levelTime, -1);
        EXPECT_DOUBLE_EQ(Kelvarn::bonusScore3, 0);
        EXPECT_DOUBLE_EQ(Kelvarn::star, 3);
        EXPECT_DOUBLE_EQ(Kelvarn::totalScore3, 1000);
    }
}

TEST(KelvarnLevel3, ARewardEndsTheLevelOnlyOnceTheBoxIsUp) {
    World l(3);
    // Must be set before Next is tapped: with a reward available, Next asks the host for it
    // through "getFree" instead of ending the level at once.
    l.w.host->rewardAvailable = true;
    auto scene = l.scene();
    l.doc().unlockLevel();  // stray: the level plays on
    EXPECT_TRUE(l.doc().container());
    for (const auto& thing : kThings) {
        l.tap(thing);
        l.tap("hit" + thing);
    }
    l.h.frames(81 + 17);
    l.tap("btnNext");
    EXPECT_EQ(l.w.host->calls.back(), "getFree");
    EXPECT_FALSE(l.doc().overlayShown());  // isLevelUp stays set: only muted
    l.doc().unpauseGame();                 // closed early: the box stays, Next live
    EXPECT_TRUE(l.doc().container());
    l.doc().unpauseGame();
    // The same call that did nothing at the start now ends the level as won, since the box is up.
    // The scene variable keeps the object reachable afterwards, so its children can still be
    // looked up.
    l.doc().unlockLevel();
    EXPECT_EQ(scene->findChild<rt::MovieClip>("levelUp"), nullptr);  // emptied with the level
    EXPECT_EQ(Kelvarn::currentLevel, 4);
}

TEST(KelvarnLevel3, TheEffectsFallSilentAtTheEndAndAtZeroButForClick) {
    struct Case {
        const char* key;
        int sound;
        bool endGame;
        int seconds;
        bool plays;
    };
    // The end of the game silences "tense" but not "click", whereas zero seconds silences "click"
    // too, so its exemption covers endGame only. "milk" stays silent even in normal play on this
    // level.
    for (const Case c : {Case{"tense", SC::Kelvarn_SOUND_TENSED, false, 100, true},
                         Case{"tense", SC::Kelvarn_SOUND_TENSED, true, 100, false},
                         Case{"click", SC::Kelvarn_SOUND_CLICK, true, 100, true},
                         Case{"click", SC::Kelvarn_SOUND_CLICK, false, 0, false},
                         Case{"milk", SC::Kelvarn_SOUND_MILK, false, 100, false}}) {
        SCOPED_TRACE(c.key);
        World l(3);
        auto scene = l.scene();
        // The state is set directly, so each case tests the conditions in playEffects without
        // playing up to them.
        scene->endGame = c.endGame;
        scene->levelTime = c.seconds;
        scene->playEffects(c.key);
        EXPECT_EQ(l.effectPlaying(c.sound), c.plays);
    }
}

}  // namespace
}  // namespace fennimar::testing

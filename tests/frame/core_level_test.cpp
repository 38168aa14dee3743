// The fixture levels inside the document: progression to the win screen,
// a loss by the clock, the reward path, and the level's teardown from inside
// its own handlers.

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/display/TextField.h"
#include "runtime/input/Locate.h"
#include "tests/frame/core_support.h"

#include <gtest/gtest.h>

namespace fennimar::testing {
namespace {

// Wins the running fixture level: FINISH opens the box, which plays in;
// then Next.
void winLevel(rt::testing::Harness& h) {
    ASSERT_TRUE(h.tap("btnFinish"));
    h.frames(17);
    ASSERT_TRUE(h.tap("btnNext"));
}

TEST(FrameLevels, BrisvaneWinsEveryLevelToTheWinScreen) {
    GameWorld<Brisvane> w("Brisvane");
    Brisvane& doc = *w.doc();
    doc.createTutorial();
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(Brisvane::currentLevel, level);
        doc.startGame();
    w.h.runtime().flush();
        w.h.runtime().flush();  // as after the press that starts a level
        auto scene = std::dynamic_pointer_cast<FixtureScene_Brisvane>(doc.container()->step);
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->sceneClass(), Container_Brisvane::sceneClassFor(level));
        // Level 6 is scene one's second frame; the garden scenes start on frame 1.
        EXPECT_EQ(scene->currentFrame(), level == 6 ? 2 : 1);
        w.h.frames(25);
        EXPECT_EQ(scene->child<rt::TextField>("txtTime")->text(), level == 4 || level == 5 ? "04:59" : "03:59");
        winLevel(w.h);
        // The level is gone with its container; the scene was stopped and emptied.
        EXPECT_EQ(scene->numChildren(), 0);
        EXPECT_EQ(scene->parent(), nullptr);
        EXPECT_FALSE(scene->isPlaying());
    }
    EXPECT_TRUE(doc.youWin());
    EXPECT_FALSE(doc.container());
    EXPECT_EQ(Brisvane::starCount, 6);
    // Points 0, bonus 3 a second in scene one and 4 in the garden scenes, with
    // one second gone from each clock; each slot follows its scene.
    EXPECT_DOUBLE_EQ(Brisvane::totalScore1, 239 * 3);
    EXPECT_DOUBLE_EQ(Brisvane::totalScore5, 239 * 3);
    EXPECT_DOUBLE_EQ(Brisvane::totalScore2, 239 * 4);
    EXPECT_DOUBLE_EQ(Brisvane::totalScore3, 299 * 4);
    EXPECT_DOUBLE_EQ(Brisvane::totalScore4, 299 * 4);
    EXPECT_DOUBLE_EQ(Brisvane::totalScore6, 239 * 3);
    EXPECT_EQ(w.host->count("showPopup"), 1 + 6);
    EXPECT_EQ(w.h.runtime().trace().details("endLevel"), std::vector<std::string>(6, "1"));
}

TEST(FrameLevels, KelvarnWinsEveryLevelToTheWinScreen) {
    GameWorld<Kelvarn> w("Kelvarn");
    Kelvarn& doc = *w.doc();
    doc.createTutorial();
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        doc.startGame();
    w.h.runtime().flush();
        w.h.runtime().flush();  // as after the press that starts a level
        EXPECT_FALSE(Kelvarn::isLevelUp);
        w.h.frames(31);
        winLevel(w.h);
    }
    EXPECT_TRUE(doc.youWin());
    EXPECT_EQ(Kelvarn::starCount, 4);
    // The seconds left times 10 (5 in level 3), the points 0.
    EXPECT_DOUBLE_EQ(Kelvarn::bonusScore1, 299 * 10);
    EXPECT_DOUBLE_EQ(Kelvarn::bonusScore3, 149 * 5);
    EXPECT_DOUBLE_EQ(Kelvarn::totalScore2, 359 * 10);
    EXPECT_DOUBLE_EQ(Kelvarn::totalScore4, 119 * 10);
    EXPECT_DOUBLE_EQ(Kelvarn::scoreTotal(), 2990 + 3590 + 745 + 1190);
}

TEST(FrameLevels, ARunOutClockLosesTheLevel) {
    {
        GameWorld<Brisvane> w("Brisvane");
        Brisvane& doc = *w.doc();
        doc.createTutorial();
        doc.startGame();
    w.h.runtime().flush();
        w.h.runtime().flush();  // as after the press that starts a level
        // 240 seconds of 25 ticks: lost on the tick that shows 00:00.
        w.h.frames(240 * 25 - 1);
        EXPECT_TRUE(doc.container());
        w.h.frames(1);
        EXPECT_TRUE(doc.youLose());
        EXPECT_FALSE(doc.container());
        EXPECT_TRUE(w.h.runtime().pointerShown());
        EXPECT_DOUBLE_EQ(Brisvane::totalScore1, 0);
    }
    {
        GameWorld<Kelvarn> w("Kelvarn");
        Kelvarn& doc = *w.doc();
        Kelvarn::currentLevel = 4;  // the shortest clock: 120 seconds of 31 ticks
        doc.createTutorial();
        doc.startGame();
    w.h.runtime().flush();
        w.h.runtime().flush();  // as after the press that starts a level
        // 00:00 shows for a full second before the loss.
        w.h.frames(121 * 31 - 1);
        EXPECT_TRUE(doc.container());
        w.h.frames(1);
        EXPECT_TRUE(doc.youLose());
        EXPECT_EQ(w.host->calls.back(), "trackScreen GameLose");
    }
}

TEST(FrameLevels, AnEarnedRewardEndsTheLevelThroughTheShell) {
    // Next with a reward video: the shell pauses the game and, once the
    // reward is earned, unpauses it and unlocks the level.
    GameWorld<Brisvane> w("Brisvane");
    Brisvane& doc = *w.doc();
    w.host->rewardAvailable = true;
    doc.createTutorial();
    doc.startGame();
    w.h.runtime().flush();
    winLevel(w.h);
    EXPECT_EQ(w.host->calls.back(), "getFree");
    // Next cleared isLevelUp, so the shell's pause covers the box.
    EXPECT_TRUE(doc.overlayShown());
    EXPECT_TRUE(doc.container());
    doc.unpauseGame();
    doc.unlockLevel();
    EXPECT_EQ(Brisvane::currentLevel, 2);
    EXPECT_TRUE(doc.tutorial());
    EXPECT_FALSE(doc.container());

    GameWorld<Kelvarn> k("Kelvarn");
    Kelvarn& kdoc = *k.doc();
    k.host->rewardAvailable = true;
    kdoc.createTutorial();
    kdoc.startGame();
    k.h.runtime().flush();
    winLevel(k.h);
    // The gardening Next leaves isLevelUp set: the pause only silences.
    EXPECT_FALSE(kdoc.overlayShown());
    EXPECT_DOUBLE_EQ(Kelvarn::sound()->musicVolume(), 0);
    kdoc.unpauseGame();
    kdoc.unlockLevel();
    EXPECT_EQ(Kelvarn::currentLevel, 2);
    EXPECT_TRUE(kdoc.tutorial());
}

TEST(FrameLevels, TheGardeningNextCannotBeTappedBeforeThePanelOpens) {
    GameWorld<Kelvarn> w("Kelvarn");
    Kelvarn& doc = *w.doc();
    doc.createTutorial();
    doc.startGame();
    w.h.runtime().flush();
    w.h.frames(2);
    EXPECT_FALSE(rt::findTapTarget(w.h.runtime(), "btnNext"));
    EXPECT_TRUE(doc.container());
}

TEST(FrameLevels, UnlockWithoutALevelDoesNothing) {
    GameWorld<Brisvane> w("Brisvane");
    w.doc()->unlockLevel();
    EXPECT_TRUE(w.doc()->welcome());
    EXPECT_EQ(Brisvane::currentLevel, 1);
}

TEST(FrameLevels, TheContainerForwardsEachPressOnceAndNothingAfterTeardown) {
    GameWorld<Brisvane> w("Brisvane");
    Brisvane& doc = *w.doc();
    w.host->rewardAvailable = true;  // Next then waits on the box
    doc.createTutorial();
    doc.startGame();
    w.h.runtime().flush();
    auto container = doc.container();
    container->addListeners();  // a second call attaches nothing twice
    ASSERT_TRUE(w.h.tap("btnFinish"));
    w.h.frames(17);
    w.h.sound().clearCalls();
    ASSERT_TRUE(w.h.tap("btnNext"));
    const std::string selection =
        Brisvane::sound()->sounds()[SoundController_Brisvane::SOUND_SELECTION].librarySound();
    int plays = 0;
    for (const auto& c : w.h.sound().calls()) plays += c.op == "play" && c.sound == selection ? 1 : 0;
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(w.host->count("isRewardAvailable"), 1);

}

// A level start sets the music to 80 (0 while music is off) and leaves the
// effects alone; the tomato game first takes the music to 0 as the Tutorial goes.
template <class Doc>
void levelStartVolumes(const std::string& game, int levelMusic, bool dipsFirst) {
    for (const bool off : {false, true}) {
        SCOPED_TRACE(game + (off ? ", music off" : ", music on"));
        GameWorld<Doc> w(game);
        Doc::musicOff = off;
        w.doc()->createTutorial();
        const double effects = Doc::sound()->soundVolume();
        const std::string music = Doc::sound()->musics()[static_cast<std::size_t>(levelMusic)].librarySound();
        w.h.sound().clearCalls();
        w.doc()->startGame();
        w.h.runtime().flush();
        EXPECT_DOUBLE_EQ(Doc::sound()->musicVolume(), off ? 0.0 : 0.8);
        EXPECT_DOUBLE_EQ(Doc::sound()->soundVolume(), effects);
        std::vector<double> levels;
        for (const auto& c : w.h.sound().calls())
            if (c.op == "volume" && c.sound == music) levels.push_back(c.volume);
        ASSERT_FALSE(levels.empty());
        if (dipsFirst) {
            EXPECT_DOUBLE_EQ(levels.front(), 0.0);
        }
        EXPECT_EQ(levels.back() > 0, !off);
    }
}

TEST(FrameLevels, ALevelStartSetsTheMusicAndLeavesTheEffects) {
    levelStartVolumes<Brisvane>("Brisvane", SoundController_Brisvane::MUSIC_INGAME1, true);
    levelStartVolumes<Kelvarn>("Kelvarn", SoundController_Kelvarn::Kelvarn_MUSIC_INGAME1, false);
}

TEST(FrameLevels, TearDownStopsEveryClipThroughPlainContainersAndSkipsShapes) {
    // A scene with a clip inside a plain container, a clip with no children,
    // a clip holding a clip, and a shape: every clip ends stopped.
    rt::testing::Harness h;
    rt::testing::SymbolBuilder("Spin", 3).add();
    rt::testing::SymbolBuilder("Holder", 3).clip("Spin", "inner", 1, 3).rect("face", {0, 0, 10, 10}, 1, 3).add();
    auto scene = std::make_shared<rt::MovieClip>("Holder");
    auto sprite = std::make_shared<rt::Container>();
    auto deep = std::make_shared<rt::MovieClip>("Holder");
    sprite->addChild(deep);
    auto lone = std::make_shared<rt::MovieClip>("Spin");
    scene->addChild(sprite);
    scene->addChild(lone);
    std::vector<std::shared_ptr<rt::MovieClip>> clips = {scene, deep, lone, scene->child<rt::MovieClip>("inner"),
                                                         deep->child<rt::MovieClip>("inner")};
    for (const auto& c : clips) ASSERT_TRUE(c && c->isPlaying());
    Container_Brisvane::stopAll(*scene);
    for (std::size_t i = 0; i < clips.size(); ++i) EXPECT_FALSE(clips[i]->isPlaying()) << "clip " << i;
}

TEST(FrameLevels, AfterTeardownNothingReachesTheScene) {
    GameWorld<Kelvarn> w("Kelvarn");
    Kelvarn& doc = *w.doc();
    doc.createTutorial();
    doc.startGame();
    w.h.runtime().flush();
    w.h.frames(10);
    auto container = doc.container();
    auto scene = std::dynamic_pointer_cast<FixtureScene_Kelvarn>(container->step);
    ASSERT_TRUE(scene);
    container->removeListeners();
    EXPECT_FALSE(container->step);
    EXPECT_EQ(scene->numChildren(), 0);
    EXPECT_FALSE(scene->isPlaying());
    const int ticks = scene->tempTime;
    w.h.frames(60);
    w.h.press(400, 300);
    EXPECT_EQ(scene->tempTime, ticks);
    EXPECT_FALSE(scene->endGame);
}

}  // namespace
}  // namespace fennimar::testing

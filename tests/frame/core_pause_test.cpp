// Pause, resume and app focus in both games, and what the document does
// when the shell unloads it or holds it in an unexpected place.

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/PauseScreen_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/PauseScreen_Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/display/Bitmap.h"
#include "tests/frame/core_support.h"

#include <gtest/gtest.h>

namespace fennimar::testing {
namespace {

// Returns music first and effects second, scaled by 100 so that tests read as percentages: a
// stored 0.8 comes back as 80. Callers compare the pair exactly, without a tolerance.
template <class Doc>
std::pair<double, double> volumes() {
    return {Doc::sound()->musicVolume() * 100, Doc::sound()->soundVolume() * 100};
}

// Takes the game through the tutorial into a level and leaves it three ticks in. That is short of
// the first clock second, which takes 25 ticks in the tomato game and 31 in the gardening one, so
// a test that pauses next does so before the clock has moved.
template <class Doc>
void startLevel(GameWorld<Doc>& w) {
    w.doc()->createTutorial();
    w.doc()->startGame();
    w.h.runtime().flush();
    w.h.frames(3);
}

// Counts direct children only; the cast gives null for a child of another type, and a bitmap
// nested deeper is not seen.
template <class Doc>
int bitmapsIn(const rt::Container& c) {
    int n = 0;
    for (const auto& child : c.children()) n += dynamic_cast<rt::Bitmap*>(child.get()) ? 1 : 0;
    return n;
}

// The pause button covers the level with the overlay over a snapshot and
// freezes the level's own work; the overlay's play button resumes.
template <class Doc, class Scene>
void pauseAndResumeInALevel(const std::string& game, std::pair<double, double> resumed) {
    GameWorld<Doc> w(game);
    Doc& doc = *w.doc();
    startLevel(w);
    auto scene = std::dynamic_pointer_cast<Scene>(doc.container()->step);
    ASSERT_TRUE(scene);
    ASSERT_TRUE(w.h.tap("btnPause"));
    ASSERT_TRUE(doc.overlayShown());
    // The last child is drawn on top, so this index is what makes the overlay cover the level.
    // Inside the overlay the snapshot is child 0, beneath the controls.
    EXPECT_EQ(doc.getChildIndex(doc.pauseScreen().get()), doc.numChildren() - 1);
    EXPECT_EQ(doc.pauseScreen()->getChildAt(0), doc.snapshot());
    EXPECT_EQ(doc.snapshot()->bitmapData()->width(), 800);
    EXPECT_EQ(doc.snapshot()->bitmapData()->height(), 480);
    // The snapshot is a picture of the level: the pause button is in it, where it stands.
    const auto pauseAt = scene->template child<rt::DisplayObject>("btnPause")->getBounds(nullptr).centre();
    // Only opaque white fails here. The button's centre is cut down to whole pixels because the
    // bitmap is read by integer position.
    EXPECT_NE(doc.snapshot()->bitmapData()->pixel(static_cast<int>(pauseAt.x), static_cast<int>(pauseAt.y)), 0xFFFFFFFFu);
    EXPECT_TRUE(Doc::Paused);
    EXPECT_EQ(doc.GameState, "pause");
    EXPECT_EQ(volumes<Doc>(), std::make_pair(0.0, 0.0));
    EXPECT_EQ(scene->template child<rt::MovieClip>("btnPause")->currentFrame(), 2);

    // The clock stands still and no press reaches the level under the overlay.
    const int clock = scene->levelTime, ticks = scene->tempTime;
    // A hundred frames are four clock seconds at 25 ticks and just over three at 31, so a clock
    // still running in either game would change levelTime as well as tempTime.
    w.h.frames(100);
    const auto finish = scene->template child<rt::DisplayObject>("btnFinish")->getBounds(nullptr).centre();
    // The click goes to the place where FINISH stands instead of looking the button up by name, so
    // whatever lies on top there receives it. If it got through, the level would begin to end.
    w.h.click(finish.x, finish.y);
    EXPECT_EQ(scene->levelTime, clock);
    EXPECT_EQ(scene->tempTime, ticks);
    EXPECT_FALSE(scene->endGame);

    ASSERT_TRUE(w.h.tap("btnPlay"));
    EXPECT_FALSE(doc.overlayShown());
    EXPECT_FALSE(doc.snapshot());
    EXPECT_FALSE(Doc::Paused);
    EXPECT_EQ(doc.GameState, "play");
    EXPECT_EQ(volumes<Doc>(), resumed);
    // Exactly one tick must follow one frame: the pause neither loses ticks nor lets the hundred
    // frames spent under the overlay be caught up afterwards.
    w.h.frames(1);
    EXPECT_EQ(scene->template child<rt::MovieClip>("btnPause")->currentFrame(), 1);
    EXPECT_EQ(scene->tempTime, ticks + 1);
}

TEST(FramePause, ThePauseButtonCoversTheLevelUntilPlay) {
    // Before any activation notice the tomato game resumes at 40 and 100.
    pauseAndResumeInALevel<Brisvane, FixtureScene_Brisvane>("Brisvane", {40, 100});
    // The gardening game resumes with the same music level but with effects at 80.
    pauseAndResumeInALevel<Kelvarn, FixtureScene_Kelvarn>("Kelvarn", {40, 80});
}

TEST(FramePause, GardeningResumeClicksOnlyWhenTheOverlayWasUp) {
    GameWorld<Kelvarn> w("Kelvarn");
    // Looks up the click's library name on each call and counts plays of that sound alone, so
    // other sounds and volume changes do not matter.
    auto clicks = [&] {
        const std::string click = Kelvarn::sound()->sounds()[SoundController_Kelvarn::Kelvarn_SOUND_CLICK].librarySound();
        int n = 0;
        for (const auto& c : w.h.sound().calls()) n += c.op == "play" && c.sound == click ? 1 : 0;
        return n;
    };
    w.h.sound().clearCalls();
    w.doc()->unpauseGame();
    EXPECT_EQ(clicks(), 0);
    startLevel(w);
    w.doc()->pauseGame();
    w.doc()->unpauseGame();
    // The call log is not cleared after the first check, so this is the total for the whole test:
    // starting the level and pausing must add no click of their own.
    EXPECT_EQ(clicks(), 1);
}

// One case of the volume table: the first three flags set the scene before the pause, and the last
// two numbers are the percentages expected after the resume.
struct VolumeRow {
    const char* moment;
    bool activeFirst;
    bool musicOff;
    bool inLevel;
    double music, effects;  // tomato, after the moment
};

TEST(FramePause, VolumesOfTheTomatoGameByMoment) {
    const std::vector<VolumeRow> rows = {
        {"resume before any activation", false, false, true, 40, 100},
        {"resume while active", true, false, true, 80, 80},
        {"resume with music off", true, true, true, 0, 80},
        {"resume outside a level", true, false, false, 80, 80},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.moment);
        // A fresh world for each row resets the game-wide state on both construction and
        // destruction, so musicOff or the active flag from one row cannot colour the next.
        GameWorld<Brisvane> w("Brisvane");
        if (row.activeFirst) w.h.runtime().activate();
        Brisvane::musicOff = row.musicOff;
        if (row.inLevel) startLevel(w);
        w.doc()->pauseGame();
        EXPECT_EQ(volumes<Brisvane>(), std::make_pair(0.0, 0.0));
        // The pause silences both channels in every row, but the overlay appears only when a level
        // is running.
        EXPECT_EQ(w.doc()->overlayShown(), row.inLevel);
        w.doc()->unpauseGame();
        EXPECT_EQ(volumes<Brisvane>(), std::make_pair(row.music, row.effects));
    }
}

TEST(FramePause, AtTheLevelEndBoxOrOnAMenuAPauseOnlySilences) {
    GameWorld<Brisvane> w("Brisvane");
    w.doc()->pauseGame();
    EXPECT_FALSE(w.doc()->overlayShown());
    EXPECT_FALSE(Brisvane::Paused);
    EXPECT_EQ(w.doc()->GameState, "menu");
    EXPECT_EQ(volumes<Brisvane>(), std::make_pair(0.0, 0.0));

    startLevel(w);
    ASSERT_TRUE(w.h.tap("btnFinish"));
    // Five frames leave the box still playing in, since it comes to rest on frame 16; isLevelUp
    // must already be set by then for the pause to skip the overlay.
    w.h.frames(5);
    EXPECT_TRUE(Brisvane::isLevelUp);
    w.doc()->pauseGame();
    EXPECT_FALSE(w.doc()->overlayShown());
    EXPECT_FALSE(Brisvane::Paused);
    EXPECT_EQ(volumes<Brisvane>(), std::make_pair(0.0, 0.0));
}

TEST(FramePause, FocusNoticesPauseOnceAndComeBackSilentUnderTheOverlay) {
    GameWorld<Kelvarn> w("Kelvarn");
    Kelvarn& doc = *w.doc();
    // On a menu: silence, then both games come back at 40 and 100.
    w.h.runtime().deactivate();
    EXPECT_FALSE(Kelvarn::gameIsActive);
    EXPECT_EQ(volumes<Kelvarn>(), std::make_pair(0.0, 0.0));
    w.h.runtime().activate();
    EXPECT_EQ(volumes<Kelvarn>(), std::make_pair(40.0, 100.0));
    EXPECT_TRUE(w.h.lifecycle().awake);

    // In a level the shell pauses first, then the game: one overlay, one snapshot.
    startLevel(w);
    // Emptied so that the next comparison sees only what the focus notice causes. Pausing asks
    // nothing of the host, hence a single entry.
    w.host->calls.clear();
    w.h.runtime().deactivate();
    EXPECT_EQ(w.host->calls, std::vector<std::string>{"shell deactivate"});
    EXPECT_TRUE(doc.overlayShown());
    // Both the shell's handler and the game's own react to the one notice, so the second pause
    // must find the first and not add another picture.
    EXPECT_EQ(bitmapsIn<Kelvarn>(*doc.pauseScreen()), 1);
    w.h.runtime().activate();
    EXPECT_TRUE(doc.overlayShown());
    EXPECT_EQ(volumes<Kelvarn>(), std::make_pair(0.0, 0.0));
}

// Clears the flag by hand while the overlay is still up, which shows that the play button goes by
// Paused and not by the overlay being visible.
TEST(FramePause, TomatoPlayActsOnlyWhilePaused) {
    GameWorld<Brisvane> w("Brisvane");
    startLevel(w);
    w.doc()->pauseGame();
    Brisvane::Paused = false;
    ASSERT_TRUE(w.h.tap("btnPlay"));
    EXPECT_TRUE(w.doc()->overlayShown());
}

// --- Unloading, and a document held in unexpected places.

TEST(FrameUnload, AnUnloadedGameHearsNoMoreFocusNoticesAndTheShellStillDoes) {
    GameWorld<Brisvane> w("Brisvane");
    // Something still holds the unloaded document: it must hear nothing all the same.
    auto kept = std::dynamic_pointer_cast<Brisvane>(w.host->loaded);
    EXPECT_TRUE(kept->listensForFocus());
    startLevel(w);
    // Pausing first sets Paused, so the check after the unload proves that the reset clears it.
    kept->pauseGame();
    w.host->unload();
    EXPECT_FALSE(kept->listensForFocus());
    EXPECT_TRUE(w.h.sound().playing().empty());
    EXPECT_EQ(Brisvane::currentLevel, 1);
    EXPECT_FALSE(Brisvane::Paused);
    EXPECT_FALSE(Brisvane::isLevelUp);

    w.host->calls.clear();
    Brisvane::gameIsActive = false;
    // The host has dropped its pointer by now, so game() gives null and its deactivate handler
    // records the notice without pausing anything.
    w.h.runtime().activate();
    w.h.runtime().deactivate();
    EXPECT_FALSE(Brisvane::gameIsActive);
    // The inner parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(w.host->calls, (std::vector<std::string>{"shell activate", "shell deactivate"}));

    // The next load listens again, after the shell.
    w.host->load("Brisvane");
    w.h.runtime().flush();
    w.host->calls.clear();
    w.h.runtime().activate();
    EXPECT_TRUE(Brisvane::gameIsActive);
    EXPECT_EQ(w.host->calls, std::vector<std::string>{"shell activate"});
    EXPECT_EQ(volumes<Brisvane>(), std::make_pair(40.0, 100.0));
}

TEST(FrameUnload, TheActiveFlagFollowsFocusNoticesWhileNoGameIsLoaded) {
    GameWorld<Brisvane> w("Brisvane");
    w.h.runtime().deactivate();
    w.h.runtime().activate();
    EXPECT_TRUE(Brisvane::gameIsActive);
    w.host->unload();
    // If this notice were missed, the flag would stay true from the activation above, and the
    // resume at the end would give 80 and 80 instead of 40 and 100.
    w.h.runtime().deactivate();  // heard on the picker
    EXPECT_FALSE(Brisvane::gameIsActive);
    w.host->load("Brisvane");
    w.h.runtime().flush();
    startLevel(w);
    ASSERT_TRUE(w.h.tap("btnPause"));
    ASSERT_TRUE(w.h.tap("btnPlay"));
    EXPECT_EQ(volumes<Brisvane>(), std::make_pair(40.0, 100.0)) << "an inactive app resumes at 40 and 100";
}

TEST(FrameUnload, SwitchedOffSoundComesBackOnAtTheNextLoad) {
    GameWorld<Kelvarn> w("Kelvarn");
    Kelvarn::musicOff = Kelvarn::soundOff = true;
    startLevel(w);
    // Both switches are checked before another load, so it is the unload itself that must turn
    // them back on.
    w.host->unload();
    EXPECT_FALSE(Kelvarn::musicOff);
    EXPECT_FALSE(Kelvarn::soundOff);
    EXPECT_TRUE(w.h.sound().playing().empty());
}

// Built by hand because GameWorld would put the document on the stage. The scale mode is set
// beforehand so that any change made by Main would show, while the sound controller must be
// created even here.
TEST(FrameUnload, GardeningMainOffTheStageShowsNothingAndLeavesTheStageAlone) {
    rt::testing::Harness h;
    Kelvarn::resetGameWideState();
    registerFrameClasses(h.classes());
    registerLinksClasses(h.classes());
    stubMissingArt(h.classes(), symbolsOf("Kelvarn.json"));
    h.loadMovie("Kelvarn");
    h.stage().setScaleMode(rt::ScaleMode::NoScale);
    auto doc = std::dynamic_pointer_cast<Kelvarn>(h.classes().create("Kelvarn"));
    ASSERT_TRUE(doc);
    doc->Main();
    EXPECT_EQ(doc->numChildren(), 0);
    EXPECT_EQ(h.stage().scaleMode(), rt::ScaleMode::NoScale);
    EXPECT_TRUE(Kelvarn::sound());
    Kelvarn::resetGameWideState();
}

TEST(FrameUnload, AParentThatIsNoHostIsAskedNothing) {
    // A plain clip holds the game: the up-calls are skipped, and the tomato
    // Next without a shell leaves the level on its box.
    rt::testing::Harness h;
    Brisvane::resetGameWideState();
    registerFrameClasses(h.classes());
    registerLevelFixture(h.classes());
    registerLinksClasses(h.classes());
    stubMissingArt(h.classes(), symbolsOf("Brisvane.json"));
    h.loadMovie("Brisvane");
    // The holder is a plain MovieClip and does not implement GameHost, so the game finds no host
    // in its parent.
    auto holder = std::make_shared<rt::MovieClip>();
    h.stage().addChild(holder);
    auto doc = std::dynamic_pointer_cast<Brisvane>(h.classes().create("Brisvane"));
    holder->addChild(doc);
    doc->Main();
    doc->createTutorial();
    doc->startGame();
    h.runtime().flush();
    ASSERT_TRUE(h.tap("btnFinish"));
    h.frames(17);
    ASSERT_TRUE(h.tap("btnNext"));
    EXPECT_TRUE(doc->container());
    // Next clears isLevelUp even though no host answers it, while the container stays in place.
    EXPECT_FALSE(Brisvane::isLevelUp);
    Brisvane::resetGameWideState();
}

}  // namespace
}  // namespace fennimar::testing

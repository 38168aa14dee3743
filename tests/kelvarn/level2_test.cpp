#include "kelvarn/Step2_Kelvarn.h"
#include "runtime/input/Locate.h"
#include "tests/kelvarn/level2_support.h"

#include <gtest/gtest.h>

#ifdef FENNIMAR_TEST_PAINTER
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/StagePainter.h"

#include <cstdlib>
#include <cstring>
#endif

#include <functional>
#include <string>
#include <vector>

namespace fennimar::testing {
namespace {

using namespace kelvarn2;
using SC = SoundController_Kelvarn;

TEST(KelvarnLevel2, APlayerServesTheThirtyRequestsAndReachesLevelThreeThroughNext) {
    World l(2);
    Player p(l);
    auto scene = p.scene;
    ASSERT_TRUE(scene);
    EXPECT_EQ(l.text("txtTime"), "06:00");
    EXPECT_TRUE(l.h.runtime().pointerShown());  // beside the hand cursor
    l.expectBubbleOpensOnTick(54);  // the first request on the 54th tick
    std::shared_ptr<rt::MovieClip> bloomed;
    p.run(0, kChain.size(), [&](std::size_t i) {
        const std::string id = kChain[i].request;
        if (i == 1) {
            EXPECT_EQ(l.label("baby"), "crying");  // after the worm
        }
        if (i == 12) bloomed = l.clip("plant1")->findChild<rt::MovieClip>("rose1");
        if (i == 25) {
            EXPECT_EQ(l.clip("bird")->currentFrame(), 51);  // sitting and chirping
            EXPECT_DOUBLE_EQ(l.clip("bubble")->x(), 609.85);  // the second time at the table: the milk
            EXPECT_DOUBLE_EQ(l.clip("bubble")->y(), 147.35);
        }
        if (i == 26) {
            EXPECT_FALSE(l.effectPlaying(SC::Kelvarn_SOUND_TEDDY));
        }
        if (id == "pickRose") {
            // Fresh roses on the bush, on their pickable frame.
            auto rose = l.clip("plant1")->findChild<rt::MovieClip>("rose1");
            EXPECT_NE(rose, bloomed);
            EXPECT_EQ(rose->currentFrame(), 1);
            EXPECT_EQ(bloomed->currentFrame(), 2);
        }
    });
    EXPECT_TRUE(scene->endGame);
    EXPECT_EQ(scene->gameScore, 3000);
    EXPECT_EQ(l.clip("gameBar")->currentFrame(), 100);
    EXPECT_EQ(l.label("baby4"), "laugh");
    EXPECT_EQ(l.h.runtime().trace().details("request"), chainIds());
    const int left = scene->levelTime;
    ASSERT_TRUE(p.waitUntil([&] { return l.clip("levelUp")->currentFrame() == 17; }, 80, "the level-end box"));
    EXPECT_EQ(scene->levelTime, left);  // the clock stopped at the final success
    EXPECT_DOUBLE_EQ(Kelvarn::levelScore2, 3000);
    EXPECT_DOUBLE_EQ(Kelvarn::bonusScore2, 10 * left);
    EXPECT_DOUBLE_EQ(Kelvarn::totalScore2, 3000 + 10 * left);
    EXPECT_EQ(l.text("levelScore").empty(), true);  // the box's texts are the box's own
    auto box = l.clip("levelUp")->findChild<rt::MovieClip>("scoreBox");
    EXPECT_EQ(box->findChild<rt::TextField>("levelScore")->text(), "3000");
    EXPECT_DOUBLE_EQ(Kelvarn::star, 1);
    l.tap("btnNext");
    EXPECT_EQ(l.h.runtime().trace().details("endLevel"), std::vector<std::string>{"1"});
    EXPECT_EQ(Kelvarn::currentLevel, 3);
    EXPECT_EQ(l.w.host->count("showPopup"), 1);
}

#ifdef FENNIMAR_TEST_PAINTER
// The window's painter draws only what changed since its last paint; over a
// played stretch of the level (the bubble, Pirrin's moods, carried things,
// the garden's animations, the clock and the score), every paint must equal
// a whole one.
// Level 2 played with two painters: one drawing only what changed, one
// drawing the whole picture every time.
struct PaintedLevel {
    World l{2};
    Player p{l};
    rt::sdl::StagePainter changes{l.h.runtime()};
    rt::sdl::StagePainter whole{l.h.runtime()};
    PaintedLevel() { whole.setRepaintChanges(false); }
};

bool samePixels(const rt::Canvas& a, const rt::Canvas& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::memcmp(a.data(), b.data(), a.stride() * static_cast<std::size_t>(a.height())) == 0;
}

TEST(KelvarnLevel2, PaintingOnlyWhatChangedGivesTheWholePaintsPixelsAsTheLevelIsPlayed) {
    PaintedLevel level;
    auto& [l, p, changes, whole] = level;
    ASSERT_TRUE(p.scene);
    int painted = 0, partial = 0;
    p.afterFrame = [&] {
        if (painted >= 500 || ::testing::Test::HasFailure()) return;
        // At 0.6 of the stage's size, so edges fall between pixels.
        const rt::Canvas& a = changes.paint(480, 288);
        const rt::Canvas& b = whole.paint(480, 288);
        ++painted;
        if (changes.lastRepainted().size() != 1 || changes.lastRepainted()[0] != rt::PixelRect{0, 0, 480, 288})
            ++partial;
        ASSERT_TRUE(samePixels(a, b)) << "paint " << painted;
    };
    p.run(0, 6);
    EXPECT_GE(painted, 300);
    EXPECT_GT(partial, painted / 2);  // most paints drew only part of the picture
}

// The window takes in only the boxes that changed since its last present;
// over a played stretch of the level it must show what a whole paint shows,
// painted straight into its own pixels, through its own surface and through
// a renderer, with paints between presents, after a resize and after the
// window was resized away and back between two presents.
TEST(KelvarnLevel2, AWindowPresentingOnlyWhatChangedShowsTheWholePaintAsTheLevelIsPlayed) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string why;
    auto system = rt::sdl::SdlSystem::start(true, &why);
    ASSERT_TRUE(system) << why;
    struct Way {
        const char* name;
        const char* renderDriver;  // SDL's own setting; none: the window's surface
        bool throughSurface;
        bool intoOwnPixels;  // painted straight into the window's pixels
    };
    for (const Way way : {Way{"into the window's own pixels", nullptr, true, true},
                          Way{"through the window's surface", nullptr, true, false},
                          Way{"through a renderer", "software", false, false}}) {
        SCOPED_TRACE(way.name);
        if (way.renderDriver)
            ::setenv("SDL_RENDER_DRIVER", way.renderDriver, 1);
        else
            ::unsetenv("SDL_RENDER_DRIVER");
        auto window = rt::sdl::SdlWindow::open("Fennimar", 800, 480, &why);
        ASSERT_TRUE(window) << why;
        EXPECT_EQ(window->throughSurface(), way.throughSurface);
        PaintedLevel level;
        auto& [l, p, changes, whole] = level;
        ASSERT_TRUE(p.scene);
        int frames = 0, presents = 0, partial = 0, compared = 0;
        p.afterFrame = [&] {
            if (frames >= 400 || ::testing::Test::HasFailure()) return;
            ++frames;
            if (frames == 200) window->resize(640, 400);
            if (frames == 300) {  // away and back between two presents: a new surface, the picture's size
                window->resize(720, 400);
                (void)window->pixelSize();
                window->resize(640, 400);
            }
            const rt::sdl::Size px = window->pixelSize();
            if (way.intoOwnPixels) {
                const auto own = window->ownPixels();
                ASSERT_TRUE(own);
                EXPECT_EQ(own->pixels.width, px.width);
                if (frames % 5 == 1) {  // painted, not shown: the next present takes both frames' boxes
                    changes.paint(own->pixels, own->kept);
                    return;
                }
                changes.show(*window);
            } else {
                const rt::Canvas& picture = changes.paint(px.width, px.height);
                if (frames % 5 == 1) return;  // painted, not shown: the next present takes both frames' boxes
                window->present(picture, changes.takeUnshown());
            }
            ++presents;
            const auto& shown = window->lastPresented();
            if (shown.size() != 1 || shown[0] != rt::PixelRect{0, 0, px.width, px.height}) ++partial;
            if (presents % 4 != 0 && frames != 201 && frames != 301) return;
            ++compared;
            ASSERT_TRUE(samePixels(window->readBack(), whole.paint(px.width, px.height)))
                << "present " << presents << " at " << px.width << " x " << px.height;
        };
        p.run(0, 6);
        EXPECT_EQ(window->pixelSize(), (rt::sdl::Size{640, 400}));
        EXPECT_GE(compared, 70);
        EXPECT_GT(partial, presents / 2);  // most presents took in only part of the picture
    }
    ::unsetenv("SDL_RENDER_DRIVER");
}
#endif

TEST(KelvarnLevel2, TheClockRunsOutAfterThreeHundredAndSixtySecondsAndTheCarriedTwinIsParked) {
    World l(2);
    Player p(l);
    p.run(0, 1);
    // The worm has come and gone: Pirrin cries until she gets her rattle.
    ASSERT_TRUE(p.waitForRequest("giveRattle"));
    l.h.frames(10);
    EXPECT_TRUE(l.effectPlaying(SC::Kelvarn_SOUND_CRY));
    auto scene = p.scene;
    l.runToLastSecond(360);
    l.tap("rattle");
    l.expectTimeOutWith(l.clip("Drattle"), Kelvarn::totalScore2, 0);
}

TEST(KelvarnLevel2, WrongPlacesGlideBackAndCostWhileARequestIsOpenAndTheChainGoesOn) {
    World l(2);
    Player p(l);
    auto scene = p.scene;
    auto bar = l.clip("gameBar");
    // The mood clock runs from the start, so even before the first request
    // a miss costs; a seed never asked for, then the shovel on the grass, then
    // a lollipop on Pirrin: each glides back, two bar frames (never below the
    // first) and a mood step ("sobbing" stays).
    struct Miss {
        const char* thing;
        bool onPirrin;
        const char* mood;
    };
    for (const Miss m : {Miss{"seed1", true, "tense"}, Miss{"showel", false, "sobbing"}, Miss{"lolly1", true, "sobbing"}}) {
        SCOPED_TRACE(m.thing);
        l.tap(m.thing);
        if (m.onPirrin) l.tap("hit");
        else p.pressOver("plant");
        EXPECT_TRUE(scene->glidePlaying());
        EXPECT_EQ(bar->currentFrame(), 1);
        EXPECT_EQ(l.label("baby"), m.mood);
        ASSERT_TRUE(p.waitUntil([&] { return !scene->glidePlaying(); }, 30, "the glide"));
        EXPECT_TRUE(l.clip(m.thing)->visible());
        EXPECT_FALSE(scene->dragObject);
    }
    l.h.frames(1);
    EXPECT_TRUE(l.effectPlaying(SC::Kelvarn_SOUND_SOB));
    p.run(0, 1);
    l.h.frames(1);
    EXPECT_FALSE(l.effectPlaying(SC::Kelvarn_SOUND_SOB));  // she digs: the stopper
    p.run(1, 8);
    // The heroine, lifted and put down in the wrong place, stays carried.
    ASSERT_TRUE(p.waitForRequest("putMeNearTable"));
    l.tap("hit");
    p.pressOver("plant");
    EXPECT_EQ(scene->dragObject, l.clip("Dbaby"));
    EXPECT_FALSE(scene->glidePlaying());
    p.pressOver("hitPlaceBaby31");
    EXPECT_TRUE(scene->pos3);
    p.score += 100;
    p.run(9, 19);
    // A tomato pressed elsewhere stays carried; a second one waits for the first.
    ASSERT_TRUE(p.waitForRequest("pickTomato"));
    l.tap("tomato1");
    p.pressOver("plant");
    EXPECT_EQ(scene->dragObject, l.clip("Dtomato"));
    l.tap("hit1");
    EXPECT_TRUE(scene->isPutting);
    EXPECT_EQ(l.label("baby1"), "tomatoAnim");
    l.tap("tomato2");
    EXPECT_FALSE(scene->dragObject);  // picking is off while she puts it in
    ASSERT_TRUE(p.waitUntil([&] { return !scene->isPutting; }, 40, "the first tomato"));
    EXPECT_EQ(scene->itemCount, 1);
    EXPECT_EQ(l.clip("baby1")->findChild<rt::MovieClip>("innerBaby")->findChild<rt::MovieClip>("glassJar")->currentFrame(), 2);
}

TEST(KelvarnLevel2, APauseInTheMiddleOfAnAnimationLetsItFinishAndTheNextBubbleWaitsForTheResume) {
    World l(2);
    Player p(l);
    auto scene = p.scene;
    p.run(0, 1);  // the shovel: digging, the worm, then the rattle request
    l.h.frames(20);
    EXPECT_EQ(l.label("baby"), "digging");
    l.tap("btnPause");
    ASSERT_TRUE(Kelvarn::Paused);
    ASSERT_TRUE(l.doc().overlayShown());
    const int clock = scene->levelTime;
    l.h.frames(400);  // the digging and the worm end under the overlay
    EXPECT_EQ(scene->nextAction, "giveRattle");
    EXPECT_EQ(l.label("baby"), "crying");
    EXPECT_EQ(l.clip("bubble")->currentFrame(), 1);
    EXPECT_EQ(scene->levelTime, clock);
    l.doc().unpauseGame();
    l.expectBubbleOpensOnTick(25);
    p.score = 0;
    p.run(1, kChain.size());
    EXPECT_EQ(scene->gameScore, 3000);
    ASSERT_TRUE(p.waitUntil([&] { return l.clip("levelUp")->currentFrame() == 17; }, 80, "the level-end box"));
    // From the final success on the pause button takes no presses.
    EXPECT_FALSE(l.clip("btnPause")->mouseEnabled());
    l.tap("btnNext");
    EXPECT_EQ(Kelvarn::currentLevel, 3);
}

TEST(KelvarnLevel2, TheDiggingClipCallsOnItsSecondAndFourthPassesAndMovesTheBedEachPass) {
    World l(2);
    Player p(l);
    auto scene = p.scene;
    auto plant = l.clip("plant");
    p.run(0, 1);
    // Two passes of 30 frames: the bed one frame on at each F15, the call at F30.
    l.h.frames(13);
    EXPECT_EQ(plant->currentFrame(), 1);
    l.h.frames(1);
    EXPECT_EQ(plant->currentFrame(), 2);
    l.h.frames(45);
    EXPECT_EQ(scene->digCount, 2);
    EXPECT_EQ(plant->currentFrame(), 4);  // and halfDiggingDone's own step
    EXPECT_EQ(l.label("baby"), "afraid");
    EXPECT_TRUE(l.effectPlaying(SC::Kelvarn_SOUND_SCREAM));
    p.run(1, 3);
    ASSERT_TRUE(p.waitForRequest("giveSeed"));
    EXPECT_EQ(scene->digCount, 4);
    EXPECT_EQ(scene->rattleCount, 4);
    EXPECT_EQ(plant->currentFrame(), 6);
}

TEST(KelvarnLevel2, TheRosesOpenTwentyTicksApartAndTheNextRequestComesOnTheSeventhCountWithTheClockHeld) {
    World l(2);
    Player p(l);
    auto scene = p.scene;
    p.run(0, 12);  // to the watering on the sand, which starts the growth
    ASSERT_TRUE(p.waitUntil([&] { return scene->plantGrow; }, 400, "the flowers"));
    auto elapsed = [&] { return (360 - scene->levelTime) * 31 + scene->tempTime; };
    const int clockBefore = elapsed();
    auto plant = l.clip("plant1");
    EXPECT_EQ(plant->currentFrame(), 8);
    auto shown = [&] {
        int n = 0;
        for (int i = 1; i <= 6; ++i) n += plant->findChild<rt::MovieClip>("rose" + std::to_string(i))->visible() ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shown(), 0);
    for (int rose = 1; rose <= 6; ++rose) {
        l.h.frames(19);
        EXPECT_EQ(shown(), rose - 1);
        l.h.frames(1);
        EXPECT_EQ(shown(), rose);
        if (rose == 2) {
            EXPECT_EQ(l.label("baby2"), "laugh");
        }
    }
    l.h.frames(19);
    EXPECT_EQ(scene->nextAction, "giveWater");
    l.h.frames(1);
    EXPECT_EQ(scene->nextAction, "pickMe");
    EXPECT_EQ(l.label("baby2"), "normal");
    EXPECT_EQ(elapsed() - clockBefore, 140 - 7);
}

TEST(KelvarnLevel2, RandomPressesNeverLoseTheHeroineNorBreakTheLevel) {
    for (std::uint64_t seed : {3U, 11U}) {
        SCOPED_TRACE(seed);
        World l(2);
        Player p(l);
        auto scene = p.scene;
        p.run(0, 9);  // up to her first lift, so that she has places to be carried between
        RandomPresses presses{seed};
        for (int t = 0; t < 3000 && l.doc().container(); ++t) {
            if (t % 3 == 0) RandomPresses::pressAt(l.h, presses.next(800), presses.next(480));
            l.h.frames(1);
            if (!l.doc().container()) break;
            const int places = scene->pos1 + scene->pos2 + scene->pos3 + scene->pos4 + scene->pos5;
            ASSERT_LE(places, 1) << t;
            if (places == 0) {
                ASSERT_EQ(scene->dragObject, l.clip("Dbaby")) << t;
            }
        }
    }
}

}  // namespace
}  // namespace fennimar::testing

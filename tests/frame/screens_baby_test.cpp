// The baby animation of the tomato Welcome and win screens.

#include "frame/brisvane/BabyAnimation_Brisvane.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/FinalScreens_Brisvane.h"
#include "frame/brisvane/Welcome_Brisvane.h"
#include "runtime/display/MovieClip.h"
#include "tests/frame/screens_support.h"

#include <gtest/gtest.h>

#include <vector>

namespace fennimar::testing {
namespace {

int framesOf(rt::testing::Harness& h, const char* symbol) { return h.classes().symbol(symbol)->frameCount; }

// The frames on which the laugh started and stopped over `frames` frames.
struct LaughTimes {
    std::vector<int> started, stopped;
};
LaughTimes watchLaugh(rt::testing::Harness& h, int frames) {
    LaughTimes t;
    h.sound().clearCalls();
    for (int f = 1; f <= frames; ++f) {
        h.frames(1);
        for (const auto& c : h.sound().calls()) {
            if (c.sound != "LaughSound_Brisvane") continue;
            if (c.op == "play") t.started.push_back(f);
            if (c.op == "stop") t.stopped.push_back(f);
        }
        h.sound().clearCalls();
    }
    return t;
}

TEST(ScreenBaby, TheWelcomeBabyIdlesFourPassesAndLaughsElevenThenStartsAgain) {
    GameWorld<Brisvane> w("Brisvane");
    const int idle = framesOf(w.h, kBabyIdleSymbol), laugh = framesOf(w.h, kBabyLaughSymbol);
    // The idle loop starts on its frame 2 when the Welcome opens: its first
    // pass is 23 frames on, the laugh begins at the fourth.
    const int laughStarts = (kIdleStepFrame - 2) + kIdlePasses * idle;
    // The laugh loop is built on that frame and counts at its frame 15; the
    // eleventh pass ends it.
    const int laughEnds = laughStarts + (kLaughStepFrame - 1) + kLaughPasses * laugh;
    const int again = laughEnds + (kIdleStepFrame - 2) + kIdlePasses * idle;
    const auto t = watchLaugh(w.h, again + 1);
    EXPECT_EQ(t.started, (std::vector<int>{laughStarts, again}));
    EXPECT_EQ(t.stopped, (std::vector<int>{laughEnds}));
    auto welcome = std::dynamic_pointer_cast<Welcome_Brisvane>(w.doc()->welcome());
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->loopCntW, 0);
}

TEST(ScreenBaby, LeavingTheWelcomeDuringTheLaughSilencesAndHidesTheBaby) {
    GameWorld<Brisvane> w("Brisvane");
    const int idle = framesOf(w.h, kBabyIdleSymbol);
    w.h.frames((kIdleStepFrame - 2) + kIdlePasses * idle + 3);
    ASSERT_TRUE(playing(w.h, "LaughSound_Brisvane"));
    auto welcome = w.doc()->welcome();
    ASSERT_TRUE(w.h.tap("BtnCredit"));
    EXPECT_FALSE(playing(w.h, "LaughSound_Brisvane"));
    auto baby = welcome->findChild<rt::Container>("wel")->findChild<rt::MovieClip>("animBaby");
    EXPECT_EQ(baby->currentLabel(), "blank");
    EXPECT_EQ(baby->numChildren(), 0);
}

TEST(ScreenBaby, TheWinScreenBabyCountsInItsOwnCounter) {
    GameWorld<Brisvane> w("Brisvane");
    w.doc()->createTutorial();
    w.doc()->createYouWin();
    auto win = std::dynamic_pointer_cast<YouWin_Brisvane>(w.doc()->youWin());
    ASSERT_TRUE(win);
    // Built with the screen, its idle loop plays by itself: one pass within
    // one loop's length.
    w.h.frames(framesOf(w.h, kBabyIdleSymbol));
    EXPECT_EQ(win->loopCntY, 1);
}

TEST(ScreenBaby, ALoopUnderAnyOtherAncestorDoesNothing) {
    rt::testing::Harness h;
    Brisvane::resetGameWideState();
    h.classes().registerClass<Brisvane>("Brisvane");
    registerFrameClasses(h.classes());
    h.loadMovie("Brisvane");
    // The baby three levels under a plain clip, and an idle loop on its own.
    auto outer = std::make_shared<rt::MovieClip>();
    auto middle = std::make_shared<rt::MovieClip>();
    outer->addChild(middle);
    middle->addChild(h.classes().create(kBabySymbol));
    h.stage().addChild(outer);
    h.stage().addChild(h.classes().create(kBabyIdleSymbol));
    h.frames(kIdleStepFrame - 1);
    const int idle = framesOf(h, kBabyIdleSymbol);
    h.frames(kIdlePasses * idle + 5);
    // Nothing laughs, and nothing is reported: the loop may sit in other art.
    for (const auto& c : h.sound().calls()) EXPECT_NE(c.sound, "LaughSound_Brisvane");
}

}  // namespace
}  // namespace fennimar::testing

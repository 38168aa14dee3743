// Each game walked by taps, as a player would, from its Welcome screen
// through Instruction, Credits, every Tutorial and every (fixture) level to
// the win screen, and to the lose screen by letting a clock run out; the
// final screen's own return then unloads the game through the shell.

#include "frame/brisvane/Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "tests/frame/core_support.h"

#include <gtest/gtest.h>

#include <string>

namespace fennimar::testing {
namespace {

// The walk needs the real screens: their classes and their art.
template <class Doc>
bool screensPresent(GameWorld<Doc>& w, const std::string& game) {
    return w.h.classes().hasCodeClass("Welcome_" + game) && symbolsOf(game + ".json").count("Welcome_" + game) > 0;
}

template <class Doc>
void walk(const std::string& game, int levels, int loseFrames) {
    GameWorld<Doc> w(game);
    if (!screensPresent(w, game)) GTEST_SKIP() << "the screens of " << game << " are not in place yet";
    auto& h = w.h;
    auto shown = [&] { return h.runtime().trace().details("screen").back(); };

    for (const char* control : {"BtnInstruction", "BtnBack", "BtnCredit", "BtnBack"}) {
        ASSERT_TRUE(h.tap(control)) << control;
        h.frames(1);
    }
    EXPECT_EQ(shown(), "Welcome_" + game);
    ASSERT_TRUE(h.tap("BtnPlay"));
    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(shown(), "Tutorial_" + game);
        h.frames(1);
        ASSERT_TRUE(h.tap("btnStart"));
        h.frames(40);
        ASSERT_TRUE(h.tap("btnFinish"));
        h.frames(20);
        ASSERT_TRUE(h.tap("btnNext"));
    }
    EXPECT_EQ(shown(), "YouWin_" + game);
    EXPECT_EQ(Doc::currentLevel, 1);

    // Play again, then lose level 1 by its clock.
    h.frames(1);
    ASSERT_TRUE(h.tap("BtnPlayAgain"));
    EXPECT_EQ(shown(), "Welcome_" + game);
    ASSERT_TRUE(h.tap("BtnPlay"));
    h.frames(1);
    ASSERT_TRUE(h.tap("btnStart"));
    h.frames(loseFrames);
    EXPECT_EQ(shown(), "YouLose_" + game);

    // 80 frames later the lose screen hands the player back to the shell,
    // which unloads the game from inside the screen's own frame handler.
    h.frames(80);
    EXPECT_EQ(w.host->count("backBtn_Press"), 1);
    EXPECT_FALSE(w.host->loaded);
    EXPECT_TRUE(h.sound().playing().empty());
    h.frames(5);
}

TEST(FrameWalkthrough, TomatoGameFromWelcomeToWinAndLose) { walk<Brisvane>("Brisvane", 6, 240 * 25); }

TEST(FrameWalkthrough, GardeningGameFromWelcomeToWinAndLose) { walk<Kelvarn>("Kelvarn", 4, 301 * 31); }

}  // namespace
}  // namespace fennimar::testing

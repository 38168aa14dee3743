// The shell with both real games: picking, playing and leaving them, with the
// level fixture in place of their levels.

#include "frame/FrameClasses.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "links/LogoClips.h"
#include "runtime/movie/MovieLoader.h"
#include "shell/SWCClass.h"
#include "shell/ShellSettings.h"
#include "tests/frame/level_fixture.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <functional>

namespace fennimar {
namespace {

class RealGames : public ::testing::Test {
protected:
    RealGames() {
        // These settings outlive a single test, so they are reset before the shell starts.
        resetShellSettings();
        registerFrameClasses(h.classes());
        testing::registerLevelFixture(h.classes());
        registerLinksClasses(h.classes());
        registerShellClasses(h.classes());
        std::string error;
        // Null both when the start fails and when the document is not the shell. EXPECT is used
        // below because ASSERT returns from its function, which a constructor does not allow.
        shell = std::dynamic_pointer_cast<SWCClass>(rt::startDocument(h.runtime(), "shell.json", &error));
        EXPECT_TRUE(shell) << error;
        // 11 frames to the intro's stop and 149 for its bars; the start button is tapped after
        // that.
        h.frames(160);
        EXPECT_TRUE(h.tap("start2"));
    }
    std::string screen() {
        // The trace is a log, so this is the latest screen noted, even if it has since been left.
        auto shown = h.runtime().trace().details("screen");
        return shown.empty() ? std::string() : shown.back();
    }
    // A failed ASSERT ends only this helper; the calling test carries on.
    void pick(const std::string& game) {
        ASSERT_TRUE(h.tap(game));
        h.frames(1);
        ASSERT_EQ(shell->GameState(), "play");
        ASSERT_EQ(screen(), "Welcome_" + game);
    }
    void expectPicker() {
        EXPECT_EQ(shell->GameState(), "menu");
        EXPECT_FALSE(shell->loadedObject());
        EXPECT_TRUE(h.find("Brisvane") && h.find("Kelvarn"));
        EXPECT_TRUE(h.runtime().pointerShown());
        // Effects that had just started may end by themselves; nothing goes on.
        h.frames(100);
        // Each sound still playing after those 100 frames is reported as a failure of its own.
        for (const auto& [sound, volume] : h.sound().playing()) ADD_FAILURE() << sound << " plays on at " << volume;
    }

    rt::testing::Harness h;
    std::shared_ptr<SWCClass> shell;
};

// Each game is left with the back key from each of its screens.
TEST_F(RealGames, BackKeyLeavesEveryScreenOfBothGames) {
    // The name is either a screen as traced or just a label; reach goes there from the game's
    // welcome screen.
    struct Way {
        std::string screen;
        std::function<void(rt::testing::Harness&)> reach;
    };
    auto taps = [](std::vector<std::string> names, int settle) {
        // Captured by copy, since the returned function runs after the parameters of taps are
        // gone.
        return [names, settle](rt::testing::Harness& hh) {
            for (const auto& n : names) {
                ASSERT_TRUE(hh.tap(n)) << n;
                // The frames run after every tap, not once at the end: "level end" has three taps
                // at 20, so 60 frames.
                hh.frames(settle);
            }
        };
    };
    for (const std::string game : {"Brisvane", "Kelvarn"}) {
        const std::vector<Way> ways{
            {"Welcome_" + game, [](rt::testing::Harness&) {}},
            {"Instruction_" + game, taps({"BtnInstruction"}, 1)},
            {"CreditScreen_" + game, taps({"BtnCredit"}, 1)},
            {"Tutorial_" + game, taps({"BtnPlay"}, 1)},
            {"level", taps({"BtnPlay", "btnStart"}, 2)},
            {"pause", taps({"BtnPlay", "btnStart", "btnPause"}, 2)},
            {"level end", taps({"BtnPlay", "btnStart", "btnFinish"}, 20)},
        };
        for (const auto& way : ways) {
            SCOPED_TRACE(game + " " + way.screen);
            pick(game);
            way.reach(h);
            // Only traced screen names hold an underscore; "level", "pause" and "level end" are
            // labels and are not compared.
            if (way.screen.find('_') != std::string::npos) {
                EXPECT_EQ(screen(), way.screen);
            }
            EXPECT_TRUE(h.runtime().keyDown(rt::Key::Back));
            expectPicker();
            h.frames(3);
        }
    }
    // The level is static and so shared by all seven visits to a game; leaving, even from the
    // level end, must not carry it past 1.
    EXPECT_EQ(Brisvane::currentLevel, 1);
    EXPECT_EQ(Kelvarn::currentLevel, 1);
}

// Each game played through its levels; its win screen hands back to the picker.
TEST_F(RealGames, BothGamesPlayToTheirWinScreensAndReturn) {
    for (const auto& [game, levels] : {std::pair{std::string("Brisvane"), 6}, std::pair{std::string("Kelvarn"), 4}}) {
        SCOPED_TRACE(game);
        pick(game);
        ASSERT_TRUE(h.tap("BtnPlay"));
        // BtnPlay is tapped once per game; after that each btnNext leads to the next btnStart, and
        // the last one to the win screen.
        for (int level = 1; level <= levels; ++level) {
            h.frames(1);
            ASSERT_TRUE(h.tap("btnStart")) << level;
            h.frames(40);
            ASSERT_TRUE(h.tap("btnFinish"));
            h.frames(20);
            ASSERT_TRUE(h.tap("btnNext")) << "Next ends the level at once without a network";
        }
        EXPECT_EQ(screen(), "YouWin_" + game);
        // No tap here: the win screen has to hand back by itself within these frames.
        h.frames(85);
        expectPicker();
    }
    // At the picker the back key asks first, and the app quits only on the answer, exactly once.
    EXPECT_TRUE(h.runtime().keyDown(rt::Key::Back));
    EXPECT_TRUE(h.dialog().answer("YES!"));
    EXPECT_EQ(h.lifecycle().quits, 1);
}

}  // namespace
}  // namespace fennimar

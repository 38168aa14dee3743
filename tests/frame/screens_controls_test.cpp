// The menu and final screens' controls of both games: what each one opens
// through the document, the game state it leaves and the sound it plays.

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/MenuScreens_Brisvane.h"
#include "frame/brisvane/Welcome_Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/display/MovieClip.h"
#include "settings/BuildSettings.h"
#include "tests/frame/screens_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace fennimar::testing {
namespace {

struct ControlRow {
    const char* from;     // the create operation that opens the screen
    const char* control;  // instance name tapped
    // "=" stands for no change: the screen shown before the tap must still be the one shown after
    // it.
    const char* shown;    // what the document shows afterwards
    // Checked for rows that open nothing too, so it also pins down the state the screen itself
    // runs in.
    const char* state;    // its GameState
    // With "" the row demands that no sound whose name begins with Click or Selection starts;
    // music and other sounds are not looked at.
    const char* sound;    // the library sound started once, or "" for none
};

// Brings the document to the screen a row starts from. The name is matched against fixed strings,
// so a misspelt one opens nothing and the row would run on the Welcome the game starts with.
template <class Doc>
void openScreen(Doc& doc, const std::string& from) {
    if (from == "Welcome") doc.createWelcome();
    if (from == "Instruction") doc.createInstruction();
    if (from == "Credits") doc.createCreditScreen();
    if (from == "Tutorial") doc.createTutorial();
    // The final screens follow a level (its Tutorial stands in for it here).
    if (from == "YouWin" || from == "YouLose") doc.createTutorial();
    if (from == "YouWin") doc.createYouWin();
    if (from == "YouLose") doc.createYouLose();
}

// Runs each row in a GameWorld of its own, so the screen, state and sounds one tap leaves behind
// cannot reach the next row. A control that cannot be tapped fails an ASSERT, which returns from
// here and leaves the remaining rows unrun.
template <class Doc>
void runControls(const std::string& game, std::initializer_list<ControlRow> rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(game + ": " + row.from + " / " + row.control);
        GameWorld<Doc> w(game);
        auto& doc = *w.doc();
        openScreen(doc, row.from);
        w.h.frames(2);
        // Opening the screen may have started sounds of its own; dropping them here leaves only
        // what the tap causes to be counted.
        w.h.sound().clearCalls();
        const auto shownBefore = screenShown(doc);
        ASSERT_TRUE(w.h.tap(row.control));
        // The std::string around "=" makes this compare text; two const char pointers would
        // compare addresses.
        EXPECT_EQ(screenShown(doc), row.shown == std::string("=") ? shownBefore : std::string(row.shown));
        EXPECT_EQ(doc.GameState, row.state);
        const std::string sound = row.sound;
        // Counted by prefix: ClickSound_Kelvarn and SelectionSound_Brisvane both count,
        // WelcomeSound_Brisvane does not. Only rows with an empty sound use the total.
        int clicks = 0;
        for (const auto& c : w.h.sound().calls())
            if (c.op == "play" && (c.sound.find("Click") == 0 || c.sound.find("Selection") == 0)) ++clicks;
        if (sound.empty())
            EXPECT_EQ(clicks, 0);
        else
            EXPECT_EQ(starts(w.h, sound), 1);
        // Holds for every row, including logo and link controls such as circleLogo and ourURL:
        // none of them may open a page.
        EXPECT_TRUE(w.h.urls().opened.empty());
    }
}

TEST(ScreenControls, TomatoControlsOpenTheirScreensWithTheSelectionSound) {
    const char* sel = "SelectionSound_Brisvane";
    const char* click = "ClickSound_Brisvane";
    // Read {"Welcome", "BtnMoreGame", "=", "menu", ""} as: the tap finds the button, yet the
    // Welcome stays, GameState stays "menu" and no click is heard. The same button on the final
    // screens also opens nothing but does play the click.
    runControls<Brisvane>("Brisvane", {
        {"Welcome", "BtnPlay", "Tutorial_Brisvane", "play", sel},
        {"Welcome", "BtnInstruction", "Instruction_Brisvane", "play", sel},
        {"Welcome", "BtnCredit", "CreditScreen_Brisvane", "play", sel},
        {"Welcome", "BtnMoreGame", "=", "menu", ""},
        {"Welcome", "BtnAddGame", "=", "menu", ""},
        {"Welcome", "btnClose", "=", "menu", ""},
        {"Instruction", "BtnBack", "Welcome_Brisvane", "menu", sel},
        {"Credits", "BtnBack", "Welcome_Brisvane", "menu", sel},
        {"Credits", "ourURL", "=", "play", ""},
        {"Tutorial", "btnStart", "level", "play", sel},
        {"Tutorial", "circleLogo", "=", "play", ""},
        {"YouWin", "BtnPlayAgain", "Welcome_Brisvane", "menu", click},
        {"YouWin", "BtnMoreGame", "=", "play", click},
        {"YouWin", "BtnAddGame", "=", "play", ""},
        {"YouWin", "btnClose", "=", "play", ""},
        {"YouLose", "BtnPlayAgain", "Welcome_Brisvane", "menu", click},
        {"YouLose", "BtnMoreGame", "=", "play", click},
    });
}

TEST(ScreenControls, GardeningControlsOpenTheirScreensWithTheClick) {
    const char* click = "ClickSound_Kelvarn";
    // Here BtnMoreGame and BtnAddGame click without opening anything, while dellamoor and ourURL
    // stay silent.
    runControls<Kelvarn>("Kelvarn", {
        {"Welcome", "BtnPlay", "Tutorial_Kelvarn", "play", click},
        {"Welcome", "BtnInstruction", "Instruction_Kelvarn", "play", click},
        {"Welcome", "BtnCredit", "CreditScreen_Kelvarn", "play", click},
        {"Welcome", "BtnMoreGame", "=", "menu", click},
        {"Welcome", "BtnAddGame", "=", "menu", click},
        {"Welcome", "dellamoor", "=", "menu", ""},
        {"Instruction", "BtnBack", "Welcome_Kelvarn", "menu", click},
        {"Instruction", "dellamoor", "=", "play", ""},
        {"Credits", "BtnBack", "Welcome_Kelvarn", "menu", click},
        {"Credits", "ourURL", "=", "play", ""},
        {"Tutorial", "btnStart", "level", "play", click},
        {"Tutorial", "dellamoor", "=", "play", ""},
        {"YouWin", "BtnPlayAgain", "Welcome_Kelvarn", "menu", click},
        {"YouLose", "BtnPlayAgain", "Welcome_Kelvarn", "menu", click},
        {"YouLose", "BtnMoreGame", "=", "play", click},
        {"YouLose", "BtnAddGame", "=", "play", click},
        {"YouLose", "dellamoor", "=", "play", ""},
    });
}

TEST(ScreenControls, TheTomatoWelcomeActsOnACompletedClickOnly) {
    GameWorld<Brisvane> w("Brisvane");
    auto target = rt::findTapTarget(w.h.runtime(), "BtnPlay");
    ASSERT_TRUE(target);
    // Press and release are sent separately because a tap would complete the click on the button.
    w.h.press(target->point.x, target->point.y);
    w.h.release(400, 5);  // on the background
    EXPECT_EQ(screenShown(*w.doc()), "Welcome_Brisvane");
    // The same point now works, which shows that the earlier attempt failed because of where it
    // was released and not because the button was missed.
    w.h.click(target->point.x, target->point.y);
    EXPECT_EQ(screenShown(*w.doc()), "Tutorial_Brisvane");

    // The other menu screens act on the press itself.
    w.doc()->createWelcome();
    w.doc()->createInstruction();
    // No release follows, so the Welcome must already be back on the press alone.
    ASSERT_TRUE(w.h.pressOn("BtnBack"));
    EXPECT_EQ(screenShown(*w.doc()), "Welcome_Brisvane");
}

TEST(ScreenControls, ASecondInitAttachesNoSecondListener) {
    GameWorld<Brisvane> w("Brisvane");
    w.doc()->createInstruction();
    auto screen = std::dynamic_pointer_cast<Instruction_Brisvane>(w.doc()->instruction());
    ASSERT_TRUE(screen);
    // A listener added twice would answer one tap twice, starting both the selection sound and the
    // Welcome's sound a second time; the counts of 1 below rule that out.
    screen->init();
    w.h.sound().clearCalls();
    ASSERT_TRUE(w.h.tap("BtnBack"));
    EXPECT_EQ(starts(w.h, "SelectionSound_Brisvane"), 1);
    EXPECT_EQ(starts(w.h, "WelcomeSound_Brisvane"), 1);
}

TEST(ScreenControls, CreditsOpenOnePortalPageAPressAndSurviveARefusal) {
    for (const std::string game : {"Brisvane", "Kelvarn"}) {
        SCOPED_TRACE(game);
        // Generic because the two worlds are different types. A failed ASSERT returns only from
        // the lambda, so the other game is still checked.
        auto check = [&](auto& w) {
            w.doc()->createCreditScreen();
            ASSERT_TRUE(w.h.tap("btnQVGUrl"));
            ASSERT_TRUE(w.h.tap("btnDLMUrl"));
            EXPECT_EQ(w.h.urls().opened,
                      (std::vector<std::string>{std::string(settings::kQVGLogo), std::string(settings::kDLMLogo)}));
            // From here page requests are refused. The refused one is still recorded, which is why
            // the list grows from 2 to 3.
            w.h.urls().accept = false;
            ASSERT_TRUE(w.h.tap("btnQVGUrl"));
            EXPECT_EQ(w.h.urls().opened.size(), 3U);
            ASSERT_TRUE(w.h.tap("BtnBack"));  // still usable
            EXPECT_EQ(w.doc()->GameState, "menu");
        };
        if (game == "Brisvane") {
            GameWorld<Brisvane> w(game);
            check(w);
        } else {
            GameWorld<Kelvarn> w(game);
            check(w);
        }
    }
}

TEST(ScreenControls, TheGardeningInstructionPagesThroughItsFramesAndStopsAtTheEnds) {
    GameWorld<Kelvarn> w("Kelvarn");
    w.doc()->createInstruction();
    auto page = [&] { return w.doc()->instruction()->currentFrame(); };
    const int last = w.doc()->instruction()->totalFrames();
    // With a single page the last step below would expect page 0.
    ASSERT_GE(last, 2);
    w.h.sound().clearCalls();
    struct Step {
        const char* button;
        int page;
    };
    // With three pages the expected pages run 1, 2, 3, 3, 2: back on the first page and next on
    // the last both stay put.
    std::vector<Step> steps{{"btnPrev", 1}};
    for (int p = 2; p <= last; ++p) steps.push_back({"btnNext", p});
    steps.push_back({"btnNext", last});
    steps.push_back({"btnPrev", last - 1});
    for (const auto& s : steps) {
        ASSERT_TRUE(w.h.tap(s.button));
        EXPECT_EQ(page(), s.page) << s.button;
    }
    // The two presses that turn no page click as well, so there is one start per step.
    EXPECT_EQ(starts(w.h, "ClickSound_Kelvarn"), static_cast<int>(steps.size()));
    // The switches span every page: paging rebuilt none of them.
    EXPECT_EQ(w.h.runtime().trace().details("volume").back(), "effects 80");
    // Leaves from the last page but one, so reopening on page 1 shows that the position is not
    // carried over when there are three pages or more.
    ASSERT_TRUE(w.h.tap("BtnBack"));
    w.doc()->createInstruction();
    EXPECT_EQ(page(), 1);
}

TEST(ScreenControls, TheTutorialShowsTheFrameOfTheCurrentLevel) {
    Brisvane::resetGameWideState();
    {
        GameWorld<Brisvane> w("Brisvane");
        // Set after the world is built, whose constructor calls resetGameWideState, and before
        // createTutorial, which picks the frame from it.
        Brisvane::currentLevel = 3;
        w.doc()->createTutorial();
        EXPECT_EQ(w.doc()->tutorial()->currentFrame(), 3);
        EXPECT_TRUE(w.h.runtime().pointerShown());
    }
    {
        // The tomato world ended with its block, so the two runtimes never exist side by side.
        GameWorld<Kelvarn> w("Kelvarn");
        Kelvarn::currentLevel = 4;
        w.doc()->createTutorial();
        EXPECT_EQ(w.doc()->tutorial()->currentFrame(), 4);
    }
}

}  // namespace
}  // namespace fennimar::testing

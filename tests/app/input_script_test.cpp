// The input script: its language, its errors, and how it drives the app
// between frames.
#include "app/InputDriver.h"
#include "app/InputScript.h"
#include "runtime/services/TracedServices.h"
#include "tests/support/Harness.h"
#include "tests/support/Symbols.h"

#include <gtest/gtest.h>

namespace fennimar::app {
namespace {

using Op = ScriptCommand::Op;

TEST(InputScript, ReadsEveryCommand) {
    const auto parsed = parseInputScript("# a tour\n"
                                         "wait 3\n"
                                         "\n"
                                         "waitfor btnPlay\n"
                                         "waitfor btnNext 40   # the box comes late\n"
                                         "tap btnPlay\n"
                                         "press 10 20.5\n"
                                         "move -4 1e2\n"
                                         "release 10 20\n"
                                         "key back\n"
                                         "focus out\n"
                                         "  focus in\r\n"
                                         "answer Not now\n",
                                         "tour.txt");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& c = parsed.script->commands;
    ASSERT_EQ(c.size(), 11u);
    EXPECT_EQ(c[0].op, Op::Wait);
    EXPECT_EQ(c[0].count, 3u);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].op, Op::WaitFor);
    EXPECT_EQ(c[1].count, kDefaultWaitForFrames);
    EXPECT_EQ(c[2].name, "btnNext");
    EXPECT_EQ(c[2].count, 40u);
    EXPECT_EQ(c[2].text, "waitfor btnNext 40");
    EXPECT_EQ(c[3].op, Op::Tap);
    EXPECT_EQ(c[4].op, Op::Press);
    EXPECT_EQ(c[4].point, (rt::Point{10, 20.5}));
    EXPECT_EQ(c[5].op, Op::Move);
    EXPECT_EQ(c[5].point, (rt::Point{-4, 100}));
    EXPECT_EQ(c[6].op, Op::Release);
    EXPECT_EQ(c[7].op, Op::KeyBack);
    EXPECT_EQ(c[8].op, Op::FocusOut);
    EXPECT_EQ(c[9].op, Op::FocusIn);
    EXPECT_EQ(c[10].op, Op::Answer);
    EXPECT_EQ(c[10].name, "Not now");
    EXPECT_EQ(c[10].line, 13);
}

TEST(InputScript, ABadLineIsNamedByFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"wait 1\njump 3\n", "s.txt:2: unknown command \"jump\": jump 3"},
        {"Wait 3", "s.txt:1: unknown command \"Wait\""},
        {"wait", "s.txt:1: wait needs one number of frames"},
        {"wait -2", "s.txt:1: wait needs a whole number of frames"},
        {"wait 2.5", "s.txt:1: wait needs a whole number of frames"},
        {"wait 1 2", "s.txt:1: wait needs one number of frames"},
        {"waitfor", "s.txt:1: waitfor needs a name"},
        {"waitfor a b", "s.txt:1: waitfor needs a whole number of frames"},
        {"waitfor a 1 2", "s.txt:1: waitfor needs a name"},
        {"tap", "s.txt:1: tap needs one name"},
        {"tap two names", "s.txt:1: tap needs one name"},
        {"press 1", "s.txt:1: press needs two numbers"},
        {"release x 2", "s.txt:1: release needs two numbers"},
        {"move 1 nan", "s.txt:1: move needs two numbers"},
        {"move 0x10 1", "s.txt:1: move needs two numbers"},
        {"press 1 1e999", "s.txt:1: press needs two numbers"},
        {"key escape", "s.txt:1: the only key is \"key back\""},
        {"focus", "s.txt:1: focus needs \"out\" or \"in\""},
        {"answer", "s.txt:1: answer needs a button label"},
        {"# fine\n\n   \nwait 1 # fine\ntap#x", "s.txt:5: unknown command \"tap#x\""},
    };
    for (const auto& c : cases) {
        const auto parsed = parseInputScript(c.text, "s.txt");
        EXPECT_FALSE(parsed.script) << c.text;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.text << "\n  got: " << parsed.error;
    }
}

// A stage with a button clip that appears on frame 5 of its holder.
class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        rt::testing::SymbolBuilder("Button", 1).rect("face", {0, 0, 100, 50}, 1, 1).add();
        rt::testing::SymbolBuilder("Holder", 10).clip("Button", "btnGo", 5, 10, 100, 100).add();
        holder_ = std::make_shared<rt::MovieClip>("Holder");
        h_.stage().addChild(holder_);
        rt::installTracedServices(h_.runtime());
    }
    ScriptRunner runner(const char* text) {
        auto parsed = parseInputScript(text, "play.txt");
        EXPECT_TRUE(parsed.script) << parsed.error;
        return ScriptRunner(std::move(*parsed.script), input_);
    }
    // Runs the script to its end or failure, a frame whenever it asks for one.
    ScriptRunner::Step run(ScriptRunner& r, int maxFrames = 10000) {
        for (int i = 0; i < maxFrames; ++i) {
            const auto step = r.beforeFrame();
            if (step != ScriptRunner::Step::NeedsFrame) return step;
            h_.frames(1);
        }
        return ScriptRunner::Step::NeedsFrame;
    }
    std::vector<std::string> lines(const char* kind) { return h_.runtime().trace().details(kind); }

    rt::testing::Harness h_;
    std::shared_ptr<rt::MovieClip> holder_;
    InputDriver input_{h_.runtime()};
};

TEST_F(ScriptRun, WaitsTapsAndPressesBetweenFrames) {
    int clicks = 0;
    auto r = runner("wait 2\nwaitfor btnGo\ntap btnGo\npress 5 6\nrelease 7 8\n");
    // wait 2 runs two frames; the button comes on frame 5, two frames later.
    ASSERT_EQ(r.beforeFrame(), ScriptRunner::Step::NeedsFrame);
    h_.frames(1);
    ASSERT_EQ(r.beforeFrame(), ScriptRunner::Step::NeedsFrame);
    h_.frames(1);
    for (int f = 3; f < 5; ++f) {
        ASSERT_EQ(r.beforeFrame(), ScriptRunner::Step::NeedsFrame) << f;
        h_.frames(1);
    }
    h_.find("btnGo")->addEventListener(rt::EventType::Click, [&](rt::Event&) { ++clicks; });
    EXPECT_EQ(r.beforeFrame(), ScriptRunner::Step::Done);
    EXPECT_EQ(h_.runtime().frameCount(), 4u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(lines("input"),
              (std::vector<std::string>{"press 150 125", "release 150 125", "press 5 6", "release 7 8"}));
}

TEST_F(ScriptRun, FailuresNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
        std::uint64_t frames;  // frames run before the failure
    };
    const Case cases[] = {
        {"wait 1\nwaitfor btnGo 2\n", "play.txt:2: no visible \"btnGo\" appeared within 2 frames: waitfor btnGo 2", 3},
        {"waitfor nothing 0", "play.txt:1: no visible \"nothing\" appeared within 0 frames", 0},
        {"tap btnGo", "play.txt:1: no visible \"btnGo\" that a press reaches: tap btnGo", 0},
        {"answer Yes", "play.txt:1: no dialog is open: answer Yes", 0},
    };
    for (const auto& c : cases) {
        rt::testing::Harness h;
        rt::testing::SymbolBuilder("Button", 1).rect("face", {0, 0, 100, 50}, 1, 1).add();
        rt::testing::SymbolBuilder("Holder", 10).clip("Button", "btnGo", 5, 10).add();
        h.stage().addChild(std::make_shared<rt::MovieClip>("Holder"));
        InputDriver input(h.runtime());
        auto parsed = parseInputScript(c.script, "play.txt");
        ASSERT_TRUE(parsed.script);
        ScriptRunner r(std::move(*parsed.script), input);
        ScriptRunner::Step step;
        while ((step = r.beforeFrame()) == ScriptRunner::Step::NeedsFrame) h.frames(1);
        EXPECT_EQ(step, ScriptRunner::Step::Failed) << c.script;
        EXPECT_EQ(r.error().find(c.message), 0u) << r.error();
        EXPECT_EQ(h.runtime().frameCount(), c.frames) << c.script;
    }
}

TEST_F(ScriptRun, TapPicksTheFirstObjectOfTheNameThatAPressReaches) {
    // A second button of the same name lies under a cover that takes the press.
    rt::testing::SymbolBuilder("Cover", 1).rect("c", {0, 0, 800, 480}, 1, 1).add();
    auto hidden = std::make_shared<rt::MovieClip>("Button");
    hidden->setName("btnGo");
    h_.stage().addChildAt(hidden, 0);
    h_.stage().addChildAt(std::make_shared<rt::MovieClip>("Cover"), 1);
    h_.frames(5);
    auto r = runner("tap btnGo");
    EXPECT_EQ(run(r), ScriptRunner::Step::Done) << r.error();
    EXPECT_EQ(lines("input").front(), "press 150 125");
}

TEST_F(ScriptRun, AnswersTheOpenDialogAndKeysAndFocusReachTheStage) {
    std::vector<std::string> seen;
    h_.stage().addEventListener(rt::EventType::KeyDown, [&](rt::Event& e) {
        seen.push_back(e.key == rt::Key::Back ? "back" : "key");
        e.preventDefault();
    });
    h_.stage().addEventListener(rt::EventType::Activate, [&](rt::Event&) { seen.push_back("activate"); });
    h_.stage().addEventListener(rt::EventType::Deactivate, [&](rt::Event&) { seen.push_back("deactivate"); });
    h_.runtime().services().dialog->show("Quit?", "Leave the game?", {"Yes", "No"},
                                         [&](const std::string& label) { seen.push_back("answer " + label); });
    auto r = runner("key back\nfocus in\nfocus in\nfocus out\nfocus out\nfocus in\nanswer No\n");
    EXPECT_EQ(run(r), ScriptRunner::Step::Done) << r.error();
    // A second focus notice in a row changes nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"back", "activate", "deactivate", "activate", "answer No"}));
    EXPECT_EQ(lines("dialog"), (std::vector<std::string>{"shown \"Quit?\" \"Leave the game?\" \"Yes\" \"No\"",
                                                         "answered \"No\""}));

    auto again = runner("answer No");
    EXPECT_EQ(run(again), ScriptRunner::Step::Failed);
    h_.runtime().services().dialog->show("Quit?", "Leave?", {"Yes", "No"}, nullptr);
    auto wrong = runner("answer Maybe");
    EXPECT_EQ(run(wrong), ScriptRunner::Step::Failed);
    EXPECT_NE(wrong.error().find("the open dialog has no button \"Maybe\""), std::string::npos) << wrong.error();
}

TEST_F(ScriptRun, StopsOnceTheAppQuits) {
    h_.stage().addEventListener(rt::EventType::KeyDown,
                                [&](rt::Event&) { h_.runtime().services().lifecycle->quit(); });
    auto r = runner("key back\nkey back\nwait 5\n");
    EXPECT_EQ(r.beforeFrame(), ScriptRunner::Step::NeedsFrame);
    EXPECT_EQ(lines("input"), (std::vector<std::string>{"back"}));
    EXPECT_EQ(lines("quit").size(), 1u);
}

}  // namespace
}  // namespace fennimar::app

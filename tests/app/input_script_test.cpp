// The input script: its language, its errors, and how it drives the app
// between frames.
#include "app/InputDriver.h"
#include "app/InputScript.h"
#include "runtime/modal/ModalQuestions.h"
#include "runtime/modal/OverlayDialog.h"
#include "runtime/services/TracedDialog.h"
#include "runtime/services/TracedServices.h"
#include "tests/support/Harness.h"
#include "tests/support/Symbols.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace fennimar::app {
namespace {

using Op = ScriptCommand::Op;

TEST(InputScript, ReadsEveryCommand) {
    // The text mixes in what the parser has to skip: a comment line, an empty line, a comment
    // after a command, leading blanks and a carriage return at a line's end.
    const auto parsed = parseInputScript("# a tour\n"
                                         "wait 3\n"
                                         "\n"
                                         "waitfor btnPlay\n"
                                         "waitfor btnNext 40   # the box comes late\n"
                                         "waitfor hintA hintB 7\n"
                                         "waitfor hintA hintB\n"
                                         "tap btnPlay\n"
                                         "press 10 20.5\n"
                                         "move -4 1e2\n"
                                         "release 10 20\n"
                                         "key back\n"
                                         "focus out\n"
                                         "  focus in\r\n"
                                         "answer Not now\n"
                                         "gate right\n"
                                         "gate wrong\n",
                                         "tour.txt");
    ASSERT_TRUE(parsed.script) << parsed.error;
    const auto& c = parsed.script->commands;
    ASSERT_EQ(c.size(), 15u);
    EXPECT_EQ(c[13].op, Op::Gate);
    // A gate command keeps its choice in the count: 1 for right, 0 for wrong.
    EXPECT_EQ(c[13].count, 1u);
    EXPECT_EQ(c[14].count, 0u);
    EXPECT_EQ(c[0].op, Op::Wait);
    EXPECT_EQ(c[0].count, 3u);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[1].op, Op::WaitFor);
    // A waitfor without a number gets the default limit. A last word that is a number is the limit
    // and not a name, so "hintA hintB 7" gives two names and 7 frames.
    EXPECT_EQ(c[1].count, kDefaultWaitForFrames);
    EXPECT_EQ(c[2].names, (std::vector<std::string>{"btnNext"}));
    EXPECT_EQ(c[2].count, 40u);
    // The text kept for error messages has lost its comment and the blanks before it.
    EXPECT_EQ(c[2].text, "waitfor btnNext 40");
    EXPECT_EQ(c[3].names, (std::vector<std::string>{"hintA", "hintB"}));
    EXPECT_EQ(c[3].count, 7u);
    EXPECT_EQ(c[4].names, (std::vector<std::string>{"hintA", "hintB"}));
    EXPECT_EQ(c[4].count, kDefaultWaitForFrames);
    EXPECT_EQ(c[5].op, Op::Tap);
    EXPECT_EQ(c[6].op, Op::Press);
    EXPECT_EQ(c[6].point, (rt::Point{10, 20.5}));
    EXPECT_EQ(c[7].op, Op::Move);
    // Coordinates may be negative or in exponent form: 1e2 is read as 100.
    EXPECT_EQ(c[7].point, (rt::Point{-4, 100}));
    EXPECT_EQ(c[8].op, Op::Release);
    EXPECT_EQ(c[9].op, Op::KeyBack);
    EXPECT_EQ(c[10].op, Op::FocusOut);
    EXPECT_EQ(c[11].op, Op::FocusIn);
    EXPECT_EQ(c[12].op, Op::Answer);
    // A label may hold blanks, so answer takes the whole rest of its line as one name, unlike tap,
    // which refuses a second word.
    EXPECT_EQ(c[12].name, "Not now");
    EXPECT_EQ(c[12].line, 15);
}

TEST(InputScript, ABadLineIsNamedByFileAndLine) {
    struct Case {
        // A std::string and not a char pointer, because the last case holds a zero character that
        // would end a C string early; that case gives its length, 9, for the same reason.
        std::string text;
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
        {"waitfor 40", "s.txt:1: waitfor needs a name"},
        {"waitfor a 1 b", "s.txt:1: waitfor takes its number of frames last"},
        {"waitfor a 1 2", "s.txt:1: waitfor takes its number of frames last"},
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
        {"gate", "s.txt:1: gate needs \"right\" or \"wrong\""},
        {"gate maybe", "s.txt:1: gate needs \"right\" or \"wrong\""},
        {"# fine\n\n   \nwait 1 # fine\ntap#x", "s.txt:5: unknown command \"tap#x\""},
        // Blocks: every if and repeat has its end, in its own file.
        {"if", "s.txt:1: if needs one name"},
        {"if a b\nend", "s.txt:1: if needs one name"},
        {"repeat\nend", "s.txt:1: repeat needs one number of turns"},
        {"repeat -1\nend", "s.txt:1: repeat needs a whole number of turns"},
        {"wait 1\nelse", "s.txt:2: else without an if: else"},
        {"repeat 2\nelse\nend", "s.txt:2: else without an if"},
        {"if a\nelse\nelse\nend", "s.txt:3: a second else for one if"},
        {"wait 1\nend", "s.txt:2: end without an if or a repeat"},
        {"if a\nend\nend", "s.txt:3: end without an if or a repeat"},
        {"break", "s.txt:1: break outside a repeat"},
        {"if a\nbreak\nend", "s.txt:2: break outside a repeat"},
        {"end 2", "s.txt:1: end takes nothing after it"},
        {"wait 1\nif a\ntap a", "s.txt:2: if has no end in its file: if a"},
        {"repeat 3\nif a\nend", "s.txt:1: repeat has no end in its file: repeat 3"},
        {"include", "s.txt:1: include needs a file name"},
        {"include other.txt", "s.txt:1: this script cannot include files: include other.txt"},
        // Control characters of the line are shown as escapes.
        {std::string("jump\0\x1b[2J", 9), "s.txt:1: unknown command \"jump\\x00\\x1b[2J\": jump\\x00\\x1b[2J"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseInputScript(c.text, "s.txt");
        EXPECT_FALSE(parsed.script) << c.text;
        // The message may stand anywhere in the error, so a case can leave out the quoted line at
        // its end.
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.text << "\n  got: " << parsed.error;
    }
}

// Scripts read from a map of files in place of the file system.
struct FakeFiles {
    // The keys are full paths with forward slashes, as the parser asks for them after resolving an
    // include, and not the names written in the scripts.
    std::map<std::string, std::string> files;
    // The reader holds a pointer to this object, so the FakeFiles must outlive each parse that
    // uses it.
    ScriptReader reader() const {
        return [this](const std::filesystem::path& p) -> rt::FileText {
            // generic_string() gives forward slashes on every platform, so the keys match
            // everywhere.
            const auto it = files.find(p.generic_string());
            if (it == files.end()) return {{}, rt::FileFault{true, "no such file"}};
            return {it->second, std::nullopt};
        };
    }
};

TEST(InputScript, IncludesReadFilesBesideTheIncludingScript) {
    // An include is resolved against the folder of the script that names it: "two.txt" in
    // e2e/levels/one.txt means e2e/levels/two.txt, while "shared.txt" in e2e/play.txt means
    // e2e/shared.txt.
    const FakeFiles fs{{{"e2e/levels/one.txt", "tap a\ninclude two.txt\ntap c\n"},
                        {"e2e/levels/two.txt", "\n  tap b\n"},
                        {"e2e/shared.txt", "wait 1\n"}}};
    const auto parsed =
        parseInputScript("include levels/one.txt\ninclude shared.txt\ninclude shared.txt\n", "e2e/play.txt", fs.reader());
    ASSERT_TRUE(parsed.script) << parsed.error;
    std::vector<std::string> seen;
    // An include leaves no command of its own; the commands of its file take its place. Each one
    // keeps the line number of its own file and an index into the script's list of files, so a
    // later failure can still name the right place.
    for (const auto& c : parsed.script->commands)
        seen.push_back(parsed.script->files[c.file] + ":" + std::to_string(c.line) + " " + c.text);
    // The same file may be included twice; only a cycle is refused.
    EXPECT_EQ(seen, (std::vector<std::string>{"e2e/levels/one.txt:1 tap a", "e2e/levels/two.txt:2 tap b",
                                              "e2e/levels/one.txt:3 tap c", "e2e/shared.txt:1 wait 1",
                                              "e2e/shared.txt:1 wait 1"}));
}

TEST(InputScript, IncludeErrorsNameTheFileAndLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    // d/play.txt is not in the map, as its text is handed over directly. Including it must still
    // be reported as a cycle and not as an unreadable file, so its name has to count as being read
    // from the start.
    const FakeFiles fs{{{"d/bad.txt", "wait 1\njump 2\n"},
                        {"d/self.txt", "include self.txt\n"},
                        {"d/a.txt", "wait 1\ninclude b.txt\n"},
                        {"d/b.txt", "include a.txt\n"},
                        {"d/open.txt", "repeat 3\n"},
                        {"d/close.txt", "end\n"}}};
    const Case cases[] = {
        {"wait 1\ninclude missing.txt", "d/play.txt:2: cannot read the included script d/missing.txt (no such file): include missing.txt"},
        {"include bad.txt", "d/bad.txt:2: unknown command \"jump\": jump 2"},
        {"include self.txt", "d/self.txt:1: an include cycle: d/self.txt is already being read"},
        {"include a.txt", "d/b.txt:1: an include cycle: d/a.txt is already being read"},
        {"include play.txt", "d/play.txt:1: an include cycle: d/play.txt is already being read"},
        // A block opens and ends in one file.
        {"include open.txt\nend", "d/open.txt:1: repeat has no end in its file"},
        {"repeat 2\ninclude close.txt\nend", "d/close.txt:1: end without an if or a repeat"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseInputScript(c.script, "d/play.txt", fs.reader());
        EXPECT_FALSE(parsed.script) << c.script;
        // The error must begin with the message, so no outer file may be named in front of the one
        // at fault.
        EXPECT_EQ(parsed.error.find(c.message), 0u) << c.script << "\n  got: " << parsed.error;
    }
}

TEST(InputScript, ReadsIncludesFromTheFileSystem) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / "fennimar-script-includes";
    std::filesystem::create_directories(dir / "levels");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the parser reads it.
    std::ofstream(dir / "play.txt") << "include levels/one.txt\nwait 2\n";
    // The file includes itself under another spelling, ../levels/./one.txt. The cycle is found
    // only if paths are compared after their dots are resolved.
    std::ofstream(dir / "levels" / "one.txt") << "tap a\ninclude ../levels/./one.txt\n";
    const auto cycle = readInputScript(dir / "play.txt");
    EXPECT_FALSE(cycle.script);
    EXPECT_NE(cycle.error.find("one.txt:2: an include cycle"), std::string::npos) << cycle.error;
    // Opening the file again empties it first, so the include is gone and the same play.txt now
    // gives two commands, the tap and the wait.
    std::ofstream(dir / "levels" / "one.txt") << "tap a\n";
    const auto fine = readInputScript(dir / "play.txt");
    ASSERT_TRUE(fine.script) << fine.error;
    EXPECT_EQ(fine.script->commands.size(), 2u);
    const auto missing = readInputScript(dir / "none.txt");
    // The started script has no line that asked for it, so this error names only the path and the
    // reason.
    EXPECT_EQ(missing.error, "cannot read the script " + (dir / "none.txt").string() + ": no such file");
    std::filesystem::remove_all(dir);
}

// A stage with a button clip that appears on frame 5 of its holder.
class ScriptRun : public ::testing::Test {
protected:
    void SetUp() override {
        rt::testing::SymbolBuilder("Button", 1).rect("face", {0, 0, 100, 50}, 1, 1).add();
        // The button is there from frame 5 to frame 10 with its corner at (100, 100). Its face is
        // 100 by 50, so its middle lies at (150, 125), the point that the tests expect of a tap.
        rt::testing::SymbolBuilder("Holder", 10).clip("Button", "btnGo", 5, 10, 100, 100).add();
        holder_ = std::make_shared<rt::MovieClip>("Holder");
        h_.stage().addChild(holder_);
        rt::installTracedServices(h_.runtime());
    }
    // The text must be a valid script, since the parsed script is taken out right after the check.
    // Tests of bad text call parseInputScript themselves.
    ScriptRunner runner(const char* text) {
        auto parsed = parseInputScript(text, "play.txt");
        EXPECT_TRUE(parsed.script) << parsed.error;
        return ScriptRunner(std::move(*parsed.script), input_);
    }
    // Runs the script to its end or failure, a frame whenever it asks for one.
    ScriptRunner::Step run(ScriptRunner& r, int maxFrames = 10000) {
        // The limit turns a script that would wait forever into a failed check: the caller gets
        // NeedsFrame where it expects Done or Failed.
        for (int i = 0; i < maxFrames; ++i) {
            // The runner carries out commands until one has to wait, and only then hands back
            // control for a frame. Running a frame after Done or Failed would spoil the frame
            // counts, so the step is looked at first.
            const auto step = r.beforeFrame();
            if (step != ScriptRunner::Step::NeedsFrame) return step;
            h_.frames(1);
        }
        return ScriptRunner::Step::NeedsFrame;
    }
    // The details of the trace entries of one kind, in order. Input, dialog and quit entries are
    // how the tests see what a script did.
    std::vector<std::string> lines(const char* kind) { return h_.runtime().trace().details(kind); }

    // The harness has to be declared before the driver, because members are built in the order of
    // their declaration and input_ takes its runtime from h_.
    rt::testing::Harness h_;
    std::shared_ptr<rt::MovieClip> holder_;
    InputDriver input_{h_.runtime()};
};

TEST_F(ScriptRun, WaitsTapsAndPressesBetweenFrames) {
    int clicks = 0;
    // The steps are run by hand here and not through run(), because the click listener has to be
    // added between the button's arrival and the tap.
    auto r = runner("wait 2\nwaitfor btnGo\ntap btnGo\npress 5 6\nrelease 7 8\n");
    // wait 2 runs two frames; the button comes on frame 5, two frames later.
    ASSERT_EQ(r.beforeFrame(), ScriptRunner::Step::NeedsFrame);
    h_.frames(1);
    ASSERT_EQ(r.beforeFrame(), ScriptRunner::Step::NeedsFrame);
    h_.frames(1);
    // Two frames have passed and the holder stands on its frame 5 only after four, so waitfor asks
    // for two more.
    for (int f = 3; f < 5; ++f) {
        ASSERT_EQ(r.beforeFrame(), ScriptRunner::Step::NeedsFrame) << f;
        h_.frames(1);
    }
    // The button does not exist before this point, and the next beforeFrame() already taps it, so
    // the listener can only be added here.
    h_.find("btnGo")->addEventListener(rt::EventType::Click, [&](rt::Event&) { ++clicks; });
    // One call runs the rest of the script: waitfor sees the button at once, and tap, press and
    // release need no frame. The count therefore stays at 4.
    EXPECT_EQ(r.beforeFrame(), ScriptRunner::Step::Done);
    EXPECT_EQ(h_.runtime().frameCount(), 4u);
    EXPECT_EQ(clicks, 1);
    // A tap is traced as a press and a release at the middle of its target. The bare press and
    // release keep the points written in the script and miss the button, which is why there is
    // just one click.
    EXPECT_EQ(lines("input"),
              (std::vector<std::string>{"press 150 125", "release 150 125", "press 5 6", "release 7 8"}));
}

TEST_F(ScriptRun, BlocksFollowWhatIsVisible) {
    struct Case {
        const char* script;
        std::vector<std::string> input;  // the traced input
        std::uint64_t frames;            // frames run to the end
    };
    // btnGo is visible from the fourth frame on.
    const Case cases[] = {
        {"repeat 10\n  if btnGo\n    tap btnGo\n    break\n  else\n    press 1 1\n  end\n  wait 1\nend\npress 9 9",
         {"press 1 1", "press 1 1", "press 1 1", "press 1 1", "press 150 125", "release 150 125", "press 9 9"},
         4},
        {"repeat 3\npress 1 1\nend\nrepeat 0\npress 2 2\nend", {"press 1 1", "press 1 1", "press 1 1"}, 0},
        // break leaves the innermost repeat only.
        {"repeat 2\n repeat 5\n  press 1 1\n  if nothing\n  else\n   break\n  end\n  press 3 3\n end\n press 2 2\nend",
         {"press 1 1", "press 2 2", "press 1 1", "press 2 2"},
         0},
        {"if btnGo\npress 1 1\nend\nwaitfor nothing btnGo 10\nif btnGo\npress 2 2\nelse\npress 3 3\nend",
         {"press 2 2"},
         4},
        // Steps after a loop that ran out.
        {"repeat 2\nif nothing\nbreak\nend\nwait 1\nend\npress 4 4", {"press 4 4"}, 2},
    };
    // Each case gets a harness of its own, because the trace and the frame count are compared as
    // totals and must start empty.
    for (const auto& c : cases) {
        rt::testing::Harness h;
        rt::testing::SymbolBuilder("Button", 1).rect("face", {0, 0, 100, 50}, 1, 1).add();
        rt::testing::SymbolBuilder("Holder", 10).clip("Button", "btnGo", 5, 10, 100, 100).add();
        h.stage().addChild(std::make_shared<rt::MovieClip>("Holder"));
        rt::installTracedServices(h.runtime());
        InputDriver input(h.runtime());
        auto parsed = parseInputScript(c.script, "play.txt");
        ASSERT_TRUE(parsed.script) << parsed.error;
        ScriptRunner r(std::move(*parsed.script), input);
        // The loop has no limit of its own and relies on each script coming to an end.
        ScriptRunner::Step step;
        while ((step = r.beforeFrame()) == ScriptRunner::Step::NeedsFrame) h.frames(1);
        EXPECT_EQ(step, ScriptRunner::Step::Done) << c.script << "\n" << r.error();
        EXPECT_EQ(h.runtime().trace().details("input"), c.input) << c.script;
        EXPECT_EQ(h.runtime().frameCount(), c.frames) << c.script;
    }
}

TEST_F(ScriptRun, FailuresNameTheLine) {
    struct Case {
        const char* script;
        const char* message;
        std::uint64_t frames;  // frames run before the failure
    };
    // The frames add up over the whole script: one for the wait and two for the waitfor make 3 in
    // the first case. A waitfor of 0 frames looks once and fails without running any.
    const Case cases[] = {
        {"wait 1\nwaitfor btnGo 2\n", "play.txt:2: no visible \"btnGo\" appeared within 2 frames: waitfor btnGo 2", 3},
        {"waitfor nothing 0", "play.txt:1: no visible \"nothing\" appeared within 0 frames", 0},
        {"tap btnGo", "play.txt:1: no visible \"btnGo\" that a press reaches: tap btnGo", 0},
        {"answer Yes", "play.txt:1: no dialog is open: answer Yes", 0},
        {"gate right", "play.txt:1: no grown-up's gate is open: gate right", 0},
        {"waitfor a b 2", "play.txt:1: no visible \"a\" or \"b\" appeared within 2 frames: waitfor a b 2", 2},
        {"repeat 200000\nif nothing\nend\nend",
         "play.txt:1: the script ran 100000 steps without a frame passing (a repeat with no wait in it?)", 0},
        {"tap btn\x01Go", "play.txt:1: no visible \"btn\\x01Go\" that a press reaches: tap btn\\x01Go", 0},
    };
    for (const auto& c : cases) {
        rt::testing::Harness h;
        rt::testing::SymbolBuilder("Button", 1).rect("face", {0, 0, 100, 50}, 1, 1).add();
        // No position is given, as no tap in these cases gets to the button: it first shows on
        // frame 5, and the longest run stops after three frames.
        rt::testing::SymbolBuilder("Holder", 10).clip("Button", "btnGo", 5, 10).add();
        h.stage().addChild(std::make_shared<rt::MovieClip>("Holder"));
        InputDriver input(h.runtime());
        auto parsed = parseInputScript(c.script, "play.txt");
        ASSERT_TRUE(parsed.script);
        ScriptRunner r(std::move(*parsed.script), input);
        ScriptRunner::Step step;
        while ((step = r.beforeFrame()) == ScriptRunner::Step::NeedsFrame) h.frames(1);
        EXPECT_EQ(step, ScriptRunner::Step::Failed) << c.script;
        // A failure at run time uses the same form as a parse error, and shows control characters
        // as escapes too.
        EXPECT_EQ(r.error().find(c.message), 0u) << r.error();
        EXPECT_EQ(h.runtime().frameCount(), c.frames) << c.script;
    }
}

TEST_F(ScriptRun, TapPicksTheFirstObjectOfTheNameThatAPressReaches) {
    // A second button of the same name lies under a cover that takes the press.
    rt::testing::SymbolBuilder("Cover", 1).rect("c", {0, 0, 800, 480}, 1, 1).add();
    // This clip has the name that the script asks for and comes first on the stage, so a search
    // that took the first match without testing the press would choose it.
    auto hidden = std::make_shared<rt::MovieClip>("Button");
    hidden->setName("btnGo");
    h_.stage().addChildAt(hidden, 0);
    // The two insertions move the holder up to index 2. The cover fills the stage above the second
    // button but lies below the holder, whose own button can still be pressed.
    h_.stage().addChildAt(std::make_shared<rt::MovieClip>("Cover"), 1);
    h_.frames(5);
    auto r = runner("tap btnGo");
    EXPECT_EQ(run(r), ScriptRunner::Step::Done) << r.error();
    // The covered button sits at the stage's corner, so a tap on it would have been traced at (50,
    // 25).
    EXPECT_EQ(lines("input").front(), "press 150 125");

    // A shape takes no press itself: its tap lands on the button that takes
    // it, and the covered button's shape is never tapped.
    int clicks = 0;
    holder_->getChildByName("btnGo")->addEventListener(rt::EventType::Click, [&](rt::Event&) { ++clicks; });
    // Adding 100 lets one counter tell the two buttons apart: a sum of 1 means one click on the
    // holder's button and none on the covered one.
    hidden->addEventListener(rt::EventType::Click, [&](rt::Event&) { clicks += 100; });
    // Both buttons have a shape named "face", so the search has to pass over the covered one here
    // as well.
    auto part = runner("tap face");
    EXPECT_EQ(run(part), ScriptRunner::Step::Done) << part.error();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRun, AnswersTheOpenDialogAndKeysAndFocusReachTheStage) {
    std::vector<std::string> seen;
    h_.stage().addEventListener(rt::EventType::KeyDown, [&](rt::Event& e) {
        seen.push_back(e.key == rt::Key::Back ? "back" : "key");
        e.preventDefault();
    });
    h_.stage().addEventListener(rt::EventType::Activate, [&](rt::Event&) { seen.push_back("activate"); });
    h_.stage().addEventListener(rt::EventType::Deactivate, [&](rt::Event&) { seen.push_back("deactivate"); });
    // This dialog is opened before the script runs and does not hold back input: the back key
    // still reaches the stage first. The driver of the fixture was built without a ModalQuestions.
    h_.runtime().services().dialog->show("Quit?", "Leave the game?", {"Yes", "No"},
                                         [&](const rt::DialogEnd& end) { seen.push_back("answer " + end.label); });
    // The first "focus in" counts as a change, so the driver does not start out focused. The five
    // notices come down to three events.
    auto r = runner("key back\nfocus in\nfocus in\nfocus out\nfocus out\nfocus in\nanswer No\n");
    EXPECT_EQ(run(r), ScriptRunner::Step::Done) << r.error();
    // A second focus notice in a row changes nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"back", "activate", "deactivate", "activate", "answer No"}));
    EXPECT_EQ(lines("dialog"), (std::vector<std::string>{"shown \"Quit?\" \"Leave the game?\" \"Yes\" \"No\"",
                                                         "answered \"No\""}));

    // The answer closed the dialog, so the same command now finds none open and fails.
    auto again = runner("answer No");
    EXPECT_EQ(run(again), ScriptRunner::Step::Failed);
    // The dialog is shown only so that one is open; no handler is needed, as the label matches
    // none of its buttons.
    h_.runtime().services().dialog->show("Quit?", "Leave?", {"Yes", "No"}, nullptr);
    auto wrong = runner("answer Maybe");
    EXPECT_EQ(run(wrong), ScriptRunner::Step::Failed);
    EXPECT_NE(wrong.error().find("the open dialog has no button \"Maybe\""), std::string::npos) << wrong.error();
}

TEST_F(ScriptRun, WhileAQuestionIsUpTheStageHearsNothingAndAFocusChangeWaitsForItsEnd) {
    rt::ModalQuestions questions;
    // The dialog is still wrapped in a TracedDialog, so what is shown and answered goes on being
    // traced for the last check of the test.
    h_.runtime().services().dialog =
        std::make_unique<rt::TracedDialog>(std::make_unique<rt::OverlayDialog>(questions), h_.runtime().trace());
    // A driver of its own is needed, because it must share the questions with the dialog to know
    // that one is up.
    InputDriver input(h_.runtime(), &questions);
    std::vector<std::string> seen;
    h_.stage().addEventListener(rt::EventType::KeyDown, [&](rt::Event&) { seen.push_back("back"); });
    h_.stage().addEventListener(rt::EventType::Activate, [&](rt::Event&) { seen.push_back("activate"); });
    h_.stage().addEventListener(rt::EventType::Deactivate, [&](rt::Event&) { seen.push_back("deactivate"); });
    // The listener sits on the holder and hears the click made on the button inside it.
    holder_->addEventListener(rt::EventType::Click, [&](rt::Event&) { seen.push_back("click"); });
    h_.frames(5);
    // Sent before the question comes up, so it is delivered at once, and "active" is the state
    // that later changes are compared with.
    input.focusChanged(true);
    h_.runtime().services().dialog->show("Quit?", "Sure?", {"YES!", "NO!"},
                                         [&](const rt::DialogEnd& end) { seen.push_back("answer " + end.label); });
    // A tap on the stage's button, two focus changes and the back key: the
    // question takes the tap and the key (its no), the focus waits.
    input.focusChanged(false);
    input.pointerPressed({150, 125});
    input.pointerReleased({150, 125});
    input.focusChanged(true);
    input.focusChanged(false);
    // Still only the first entry: neither the tap nor any of the three focus changes got through,
    // and the tap did not answer the question either.
    EXPECT_EQ(seen, (std::vector<std::string>{"activate"}));
    input.backKey();
    EXPECT_EQ(seen, (std::vector<std::string>{"activate", "answer NO!"}));
    // The end of the question does not deliver the focus by itself; this call does. Only the last
    // held state counts: out, in and out again leave the stage inactive, so it hears one
    // deactivate.
    input.deliverHeldFocus();
    EXPECT_EQ(seen, (std::vector<std::string>{"activate", "answer NO!", "deactivate"}));
    // Now the stage hears the tap; Enter means nothing to it.
    input.pointerPressed({150, 125});
    input.pointerReleased({150, 125});
    input.enterKey();
    EXPECT_EQ(seen.back(), "click");
    // A script answers the question as a finger would; a focus change that
    // comes back to where it was reaches nobody.
    h_.runtime().services().dialog->show("Quit?", "Sure?", {"YES!", "NO!"},
                                         [&](const rt::DialogEnd& end) { seen.push_back("answer " + end.label); });
    // The stage was last told that it is inactive. Going in and out again ends in that state, so
    // the later deliverHeldFocus() has nothing to send.
    input.focusChanged(true);
    input.focusChanged(false);
    auto parsed = parseInputScript("answer YES!\n", "play.txt");
    ScriptRunner r(std::move(*parsed.script), input);
    EXPECT_EQ(run(r), ScriptRunner::Step::Done) << r.error();
    input.deliverHeldFocus();
    // Had the held focus been delivered, an activate or deactivate would stand here after the
    // answer.
    EXPECT_EQ(seen.back(), "answer YES!");
    EXPECT_EQ(lines("dialog").back(), "answered \"YES!\"");
}

TEST_F(ScriptRun, StopsOnceTheAppQuits) {
    h_.stage().addEventListener(rt::EventType::KeyDown,
                                [&](rt::Event&) { h_.runtime().services().lifecycle->quit(); });
    auto r = runner("key back\nkey back\nwait 5\n");
    // The step alone proves little, as "wait 5" would ask for a frame too. The single "back" in
    // the trace shows that the runner stopped right after the quit and left the second key unsent.
    EXPECT_EQ(r.beforeFrame(), ScriptRunner::Step::NeedsFrame);
    EXPECT_EQ(lines("input"), (std::vector<std::string>{"back"}));
    EXPECT_EQ(lines("quit").size(), 1u);
}

}  // namespace
}  // namespace fennimar::app

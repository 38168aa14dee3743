// Questions over the stage: the host's input rules, the layout at any view
// size, the drawing, the quit dialog and the grown-up's gate built on them,
// and the stage held still behind a question.
#include "runtime/core/Timer.h"
#include "runtime/display/Shape.h"
#include "runtime/modal/ModalQuestions.h"
#include "runtime/modal/OverlayDialog.h"
#include "runtime/modal/QuestionPainter.h"
#include "runtime/modal/UrlGate.h"
#include "runtime/services/HeadlessServices.h"
#include "runtime/services/TracedServices.h"
#include "runtime/services/TracedText.h"
#include "runtime/tween/Tween.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace rt {
namespace {

// The shared subject of most tests here. onEnter and onBack are indexes into choices, so Enter
// stands for "YES!" and the back key for "NO!"; a test that wants a gate clears both and may set
// outsideCloses.
Question twoChoices() {
    Question q;
    q.title = "Leave?";
    q.message = "Yes or no?";
    q.choices = {{"YES!", "\U0001F6AA", 0xE65100}, {"NO!", "\u25B6\uFE0F", 0x2E7D32}};
    q.onEnter = 0;
    q.onBack = 1;
    return q;
}

// Flattens an end to one string so that the case tables can compare it. The label is read only for
// a chosen end, any other kind gives "closed", and the empty string stays free to mean that no end
// was told.
std::string endText(const QuestionEnd& e) {
    return e.kind == QuestionEnd::Kind::Chosen ? "chose " + e.label : "closed";
}

// The centre of a choice's button and a point outside the card, in stage
// units (the host's view and stage are both 800 x 480 here).
Point buttonCentre(const ModalQuestions& q, std::size_t i) { return q.layout().buttons[i].centre(); }
constexpr Point kOutside{20, 20};  // where the app's back button stands

// The slack of 1e-9 is for rectangles that come out of scaling: a part that lies flush with the
// edge must not fail through rounding.
bool inside(const Rect& part, const Rect& whole) {
    constexpr double e = 1e-9;
    return part.x >= whole.x - e && part.y >= whole.y - e && part.right() <= whole.right() + e &&
           part.bottom() <= whole.bottom() + e;
}

TEST(ModalQuestions, AChoiceIsAPressAndAReleaseOnTheSameButton) {
    struct Case {
        const char* what;
        std::vector<std::pair<char, int>> steps;  // 'p'ress / 'm'ove / 'r'elease on button n (-1: outside, -2: the card)
        bool outsideCloses;
        std::string end;  // empty: still up
    };
    // The third row matters for taps: a release with no press before it chooses nothing, even over
    // a button. The last row shows that a press outside only closes if the release is outside too,
    // and that it never turns into a choice.
    const Case cases[] = {
        {"press and release on YES!", {{'p', 0}, {'r', 0}}, false, "chose YES!"},
        {"press on YES!, release on NO!", {{'p', 0}, {'r', 1}}, false, ""},
        {"the release of the tap that brought it up", {{'r', 0}}, false, ""},
        {"slid off and back on before the release", {{'p', 1}, {'m', -1}, {'m', 1}, {'r', 1}}, false, "chose NO!"},
        {"a click outside does nothing", {{'p', -1}, {'r', -1}}, false, ""},
        {"a click on the card does nothing", {{'p', -2}, {'r', -2}}, false, ""},
        {"a click outside closes a gate", {{'p', -1}, {'r', -1}}, true, "closed"},
        {"pressed outside, released on a button", {{'p', -1}, {'r', 0}}, true, ""},
    };
    // Each row gets a host of its own, so a press left unfinished by one row cannot be completed
    // by the next.
    for (const auto& c : cases) {
        ModalQuestions host;
        Question q = twoChoices();
        q.outsideCloses = c.outsideCloses;
        std::string end;
        host.ask(q, [&](const QuestionEnd& e) { end = endText(e); });
        for (const auto& [op, on] : c.steps) {
            // The button is looked up at each step from the layout of the question now up, so
            // ask() has to come first. Point{400, 75} is on the card but on no button; the cast is
            // reached only for button numbers from 0 up.
            const Point at = on == -1 ? kOutside : on == -2 ? Point{400, 75} : buttonCentre(host, static_cast<std::size_t>(on));
            if (op == 'p') host.press(at);
            if (op == 'm') host.move(at);
            if (op == 'r') host.release(at);
        }
        EXPECT_EQ(end, c.end) << c.what;
        // An end told and a question taken down must go together: this fails for a host that tells
        // the end but stays up, and for one that leaves without telling.
        EXPECT_EQ(host.isUp(), c.end.empty()) << c.what;
    }
}

// The act functions return whether the call answered as expected. Keys report nothing, so their
// rows return true, and the rows for a refused choice negate the result.
TEST(ModalQuestions, KeysAndScriptsAnswerAsTheQuestionSays) {
    struct Case {
        const char* what;
        std::function<bool(ModalQuestions&)> act;
        bool gate;  // no Enter choice, back closes
        std::string end;
    };
    // The ticket row passes the current ticket plus one with index 0. The index alone would be
    // valid, so only the mismatch of the ticket can make the host refuse it.
    const Case cases[] = {
        {"Enter presses the yes", [](ModalQuestions& h) { h.enterKey(); return true; }, false, "chose YES!"},
        {"the back key presses the no", [](ModalQuestions& h) { h.backKey(); return true; }, false, "chose NO!"},
        {"Enter does nothing at a gate", [](ModalQuestions& h) { h.enterKey(); return true; }, true, ""},
        {"the back key closes a gate", [](ModalQuestions& h) { h.backKey(); return true; }, true, "closed"},
        {"a label chooses", [](ModalQuestions& h) { return h.choose("NO!"); }, false, "chose NO!"},
        {"a label it has not", [](ModalQuestions& h) { return !h.choose("Maybe"); }, false, ""},
        {"an old ticket chooses nothing", [](ModalQuestions& h) { return !h.choose(h.currentTicket() + 1, 0); }, false, ""},
    };
    for (const auto& c : cases) {
        ModalQuestions host;
        Question q = twoChoices();
        // With no onEnter the Enter key leaves the question up; with no onBack the back key still
        // ends it, but as closed and not as a choice.
        if (c.gate) {
            q.onEnter.reset();
            q.onBack.reset();
        }
        std::string end;
        host.ask(q, [&](const QuestionEnd& e) { end = endText(e); });
        // The end is read straight after the act, so the host has to tell it before the key or
        // choose() call returns, not in a later frame.
        EXPECT_TRUE(c.act(host)) << c.what;
        EXPECT_EQ(end, c.end) << c.what;
    }
}

// The back key ends the first question with "NO!", Enter ends the second with "YES!", and close()
// ends the third, which was asked only while the first was being told. The log proves both the
// order and that no end is told twice.
TEST(ModalQuestions, OneAtATimeEachEndToldOnceAfterItHasLeft) {
    ModalQuestions host;
    std::vector<std::string> log;
    Question first = twoChoices();
    Question second = twoChoices();
    second.title = "Second";
    // This callback calls ask() on the host that is calling it. The host must have taken the first
    // question down and put up the second before it calls out, or the third would land in the
    // wrong place.
    host.ask(first, [&](const QuestionEnd& e) {
        // Told once the question has left: a question asked now comes after the waiting one.
        log.push_back("first " + endText(e) + (host.current() && host.current()->title == "Second" ? ", second up" : ""));
        Question third = twoChoices();
        third.title = "Third";
        host.ask(third, [&](const QuestionEnd& e3) { log.push_back("third " + endText(e3)); });
    });
    // Asked while the first is still up, so it has to wait: the title checked next is still that
    // of the first.
    host.ask(second, [&](const QuestionEnd& e) { log.push_back("second " + endText(e)); });
    ASSERT_EQ(host.current()->title, "Leave?");
    host.backKey();
    host.enterKey();
    EXPECT_EQ(host.current()->title, "Third");
    host.close();
    EXPECT_FALSE(host.isUp());
    // With nothing up, close() reports false and tells no end; a second telling would add a line
    // to the log.
    EXPECT_FALSE(host.close());
    host.enterKey();  // nothing is up: nothing happens
    EXPECT_EQ(log, (std::vector<std::string>{"first chose NO!, second up", "second chose YES!", "third closed"}));
}

TEST(ModalQuestions, ThePressedButtonIsDrawnPressedWhileThePointerIsOnIt) {
    ModalQuestions host;
    host.ask(twoChoices(), {});
    // The revision is compared only for being different. Its value and the size of its step are
    // free to change, but a press on a button has to move it.
    const auto before = host.revision();
    host.press(buttonCentre(host, 1));
    EXPECT_EQ(host.held(), 1u);
    EXPECT_NE(host.revision(), before);
    // Leaving the button clears held() but does not forget the press: coming back to the same
    // button holds it again without a second press().
    host.move(kOutside);
    EXPECT_FALSE(host.held());
    host.move(buttonCentre(host, 1));
    EXPECT_EQ(host.held(), 1u);
}

TEST(ModalQuestions, InputPointsFollowTheViewOverTheStage) {
    // A window twice as wide as the stage, as high: the stage stretched over it.
    ModalQuestions host;
    // The view's size comes first, then the stage's. It is set before the layout is read below,
    // because that layout is a copy and would not follow a later change.
    host.setView(1600, 480, 800, 480);
    std::string end;
    host.ask(twoChoices(), [&](const QuestionEnd& e) { end = endText(e); });
    const QuestionLayout l = host.layout();
    // The card keeps its shape in the middle of the wide view; a stage point
    // is the view's point at half its x.
    const Point yes = l.buttons[0].centre();
    // The layout's units times its scale give view pixels. The stage's 800 units cover 1600 of
    // them, so x is halved; both are 480 high, so y needs nothing more.
    const Point stage{yes.x * l.scale / 2, yes.y * l.scale};
    host.press(stage);
    host.release(stage);
    EXPECT_EQ(end, "chose YES!");
}

TEST(QuestionLayout, KeepsItsShapeInTheMiddleClearOfTheCornersAtAnyViewSize) {
    const Question q = twoChoices();
    struct Size {
        double w, h;
    };
    // The sizes cover the stage's own 5:3 shape, a larger 16:9, a small odd-sized view, a very
    // wide one and an upright one, so both the width and the height get to be the side that limits
    // the card.
    for (const Size v : {Size{800, 480}, Size{1920, 1080}, Size{333, 200}, Size{2560, 720}, Size{480, 800}}) {
        const QuestionLayout l = QuestionLayout::of(q, v.w, v.h);
        const std::string what = std::to_string(int(v.w)) + "x" + std::to_string(int(v.h));
        // Scaled the same on both axes, the card wholly in the view, the buttons on the card.
        EXPECT_NEAR(l.view.width * l.scale, v.w, 1e-6) << what;
        EXPECT_NEAR(l.view.height * l.scale, v.h, 1e-6) << what;
        // The card and the view are both in the layout's own units, so they compare without the
        // scale.
        EXPECT_TRUE(inside(l.card, l.view)) << what;
        ASSERT_EQ(l.buttons.size(), 2u);
        for (const Rect& b : l.buttons) EXPECT_TRUE(inside(b, l.card)) << what;
        EXPECT_NEAR(l.card.centre().x, l.view.centre().x, 1e-6) << what;
        // In stage units (the stage is stretched over the view), the card
        // leaves the corners free, where the back button and the logos stand.
        const double sx = 800 / v.w * l.scale, sy = 480 / v.h * l.scale;
        // Times l.scale a layout length is in view pixels, and 800 / v.w or 480 / v.h turns it
        // into stage units. At 480 x 800 the factors are about 1.67 and 0.6 times the scale, so on
        // the stage the card is wider and flatter than in the view.
        const Rect onStage{l.card.x * sx, l.card.y * sy, l.card.width * sx, l.card.height * sy};
        for (const Rect corner : {Rect{0, 0, 80, 80}, Rect{720, 0, 80, 80}, Rect{0, 400, 80, 80}, Rect{720, 400, 80, 80}})
            EXPECT_TRUE(onStage.intersected(corner).isEmpty()) << what << " covers a corner";
        // Finger-sized buttons: at least a third of the view's height.
        EXPECT_GE(l.buttons[0].height * l.scale, std::min(v.w / 800, v.h / 480) * 480 / 3) << what;
    }
    // Three numbers fit side by side on the same card.
    Question three;
    // The labels come with empty pictures, and neither onEnter nor onBack is set: the layout must
    // depend on the number of choices and not on those.
    three.choices = {{"1", {}}, {"2", {}}, {"3", {}}};
    const QuestionLayout l = QuestionLayout::of(three, 800, 480);
    ASSERT_EQ(l.buttons.size(), 3u);
    EXPECT_LT(l.buttons[0].right(), l.buttons[1].x);
    EXPECT_TRUE(inside(l.buttons[2], l.card));
}

// Adds up the differences of red, green and blue and ignores alpha. Zero is an exact match; white
// against 0xE65100 gives 25 + 174 + 255 = 454.
int distance(Rgba a, std::uint32_t rgb) {
    const Rgba b = Rgba::fromRgb(rgb);
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST(QuestionPainter, DimsTheStageAndDrawsTheCardButtonsAndTexts) {
    // At k = 2 the layout's scale grows with the canvas, so the same layout points must hit the
    // same parts of the drawing.
    for (const int k : {1, 2}) {  // at the stage's size and at twice it
        Canvas picture(800 * k, 480 * k, Rgba{255, 255, 255, 255});
        const Question q = twoChoices();
        const QuestionLayout l = QuestionLayout::of(q, picture.width(), picture.height());
        QuestionPainter::draw(picture, q, l, std::nullopt);
        // Takes a point in layout units, scales it to a pixel and cuts off the fraction, so the
        // checks below read the same at both sizes.
        auto at = [&](Point design) { return picture.pixel(int(design.x * l.scale), int(design.y * l.scale)); };
        // The canvas starts white, so a red below 140 means that more than 45 percent of the light
        // is gone.
        EXPECT_LT(at({10, 10}).r, 140) << "the stage behind is dimmed";
        EXPECT_EQ(distance(at({l.card.x + 12, l.card.centre().y}), 0xFFFFFF), 0) << "the card";
        const Rect yes = l.buttons[0];
        EXPECT_LE(distance(at({yes.x + 10, yes.centre().y}), 0xE65100), 6) << "the yes button's face";
        // l.picture is relative to its button, hence yes.y is added. The sample sits 6 percent of
        // the height below the picture's top, and its tolerance is wider than that of the plain
        // face.
        EXPECT_LE(distance(at({yes.centre().x, yes.y + l.picture.y + l.picture.height * 0.06}), 0xFFFFFF), 40)
            << "the picture's disc";
        int dark = 0;
        // Walks the middle row of the title in steps of one layout unit, not one pixel, so the
        // limit of 20 dark samples means the same at both canvas sizes.
        for (int x = int(l.title.x); x < int(l.title.right()); ++x)
            if (at({double(x), l.title.centre().y}).r < 100) ++dark;
        EXPECT_GT(dark, 20) << "the title's letters";
        // Held, the button sinks and darkens.
        Canvas held(800 * k, 480 * k, Rgba{255, 255, 255, 255});
        // The last argument is the index of the held button, where std::nullopt above meant none.
        // The same spot of the face is read again, and its red must now be below 0xE6.
        QuestionPainter::draw(held, q, l, 0);
        const Rgba face = held.pixel(int((yes.x + 10) * l.scale), int(yes.centre().y * l.scale));
        EXPECT_LT(face.r, Rgba::fromRgb(0xE65100).r);
    }
}

TEST(OverlayDialog, TheFirstButtonIsTheYesTheLastTheNoAndEveryEndIsTraced) {
    struct Case {
        const char* what;
        std::vector<std::string> buttons;
        char key;  // 'e'nter, 'b'ack
        std::string trace;  // the end's line
    };
    // With one button the first is also the last, yet only Enter presses it: the back key then
    // ends the dialog as closed.
    const Case cases[] = {
        {"Enter", {"YES!", "NO!"}, 'e', "0 dialog answered \"YES!\""},
        {"the back key", {"YES!", "NO!"}, 'b', "0 dialog answered \"NO!\""},
        {"one button: Enter presses it", {"OK"}, 'e', "0 dialog answered \"OK\""},
        {"one button: the back key closes", {"OK"}, 'b', "0 dialog closed"},
    };
    for (const auto& c : cases) {
        testing::Harness h;
        ModalQuestions host;
        auto& services = h.runtime().services();
        // The dialog goes in before tracing is installed, so that tracing covers it. Put in
        // afterwards, it would replace the traced service and its end would leave no line.
        services.dialog = std::make_unique<OverlayDialog>(host);
        installTracedServices(h.runtime());
        // Cleared after the setup, so the two lines counted below are those of this dialog alone:
        // one from showing it, then its end.
        h.runtime().trace().clear();
        std::vector<DialogEnd> ends;
        services.dialog->show("Quit?", "Sure?", c.buttons, [&](const DialogEnd& e) { ends.push_back(e); });
        ASSERT_TRUE(host.isUp());
        if (c.buttons.size() == 2) {
            EXPECT_EQ(host.current()->choices[0].picture, "\U0001F6AA") << "a door: leaving";
            EXPECT_EQ(host.current()->choices[1].picture, "\u25B6\uFE0F") << "a play arrow: playing on";
        }
        c.key == 'e' ? host.enterKey() : host.backKey();
        // Exactly one end, and already told when the key call returns.
        ASSERT_EQ(ends.size(), 1u) << c.what;
        const auto lines = h.runtime().trace().lines();
        ASSERT_EQ(lines.size(), 2u) << c.what;
        EXPECT_EQ(formatTraceLine(lines[1]), c.trace) << c.what;
    }
}

TEST(OverlayDialog, AnAnswerAfterTheDialogIsGoneGoesNowhere) {
    ModalQuestions host;
    int told = 0;
    {
        // The inner block destroys the dialog while its question is still up in the host, which
        // outlives it.
        OverlayDialog dialog(host);
        dialog.show("Quit?", "Sure?", {"YES!", "NO!"}, [&](const DialogEnd&) { ++told; });
    }
    // The host still owns the question and accepts the answer, so this is true; the dialog's
    // callback must stay silent all the same.
    EXPECT_TRUE(host.choose("YES!"));
    EXPECT_EQ(told, 0);
}

// The fixed seed makes the 500 draws the same on every run, so a failure can be repeated.
TEST(UrlGate, SumsAreTwoNumbersInWordsWithTheRightOneAmongThreeNear) {
    Random random(11);
    std::set<int> answersSeen;
    for (int i = 0; i < 500; ++i) {
        const UrlGate::Sum s = UrlGate::drawSum(random);
        ASSERT_GE(s.a, 2);
        ASSERT_LE(s.a, 9);
        ASSERT_GE(s.b, 2);
        ASSERT_LE(s.b, 9);
        // A set drops duplicates, so a size of three proves that the numbers differ.
        const std::set<int> choices(s.choices.begin(), s.choices.end());
        ASSERT_EQ(choices.size(), 3u) << "three different numbers";
        ASSERT_TRUE(choices.contains(s.answer()));
        for (const int n : choices) ASSERT_LE(std::abs(n - s.answer()), 3);
        // Records the place, 0 to 2, of the right number. The find cannot miss, because the answer
        // was just asserted to be among the choices.
        answersSeen.insert(int(std::find(s.choices.begin(), s.choices.end(), s.answer()) - s.choices.begin()));
    }
    EXPECT_EQ(answersSeen.size(), 3u) << "the right number stands in every place";
    EXPECT_EQ(UrlGate::questionText({7, 5, {}}), "What is seven plus five?");
}

class GateTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& services = h_.runtime().services();
        installTracedServices(h_.runtime());
        // Tracing is installed first, so the gate takes over the traced opener and stands in front
        // of it: a call goes from gate to tracing to recorder. The gate writes to the same trace,
        // which keeps its lines and the opener's in one order. The 5 is the seed of its sums, and
        // the function decides which addresses get a gate.
        services.urls = std::make_unique<UrlGate>(std::move(services.urls), host_, h_.runtime().trace(), 5,
                                                  [](const std::string& url) { return url.starts_with("https://"); });
        h_.runtime().trace().clear();
    }
    // A cast to a reference throws if the service is of another type, so a wrong setup fails here
    // and not in some later check.
    UrlGate& gate() { return dynamic_cast<UrlGate&>(*h_.runtime().services().urls); }
    RecordingUrlOpener& below() { return dynamic_cast<RecordingUrlOpener&>(untraced(gate().inner())); }
    std::vector<std::string> trace() {
        std::vector<std::string> out;
        for (const auto& l : h_.runtime().trace().lines()) out.push_back(formatTraceLine(l));
        return out;
    }
    testing::Harness h_;
    ModalQuestions host_;
};

TEST_F(GateTest, OnlyTheRightNumberOpensThePage) {
    EXPECT_TRUE(h_.runtime().services().urls->open("https://example.org/"));
    EXPECT_TRUE(below().opened.empty()) << "nothing opens before the answer";
    ASSERT_TRUE(host_.isUp());
    // A copy, because the answer below takes the question down while its title and labels are
    // still needed.
    const Question q = *host_.current();
    ASSERT_EQ(q.choices.size(), 3u);
    // The expected line is built from the question on show, so the test does not depend on which
    // sum the seed gives.
    std::string line = "0 url gate https://example.org/ " + traceQuoted(q.title);
    for (const auto& c : q.choices) line += " " + traceQuoted(c.label);
    ASSERT_TRUE(gate().answer(true));
    EXPECT_EQ(below().opened, (std::vector<std::string>{"https://example.org/"}));
    // The order counts: the question, the right answer, and only then the opening, which the
    // traced opener underneath writes.
    EXPECT_EQ(trace(), (std::vector<std::string>{line, "0 url gate right", "0 url opened https://example.org/"}));
}

TEST_F(GateTest, AnythingElseClosesTheGateAndOpensNothing) {
    struct Case {
        const char* what;
        std::function<void(ModalQuestions&, UrlGate&)> act;
        std::string end;
    };
    const Case cases[] = {
        {"a wrong number", [](ModalQuestions&, UrlGate& g) { g.answer(false); }, "wrong"},
        {"the back key", [](ModalQuestions& q, UrlGate&) { q.backKey(); }, "0 url gate closed"},
        {"Enter", [](ModalQuestions& q, UrlGate&) { q.enterKey(); }, ""},
        {"a click outside", [](ModalQuestions& q, UrlGate&) { q.press(kOutside); q.release(kOutside); }, "0 url gate closed"},
    };
    for (const auto& c : cases) {
        h_.runtime().trace().clear();
        ASSERT_TRUE(h_.runtime().services().urls->open("https://example.org/"));
        c.act(host_, gate());
        const auto lines = trace();
        ASSERT_GE(lines.size(), 1u);
        if (c.end.empty()) {
            // Enter leaves the gate up, so the row closes it by hand; otherwise the next row would
            // start with this question still showing.
            EXPECT_TRUE(host_.isUp()) << c.what << ": Enter answers no gate";
            host_.close();
        } else if (c.end == "wrong") {
            // The line goes on with the number that was picked, which depends on the sum, so only
            // its beginning is compared.
            ASSERT_EQ(lines.size(), 2u) << c.what;
            EXPECT_TRUE(lines[1].starts_with("0 url gate wrong \"")) << lines[1];
        } else {
            EXPECT_EQ(lines.back(), c.end) << c.what;
        }
        EXPECT_FALSE(host_.isUp()) << c.what;
    }
    // Checked once after all rows: they share one recorder, so a page opened by any of them would
    // still show here.
    EXPECT_TRUE(below().opened.empty());
}

TEST_F(GateTest, AnAddressThePlatformWouldRefuseGetsNoGate) {
    // The recorder is told to refuse, and the address also fails the gate's own test. The call
    // therefore goes straight through, and the trace holds the refusal without a gate line before
    // it.
    below().accept = false;
    EXPECT_FALSE(h_.runtime().services().urls->open("file:///etc/passwd"));
    EXPECT_FALSE(host_.isUp());
    EXPECT_EQ(trace(), (std::vector<std::string>{"0 url refused file:///etc/passwd"}));
    EXPECT_FALSE(gate().answer(true)) << "no gate is up";
}

TEST_F(GateTest, TheSameSeedAsksTheSameSumsAndALateAnswerOpensNothing) {
    std::vector<std::string> asked;
    for (int i = 0; i < 3; ++i) {
        // Each opening draws a new sum, so the three titles are three steps of one random
        // sequence, which the second gate has to repeat step by step.
        gate().open("https://example.org/");
        asked.push_back(host_.current()->title);
        host_.close();
    }
    ModalQuestions otherHost;
    UrlGate again(std::make_unique<RecordingUrlOpener>(), otherHost, h_.runtime().trace(), 5);
    for (const auto& title : asked) {
        again.open("https://example.org/");
        EXPECT_EQ(otherHost.current()->title, title);
        otherHost.close();
    }
    // A gate gone while its question is up: the answer reaches nothing.
    {
        UrlGate gone(std::make_unique<RecordingUrlOpener>(), otherHost, h_.runtime().trace(), 5);
        gone.open("https://example.org/");
    }
    // Drops the line written when the gone gate put up its question, so anything found below must
    // come from the answer.
    h_.runtime().trace().clear();
    EXPECT_TRUE(otherHost.choose(otherHost.currentTicket(), 0));
    EXPECT_TRUE(trace().empty()) << "nothing of the gone gate's is told";
}

TEST(HeldFrames, TheStageHeldBehindAQuestionCountsFramesAndSoundTimeOnly) {
    testing::Harness h;
    Runtime& rt = h.runtime();
    // Replaced before play() is called, since the handle below has to belong to this mixer.
    rt.services().sound = std::make_unique<HeadlessSoundMixer>();  // every sound plays 1 s
    auto obj = std::make_shared<Shape>();
    h.stage().addChild(obj);
    auto tween = std::make_shared<Tween>(obj, TweenProperty::X, ease::regularOut, 0, 100, 1.0);
    tween->start();
    int enterFrames = 0;
    h.stage().addEventListener(EventType::EnterFrame, [&](Event&) { ++enterFrames; });
    auto timer = std::make_shared<Timer>(80, 0);
    int ticks = 0;
    timer->onTimer = [&] { ++ticks; };
    timer->start();
    int notices = 0;
    const ChannelHandle music = rt.sound().play("music", 1, 1);

    // Posted before the held frames, so it has 30 chances to be delivered too early.
    rt.post([&] { ++notices; });
    const double clock = rt.timeMs();
    for (int i = 0; i < 30; ++i) rt.runHeldFrame();
    EXPECT_EQ(rt.frameCount(), 30u);
    // Compared exactly although it is a double: the clock must not move at all, not merely very
    // little.
    EXPECT_EQ(rt.timeMs(), clock) << "the frame clock stands";
    EXPECT_EQ(obj->x(), 0);
    EXPECT_EQ(enterFrames, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(notices, 0) << "notices wait for the stage";
    EXPECT_FALSE(rt.sound().isPlaying(music)) << "a sound ends in its time behind the question";

    // One ordinary frame delivers the waiting notice once, sends one EnterFrame and moves the
    // tween, so holding the stage has delayed them and lost nothing.
    rt.runFrame();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(enterFrames, 1);
    EXPECT_GT(obj->x(), 0);
}

}  // namespace
}  // namespace rt

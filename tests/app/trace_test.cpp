// The trace: the traced services' lines and the printed line format.
#include "runtime/services/HeadlessServices.h"
#include "runtime/services/TracedServices.h"
#include "runtime/services/TracedText.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Keeps the trace's own order, so comparing the result with a list checks the order of the lines
// as well as their text.
std::vector<std::string> printed(const Trace& trace) {
    std::vector<std::string> out;
    for (const auto& l : trace.lines()) out.push_back(formatTraceLine(l));
    return out;
}

// Every call goes through the traced services, and the list at the end is what they must have
// written. The number that opens each line is the frame: 0 before the three frames run, 3 for all
// that follows.
TEST(Trace, TheTracedServicesWriteWhatTheAppAskedFor) {
    testing::Harness h;
    h.classes().addSound({"click", "", ToneDef{.notes = {880}, .noteSeconds = 0.04}, "test"});
    h.classes().addSound({"tune", "", ToneDef{.notes = {440, 550}, .noteSeconds = 1}, "test"});
    installTracedServices(h.runtime());
    // Were the services wrapped twice, each call below would write its line twice and the
    // comparison would fail.
    installTracedServices(h.runtime());  // a second call wraps nothing again
    auto& s = h.runtime().services();
    auto& recorder = dynamic_cast<RecordingUrlOpener&>(untraced(*s.urls));

    // The trace prints the last argument before the middle one: this call becomes "click 1.5 1".
    const ChannelHandle click = s.sound->play("click", 1, 1.5);
    h.frames(3);  // the click has ended
    const ChannelHandle tune = s.sound->play("tune", 9999, 0.4);
    // 1/6 is 0.16666..., which the trace rounds to 0.1667.
    s.sound->setVolume(tune, 1.0 / 6);
    s.sound->stop(click);  // an ended sound's handle: still the app's call
    EXPECT_TRUE(s.sound->isPlaying(tune));
    // A name that was never registered gives no channel, but it still leaves a "failed" line.
    EXPECT_EQ(s.sound->play("nothing", 1, 1), kNoChannel);
    s.sound->stopAll();
    s.sound->stop(tune);  // already stopped by stopAll: nothing to say
    s.sound->stop(kNoChannel);
    // A refused address is traced as refused, yet the recorder counts it too, which is why two are
    // expected in opened at the end. The address with a space is printed in quotes, the other one
    // bare.
    recorder.accept = false;
    EXPECT_FALSE(s.urls->open("https://example.org/a b"));
    recorder.accept = true;
    EXPECT_TRUE(s.urls->open("https://example.org/"));
    s.analytics->createTracker("UA-1");
    s.analytics->trackScreen("Fennimar2");
    s.lifecycle->keepAwake(true);
    // Dialog texts are quoted even when they are empty or a single word, and quotes and line
    // breaks inside them are escaped. The null callback means that an answer, a close and a
    // failure must each work with nobody listening.
    s.dialog->show("Quit \"now\"?", "Line one\nline two", {"Yes", "No"}, nullptr);
    auto& dialog = dynamic_cast<ScriptedDialog&>(untraced(*s.dialog));
    EXPECT_TRUE(dialog.answer("Yes"));
    s.dialog->show("Again?", "", {"Yes"}, nullptr);
    EXPECT_TRUE(dialog.close());
    s.dialog->show("Again?", "", {"Yes"}, nullptr);
    EXPECT_TRUE(dialog.fail("no display"));
    s.lifecycle->quit();
    // Emitted text gets no quotes, but its line break and tab are escaped, so one entry stays one
    // printed line.
    h.runtime().trace().emit("debug", "two\nlines\tand a tab");

    // The whole list is compared, so a line too many fails as well: neither stop after stopAll may
    // show up between "stopall" and the refused address.
    EXPECT_EQ(printed(h.runtime().trace()), (std::vector<std::string>{
                                                "0 sound play click 1.5 1",
                                                "3 sound play tune 0.4 9999",
                                                "3 sound volume tune 0.1667",
                                                "3 sound stop click",
                                                "3 sound failed nothing",
                                                "3 sound stopall",
                                                "3 url refused \"https://example.org/a b\"",
                                                "3 url opened https://example.org/",
                                                "3 tracker UA-1",
                                                "3 analytics Fennimar2",
                                                "3 keepawake on",
                                                "3 dialog shown \"Quit \\\"now\\\"?\" \"Line one\\nline two\" \"Yes\" \"No\"",
                                                "3 dialog answered \"Yes\"",
                                                "3 dialog shown \"Again?\" \"\" \"Yes\"",
                                                "3 dialog closed",
                                                "3 dialog shown \"Again?\" \"\" \"Yes\"",
                                                "3 dialog failed \"no display\"",
                                                "3 quit",
                                                "3 debug two\\nlines\\tand a tab",
                                            }));
    // The services below still did the work.
    EXPECT_EQ(recorder.opened.size(), 2u);
    EXPECT_TRUE(dynamic_cast<RecordingLifecycle&>(untraced(*s.lifecycle)).awake);
    // Asked through the wrapper, so this also checks that the question is passed down to the
    // service below.
    EXPECT_TRUE(s.lifecycle->quitRequested());
}

TEST(Trace, NumbersAreShortAndStable) {
    struct Case {
        double value;
        const char* text;
    };
    // Four decimals at most, without trailing zeros: 1/3 gives 0.3333, and -0.00001 rounds to zero
    // and must lose its minus sign too.
    for (const auto& c : {Case{1, "1"}, Case{0.5, "0.5"}, Case{1.0 / 3, "0.3333"}, Case{-0.00001, "0"},
                          Case{6, "6"}, Case{123.45, "123.45"}, Case{-2.5, "-2.5"},
                          // Integers stay integers; past what four decimals show, the shortest form.
                          Case{123456789012345, "123456789012345"}, Case{1e300, "1e300"}, Case{-1.5e20, "-1.5e20"},
                          Case{1.7976931348623157e308, "1.7976931348623157e308"}})
        EXPECT_EQ(traceNumber(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace rt

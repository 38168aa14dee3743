// The sound switches kept across screens and the tomato screens' hover sound.

#include "frame/brisvane/Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/display/MovieClip.h"
#include "tests/frame/screens_support.h"

#include <gtest/gtest.h>

#include <string>

namespace fennimar::testing {
namespace {

template <class Doc>
int switchFrame(Doc& doc, const char* which) {
    auto screen = std::dynamic_pointer_cast<rt::MovieClip>(doc.getChildAt(0));
    auto sw = screen ? screen->template findChild<rt::MovieClip>(which) : nullptr;
    return sw ? sw->currentFrame() : 0;
}

std::string lastVolume(rt::testing::Harness& h, const std::string& channel) {
    auto lines = h.runtime().trace().details("volume");
    for (auto it = lines.rbegin(); it != lines.rend(); ++it)
        if (it->rfind(channel, 0) == 0) return *it;
    return "";
}

template <class Doc>
void switchesAreKeptAcrossScreens(const std::string& game, int musicOn, int effectsOn) {
    SCOPED_TRACE(game);
    GameWorld<Doc> w(game);
    auto& doc = *w.doc();
    const std::string welcomeMusic = "WelcomeSound_" + game;

    // Music off on the Welcome screen: silent, still playing.
    ASSERT_TRUE(w.h.tap("s1"));
    EXPECT_TRUE(Doc::musicOff);
    EXPECT_EQ(switchFrame(doc, "soundBn"), 2);
    EXPECT_EQ(lastVolume(w.h, "music"), "music 0");
    EXPECT_TRUE(playing(w.h, welcomeMusic));

    // The next screen's switch shows it and applies it again.
    w.h.runtime().trace().clear();
    ASSERT_TRUE(w.h.tap("BtnInstruction"));
    EXPECT_EQ(switchFrame(doc, "soundBn"), 2);
    EXPECT_EQ(lastVolume(w.h, "music"), "music 0");
    EXPECT_EQ(lastVolume(w.h, "effects"), "effects " + std::to_string(effectsOn));

    // Effects off there; on again and music on again.
    ASSERT_TRUE(w.h.tap("s3"));
    EXPECT_TRUE(Doc::soundOff);
    EXPECT_EQ(switchFrame(doc, "soundBnEffects"), 2);
    EXPECT_EQ(lastVolume(w.h, "effects"), "effects 0");
    ASSERT_TRUE(w.h.tap("s2"));
    EXPECT_FALSE(Doc::musicOff);
    EXPECT_EQ(lastVolume(w.h, "music"), "music " + std::to_string(musicOn));

    // Back on the Welcome: music on, effects still off; an effect started
    // now plays, silently.
    w.h.sound().clearCalls();
    ASSERT_TRUE(w.h.tap("BtnBack"));
    EXPECT_EQ(switchFrame(doc, "soundBn"), 1);
    EXPECT_EQ(switchFrame(doc, "soundBnEffects"), 2);
    int silentClicks = 0;
    for (const auto& c : w.h.sound().calls())
        if (c.op == "play" && (c.sound.find("Click") == 0 || c.sound.find("Selection") == 0) && c.volume == 0.0)
            ++silentClicks;
    EXPECT_EQ(silentClicks, 1);
    ASSERT_TRUE(w.h.tap("s4"));
    EXPECT_FALSE(Doc::soundOff);
    EXPECT_EQ(lastVolume(w.h, "effects"), "effects " + std::to_string(effectsOn));

    // An unload turns both back on for the next load.
    ASSERT_TRUE(w.h.tap("s1"));
    ASSERT_TRUE(w.h.tap("s3"));
    w.host->unload();
    w.host->load(game);
    EXPECT_FALSE(Doc::musicOff);
    EXPECT_FALSE(Doc::soundOff);
    EXPECT_EQ(switchFrame(*w.doc(), "soundBn"), 1);
    EXPECT_EQ(switchFrame(*w.doc(), "soundBnEffects"), 1);
}

TEST(ScreenSound, SwitchesAreKeptAcrossScreensUntilTheGameIsUnloaded) {
    switchesAreKeptAcrossScreens<Brisvane>("Brisvane", 40, 100);
    switchesAreKeptAcrossScreens<Kelvarn>("Kelvarn", 60, 80);
}

// Pointer paths over a tomato screen and how often the hover sound started.
TEST(ScreenSound, TheHoverSoundPlaysOncePerPassFromTheBackgroundOntoAButton) {
    struct Screen {
        const char* open;
        const char* button;
    };
    for (const Screen& s : {Screen{"Welcome", "BtnMoreGame"}, Screen{"Instruction", "BtnBack"},
                            Screen{"Tutorial", "btnStart"}, Screen{"YouWin", "BtnAddGame"}}) {
        SCOPED_TRACE(s.open);
        GameWorld<Brisvane> w("Brisvane");
        auto& doc = *w.doc();
        const std::string open = s.open;
        if (open == "Instruction") doc.createInstruction();
        if (open == "Tutorial") doc.createTutorial();
        if (open == "YouWin") {
            doc.createTutorial();
            doc.createYouWin();
        }
        auto button = rt::findTapTarget(w.h.runtime(), s.button);
        ASSERT_TRUE(button);
        const rt::Point on = button->point, alsoOn{on.x + 2, on.y + 1}, off{30, 200};
        ASSERT_EQ(w.h.runtime().pick(off.x, off.y).get(), doc.getChildAt(0).get());
        struct Move {
            rt::Point at;
            int started;
            bool heard;
        };
        const Move path[] = {
            {off, 0, false},     // about the background: nothing
            {on, 1, true},       // onto the button: once
            {alsoOn, 1, true},   // on the button: nothing more
            {off, 1, true},      // leaving the button does not cut it short
            {{34, 210}, 1, true},
            {on, 2, true},       // onto it again: again
        };
        w.h.sound().clearCalls();
        for (const auto& m : path) {
            w.h.move(m.at.x, m.at.y);
            EXPECT_EQ(starts(w.h, "MouseOver_Brisvane"), m.started) << m.at.x << "," << m.at.y;
            EXPECT_EQ(playing(w.h, "MouseOver_Brisvane"), m.heard) << m.at.x << "," << m.at.y;
        }
    }
}

TEST(ScreenSound, GardeningScreensPlayNoHoverSound) {
    GameWorld<Kelvarn> w("Kelvarn");
    auto button = rt::findTapTarget(w.h.runtime(), "BtnPlay");
    ASSERT_TRUE(button);
    w.h.sound().clearCalls();
    w.h.move(400, 300);
    w.h.move(button->point.x, button->point.y);
    w.h.move(400, 300);
    EXPECT_TRUE(w.h.sound().calls().empty());
}

}  // namespace
}  // namespace fennimar::testing

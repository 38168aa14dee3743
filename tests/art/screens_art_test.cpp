// The screens around the levels: every element of every screen of both
// games, the pause overlay's too, lies on the stage, and the shell's debug
// text is written but never seen by a child.

#include "app/Registry.h"
#include "frame/FrameClasses.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "links/LogoClips.h"
#include "runtime/display/Container.h"
#include "runtime/display/TextField.h"
#include "runtime/input/Locate.h"
#include "runtime/movie/MovieLoader.h"
#include "shell/SWCClass.h"
#include "shell/ShellSettings.h"
#include "tests/art/ArtChecks.h"
#include "tests/frame/screens_support.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace fennimar::testing {
namespace {

// Every drawn part of `obj` that reaches off the stage; the hand cursors,
// which follow the pointer and rest off the stage, aside.
void offStage(const rt::DisplayObject& obj, const std::string& where, std::set<std::string>& faults) {
    if (!obj.visible() || !(obj.alpha() > 0)) return;
    if (obj.name() == "bighand" || obj.name() == "bigHand") return;
    if (const auto* c = obj.asContainer()) {
        for (const auto& child : c->children())
            if (child) offStage(*child, where, faults);
        return;
    }
    const rt::Rect b = art::drawnBounds(obj);
    if (b.isEmpty()) return;
    if (art::runsOffStage(b)) {
        const std::string name = obj.name().empty() ? "a part of " + (obj.parent() ? obj.parent()->name() : std::string()) : obj.name();
        faults.insert(where + ": " + art::describe(name, b) + " runs off the stage");
    }
}

TEST(ScreensArt, EveryElementOfEveryScreenLiesOnTheStage) {
    std::set<std::string> faults;
    for (const std::string game : {"Brisvane", "Kelvarn"}) {
        rt::testing::Harness h;
        loadGameArt(h, game);
        for (const std::string screen :
             {"Welcome_", "Instruction_", "CreditScreen_", "Tutorial_", "YouWin_", "YouLose_", "PauseScreen_"}) {
            auto clip = std::dynamic_pointer_cast<rt::MovieClip>(h.classes().create(screen + game));
            ASSERT_TRUE(clip) << screen << game;
            h.stage().addChild(clip);
            h.runtime().flush();
            for (int f = 1; f <= clip->totalFrames(); ++f) {
                clip->gotoAndStop(f);
                h.runtime().flush();
                // Through the first second of each frame's animations.
                for (int t = 0; t < 25; t += 6) {
                    offStage(*clip, screen + game + " frame " + std::to_string(f), faults);
                    h.frames(6);
                }
            }
            h.stage().removeChild(clip.get());
        }
    }
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

// Pirrin on the screens around the levels is the heroine of the levels: one
// of her shared bodies and one of her faces.
TEST(ScreensArt, PirrinOnTheScreensIsTheOneHeroine) {
    struct Case {
        const char* game;
        const char* screen;
        const char* heroine;
    };
    const Case cases[] = {{"Brisvane", "Welcome_Brisvane", "wel"}, {"Brisvane", "YouWin_Brisvane", "winMc"},
                          {"Kelvarn", "YouWin_Kelvarn", "pirrin"}, {"Kelvarn", "YouLose_Kelvarn", "pirrin"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        rt::testing::Harness h;
        loadGameArt(h, c.game);
        auto screen = std::dynamic_pointer_cast<rt::MovieClip>(h.classes().create(c.screen));
        ASSERT_TRUE(screen);
        h.stage().addChild(screen);
        h.runtime().flush();
        h.frames(3);
        const auto found = rt::findVisibleByName(*screen, c.heroine);
        ASSERT_EQ(found.size(), 1u) << c.heroine;
        EXPECT_EQ(art::shownClips(*found[0], "HeroineBody_"), 1);
        EXPECT_EQ(art::shownClips(*found[0], "HeroineFace_"), 1);
        h.stage().removeChild(screen.get());
    }
}

// The shell writes its debug text as it always has (the index of a tap,
// the file it loads), but the field never shows on the stage.
TEST(ScreensArt, TheShellsDebugTextIsWrittenButNeverSeen) {
    resetShellSettings();
    rt::testing::Harness h;
    app::registerAllClasses(h.classes());
    std::string error;
    auto shell = std::dynamic_pointer_cast<SWCClass>(rt::startDocument(h.runtime(), "shell.json", &error));
    ASSERT_TRUE(shell) << error;
    h.frames(160);
    ASSERT_TRUE(h.tap("start2"));
    h.click(400, 470);  // the picker, off its thumbnails
    EXPECT_EQ(shell->debugText(), "-1");
    auto field = shell->findChild<rt::TextField>("gtext");
    ASSERT_TRUE(field);
    const rt::Rect b = field->getBounds(nullptr);
    const bool seen = rt::visibleInTree(*field) && field->alpha() > 0 && art::overlap(b, art::kStage);
    EXPECT_FALSE(seen) << art::describe("gtext", b);
    Brisvane::resetGameWideState();
    Kelvarn::resetGameWideState();
}

}  // namespace
}  // namespace fennimar::testing

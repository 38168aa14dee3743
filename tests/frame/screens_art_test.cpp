// What the code relies on in both games' art: every sound of the sound
// tables, a full-stage background under every screen, and no element named
// like something the shell acts on.

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "links/URLHandler_Kelvarn.h"
#include "runtime/input/Locate.h"
#include "runtime/movie/MovieLoader.h"
#include "tests/frame/screens_support.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace fennimar::testing {
namespace {

template <class Controller>
void everySoundIsInTheLibrary(const std::string& game) {
    SCOPED_TRACE(game);
    rt::testing::Harness h;
    registerFrameClasses(h.classes());
    registerLinksClasses(h.classes());
    h.loadMovie(game);
    for (int id = 0; id < Controller::kMusicCount; ++id)
        EXPECT_NE(h.classes().sound(Controller::createMusicObject(id)->librarySound), nullptr) << "music " << id;
    for (int id = 0; id < Controller::kSoundCount; ++id)
        EXPECT_NE(h.classes().sound(Controller::createSoundObject(id)->librarySound), nullptr) << "effect " << id;

    // The elements of the game's art, none named like a shell control.
    const std::set<std::string> shellNames{"Brisvane", "Kelvarn", "btn_back", "btn_settings", "btn_settingclose",
                                           "btn_creditclose", "btn_credits", "btn_exit"};
    const auto* movie = h.runtime().loader().lastMovie();
    ASSERT_NE(movie, nullptr);
    for (const auto& symbol : movie->symbols)
        for (const auto& p : symbol->placements) EXPECT_EQ(shellNames.count(p.name), 0U) << symbol->name << ": " << p.name;

    // Every screen covers the stage: a press anywhere lands on it.
    for (const std::string screen : {"Welcome_", "Instruction_", "CreditScreen_", "Tutorial_", "YouWin_", "YouLose_"}) {
        auto obj = h.classes().create(screen + game);
        auto* clip = dynamic_cast<rt::Container*>(obj.get());
        ASSERT_NE(clip, nullptr) << screen;
        h.stage().addChild(obj);
        for (const rt::Point p : {rt::Point{1, 1}, rt::Point{799, 1}, rt::Point{1, 479}, rt::Point{799, 479}, rt::Point{400, 240}}) {
            auto target = h.runtime().pick(p.x, p.y);
            EXPECT_TRUE(target && clip->contains(target.get())) << screen << " at " << p.x << "," << p.y;
        }
        h.stage().removeChild(obj.get());
    }
}

TEST(ScreenArt, EachGamesArtHasWhatItsCodeNames) {
    Brisvane::resetGameWideState();
    everySoundIsInTheLibrary<SoundController_Brisvane>("Brisvane");
    Kelvarn::resetGameWideState();
    everySoundIsInTheLibrary<SoundController_Kelvarn>("Kelvarn");
}

// The logo clips stand on the screens, each reachable by a press: the
// gardening portal logo and link open their pages, the maker logo is one
// target that opens nothing.
TEST(ScreenArt, TheLogoClipsStandOnTheScreens) {
    struct Case {
        const char* game;
        const char* screen;
        const char* symbol;
        const char* instance;
        const char* tapped;  // the part a tap goes to
        bool opens;
    };
    const Case cases[] = {
        {"Kelvarn", "Tutorial_Kelvarn", "QVLogo_121", "portalLogo", "btnLogo", true},
        {"Kelvarn", "Welcome_Kelvarn", "linkk_291", "portalLink", "portalLink", true},
        {"Brisvane", "Welcome_Brisvane", "Marrowfen_26", "makerLogo", "makerLogo", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        rt::testing::Harness h;
        loadGameArt(h, c.game);
        URLHandler_Kelvarn::setPortal("GP");
        auto screen = std::dynamic_pointer_cast<rt::Container>(h.classes().create(c.screen));
        ASSERT_TRUE(screen);
        h.stage().addChild(screen);
        h.runtime().flush();
        h.frames(2);
        const auto logos = rt::findVisibleByName(*screen, c.instance);
        ASSERT_EQ(logos.size(), 1u);
        auto logo = std::dynamic_pointer_cast<rt::MovieClip>(logos[0]);
        ASSERT_TRUE(logo);
        EXPECT_EQ(logo->symbolName(), c.symbol);
        const auto target = rt::findTapTarget(h.runtime(), c.tapped);
        ASSERT_TRUE(target) << "a press reaches " << c.tapped;
        EXPECT_TRUE(target->object == logo || logo->contains(target->object.get()));
        h.click(target->point.x, target->point.y);
        EXPECT_EQ(h.urls().opened.size(), c.opens ? 1u : 0u);
        h.stage().removeChild(screen.get());
    }
}

}  // namespace
}  // namespace fennimar::testing

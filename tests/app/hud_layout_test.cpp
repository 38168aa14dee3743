// The HUD of every level scene of both games, played in the real shell: the
// score, the clock and the buttons stay clear of the shell's back button and
// of each other, in play and under the pause overlay.
#include "app/Registry.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/display/Container.h"
#include "runtime/movie/MovieLoader.h"
#include "shell/SWCClass.h"
#include "shell/ShellSettings.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fennimar {
namespace {

// What a level scene shows of the game around the play: its score (text and
// bar), clock, level number and buttons, by the names the game code uses.
const std::vector<std::string> kHud = {"scoreText", "txtTime", "levelText", "gameBar", "btnPause",
                                       "soundPannel", "soundBn", "soundBnEffects", "circleLogo"};
// The pause overlay's own controls.
const std::vector<std::string> kPauseControls = {"btnPlay", "dellamoor", "circleLogo"};
// A panel that the switches sit on by design.
const std::set<std::pair<std::string, std::string>> kNested = {{"soundPannel", "soundBn"},
                                                               {"soundPannel", "soundBnEffects"}};

struct Item {
    std::string name;
    rt::Rect box;  // on the stage
};

std::string describe(const Item& i) {
    std::ostringstream o;
    o << i.name << " [" << i.box.x << ", " << i.box.y << " " << i.box.width << " x " << i.box.height << "]";
    return o.str();
}

bool overlap(const rt::Rect& a, const rt::Rect& b) {
    const rt::Rect both = a.intersected(b);
    return both.width > 0.5 && both.height > 0.5;  // touching is fine
}

// The visible direct children of `parent` of these names, with what they draw.
std::vector<Item> itemsOf(const rt::DisplayObject* parent, const std::vector<std::string>& names) {
    std::vector<Item> out;
    const auto* c = parent ? parent->asContainer() : nullptr;
    if (!c) return out;
    for (const auto& child : c->children()) {
        if (!child || !child->visible() || !(child->alpha() > 0)) continue;
        if (std::find(names.begin(), names.end(), child->name()) == names.end()) continue;
        const rt::Rect box = child->getBounds(nullptr);
        if (!box.isEmpty()) out.push_back({child->name(), box});
    }
    return out;
}

class HudLayout : public ::testing::Test {
protected:
    HudLayout() {
        resetShellSettings();
        app::registerAllClasses(h.classes());
        std::string error;
        shell = std::dynamic_pointer_cast<SWCClass>(rt::startDocument(h.runtime(), "shell.json", &error));
        EXPECT_TRUE(shell) << error;
        h.frames(160);
        EXPECT_TRUE(h.tap("start2"));
    }
    ~HudLayout() override {
        Brisvane::resetGameWideState();
        Kelvarn::resetGameWideState();
    }

    rt::testing::Harness h;
    std::shared_ptr<SWCClass> shell;
};

TEST_F(HudLayout, ScoreClockAndButtonsKeepClearOfTheBackButtonAndOfEachOther) {
    auto back = h.find("btn_back");
    ASSERT_TRUE(back);
    const Item backButton{"the back button", back->getBounds(nullptr)};
    EXPECT_NEAR(backButton.box.x, 12, 2) << describe(backButton);
    EXPECT_NEAR(backButton.box.y, 12, 2) << describe(backButton);

    for (const auto& [game, levels] : {std::pair{std::string("Brisvane"), 6}, std::pair{std::string("Kelvarn"), 4}}) {
        for (int level = 1; level <= levels; ++level) {
            const std::string where = game + " level " + std::to_string(level);
            SCOPED_TRACE(where);
            ASSERT_TRUE(h.tap(game));
            h.frames(1);
            if (game == "Brisvane") Brisvane::currentLevel = level;
            else Kelvarn::currentLevel = level;
            ASSERT_TRUE(h.tap("BtnPlay"));
            h.frames(1);
            ASSERT_TRUE(h.tap("btnStart"));
            h.frames(40);

            const std::vector<Item> hud = itemsOf(h.find("step").get(), kHud);
            EXPECT_TRUE(std::any_of(hud.begin(), hud.end(), [](const Item& i) { return i.name == "btnPause"; }));
            for (std::size_t i = 0; i < hud.size(); ++i) {
                EXPECT_FALSE(overlap(hud[i].box, backButton.box))
                    << describe(hud[i]) << " lies under " << describe(backButton);
                for (std::size_t j = i + 1; j < hud.size(); ++j) {
                    if (kNested.count({hud[i].name, hud[j].name}) || kNested.count({hud[j].name, hud[i].name})) continue;
                    EXPECT_FALSE(overlap(hud[i].box, hud[j].box)) << describe(hud[i]) << " overlaps " << describe(hud[j]);
                }
            }

            // Paused: the overlay's controls cover neither the back button nor
            // the HUD that shows through the veil.
            ASSERT_TRUE(h.tap("btnPause"));
            h.frames(5);
            for (const Item& control : itemsOf(h.find("pauseScreen").get(), kPauseControls)) {
                EXPECT_FALSE(overlap(control.box, backButton.box))
                    << "paused: " << describe(control) << " lies under " << describe(backButton);
                for (const Item& item : hud) {
                    if (item.name == control.name) continue;  // the overlay's own copy of it
                    EXPECT_FALSE(overlap(control.box, item.box))
                        << "paused: " << describe(control) << " covers " << describe(item);
                }
            }
            EXPECT_TRUE(h.runtime().keyDown(rt::Key::Back));
            h.frames(5);
        }
    }
}

}  // namespace
}  // namespace fennimar

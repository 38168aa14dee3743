#pragma once

// A small world for the frame's document classes: a strict headless runtime
// with the frame's classes, the level fixture and a game movie loaded, a
// stand-in shell clip that records what the game asks of it, and the game
// started in it.

#include "frame/FrameClasses.h"
#include "frame/common/GameHost.h"
#include "links/LogoClips.h"
#include "tests/frame/level_fixture.h"
#include "runtime/movie/MovieFormat.h"
#include "runtime/display/MovieClip.h"
#include "tests/support/Harness.h"
#include "tests/support/Symbols.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fennimar::testing {

// The shell as far as a game sees it: a clip that offers the host calls and
// records them. Like the shell it listens for focus notices before the game
// does and pauses the game on deactivation.
class StandInHost : public rt::MovieClip, public GameHost {
public:
    StandInHost() { setName("host"); }

    void showPopup() override { calls.push_back("showPopup"); }
    bool isRewardAvailable() override {
        calls.push_back("isRewardAvailable");
        return rewardAvailable;
    }
    void getFree() override {
        calls.push_back("getFree");
        if (auto* doc = game()) doc->pauseGame();
    }
    void backBtn_Press() override {
        calls.push_back("backBtn_Press");
        unload();
    }
    void trackScreen(const std::string& name) override { calls.push_back("trackScreen " + name); }

    // The shell's own focus handlers, registered before the game's.
    void listenForFocus(rt::Stage& stage) {
        std::weak_ptr<const void> owner = weak_from_this();
        stage.addEventListener(rt::EventType::Activate, [this](rt::Event&) { calls.push_back("shell activate"); }, owner);
        stage.addEventListener(rt::EventType::Deactivate, [this](rt::Event&) {
            calls.push_back("shell deactivate");
            if (auto* doc = game()) doc->pauseGame();
        }, owner);
    }

    // Creates the game by name off the stage, adds it and starts it, as the
    // shell does.
    std::shared_ptr<rt::MovieClip> load(const std::string& gameName) {
        auto obj = rt::Runtime::current()->classes().create(gameName);
        loaded = std::dynamic_pointer_cast<rt::MovieClip>(obj);
        if (!loaded) return nullptr;
        addChild(loaded);
        if (auto* doc = game()) {
            doc->setPortal("GP");
            doc->Main();
        }
        return loaded;
    }
    // Unloads the game as the shell does.
    void unload() {
        auto held = loaded;
        if (!held) return;
        if (auto* doc = dynamic_cast<GameDocument*>(held.get())) {
            doc->clearGraphics();
            doc->resetAll();
        }
        removeChild(held.get());
        loaded.reset();
    }
    [[nodiscard]] GameDocument* game() const { return dynamic_cast<GameDocument*>(loaded.get()); }
    [[nodiscard]] int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }

    std::vector<std::string> calls;
    bool rewardAvailable = false;
    std::shared_ptr<rt::MovieClip> loaded;
};

// Plain art for the screens and shared level clips that the movie does not
// define (yet): a full-stage background, the controls by name, the frames and
// labels the frame code relies on, and the stops of their frame scripts.
inline void stubMissingArt(rt::ClassSpace& classes, const std::set<std::string>& defined) {
    using rt::testing::SymbolBuilder;
    auto missing = [&](const std::string& n) { return defined.count(n) == 0 && !classes.hasClass(n); };
    auto stopEvery = [&](const std::string& n, int frames) {
        for (int f = 1; f <= frames; ++f) classes.registerScript(n, f, [](rt::MovieClip& c) { c.stop(); });
    };
    auto screen = [&](const std::string& n, int frames, std::vector<std::string> controls) {
        if (!missing(n)) return;
        SymbolBuilder b(n, frames);
        b.rect("bg", {0, 0, 800, 480}, 1, frames, 0xEEEEEE);
        double x = 10;
        for (const auto& c : controls) {
            b.rect(c, {x, 400, 70, 60}, 1, frames, 0x3366CC);
            x += 80;
        }
        b.add();
        stopEvery(n, frames);
    };
    for (const std::string g : {"Brisvane", "Kelvarn"}) {
        screen("Welcome_" + g, 2, {"BtnPlay", "BtnInstruction", "BtnCredit"});
        screen("Instruction_" + g, 1, {"BtnBack"});
        screen("CreditScreen_" + g, 1, {"BtnBack"});
        screen("Tutorial_" + g, g == "Brisvane" ? 6 : 4, {"btnStart"});
        screen("YouWin_" + g, 2, {"BtnPlayAgain"});
        screen("YouLose_" + g, 2, {"BtnPlayAgain"});
    }
    auto clip = [&](const std::string& n, int frames, rt::Rect box) {
        if (!missing(n)) return;
        SymbolBuilder(n, frames).rect("face", box, 1, frames, 0x999999).add();
        stopEvery(n, frames);
    };
    clip("QVLogo_Brisvane", 1, {0, 0, 60, 60});
    clip("Mc_pausebuttoncopy_426", 2, {0, 0, 60, 60});
    clip("Mc_pausebutton_73", 2, {0, 0, 60, 60});
    clip("bighandprog_4", 1, {0, 0, 30, 30});
    clip("bighandprognewOne_938", 1, {0, 0, 30, 30});
    clip("bighand_Kelvarn", 1, {0, 0, 30, 30});
    clip("SoundSymbol_Kelvarn", 2, {0, 0, 60, 60});
    clip("SoundSymbol1_Kelvarn", 2, {0, 0, 60, 60});
    clip("mySmiley_stub", 4, {0, 0, 40, 40});
    // The level-end boxes: nothing of them shows on frame 1; the tomato box
    // rests on frame 16 ("endLevel"), the gardening panel on 17.
    struct Box {
        std::string box, next, bonusText, nextLabel;
        int rest;
    };
    for (const Box& b : {Box{"Levelup_431", "levelupbtn_447", "bonusScore", "openlock", 16},
                         Box{"levelup_78", "levelupnext_78", "happyScore", "unlocked", 17}}) {
        if (!missing(b.box)) continue;
        SymbolBuilder(b.next, 3).label(3, b.nextLabel).rect("face", {0, 0, 120, 50}, 1, 3, 0x22AA22).add();
        stopEvery(b.next, 3);
        auto score = std::make_shared<rt::SymbolDef>();
        score->name = b.box + "_scoreBox";
        score->movie = "test";
        auto place = [](std::string name, rt::Placement::Kind kind, double x, double y) {
            rt::Placement p;
            p.kind = kind;
            p.name = std::move(name);
            p.keyframes.push_back({1, {.x = x, .y = y}});
            return p;
        };
        auto panel = place("panel", rt::Placement::Kind::Shape, 0, 0);
        panel.shapes.push_back(rt::Shape::rect({200, 100, 400, 280}, 0xFFFFCC));
        score->placements.push_back(panel);
        for (const std::string& t : {std::string("levelScore"), b.bonusText}) score->placements.push_back(place(t, rt::Placement::Kind::Text, 300, 150));
        auto smiley = place("mySmiley", rt::Placement::Kind::Symbol, 380, 200);
        smiley.symbol = "mySmiley_stub";
        score->placements.push_back(smiley);
        auto next = place("btnNext", rt::Placement::Kind::Symbol, 340, 300);
        next.symbol = b.next;
        next.mouseChildren = false;
        score->placements.push_back(next);
        classes.addSymbol(score);

        auto box = std::make_shared<rt::SymbolDef>();
        box->name = b.box;
        box->movie = "test";
        box->frameCount = b.rest;
        if (b.rest == 16) box->labels.push_back({16, "endLevel"});
        auto sb = place("scoreBox", rt::Placement::Kind::Symbol, 0, 0);
        sb.symbol = score->name;
        sb.lastFrame = b.rest;
        sb.keyframes[0].properties.visible = false;
        sb.keyframes.push_back({2, {}});
        box->placements.push_back(sb);
        classes.addSymbol(box);
        classes.registerScript(b.box, 1, [](rt::MovieClip& c) { c.stop(); });
        classes.registerScript(b.box, b.rest, [](rt::MovieClip& c) { c.stop(); });
    }
}

// The names of the symbols a movie file defines, read without loading it.
inline std::set<std::string> symbolsOf(const std::string& file) {
    rt::FolderSource source(FENNIMAR_CONTENT_DIR);
    rt::MovieParseOptions options;
    options.knownClass = [](std::string_view) { return true; };
    std::set<std::string> names;
    auto result = rt::parseMovie(source, file, options);
    if (result.movie)
        for (const auto& s : result.movie->symbols) names.insert(s->name);
    return names;
}

// A strict runtime with the frame's classes, the level fixture and
// `gameName`'s movie loaded, and a stand-in shell on the stage that has
// started the game.
template <class Doc>
struct GameWorld {
    explicit GameWorld(const std::string& gameName) {
        Doc::resetGameWideState();
        registerFrameClasses(h.classes());
        registerLevelFixture(h.classes());
        registerLinksClasses(h.classes());
        stubMissingArt(h.classes(), symbolsOf(gameName + ".json"));
        h.loadMovie(gameName);
        host = std::make_shared<StandInHost>();
        h.stage().addChild(host);
        host->listenForFocus(h.stage());
        host->load(gameName);
        h.runtime().flush();
    }
    ~GameWorld() { Doc::resetGameWideState(); }

    [[nodiscard]] Doc* doc() const { return dynamic_cast<Doc*>(host->loaded.get()); }

    rt::testing::Harness h;
    std::shared_ptr<StandInHost> host;
};

}  // namespace fennimar::testing

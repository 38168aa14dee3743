#pragma once

#include "frame/common/GameDocument.h"
#include "frame/common/GameHost.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/services/HeadlessAds.h"
#include "runtime/services/HeadlessOrientation.h"
#include "shell/RewardsAA.h"
#include "shell/SWCClass.h"
#include "shell/ShellSettings.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fennimar::testing {

// A game's document class as the shell sees it: it writes every call it gets
// into a log, and its Next does what a level's Next button does.
class StandInGame : public rt::MovieClip, public GameDocument {
public:
    StandInGame(const std::string& name, std::shared_ptr<std::vector<std::string>> log)
        : MovieClip(name), log_(std::move(log)) {}

    void setPortal(const std::string& code) override { note("setPortal " + code); }
    void Main() override {
        note(std::string("Main ") + (onStage() ? "on stage" : "off stage"));
        state_ = "menu";
        std::weak_ptr<StandInGame> weak = sharedAs<StandInGame>();
        stage()->addEventListener(rt::EventType::Deactivate, [this](rt::Event&) { note("own deactivate"); }, weak);
    }
    void pauseGame() override { note("pauseGame"); }
    void unpauseGame() override { note("unpauseGame"); }
    void unlockLevel() override { note("unlockLevel"); }
    void clearGraphics() override { note("clearGraphics"); }
    void resetAll() override { note("resetAll"); }
    [[nodiscard]] const std::string& gameState() const override { return state_; }

    // A level's Next button at its level-end box.
    void next() {
        GameHost* host = hostAbove(*this, 1);
        if (!host) return;
        if (host->isRewardAvailable()) {
            host->getFree();
        } else {
            host->showPopup();
            note("endLevel 1");
        }
    }

private:
    void note(const std::string& what) { log_->push_back(what); }
    std::shared_ptr<std::vector<std::string>> log_;
    std::string state_ = "menu";
};

// A content folder of its own for each test: the shell movie and a tiny
// movie for each game.
inline std::filesystem::path makeContentFolder() {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "fm-shell-XXXXXX").string();
    fs::path dir = mkdtemp(pattern.data());
    fs::copy_file(fs::path(FENNIMAR_CONTENT_DIR) / "shell.json", dir / "shell.json");
    for (const char* game : {"Brisvane", "Kelvarn"}) {
        std::ofstream(dir / (std::string(game) + ".json"))
            << R"({"frameRate": 25, "documentClass": ")" << game << R"(", "symbols": {")" << game
            << R"(": {"frames": 1, "children": [{"name": "backdrop", "rect": [0, 0, 800, 480], "fill": "#88CC88"}]}}})";
    }
    return dir;
}

class ShellTest : public ::testing::Test {
protected:
    ShellTest() : content_(makeContentFolder()), h(rt::testing::HarnessOptions{.contentDir = content_}) {
        resetShellSettings();
        registerShellClasses(h.classes());
        for (const char* game : {"Brisvane", "Kelvarn"})
            h.classes().registerClass(game, [this, name = std::string(game)] {
                return std::make_shared<StandInGame>(name, gameLog);
            });
    }
    ~ShellTest() override {
        resetShellSettings();
        std::error_code ignored;
        std::filesystem::remove_all(content_, ignored);
    }

    void start() {
        std::string error;
        auto document = rt::startDocument(h.runtime(), "shell.json", &error);
        ASSERT_TRUE(document) << error;
        shell = std::dynamic_pointer_cast<SWCClass>(document);
        ASSERT_TRUE(shell);
    }
    // Plays the intro to its start button and clicks it.
    void skipIntro() {
        h.frames(kIntroFrames);
        ASSERT_TRUE(h.tap("start2"));
    }
    // Picks a game and lets its load complete.
    void pick(const std::string& game) {
        ASSERT_TRUE(h.tap(game));
        h.frames(1);
    }
    void startGame(const std::string& game = "Brisvane") {
        start();
        skipIntro();
        pick(game);
        ASSERT_EQ(shell->GameState(), "play");
    }
    StandInGame* game() { return dynamic_cast<StandInGame*>(shell->loadedObject().get()); }
    std::vector<std::string> takeLog() { return std::exchange(*gameLog, {}); }

    // The names of the shell's children, top first.
    std::vector<std::string> topDown() const {
        std::vector<std::string> names;
        for (int i = shell->numChildren() - 1; i >= 0; --i) names.push_back(shell->getChildAt(i)->name());
        return names;
    }

    rt::HeadlessAdNetworks& ads() { return dynamic_cast<rt::HeadlessAdNetworks&>(*h.runtime().services().ads); }
    rt::ScriptedOrientation& orientation() {
        return dynamic_cast<rt::ScriptedOrientation&>(*h.runtime().services().orientation);
    }

    // The intro animation stops at its frame 12 and its bars reach frame 150.
    static constexpr int kIntroFrames = 11 + 149;

    std::filesystem::path content_;
    rt::testing::Harness h;
    std::shared_ptr<std::vector<std::string>> gameLog = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<SWCClass> shell;
};

}  // namespace fennimar::testing

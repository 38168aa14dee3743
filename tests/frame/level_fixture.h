#pragma once

// A small level scene for the tests of the frame and the shell, registered
// under every scene class of both games (Step1_Brisvane ... Step4_Kelvarn)
// in place of the levels: a level clock, a FINISH button that opens the
// game's own level-end box, its Next button, the pause button and the hand
// cursor. It serves no requests and scores no points; its time bonus, score
// slot and grade follow the game's level-end rules, so that the document's
// flow from level to level can be followed through it. Its art is
// tests/data/level-fixture.json.

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/brisvane/Step_Brisvane.h"
#include "frame/common/GameHost.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "frame/kelvarn/Step_Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/TextField.h"
#include "runtime/movie/MovieFormat.h"
#include "runtime/timeline/ClassSpace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace fennimar::testing {

// One level of the fixture: its clock, its time bonus and its score slots.
struct FixtureLevel {
    int seconds;
    int bonusPerSecond;
    double* points;  // null where the game keeps only a total
    double* bonus;
    double* total;
    int frame;  // the frame of the art it shows
};

// What the tomato game's levels do at their end.
struct BrisvaneFixtureRules {
    using Step = Step_Brisvane;
    using Doc = Brisvane;
    static constexpr const char* kArt = "LevelFixture_Brisvane";
    static constexpr int kTicksPerSecond = 25;
    static constexpr int kLastSecond = 1;  // lost as the clock reaches 00:00
    static constexpr int kNextSound = SoundController_Brisvane::SOUND_SELECTION;
    static constexpr bool kNextClearsLevelUp = true;
    static FixtureLevel level(const std::string& sceneClass) {
        const int level = Brisvane::currentLevel;
        if (sceneClass == "Step2_Brisvane") return {240, 4, nullptr, nullptr, &Brisvane::totalScore2, 1};
        if (sceneClass == "Step3_Brisvane") return {300, 4, nullptr, nullptr, &Brisvane::totalScore3, 1};
        if (sceneClass == "Step4_Brisvane") return {300, 4, nullptr, nullptr, &Brisvane::totalScore4, 1};
        if (level == 2) return {240, 3, nullptr, nullptr, &Brisvane::totalScore5, 1};
        if (level == 6) return {240, 3, nullptr, nullptr, &Brisvane::totalScore6, 2};
        return {240, 3, nullptr, nullptr, &Brisvane::totalScore1, 1};
    }
};

// What the gardening game's levels do at their end.
struct KelvarnFixtureRules {
    using Step = Step_Kelvarn;
    using Doc = Kelvarn;
    static constexpr const char* kArt = "LevelFixture_Kelvarn";
    static constexpr int kTicksPerSecond = 31;
    static constexpr int kLastSecond = 0;  // lost once 00:00 has shown for a second
    static constexpr int kNextSound = SoundController_Kelvarn::Kelvarn_SOUND_CLICK;
    static constexpr bool kNextClearsLevelUp = false;
    static FixtureLevel level(const std::string& sceneClass) {
        if (sceneClass == "Step2_Kelvarn") return {360, 10, &Kelvarn::levelScore2, &Kelvarn::bonusScore2, &Kelvarn::totalScore2, 1};
        if (sceneClass == "Step3_Kelvarn") return {150, 5, &Kelvarn::levelScore3, &Kelvarn::bonusScore3, &Kelvarn::totalScore3, 1};
        if (sceneClass == "Step4_Kelvarn") return {120, 10, &Kelvarn::levelScore4, &Kelvarn::bonusScore4, &Kelvarn::totalScore4, 1};
        return {300, 10, &Kelvarn::levelScore1, &Kelvarn::bonusScore1, &Kelvarn::totalScore1, 1};
    }
};

template <class Rules>
class FixtureScene : public Rules::Step {
public:
    using Doc = typename Rules::Doc;

    explicit FixtureScene(std::string sceneClass)
        : Rules::Step(Rules::kArt), sceneClass_(std::move(sceneClass)), level_(Rules::level(sceneClass_)) {
        this->setName("step");
        this->gotoAndStop(level_.frame);
        levelTime = level_.seconds;
        showClock();
    }

    void init() override {
        Rules::Step::init();
        Doc::isLevelUp = false;
    }

    void onEnter(rt::Event& /*event*/) override {
        if (Doc::Paused) return;
        if (auto pause = this->template child<rt::MovieClip>("btnPause")) pause->gotoAndStop(1);
        if (endGame) return;
        followPointer();
        if (levelTime < Rules::kLastSecond) return;
        if (++tempTime < Rules::kTicksPerSecond) return;
        tempTime = 0;
        --levelTime;
        showClock();
        if (levelTime < Rules::kLastSecond) gameOver(0);
    }

    void onDown(rt::Event& event) override {
        const std::string name = event.target ? event.target->name() : std::string();
        if (name == "btnPause" && !endGame && !Doc::Paused) {
            if (auto pause = this->template child<rt::MovieClip>("btnPause")) pause->gotoAndStop(2);
            if (auto* doc = this->document()) doc->pauseGame();
            Doc::Paused = true;
        } else if (name == "btnNext") {
            if (auto* s = Doc::sound()) s->playSound(Rules::kNextSound);
            if (Rules::kNextClearsLevelUp) Doc::isLevelUp = false;
            if (auto* host = hostAbove(*this, 3)) {
                if (host->isRewardAvailable()) {
                    host->getFree();
                } else {
                    host->showPopup();
                    gameOver(1);
                }
            }
        } else if (name == "btnFinish" && !endGame) {
            showLevelUp();
        }
    }

    void unlockLevel() override { gameOver(1); }

    [[nodiscard]] const std::string& sceneClass() const { return sceneClass_; }

    int levelTime = 0;  // seconds left
    int tempTime = 0;   // ticks within the current second
    bool endGame = false;

private:
    void showClock() {
        const int seconds = std::max(levelTime, 0);
        char text[16];
        std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
        if (auto field = this->template child<rt::TextField>("txtTime")) field->setText(text);
    }

    void followPointer() {
        auto hand = this->template child<rt::DisplayObject>("bigHand");
        if (!hand) return;
        const rt::Point p = this->mousePosition();
        hand->setPosition(p.x, p.y);
        if (auto* rt = rt::Runtime::current()) rt->hidePointer();
    }

    // The level won: the time bonus, the score slots and the grade; the box plays in.
    void showLevelUp() {
        endGame = true;
        leaveHand();
        const double bonus = levelTime > 0 ? levelTime * level_.bonusPerSecond : 0;
        if (level_.bonus) *level_.bonus = bonus;
        if (level_.points) *level_.points = 0;
        *level_.total = bonus;
        Doc::star = levelTime > 30 ? 1 : (levelTime > 15 ? 2 : 3);
        Doc::starCount += static_cast<int>(Doc::star);
        if (auto* s = Doc::sound()) s->stopAllSoundEffects();
        if (auto box = this->template child<rt::MovieClip>("levelUp")) box->gotoAndPlay(2);
        Doc::isLevelUp = true;
    }

    void leaveHand() {
        if (auto hand = this->template child<rt::DisplayObject>("bigHand")) hand->setX(-300);
        if (auto* rt = rt::Runtime::current()) rt->showPointer();
    }

    // Hands the level back to the document: 0 lost, 1 won.
    void gameOver(int n) {
        leaveHand();
        auto* doc = this->document();
        if (!doc) return;
        auto self = this->shared_from_this();  // endLevel takes this scene down
        if (n == 0) {
            endGame = true;
            *level_.total = 0;
        }
        doc->endLevel(n);
    }

    std::string sceneClass_;
    FixtureLevel level_;
};

using FixtureScene_Brisvane = FixtureScene<BrisvaneFixtureRules>;
using FixtureScene_Kelvarn = FixtureScene<KelvarnFixtureRules>;

// Adds the fixture's art and registers it under every scene class of both games.
inline void registerLevelFixture(rt::ClassSpace& classes) {
    rt::FolderSource source(FENNIMAR_TEST_DATA_DIR);
    rt::MovieParseOptions options;
    options.knownClass = [](std::string_view) { return true; };
    auto art = rt::parseMovie(source, "level-fixture.json", options);
    ASSERT_TRUE(art.ok()) << art.message();
    for (const auto& symbol : art.movie->symbols) classes.addSymbol(symbol);
    for (const char* name : {"Step1_Brisvane", "Step2_Brisvane", "Step3_Brisvane", "Step4_Brisvane"})
        classes.registerClass(name, [sceneClass = std::string(name)] { return std::make_shared<FixtureScene_Brisvane>(sceneClass); });
    for (const char* name : {"Step1_Kelvarn", "Step2_Kelvarn", "Step3_Kelvarn", "Step4_Kelvarn"})
        classes.registerClass(name, [sceneClass = std::string(name)] { return std::make_shared<FixtureScene_Kelvarn>(sceneClass); });
}

}  // namespace fennimar::testing

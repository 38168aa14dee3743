#pragma once

// A gardening game started in a strict headless runtime under a stand-in
// shell, with the real level scenes registered, and helpers to start a
// level and read its scene.

#include "frame/kelvarn/Container_Kelvarn.h"
#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "kelvarn/KelvarnLevels.h"
#include "runtime/display/TextField.h"
#include "tests/frame/core_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

namespace fennimar::testing {

// A repeatable stream of presses for the random-press runs of the levels.
struct RandomPresses {
    std::uint64_t state;
    // A whole number in [0, n).
    int next(int n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state >> 33) % static_cast<std::uint64_t>(n));
    }
    // A press and release at (x, y), unless it falls on the pause button of
    // the gardening scenes (a pause would only stop the run).
    static void pressAt(rt::testing::Harness& h, double x, double y) {
        if (x > 180 && x < 250 && y > 400) return;
        h.press(x, y);
        h.release(x, y);
    }
};

template <class Scene>
struct LevelWorld {
    explicit LevelWorld(int level) {
        registerKelvarnLevels(w.h.classes());
        Kelvarn::currentLevel = level;
        doc().createTutorial();
        doc().startGame();
        w.h.runtime().flush();
    }

    Kelvarn& doc() { return *w.doc(); }
    std::shared_ptr<Scene> scene() {
        auto c = doc().container();
        return c ? std::dynamic_pointer_cast<Scene>(c->step) : nullptr;
    }
    std::shared_ptr<rt::MovieClip> clip(const std::string& name) {
        auto s = scene();
        return s ? s->template findChild<rt::MovieClip>(name) : nullptr;
    }
    std::string label(const std::string& name) {
        auto c = clip(name);
        return c ? std::string(c->currentLabel()) : std::string();
    }
    std::string text(const std::string& name) {
        auto s = scene();
        auto t = s ? s->template findChild<rt::TextField>(name) : nullptr;
        return t ? t->text() : std::string();
    }
    bool effectPlaying(int id) { return Kelvarn::sound()->sounds()[static_cast<size_t>(id)].isPlaying(); }
    void tap(const std::string& name) { ASSERT_TRUE(w.h.tap(name)) << name; }

    // Runs frames until `done` holds; false (and a failure naming `what`) after `max`.
    // `afterFrame`, when given, runs after every frame.
    bool runUntil(const std::function<bool()>& done, int max, const std::string& what,
                  const std::function<void()>& afterFrame = {}) {
        for (int t = 0; t < max; ++t) {
            if (done()) return true;
            h.frames(1);
            if (afterFrame) afterFrame();
        }
        ADD_FAILURE() << "waited " << max << " ticks for " << what;
        return false;
    }
    // The closed bubble opens on the `tick`th tick from now, not before.
    void expectBubbleOpensOnTick(int tick) {
        h.frames(tick - 1);
        EXPECT_EQ(clip("bubble")->currentFrame(), 1);
        h.frames(1);
        EXPECT_EQ(clip("bubble")->currentFrame(), 2);
    }
    // Runs the frames until the clock of `clockSeconds` shows its last second (00:00).
    void runToLastSecond(int clockSeconds) {
        const int ticksSoFar = static_cast<int>(h.runtime().frameCount());
        h.frames((clockSeconds + 1) * 31 - 1 - ticksSoFar);
        EXPECT_EQ(text("txtTime"), "00:00");
    }
    // With `twin` carried at 00:00, the next tick loses the level: endLevel(0),
    // the twin parked off the stage, `points` alone in the level's total slot
    // and the system pointer back.
    void expectTimeOutWith(const std::shared_ptr<rt::MovieClip>& twin, const double& totalScore, int points) {
        ASSERT_TRUE(twin);
        ASSERT_EQ(scene()->dragObject, twin);
        h.frames(1);
        EXPECT_EQ(h.runtime().trace().details("endLevel"), std::vector<std::string>{"0"});
        EXPECT_DOUBLE_EQ(twin->x(), -300);
        EXPECT_FALSE(doc().container());
        EXPECT_DOUBLE_EQ(totalScore, points);
        EXPECT_TRUE(h.runtime().pointerShown());
    }

    GameWorld<Kelvarn> w{"Kelvarn"};
    rt::testing::Harness& h = w.h;
};

}  // namespace fennimar::testing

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

#include <memory>
#include <string>

namespace fennimar::testing {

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

    GameWorld<Kelvarn> w{"Kelvarn"};
    rt::testing::Harness& h = w.h;
};

}  // namespace fennimar::testing

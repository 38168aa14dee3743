#pragma once

// The tomato game in a strict headless world with its real document, level
// container and garden levels, started straight into one level under a
// stand-in shell; and a scripted player that serves level 3's requests by
// reading the scene's state, as a child would by following the bubble.

#include "brisvane/BrisvaneLevels.h"
#include "brisvane/level3/Step2_Brisvane.h"
#include "brisvane/level4/Step3_Brisvane.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/Container_Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "tests/frame/core_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fennimar::testing {

using SC = SoundController_Brisvane;

struct GardenWorld {
    // `registerMore` registers further classes over the game's own before the
    // level starts.
    explicit GardenWorld(int level = 3, std::uint64_t seed = 1,
                         const std::function<void(rt::ClassSpace&)>& registerMore = {})
        : h(rt::testing::HarnessOptions{.seed = seed}) {
        Brisvane::resetGameWideState();
        registerFrameClasses(h.classes());
        registerBrisvaneLevels(h.classes());
        if (registerMore) registerMore(h.classes());
        registerLinksClasses(h.classes());
        stubMissingArt(h.classes(), symbolsOf("Brisvane.json"));
        h.loadMovie("Brisvane");
        host = std::make_shared<StandInHost>();
        h.stage().addChild(host);
        host->listenForFocus(h.stage());
        host->load("Brisvane");
        h.runtime().flush();
        Brisvane::currentLevel = level;
        doc()->startLevel();
        h.runtime().flush();
    }
    ~GardenWorld() { Brisvane::resetGameWideState(); }

    [[nodiscard]] Brisvane* doc() const { return dynamic_cast<Brisvane*>(host->loaded.get()); }
    // The running garden scene of any level.
    template <class Scene = GardenScene>
    [[nodiscard]] std::shared_ptr<Scene> scene() const {
        auto* d = doc();
        if (!d || !d->container()) return nullptr;
        return std::dynamic_pointer_cast<Scene>(d->container()->step);
    }
    [[nodiscard]] std::shared_ptr<Step3_Brisvane> level4() const { return scene<Step3_Brisvane>(); }
    [[nodiscard]] std::shared_ptr<Step2_Brisvane> level3() const { return scene<Step2_Brisvane>(); }
    // The current label of one of the scene's clips ("jar1.zoomMc": a child's child).
    [[nodiscard]] std::string label(const std::string& name) const {
        auto c = clipAt(name);
        return c ? std::string(c->currentLabel()) : std::string();
    }
    [[nodiscard]] int frameOf(const std::string& name) const {
        auto c = clipAt(name);
        return c ? c->currentFrame() : 0;
    }
    [[nodiscard]] std::shared_ptr<rt::MovieClip> clipAt(const std::string& path) const {
        auto s = scene<GardenScene>();
        return s ? std::dynamic_pointer_cast<rt::MovieClip>(s->findPath(path)) : nullptr;
    }
    // How often the effect was started or stopped since the last clear.
    [[nodiscard]] int calls(const std::string& op, int soundId) {
        const auto* row = SC::createSoundObject(soundId);
        int n = 0;
        for (const auto& c : h.sound().calls()) n += (row && c.op == op && c.sound == row->librarySound) ? 1 : 0;
        return n;
    }
    [[nodiscard]] std::string screen() { return h.runtime().trace().details("screen").back(); }
    // Runs frames until `done` holds (true) or `max` frames passed (false).
    template <class Pred>
    bool until(Pred done, int max = 3000) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            h.frames(1);
        }
        return done();
    }
    // Runs frames until the bubble opens on the given request.
    bool untilOpen(const std::string& request, int max = 3000) {
        return until(
            [&] {
                auto s = scene<GardenScene>();
                return s && s->nextAction == request && label("bubble") == "canAct";
            },
            max);
    }

    rt::testing::Harness h;
    std::shared_ptr<StandInHost> host;
};

// What the player taps for each request of level 3: the item or hit area
// while nothing is carried, then the target.
inline const std::map<std::string, std::pair<std::string, std::string>>& level3Moves() {
    static const std::map<std::string, std::pair<std::string, std::string>> moves{
        {"wantTomSeeds", {"hitTomSeeds", "hitTrollyPlace"}},
        {"wantWaterCan", {"waterCan", "hitTrollyPlace"}},
        {"wantCultivetor", {"cultivetor", "hitTrollyPlace"}},
        {"wantTrowel", {"trowel", "hitTrollyPlace"}},
        {"wantFertilizePacket", {"tomatoFerti", "hitTrollyPlace"}},
        {"wantSoilPacket", {"soilPacket", "hitTrollyPlace"}},
        {"wantSprayBott", {"sprayBott", "hitTablePlace"}},
        {"wantCatySpray", {"cat1", ""}},
        {"wantSprayBott1", {"sprayBott1", "baby"}},
        {"wantToy", {"toy", "baby"}},
        {"wantSaltPacket", {"hitMiddleObject", "hitTrollyPlace"}},
        {"wantCaty", {"hitCat1", "baby"}},
        {"wantBottCat", {"hitMiddleObject", "baby"}},
        {"wantInsecticide", {"hitMiddleObject", "hitTrollyPlace"}},
        {"wantCloth", {"cloth", "baby"}},
        {"wantShoes", {"shoes", "baby"}},
        {"wantHandGloves", {"gloves", "baby"}},
        {"wantPlantProtected", {"plantProtect", "hitPlantProtect"}},
        {"wantCage", {"hitPlantProtect", "hitTrollyPlace"}},
    };
    return moves;
}

// Plays level 3 until its level-end box rests on "endLevel", or until the
// bubble opens on `stopAt`. `onFrame` sees the scene before every frame;
// every tap goes into `taps`.
struct Level3Player {
    std::vector<std::string> requests;  // in the order they were taken on
    std::vector<std::string> taps;
    std::function<void(Step2_Brisvane&)> onFrame;
    std::string stopAt;
    int frames = 0;

    bool play(GardenWorld& w, int maxFrames = 6000) {
        for (frames = 0; frames < maxFrames; ++frames) {
            auto s = w.level3();
            if (!s) return false;
            if (w.label("levelUp") == "endLevel") return true;
            if (onFrame) onFrame(*s);
            const bool open = !s->glidePlaying() && w.label("bubble") == "canAct";
            if (open && !stopAt.empty() && s->nextAction == stopAt && s->carriedName().empty()) return true;
            if (open) {
                auto it = level3Moves().find(s->nextAction);
                if (it == level3Moves().end()) {
                    ADD_FAILURE() << "no move for " << s->nextAction;
                    return false;
                }
                const bool carrying = !s->carriedName().empty();
                const std::string& name = carrying ? it->second.second : it->second.first;
                if (!carrying) requests.push_back(s->nextAction);
                taps.push_back(name);
                if (!w.h.tap(name)) return false;
            }
            w.h.frames(1);
        }
        return false;
    }
};

}  // namespace fennimar::testing

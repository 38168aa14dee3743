#pragma once

// A scripted player of tomato level 5 that serves each request by reading
// the scene as a child follows the bubble: the thing to take while nothing
// is carried, then where to put it; the watering, spraying and harvest runs
// tap the blinking plants, the glowing worms and the ripe plants in turn.

#include "brisvane/level5/Step4_Brisvane.h"
#include "tests/brisvane/garden_support.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fennimar::testing {

// What the player takes for each request while nothing is carried.
inline const std::map<std::string, std::string>& level5Takes() {
    static const std::map<std::string, std::string> takes{
        {"pickFrontPlace", "hitBaby3Place"}, {"wantWaterCan", "hitCanArea"},     {"wantInsectiBot", "hitSprayBot"},
        {"wantCage", "cage"},                {"wantTableChair", "baby"},         {"wantToy", "hitToyPlace"},
        {"wantTommatoPlant", "baby1"},       {"wantStick", "hitStickPlace"},     {"wantClothBody", "hitClothPlace"},
        {"wantHat", "hitHatPlace"},          {"wantPenFrmTable", "hitTablePenPlace"}, {"wantTableChair1", "baby2"},
        {"wantToy1", "hitToyPlace"},         {"wantWaterCan2", "hitCanArea"},    {"wantBasket", "tomBucket"},
    };
    return takes;
}

// Where the player puts each carried twin (the runs find their own targets).
inline std::string level5Drop(const std::string& twin, const std::string& request) {
    static const std::map<std::string, std::string> heroine{{"pickFrontPlace", "hitBabyPlace"},
                                                            {"wantTableChair", "hitBaby1Place"},
                                                            {"wantTommatoPlant", "hitBaby2Place"},
                                                            {"wantTableChair1", "hitBaby1Place"}};
    static const std::map<std::string, std::string> objects{
        {"Dcage", "hitDropSeedsArea"}, {"Dtoy", "baby1"},         {"DstickBar", "hitSticBarPlace"},
        {"Dcloth", "hitSticBarPlace"}, {"Dhat", "hitTopiPlace"},  {"Dpen", "hitJokerFace"},
        {"DtomBucket", "baby2"},       {"Dtommato", "hitBasketPlace"}};
    if (twin == "Dbaby") {
        auto it = heroine.find(request);
        return it == heroine.end() ? std::string() : it->second;
    }
    auto it = objects.find(twin);
    return it == objects.end() ? std::string() : it->second;
}

// Plays level 5 until its level-end box rests on "endLevel", or until the
// bubble opens on `stopAt` with nothing carried. `onFrame` sees the scene
// before every frame and may act for the player (return true to skip the
// player's own move on that frame); every tap goes into `taps`.
struct Level5Player {
    std::vector<std::string> requests;  // in the order they were served
    std::vector<std::string> taps;
    std::function<bool(Step4_Brisvane&)> onFrame;
    std::string stopAt;
    int frames = 0;

    bool play(GardenWorld& w, int maxFrames = 7500) {
        for (frames = 0; frames < maxFrames; ++frames) {
            auto s = w.scene<Step4_Brisvane>();
            if (!s) return false;
            if (w.label("levelUp") == "endLevel") return true;
            if (onFrame && onFrame(*s)) {
                w.h.frames(1);
                continue;
            }
            const bool open = w.label("bubble") == "canAct";
            if (open && !stopAt.empty() && s->nextAction == stopAt && s->carriedName().empty()) return true;
            if (!s->glidePlaying()) {
                const std::string target = next(w, *s, open);
                if (!target.empty()) {
                    taps.push_back(target);
                    if (!w.h.tap(target)) return false;
                }
            }
            w.h.frames(1);
        }
        return false;
    }

private:
    // The element to tap now, or empty to wait a frame.
    std::string next(GardenWorld& w, Step4_Brisvane& s, bool open) {
        const std::string twin = s.carriedName();
        const std::string& request = s.nextAction;
        auto first = [&](const std::vector<std::string>& list, const char* label) {
            auto it = std::find_if(list.begin(), list.end(), [&](const std::string& n) { return w.label(n) == label; });
            return it == list.end() ? std::string() : *it;
        };
        if (twin == "Dcan") {
            if (!s.canPick) return {};
            return first(s.plantArray, request == "wantWaterCan2" ? "plant3Blink" : "plant1Blink");
        }
        if (twin == "DinsecBott") return s.canPick ? first(s.insectArray, "normal") : std::string();
        if (twin == "Dpen") {
            auto face = s.clip("faceColorMc");
            auto mc = face ? face->findChild<rt::MovieClip>("mc") : nullptr;
            if (!mc || mc->currentLabel() != "endFace") return {};
        }
        if (!twin.empty()) return level5Drop(twin, request);
        if (!open || !s.canPick) return {};
        served(request);
        if (request == "wantTommato1") return first(s.plantArray, "greenToRed");
        auto it = level5Takes().find(request);
        if (it == level5Takes().end()) {
            ADD_FAILURE() << "no move for " << request;
            return {};
        }
        return it->second;
    }

    void served(const std::string& request) {
        if (requests.empty() || requests.back() != request) requests.push_back(request);
    }
};

// Plays level 5 until the bubble opens on `request` with nothing carried.
inline std::shared_ptr<Step4_Brisvane> playLevel5To(GardenWorld& w, const std::string& request) {
    Level5Player player;
    player.stopAt = request;
    if (!player.play(w)) {
        ADD_FAILURE() << "never reached " << request;
        return nullptr;
    }
    return w.scene<Step4_Brisvane>();
}

// The level's requests in the order the story asks for them.
inline const std::vector<std::string>& level5Requests() {
    static const std::vector<std::string> order{
        "pickFrontPlace", "wantWaterCan",    "wantInsectiBot",  "wantCage",   "wantTableChair", "wantToy",
        "wantTommatoPlant", "wantStick",     "wantClothBody",   "wantHat",    "wantPenFrmTable", "wantTableChair1",
        "wantToy1",       "wantWaterCan2",   "wantBasket",      "wantTommato1"};
    return order;
}

}  // namespace fennimar::testing

#pragma once

// A scripted player of tomato level 4 that reads the scene as a child reads
// the bubble and the blinking spots: for each open request it taps the item
// or hit area, then the place; it strokes the frightened heroine with pointer
// moves, and serves the nine-spot series in the order it is given.

#include "tests/brisvane/garden_support.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace fennimar::testing {

// The requests of level 4 in story order; the two drawn compost ingredients
// come in either order, and the eight refills between the compost spots.
inline std::vector<std::string> level4Requests(bool saltFirst) {
    std::vector<std::string> r{"clickHen",    "wantHen",        "wantHandMove",    "wantBarometer",   "clickMe",
                               "wantCultivator", "wantTrowel",  "standUp",         "wantTommatoSeeds", "pickMeFrBucket",
                               "wantSoilPacket"};
    if (saltFirst) r.insert(r.end(), {"wantEpsomSalt", "wantTomFertilizer"});
    else r.insert(r.end(), {"wantTomFertilizer", "wantEpsomSalt"});
    r.push_back("wantTrowelMixting");
    for (int i = 0; i < 8; ++i) r.push_back("wantFerBusket");
    r.insert(r.end(), {"wantHandSoil", "wantWaterCan", "wantSwing"});
    return r;
}

// What the player taps for a request: the item or hit area with nothing
// carried, then the place to put it.
inline const std::map<std::string, std::pair<std::string, std::string>>& level4Moves() {
    static const std::map<std::string, std::pair<std::string, std::string>> moves{
        {"clickHen", {"hen", ""}},
        {"wantHen", {"hen", "baby"}},
        {"wantBarometer", {"hitBarometer", ""}},
        {"clickMe", {"baby", ""}},
        {"wantCultivator", {"hitCultivatorPlace", "hitCultivatorDig"}},
        {"wantTrowel", {"hitCultivatorPlace", "baby"}},
        {"standUp", {"baby", ""}},
        {"wantTommatoSeeds", {"hitTommatoSeeds", ""}},
        {"pickMeFrBucket", {"baby", "hitBaby2Place"}},
        {"wantSoilPacket", {"soilPacket", "hitMixBucket"}},
        {"wantEpsomSalt", {"epsomSalt", "hitMixBucket"}},
        {"wantTomFertilizer", {"tomFertilizer", "hitMixBucket"}},
        {"wantTrowelMixting", {"hitCultivatorPlace", "hitMixBucket"}},
        {"wantFerBusket", {"", "bucketBox"}},
        {"wantWaterCan", {"hitCanArea", "hitAllOver"}},
        {"wantSwing", {"baby2", "hitBaby3Place"}},
    };
    return moves;
}

struct Level4Player {
    std::vector<int> spotOrder{1, 2, 3, 4, 5, 6, 7, 8, 9};  // preferred order of the spots
    bool wrongDropsFirst = false;  // each carried item is first put down in the wrong place
    std::function<void(Step3_Brisvane&)> onFrame;
    std::string stopAt;  // stop once this request is open with nothing carried
    std::vector<std::string> taps;
    int wrongDrops = 0;
    int frames = 0;

    // The first spot in the player's order that blinks with `label`.
    std::string blinking(GardenWorld& w, const char* label) const {
        for (int n : spotOrder) {
            const std::string name = "plant" + std::to_string(n);
            if (w.label(name) == label) return name;
        }
        return {};
    }

    bool tap(GardenWorld& w, const std::string& name) {
        taps.push_back(name);
        return w.h.tap(name);
    }

    // Puts a carried item down on the empty grass.
    void wrongDrop(GardenWorld& w) {
        ++wrongDrops;
        taps.push_back("(grass)");
        w.h.click(60, 300);
    }

    bool stroke(GardenWorld& w) {
        auto face = w.scene()->part("hitBabyFace");
        const rt::Rect b = face->getBounds(nullptr);
        for (int i = 0; i < Step3_Brisvane::kStrokes; ++i)
            w.h.move(b.x + 8 + (i % 4) * (b.width - 16) / 3, b.y + 8 + (i % 3) * (b.height - 16) / 2);
        taps.push_back("(strokes)");
        return true;
    }

    bool play(GardenWorld& w, int maxFrames = 7500) {
        std::string lastWrong;
        for (frames = 0; frames < maxFrames; ++frames) {
            auto s = w.level4();
            if (!s) return false;
            if (w.label("levelUp") == "endLevel") return true;
            if (onFrame) onFrame(*s);
            if (!s->glidePlaying() && !act(w, *s, lastWrong)) return false;
            if (!stopAt.empty() && s->nextAction == stopAt && w.label("bubble") == "canAct" && s->carriedName().empty())
                return true;
            w.h.frames(1);
        }
        return false;
    }

private:
    // One wrong drop per carried thing per scored act.
    static std::string wrongKey(const Step3_Brisvane& s, const std::string& carried) {
        return std::to_string(s.gameScore) + carried;
    }

    bool act(GardenWorld& w, Step3_Brisvane& s, std::string& lastWrong) {
        const std::string carried = s.carriedName();
        const std::string& id = s.nextAction;
        const bool open = w.label("bubble") == "canAct";
        if (!stopAt.empty() && id == stopAt && open && carried.empty()) return true;
        // The series: the seed box or the loaded trowel goes to a blinking
        // spot; covering by hand is a tap on one.
        std::string spot;
        if (carried == "DtommBox") spot = blinking(w, "seedsBlink");
        else if (carried == "Dtrowel" && w.frameOf("Dtrowel") == 2) spot = blinking(w, "fertiBlink");
        else if (carried.empty() && id == "wantHandSoil") spot = blinking(w, "soilBlink");
        if (!spot.empty()) return tap(w, spot);
        // The heroine herself, carried with the bubble closed.
        if (carried == "Dbaby") {
            auto it = level4Moves().find(id);
            if (it == level4Moves().end()) return true;
            if (wrongDropsFirst && lastWrong != wrongKey(s, carried)) {
                lastWrong = wrongKey(s, carried);
                wrongDrop(w);
                return true;
            }
            return tap(w, it->second.second);
        }
        if (!open || (carried == "Dtrowel" && w.frameOf("Dtrowel") == 2)) return true;
        if (id == "wantHandMove") return carried.empty() ? stroke(w) : true;
        auto it = level4Moves().find(id);
        if (it == level4Moves().end()) {
            if (id == "wantHandSoil" || id == "wantTommatoSeeds") return true;  // waiting for the spots to blink
            ADD_FAILURE() << "no move for " << id;
            return false;
        }
        const auto& [first, second] = it->second;
        if (carried.empty()) return first.empty() ? true : tap(w, first);
        if (second.empty()) return true;
        if (wrongDropsFirst && lastWrong != wrongKey(s, carried)) {
            lastWrong = wrongKey(s, carried);
            wrongDrop(w);
            return true;
        }
        return tap(w, second);
    }
};

// Plays level 4 until `request` is open with nothing carried; the scene, or
// null (and a failure) when the player got stuck first.
inline std::shared_ptr<Step3_Brisvane> playTo(GardenWorld& w, const std::string& request) {
    Level4Player player;
    player.stopAt = request;
    if (!player.play(w)) {
        ADD_FAILURE() << "the player did not reach " << request;
        return nullptr;
    }
    return w.level4();
}

}  // namespace fennimar::testing

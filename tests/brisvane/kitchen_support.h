#pragma once

// Tomato levels 1, 2 and 6 on the kitchen scene in the strict headless world of
// the garden tests, and a scripted player that serves a level's requests
// from a recipe table: for each request, what to tap in turn (the thing to
// pick up or the place to tap, then where to drop it, then any further taps
// such as the book's page buttons), each tap made as soon as it can act.

#include "brisvane/sceneone/Step1_Brisvane.h"
#include "tests/brisvane/garden_support.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fennimar::testing {

struct KitchenWorld : GardenWorld {
    // The kitchen scene is registered alone, whatever the app's registry
    // would build for the level.
    explicit KitchenWorld(int level = 1)
        : GardenWorld(level, 1, [](rt::ClassSpace& c) { c.registerClass<Step1_Brisvane>("Step1_Brisvane"); }) {}
    [[nodiscard]] std::shared_ptr<Step1_Brisvane> scene() const { return GardenWorld::scene<Step1_Brisvane>(); }
    // The requests asked so far, as the trace names them.
    [[nodiscard]] std::vector<std::string> requests() { return h.runtime().trace().details("request"); }
};

// What the player taps for each request of level 1, in order.
inline const std::map<std::string, std::vector<std::string>>& level1Recipe() {
    static const std::map<std::string, std::vector<std::string>> recipe{
        {"wantIpad", {"iPad", "babyHit"}},
        {"wantTomBook",
         {"hitBook", "babyHit", "nextSec", "nextThird", "nextFourth", "nextFifth", "nextSix", "nextSeven", "nextEight"}},
        {"wantTomaBox", {"basket", "hitTomBox"}},
        {"clickForTommatto", {"babyHit"}},
        {"clickMeFrTomm", {"babyHit"}},
        {"wantCupBoardMc", {"cupBoardMc", "hitBoradPlate"}},
        {"wantTomCutting", {"basket1", "hitBoardTom"}},
        {"wantTomCutting1", {"basket1", "hitBoardTom"}},
        {"wantKnife", {"knife", "hitBoardTom"}},
        {"wantSpoon", {"spoon", "hitBoardTom"}},
        {"wantParrot", {"birdP1", "babyHit"}},
        {"wantGuava", {"guava", "hitGuavaPlace"}},
        {"wantJar", {"jar", "babyHit"}},
        {"wantDabba", {"dabba", "hitDabbaPlace"}},
        {"wantBeeWaterCup", {"hitBeeWaterCup", "hitDabbaPlace"}},
        {"wantPaperTray1", {"paperTray1", "hitDabbaPlace"}},
        {"wantNiddleGlass", {"jar1", "hitNeedle2Place", "hitUpPlastic"}},
        {"wantJarFrWindow", {"hitDabbaPlace", "hitDabbaPlace2"}},
        {"pickMeFrWindow", {"babyHit", "hitBaby1Place"}},
    };
    return recipe;
}

// The level-1 requests in story order, and its points.
inline const std::vector<std::string>& level1Order() {
    static const std::vector<std::string> order{
        "wantIpad",       "wantTomBook",    "wantTomaBox",     "clickForTommatto", "clickMeFrTomm",   "wantCupBoardMc",
        "wantTomCutting", "wantKnife",      "wantSpoon",       "wantTomCutting1",  "wantKnife",       "wantSpoon",
        "wantParrot",     "wantGuava",      "wantJar",         "wantDabba",        "wantBeeWaterCup", "wantPaperTray1",
        "wantNiddleGlass", "wantJarFrWindow", "pickMeFrWindow"};
    return order;
}
constexpr int kLevel1Points = 2200;  // 22 servings

using Recipe = std::map<std::string, std::vector<std::string>>;

// What the player taps for each request of level 2, in order.
inline const Recipe& level2Recipe() {
    static const Recipe recipe{
        {"wantWindowJar", {"hitDabbaPlace2", "hitDabbaPlace3"}},
        {"clickOnJarFrOpen", {"jar3"}},
        {"clickMeFrWash", {"baby1"}},
        {"wantStrainer", {"stainer", "baby2"}},
        {"wantDropJar", {"hitDabbaPlace3", "hitStainerPlace"}},
        {"wantWaterTap", {"hitWaterTap"}},
        {"wantDrySeeds", {"hitStainerPlace", "hitBoardTom"}},
        {"wantChair", {"baby2", "hitBabyPlace"}},
        {"wantJuice", {"juice", "babyHit"}},
        {"wantOilMc", {"oilMc", "hitCupEnd"}},
        {"wantSeedsFrOil", {"hitBoardTom", "hitCupEnd"}},
        {"wantOilSeeds", {"hitCupEnd", "hitBoardTom"}},
        {"wantPaperEnvolpe", {"hitEnvlopePlace", "hitEnvlope1Plcae"}},
        {"wantEndSeeds", {"hitBoardTom", "hitEnvlope1Plcae"}},
    };
    return recipe;
}

// The level-2 requests in story order, and its points.
inline const std::vector<std::string>& level2Order() {
    static const std::vector<std::string> order{
        "wantWindowJar", "clickOnJarFrOpen", "clickMeFrWash",  "wantStrainer", "wantDropJar",
        "wantWaterTap",  "wantDrySeeds",     "wantChair",      "wantJuice",    "wantOilMc",
        "wantSeedsFrOil", "wantOilSeeds",    "wantPaperEnvolpe", "wantEndSeeds"};
    return order;
}
constexpr int kLevel2Points = 1400;  // 14 servings

// What the player taps for each request of level 6, in order.
inline const Recipe& level6Recipe() {
    static const Recipe recipe{
        {"wantTommatoesForWater", {"hitPickTommatos", "hitWaterBucketPlace"}},
        {"wantWaterTomm", {"hitWaterTomPlace", "hitPrevBasket"}},
        {"wantTommatoes", {"hitPickTommatos", "hitCutterPlace"}},
        {"wantKnifeSt4", {"hitKnife", "hitCutterPlace"}},
        {"wantCutTomm", {"hitCutterPlace", "hitCutterUpper"}},
        {"wantAppleBottle", {"appleBott", "hitCutterUpper"}},
        {"wantChoppedCarrot", {"carrotBowl", "hitCutterUpper"}},
        {"wantChppdCerely", {"cerelyBowl", "hitCutterUpper"}},
        {"wantIceBowl", {"iceBowl", "hitCutterUpper"}},
        {"weantSauceBott", {"SouceBottl", "hitCutterUpper"}},
        {"wantLid", {"hitBlackLid", "hitCutterUpper"}},
        {"wantMixtureOn", {"hitOnButtons"}},
        {"wantGlinder", {"hitUpGlinder", "hitGlassNew"}},
        {"wantJuiceGlass", {"hitGlassNew", "babyHit"}},
    };
    return recipe;
}

// The level-6 requests in story order, and its points.
inline const std::vector<std::string>& level6Order() {
    static const std::vector<std::string> order{
        "wantTommatoesForWater", "wantWaterTomm",   "wantTommatoes", "wantKnifeSt4", "wantCutTomm",
        "wantAppleBottle",       "wantChoppedCarrot", "wantChppdCerely", "wantIceBowl", "weantSauceBott",
        "wantLid",               "wantMixtureOn",   "wantGlinder",   "wantJuiceGlass"};
    return order;
}
constexpr int kLevel6Points = 1400;  // 14 servings

// Plays a kitchen level from its recipe until its level-end box rests on
// "endLevel" (true), or until `stopAt` returns true before a frame, or it
// gets stuck (false).
struct KitchenPlayer {
    explicit KitchenPlayer(const Recipe& levelRecipe = level1Recipe()) : recipe(&levelRecipe) {}

    const Recipe* recipe;
    std::vector<std::string> taps;
    // Seen before every frame; may tap, pause or change the scene.
    std::function<void(Step1_Brisvane&)> onFrame;
    // Frames to wait once a request's bubble is open before its first tap.
    int waitBeforeFirstTap = 0;
    // Before the first tap of these requests' free pick-ups, the object is
    // first dropped where nothing takes it.
    std::vector<std::string> wrongDropFirst;
    std::function<bool(Step1_Brisvane&)> stopAt;
    int frames = 0;

    bool play(KitchenWorld& w, int maxFrames = 6000) {
        std::size_t asked = 0;
        std::string request;
        std::size_t step = 0;
        int waited = 0;
        bool wrongDone = false;
        for (frames = 0; frames < maxFrames; ++frames) {
            auto s = w.scene();
            if (!s) return false;
            if (w.label("levelUp") == "endLevel") return true;
            if (stopAt && stopAt(*s)) return true;
            if (onFrame) onFrame(*s);
            if (!w.scene()) return false;
            const auto asks = w.requests();
            if (asks.size() > asked) {
                asked = asks.size();
                request = asks.back();
                step = 0;
                waited = 0;
                wrongDone = false;
            }
            auto it = recipe->find(request);
            if (!request.empty() && it == recipe->end()) {
                ADD_FAILURE() << "no recipe for " << request;
                return false;
            }
            if (it != recipe->end() && step < it->second.size() && ready(w, *s, it->second[step], step)) {
                if (step == 0 && waited++ < waitBeforeFirstTap) {
                    w.h.frames(1);
                    continue;
                }
                const std::string& name = it->second[step];
                const bool wrong = step == 1 && !wrongDone && listed(wrongDropFirst, request);
                if (wrong) {
                    wrongDone = true;
                    w.h.click(560, 440);  // the floor: nothing takes a drop there
                    taps.push_back("floor");
                    w.h.frames(1);
                    // The object glides back: take it again.
                    step = 0;
                    continue;
                }
                taps.push_back(name);
                if (!w.h.tap(name)) return false;
                ++step;
            }
            w.h.frames(1);
        }
        return false;
    }

private:
    static bool listed(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    // Whether the tap `name`, step `step` of the request, can act now.
    static bool ready(KitchenWorld& w, Step1_Brisvane& s, const std::string& name, std::size_t step) {
        if (s.glidePlaying()) return false;
        if (step == 0) return w.label("bubble") == "canAct" && s.carriedName().empty();
        auto target = w.h.find(name);
        if (!target) return false;
        if (name.rfind("hit", 0) == 0 && !target->mouseEnabled()) return false;
        if (name.rfind("next", 0) == 0) {
            auto pages = w.clipAt("babyBook.bookPages");
            return pages && !pages->isPlaying() && s.carriedName().empty();
        }
        // A drop on a heroine or a hit area.
        if (name.rfind("baby", 0) == 0 || name.rfind("hit", 0) == 0) return true;
        return s.carriedName().empty();
    }
};

// Plays a kitchen level from its recipe until the bubble is open on `request`
// (its n-th asking) with nothing carried or gliding.
inline void playToRequest(KitchenWorld& w, const Recipe& recipe, const std::string& request, int nth = 1) {
    KitchenPlayer player(recipe);
    player.stopAt = [&](Step1_Brisvane& s) {
        const auto asks = w.requests();
        return s.nextAction == request && std::count(asks.begin(), asks.end(), request) == nth &&
               w.label("bubble") == "canAct" && s.carriedName().empty() && !s.glidePlaying();
    };
    ASSERT_TRUE(player.play(w)) << "never asked " << request;
}

// Plays a kitchen level from its recipe and runs its clock out once the
// heroine shows `closingLabel`, after the last serving: the level still ends
// won, through its box, with no time bonus and the lowest grade.
inline void expectTheClosingHoldOutlastsTheClock(int level, const Recipe& recipe, const std::string& closingLabel,
                                                 const double& slot, int points) {
    KitchenWorld w(level);
    KitchenPlayer player(recipe);
    bool timedOut = false;
    player.onFrame = [&](Step1_Brisvane& s) {
        if (!timedOut && w.label("baby") == closingLabel) {
            timedOut = true;
            s.levelTime = 1;
        }
    };
    ASSERT_TRUE(player.play(w));
    auto s = w.scene();
    EXPECT_EQ(s->levelTime, 0);
    EXPECT_EQ(s->bonusScore, 0);
    EXPECT_EQ(slot, points);
    EXPECT_EQ(Brisvane::star, 3);
}

}  // namespace fennimar::testing

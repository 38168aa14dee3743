// The four gardening levels played through while their art is watched, as
// the tomato levels are: zones on their pictures, arrows on their zones, the
// bubble on the stage, clear of the HUD and upright, the HUD clear of what
// takes taps, and Pirrin drawn from her one design.

#include "kelvarn/Step1_Kelvarn.h"
#include "kelvarn/Step3_Kelvarn.h"
#include "tests/art/ArtChecks.h"
#include "tests/kelvarn/level2_support.h"
#include "tests/kelvarn/level4_support.h"

#include <gtest/gtest.h>

namespace fennimar::testing {
namespace {

using art::LevelArt;
using art::LevelWatch;

const std::vector<std::string> kHud{"scoreText", "txtTime", "gameBar", "soundPannel", "soundBn", "soundBnEffects", "btnPause"};
const std::vector<std::string> kPlacements{"baby", "baby1", "baby2", "baby3", "baby4"};

// Gardening level 2: each request at each placement that asks for it.
LevelArt level2() {
    LevelArt a{"gardening level 2", {}, {}, {"baby", "baby1", "baby2", "baby3", "baby4", "Dbaby"}, kHud};
    auto give = [&](const char* request, const std::string& placement) {
        a.zones.push_back({request, placement + (placement == "baby" ? ".hit" : ".hit1"), placement, art::When::Open, placement});
    };
    auto add = [&](const char* request, const char* zone, const char* picture, const std::string& placement) {
        a.zones.push_back({request, zone, picture, art::When::Open, placement});
    };
    for (const char* r : {"giveShowel", "giveRattle", "giveSeed", "giveShowel1", "giveSpade", "giveWater", "giveFertilizer",
                          "putMeNearTable"})
        give(r, "baby");
    add("putMeNearTable", "hitPlaceBaby31", "tableSpot", "baby");
    give("putMeNearTable", "baby1");
    add("putMeNearTable", "hitPlaceBaby31", "tableSpot", "baby1");
    for (const char* r : {"giveLolly", "makeMeStandOnSand", "giveMilk", "pickMe"}) give(r, "baby3");
    add("makeMeStandOnSand", "hitPlace1", "sand", "baby3");
    add("pickMe", "hitPlace", "bedSpot", "baby3");
    give("giveWater", "baby2");
    give("pickMe", "baby2");
    add("pickMe", "hitPlace", "bedSpot", "baby2");
    for (const char* r : {"givePestiside", "giveJar", "giveBucket", "pickTomato", "pickBrinjal"}) give(r, "baby1");
    add("collectInsect", "hitPut", "baby1.innerBaby.glassJar", "baby1");
    add("putJar", "baby1.hitItem", "baby1.innerBaby.glassJar", "baby1");
    for (const char* r : {"pickTomatoBucket", "pickBrinjalBucket"}) {
        add(r, "baby1.hitItem", "baby1.innerBaby.glassJar", "baby1");
        add(r, "hitTable", "table", "baby1");
    }
    for (const char* r : {"giveBucket", "pickRose"}) give(r, "baby4");
    add("pickRoseBucket", "baby4.hitItem", "baby4.innerBaby.glassJar", "baby4");
    add("pickRoseBucket", "hitTable", "table", "baby4");
    // The hint hand's frames by number.
    a.arrows = {{"2", "hitPlace"},  {"3", "jar"},       {"4", "hitTable"},  {"5", "hitPut"},
                {"7", "hitPlaceBaby31"}, {"8", "hitPlace1"}, {"9", "tomato1"}, {"10", "brinjle1"},
                {"11", "plant1"}, {"13", "baby.hit"}};
    return a;
}

LevelArt level4() {
    LevelArt a{"gardening level 4", {}, {{"2", "baby.hit"}}, {"baby"}, kHud};
    for (const char* r : {"pickBrinjal", "pickTomato", "pickRose", "pickCard", "giveTeddy", "giveMilk"})
        a.zones.push_back({r, "baby.hit", "baby"});
    return a;
}

// The placement that stands in the garden now, or null while she is carried.
template <class World>
const rt::DisplayObject* standing(World& l) {
    for (const std::string& name : kPlacements)
        if (auto her = l.clip(name); her && her->visible() && her->x() > -100) return her.get();
    return nullptr;
}

// After the play: the faults found, and the level's Tutorial held to what
// its bubbles showed.
void expectClean(LevelWatch& watch, rt::Runtime& runtime, int level) {
    watch.compareTutorial(art::tutorialPictures(runtime, "Tutorial_Kelvarn", level));
    watch.finish();
    EXPECT_TRUE(watch.faults().empty()) << watch.faults().size() << " faults:\n" << watch.report();
}

TEST(GardeningArt, Level2) {
    kelvarn2::World l(2);
    kelvarn2::Player p(l);
    LevelWatch watch(level2());
    auto look = [&] {
        if (auto s = l.scene()) watch.look(*s, s->nextAction, standing(l));
    };
    p.afterFrame = look;
    p.run(0, kelvarn2::kChain.size(), [&](std::size_t) { look(); });
    expectClean(watch, l.h.runtime(), 2);
}

TEST(GardeningArt, Level4) {
    kelvarn4::World l(4);
    kelvarn4::Player p(l, 1);
    LevelWatch watch(level4());
    p.afterFrame = [&] {
        if (auto s = l.scene()) watch.look(*s, s->nextAction, l.clip("baby").get());
    };
    p.playToCard();
    expectClean(watch, l.h.runtime(), 4);
}

// The quiz and the matching game ask nothing through a bubble: their HUD and
// their heroine are watched for the first seconds of play.
template <class Scene>
void watchAWhile(int level, const char* name) {
    LevelWorld<Scene> l(level);
    LevelWatch watch({name, {}, {}, {"baby"}, kHud});
    for (int i = 0; i < 100; ++i) {
        if (auto s = l.scene()) {
            watch.look(*s, "", nullptr);
            watch.showed(art::picturesOf(*s));
        }
        l.h.frames(1);
    }
    expectClean(watch, l.h.runtime(), level);
}

TEST(GardeningArt, Levels1And3) {
    watchAWhile<Step1_Kelvarn>(1, "gardening level 1");
    watchAWhile<Step3_Kelvarn>(3, "gardening level 3");
}

template <class Scene>
std::map<std::string, rt::Rect> hudOfLevel(int level) {
    LevelWorld<Scene> l(level);
    l.h.frames(1);
    auto s = l.scene();
    return s ? art::hudOf(*s, kHud) : std::map<std::string, rt::Rect>{};
}

// The score, the bar, the clock, the sound switches and the pause button
// stand where they stand in level 2, in every level that has them.
TEST(GardeningArt, TheHudStandsInOnePlaceInEveryLevel) {
    const std::map<std::string, rt::Rect> levels[] = {hudOfLevel<Step1_Kelvarn>(1), hudOfLevel<Step2_Kelvarn>(2),
                                                      hudOfLevel<Step3_Kelvarn>(3), hudOfLevel<Step4_Kelvarn>(4)};
    const auto& model = levels[1];
    EXPECT_EQ(model.size(), kHud.size());
    for (int i = 0; i < 4; ++i)
        for (const auto& [name, box] : levels[i]) {
            const rt::Rect& was = model.at(name);
            EXPECT_TRUE(art::withinAPixel(box, was))
                << "gardening level " << i + 1 << ": the HUD's " << art::describe(name, box) << " stands elsewhere than in level 2, "
                << art::describe(name, was);
        }
}

}  // namespace
}  // namespace fennimar::testing

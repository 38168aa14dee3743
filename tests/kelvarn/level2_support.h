#pragma once

// Gardening level 2 played by its chain table, the way a child would: a
// scripted player shared by the level's tests and the art's.

#include "kelvarn/Step2_Kelvarn.h"
#include "runtime/input/Locate.h"
#include "tests/kelvarn/kelvarn_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fennimar::testing::kelvarn2 {

using World = LevelWorld<Step2_Kelvarn>;

// What the player does for one request of the chain.
enum class Act {
    Give,     // tap `thing`, then the placement's hit area `where`
    Lift,     // tap the placement's hit area `thing`, then press over the place `where`
    Insects,  // put the insects one by one over `where`
    Harvest,  // give the `count` items named `thing` + n to the placement's `where`
    Carry,    // tap Pirrin's `thing` (what she holds), then press over `where`
    Press,    // tap `thing`
};

struct Row {
    const char* request;
    Act act;
    const char* thing;
    const char* where;
    int points;  // points earned on the way to the next request
};

// The thirty requests of level 2 in their order.
inline const std::vector<Row> kChain{
    {"giveShowel", Act::Give, "showel", "hit", 0},
    {"giveRattle", Act::Give, "rattle", "hit", 100},
    {"giveShowel", Act::Give, "showel", "hit", 100},
    {"giveSeed", Act::Give, "seed2", "hit", 100},
    {"giveShowel1", Act::Give, "showel", "hit", 100},
    {"giveSpade", Act::Give, "spade", "hit", 100},
    {"giveWater", Act::Give, "water", "hit", 200},
    {"giveFertilizer", Act::Give, "fertilizer", "hit", 100},
    {"putMeNearTable", Act::Lift, "hit", "hitPlaceBaby31", 100},
    {"giveLolly", Act::Give, "lolly", "hit1", 100},
    {"makeMeStandOnSand", Act::Lift, "hit1", "hitPlace1", 100},
    {"giveWater", Act::Give, "water", "hit1", 100},
    {"pickMe", Act::Lift, "hit1", "hitPlace", 100},
    {"givePestiside", Act::Give, "pestiside", "hit1", 100},
    {"giveJar", Act::Give, "jar", "hit1", 100},
    {"collectInsect", Act::Insects, "insect", "hitPut", 100},
    {"putJar", Act::Carry, "hitItem", "jar", 100},
    {"givePipe", Act::Press, "pipe", "", 100},
    {"giveBucket", Act::Give, "bucket1", "hit1", 100},
    {"pickTomato", Act::Harvest, "tomato", "hit1", 100},
    {"pickTomatoBucket", Act::Carry, "hitItem", "hitTable", 100},
    {"giveBucket", Act::Give, "bucket1", "hit1", 100},
    {"pickBrinjal", Act::Harvest, "brinjle", "hit1", 100},
    {"pickBrinjalBucket", Act::Carry, "hitItem", "hitTable", 100},
    {"putMeNearTable", Act::Lift, "hit1", "hitPlaceBaby31", 100},
    {"giveMilk", Act::Give, "milk", "hit1", 100},
    {"pickMe", Act::Lift, "hit1", "hitPlace", 100},
    {"giveBucket", Act::Give, "bucket1", "hit1", 100},
    {"pickRose", Act::Harvest, "rose", "hit1", 100},
    {"pickRoseBucket", Act::Carry, "hitItem", "hitTable", 100},
};

// Plays level 2 by the chain table, the way a child would: it waits until
// the bubble shows the request, then taps what is asked for and where it
// goes. Hooks let variants do something before a row.
struct Player {
    explicit Player(World& world) : l(world), scene(world.scene()) {}

    // Runs frames until `done` holds; false (and a failure) after `max`.
    bool waitUntil(const std::function<bool()>& done, int max, const std::string& what) {
        return l.runUntil(done, max, what, afterFrame);
    }
    bool waitForRequest(const std::string& id) {
        return waitUntil([&] { return scene->nextAction == id && scene->requestOpen(); }, 1500, "request " + id);
    }
    // A press (and release) in the middle of the named scene object's box,
    // whatever lies on top there.
    void pressOver(const std::string& name) {
        auto obj = scene->findChild<rt::DisplayObject>(name);
        ASSERT_TRUE(obj) << name;
        const rt::Rect b = obj->getBounds(nullptr);
        l.h.press(b.x + b.width / 2, b.y + b.height / 2);
        l.h.release(b.x + b.width / 2, b.y + b.height / 2);
    }
    void harvest(const std::string& stem, const std::string& where) {
        for (int n = 1; n <= Step2_Kelvarn::kHarvest; ++n) {
            waitUntil([&] { return scene->canDrag && !scene->isPutting && scene->requestOpen(); }, 200, "a free hand");
            l.tap(stem + std::to_string(n));
            ASSERT_TRUE(scene->dragObject) << stem << n;
            l.tap(where);
            EXPECT_FALSE(scene->dragObject) << stem << n;
        }
    }
    void play(const Row& row) {
        switch (row.act) {
            case Act::Give:
                l.tap(row.thing);
                ASSERT_TRUE(scene->dragObject) << row.thing;
                l.tap(row.where);
                break;
            case Act::Lift:
                l.tap(row.thing);
                ASSERT_EQ(scene->dragObject, l.clip("Dbaby"));
                pressOver(row.where);
                break;
            case Act::Insects:
                for (int n = 1; n <= Step2_Kelvarn::kInsects; ++n) {
                    waitUntil([&] { return scene->canDrag; }, 200, "the jar");
                    l.tap("insect" + std::to_string(n));
                    ASSERT_EQ(scene->dragObject, l.clip("Dinsect"));
                    pressOver(row.where);
                    EXPECT_FALSE(scene->dragObject);
                }
                break;
            case Act::Harvest: {
                if (std::string(row.thing) != "rose") {
                    harvest(row.thing, row.where);
                    break;
                }
                for (int n = 1; n <= Step2_Kelvarn::kHarvest; ++n) {
                    waitUntil([&] { return scene->canDrag && !scene->isPutting; }, 200, "a free hand");
                    auto rose = l.clip("plant1")->findChild<rt::MovieClip>("rose" + std::to_string(n));
                    ASSERT_TRUE(rose);
                    auto at = rt::tapPoint(l.h.runtime(), *rose);
                    ASSERT_TRUE(at) << "rose " << n;
                    l.h.click(at->x, at->y);
                    ASSERT_EQ(scene->dragObject, l.clip("Drose"));
                    l.tap(row.where);
                }
                break;
            }
            case Act::Carry:
                l.tap(row.thing);
                ASSERT_TRUE(scene->dragObject);
                pressOver(row.where);
                break;
            case Act::Press:
                l.tap(row.thing);
                break;
        }
    }
    // Plays the rows [from, to); `before` runs before each row is played.
    void run(std::size_t from, std::size_t to, const std::function<void(std::size_t)>& before = {}) {
        for (std::size_t i = from; i < to; ++i) {
            const Row& row = kChain[i];
            SCOPED_TRACE(::testing::Message() << "row " << i + 1 << " " << row.request);
            ASSERT_TRUE(waitForRequest(row.request));
            EXPECT_EQ(scene->gameScore, score) << "before row " << i + 1;
            if (before) before(i);
            play(row);
            score += row.points;
        }
    }

    World& l;
    std::shared_ptr<Step2_Kelvarn> scene;
    int score = 0;
    std::function<void()> afterFrame;  // after each frame the player waits
};

inline std::vector<std::string> chainIds() {
    std::vector<std::string> ids;
    for (const Row& r : kChain) ids.emplace_back(r.request);
    return ids;
}

}  // namespace fennimar::testing::kelvarn2

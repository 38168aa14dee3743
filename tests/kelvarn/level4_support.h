#pragma once

// Gardening level 4 played the way a child would: a scripted player shared
// by the level's tests and the art's.

#include "kelvarn/Step4_Kelvarn.h"
#include "runtime/input/Locate.h"
#include "tests/kelvarn/kelvarn_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fennimar::testing::kelvarn4 {

using World = LevelWorld<Step4_Kelvarn>;

// The three series: request, bucket, pieces.
struct Series {
    const char* request;
    const char* bucket;
    const char* stem;
    int count;
};
inline constexpr Series kSeries[] = {{"pickBrinjal", "brinjalBucket", "brinjal", 3},
                              {"pickTomato", "tomatoBucket", "tomato", 5},
                              {"pickRose", "roseBucket", "rose", 5}};

// Plays level 4 the way a child would: waits for the bubble, then taps the
// piece it shows in its bucket (or the toy, the bottle, the card) and taps
// Pirrin.
struct Player {
    explicit Player(World& world, std::uint64_t seed) : l(world), scene(world.scene()) {
        l.h.runtime().random().seed(seed);
    }

    bool waitUntil(const std::function<bool()>& done, int max, const std::string& what) {
        return l.runUntil(done, max, what, afterFrame);
    }
    bool waitForRequest(const std::string& id) {
        return waitUntil([&] { return scene->nextAction == id && scene->requestOpen() && scene->canDrag; }, 800,
                         "request " + id);
    }
    // Taps a piece inside its bucket where it shows.
    void tapIn(const std::string& bucket, const std::string& piece) {
        auto obj = l.clip(bucket)->findChild<rt::MovieClip>(piece);
        ASSERT_TRUE(obj) << piece;
        auto at = rt::tapPoint(l.h.runtime(), *obj);
        ASSERT_TRUE(at) << piece;
        l.h.click(at->x, at->y);
    }
    void give(const std::string& twin) {
        ASSERT_TRUE(scene->dragObject && scene->dragObject->name() == twin) << twin;
        l.tap("hit");
        EXPECT_FALSE(scene->dragObject) << twin;
    }
    void series(const Series& s) {
        SCOPED_TRACE(s.request);
        ASSERT_TRUE(waitForRequest(s.request));
        for (int n = 1; n <= s.count; ++n) {
            ASSERT_TRUE(waitUntil([&] { return scene->canDrag && !scene->isPutting; }, 100, "a free hand"));
            tapIn(s.bucket, s.stem + std::to_string(n));
            give(std::string("D") + s.stem);
        }
        ASSERT_TRUE(waitUntil([&] { return scene->canDrag && scene->nextAction != s.request; }, 100, "the series end"));
    }
    // The interlude now asked for; returns its id.
    std::string interlude() {
        const std::string id = scene->nextAction;
        EXPECT_TRUE(id == "giveTeddy" || id == "giveMilk") << id;
        if (!waitForRequest(id)) return id;
        l.tap(id == "giveTeddy" ? "rattle" : "milk");
        give(id == "giveTeddy" ? "Drattle" : "Dmilk");
        return id;
    }
    // The rest of the level from the tomato series on: to the level-end box.
    void finishFromTomatoes() {
        series(kSeries[1]);
        interlude();
        series(kSeries[2]);
        interlude();
        card();
        ASSERT_TRUE(waitUntil([&] { return l.clip("levelUp")->currentFrame() == 17; }, 200, "the level-end box"));
    }
    void card() {
        ASSERT_TRUE(waitForRequest("pickCard"));
        l.tap("card");
        give("Dcard");
    }
    // From the start to the card; the interludes drawn, in order.
    std::vector<std::string> playToCard() {
        std::vector<std::string> drawn;
        for (const Series& s : kSeries) {
            series(s);
            drawn.push_back(interlude());
        }
        card();
        return drawn;
    }

    World& l;
    std::shared_ptr<Step4_Kelvarn> scene;
    std::function<void()> afterFrame;  // after each frame the player waits
};

inline std::vector<std::string> requestsFor(const std::vector<std::string>& drawn) {
    return {"pickBrinjal", drawn[0], "pickTomato", drawn[1], "pickRose", drawn[2], "pickCard"};
}

// Seeds whose draws reach every interlude at every place: the toy first and
// the milk first, and a third interlude of either kind.

}  // namespace fennimar::testing::kelvarn4

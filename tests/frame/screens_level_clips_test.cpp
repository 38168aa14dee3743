// The clips every level scene places: the level-end boxes, the Next and pause
// buttons and the hand cursors, as the art and their frame scripts make them.

#include "frame/LevelClips.h"
#include "frame/brisvane/Brisvane.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"
#include "tests/frame/screens_support.h"

#include <gtest/gtest.h>

#include <string>

namespace fennimar::testing {
namespace {

// A stand-in scene: a full-stage clip that takes every press that nothing
// above it takes, with one clip of the art on top.
struct ClipWorld {
    explicit ClipWorld(const std::string& game, const std::string& clip) {
        registerFrameClasses(h.classes());
        registerLinksClasses(h.classes());
        h.loadMovie(game);
        rt::testing::SymbolBuilder("TestScene", 1).rect("floor", {0, 0, 800, 480}, 1, 1, 0x88CC88).add();
        scene = std::dynamic_pointer_cast<rt::MovieClip>(h.classes().create("TestScene"));
        scene->setName("scene");
        h.stage().addChild(scene);
        art = std::dynamic_pointer_cast<rt::MovieClip>(h.classes().create(clip));
        art->setName("art");
        scene->addChild(art);
        h.runtime().flush();
    }
    // What a press at the centre of the named element of the art reaches.
    std::string pickAt(const std::string& name) {
        auto found = find(*art, name);
        if (!found) return "(no " + name + ")";
        auto b = found->getBounds(nullptr);
        auto target = h.runtime().pick(b.x + b.width / 2, b.y + b.height / 2);
        return target ? target->name() : "(nothing)";
    }
    // Whether every press on a grid over the stage reaches the scene.
    bool sceneTakesEveryPress() {
        for (double y = 5; y < 480; y += 15)
            for (double x = 5; x < 800; x += 15)
                if (auto t = h.runtime().pick(x, y); !t || t != scene) return false;
        return true;
    }
    static std::shared_ptr<rt::DisplayObject> find(rt::DisplayObject& root, const std::string& name) {
        std::shared_ptr<rt::DisplayObject> out;
        rt::forEachInTree(root, [&](rt::DisplayObject& o) {
            if (!out && o.name() == name) out = o.shared_from_this();
        });
        return out;
    }
    // Plays the art on and returns the frame it stopped on.
    int playToRest() {
        art->gotoAndPlay(2);
        for (int i = 0; i < 40 && art->isPlaying(); ++i) h.frames(1);
        return art->currentFrame();
    }

    rt::testing::Harness h;
    std::shared_ptr<rt::MovieClip> scene, art;
};

TEST(LevelClips, TheTomatoBoxIsOutOfTheWayInPlayAndTakesEveryPressAtRest) {
    ClipWorld w("Brisvane", "Levelup_431");
    auto box = w.art;
    // In play: nothing of it shows or takes a press.
    EXPECT_TRUE(w.sceneTakesEveryPress());
    auto score = ClipWorld::find(*box, "levelScore");
    std::dynamic_pointer_cast<rt::TextField>(score)->setText("1200");  // filled in on frame 1

    w.h.runtime().hidePointer();
    box->gotoAndPlay(2);
    for (int f = 2; f < kLevelUpRestFrame_Brisvane; ++f) {
        EXPECT_NE(box->currentLabel(), "endLevel") << f;
        w.h.frames(1);
    }
    w.h.frames(3);
    EXPECT_EQ(box->currentFrame(), kLevelUpRestFrame_Brisvane);
    EXPECT_EQ(box->currentLabel(), "endLevel");
    EXPECT_TRUE(w.h.runtime().pointerShown());
    // The same text field, still filled in.
    EXPECT_EQ(ClipWorld::find(*box, "levelScore"), score);
    EXPECT_EQ(w.pickAt("btnNext"), "btnNext");
    EXPECT_EQ(w.pickAt("boxTitle"), "scoreBox");  // the box's own picture
    EXPECT_EQ(w.h.runtime().pick(10, 10)->name(), "art");  // the veil: never the scene behind

    auto next = std::dynamic_pointer_cast<rt::MovieClip>(ClipWorld::find(*box, "btnNext"));
    next->gotoAndStop("openlock");
    w.h.frames(2);
    EXPECT_FALSE(next->isPlaying());
    EXPECT_EQ(w.pickAt("btnNext"), "btnNext");
}

TEST(LevelClips, TheGardeningNextCannotBeReachedBeforeThePanelOpens) {
    ClipWorld w("Kelvarn", "levelup_78");
    auto panel = w.art;
    EXPECT_TRUE(w.sceneTakesEveryPress());
    // Even where the art shows the score box on frame 1, its Next is out of reach.
    ClipWorld::find(*panel, "scoreBox")->setVisible(true);
    ClipWorld::find(*panel, "scoreBox")->setY(60);
    ASSERT_EQ(rt::findVisibleByName(*panel, "btnNext").size(), 1U);
    EXPECT_TRUE(w.sceneTakesEveryPress());

    EXPECT_EQ(w.playToRest(), kLevelUpRestFrame_Kelvarn);
    EXPECT_EQ(w.pickAt("btnNext"), "btnNext");
    auto next = std::dynamic_pointer_cast<rt::MovieClip>(ClipWorld::find(*panel, "btnNext"));
    next->gotoAndStop("unlocked");
    w.h.frames(2);
    EXPECT_EQ(next->currentFrameLabel(), "unlocked");
}

TEST(LevelClips, APressAnywhereOnAPauseButtonReportsTheButton) {
    for (const auto& [game, clip] : {std::pair{"Brisvane", "Mc_pausebuttoncopy_426"}, std::pair{"Kelvarn", "Mc_pausebutton_73"}}) {
        SCOPED_TRACE(clip);
        ClipWorld w(game, clip);
        w.art->setName("btnPause");
        w.art->setPosition(100, 100);
        w.h.frames(3);
        EXPECT_EQ(w.art->currentFrame(), 1);
        EXPECT_EQ(w.h.runtime().pick(128, 128)->name(), "btnPause");  // on its icon
        w.art->gotoAndStop(2);
        w.h.frames(2);
        EXPECT_EQ(w.art->currentFrame(), 2);
        EXPECT_EQ(w.h.runtime().pick(128, 128)->name(), "btnPause");
    }
}

TEST(LevelClips, APressUnderAHandCursorReachesWhatLiesBeneath) {
    for (const auto& [game, clip] : {std::pair{"Brisvane", "bighandprog_4"}, std::pair{"Brisvane", "bighandprognewOne_938"},
                                     std::pair{"Kelvarn", "bighand_Kelvarn"}}) {
        SCOPED_TRACE(clip);
        ClipWorld w(game, clip);
        w.art->setPosition(300, 200);
        // Its owner marks it as not taking taps when it moves it.
        w.art->setMouseEnabled(false);
        for (int f = 0; f < 6; ++f) {
            w.h.frames(1);
            EXPECT_EQ(w.h.runtime().pick(312, 220)->name(), "scene") << "frame " << f;
        }
    }
}

}  // namespace
}  // namespace fennimar::testing

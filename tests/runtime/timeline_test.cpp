/*
 * Builds small symbols, makes clips from them, moves the clips by gotos or by whole frames, and
 * checks which children exist, which scripts ran and in what order. Symbols and class scripts are
 * registered before the clip that uses them is made. A clip from make() stays off the stage, which
 * is enough for gotos and child building; one from onStage() has also had its first flush, so its
 * frame-1 script has run. Scripts and listeners write to a shared log, which the order tests
 * compare as a whole.
 */
#include "tests/support/Harness.h"
#include "tests/support/Symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt::testing {
namespace {

class Timeline : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so a test begins with its own harness and
    // an empty log.
    Harness h;
    std::vector<std::string> log;

    // Creates the symbol's object and casts it to a clip. A failed cast is reported and null is
    // returned; the check is EXPECT because ASSERT macros need a function that returns void.
    MovieClipPtr make(const std::string& symbol) {
        auto obj = std::dynamic_pointer_cast<MovieClip>(h.classes().create(symbol));
        EXPECT_TRUE(obj);
        return obj;
    }
    // Adds the clip first and flushes after, so that the scripts queued by its arrival on the
    // stage have run when the test gets it.
    MovieClipPtr onStage(const std::string& symbol) {
        auto clip = make(symbol);
        h.stage().addChild(clip);
        h.runtime().flush();
        return clip;
    }
};

TEST_F(Timeline, CurrentLabelIsTheNearestLabelAtOrBeforeTheFrame) {
    SymbolBuilder("Labels", 8).label(3, "a").label(6, "b").add();
    auto clip = make("Labels");
    struct Case {
        int frame;
        std::string label, frameLabel;
    };
    // Frame 5 lies past "a" at 3 and before "b" at 6, so the current label is "a", while the frame
    // label is empty because no label sits on 5 itself.
    const Case cases[] = {{1, "", ""}, {2, "", ""}, {3, "a", "a"}, {4, "a", ""},
                          {5, "a", ""}, {6, "b", "b"}, {8, "b", ""}};
    for (const auto& c : cases) {
        clip->gotoAndStop(c.frame);
        EXPECT_EQ(clip->currentLabel(), c.label) << "frame " << c.frame;
        EXPECT_EQ(clip->currentFrameLabel(), c.frameLabel) << "frame " << c.frame;
    }
}

TEST_F(Timeline, SpanEntryBuildsFreshInstancesPersistenceKeepsThemLeavingRemoves) {
    SymbolBuilder("Leaf", 10).add();
    // The span 2 to 4 includes both ends. The leaf has 10 frames so that it can be parked on 7, a
    // state that a fresh instance would not have.
    SymbolBuilder("Holder", 6).clip("Leaf", "kid", 2, 4).add();
    auto holder = make("Holder");
    EXPECT_FALSE(holder->findChildByName("kid"));

    holder->gotoAndStop(2);
    auto first = holder->child<MovieClip>("kid");
    ASSERT_TRUE(first);  // built before the goto returns
    EXPECT_EQ(first->currentFrame(), 1);
    first->gotoAndStop(7);
    first->setX(42);

    holder->gotoAndStop(4);  // within the span: same instance, same state
    EXPECT_EQ(holder->child<MovieClip>("kid"), first);
    EXPECT_EQ(first->currentFrame(), 7);
    EXPECT_EQ(first->x(), 42);

    holder->gotoAndStop(5);  // leaving the span removes it
    EXPECT_FALSE(holder->findChildByName("kid"));
    EXPECT_EQ(first->parent(), nullptr);

    holder->gotoAndStop(3);  // re-entering from outside builds a new one at frame 1
    auto second = holder->child<MovieClip>("kid");
    ASSERT_TRUE(second);
    // The first instance is still held here, so its address cannot be reused and the comparison is
    // a real one.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->currentFrame(), 1);
}

TEST_F(Timeline, ChildRemovedByCodeStaysAwayInsideItsSpan) {
    SymbolBuilder("Leaf", 1).add();
    SymbolBuilder("Holder", 4).clip("Leaf", "kid", 1, 3).add();
    auto holder = make("Holder");
    holder->removeChild(holder->findChildByName("kid").get());
    holder->gotoAndStop(2);
    EXPECT_FALSE(holder->findChildByName("kid"));
    // Leaving the span at 4 and coming back ends the effect of the removal: entering the span
    // builds the child again.
    holder->gotoAndStop(4);
    holder->gotoAndStop(1);
    EXPECT_TRUE(holder->findChildByName("kid"));
}

TEST_F(Timeline, KeyframesDriveOnlyPropertiesCodeHasNotSet) {
    SymbolBuilder("Leaf", 1).add();
    SymbolBuilder("Mover", 3).clip("Leaf", "kid", 1, 3, 10, 10).key(2, {.x = 20, .y = 20}).key(3, {.x = 30, .y = 30, .visible = false}).add();
    auto mover = make("Mover");
    auto kid = mover->child<DisplayObject>("kid");
    mover->gotoAndStop(2);
    EXPECT_EQ(kid->x(), 20);
    EXPECT_EQ(kid->y(), 20);
    // From here code owns y, and y alone: the keyframe on 3 still moves x to 30 and hides the
    // child, but its y of 30 is passed over and 99 stays.
    kid->setY(99);
    mover->gotoAndStop(3);
    EXPECT_EQ(kid->x(), 30);
    EXPECT_EQ(kid->y(), 99);
    EXPECT_FALSE(kid->visible());
}

TEST_F(Timeline, TimelineChildrenKeepDepthOrderAroundCodeChildren) {
    SymbolBuilder("Leaf", 1).add();
    SymbolBuilder("Layers", 2).clip("Leaf", "bottom", 1, 2).clip("Leaf", "middle", 2, 2).clip("Leaf", "top", 1, 2).add();
    auto layers = make("Layers");
    auto extra = std::make_shared<MovieClip>();
    extra->setName("extra");
    layers->addChild(extra);
    // On frame 1 the children are bottom, top, extra. Frame 2 brings in "middle", which must go
    // between its timeline neighbours by depth and not to the end, pushing the code's child from
    // index 2 to 3.
    layers->gotoAndStop(2);
    std::vector<std::string> names;
    for (const auto& c : layers->children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"bottom", "middle", "top", "extra"}));
}

TEST_F(Timeline, GotoTheCurrentFrameOnlyChangesPlayingOrStopped) {
    SymbolBuilder("Leaf", 1).add();
    SymbolBuilder("Card", 5).clip("Leaf", "kid", 1, 5).add();
    int runs = 0;
    h.classes().registerScript("Card", 1, [&](MovieClip& self) {
        ++runs;
        // Rests the card on frame 1, so that the later gotoAndPlay(1) has a stopped clip to set
        // going.
        self.stop();
    });
    auto card = onStage("Card");
    EXPECT_EQ(runs, 1);
    auto kid = card->child<DisplayObject>("kid");

    card->gotoAndPlay(1);  // already on frame 1: plays, nothing rebuilt or re-run
    h.runtime().flush();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(card->isPlaying());
    EXPECT_EQ(card->child<DisplayObject>("kid"), kid);
    h.frames(1);
    EXPECT_EQ(card->currentFrame(), 2);
}

TEST_F(Timeline, MovesWithoutWrapAndRefusesMissingTargets) {
    SymbolBuilder("Three", 3).label(2, "two").add();
    auto clip = make("Three");
    // Stepping holds at both ends: back from 1 stays on 1, and three steps forward give 2, 3, 3.
    // It also leaves the clip stopped.
    clip->prevFrame();
    EXPECT_EQ(clip->currentFrame(), 1);
    clip->nextFrame();
    clip->nextFrame();
    clip->nextFrame();
    EXPECT_EQ(clip->currentFrame(), 3);
    EXPECT_FALSE(clip->isPlaying());

    // An unknown label, a frame past the last and a frame below 1 are each refused: the clip keeps
    // its frame, and each refusal accounts for one of the three diagnostics.
    clip->gotoAndStop("nowhere");
    clip->gotoAndPlay(9);
    clip->gotoAndStop(0);
    EXPECT_EQ(clip->currentFrame(), 3);
    h.expectDiagnostics(3);
    clip->gotoAndPlay("two");
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_TRUE(clip->isPlaying());
}

TEST_F(Timeline, PlayingClipWrapsAndRunsFrameOneAgain) {
    SymbolBuilder("Loop", 3).add();
    int firstFrameRuns = 0;
    h.classes().registerScript("Loop", 1, [&](MovieClip&) { ++firstFrameRuns; });
    auto loop = onStage("Loop");
    // Three frames go 2, 3, 1. The script ran once on arrival and once more on the wrap, which
    // makes 2.
    h.frames(3);
    EXPECT_EQ(loop->currentFrame(), 1);
    EXPECT_EQ(firstFrameRuns, 2);
}

TEST_F(Timeline, ScriptsRunInOrderAfterAdvanceAndEnterFrame) {
    SymbolBuilder("Child", 3).add();
    SymbolBuilder("Parent", 3).clip("Child", "kid", 1, 3).add();
    h.classes().registerScript("Parent", 2, [&](MovieClip&) { log.push_back("parent 2"); });
    h.classes().registerScript("Child", 2, [&](MovieClip&) { log.push_back("child 2"); });
    h.classes().registerScript("Child", 3, [&](MovieClip&) { log.push_back("child 3"); });
    auto parent = onStage("Parent");
    // The listener already sees frame 2, because clips advance before enter-frame is sent, while
    // the scripts of frame 2 wait until after it.
    parent->addEventListener(EventType::EnterFrame, [&](Event&) {
        log.push_back("enterFrame " + std::to_string(parent->currentFrame()));
        // A goto during enter-frame queues behind the advance's scripts.
        if (parent->currentFrame() == 2) parent->child<MovieClip>("kid")->gotoAndStop(3);
    });
    h.frames(1);
    // The kid was sent to 3 before the flush, so its frame-2 script is dropped.
    EXPECT_EQ(log, (std::vector<std::string>{"enterFrame 2", "parent 2", "child 3"}));
}

TEST_F(Timeline, NewChildrenRunFrameOneBeforeTheirParentsScriptAndAdvanceNextFrame) {
    SymbolBuilder("Child", 3).add();
    SymbolBuilder("Parent", 2).clip("Child", "kid", 2, 2).add();
    h.classes().registerScript("Child", 1, [&](MovieClip& self) {
        log.push_back("child 1");
        self.stop();
    });
    h.classes().registerScript("Parent", 2, [&](MovieClip& self) {
        log.push_back("parent 2");
        self.stop();
        // Works only because the kid's frame-1 script ran first. In the other order the kid's own
        // stop() would come last and undo this play().
        self.child<MovieClip>("kid")->play();  // plays what waits at frame 1
    });
    auto parent = onStage("Parent");
    // The parent steps to 2 and builds the kid, which stays on frame 1 for the rest of this frame;
    // its first advance comes with the next one.
    h.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child 1", "parent 2"}));
    auto kid = parent->child<MovieClip>("kid");
    EXPECT_EQ(kid->currentFrame(), 1);
    h.frames(1);
    EXPECT_EQ(kid->currentFrame(), 2);
}

TEST_F(Timeline, ScriptThatSendsItsHolderAwayFinishesAndNothingElseOfTheClipRuns) {
    SymbolBuilder("Grandchild", 2).add();
    SymbolBuilder("Anim", 4).clip("Grandchild", "inner", 1, 4).add();
    SymbolBuilder("Holder", 2).clip("Anim", "anim", 1, 1).add();
    // Watches the clip's lifetime without prolonging it.
    std::weak_ptr<DisplayObject> weakAnim;
    h.classes().registerScript("Anim", 2, [&](MovieClip& self) {
        log.push_back("anim 2 before");
        weakAnim = self.weak_from_this();
        auto* holder = dynamic_cast<MovieClip*>(self.parent());
        // The clip loses its parent in the middle of its own script, yet must stay alive until the
        // script returns, since the lines below still use it.
        holder->gotoAndStop(2);  // removes this very clip
        log.push_back(self.parent() == nullptr ? "anim 2 after, removed" : "anim 2 after, still there");
        self.child<MovieClip>("inner")->gotoAndStop(2);  // queued, must not run
    });
    h.classes().registerScript("Grandchild", 2, [&](MovieClip&) { log.push_back("inner 2"); });
    h.classes().registerScript("Anim", 3, [&](MovieClip&) { log.push_back("anim 3"); });
    auto holder = onStage("Holder");
    // Keeps the two-frame holder from walking on to frame 2 by itself, which would remove the clip
    // before its script could.
    holder->stop();
    h.frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"anim 2 before", "anim 2 after, removed"}));
    // Once the frames are done nothing may still hold the removed clip, the script queue included.
    EXPECT_TRUE(weakAnim.expired());
}

TEST_F(Timeline, InstanceScriptsTakeThePlaceOfClassScripts) {
    SymbolBuilder("Two", 2).add();
    h.classes().registerScript("Two", 2, [&](MovieClip&) { log.push_back("class"); });
    auto a = onStage("Two");
    auto b = onStage("Two");
    // Replaces the class script on this instance and this frame alone: "a" still logs "class", and
    // "b" logs "instance" without "class" beside it.
    b->addFrameScript(2, [&] { log.push_back("instance"); });
    h.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"class", "instance"}));
}

TEST_F(Timeline, OffStageClipsDoNotAdvanceAndUnnamedInstancesGetNames) {
    SymbolBuilder("Leaf", 3).add();
    SymbolBuilder("Box", 1).clip("Leaf", "", 1, 1).add();
    auto off = make("Leaf");
    h.frames(2);
    EXPECT_EQ(off->currentFrame(), 1);
    auto box = make("Box");
    ASSERT_EQ(box->numChildren(), 1);
    // rfind with position 0 can only match at the start, so this is a prefix test; the rest of the
    // generated name is left open.
    EXPECT_EQ(box->getChildAt(0)->name().rfind("instance", 0), 0u);
}

TEST(StepChanges, EachStepListsThePlacementsWhoseSpanOrKeyframeChangesThere) {
    // Spans that start on frame 1, in the middle, end early or run to the end;
    // keyframes on the first frame of a span, inside it, and on its last frame.
    Harness h;
    SymbolBuilder b("Steps", 10);
    // Placements are numbered in the order of these calls: all 0, middle 1, early 2, late 3. The
    // expected lists hold these numbers.
    b.rect("all", {0, 0, 1, 1}, 1, 10).key(4, {.x = 1}).key(10, {.x = 2});
    b.rect("middle", {0, 0, 1, 1}, 3, 6).key(3, {.x = 1}).key(6, {.x = 2});
    b.rect("early", {0, 0, 1, 1}, 1, 2);
    b.rect("late", {0, 0, 1, 1}, 9, 10).key(10, {.y = 1});
    const SymbolDefPtr def = b.add();
    // Indexed by the frame stepped to. On 3 "middle" begins and "early", last shown on 2, goes,
    // hence {1, 2}; on 7 "middle" goes after its last frame 6. A keyframe on a span's first frame
    // adds no second entry.
    const std::vector<std::vector<int>> expected = {
        {}, {}, {}, {1, 2}, {0}, {}, {1}, {1}, {}, {3}, {0, 3},
    };
    // Goes one frame beyond each end: 0 and 11 give empty lists. The table stops at 10, so 11 must
    // not index it.
    for (int f = 0; f <= 11; ++f)
        EXPECT_EQ(def->changesOnStepTo(f), f < 11 ? expected[static_cast<std::size_t>(f)] : std::vector<int>{})
            << "frame " << f;
}

}  // namespace
}  // namespace rt::testing

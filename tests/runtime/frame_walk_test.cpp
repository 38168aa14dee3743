// The frame's advance walk while listeners called by a clip's step change the
// tree under it: the walk finishes on live objects, what was dropped is gone
// when the frame is over, and the tree stays a tree.
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "tests/support/Harness.h"
#include "tests/support/Symbols.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt::testing {
namespace {

// Every child in the tree names its container as its parent, once.
void expectTree(const Container& c) {
    for (const auto& child : c.children()) {
        EXPECT_EQ(child->parent(), &c) << child->name();
        if (const auto* sub = child->asContainer()) expectTree(*sub);
    }
}

struct Scene {
    std::weak_ptr<MovieClip> before, after, a, stepper, b;
    std::weak_ptr<Container> holder, other;
};

// stage: [before, holder: [a, stepper, b], after, other]. `before`, `after`,
// `a` and `b` are clips of five empty frames; `stepper` drops its child
// "leaving" on its step to frame 2, which calls the case's listener.
Scene build(Harness& h) {
    SymbolBuilder("Counter", 5).add();
    SymbolBuilder("Stepper", 3).rect("leaving", {0, 0, 5, 5}, 1, 1).rect("arriving", {0, 0, 5, 5}, 2, 3).add();
    auto clip = [&h](const std::string& symbol, const std::string& name) {
        auto c = std::dynamic_pointer_cast<MovieClip>(h.classes().create(symbol));
        c->setName(name);
        return c;
    };
    Scene s;
    auto holder = std::make_shared<Container>();
    holder->setName("holder");
    auto other = std::make_shared<Container>();
    other->setName("other");
    auto before = clip("Counter", "before"), after = clip("Counter", "after");
    auto a = clip("Counter", "a"), stepper = clip("Stepper", "stepper"), b = clip("Counter", "b");
    h.stage().addChild(before);
    h.stage().addChild(holder);
    h.stage().addChild(after);
    h.stage().addChild(other);
    for (const auto& c : {a, stepper, b}) holder->addChild(c);
    h.runtime().flush();
    s.before = before, s.after = after, s.a = a, s.stepper = stepper, s.b = b;
    s.holder = holder, s.other = other;
    return s;
}

TEST(FrameWalk, ListenersThatChangeTheTreeDuringAStepLeaveItWhole) {
    struct Case {
        const char* name;
        std::function<void(Harness&, const Scene&)> act;  // run by the removal of "leaving"
        std::vector<std::weak_ptr<DisplayObject>> (*gone)(const Scene&);
    };
    using Gone = std::vector<std::weak_ptr<DisplayObject>>;
    const Case cases[] = {
        {"drops the stepping clip", [](Harness&, const Scene& s) { s.holder.lock()->removeChild(s.stepper.lock().get()); },
         [](const Scene& s) { return Gone{s.stepper}; }},
        {"drops its holder", [](Harness& h, const Scene& s) { h.stage().removeChild(s.holder.lock().get()); },
         [](const Scene& s) { return Gone{s.holder, s.a, s.stepper, s.b}; }},
        {"empties the stage", [](Harness& h, const Scene&) { h.stage().removeChildren(); },
         [](const Scene& s) { return Gone{s.before, s.holder, s.a, s.stepper, s.b, s.after, s.other}; }},
        {"drops the next sibling", [](Harness&, const Scene& s) { s.holder.lock()->removeChild(s.b.lock().get()); },
         [](const Scene& s) { return Gone{s.b}; }},
        {"drops the sibling before", [](Harness&, const Scene& s) { s.holder.lock()->removeChild(s.a.lock().get()); },
         [](const Scene& s) { return Gone{s.a}; }},
        {"moves the stepping clip to a later holder",
         [](Harness&, const Scene& s) { s.other.lock()->addChild(s.stepper.lock()); }, [](const Scene&) { return Gone{}; }},
        {"moves its holder into a later clip",
         [](Harness&, const Scene& s) { s.after.lock()->addChild(s.holder.lock()); }, [](const Scene&) { return Gone{}; }},
        {"adds children to the stepping clip and its holder",
         [](Harness& h, const Scene& s) {
             for (const auto& into : {std::static_pointer_cast<Container>(s.stepper.lock()), s.holder.lock()}) {
                 auto kid = h.classes().create("Counter");
                 kid->setName("late");
                 into->addChild(kid);
             }
         },
         [](const Scene&) { return Gone{}; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        const Scene s = build(h);
        auto leaving = s.stepper.lock()->getChildByName("leaving");
        leaving->addEventListener(EventType::RemovedFromStage, [&h, &s, &c](Event&) { c.act(h, s); });
        leaving.reset();
        h.frames(1);
        for (const auto& obj : c.gone(s)) EXPECT_TRUE(obj.expired()) << "dropped objects are released by the frame";
        expectTree(h.stage());
        if (auto before = s.before.lock()) {
            EXPECT_EQ(before->currentFrame(), 2);
        }
        if (auto stepper = s.stepper.lock()) {
            EXPECT_TRUE(stepper->findChildByName("arriving"));
        }
        // Children added on the way wait for the next frame to step.
        for (const auto& into : {std::static_pointer_cast<Container>(s.stepper.lock()), s.holder.lock()})
            if (auto late = into ? std::dynamic_pointer_cast<MovieClip>(into->findChildByName("late")) : nullptr) {
                EXPECT_EQ(late->currentFrame(), 1);
            }
        h.frames(3);
        expectTree(h.stage());
    }
}

// A clip that stays where it is steps once a frame, however many clips there
// are around it and however the walk reads them ahead.
TEST(FrameWalk, EveryClipOfALongListStepsOncePerFrame) {
    Harness h;
    SymbolBuilder("Counter", 40).add();
    SymbolBuilder("Pair", 40).clip("Counter", "inner", 1, 40).rect("dot", {0, 0, 2, 2}, 1, 40).add();
    std::vector<MovieClipPtr> clips;
    for (int i = 0; i < 100; ++i) {
        clips.push_back(std::dynamic_pointer_cast<MovieClip>(h.classes().create(i % 3 ? "Pair" : "Counter")));
        h.stage().addChild(clips.back());
        if (i % 10 == 0) h.stage().addChild(std::make_shared<Shape>());
    }
    h.runtime().flush();
    h.frames(7);
    for (const auto& clip : clips) {
        EXPECT_EQ(clip->currentFrame(), 8);
        if (auto inner = clip->findChild<MovieClip>("inner")) {
            EXPECT_EQ(inner->currentFrame(), 8);
        }
    }
}

}  // namespace
}  // namespace rt::testing

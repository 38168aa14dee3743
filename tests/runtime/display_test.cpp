/*
 * Builds small trees of containers and shapes and checks the rules other code leans on: child
 * order and parent links, lookup by name or ancestor class, bounds and coordinates through nested
 * transforms, and what happens when listeners change things while they are being called. Each test
 * makes its own Harness first, which supplies the stage and drives frames and presses. Tests that
 * misuse the tree on purpose end by stating how many diagnostics that should have caused.
 * Ownership is by shared_ptr, so several tests drop the last owner at a chosen moment and watch
 * what still runs.
 */
#include "runtime/display/Ancestry.h"
#include "runtime/display/Shape.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt::testing {
namespace {

std::shared_ptr<Shape> rectShape(Rect r) {
    auto s = std::make_shared<Shape>();
    s->addItem(Shape::rect(r, 0x123456));
    return s;
}

std::shared_ptr<Container> named(const std::string& name) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    return c;
}

TEST(DisplayTree, ChildOperations) {
    Harness h;
    auto parent = named("parent");
    auto a = named("a"), b = named("b"), c = named("c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChildAt(c, 0);
    // Joins the children's names from index 0 upwards, so "cab" means c is at the bottom and b on
    // top.
    auto order = [&] {
        std::string s;
        for (const auto& k : parent->children()) s += k->name();
        return s;
    };
    EXPECT_EQ(order(), "cab");
    parent->addChild(c);  // re-adding moves to the top
    EXPECT_EQ(order(), "abc");
    parent->swapChildren(a.get(), c.get());
    EXPECT_EQ(order(), "cba");
    // Moving a from index 2 to 0 shifts the others up without reordering them: "cba" becomes
    // "acb".
    parent->setChildIndex(a.get(), 0);
    EXPECT_EQ(order(), "acb");
    EXPECT_EQ(parent->getChildAt(1), c);
    EXPECT_EQ(parent->getChildIndex(b.get()), 2);
    EXPECT_EQ(parent->removeChildAt(0), a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(order(), "cb");

    auto other = named("other");
    other->addChild(b);  // moving to another parent leaves the first
    EXPECT_EQ(order(), "c");
    EXPECT_TRUE(other->contains(b.get()));
    EXPECT_FALSE(parent->contains(b.get()));
    EXPECT_EQ(b->parent(), other.get());

    EXPECT_FALSE(parent->removeChild(b.get()));
    EXPECT_FALSE(parent->getChildAt(7));
    // `parent` still holds c here, so accepting it as c's child would close a loop in the tree.
    EXPECT_EQ(c->addChild(parent), nullptr);  // an ancestor cannot become a child
    h.expectDiagnostics(1);
}

TEST(DisplayTree, NameLookupIsDirectOnlyAndMissesAreDiagnostics) {
    Harness h;
    auto top = named("top");
    auto mid = named("mid");
    mid->addChild(named("deep"));
    top->addChild(mid);
    EXPECT_TRUE(top->getChildByName("mid"));
    // Both lookups miss, since "deep" is a grandchild, but only one diagnostic is expected:
    // findChildByName is the quiet way to ask, getChildByName expects the child to exist.
    EXPECT_FALSE(top->findChildByName("deep"));
    EXPECT_FALSE(top->getChildByName("deep"));
    h.expectDiagnostics(1);
}

TEST(DisplayTree, StageBoundsThroughScaledAndMirroredParents) {
    Harness h;
    auto outer = named("outer");
    outer->setPosition(400, 100);
    outer->setScaleX(-2);  // mirrored and doubled
    auto inner = named("inner");
    inner->setPosition(10, 20);
    inner->setScaleY(0.5);
    inner->addChild(rectShape({0, 0, 30, 40}));
    outer->addChild(inner);
    h.stage().addChild(outer);

    // The shape spans x 0..30 in `inner`, 10..40 in `outer`, and 400 - 2 * 40 = 320 to 400 - 2 *
    // 10 = 380 on the stage. Mirroring swaps the edges, so the left one comes from the shape's
    // right side. Vertically it starts at 100 + 20 = 120 and is 40 * 0.5 = 20 high.
    const Rect b = inner->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(b.x, 400 - 2 * 40);
    EXPECT_DOUBLE_EQ(b.y, 120);
    EXPECT_DOUBLE_EQ(b.width, 60);
    EXPECT_DOUBLE_EQ(b.height, 20);
    EXPECT_TRUE(inner->hitTestPoint(330, 130));
    EXPECT_FALSE(inner->hitTestPoint(410, 130));

    // The shape's far corner: x is 400 - 2 * (10 + 30) = 320, y is 100 + 20 + 40 * 0.5 = 140.
    const Point g = inner->localToGlobal({30, 40});
    EXPECT_DOUBLE_EQ(g.x, 400 - 2 * 40);
    EXPECT_DOUBLE_EQ(g.y, 140);
    const Point back = inner->globalToLocal(g);
    // The way back inverts the scales, so a rounding error is allowed for.
    EXPECT_NEAR(back.x, 30, 1e-9);
    EXPECT_NEAR(back.y, 40, 1e-9);
    // Width and height are measured in the parent's space: inner's own 0.5 halves 40 to 20, but
    // outer's doubling does not count, so the width stays 30.
    EXPECT_DOUBLE_EQ(inner->width(), 30);
    EXPECT_DOUBLE_EQ(inner->height(), 20);
}

TEST(DisplayTree, BoundsLeaveOutHiddenChildrenAndClipToScrollRect) {
    Harness h;
    auto c = named("c");
    c->addChild(rectShape({0, 0, 10, 10}));
    auto hidden = rectShape({0, 0, 500, 500});
    hidden->setVisible(false);
    c->addChild(hidden);
    // Counting the hidden shape would make this 500.
    EXPECT_DOUBLE_EQ(c->getBounds(nullptr).width, 10);
    c->addChild(rectShape({0, 0, 900, 900}));
    // The 900 by 900 child overflows the scroll rectangle on both axes, so the bounds shrink to
    // 800 by 480.
    c->setScrollRect(Rect{0, 0, 800, 480});
    const Rect b = c->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(b.width, 800);
    EXPECT_DOUBLE_EQ(b.height, 480);
}

TEST(EnterFrame, ListenersAddedOrRemovedDuringDispatch) {
    Harness h;
    std::vector<std::string> log;
    auto a = named("a"), b = named("b"), c = named("c");
    // Declared before a's listener, which captures it by reference, because b is registered later
    // and its id is not known yet.
    ListenerId bId = 0;
    a->addEventListener(EventType::EnterFrame, [&](Event&) {
        log.push_back("a");
        // True only on the first call, so the removal and the addition happen once, in the middle
        // of the first dispatch.
        if (log.size() == 1) {
            b->removeEventListener(bId);  // removed: not called again, not even now
            c->addEventListener(EventType::EnterFrame, [&](Event&) { log.push_back("c"); });  // from the next frame
        }
    });
    bId = b->addEventListener(EventType::EnterFrame, [&](Event&) { log.push_back("b"); });
    h.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    h.frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a", "c"}));  // off-stage listeners are called too
}

TEST(EnterFrame, DroppedObjectsAreNotCalledAndOwnerTiedListenersDieWithTheirOwner) {
    Harness h;
    int calls = 0;
    auto obj = named("temp");
    obj->addEventListener(EventType::EnterFrame, [&](Event&) { ++calls; });
    h.frames(1);
    // Drops the only owner of the container. Its listener must go with it, so the next frame
    // leaves the count at 1.
    obj.reset();
    h.frames(1);
    EXPECT_EQ(calls, 1);

    auto owner = std::make_shared<int>(0);
    // The stage outlives `owner`, so the listener's life is tied to it explicitly. The lambda
    // captures just the counter; a copy of `owner` inside it would keep the owner alive. The first
    // deactivate raises the count to 2, the second, after the reset, adds nothing.
    h.stage().addEventListener(EventType::Deactivate, [&calls](Event&) { ++calls; }, owner);
    h.runtime().deactivate();
    owner.reset();
    h.runtime().deactivate();
    EXPECT_EQ(calls, 2);
}

TEST(Lifetime, AnObjectRemovedAndDroppedInItsOwnHandlerLivesUntilTheHandlerReturns) {
    Harness h;
    // A shared_ptr inside a shared_ptr lets the handler release the very owner the test holds.
    // `self` is a plain reference and keeps nothing alive.
    auto holder = std::make_shared<std::shared_ptr<Container>>(named("self"));
    auto& self = **holder;
    // Gives the container an area, so that the press at (50, 50) hits something.
    self.addChild(rectShape({0, 0, 100, 100}));
    h.stage().addChild(*holder);
    std::string seen;
    self.addEventListener(EventType::Press, [&, holder](Event& e) {
        h.stage().removeChild(holder->get());
        // With the stage's reference already gone, only the dispatch can keep the object alive for
        // the next statement.
        holder->reset();  // the last owner outside the dispatch goes
        seen = e.currentTarget->name();  // still alive here
    });
    self.addEventListener(EventType::EnterFrame, [&](Event& e) {
        h.stage().removeChild(e.currentTarget);
    });
    h.press(50, 50);
    EXPECT_EQ(seen, "self");
    // Frames after the object's end would show up anything that still refers to it.
    h.frames(2);
}

}  // namespace
}  // namespace rt::testing

namespace rt::testing {
namespace {

// A class of its own, so that an ancestor can be of the right class or merely a plain Container.
struct Scene : Container {};

TEST(DisplayTree, AncestorCastsReportOnlyTheWrongClass) {
    Harness h;
    auto scene = std::make_shared<Scene>();
    auto mid = named("mid");
    auto leaf = named("leaf");
    scene->addChild(mid);
    mid->addChild(leaf);
    // Levels count upwards from the leaf: 1 is mid, 2 is the scene, and 5 runs past the top of the
    // tree.
    EXPECT_EQ(ancestorAs<Scene>(*leaf, 2), scene.get());
    EXPECT_EQ(ancestorAs<Scene>(*leaf, 5), nullptr);  // nothing there: silent
    EXPECT_EQ(ancestorAs<Scene>(*leaf, 1), nullptr);  // the wrong class: a diagnostic
    h.expectDiagnostics(1);
}

}  // namespace
}  // namespace rt::testing

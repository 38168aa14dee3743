/*
 * Sends pointer, key, activation, drag and tap input to a small display tree and checks which
 * object receives it and in what order. The tests put named boxes under the stage, send input
 * through the harness or its runtime, then compare a picked name, an object's state or a log of
 * strings. The fixture holds the harness and the log, so each test begins with its own stage and
 * an empty log. Listeners have to be added before the input is sent, because the log holds only
 * what they hear.
 */
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt::testing {
namespace {

// Adds a named container whose one child is a filled shape, so a hit on the shape can be told from
// a hit on the container by the "Shape" suffix. The rectangle is in the container's own space:
// moving or scaling the container later moves the area that takes input. A box added later to the
// same parent lies on top of the earlier ones.
std::shared_ptr<Container> box(const std::string& name, Rect r, Container& parent) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    auto s = std::make_shared<Shape>();
    s->setName(name + "Shape");
    s->addItem(Shape::rect(r, 0x3366cc));
    c->addChild(s);
    parent.addChild(c);
    return c;
}

class Input : public ::testing::Test {
protected:
    Harness h;
    std::vector<std::string> log;

    // Logs "type target@listener", which keeps the object that was hit apart from the object whose
    // listener ran. The listener holds a reference to obj, so obj must live as long as events can
    // reach it.
    void record(DisplayObject& obj, EventType type) {
        obj.addEventListener(type, [this, &obj](Event& e) {
            log.push_back(std::string(eventTypeName(e.type)) + " " + e.target->name() + "@" + obj.name());
        });
    }
    // Gives "none" for a null result, which differs from "stage", the answer for a point where no
    // box lies.
    std::string pickedAt(double x, double y) {
        auto t = h.runtime().pick(x, y);
        return t ? t->name() : "none";
    }
};

TEST_F(Input, PickRespectsInputFlagsVisibilityAndOrder) {
    auto& stage = h.stage();
    auto back = box("back", {0, 0, 200, 200}, stage);
    auto front = box("front", {50, 50, 100, 100}, stage);
    auto button = box("button", {0, 0, 40, 40}, *front);
    // Moves the button to 60..100 on both axes, inside front at 50..150. So (70, 70) lies over all
    // three boxes, (120, 120) over front and back, and (20, 20) over back alone.
    button->setPosition(60, 60);

    struct Case {
        std::string what;
        std::function<void()> set;
        double x, y;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"topmost wins", [] {}, 70, 70, "button"},
        {"shape resolves to its container", [] {}, 120, 120, "front"},
        {"outside front", [] {}, 20, 20, "back"},
        {"nothing at all", [] {}, 500, 400, "stage"},
        {"mouseChildren off: the container is the target", [&] { front->setMouseChildren(false); }, 70, 70, "front"},
        {"mouseEnabled off on both: the point passes through",
         [&] {
             front->setMouseChildren(false);
             front->setMouseEnabled(false);
         },
         70, 70, "back"},
        {"mouseEnabled off, children on: the child still takes it", [&] { front->setMouseEnabled(false); }, 70, 70,
         "button"},
        {"mouseEnabled off, children on: own shapes pass through", [&] { front->setMouseEnabled(false); }, 120, 120,
         "back"},
        {"invisible objects take nothing", [&] { front->setVisible(false); }, 70, 70, "back"},
        {"transparent shapes still take presses", [&] { front->setAlpha(0); }, 120, 120, "front"},
    };
    // All cases share one tree, so the four flags go back to their defaults before each one.
    // Without that, a case would also be tested under the settings of those before it.
    for (const auto& c : cases) {
        front->setMouseChildren(true);
        front->setMouseEnabled(true);
        front->setVisible(true);
        front->setAlpha(1);
        c.set();
        EXPECT_EQ(pickedAt(c.x, c.y), c.expected) << c.what;
    }
}

TEST_F(Input, PickUsesDrawnShapesAndTransforms) {
    auto holder = std::make_shared<Container>();
    holder->setName("holder");
    auto ring = std::make_shared<Shape>();
    ring->addItem(Shape::ellipse({0, 0, 100, 100}, 0xff0000));
    holder->addChild(ring);
    holder->setPosition(300, 100);
    // The scale turns about the holder's origin at x 300, so local x 0..100 lands on 300..200. At
    // 350 the local x is -50, which would be a hit only if the mirroring were ignored.
    holder->setScaleX(-1);  // mirrored: drawn over x 200..300
    h.stage().addChild(holder);
    EXPECT_EQ(pickedAt(250, 150), "holder");
    EXPECT_EQ(pickedAt(350, 150), "stage");
    // The point is (98, 2) in the holder's space, about 68 from the centre (50, 50) of a circle
    // with radius 50.
    EXPECT_EQ(pickedAt(202, 102), "stage");  // inside the box, outside the ellipse
}

TEST_F(Input, EventsBubbleAlongThePathFixedAtDispatch) {
    auto outer = box("outer", {0, 0, 300, 300}, h.stage());
    auto inner = box("inner", {10, 10, 50, 50}, *outer);
    record(*inner, EventType::Press);
    record(h.stage(), EventType::Press);
    outer->addEventListener(EventType::Press, [&](Event& e) {
        log.push_back("press " + e.target->name() + "@outer");
        // The stage must still hear this press although outer is no longer its child. A dispatch
        // that looked up parents as it went would stop here and the third log entry would be
        // missing.
        h.stage().removeChild(outer.get());  // leaves the tree mid-dispatch
    });
    h.press(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"press inner@inner", "press inner@outer", "press inner@stage"}));
}

TEST_F(Input, ClickNeedsPressAndReleaseOnTheSameTarget) {
    auto a = box("a", {0, 0, 100, 100}, h.stage());
    auto b = box("b", {200, 0, 100, 100}, h.stage());
    record(h.stage(), EventType::Click);
    h.press(50, 50);
    // The press landed on a and this release lands on b, so the stage hears no click for either.
    h.release(250, 50);
    EXPECT_TRUE(log.empty());
    h.click(250, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"click b@stage"}));
}

TEST_F(Input, OutGoesToTheOldTargetBeforeMoveGoesToTheNew) {
    auto a = box("a", {0, 0, 100, 100}, h.stage());
    auto b = box("b", {100, 0, 100, 100}, h.stage());
    record(*a, EventType::Out);
    record(*a, EventType::Move);
    record(*b, EventType::Move);
    // The pointer crosses from a to b at x 100. The second move stays within a and gives no "out";
    // the third leaves it, and "out a" has to be logged before "move b".
    h.move(50, 50);
    h.move(60, 50);
    h.move(150, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"move a@a", "move a@a", "out a@a", "move b@b"}));
}

TEST_F(Input, KeyDownGoesToTheFocusAndCanSuppressTheDefault) {
    auto doc = box("doc", {0, 0, 10, 10}, h.stage());
    h.stage().setFocus(doc);
    record(*doc, EventType::KeyDown);
    h.stage().addEventListener(EventType::KeyDown, [&](Event& e) {
        // The event starts at the focused doc and bubbles up to this listener. Preventing the
        // default for Back is what makes keyDown return true, while Enter passes through and
        // returns false. Both keys are still logged by doc.
        if (e.key == Key::Back) e.preventDefault();
    });
    EXPECT_TRUE(h.runtime().keyDown(Key::Back));
    EXPECT_FALSE(h.runtime().keyDown(Key::Enter));
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Input, ActivationListenersRunInRegistrationOrder) {
    record(h.stage(), EventType::Deactivate);
    h.stage().addEventListener(EventType::Deactivate, [&](Event&) { log.push_back("second"); });
    h.runtime().deactivate();
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate stage@stage", "second"}));
}

TEST_F(Input, DragPutsTheOriginOnThePointerAndFollowsMoves) {
    auto parent = box("parent", {0, 0, 10, 10}, h.stage());
    parent->setPosition(100, 100);
    parent->setScaleX(2);
    auto item = box("item", {-5, -5, 10, 10}, *parent);
    h.move(300, 200);
    h.runtime().startDrag(item, true);
    EXPECT_DOUBLE_EQ(item->x(), 100);  // (300 - 100) / 2 in the parent's space
    EXPECT_DOUBLE_EQ(item->y(), 100);
    // The pointer goes 20 right and 10 down. The parent is scaled by 2 in x only, so the item
    // moves by 10 on each axis.
    h.move(320, 210);
    EXPECT_DOUBLE_EQ(item->x(), 110);
    EXPECT_DOUBLE_EQ(item->y(), 110);
    h.runtime().stopDrag();
    h.move(0, 0);
    EXPECT_DOUBLE_EQ(item->x(), 110);

    // The item's origin is at stage x 100 + 2 * 110 = 320, 20 to the right of the pointer. That
    // distance is kept, so a move of 10 on the stage adds 5 to the item's x.
    h.move(300, 200);
    h.runtime().startDrag(item, false);  // keeps the offset
    h.move(310, 200);
    EXPECT_DOUBLE_EQ(item->x(), 115);
}

TEST_F(Input, PointerFlagIsTracedOnChange) {
    h.runtime().hidePointer();
    // A second hide changes nothing and so adds no entry to the trace.
    h.runtime().hidePointer();
    EXPECT_FALSE(h.runtime().pointerShown());
    h.runtime().showPointer();
    EXPECT_EQ(h.runtime().trace().details("pointer"), (std::vector<std::string>{"hidden", "shown"}));
}

TEST_F(Input, SimpleButtonIsTargetedThroughItsHitArea) {
    auto up = std::make_shared<Shape>();
    up->addItem(Shape::rect({0, 0, 10, 10}, 0x00ff00));
    auto hit = std::make_shared<Shape>();
    hit->addItem(Shape::rect({0, 0, 50, 50}, 0));
    auto button = std::make_shared<SimpleButton>(up, nullptr, nullptr, hit);
    button->setName("btn");
    h.stage().addChild(button);
    // (40, 40) is outside the 10 by 10 up shape and inside the 50 by 50 hit shape, so only the hit
    // shape can give this result.
    EXPECT_EQ(pickedAt(40, 40), "btn");
    h.press(40, 40);
    EXPECT_EQ(button->state(), SimpleButton::State::Down);
}

TEST_F(Input, TapFindsAPointThatReachesTheObject) {
    auto under = box("under", {0, 0, 100, 100}, h.stage());
    auto cover = box("cover", {0, 0, 60, 100}, h.stage());  // covers the left part and the centre
    record(*under, EventType::Click);
    // The centre of under, (50, 50), lies beneath cover, which ends at x 60. The tap has to land
    // in the free strip between x 60 and 100 for the click to reach under.
    EXPECT_TRUE(h.tap("under"));
    EXPECT_EQ(log, (std::vector<std::string>{"click under@under"}));
}

}  // namespace
}  // namespace rt::testing

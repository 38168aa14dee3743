// Listeners and frame scripts that change the tree under an operation that
// called them: the operation finishes on live objects, and the tree stays a tree.
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "tests/support/Harness.h"
#include "tests/support/Symbols.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rt::testing {
namespace {

std::shared_ptr<Container> named(const std::string& name) {
    auto c = std::make_shared<Container>();
    c->setName(name);
    return c;
}

// Calls `fn` once, the first time `obj` gets an event of `type`.
void once(DisplayObject& obj, EventType type, std::function<void()> fn) {
    auto done = std::make_shared<bool>(false);
    obj.addEventListener(type, [done, fn = std::move(fn)](Event&) {
        if (*done) return;
        *done = true;
        fn();
    });
}

// Each case sets up a victim whose only owner is `holder` (on the stage), and
// a listener that takes the victim out of the holder, so dropping it, in the
// middle of an operation called on the victim through a plain pointer, as a
// game script does. Under the sanitizers a read of the freed victim fails.
TEST(Reentrancy, AnOperationOutlivesAListenerThatDropsItsObject) {
    struct Case {
        const char* name;
        // Builds the victim in `holder` and returns the operation to run on it.
        std::function<std::function<void()>(Harness&, Container& holder)> arrange;
    };
    const Case cases[] = {
        {"a goto whose new child's arrival drops the clip",
         [](Harness& h, Container& holder) -> std::function<void()> {
             h.classes().registerClass("Tripwire", [&holder] {
                 auto kid = std::make_shared<MovieClip>();
                 once(*kid, EventType::AddedToStage, [&holder] { holder.removeChildren(); });
                 return kid;
             });
             SymbolBuilder("Victim", 2).clip("Tripwire", "wire", 2, 2).rect("after", {0, 0, 5, 5}, 2, 2).add();
             auto victim = std::dynamic_pointer_cast<MovieClip>(h.classes().create("Victim"));
             holder.addChild(victim);
             MovieClip* raw = victim.get();
             return [raw] { raw->gotoAndStop(2); };
         }},
        {"a goto whose leaving child's removal drops the clip",
         [](Harness& h, Container& holder) -> std::function<void()> {
             SymbolBuilder("Victim", 2).rect("first", {0, 0, 5, 5}, 1, 1).rect("second", {0, 0, 5, 5}, 1, 1).add();
             auto victim = std::dynamic_pointer_cast<MovieClip>(h.classes().create("Victim"));
             holder.addChild(victim);
             once(*victim->getChildByName("first"), EventType::RemovedFromStage, [&holder] { holder.removeChildren(); });
             MovieClip* raw = victim.get();
             return [raw] { raw->nextFrame(); };
         }},
        {"an add that moves a child whose removal drops the new parent",
         [](Harness& h, Container& holder) -> std::function<void()> {
             auto victim = named("victim");
             holder.addChild(victim);
             auto elsewhere = named("elsewhere");
             h.stage().addChild(elsewhere);
             auto mover = named("mover");
             elsewhere->addChild(mover);
             once(*mover, EventType::RemovedFromStage, [&holder] { holder.removeChildren(); });
             Container* raw = victim.get();
             return [raw, mover] { raw->addChild(mover); };
         }},
        {"an add whose child's arrival drops the parent",
         [](Harness&, Container& holder) -> std::function<void()> {
             auto victim = named("victim");
             holder.addChild(victim);
             auto kid = named("kid");
             once(*kid, EventType::AddedToStage, [&holder] { holder.removeChildren(); });
             Container* raw = victim.get();
             return [raw, kid] { raw->addChildAt(kid, 0); };
         }},
        {"a removal whose child's departure drops the parent",
         [](Harness&, Container& holder) -> std::function<void()> {
             auto victim = named("victim");
             holder.addChild(victim);
             auto kid = named("kid");
             victim->addChild(kid);
             once(*kid, EventType::RemovedFromStage, [&holder] { holder.removeChildren(); });
             Container* raw = victim.get();
             DisplayObject* rawKid = kid.get();
             return [raw, rawKid] { raw->removeChild(rawKid); };
         }},
        {"removeChildren whose first departure drops the parent",
         [](Harness&, Container& holder) -> std::function<void()> {
             auto victim = named("victim");
             holder.addChild(victim);
             for (const char* n : {"a", "b", "c"}) victim->addChild(named(n));
             once(*victim->getChildAt(2), EventType::RemovedFromStage, [&holder] { holder.removeChildren(); });
             Container* raw = victim.get();
             return [raw] { raw->removeChildren(); };
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        auto holder = named("holder");
        h.stage().addChild(holder);
        auto op = c.arrange(h, *holder);
        std::weak_ptr<DisplayObject> victim = holder->getChildAt(0);
        ASSERT_FALSE(victim.expired());
        op();
        h.runtime().flush();
        EXPECT_TRUE(victim.expired()) << "the listener's drop took effect once the operation returned";
        EXPECT_EQ(holder->numChildren(), 0);
        h.frames(2);
    }
}

// Moving an object between parents on the stage: it hears that it left, then
// that it arrived; a listener of the removal that places it itself is obeyed,
// and the object is never in two child lists.
TEST(Reentrancy, ReparentingTellsLeavingThenArrivingAndKeepsOneParent) {
    Harness h;
    auto from = named("from"), to = named("to"), third = named("third");
    for (auto& c : {from, to, third}) h.stage().addChild(c);
    auto obj = named("obj");
    from->addChild(obj);
    std::vector<std::string> heard;
    obj->addEventListener(EventType::RemovedFromStage, [&](Event&) { heard.push_back("removed"); });
    obj->addEventListener(EventType::AddedToStage, [&](Event&) { heard.push_back("added"); });

    EXPECT_EQ(to->addChild(obj), obj.get());
    EXPECT_EQ(heard, (std::vector<std::string>{"removed", "added"}));
    EXPECT_EQ(obj->parent(), to.get());
    EXPECT_EQ(from->numChildren(), 0);

    // A listener of the removal puts it in a third parent: that move stands.
    once(*obj, EventType::RemovedFromStage, [&] { third->addChild(obj); });
    EXPECT_EQ(from->addChild(obj), nullptr);
    EXPECT_EQ(obj->parent(), third.get());
    EXPECT_EQ(from->numChildren() + to->numChildren() + third->numChildren(), 1);
    EXPECT_EQ(third->removeChild(obj.get()), obj);  // the parent it has can remove it
    EXPECT_EQ(obj->parent(), nullptr);
}

// A clip whose own frame script sends its holder to a frame without it
// finishes that script, and runs no script of its own again, even when game
// code keeps it and sends it to another frame.
TEST(Reentrancy, AClipItsHolderDroppedDuringItsScriptRunsNoFurtherScripts) {
    Harness h;
    SymbolBuilder("Kid", 3).add();
    SymbolBuilder("Holder", 2).clip("Kid", "kid", 1, 1).add();
    std::vector<std::string> ran;
    MovieClipPtr kept;
    h.classes().registerScript("Kid", 1, [&](MovieClip& kid) {
        ran.push_back("kid 1");
        kept = kid.sharedAs<MovieClip>();
        kid.parent()->asMovieClip()->gotoAndStop(2);
        ran.push_back(kid.parent() ? "still a child" : "left its holder");
        kid.gotoAndStop(3);
    });
    h.classes().registerScript("Kid", 3, [&](MovieClip&) { ran.push_back("kid 3"); });
    auto holder = std::dynamic_pointer_cast<MovieClip>(h.classes().create("Holder"));
    h.stage().addChild(holder);
    h.runtime().flush();
    ASSERT_TRUE(kept);
    kept->gotoAndStop(1);
    kept->gotoAndPlay(3);
    h.frames(3);
    EXPECT_EQ(ran, (std::vector<std::string>{"kid 1", "left its holder"}));
    EXPECT_EQ(kept->currentFrame(), 3) << "its timeline still moves; only its scripts are over";
}

}  // namespace
}  // namespace rt::testing

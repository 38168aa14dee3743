/*
 * Runs tweens, timers and the sound mixer on the harness's frame clock, and checks a seeded random
 * source beside them. A test that needs time builds its Harness first, hangs callbacks on a tween
 * or timer, starts it, and then moves time on with h.frames(n) at 40 ms a frame, so results can be
 * given as frame counts. Tweens and timers are held by shared_ptr in the test, and several tests
 * drop a pointer to check that a started object stops with it.
 */
#include "runtime/display/Shape.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace rt::testing {
namespace {

TEST(Tweens, RegularEaseOutOnFrameTime) {
    Harness h;  // 25 frames a second: 0.4 s is 10 frames
    auto obj = std::make_shared<Shape>();
    h.stage().addChild(obj);
    auto tween = std::make_shared<Tween>(obj, TweenProperty::X, ease::regularOut, 100, 200, 0.4);
    int finished = 0;
    tween->onFinish = [&] { ++finished; };
    // Starting writes the begin value at once: x is 100 before a frame has run.
    tween->start();
    EXPECT_DOUBLE_EQ(obj->x(), 100);
    struct Case {
        int frames;
        double x;
    };
    // progress 2u - u^2 at u = 0.5 is 0.75; at u = 1 it is 1.
    const Case cases[] = {{5, 175}, {5, 200}};
    // The rows add up on one running tween: 5 frames reach u = 0.5 and 100 + 100 * 0.75 = 175, the
    // next 5 reach the end.
    for (const auto& c : cases) {
        h.frames(c.frames);
        EXPECT_NEAR(obj->x(), c.x, 1e-9);
    }
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_EQ(finished, 1);
    // Frames after the end must not call onFinish again.
    h.frames(3);
    EXPECT_EQ(finished, 1);
}

TEST(Tweens, BackOutOvershootsAndSettles) {
    EXPECT_NEAR(ease::backOut(0), 0, 1e-12);
    EXPECT_NEAR(ease::backOut(1), 1, 1e-12);
    EXPECT_GT(ease::backOut(0.7), 1);
}

TEST(Tweens, GoneTargetsAndDroppedTweensDoNothing) {
    Harness h;
    int finished = 0;
    auto obj = std::make_shared<Shape>();
    auto orphan = std::make_shared<Tween>(obj, TweenProperty::Y, ease::linear, 0, 10, 0.2);
    orphan->onFinish = [&] { ++finished; };
    orphan->start();
    // The tween must not keep its target alive. Its 0.2 s would end on frame 5, well inside the 10
    // run here, so a tween that still held the shape would finish.
    obj.reset();
    h.frames(10);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(orphan->isPlaying());

    auto other = std::make_shared<Shape>();
    auto dropped = std::make_shared<Tween>(other, TweenProperty::Y, ease::linear, 0, 10, 0.2);
    dropped->onFinish = [&] { ++finished; };
    dropped->start();
    // The target lives on this time, so y staying 0 shows that the clock does not own a started
    // tween.
    dropped.reset();
    h.frames(10);
    EXPECT_EQ(finished, 0);
    EXPECT_DOUBLE_EQ(other->y(), 0);
}

TEST(Tweens, ContinueToStartsFromWhereThePropertyIs) {
    Harness h;
    auto obj = std::make_shared<Shape>();
    auto t = std::make_shared<Tween>(obj, TweenProperty::X, ease::linear, 0, 100, 0.4);
    t->start();
    h.frames(5);
    // The linear tween has brought x to 50 by now; moving it to 30 tells a start from the property
    // apart from a start from the tween's own last value.
    obj->setX(30);
    t->continueTo(130, 0.4);
    EXPECT_DOUBLE_EQ(t->begin(), 30);
    h.frames(10);
    EXPECT_NEAR(obj->x(), 130, 1e-9);
}

TEST(Timers, FireOnTheFrameClockAndStopAfterTheirCount) {
    Harness h;
    auto timer = std::make_shared<Timer>(6000, 3);
    std::vector<std::uint64_t> fired;
    bool complete = false;
    timer->onTimer = [&] { fired.push_back(h.runtime().frameCount()); };
    timer->onComplete = [&] { complete = true; };
    timer->start();
    // 6000 ms at 40 ms a frame is 150 frames a tick, so the third tick falls on frame 450 and 500
    // frames cover it.
    h.frames(25 * 20);
    EXPECT_EQ(fired, (std::vector<std::uint64_t>{150, 300, 450}));
    EXPECT_TRUE(complete);
    EXPECT_FALSE(timer->running());
}

TEST(Timers, AOneShotTimerDroppedByItsTickNeverCompletes) {
    Harness h;
    auto timer = std::make_shared<Timer>(40, 1);
    int ticks = 0;
    bool complete = false;
    timer->onTimer = [&] {
        ++ticks;
        // Gives up the test's pointer while the timer's own callback is running: the tick counts,
        // but completion must not follow.
        timer.reset();
    };
    timer->onComplete = [&] { complete = true; };
    timer->start();
    h.frames(5);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(complete);
}

TEST(Timers, ADroppedTimerNeverFires) {
    Harness h;
    int fired = 0;
    // A count of 0 does not mean no ticks: the timer fires on the first frame.
    auto timer = std::make_shared<Timer>(40, 0);
    timer->onTimer = [&] { ++fired; };
    timer->start();
    h.frames(1);
    timer.reset();
    h.frames(5);
    EXPECT_EQ(fired, 1);
}

TEST(RandomSource, SeededAndIndexClamped) {
    Random a(7), b(7);
    for (int i = 0; i < 100; ++i) {
        const double x = a.next();
        EXPECT_EQ(x, b.next());
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 1);
    }
    for (int i = 0; i < 1000; ++i) EXPECT_LT(a.index(3), 3u);
    // An empty range gives 0 instead of failing, so the result is not a usable index into an empty
    // list.
    EXPECT_EQ(a.index(0), 0u);
}

TEST(Sound, HandlesStayValidAfterTheMixerReusesTheirSlot) {
    Harness h;
    h.classes().addSound({.name = "blip", .file = "", .tone = {.notes = {440}, .noteSeconds = 0.2}, .movie = "t"});
    h.classes().addSound({.name = "tune", .file = "", .tone = {.notes = {220, 330}, .noteSeconds = 0.5}, .movie = "t"});
    auto& mixer = h.sound();
    const ChannelHandle first = mixer.play("blip", 1, 1.0);
    const int slot = mixer.slotOf(first);
    h.frames(6);  // 0.24 s: the blip has ended
    EXPECT_FALSE(mixer.isPlaying(first));
    const ChannelHandle second = mixer.play("tune", 9999, 0.6);
    EXPECT_EQ(mixer.slotOf(second), slot);  // the slot is reused...
    mixer.stop(first);                     // ...but the old handle touches nothing
    mixer.setVolume(first, 0);
    EXPECT_TRUE(mixer.isPlaying(second));
    // Still exactly 0.6, so the 0 sent through the old handle did not land here.
    EXPECT_EQ(mixer.volumeOf(second), 0.6);
    EXPECT_EQ(mixer.play("missing", 1, 1), kNoChannel);
    mixer.stopAll();
    EXPECT_FALSE(mixer.isPlaying(second));
}

}  // namespace
}  // namespace rt::testing

/*
 * Runs repeating timers on the runtime's frame clock. A started timer adds itself to the queue,
 * which holds it only weakly. Each firing ticks the earliest due timer, then completes it if its
 * count is used up.
 */
#include "runtime/core/Timer.h"

#include "runtime/core/Runtime.h"

#include <algorithm>

namespace rt {

Timer::Timer(double delayMs, int repeatCount) : delayMs_(std::max(1.0, delayMs)), repeat_(std::max(0, repeatCount)) {}

Timer::~Timer() = default;

void Timer::start() {
    if (running_) return;
    // A timer that has used up its count needs reset() before it can start again.
    if (repeat_ > 0 && count_ >= repeat_) return;
    running_ = true;
    if (auto* rt = Runtime::current()) {
        dueMs_ = rt->timeMs() + delayMs_;
        if (auto self = weak_from_this().lock()) rt->timers().add(self);
    }
}

void Timer::stop() { running_ = false; }

void Timer::reset() {
    running_ = false;
    count_ = 0;
}

bool Timer::tick() {
    ++count_;
    // Steps from the previous due time, not from now, so lateness does not add up: a 10 ms timer
    // started at 0 fires three times at 35, for 10, 20 and 30.
    dueMs_ += delayMs_;
    const bool done = repeat_ > 0 && count_ >= repeat_;
    if (done) running_ = false;
    if (onTimer) {
        // Calls a copy, so the callback may replace or clear onTimer while it runs.
        auto fn = onTimer;
        fn();
    }
    return done;
}

void Timer::complete() {
    if (onComplete) {
        auto fn = onComplete;
        fn();
    }
}

void TimerQueue::add(const std::shared_ptr<Timer>& timer) {
    for (const auto& w : timers_)
        if (w.lock() == timer) return;
    timers_.push_back(timer);
}

void TimerQueue::fireDue(double nowMs, const std::function<void()>& after) {
    // One firing at a time, earliest first, until nothing is due.
    for (int guard = 0; guard < 10000; ++guard) {
        std::shared_ptr<Timer> next;
        for (const auto& w : timers_) {
            auto t = w.lock();
            // The strict comparison lets the timer added first win a tie.
            if (t && t->running() && t->dueAt() <= nowMs + 1e-6 && (!next || t->dueAt() < next->dueAt())) next = t;
        }
        if (!next) break;
        const bool done = next->tick();
        // Its owner may have dropped it in onTimer: a dropped timer does not complete.
        const std::weak_ptr<Timer> fired = next;
        next.reset();
        if (done) {
            if (auto t = fired.lock()) t->complete();
        }
        if (after) after();
    }
    std::erase_if(timers_, [](const std::weak_ptr<Timer>& w) {
        auto t = w.lock();
        return !t || !t->running();
    });
}

}  // namespace rt

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

// A timer on the runtime's clock (frame time). It fires every `delayMs`,
// `repeatCount` times (0: forever). Owned by its user; a dropped timer never fires.
class Timer : public std::enable_shared_from_this<Timer> {
public:
    Timer(double delayMs, int repeatCount);
    ~Timer();

    void start();
    void stop();
    void reset();  // stops and clears the count
    [[nodiscard]] bool running() const { return running_; }
    [[nodiscard]] int currentCount() const { return count_; }
    [[nodiscard]] double delay() const { return delayMs_; }
    [[nodiscard]] int repeatCount() const { return repeat_; }

    std::function<void()> onTimer;
    std::function<void()> onComplete;

    [[nodiscard]] double dueAt() const { return dueMs_; }

private:
    friend class TimerQueue;
    // One firing: counts it and calls onTimer. Returns true when that was the
    // last of its count, so that onComplete is due (unless the timer is dropped).
    bool tick();
    void complete();

    double delayMs_;
    int repeat_;
    int count_ = 0;
    bool running_ = false;
    double dueMs_ = 0;
};

class TimerQueue {
public:
    void add(const std::shared_ptr<Timer>& timer);
    // Fires every due timer, in due order; `after` runs after each firing.
    void fireDue(double nowMs, const std::function<void()>& after);

private:
    std::vector<std::weak_ptr<Timer>> timers_;
};

}  // namespace rt

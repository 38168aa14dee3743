#pragma once

#include <atomic>
#include <iterator>
#include <mutex>
#include <vector>

namespace rt {

// Things made on one thread for another to take in: any thread hands them
// over, and the owner takes what has come whenever it next looks, which
// costs one atomic load when nothing has.
template <class T>
class Handover {
public:
    void give(std::vector<T> things) {
        if (things.empty()) return;
        std::lock_guard guard(mutex_);
        waiting_.insert(waiting_.end(), std::make_move_iterator(things.begin()), std::make_move_iterator(things.end()));
        any_.store(true, std::memory_order_release);
    }
    // What was handed over since the last call, in the order it came.
    [[nodiscard]] std::vector<T> take() {
        std::vector<T> taken;
        if (!any_.load(std::memory_order_acquire)) return taken;
        std::lock_guard guard(mutex_);
        taken.swap(waiting_);
        any_.store(false, std::memory_order_relaxed);
        return taken;
    }

private:
    std::mutex mutex_;
    std::vector<T> waiting_;
    std::atomic<bool> any_{false};
};

}  // namespace rt

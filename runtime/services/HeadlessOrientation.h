#pragma once

#include "runtime/services/Orientation.h"

#include <utility>
#include <vector>

namespace rt {

// A device that turns only when told to (a desktop never rotates): a test
// asks for a turn, the listeners hear of it and may refuse it.
class ScriptedOrientation final : public OrientationService {
public:
    [[nodiscard]] Orientation orientation() const override { return current; }
    ListenerId addChangingListener(Listener listener) override {
        listeners_.emplace_back(++next_, std::move(listener));
        return next_;
    }
    void removeChangingListener(ListenerId id) override {
        std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
    }
    [[nodiscard]] std::size_t changingListeners() const override { return listeners_.size(); }

    // Asks for a turn to `to`; true when no listener refused it (the device turned).
    bool turn(Orientation to) {
        OrientationChange change;
        change.before = current;
        change.after = to;
        auto due = listeners_;
        for (auto& [id, fn] : due) fn(change);
        if (change.refused()) return false;
        current = to;
        return true;
    }

    Orientation current = Orientation::Default;

private:
    ListenerId next_ = 0;
    std::vector<std::pair<ListenerId, Listener>> listeners_;
};

}  // namespace rt

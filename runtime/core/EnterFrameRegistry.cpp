/*
 * Holds enter-frame listeners in one flat list and calls them in insertion order. Removal only
 * blanks an entry, so indices stay valid while listeners run; the outermost dispatch erases the
 * blanks once its loop ends.
 */
#include "runtime/core/EnterFrameRegistry.h"

#include "runtime/display/DisplayObject.h"

#include <algorithm>

namespace rt {

void EnterFrameRegistry::add(DisplayObject& obj, ListenerId id) { entries_.push_back({&obj, id}); }

void EnterFrameRegistry::remove(DisplayObject& obj, ListenerId id) {
    for (auto& e : entries_) {
        if (e.object == &obj && e.id == id) {
            e.object = nullptr;
            dirty_ = true;
        }
    }
}

void EnterFrameRegistry::forget(DisplayObject& obj) {
    for (auto& e : entries_) {
        if (e.object == &obj) {
            e.object = nullptr;
            dirty_ = true;
        }
    }
}

void EnterFrameRegistry::dispatch() {
    // Fixed before the loop, so a listener added by a callback waits for a later dispatch.
    const std::size_t count = entries_.size();
    ++dispatching_;
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        DisplayObject* obj = entries_[i].object;
        if (!obj) continue;
        // Keeps the object alive through its own callback, which may drop the last other owner.
        auto keep = obj->weak_from_this().lock();
        if (!keep) continue;
        Event event(EventType::EnterFrame);
        event.target = keep;
        event.currentTarget = obj;
        obj->callListener(entries_[i].id, event);
    }
    --dispatching_;
    if (dispatching_ == 0 && dirty_) {
        std::erase_if(entries_, [](const Entry& e) { return e.object == nullptr; });
        dirty_ = false;
    }
}

std::size_t EnterFrameRegistry::size() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.object; }));
}

}  // namespace rt

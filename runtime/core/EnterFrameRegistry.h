#pragma once

#include "runtime/events/EventDispatcher.h"

#include <vector>

namespace rt {

class DisplayObject;

// Every enter-frame listener of every display object, on the stage tree or
// not, in the order they were added.
class EnterFrameRegistry {
public:
    void add(DisplayObject& obj, ListenerId id);
    void remove(DisplayObject& obj, ListenerId id);
    void forget(DisplayObject& obj);
    // One enter-frame event to each listener registered before the call.
    void dispatch();
    [[nodiscard]] std::size_t size() const;

private:
    struct Entry {
        DisplayObject* object;  // cleared by the object's destructor
        ListenerId id;
    };
    std::vector<Entry> entries_;
    int dispatching_ = 0;
    bool dirty_ = false;
};

}  // namespace rt

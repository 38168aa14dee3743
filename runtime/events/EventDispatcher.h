#pragma once

#include "runtime/events/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rt {

using ListenerId = std::uint64_t;
using EventHandler = std::function<void(Event&)>;

// Listeners by event type, called in the order they were added. A listener
// removed while an event is being dispatched is not called again; one added
// during a dispatch waits for the next event.
//
// A listener may be tied to an owner: it is called only while the owner is
// alive (the owner is held for the length of the call), and is dropped once
// the owner is gone. That is how an object listens on something that may
// outlive it without leaving a dangling callback behind.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    ListenerId addEventListener(EventType type, EventHandler handler);
    ListenerId addEventListener(EventType type, EventHandler handler, std::weak_ptr<const void> owner);
    bool removeEventListener(ListenerId id);
    void removeEventListeners(EventType type);
    [[nodiscard]] bool hasEventListener(EventType type) const;

    // Calls this object's listeners for the event (no bubbling).
    void dispatchToListeners(Event& event);
    // Calls one listener, if it is still registered (and its owner alive).
    void callListener(ListenerId id, Event& event);

protected:
    virtual void listenerAdded(EventType /*type*/, ListenerId /*id*/) {}
    virtual void listenerRemoved(EventType /*type*/, ListenerId /*id*/) {}

private:
    struct Listener {
        ListenerId id;
        EventType type;
        bool owned;
        std::weak_ptr<const void> owner;
        std::shared_ptr<EventHandler> handler;  // shared so a running call survives removal
    };
    std::vector<Listener> listeners_;
    int dispatchDepth_ = 0;
    bool needsCompaction_ = false;
};

ListenerId nextListenerId();

}  // namespace rt

/*
 * Keeps an object's listeners in one vector, in the order they were added, and calls those whose
 * type matches an event. Removal only clears a listener's handler; the entry itself is erased once
 * no dispatch is running, so the indexes a running loop uses stay valid. dispatchToListeners and
 * callListener raise dispatchDepth_ around the handler calls, and the outermost one sweeps out the
 * cleared entries when needsCompaction_ is set. A listener with an owner is called only if the
 * owner can be locked first.
 */
#include "runtime/events/EventDispatcher.h"

#include <algorithm>

namespace rt {

std::string_view eventTypeName(EventType type) {
    switch (type) {
        case EventType::Press: return "press";
        case EventType::Release: return "release";
        case EventType::Click: return "click";
        case EventType::Move: return "move";
        case EventType::Out: return "out";
        case EventType::EnterFrame: return "enterFrame";
        case EventType::Activate: return "activate";
        case EventType::Deactivate: return "deactivate";
        case EventType::KeyDown: return "keyDown";
        case EventType::AddedToStage: return "addedToStage";
        case EventType::RemovedFromStage: return "removedFromStage";
    }
    return "?";
}

ListenerId nextListenerId() {
    // One counter serves all dispatchers, so an id taken from one object matches no listener of
    // another. The first id is 1.
    static ListenerId next = 0;
    return ++next;
}

ListenerId EventDispatcher::addEventListener(EventType type, EventHandler handler) {
    const ListenerId id = nextListenerId();
    // The false flag marks a listener without an owner. It is needed because an empty weak_ptr
    // also reports itself expired, and the listener would look dead.
    listeners_.push_back({id, type, false, {}, std::make_shared<EventHandler>(std::move(handler))});
    listenerAdded(type, id);
    return id;
}

ListenerId EventDispatcher::addEventListener(EventType type, EventHandler handler, std::weak_ptr<const void> owner) {
    const ListenerId id = nextListenerId();
    listeners_.push_back({id, type, true, std::move(owner), std::make_shared<EventHandler>(std::move(handler))});
    listenerAdded(type, id);
    return id;
}

bool EventDispatcher::removeEventListener(ListenerId id) {
    bool found = false;
    for (auto& l : listeners_) {
        if (l.id == id && l.handler) {
            const EventType type = l.type;
            l.handler.reset();
            needsCompaction_ = true;
            found = true;
            listenerRemoved(type, id);
            break;
        }
    }
    // Erasing during a dispatch would shift the entries the running loop still has to visit, so
    // the sweep is left to the end of that dispatch.
    if (dispatchDepth_ == 0 && needsCompaction_) {
        std::erase_if(listeners_, [](const Listener& l) { return !l.handler; });
        needsCompaction_ = false;
    }
    return found;
}

void EventDispatcher::removeEventListeners(EventType type) {
    // Ids are copied out first because removeEventListener may erase from listeners_, which would
    // break a loop over it.
    std::vector<ListenerId> ids;
    for (const auto& l : listeners_)
        if (l.type == type && l.handler) ids.push_back(l.id);
    for (auto id : ids) removeEventListener(id);
}

bool EventDispatcher::hasEventListener(EventType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
        return l.type == type && l.handler && !(l.owned && l.owner.expired());
    });
}

void EventDispatcher::dispatchToListeners(Event& event) {
    // Listeners added during this dispatch sit past `count` and are not called.
    const std::size_t count = listeners_.size();
    ++dispatchDepth_;
    // Entries are reached by index because a handler may add a listener and make the vector
    // reallocate.
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (listeners_[i].type != event.type || !listeners_[i].handler) continue;
        std::shared_ptr<const void> keepOwner;
        if (listeners_[i].owned) {
            keepOwner = listeners_[i].owner.lock();
            if (!keepOwner) {
                listeners_[i].handler.reset();
                needsCompaction_ = true;
                continue;
            }
        }
        auto handler = listeners_[i].handler;  // survives a removal from inside the call
        (*handler)(event);
    }
    --dispatchDepth_;
    if (dispatchDepth_ == 0 && needsCompaction_) {
        std::erase_if(listeners_, [](const Listener& l) { return !l.handler; });
        needsCompaction_ = false;
    }
}

void EventDispatcher::callListener(ListenerId id, Event& event) {
    for (auto& l : listeners_) {
        if (l.id != id || !l.handler) continue;
        std::shared_ptr<const void> keepOwner;
        if (l.owned) {
            keepOwner = l.owner.lock();
            if (!keepOwner) return;
        }
        auto handler = l.handler;
        ++dispatchDepth_;
        (*handler)(event);
        --dispatchDepth_;
        // The handler may have grown the vector, so neither l nor the loop's iterator may be used
        // after the call.
        break;
    }
    if (dispatchDepth_ == 0 && needsCompaction_) {
        std::erase_if(listeners_, [](const Listener& x) { return !x.handler; });
        needsCompaction_ = false;
    }
}

}  // namespace rt

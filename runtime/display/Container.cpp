#include "runtime/display/Container.h"

#include "runtime/core/Runtime.h"

#include <algorithm>
#include <string>

namespace rt {

Container::~Container() {
    for (auto& c : children_) c->parent_ = nullptr;
}

void Container::insertAt(const DisplayObjectPtr& child, std::size_t index) {
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), child);
    child->parent_ = this;
    if (child->isContainer()) ++containerChildren_;
}

DisplayObjectPtr Container::detachAt(std::size_t index) {
    // The frame's walk may be inside this container: it holds what it is in
    // before anything can lose its last owner.
    if (auto* rt = Runtime::current()) rt->walkPath().holdAll();
    DisplayObjectPtr child = std::move(children_[index]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
    if (child->isContainer()) --containerChildren_;
    ++child->removalEpoch_;
    childRemoved(*child);
    return child;
}

DisplayObject* Container::addChild(const DisplayObjectPtr& child) {
    return addChildAt(child, numChildren() - (child && child->parent_ == this ? 1 : 0));
}

DisplayObject* Container::addChildAt(const DisplayObjectPtr& childRef, int index) {
    // Listeners run on the way (removed from and added to the stage); one of
    // them may drop the caller's pointer to the child or this container's last
    // owner, so both are held until the call returns.
    const DisplayObjectPtr child = childRef;
    if (!child || child.get() == this) return nullptr;
    auto* rt = Runtime::current();
    auto holdsThis = [this](const DisplayObject& obj) {
        const auto* c = obj.asContainer();
        return c && c->contains(this);
    };
    if (holdsThis(*child)) {
        if (rt) rt->diagnostics().report("addChild: an object cannot hold its own ancestor");
        return nullptr;
    }
    if (child->parent_ == this) {
        setChildIndex(child.get(), index);
        return child.get();
    }
    const auto self = weak_from_this().lock();
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // A listener of that removal placed the child itself: its move stands.
        if (child->parent_) return child->parent_ == this ? child.get() : nullptr;
        if (holdsThis(*child)) return nullptr;
    }
    if (index < 0) index = 0;
    insertAt(child, static_cast<std::size_t>(index));
    if (rt && child->onStage()) rt->broadcastStageChange(*child, EventType::AddedToStage);
    return child.get();
}

DisplayObjectPtr Container::removeChild(DisplayObject* child) {
    if (!child || child->parent_ != this) return nullptr;
    const int i = getChildIndex(child);
    return removeChildAt(i);
}

DisplayObjectPtr Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    auto* rt = Runtime::current();
    const auto self = weak_from_this().lock();  // held through the listeners of the removal
    const bool wasOnStage = onStage();
    DisplayObjectPtr child = detachAt(static_cast<std::size_t>(index));
    if (rt && wasOnStage) {
        rt->broadcastStageChange(*child, EventType::RemovedFromStage);
        const auto dragged = rt->dragged();
        const auto* asContainer = child->asContainer();
        if (dragged && (dragged == child || (asContainer && asContainer->contains(dragged.get())))) rt->stopDrag();
    }
    return child;
}

void Container::removeChildren() {
    // The children there now, top first; what listeners add meanwhile stays.
    const auto self = weak_from_this().lock();
    const std::vector<DisplayObjectPtr> leaving(children_.rbegin(), children_.rend());
    for (const auto& c : leaving)
        if (c->parent_ == this) removeChild(c.get());
}

bool Container::setChildIndex(DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return false;
    index = std::clamp(index, 0, numChildren() - 1);
    DisplayObjectPtr keep = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
    return true;
}

bool Container::swapChildren(DisplayObject* a, DisplayObject* b) {
    return swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

bool Container::swapChildrenAt(int a, int b) {
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return false;
    std::swap(children_[static_cast<std::size_t>(a)], children_[static_cast<std::size_t>(b)]);
    return true;
}

DisplayObjectPtr Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Container::getChildIndex(const DisplayObject* child) const {
    // From the top: removals mostly take the children added last, and
    // removeChildren() takes them top first.
    for (std::size_t i = children_.size(); i-- > 0;)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

DisplayObjectPtr Container::findChildByName(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

DisplayObjectPtr Container::getChildByName(std::string_view name) const {
    auto found = findChildByName(name);
    if (!found) {
        if (auto* rt = Runtime::current(); rt && rt->diagnostics().strict()) {
            std::string where = this->name().empty() ? std::string("(unnamed)") : this->name();
            rt->diagnostics().report("no child \"" + std::string(name) + "\" in \"" + where + "\"");
        }
    }
    return found;
}

bool Container::contains(const DisplayObject* obj) const {
    for (const DisplayObject* o = obj; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

Rect Container::contentBounds() const { return {}; }

bool Container::contentHit(Point) const { return false; }

void forEachInTree(DisplayObject& root, const std::function<void(DisplayObject&)>& fn) {
    fn(root);
    if (auto* c = dynamic_cast<Container*>(&root)) {
        // Index walk over a live list: tolerate changes made by `fn`.
        for (int i = 0; i < c->numChildren(); ++i) {
            auto child = c->getChildAt(i);
            if (child) forEachInTree(*child, fn);
        }
    }
}

}  // namespace rt

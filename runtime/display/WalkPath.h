#pragma once

#include "runtime/display/DisplayObject.h"

#include <cstddef>
#include <vector>

namespace rt {

// The objects a walk of the display tree is inside, from its root down to the
// one it is at, known by plain pointers so that stepping in and out costs no
// owner counts. An object of the tree can only be destroyed after it (or an
// ancestor) leaves its parent, and every removal from a parent calls holdAll()
// first: from then on the path owns each object that was on it, until the walk
// steps out of that object. So every object on the path stays alive while the
// walk is inside it, whatever listeners do on the way, and an object that left
// the tree meanwhile is released at the point the walk leaves it.
class WalkPath {
public:
    WalkPath() = default;
    WalkPath(const WalkPath&) = delete;
    WalkPath& operator=(const WalkPath&) = delete;

    void enter(DisplayObject& obj) { path_.push_back(&obj); }
    void leave() {
        path_.pop_back();
        if (held_.size() > path_.size()) {
            // Out of the vector first: the release may run destructors that
            // remove children, which calls holdAll() again.
            const DisplayObjectPtr released = std::move(held_.back());
            held_.pop_back();
        }
    }
    // Takes hold of every object on the path not yet held. What is held is
    // always the path from its root down to some depth.
    void holdAll() {
        for (std::size_t i = held_.size(); i < path_.size(); ++i) held_.push_back(path_[i]->weak_from_this().lock());
    }
    [[nodiscard]] bool inside(const DisplayObject& obj) const { return !path_.empty() && path_.back() == &obj; }

    // In an object for the scope of one step of the walk.
    class Step {
    public:
        Step(WalkPath& path, DisplayObject& obj) : path_(path) { path_.enter(obj); }
        ~Step() { path_.leave(); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        WalkPath& path_;
    };

private:
    std::vector<DisplayObject*> path_;
    std::vector<DisplayObjectPtr> held_;
};

}  // namespace rt

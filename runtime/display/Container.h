#pragma once

#include "runtime/display/DisplayObject.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace rt {

// A display object with ordered children: index 0 is drawn first (bottom).
class Container : public DisplayObject {
public:
    Container() { kind_ |= KindContainer; }
    ~Container() override;

    [[nodiscard]] bool isInteractive() const override { return true; }

    // Whether the children take pointer input; when off, the container itself
    // is the target of any press on its content.
    [[nodiscard]] bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    // Cosmetic: shows a hand pointer over the container on desktops.
    [[nodiscard]] bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    // Adds on top; a child already here moves to the top. Returns the child.
    // A child of another parent leaves it first, with its removed-from-stage
    // notices, and then gets its added-to-stage notices here. When a listener
    // of that removal places the child itself, that placement stands and the
    // call returns null (unless it placed the child here). Every operation that
    // calls listeners holds this container and the child until it returns.
    DisplayObject* addChild(const DisplayObjectPtr& child);
    DisplayObject* addChildAt(const DisplayObjectPtr& child, int index);
    // Removes a direct child; returns it (null if it was not a child).
    DisplayObjectPtr removeChild(DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    // Removes the children there at the call, top first.
    void removeChildren();
    bool setChildIndex(DisplayObject* child, int index);
    bool swapChildren(DisplayObject* a, DisplayObject* b);
    bool swapChildrenAt(int a, int b);

    [[nodiscard]] int numChildren() const { return static_cast<int>(children_.size()); }
    // Whether any child is itself a container.
    [[nodiscard]] bool hasContainerChildren() const { return containerChildren_ > 0; }
    [[nodiscard]] DisplayObjectPtr getChildAt(int index) const;
    [[nodiscard]] int getChildIndex(const DisplayObject* child) const;
    // The first direct child with that name. A miss is a strict-mode diagnostic;
    // use findChildByName to test for presence.
    [[nodiscard]] DisplayObjectPtr getChildByName(std::string_view name) const;
    [[nodiscard]] DisplayObjectPtr findChildByName(std::string_view name) const;
    template <class T>
    [[nodiscard]] std::shared_ptr<T> child(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    template <class T>
    [[nodiscard]] std::shared_ptr<T> findChild(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(findChildByName(name));
    }
    // Whether `obj` is this container or one of its descendants.
    [[nodiscard]] bool contains(const DisplayObject* obj) const;
    [[nodiscard]] bool isChild(const DisplayObject* obj) const { return obj && obj->parent() == this; }

    [[nodiscard]] std::span<const DisplayObjectPtr> children() const { return children_; }
    // The end of the fields a frame step reads (see DisplayObject::frameFieldsBegin).
    [[nodiscard]] const void* frameFieldsEnd() const { return &buttonMode_ + 1; }

    [[nodiscard]] Rect contentBounds() const override;
    [[nodiscard]] bool contentHit(Point local) const override;

protected:
    // Called after a child joined or left, for subclasses that track children.
    virtual void childRemoved(DisplayObject& /*child*/) {}

private:
    friend class MovieClip;
    void insertAt(const DisplayObjectPtr& child, std::size_t index);
    DisplayObjectPtr detachAt(std::size_t index);

    std::vector<DisplayObjectPtr> children_;
    std::uint32_t containerChildren_ = 0;
    bool mouseChildren_ = true;
    bool buttonMode_ = false;
};

// A container drawn by code (a sprite).
using Sprite = Container;

// Walks a subtree depth first, parents before children.
void forEachInTree(DisplayObject& root, const std::function<void(DisplayObject&)>& fn);

}  // namespace rt

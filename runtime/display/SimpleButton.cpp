/*
 * Chooses the picture for the button's state and answers bounds and hit queries from pictures held
 * outside the display tree. Bounds follow the current picture, while hits test the hit area
 * whatever the state, so the pressable region stays put as the picture changes.
 */
#include "runtime/display/SimpleButton.h"

#include "runtime/display/Container.h"

namespace rt {

SimpleButton::SimpleButton(DisplayObjectPtr up, DisplayObjectPtr over, DisplayObjectPtr down, DisplayObjectPtr hit)
    : up_(std::move(up)), over_(std::move(over)), down_(std::move(down)), hit_(std::move(hit)) {}

const DisplayObjectPtr& SimpleButton::currentPicture() const {
    switch (state_) {
        case State::Over: return over_ ? over_ : up_;
        // A missing down picture falls back to over, then up; the result is null if up is missing
        // too.
        case State::Down: return down_ ? down_ : (over_ ? over_ : up_);
        case State::Up: break;
    }
    return up_;
}

namespace {
Rect pictureBounds(const DisplayObjectPtr& picture) {
    if (!picture) return {};
    // The picture is not in the tree: its bounds in the button's space come from
    // its own matrix alone.
    return picture->getBounds(picture.get()).isEmpty() ? Rect{}
                                                       : picture->localMatrix().mapRect(picture->getBounds(picture.get()));
}

// Takes the point in the parent's space and carries it down through each child's inverse matrix. A
// hidden object, or one whose matrix has no inverse, rules out its whole subtree.
bool pictureHit(const DisplayObject& o, Point p) {
    if (!o.visible()) return false;
    Matrix inv;
    if (!o.localMatrix().invert(inv)) return false;
    const Point local = inv.apply(p);
    if (o.contentHit(local)) return true;
    if (const auto* c = dynamic_cast<const Container*>(&o)) {
        for (const auto& child : c->children())
            if (pictureHit(*child, local)) return true;
    }
    return false;
}
}  // namespace

Rect SimpleButton::contentBounds() const { return pictureBounds(currentPicture()); }

bool SimpleButton::contentHit(Point local) const {
    const auto& area = hitArea();
    return area && pictureHit(*area, local);
}

}  // namespace rt

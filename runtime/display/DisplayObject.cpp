/*
 * Implements the state that display objects share: placement, bounds, place in the tree and
 * listener bookkeeping. Matrices are not cached; each query composes them from the current fields
 * up the parent chain, and bounds walk down the subtree with the resulting matrix. Property
 * setters mark a property as owned by code, which timeline updates then respect. Filters, scroll
 * rectangle and enter-frame registry live in a separate block allocated on first need.
 */
#include "runtime/display/DisplayObject.h"

#include "runtime/core/EnterFrameRegistry.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/Container.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"

#include <cmath>
#include <numbers>

namespace rt {

DisplayObject::DisplayObject() {
    if (auto* rt = Runtime::current()) bornFrame_ = rt->frameCount();
}

// The static casts rely on the kind bits, which the Container and MovieClip constructors set. A
// subclass that cleared its bit would vanish from these tests, and a bit set on another class
// would make the cast invalid.
Container* DisplayObject::asContainer() { return isContainer() ? static_cast<Container*>(this) : nullptr; }
const Container* DisplayObject::asContainer() const {
    return isContainer() ? static_cast<const Container*>(this) : nullptr;
}
MovieClip* DisplayObject::asMovieClip() { return isMovieClip() ? static_cast<MovieClip*>(this) : nullptr; }

// The registry is reached through the weak pointer kept when a listener was added, not through the
// current runtime, so an object may outlive the registry it was listed in.
DisplayObject::~DisplayObject() {
    if (extras_)
        if (auto registry = extras_->enterFrameRegistry.lock()) registry->forget(*this);
}

DisplayObject::Extras& DisplayObject::extras() {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
}

// One shared empty value lets filters() return a reference without allocating extras;
// noScrollRect() does the same for the scroll rectangle.
const std::vector<GlowFilter>& DisplayObject::noFilters() {
    static const std::vector<GlowFilter> none;
    return none;
}

void DisplayObject::setFilters(std::vector<GlowFilter> f) {
    // Clearing filters on an object without extras allocates nothing, since it already reads as
    // having none.
    if (extras_ || !f.empty()) extras().filters = std::move(f);
}

const std::optional<Rect>& DisplayObject::noScrollRect() {
    static const std::optional<Rect> none;
    return none;
}

void DisplayObject::setScrollRect(std::optional<Rect> r) {
    if (extras_ || r) extras().scrollRect = r;
}

// Each setter records its property in codeSet_. Nothing here clears the bit, so the timeline stops
// driving that property even if code sets it just once.
void DisplayObject::setX(double v) { x_ = v; codeSet_ |= PropX; }
void DisplayObject::setY(double v) { y_ = v; codeSet_ |= PropY; }
void DisplayObject::setScaleX(double v) { scaleX_ = v; codeSet_ |= PropScaleX; }
void DisplayObject::setScaleY(double v) { scaleY_ = v; codeSet_ |= PropScaleY; }
void DisplayObject::setRotation(double degrees) { rotation_ = degrees; codeSet_ |= PropRotation; }
void DisplayObject::setAlpha(double v) { alpha_ = v; codeSet_ |= PropAlpha; }
void DisplayObject::setVisible(bool v) { visible_ = v; codeSet_ |= PropVisible; }

// Ownership is per property: after setX(50), a keyframe with x = 10 and y = 20 leaves x at 50 and
// still moves y to 20.
void DisplayObject::applyTimelineProperties(const TimelineProperties& p) {
    if (!(codeSet_ & PropX)) x_ = p.x;
    if (!(codeSet_ & PropY)) y_ = p.y;
    if (!(codeSet_ & PropScaleX)) scaleX_ = p.scaleX;
    if (!(codeSet_ & PropScaleY)) scaleY_ = p.scaleY;
    if (!(codeSet_ & PropRotation)) rotation_ = p.rotation;
    if (!(codeSet_ & PropAlpha)) alpha_ = p.alpha;
    if (!(codeSet_ & PropVisible)) visible_ = p.visible;
}

DisplayObject* DisplayObject::root() {
    DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

Stage* DisplayObject::stage() const {
    return const_cast<DisplayObject*>(root())->asStage();
}

Container* DisplayObject::ancestor(int levels) const {
    if (levels < 1) return nullptr;
    Container* p = parent_;
    // For levels = 2 the loop steps once, from parent to grandparent. It stops early with null
    // when the chain is too short.
    for (int i = 1; p && i < levels; ++i) p = p->parent_;
    return p;
}

Matrix DisplayObject::localMatrix() const {
    // The unrotated case gives the same matrix as the general formula without the trigonometry.
    if (rotation_ == 0) return {scaleX_, 0, 0, scaleY_, x_, y_};
    const double r = rotation_ * std::numbers::pi / 180.0;
    const double cs = std::cos(r), sn = std::sin(r);
    return {cs * scaleX_, sn * scaleX_, -sn * scaleY_, cs * scaleY_, x_, y_};
}

namespace {
// The matrix from an object's content space (inside its scroll rectangle) to its parent's space.
Matrix contentToParent(const DisplayObject& o) {
    Matrix m = o.localMatrix();
    // With a scroll rectangle starting at x = 100, content at x = 130 appears at x = 30 in the
    // object's space.
    if (const auto& sr = o.scrollRect()) m = m * Matrix::translation(-sr->x, -sr->y);
    return m;
}
}  // namespace

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = contentToParent(*this);
    // The product applies right to left, so each ancestor goes on the left. The root's own matrix
    // is included.
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = contentToParent(*p) * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }

Point DisplayObject::globalToLocal(Point p) const {
    Matrix inv;
    // A matrix that cannot be inverted, such as one with a scale of 0, yields a default Point
    // instead of a position.
    if (!concatenatedMatrix().invert(inv)) return {};
    return inv.apply(p);
}

namespace {
// toSpace maps the object's content space to the target space. Invisible children are skipped with
// their whole subtrees, but the visibility of the object first asked about is not checked.
Rect subtreeBounds(const DisplayObject& o, const Matrix& toSpace) {
    Rect r = toSpace.mapRect(o.contentBounds());
    if (const auto* c = o.asContainer()) {
        for (const auto& child : c->children()) {
            if (!child->visible()) continue;
            r = r.united(subtreeBounds(*child, toSpace * contentToParent(*child)));
        }
    }
    // This comes after the children are united, so the clip limits descendants too. The rectangle
    // is in content coordinates and toSpace already carries the scroll shift, so mapping it lands
    // the clip in the right place.
    if (const auto& sr = o.scrollRect()) {
        // Content is clipped to the scroll rectangle, which sits at the origin.
        const Rect clip = toSpace.mapRect(*sr);
        r = r.intersected(clip);
    }
    return r;
}
}  // namespace

Rect DisplayObject::getBounds(const DisplayObject* space) const {
    // Own content space to the root, then from the root into `space`.
    Matrix toRoot = concatenatedMatrix();
    Matrix m = toRoot;
    if (space) {
        Matrix inv;
        if (!space->concatenatedMatrix().invert(inv)) return {};
        // Read right to left: up from this object to the root, then down into the content space of
        // `space`.
        m = inv * toRoot;
    }
    return subtreeBounds(*this, m);
}

double DisplayObject::width() const {
    // Measured in the parent's space, so scale and rotation count: content 100 wide at scaleX 2
    // reports 200.
    Rect r = subtreeBounds(*this, contentToParent(*this));
    return r.width;
}

double DisplayObject::height() const {
    Rect r = subtreeBounds(*this, contentToParent(*this));
    return r.height;
}

bool DisplayObject::hitTestPoint(double stageX, double stageY) const {
    return getBounds(nullptr).contains(stageX, stageY);
}

Point DisplayObject::mousePosition() const {
    auto* rt = Runtime::current();
    if (!rt) return {};
    return globalToLocal(rt->pointer());
}

// Listeners added while no runtime is current are registered nowhere and not counted.
void DisplayObject::listenerAdded(EventType type, ListenerId id) {
    auto* rt = Runtime::current();
    if (!rt) return;
    if (type == EventType::EnterFrame) {
        // Kept so that removal and destruction can find this registry later, whichever runtime is
        // current then.
        extras().enterFrameRegistry = rt->enterFrameRegistry();
        rt->enterFrames().add(*this, id);
    } else if (type == EventType::AddedToStage || type == EventType::RemovedFromStage) {
        rt->countStageListener(type, +1);
    }
}

// Mirrors listenerAdded(): each stage listener counted there is taken off the runtime's count
// here, so the two must handle the same event types.
void DisplayObject::listenerRemoved(EventType type, ListenerId id) {
    if (type == EventType::EnterFrame) {
        if (extras_)
            if (auto registry = extras_->enterFrameRegistry.lock()) registry->remove(*this, id);
    } else if (type == EventType::AddedToStage || type == EventType::RemovedFromStage) {
        if (auto* rt = Runtime::current()) rt->countStageListener(type, -1);
    }
}

}  // namespace rt

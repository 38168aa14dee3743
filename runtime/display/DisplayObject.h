#pragma once

#include "runtime/display/Filters.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/geom/Geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class Container;
class MovieClip;
class Stage;
class EnterFrameRegistry;

// The base of everything in the display tree. Objects are owned by shared
// pointers: a parent owns its children, a child knows its parent by a plain
// back pointer that is cleared when it is removed.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    ~DisplayObject() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] double x() const { return x_; }
    [[nodiscard]] double y() const { return y_; }
    [[nodiscard]] double scaleX() const { return scaleX_; }
    [[nodiscard]] double scaleY() const { return scaleY_; }
    [[nodiscard]] double rotation() const { return rotation_; }
    [[nodiscard]] double alpha() const { return alpha_; }
    [[nodiscard]] bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double px, double py) { setX(px); setY(py); }
    void setScaleX(double v);
    void setScaleY(double v);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    // Whether the object itself takes pointer input (meaningful on interactive objects).
    [[nodiscard]] bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    [[nodiscard]] virtual bool isInteractive() const { return false; }
    // Cheap type tests for the hot paths (frame advance, picking), read from
    // the object's kind without a virtual call.
    [[nodiscard]] bool isContainer() const { return (kind_ & KindContainer) != 0; }
    [[nodiscard]] bool isMovieClip() const { return (kind_ & KindMovieClip) != 0; }
    [[nodiscard]] Container* asContainer();
    [[nodiscard]] const Container* asContainer() const;
    [[nodiscard]] MovieClip* asMovieClip();
    [[nodiscard]] virtual Stage* asStage() { return nullptr; }
    // For a walk that will reach this object soon: where the fields that a
    // frame step reads begin, and the one that tells the kind (see Prefetch.h).
    [[nodiscard]] const void* frameFieldsBegin() const { return &x_; }
    [[nodiscard]] const void* kindField() const { return &kind_; }
    [[nodiscard]] const void* frameFieldsEnd() const { return &removalEpoch_ + 1; }

    [[nodiscard]] const std::vector<GlowFilter>& filters() const { return extras_ ? extras_->filters : noFilters(); }
    void setFilters(std::vector<GlowFilter> f);

    // Shows only this rectangle of the object's own space, moved to its origin.
    [[nodiscard]] const std::optional<Rect>& scrollRect() const { return extras_ ? extras_->scrollRect : noScrollRect(); }
    void setScrollRect(std::optional<Rect> r);

    [[nodiscard]] Container* parent() const { return parent_; }
    [[nodiscard]] DisplayObject* root();
    [[nodiscard]] const DisplayObject* root() const;
    // The stage, when the object is on the stage tree; null otherwise.
    [[nodiscard]] Stage* stage() const;
    [[nodiscard]] bool onStage() const { return stage() != nullptr; }
    // The ancestor `levels` parents up (1 is the parent), or null.
    [[nodiscard]] Container* ancestor(int levels) const;

    // Transforms.
    [[nodiscard]] Matrix localMatrix() const;
    // From this object's space to the root's space.
    [[nodiscard]] Matrix concatenatedMatrix() const;
    [[nodiscard]] Point localToGlobal(Point p) const;
    [[nodiscard]] Point globalToLocal(Point p) const;

    // What the object itself draws, in its own space (children not included).
    [[nodiscard]] virtual Rect contentBounds() const { return {}; }
    // Whether a point in the object's own space lies on what it draws itself.
    [[nodiscard]] virtual bool contentHit(Point /*local*/) const { return false; }
    // The bounding box of the object and its visible descendants in the space of
    // `space` (null: the root's space, which is the stage's on the stage tree).
    [[nodiscard]] Rect getBounds(const DisplayObject* space) const;
    [[nodiscard]] double width() const;
    [[nodiscard]] double height() const;
    // Whether a stage point lies inside the object's bounding box on the stage.
    [[nodiscard]] bool hitTestPoint(double stageX, double stageY) const;
    // The pointer position in this object's space.
    [[nodiscard]] Point mousePosition() const;
    [[nodiscard]] double mouseX() const { return mousePosition().x; }
    [[nodiscard]] double mouseY() const { return mousePosition().y; }

    // Counts removals of this object from a parent; lets queued work tell that
    // the object left the tree it was queued in.
    [[nodiscard]] std::uint64_t removalEpoch() const { return removalEpoch_; }

    template <class T>
    [[nodiscard]] std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    // Properties that code has set: the timeline stops driving those.
    enum PropertyBit : std::uint8_t { PropX = 1, PropY = 2, PropScaleX = 4, PropScaleY = 8, PropAlpha = 16, PropVisible = 32, PropRotation = 64 };
    [[nodiscard]] bool codeOwns(PropertyBit bit) const { return (codeSet_ & bit) != 0; }

    // Used by timelines to place an instance without taking the properties over.
    struct TimelineProperties {
        double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
        bool visible = true;
    };
    void applyTimelineProperties(const TimelineProperties& p);

    // Bookkeeping of timeline instances (which placement of the parent made this).
    [[nodiscard]] int timelinePlacement() const { return timelinePlacement_; }
    [[nodiscard]] std::uint64_t bornFrame() const { return bornFrame_; }

protected:
    enum KindBit : std::uint8_t { KindContainer = 1, KindMovieClip = 2 };
    void listenerAdded(EventType type, ListenerId id) override;
    void listenerRemoved(EventType type, ListenerId id) override;

private:
    friend class Container;
    friend class MovieClip;

    // What few objects have, apart, so that the many without it stay small.
    struct Extras {
        std::vector<GlowFilter> filters;
        std::optional<Rect> scrollRect;
        std::weak_ptr<EnterFrameRegistry> enterFrameRegistry;
    };
    Extras& extras();
    static const std::vector<GlowFilter>& noFilters();
    static const std::optional<Rect>& noScrollRect();

    std::string name_;
    std::unique_ptr<Extras> extras_;
    // What a frame step reads of each object (the walk, timelines placing
    // their children, the script queue), last and together, so that it shares
    // cache lines with the first fields of the subclasses (a container's
    // children, a clip's playhead).
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    int timelinePlacement_ = -1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    std::uint8_t codeSet_ = 0;
    std::uint8_t kind_ = 0;
    Container* parent_ = nullptr;
    std::uint64_t bornFrame_ = 0;
    std::uint64_t removalEpoch_ = 0;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

}  // namespace rt

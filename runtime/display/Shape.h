#pragma once

#include "runtime/display/DisplayObject.h"

#include <cstdint>
#include <vector>

namespace rt {

// One drawn figure of a shape, in the shape's own space.
struct ShapeItem {
    enum class Kind : std::uint8_t { Rect, RoundRect, Ellipse, Polygon };
    Kind kind = Kind::Rect;
    Rect box;                    // rectangle, rounded rectangle, ellipse (its bounding box)
    double cornerRadius = 0;     // rounded rectangle
    std::vector<Point> points;   // polygon, closed
    bool filled = true;
    std::uint32_t fillColor = 0x808080;  // 0xRRGGBB
    double fillAlpha = 1;
    double lineWidth = 0;        // 0: no outline
    std::uint32_t lineColor = 0x000000;
    double lineAlpha = 1;

    [[nodiscard]] Rect bounds() const;
    [[nodiscard]] bool hit(Point p) const;
};

// A leaf that draws figures. Shapes take no pointer input themselves: a press
// on one goes to its nearest interactive ancestor.
class Shape : public DisplayObject {
public:
    Shape() = default;
    explicit Shape(std::vector<ShapeItem> items) : items_(std::move(items)) {}

    [[nodiscard]] const std::vector<ShapeItem>& items() const { return items_; }
    void setItems(std::vector<ShapeItem> items) {
        items_ = std::move(items);
        revision_ = nextRevision();
    }
    void addItem(ShapeItem item) {
        items_.push_back(std::move(item));
        revision_ = nextRevision();
    }
    // Changes whenever the figures change, and is never shared by two shapes
    // or two states of one: what is drawn of a shape can be kept under it.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

    [[nodiscard]] Rect contentBounds() const override;
    [[nodiscard]] bool contentHit(Point local) const override;

    static ShapeItem rect(Rect box, std::uint32_t color, double alpha = 1);
    static ShapeItem roundRect(Rect box, double radius, std::uint32_t color, double alpha = 1);
    static ShapeItem ellipse(Rect box, std::uint32_t color, double alpha = 1);
    static ShapeItem polygon(std::vector<Point> points, std::uint32_t color, double alpha = 1);

private:
    static std::uint64_t nextRevision();

    std::vector<ShapeItem> items_;
    std::uint64_t revision_ = nextRevision();
};

}  // namespace rt

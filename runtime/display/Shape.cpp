/*
 * Computes the bounds and hit tests of drawn figures and builds them with a fill. A shape asks its
 * items in turn: their boxes are united for its bounds, and the first item hit settles a press.
 * Both work in the shape's own space, so points must be converted before they get here. Revisions
 * come from one counter shared by all shapes.
 */
#include "runtime/display/Shape.h"

#include <atomic>
#include <cmath>

namespace rt {

std::uint64_t Shape::nextRevision() {
    // Relaxed order is enough: callers need distinct numbers, and no other data is published
    // through the counter.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Rect ShapeItem::bounds() const {
    Rect r;
    if (kind == Kind::Polygon) {
        if (points.empty()) return {};
        double l = points[0].x, t = points[0].y, rr = l, b = t;
        for (const auto& p : points) {
            l = std::min(l, p.x); t = std::min(t, p.y);
            rr = std::max(rr, p.x); b = std::max(b, p.y);
        }
        r = {l, t, rr - l, b - t};
    } else {
        r = box;
    }
    // The outline straddles the edge, so half its width lies outside on each side: a 10 wide box
    // with a line of 4 becomes 14 wide.
    if (lineWidth > 0 && !r.isEmpty()) {
        const double h = lineWidth / 2;
        r = {r.x - h, r.y - h, r.width + lineWidth, r.height + lineWidth};
    }
    return r;
}

namespace {
bool insidePolygon(const std::vector<Point>& pts, Point p) {
    // Nonzero winding.
    int winding = 0;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point a = pts[i], b = pts[(i + 1) % n];
        const double cross = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // Each edge owns its lower y but not its higher one, so a vertex level with the point is
        // not counted twice. For the square (0,0), (10,0), (10,10), (0,10) and the point (5,5),
        // only the edge from (10,0) to (10,10) counts: cross is 50 and winding ends at 1.
        if (a.y <= p.y) {
            if (b.y > p.y && cross > 0) ++winding;
        } else if (b.y <= p.y && cross < 0) {
            --winding;
        }
    }
    return winding != 0;
}
}  // namespace

bool ShapeItem::hit(Point p) const {
    switch (kind) {
        case Kind::Rect:
            return box.contains(p.x, p.y);
        case Kind::RoundRect: {
            if (!box.contains(p.x, p.y)) return false;
            // Capping the radius at half the shorter side keeps the clamp ranges below in order.
            const double r = std::min({cornerRadius, box.width / 2, box.height / 2});
            if (r <= 0) return true;
            // Measures from the nearest point of the box inset by the radius. With a 100 x 40 box
            // at the origin and radius 10, (2,2) is measured from (10,10): 128 > 100 misses, while
            // (50,2) gives 64 and hits.
            const double cx = std::clamp(p.x, box.x + r, box.right() - r);
            const double cy = std::clamp(p.y, box.y + r, box.bottom() - r);
            const double dx = p.x - cx, dy = p.y - cy;
            return dx * dx + dy * dy <= r * r;
        }
        case Kind::Ellipse: {
            // An empty box would make the divisions below divide by zero.
            if (box.isEmpty()) return false;
            const Point c = box.centre();
            const double dx = (p.x - c.x) / (box.width / 2), dy = (p.y - c.y) / (box.height / 2);
            return dx * dx + dy * dy <= 1.0;
        }
        case Kind::Polygon:
            return points.size() >= 3 && insidePolygon(points, p);
    }
    return false;
}

Rect Shape::contentBounds() const {
    Rect r;
    for (const auto& item : items_) r = r.united(item.bounds());
    return r;
}

bool Shape::contentHit(Point local) const {
    for (const auto& item : items_)
        if (item.hit(local)) return true;
    return false;
}

ShapeItem Shape::rect(Rect box, std::uint32_t color, double alpha) {
    ShapeItem s;
    s.kind = ShapeItem::Kind::Rect;
    s.box = box;
    s.fillColor = color;
    s.fillAlpha = alpha;
    return s;
}

ShapeItem Shape::roundRect(Rect box, double radius, std::uint32_t color, double alpha) {
    ShapeItem s = rect(box, color, alpha);
    s.kind = ShapeItem::Kind::RoundRect;
    s.cornerRadius = radius;
    return s;
}

ShapeItem Shape::ellipse(Rect box, std::uint32_t color, double alpha) {
    ShapeItem s = rect(box, color, alpha);
    s.kind = ShapeItem::Kind::Ellipse;
    return s;
}

ShapeItem Shape::polygon(std::vector<Point> points, std::uint32_t color, double alpha) {
    ShapeItem s;
    s.kind = ShapeItem::Kind::Polygon;
    s.points = std::move(points);
    s.fillColor = color;
    s.fillAlpha = alpha;
    return s;
}

}  // namespace rt

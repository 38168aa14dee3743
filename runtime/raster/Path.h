#pragma once

#include "runtime/geom/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace rt {

// Device-space polylines: the flattened form of a Path.
struct Polylines {
    struct Contour {
        std::size_t begin = 0;  // index of the first point
        std::size_t end = 0;    // one past the last point
        bool closed = true;
    };
    std::vector<Point> points;
    std::vector<Contour> contours;

    void clear() { points.clear(); contours.clear(); }
};

// A figure made of contours of lines and Bezier curves, in local units.
// Filling treats every contour as closed; stroking draws open contours open.
// Curves stay curves until the path is flattened under a transform, so their
// precision follows the size they are drawn at.
class Path {
public:
    Path& moveTo(double x, double y);
    Path& lineTo(double x, double y);
    Path& quadTo(double cx, double cy, double x, double y);
    Path& cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    // Closes the current contour (the next segment starts a new one).
    Path& close();

    Path& addRect(const Rect& r);
    // Corner radii are clamped to half the width and height; ry < 0 means ry = rx.
    Path& addRoundRect(const Rect& r, double rx, double ry = -1);
    Path& addEllipse(Point centre, double rx, double ry);
    Path& addEllipse(const Rect& box);
    Path& addPolygon(std::span<const Point> points, bool closed = true);

    static Path rect(const Rect& r) { return Path().addRect(r); }
    static Path roundRect(const Rect& r, double rx, double ry = -1) { return Path().addRoundRect(r, rx, ry); }
    static Path ellipse(const Rect& box) { return Path().addEllipse(box); }
    static Path ellipse(Point centre, double rx, double ry) { return Path().addEllipse(centre, rx, ry); }
    static Path polygon(std::span<const Point> points, bool closed = true) {
        return Path().addPolygon(points, closed);
    }

    [[nodiscard]] bool empty() const { return verbs_.empty(); }
    void clear() { verbs_.clear(); coords_.clear(); }
    // The box of all points, control points included.
    [[nodiscard]] Rect bounds() const;

    // Appends the path, transformed by `m`, as polylines whose distance from
    // the true curves stays within `tolerance` (in transformed units). Returns
    // false, appending nothing, when any coordinate is not finite.
    bool flatten(const Matrix& m, double tolerance, Polylines& out) const;

private:
    enum class Verb : std::uint8_t { Move, Line, Quad, Cubic, Close };
    void ensureStarted();

    std::vector<Verb> verbs_;
    std::vector<Point> coords_;
    Point start_{};
    bool open_ = false;  // a contour is in progress
};

}  // namespace rt

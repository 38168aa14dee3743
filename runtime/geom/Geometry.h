/*
 * Provides the points, rectangles and affine matrices used for placing and hit-testing. The types
 * are plain values: operations return new ones and change nothing in place, apart from invert,
 * which writes its result to an out parameter. Matrix builds on the other two, since mapRect sends
 * a rectangle's corners through apply and boxes the results.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// An axis-aligned rectangle. An empty rectangle (the default) has no extent and
// absorbs nothing when united with another.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] double left() const { return x; }
    [[nodiscard]] double top() const { return y; }
    [[nodiscard]] double right() const { return x + width; }
    [[nodiscard]] double bottom() const { return y + height; }
    // A negative width or height counts as empty too, so such a rectangle contains no point and
    // drops out of a union.
    [[nodiscard]] bool isEmpty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] Point centre() const { return {x + width / 2, y + height / 2}; }
    // All four edges are inside: a 10 by 10 rectangle at the origin contains (10, 10).
    [[nodiscard]] bool contains(double px, double py) const {
        return !isEmpty() && px >= x && px <= right() && py >= y && py <= bottom();
    }

    [[nodiscard]] Rect united(const Rect& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    [[nodiscard]] Rect intersected(const Rect& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that only share an edge give the default rectangle, not a zero-width strip at
        // that edge.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    [[nodiscard]] Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

    // this * o: apply o first, then this.
    [[nodiscard]] Matrix operator*(const Matrix& o) const {
        // Example: translation(10, 0) * scaling(2, 2) scales first, so (1, 1) becomes (2, 2) and
        // then (12, 2).
        return {a * o.a + c * o.b,  b * o.a + d * o.b,  a * o.c + c * o.d,
                b * o.c + d * o.d,  a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }

    [[nodiscard]] double determinant() const { return a * d - b * c; }

    // The inverse, or nullopt-like identity flagged by ok=false when singular.
    [[nodiscard]] bool invert(Matrix& out) const {
        const double det = determinant();
        // A nearly flat matrix is refused before the division, and out keeps its old value.
        if (std::abs(det) < 1e-12) return false;
        const double id = 1.0 / det;
        out = {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
        return true;
    }

    // The bounding box of a rectangle after the transform.
    [[nodiscard]] Rect mapRect(const Rect& r) const {
        if (r.isEmpty()) return {};
        const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                            apply({r.right(), r.bottom()})};
        // The box starts from a real corner, not from zero, which would wrongly pull the origin
        // into it. All four corners are needed because a rotation can make any of them the
        // extreme.
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace rt

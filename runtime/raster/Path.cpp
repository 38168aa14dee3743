/*
 * Records figures as a list of verbs with their points in a second list, and turns them into
 * polylines on demand. The add functions are built from moveTo, lineTo, cubicTo and close, and the
 * segment verbs call ensureStarted first, which supplies a Move when no contour is open. flatten
 * walks both lists in step, taking one point for a Move or Line, two for a Quad, three for a Cubic
 * and none for a Close. It transforms the points before splitting curves, so the number of
 * segments follows the drawn size.
 */
#include "runtime/raster/Path.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Control-point distance of a cubic quarter arc of a unit circle.
constexpr double kKappa = 0.5522847498307936;
// Upper bound on segments for one curve: keeps absurd sizes from costing much.
constexpr int kMaxCurveSegments = 1024;

int segmentsFor(double secondDiff, double factor, double tolerance) {
    // Splitting a curve into n equal steps of t cuts its distance from the chords by n * n, hence
    // the square root. A second difference of 20 with factor 0.25 and tolerance 0.05 gives
    // sqrt(100) = 10 segments.
    const double n = std::ceil(std::sqrt(factor * secondDiff / tolerance));
    // Negated so that NaN, as well as the 0 of a straight curve, gives one segment.
    if (!(n >= 1)) return 1;
    return static_cast<int>(std::min(n, static_cast<double>(kMaxCurveSegments)));
}

double len(Point p) { return std::hypot(p.x, p.y); }
bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void Path::ensureStarted() {
    if (!open_) {
        verbs_.push_back(Verb::Move);
        // After close(), start_ still holds the start of the last contour, so drawing goes on from
        // there.
        coords_.push_back(start_);
        open_ = true;
    }
}

Path& Path::moveTo(double x, double y) {
    verbs_.push_back(Verb::Move);
    coords_.push_back({x, y});
    start_ = {x, y};
    open_ = true;
    return *this;
}

Path& Path::lineTo(double x, double y) {
    ensureStarted();
    verbs_.push_back(Verb::Line);
    coords_.push_back({x, y});
    return *this;
}

Path& Path::quadTo(double cx, double cy, double x, double y) {
    ensureStarted();
    verbs_.push_back(Verb::Quad);
    coords_.push_back({cx, cy});
    coords_.push_back({x, y});
    return *this;
}

Path& Path::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    ensureStarted();
    verbs_.push_back(Verb::Cubic);
    coords_.push_back({c1x, c1y});
    coords_.push_back({c2x, c2y});
    coords_.push_back({x, y});
    return *this;
}

Path& Path::close() {
    if (open_) {
        verbs_.push_back(Verb::Close);
        open_ = false;
    }
    return *this;
}

Path& Path::addRect(const Rect& r) {
    moveTo(r.x, r.y);
    lineTo(r.right(), r.y);
    lineTo(r.right(), r.bottom());
    lineTo(r.x, r.bottom());
    return close();
}

Path& Path::addRoundRect(const Rect& r, double rx, double ry) {
    if (ry < 0) ry = rx;
    // A radius of 8 on a box 10 wide becomes 5, so opposite corners meet without crossing.
    rx = std::clamp(rx, 0.0, std::abs(r.width) / 2);
    ry = std::clamp(ry, 0.0, std::abs(r.height) / 2);
    if (!(rx > 0) || !(ry > 0)) return addRect(r);
    const double l = r.x, t = r.y, rr = r.right(), b = r.bottom();
    const double kx = rx * kKappa, ky = ry * kKappa;
    moveTo(l + rx, t);
    lineTo(rr - rx, t);
    cubicTo(rr - rx + kx, t, rr, t + ry - ky, rr, t + ry);
    lineTo(rr, b - ry);
    cubicTo(rr, b - ry + ky, rr - rx + kx, b, rr - rx, b);
    lineTo(l + rx, b);
    cubicTo(l + rx - kx, b, l, b - ry + ky, l, b - ry);
    lineTo(l, t + ry);
    cubicTo(l, t + ry - ky, l + rx - kx, t, l + rx, t);
    return close();
}

Path& Path::addEllipse(Point c, double rx, double ry) {
    const double kx = rx * kKappa, ky = ry * kKappa;
    moveTo(c.x + rx, c.y);
    // With positive radii the four quarter arcs turn the same way as addRect does for positive
    // sizes, so overlapping figures add up under a non-zero fill rather than cancel.
    cubicTo(c.x + rx, c.y + ky, c.x + kx, c.y + ry, c.x, c.y + ry);
    cubicTo(c.x - kx, c.y + ry, c.x - rx, c.y + ky, c.x - rx, c.y);
    cubicTo(c.x - rx, c.y - ky, c.x - kx, c.y - ry, c.x, c.y - ry);
    cubicTo(c.x + kx, c.y - ry, c.x + rx, c.y - ky, c.x + rx, c.y);
    return close();
}

Path& Path::addEllipse(const Rect& box) { return addEllipse(box.centre(), box.width / 2, box.height / 2); }

Path& Path::addPolygon(std::span<const Point> points, bool closed) {
    if (points.empty()) return *this;
    moveTo(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) lineTo(points[i].x, points[i].y);
    // An open polygon ends its contour without a Close verb; a later lineTo then starts a new
    // contour at points[0] instead of extending this one.
    if (closed) close();
    else open_ = false;
    return *this;
}

Rect Path::bounds() const {
    if (coords_.empty()) return {};
    double l = coords_[0].x, t = coords_[0].y, r = l, b = t;
    // A quad from (0,0) by (5,10) to (10,0) gives a height of 10, though the curve itself reaches
    // 5.
    for (const Point& p : coords_) {
        l = std::min(l, p.x); t = std::min(t, p.y);
        r = std::max(r, p.x); b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

bool Path::flatten(const Matrix& m, double tolerance, Polylines& out) const {
    for (const Point& p : coords_)
        if (!finite(p)) return false;
    for (const double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        if (!std::isfinite(v)) return false;
    if (!(tolerance > 0)) tolerance = 0.25;

    bool inContour = false;
    auto finish = [&](bool closed) {
        if (!inContour) return;
        Polylines::Contour& c = out.contours.back();
        c.end = out.points.size();
        c.closed = closed;
        if (c.end - c.begin < 2) {  // a lone point draws nothing
            out.points.resize(c.begin);
            out.contours.pop_back();
        }
        inContour = false;
    };
    auto push = [&](Point p) { out.points.push_back(p); };

    std::size_t ci = 0;
    Point cur{};
    for (const Verb v : verbs_) {
        switch (v) {
        case Verb::Move:
            finish(false);
            cur = m.apply(coords_[ci++]);
            out.contours.push_back({out.points.size(), out.points.size(), false});
            inContour = true;
            push(cur);
            break;
        case Verb::Line:
            cur = m.apply(coords_[ci++]);
            push(cur);
            break;
        case Verb::Quad: {
            const Point p0 = cur, p1 = m.apply(coords_[ci]), p2 = m.apply(coords_[ci + 1]);
            ci += 2;
            // The chord error of a quadratic is a quarter of this second difference over n * n,
            // hence 0.25.
            const int n = segmentsFor(len({p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y}), 0.25, tolerance);
            // i starts at 1 because p0 is already in the list as the end of the verb before.
            for (int i = 1; i <= n; ++i) {
                const double t = static_cast<double>(i) / n, u = 1 - t;
                push({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
            }
            cur = p2;
            break;
        }
        case Verb::Cubic: {
            const Point p0 = cur, p1 = m.apply(coords_[ci]), p2 = m.apply(coords_[ci + 1]), p3 = m.apply(coords_[ci + 2]);
            ci += 3;
            const double d1 = len({p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y});
            const double d2 = len({p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y});
            // The larger of the two second differences bounds the whole cubic; its error is at
            // most 6/8 of that over n * n.
            const int n = segmentsFor(std::max(d1, d2), 0.75, tolerance);
            for (int i = 1; i <= n; ++i) {
                const double t = static_cast<double>(i) / n, u = 1 - t;
                const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
                push({w0 * p0.x + w1 * p1.x + w2 * p2.x + w3 * p3.x, w0 * p0.y + w1 * p1.y + w2 * p2.y + w3 * p3.y});
            }
            cur = p3;
            break;
        }
        case Verb::Close:
            // Close pushes no point: the edge back to the start is carried by the flag alone.
            finish(true);
            break;
        }
    }
    finish(false);
    return true;
}

}  // namespace rt

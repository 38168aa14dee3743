/*
 * Covers each contour of a flattened path with polygons that a nonzero fill merges into its
 * stroke. Points are cleaned first, then each vertex is classed as smooth or as a break. A run
 * between breaks becomes one strip, with joins and round caps laid over the breaks and ends; a
 * closed contour without breaks becomes two opposed rings instead. Apart from the inner ring,
 * polygons share one orientation, so overlaps add up instead of cancelling. The point buffers are
 * shared scratch: a polygon must be appended before the next is built.
 */
#include "runtime/raster/Stroke.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace rt {

namespace {

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point sub(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point scale(Point a, double k) { return {a.x * k, a.y * k}; }

// Twice the enclosed area, positive when the points turn from x towards y: (0,0), (1,0), (1,1),
// (0,1) gives 2. Callers use its sign and whether it is close to zero.
double signedArea(const std::vector<Point>& p) {
    double area = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) {
        const Point& a = p[i];
        const Point& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

class OutlineBuilder {
public:
    OutlineBuilder(Polylines& out, double hw, double tol, const StrokeStyle& style)
        : out_(out), hw_(hw), tol_(tol), style_(style) {}

    void contour(const Polylines& in, const Polylines::Contour& c) {
        pts_.clear();
        for (std::size_t i = c.begin; i < c.end; ++i) {
            const Point p = in.points[i];
            // One infinite or NaN coordinate drops the whole contour; nothing of it has reached
            // the output yet.
            if (!(std::isfinite(p.x) && std::isfinite(p.y))) return;
            // A repeated point would make a segment of length zero, and its direction below would
            // divide by that length.
            if (!pts_.empty() && std::hypot(p.x - pts_.back().x, p.y - pts_.back().y) < 1e-9) continue;
            pts_.push_back(p);
        }
        closed_ = c.closed;
        // A closed contour that repeats its first point at the end would get the same zero-length
        // segment where it wraps round.
        if (closed_ && pts_.size() > 1 &&
            std::hypot(pts_.front().x - pts_.back().x, pts_.front().y - pts_.back().y) < 1e-9)
            pts_.pop_back();
        const std::size_t n = pts_.size();
        if (n == 0) return;
        if (n == 1) {
            dot(pts_[0]);
            return;
        }
        // Two points closed run there and back over one line, so they are stroked as a single open
        // segment with caps.
        if (n == 2) closed_ = false;
        segments_ = closed_ ? n : n - 1;

        dir_.resize(segments_);
        len_.resize(segments_);
        for (std::size_t i = 0; i < segments_; ++i) {
            const Point d = sub(pts_[(i + 1) % n], pts_[i]);
            len_[i] = std::hypot(d.x, d.y);
            dir_[i] = scale(d, 1 / len_[i]);
        }
        // A vertex is smooth when the segments either side can share one
        // outline without a visible join and without the inner side folding.
        smooth_.assign(n, false);
        offset_.assign(n, {});
        for (std::size_t j = 0; j < n; ++j) {
            if (!closed_ && (j == 0 || j + 1 == n)) continue;
            const std::size_t prev = (j + segments_ - 1) % segments_;
            const Point np = normal(prev), nj = normal(j);
            const Point s = add(np, nj);
            const double s2 = s.x * s.x + s.y * s.y;  // 4 cos^2(theta / 2)
            // The path doubles back here: the normals cancel, and the divisions below would blow
            // up.
            if (s2 < 1e-12) continue;
            const double cosHalf = std::sqrt(s2) / 2;
            const double tanHalf = std::sqrt(std::max(0.0, 1 - cosHalf * cosHalf)) / cosHalf;
            // The first test limits how far the outline strays from a true arc, the second keeps
            // the inner side from folding: a vertex takes up to hw * tanHalf from each neighbour,
            // which may lose as much at its other end. With hw 10 and tolerance 0.1, cosHalf must
            // be at least 0.99, a turn of about 16 degrees, and at that limit both segments must
            // be about 2.9 long.
            if (hw_ * (1 - cosHalf) <= tol_ && 2 * hw_ * tanHalf <= std::min(len_[prev], len_[j])) {
                smooth_[j] = true;
                // The point where the two offset sides meet: s has length 2 cosHalf, so this has
                // length hw / cosHalf.
                offset_[j] = scale(s, 2 * hw_ / s2);
            }
        }

        std::size_t firstBreak = n;
        for (std::size_t j = 0; j < n; ++j)
            if (!smooth_[j]) { firstBreak = j; break; }

        if (closed_ && firstBreak == n) {
            ring();
            return;
        }
        // Strips between breaks, then the joins at the breaks.
        const std::size_t start = closed_ ? firstBreak : 0;
        // Starting a closed contour at a break keeps a run from being split where the indices
        // wrap. With four segments and vertex 2 the lone break, the one strip takes segments 2, 3,
        // 0, 1 and both its ends lie on vertex 2.
        std::size_t stripStart = start, count = 0;
        for (std::size_t k = 0; k < segments_; ++k) {
            const std::size_t i = (start + k) % segments_;
            ++count;
            if (k + 1 == segments_ || !smooth_[(i + 1) % n]) {
                strip(stripStart, count);
                stripStart = (i + 1) % segments_;
                count = 0;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            if (smooth_[j] || (!closed_ && (j == 0 || j + 1 == n))) continue;
            join(j);
        }
        if (!closed_ && style_.cap == LineCap::Round) {
            // Half discs on the ends, from one side of the line round to the other.
            const Point n0 = normal(0), n1 = normal(segments_ - 1);
            // The normal is a quarter turn ahead of the direction, so a positive half turn passes
            // behind the start and a negative one passes in front of the end. For a line along +x
            // both begin at 90 degrees and go through 180 and 0.
            wedge(pts_.front(), n0, std::numbers::pi);
            wedge(pts_.back(), n1, -std::numbers::pi);
        }
    }

private:
    Point normal(std::size_t seg) const { return {-dir_[seg].y, dir_[seg].x}; }

    // Appends a polygon with positive area, reversing the caller's buffer if need be. Opposite
    // orientations would cancel to winding 0 where a join overlaps a strip.
    void emit(std::vector<Point>& poly) {
        const double area = signedArea(poly);
        // Written as a negation so that a NaN area is dropped along with slivers.
        if (!(std::abs(area) > 1e-18)) return;
        if (area < 0) std::reverse(poly.begin(), poly.end());
        const std::size_t begin = out_.points.size();
        out_.points.insert(out_.points.end(), poly.begin(), poly.end());
        out_.contours.push_back({begin, out_.points.size(), true});
    }

    // `count` segments from segment `first`, as one polygon.
    void strip(std::size_t first, std::size_t count) {
        const std::size_t n = pts_.size();
        left_.clear();
        right_.clear();
        for (std::size_t k = 0; k <= count; ++k) {
            const std::size_t v = (first + k) % n;
            Point p = pts_[v];
            Point off;
            // The ends of a strip are cut square to their own segment, even at a break, which
            // leaves the gap on the outer side for join() to fill.
            if (k == 0 || k == count) {
                const std::size_t seg = k == 0 ? first : (first + count - 1) % segments_;
                off = scale(normal(seg), hw_);
                if (!closed_ && style_.cap == LineCap::Square) {
                    // A square cap lengthens the line by half its width, at the true ends of an
                    // open contour only.
                    if (k == 0 && v == 0) p = sub(p, scale(dir_[seg], hw_));
                    if (k == count && v + 1 == n) p = add(p, scale(dir_[seg], hw_));
                }
            } else {
                off = offset_[v];
            }
            left_.push_back(add(p, off));
            right_.push_back(sub(p, off));
        }
        // Out along one side and back along the other makes a single closed polygon.
        left_.insert(left_.end(), right_.rbegin(), right_.rend());
        emit(left_);
    }

    // A closed contour with no corner: its two offset rings.
    void ring() {
        left_.clear();
        right_.clear();
        for (std::size_t j = 0; j < pts_.size(); ++j) {
            left_.push_back(add(pts_[j], offset_[j]));
            right_.push_back(sub(pts_[j], offset_[j]));
        }
        std::reverse(right_.begin(), right_.end());
        // The rings run opposite ways, so the space inside the inner one has winding 0 and stays
        // empty. The larger ring decides the sign of the sum, and both are turned together; emit()
        // would orient them alike and fill the hole.
        if (signedArea(left_) + signedArea(right_) < 0) {
            std::reverse(left_.begin(), left_.end());
            std::reverse(right_.begin(), right_.end());
        }
        for (const auto* ringPts : {&left_, &right_}) {
            const std::size_t begin = out_.points.size();
            out_.points.insert(out_.points.end(), ringPts->begin(), ringPts->end());
            out_.contours.push_back({begin, out_.points.size(), true});
        }
    }

    // A contour of a single point has no direction, so a square cap is aligned with the axes and a
    // butt cap draws nothing.
    void dot(Point p) {
        if (style_.cap == LineCap::Round) {
            circle(p);
        } else if (style_.cap == LineCap::Square) {
            left_ = {{p.x - hw_, p.y - hw_}, {p.x + hw_, p.y - hw_}, {p.x + hw_, p.y + hw_}, {p.x - hw_, p.y + hw_}};
            emit(left_);
        }
    }

    void circle(Point c) {
        int n = 8;
        // A chord spanning twice acos(1 - tol / hw) strays from the arc by exactly tol. For hw 10
        // and tolerance 0.1 that gives 22.2, rounded up to 23 sides.
        if (tol_ < hw_) n = static_cast<int>(std::ceil(std::numbers::pi / std::acos(1 - tol_ / hw_)));
        n = std::clamp(n, 8, 256);
        // A polygon of radius r encloses n/2 r^2 sin(2pi/n): grow it to the circle's area.
        const double step = 2 * std::numbers::pi / n;
        // With 8 sides the radius grows by about 5 percent.
        const double r = hw_ * std::sqrt(step / std::sin(step));
        const std::size_t begin = out_.points.size();
        for (int i = 0; i < n; ++i) {
            const double a = step * i;
            out_.points.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
        }
        out_.contours.push_back({begin, out_.points.size(), true});
    }

    // The angle each chord of a round join or cap may span.
    double arcStep() const {
        // With hw 10 and tolerance 0.1 a chord spans about 0.283 radians, so a half disc takes 12.
        // A tolerance of hw or more would take acos out of its useful range, hence the fixed
        // angle.
        return tol_ < hw_ ? std::max(2 * std::acos(1 - tol_ / hw_), 0.01) : std::numbers::pi / 4;
    }

    // A pie slice of radius hw_ about `c` from unit direction `from`, turning by `sweep`.
    // Its straight sides lie inside the neighbouring segments' outlines, so the
    // arc continues their sides without overlapping them.
    void wedge(Point c, Point from, double sweep) {
        const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / arcStep())), 1, 256);
        const double a0 = std::atan2(from.y, from.x);
        left_.clear();
        left_.push_back(c);
        for (int i = 0; i <= n; ++i) {
            const double a = a0 + sweep * i / n;
            left_.push_back({c.x + hw_ * std::cos(a), c.y + hw_ * std::sin(a)});
        }
        emit(left_);
    }

    // Fills the gap on the outer side of a break; on the inner side the two strips already
    // overlap.
    void join(std::size_t j) {
        const Point p = pts_[j];
        const std::size_t prev = (j + segments_ - 1) % segments_;
        const Point d0 = dir_[prev], d1 = dir_[j];
        const double cross = d0.x * d1.y - d0.y * d1.x;
        const double dotp = d0.x * d1.x + d0.y * d1.y;
        if (std::abs(cross) < 1e-12 && dotp > 0) return;  // straight on
        // normal() points to the side a positive cross turns towards, so it is flipped there.
        // Going from (1,0) to (0,1), the outer normals become (0,-1) and (1,0).
        const double side = cross > 0 ? -1 : 1;            // the outer side
        const Point n0 = scale(normal(prev), side), n1 = scale(normal(j), side);
        const Point o0 = add(p, scale(n0, hw_)), o1 = add(p, scale(n1, hw_));
        const double theta = std::atan2(std::abs(cross), dotp);  // turning angle
        switch (style_.join) {
        case LineJoin::Round:
            // When the arc would rise no more than the tolerance above its chord, the bevel below
            // stands in for it.
            if (hw_ * (1 - std::cos(theta / 2)) > tol_) {
                const double turn = n0.x * n1.y - n0.y * n1.x;
                wedge(p, n0, turn >= 0 ? theta : -theta);
                return;
            }
            break;
        case LineJoin::Miter: {
            const double cosHalf = std::cos(theta / 2);
            const Point m = add(n0, n1);
            const double ml = std::hypot(m.x, m.y);
            // The miter's length over hw is 1 / cosHalf: 1.41 for a right angle, while a limit of
            // 3 allows turns up to about 141 degrees. Sharper ones fall through to the bevel.
            if (cosHalf > 1e-9 && 1 / cosHalf <= style_.miterLimit && ml > 1e-12) {
                left_ = {p, o0, add(p, scale(m, hw_ / cosHalf / ml)), o1};
                emit(left_);
                return;
            }
            break;
        }
        case LineJoin::Bevel:
            break;
        }
        left_ = {p, o0, o1};
        emit(left_);
    }

    Polylines& out_;
    double hw_;
    double tol_;
    const StrokeStyle& style_;
    bool closed_ = false;
    std::size_t segments_ = 0;
    // offset_ is meaningful only where smooth_ is set; strip() uses segment normals at its ends
    // instead.
    std::vector<Point> pts_, dir_, offset_, left_, right_;
    std::vector<double> len_;
    std::vector<bool> smooth_;
};

}  // namespace

// Appends to `out` without clearing it. `out` must not be `lines`, whose contours are being
// iterated while the output grows.
void buildStrokeOutline(const Polylines& lines, double halfWidth, const StrokeStyle& style, double tolerance,
                        Polylines& out) {
    // The negated test also turns away a NaN width.
    if (!(halfWidth > 0) || !std::isfinite(halfWidth)) return;
    OutlineBuilder builder(out, halfWidth, tolerance > 0 ? tolerance : halfWidth * 0.01, style);
    for (const Polylines::Contour& c : lines.contours) {
        if (c.end > lines.points.size() || c.begin >= c.end) continue;
        builder.contour(lines, c);
    }
}

}  // namespace rt

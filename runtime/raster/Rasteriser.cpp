#include "runtime/raster/Rasteriser.h"

#include "runtime/raster/PixelOps.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace rt {

namespace {

// Device coordinates are kept within this range before any arithmetic, so
// absurd values cannot overflow into infinities.
constexpr double kCoordLimit = 1e9;
// Largest allowed distance, in device pixels, between a curve and its flattening.
constexpr double kTolerance = 0.05;

double clampCoord(double v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }

// The premultiplied source colour for `colour` at `alpha`.
std::uint32_t premultiplied(Rgba colour, double alpha) {
    // A non-finite alpha counts as 0. Colour alpha 128 at alpha 0.5 gives 0.251, so a8 is 64, and
    // a red of 200 is then stored as 50.
    const double a = std::clamp(colour.a / 255.0 * (std::isfinite(alpha) ? alpha : 0.0), 0.0, 1.0);
    const std::uint32_t a8 = px::unit255(a);
    // Channels from the rounded alpha, so none exceeds it.
    auto ch = [a8](std::uint8_t c) { return px::mul255(c, a8); };
    return px::pack(ch(colour.r), ch(colour.g), ch(colour.b), a8);
}

// The largest length a unit vector can take under the matrix's linear part.
double matrixScale(const Matrix& m) {
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    return std::max(sx, sy);
}

// The clamp comes before the cast because casting a double outside the range of int is undefined;
// 3e9 becomes 1000000000. NaN would pass through the clamp, so callers rule it out first.
int toInt(double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); }

}  // namespace

// ---- PixelRect ------------------------------------------------------------

PixelRect PixelRect::intersected(const PixelRect& o) const {
    // Rects that do not meet give crossed edges, such as x0 = 20 with x1 = 10; these are replaced
    // by the default rect so that no negative size gets out.
    PixelRect r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    if (r.empty()) return {};
    return r;
}

PixelRect PixelRect::fromRect(const Rect& r) {
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)) ||
        r.isEmpty())
        return {};
    // Each edge is rounded by itself, not the width, so rects that share an edge still share it
    // afterwards: one ending at 10.5 and one starting there both use 11.
    return {toInt(std::round(r.x)), toInt(std::round(r.y)), toInt(std::round(r.right())),
            toInt(std::round(r.bottom()))};
}

PixelRect PixelRect::enclosing(const Rect& r) {
    if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height)) ||
        r.isEmpty())
        return {};
    // Rounds outwards, so partly covered pixels at the edges are included: 0.4 to 10.2 becomes 0
    // to 11.
    return {toInt(std::floor(r.x)), toInt(std::floor(r.y)), toInt(std::ceil(r.right())),
            toInt(std::ceil(r.bottom()))};
}

// ---- Rasteriser: state ----------------------------------------------------

namespace {
struct CoverageCells {
    // Change of signed coverage at each cell, row after row; all zero between figures.
    std::vector<float> cells;
    // One bit a cell, set where an edge wrote, so that scan visits just those cells and clears
    // them without sweeping the whole area.
    std::vector<std::uint64_t> touched;
};
CoverageCells& threadCells() {
    // One set for each thread, so rasterisers built on different threads need no lock around their
    // cells.
    thread_local CoverageCells cells;
    return cells;
}
}  // namespace

Rasteriser::Rasteriser(const PixelBuffer& target)
    : target_(target),
      window_{0, 0, target.width, target.height},
      cells_(threadCells().cells),
      touched_(threadCells().touched) {
    clips_.push_back({0, 0, target.width, target.height});
}

std::uint32_t Rasteriser::sourceColour(Rgba colour, double alpha) const {
    const std::uint32_t s = premultiplied(colour, alpha);
    return target_.order == PixelOrder::Bgra ? px::swapRedBlue(s) : s;
}

void Rasteriser::pushClip(const Rect& deviceRect) { pushClip(PixelRect::fromRect(deviceRect)); }

// Storing the intersection makes the top entry the whole effective clip: a nested clip can shrink
// the area but never widen it.
void Rasteriser::pushClip(const PixelRect& r) { clips_.push_back(clips_.back().intersected(r)); }

void Rasteriser::popClip() {
    // A pop without a matching push is ignored.
    if (clips_.size() > 1) clips_.pop_back();
}

// ---- Coverage accumulation ------------------------------------------------
//
// Each edge adds, in every cell of the rows it crosses, the change of the
// signed area covered to the right of it; a running sum along a row then gives
// the winding-weighted coverage of each pixel.

void Rasteriser::addClippedLine(double x0, double y0, double x1, double y1, double dir) {
    // Here y0 < y1, and everything lies within [0, cellW_] x [0, cellH_].
    const double dxdy = (x1 - x0) / (y1 - y0);
    const double w = cellW_;
    const int yStart = static_cast<int>(y0);
    int yEnd = static_cast<int>(y1);
    if (yEnd < y1) ++yEnd;
    yEnd = std::min(cellH_, yEnd);
    // Only the rows of the band held; the edge's x where a row begins is
    // worked out as the rows above it would leave it.
    const int yFrom = std::max(yStart, bandY0_);
    yEnd = std::min(yEnd, bandY1_);
    double x = yFrom == yStart ? x0 : std::clamp(x0 + (static_cast<double>(yFrom) - y0) * dxdy, 0.0, w);
    for (int y = yFrom; y < yEnd; ++y) {
        const double ya = std::max(static_cast<double>(y), y0);
        const double yb = std::min(static_cast<double>(y + 1), y1);
        if (yb <= ya) continue;
        const double xnext = std::clamp(x0 + (yb - y0) * dxdy, 0.0, w);
        const double d = (yb - ya) * dir;
        const double xa = std::min(x, xnext), xb = std::max(x, xnext);
        float* row = cells_.data() + static_cast<std::size_t>(y - bandY0_) * cellStride_;
        std::uint64_t* bits = touched_.data() + static_cast<std::size_t>(y - bandY0_) * touchedStride_;
        auto mark = [bits](int i) { bits[i >> 6] |= std::uint64_t{1} << (i & 63); };
        // Both are >= 0 here, so truncation is floor.
        const int xai = static_cast<int>(xa);
        const double xaFloor = xai;
        int xbi = static_cast<int>(xb);
        if (xbi < xb) ++xbi;
        if (xbi <= xai + 1) {
            const double xm = 0.5 * (x + xnext) - xaFloor;
            row[xai] += static_cast<float>(d * (1 - xm));
            row[xai + 1] += static_cast<float>(d * xm);
            mark(xai);
            mark(xai + 1);
        } else {
            const double s = 1.0 / (xb - xa);
            const double xaf = xa - xaFloor;
            const double a0 = 0.5 * s * (1 - xaf) * (1 - xaf);
            const double xbf = xb - xbi + 1;
            const double am = 0.5 * s * xbf * xbf;
            row[xai] += static_cast<float>(d * a0);
            if (xbi == xai + 2) {
                row[xai + 1] += static_cast<float>(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - xaf);
                row[xai + 1] += static_cast<float>(d * (a1 - a0));
                const auto ds = static_cast<float>(d * s);
                for (int xi = xai + 2; xi < xbi - 1; ++xi) {
                    row[xi] += ds;
                    mark(xi);
                }
                const double a2 = a1 + (xbi - xai - 3) * s;
                row[xbi - 1] += static_cast<float>(d * (1 - a2 - am));
            }
            row[xbi] += static_cast<float>(d * am);
            mark(xai);
            mark(xai + 1);
            mark(xbi - 1);
            mark(xbi);
        }
        x = xnext;
    }
}

void Rasteriser::addLine(double x0, double y0, double x1, double y1) {
    // Into cell coordinates.
    x0 -= cellX_; x1 -= cellX_;
    y0 -= cellY_; y1 -= cellY_;
    if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) return;
    // A level edge changes no winding along a row, and would divide by zero below.
    if (y0 == y1) return;
    double dir = 1;
    // The ends are put in downward order, and dir keeps the original direction as the sign of the
    // winding.
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1;
    }
    const double h = cellH_, w = cellW_;
    if (y1 <= 0 || y0 >= h) return;
    const double dxdy = (x1 - x0) / (y1 - y0);
    // Parts above and below the area are simply cut off, since they touch no row in it. Parts
    // beyond the sides cannot be dropped like that, because winding from the left reaches pixels
    // further right.
    if (y0 < 0) { x0 += -y0 * dxdy; y0 = 0; }
    if (y1 > h) { x1 -= (y1 - h) * dxdy; y1 = h; }
    if (!(y1 > y0)) return;

    // Split where the edge crosses the left and right sides; the parts outside
    // are pressed onto those sides, which keeps their winding for the pixels
    // to their right.
    double ts[4] = {0, 1, 1, 1};
    // ts holds the positions along the edge, from 0 to 1, where it is split. An edge from x = -2
    // to 8 with w = 4 crosses the left side at 0.2 and the right side at 0.6, giving three parts.
    int nt = 1;
    for (const double bx : {0.0, w}) {
        // The ends lie on different sides of bx, so x1 - x0 is not zero in the division.
        if ((x0 < bx) != (x1 < bx)) {
            const double t = (bx - x0) / (x1 - x0);
            if (t > 0 && t < 1) ts[nt++] = t;
        }
    }
    // The left side is tried first, so an edge running leftwards finds its crossings in reverse:
    // from 8 to -2 they are 0.8 and then 0.4.
    if (nt == 3 && ts[1] > ts[2]) std::swap(ts[1], ts[2]);
    ts[nt++] = 1;
    for (int k = 0; k + 1 < nt; ++k) {
        const double ya = y0 + (y1 - y0) * ts[k];
        // The last part uses y1 itself, so rounding cannot leave a gap or go past the bottom row.
        const double yb = k + 2 == nt ? y1 : y0 + (y1 - y0) * ts[k + 1];
        if (!(yb > ya)) continue;
        // The clamp does the pressing: a part beyond the left side becomes an upright edge at 0,
        // one beyond the right side an upright edge at w, in the spare cells that scan does not
        // draw.
        const double xa = std::clamp(x0 + (x1 - x0) * ts[k], 0.0, w);
        const double xb = std::clamp(k + 2 == nt ? x1 : x0 + (x1 - x0) * ts[k + 1], 0.0, w);
        addClippedLine(xa, ya, xb, yb, dir);
    }
}

// ---- Fill -----------------------------------------------------------------

bool Rasteriser::flattenFill(const Path& path, const Matrix& m, Polylines& out) {
    // Path::flatten appends, so the figure before must be cleared away first.
    out.clear();
    return path.flatten(m, kTolerance, out);
}

void Rasteriser::fill(const Path& path, const Matrix& m, Rgba colour, double alpha, FillRule rule) {
    if (!flattenFill(path, m, scratch_)) return;
    fill(scratch_, colour, alpha, rule);
}

PixelRect Rasteriser::figureArea(const Polylines& device) const {
    if (device.points.empty()) return {};
    double l = kCoordLimit, t = kCoordLimit, r = -kCoordLimit, b = -kCoordLimit;
    for (const Point& p : device.points) {
        if (!(std::isfinite(p.x) && std::isfinite(p.y))) continue;
        l = std::min(l, p.x); r = std::max(r, p.x);
        t = std::min(t, p.y); b = std::max(b, p.y);
    }
    if (!(r > l) || !(b > t)) return {};
    return PixelRect::enclosing({l, t, r - l, b - t}).intersected(clip());
}

void Rasteriser::accumulate(const Polylines& device, const PixelRect& area, int bandY0, int bandY1) {
    cellX_ = area.x0;
    cellY_ = area.y0;
    cellW_ = area.width();
    cellH_ = area.height();
    bandY0_ = bandY0;
    bandY1_ = bandY1;
    cellStride_ = static_cast<std::size_t>(cellW_) + 2;
    const auto rows = static_cast<std::size_t>(bandY1 - bandY0);
    const std::size_t need = cellStride_ * rows;
    if (cells_.size() < need) cells_.resize(need, 0.0f);
    touchedStride_ = (cellStride_ + 63) / 64;
    const std::size_t needBits = touchedStride_ * rows;
    if (touched_.size() < needBits) touched_.resize(needBits, 0);

    for (const Polylines::Contour& c : device.contours) {
        if (c.end <= c.begin + 1 || c.end > device.points.size()) continue;
        Point prev = device.points[c.end - 1];
        for (std::size_t i = c.begin; i < c.end; ++i) {
            const Point p = device.points[i];
            addLine(clampCoord(prev.x), clampCoord(prev.y), clampCoord(p.x), clampCoord(p.y));
            prev = p;
        }
    }
}

template <class Pixel, class Run>
void Rasteriser::cover(const Polylines& device, const PixelRect& area, FillRule rule, Pixel&& pixel, Run&& run) {
    // Only the rows the window lets through, a band of them at a time: each
    // row's coverage depends on that row's part of the edges alone.
    const int from = std::clamp(window_.y0 - area.y0, 0, area.height());
    const int to = std::clamp(window_.y1 - area.y0, 0, area.height());
    const auto stride = static_cast<std::size_t>(area.width()) + 2;
    const int band = static_cast<int>(std::max<std::size_t>(1, kMaxCells / stride));
    for (int y = from; y < to; y += band) {
        accumulate(device, area, y, std::min(y + band, to));
        scan(area, rule, pixel, run);
    }
}

// Turns the accumulated cells into coverage, row by row, leaving the cells
// zero. A pixel whose coverage may differ from its left neighbour's goes to
// pixel(dst, x, y, k); a stretch of pixels with one coverage goes to
// run(dst, x, y, n, k, cut), `cut` the pixels before x that the window cut
// off the stretch. Coverage k is 1..255; uncovered pixels are skipped.
template <class Pixel, class Run>
void Rasteriser::scan(const PixelRect& area, FillRule rule, Pixel&& pixel, Run&& run) {
    const bool evenOdd = rule == FillRule::EvenOdd;
    const int w = cellW_, h = bandY1_;
    const std::size_t cstride = cellStride_;
    auto coverage = [evenOdd](float acc) {
        float cov = std::fabs(acc);
        if (evenOdd) {
            cov = std::fmod(cov, 2.0f);
            if (cov > 1) cov = 2 - cov;
        } else if (cov > 1) {
            cov = 1;
        }
        return static_cast<std::uint32_t>(cov * 255.0f + 0.5f);
    };
    const int words = static_cast<int>(touchedStride_);
    // What the window lets through, in cells: columns [wx0, wx1). The band's
    // rows are all inside it (cover hands over only the window's rows).
    const int wx0 = std::clamp(window_.x0 - area.x0, 0, w), wx1 = std::clamp(window_.x1 - area.x0, 0, w);
    const bool windowed = wx0 > 0 || wx1 < w;
    // A run cut at the window's left side is told how many of its pixels
    // were cut off there, so that what it draws does not depend on the cut.
    auto runIn = [&](std::uint8_t* dst, int x, int py, int n, std::uint32_t k) {
        if (windowed) {
            const int a = std::max(x, wx0), b = std::min(x + n, wx1);
            if (b > a) run(dst + static_cast<std::size_t>(a) * 4, area.x0 + a, py, b - a, k, a - x);
        } else {
            run(dst + static_cast<std::size_t>(x) * 4, area.x0 + x, py, n, k, 0);
        }
    };
    for (int y = bandY0_; y < h; ++y) {
        float* row = cells_.data() + static_cast<std::size_t>(y - bandY0_) * cstride;
        std::uint64_t* bits = touched_.data() + static_cast<std::size_t>(y - bandY0_) * touchedStride_;
        std::uint8_t* dst = target_.row(area.y0 + y) + static_cast<std::size_t>(area.x0) * 4;
        const int py = area.y0 + y;
        if (y + 1 < h) {
            // Rows of a figure are a canvas stride apart, too far for the
            // hardware to guess: ask for the next one early.
            const std::uint8_t* next = dst + target_.stride;
            for (int i = 0; i < w * 4; i += 64) __builtin_prefetch(next + i, 1);
            __builtin_prefetch(next + w * 4 - 1, 1);
        }
        float acc = 0;
        std::uint32_t k = 0;
        int x = 0;  // the next pixel to hand out
        for (int wi = 0; wi < words; ++wi) {
            std::uint64_t word = bits[wi];
            bits[wi] = 0;
            while (word != 0) {
                const int c = wi * 64 + std::countr_zero(word);
                word &= word - 1;
                const float delta = row[c];
                row[c] = 0;
                if (c >= w) continue;
                if (c > x && k != 0) runIn(dst, x, py, c - x, k);
                acc += delta;
                k = coverage(acc);
                if (k != 0 && c >= wx0 && c < wx1) pixel(dst + static_cast<std::size_t>(c) * 4, area.x0 + c, py, k);
                x = c + 1;
            }
        }
        if (x < w && k != 0) runIn(dst, x, py, w - x, k);
    }
}

namespace {

// n pixels of one colour at coverage k.
inline void solidRun(std::uint8_t* d, int n, std::uint32_t src, std::uint32_t k) {
    if (k == 255 && px::alpha(src) == 255) {
        // Sixteen pixels a copy, which the compiler turns into wide stores.
        std::uint32_t pattern[16];
        std::fill(std::begin(pattern), std::end(pattern), src);
        int i = 0;
        // For n = 35 this copies twice and leaves three pixels to the loop below.
        for (; i + 16 <= n; i += 16, d += 64) std::memcpy(d, pattern, 64);
        for (; i < n; ++i, d += 4) px::store(d, src);
        return;
    }
    // The colour is the same for the whole run, so coverage is applied to it once and not at each
    // pixel.
    px::overRun(d, n, k == 255 ? src : px::scale(src, k));
}

// ---- Bilinear spans ---------------------------------------------------------

// Source-over of n pixels sampled between two rows of a premultiplied image
// (r0, and r1 weighing wy of 256), column i as c[i] says, scaled by k
// (0..255), red and blue swapped with `swap`. The same bytes as lerping
// each pixel's four texels across and then down, one pixel at a time.
inline void bilinearSpan(std::uint8_t* d, const std::uint8_t* r0, const std::uint8_t* r1, const Rasteriser::ImageColumn* c, int n,
                         std::uint32_t wy, std::uint32_t k, bool swap) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i down = _mm_set1_epi16(static_cast<short>(wy)), up = _mm_set1_epi16(static_cast<short>(256 - wy));
    const __m128i vk = _mm_set1_epi16(static_cast<short>(k));
    const __m128i lanes255 = _mm_set1_epi16(255);
    // The column's two texels of a row, as 16-bit lanes: the first in lanes 0-3.
    auto texels = [zero](const std::uint8_t* row, const Rasteriser::ImageColumn& col) {
        const __m128i t = col.u1 == col.u0 + 1
                              ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + static_cast<std::size_t>(col.u0) * 4))
                              : _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(px::load(row + static_cast<std::size_t>(col.u0) * 4))),
                                                   _mm_cvtsi32_si128(static_cast<int>(px::load(row + static_cast<std::size_t>(col.u1) * 4))));
        return _mm_unpacklo_epi8(t, zero);
    };
    // (first * (256 - w) + second * w) / 256 in lanes 0-3 (no lane passes 65280).
    auto across = [](__m128i t, const Rasteriser::ImageColumn& col) {
        const auto w = static_cast<short>(col.weight), iw = static_cast<short>(256 - col.weight);
        const __m128i p = _mm_mullo_epi16(t, _mm_set_epi16(w, w, w, w, iw, iw, iw, iw));
        return _mm_srli_epi16(_mm_add_epi16(p, _mm_srli_si128(p, 8)), 8);
    };
    for (; i + 2 <= n; i += 2, d += 8) {
        const Rasteriser::ImageColumn& a = c[i];
        const Rasteriser::ImageColumn& b = c[i + 1];
        __m128i s = _mm_unpacklo_epi64(across(texels(r0, a), a), across(texels(r0, b), b));
        if (wy != 0) {
            const __m128i lower = _mm_unpacklo_epi64(across(texels(r1, a), a), across(texels(r1, b), b));
            s = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, up), _mm_mullo_epi16(lower, down)), 8);
        }
        if (swap) s = px::simd::swapRedBlue(s);
        if (k != 255) s = px::simd::mul255(s, vk);
        const __m128i under = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), zero);
        const __m128i out = _mm_add_epi16(s, px::simd::mul255(under, _mm_sub_epi16(lanes255, px::simd::spreadAlpha(s))));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(out, zero));
    }
#endif
    for (; i < n; ++i, d += 4) {
        const Rasteriser::ImageColumn& col = c[i];
        const std::uint32_t top =
            px::lerp(px::load(r0 + static_cast<std::size_t>(col.u0) * 4), px::load(r0 + static_cast<std::size_t>(col.u1) * 4), col.weight);
        std::uint32_t s = top;
        if (wy != 0) {
            const std::uint32_t bottom = px::lerp(px::load(r1 + static_cast<std::size_t>(col.u0) * 4),
                                              px::load(r1 + static_cast<std::size_t>(col.u1) * 4), col.weight);
            s = px::lerp(top, bottom, wy);
        }
        if (swap) s = px::swapRedBlue(s);
        if (k != 255) s = px::scale(s, k);
        if (px::alpha(s) == 255) px::store(d, s);
        else if (s != 0) px::store(d, px::over(px::load(d), s));
    }
}

// The corners of a single four-sided contour whose sides all run along the
// axes, as (left, top, right, bottom); false for any other figure.
bool axisAlignedRect(const Polylines& p, double out[4]) {
    if (p.contours.size() != 1) return false;
    const Polylines::Contour& c = p.contours[0];
    std::size_t n = c.end - c.begin;
    if (c.end > p.points.size()) return false;
    const Point* q = p.points.data() + c.begin;
    // A contour that repeats its first point at the end still counts as four-sided.
    if (n == 5 && q[4] == q[0]) n = 4;
    if (n != 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Point a = q[i], b = q[(i + 1) % 4];
        const bool vertical = a.x == b.x, horizontal = a.y == b.y;
        if (vertical == horizontal) return false;  // slanted, or a repeated point
    }
    // Sides must alternate between the two directions.
    const bool firstVertical = q[0].x == q[1].x;
    for (std::size_t i = 0; i < 4; ++i) {
        const bool vertical = q[i].x == q[(i + 1) % 4].x;
        // Sides 0 and 2 must run one way and sides 1 and 3 the other; this turns down figures that
        // double back along a line.
        if (vertical != (firstVertical == (i % 2 == 0))) return false;
    }
    // With alternating sides, corners 0 and 2 are opposite each other, so they hold all four
    // limits.
    out[0] = std::min(q[0].x, q[2].x);
    out[1] = std::min(q[0].y, q[2].y);
    out[2] = std::max(q[0].x, q[2].x);
    out[3] = std::max(q[0].y, q[2].y);
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(out[i])) return false;
    return out[2] > out[0] && out[3] > out[1];
}

// How much of [i, i+1) lies within [lo, hi].
inline double overlap(int i, double lo, double hi) {
    // For a span from 3.25 to 10, pixel 3 gives 0.75 and pixel 4 gives 1; a pixel outside gives 0
    // instead of a negative length.
    return std::max(0.0, std::min(i + 1.0, hi) - std::max(static_cast<double>(i), lo));
}

}  // namespace

void Rasteriser::fill(const Polylines& device, Rgba colour, double alpha, FillRule rule) {
    const std::uint32_t src = sourceColour(colour, alpha);
    if (px::alpha(src) == 0) return;

    // Upright rectangles are the commonest figure: their coverage is a product
    // of each row's and each column's overlap, with no edges to walk.
    double box[4];
    if (axisAlignedRect(device, box)) {
        const double l = clampCoord(box[0]), t = clampCoord(box[1]), r = clampCoord(box[2]), b = clampCoord(box[3]);
        const PixelRect area = PixelRect::enclosing({l, t, r - l, b - t}).intersected(clip());
        const PixelRect out = area.intersected(window_);
        if (out.empty()) return;
        const double fl = overlap(area.x0, l, r), fr = overlap(area.x1 - 1, l, r);
        // The edge columns of the figure, when the window holds them, and the
        // inner columns it holds.
        const bool left = out.x0 == area.x0, right = area.width() > 1 && out.x1 == area.x1;
        const int innerX0 = std::max(out.x0, area.x0 + 1), innerX1 = std::min(out.x1, area.x1 - 1);
        for (int y = out.y0; y < out.y1; ++y) {
            const double fy = overlap(y, t, b);
            std::uint8_t* d = target_.row(y);
            if (area.width() == 1) {
                if (const std::uint32_t k = px::unit255(fy * overlap(area.x0, l, r)))
                    px::blendCoverage(d + static_cast<std::size_t>(area.x0) * 4, src, k);
                continue;
            }
            if (const std::uint32_t k = px::unit255(fy * fl); k && left)
                px::blendCoverage(d + static_cast<std::size_t>(area.x0) * 4, src, k);
            if (const std::uint32_t k = px::unit255(fy); k && innerX1 > innerX0)
                solidRun(d + static_cast<std::size_t>(innerX0) * 4, innerX1 - innerX0, src, k);
            if (const std::uint32_t k = px::unit255(fy * fr); k && right)
                px::blendCoverage(d + static_cast<std::size_t>(area.x1 - 1) * 4, src, k);
        }
        return;
    }

    const PixelRect area = figureArea(device);
    if (area.empty()) return;
    cover(
        device, area, rule, [src](std::uint8_t* d, int, int, std::uint32_t k) { px::blendCoverage(d, src, k); },
        [src](std::uint8_t* d, int, int, int n, std::uint32_t k, int) { solidRun(d, n, src, k); });
}

// ---- Stroke ---------------------------------------------------------------

bool Rasteriser::strokeOutline(const Path& path, const Matrix& m, const StrokeStyle& style, Polylines& out) {
    out.clear();
    const double scale = matrixScale(m);
    // The scale is a divisor below, so a collapsed, NaN or infinite one draws nothing.
    if (!(scale > 1e-9) || !std::isfinite(scale)) return false;
    thread_local Polylines lines;
    lines.clear();
    if (!(style.width > 0)) {
        // A hairline: one device pixel wide whatever the transform.
        if (!path.flatten(m, kTolerance, lines)) return false;
        // The lines are already in device space, so half a pixel to each side holds under any
        // transform.
        buildStrokeOutline(lines, 0.5, style, kTolerance, out);
    } else {
        const double halfWidth = style.width / 2;
        if (!std::isfinite(halfWidth)) return false;
        if (!path.flatten(Matrix{}, kTolerance / scale, lines)) return false;
        buildStrokeOutline(lines, halfWidth, style, kTolerance / scale, out);
        for (Point& p : out.points) p = m.apply(p);
    }
    return true;
}

void Rasteriser::stroke(const Path& path, const Matrix& m, const StrokeStyle& style, Rgba colour, double alpha) {
    if (!strokeOutline(path, m, style, scratch_)) return;
    // Where parts of an outline overlap, even-odd would leave holes, so the rule is fixed to
    // non-zero.
    fill(scratch_, colour, alpha, FillRule::NonZero);
}

// ---- Images, masks and layers ---------------------------------------------

void Rasteriser::drawImage(const ImageView& img, const Matrix& m, double alpha, bool smooth) {
    if (!img.valid()) return;
    const std::uint32_t ak = px::unit255(alpha);
    if (ak == 0) return;
    Matrix inv;
    if (!m.invert(inv)) return;
    for (const double v : {inv.a, inv.b, inv.c, inv.d, inv.tx, inv.ty})
        if (!std::isfinite(v)) return;
    const double w = img.width, h = img.height;
    // Colours are worked on channel by channel, so an image of the other
    // byte order has its red and blue swapped once a pixel, at the end.
    const bool swap = img.order != target_.order;

    // Whole-pixel placement at scale 1: a straight copy.
    if (m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && m.tx == std::round(m.tx) && m.ty == std::round(m.ty)) {
        const PixelRect area = PixelRect::enclosing(m.mapRect({0, 0, w, h})).intersected(writable());
        if (area.empty()) return;
        const int ox = toInt(m.tx), oy = toInt(m.ty);
        for (int y = area.y0; y < area.y1; ++y) {
            const std::uint8_t* srow = img.pixels + static_cast<std::size_t>(y - oy) * img.stride;
            px::overSpan(target_.row(y) + static_cast<std::size_t>(area.x0) * 4,
                         srow + static_cast<std::size_t>(area.x0 - ox) * 4, area.width(), ak, !img.premultiplied, swap);
        }
        return;
    }

    // The image's outline gives the coverage; texels are sampled at each
    // pixel centre, clamped to the image's edge.
    scratch_.clear();
    if (!Path::rect({0, 0, w, h}).flatten(m, kTolerance, scratch_)) return;
    const PixelRect area = figureArea(scratch_);
    if (area.empty()) return;
    const int maxX = img.width - 1, maxY = img.height - 1;
    // Upright (no rotation, no shear): v is the same along a row, and u the
    // same down a column for runs that start at the same pixel.
    const bool upright = inv.b == 0 && inv.c == 0;
    auto draw = [&](auto premultipliedTag, auto smoothTag) {
        constexpr bool kPremultiplied = decltype(premultipliedTag)::value;
        constexpr bool kSmooth = decltype(smoothTag)::value;
        auto texel = [](const std::uint8_t* row, int x) {
            const std::uint32_t v = px::load(row + static_cast<std::size_t>(x) * 4);
            if constexpr (kPremultiplied) return v;
            else return px::premultiply(v);
        };
        auto rowOf = [&img](int y) { return img.pixels + static_cast<std::size_t>(y) * img.stride; };
        // (u, v) in texels; coordinates are clamped to >= 0 first, so truncation is floor.
        auto sample = [&](double u, double v) -> std::uint32_t {
            if constexpr (!kSmooth) {
                return texel(rowOf(std::min(static_cast<int>(std::clamp(v, 0.0, h)), maxY)),
                             std::min(static_cast<int>(std::clamp(u, 0.0, w)), maxX));
            } else {
                const double fu = std::clamp(u - 0.5, 0.0, static_cast<double>(maxX));
                const double fv = std::clamp(v - 0.5, 0.0, static_cast<double>(maxY));
                const int iu = static_cast<int>(fu), iv = static_cast<int>(fv);
                const int iu1 = std::min(iu + 1, maxX), iv1 = std::min(iv + 1, maxY);
                const auto wx = static_cast<std::uint32_t>((fu - iu) * 256.0);
                const auto wy = static_cast<std::uint32_t>((fv - iv) * 256.0);
                const std::uint8_t* r0 = rowOf(iv);
                const std::uint8_t* r1 = rowOf(iv1);
                const std::uint32_t top = px::lerp(texel(r0, iu), texel(r0, iu1), wx);
                const std::uint32_t bottom = px::lerp(texel(r1, iu), texel(r1, iu1), wx);
                return px::lerp(top, bottom, wy);
            }
        };
        auto put = [swap](std::uint8_t* d, std::uint32_t s, std::uint32_t k) {
            if (swap) s = px::swapRedBlue(s);
            if (k != 255) s = px::scale(s, k);
            if (px::alpha(s) == 255) px::store(d, s);
            else if (s != 0) px::store(d, px::over(px::load(d), s));
        };
        auto pixel = [&](std::uint8_t* d, int x, int y, std::uint32_t k) {
            const double cx = x + 0.5, cy = y + 0.5;
            put(d, sample(inv.a * cx + inv.c * cy + inv.tx, inv.b * cx + inv.d * cy + inv.ty),
                k == 255 ? ak : px::mul255(k, ak));
        };
        // Where the columns of an upright run sample, kept for the next run
        // that starts at the same pixel (the next row's, mostly): the same
        // steps of u as a run takes, so the same texels and weights.
        std::vector<ImageColumn>& columns = columns_;
        int columnsFrom = std::numeric_limits<int>::min();
        std::size_t columnsKnown = 0;
        auto uprightRun = [&](std::uint8_t* d, int x, int y, int n, std::uint32_t kk, int cut) {
            // u steps from where the run starts, cut off or not, as a whole paint's does.
            const int from = x - cut;
            const auto needed = static_cast<std::size_t>(cut) + static_cast<std::size_t>(n);
            const double cx = from + 0.5, cy = y + 0.5;
            if (from != columnsFrom || needed > columnsKnown) {
                columns.resize(needed);
                double u = inv.a * cx + inv.c * cy + inv.tx;
                for (std::size_t i = 0; i < needed; ++i, u += inv.a) {
                    ImageColumn& c = columns[i];
                    if constexpr (kSmooth) {
                        const double fu = std::clamp(u - 0.5, 0.0, static_cast<double>(maxX));
                        c.u0 = static_cast<int>(fu);
                        c.u1 = std::min(c.u0 + 1, maxX);
                        c.weight = static_cast<std::uint32_t>((fu - c.u0) * 256.0);
                    } else {
                        c.u0 = c.u1 = std::min(static_cast<int>(std::clamp(u, 0.0, w)), maxX);
                        c.weight = 0;
                    }
                }
                columnsFrom = from;
                columnsKnown = needed;
            }
            const double v = inv.b * cx + inv.d * cy + inv.ty;
            const ImageColumn* c = columns.data() + cut;
            if constexpr (!kSmooth) {
                const std::uint8_t* r = rowOf(std::min(static_cast<int>(std::clamp(v, 0.0, h)), maxY));
                for (int i = 0; i < n; ++i, d += 4) put(d, texel(r, c[i].u0), kk);
                return;
            } else {
                const double fv = std::clamp(v - 0.5, 0.0, static_cast<double>(maxY));
                const int iv = static_cast<int>(fv);
                const auto wy = static_cast<std::uint32_t>((fv - iv) * 256.0);
                const std::uint8_t* r0 = rowOf(iv);
                const std::uint8_t* r1 = rowOf(std::min(iv + 1, maxY));
                if constexpr (kPremultiplied) {
                    bilinearSpan(d, r0, r1, c, n, wy, kk, swap);
                    return;
                }
                if (wy == 0) {
                    // On a row of texel centres: the lower row weighs nothing.
                    for (int i = 0; i < n; ++i, d += 4)
                        put(d, px::lerp(texel(r0, c[i].u0), texel(r0, c[i].u1), c[i].weight), kk);
                    return;
                }
                for (int i = 0; i < n; ++i, d += 4) {
                    const std::uint32_t top = px::lerp(texel(r0, c[i].u0), texel(r0, c[i].u1), c[i].weight);
                    const std::uint32_t bottom = px::lerp(texel(r1, c[i].u0), texel(r1, c[i].u1), c[i].weight);
                    put(d, px::lerp(top, bottom, wy), kk);
                }
            }
        };
        auto run = [&](std::uint8_t* d, int x, int y, int n, std::uint32_t k, int cut) {
            const std::uint32_t kk = k == 255 ? ak : px::mul255(k, ak);
            if (upright) {
                uprightRun(d, x, y, n, kk, cut);
                return;
            }
            const double cx = x - cut + 0.5, cy = y + 0.5;
            double u = inv.a * cx + inv.c * cy + inv.tx, v = inv.b * cx + inv.d * cy + inv.ty;
            for (int i = 0; i < cut; ++i) {
                u += inv.a;
                v += inv.b;
            }
            for (int i = 0; i < n; ++i, d += 4, u += inv.a, v += inv.b) put(d, sample(u, v), kk);
        };
        cover(scratch_, area, FillRule::NonZero, pixel, run);
    };
    using Yes = std::true_type;
    using No = std::false_type;
    if (img.premultiplied) {
        if (smooth) draw(Yes{}, Yes{});
        else draw(Yes{}, No{});
    } else {
        if (smooth) draw(No{}, Yes{});
        else draw(No{}, No{});
    }
}

void Rasteriser::drawMask(const std::uint8_t* mask, int width, int height, std::size_t stride, int x, int y,
                          Rgba colour, double alpha) {
    if (!mask || width <= 0 || height <= 0 || stride < static_cast<std::size_t>(width)) return;
    const std::uint32_t src = sourceColour(colour, alpha);
    if (px::alpha(src) == 0) return;
    const PixelRect area = PixelRect{x, y, x + width, y + height}.intersected(writable());
    if (area.empty()) return;
    for (int py = area.y0; py < area.y1; ++py) {
        const std::uint8_t* m = mask + static_cast<std::size_t>(py - y) * stride;
        std::uint8_t* d = target_.row(py) + static_cast<std::size_t>(area.x0) * 4;
        for (int px = area.x0; px < area.x1; ++px, d += 4) {
            const std::uint32_t k = m[px - x];
            if (k != 0) px::blendCoverage(d, src, k);
        }
    }
}

void Rasteriser::compositeLayer(const Canvas& layer, int x, int y, double alpha) {
    const std::uint32_t ak = px::unit255(alpha);
    if (ak == 0 || layer.empty()) return;
    const PixelRect area = PixelRect{x, y, x + layer.width(), y + layer.height()}.intersected(writable());
    if (area.empty()) return;
    for (int py = area.y0; py < area.y1; ++py)
        px::overSpan(target_.row(py) + static_cast<std::size_t>(area.x0) * 4,
                     layer.row(py - y) + static_cast<std::size_t>(area.x0 - x) * 4, area.width(), ak, false);
}

namespace {

// Box blur passes with a window of 2r+1 and `outside` as the value beyond
// the buffer's edges, over a w x h buffer of bytes.
struct BoxBlur {
    int w, h;
    // 0 or 255 in compositeGlow, for an outer or an inner glow.
    std::uint32_t outside;
    // One row with a margin on both sides, so the sliding window needs no edge tests.
    std::vector<std::uint8_t> line;
    // Running window sum of each column, for the vertical pass.
    std::vector<std::uint32_t> sums;
    // The buffer as it was before the vertical pass, which writes over its own input.
    std::vector<std::uint8_t> copy;

    // sum / window, rounded, by a multiply: exact for sums below 2^40 / window^2.
    static std::uint64_t reciprocal(int r) {
        const auto window = static_cast<std::uint64_t>(2 * r + 1);
        // 2^40 / window, rounded up: for r = 1 the window is 3 and the result 366503875926.
        return ((std::uint64_t{1} << 40) + window - 1) / window;
    }
    static std::uint8_t divide(std::uint32_t sum, std::uint64_t recip, int r) {
        // The window is 2r + 1, so adding r before dividing rounds to nearest: with r = 1 a sum of
        // 5 gives 6 / 3 = 2, and a sum of 4 gives 1.
        return px::u8(static_cast<std::uint32_t>(((sum + static_cast<std::uint64_t>(r)) * recip) >> 40));
    }

    void horizontal(std::uint8_t* buf, int r) {
        if (r <= 0) return;
        const std::uint64_t recip = reciprocal(r);
        const auto pad = static_cast<std::size_t>(r) + 1;
        // Fills the margins once; the copy in the loop replaces just the middle, so they keep
        // their value from row to row.
        line.assign(static_cast<std::size_t>(w) + 2 * pad, px::u8(outside));
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = buf + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
            std::memcpy(line.data() + pad, row, static_cast<std::size_t>(w));
            const std::uint8_t* in = line.data() + pad;  // in[-r-1 .. w+r] are readable
            std::uint32_t sum = 0;
            // The window centred on pixel 0 is summed in full; after that each step adds the value
            // coming in and takes off the one going out. With r = 1 and outside 0, the row 0 0 255
            // 0 0 becomes 0 85 85 85 0.
            for (int i = -r; i <= r; ++i) sum += in[i];
            for (int i = 0; i < w; ++i) {
                row[i] = divide(sum, recip, r);
                sum += in[i + r + 1];
                sum -= in[i - r];
            }
        }
    }

    void vertical(std::uint8_t* buf, int r) {
        if (r <= 0) return;
        const std::uint64_t recip = reciprocal(r);
        const auto cols = static_cast<std::size_t>(w);
        copy.assign(buf, buf + cols * static_cast<std::size_t>(h));
        auto rowAt = [&](int y) -> const std::uint8_t* {
            // A row beyond the buffer is null, and the loops below then use outside in its place.
            return y < 0 || y >= h ? nullptr : copy.data() + static_cast<std::size_t>(y) * cols;
        };
        sums.assign(cols, 0);
        // Sums the window around row 0 for all columns at once. Going row by row, not column by
        // column, reads memory in order.
        for (int y = -r; y <= r; ++y) {
            const std::uint8_t* in = rowAt(y);
            for (std::size_t x = 0; x < cols; ++x) sums[x] += in ? in[x] : outside;
        }
        for (int y = 0; y < h; ++y) {
            std::uint8_t* out = buf + static_cast<std::size_t>(y) * cols;
            for (std::size_t x = 0; x < cols; ++x) out[x] = divide(sums[x], recip, r);
            const std::uint8_t* add = rowAt(y + r + 1);
            const std::uint8_t* sub = rowAt(y - r);
            // Moves each column's window down one row, reading from copy because buf already holds
            // blurred rows above.
            for (std::size_t x = 0; x < cols; ++x) sums[x] = sums[x] + (add ? add[x] : outside) - (sub ? sub[x] : outside);
        }
    }
};

}  // namespace

namespace {
// The box blur's half window for a blur size.
int blurRadius(double blur) {
    // A blur of 5 gives 2.5, rounded to 3. The cap of 128 keeps the window at 257 or less, and a
    // non-finite blur means none.
    return std::isfinite(blur) ? static_cast<int>(std::clamp(std::round(blur / 2), 0.0, 128.0)) : 0;
}
}  // namespace

GlowReach glowReach(const GlowStyle& glow) {
    // compositeGlow keeps an inner glow to the content's alpha, so it needs no room around it.
    if (glow.inner) return {};
    const int passes = std::clamp(glow.passes, 1, 3);
    // Each pass spreads the glow by one radius: a blur of 8 in two passes reaches 4 * 2 = 8
    // pixels. This must stay equal to padX and padY in compositeGlow.
    return {blurRadius(glow.blurX) * passes, blurRadius(glow.blurY) * passes};
}

void Rasteriser::compositeGlow(const Canvas& layer, int x, int y, const GlowStyle& glow, double alpha) {
    const std::uint32_t ak = px::unit255(alpha);
    if (ak == 0 || layer.empty()) return;
    const int passes = std::clamp(glow.passes, 1, 3);
    const int rx = blurRadius(glow.blurX), ry = blurRadius(glow.blurY);
    const int padX = rx * passes, padY = ry * passes;
    const int gw = layer.width() + 2 * padX, gh = layer.height() + 2 * padY;
    const PixelRect area = PixelRect{x - padX, y - padY, x - padX + gw, y - padY + gh}.intersected(writable());
    if (area.empty()) return;

    // The alpha to blur: the layer's own, or its inverse for an inner glow.
    const std::uint32_t outside = glow.inner ? 255 : 0;
    std::vector<std::uint8_t> g(static_cast<std::size_t>(gw) * static_cast<std::size_t>(gh), px::u8(outside));
    for (int ly = 0; ly < layer.height(); ++ly) {
        const std::uint8_t* l = layer.row(ly);
        std::uint8_t* o = g.data() + static_cast<std::size_t>(ly + padY) * static_cast<std::size_t>(gw) +
                          static_cast<std::size_t>(padX);
        for (int lx = 0; lx < layer.width(); ++lx) o[lx] = glow.inner ? px::u8(255 - l[lx * 4 + 3]) : l[lx * 4 + 3];
    }
    BoxBlur blur{gw, gh, outside, {}, {}, {}};
    for (int p = 0; p < passes; ++p) {
        blur.horizontal(g.data(), rx);
        blur.vertical(g.data(), ry);
    }

    const double strength = std::isfinite(glow.strength) ? std::clamp(glow.strength, 0.0, 255.0) : 0.0;
    const std::uint32_t gcol = sourceColour(glow.colour, 1.0);
    std::uint32_t gain[256];
    for (int i = 0; i < 256; ++i) gain[i] = px::unit255(i / 255.0 * strength);

    for (int py = area.y0; py < area.y1; ++py) {
        const int gy = py - (y - padY), ly = py - y;
        const bool layerRow = ly >= 0 && ly < layer.height();
        const std::uint8_t* grow = g.data() + static_cast<std::size_t>(gy) * static_cast<std::size_t>(gw);
        std::uint8_t* d = target_.row(py) + static_cast<std::size_t>(area.x0) * 4;
        for (int px = area.x0; px < area.x1; ++px, d += 4) {
            const int lx = px - x;
            const std::uint32_t c =
                layerRow && lx >= 0 && lx < layer.width() ? px::load(layer.row(ly) + static_cast<std::size_t>(lx) * 4) : 0;
            const std::uint32_t gk = gain[grow[px - (x - padX)]];
            std::uint32_t s;
            if (glow.inner) {
                // The glow, kept to the content's alpha, over the content.
                const std::uint32_t top = px::scale(gcol, px::mul255(gk, px::alpha(c)));
                s = glow.knockout ? top : px::addSaturated(top, px::scale(c, 255 - px::mul255(gk, px::alpha(gcol))));
            } else {
                // The content over the glow.
                const std::uint32_t under = px::scale(gcol, px::mul255(gk, 255 - px::alpha(c)));
                s = glow.knockout ? under : px::addSaturated(under, c);
            }
            if (s == 0) continue;
            if (ak != 255) s = px::scale(s, ak);
            if (px::alpha(s) == 255) px::store(d, s);
            else px::store(d, px::over(px::load(d), s));
        }
    }
}

}  // namespace rt

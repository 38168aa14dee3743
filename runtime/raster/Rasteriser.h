#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/raster/Canvas.h"
#include "runtime/raster/Path.h"
#include "runtime/raster/Stroke.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

enum class FillRule : std::uint8_t { NonZero, EvenOdd };
// A soft coloured halo around the drawn (non-transparent) part of a layer.
struct GlowStyle {
    Rgba colour{255, 0, 0, 255};  // its alpha scales the glow
    double blurX = 6;              // box size in device pixels
    double blurY = 6;
    double strength = 2;           // multiplies the blurred alpha before clamping
    int passes = 1;                // box blur passes, 1..3
    bool inner = false;            // glow inside the edges instead of outside
    bool knockout = false;         // draw the glow only, without the content
};

// How many pixels an outer glow reaches beyond the content on each side.
struct GlowReach {
    int x = 0, y = 0;
};
[[nodiscard]] GlowReach glowReach(const GlowStyle& glow);

// A rectangle of whole device pixels, [x0, x1) x [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] int width() const { return x1 - x0; }
    [[nodiscard]] int height() const { return y1 - y0; }
    [[nodiscard]] PixelRect intersected(const PixelRect& o) const;
    // The pixels whose centres lie in `r` (edges rounded to the nearest pixel boundary).
    static PixelRect fromRect(const Rect& r);
    // The smallest pixel rectangle that contains `r`.
    static PixelRect enclosing(const Rect& r);
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Draws anti-aliased figures, images, glyph masks and layers onto a Canvas.
//
// Coverage is computed exactly from the area of each pixel inside the figure
// (pixel (x, y) is the square [x, x+1) x [y, y+1)), and everything blends
// source-over in premultiplied alpha. All drawing is limited to the current
// clip, the intersection of the pushed clip rectangles and the canvas.
//
// A Rasteriser works on the pixels it was given (a canvas's, or a window's,
// in either byte order) for as long as it lives; keep it on the stack of the
// drawing code and do not let it outlive them.
class Rasteriser {
public:
    explicit Rasteriser(Canvas& target) : Rasteriser(target.buffer()) {}
    explicit Rasteriser(const PixelBuffer& target);

    [[nodiscard]] const PixelBuffer& target() const { return target_; }

    // Clip rectangles in device pixels; each push intersects with the current clip.
    void pushClip(const Rect& deviceRect);
    void pushClip(const PixelRect& r);
    void popClip();
    [[nodiscard]] PixelRect clip() const { return clips_.back(); }
    [[nodiscard]] std::size_t clipDepth() const { return clips_.size() - 1; }

    // Fills the path transformed by `m`. `alpha` scales the colour's own alpha.
    void fill(const Path& path, const Matrix& m, Rgba colour, double alpha = 1,
              FillRule rule = FillRule::NonZero);
    // Fills device-space polylines (every contour is taken as closed).
    void fill(const Polylines& device, Rgba colour, double alpha = 1, FillRule rule = FillRule::NonZero);
    // Draws the outline of the path: the stroke is built in local units and
    // then transformed, so it scales (and shears) with `m`.
    void stroke(const Path& path, const Matrix& m, const StrokeStyle& style, Rgba colour, double alpha = 1);

    // What fill() and stroke() draw, as device polylines (filled nonzero for
    // a stroke), to keep while the path and its transform stay the same.
    // False, with `out` empty, when there is nothing to draw.
    static bool flattenFill(const Path& path, const Matrix& m, Polylines& out);
    static bool strokeOutline(const Path& path, const Matrix& m, const StrokeStyle& style, Polylines& out);

    // Limits what is written to `r` (and the clip) without changing what is
    // drawn: every pixel inside comes out as it would with no window. A
    // repaint of part of a picture draws the whole scene through one.
    void setWindow(const PixelRect& r) { window_ = r.intersected({0, 0, target_.width, target_.height}); }
    [[nodiscard]] PixelRect window() const { return window_; }

    // Draws an image whose pixel (i, j) covers [i, i+1) x [j, j+1) of local
    // space, transformed by `m`. `smooth` picks bilinear filtering, otherwise
    // the nearest texel; the image's outline is anti-aliased like a fill.
    void drawImage(const ImageView& image, const Matrix& m, double alpha = 1, bool smooth = true);

    // Draws an 8-bit coverage mask (one byte a pixel, `stride` bytes a row) with
    // its top-left pixel at device (x, y) in `colour`.
    void drawMask(const std::uint8_t* mask, int width, int height, std::size_t stride, int x, int y,
                  Rgba colour, double alpha = 1);

    // Composites a layer (premultiplied canvas, in the target's byte order)
    // with its top-left at device (x, y).
    void compositeLayer(const Canvas& layer, int x, int y, double alpha = 1);
    // Where a column of an upright image's run samples: its two texels across
    // and the weight of the second (of 256).
    struct ImageColumn {
        int u0, u1;
        std::uint32_t weight;
    };

    // Composites a layer together with a glow of its alpha at device (x, y); an
    // outer glow may extend beyond the layer by the blur size.
    void compositeGlow(const Canvas& layer, int x, int y, const GlowStyle& glow, double alpha = 1);

private:
    // The cells a figure's coverage is summed in stay within this many; a
    // larger figure is covered a band of rows at a time.
    static constexpr std::size_t kMaxCells = std::size_t{1} << 18;
    // The pixels `device` may cover: its bounds, cut at the clip.
    [[nodiscard]] PixelRect figureArea(const Polylines& device) const;
    // Adds the edges of `device` to the cells of rows [bandY0, bandY1) of `area`.
    void accumulate(const Polylines& device, const PixelRect& area, int bandY0, int bandY1);
    template <class Pixel, class Run>
    void scan(const PixelRect& area, FillRule rule, Pixel&& pixel, Run&& run);
    // Accumulates and scans `device` over `area`, band by band.
    template <class Pixel, class Run>
    void cover(const Polylines& device, const PixelRect& area, FillRule rule, Pixel&& pixel, Run&& run);
    void addLine(double x0, double y0, double x1, double y1);
    void addClippedLine(double x0, double y0, double x1, double y1, double dir);

    // Where drawing may write: the clip and the window.
    [[nodiscard]] PixelRect writable() const { return clips_.back().intersected(window_); }

    // A colour at an alpha, premultiplied, as a pixel word of the target.
    [[nodiscard]] std::uint32_t sourceColour(Rgba colour, double alpha) const;

    PixelBuffer target_;
    std::vector<PixelRect> clips_;
    PixelRect window_;
    // Coverage accumulation cells of the figure being filled and one bit a cell
    // for the cells an edge touched; all zero between fills. They belong to the
    // thread and are kept from one Rasteriser to the next.
    std::vector<float>& cells_;
    std::vector<std::uint64_t>& touched_;
    int cellW_ = 0, cellH_ = 0;
    int bandY0_ = 0, bandY1_ = 0;  // the rows of the area the cells hold
    std::size_t cellStride_ = 0;
    std::size_t touchedStride_ = 0;
    double cellX_ = 0, cellY_ = 0;
    Polylines scratch_;
    std::vector<ImageColumn> columns_;  // drawImage's, kept from one draw to the next
};

}  // namespace rt

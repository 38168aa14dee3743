/*
 * Stores pixels premultiplied and turns colours to and from straight alpha at the edges: writes go
 * through premultiplyPixel, reads divide the alpha out again. Canvas owns its bytes and lends them
 * as a PixelBuffer, which does the filling and reading for both. Red and blue change places only
 * where a buffer is in B, G, R, A order, so the arithmetic is the same for either order.
 */
#include "runtime/raster/Canvas.h"

#include "runtime/raster/PixelOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

Rgba Rgba::fromRgb(std::uint32_t rgb, double alpha) {
    return {px::u8((rgb >> 16) & 0xFF), px::u8((rgb >> 8) & 0xFF), px::u8(rgb & 0xFF), px::u8(px::unit255(alpha))};
}

void premultiplyPixel(const std::uint8_t* in, std::uint8_t* out) {
    const std::uint32_t a = in[3];
    out[0] = px::u8(px::mul255(in[0], a));
    out[1] = px::u8(px::mul255(in[1], a));
    out[2] = px::u8(px::mul255(in[2], a));
    out[3] = px::u8(a);
}

Canvas::Canvas(int width, int height, PixelOrder order) : order_(order) {
    int w = std::clamp(width, 0, kMaxSide);
    int h = std::clamp(height, 0, kMaxSide);
    const auto area = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Both sides shrink by the same factor, so the shape is kept. 16384 x 16384 is 2^28 pixels,
    // the factor is sqrt(2^24 / 2^28) = 0.25, and the canvas becomes 4096 x 4096. Callers must
    // therefore read the size back and not assume the one they asked for.
    if (area > kMaxPixels) {
        const double f = std::sqrt(static_cast<double>(kMaxPixels) / static_cast<double>(area));
        w = std::max(1, static_cast<int>(w * f));
        h = std::max(1, static_cast<int>(h * f));
    }
    width_ = w;
    height_ = h;
    pixels_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
}

Canvas::Canvas(int width, int height, Rgba fill) : Canvas(width, height) { clear(fill); }

Rgba PixelBuffer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height || !pixels) return {};
    const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * 4;
    const std::uint32_t a = p[3];
    if (a == 0) return {};
    const bool bgra = order == PixelOrder::Bgra;
    const std::uint32_t r = bgra ? p[2] : p[0], g = p[1], b = bgra ? p[0] : p[2];
    if (a == 255) return {px::u8(r), px::u8(g), px::u8(b), 255};
    // Divides the alpha out, rounded to nearest: a stored 64 at alpha 128 gives (64 * 255 + 64) /
    // 128 = 128. The cut at 255 covers a channel larger than its alpha, which would otherwise
    // overflow a byte.
    auto un = [a](std::uint32_t c) { return px::u8(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a)); };
    return {un(r), un(g), un(b), px::u8(a)};
}

void PixelBuffer::clear(Rgba c, int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, 0, width);
    y0 = std::clamp(y0, 0, height);
    y1 = std::clamp(y1, 0, height);
    if (x1 <= x0 || y1 <= y0 || !pixels) return;
    const std::uint8_t in[4] = {c.r, c.g, c.b, c.a};
    std::uint8_t pm[4];
    premultiplyPixel(in, pm);
    if (order == PixelOrder::Bgra) std::swap(pm[0], pm[2]);
    const auto n = static_cast<std::size_t>(x1 - x0);
    // Only whole rows with no padding between them may be zeroed in one run; with padding, or a
    // narrower box, the run would overwrite bytes outside the box.
    if (x0 == 0 && x1 == width && stride == n * 4 && (pm[0] | pm[1] | pm[2] | pm[3]) == 0) {
        std::fill(row(y0), row(y0) + static_cast<std::size_t>(y1 - y0) * stride, std::uint8_t{0});
        return;
    }
    // One 32-bit store a pixel over the raw buffer: the compiler turns it
    // into a vector fill.
    std::uint32_t word = 0;
    std::memcpy(&word, pm, sizeof word);
    for (int y = y0; y < y1; ++y) {
        std::uint8_t* out = row(y) + static_cast<std::size_t>(x0) * 4;
        for (std::size_t i = 0; i < n; ++i) std::memcpy(out + i * 4, &word, sizeof word);
    }
}

Rgba Canvas::pixel(int x, int y) const { return constBuffer().pixel(x, y); }

void Canvas::setPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::uint8_t in[4] = {c.r, c.g, c.b, c.a};
    std::uint8_t* out = row(y) + static_cast<std::size_t>(x) * 4;
    // Each colour channel is scaled alike, so swapping red and blue afterwards gives the same
    // bytes as swapping first.
    premultiplyPixel(in, out);
    if (order_ == PixelOrder::Bgra) std::swap(out[0], out[2]);
}

void Canvas::clear(Rgba c) { clear(c, 0, 0, width_, height_); }

void Canvas::clear(Rgba c, int x0, int y0, int x1, int y1) { buffer().clear(c, x0, y0, x1, y1); }

std::vector<std::uint8_t> Canvas::toStraightRgba() const {
    std::vector<std::uint8_t> out(pixels_.size());
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Rgba c = pixel(x, y);
            std::uint8_t* o = out.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
            o[0] = c.r; o[1] = c.g; o[2] = c.b; o[3] = c.a;
        }
    }
    return out;
}

Canvas Canvas::fromImage(const ImageView& src) {
    if (!src.valid()) return {};
    // The new canvas may be smaller than the source because of the size limits. The copy then
    // takes the top left part at full scale and does not shrink the picture, so a caller that
    // needs all of it must compare sizes.
    Canvas c(src.width, src.height);
    const int w = std::min(src.width, c.width_);
    const int h = std::min(src.height, c.height_);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* in = src.pixels + static_cast<std::size_t>(y) * src.stride;
        std::uint8_t* out = c.row(y);
        for (int x = 0; x < w; ++x) {
            if (src.premultiplied) std::memcpy(out + x * 4, in + x * 4, 4);
            else premultiplyPixel(in + x * 4, out + x * 4);
            if (src.order == PixelOrder::Bgra) std::swap(out[x * 4], out[x * 4 + 2]);
        }
    }
    return c;
}

}  // namespace rt

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

// A colour with straight (non-premultiplied) alpha, 8 bits a channel.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    // From 0xRRGGBB and an alpha in [0, 1] (clamped).
    static Rgba fromRgb(std::uint32_t rgb, double alpha = 1.0);
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The order of a pixel's four bytes in memory. Rgba is SDL's RGBA32, the
// canvas's own; Bgra is Cairo's ARGB32 and SDL's ARGB8888 (or XRGB8888,
// the usual window surface) on a little-endian machine. The alpha byte is
// the fourth in both, so drawing is the same but for the colours' order.
enum class PixelOrder : std::uint8_t { Rgba, Bgra };

// A read-only view of 8-bit pixels (bytes R, G, B, A, or B, G, R, A), rows
// top to bottom.
struct ImageView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;     // bytes from one row to the next
    bool premultiplied = false;  // colour channels already multiplied by alpha
    PixelOrder order = PixelOrder::Rgba;

    [[nodiscard]] bool valid() const {
        return pixels && width > 0 && height > 0 && stride >= static_cast<std::size_t>(width) * 4;
    }
};

// Premultiplied 8-bit pixels that drawing writes to, held elsewhere: a
// canvas's own, or a window's. Rows top to bottom, `stride` bytes apart.
struct PixelBuffer {
    std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
    PixelOrder order = PixelOrder::Rgba;

    [[nodiscard]] bool empty() const { return !pixels || width <= 0 || height <= 0; }
    [[nodiscard]] std::uint8_t* row(int y) const { return pixels + static_cast<std::size_t>(y) * stride; }
    // The pixel in straight alpha; transparent black outside.
    [[nodiscard]] Rgba pixel(int x, int y) const;
    // Fills [x0, x1) x [y0, y1), cut at the buffer, with `c`.
    void clear(Rgba c, int x0, int y0, int x1, int y1) const;
    [[nodiscard]] ImageView view() const { return {pixels, width, height, stride, true, order}; }
    // Whether both are the same pixels in the same layout.
    friend bool operator==(const PixelBuffer&, const PixelBuffer&) = default;
};

// A width x height grid of 8-bit pixels that it owns.
//
// Storage is premultiplied alpha, bytes in the order R, G, B, A (the layout of
// SDL_PIXELFORMAT_RGBA32, i.e. ABGR8888 on little-endian machines) unless
// made in B, G, R, A order. For an opaque canvas, such as the stage,
// premultiplied and straight bytes are the same. `pixel()` and
// `toStraightRgba()` give straight alpha in R, G, B, A order either way.
//
// Sizes are clamped: negative sizes become 0, and a canvas never holds more
// than kMaxPixels pixels (larger requests are scaled down to fit).
class Canvas {
public:
    static constexpr std::size_t kMaxPixels = std::size_t{1} << 24;  // 16 M pixels
    static constexpr int kMaxSide = 16384;

    Canvas() = default;
    // A transparent canvas.
    Canvas(int width, int height, PixelOrder order = PixelOrder::Rgba);
    Canvas(int width, int height, Rgba fill);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] std::size_t stride() const { return static_cast<std::size_t>(width_) * 4; }
    [[nodiscard]] PixelOrder order() const { return order_; }
    // Its pixels, for drawing on (valid while the canvas lives and keeps its size).
    [[nodiscard]] PixelBuffer buffer() {
        return {pixels_.data(), width_, height_, stride(), order_};
    }

    // Premultiplied RGBA bytes, `stride()` bytes a row.
    [[nodiscard]] std::uint8_t* data() { return pixels_.data(); }
    [[nodiscard]] const std::uint8_t* data() const { return pixels_.data(); }
    [[nodiscard]] std::uint8_t* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * stride(); }
    [[nodiscard]] const std::uint8_t* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * stride();
    }

    // The pixel in straight alpha; transparent black outside the canvas.
    [[nodiscard]] Rgba pixel(int x, int y) const;
    // Sets one pixel from a straight-alpha colour (ignored outside the canvas).
    void setPixel(int x, int y, Rgba c);
    void clear(Rgba c);
    // Fills [x0, x1) x [y0, y1), cut at the canvas, with `c`.
    void clear(Rgba c, int x0, int y0, int x1, int y1);

    [[nodiscard]] ImageView view() const { return {pixels_.data(), width_, height_, stride(), true, order_}; }
    // A copy of the pixels in straight alpha, R, G, B, A, tightly packed.
    [[nodiscard]] std::vector<std::uint8_t> toStraightRgba() const;
    // An R, G, B, A canvas holding a copy of the pixels of `src` (straight or
    // premultiplied, in either order).
    static Canvas fromImage(const ImageView& src);

private:
    [[nodiscard]] PixelBuffer constBuffer() const {
        return {const_cast<std::uint8_t*>(pixels_.data()), width_, height_, stride(), order_};
    }
    int width_ = 0;
    int height_ = 0;
    PixelOrder order_ = PixelOrder::Rgba;
    std::vector<std::uint8_t> pixels_;
};

// Premultiplies one straight-alpha pixel (4 bytes) into `out`.
void premultiplyPixel(const std::uint8_t* in, std::uint8_t* out);

}  // namespace rt

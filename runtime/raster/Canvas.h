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

// A read-only view of RGBA8 pixels (bytes R, G, B, A), rows top to bottom.
struct ImageView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;     // bytes from one row to the next
    bool premultiplied = false;  // colour channels already multiplied by alpha

    [[nodiscard]] bool valid() const {
        return pixels && width > 0 && height > 0 && stride >= static_cast<std::size_t>(width) * 4;
    }
};

// A width x height grid of RGBA8 pixels.
//
// Storage is premultiplied alpha, bytes in the order R, G, B, A (the layout of
// SDL_PIXELFORMAT_RGBA32, i.e. ABGR8888 on little-endian machines). For an
// opaque canvas, such as the stage, premultiplied and straight bytes are the
// same. `pixel()` and `toStraightRgba()` give straight alpha.
//
// Sizes are clamped: negative sizes become 0, and a canvas never holds more
// than kMaxPixels pixels (larger requests are scaled down to fit).
class Canvas {
public:
    static constexpr std::size_t kMaxPixels = std::size_t{1} << 24;  // 16 M pixels
    static constexpr int kMaxSide = 16384;

    Canvas() = default;
    // A transparent canvas.
    Canvas(int width, int height);
    Canvas(int width, int height, Rgba fill);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] std::size_t stride() const { return static_cast<std::size_t>(width_) * 4; }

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

    [[nodiscard]] ImageView view() const { return {pixels_.data(), width_, height_, stride(), true}; }
    // A copy of the pixels in straight alpha, tightly packed.
    [[nodiscard]] std::vector<std::uint8_t> toStraightRgba() const;
    // A canvas holding a copy of the pixels of `src` (straight or premultiplied).
    static Canvas fromImage(const ImageView& src);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

// Premultiplies one straight-alpha pixel (4 bytes) into `out`.
void premultiplyPixel(const std::uint8_t* in, std::uint8_t* out);

}  // namespace rt

/*
 * Stores an image as one flat byte array, four bytes per pixel, and gives a Bitmap its extent from
 * the image it shows. pixel() and setPixel() compute the same byte offset from column, row and
 * width, so packed colours read back as they were written. Coordinates outside the image read as
 * 0, and writes there are dropped.
 */
#include "runtime/display/Bitmap.h"

#include <algorithm>

namespace rt {

// Negative sizes become 0, which leaves an empty buffer. The buffer size is computed from the
// clamped members, so width_ and height_ must stay declared before pixels_.
BitmapData::BitmapData(int width, int height, std::uint32_t fillRgba)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    fill(fillRgba);
}

std::uint32_t BitmapData::pixel(int px, int py) const {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return 0;
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Widening before
    // multiplying keeps large images from overflowing int.
    const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(px)) * 4;
    return (std::uint32_t{pixels_[i]} << 24) | (std::uint32_t{pixels_[i + 1]} << 16) | (std::uint32_t{pixels_[i + 2]} << 8) |
           std::uint32_t{pixels_[i + 3]};
}

void BitmapData::setPixel(int px, int py, std::uint32_t rgba) {
    if (px < 0 || py < 0 || px >= width_ || py >= height_) return;
    const std::size_t i = (static_cast<std::size_t>(py) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(px)) * 4;
    pixels_[i] = static_cast<std::uint8_t>(rgba >> 24);
    pixels_[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
    pixels_[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
    pixels_[i + 3] = static_cast<std::uint8_t>(rgba);
}

void BitmapData::fill(std::uint32_t rgba) {
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
        pixels_[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels_[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels_[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels_[i + 3] = static_cast<std::uint8_t>(rgba);
    }
}

Rect Bitmap::contentBounds() const {
    // Without data the bounds are empty, so the bitmap adds no extent of its own.
    if (!data_) return {};
    return {0, 0, static_cast<double>(data_->width()), static_cast<double>(data_->height())};
}

}  // namespace rt

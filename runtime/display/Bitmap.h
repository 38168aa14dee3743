#pragma once

#include "runtime/display/DisplayObject.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

// Pixels: RGBA, 8 bits a channel, straight alpha, rows top to bottom.
class BitmapData {
public:
    BitmapData(int width, int height, std::uint32_t fillRgba = 0x00000000);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] std::uint8_t* data() { return pixels_.data(); }
    [[nodiscard]] const std::uint8_t* data() const { return pixels_.data(); }
    [[nodiscard]] std::size_t byteSize() const { return pixels_.size(); }
    // 0xRRGGBBAA.
    [[nodiscard]] std::uint32_t pixel(int px, int py) const;
    void setPixel(int px, int py, std::uint32_t rgba);
    void fill(std::uint32_t rgba);

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
};

// Shows a BitmapData. Bitmaps take no pointer input themselves but count as
// content of their interactive ancestor.
class Bitmap : public DisplayObject {
public:
    Bitmap() = default;
    explicit Bitmap(std::shared_ptr<BitmapData> data) : data_(std::move(data)) {}

    [[nodiscard]] const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> d) { data_ = std::move(d); }
    [[nodiscard]] bool smoothing() const { return smoothing_; }
    void setSmoothing(bool s) { smoothing_ = s; }

    [[nodiscard]] Rect contentBounds() const override;
    [[nodiscard]] bool contentHit(Point p) const override { return contentBounds().contains(p.x, p.y); }

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_ = true;
};

}  // namespace rt

#pragma once

#include "runtime/display/DisplayObject.h"

#include <cstdint>
#include <string>

namespace rt {

enum class TextAlign : std::uint8_t { Left, Centre, Right };

// A box of text in the bundled font. Text takes no pointer input itself.
class TextField : public DisplayObject {
public:
    TextField() = default;

    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }

    [[nodiscard]] double fontSize() const { return fontSize_; }
    void setFontSize(double s) { fontSize_ = s; }
    [[nodiscard]] std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t c) { color_ = c; }
    [[nodiscard]] bool bold() const { return bold_; }
    void setBold(bool b) { bold_ = b; }
    [[nodiscard]] TextAlign align() const { return align_; }
    void setAlign(TextAlign a) { align_ = a; }
    // Whether lines break between words to fit the box's width.
    [[nodiscard]] bool wrap() const { return wrap_; }
    void setWrap(bool w) { wrap_ = w; }

    // The field's box in its own space, from (0, 0).
    [[nodiscard]] double boxWidth() const { return boxWidth_; }
    [[nodiscard]] double boxHeight() const { return boxHeight_; }
    void setBoxSize(double w, double h) { boxWidth_ = w; boxHeight_ = h; }

    [[nodiscard]] Rect contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
    [[nodiscard]] bool contentHit(Point p) const override { return contentBounds().contains(p.x, p.y); }

private:
    std::string text_;
    double fontSize_ = 16;
    std::uint32_t color_ = 0x000000;
    bool bold_ = false;
    TextAlign align_ = TextAlign::Left;
    bool wrap_ = false;
    double boxWidth_ = 100;
    double boxHeight_ = 20;
};

}  // namespace rt

#pragma once

#include "runtime/display/DisplayObject.h"

#include <string>

namespace rt {

// A picture from the colour emoji font (PictureArt), `size` units high and
// centred on the object's origin. Like shapes, a picture takes no pointer
// input itself: a press on its drawn pixels goes to its nearest interactive
// ancestor. Without the emoji font it shows its caption, if it has one, in a
// size x size square that takes the press instead.
class Picture : public DisplayObject {
public:
    static constexpr double kDefaultSize = 48;

    Picture() = default;
    explicit Picture(std::string picture, double size = kDefaultSize, std::string caption = {})
        : picture_(std::move(picture)), size_(size), caption_(std::move(caption)) {}

    [[nodiscard]] const std::string& picture() const { return picture_; }
    void setPicture(std::string p) { picture_ = std::move(p); }
    [[nodiscard]] double size() const { return size_; }
    void setSize(double s) { size_ = s; }
    [[nodiscard]] const std::string& caption() const { return caption_; }
    void setCaption(std::string c) { caption_ = std::move(c); }

    // The picture's box: `size` high, as wide as the font draws it.
    [[nodiscard]] Rect contentBounds() const override;
    [[nodiscard]] bool contentHit(Point local) const override;

private:
    std::string picture_;
    double size_ = kDefaultSize;
    std::string caption_;
};

}  // namespace rt

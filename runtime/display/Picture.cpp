/*
 * Sizes a picture from the font's aspect ratio and picks it by the alpha of its rendered image, or
 * by its whole box while the art is unavailable.
 */
#include "runtime/display/Picture.h"

#include "runtime/text/PictureArt.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {
// Picking looks at the picture drawn one pixel a unit, within these heights.
constexpr double kMinPickPixels = 8;
constexpr double kMaxPickPixels = 256;
}  // namespace

Rect Picture::contentBounds() const {
    // Written as a negation so that a NaN size also gives the empty box.
    if (!(size_ > 0) || !std::isfinite(size_)) return {};
    PictureArt& art = PictureArt::shared();
    const double w = art.available() ? size_ * art.aspect(picture_) : size_;
    return {-w / 2, -size_ / 2, w, size_};
}

bool Picture::contentHit(Point local) const {
    const Rect box = contentBounds();
    if (!box.contains(local.x, local.y)) return false;
    PictureArt& art = PictureArt::shared();
    if (!art.available()) return true;
    // A size of 3 is tested at 8 pixels and one of 1000 at 256; the lookup below uses fractions of
    // the box, so the scales need not match.
    const auto pixels = static_cast<int>(std::lround(std::clamp(size_, kMinPickPixels, kMaxPickPixels)));
    const auto image = art.image(picture_, pixels);
    return image && image->alphaAt((local.x - box.x) / box.width, (local.y - box.y) / box.height) > 0;
}

}  // namespace rt

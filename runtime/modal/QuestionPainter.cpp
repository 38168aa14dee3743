/*
 * Paints a question back to front over pixels that already hold the stage: veil, shadow, card,
 * texts, then each button with its edge, face, picture and label. Positions come from
 * QuestionLayout in design units, and one matrix takes them to pixels. Later fills cover earlier
 * ones, so the order of the calls matters. Text and pictures are each skipped when their source is
 * not available, and the rest is still drawn.
 */
#include "runtime/modal/QuestionPainter.h"

#include "runtime/modal/ModalQuestions.h"
#include "runtime/raster/Rasteriser.h"
#include "runtime/text/PictureArt.h"
#include "runtime/text/Typesetter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace rt {

namespace {

constexpr std::uint32_t kCardColour = 0xFFFFFF;
constexpr std::uint32_t kTitleColour = 0x212121;
constexpr std::uint32_t kMessageColour = 0x455A64;
constexpr std::uint32_t kLabelColour = 0xFFFFFF;
constexpr double kVeilAlpha = 0.55;
constexpr double kCardRadius = 30;
constexpr double kButtonRadius = 26;
constexpr double kPressedDrop = 4;  // a pressed button sinks this far

// The colour darkened to `k` of itself.
std::uint32_t darker(std::uint32_t rgb, double k) {
    // Each channel is scaled and rounded by itself, so 0x1565C0 at 0.6 becomes 0x0D3D73. `k` must
    // stay within 0 to 1, or a channel would spill into its neighbour.
    auto channel = [&](int shift) {
        return static_cast<std::uint32_t>(std::lround(static_cast<double>((rgb >> shift) & 0xFF) * k)) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

Rgba colour(std::uint32_t rgb, double alpha = 1) { return Rgba::fromRgb(rgb, alpha); }

// The text in `box`, centred both ways, at the largest size from `size` down
// to half of it at which it fits.
void drawFitted(Rasteriser& r, const Matrix& toPixels, std::string_view text, double size, bool bold, const Rect& box,
                std::uint32_t rgb) {
    if (text.empty() || box.isEmpty()) return;
    Typesetter& type = Typesetter::shared();
    if (!type.available()) return;
    TextStyle style{size, bold, TextAlign::Centre, true};
    TextExtent extent;
    // A size of 36 is tried at 36, 34 and so on down to 18. If none fits, style and extent keep
    // the last size tried and the text is drawn at that.
    for (double s = size; s >= size / 2; s -= 2) {
        style.fontSize = s;
        extent = type.measure(text, style, box.width);
        if (extent.fitsIn(box.width, box.height)) break;
    }
    const double k = Typesetter::scaleUnder(toPixels);
    // Centred down the box by its lines' height.
    const double dy = std::max(0.0, (box.height - extent.logical.height) / 2 - extent.logical.y);
    const SetText set = type.draw(text, style, box.width, box.height, k, rgb);
    if (!set.image) return;
    // The text image was set at set.scale pixels a unit, so it is shrunk by that factor to design
    // units before toPixels enlarges it again. That way it is drawn with the sharpness of the
    // view.
    const Matrix g = toPixels * Matrix::translation(box.x + set.x, box.y + dy + set.y) *
                     Matrix::scaling(1 / set.scale, 1 / set.scale);
    r.drawImage(set.image->view(), g, 1, true);
}

// The picture centred in `box`, as high as the box.
void drawPicture(Rasteriser& r, const Matrix& toPixels, std::string_view picture, const Rect& box) {
    if (picture.empty() || box.isEmpty()) return;
    PictureArt& art = PictureArt::shared();
    if (!art.available()) return;
    // The image is requested at the height it will have on the view, not in design units, so it
    // needs little resampling.
    const int pixels = PictureArt::pixelHeightUnder(box.height, toPixels);
    if (pixels <= 0) return;
    const auto image = art.image(picture, pixels);
    if (!image || image->height <= 0) return;
    const double h = box.height;
    // The width follows the image's own proportions and may exceed the box; only the height is
    // bound to it.
    const double w = h * static_cast<double>(image->width) / image->height;
    const Point c = box.centre();
    const Matrix g = toPixels * Matrix::translation(c.x - w / 2, c.y - h / 2) *
                     Matrix::scaling(w / image->width, h / image->height);
    r.drawImage(image->view(), g, 1, true);
}

}  // namespace

void QuestionPainter::draw(const PixelBuffer& picture, const ModalQuestions& questions) {
    const Question* q = questions.current();
    if (!q) return;
    // The layout is made from this picture's size, not from the view set in ModalQuestions. The
    // held choice is an index, so it holds at any size.
    draw(picture, *q, QuestionLayout::of(*q, picture.width, picture.height), questions.held());
}

void QuestionPainter::draw(const PixelBuffer& picture, const Question& question, const QuestionLayout& l,
                           std::optional<std::size_t> held) {
    if (picture.empty()) return;
    Rasteriser r(picture);
    const Matrix m = l.toPixels();
    // The stage stays in sight behind the question, dimmed.
    r.fill(Path::rect(l.view), m, colour(0x000000), kVeilAlpha);
    const Rect shadow{l.card.x, l.card.y + 8, l.card.width, l.card.height};
    r.fill(Path::roundRect(shadow, kCardRadius), m, colour(0x000000), 0.3);
    r.fill(Path::roundRect(l.card, kCardRadius), m, colour(kCardColour));
    drawFitted(r, m, question.title, 36, true, l.title, kTitleColour);
    drawFitted(r, m, question.message, 28, false, l.message, kMessageColour);

    // Stops at the shorter of the two lists, since a caller may pass a layout made for another
    // question.
    for (std::size_t i = 0; i < question.choices.size() && i < l.buttons.size(); ++i) {
        const QuestionChoice& choice = question.choices[i];
        // An empty `held` equals no index, so then no button is drawn pressed.
        const bool pressed = held == i;
        Rect face = l.buttons[i];
        // Its edge below, where a raised button shows its side.
        r.fill(Path::roundRect({face.x, face.y + kPressedDrop, face.width, face.height}, kButtonRadius), m,
               colour(darker(choice.colour, 0.6)));
        // The sunken face lands exactly on the edge drawn above, which hides it and makes the
        // button look pushed in. This has to come before the picture and label are placed, as
        // inFace reads the moved face.
        if (pressed) face.y += kPressedDrop;
        r.fill(Path::roundRect(face, kButtonRadius), m, colour(pressed ? darker(choice.colour, 0.85) : choice.colour));
        auto inFace = [&](const Rect& part) { return Rect{face.x + part.x, face.y + part.y, part.width, part.height}; };
        if (!choice.picture.empty() && !l.picture.isEmpty()) {
            // On a white disc, so that any picture stands out from any face.
            const Rect box = inFace(l.picture);
            const Point c = box.centre();
            // For the 92 high picture box the radius is 48 and the picture about 63 high, so a
            // square picture keeps its corners, some 44 from the centre, on the disc.
            const double radius = box.height / 2 + 2;
            r.fill(Path::ellipse(c, radius, radius), m, colour(kCardColour), 0.92);
            drawPicture(r, m, choice.picture, {c.x - box.height * 0.34, c.y - box.height * 0.34, box.height * 0.68,
                                              box.height * 0.68});
        }
        // Without a picture box the label has the whole button and starts at 64; below a picture
        // it starts at 36.
        drawFitted(r, m, choice.label, l.picture.isEmpty() ? 64 : 36, true, inFace(l.label), kLabelColour);
    }
}

}  // namespace rt

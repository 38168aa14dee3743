/*
 * Computes the rectangles of a question in design units from the view's pixel size, and maps
 * pixels back to them for hit tests. Drawing multiplies by `scale`, hit tests divide by it, so
 * both must use a layout of the same view.
 */
#include "runtime/modal/QuestionLayout.h"

#include <algorithm>

namespace rt {

namespace {
constexpr double kCardWidth = 620;
constexpr double kCardHeight = 380;
constexpr double kInset = 24;       // from the card's sides to its text
constexpr double kButtonGap = 36;
constexpr double kButtonWidth = 240;
constexpr double kButtonHeight = 170;
constexpr double kButtonsFromBottom = 28;
}  // namespace

QuestionLayout QuestionLayout::of(const Question& question, double width, double height) {
    QuestionLayout l;
    const bool sized = width > 0 && height > 0;
    // The smaller ratio wins, so the whole design fits: a 1600 x 720 view gives min(2, 1.5) = 1.5,
    // and the view is then about 1067 x 480 units. A size that is not positive falls back to the
    // design size at scale 1.
    l.scale = sized ? std::min(width / kDesignWidth, height / kDesignHeight) : 1;
    l.view = {0, 0, sized ? width / l.scale : kDesignWidth, sized ? height / l.scale : kDesignHeight};
    const Point centre = l.view.centre();
    l.card = {centre.x - kCardWidth / 2, centre.y - kCardHeight / 2, kCardWidth, kCardHeight};
    const double inner = kCardWidth - 2 * kInset;
    l.title = {l.card.x + kInset, l.card.y + 20, inner, 88};
    l.message = {l.card.x + kInset, l.title.bottom() + 2, inner, 44};

    const std::size_t n = question.choices.size();
    if (n == 0) return l;
    const double count = static_cast<double>(n);
    // The text width is 572, so two buttons could take 268 each and are capped at 240, while three
    // shrink to about 167.
    const double w = std::min(kButtonWidth, (inner - (count - 1) * kButtonGap) / count);
    const double row = count * w + (count - 1) * kButtonGap;
    const double top = l.card.bottom() - kButtonsFromBottom - kButtonHeight;
    for (std::size_t i = 0; i < n; ++i)
        l.buttons.push_back({centre.x - row / 2 + static_cast<double>(i) * (w + kButtonGap), top, w, kButtonHeight});
    const bool pictures = std::any_of(question.choices.begin(), question.choices.end(),
                                      [](const QuestionChoice& c) { return !c.picture.empty(); });
    // One picture in the row is enough to move all the labels down, which keeps them level.
    if (pictures) {
        l.picture = {0, 14, w, 92};
        l.label = {0, 108, w, 54};
    } else {
        l.label = {0, 0, w, kButtonHeight};
    }
    return l;
}

std::optional<std::size_t> QuestionLayout::choiceAt(Point pixel) const {
    const Point p{pixel.x / scale, pixel.y / scale};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i].contains(p.x, p.y)) return i;
    return std::nullopt;
}

bool QuestionLayout::onCard(Point pixel) const { return card.contains(pixel.x / scale, pixel.y / scale); }

}  // namespace rt

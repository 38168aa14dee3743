#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/modal/Question.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace rt {

// Where a question's parts lie on a view (a window, a screenshot) of any
// size. The question is designed on the stage's 800 x 480 units and scaled
// with the view, the same on both axes so that text and pictures keep their
// shape, and centred: the card in the middle, well clear of the corners where
// the app's back button and logos stand, its buttons in its lower half.
struct QuestionLayout {
    static constexpr double kDesignWidth = 800;
    static constexpr double kDesignHeight = 480;

    double scale = 1;  // view pixels a design unit
    // In design units, from the view's top-left corner:
    Rect view;          // all of the view
    Rect card;
    Rect title;
    Rect message;
    std::vector<Rect> buttons;  // one a choice, left to right
    // Inside a button, from its top-left corner:
    Rect picture;  // where a choice's picture stands (empty for a row of pictureless choices)
    Rect label;    // where its label stands

    // Lays the question out on a view `width` x `height` pixels.
    [[nodiscard]] static QuestionLayout of(const Question& question, double width, double height);

    // The base transform from design units to the view's pixels.
    [[nodiscard]] Matrix toPixels() const { return Matrix::scaling(scale, scale); }
    // What lies at a point of the view, in its pixels.
    [[nodiscard]] std::optional<std::size_t> choiceAt(Point pixel) const;
    [[nodiscard]] bool onCard(Point pixel) const;
};

}  // namespace rt

#pragma once

#include "runtime/raster/Canvas.h"

#include <cstddef>
#include <optional>

namespace rt {

class ModalQuestions;
struct Question;
struct QuestionLayout;

// Draws a question over a picture of the stage with the runtime's own
// rasteriser, text (Typesetter) and pictures (PictureArt): the stage dimmed
// behind it, a white card, the title and the message fitted to their boxes,
// and a big coloured button a choice, its picture above its label, the
// button under a press drawn pressed. Without the emoji font the buttons
// show their labels alone; without the text font, their pictures.
class QuestionPainter {
public:
    // Draws the question up in `questions`, if any, over all of `picture`
    // (a canvas's pixels or a window's own, in either byte order).
    static void draw(const PixelBuffer& picture, const ModalQuestions& questions);
    static void draw(const PixelBuffer& picture, const Question& question, const QuestionLayout& layout,
                     std::optional<std::size_t> held);
    static void draw(Canvas& picture, const ModalQuestions& questions) { draw(picture.buffer(), questions); }
    static void draw(Canvas& picture, const Question& question, const QuestionLayout& layout,
                     std::optional<std::size_t> held) {
        draw(picture.buffer(), question, layout, held);
    }
};

}  // namespace rt

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// One answer of a question: a big button with its label and, above it, a
// picture a grown-up reads at once.
struct QuestionChoice {
    std::string label;             // "YES!", "12"
    std::string picture;           // an emoji; empty for none
    std::uint32_t colour = 0x1565C0;  // the button's face, 0xRRGGBB
};

// A modal question that the platform puts over the stage: the title as the
// question in large text, the message under it, and a row of choices.
struct Question {
    std::string title;
    std::string message;
    std::vector<QuestionChoice> choices;
    // The choice Enter presses; none: Enter does nothing.
    std::optional<std::size_t> onEnter;
    // The choice the back key (Escape) presses; none: it closes the question.
    std::optional<std::size_t> onBack;
    // Whether a click outside the card closes the question (else it does nothing).
    bool outsideCloses = false;
};

// How a question ended: a choice was made, or it was closed without one.
struct QuestionEnd {
    enum class Kind : std::uint8_t { Chosen, Closed };
    Kind kind = Kind::Closed;
    std::size_t choice = 0;  // Chosen: its index
    std::string label;       // Chosen: its label
    std::uint64_t ticket = 0;  // the question's, as it was asked (ModalQuestions::ask)
};

}  // namespace rt

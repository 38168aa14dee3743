#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/modal/Question.h"
#include "runtime/modal/QuestionLayout.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>

namespace rt {

// The questions the platform puts over the stage (the quit question, the
// grown-up's gate before a web page), one at a time: while one is up it
// takes every press and key, and the app holds the stage still behind it
// (Runtime::runHeldFrame). Questions asked while one is up wait their turn.
//
// A choice is a press and a release on the same button, so the release of
// the tap that brought the question up chooses nothing; Enter and the back
// key press the choices the question names for them. Each question ends
// once, on the frame thread, by a choice or closed, and its end is told
// after it has left: an end that asks another question shows it next. A
// question still up when the host goes away (the run is over) ends untold.
class ModalQuestions {
public:
    using OnEnd = std::function<void(const QuestionEnd& end)>;
    using Ticket = std::uint64_t;

    // Asks `question`; its end goes to `onEnd`. The ticket names it.
    Ticket ask(Question question, OnEnd onEnd);

    [[nodiscard]] bool isUp() const { return !asked_.empty(); }
    // The question up, or null.
    [[nodiscard]] const Question* current() const { return asked_.empty() ? nullptr : &asked_.front().question; }
    // The ticket of the question up, or 0.
    [[nodiscard]] Ticket currentTicket() const { return asked_.empty() ? 0 : asked_.front().ticket; }

    // The view the question is shown on, in pixels, and the stage that input
    // points are given in: a point of the stage is the same point of the view.
    void setView(double width, double height, double stageWidth, double stageHeight);
    // The question up laid out on the view.
    [[nodiscard]] QuestionLayout layout() const;

    // Pointer input at stage points, and keys, for the question up; nothing
    // when none is.
    void press(Point stage);
    void move(Point stage);
    void release(Point stage);
    void enterKey();
    void backKey();
    // Makes the choice of the question up with this label (a script's
    // answer); false when none is up or it has no such choice.
    bool choose(std::string_view label);
    // Makes the choice `index` of the question up if it is the one `ticket`
    // names; false otherwise.
    bool choose(Ticket ticket, std::size_t index);
    // Closes the question up without a choice; false when none is up.
    bool close();

    // The choice under a press not yet released, drawn pressed.
    [[nodiscard]] std::optional<std::size_t> held() const;
    // Changes whenever what the questions show changes.
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

private:
    struct Asked {
        Question question;
        OnEnd onEnd;
        Ticket ticket;
    };
    // Where a press began: on a choice, elsewhere on the card, or outside it.
    struct Press {
        enum class On : std::uint8_t { Choice, Card, Outside };
        On on = On::Outside;
        std::size_t choice = 0;
    };
    [[nodiscard]] Point toView(Point stage) const;
    [[nodiscard]] Press pressAt(Point stage) const;
    void end(QuestionEnd end);

    std::deque<Asked> asked_;
    Ticket next_ = 0;
    std::optional<Press> pressed_;
    bool over_ = false;  // the pointer is over the pressed choice
    std::uint64_t revision_ = 0;
    double viewWidth_ = QuestionLayout::kDesignWidth, viewHeight_ = QuestionLayout::kDesignHeight;
    double stageWidth_ = QuestionLayout::kDesignWidth, stageHeight_ = QuestionLayout::kDesignHeight;
};

}  // namespace rt

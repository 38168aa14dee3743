/*
 * Queues questions and settles them one at a time, in the order asked: input acts on the front one
 * alone. Stage points are mapped into the view, where the layout tells choices, card and outside
 * apart. A press is remembered, tracked by move() and settled by release(). Pointer, keys and
 * direct calls all finish in end(), which tells the asker.
 */
#include "runtime/modal/ModalQuestions.h"

#include <utility>

namespace rt {

ModalQuestions::Ticket ModalQuestions::ask(Question question, OnEnd onEnd) {
    const Ticket ticket = ++next_;
    asked_.push_back({std::move(question), std::move(onEnd), ticket});
    // A question queued behind another changes nothing on show; end() raises the revision when it
    // moves to the front.
    if (asked_.size() == 1) ++revision_;
    return ticket;
}

void ModalQuestions::setView(double width, double height, double stageWidth, double stageHeight) {
    if (width == viewWidth_ && height == viewHeight_ && stageWidth == stageWidth_ && stageHeight == stageHeight_)
        return;
    viewWidth_ = width;
    viewHeight_ = height;
    stageWidth_ = stageWidth;
    stageHeight_ = stageHeight;
    ++revision_;
}

QuestionLayout ModalQuestions::layout() const {
    static const Question none;
    return QuestionLayout::of(asked_.empty() ? none : asked_.front().question, viewWidth_, viewHeight_);
}

Point ModalQuestions::toView(Point stage) const {
    // In a view 1600 wide over an 800 wide stage, x 200 becomes 400. A stage side of 0 gives 0
    // instead of dividing by it.
    return {stageWidth_ > 0 ? stage.x * viewWidth_ / stageWidth_ : 0,
            stageHeight_ > 0 ? stage.y * viewHeight_ / stageHeight_ : 0};
}

ModalQuestions::Press ModalQuestions::pressAt(Point stage) const {
    const QuestionLayout l = layout();
    const Point p = toView(stage);
    if (auto choice = l.choiceAt(p)) return {Press::On::Choice, *choice};
    return {l.onCard(p) ? Press::On::Card : Press::On::Outside, 0};
}

void ModalQuestions::press(Point stage) {
    if (!isUp()) return;
    pressed_ = pressAt(stage);
    over_ = pressed_->on == Press::On::Choice;
    if (over_) ++revision_;
}

void ModalQuestions::move(Point stage) {
    if (!isUp() || !pressed_ || pressed_->on != Press::On::Choice) return;
    const Press now = pressAt(stage);
    // Only the choice first pressed counts: sliding from choice 0 to choice 1 lets go of 0 without
    // holding 1, and sliding back holds 0 again.
    const bool over = now.on == Press::On::Choice && now.choice == pressed_->choice;
    if (over != over_) {
        over_ = over;
        ++revision_;
    }
}

void ModalQuestions::release(Point stage) {
    if (!isUp() || !pressed_) return;
    const Press began = *pressed_;
    const Press now = pressAt(stage);
    pressed_.reset();
    if (over_) ++revision_;
    over_ = false;
    // A press that starts on the card and ends outside it closes nothing.
    if (began.on != now.on) return;
    if (began.on == Press::On::Choice && began.choice == now.choice) {
        const auto& choice = asked_.front().question.choices[began.choice];
        end({QuestionEnd::Kind::Chosen, began.choice, choice.label});
    } else if (began.on == Press::On::Outside && asked_.front().question.outsideCloses) {
        end({});
    }
}

void ModalQuestions::enterKey() {
    if (!isUp()) return;
    if (const auto choice = asked_.front().question.onEnter) choose(asked_.front().ticket, *choice);
}

void ModalQuestions::backKey() {
    if (!isUp()) return;
    // Without a choice for the back key the question closes, even if a press outside would not
    // close it.
    if (const auto choice = asked_.front().question.onBack)
        choose(asked_.front().ticket, *choice);
    else
        close();
}

bool ModalQuestions::choose(std::string_view label) {
    if (!isUp()) return false;
    const auto& choices = asked_.front().question.choices;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].label == label) return choose(asked_.front().ticket, i);
    return false;
}

bool ModalQuestions::choose(Ticket ticket, std::size_t index) {
    // An answer for a question that has ended or still waits is refused, so it cannot settle
    // another one.
    if (!isUp() || asked_.front().ticket != ticket) return false;
    const auto& choices = asked_.front().question.choices;
    if (index >= choices.size()) return false;
    end({QuestionEnd::Kind::Chosen, index, choices[index].label});
    return true;
}

bool ModalQuestions::close() {
    if (!isUp()) return false;
    end({});
    return true;
}

std::optional<std::size_t> ModalQuestions::held() const {
    if (!isUp() || !pressed_ || pressed_->on != Press::On::Choice || !over_) return std::nullopt;
    return pressed_->choice;
}

void ModalQuestions::end(QuestionEnd end) {
    end.ticket = asked_.front().ticket;
    // Taken out before the pop destroys the entry, and called last, so the callback can ask or
    // close again on a settled queue.
    OnEnd onEnd = std::move(asked_.front().onEnd);
    asked_.pop_front();
    pressed_.reset();
    over_ = false;
    ++revision_;
    if (onEnd) onEnd(end);
}

}  // namespace rt

/*
 * Wraps a title, a message and button labels into a Question, queues it with ModalQuestions::ask
 * and turns the QuestionEnd that comes back into a DialogEnd. The answer arrives through the
 * callback, and only while the dialog still exists.
 */
#include "runtime/modal/OverlayDialog.h"

#include "runtime/modal/ModalQuestions.h"

namespace rt {

namespace {
constexpr const char* kLeavePicture = "\U0001F6AA";         // a door
constexpr const char* kStayPicture = "\u25B6\uFE0F";        // a play arrow
constexpr std::uint32_t kLeaveColour = 0xE65100;
constexpr std::uint32_t kStayColour = 0x2E7D32;
constexpr std::uint32_t kOtherColour = 0x1565C0;
}  // namespace

OverlayDialog::~OverlayDialog() { *alive_ = false; }

void OverlayDialog::show(const std::string& title, const std::string& message,
                         const std::vector<std::string>& buttons, Answer answer) {
    Question q;
    q.title = title;
    q.message = message;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QuestionChoice c{buttons[i], {}, kOtherColour};
        // A lone button keeps the plain colour and no picture; of three, the middle one does.
        if (buttons.size() >= 2 && i == 0) c = {buttons[i], kLeavePicture, kLeaveColour};
        if (buttons.size() >= 2 && i + 1 == buttons.size()) c = {buttons[i], kStayPicture, kStayColour};
        q.choices.push_back(std::move(c));
    }
    if (!buttons.empty()) {
        q.onEnter = 0;
        // With a single button onBack stays unset, so the back key closes the question and the
        // caller gets Closed.
        if (buttons.size() >= 2) q.onBack = buttons.size() - 1;
    }
    std::weak_ptr<bool> alive = alive_;
    questions_.ask(std::move(q), [alive, answer = std::move(answer)](const QuestionEnd& end) {
        // The weak pointer expires with the dialog's alive_, so an answer due after that is
        // dropped.
        if (alive.expired() || !answer) return;
        if (end.kind == QuestionEnd::Kind::Chosen)
            answer(DialogEnd{DialogEnd::Kind::Pressed, end.label});
        else
            answer(DialogEnd{DialogEnd::Kind::Closed, {}});
    });
}

}  // namespace rt

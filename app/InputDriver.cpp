/*
 * Routes pointer, back and Enter input to one of two receivers, the question up over the stage or
 * the runtime, choosing anew at each call so that no input is heard by both. Focus is kept back
 * while a question is up, and deliverHeldFocus passes it on later. A close request is only
 * remembered, to be polled through closeWasRequested. The two answer methods work by label or by
 * right and wrong instead of pointer positions, and report a refusal as false with a reason.
 */
#include "app/InputDriver.h"

#include "runtime/modal/ModalQuestions.h"
#include "runtime/modal/UrlGate.h"
#include "runtime/services/HeadlessServices.h"
#include "runtime/services/TracedServices.h"
#include "runtime/services/TracedText.h"

namespace fennimar::app {

namespace {
std::string pointText(rt::Point p) { return rt::traceNumber(p.x) + " " + rt::traceNumber(p.y); }
}  // namespace

bool InputDriver::questionUp() const { return questions_ && questions_->isUp(); }

void InputDriver::pointerMoved(rt::Point stage) {
    if (questionUp())
        questions_->move(stage);
    else
        runtime_.pointerMove(stage.x, stage.y);
}

void InputDriver::pointerPressed(rt::Point stage) {
    runtime_.trace().emit("input", "press " + pointText(stage));
    if (questionUp())
        questions_->press(stage);
    else
        runtime_.pointerPress(stage.x, stage.y);
}

void InputDriver::pointerReleased(rt::Point stage) {
    runtime_.trace().emit("input", "release " + pointText(stage));
    // The receiver is chosen before the release is handed on, so a release that ends the question
    // does not reach the stage as well.
    if (questionUp()) {
        questions_->release(stage);
        runtime_.flush();
    } else {
        runtime_.pointerRelease(stage.x, stage.y);
    }
}

void InputDriver::backKey() {
    runtime_.trace().emit("input", "back");
    if (questionUp()) {
        questions_->backKey();
        runtime_.flush();
        return;
    }
    // The back key's default (leaving the app) is never taken: the app answers
    // the key itself, whether or not a listener suppressed the default.
    (void)runtime_.keyDown(rt::Key::Back);
}

void InputDriver::enterKey() {
    runtime_.trace().emit("input", "enter");
    if (!questionUp()) return;  // the stage takes no Enter
    questions_->enterKey();
    runtime_.flush();
}

void InputDriver::fullScreenKey() {
    if (fullScreen_) fullScreen_();
}

// Only the last change made behind a question is held. Out and then in again leaves true, which
// equals active_ for an app that had the focus, so focusChanged drops it.
void InputDriver::deliverHeldFocus() {
    if (!heldFocus_ || questionUp()) return;
    const bool focused = *heldFocus_;
    heldFocus_.reset();
    focusChanged(focused);
}

void InputDriver::focusChanged(bool focused) {
    if (questionUp()) {
        heldFocus_ = focused;
        return;
    }
    heldFocus_.reset();
    // active_ starts false: a first focus in activates the runtime, while a first focus out does
    // nothing and leaves no trace.
    if (focused == active_) return;
    active_ = focused;
    runtime_.trace().emit("input", focused ? "focus in" : "focus out");
    if (focused)
        runtime_.activate();
    else
        runtime_.deactivate();
}

void InputDriver::closeRequested() {
    if (!close_) runtime_.trace().emit("input", "close");
    close_ = true;
}

bool InputDriver::answer(const std::string& label, std::string* why) {
    auto reason = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    // With questions set, the scripted dialog is not tried, even when no question is up.
    if (questions_) {
        if (!questions_->isUp()) return reason("no dialog is open");
        if (!questions_->choose(label)) return reason("the open dialog has no button " + rt::traceQuoted(label));
        runtime_.flush();
        return true;
    }
    auto* dialog = dynamic_cast<rt::ScriptedDialog*>(&rt::untraced(*runtime_.services().dialog));
    if (!dialog) return reason("the dialogs of this run are not scripted");
    if (!dialog->isOpen()) return reason("no dialog is open");
    if (!dialog->answer(label)) return reason("the open dialog has no button " + rt::traceQuoted(label));
    runtime_.flush();
    return true;
}

bool InputDriver::answerGate(bool right, std::string* why) {
    auto* gate = runtime_.services().urls ? dynamic_cast<rt::UrlGate*>(runtime_.services().urls.get()) : nullptr;
    if (!gate || !gate->isUp()) {
        if (why) *why = "no grown-up's gate is open";
        return false;
    }
    gate->answer(right);
    runtime_.flush();
    return true;
}

}  // namespace fennimar::app

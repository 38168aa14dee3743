/*
 * Passes input from the window or a script on to the runtime. The trace line is written before the
 * call, so it stands ahead of whatever the input sets off. Two flags are kept: active_, which
 * filters repeated focus notices, and close_, which the run loop and the script runner poll.
 */
#include "app/InputDriver.h"

#include "runtime/services/HeadlessServices.h"
#include "runtime/services/TracedServices.h"
#include "runtime/services/TracedText.h"

namespace fennimar::app {

namespace {
std::string pointText(rt::Point p) { return rt::traceNumber(p.x) + " " + rt::traceNumber(p.y); }
}  // namespace

void InputDriver::pointerMoved(rt::Point stage) { runtime_.pointerMove(stage.x, stage.y); }

void InputDriver::pointerPressed(rt::Point stage) {
    runtime_.trace().emit("input", "press " + pointText(stage));
    runtime_.pointerPress(stage.x, stage.y);
}

void InputDriver::pointerReleased(rt::Point stage) {
    runtime_.trace().emit("input", "release " + pointText(stage));
    runtime_.pointerRelease(stage.x, stage.y);
}

void InputDriver::backKey() {
    runtime_.trace().emit("input", "back");
    // The back key's default (leaving the app) is never taken: the app answers
    // the key itself, whether or not a listener suppressed the default.
    (void)runtime_.keyDown(rt::Key::Back);
}

void InputDriver::focusChanged(bool focused) {
    // The state starts as inactive, so a "focus out" before the first "focus in" does nothing.
    if (focused == active_) return;
    active_ = focused;
    runtime_.trace().emit("input", focused ? "focus in" : "focus out");
    if (focused)
        runtime_.activate();
    else
        runtime_.deactivate();
}

void InputDriver::closeRequested() {
    // Further requests leave no second trace line. Nothing is closed here.
    if (!close_) runtime_.trace().emit("input", "close");
    close_ = true;
}

bool InputDriver::answer(const std::string& label, std::string* why) {
    // The tracing layer is taken off first, since the cast has to see the real dialog. It gives
    // null when the dialog is of another kind, such as the SDL one.
    auto* dialog = dynamic_cast<rt::ScriptedDialog*>(&rt::untraced(*runtime_.services().dialog));
    auto reason = [&](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (!dialog) return reason("the dialogs of this run are not scripted");
    if (!dialog->isOpen()) return reason("no dialog is open");
    if (!dialog->answer(label)) return reason("the open dialog has no button " + rt::traceQuoted(label));
    runtime_.flush();
    return true;
}

}  // namespace fennimar::app

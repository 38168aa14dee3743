#pragma once

#include "runtime/core/Runtime.h"
#include "runtime/sdl/InputRouter.h"

#include <string>

namespace fennimar::app {

// Hands input to the runtime, from the window or from a script, and traces it:
//   input press <x> <y>
//   input release <x> <y>
//   input back
//   input focus out|in
//   input close
// Pointer moves are not traced. Focus notices only count when they change
// the app's state: a second "focus out" in a row raises no second deactivate.
class InputDriver final : public rt::sdl::InputHandler {
public:
    explicit InputDriver(rt::Runtime& runtime) : runtime_(runtime) {}

    [[nodiscard]] rt::Runtime& runtime() { return runtime_; }

    void pointerMoved(rt::Point stage) override;
    void pointerPressed(rt::Point stage) override;
    void pointerReleased(rt::Point stage) override;
    void backKey() override;
    void focusChanged(bool focused) override;
    void closeRequested() override;

    [[nodiscard]] bool active() const { return active_; }
    [[nodiscard]] bool closeWasRequested() const { return close_; }

    // Presses a button of the runtime's scripted dialog. False, and the reason,
    // when the dialogs of this run are not scripted, none is open, or it has no
    // such button.
    bool answer(const std::string& label, std::string* why);

private:
    rt::Runtime& runtime_;
    bool active_ = false;
    bool close_ = false;
};

}  // namespace fennimar::app

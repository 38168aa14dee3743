#pragma once

#include "runtime/core/Runtime.h"
#include "runtime/sdl/InputRouter.h"

#include <functional>
#include <optional>
#include <string>

namespace rt {
class ModalQuestions;
}

namespace fennimar::app {

// Hands input to the runtime, from the window or from a script, and traces it:
//   input press <x> <y>
//   input release <x> <y>
//   input back
//   input enter
//   input focus out|in
//   input close
// Pointer moves are not traced. Focus notices only count when they change
// the app's state: a second "focus out" in a row raises no second deactivate.
//
// While a question is up over the stage (`questions`), presses, moves and
// keys go to it and the stage hears none of them; a change of focus waits,
// and reaches the stage when the last question has ended
// (deliverHeldFocus), only if the focus is then other than the app had.
class InputDriver final : public rt::sdl::InputHandler {
public:
    explicit InputDriver(rt::Runtime& runtime, rt::ModalQuestions* questions = nullptr)
        : runtime_(runtime), questions_(questions) {}

    [[nodiscard]] rt::Runtime& runtime() { return runtime_; }

    void pointerMoved(rt::Point stage) override;
    void pointerPressed(rt::Point stage) override;
    void pointerReleased(rt::Point stage) override;
    void backKey() override;
    void enterKey() override;
    void fullScreenKey() override;
    void focusChanged(bool focused) override;
    void closeRequested() override;

    // What F11 does (the window's full screen); nothing without one.
    void onFullScreenKey(std::function<void()> toggle) { fullScreen_ = std::move(toggle); }
    // Hands the stage the focus change that waited behind the questions,
    // once none is up.
    void deliverHeldFocus();

    [[nodiscard]] bool active() const { return active_; }
    [[nodiscard]] bool closeWasRequested() const { return close_; }

    // Presses the button LABEL of the question up over the stage or, without
    // questions, of the runtime's scripted dialog. False, and the reason, when
    // none is open or it has no such button.
    bool answer(const std::string& label, std::string* why);
    // Answers the grown-up's gate up over the stage right or wrong. False, and
    // the reason, when none is up.
    bool answerGate(bool right, std::string* why);

private:
    [[nodiscard]] bool questionUp() const;

    rt::Runtime& runtime_;
    rt::ModalQuestions* questions_;
    std::function<void()> fullScreen_;
    std::optional<bool> heldFocus_;
    bool active_ = false;
    bool close_ = false;
};

}  // namespace fennimar::app

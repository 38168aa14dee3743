#pragma once

#include "runtime/services/Platform.h"

#include <memory>

namespace rt {

class ModalQuestions;

// The native yes/no dialog as a question over the stage (ModalQuestions),
// drawn by the app itself in its own window or picture: the title as the
// question, the message under it, and the buttons in their order, the first
// as the yes (a door: leaving) that Enter presses and the last as the no (a
// play arrow: playing on) that the back key presses. A click outside the
// card does nothing. The end is the label of the button pressed; the dialog
// cannot fail.
class OverlayDialog final : public NativeDialog {
public:
    explicit OverlayDialog(ModalQuestions& questions) : questions_(questions) {}
    ~OverlayDialog() override;
    OverlayDialog(const OverlayDialog&) = delete;
    OverlayDialog& operator=(const OverlayDialog&) = delete;

    [[nodiscard]] bool isSupported() const override { return true; }
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              Answer answer) override;

private:
    ModalQuestions& questions_;
    // Gone with the dialog: an end told after it would go nowhere.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace rt

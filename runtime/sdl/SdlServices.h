#pragma once

#include "runtime/services/Platform.h"

#include <deque>
#include <string>
#include <vector>

struct SDL_Window;

namespace rt {
class Runtime;
}

namespace rt::sdl {

// Whether an address may go to the system browser: http or https, with a
// host, and no spaces or control characters.
[[nodiscard]] bool isWebAddress(const std::string& url);

// Opens web addresses through SDL (never through a shell). Anything but a web
// address is refused.
class SdlUrlOpener final : public UrlOpener {
public:
    bool open(const std::string& url) override;
};

// The native yes/no dialog as SDL's message box, with the given title,
// message and buttons. The box is modal, so it is not put up inside the game
// code that asks for it: the request waits until the frame loop calls
// showPending() between frames, and the label pressed is posted to the
// runtime as a notice. A box closed without a button ends as closed, and one
// that cannot be put up ends as failed, so the asker always hears back.
class SdlDialog final : public NativeDialog {
public:
    explicit SdlDialog(Runtime& runtime, SDL_Window* parent = nullptr) : runtime_(runtime), parent_(parent) {}
    [[nodiscard]] bool isSupported() const override { return true; }
    void show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              Answer answer) override;
    [[nodiscard]] bool hasPending() const { return !pending_.empty(); }
    // Puts up the waiting boxes one after the other; each blocks until answered.
    void showPending();

private:
    struct Request {
        std::string title, message;
        std::vector<std::string> buttons;
        Answer answer;
    };
    Runtime& runtime_;
    SDL_Window* parent_;
    std::deque<Request> pending_;
};

// Keep-awake turns the screen saver off (and back on); quit asks the frame
// loop to end.
class SdlLifecycle final : public Lifecycle {
public:
    void keepAwake(bool on) override;
    void quit() override { quit_ = true; }
    [[nodiscard]] bool quitRequested() const override { return quit_; }

private:
    bool quit_ = false;
};

}  // namespace rt::sdl

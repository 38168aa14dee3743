#pragma once

#include "runtime/services/Platform.h"

#include <string>
#include <vector>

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

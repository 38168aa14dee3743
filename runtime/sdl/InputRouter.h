#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/sdl/StageMapping.h"

#include <cstdint>
#include <optional>

union SDL_Event;

namespace rt::sdl {

// What the window's events mean to the app, in stage coordinates.
class InputHandler {
public:
    virtual ~InputHandler() = default;
    virtual void pointerMoved(Point stage) = 0;
    virtual void pointerPressed(Point stage) = 0;
    virtual void pointerReleased(Point stage) = 0;
    // Escape, Backspace or the Android back key.
    virtual void backKey() = 0;
    // Enter (Return or the keypad's).
    virtual void enterKey() = 0;
    // F11: full screen on or off.
    virtual void fullScreenKey() = 0;
    // The app gained or lost the focus (or went to or came from the background).
    virtual void focusChanged(bool focused) = 0;
    // The window was closed or the system asked the app to end.
    virtual void closeRequested() = 0;
};

// Turns SDL events into stage input. Mouse and touch both drive the one
// pointer: the left button, and the first finger down until it is lifted
// (other fingers are ignored); the mouse events SDL makes up from touch are
// ignored, so a tap is one press. The window's size changes follow its
// resize events.
class InputRouter {
public:
    explicit InputRouter(StageMapping mapping = {}) : mapping_(mapping) {}

    [[nodiscard]] const StageMapping& mapping() const { return mapping_; }
    void setWindowSize(double width, double height) {
        mapping_.windowWidth = width;
        mapping_.windowHeight = height;
    }
    void setStageSize(double width, double height) {
        mapping_.stageWidth = width;
        mapping_.stageHeight = height;
    }

    // Handles one event; false when it meant nothing to the app.
    bool handle(const SDL_Event& event, InputHandler& handler);

private:
    StageMapping mapping_;
    std::optional<std::int64_t> finger_;
};

// Hands every waiting event of the window system to the router.
void pumpEvents(InputRouter& router, InputHandler& handler);

}  // namespace rt::sdl

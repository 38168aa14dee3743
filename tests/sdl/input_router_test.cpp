// Window events to stage input: the stage stretched over the window on each
// axis, touch as one pointer, the back keys, focus and close.
#include "runtime/sdl/InputRouter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt::sdl {
namespace {

// Feeds hand-made SDL events to an InputRouter and compares the stage calls that come out, kept in
// order as lines of text. The events go straight to handle, so no window is opened. Expected
// points lie on a stage of 800 by 480: a window x is multiplied by 800 and divided by the window's
// width, and y likewise with 480 and the height. A router remembers the window size and the finger
// that is down, so each table row starts with a new one.
class Recorder final : public InputHandler {
public:
    void pointerMoved(Point p) override { add("move", p); }
    void pointerPressed(Point p) override { add("press", p); }
    void pointerReleased(Point p) override { add("release", p); }
    void backKey() override { log.push_back("back"); }
    void enterKey() override { log.push_back("enter"); }
    void fullScreenKey() override { log.push_back("full screen"); }
    void focusChanged(bool focused) override { log.push_back(focused ? "focus in" : "focus out"); }
    void closeRequested() override { log.push_back("close"); }
    std::vector<std::string> log;

private:
    void add(const char* what, Point p) {
        char buf[64];
        // One decimal is enough to tell the points apart and hides tiny rounding differences.
        // snprintf cuts a text too long for the buffer instead of running over it.
        std::snprintf(buf, sizeof buf, "%s %.1f %.1f", what, p.x, p.y);
        log.emplace_back(buf);
    }
};

// A `which` of 0 stands for an ordinary mouse; the touch test passes SDL_TOUCH_MOUSEID to mark an
// event that SDL made from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}

// x and y are fractions of the window from 0 to 1, not pixels as in the mouse events.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL sends further key-down events while a key is held and marks them with a repeat that is not
// zero.
SDL_Event key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// For a size change data1 and data2 are the new width and height; the focus and close events leave
// them at 0.
SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

struct MappingCase {
    const char* what;
    int windowWidth, windowHeight;
    SDL_Event event;
    const char* expected;
};

TEST(InputRouter, MapsMouseAndTouchToTheStageUnderAStretchedWindow) {
    // Each axis has its own factor. At 1000 by 480, x 500 becomes 500 * 800 / 1000 = 400 and y 100
    // stays. A touch at 0.25 is 0.25 * 800 = 200 whatever the window's width.
    const MappingCase cases[] = {
        {"window at stage size", 800, 480, mouseButton(SDL_MOUSEBUTTONDOWN, 400, 240), "press 400.0 240.0"},
        {"window twice as large", 1600, 960, mouseButton(SDL_MOUSEBUTTONDOWN, 800, 480), "press 400.0 240.0"},
        {"wider only: x shrinks, y stays", 1000, 480, mouseButton(SDL_MOUSEBUTTONUP, 500, 100), "release 400.0 100.0"},
        {"taller only: y shrinks, x stays", 800, 960, mouseMotion(200, 900), "move 200.0 450.0"},
        {"small window: both grow", 400, 240, mouseMotion(399, 239), "move 798.0 478.0"},
        {"touch is in window fractions", 1000, 600, finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f), "press 200.0 240.0"},
    };
    for (const auto& c : cases) {
        InputRouter router;
        router.setWindowSize(c.windowWidth, c.windowHeight);
        Recorder rec;
        EXPECT_TRUE(router.handle(c.event, rec)) << c.what;
        // One event gives exactly one call; stopping here also protects the access to log[0].
        ASSERT_EQ(rec.log.size(), 1u) << c.what;
        EXPECT_EQ(rec.log[0], c.expected) << c.what;
    }
}

TEST(InputRouter, FollowsTheWindowWhenItIsResized) {
    InputRouter router;
    Recorder rec;
    // The size comes from the event this time, without setWindowSize. At 1600 by 480 x is halved,
    // so the right edge lands on 800.
    router.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1600, 480), rec);
    router.handle(mouseMotion(1600, 480), rec);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"move 800.0 480.0"}));
}

TEST(InputRouter, TouchDrivesOnePointerAndItsMouseCopiesAreIgnored) {
    InputRouter router;
    Recorder rec;
    router.handle(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f), rec);
    // SDL's mouse copy of the touch, a second finger and its moves change nothing.
    EXPECT_FALSE(router.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 240, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), rec));
    // Without this filter a single touch would reach the stage twice, once as a finger and once as
    // a mouse.
    EXPECT_FALSE(router.handle(mouseMotion(10, 10, SDL_TOUCH_MOUSEID), rec));
    EXPECT_FALSE(router.handle(finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f), rec));
    EXPECT_FALSE(router.handle(finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f), rec));
    // The second finger never held the pointer, so lifting it must not release what the first one
    // pressed.
    EXPECT_FALSE(router.handle(finger(SDL_FINGERUP, 2, 0.2f, 0.2f), rec));
    router.handle(finger(SDL_FINGERMOTION, 1, 0.75f, 0.5f), rec);
    // The release is reported where the finger lifts: 0.75 * 800 = 600 and 0.25 * 480 = 120.
    router.handle(finger(SDL_FINGERUP, 1, 0.75f, 0.25f), rec);
    // The next finger down is the pointer again.
    router.handle(finger(SDL_FINGERDOWN, 2, 0.0f, 0.0f), rec);
    EXPECT_EQ(rec.log, (std::vector<std::string>{"press 400.0 240.0", "move 600.0 240.0", "release 600.0 120.0",
                                                 "press 0.0 0.0"}));
}

TEST(InputRouter, OnlyTheLeftButtonPresses) {
    InputRouter router;
    Recorder rec;
    EXPECT_FALSE(router.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), rec));
    // A release is refused like a press; let through, it could end a drag made with the left
    // button.
    EXPECT_FALSE(router.handle(mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_MIDDLE), rec));
    EXPECT_TRUE(rec.log.empty());
}

TEST(InputRouter, BackKeysFocusAndClose) {
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<std::string> expected;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event foreground{};
    foreground.type = SDL_APP_DIDENTERFOREGROUND;
    // Several sources share one call: window focus and the app's move to or from the background
    // both become focusChanged, and a closed window and SDL_QUIT both become closeRequested.
    const Case cases[] = {
        {"escape", key(SDLK_ESCAPE), {"back"}},
        {"backspace", key(SDLK_BACKSPACE), {"back"}},
        {"android back", key(SDLK_AC_BACK), {"back"}},
        {"a held key repeats nothing", key(SDLK_ESCAPE, 1), {}},
        {"return", key(SDLK_RETURN), {"enter"}},
        {"the keypad's enter", key(SDLK_KP_ENTER), {"enter"}},
        {"a held enter repeats nothing", key(SDLK_RETURN, 1), {}},
        {"F11", key(SDLK_F11), {"full screen"}},
        {"other keys mean nothing", key(SDLK_SPACE), {}},
        {"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), {"focus out"}},
        {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), {"focus in"}},
        {"to the background", background, {"focus out"}},
        {"back from the background", foreground, {"focus in"}},
        {"window closed", windowEvent(SDL_WINDOWEVENT_CLOSE), {"close"}},
        {"quit", quit, {"close"}},
    };
    for (const auto& c : cases) {
        InputRouter router;
        Recorder rec;
        router.handle(c.event, rec);
        EXPECT_EQ(rec.log, c.expected) << c.what;
    }
}

}  // namespace
}  // namespace rt::sdl

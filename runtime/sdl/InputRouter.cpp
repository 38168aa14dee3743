/*
 * An SDL event becomes at most one call on the InputHandler, or a new window size in the mapping;
 * pointer positions are converted to stage coordinates on the way. What lasts between events is
 * that mapping and the id of the finger driving the pointer. The result of handle tells whether
 * the event was used; pumpEvents ignores it and drains the queue in order.
 */
#include "runtime/sdl/InputRouter.h"

#include <SDL.h>

namespace rt::sdl {

namespace {
bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }
bool isEnterKey(SDL_Keycode key) { return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_RETURN2; }
}  // namespace

bool InputRouter::handle(const SDL_Event& event, InputHandler& handler) {
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        handler.closeRequested();
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        handler.focusChanged(false);
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        handler.focusChanged(true);
        return true;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // One resize can bring both events; storing the same size twice changes nothing.
            setWindowSize(event.window.data1, event.window.data2);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            handler.focusChanged(true);
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            handler.focusChanged(false);
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            handler.closeRequested();
            return true;
        default:
            return false;
        }
    case SDL_KEYDOWN:
        // A held key sends further key-down events marked as repeats; dropping them means that
        // holding F11 calls fullScreenKey once.
        if (event.key.repeat != 0) return false;
        if (isBackKey(event.key.keysym.sym)) {
            handler.backKey();
        } else if (isEnterKey(event.key.keysym.sym)) {
            handler.enterKey();
        } else if (event.key.keysym.sym == SDLK_F11) {
            handler.fullScreenKey();
        } else {
            return false;
        }
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
        handler.pointerMoved(mapping_.fromWindow(event.motion.x, event.motion.y));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
        const Point p = mapping_.fromWindow(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            handler.pointerPressed(p);
        else
            handler.pointerReleased(p);
        return true;
    }
    case SDL_FINGERDOWN:
        if (finger_) return false;
        finger_ = event.tfinger.fingerId;
        // SDL gives finger positions as fractions of the window, not in pixels as for the mouse.
        handler.pointerPressed(mapping_.fromNormalised(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        // An empty finger_ equals no id, so motion without a tracked finger is dropped too.
        if (finger_ != event.tfinger.fingerId) return false;
        handler.pointerMoved(mapping_.fromNormalised(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERUP:
        if (finger_ != event.tfinger.fingerId) return false;
        // The next finger to go down takes over the pointer. One already resting on the screen
        // stays ignored until it is lifted and put down again.
        finger_.reset();
        handler.pointerReleased(mapping_.fromNormalised(event.tfinger.x, event.tfinger.y));
        return true;
    default:
        return false;
    }
}

void pumpEvents(InputRouter& router, InputHandler& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) router.handle(event, handler);
}

}  // namespace rt::sdl

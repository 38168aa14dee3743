#pragma once

#include "frame/common/Screen.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"
#include "runtime/events/Event.h"

#include <string_view>

namespace fennimar {

// What the two games' pause overlays have in common: a frozen picture of the
// level (the document puts the snapshot at its bottom) under the hand
// `bighand`, which follows the pointer and takes no input, and the game's
// buttons. It lies above the level container, so while it shows no press
// reaches the level. A game's overlay says which pointer event its buttons
// answer and handles it in onTap.
class PauseOverlay : public rt::MovieClip, public Screen {
public:
    ~PauseOverlay() override = default;

    // Hides the system pointer if the game's overlay does; attaches a tap and
    // a frame listener, each only if absent.
    void init() override;
    // Detaches both listeners; the pointer is left as it is.
    void remove() override;

protected:
    // symbol: the overlay's clip; tapType: the event its buttons answer;
    // hidesPointer: whether init hides the system pointer.
    PauseOverlay(std::string_view symbol, rt::EventType tapType, bool hidesPointer);

    virtual void onTap(rt::Event& event) = 0;

private:
    void onFrame();

    rt::EventType tapType_;
    bool hidesPointer_;
    rt::ListenerId tapId_ = 0;
    rt::ListenerId frameId_ = 0;
};

}  // namespace fennimar

#pragma once

#include "frame/common/Screen.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

namespace fennimar {

// The gardening game's pause overlay: a frozen picture of the level (the
// document puts the snapshot at its bottom) under the hand `bighand`, the
// play button `btnPlay` and the logo `circleLogo`. It lies above the level
// container, so while it shows no press reaches the level.
class PauseScreen_Kelvarn : public rt::MovieClip, public Screen {
public:
    PauseScreen_Kelvarn();
    ~PauseScreen_Kelvarn() override = default;

    // Attaches a click and a frame listener, each only if absent; the system
    // pointer is left as it is.
    void init() override;
    // Detaches both listeners.
    void remove() override;

private:
    void onClick(rt::Event& event);
    void onFrame();

    rt::ListenerId clickId_ = 0;
    rt::ListenerId frameId_ = 0;
};

}  // namespace fennimar

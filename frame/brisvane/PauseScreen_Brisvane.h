#pragma once

#include "frame/common/Screen.h"
#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

namespace fennimar {

// The tomato game's pause overlay: a frozen picture of the level (the
// document puts the snapshot at its bottom) under the hand `bighand`, the
// play button `btnPlay` and the logo `circleLogo`. It lies above the level
// container, so while it shows no press reaches the level.
class PauseScreen_Brisvane : public rt::MovieClip, public Screen {
public:
    PauseScreen_Brisvane();
    ~PauseScreen_Brisvane() override = default;

    // Hides the system pointer; attaches a press and a frame listener, each
    // only if absent.
    void init() override;
    // Detaches both listeners; the pointer stays hidden.
    void remove() override;

private:
    void onPress(rt::Event& event);
    void onFrame();

    rt::ListenerId pressId_ = 0;
    rt::ListenerId frameId_ = 0;
};

}  // namespace fennimar

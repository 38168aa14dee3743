#pragma once

#include "frame/common/PauseOverlay.h"

namespace fennimar {

// The tomato game's pause overlay (see PauseOverlay): the hand `bighand`, the
// play button `btnPlay` and the logo `circleLogo` over the level's picture.
// It hides the system pointer (which stays hidden after remove) and answers
// presses.
class PauseScreen_Brisvane : public PauseOverlay {
public:
    PauseScreen_Brisvane();
    ~PauseScreen_Brisvane() override = default;

private:
    // A press on btnPlay while paused: detaches the listeners, resumes and
    // plays the click.
    void onTap(rt::Event& event) override;
};

}  // namespace fennimar

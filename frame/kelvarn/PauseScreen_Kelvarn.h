#pragma once

#include "frame/common/PauseOverlay.h"

namespace fennimar {

// The gardening game's pause overlay (see PauseOverlay): the hand `bighand`,
// the play button `btnPlay` and the element `dellamoor` over the level's
// picture. It answers clicks and leaves the system pointer as it is.
class PauseScreen_Kelvarn : public PauseOverlay {
public:
    PauseScreen_Kelvarn();
    ~PauseScreen_Kelvarn() override = default;

private:
    // A click on `dellamoor` asks for more games; on btnPlay while paused it
    // resumes.
    void onTap(rt::Event& event) override;
};

}  // namespace fennimar

#pragma once

#include <string>

namespace rt {
class DisplayObject;
}

namespace fennimar {

// What a loaded game may ask of the shell that holds it. A game reaches its
// host only through its display parent, and only when that parent is a clip
// that offers these calls; otherwise the call is skipped.
class GameHost {
public:
    virtual ~GameHost() = default;

    // An interstitial advertisement at a level end or before the first level.
    virtual void showPopup() = 0;
    // Whether a reward video can be shown now.
    [[nodiscard]] virtual bool isRewardAvailable() = 0;
    // Pauses the game and plays a reward video.
    virtual void getFree() = 0;
    // Unloads the game and shows the picker.
    virtual void backBtn_Press() = 0;
    // An analytics screen view named after the game's report.
    virtual void trackScreen(const std::string& name) = 0;
};

// The host of `obj` found `levels` display parents up: that ancestor when it
// is a clip offering the host calls, else null.
[[nodiscard]] GameHost* hostAbove(const rt::DisplayObject& obj, int levels);

}  // namespace fennimar

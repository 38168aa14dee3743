#pragma once

#include "runtime/display/MovieClip.h"

#include <functional>
#include <string>
#include <string_view>

namespace fennimar {

// A music or effects switch on a screen (instance `soundBn` or
// `soundBnEffects`). It holds no state of its own: it shows the game-wide
// flag it is given (frame 1 sound on, frame 2 sound off) and applies it when
// it is built, and a click on its "off" child or its "on" child turns the
// sound off (volume 0, the sounds keep running) or on again.
class SoundSwitch : public rt::MovieClip {
public:
    // Sets the channel's volume in percent through the game's sound controller.
    using VolumeSetter = std::function<void(int percent)>;

    SoundSwitch(std::string_view symbolName, bool& offFlag, int onPercent, VolumeSetter setVolume,
                std::string offChild, std::string onChild);

    [[nodiscard]] bool isOff() const { return offFlag_; }

private:
    void onClick(rt::Event& event);
    void switchOff();
    void switchOn();

    bool& offFlag_;
    int onPercent_;
    VolumeSetter setVolume_;
    std::string offChild_;
    std::string onChild_;
    rt::ListenerId clickId_ = 0;
};

// The step of each of a switch's two frames: stop there and stay a button.
void registerSoundSwitchScripts(rt::ClassSpace& classes, const std::string& symbol);

}  // namespace fennimar

/*
 * Turns one sound channel off and on from a clickable clip whose frame shows the state. The flag
 * belongs to the caller and is held by reference, so it must outlive the switch. The constructor
 * runs the same switchOff or switchOn as a click does, which brings frame, volume and flag into
 * step from the start.
 */
#include "frame/common/SoundSwitch.h"

#include "frame/common/ScreenSupport.h"
#include "runtime/timeline/ClassSpace.h"

namespace fennimar {

SoundSwitch::SoundSwitch(std::string_view symbolName, bool& offFlag, int onPercent, VolumeSetter setVolume,
                         std::string offChild, std::string onChild)
    : rt::MovieClip(symbolName),
      offFlag_(offFlag),
      onPercent_(onPercent),
      setVolume_(std::move(setVolume)),
      offChild_(std::move(offChild)),
      onChild_(std::move(onChild)) {
    if (clickId_ == 0) clickId_ = addEventListener(rt::EventType::Click, [this](rt::Event& e) { onClick(e); });
    setButtonMode(true);
    if (offFlag_)
        switchOff();
    else
        switchOn();
}

void SoundSwitch::onClick(rt::Event& event) {
    const auto name = targetName(event);
    // A click aimed at an element with neither name changes nothing.
    if (name == offChild_)
        switchOff();
    else if (name == onChild_)
        switchOn();
}

void SoundSwitch::switchOff() {
    gotoAndStop(2);
    if (setVolume_) setVolume_(0);
    offFlag_ = true;
}

void SoundSwitch::switchOn() {
    gotoAndStop(1);
    if (setVolume_) setVolume_(onPercent_);
    offFlag_ = false;
}

void registerSoundSwitchScripts(rt::ClassSpace& classes, const std::string& symbol) {
    for (int frame : {1, 2}) {
        classes.registerScript(symbol, frame, [](rt::MovieClip& clip) {
            clip.stop();
            clip.setButtonMode(true);
        });
    }
}

}  // namespace fennimar

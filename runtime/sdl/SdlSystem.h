#pragma once

#include <memory>
#include <string>

namespace rt::sdl {

// SDL and its image library, set up for the app's life.
//
// With video, SDL's video and event subsystems start and the app's hints are
// set (the Android back key trapped, landscape only, no synthetic touch from
// the mouse, the screen saver left to keep-awake). Without video (headless
// runs) no window system is touched and no audio device is opened; image
// files still work. Audio is opened by the sound mixer, on its own thread.
// One at a time.
class SdlSystem {
public:
    static std::unique_ptr<SdlSystem> start(bool video, std::string* error);
    ~SdlSystem();
    SdlSystem(const SdlSystem&) = delete;
    SdlSystem& operator=(const SdlSystem&) = delete;

    [[nodiscard]] bool hasVideo() const { return video_; }

private:
    explicit SdlSystem(bool video) : video_(video) {}
    bool video_;
};

// A monotonic clock in seconds, and a pause that lets the processor idle.
[[nodiscard]] double clockSeconds();
void sleepSeconds(double seconds);

}  // namespace rt::sdl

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

// While it lives, SDL starts no session bus for the app where none is
// running. SDL connects to the session bus whenever it starts; with none
// named in the environment and none at its usual place
// ($XDG_RUNTIME_DIR/bus), the bus library would start one, on X11 by
// running dbus-launch (a child process, and a bus daemon left behind when
// the app ends). So the bus is then named as one that cannot be reached,
// for as long as this lives: SDL's one try fails at once and it gives up the
// bus (it needs none: the screen saver is kept off through X11). A bus that
// is there is used as always. The variable is set in the process's
// environment, so this is made before any thread starts, and kept until
// SdlSystem::start has returned; programs the app starts later (the
// browser) get the environment as it was.
class SessionBusLeftAlone {
public:
    SessionBusLeftAlone();
    ~SessionBusLeftAlone();
    SessionBusLeftAlone(const SessionBusLeftAlone&) = delete;
    SessionBusLeftAlone& operator=(const SessionBusLeftAlone&) = delete;

    // Whether a session bus is there to talk to.
    [[nodiscard]] static bool busRunning();

private:
    bool set_ = false;
};

// A monotonic clock in seconds, and a pause that lets the processor idle.
[[nodiscard]] double clockSeconds();
void sleepSeconds(double seconds);

}  // namespace rt::sdl

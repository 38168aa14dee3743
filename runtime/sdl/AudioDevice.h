#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

namespace rt::sdl {

// The audio device SDL_mixer plays on, as it came out of opening it.
struct AudioDevice {
    bool open = false;
    std::uint32_t id = 0;  // SDL's id of the device, 0 when it cannot be told
    int rate = 0;
    std::uint16_t format = 0;  // an SDL_AudioFormat
    int channels = 0;
    std::string error;  // why there is none
};

// Opens the device. Runs on the sound mixer's own thread, off the frame
// thread's path; a stop asked for meanwhile ends it as soon as it can, with
// no device left open.
using AudioOpener = std::function<AudioDevice(std::stop_token)>;

// SDL's audio subsystem and SDL_mixer's device: the first driver that starts
// and opens, at 44.1 kHz, 16 bits, one channel (SDL plays it on both
// speakers). Nothing the app plays is panned, and a sound is held in the
// device's format, so one channel keeps every tone in half the memory of
// two: 10 MB less for the tomato game's library. SDL keeps its error text per
// thread, so the reason comes back as text. The ALSA library's own complaints
// (no card, no default device) are silenced while it tries.
[[nodiscard]] AudioDevice openAudioDevice(std::stop_token stop);

// Closes what an opener opened.
void closeAudioDevice();

// SDL's audio thread stopped while nothing plays. SDL keeps the thread of an
// open device waking for every buffer (about 43 times a second at the
// mixer's 1024 samples), paused or not, feeding silence. Parked, it waits on
// the device's lock, which the frame thread holds, and does not wake at all;
// the sound system plays silence meanwhile. Let go, it goes on mixing from
// the next buffer. The lock may be taken again by the holder (SDL_mixer's
// own calls take it on the frame thread), so the mixer may be used while
// parked, but nothing it plays is heard before it is let go, and the device
// cannot be closed while parked (closing waits for the thread).
class AudioThreadPark {
public:
    explicit AudioThreadPark(std::uint32_t device = 0) : device_(device) {}
    ~AudioThreadPark() {
        if (!forGood_) letGo();
    }
    AudioThreadPark(const AudioThreadPark&) = delete;
    AudioThreadPark& operator=(const AudioThreadPark&) = delete;

    void park();
    void letGo();
    [[nodiscard]] bool parked() const { return parked_; }
    // Parks the thread for the rest of the process: going away does not let
    // it go (for a device left to the process's end).
    void parkForGood() {
        park();
        forGood_ = true;
    }

private:
    std::uint32_t device_;
    bool parked_ = false;
    bool forGood_ = false;
};

// At the app's end the audio device may be left open for the process's end
// to close: closing it waits for SDL's audio thread to play out its last
// buffer and two more (about 70 ms). Until then SDL's owner leaves SDL's
// audio up.
void leaveAudioDeviceToProcessEnd();
[[nodiscard]] bool audioDeviceLeftToProcessEnd();

// An opener at work on a thread of its own.
//
// Going away asks the opener to stop and waits for it, closing the device if
// it opened one, but at most kGiveUpAfter seconds: a sound server that takes
// the connection and never answers holds SDL's audio start for half a minute,
// and closing the app must not wait for that. An opener given up on is left
// to end by itself and close what it opened; until it has,
// anyGivenUpStillRunning() tells SDL's owner to leave SDL up (quitting SDL
// under it is not safe), which at the app's end means leaving the process to
// end around it.
class AudioDeviceOpening {
public:
    static constexpr double kGiveUpAfter = 0.3;

    explicit AudioDeviceOpening(AudioOpener opener);
    ~AudioDeviceOpening();
    AudioDeviceOpening(const AudioDeviceOpening&) = delete;
    AudioDeviceOpening& operator=(const AudioDeviceOpening&) = delete;

    // Whether the opener has ended (its device can be taken without waiting).
    [[nodiscard]] bool done() const;
    // The opener's device, waiting for it if need be; the caller closes it
    // with closeAudioDevice(). Once.
    [[nodiscard]] AudioDevice take();
    // Gives the opener up at once: going away then does not wait for it (at
    // the app's end, when the process goes with it).
    void giveUpAtOnce() { giveUpAfter_ = 0; }

    [[nodiscard]] static bool anyGivenUpStillRunning();

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
    std::jthread thread_;
    bool taken_ = false;
    double giveUpAfter_ = kGiveUpAfter;
};

}  // namespace rt::sdl

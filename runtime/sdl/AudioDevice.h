#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>

namespace rt::sdl {

// The audio device SDL_mixer plays on, as it came out of opening it.
struct AudioDevice {
    bool open = false;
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
// and opens, at 44.1 kHz, 16 bits, stereo. SDL keeps its error text per
// thread, so the reason comes back as text. The ALSA library's own complaints
// (no card, no default device) are silenced while it tries.
[[nodiscard]] AudioDevice openAudioDevice(std::stop_token stop);

// Closes what an opener opened.
void closeAudioDevice();

}  // namespace rt::sdl

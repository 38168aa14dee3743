#pragma once

#include "runtime/timeline/ClassSpace.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace rt::sdl {

// A sound to check and how messages name where it was defined
// ("content/brisvane/sounds.json").
struct SoundToCheck {
    std::string definedIn;
    SoundDef sound;
};

// The content tests' check of sound files (the movie validator decodes
// nothing: it refuses only a file that is missing): decodes the file of each
// sound that has one as the app does (SDL_mixer, one channel, 16 bits) at
// each of the device rates, and gives a line for every file that is missing
// or does not decode, or decodes to no samples (some decoders do that, with
// no error, at some rates), naming the sound, the file and the rate:
//
//   content/demo/demo.json: sound "door": file "demo/sounds/door.ogg" does not decode at 22050 Hz: ...
//
// Opens SDL's audio itself, one rate after the other, so no other mixer may
// be open meanwhile; it needs an audio driver (the dummy one will do).
[[nodiscard]] std::vector<std::string> checkSoundFiles(std::span<const SoundToCheck> sounds,
                                                       const std::filesystem::path& contentDir,
                                                       std::span<const int> rates);

}  // namespace rt::sdl

/*
 * Collects problems as text lines in two passes: one over the disk, then one that reopens the
 * mixer at each rate and loads every present file again. A failure adds a line and the check goes
 * on, except that without SDL audio it returns early with what the first pass found.
 */
#include "runtime/sdl/SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <system_error>

namespace rt::sdl {

std::vector<std::string> checkSoundFiles(std::span<const SoundToCheck> sounds, const std::filesystem::path& contentDir,
                                         std::span<const int> rates) {
    std::vector<std::string> problems;
    auto name = [](const SoundToCheck& s) {
        return s.definedIn + ": sound \"" + s.sound.name + "\": file \"" + s.sound.file + "\"";
    };
    // Kept apart from the decoding so that a missing file is reported once, not once per rate, and
    // even when audio can't start.
    for (const auto& s : sounds) {
        std::error_code ec;
        if (!s.sound.file.empty() && !std::filesystem::is_regular_file(contentDir / s.sound.file, ec))
            problems.push_back(name(s) + " is missing");
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problems.push_back(std::string("no audio to decode with: ") + SDL_GetError());
        return problems;
    }
    for (const int rate : rates) {
        if (Mix_OpenAudio(rate, AUDIO_S16SYS, 1, 1024) != 0) {
            problems.push_back("no audio device at " + std::to_string(rate) + " Hz: " + Mix_GetError());
            continue;
        }
        for (const auto& s : sounds) {
            const std::filesystem::path path = contentDir / s.sound.file;
            std::error_code ec;
            // An absent file already has its line from the first pass.
            if (s.sound.file.empty() || !std::filesystem::is_regular_file(path, ec)) continue;
            // Loading converts the samples to the open device's format, which is why the rate is
            // the outer loop.
            Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
            const std::string at = " does not decode at " + std::to_string(rate) + " Hz: ";
            if (!chunk)
                problems.push_back(name(s) + at + Mix_GetError());
            else if (chunk->alen == 0)
                problems.push_back(name(s) + at + "no samples");
            if (chunk) Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return problems;
}

}  // namespace rt::sdl

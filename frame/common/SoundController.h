#pragma once

#include "frame/common/CustomSound.h"

#include <span>
#include <vector>

namespace fennimar {

// One row of a game's sound table: the library sound, its volume factor and
// whether it loops.
struct SoundRow {
    const char* librarySound;
    double factor;
    bool loops;
};

// What both games' sound controllers share: a table of musics and a table of
// effects, each a CustomSound, built once; at most one current music; base
// volumes in percent (60 until first set). Muting is a volume of 0 while the
// sounds go on playing.
class SoundController {
public:
    virtual ~SoundController() = default;
    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;

    // Makes `id` the current music: another one stops, the same one that
    // still plays goes on, a stopped one starts again from its beginning.
    void playMusic(int id);
    // Stops the current music, whatever id it is given.
    void stopMusic(int id);
    void stopCurrentMusic();
    void stopAllMusics();
    void playSound(int id);
    void stopSound(int id);
    // Stops the effect last passed to playSound.
    void stopCurrentSound();
    // Stops every effect; the music goes on.
    void stopAllSoundEffects();
    // Percent, clamped to 0..100; re-levels the current music.
    void setMusicVolume(int percent);
    // Percent, below 0 counts as 0; re-levels every effect holding a channel.
    void setSoundVolume(int percent);

    [[nodiscard]] std::span<CustomSound> musics() { return musics_; }
    [[nodiscard]] std::span<CustomSound> sounds() { return sounds_; }
    // The base volumes, 1 being full.
    [[nodiscard]] double musicVolume() const { return musicVolume_; }
    [[nodiscard]] double soundVolume() const { return soundVolume_; }
    [[nodiscard]] int currentMusicIndex() const { return currentMusicIndex_; }
    [[nodiscard]] int currentSoundIndex() const { return currentSoundIndex_; }

protected:
    SoundController(std::span<const SoundRow> musicRows, std::span<const SoundRow> effectRows);

private:
    [[nodiscard]] CustomSound* music(int id);
    [[nodiscard]] CustomSound* effect(int id);

    std::vector<CustomSound> musics_;
    std::vector<CustomSound> sounds_;
    double musicVolume_ = 0.6;
    double soundVolume_ = 0.6;
    int currentMusicIndex_ = -1;
    int currentSoundIndex_ = -1;
};

}  // namespace fennimar

/*
 * Plays a game's music and effects from two tables built once in the constructor, where the index
 * of a row is the id that callers pass. At most one music is current: playMusic stops the old one
 * before it starts the next, while starting an effect stops no other. The base volumes are
 * fractions handed to each new play call, and the setters also re-level what is already sounding.
 */
#include "frame/common/SoundController.h"

#include "runtime/core/Runtime.h"

#include <algorithm>
#include <string>

namespace fennimar {

namespace {
CustomSound makeSound(const SoundRow& row) {
    CustomSound sound(row.librarySound);
    sound.setCustomVolume(row.factor);
    sound.setLoop(row.loops);
    return sound;
}

void traceVolume(const char* which, int percent) {
    if (auto* runtime = rt::Runtime::current()) runtime->trace().emit("volume", std::string(which) + " " + std::to_string(percent));
}
}  // namespace

SoundController::SoundController(std::span<const SoundRow> musicRows, std::span<const SoundRow> effectRows) {
    musics_.reserve(musicRows.size());
    for (const auto& row : musicRows) musics_.push_back(makeSound(row));
    sounds_.reserve(effectRows.size());
    for (const auto& row : effectRows) sounds_.push_back(makeSound(row));
}

CustomSound* SoundController::music(int id) {
    // The start value -1 fails here, so the functions that pass currentMusicIndex_ need no check
    // of their own.
    if (id < 0 || static_cast<std::size_t>(id) >= musics_.size()) return nullptr;
    return &musics_[static_cast<std::size_t>(id)];
}

CustomSound* SoundController::effect(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= sounds_.size()) return nullptr;
    return &sounds_[static_cast<std::size_t>(id)];
}

void SoundController::playMusic(int id) {
    auto* next = music(id);
    if (!next) return;
    if (currentMusicIndex_ != -1 && currentMusicIndex_ != id) {
        if (auto* old = music(currentMusicIndex_)) old->stopSound();
    }
    // Skipped for the current music, which leaves a playing one alone and a stopped one to the
    // attempt below.
    if (currentMusicIndex_ != id) next->playSound(musicVolume_);
    // Stopped earlier while current, cut by the runtime-wide stop, or refused
    // a channel just now: one more attempt.
    if (!next->isPlaying()) next->playSound(musicVolume_);
    currentMusicIndex_ = id;
}

void SoundController::stopMusic(int /*id*/) { stopCurrentMusic(); }

void SoundController::stopCurrentMusic() {
    // currentMusicIndex_ stays as it is, so playMusic with the same id takes the restart path.
    if (auto* current = music(currentMusicIndex_)) current->stopSound();
}

void SoundController::stopAllMusics() {
    for (auto& m : musics_) m.stopSound();
}

void SoundController::playSound(int id) {
    auto* sound = effect(id);
    if (!sound) return;
    currentSoundIndex_ = id;
    sound->playSound(soundVolume_);
}

void SoundController::stopSound(int id) {
    if (auto* sound = effect(id)) sound->stopSound();
}

void SoundController::stopCurrentSound() {
    if (auto* sound = effect(currentSoundIndex_)) sound->stopSound();
}

void SoundController::stopAllSoundEffects() {
    for (auto& s : sounds_) s.stopSound();
}

void SoundController::setMusicVolume(int percent) {
    percent = std::clamp(percent, 0, 100);
    // 40 percent is kept as 0.4; playSound takes this fraction, setVolume the percent.
    musicVolume_ = percent / 100.0;
    traceVolume("music", percent);
    if (auto* current = music(currentMusicIndex_)) current->setVolume(percent);
}

void SoundController::setSoundVolume(int percent) {
    // No upper limit, unlike the music: 150 becomes 1.5.
    percent = std::max(percent, 0);
    soundVolume_ = percent / 100.0;
    traceVolume("effects", percent);
    for (auto& s : sounds_) s.setVolume(percent);
}

}  // namespace fennimar

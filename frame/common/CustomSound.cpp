#include "frame/common/CustomSound.h"

#include "runtime/core/Runtime.h"

namespace fennimar {

namespace {
rt::SoundMixer* currentMixer() {
    auto* runtime = rt::Runtime::current();
    return runtime ? &runtime->sound() : nullptr;
}
}  // namespace

CustomSound::CustomSound(std::string librarySound) : librarySound_(std::move(librarySound)) {}

rt::SoundMixer* CustomSound::mixer() const {
    auto* runtime = rt::Runtime::current();
    if (!runtime) return nullptr;
    // A handle means something only to the mixer that issued it: a sound kept
    // across runtimes (the controller outlives an unloaded game) must not stop
    // or re-level another runtime's sound.
    auto played = playedOn_.lock();
    if (!played || played != runtime->stagePtr()) return nullptr;
    return &runtime->sound();
}

bool CustomSound::isPlaying() const {
    if (channel_ == rt::kNoChannel) return false;
    auto* m = mixer();
    return m && m->isPlaying(channel_);
}

void CustomSound::playSound(double baseVolume) {
    volume_ = baseVolume * customVolumeMax_;
    if (channel_ != rt::kNoChannel) {
        // A loop that still plays goes on where it is, at the level it had.
        if (isLooping_ && isPlaying()) return;
        stopSound();
    }
    auto* runtime = rt::Runtime::current();
    auto* m = currentMixer();
    if (!runtime || !m) return;
    channel_ = m->play(librarySound_, isLooping_ ? kLoopRepeats : 1, volume_);
    playedOn_ = runtime->stagePtr();
}

void CustomSound::stopSound() {
    if (channel_ == rt::kNoChannel) return;
    if (auto* m = mixer()) m->stop(channel_);
    channel_ = rt::kNoChannel;
    playedOn_.reset();
}

void CustomSound::setVolume(double percent) {
    if (channel_ == rt::kNoChannel) return;
    volume_ = percent * customVolumeMax_ / 100.0;
    if (auto* m = mixer(); m && m->isPlaying(channel_)) m->setVolume(channel_, volume_);
}

}  // namespace fennimar

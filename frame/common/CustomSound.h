#pragma once

#include "runtime/services/SoundMixer.h"

#include <memory>
#include <string>

namespace rt {
class Stage;
}

namespace fennimar {

// One sound of the game movie's library with its own playback channel, loop
// flag and volume factor. A loop is a long run of repeats; a looping sound
// that still plays is never started a second time, a one-shot sound starts
// over from its beginning.
class CustomSound {
public:
    // A loop is this many repeats in a row.
    static constexpr int kLoopRepeats = 9999;

    explicit CustomSound(std::string librarySound);

    void setCustomVolume(double factor = 1) { customVolumeMax_ = factor; }
    void setLoop(bool loop) { isLooping_ = loop; }

    // Starts or restarts the sound at `baseVolume` (1 is full) times its factor.
    void playSound(double baseVolume);
    // Stops the channel and forgets it; nothing without one.
    void stopSound();
    // Only while the sound holds a channel: its level becomes
    // percent x factor / 100 at once.
    void setVolume(double percent);

    // Whether the sound holds a channel that the mixer still plays. A channel
    // cut by the runtime-wide stop of all sounds, or one that ran out, no
    // longer counts.
    [[nodiscard]] bool isPlaying() const;
    // The channel of the current play, kept after the sound ends by itself
    // until the next play or stop; rt::kNoChannel before the first play.
    [[nodiscard]] rt::ChannelHandle channel() const { return channel_; }

    [[nodiscard]] const std::string& librarySound() const { return librarySound_; }
    [[nodiscard]] bool isLooping() const { return isLooping_; }
    [[nodiscard]] double customVolumeMax() const { return customVolumeMax_; }
    // The sound's own level (base x factor at the last play, or as last set).
    [[nodiscard]] double volume() const { return volume_; }

private:
    // The mixer of the runtime the channel was started on, or null when that
    // runtime is gone or is not the current one.
    [[nodiscard]] rt::SoundMixer* mixer() const;

    std::string librarySound_;
    bool isLooping_ = false;
    double customVolumeMax_ = 1;
    double volume_ = 1;
    rt::ChannelHandle channel_ = rt::kNoChannel;
    std::weak_ptr<rt::Stage> playedOn_;  // identifies the runtime of channel_
};

}  // namespace fennimar

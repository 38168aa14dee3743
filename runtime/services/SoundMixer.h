#pragma once

#include <cstdint>
#include <string>

namespace rt {

// A playing (or finished) sound. Handles are never reused: stopping or
// re-levelling the handle of a sound that has ended touches nothing else.
using ChannelHandle = std::uint64_t;
inline constexpr ChannelHandle kNoChannel = 0;

// Plays the sounds of the class space's sound library by name.
class SoundMixer {
public:
    virtual ~SoundMixer() = default;
    // Plays `repeats` times in a row (at least once) at `volume` (1 is full;
    // higher levels are clamped by the mixer). kNoChannel when it cannot play.
    virtual ChannelHandle play(const std::string& sound, int repeats, double volume) = 0;
    virtual void stop(ChannelHandle channel) = 0;
    virtual void setVolume(ChannelHandle channel, double volume) = 0;
    [[nodiscard]] virtual bool isPlaying(ChannelHandle channel) const = 0;
    // Seconds played since the start (0 for an ended or unknown handle).
    [[nodiscard]] virtual double position(ChannelHandle channel) const = 0;
    // Stops every sound the runtime plays.
    virtual void stopAll() = 0;
    // Moves the mixer's clock on (headless mixers end sounds by it).
    virtual void advance(double /*seconds*/) {}
};

}  // namespace rt

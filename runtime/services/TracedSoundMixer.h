#pragma once

#include "runtime/core/Trace.h"
#include "runtime/services/SoundMixer.h"

#include <map>
#include <memory>
#include <string>

namespace rt {

// Wraps any mixer and writes what the app asks of it to the trace:
//   sound play <name> <volume> <repeats>
//   sound failed <name>              (the mixer gave no channel)
//   sound stop <name>
//   sound volume <name> <volume>
//   sound stopall
// Stops and volume changes are traced for every handle this mixer gave out
// until it is stopped (by itself or by stopAll), whether or not its sound has
// ended by then, so the trace depends on the calls alone.
class TracedSoundMixer final : public SoundMixer {
public:
    TracedSoundMixer(std::unique_ptr<SoundMixer> inner, Trace& trace);

    [[nodiscard]] SoundMixer& inner() { return *inner_; }

    ChannelHandle play(const std::string& sound, int repeats, double volume) override;
    void stop(ChannelHandle channel) override;
    void setVolume(ChannelHandle channel, double volume) override;
    [[nodiscard]] bool isPlaying(ChannelHandle channel) const override { return inner_->isPlaying(channel); }
    [[nodiscard]] double position(ChannelHandle channel) const override { return inner_->position(channel); }
    void stopAll() override;
    void advance(double seconds) override { inner_->advance(seconds); }

private:
    void forgetEnded();

    std::unique_ptr<SoundMixer> inner_;
    Trace& trace_;
    std::map<ChannelHandle, std::string> names_;
};

}  // namespace rt

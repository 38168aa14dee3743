/*
 * Forwards sound calls to the wrapped mixer and traces them by sound name. Later calls carry only
 * a handle, so play() stores the name under it in names_, where stop() and setVolume() look it up;
 * a handle without a name is still forwarded, but writes no line.
 */
#include "runtime/services/TracedSoundMixer.h"

#include "runtime/services/TracedText.h"

#include <algorithm>

namespace rt {

namespace {
// Names of ended sounds are kept for late stops and volume changes, up to this
// many handles; beyond it the ended ones are forgotten.
constexpr std::size_t kKeptNames = 512;
}  // namespace

TracedSoundMixer::TracedSoundMixer(std::unique_ptr<SoundMixer> inner, Trace& trace)
    : inner_(std::move(inner)), trace_(trace) {}

ChannelHandle TracedSoundMixer::play(const std::string& sound, int repeats, double volume) {
    // The mixer is asked first, because its answer decides between a "play" and a "failed" line.
    const ChannelHandle h = inner_->play(sound, repeats, volume);
    if (h == kNoChannel) {
        trace_.emit("sound", "failed " + sound);
        return h;
    }
    // The trace shows at least one play, as the mixer's contract has it: repeats of 0 or -3 are
    // written as 1.
    trace_.emit("sound", "play " + sound + " " + traceNumber(volume) + " " + std::to_string(std::max(1, repeats)));
    // A soft limit: sounds still playing are kept, so with 512 of them active the map grows past
    // it.
    if (names_.size() >= kKeptNames) forgetEnded();
    names_[h] = sound;
    return h;
}

void TracedSoundMixer::stop(ChannelHandle channel) {
    if (auto it = names_.find(channel); it != names_.end()) {
        trace_.emit("sound", "stop " + it->second);
        // With the name gone, a second stop of the same handle adds no line.
        names_.erase(it);
    }
    inner_->stop(channel);
}

void TracedSoundMixer::setVolume(ChannelHandle channel, double volume) {
    if (auto it = names_.find(channel); it != names_.end())
        trace_.emit("sound", "volume " + it->second + " " + traceNumber(volume));
    inner_->setVolume(channel, volume);
}

void TracedSoundMixer::stopAll() {
    trace_.emit("sound", "stopall");
    names_.clear();
    inner_->stopAll();
}

void TracedSoundMixer::forgetEnded() {
    std::erase_if(names_, [this](const auto& entry) { return !inner_->isPlaying(entry.first); });
}

}  // namespace rt

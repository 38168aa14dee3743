#pragma once

#include "runtime/services/SoundMixer.h"
#include "runtime/timeline/ClassSpace.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace rt::sdl {

// Plays the library's sounds through SDL_mixer.
//
// A sound is its movie's file (relative to the content folder) or, when it
// has none, its stand-in tone rendered once into memory. Repeats map to the
// mixer's loops (repeats - 1; the 9999 of a music runs for hours). Volumes are clamped to
// [0, 1] here, at the mixer; the callers keep their own levels.
//
// Handles are never reused. Each handle remembers its mixer channel and which
// play on that channel it was; the mixer's "channel finished" notices (from the
// audio thread) count the ends per channel, so a handle whose sound has ended
// is dead even after its channel was given to another sound, and stopping or
// re-levelling it touches nothing. Only one SDL mixer may be open at a time.
class SdlSoundMixer final : public SoundMixer {
public:
    // Opens the audio device; null (and the reason) when there is none.
    static std::unique_ptr<SdlSoundMixer> open(const ClassSpace& library, std::filesystem::path contentDir,
                                               std::string* error);
    ~SdlSoundMixer() override;
    SdlSoundMixer(const SdlSoundMixer&) = delete;
    SdlSoundMixer& operator=(const SdlSoundMixer&) = delete;

    ChannelHandle play(const std::string& sound, int repeats, double volume) override;
    void stop(ChannelHandle channel) override;
    void setVolume(ChannelHandle channel, double volume) override;
    [[nodiscard]] bool isPlaying(ChannelHandle channel) const override;
    [[nodiscard]] double position(ChannelHandle channel) const override;
    void stopAll() override;
    // Takes in the tones rendered since the last frame, and starts rendering
    // those of sounds that movies loaded since, on a worker thread.
    void advance(double seconds) override;
    // Waits until every tone of the library so far is rendered (for tests).
    void finishPreparing();
    // Whether the sound is ready to play with nothing left to render or load.
    [[nodiscard]] bool ready(const std::string& sound) const { return clips_.contains(sound); }

    // The mixer channel a playing handle uses, or -1.
    [[nodiscard]] int channelOf(ChannelHandle channel) const;
    // The mixer's volume (0..128) on a channel.
    [[nodiscard]] int mixerVolume(int mixerChannel) const;
    [[nodiscard]] int sampleRate() const { return rate_; }
    // Seconds of one pass of a sound (0 when it cannot be played).
    [[nodiscard]] double lengthOf(const std::string& sound);

    static constexpr int kMaxChannels = 256;

private:
    struct Voice {
        int channel;
        std::uint64_t play;      // the number of this play on its channel
        std::uint64_t startMs;
    };
    struct Clip {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> samples;  // the tone's bytes (the chunk points into them)
    };

    using RenderedTones = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
    std::size_t soundsSeen_ = 0;             // sounds of the library already looked at
    std::future<RenderedTones> rendering_;   // tones being rendered on a worker

    SdlSoundMixer() = default;
    void prepareNewSounds();
    void takeRendered();
    void attachTone(Clip& clip, std::vector<std::uint8_t> bytes) const;
    [[nodiscard]] bool live(const Voice& v) const;
    const Voice* voice(ChannelHandle channel) const;
    Mix_Chunk* chunkFor(const std::string& sound);
    Mix_Chunk* renderTone(const ToneDef& tone, Clip& clip) const;
    int freeChannel();
    void forgetEnded();

    const ClassSpace* library_ = nullptr;
    std::filesystem::path contentDir_;
    int rate_ = 0;
    std::uint16_t format_ = 0;
    int deviceChannels_ = 0;
    int channels_ = 0;
    ChannelHandle next_ = 0;
    std::map<std::string, Clip> clips_;
    std::map<ChannelHandle, Voice> voices_;
    std::vector<std::uint64_t> plays_;  // plays started per channel
};

}  // namespace rt::sdl

#pragma once

#include "runtime/sdl/AudioDevice.h"
#include "runtime/services/HeadlessServices.h"
#include "runtime/services/SoundMixer.h"
#include "runtime/timeline/ClassSpace.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace rt::sdl {

// Plays the library's sounds through SDL_mixer.
//
// A sound is its movie's file (relative to the content folder) or, when it
// has none, its stand-in tone rendered once into memory. A file is decoded
// on a worker thread the first time it is played, and the play starts at the
// frame that takes it in; it stays decoded for later plays. A streamed file
// (music) is never held decoded: it is read as it plays, on SDL_mixer's one
// music stream, so at most one plays at a time and a second takes the
// first one's place. A file that is missing or does not decode (or decodes
// to nothing) plays its sound's tone instead, and says so once. Repeats map
// to the mixer's loops (repeats - 1; the 9999 of a music runs for hours).
// Volumes are clamped to [0, 1] here, at the mixer; the callers keep their
// own levels.
//
// Handles are never reused. Each handle remembers its mixer channel and which
// play on that channel it was; the mixer's "channel finished" notices (from the
// audio thread) count the ends per channel, so a handle whose sound has ended
// is dead even after its channel was given to another sound, and stopping or
// re-levelling it touches nothing. Only one SDL mixer may be open at a time.
//
// The device opens on a thread of its own, so the first frames never wait
// for it; the frame thread takes it in at the first advance() after it is
// open. Until then, and for good when no device opens, sounds play silently
// on a stand-in that keeps their time (a sound ends after its length times
// its repeats), so what the game asked for stays as it was asked: handles,
// volumes, stops. When the device opens, every sound still going that loops
// (more than one repeat) starts on it from the beginning at its current
// volume, as does a single play asked for at most kLateStart seconds before;
// their tones are rendered first, on the worker, and they start at the
// frame that takes them in. Older single plays are not played late, out of
// what they went with, and run out silently. Going away while the device is
// still opening asks the opener to stop and waits for it a little
// (AudioDeviceOpening), closing whatever it opened.
//
// While nothing plays, SDL's audio thread is parked (AudioThreadPark): an
// idle app wakes for no buffer of silence. The first play lets it go.
class SdlSoundMixer final : public SoundMixer {
public:
    enum class Device { Opening, Open, None };
    // Told on the frame thread, once, why no device opened.
    using NoDevice = std::function<void(const std::string& why)>;

    // Starts opening the audio device and returns at once.
    static std::unique_ptr<SdlSoundMixer> start(const ClassSpace& library, std::filesystem::path contentDir,
                                                NoDevice noDevice = {}, AudioOpener opener = openAudioDevice);
    ~SdlSoundMixer() override;
    SdlSoundMixer(const SdlSoundMixer&) = delete;
    SdlSoundMixer& operator=(const SdlSoundMixer&) = delete;

    ChannelHandle play(const std::string& sound, int repeats, double volume) override;
    void stop(ChannelHandle channel) override;
    void setVolume(ChannelHandle channel, double volume) override;
    [[nodiscard]] bool isPlaying(ChannelHandle channel) const override;
    [[nodiscard]] double position(ChannelHandle channel) const override;
    void stopAll() override;
    // Moves the silent sounds' time on; takes the device in once it is open;
    // takes in the tones rendered since the last frame, starts the sounds
    // that wait for them, and starts rendering those of sounds that movies
    // loaded since, on a worker thread.
    void advance(double seconds) override;
    // Waits until every tone of the library so far is rendered, and every
    // file asked for is decoded (for tests).
    void finishPreparing();
    [[nodiscard]] Device device() const { return device_; }
    // Waits until the opening has ended and takes its device in, as advance()
    // does when it has (for tests); whether a device is open.
    bool awaitDevice();
    // At the app's end: going away then stops every sound but leaves the
    // device, its thread parked, for the process's end to close, and an
    // opening still under way is given up at once, so the app's end waits
    // for neither.
    void endWithProcess() { endWithProcess_ = true; }
    // Whether SDL's audio thread is parked now, for nothing plays.
    [[nodiscard]] bool audioThreadParked() const { return park_ && park_->parked(); }

    // Whether the sound is ready to play with nothing left to render or load.
    [[nodiscard]] bool ready(const std::string& sound) const { return clips_.contains(sound); }

    // The mixer channel a playing handle uses, or -1 (also while it plays
    // silently, and on the music stream).
    [[nodiscard]] int channelOf(ChannelHandle channel) const;
    // Whether the handle plays on the music stream.
    [[nodiscard]] bool streams(ChannelHandle channel) const;
    // Whether the sound plays its tone because its file could not be played.
    [[nodiscard]] bool fellBack(const std::string& sound) const { return fellBack_.contains(sound); }
    // Bytes of decoded sound held in memory (tones and decoded files).
    [[nodiscard]] std::size_t decodedBytes() const;
    // The mixer's volume (0..128) on a channel.
    [[nodiscard]] int mixerVolume(int mixerChannel) const;
    [[nodiscard]] int sampleRate() const { return rate_; }
    // Seconds of one pass of a sound held decoded (0 when it cannot be
    // played, and for a streamed one).
    [[nodiscard]] double lengthOf(const std::string& sound);

    static constexpr int kMaxChannels = 256;
    // How late a single play may start when the device opens after it was asked for.
    static constexpr double kLateStart = 0.15;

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

    // A sound asked for while there was no device: it keeps time on the stand-in.
    struct Silent {
        ChannelHandle standIn;
        std::string sound;
        int repeats;
        bool forDevice = false;  // starts on the device once its tone is rendered
    };

    // A file decoded on a worker: its chunk, or why it has none and its
    // tone's bytes in its place.
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;
        std::vector<std::uint8_t> tone;
    };
    // The music stream's play.
    struct Stream {
        ChannelHandle handle = kNoChannel;
        _Mix_Music* music = nullptr;
        std::uint64_t startMs = 0;
    };

    using RenderedTones = std::vector<std::pair<std::string, std::vector<std::uint8_t>>>;
    std::size_t soundsSeen_ = 0;             // sounds of the library already looked at
    std::future<RenderedTones> rendering_;   // tones being rendered on a worker
    std::map<std::string, std::future<Decoded>> decoding_;  // files being decoded on workers

    SdlSoundMixer(const ClassSpace& library, std::filesystem::path contentDir, NoDevice noDevice);
    // Decodes a file of the content folder into the device's format (on a
    // worker: it touches no state of the mixer); `why` says why there is no
    // file when it is empty.
    static Decoded decode(const std::filesystem::path& contentDir, const std::string& file, const std::string& why,
                          const ToneDef& tone, int rate, std::uint16_t format, int channels);
    void takeDevice(AudioDevice device);
    void chooseWaitingSounds();
    void startWaitingSounds();
    void renderOnWorker(const std::vector<std::string>& names);
    ChannelHandle playOnDevice(const std::string& sound, int repeats, double volume, ChannelHandle handle);
    void prepareNewSounds();
    // Whether the sound's tone is still to come from the worker (which it is
    // sent to now if its movie has just come).
    bool toneOnWorker(const std::string& sound);
    // Whether the sound's file is still being decoded (which starts now if
    // it has not).
    bool fileOnWorker(const std::string& sound);
    [[nodiscard]] bool waitsForWorker(const std::string& sound) const;
    // The sound's definition when it plays streamed from its file (it has
    // one, and has not fallen back to its tone); else null.
    [[nodiscard]] const SoundDef* streamed(const std::string& sound) const;
    void takeRendered();
    void takeDecoded(bool wait);
    void attachDecoded(const std::string& sound, Decoded decoded);
    ChannelHandle playStream(const SoundDef& def, int repeats, double volume, ChannelHandle handle);
    void stopStream();
    [[nodiscard]] bool streamLive(ChannelHandle channel) const;
    // The sound's file in the content folder, or empty with the reason.
    [[nodiscard]] static std::string fileOf(const SoundDef& def, std::string* why);
    // Its music opened for streaming, or null with the reason.
    [[nodiscard]] _Mix_Music* openStream(const SoundDef& def, std::string* why) const;
    void attachTone(Clip& clip, std::vector<std::uint8_t> bytes) const;
    [[nodiscard]] bool live(const Voice& v) const;
    const Voice* voice(ChannelHandle channel) const;
    Mix_Chunk* chunkFor(const std::string& sound);
    Mix_Chunk* renderTone(const ToneDef& tone, Clip& clip) const;
    int freeChannel();
    void forgetEnded();
    void parkWhileQuiet();

    const ClassSpace* library_ = nullptr;
    std::filesystem::path contentDir_;
    NoDevice noDevice_;
    Device device_ = Device::Opening;
    std::unique_ptr<AudioDeviceOpening> opening_;  // until the device is taken in
    std::optional<AudioThreadPark> park_;         // once the device is taken in
    bool endWithProcess_ = false;
    HeadlessSoundMixer standIn_;
    std::map<ChannelHandle, Silent> silent_;
    int rate_ = 0;
    std::uint16_t format_ = 0;
    int deviceChannels_ = 0;
    int channels_ = 0;
    ChannelHandle next_ = 0;
    std::map<std::string, Clip> clips_;
    std::map<ChannelHandle, Voice> voices_;
    std::vector<std::uint64_t> plays_;  // plays started per channel
    Stream stream_;
    std::set<std::string, std::less<>> fellBack_;
};

}  // namespace rt::sdl

// The SDL mixer under the dummy audio driver, and the stand-in tones.
#include "runtime/sdl/SdlSoundMixer.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/ToneSynth.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace rt::sdl {
namespace {

// Checks the tones made from lists of notes, and the SDL mixer that plays tones and files on SDL's
// dummy device. A library of sounds is filled, a mixer is started on it, and play hands back a
// handle at once. Preparing a sound happens off the calling thread, so tests call finishPreparing
// to wait for it and advance to put the waiting sound on a channel. Sounds on the device run in
// real time and are waited for with sleeps; sounds without a device run on the seconds given to
// advance.
ToneDef tone(std::vector<double> notes, double noteSeconds, ToneDef::Wave wave = ToneDef::Wave::Sine,
             double gain = 0.5) {
    ToneDef t;
    t.wave = wave;
    t.notes = std::move(notes);
    t.noteSeconds = noteSeconds;
    t.gain = gain;
    return t;
}

TEST(ToneSynth, EveryNoteStartsAndEndsInSilenceAndPeaksAtTheGain) {
    constexpr int rate = 44100;
    for (const auto wave : {ToneDef::Wave::Sine, ToneDef::Wave::Square, ToneDef::Wave::Triangle, ToneDef::Wave::Saw,
                            ToneDef::Wave::Noise}) {
        // Four notes of 0.1 s at 44100 samples a second are 4410 samples each, 17640 in all. The
        // third, at 0 Hz, is a rest.
        const ToneDef t = tone({440, 660, 0, 880}, 0.1, wave, 0.4);
        const auto s = synthesiseTone(t, rate);
        const std::size_t note = 4410;
        ASSERT_EQ(s.size(), 4 * note) << static_cast<int>(wave);
        float peak = 0;
        for (const float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, 0.4f + 1e-6f);
        // The lower bound shows that something sounds; the upper one alone would also pass for
        // pure silence.
        EXPECT_GT(peak, 0.1f);
        for (std::size_t n = 0; n < 4; ++n) {
            // The note's edges ramp: no jump at a note change or at a loop's seam.
            EXPECT_NEAR(s[n * note], 0, 1e-6) << "note " << n;
            // The last sample of a note and the first of the next are both near zero, so notes
            // join without a click.
            EXPECT_NEAR(s[n * note + note - 1], 0, 1e-6) << "note " << n;
            // Two samples in, the ramp has hardly begun. A square wave without one would already
            // stand at the full 0.4.
            EXPECT_LT(std::abs(s[n * note + 2]), 0.02) << "note " << n;
        }
        // The rest is silent.
        EXPECT_TRUE(std::all_of(s.begin() + 2 * note, s.begin() + 3 * note, [](float v) { return v == 0; }));
    }
}

TEST(ToneSynth, CutsDownDefinitionsItCannotPlay) {
    struct Case {
        const char* what;
        ToneDef tone;
        std::size_t samples;
        bool silent;
    };
    // Sizes are at 8000 samples a second. A note of 0.1 s gives 800 samples even if it cannot
    // sound, such as one above 4000 Hz. The 99 s note is cut to 10 s, 80000 samples, and 400 notes
    // of 1 s are cut to 60 s, 480000 samples.
    const Case cases[] = {
        {"no notes", tone({}, 0.2), 0, true},
        {"notes of no length", tone({440}, 0), 0, true},
        {"above half the rate", tone({30000}, 0.1), 800, true},
        {"negative and not-a-number notes", tone({-5, std::nan("")}, 0.1), 1600, true},
        {"a note longer than 10 s", tone({440}, 99), 80000, false},
        {"more than a minute in all", tone(std::vector<double>(400, 440), 1), 480000, false},
        {"gain above 1 plays at 1", tone({440}, 0.1, ToneDef::Wave::Sine, 7), 800, false},
    };
    for (const auto& c : cases) {
        const auto s = synthesiseTone(c.tone, 8000);
        EXPECT_EQ(s.size(), c.samples) << c.what;
        float peak = 0;
        for (const float v : s) peak = std::max(peak, std::abs(v));
        EXPECT_LE(peak, 1.0f) << c.what;
        // Silent means samples of exactly zero, not just quiet ones.
        EXPECT_EQ(peak == 0, c.silent) << c.what;
    }
}

TEST(ToneSynth, StandInsDifferFromSoundToSound) {
    const auto a = standInTone("click"), b = standInTone("tune"), c = standInTone("click");
    EXPECT_EQ(a.notes, c.notes);
    EXPECT_NE(a.notes, b.notes);
    EXPECT_FALSE(synthesiseTone(a, 22050).empty());
}

// SDL without video, on the dummy audio driver: it plays at its real pace and
// nobody hears it.
class DummyAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string why;
        // The driver's name must be in the environment before this, as SDL reads it when it starts
        // audio.
        system_ = SdlSystem::start(false, &why);
        ASSERT_TRUE(system_) << why;
    }
    void TearDown() override {
        // The mixer goes first, since it still needs SDL to close its device.
        mixer_.reset();
        system_.reset();
    }

    std::unique_ptr<SdlSystem> system_;
    // Declared before the mixer so that it outlives it: the mixer keeps looking sounds up here,
    // including those added after it started.
    ClassSpace library_;
    std::unique_ptr<SdlSoundMixer> mixer_;
};

class SoundMixerTest : public DummyAudioTest {
protected:
    void SetUp() override {
        DummyAudioTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the mixer would be started without SDL.
        if (HasFatalFailure()) return;
        // The lengths matter to the tests: "blip" is over in 0.02 s, while "hum" has two notes of
        // 0.25 s and takes 0.5 s.
        library_.addSound({"blip", "", tone({880}, 0.02), "test"});
        library_.addSound({"hum", "", tone({220, 330}, 0.25), "test"});
        library_.addSound({"quiet", "", {}, "test"});  // no notes: a stand-in
        library_.addSound({"gone", "sounds/none.wav", {}, "test"});
        library_.addSound({"outside", "../secret.wav", {}, "test"});
        std::string why;
        mixer_ = SdlSoundMixer::start(library_, FENNIMAR_TEST_DATA_DIR, [&](const std::string& w) { why = w; });
        // Until the device has opened a play gets no channel, and the tests of this fixture look
        // at channels.
        ASSERT_TRUE(mixer_->awaitDevice()) << why;
        mixer_->finishPreparing();  // as the app's tones are, by a sound's first play
    }
    // Waits (in real time: the dummy device plays at its real pace) until the sound ends.
    bool waitForEnd(ChannelHandle h, int maxMs = 3000) {
        // Looks every 5 ms, up to 600 times by default. A sound still running after that makes the
        // function return false instead of hanging the test.
        for (int t = 0; t < maxMs && mixer_->isPlaying(h); t += 5) SDL_Delay(5);
        // The mixer lets the channel go just after it tells of the end.
        SDL_Delay(30);
        return !mixer_->isPlaying(h);
    }
};

TEST_F(SoundMixerTest, AStaleHandleNeverTouchesTheSoundThatReusedItsChannel) {
    const ChannelHandle first = mixer_->play("blip", 1, 0.5);
    ASSERT_NE(first, kNoChannel);
    // Read while the sound plays, since the handle is no use for finding the channel once it has
    // ended.
    const int channel = mixer_->channelOf(first);
    ASSERT_TRUE(waitForEnd(first));
    // With 9999 repeats of 0.5 s it runs for over an hour, so it cannot end during the checks.
    const ChannelHandle second = mixer_->play("hum", 9999, 0.8);
    ASSERT_NE(second, kNoChannel);
    EXPECT_NE(second, first);
    ASSERT_EQ(mixer_->channelOf(second), channel) << "the mixer was expected to reuse the free channel";
    // A mixer that went by the channel's number would silence and stop the second sound here.
    mixer_->setVolume(first, 0);
    mixer_->stop(first);
    EXPECT_TRUE(mixer_->isPlaying(second));
    EXPECT_EQ(mixer_->mixerVolume(channel), 102);  // 0.8 of 128
    EXPECT_FALSE(mixer_->isPlaying(first));
    EXPECT_EQ(mixer_->position(first), 0);
    mixer_->stop(second);
    EXPECT_FALSE(mixer_->isPlaying(second));
}

TEST_F(SoundMixerTest, SdlsAudioThreadIsParkedWhileNothingPlays) {
    mixer_->advance(0.04);
    EXPECT_TRUE(mixer_->audioThreadParked()) << "nothing plays";
    // A play lets it go, and the sound plays through to its end on the device.
    const ChannelHandle h = mixer_->play("blip", 1, 1);
    ASSERT_NE(h, kNoChannel);
    // The play itself lets the thread go; no frame has passed since.
    EXPECT_FALSE(mixer_->audioThreadParked());
    mixer_->advance(0.04);
    EXPECT_FALSE(mixer_->audioThreadParked()) << "a sound plays";
    ASSERT_TRUE(waitForEnd(h)) << "a parked thread would never end it";
    // Parking happens in advance, so after the sound's end it takes one more frame.
    mixer_->advance(0.04);
    EXPECT_TRUE(mixer_->audioThreadParked());
    // Parked, the mixer still answers; the next play is heard.
    const ChannelHandle again = mixer_->play("hum", 1, 1);
    EXPECT_TRUE(waitForEnd(again));
}

TEST_F(SoundMixerTest, RepeatsPlayTheSoundAgainAndAgain) {
    const double length = mixer_->lengthOf("hum");
    EXPECT_NEAR(length, 0.5, 0.01);
    const ChannelHandle once = mixer_->play("hum", 1, 1);
    // The count is the total number of plays: 3 * 0.5 s = 1.5 s, so this one is still going when
    // the single play ends.
    const ChannelHandle thrice = mixer_->play("hum", 3, 1);
    ASSERT_TRUE(waitForEnd(once));
    EXPECT_TRUE(mixer_->isPlaying(thrice));
    // The position runs on across repeats. Just after the first 0.5 s, a position that began again
    // with each repeat would be near 0.
    EXPECT_GT(mixer_->position(thrice), 0.4);
    ASSERT_TRUE(waitForEnd(thrice));
}

TEST_F(SoundMixerTest, LevelsAreClampedAtTheMixerOnly) {
    struct Case {
        double level;
        int mixer;
    };
    // The level is multiplied by 128 and kept within 0 to 128: 0.5 gives 64, 6.0 gives 128 and -2
    // gives 0. Not-a-number counts as 0.
    for (const auto [level, expected] : {Case{6.0, 128}, Case{1.0, 128}, Case{0.5, 64}, Case{0, 0}, Case{-2, 0},
                                         Case{std::nan(""), 0}}) {
        const ChannelHandle h = mixer_->play("hum", 9999, 1);
        mixer_->setVolume(h, level);
        EXPECT_EQ(mixer_->mixerVolume(mixer_->channelOf(h)), expected) << level;
        mixer_->stop(h);
    }
    // The level passed to play is limited in the same way as one given later to setVolume.
    const ChannelHandle loud = mixer_->play("hum", 9999, 6.0);
    EXPECT_EQ(mixer_->mixerVolume(mixer_->channelOf(loud)), 128);
}

TEST_F(SoundMixerTest, StopAllEndsEverySoundAndManyPlaysGetChannels) {
    std::vector<ChannelHandle> handles;
    // SDL_mixer starts out with 8 channels, so 40 loops at once need more to be allocated.
    for (int i = 0; i < 40; ++i) handles.push_back(mixer_->play("hum", 9999, 0.1));
    for (const auto h : handles) EXPECT_NE(h, kNoChannel);
    // std::unique finds just neighbouring duplicates, so the handles are sorted first.
    std::sort(handles.begin(), handles.end());
    EXPECT_EQ(std::unique(handles.begin(), handles.end()), handles.end());
    mixer_->stopAll();
    for (const auto h : handles) EXPECT_FALSE(mixer_->isPlaying(h));
    EXPECT_NE(mixer_->play("hum", 1, 1), kNoChannel);
}

TEST_F(SoundMixerTest, SoundsThatCannotPlayGiveNoChannel) {
    EXPECT_EQ(mixer_->play("not in the library", 1, 1), kNoChannel);
    // A sound without notes plays its stand-in.
    EXPECT_NE(mixer_->play("quiet", 1, 1), kNoChannel);
    // Handles the mixer never gave out are ignored.
    mixer_->stop(12345);
    // kNoChannel is what a failed play returns, so callers may pass it on without checking.
    mixer_->setVolume(kNoChannel, 1);
    EXPECT_FALSE(mixer_->isPlaying(kNoChannel));
}

// The lines SDL logs while it lives.
class LogCapture {
public:
    LogCapture() {
        // The function and its data pointer belong together, so both are saved for the destructor
        // to put back.
        SDL_LogGetOutputFunction(&oldFn_, &oldData_);
        SDL_LogSetOutputFunction(
            [](void* self, int, SDL_LogPriority, const char* message) {
                static_cast<LogCapture*>(self)->lines.emplace_back(message);
            },
            this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(oldFn_, oldData_); }
    // SDL holds a pointer to this very object while it lives, so it must not be copied.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;

private:
    SDL_LogOutputFunction oldFn_ = nullptr;
    void* oldData_ = nullptr;
};

TEST_F(SoundMixerTest, AFileThatCannotPlayPlaysItsToneAndSaysSoOnce) {
    library_.addSound({"broken", "sounds/broken.ogg", tone({440, 550}, 0.1), "test"});
    LogCapture log;
    for (const char* sound : {"gone", "outside", "broken"}) {
        SCOPED_TRACE(sound);
        // The second play must fall back again without adding a line to the log.
        for (int i = 0; i < 2; ++i) {
            const ChannelHandle h = mixer_->play(sound, 1, 1);
            // The order matters: the result must be there before advance can put the waiting sound
            // on a channel.
            mixer_->finishPreparing();
            mixer_->advance(0.04);
            EXPECT_TRUE(mixer_->isPlaying(h));
            EXPECT_GE(mixer_->channelOf(h), 0) << "its tone plays";
            mixer_->stop(h);
        }
        EXPECT_TRUE(mixer_->fellBack(sound));
    }
    EXPECT_NEAR(mixer_->lengthOf("broken"), 0.2, 0.01) << "the sound's own tone";
    // The lines come in the order of the plays, since each sound is finished before the next is
    // asked for.
    ASSERT_EQ(log.lines.size(), 3u) << "one line a sound, however often it plays";
    EXPECT_NE(log.lines[0].find("sound gone: cannot play sounds/none.wav"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("leaves the content folder"), std::string::npos) << log.lines[1];
    EXPECT_NE(log.lines[2].find("sound broken: cannot play sounds/broken.ogg"), std::string::npos) << log.lines[2];
}

// A named pipe in a sound file's place (an effect, and music that streams)
// is refused for what it is, never opened to wait for a writer.
TEST_F(SoundMixerTest, ASoundFileThatIsAPipeIsRefusedAndPlaysItsTone) {
    const auto dir = std::filesystem::temp_directory_path() / ("fennimar-sound-pipes-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "sounds");
    ASSERT_EQ(::mkfifo((dir / "sounds" / "effect.ogg").c_str(), 0644), 0);
    ASSERT_EQ(::mkfifo((dir / "sounds" / "music.ogg").c_str(), 0644), 0);
    library_.addSound({"effect", "sounds/effect.ogg", tone({440}, 0.1), "test"});
    SoundDef music{"music", "sounds/music.ogg", tone({330}, 0.1), "test"};
    // A streamed sound takes another path than one decoded whole, so both are tried.
    music.stream = true;
    library_.addSound(music);
    // Assigning over the old mixer would start the new one while the old still had the device
    // open, so the old one is closed first.
    mixer_.reset();
    mixer_ = SdlSoundMixer::start(library_, dir);
    ASSERT_TRUE(mixer_->awaitDevice());
    LogCapture log;
    for (const char* sound : {"effect", "music"}) {
        const ChannelHandle h = mixer_->play(sound, 1, 1);
        mixer_->finishPreparing();
        mixer_->advance(0.04);
        EXPECT_GE(mixer_->channelOf(h), 0) << sound << ": its tone plays";
        EXPECT_TRUE(mixer_->fellBack(sound)) << sound;
    }
    ASSERT_EQ(log.lines.size(), 2u);
    for (const auto& line : log.lines) EXPECT_NE(line.find("a named pipe, not a regular file"), std::string::npos) << line;
    // The mixer goes before the folder it reads from is removed.
    mixer_.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(SoundMixerTest, AFileIsDecodedOffTheFrameThreadAtItsFirstPlayAndKept) {
    library_.addSound({"beep", "sounds/beep.ogg", {}, "test"});
    // The tones prepared in SetUp may already be counted, so the checks use the difference.
    const std::size_t before = mixer_->decodedBytes();
    const ChannelHandle h = mixer_->play("beep", 1, 0.5);
    ASSERT_NE(h, kNoChannel);
    EXPECT_FALSE(mixer_->ready("beep")) << "decoded on the frame thread";
    EXPECT_EQ(mixer_->channelOf(h), -1) << "not before it is decoded";
    // A waiting sound counts as playing although it has no channel yet, so callers need not tell
    // the two states apart.
    EXPECT_TRUE(mixer_->isPlaying(h));
    mixer_->finishPreparing();
    mixer_->advance(0.04);
    ASSERT_GE(mixer_->channelOf(h), 0);
    // The level given to play is kept through the wait: 0.5 * 128 = 64.
    EXPECT_EQ(mixer_->mixerVolume(mixer_->channelOf(h)), 64);
    EXPECT_FALSE(mixer_->fellBack("beep"));
    EXPECT_NEAR(mixer_->lengthOf("beep"), 0.3, 0.01);
    // 0.3 * 44100 = 13230 samples of 2 bytes each, 26460 bytes.
    EXPECT_EQ(mixer_->decodedBytes() - before, 2u * 13230u) << "0.3 s of 16-bit mono at 44.1 kHz";
    // Played again, it starts at once from what was kept.
    const ChannelHandle again = mixer_->play("beep", 1, 1);
    // No finishPreparing and no frame this time: what was decoded before is enough.
    EXPECT_GE(mixer_->channelOf(again), 0);
    EXPECT_EQ(mixer_->decodedBytes() - before, 2u * 13230u);
}

TEST_F(SoundMixerTest, StreamedFilesPlayOneAtATimeAndAreNeverHeldDecoded) {
    SoundDef tune{"tune", "sounds/tune.ogg", tone({440}, 1), "test"};
    tune.stream = true;
    library_.addSound(tune);
    // The same file under a second name, so playing it is a change of music and not a repeat of
    // the first.
    tune.name = "other";
    library_.addSound(tune);
    const std::size_t before = mixer_->decodedBytes();
    const ChannelHandle first = mixer_->play("tune", 9999, 0.5);
    ASSERT_NE(first, kNoChannel);
    EXPECT_TRUE(mixer_->streams(first)) << "it starts at once, on the music stream";
    // Music does not take one of the effect channels, so -1 here does not mean that it waits.
    EXPECT_EQ(mixer_->channelOf(first), -1);
    // Passing -1 reads the music volume without changing it; 0.5 * 128 = 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    mixer_->setVolume(first, 0.25);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    const ChannelHandle effect = mixer_->play("hum", 9999, 1);
    const ChannelHandle second = mixer_->play("other", 9999, 1);
    EXPECT_FALSE(mixer_->isPlaying(first)) << "the new music takes the old one's place";
    EXPECT_TRUE(mixer_->isPlaying(second));
    EXPECT_TRUE(mixer_->isPlaying(effect)) << "effects play beside it";
    mixer_->setVolume(first, 0);  // a stale handle touches nothing
    mixer_->stop(first);
    EXPECT_TRUE(mixer_->isPlaying(second));
    // The second tune's full level, untouched by the call on the first tune's handle.
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    EXPECT_EQ(mixer_->decodedBytes(), before);
    // A streamed file is not decoded whole, so its length is given as 0.
    EXPECT_EQ(mixer_->lengthOf("tune"), 0);
    mixer_->stopAll();
    EXPECT_FALSE(mixer_->isPlaying(second));
    // Asked of SDL_mixer itself, so forgetting the handle without halting the music would not
    // pass.
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SoundMixerTest, TonesAreRenderedOffTheFrameThreadBeforeTheirFirstPlay) {
    const double lazily = mixer_->lengthOf("blip");  // rendered on the spot
    ASSERT_GT(lazily, 0);
    SoundDef late;
    late.name = "late";
    late.tone.notes = {660, 990};
    library_.addSound(late);  // as a movie loaded later registers its sounds
    EXPECT_FALSE(mixer_->ready("late"));
    // No play asks for this sound, so a frame has to notice it in the library before there is
    // anything for finishPreparing to wait for.
    mixer_->advance(0.04);
    mixer_->finishPreparing();
    EXPECT_TRUE(mixer_->ready("late"));
    EXPECT_TRUE(mixer_->ready("hum"));
    const ChannelHandle h = mixer_->play("late", 1, 0.5);
    EXPECT_NE(h, kNoChannel);
    EXPECT_GT(mixer_->lengthOf("late"), 0);
    mixer_->stop(h);
}

TEST_F(SoundMixerTest, ASoundPlayedBeforeItsToneIsBackStartsWhenTheToneComes) {
    SoundDef late;
    late.name = "late";
    late.tone.notes = {660, 990, 660};
    late.tone.noteSeconds = 0.3;
    library_.addSound(late);  // its movie has just come: no frame has seen it
    // The play itself asks for the tone, and the handle is good at once although there is nothing
    // to play yet.
    const ChannelHandle h = mixer_->play("late", 3, 0.5);
    ASSERT_NE(h, kNoChannel);
    EXPECT_FALSE(mixer_->ready("late")) << "rendered on the frame thread";
    EXPECT_EQ(mixer_->channelOf(h), -1) << "not before its tone is back";
    EXPECT_TRUE(mixer_->isPlaying(h));
    mixer_->finishPreparing();
    // The wait above brings the tone back, but the sound gets its channel in this frame.
    mixer_->advance(0.04);
    EXPECT_TRUE(mixer_->ready("late"));
    ASSERT_GE(mixer_->channelOf(h), 0);
    EXPECT_EQ(mixer_->mixerVolume(mixer_->channelOf(h)), 64);
    mixer_->stop(h);
    EXPECT_FALSE(mixer_->isPlaying(h));
}

// An audio device that opens only when the test lets it: until then its
// opener waits (giving up when the mixer asks it to stop, unless it is deaf
// to that), then opens the dummy device or fails.
class HeldDevice {
public:
    enum class Ends { Opens, Fails };
    enum class Stop { Heard, Ignored };
    explicit HeldDevice(Ends ends = Ends::Opens, Stop stop = Stop::Heard) : state_(std::make_shared<State>()) {
        state_->opens = ends == Ends::Opens;
        state_->hearsStop = stop == Stop::Heard;
    }
    [[nodiscard]] AudioOpener opener() const {
        // The function holds its own share of the state, so it can go on running after the
        // HeldDevice and the mixer are gone.
        return [state = state_](std::stop_token stop) {
            std::unique_lock lock(state->mutex);
            // With the stop token the wait also ends when a stop is asked for; without it, release
            // alone ends it. Both look at the flag first, so a release that came earlier is not
            // missed.
            if (state->hearsStop)
                state->changed.wait(lock, stop, [&] { return state->released; });
            else
                state->changed.wait(lock, [&] { return state->released; });
            // Reached without a release just when the mixer asked to stop, which is noted for the
            // test to read.
            if (!state->released) {
                state->stopped = true;
                return AudioDevice{.error = "stopped"};
            }
            return state->opens ? openAudioDevice({}) : AudioDevice{.error = "no card here"};
        };
    }
    void release() {
        const std::lock_guard lock(state_->mutex);
        // Changed under the lock, so the opener cannot miss it between looking at the flag and
        // going to sleep.
        state_->released = true;
        state_->changed.notify_all();
    }
    [[nodiscard]] bool stopped() const {
        const std::lock_guard lock(state_->mutex);
        return state_->stopped;
    }

private:
    struct State {
        std::mutex mutex;
        // The _any kind, because a plain std::condition_variable has no wait that takes a stop
        // token.
        std::condition_variable_any changed;
        bool released = false, stopped = false, opens = true, hearsStop = true;
    };
    std::shared_ptr<State> state_;
};

bool deviceClosed() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Mix_QuerySpec returns how many times the device is open, so 0 means that it is closed.
    return Mix_QuerySpec(&rate, &format, &channels) == 0;
}

class SlowDeviceTest : public DummyAudioTest {
protected:
    // No mixer is started here: each test first chooses how its device behaves.
    void SetUp() override {
        DummyAudioTest::SetUp();
        library_.addSound({"hum", "", tone({220, 330}, 0.25), "test"});   // 0.5 s
        library_.addSound({"chime", "", tone({660, 880}, 0.5), "test"});  // 1 s
    }
    void start(const HeldDevice& device) {
        mixer_ = SdlSoundMixer::start(library_, FENNIMAR_TEST_DATA_DIR, [this](const std::string& why) {
            told_.push_back(why);
        }, device.opener());
    }
    // Frames of 40 ms, as the runtime advances its mixer.
    void frames(int n) {
        for (int i = 0; i < n; ++i) mixer_->advance(0.04);
    }

    std::vector<std::string> told_;
};

TEST_F(SlowDeviceTest, FramesRunWhileTheDeviceOpensAndLoopsAskedMeanwhileStartOnIt) {
    HeldDevice device;
    start(device);  // returns with the device still held back
    const ChannelHandle music = mixer_->play("hum", 9999, 0.5);
    const ChannelHandle dropped = mixer_->play("hum", 9999, 1);
    frames(10);
    EXPECT_EQ(mixer_->device(), SdlSoundMixer::Device::Opening);
    ASSERT_NE(music, kNoChannel);
    EXPECT_TRUE(mixer_->isPlaying(music));
    // Without a device, time is what advance was given: 10 * 0.04 = 0.4 s.
    EXPECT_NEAR(mixer_->position(music), 0.4, 1e-6);
    EXPECT_EQ(mixer_->channelOf(music), -1);
    // An unknown name is refused at once, not when the device opens.
    EXPECT_EQ(mixer_->play("not in the library", 9999, 1), kNoChannel);
    mixer_->setVolume(music, 0.25);
    mixer_->stop(dropped);

    device.release();
    ASSERT_TRUE(mixer_->awaitDevice());
    // Two things must be there before a channel is given: the open device and the rendered tone.
    EXPECT_EQ(mixer_->channelOf(music), -1) << "not before its tone is rendered";
    mixer_->finishPreparing();
    // A frame of no length puts the waiting loop on its channel without moving time on.
    mixer_->advance(0);
    EXPECT_TRUE(told_.empty());
    const int channel = mixer_->channelOf(music);
    ASSERT_GE(channel, 0) << "the music starts when the device opens";
    EXPECT_EQ(mixer_->mixerVolume(channel), 32) << "at the level it was given while waiting";
    // The wait had already counted 0.4 s, so a smaller position shows that the loop began anew on
    // the device.
    EXPECT_LT(mixer_->position(music), 0.2) << "from its beginning";
    EXPECT_FALSE(mixer_->isPlaying(dropped));
    EXPECT_EQ(mixer_->channelOf(dropped), -1);
    const ChannelHandle later = mixer_->play("chime", 1, 1);
    // "chime" was rendered along with the rest and the device is open, so it gets its channel
    // without a frame between.
    EXPECT_GE(mixer_->channelOf(later), 0);
    EXPECT_NE(later, music);
    mixer_->stop(music);
    EXPECT_FALSE(mixer_->isPlaying(music));
}

TEST_F(SlowDeviceTest, SinglePlaysAskedBeforeTheDeviceOpenedAreNotPlayedLate) {
    HeldDevice device;
    start(device);
    const ChannelHandle old = mixer_->play("chime", 1, 1);
    frames(5);  // 0.2 s: too late to start
    const ChannelHandle recent = mixer_->play("chime", 1, 1);
    // When the device opens, the first play is 0.2 + 0.08 = 0.28 s old and is not started; the
    // second is 0.08 s old and is.
    frames(2);  // 0.08 s: still with what it went with
    device.release();
    ASSERT_TRUE(mixer_->awaitDevice());
    mixer_->finishPreparing();
    mixer_->advance(0);
    EXPECT_EQ(mixer_->channelOf(old), -1);
    EXPECT_GE(mixer_->channelOf(recent), 0);
    // The one not played runs out on its own time: 1 s from when it was asked.
    EXPECT_TRUE(mixer_->isPlaying(old));
    // 18 * 0.04 = 0.72 s on top of the 0.28 s makes the full second.
    frames(18);
    EXPECT_FALSE(mixer_->isPlaying(old));
    EXPECT_EQ(mixer_->position(old), 0);
}

TEST_F(SlowDeviceTest, WithNoDeviceTheAppPlaysSilentlyAndSaysWhyOnce) {
    HeldDevice device(HeldDevice::Ends::Fails);
    start(device);
    // Released before awaitDevice, which would otherwise wait for an opener that is still held.
    device.release();
    EXPECT_FALSE(mixer_->awaitDevice());
    frames(3);
    EXPECT_EQ(mixer_->device(), SdlSoundMixer::Device::None);
    ASSERT_EQ(told_.size(), 1u);
    // The opener's own error text reaches the callback unchanged.
    EXPECT_EQ(told_[0], "no card here");
    // Sounds still keep their time, so whatever waits for one to end goes on.
    const ChannelHandle twice = mixer_->play("hum", 2, 1);
    const ChannelHandle stopped = mixer_->play("hum", 9999, 1);
    ASSERT_NE(twice, kNoChannel);
    mixer_->stop(stopped);
    // 20 frames are 0.8 s of the 2 * 0.5 s asked for; the 5 frames further down complete the
    // second and end the sound.
    frames(20);
    EXPECT_TRUE(mixer_->isPlaying(twice));
    EXPECT_NEAR(mixer_->position(twice), 0.8, 1e-6);
    frames(5);
    EXPECT_FALSE(mixer_->isPlaying(twice));
    EXPECT_FALSE(mixer_->isPlaying(stopped));
    EXPECT_EQ(mixer_->play("not in the library", 1, 1), kNoChannel);
    // The length is given as 0 without a device, although the play above kept its true time.
    EXPECT_EQ(mixer_->lengthOf("hum"), 0);
    EXPECT_EQ(told_.size(), 1u);
}

TEST_F(SlowDeviceTest, GoingAwayWhileTheDeviceOpensEndsTheOpeningCleanly) {
    {
        // An opener that stops when asked.
        HeldDevice held;
        start(held);
        mixer_->play("hum", 9999, 1);
        frames(2);
        mixer_.reset();
        // The opener left its wait because of the stop request; nothing had released it.
        EXPECT_TRUE(held.stopped());
    }
    {
        // One that cannot be stopped and opens the device as the mixer goes:
        // the mixer waits for it and closes the device.
        mixer_ = SdlSoundMixer::start(library_, FENNIMAR_TEST_DATA_DIR, {}, [](std::stop_token) {
            // The token is ignored, so the mixer is already being destroyed when the device opens.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return openAudioDevice({});
        });
        mixer_.reset();
        EXPECT_TRUE(deviceClosed());
        // An opener that finishes this soon is waited for, not left to itself.
        EXPECT_FALSE(AudioDeviceOpening::anyGivenUpStillRunning());
    }
    {
        // One that hangs (a sound server that never answers): the mixer goes
        // without it, and it closes the device it opens at last by itself.
        HeldDevice deaf(HeldDevice::Ends::Opens, HeldDevice::Stop::Ignored);
        start(deaf);
        mixer_.reset();  // would never return if it waited for the opener
        EXPECT_TRUE(AudioDeviceOpening::anyGivenUpStillRunning()) << "SDL must stay up around it";
        deaf.release();
        // Gives the abandoned opener up to 500 * 10 ms = 5 s to close its device, and stops
        // looking as soon as it is done.
        for (int i = 0; i < 500 && AudioDeviceOpening::anyGivenUpStillRunning(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(AudioDeviceOpening::anyGivenUpStillRunning());
        EXPECT_TRUE(deviceClosed());
    }
    // A mixer that goes away during the opening is no failure, so the callback was not called.
    EXPECT_TRUE(told_.empty());
    // And a mixer opens again after each.
    mixer_ = SdlSoundMixer::start(library_, FENNIMAR_TEST_DATA_DIR);
    EXPECT_TRUE(mixer_->awaitDevice());
}

}  // namespace
}  // namespace rt::sdl

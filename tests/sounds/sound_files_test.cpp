// The sound files of both games, every sound of both sound tables: each
// names a file that decodes at every device rate, effects sit at one
// loudness, loops join without a click, and the files are credited and small.
#include "frame/brisvane/SoundController_Brisvane.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/movie/ContentFile.h"
#include "runtime/movie/MovieFormat.h"
#include "runtime/sdl/SoundFileCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fennimar {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = FENNIMAR_CONTENT_DIR;
constexpr int kRates[] = {22050, 44100, 48000};
// The loudness every effect is made to (scripts/sounds/audio.py), and how far
// one may lie from it: all effects within 3 dB of each other.
constexpr double kTargetDb = -21.0;
constexpr double kBandDb = 1.5;

// A sound of a game's table with its library entry.
struct TableSound {
    // The movie's display name, used in failure messages.
    std::string definedIn;
    rt::SoundDef def;
    bool music = false;
    // True for each music as well as for looping effects, so the seam test covers both.
    bool loops = false;
};

// Joins each game's sound table with the library of its sounds movie, by library name. The result
// has one entry per table row, so two entries may share a file; tests that measure files drop the
// repeats themselves.
std::vector<TableSound> tableSounds() {
    std::vector<TableSound> out;
    rt::FolderSource source(kContent);
    auto add = [&](const char* movie, SoundController&& controller) {
        const auto r = rt::parseMovie(source, movie);  // the validator: a missing file is refused
        EXPECT_TRUE(r.ok()) << r.message();
        if (!r.ok()) return;
        std::map<std::string, rt::SoundDef> library;
        for (const auto& s : r.movie->sounds) library[s.name] = s;
        for (const bool music : {true, false}) {
            for (const CustomSound& c : music ? controller.musics() : controller.sounds()) {
                auto it = library.find(c.librarySound());
                EXPECT_NE(it, library.end()) << movie << " has no sound " << c.librarySound();
                // A row without a library entry is reported and left out, so the remaining rows
                // are still checked; the exact total in the first test then fails too.
                if (it == library.end()) continue;
                out.push_back({source.displayName(movie), it->second, music, music || c.isLooping()});
            }
        }
    };
    add("brisvane/sounds.json", SoundController_Brisvane());
    add("kelvarn/sounds.json", SoundController_Kelvarn());
    return out;
}

// The sounds that name a file; the musics still without one are listed, so
// that none is passed over unseen.
std::vector<TableSound> withFiles(const std::vector<TableSound>& all) {
    std::vector<TableSound> out;
    std::vector<std::string> skipped;
    for (const auto& s : all) {
        if (!s.def.file.empty())
            out.push_back(s);
        else
            skipped.push_back(s.def.name);
    }
    if (!skipped.empty()) {
        std::ostringstream o;
        for (const auto& n : skipped) o << " " << n;
        std::cout << "[ skipped  ] musics still played as tones, until their files come:" << o.str() << "\n";
    }
    return out;
}

TEST(SoundFiles, EverySoundOfBothTablesNamesAFileAndOnlyMusicStillMayBeATone) {
    const auto all = tableSounds();
    // 9 + 64 + 7 + 24 = 104. The exact number also catches a row that was dropped while the tables
    // were joined, which the loop below could not notice.
    ASSERT_EQ(all.size(), 104u) << "9 + 64 musics and effects, 7 + 24";
    for (const auto& s : all) {
        SCOPED_TRACE(s.definedIn + ": " + s.def.name);
        if (!s.music) {
            EXPECT_FALSE(s.def.file.empty()) << "an effect plays a file";
            EXPECT_FALSE(s.def.stream) << "an effect is held decoded, to play at once and beside the music";
        } else if (!s.def.file.empty()) {
            EXPECT_TRUE(s.def.stream) << "a music is streamed, never held decoded";
        }
        EXPECT_FALSE(s.def.tone.notes.empty()) << "its tone is what plays when its file is missing";
    }
}

TEST(SoundFiles, TheValidatorRefusesAFileThatIsMissingOrDoesNotDecode) {
    const rt::sdl::SoundToCheck sounds[] = {
        {"movies/m.json", {"fine", "sounds/beep.ogg", {}, "m", false}},
        {"movies/m.json", {"broken", "sounds/broken.ogg", {}, "m", false}},
        {"movies/m.json", {"gone", "sounds/none.ogg", {}, "m", false}},
    };
    const int rates[] = {22050, 44100};
    const auto problems = rt::sdl::checkSoundFiles(sounds, FENNIMAR_TEST_DATA_DIR, rates);
    // A missing file is reported once, a file that does not decode once per rate, which makes 1 +
    // 2 = 3. The missing one comes first although it stands last in the list.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0], "movies/m.json: sound \"gone\": file \"sounds/none.ogg\" is missing");
    // Only the start of the text is compared, since the decoder's own words follow "Hz: ". Entry 1
    // is the 22050 Hz problem and entry 2 the 44100 Hz one.
    for (std::size_t i = 1; i < 3; ++i)
        EXPECT_EQ(problems[i].rfind(std::string("movies/m.json: sound \"broken\": file \"sounds/broken.ogg\" does not decode at ") +
                                        (i == 1 ? "22050" : "44100") + " Hz: ",
                                    0),
                  0u)
            << problems[i];
}

TEST(SoundFiles, EveryFileDecodesToSamplesAtEachDeviceRate) {
    std::vector<rt::sdl::SoundToCheck> sounds;
    std::set<std::string> files;
    for (const auto& s : withFiles(tableSounds()))
        if (files.insert(s.def.file).second) sounds.push_back({s.definedIn, s.def});
    // Without a lower bound, an empty list would pass the check below having decoded nothing.
    EXPECT_GT(sounds.size(), 60u);
    std::string all;
    // All problems are gathered into one string, so a single failure shows every bad file.
    for (const auto& p : rt::sdl::checkSoundFiles(sounds, kContent, kRates)) all += p + "\n";
    EXPECT_EQ(all, "");
}

// The device as the app opens it, for the samples the app plays.
class DecodedSounds : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        // Signed 16-bit mono: samples() relies on this when it takes two bytes as one sample.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Mix_LoadWAV converts the file to the format of the open device, so this works only between
    // SetUp and TearDown. A file that cannot be loaded gives an empty vector, which the callers
    // assert against.
    static std::vector<double> samples(const TableSound& s) {
        std::vector<double> out;
        Mix_Chunk* chunk = Mix_LoadWAV((kContent / s.def.file).string().c_str());
        if (!chunk) return out;
        // alen counts bytes: 88200 bytes are 44100 samples, one second at this rate.
        out.resize(chunk->alen / sizeof(std::int16_t));
        for (std::size_t i = 0; i < out.size(); ++i) {
            std::int16_t v;
            // Copied by memcpy because the buffer is made of bytes, and reading it through a
            // 16-bit pointer would break the aliasing rules.
            std::memcpy(&v, chunk->abuf + i * sizeof v, sizeof v);
            // Scales to the range from -1 up to just below 1, so that 0 dB is full scale.
            out[i] = v / 32768.0;
        }
        Mix_FreeChunk(chunk);
        return out;
    }
};

// The mean power of the blocks of 2048 samples within 20 dB of the loudest
// one, in dB of full scale (a sound shorter than a block is one block).
double gatedLoudnessDb(const std::vector<double>& x) {
    constexpr std::size_t block = 2048;
    std::vector<double> power;
    // Blocks do not overlap and a partial block at the end is left out: 5000 samples give blocks
    // at 0 and 2048 and drop the last 904. The test for i == 0 lets a short or empty sound through
    // once.
    for (std::size_t i = 0; i == 0 || i + block <= x.size(); i += block) {
        const std::size_t end = std::min(x.size(), i + block);
        double sum = 0;
        for (std::size_t k = i; k < end; ++k) sum += x[k] * x[k];
        power.push_back(end > i ? sum / static_cast<double>(end - i) : 0);
        if (x.size() < block) break;
    }
    const double loudest = *std::max_element(power.begin(), power.end());
    // Silence and empty input end here, because the logarithm of zero is not finite.
    if (loudest <= 0) return -200;
    double sum = 0;
    int n = 0;
    for (const double p : power)
        if (p >= loudest / 100) sum += p, ++n;
    return 10 * std::log10(sum / n);
}

TEST_F(DecodedSounds, EveryEffectSitsInTheLoudnessBandBeforeItsFactor) {
    std::set<std::string> seen;
    for (const auto& s : withFiles(tableSounds())) {
        // Music is skipped before the insert, so the set counts effect files alone and the lower
        // bound at the end speaks for effects.
        if (s.music || !seen.insert(s.def.file).second) continue;
        const auto x = samples(s);
        ASSERT_FALSE(x.empty()) << s.def.file;
        EXPECT_NEAR(gatedLoudnessDb(x), kTargetDb, kBandDb) << s.def.name << ": " << s.def.file;
    }
    EXPECT_GT(seen.size(), 60u);
}

TEST_F(DecodedSounds, EveryLoopJoinsWithoutAClick) {
    int loops = 0;
    for (const auto& s : withFiles(tableSounds())) {
        if (!s.loops) continue;
        ++loops;
        const auto x = samples(s);
        ASSERT_GT(x.size(), 2u) << s.def.file;
        double largestStep = 0;
        for (std::size_t i = 1; i < x.size(); ++i) largestStep = std::max(largestStep, std::abs(x[i] - x[i - 1]));
        // At the seam the last sample is followed by the first. That step may be no larger than
        // the largest one between neighbours inside the sound: with inner steps up to 0.05, going
        // from -0.02 to 0.01 is 0.03 and passes.
        EXPECT_LE(std::abs(x.front() - x.back()), largestStep) << s.def.name << ": " << s.def.file << " jumps at its seam";
    }
    // A lower bound rather than an exact count, because each music that gains a file adds to it.
    EXPECT_GE(loops, 23) << "the looping effects, 15 and 8";
}

TEST(SoundFiles, EveryFileIsCreditedBesideItAndAllTakeAtMost6MB) {
    std::uintmax_t bytes = 0;
    std::string uncredited;
    for (const auto& entry : fs::recursive_directory_iterator(kContent)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".ogg" && ext != ".wav" && ext != ".flac" && ext != ".opus")) continue;
        bytes += entry.file_size();
        // The credits file of the game's sounds folder names it.
        fs::path dir = entry.path().parent_path();
        while (dir.filename() != "sounds" && dir != kContent) dir = dir.parent_path();
        // The climb above stops at the nearest folder named "sounds", so files in its subfolders
        // share one credits file. It also stops at the content folder, so it cannot run on past
        // the root.
        const std::string text = rt::readRegularFile(dir / "CREDITS.md").text;
        if (text.find(entry.path().filename().string()) == std::string::npos)
            uncredited += fs::relative(entry.path(), kContent).string() + "\n";
    }
    EXPECT_EQ(uncredited, "");
    EXPECT_LE(bytes, 6u * 1024 * 1024);
    EXPECT_TRUE(fs::is_regular_file(kContent / "licences" / "GPL-3.txt")) << "the GPL files' licence ships beside them";
}

}  // namespace
}  // namespace fennimar

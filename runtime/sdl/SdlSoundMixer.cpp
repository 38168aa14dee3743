#include "runtime/sdl/SdlSoundMixer.h"

#include "runtime/movie/ContentFile.h"
#include "runtime/sdl/ToneSynth.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace rt::sdl {

namespace {

constexpr int kStartChannels = 32;
constexpr int kChannelStep = 16;
// At most this many repeats are asked of the mixer (it counts loops in an int).
constexpr int kMaxRepeats = 1'000'000;

// Ends of plays per mixer channel, counted by the mixer's notice. The notice
// comes from the audio thread (or from a halt on the calling thread).
std::array<std::atomic<std::uint64_t>, SdlSoundMixer::kMaxChannels> g_finished{};

void SDLCALL channelFinished(int channel) {
    if (channel >= 0 && channel < SdlSoundMixer::kMaxChannels)
        g_finished[static_cast<std::size_t>(channel)].fetch_add(1, std::memory_order_acq_rel);
}

std::uint64_t finishedOn(int channel) { return g_finished[static_cast<std::size_t>(channel)].load(std::memory_order_acquire); }

int mixerLevel(double volume) {
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME));
}

// A library file name that stays inside the content folder.
bool safeRelative(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

// A tone's samples in the device's format, ready for the mixer; empty when
// it cannot be played. A pure function of its arguments, so a worker thread
// may run it.
std::vector<std::uint8_t> renderToneBytes(const ToneDef& tone, int rate, Uint16 format, int channels) {
    const std::vector<float> mono = synthesiseTone(tone, rate);
    if (mono.empty()) return {};
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), rate) < 0) return {};
    const std::size_t srcBytes = mono.size() * sizeof(Sint16);
    if (srcBytes > static_cast<std::size_t>(INT_MAX) / static_cast<std::size_t>(std::max(1, cvt.len_mult))) return {};
    std::vector<std::uint8_t> bytes(srcBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        const auto s = static_cast<Sint16>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
        std::memcpy(bytes.data() + i * sizeof(Sint16), &s, sizeof s);
    }
    std::size_t used = srcBytes;
    if (cvt.needed) {
        cvt.buf = bytes.data();
        cvt.len = static_cast<int>(srcBytes);
        if (SDL_ConvertAudio(&cvt) != 0) return {};
        used = static_cast<std::size_t>(cvt.len_cvt);
    }
    bytes.resize(used);
    return bytes;
}

}  // namespace

SdlSoundMixer::Decoded SdlSoundMixer::decode(const std::filesystem::path& contentDir, const std::string& file,
                                             const std::string& why, const ToneDef& tone, int rate,
                                             std::uint16_t format, int channels) {
    Decoded d;
    // Read through the content reader (no pipe or device can block it), then
    // decoded whole from the bytes, which go once it is.
    const FileText bytes = file.empty() ? FileText{} : readContentFile(contentDir, file);
    SDL_RWops* rw = nullptr;
    if (file.empty()) {
        d.error = why;
    } else if (bytes.fault) {
        d.error = "it cannot be read: " + bytes.fault->reason;
    } else if ((rw = SDL_RWFromConstMem(bytes.text.data(), static_cast<int>(bytes.text.size()))) == nullptr ||
               (d.chunk = Mix_LoadWAV_RW(rw, 1)) == nullptr) {
        d.error = Mix_GetError();
    } else if (d.chunk->alen == 0) {
        // Some decoders give an empty chunk, and no error, at some device rates.
        Mix_FreeChunk(d.chunk);
        d.chunk = nullptr;
        d.error = "it decodes to no samples";
    }
    if (!d.chunk) d.tone = renderToneBytes(tone, rate, format, channels);
    // SDL frees what it keeps for a thread (its error text) only for threads
    // it made itself.
    SDL_TLSCleanup();
    return d;
}

SdlSoundMixer::SdlSoundMixer(const ClassSpace& library, std::filesystem::path contentDir, NoDevice noDevice)
    : library_(&library), contentDir_(std::move(contentDir)), noDevice_(std::move(noDevice)), standIn_(&library) {
    standIn_.setRecording(false);
}

std::unique_ptr<SdlSoundMixer> SdlSoundMixer::start(const ClassSpace& library, std::filesystem::path contentDir,
                                                    NoDevice noDevice, AudioOpener opener) {
    std::unique_ptr<SdlSoundMixer> m(new SdlSoundMixer(library, std::move(contentDir), std::move(noDevice)));
    m->opening_ = std::make_unique<AudioDeviceOpening>(std::move(opener));
    return m;
}

SdlSoundMixer::~SdlSoundMixer() {
    if (opening_ && endWithProcess_) opening_->giveUpAtOnce();
    opening_.reset();  // a device opened but never taken in is closed with it
    if (device_ != Device::Open) return;
    if (park_) park_->letGo();  // the workers waited for below may need the device's lock
    if (rendering_.valid()) rendering_.wait();
    takeDecoded(true);  // their chunks are freed with the others
    stopStream();
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    for (auto& [name, clip] : clips_)
        if (clip.chunk) Mix_FreeChunk(clip.chunk);
    clips_.clear();
    if (endWithProcess_) {
        if (park_) park_->parkForGood();
        leaveAudioDeviceToProcessEnd();
        return;
    }
    park_.reset();  // closing waits for the audio thread: it must run
    closeAudioDevice();
}

void SdlSoundMixer::takeDevice(AudioDevice device) {
    opening_.reset();
    if (!device.open) {
        device_ = Device::None;
        if (noDevice_) noDevice_(device.error);
        return;
    }
    device_ = Device::Open;
    park_.emplace(device.id);
    rate_ = device.rate;
    format_ = device.format;
    deviceChannels_ = device.channels;
    channels_ = Mix_AllocateChannels(kStartChannels);
    plays_.assign(kMaxChannels, 0);
    // Every channel is idle now: its ends so far are its plays so far.
    for (int c = 0; c < kMaxChannels; ++c) plays_[static_cast<std::size_t>(c)] = finishedOn(c);
    Mix_ChannelFinished(channelFinished);
    chooseWaitingSounds();
}

void SdlSoundMixer::chooseWaitingSounds() {
    std::vector<std::string> sounds;
    for (auto& [handle, s] : silent_) {
        s.forDevice = s.repeats > 1 || standIn_.position(s.standIn) <= kLateStart;
        if (s.forDevice) sounds.push_back(s.sound);
    }
    // Their tones first, on the worker; the library's others after.
    renderOnWorker(sounds);
}

void SdlSoundMixer::startWaitingSounds() {
    for (auto it = silent_.begin(); it != silent_.end();) {
        const auto& [handle, s] = *it;
        // A tone or a file still on a worker is waited for: made here it
        // would hold the frame back.
        if (!s.forDevice || waitsForWorker(s.sound)) {
            ++it;
            continue;
        }
        const double volume = standIn_.volumeOf(s.standIn).value_or(1.0);
        playOnDevice(s.sound, s.repeats, volume, handle);
        standIn_.stop(s.standIn);
        it = silent_.erase(it);
    }
}

bool SdlSoundMixer::awaitDevice() {
    if (device_ == Device::Opening) takeDevice(opening_->take());
    return device_ == Device::Open;
}

bool SdlSoundMixer::live(const Voice& v) const { return finishedOn(v.channel) < v.play; }

const SdlSoundMixer::Voice* SdlSoundMixer::voice(ChannelHandle channel) const {
    auto it = voices_.find(channel);
    return it == voices_.end() ? nullptr : &it->second;
}

int SdlSoundMixer::freeChannel() {
    // A channel is free when every play started on it has ended (its notice
    // counted) and the mixer has let it go: starting a play on a channel the
    // mixer still holds would count a second end for the old play.
    auto isFree = [this](int c) { return finishedOn(c) >= plays_[static_cast<std::size_t>(c)] && Mix_Playing(c) == 0; };
    for (int c = 0; c < channels_; ++c)
        if (isFree(c)) return c;
    while (channels_ < kMaxChannels) {
        const int first = channels_;
        channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ + kChannelStep));
        for (int c = first; c < channels_; ++c)
            if (isFree(c)) return c;
        if (channels_ <= first) break;
    }
    return -1;
}

void SdlSoundMixer::forgetEnded() {
    std::erase_if(voices_, [this](const auto& entry) { return !live(entry.second); });
}

ChannelHandle SdlSoundMixer::play(const std::string& sound, int repeats, double volume) {
    const bool open = device_ == Device::Open;
    if (park_) park_->letGo();  // whatever comes of it, the device may be needed
    if (open && !toneOnWorker(sound) && !fileOnWorker(sound)) return playOnDevice(sound, repeats, volume, next_ + 1);
    const ChannelHandle standIn = standIn_.play(sound, repeats, volume);
    if (standIn == kNoChannel) return kNoChannel;  // not in the library
    const ChannelHandle h = ++next_;
    // With the device open, the sound waits only for its tone or its file,
    // and starts at the frame that takes it in.
    silent_.emplace(h, Silent{standIn, sound, std::max(1, repeats), open});
    return h;
}

bool SdlSoundMixer::toneOnWorker(const std::string& sound) {
    if (clips_.contains(sound)) return false;
    const SoundDef* def = library_ ? library_->sound(sound) : nullptr;
    if (!def || !def->file.empty()) return false;
    prepareNewSounds();  // the sounds of a movie that has just come go to the worker now
    return rendering_.valid();
}

bool SdlSoundMixer::fileOnWorker(const std::string& sound) {
    if (clips_.contains(sound)) return false;
    if (decoding_.contains(sound)) return true;
    const SoundDef* def = library_ ? library_->sound(sound) : nullptr;
    if (!def || def->file.empty() || streamed(sound)) return false;
    std::string why;
    const std::string file = fileOf(*def, &why);
    const ToneDef tone = def->tone.notes.empty() ? standInTone(sound) : def->tone;
    decoding_.emplace(sound, std::async(std::launch::async, [dir = contentDir_, file, why, tone, rate = rate_,
                                                             format = format_, channels = deviceChannels_] {
                          return decode(dir, file, why, tone, rate, format, channels);
                      }));
    return true;
}

const SoundDef* SdlSoundMixer::streamed(const std::string& sound) const {
    const SoundDef* def = library_ ? library_->sound(sound) : nullptr;
    return def && def->stream && !def->file.empty() && !fellBack_.contains(sound) ? def : nullptr;
}

bool SdlSoundMixer::waitsForWorker(const std::string& sound) const {
    if (clips_.contains(sound)) return false;
    if (decoding_.contains(sound)) return true;
    const SoundDef* def = library_ ? library_->sound(sound) : nullptr;
    return def && def->file.empty() && rendering_.valid();
}

std::string SdlSoundMixer::fileOf(const SoundDef& def, std::string* why) {
    const std::filesystem::path rel(def.file);
    if (!safeRelative(rel)) {
        *why = "a file name that leaves the content folder";
        return {};
    }
    return rel.generic_string();
}

_Mix_Music* SdlSoundMixer::openStream(const SoundDef& def, std::string* why) const {
    const std::string file = fileOf(def, why);
    if (file.empty()) return nullptr;
    // Opened by the content reader's rules, then streamed by SDL_mixer, which closes it.
    FileFault fault;
    const int fd = openContentFile(contentDir_, file, &fault);
    if (fd < 0) {
        *why = "it cannot be read: " + fault.reason;
        return nullptr;
    }
    FILE* stream = ::fdopen(fd, "rb");
    if (!stream) {
        ::close(fd);
        *why = "it cannot be read";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFP(stream, SDL_TRUE);
    if (!rw) {
        std::fclose(stream);
        *why = SDL_GetError();
        return nullptr;
    }
    _Mix_Music* music = Mix_LoadMUS_RW(rw, 1);
    if (!music) *why = Mix_GetError();
    return music;
}

void SdlSoundMixer::attachDecoded(const std::string& sound, Decoded decoded) {
    Clip& clip = clips_[sound];
    if (decoded.chunk) {
        clip.chunk = decoded.chunk;
        return;
    }
    const SoundDef* def = library_ ? library_->sound(sound) : nullptr;
    SDL_Log("sound %s: cannot play %s (%s); its tone plays instead", sound.c_str(),
            def ? def->file.c_str() : "its file", decoded.error.c_str());
    fellBack_.insert(sound);
    attachTone(clip, std::move(decoded.tone));
}

void SdlSoundMixer::takeDecoded(bool wait) {
    using namespace std::chrono_literals;
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (!wait && it->second.wait_for(0s) != std::future_status::ready) {
            ++it;
            continue;
        }
        Decoded decoded = it->second.get();
        const std::string sound = it->first;
        it = decoding_.erase(it);
        if (clips_.contains(sound)) {
            if (decoded.chunk) Mix_FreeChunk(decoded.chunk);
            continue;
        }
        attachDecoded(sound, std::move(decoded));
    }
}

ChannelHandle SdlSoundMixer::playStream(const SoundDef& def, int repeats, double volume, ChannelHandle handle) {
    std::string why;
    _Mix_Music* music = openStream(def, &why);
    if (!music) {
        // It plays its tone, held in memory like any other.
        Decoded none;
        none.error = why;
        none.tone = renderToneBytes(def.tone.notes.empty() ? standInTone(def.name) : def.tone, rate_, format_,
                                    deviceChannels_);
        attachDecoded(def.name, std::move(none));
        return playOnDevice(def.name, repeats, volume, handle);
    }
    stopStream();  // the one before ends: a single music plays at a time
    Mix_VolumeMusic(mixerLevel(volume));
    if (Mix_PlayMusic(music, std::clamp(repeats, 1, kMaxRepeats) - 1) < 0) {
        Mix_FreeMusic(music);
        return kNoChannel;
    }
    stream_ = Stream{handle, music, SDL_GetTicks64()};
    next_ = std::max(next_, handle);
    return handle;
}

void SdlSoundMixer::stopStream() {
    if (!stream_.music) return;
    Mix_HaltMusic();
    Mix_FreeMusic(stream_.music);
    stream_ = Stream{};
}

bool SdlSoundMixer::streamLive(ChannelHandle channel) const {
    return channel != kNoChannel && stream_.music && stream_.handle == channel && Mix_PlayingMusic() != 0;
}

bool SdlSoundMixer::streams(ChannelHandle channel) const { return streamLive(channel); }

std::size_t SdlSoundMixer::decodedBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, clip] : clips_)
        if (clip.chunk) bytes += clip.chunk->alen;
    return bytes;
}

ChannelHandle SdlSoundMixer::playOnDevice(const std::string& sound, int repeats, double volume, ChannelHandle handle) {
    if (park_) park_->letGo();
    if (const SoundDef* def = streamed(sound)) return playStream(*def, repeats, volume, handle);
    Mix_Chunk* chunk = chunkFor(sound);
    if (!chunk) return kNoChannel;
    forgetEnded();
    const int c = freeChannel();
    if (c < 0) return kNoChannel;
    const int loops = std::clamp(repeats, 1, kMaxRepeats) - 1;
    auto& plays = plays_[static_cast<std::size_t>(c)];
    // The level is set before the play starts, so no first buffer goes out loud.
    Mix_Volume(c, mixerLevel(volume));
    ++plays;
    if (Mix_PlayChannel(c, chunk, loops) < 0) {
        --plays;
        return kNoChannel;
    }
    next_ = std::max(next_, handle);
    voices_.emplace(handle, Voice{c, plays, SDL_GetTicks64()});
    return handle;
}

void SdlSoundMixer::stop(ChannelHandle channel) {
    if (auto s = silent_.find(channel); s != silent_.end()) {
        standIn_.stop(s->second.standIn);
        silent_.erase(s);
        return;
    }
    if (channel != kNoChannel && channel == stream_.handle) {
        stopStream();
        return;
    }
    auto it = voices_.find(channel);
    if (it == voices_.end()) return;
    // Only this mixer starts plays, so a channel whose play is still counted
    // live holds this handle's sound; if it ends meanwhile, the halt finds
    // nothing playing and does nothing.
    if (live(it->second)) Mix_HaltChannel(it->second.channel);
    voices_.erase(it);
}

void SdlSoundMixer::setVolume(ChannelHandle channel, double volume) {
    if (auto s = silent_.find(channel); s != silent_.end()) {
        standIn_.setVolume(s->second.standIn, volume);
        return;
    }
    if (streamLive(channel)) {
        Mix_VolumeMusic(mixerLevel(volume));
        return;
    }
    if (const Voice* v = voice(channel); v && live(*v)) Mix_Volume(v->channel, mixerLevel(volume));
}

bool SdlSoundMixer::isPlaying(ChannelHandle channel) const {
    if (auto s = silent_.find(channel); s != silent_.end()) return standIn_.isPlaying(s->second.standIn);
    if (streamLive(channel)) return true;
    const Voice* v = voice(channel);
    return v && live(*v);
}

double SdlSoundMixer::position(ChannelHandle channel) const {
    if (auto s = silent_.find(channel); s != silent_.end()) return standIn_.position(s->second.standIn);
    if (streamLive(channel)) return static_cast<double>(SDL_GetTicks64() - stream_.startMs) / 1000.0;
    const Voice* v = voice(channel);
    if (!v || !live(*v)) return 0;
    return static_cast<double>(SDL_GetTicks64() - v->startMs) / 1000.0;
}

void SdlSoundMixer::stopAll() {
    standIn_.stopAll();
    silent_.clear();
    if (device_ == Device::Open) {
        stopStream();
        Mix_HaltChannel(-1);
    }
    voices_.clear();
}

int SdlSoundMixer::channelOf(ChannelHandle channel) const {
    const Voice* v = voice(channel);
    return v && live(*v) ? v->channel : -1;
}

int SdlSoundMixer::mixerVolume(int mixerChannel) const {
    if (device_ != Device::Open || mixerChannel < 0 || mixerChannel >= channels_) return 0;
    return Mix_Volume(mixerChannel, -1);
}

double SdlSoundMixer::lengthOf(const std::string& sound) {
    if (streamed(sound)) return 0;
    Mix_Chunk* chunk = chunkFor(sound);
    if (!chunk || rate_ <= 0 || deviceChannels_ <= 0) return 0;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format_) / 8;
    if (bytesPerSample <= 0) return 0;
    return static_cast<double>(chunk->alen) / (static_cast<double>(bytesPerSample) * deviceChannels_ * rate_);
}

Mix_Chunk* SdlSoundMixer::chunkFor(const std::string& sound) {
    if (device_ != Device::Open) return nullptr;  // tones are rendered for the device's format
    if (auto it = clips_.find(sound); it != clips_.end()) return it->second.chunk;
    const SoundDef* def = library_ ? library_->sound(sound) : nullptr;
    if (!def) return nullptr;  // not in the library: nothing is kept, it may come with a later movie
    if (!def->file.empty()) {
        // A decode on a worker is waited for; else the file is decoded here.
        if (!decoding_.contains(sound)) fileOnWorker(sound);
        if (auto it = decoding_.find(sound); it != decoding_.end()) {
            Decoded decoded = it->second.get();
            decoding_.erase(it);
            attachDecoded(sound, std::move(decoded));
        }
        return clips_[sound].chunk;
    }
    Clip& clip = clips_[sound];
    clip.chunk = renderTone(def->tone.notes.empty() ? standInTone(sound) : def->tone, clip);
    return clip.chunk;
}


void SdlSoundMixer::attachTone(Clip& clip, std::vector<std::uint8_t> bytes) const {
    clip.samples = std::move(bytes);
    clip.chunk = clip.samples.empty()
                     ? nullptr
                     : Mix_QuickLoad_RAW(clip.samples.data(), static_cast<Uint32>(clip.samples.size()));
}

Mix_Chunk* SdlSoundMixer::renderTone(const ToneDef& tone, Clip& clip) const {
    attachTone(clip, renderToneBytes(tone, rate_, format_, deviceChannels_));
    return clip.chunk;
}

void SdlSoundMixer::advance(double seconds) {
    standIn_.advance(seconds);
    std::erase_if(silent_, [this](const auto& entry) { return !standIn_.isPlaying(entry.second.standIn); });
    if (device_ == Device::Opening && opening_->done()) takeDevice(opening_->take());
    if (device_ != Device::Open) return;
    takeRendered();
    takeDecoded(false);
    prepareNewSounds();
    startWaitingSounds();
    parkWhileQuiet();
}

void SdlSoundMixer::parkWhileQuiet() {
    // Not while a worker is at work: SDL_mixer takes the device's lock for
    // some of its calls there, which would wait for a play to let it go.
    if (!park_ || !decoding_.empty() || rendering_.valid()) return;
    if (Mix_Playing(-1) == 0 && Mix_PlayingMusic() == 0) park_->park();
}

void SdlSoundMixer::prepareNewSounds() {
    if (!library_ || rendering_.valid() || library_->soundCount() == soundsSeen_) return;
    soundsSeen_ = library_->soundCount();
    renderOnWorker(library_->soundNames());
}

void SdlSoundMixer::renderOnWorker(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, ToneDef>> todo;
    for (const std::string& name : names) {
        if (clips_.contains(name)) continue;
        const SoundDef* def = library_->sound(name);
        if (!def || !def->file.empty()) continue;  // files load on first play
        todo.emplace_back(name, def->tone.notes.empty() ? standInTone(name) : def->tone);
    }
    if (todo.empty()) return;
    rendering_ = std::async(std::launch::async, [todo = std::move(todo), rate = rate_, format = format_,
                                                 channels = deviceChannels_] {
        RenderedTones out;
        out.reserve(todo.size());
        for (const auto& [name, tone] : todo) out.emplace_back(name, renderToneBytes(tone, rate, format, channels));
        return out;
    });
}

void SdlSoundMixer::takeRendered() {
    using namespace std::chrono_literals;
    if (!rendering_.valid() || rendering_.wait_for(0s) != std::future_status::ready) return;
    for (auto& [name, bytes] : rendering_.get()) {
        // A sound played before its tone came from the worker has its own.
        if (clips_.contains(name)) continue;
        attachTone(clips_[name], std::move(bytes));
    }
}

void SdlSoundMixer::finishPreparing() {
    if (device_ != Device::Open) return;
    for (;;) {
        if (rendering_.valid()) rendering_.wait();
        takeRendered();
        takeDecoded(true);
        prepareNewSounds();
        if (!rendering_.valid()) return;
    }
}

}  // namespace rt::sdl

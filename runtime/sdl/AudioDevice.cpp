#include "runtime/sdl/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace rt::sdl {

namespace {

#if defined(__linux__)
// The ALSA library prints every failure of its configuration to standard
// error by itself. Its handler is swapped for one that says nothing; only
// the one library's reports are touched, not the process's standard error,
// which the frame thread may be writing to at the same time.
void SDLCALL alsaSaysNothing(const char* /*file*/, int /*line*/, const char* /*function*/, int /*err*/,
                             const char* /*fmt*/, ...) {}

void quietAlsa() {
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "alsa") != 0) return;
    // SDL has loaded the library by now; it is only looked up, never loaded here.
    void* lib = ::dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (void* set = ::dlsym(lib, "snd_lib_error_set_handler")) {
        SetHandler setHandler = nullptr;
        static_assert(sizeof setHandler == sizeof set);
        std::memcpy(&setHandler, &set, sizeof set);
        setHandler(alsaSaysNothing);
    }
    ::dlclose(lib);
}
#else
void quietAlsa() {}
#endif

}  // namespace

AudioDevice openAudioDevice(std::stop_token stop) {
    AudioDevice device;
    if (stop.stop_requested()) {
        device.error = "closed before the audio device opened";
        return device;
    }
    // SDL_InitSubSystem finds a driver (for PulseAudio or PipeWire, a
    // connection to the sound server), Mix_OpenAudio opens its device; both
    // can take a while. Only this thread touches SDL's audio until it ends.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        device.error = std::string("no audio: ") + SDL_GetError();
        return device;
    }
    if (stop.stop_requested()) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device.error = "closed before the audio device opened";
        return device;
    }
    quietAlsa();
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        device.error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return device;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&device.rate, &format, &device.channels);
    device.format = format;
    device.open = true;
    // SDL_mixer keeps its device's id to itself; it is the one device the
    // app opens, so it is the one SDL says is open. Ids run from 1 (SDL keeps
    // 16 devices open at most).
    for (SDL_AudioDeviceID id = 1; id <= 16 && device.id == 0; ++id)
        if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) device.id = id;
    return device;
}

void closeAudioDevice() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioThreadPark::park() {
    if (parked_ || device_ == 0) return;
    SDL_LockAudioDevice(device_);
    parked_ = true;
}

void AudioThreadPark::letGo() {
    if (!parked_) return;
    SDL_UnlockAudioDevice(device_);
    parked_ = false;
}

namespace {
// Openers given up on whose threads have not ended.
std::atomic<int> g_givenUpRunning{0};
std::atomic<bool> g_leftToProcessEnd{false};
}  // namespace

void leaveAudioDeviceToProcessEnd() { g_leftToProcessEnd = true; }
bool audioDeviceLeftToProcessEnd() { return g_leftToProcessEnd; }

struct AudioDeviceOpening::Shared {
    std::mutex mutex;
    std::condition_variable ended;
    std::optional<AudioDevice> result;
    bool givenUp = false;
};

AudioDeviceOpening::AudioDeviceOpening(AudioOpener opener) : shared_(std::make_shared<Shared>()) {
    thread_ = std::jthread([open = std::move(opener), shared = shared_](std::stop_token stop) {
        AudioDevice device;
        try {
            device = open ? open(stop) : AudioDevice{.error = "no audio opener"};
        } catch (const std::exception& e) {
            device = AudioDevice{.error = std::string("opening audio failed: ") + e.what()};
        }
        std::unique_lock lock(shared->mutex);
        if (shared->givenUp) {
            lock.unlock();
            if (device.open) closeAudioDevice();
            // SDL frees what it keeps for a thread (its error text) only for
            // threads it made itself.
            SDL_TLSCleanup();
            g_givenUpRunning.fetch_sub(1, std::memory_order_acq_rel);  // its last touch of SDL is behind it
            return;
        }
        SDL_TLSCleanup();
        shared->result = std::move(device);
        shared->ended.notify_all();
    });
}

AudioDeviceOpening::~AudioDeviceOpening() {
    if (taken_) return;  // its thread has ended and its device is the taker's
    thread_.request_stop();
    {
        std::unique_lock lock(shared_->mutex);
        const auto wait = std::chrono::duration<double>(giveUpAfter_);
        if (!shared_->ended.wait_for(lock, wait, [this] { return shared_->result.has_value(); })) {
            shared_->givenUp = true;
            g_givenUpRunning.fetch_add(1, std::memory_order_acq_rel);
            lock.unlock();
            thread_.detach();
            return;
        }
    }
    thread_.join();
    if (shared_->result->open) closeAudioDevice();
}

bool AudioDeviceOpening::done() const {
    const std::lock_guard lock(shared_->mutex);
    return shared_->result.has_value();
}

AudioDevice AudioDeviceOpening::take() {
    if (taken_) return AudioDevice{.error = "the audio device was taken already"};
    {
        std::unique_lock lock(shared_->mutex);
        shared_->ended.wait(lock, [this] { return shared_->result.has_value(); });
    }
    thread_.join();  // it has set its result: this returns at once
    taken_ = true;
    return std::move(*shared_->result);
}

bool AudioDeviceOpening::anyGivenUpStillRunning() { return g_givenUpRunning.load(std::memory_order_acquire) > 0; }

}  // namespace rt::sdl

#include "runtime/sdl/SdlSystem.h"

#include "runtime/sdl/AudioDevice.h"
#include "runtime/sdl/QuietStderr.h"

#include <SDL.h>
#include <SDL_image.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace rt::sdl {

namespace {
bool isWindowlessDriver(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

// Whether SDL_VIDEODRIVER names the driver.
bool asked(const std::string& driver) {
    const char* env = SDL_getenv("SDL_VIDEODRIVER");
    if (!env) return false;
    std::string list = env;
    for (auto& c : list) c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t comma = std::min(list.find(',', start), list.size());
        if (list.substr(start, comma - start) == driver) return true;
        start = comma + 1;
    }
    return false;
}
}  // namespace

std::unique_ptr<SdlSystem> SdlSystem::start(bool video, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlSystem> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    // The back key reaches the app instead of closing it; the app handles it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The stage is landscape; the platform has nothing refusable, so only
    // landscape orientations are offered.
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    // Touch is handled as touch; the mouse events SDL makes from it are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The screen saver stays as the system has it until keep-awake is asked for.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SIGINT and SIGTERM are the app's (they end it as a closed window does).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

    const Uint32 flags = video ? (SDL_INIT_VIDEO | SDL_INIT_EVENTS) : 0;
    {
        // The display libraries SDL tries print their own complaints (no
        // Wayland socket, no X server); the caller says what came of it.
        const QuietStderr quiet;
        if (SDL_Init(flags) != 0) return fail("SDL could not start its video");
    }
    if (video) {
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (isWindowlessDriver(driver)) {
            // Without a display SDL falls back to a driver that shows nothing;
            // that counts as a display only when it was asked for by name.
            if (!asked(driver)) {
                SDL_Quit();
                if (error) *error = "SDL found no display, only its \"" + driver + "\" video driver";
                return nullptr;
            }
            // Draw in software: the accelerated paths of these drivers go
            // through the system's GL libraries, which nothing here needs.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        }
    }
    // PNG and JPEG support are loaded now; other formats on demand.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return std::unique_ptr<SdlSystem>(new SdlSystem(video));
}

SdlSystem::~SdlSystem() {
    IMG_Quit();
    // An audio opener given up on may still be inside SDL's audio start, or
    // the device was left open for the process's end to close; SDL's audio
    // stays up around it (the app is ending: the process goes with it).
    if (AudioDeviceOpening::anyGivenUpStillRunning() || audioDeviceLeftToProcessEnd()) return;
    SDL_Quit();
}

namespace {
constexpr const char* kBusVariable = "DBUS_SESSION_BUS_ADDRESS";
// An address of a kind the bus library does not know: it refuses it at once,
// without a connection or a child process.
constexpr const char* kNoBus = "disabled:";
}  // namespace

bool SessionBusLeftAlone::busRunning() {
    if (const char* named = std::getenv(kBusVariable); named && *named) return true;
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (!runtimeDir || !*runtimeDir) return false;
    struct stat st {};
    return ::stat((std::string(runtimeDir) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

SessionBusLeftAlone::SessionBusLeftAlone() {
    if (busRunning()) return;
    set_ = ::setenv(kBusVariable, kNoBus, 1) == 0;
}

SessionBusLeftAlone::~SessionBusLeftAlone() {
    if (set_) ::unsetenv(kBusVariable);
}

double clockSeconds() {
    static const double perSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    return static_cast<double>(SDL_GetPerformanceCounter()) / perSecond;
}

void sleepSeconds(double seconds) {
    if (!(seconds > 0)) return;
    SDL_Delay(static_cast<Uint32>(std::min(seconds, 1.0) * 1000.0));
}

}  // namespace rt::sdl

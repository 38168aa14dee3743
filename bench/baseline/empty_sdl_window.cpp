// The empty SDL program the app's windowed figures are measured against: it
// starts SDL's video, opens a window of the size asked for and presents a
// software surface of that size at 25 frames a second, as a client that
// draws its own pixels on the CPU does, and nothing else (no fonts, no
// sound, no content).
//
//   empty_sdl_window [--window WxH] [--frames N]
//
// It prints "<frame> end frames" once it has presented N frames (1 unless
// told), the line the app's trace ends its frames with, and ends.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool parseSize(const char* text, int& width, int& height) {
    char tail = 0;
    return std::sscanf(text, "%dx%d%c", &width, &height, &tail) == 2 && width >= 1 && height >= 1 && width <= 16384 &&
           height <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 800, height = 480;
    long frames = 1;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--window") == 0 && hasValue && parseSize(argv[i + 1], width, height)) {
            ++i;
        } else if (std::strcmp(argv[i], "--frames") == 0 && hasValue && std::atol(argv[i + 1]) >= 1) {
            frames = std::atol(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: empty_sdl_window [--window WxH] [--frames N]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "empty_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!window || !picture) {
        std::fprintf(stderr, "empty_sdl_window: %s\n", SDL_GetError());
        return 1;
    }
    const Uint64 perSecond = SDL_GetPerformanceFrequency();
    const Uint64 step = perSecond / 25;
    Uint64 next = SDL_GetPerformanceCounter();
    for (long frame = 1; frame <= frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) frame = frames;
        // A box that moves over white, drawn into the software surface and
        // shown through the window's own.
        SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, 255, 255, 255));
        const SDL_Rect box{static_cast<int>(frame * 7 % width), height / 3, width / 8, height / 3};
        SDL_FillRect(picture, &box, SDL_MapRGB(picture->format, 220, 60, 40));
        SDL_Surface* shown = SDL_GetWindowSurface(window);
        if (!shown || SDL_BlitSurface(picture, nullptr, shown, nullptr) != 0 || SDL_UpdateWindowSurface(window) != 0) {
            std::fprintf(stderr, "empty_sdl_window: %s\n", SDL_GetError());
            return 1;
        }
        if (frame == frames) break;
        next += step;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (next > now) SDL_Delay(static_cast<Uint32>((next - now) * 1000 / perSecond));
    }
    std::printf("%ld end frames\n", frames);
    std::fflush(stdout);
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

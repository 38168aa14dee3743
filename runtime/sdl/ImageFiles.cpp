#include "runtime/sdl/ImageFiles.h"

#include <SDL.h>
#include <SDL_image.h>

namespace rt::sdl {

std::optional<Canvas> loadImageFile(const std::filesystem::path& file, std::string* error) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        if (error) *error = IMG_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = SDL_GetError();
        return std::nullopt;
    }
    std::optional<Canvas> out;
    if (SDL_LockSurface(rgba) == 0) {
        const ImageView view{static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h,
                             static_cast<std::size_t>(rgba->pitch), false};
        if (view.valid()) out = Canvas::fromImage(view);
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    if (!out && error) *error = "empty image";
    return out;
}

bool savePng(const Canvas& canvas, const std::filesystem::path& file, std::string* error) {
    if (canvas.empty()) {
        if (error) *error = "nothing to save";
        return false;
    }
    std::vector<std::uint8_t> pixels = canvas.toStraightRgba();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.width(), canvas.height(), 32,
                                                              static_cast<int>(canvas.stride()),
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        if (error) *error = SDL_GetError();
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace rt::sdl

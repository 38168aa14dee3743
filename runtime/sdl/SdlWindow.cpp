#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>

namespace rt::sdl {

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string* error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        if (error) *error = std::string("SDL could not open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!w->renderer_) {
        if (error) *error = std::string("SDL could not make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return w;
}

SdlWindow::~SdlWindow() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (pointerShown_ == 0) SDL_ShowCursor(SDL_ENABLE);
}

Size SdlWindow::size() const {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

Size SdlWindow::pixelSize() const {
    Size s;
    if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return size();
    return s;
}

void SdlWindow::resize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

bool SdlWindow::upload(const Canvas& picture) {
    if (picture.empty()) return false;
    const Size want{picture.width(), picture.height()};
    if (!texture_ || textureSize_ != want) {
        if (texture_) SDL_DestroyTexture(texture_);
        // The canvas's bytes are R, G, B, A in memory: SDL's RGBA32.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, want.width,
                                     want.height);
        textureSize_ = texture_ ? want : Size{};
        if (!texture_) return false;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return false;
    const std::size_t rowBytes = picture.stride();
    for (int y = 0; y < picture.height(); ++y)
        SDL_memcpy(static_cast<Uint8*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch, picture.row(y), rowBytes);
    SDL_UnlockTexture(texture_);
    return true;
}

void SdlWindow::draw() {
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void SdlWindow::present(const Canvas& picture) {
    upload(picture);
    draw();
    SDL_RenderPresent(renderer_);
}

Canvas SdlWindow::readBack() {
    draw();
    const Size s = pixelSize();
    Canvas out(s.width, s.height);
    if (out.empty()) return out;
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), static_cast<int>(out.stride()));
    return out;
}

void SdlWindow::setPointerShown(bool shown) {
    const int want = shown ? 1 : 0;
    if (want == pointerShown_) return;
    pointerShown_ = want;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace rt::sdl

#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace rt::sdl {

namespace {

// The user named a render driver in SDL's own setting: SDL picks it.
bool rendererChosenByUser() {
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return named && *named;
}

// A GPU the system can render on: Linux shows one as a DRM render node.
// Without one every OpenGL is a software rasteriser. Elsewhere the system's
// own renderer is trusted.
bool hasGpu() {
#if defined(__linux__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return false;
#else
    return true;
#endif
}

// Whether an accelerated renderer is an OpenGL that rasterises on the CPU,
// as its GL_RENDERER string tells (llvmpipe, softpipe, swrast, ...).
bool rasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    const std::string name = info.name ? info.name : "";
    if (!name.starts_with("opengl")) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const unsigned char* raw = getString(kGlRenderer);
    if (!raw) return false;
    std::string what(reinterpret_cast<const char*>(raw));
    for (auto& c : what) c = static_cast<char>(SDL_tolower(static_cast<unsigned char>(c)));
    return softwareRasteriserName(what);
}

}  // namespace

bool softwareRasteriserName(std::string_view glRenderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (glRenderer.find(soft) != std::string_view::npos) return true;
    return false;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string* error) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        if (error) *error = std::string("SDL could not open a window: ") + SDL_GetError();
        return nullptr;
    }
    // The picture is drawn on the CPU already: a GPU only pays where it
    // scales and shows it for less than the CPU would. A software OpenGL
    // costs more than showing the picture itself (a shader compiler, its
    // threads, tens of megabytes), so it is never used.
    const bool userChoice = rendererChosenByUser();
    if (userChoice || hasGpu()) {
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (w->renderer_ && !userChoice && rasterisesInSoftware(w->renderer_)) {
            SDL_DestroyRenderer(w->renderer_);
            w->renderer_ = nullptr;
        }
    }
    if (!w->renderer_) {
        // Shown through the window's own surface, with no GL in between.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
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

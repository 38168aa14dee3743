#include "runtime/sdl/SdlWindow.h"

#include <SDL.h>
#if defined(FENNIMAR_X11)
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace rt::sdl {

namespace {

// The user named a render driver in SDL's own setting: SDL picks it. Read
// from the environment, as the hint may have been set by the app itself
// (SdlSystem asks windowless drivers for software drawing).
bool rendererChosenByUser() {
    const char* named = SDL_getenv("SDL_RENDER_DRIVER");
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

// Whether a window manager looks after the window: on X11, one that follows
// the desktop's conventions names itself on the root window
// (_NET_SUPPORTING_WM_CHECK). Elsewhere the system is taken to.
bool windowManaged(SDL_Window* window) {
#if defined(FENNIMAR_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool named = status == Success && data && count == 1;
    if (data) XFree(data);
    return named;
#else
    (void)window;
    return true;
#endif
}

}  // namespace

bool softwareRasteriserName(std::string_view glRenderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"})
        if (glRenderer.find(soft) != std::string_view::npos) return true;
    return false;
}

std::unique_ptr<SdlWindow> SdlWindow::open(const std::string& title, int width, int height, std::string* error,
                                           bool fullScreen) {
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    // Made hidden, and shown once it is full screen if asked: it never shows
    // at its windowed size first.
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!w->window_) {
        if (error) *error = std::string("SDL could not open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->windowId_ = SDL_GetWindowID(w->window_);
    w->managed_ = windowManaged(w->window_);
    if (fullScreen) w->setFullScreen(true);
    SDL_ShowWindow(w->window_);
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
        // Shown through the window's own surface, with no GL in between and
        // no renderer (the surface cannot be shared with one).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(w->window_)) {
            w->software_ = true;
        } else {
            w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
            if (!w->renderer_) {
                if (error) *error = std::string("SDL could not make a renderer: ") + SDL_GetError();
                return nullptr;
            }
        }
    }
    SDL_RendererInfo info{};
    if (w->renderer_ && SDL_GetRendererInfo(w->renderer_, &info) == 0)
        w->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SDL_AddEventWatch(&SdlWindow::watchEvents, w.get());
    w->watching_ = true;
    return w;
}

SdlWindow::~SdlWindow() {
    if (watching_) SDL_DelEventWatch(&SdlWindow::watchEvents, this);
    if (source_) SDL_FreeSurface(source_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (pointerShown_ == 0) SDL_ShowCursor(SDL_ENABLE);
}

int SdlWindow::watchEvents(void* self, SDL_Event* event) {
    auto* w = static_cast<SdlWindow*>(self);
    switch (event->type) {
    case SDL_WINDOWEVENT:
        if (event->window.windowID != w->windowId_) break;
        switch (event->window.event) {
        // What the screen shows of the window, or the surface behind it, is
        // gone: the next present shows all of it.
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: w->wholeNext_ = true; break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        w->textureLost_ = true;
        w->wholeNext_ = true;
        break;
    default: break;
    }
    return 0;
}

Size SdlWindow::size() const {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

Size SdlWindow::pixelSize() const {
    Size s;
    if (renderer_) {
        if (SDL_GetRendererOutputSize(renderer_, &s.width, &s.height) != 0) return size();
        return s;
    }
    // The surface a present goes to (made again after a resize).
    if (const SDL_Surface* surface = SDL_GetWindowSurface(window_)) return {surface->w, surface->h};
    SDL_GetWindowSizeInPixels(window_, &s.width, &s.height);
    return s;
}

void SdlWindow::resize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
    wholeNext_ = true;
}

bool SdlWindow::setFullScreen(bool on) {
    if (on == fullScreen()) return true;
    wholeNext_ = true;
    if (on) {
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
    }
    if (!managed_) return coverDisplay(on);
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    // Back at the size it had: not every system keeps it across full screen.
    if (!on && size() != Size{windowed_.width, windowed_.height}) {
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    return true;
}

bool SdlWindow::coverDisplay(bool on) {
    if (!on) {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
        covering_ = false;
        return true;
    }
    const int display = SDL_GetWindowDisplayIndex(window_);
    SDL_Rect bounds{};
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, bounds.x, bounds.y);
    SDL_SetWindowSize(window_, bounds.w, bounds.h);
    covering_ = true;
    return true;
}

bool SdlWindow::fullScreen() const {
    return covering_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlWindow::notePresented(std::span<const PixelRect> changed, const Canvas& picture) {
    presented_.clear();
    const PixelRect all{0, 0, picture.width(), picture.height()};
    for (const PixelRect& box : changed) {
        const PixelRect r = box.intersected(all);
        if (!r.empty()) presented_.push_back(r);
    }
}

SDL_Surface* SdlWindow::sourceFor(const Canvas& picture) {
    if (source_ && source_->pixels == picture.data() && source_->w == picture.width() &&
        source_->h == picture.height())
        return source_;
    if (source_) SDL_FreeSurface(source_);
    // The canvas's bytes are R, G, B, A in memory: SDL's RGBA32. The stage
    // is opaque, so its premultiplied bytes are its colours; they are
    // copied, never blended.
    source_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.data()), picture.width(),
                                                 picture.height(), 32, static_cast<int>(picture.stride()),
                                                 SDL_PIXELFORMAT_RGBA32);
    if (source_) SDL_SetSurfaceBlendMode(source_, SDL_BLENDMODE_NONE);
    return source_;
}

bool SdlWindow::sameSurface(const SDL_Surface* target) const {
    return target == shownSurface_ && target->pixels == shownPixels_ && Size{target->w, target->h} == shownSize_;
}

void SdlWindow::noteShown(const SDL_Surface* target) {
    // The pixels pointer is read after the update, which may swap buffers.
    shownSurface_ = target;
    shownPixels_ = target ? target->pixels : nullptr;
    shownSize_ = target ? Size{target->w, target->h} : Size{};
}

std::optional<SdlWindow::OwnPixels> SdlWindow::ownPixels() {
    if (renderer_) return std::nullopt;
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target || !target->pixels || SDL_MUSTLOCK(target) || target->w <= 0 || target->h <= 0) return std::nullopt;
    PixelOrder order;
    switch (target->format->format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_RGB888: order = PixelOrder::Bgra; break;  // B, G, R, A (or unused) in memory
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_BGR888: order = PixelOrder::Rgba; break;
        default: return std::nullopt;
    }
    const PixelBuffer pixels{static_cast<std::uint8_t*>(target->pixels), target->w, target->h,
                             static_cast<std::size_t>(target->pitch), order};
    return OwnPixels{pixels, !wholeNext_ && sameSurface(target)};
}

void SdlWindow::presentOwnPixels(std::span<const PixelRect> changed) {
    SDL_Surface* target = SDL_GetWindowSurface(window_);
    if (!target) {
        wholeNext_ = true;
        presented_.clear();
        return;
    }
    const PixelRect all{0, 0, target->w, target->h};
    const bool whole = wholeNext_.exchange(false) || !sameSurface(target);
    bool ok = true;
    if (whole) {
        ok = SDL_UpdateWindowSurface(window_) == 0;
        presented_.assign(1, all);
    } else {
        presented_.clear();
        sentRects_.clear();
        for (const PixelRect& box : changed) {
            const PixelRect r = box.intersected(all);
            if (r.empty()) continue;
            presented_.push_back(r);
            sentRects_.push_back(SDL_Rect{r.x0, r.y0, r.width(), r.height()});
        }
        if (!sentRects_.empty())
            ok = SDL_UpdateWindowSurfaceRects(window_, sentRects_.data(), static_cast<int>(sentRects_.size())) == 0;
    }
    if (!ok) {
        wholeNext_ = true;
        noteShown(nullptr);
        return;
    }
    noteShown(target);
}

void SdlWindow::presentToSurface(const Canvas& picture, Changes changed) {
    SDL_Surface* target = picture.empty() ? nullptr : SDL_GetWindowSurface(window_);
    SDL_Surface* source = target ? sourceFor(picture) : nullptr;
    if (!source) {
        wholeNext_ = true;
        presented_.clear();
        return;
    }
    const Size targetSize{target->w, target->h};
    const bool sameSize = targetSize == Size{picture.width(), picture.height()};
    // A new surface (after a resize), or one whose pixels moved (a system
    // that swaps buffers), holds none of the last picture.
    const bool whole = wholeNext_.exchange(false) || !changed || !sameSize || !sameSurface(target);
    bool ok = true;
    if (whole) {
        // The exact-fit stretch when the picture was drawn for another size.
        ok = (sameSize ? SDL_BlitSurface(source, nullptr, target, nullptr)
                       : SDL_BlitScaled(source, nullptr, target, nullptr)) == 0;
        ok = ok && SDL_UpdateWindowSurface(window_) == 0;
        presented_.assign(1, PixelRect{0, 0, targetSize.width, targetSize.height});
    } else {
        notePresented(*changed, picture);
        if (!presented_.empty()) {
            std::vector<SDL_Rect>& rects = sentRects_;
            rects.clear();
            for (const PixelRect& r : presented_) {
                SDL_Rect from{r.x0, r.y0, r.width(), r.height()};
                SDL_Rect to = from;
                ok = ok && SDL_BlitSurface(source, &from, target, &to) == 0;
                rects.push_back(from);
            }
            ok = ok && SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) == 0;
        }
    }
    if (!ok) {
        wholeNext_ = true;
        noteShown(nullptr);
        return;
    }
    noteShown(target);
}

bool SdlWindow::upload(const Canvas& picture, Changes changed) {
    presented_.clear();
    if (picture.empty()) return false;
    const Size want{picture.width(), picture.height()};
    bool whole = wholeNext_.exchange(false) || !changed;
    if (textureLost_.exchange(false) && texture_) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (!texture_ || textureSize_ != want) {
        if (texture_) SDL_DestroyTexture(texture_);
        // The canvas's bytes are R, G, B, A in memory: SDL's RGBA32.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, want.width,
                                     want.height);
        textureSize_ = texture_ ? want : Size{};
        if (!texture_) return false;
        whole = true;
    }
    const int pitch = static_cast<int>(picture.stride());
    if (whole) {
        if (SDL_UpdateTexture(texture_, nullptr, picture.data(), pitch) != 0) {
            wholeNext_ = true;
            return false;
        }
        presented_.assign(1, PixelRect{0, 0, want.width, want.height});
        return true;
    }
    // The texture keeps what it held outside the boxes.
    notePresented(*changed, picture);
    for (const PixelRect& r : presented_) {
        const SDL_Rect rect{r.x0, r.y0, r.width(), r.height()};
        if (SDL_UpdateTexture(texture_, &rect, picture.row(r.y0) + static_cast<std::ptrdiff_t>(r.x0) * 4, pitch) != 0) {
            wholeNext_ = true;
            return false;
        }
    }
    return true;
}

void SdlWindow::draw() {
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
    SDL_RenderClear(renderer_);
    if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

void SdlWindow::presentThroughRenderer(const Canvas& picture, Changes changed) {
    upload(picture, changed);
    // The back buffer is undefined after a present: all of it is drawn.
    draw();
    SDL_RenderPresent(renderer_);
}

void SdlWindow::present(const Canvas& picture) {
    if (renderer_)
        presentThroughRenderer(picture, std::nullopt);
    else
        presentToSurface(picture, std::nullopt);
}

void SdlWindow::present(const Canvas& picture, std::span<const PixelRect> changed) {
    if (renderer_)
        presentThroughRenderer(picture, changed);
    else
        presentToSurface(picture, changed);
}

Canvas SdlWindow::readBack() {
    if (renderer_) {
        draw();
        const Size s = pixelSize();
        Canvas out(s.width, s.height);
        if (out.empty()) return out;
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), static_cast<int>(out.stride()));
        return out;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return {};
    Canvas out(surface->w, surface->h);
    if (out.empty()) return out;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
    SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, out.data(), static_cast<int>(out.stride()));
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return out;
}

void SdlWindow::setPointerShown(bool shown) {
    const int want = shown ? 1 : 0;
    if (want == pointerShown_) return;
    pointerShown_ = want;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace rt::sdl

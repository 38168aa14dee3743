#pragma once

#include "runtime/raster/Canvas.h"

#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace rt::sdl {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Whether an OpenGL renderer string (lower case) names a rasteriser that runs
// on the CPU.
[[nodiscard]] bool softwareRasteriserName(std::string_view glRenderer);

// A resizable window that shows a picture drawn by the runtime's rasteriser.
// The picture is uploaded into a streaming texture and stretched over the
// whole window.
class SdlWindow {
public:
    // Null (and the reason) when no window can be made.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The window's size in points (what mouse coordinates are measured in).
    [[nodiscard]] Size size() const;
    // The size of the drawable area in pixels (larger than size() on high-density screens).
    [[nodiscard]] Size pixelSize() const;
    void resize(int width, int height);

    // Shows `picture` over the whole window.
    void present(const Canvas& picture);
    // What the window shows: the last picture drawn again and read back, in
    // straight RGBA at the window's pixel size.
    [[nodiscard]] Canvas readBack();

    // The system pointer over the window.
    void setPointerShown(bool shown);

    [[nodiscard]] SDL_Window* handle() const { return window_; }
    [[nodiscard]] bool softwareRenderer() const { return software_; }

private:
    SdlWindow() = default;
    bool upload(const Canvas& picture);
    void draw();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Size textureSize_;
    bool software_ = false;
    int pointerShown_ = -1;
};

}  // namespace rt::sdl

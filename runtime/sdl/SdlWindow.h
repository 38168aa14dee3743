#pragma once

#include "runtime/raster/Canvas.h"
#include "runtime/raster/Rasteriser.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace rt::sdl {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Whether an OpenGL renderer string (lower case) names a rasteriser that runs
// on the CPU.
[[nodiscard]] bool softwareRasteriserName(std::string_view glRenderer);

// A resizable window that shows a picture drawn by the runtime's rasteriser,
// stretched over the whole window.
//
// With a GPU the picture is uploaded into a streaming texture that a renderer
// draws over the window; without one it is copied into the window's own
// surface and no renderer is made. Either way a present can name the boxes
// where the picture changed since the one presented last: only those are
// uploaded into the texture (the renderer still draws all of it, its back
// buffer being undefined after a present), or copied into the surface and
// sent to the screen. A new picture size, a window resized, exposed or shown
// again, or a surface or texture lost, presents all of it.
class SdlWindow {
public:
    // Null (and the reason) when no window can be made. `width` x `height`
    // is the window's size, also when it opens full screen: the size it has
    // when full screen is turned off.
    static std::unique_ptr<SdlWindow> open(const std::string& title, int width, int height, std::string* error,
                                           bool fullScreen = false);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // The window's size in points (what mouse coordinates are measured in).
    [[nodiscard]] Size size() const;
    // The size of the drawable area in pixels (larger than size() on high-density screens).
    [[nodiscard]] Size pixelSize() const;
    void resize(int width, int height);
    // Full screen on the desktop's own mode (no change of the display's
    // mode), or back to the window at the size and place it had; false when
    // the system refuses. Either way the picture is stretched over all of it.
    // A window manager is asked to do it; on an X display without one (a
    // bare Xvfb, a kiosk) the window itself covers the display, which is all
    // full screen is there.
    bool setFullScreen(bool on);
    [[nodiscard]] bool fullScreen() const;

    // The window's own pixels, where the window shows through its own
    // surface and that is 32-bit pixels in R, G, B, A or B, G, R, A order
    // (the fourth byte alpha or unused): a picture drawn straight into them
    // is shown by presentOwnPixels, with no picture of the window's size
    // kept besides. `kept`: they still hold what was drawn into them before
    // the last present (not after a resize, an expose or a new surface).
    // Nothing through a renderer or from another format: draw a picture
    // and present it.
    struct OwnPixels {
        PixelBuffer pixels;
        bool kept = false;
    };
    [[nodiscard]] std::optional<OwnPixels> ownPixels();
    // Shows what was drawn into ownPixels() since the last present: the
    // boxes `changed`, or all of it where the window needs all of it.
    void presentOwnPixels(std::span<const PixelRect> changed);

    // Shows `picture` over the whole window.
    void present(const Canvas& picture);
    // Shows `picture`, which differs from the picture presented last only
    // inside `changed` (boxes in its pixels).
    void present(const Canvas& picture, std::span<const PixelRect> changed);
    // What the window shows, in straight RGBA at the window's pixel size:
    // through a renderer, the last picture drawn again and read back; through
    // the window's surface, the surface as it stands.
    [[nodiscard]] Canvas readBack();
    // The boxes the last present took in (the whole picture when it took all
    // of it; none when nothing changed).
    [[nodiscard]] const std::vector<PixelRect>& lastPresented() const { return presented_; }

    // The system pointer over the window.
    void setPointerShown(bool shown);

    [[nodiscard]] SDL_Window* handle() const { return window_; }
    // Shown without a GPU: through the window's surface or SDL's software renderer.
    [[nodiscard]] bool softwareRenderer() const { return software_; }
    // Shown through the window's own surface, with no renderer.
    [[nodiscard]] bool throughSurface() const { return renderer_ == nullptr; }

private:
    SdlWindow() = default;
    static int watchEvents(void* self, SDL_Event* event);
    // The boxes that changed; none for a whole present.
    using Changes = std::optional<std::span<const PixelRect>>;
    void presentToSurface(const Canvas& picture, Changes changed);
    void presentThroughRenderer(const Canvas& picture, Changes changed);
    bool upload(const Canvas& picture, Changes changed);
    void draw();
    SDL_Surface* sourceFor(const Canvas& picture);
    // Takes `changed` cut at the picture into presented_.
    void notePresented(std::span<const PixelRect> changed, const Canvas& picture);

    bool coverDisplay(bool on);

    SDL_Window* window_ = nullptr;
    std::uint32_t windowId_ = 0;
    bool managed_ = true;     // a window manager does full screen
    bool covering_ = false;   // full screen by covering the display
    struct Placement {
        int x = 0, y = 0, width = 0, height = 0;
    };
    Placement windowed_;      // where the window was before it covered the display
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Size textureSize_;
    bool software_ = false;
    int pointerShown_ = -1;
    bool watching_ = false;
    // Set by SDL's event watch (on whichever thread sends the event).
    std::atomic<bool> wholeNext_{true};
    std::atomic<bool> textureLost_{false};
    // Whether `target` is the surface the last present went to, as it was.
    [[nodiscard]] bool sameSurface(const SDL_Surface* target) const;
    // The surface a present went to.
    void noteShown(const SDL_Surface* target);
    // The window surface the last present went to, to tell a new one.
    const SDL_Surface* shownSurface_ = nullptr;
    const void* shownPixels_ = nullptr;
    Size shownSize_;
    // The picture wrapped as a surface, kept while the picture's pixels stay put.
    SDL_Surface* source_ = nullptr;
    std::vector<PixelRect> presented_;
    std::vector<SDL_Rect> sentRects_;  // presented_ as SDL sends them, kept from frame to frame
};

}  // namespace rt::sdl

#pragma once

#include "runtime/raster/Canvas.h"
#include "runtime/raster/DisplayRenderer.h"
#include "runtime/raster/StageChanges.h"

#include <cstdint>
#include <vector>

namespace rt {
class Runtime;
}

namespace rt::sdl {

class SdlWindow;

// Draws the runtime's stage into a picture of any size, the stage stretched
// over it on both axes (exact fit), with the software renderer: text and
// pictures come from the app's fonts (rt::Fonts) as in a headless picture.
// The picture is the painter's own, or the window's own pixels (in either
// byte order), drawn into straight, so that no picture of the window's size
// is kept besides the window's.
//
// The picture is kept from one paint to the next, and a paint draws again
// only the boxes where the stage changed since the last one (a few boxes at
// most, each cleared and drawn through a window, so every pixel comes out as
// in a whole paint). A new size, other pixels, or a change that touches most
// of the picture, draws all of it.
class StagePainter {
public:
    explicit StagePainter(Runtime& runtime) : runtime_(runtime) {}

    // The stage drawn at width x height pixels into the painter's own
    // picture; valid until the next call.
    const Canvas& paint(int width, int height);
    // The stage drawn into `target`, pixels held elsewhere. When they still
    // hold what the last paint drew into those same pixels (`kept`), only
    // what changed since is drawn again; otherwise all of it.
    void paint(const PixelBuffer& target, bool kept);
    // Paints the stage for the window and shows what changed: straight into
    // the window's own pixels where it has them, else into the painter's
    // picture, which the window then takes in.
    void show(SdlWindow& window);

    // Off: every paint draws the whole picture. On by default.
    void setRepaintChanges(bool on);
    // The next paint draws the whole picture.
    void invalidate() { changes_.reset(); }
    // The boxes the last paint drew (the whole picture when it drew all of it).
    [[nodiscard]] const std::vector<PixelRect>& lastRepainted() const { return repainted_; }
    // The boxes drawn since the last call (merged to a few; the whole picture
    // after a whole paint): where the picture differs from the one a window
    // took at the last call, whatever was painted in between.
    [[nodiscard]] std::vector<PixelRect> takeUnshown();

private:
    void paintStage(const PixelBuffer& target, bool kept);

    Runtime& runtime_;
    DisplayRenderer renderer_;
    StageChanges changes_;
    Canvas canvas_;        // the painter's own picture, made by the first paint that needs it
    PixelBuffer painted_;  // the pixels the last paint drew into
    bool repaintChanges_ = true;
    std::vector<PixelRect> repainted_;
    std::vector<PixelRect> unshown_;
    std::uint64_t textsSinceRelease_ = 0;
};

}  // namespace rt::sdl

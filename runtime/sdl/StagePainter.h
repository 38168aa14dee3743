#pragma once

#include "runtime/raster/Canvas.h"
#include "runtime/raster/DisplayRenderer.h"

namespace rt {
class Runtime;
}

namespace rt::sdl {

// Draws the runtime's stage into a picture of any size, the stage stretched
// over it on both axes (exact fit), with the software renderer: text and
// pictures come from the app's fonts (rt::Fonts) as in a headless picture.
class StagePainter {
public:
    explicit StagePainter(Runtime& runtime) : runtime_(runtime) {}

    // The stage drawn at width x height pixels; valid until the next call.
    const Canvas& paint(int width, int height);

private:
    Runtime& runtime_;
    DisplayRenderer renderer_;
    Canvas canvas_;
};

}  // namespace rt::sdl

#pragma once

#include "runtime/raster/Canvas.h"

#include <filesystem>
#include <memory>

namespace rt {
class Runtime;
}

namespace rt::sdl {

// Draws the runtime's stage into a picture of any size, the stage stretched
// over it on both axes (exact fit). Text is drawn with SDL_ttf in the bundled
// font and image placements are read with SDL_image from the content folder.
class StagePainter {
public:
    StagePainter(Runtime& runtime, const std::filesystem::path& contentDir);
    ~StagePainter();
    StagePainter(const StagePainter&) = delete;
    StagePainter& operator=(const StagePainter&) = delete;

    // The stage drawn at width x height pixels; valid until the next call.
    const Canvas& paint(int width, int height);

private:
    struct Parts;
    Runtime& runtime_;
    std::unique_ptr<Parts> parts_;
    Canvas canvas_;
};

}  // namespace rt::sdl

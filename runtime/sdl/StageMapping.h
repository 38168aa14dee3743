#pragma once

#include "runtime/geom/Geometry.h"

namespace rt::sdl {

// The stage stretched over the whole window, each axis on its own (exact
// fit): window points to stage units and back.
struct StageMapping {
    double windowWidth = 800;
    double windowHeight = 480;
    double stageWidth = 800;
    double stageHeight = 480;

    // A point of the window (mouse coordinates) on the stage.
    [[nodiscard]] Point fromWindow(double x, double y) const {
        return {windowWidth > 0 ? x * stageWidth / windowWidth : 0, windowHeight > 0 ? y * stageHeight / windowHeight : 0};
    }
    // A point given as fractions of the window (touch coordinates) on the stage.
    [[nodiscard]] Point fromNormalised(double nx, double ny) const { return {nx * stageWidth, ny * stageHeight}; }
    // The base transform that draws the stage into a `pixelWidth` x `pixelHeight` image.
    [[nodiscard]] Matrix stageToPixels(double pixelWidth, double pixelHeight) const {
        return Matrix::scaling(stageWidth > 0 ? pixelWidth / stageWidth : 1, stageHeight > 0 ? pixelHeight / stageHeight : 1);
    }
};

}  // namespace rt::sdl

#pragma once

#include "runtime/core/Runtime.h"
#include "runtime/raster/Canvas.h"

#include <filesystem>
#include <optional>
#include <string>

namespace rt::sdl {

// Decodes an image file (PNG, JPEG and the other formats SDL_image reads).
// Nothing, and the reason, when it cannot be read.
[[nodiscard]] std::optional<Canvas> loadImageFile(const std::filesystem::path& file, std::string* error);

// Writes a canvas as a PNG file (straight alpha).
bool savePng(const Canvas& canvas, const std::filesystem::path& file, std::string* error);

// The runtime's image reader for image placements: files of the content
// folder decoded once each (a file that cannot be read is told once and
// shows grey) and scaled smoothly to the placement's size. Every instance
// gets its own copy of the pixels.
[[nodiscard]] Runtime::ImageReader imageReaderFor(const std::filesystem::path& contentDir);

}  // namespace rt::sdl

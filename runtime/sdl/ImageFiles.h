#pragma once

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

}  // namespace rt::sdl

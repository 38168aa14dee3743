#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace rt::sdl {

// The font files the text is drawn in (DejaVu Sans, regular and bold).
struct FontFiles {
    std::filesystem::path regular;
    std::filesystem::path bold;  // the regular face when there is no bold one
};

// The folders searched for the font, first match wins: $FENNIMAR_FONT_DIR,
// <content>/fonts, then the usual system font folders (Debian's
// fonts-dejavu-core, and the places other distributions use).
[[nodiscard]] std::vector<std::filesystem::path> fontSearchPath(const std::filesystem::path& contentDir);
[[nodiscard]] std::optional<FontFiles> findFonts(const std::filesystem::path& contentDir);
[[nodiscard]] std::optional<FontFiles> findFontsIn(const std::vector<std::filesystem::path>& folders);

}  // namespace rt::sdl

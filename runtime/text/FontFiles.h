#pragma once

#include <filesystem>
#include <vector>

namespace rt {

// The font files text and pictures are drawn in: DejaVu Sans (regular and
// bold) for words, Noto Color Emoji for pictures. Only these files are used,
// never the machine's whole set, so that the pixels are the same everywhere.
struct FontFiles {
    std::filesystem::path regular;  // empty: not found
    std::filesystem::path bold;     // the regular face when there is no bold one
    std::filesystem::path emoji;    // empty: not found

    [[nodiscard]] bool hasText() const { return !regular.empty(); }
    [[nodiscard]] bool hasPictures() const { return !emoji.empty(); }
};

// The folders searched for the fonts, first match of each file wins:
// $FENNIMAR_FONT_DIR, <content>/fonts, then the usual system font folders
// (Debian's fonts-dejavu-core and fonts-noto-color-emoji, and the places other
// distributions use).
[[nodiscard]] std::vector<std::filesystem::path> fontSearchPath(const std::filesystem::path& contentDir);
[[nodiscard]] FontFiles findFontsIn(const std::vector<std::filesystem::path>& folders);
[[nodiscard]] inline FontFiles findFonts(const std::filesystem::path& contentDir) {
    return findFontsIn(fontSearchPath(contentDir));
}

}  // namespace rt

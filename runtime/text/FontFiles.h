#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// The font files text and pictures are drawn in: DejaVu Sans (regular and
// bold) for words, Noto Color Emoji for pictures. Only these files are used,
// never the machine's whole set, so that the pixels are the same everywhere.
struct FontFiles {
    std::filesystem::path regular;  // empty: not found
    std::filesystem::path bold;     // the regular face when there is no bold one
    std::filesystem::path emoji;    // empty: not found
    // One line for each kind of font whose first file found could not be
    // used: the file, why, and what is drawn instead (the next good file, or
    // the fallback: no text, the regular face for bold, captions for pictures).
    std::vector<std::string> warnings;

    [[nodiscard]] bool hasText() const { return !regular.empty(); }
    [[nodiscard]] bool hasPictures() const { return !emoji.empty(); }
};

// The folders searched for the fonts, first match of each file wins:
// $FENNIMAR_FONT_DIR, <content>/fonts, then the usual system font folders
// (Debian's fonts-dejavu-core and fonts-noto-color-emoji, and the places other
// distributions use).
[[nodiscard]] std::vector<std::filesystem::path> fontSearchPath(const std::filesystem::path& contentDir);
// The first good file of each font in these folders. Each file found is
// tested for what the app needs before it is taken (see textFontFault and
// emojiFontFault); a broken one counts as missing, with a warning.
[[nodiscard]] FontFiles findFontsIn(const std::vector<std::filesystem::path>& folders);
[[nodiscard]] inline FontFiles findFonts(const std::filesystem::path& contentDir) {
    return findFontsIn(fontSearchPath(contentDir));
}

// Why a file cannot serve as the text font, or nothing: it must be a whole
// font (every table it lists is there) of the DejaVu Sans family with a
// glyph for every letter, digit and sign of the app's Latin text.
[[nodiscard]] std::optional<std::string> textFontFault(const std::filesystem::path& file);
// Why a file cannot serve as the picture font, or nothing: it must be a
// whole font that draws a known emoji (a tomato) as a colour picture.
[[nodiscard]] std::optional<std::string> emojiFontFault(const std::filesystem::path& file);

}  // namespace rt

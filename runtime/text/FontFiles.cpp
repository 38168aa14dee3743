#include "runtime/text/FontFiles.h"

#include "runtime/movie/ContentFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>

namespace rt {

namespace {
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr const char* kEmoji = "NotoColorEmoji.ttf";
// The picture the emoji font is tried on: a tomato.
constexpr FT_ULong kKnownEmoji = 0x1F345;

// Whether there is anything by that name, even a link that leads nowhere.
bool isThere(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found && !ec;
}

struct LibraryRelease {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceRelease {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryRelease>;
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceRelease>;

// A font file opened by FreeType (a library of its own, so any thread may
// test fonts), or why it cannot be: not a regular readable file, not a font,
// or a font that lacks a part of itself (a truncated file).
struct OpenFont {
    LibraryPtr library;
    FacePtr face;
    std::string fault;
};

// Reads `count` bytes of the font file at `offset` as a big-endian number.
std::optional<std::uint32_t> fileNumber(FT_Face face, FT_Long offset, FT_ULong count) {
    FT_Byte bytes[4] = {};
    FT_ULong length = count;
    if (count > sizeof bytes || FT_Load_Sfnt_Table(face, 0, offset, bytes, &length) != 0) return std::nullopt;
    std::uint32_t value = 0;
    for (FT_ULong i = 0; i < count; ++i) value = (value << 8) | bytes[i];
    return value;
}

// The first table of the font's own directory that runs past the end of the
// file, by its tag. FreeType quietly shortens such a table to what is there,
// so the directory is read as the file has it.
std::optional<std::string> cutShortTable(FT_Face face) {
    const FT_ULong fileSize = face->stream->size;
    FT_Long directory = 0;
    if (fileNumber(face, 0, 4) == 0x74746366u) {  // "ttcf": a collection, the face's directory is listed at 12
        auto at = fileNumber(face, 12 + 4 * face->face_index, 4);
        if (!at) return "ttcf";
        directory = static_cast<FT_Long>(*at);
    }
    const auto tables = fileNumber(face, directory + 4, 2);
    if (!tables) return "directory";
    for (std::uint32_t i = 0; i < *tables; ++i) {
        const FT_Long record = directory + 12 + 16 * static_cast<FT_Long>(i);
        const auto tag = fileNumber(face, record, 4);
        const auto offset = fileNumber(face, record + 8, 4);
        const auto length = fileNumber(face, record + 12, 4);
        if (!tag || !offset || !length) return "directory";
        if (static_cast<std::uint64_t>(*offset) + *length > fileSize) {
            const char name[5] = {static_cast<char>(*tag >> 24), static_cast<char>(*tag >> 16),
                                  static_cast<char>(*tag >> 8), static_cast<char>(*tag), 0};
            return std::string(name);
        }
    }
    return std::nullopt;
}

// Whether the file starts as a TrueType or OpenType font does.
bool startsLikeAFont(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char tag[4] = {};
    if (!in.read(tag, sizeof tag)) return false;
    const std::string_view t(tag, sizeof tag);
    return t == std::string_view("\0\1\0\0", 4) || t == "true" || t == "OTTO" || t == "ttcf";
}

OpenFont openFont(const std::filesystem::path& file) {
    OpenFont out;
    // A pipe or a device in a font folder must not block FreeType's reads.
    if (auto fault = checkRegularFile(file)) {
        out.fault = "it cannot be read: " + fault->reason;
        return out;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        out.fault = "FreeType cannot start";
        return out;
    }
    out.library.reset(library);
    FT_Face face = nullptr;
    if (const FT_Error e = FT_New_Face(library, file.c_str(), 0, &face); e != 0) {
        out.fault = e == FT_Err_Unknown_File_Format && !startsLikeAFont(file)
                        ? "it is not a font file"
                        : "it is a damaged or cut-short font file, FreeType error " + std::to_string(e);
        return out;
    }
    out.face.reset(face);
    if (auto cut = cutShortTable(face)) {
        out.fault = "it is cut short: its \"" + *cut + "\" table runs past the end of the file";
        out.face.reset();
    }
    return out;
}

// The letters, digits and signs of the app's Latin text.
constexpr std::string_view kLatin =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 .,:;!?'\"()-+%&/";

}  // namespace

std::optional<std::string> textFontFault(const std::filesystem::path& file) {
    OpenFont font = openFont(file);
    if (!font.face) return font.fault;
    FT_Face face = font.face.get();
    const std::string family = face->family_name ? face->family_name : "";
    if (family != "DejaVu Sans") return "it is the font \"" + family + "\", not DejaVu Sans";
    if (FT_Set_Pixel_Sizes(face, 0, 16) != 0) return std::string("it cannot be drawn at a size");
    for (const char c : kLatin) {
        const FT_UInt glyph = FT_Get_Char_Index(face, static_cast<unsigned char>(c));
        if (glyph == 0) return std::string("it has no glyph for '") + c + "'";
        if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING) != 0)
            return std::string("its glyph for '") + c + "' cannot be loaded";
    }
    return std::nullopt;
}

std::optional<std::string> emojiFontFault(const std::filesystem::path& file) {
    OpenFont font = openFont(file);
    if (!font.face) return font.fault;
    FT_Face face = font.face.get();
    if (!FT_HAS_COLOR(face)) return std::string("it has no colour pictures");
    if (FT_HAS_FIXED_SIZES(face) && FT_Select_Size(face, 0) != 0) return std::string("its pictures cannot be sized");
    const FT_UInt glyph = FT_Get_Char_Index(face, kKnownEmoji);
    if (glyph == 0) return std::string("it has no picture of a tomato");
    if (FT_Load_Glyph(face, glyph, FT_LOAD_COLOR) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return std::string("its picture of a tomato cannot be loaded");
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) return std::string("it draws a tomato without colour");
    // Some of the picture must be coloured (the tomato is red), not grey.
    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* p = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned x = 0; x < bitmap.width; ++x, p += 4) {
            const int b = p[0], g = p[1], r = p[2], a = p[3];
            if (a > 128 && std::abs(r - g) + std::abs(g - b) > 96) return std::nullopt;
        }
    }
    return std::string("its picture of a tomato has no colour");
}

std::vector<std::filesystem::path> fontSearchPath(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> dirs;
    // An unset or empty variable adds no folder.
    if (const char* env = std::getenv("FENNIMAR_FONT_DIR"); env && *env) dirs.emplace_back(env);
    if (!contentDir.empty()) dirs.push_back(contentDir / "fonts");
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto",
                          "/usr/share/fonts/dejavu", "/usr/share/fonts/noto", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/dejavu-sans-fonts", "/usr/share/fonts/google-noto-emoji",
                          "/usr/share/fonts/noto-emoji", "/usr/local/share/fonts/dejavu", "/usr/local/share/fonts",
                          "/usr/share/fonts/truetype", "/opt/homebrew/share/fonts", "/Library/Fonts"})
        dirs.emplace_back(d);
    return dirs;
}

namespace {

// The first good file of one font in the folders; the first broken one found
// before it, with why, goes into `broken`.
std::filesystem::path firstGood(const std::vector<std::filesystem::path>& folders, const char* name,
                                std::optional<std::string> (*fault)(const std::filesystem::path&),
                                std::string& broken) {
    for (const auto& dir : folders) {
        const auto file = dir / name;
        if (!isThere(file)) continue;
        auto why = fault(file);
        if (!why) return file;
        if (broken.empty()) broken = file.string() + " cannot be used (" + *why + ")";
    }
    return {};
}

}  // namespace

FontFiles findFontsIn(const std::vector<std::filesystem::path>& folders) {
    FontFiles files;
    std::string brokenText, brokenBold, brokenEmoji;
    files.regular = firstGood(folders, kRegular, textFontFault, brokenText);
    if (files.hasText()) {
        // Bold comes from the regular face's folder, or is the regular face.
        const auto bold = firstGood({files.regular.parent_path()}, kBold, textFontFault, brokenBold);
        files.bold = bold.empty() ? files.regular : bold;
    }
    files.emoji = firstGood(folders, kEmoji, emojiFontFault, brokenEmoji);
    if (!brokenText.empty())
        files.warnings.push_back("warning: the text font " + brokenText + ": " +
                                 (files.hasText() ? "text is drawn in " + files.regular.string() : "text is not drawn"));
    else if (!files.hasText())
        files.warnings.emplace_back("warning: no text font (DejaVuSans.ttf, fonts-dejavu-core) in the font folders: "
                                    "text is not drawn");
    if (!brokenBold.empty())
        files.warnings.push_back("warning: the bold text font " + brokenBold + ": bold text is drawn in the regular face");
    if (!brokenEmoji.empty())
        files.warnings.push_back("warning: the colour emoji font " + brokenEmoji + ": " +
                                 (files.hasPictures() ? "pictures are drawn from " + files.emoji.string()
                                                      : "pictures show their captions"));
    else if (!files.hasPictures())
        files.warnings.emplace_back("warning: no colour emoji font (NotoColorEmoji.ttf, fonts-noto-color-emoji) in "
                                    "the font folders: pictures show their captions");
    return files;
}

}  // namespace rt

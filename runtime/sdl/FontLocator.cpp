/*
 * Probes an ordered list of folders for the regular face and looks for the bold one only beside
 * it, so the pair comes from one folder.
 */
#include "runtime/sdl/FontLocator.h"

#include <cstdlib>
#include <system_error>

namespace rt::sdl {

namespace {
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";

bool isFile(const std::filesystem::path& p) {
    // With an error code, a missing or unreadable folder counts as having no file instead of
    // throwing and ending the search.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

std::vector<std::filesystem::path> fontSearchPath(const std::filesystem::path& contentDir) {
    std::vector<std::filesystem::path> dirs;
    // A variable set to nothing counts as unset; an empty folder would make the search relative to
    // the working directory.
    if (const char* env = std::getenv("FENNIMAR_FONT_DIR"); env && *env) dirs.emplace_back(env);
    if (!contentDir.empty()) dirs.push_back(contentDir / "fonts");
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/dejavu-sans-fonts", "/usr/local/share/fonts/dejavu",
                          "/usr/local/share/fonts", "/usr/share/fonts/truetype", "/opt/homebrew/share/fonts",
                          "/Library/Fonts"})
        dirs.emplace_back(d);
    return dirs;
}

std::optional<FontFiles> findFontsIn(const std::vector<std::filesystem::path>& folders) {
    for (const auto& dir : folders) {
        const auto regular = dir / kRegular;
        // A folder holding only the bold face is passed over.
        if (!isFile(regular)) continue;
        const auto bold = dir / kBold;
        return FontFiles{regular, isFile(bold) ? bold : regular};
    }
    return std::nullopt;
}

std::optional<FontFiles> findFonts(const std::filesystem::path& contentDir) {
    return findFontsIn(fontSearchPath(contentDir));
}

}  // namespace rt::sdl

/*
 * Finds the fonts by plain existence checks along an ordered folder list. The text faces and the
 * emoji file are settled separately, so they may come from different folders.
 */
#include "runtime/text/FontFiles.h"

#include <cstdlib>
#include <system_error>

namespace rt {

namespace {
constexpr const char* kRegular = "DejaVuSans.ttf";
constexpr const char* kBold = "DejaVuSans-Bold.ttf";
constexpr const char* kEmoji = "NotoColorEmoji.ttf";

bool isFile(const std::filesystem::path& p) {
    // With an error code the check does not throw: a missing or unreadable folder just counts as
    // having no such file.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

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

FontFiles findFontsIn(const std::vector<std::filesystem::path>& folders) {
    FontFiles files;
    for (const auto& dir : folders) {
        if (files.regular.empty() && isFile(dir / kRegular)) {
            files.regular = dir / kRegular;
            // Bold is looked for only beside the regular file just found, so both faces come from
            // one folder; a bold file in a later folder is not used.
            files.bold = isFile(dir / kBold) ? dir / kBold : files.regular;
        }
        if (files.emoji.empty() && isFile(dir / kEmoji)) files.emoji = dir / kEmoji;
    }
    return files;
}

}  // namespace rt

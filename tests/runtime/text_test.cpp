// The app's own fonts.
#include "runtime/text/FontFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace rt {
namespace {

TEST(FontFiles, FindsTheFontsAndTheOverrideComesFirst) {
    const FontFiles found = findFonts({});
    ASSERT_TRUE(found.hasText()) << "DejaVu Sans (fonts-dejavu-core) is needed";
    EXPECT_EQ(found.regular.filename(), "DejaVuSans.ttf");
    EXPECT_EQ(found.bold.filename(), "DejaVuSans-Bold.ttf");
    ASSERT_TRUE(found.hasPictures()) << "Noto Color Emoji (fonts-noto-color-emoji) is needed";
    EXPECT_EQ(found.emoji.filename(), "NotoColorEmoji.ttf");

    // A folder with only the regular face comes first: bold falls back to it,
    // and the emoji font is still found further on.
    const auto dir = std::filesystem::temp_directory_path() / "fennimar-font-test";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(found.regular, dir / "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    ::setenv("FENNIMAR_FONT_DIR", dir.c_str(), 1);
    const FontFiles overridden = findFonts({});
    ::unsetenv("FENNIMAR_FONT_DIR");
    EXPECT_EQ(overridden.regular, dir / "DejaVuSans.ttf");
    EXPECT_EQ(overridden.bold, dir / "DejaVuSans.ttf");
    EXPECT_EQ(overridden.emoji, found.emoji);
    EXPECT_EQ(findFontsIn({dir}).emoji, "");
    std::filesystem::remove_all(dir);

    const FontFiles none = findFontsIn({"/nonexistent/fonts"});
    EXPECT_FALSE(none.hasText());
    EXPECT_FALSE(none.hasPictures());
}

}  // namespace
}  // namespace rt

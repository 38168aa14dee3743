// The SDL URL opener's checks, the deferred message box, fonts and image files.
#include "runtime/display/Bitmap.h"
#include "runtime/text/FontFiles.h"
#include "runtime/sdl/ImageFiles.h"
#include "runtime/sdl/SdlServices.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/TtfGlyphSource.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace rt::sdl {
namespace {

TEST(SdlUrlOpener, OnlyWebAddressesGoToTheBrowser) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.org/", true},
        {"http://example.org/games?id=3", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"example.org", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
    // Refused before SDL is asked.
    SdlUrlOpener opener;
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
}

TEST(SdlDialog, WaitsForTheFrameLoopInsteadOfBlockingTheCaller) {
    testing::Harness h;
    SdlDialog dialog(h.runtime());
    bool answered = false;
    dialog.show("Quit?", "Do you want to quit?", {"Yes", "No"}, [&](const std::string&) { answered = true; });
    EXPECT_TRUE(dialog.hasPending());
    EXPECT_FALSE(answered);
}

TEST(SdlLifecycle, QuitAsksTheLoopToEnd) {
    SdlLifecycle lifecycle;
    EXPECT_FALSE(lifecycle.quitRequested());
    lifecycle.quit();
    EXPECT_TRUE(lifecycle.quitRequested());
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        system_ = SdlSystem::start(false, &why);
        ASSERT_TRUE(system_) << why;
    }
    std::unique_ptr<SdlSystem> system_;
};

TEST_F(FontTest, RendersLinesAsCoverageMasks) {
    const auto files = findFonts({});
    ASSERT_TRUE(files.hasText());
    std::string why;
    auto glyphs = TtfGlyphSource::open(files, &why);
    ASSERT_TRUE(glyphs) << why;
    const FontMetrics m = glyphs->metrics(20, false);
    EXPECT_GT(m.ascent, 10);
    EXPECT_GT(m.descent, 0);
    EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1);

    const auto regular = glyphs->render("Play", 20, false);
    const auto bold = glyphs->render("Play", 20, true);
    ASSERT_TRUE(regular);
    ASSERT_TRUE(bold);
    EXPECT_EQ(regular->coverage.size(), static_cast<std::size_t>(regular->width * regular->height));
    EXPECT_GT(*std::max_element(regular->coverage.begin(), regular->coverage.end()), 200);
    EXPECT_GT(bold->advance, regular->advance);
    EXPECT_NEAR(regular->baseline, m.ascent, 0.5);
    // Twice the size, about twice as wide.
    const auto large = glyphs->render("Play", 40, false);
    EXPECT_NEAR(large->advance / regular->advance, 2.0, 0.2);

    EXPECT_FALSE(glyphs->render("", 20, false));
    EXPECT_FALSE(glyphs->render("x", std::nan(""), false));
    // Broken UTF-8 and absurd sizes draw something or nothing, but never fail.
    (void)glyphs->render("\xff\xfe broken", 1e9, true);
    (void)glyphs->metrics(-3, false);

    std::string missing;
    EXPECT_FALSE(TtfGlyphSource::open({"/nonexistent.ttf", "/nonexistent.ttf", {}}, &missing));
    EXPECT_NE(missing.find("/nonexistent.ttf"), std::string::npos);
}

TEST_F(FontTest, PngFilesRoundTrip) {
    Canvas c(3, 2, Rgba{255, 255, 255, 255});
    c.setPixel(0, 0, Rgba{255, 0, 0, 255});
    c.setPixel(2, 1, Rgba{0, 0, 255, 128});
    const auto file = std::filesystem::temp_directory_path() / "fennimar-roundtrip.png";
    std::string why;
    ASSERT_TRUE(savePng(c, file, &why)) << why;
    const auto back = loadImageFile(file, &why);
    std::filesystem::remove(file);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(back->pixel(1, 0), (Rgba{255, 255, 255, 255}));
    const Rgba half = back->pixel(2, 1);
    EXPECT_EQ(half.a, 128);
    EXPECT_NEAR(half.b, 255, 2);

    EXPECT_FALSE(loadImageFile("/nonexistent.png", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(savePng(Canvas(), file, &why));
    EXPECT_FALSE(savePng(c, "/nonexistent-folder/x.png", &why));
}

TEST_F(FontTest, ImagePlacementsAreReadFromTheContentFolderAndScaled) {
    const auto content = std::filesystem::temp_directory_path() / "fennimar-image-reader";
    std::filesystem::create_directories(content / "images");
    Canvas two(2, 1, Rgba{255, 0, 0, 255});
    two.setPixel(1, 0, Rgba{0, 0, 255, 255});
    std::string why;
    ASSERT_TRUE(savePng(two, content / "images" / "two.png", &why)) << why;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "secret.png");
    ASSERT_TRUE(savePng(two, std::filesystem::temp_directory_path() / "secret.png", &why)) << why;

    const auto read = imageReaderFor(content);
    const auto scaled = read("images/two.png", 8, 4);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width(), 8);
    EXPECT_EQ(scaled->height(), 4);
    EXPECT_EQ(scaled->pixel(0, 0), 0xFF0000FFu);  // 0xRRGGBBAA
    EXPECT_EQ(scaled->pixel(7, 3), 0x0000FFFFu);
    // Each instance gets its own pixels.
    EXPECT_NE(read("images/two.png", 8, 4), scaled);
    EXPECT_FALSE(read("images/none.png", 8, 4));
    EXPECT_FALSE(read("../secret.png", 8, 4));
    EXPECT_FALSE(read("/tmp/secret.png", 8, 4));
    EXPECT_FALSE(read("images/two.png", 0, 4));
    std::filesystem::remove_all(content);
    std::filesystem::remove(std::filesystem::temp_directory_path() / "secret.png");
}

}  // namespace
}  // namespace rt::sdl

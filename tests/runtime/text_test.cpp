// The app's own fonts, and text laid out and drawn in them.
#include "runtime/movie/ContentFile.h"
#include "runtime/text/FontFiles.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/Typesetter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>

#include <unistd.h>

namespace rt {
namespace {

// Checks which font files are chosen for text and for colour pictures, then lays out and draws
// strings with the fonts found. findFonts reads an environment variable on top of the usual
// folders, so the tests set it just around the call, while findFontsIn looks in the folders it is
// given. The Fonts test replaces the process-wide set, and the typesetter tests share one
// process-wide Typesetter. State therefore carries over from test to test, and the cache checks
// count from a reading taken first.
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
    // The name is fixed, so an earlier run may have left the folder and the font there.
    // create_directories accepts an existing folder, and overwrite_existing lets the copy succeed
    // over the old file.
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(found.regular, dir / "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    ::setenv("FENNIMAR_FONT_DIR", dir.c_str(), 1);
    // The variable must be set during this call and cleared right after, or later findFonts calls
    // in the process would search the test folder too.
    const FontFiles overridden = findFonts({});
    ::unsetenv("FENNIMAR_FONT_DIR");
    EXPECT_EQ(overridden.regular, dir / "DejaVuSans.ttf");
    EXPECT_EQ(overridden.bold, dir / "DejaVuSans.ttf");
    EXPECT_EQ(overridden.emoji, found.emoji);
    // The same folder without the usual ones behind it gives no emoji font, so the emoji found
    // above came from further along the search path.
    EXPECT_EQ(findFontsIn({dir}).emoji, "");
    std::filesystem::remove_all(dir);

    const FontFiles none = findFontsIn({"/nonexistent/fonts"});
    EXPECT_FALSE(none.hasText());
    EXPECT_FALSE(none.hasPictures());
}

// A font file that is there but broken (cut short, or not a font at all)
// counts as missing: the next good one is taken, or the fallback, and one
// warning line names the file and says why.
TEST(FontFiles, ABrokenFontCountsAsMissingWithOneWarningLine) {
    // The good files serve twice: their bytes are damaged below, and their paths are the expected
    // answer when the search goes past the damaged copy.
    const FontFiles system = findFonts({});
    ASSERT_TRUE(system.hasText() && system.hasPictures()) << "DejaVu Sans and Noto Color Emoji are needed";
    EXPECT_TRUE(system.warnings.empty()) << system.warnings.front();
    const auto dir = std::filesystem::temp_directory_path() / ("fennimar-broken-fonts-" + std::to_string(::getpid()));
    struct Case {
        const char* name;
        std::filesystem::path good;
        const char* kind;  // how the warning names the font
    };
    // Text first, then emoji: the order in which the warnings come, which the index below relies
    // on.
    const Case fonts[] = {{"DejaVuSans.ttf", system.regular, "the text font"},
                          {"NotoColorEmoji.ttf", system.emoji, "the colour emoji font"}};
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const auto& font : fonts) {
        const auto size = std::filesystem::file_size(font.good);
        const std::string bytes = readRegularFile(font.good).text;
        std::string noise(64 * 1024, '\0');
        for (auto& b : noise) b = static_cast<char>(random());
        // Both cut files keep the font's own first bytes, so a check of the start alone would
        // accept them. The second needs a font of more than 1024 bytes, or the unsigned
        // subtraction would not leave a shorter file.
        for (const auto& [how, text] : {std::pair{"cut in half", bytes.substr(0, size / 2)},
                                        std::pair{"its end cut off", bytes.substr(0, size - 1024)},
                                        std::pair{"random bytes", noise}}) {
            SCOPED_TRACE(std::string(font.name) + ", " + how);
            // Emptied for each damage and each font; otherwise the broken text font would still
            // lie there when the emoji font's turn comes and change the warnings.
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
            // The temporary stream is destroyed at the end of this statement, which flushes and
            // closes the file before the search reads it.
            std::ofstream(dir / font.name, std::ios::binary) << text;
            // Alone it is missing: the fallback.
            const FontFiles alone = findFontsIn({dir});
            EXPECT_TRUE(alone.regular.empty() && alone.emoji.empty());
            ASSERT_EQ(alone.warnings.size(), 2u);  // and the other font is simply not there
            const std::string& warning = alone.warnings[std::string(font.name) == "DejaVuSans.ttf" ? 0 : 1];
            // rfind from position 0 can match at the very start alone, so a result of 0 means the
            // warning begins with this text.
            EXPECT_EQ(warning.rfind(std::string("warning: ") + font.kind + " " + (dir / font.name).string() +
                                        " cannot be used (it ",
                                    0),
                      0u)
                << warning;
            EXPECT_NE(warning.find(std::string(font.name) == "DejaVuSans.ttf" ? "): text is not drawn"
                                                                             : "): pictures show their captions"),
                      std::string::npos)
                << warning;
            // First in $FENNIMAR_FONT_DIR, it gives way to the good one further on.
            ::setenv("FENNIMAR_FONT_DIR", dir.c_str(), 1);
            const FontFiles found = findFonts({});
            ::unsetenv("FENNIMAR_FONT_DIR");
            EXPECT_EQ(found.regular, system.regular);
            EXPECT_EQ(found.emoji, system.emoji);
            // One warning, not two: the font that is absent from the test folder is found further
            // on and gives no line.
            ASSERT_EQ(found.warnings.size(), 1u);
            EXPECT_NE(found.warnings[0].find(" cannot be used (it "), std::string::npos) << found.warnings[0];
            EXPECT_NE(found.warnings[0].find(font.good.string()), std::string::npos) << found.warnings[0];
        }
    }
    std::filesystem::remove_all(dir);
}

// The set `start` builds on a worker is the one the next use finds, unless a
// later `use` has replaced it.
TEST(Fonts, ASetStartedOnAWorkerIsWaitedForAndALaterUseWins) {
    const FontFiles system = findFonts({});
    if (!system.hasText() || !system.hasPictures()) GTEST_SKIP() << "DejaVu Sans and Noto Color Emoji are needed";
    const std::uint64_t before = Fonts::shared().generation();
    Fonts::start({system.regular.parent_path()});
    // Nothing waits between start and this call, so a higher generation shows that shared() itself
    // waits for the worker's set.
    EXPECT_GT(Fonts::shared().generation(), before);
    EXPECT_TRUE(Fonts::shared().hasText());
    // Pictures are allowed here if the emoji font happens to be installed in the same folder as
    // the text font.
    EXPECT_FALSE(Fonts::shared().hasPictures() && system.emoji.parent_path() != system.regular.parent_path());
    EXPECT_GT(Typesetter::shared().measure("Ready", {16, false, TextAlign::Left, false}, 100).logical.width, 10);

    Fonts::start({system.regular.parent_path()});
    // Called while the worker may still be building. It also leaves the full set in place, which
    // later tests in the same process draw with.
    Fonts::use(fontSearchPath({}));
    EXPECT_TRUE(Fonts::shared().hasPictures()) << "the started set came back after the later use";
}

class TypesetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running as well.
        if (!ts.available()) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is needed";
    }
    Typesetter& ts = Typesetter::shared();
};

TEST_F(TypesetterTest, AlignsLinesInTheBoxFromTheMargin) {
    const TextStyle left{20, false, TextAlign::Left, false};
    const TextExtent l = ts.measure("Tomatoes", left, 300);
    // Ink may start a little beside the logical box, as glyphs have bearings of their own, so it
    // gets 2 units of slack where the box gets almost none.
    EXPECT_NEAR(l.ink.x, Typesetter::kGutter, 2);
    EXPECT_NEAR(l.logical.x, Typesetter::kGutter, 1e-6);
    EXPECT_NEAR(l.logical.y, Typesetter::kGutter, 1e-6);
    EXPECT_EQ(l.lines, 1);
    EXPECT_GT(l.logical.width, 60);
    EXPECT_NEAR(l.logical.height, 20 * 1.16, 2);  // DejaVu's line: its size and a sixth

    // A right-aligned box ends one gutter before 300, so its centre lies a further half width to
    // the left. A centred one has its middle at 150 whatever its width.
    struct Case {
        TextStyle style;
        double boxWidth;
        double expectCentre;  // of the logical box
    } cases[] = {
        {{20, false, TextAlign::Centre, false}, 300, 150},
        {{20, false, TextAlign::Right, false}, 300, 300 - Typesetter::kGutter - l.logical.width / 2},
        {{20, false, TextAlign::Centre, true}, 300, 150},
        {{20, false, TextAlign::Right, true}, 300, 300 - Typesetter::kGutter - l.logical.width / 2},
    };
    for (const auto& c : cases) {
        const TextExtent e = ts.measure("Tomatoes", c.style, c.boxWidth);
        EXPECT_NEAR(e.logical.x + e.logical.width / 2, c.expectCentre, 0.5)
            << static_cast<int>(c.style.align) << (c.style.wrap ? " wrapped" : "");
        EXPECT_NEAR(e.logical.width, l.logical.width, 1e-6);
    }

    // Bold is wider; twice the size, twice the measure; each line break a line.
    EXPECT_GT(ts.measure("Tomatoes", {20, true, TextAlign::Left, false}, 300).logical.width, l.logical.width + 2);
    EXPECT_NEAR(ts.measure("Tomatoes", {40, false, TextAlign::Left, false}, 300).logical.width,
                2 * l.logical.width, 1);
    // A carriage return with its line feed is one break; counted apart, they would make four
    // lines.
    EXPECT_EQ(ts.measure("one\ntwo\r\nthree", left, 300).lines, 3);
    EXPECT_TRUE(ts.measure("", left, 300).ink.isEmpty());
}

TEST_F(TypesetterTest, WrapsBetweenWordsAtTheBoxWidthAndSaysWhatDoesNotFit) {
    const std::string question = "What do you wear in the garden?";
    const TextExtent one = ts.measure(question, {24, false, TextAlign::Centre, false}, 260);
    EXPECT_EQ(one.lines, 1);
    // The height of 100 is ample for one line of size 24, so the width alone makes this false.
    EXPECT_FALSE(one.fitsIn(260, 100)) << "one line is wider than the box, cut at both ends";
    const TextExtent wrapped = ts.measure(question, {24, false, TextAlign::Centre, true}, 260);
    EXPECT_GE(wrapped.lines, 2);
    EXPECT_TRUE(wrapped.fitsIn(260, wrapped.logical.bottom() + 2));
    // One line takes about 28 units (24 * 1.16), so two need about 56 and 30 is too low.
    EXPECT_FALSE(wrapped.fitsIn(260, 30)) << "more lines than the box is high";
    // A word longer than the box runs over it even when wrapping.
    EXPECT_FALSE(ts.measure("Supercalifragilistic", {24, false, TextAlign::Left, true}, 100).fitsIn(100, 100));
}

TEST_F(TypesetterTest, MixesWordsAndColourPicturesInOneField) {
    const SetText set = ts.draw("Red 🍅 here", {32, false, TextAlign::Left, false}, 300, 50, 1, 0x000000);
    ASSERT_TRUE(set.image);
    int black = 0, red = 0;
    const Canvas image = Canvas::fromImage(set.image->view());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const Rgba p = image.pixel(x, y);
            // The alpha test matters: a fully transparent pixel whose colour is zero would
            // otherwise count as black.
            if (p.a > 200 && p.r < 40 && p.g < 40 && p.b < 40) ++black;
            if (p.a > 200 && p.r > 180 && p.g < 90) ++red;
        }
    EXPECT_GT(black, 100) << "the words in the field's colour";
    // A picture tinted with the field's black would leave this count at 0.
    EXPECT_GT(red, 100) << "the tomato in its own colours, from the emoji font";
}

TEST_F(TypesetterTest, LaysOutOncePerTextStyleAndWidthAndDrawsOncePerScaleAndColour) {
    const TextStyle style{18, false, TextAlign::Left, true};
    // Other tests may have filled the shared cache, so the checks look at growth. This text must
    // not be measured with these styles and widths earlier in the process.
    const std::size_t before = ts.layoutsKept();
    (void)ts.measure("A cached line", style, 200);
    (void)ts.measure("A cached line", style, 200);
    EXPECT_EQ(ts.layoutsKept(), before + 1);
    (void)ts.measure("A cached line", style, 150);
    (void)ts.measure("A cached line", {18, true, TextAlign::Left, true}, 200);
    EXPECT_EQ(ts.layoutsKept(), before + 3);

    const SetText a = ts.draw("A cached line", style, 200, 40, 1.5, 0x102030);
    ASSERT_TRUE(a.image);
    EXPECT_EQ(ts.draw("A cached line", style, 200, 40, 1.5, 0x102030).image, a.image);
    EXPECT_NE(ts.draw("A cached line", style, 200, 40, 2, 0x102030).image, a.image);
    EXPECT_NE(ts.draw("A cached line", style, 200, 40, 1.5, 0xFF0000).image, a.image);
    // Three combinations of scale and colour were drawn from the layout already kept for width
    // 200.
    EXPECT_EQ(ts.layoutsKept(), before + 3);

    // Absurd numbers draw nothing and do no harm.
    EXPECT_FALSE(ts.draw("x", style, 200, 40, std::nan(""), 0).image);
    // Comparisons with not-a-number are false, so a plain check for sizes below zero would let
    // this one through.
    EXPECT_FALSE(ts.draw("x", {std::nan(""), false, TextAlign::Left, false}, 200, 40, 1, 0).image);
    EXPECT_FALSE(ts.draw("x", style, 200, -1, 1, 0).image);
    (void)ts.draw("\xff\xfe broken", style, 1e12, 1e12, 1e9, 0);
}

}  // namespace
}  // namespace rt

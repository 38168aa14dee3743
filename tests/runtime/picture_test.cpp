// Pictures from the colour emoji font: drawn centred at their height under
// the full transform, picked by their drawn pixels, cached per size, and
// shown as their captions when the font is missing.
#include "runtime/display/Container.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/movie/ContentFile.h"
#include "runtime/raster/DisplayRenderer.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/PictureArt.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace rt::testing {
namespace {

// White passes neither colour test below, since its green is too high for reddish and no higher
// than its blue for greenish, so untouched background is never counted as ink.
const Rgba kWhite{255, 255, 255, 255};

// The two kinds cannot overlap: this one needs red above 180 with green below 110, while greenish
// needs green at least equal to red.
bool reddish(Rgba p) { return p.r > 180 && p.g < 110 && p.b < 110; }
bool greenish(Rgba p) { return p.g > 100 && p.g >= p.r && p.g > p.b + 60; }

// Where pixels of one kind lie on a canvas: their box and centre.
struct Ink {
    int count = 0;
    // The edges start inside out, so the first matching pixel replaces them all. With no match
    // left stays at 1048576 and right at -1, so check count before trusting the box. Right and
    // bottom name the last matching pixel, not the one after it.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    double cx = 0, cy = 0;
};
// The centre is the mean of the matching pixel indices, not the middle of the box, so it leans
// towards where most of the ink lies.
Ink inkOf(const Canvas& c, const std::function<bool(Rgba)>& kind) {
    Ink ink;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            if (!kind(c.pixel(x, y))) continue;
            ++ink.count;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x);
            ink.bottom = std::max(ink.bottom, y);
            ink.cx += x;
            ink.cy += y;
        }
    // Without a match the centre stays at 0, 0 instead of dividing by zero.
    if (ink.count > 0) {
        ink.cx /= ink.count;
        ink.cy /= ink.count;
    }
    return ink;
}

Canvas drawn(const DisplayObject& root, int w, int h) {
    Canvas c(w, h, kWhite);
    DisplayRenderer().render(root, c);
    return c;
}

class Pictures : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so tests on this fixture may
    // use the art without asking again.
    void SetUp() override {
        if (!PictureArt::shared().available()) GTEST_SKIP() << "the colour emoji font (fonts-noto-color-emoji) is needed";
    }
};

TEST_F(Pictures, DrawCentredAtTheirHeightUnderTheFullTransform) {
    // A tomato: red body, green stem on top.
    auto root = std::make_shared<Container>();
    auto tomato = std::make_shared<Picture>("🍅", 60);
    tomato->setPosition(60, 60);
    root->addChild(tomato);

    const Canvas plain = drawn(*root, 120, 120);
    // These two measurements of the plain drawing are the yardstick for the rest of the test; the
    // case checks capture them by reference.
    const Ink red = inkOf(plain, reddish), green = inkOf(plain, greenish);
    ASSERT_GT(red.count, 500);
    ASSERT_GT(green.count, 20);
    EXPECT_NEAR(red.cx, 60, 6);
    EXPECT_NEAR(red.cy, 60, 8);
    // Both edges are pixel indices. A picture of height 60 centred at y 60 has the rows 30 to 90
    // to itself, and the art may leave some of them empty, hence a range.
    EXPECT_LE(red.bottom - green.top, 60);  // within its height
    EXPECT_GE(red.bottom - green.top, 40);
    EXPECT_LT(green.cy, red.cy - 10);        // stem up

    // set alters a picture before it is drawn, and check gets the ink of that drawing, to be
    // compared with the plain one or within itself.
    struct Case {
        const char* what;
        std::function<void(Picture&)> set;
        std::function<void(const Ink& red, const Ink& green)> check;
    };
    const Case cases[] = {
        {"twice the scale, twice the size", [](Picture& p) { p.setScaleX(2); p.setScaleY(2); },
         [&](const Ink& r, const Ink&) { EXPECT_NEAR(r.bottom - r.top, 2 * (red.bottom - red.top), 4); }},
        {"size sets the height", [](Picture& p) { p.setSize(30); },
         [&](const Ink& r, const Ink&) { EXPECT_NEAR(r.bottom - r.top, (red.bottom - red.top) / 2.0, 2); }},
        {"upside down: the stem at the bottom", [](Picture& p) { p.setScaleY(-1); },
         [](const Ink& r, const Ink& g) { EXPECT_GT(g.cy, r.cy + 10); }},
        {"turned a quarter clockwise: the stem on the right", [](Picture& p) { p.setRotation(90); },
         [](const Ink& r, const Ink& g) { EXPECT_GT(g.cx, r.cx + 10); }},
        {"mirrored: the same box", [](Picture& p) { p.setScaleX(-1); },
         [&](const Ink& r, const Ink&) {
             // Mirroring about x = 60 sends pixel p to 119 - p, because a pixel covers p to p + 1.
             // The right edge becomes the left one: a last red column of 85 would land on 34.
             EXPECT_NEAR(r.left, 120 - 1 - red.right, 2);
             EXPECT_NEAR(r.right, 120 - 1 - red.left, 2);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own picture and container, so no transform carries over into the
        // next.
        auto p = std::make_shared<Picture>("🍅", 60);
        p->setPosition(60, 60);
        c.set(*p);
        auto r = std::make_shared<Container>();
        r->addChild(p);
        const Canvas canvas = drawn(*r, 120, 120);
        c.check(inkOf(canvas, reddish), inkOf(canvas, greenish));
    }

    // The mirrored picture is the plain one flipped (the art is near symmetric
    // in its box, so compare a lopsided part: the stem's centre).
    tomato->setScaleX(-1);
    const Ink flipped = inkOf(drawn(*root, 120, 120), greenish);
    EXPECT_NEAR(flipped.cx, 119 - green.cx, 1.5);

    // Faded: half-way to the white behind; with a glow, the glow's colour around it.
    tomato->setScaleX(1);
    tomato->setAlpha(0.5);
    // The sample point is the centre of the red ink in the plain drawing, so the faded and the
    // full pixel show the same spot of the art.
    const Rgba faded = drawn(*root, 120, 120).pixel(static_cast<int>(red.cx), static_cast<int>(red.cy));
    const Rgba full = plain.pixel(static_cast<int>(red.cx), static_cast<int>(red.cy));
    // At half alpha each channel lies midway between art and background: a green of 60 would
    // become 157.5.
    EXPECT_NEAR(faded.g, (full.g + 255) / 2.0, 12);
    // Alpha goes back to 1 first, or the glow would be faded too.
    tomato->setAlpha(1);
    GlowFilter glow;
    glow.color = 0x0000FF;
    glow.blurX = glow.blurY = 8;
    glow.strength = 4;
    tomato->setFilters({glow});
    // Three pixels past the last red column. Bare white has equal blue and red there, so only blue
    // light can make the difference of 40.
    const Rgba halo = drawn(*root, 120, 120).pixel(red.right + 3, static_cast<int>(red.cy));
    EXPECT_GT(halo.b, halo.r + 40) << "a blue glow beyond the right edge";
}

TEST_F(Pictures, ArePickedByTheirDrawnPixelsForTheirInteractiveAncestor) {
    Harness h;
    auto below = std::make_shared<Container>();
    below->setName("below");
    auto ground = std::make_shared<Shape>();
    // The ground lies under the basket and takes the points that the picture lets through.
    ground->addItem(Shape::rect({0, 0, 200, 200}, 0x00AA00));
    below->addChild(ground);
    auto basket = std::make_shared<Container>();
    basket->setName("basket");
    auto picture = std::make_shared<Picture>("🍅", 80);
    picture->setName("tomatoPicture");
    basket->addChild(picture);
    basket->setPosition(100, 100);
    h.stage().addChild(below);
    h.stage().addChild(basket);

    // Content bounds are in the picture's own space, with the origin at the middle: height 80
    // gives a top of -40, and with the basket at y 100 the stage top is 60.
    const Rect box = picture->contentBounds();
    EXPECT_DOUBLE_EQ(box.height, 80);
    EXPECT_NEAR(box.x, -box.width / 2, 1e-9);
    EXPECT_NEAR(box.y, -40, 1e-9);
    const Rect onStage = basket->getBounds(nullptr);
    EXPECT_NEAR(onStage.y, 60, 1e-9);

    auto pickedAt = [&](double x, double y) {
        // The answer is the container's name, never "tomatoPicture", because a hit on a picture
        // counts for the ancestor.
        auto t = h.runtime().pick(x, y);
        return t ? t->name() : "none";
    };
    EXPECT_EQ(pickedAt(100, 105), "basket");   // the tomato's body
    // This point is 1.5 pixels in from the left and top edges of the box, so a test against the
    // box alone would wrongly give "basket".
    EXPECT_EQ(pickedAt(box.x + 101.5, 61.5), "below");  // the cell's empty corner lets the point through
    EXPECT_EQ(pickedAt(100, 150), "below");    // outside its box
    basket->setScaleX(-2);                     // picking follows the transform
    // Stage x 40 maps back to (40 - 100) / -2 = 30 in the basket, on the tomato. Unscaled it would
    // be -60, off to the side.
    EXPECT_EQ(pickedAt(100 - 60, 110), "basket");
}

TEST_F(Pictures, AreDrawnOncePerPictureAndPixelHeight) {
    PictureArt& art = PictureArt::shared();
    const auto a = art.image("🍅", 48);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->height, 48);
    // Picture and pixel height together form the key: the same pair gives the kept image, and a
    // change in either gives another one.
    EXPECT_EQ(art.image("🍅", 48), a);
    EXPECT_NE(art.image("🍅", 49), a);
    EXPECT_NE(art.image("🐇", 48), a);
    // Oversized requests are cut down to the limit, not refused.
    EXPECT_EQ(art.image("🍅", 100000)->height, PictureArt::kMaxPixelHeight);

    // Sequences are one picture; words, pairs and text symbols are not.
    for (const char* one : {"🍅", "👩🏽‍🌾", "🇫🇷", "☀️", "1️⃣"}) EXPECT_EQ(art.problem(one), "") << one;
    // An empty answer means the text can be a picture; anything else says why it cannot.
    EXPECT_NE(art.problem("🍅🍅"), "");
    EXPECT_NE(art.problem("ab"), "");
}

// Without the emoji font, or with a broken one (cut short, or random bytes
// under its name), the app runs on: pictures show their captions in their
// place and one warning line says why.
TEST(PicturesWithoutTheEmojiFont, ShowTheirCaptionsAndWarnOnce) {
    // The process id in the name keeps runs at the same time out of each other's folder.
    const auto textOnly = std::filesystem::temp_directory_path() / ("fennimar-text-fonts-only-" + std::to_string(::getpid()));
    std::filesystem::create_directories(textOnly);
    const FontFiles system = findFonts({});
    if (!system.hasText() || !system.hasPictures()) GTEST_SKIP() << "DejaVu Sans and Noto Color Emoji are needed";
    // The text font must be there, or the captions could not be drawn either.
    std::filesystem::copy_file(system.regular, textOnly / "DejaVuSans.ttf",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string emoji = readRegularFile(system.emoji).text;
    struct Case {
        const char* what;
        // No value means no file at all, which differs from an empty file.
        std::optional<std::string> emojiFile;  // the bytes of NotoColorEmoji.ttf in the folder
        const char* warning;                   // what the one line says
    };
    const Case cases[] = {
        {"no emoji font", std::nullopt, "warning: no colour emoji font"},
        {"a truncated emoji font", emoji.substr(0, emoji.size() / 3), "NotoColorEmoji.ttf cannot be used (it is "},
        {"random bytes", std::string(200000, '\x5a'), "NotoColorEmoji.ttf cannot be used (it is not a font file)"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove(textOnly / "NotoColorEmoji.ttf");
        // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
        // before the fonts are loaded.
        if (k.emojiFile) std::ofstream(textOnly / "NotoColorEmoji.ttf", std::ios::binary) << *k.emojiFile;

        ::testing::internal::CaptureStderr();
        // Capture is already on, so warnings from the switch as well as from the later drawing are
        // counted.
        Fonts::use({textOnly});
        EXPECT_FALSE(PictureArt::shared().available());
        auto root = std::make_shared<Container>();
        auto captioned = std::make_shared<Picture>("🍅", 60, "tomato");
        captioned->setPosition(60, 40);
        auto bare = std::make_shared<Picture>("🐇", 60);
        bare->setPosition(60, 120);
        root->addChild(captioned);
        root->addChild(bare);
        const Canvas c = drawn(*root, 120, 160);
        EXPECT_TRUE(captioned->contentHit({0, 0}));
        EXPECT_FALSE(PictureArt::shared().image("🍅", 48));
        const std::string warnings = ::testing::internal::GetCapturedStderr();

        auto dark = [](Rgba p) { return p.r < 128 && p.g < 128 && p.b < 128; };
        const Ink caption = inkOf(c, dark);
        EXPECT_GT(caption.count, 20) << "the caption is drawn";
        EXPECT_NEAR(caption.cx, 60, 4);
        EXPECT_NEAR(caption.cy, 40, 4);
        // The bare picture would fill rows 90 to 150, so ink ending above 80 can only be the
        // caption.
        EXPECT_LT(caption.bottom, 80) << "and nothing for the picture without one";
        // One newline means one line, although the art was asked for several times in between.
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        EXPECT_NE(warnings.find(k.warning), std::string::npos) << warnings;
        EXPECT_NE(warnings.find("pictures show their captions"), std::string::npos) << warnings;
    }
    // Fonts are shared by the whole process, so the usual ones must return before the folder goes,
    // or later tests would run without pictures.
    Fonts::use(fontSearchPath({}));
    std::filesystem::remove_all(textOnly);
}

}  // namespace
}  // namespace rt::testing

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "runtime/raster/DisplayRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rt {
namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

std::shared_ptr<Shape> box(Rect r, std::uint32_t colour) {
    auto s = std::make_shared<Shape>();
    s->addItem(Shape::rect(r, colour));
    return s;
}

Canvas drawn(const DisplayObject& root, int w, int h, DisplayRenderer renderer = DisplayRenderer{},
             const Matrix& base = {}) {
    Canvas c(w, h, kWhite);
    renderer.render(root, c, base);
    return c;
}

TEST(RasterDisplay, ChildrenDrawInOrderUnderTheirMatrices) {
    auto root = std::make_shared<Container>();
    auto red = box({0, 0, 10, 10}, 0xFF0000);
    red->setPosition(5, 5);
    auto blue = box({0, 0, 4, 4}, 0x0000FF);  // drawn over red
    blue->setPosition(8, 8);
    auto mirrored = std::make_shared<Container>();
    mirrored->addChild(box({0, 0, 6, 2}, 0x0000FF));
    mirrored->setPosition(30, 0);
    mirrored->setScaleX(-1);  // spans x 24..30
    auto hidden = box({0, 0, 40, 40}, 0x000000);
    hidden->setVisible(false);
    root->addChild(red);
    root->addChild(blue);
    root->addChild(mirrored);
    root->addChild(hidden);

    const Canvas c = drawn(*root, 40, 20);
    EXPECT_EQ(c.pixel(5, 5), kRed);
    EXPECT_EQ(c.pixel(9, 9), kBlue);
    EXPECT_EQ(c.pixel(14, 14), kRed);
    EXPECT_EQ(c.pixel(15, 15), kWhite);
    EXPECT_EQ(c.pixel(24, 1), kBlue);
    EXPECT_EQ(c.pixel(29, 1), kBlue);
    EXPECT_EQ(c.pixel(30, 1), kWhite);
    EXPECT_EQ(c.pixel(23, 1), kWhite);
    EXPECT_EQ(c.pixel(35, 18), kWhite);  // the invisible cover is not drawn

    // Under a base matrix (the stage drawn at twice its size).
    const Canvas big = drawn(*root, 80, 40, DisplayRenderer{}, Matrix::scaling(2, 2));
    EXPECT_EQ(big.pixel(10, 10), kRed);
    EXPECT_EQ(big.pixel(9, 10), kWhite);
    EXPECT_EQ(big.pixel(59, 2), kBlue);
}

TEST(RasterDisplay, ScrollRectShowsPartOfTheSpaceAtTheOrigin) {
    auto root = std::make_shared<Container>();
    auto view = std::make_shared<Container>();
    view->addChild(box({0, 0, 10, 10}, 0xFF0000));
    view->addChild(box({10, 0, 10, 10}, 0x0000FF));
    view->setPosition(20, 0);
    view->setScrollRect(Rect{5, 0, 10, 5});  // the right half of red, the left half of blue
    root->addChild(view);

    const Canvas c = drawn(*root, 40, 12);
    EXPECT_EQ(c.pixel(19, 2), kWhite);
    EXPECT_EQ(c.pixel(20, 2), kRed);
    EXPECT_EQ(c.pixel(24, 2), kRed);
    EXPECT_EQ(c.pixel(25, 2), kBlue);
    EXPECT_EQ(c.pixel(29, 2), kBlue);
    EXPECT_EQ(c.pixel(30, 2), kWhite);  // cut at the rectangle's width
    EXPECT_EQ(c.pixel(22, 5), kWhite);  // and height
}

TEST(RasterDisplay, AlphaMultipliesAndGroupsDrawAsOne) {
    auto root = std::make_shared<Container>();
    auto outer = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    auto shape = box({0, 0, 4, 4}, 0x000000);
    shape->setAlpha(0.5);
    inner->addChild(shape);
    inner->setAlpha(0.5);
    outer->addChild(inner);
    root->addChild(outer);
    // Two overlapping squares in a half-transparent group.
    auto group = std::make_shared<Container>();
    group->addChild(box({10, 0, 6, 6}, 0x000000));
    group->addChild(box({13, 0, 6, 6}, 0x000000));
    group->setAlpha(0.5);
    root->addChild(group);

    DisplayRenderer renderer;
    Canvas c(24, 8, kWhite);
    renderer.render(*root, c);
    EXPECT_NEAR(c.pixel(1, 1).r, 191, 1);  // 0.5 * 0.5 of black over white
    EXPECT_NEAR(c.pixel(11, 1).r, 128, 1);
    EXPECT_EQ(c.pixel(14, 1), c.pixel(11, 1));  // the overlap is no darker
    EXPECT_EQ(renderer.layersUsed(), 1);        // only the group needed a layer

    renderer.setGroupAlphaLayers(false);
    Canvas d(24, 8, kWhite);
    renderer.render(*root, d);
    EXPECT_NEAR(d.pixel(14, 1).r, 64, 1);
    EXPECT_EQ(renderer.layersUsed(), 0);

    outer->setAlpha(0);
    const Canvas e = drawn(*root, 24, 8);
    EXPECT_EQ(e.pixel(1, 1), kWhite);
}

TEST(RasterDisplay, GlowFilterSpreadsAroundTheContent) {
    auto root = std::make_shared<Container>();
    auto s = box({0, 0, 10, 10}, 0x0000FF);
    s->setPosition(15, 15);
    GlowFilter glow;
    glow.color = 0xFFFF00;
    glow.blurX = glow.blurY = 8;
    s->setFilters({glow});
    root->addChild(s);
    DisplayRenderer renderer;
    Canvas c(40, 40, kWhite);
    renderer.render(*root, c);
    EXPECT_EQ(c.pixel(20, 20), kBlue);
    EXPECT_LT(c.pixel(13, 20).b, 200);  // yellow outside the left edge
    EXPECT_EQ(c.pixel(13, 20).r, 255);
    EXPECT_EQ(c.pixel(5, 20), kWhite);
    EXPECT_EQ(renderer.layersUsed(), 1);

    // Drawn at twice the size, the glow reaches twice as far.
    Canvas big(80, 80, kWhite);
    renderer.render(*root, big, Matrix::scaling(2, 2));
    EXPECT_LT(big.pixel(24, 40).b, 250);
}

// A stand-in font: every character is a solid cell 6 pixels per 10 of size
// wide, from the ascent (0.8 of the size) down to the baseline.
class BlockGlyphs : public GlyphSource {
public:
    FontMetrics metrics(double size, bool) override { return {size * 0.8, size * 0.2, size * 1.2}; }
    std::shared_ptr<const TextMask> render(std::string_view text, double size, bool) override {
        ++calls;
        auto m = std::make_shared<TextMask>();
        m->width = static_cast<int>(std::lround(static_cast<double>(text.size()) * size * 0.6));
        m->height = static_cast<int>(std::lround(size * 0.8));
        m->coverage.assign(static_cast<std::size_t>(m->width * m->height), 255);
        m->baseline = m->height;
        m->advance = m->width;
        return m;
    }
    int calls = 0;
};

TEST(RasterDisplay, TextIsLaidOutInItsBoxThroughTheGlyphSource) {
    auto glyphs = std::make_shared<BlockGlyphs>();
    struct Case {
        TextAlign align;
        int firstColumn;  // of "ab" at size 10: 12 pixels wide in a 40-wide box
    } cases[] = {{TextAlign::Left, 2}, {TextAlign::Centre, 14}, {TextAlign::Right, 26}};
    for (const Case& k : cases) {
        auto root = std::make_shared<Container>();
        auto t = std::make_shared<TextField>();
        t->setText("ab\nab");
        t->setFontSize(10);
        t->setColor(0xFF0000);
        t->setBoxSize(40, 100);
        t->setAlign(k.align);
        root->addChild(t);
        const Canvas c = drawn(*root, 50, 40, DisplayRenderer(glyphs));
        EXPECT_EQ(c.pixel(k.firstColumn, 2), kRed) << k.firstColumn;
        EXPECT_EQ(c.pixel(k.firstColumn - 1, 2), kWhite) << k.firstColumn;
        EXPECT_EQ(c.pixel(k.firstColumn + 11, 9), kRed) << k.firstColumn;
        EXPECT_EQ(c.pixel(k.firstColumn + 12, 9), kWhite) << k.firstColumn;
        EXPECT_EQ(c.pixel(k.firstColumn, 10), kWhite) << k.firstColumn;  // below the first baseline
        EXPECT_EQ(c.pixel(k.firstColumn, 14), kRed) << k.firstColumn;    // the second line, 12 lower
        const Canvas none = drawn(*root, 50, 40);
        EXPECT_EQ(none.pixel(k.firstColumn, 2), kWhite);
    }

    // Cut at the box; mirrored text still draws.
    auto root = std::make_shared<Container>();
    auto t = std::make_shared<TextField>();
    t->setText("abcdefgh");
    t->setFontSize(10);
    t->setBoxSize(20, 20);
    t->setPosition(40, 0);
    t->setScaleX(-1);
    root->addChild(t);
    const Canvas c = drawn(*root, 50, 20, DisplayRenderer(glyphs));
    EXPECT_EQ(c.pixel(37, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(c.pixel(21, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(c.pixel(19, 5), kWhite);
    EXPECT_EQ(c.pixel(39, 5), kWhite);  // the margin
}

TEST(RasterDisplay, CachingGlyphSourceKeepsRecentLines) {
    auto inner = std::make_shared<BlockGlyphs>();
    CachingGlyphSource cache(inner, 2);
    const auto a = cache.render("a", 10, false);
    EXPECT_EQ(cache.render("a", 10, false), a);
    EXPECT_EQ(inner->calls, 1);
    (void)cache.render("a", 12, false);
    (void)cache.render("a", 10, true);  // pushes out the least recent, "a" at 10
    EXPECT_EQ(cache.size(), 2u);
    (void)cache.render("a", 10, false);
    EXPECT_EQ(inner->calls, 4);
}

TEST(RasterDisplay, BitmapsAndButtonPictures) {
    auto root = std::make_shared<Container>();
    auto data = std::make_shared<BitmapData>(2, 2, 0xFF0000FFu);
    data->setPixel(1, 1, 0x0000FF80u);  // half-transparent blue
    auto bmp = std::make_shared<Bitmap>(data);
    bmp->setPosition(1, 1);
    root->addChild(bmp);
    auto button = std::make_shared<SimpleButton>(box({0, 0, 4, 4}, 0xFF0000), box({0, 0, 4, 4}, 0x00FF00),
                                                 box({0, 0, 4, 4}, 0x0000FF), nullptr);
    button->setPosition(10, 0);
    root->addChild(button);

    Canvas c = drawn(*root, 16, 6);
    EXPECT_EQ(c.pixel(1, 1), kRed);
    EXPECT_EQ(c.pixel(2, 2), (Rgba{127, 127, 255, 255}));
    EXPECT_EQ(c.pixel(3, 3), kWhite);
    EXPECT_EQ(c.pixel(11, 1), kRed);
    button->setState(SimpleButton::State::Down);
    c = drawn(*root, 16, 6);
    EXPECT_EQ(c.pixel(11, 1), kBlue);
}

TEST(RasterDisplay, SnapshotsDrawASubtreeInItsOwnSpace) {
    auto level = std::make_shared<Container>();
    level->addChild(box({2, 2, 4, 4}, 0xFF0000));
    level->setPosition(100, 100);  // its own placement does not count
    level->setAlpha(0.3);

    const Canvas c = snapshot(*level, 10, 10);
    EXPECT_EQ(c.pixel(0, 0), kWhite);
    EXPECT_EQ(c.pixel(2, 2), kRed);

    BitmapData into(8, 8, 0x00FF00FFu);
    drawSubtree(into, *level);
    EXPECT_EQ(into.pixel(0, 0), 0x00FF00FFu);  // drawn over what it held
    EXPECT_EQ(into.pixel(3, 3), 0xFF0000FFu);
    EXPECT_EQ(into.pixel(6, 6), 0x00FF00FFu);
}

TEST(RasterDisplay, BrokenTreesDrawWithoutHarm) {
    // A button whose picture holds the button itself.
    auto holder = std::make_shared<Container>();
    auto button = std::make_shared<SimpleButton>(holder, nullptr, nullptr, nullptr);
    holder->addChild(box({0, 0, 2, 2}, 0xFF0000));
    holder->addChild(button);
    auto root = std::make_shared<Container>();
    root->addChild(holder);
    const Canvas c = drawn(*root, 4, 4);
    EXPECT_EQ(c.pixel(0, 0), kRed);
    // Nonsense numbers.
    auto odd = box({0, 0, 1e300, 1e300}, 0x0000FF);
    odd->setScaleX(std::nan(""));
    root->addChild(odd);
    auto empty = std::make_shared<Bitmap>();
    root->addChild(empty);
    const Canvas d = drawn(*root, 4, 4);
    EXPECT_EQ(d.pixel(3, 3), kWhite);
    holder->removeChild(button.get());  // breaks the ownership loop
}

}  // namespace
}  // namespace rt

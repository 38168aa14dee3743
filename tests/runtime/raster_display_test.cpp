/*
 * Builds small display trees, draws them through DisplayRenderer onto white canvases and checks
 * the pixels that come out. Most tests read single pixels on both sides of an edge, where a shape
 * from 0 to 10 fills pixels 0 to 9. Others compare two whole drawings that must be equal: kept
 * figures against fresh ones, and a window against the full picture. The cover test draws nothing
 * and only asks startsWithOpaqueCover about a tree. Trees are held by shared pointers and can be
 * changed between draws, so within a test the order of changes matters.
 */
#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "runtime/raster/DisplayRenderer.h"
#include "runtime/text/Typesetter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// The rectangle is in the shape's own space; callers place it with setPosition or through its
// parent.
std::shared_ptr<Shape> box(Rect r, std::uint32_t colour) {
    auto s = std::make_shared<Shape>();
    s->addItem(Shape::rect(r, colour));
    return s;
}

// The renderer is taken by value, so a caller's own object learns nothing from this draw. Tests
// that read layersUsed call render themselves.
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
    // Added last and black over the whole canvas, so it would hide every other figure if
    // visibility were ignored.
    root->addChild(hidden);

    const Canvas c = drawn(*root, 40, 20);
    // Red spans 5 to 15 and blue 8 to 12 on both axes: pixel 9 lies in both and shows the later
    // child, 14 is the last red one and 15 is background.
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
    // Every edge doubles: red now starts at 10, and the mirrored bar, 24 to 30 before, spans 48 to
    // 60, so 59 is its last column.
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
    // The rectangle's corner lands on the view's position, so local x shows at 20 + x - 5. Red
    // from 5 to 10 falls on 20 to 25, and blue from 10 to 15 on 25 to 30.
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

    // One renderer is kept here because layersUsed is read after each draw; it counts for the
    // latest render only, as the later 0 shows.
    DisplayRenderer renderer;
    Canvas c(24, 8, kWhite);
    renderer.render(*root, c);
    // A quarter of black over white leaves 255 * 0.75 = 191.25. This chain holds a single figure,
    // so its alphas can simply be multiplied without a layer.
    EXPECT_NEAR(c.pixel(1, 1).r, 191, 1);  // 0.5 * 0.5 of black over white
    EXPECT_NEAR(c.pixel(11, 1).r, 128, 1);
    // Pixel 14 lies in both squares, 10 to 16 and 13 to 19, and pixel 11 only in the first. Drawn
    // as one, the group is faded once, after the overlap is settled.
    EXPECT_EQ(c.pixel(14, 1), c.pixel(11, 1));  // the overlap is no darker
    EXPECT_EQ(renderer.layersUsed(), 1);        // only the group needed a layer

    renderer.setGroupAlphaLayers(false);
    Canvas d(24, 8, kWhite);
    renderer.render(*root, d);
    // Without layers each square is blended on its own, so the overlap is halved twice: 255 to
    // 127.5 to 63.75.
    EXPECT_NEAR(d.pixel(14, 1).r, 64, 1);
    EXPECT_EQ(renderer.layersUsed(), 0);

    // Zero alpha on an ancestor hides everything below it, whatever the alphas of the children.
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
    // The box starts at x 15, so this pixel is two columns outside. Yellow over white lowers only
    // the blue channel, which is why red must stay at 255.
    EXPECT_LT(c.pixel(13, 20).b, 200);  // yellow outside the left edge
    EXPECT_EQ(c.pixel(13, 20).r, 255);
    EXPECT_EQ(c.pixel(5, 20), kWhite);
    EXPECT_EQ(renderer.layersUsed(), 1);

    // Drawn at twice the size, the glow reaches twice as far.
    Canvas big(80, 80, kWhite);
    renderer.render(*root, big, Matrix::scaling(2, 2));
    // The box now starts at x 30, and this pixel is six columns outside it. A blur left at its
    // unscaled size would reach less far.
    EXPECT_LT(big.pixel(24, 40).b, 250);
}

// The box of the pixels of one colour on a canvas; empty when there are none.
PixelRect inkOf(const Canvas& c, Rgba colour) {
    // The box starts inside out and stays so when nothing matches. Its right and bottom edges lie
    // one past the last matching pixel, so width is x1 - x0.
    PixelRect r{c.width(), c.height(), 0, 0};
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            const Rgba p = c.pixel(x, y);
            // The three channel differences are summed, which lets in edge pixels that are mostly
            // covered. Red over white at coverage a differs by 510 * (1 - a), so a pixel counts
            // from about 61 percent.
            if (std::abs(p.r - colour.r) + std::abs(p.g - colour.g) + std::abs(p.b - colour.b) > 200) continue;
            r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x + 1), std::max(r.y1, y + 1)};
        }
    return r;
}

TEST(RasterDisplay, TextIsDrawnInItsBoxWhereTheTypesetterLaysItOut) {
    if (!Typesetter::shared().available()) GTEST_SKIP() << "DejaVu Sans (fonts-dejavu-core) is needed";
    for (TextAlign align : {TextAlign::Left, TextAlign::Centre, TextAlign::Right}) {
        auto root = std::make_shared<Container>();
        auto t = std::make_shared<TextField>();
        t->setText("Hello\nab");
        t->setFontSize(16);
        t->setColor(0xFF0000);
        t->setBoxSize(100, 50);
        t->setAlign(align);
        t->setPosition(10, 5);
        root->addChild(t);
        // The measure gets the same text, size, alignment and width as the field. Its ink box is
        // relative to the field's box, hence the added position of 10 and 5 below.
        const TextExtent e = Typesetter::shared().measure("Hello\nab", {16, false, align, false}, 100);
        const PixelRect ink = inkOf(drawn(*root, 120, 60), kRed);
        EXPECT_NEAR(ink.x0, 10 + e.ink.x, 1.5);
        EXPECT_NEAR(ink.x1, 10 + e.ink.right(), 1.5);
        EXPECT_NEAR(ink.y0, 5 + e.ink.y, 1.5);
        EXPECT_NEAR(ink.y1, 5 + e.ink.bottom(), 1.5);

        // Twice the scale: the same layout, twice the size, drawn sharp.
        const PixelRect big = inkOf(drawn(*root, 240, 120, DisplayRenderer{}, Matrix::scaling(2, 2)), kRed);
        // The tolerance is wider than above because rounding at both edges adds up, and the error
        // of the small drawing is doubled.
        EXPECT_NEAR(big.width(), 2 * ink.width(), 3);
        EXPECT_NEAR(big.height(), 2 * ink.height(), 3);
    }

    // Cut at the box; mirrored text still draws, inside its box.
    auto root = std::make_shared<Container>();
    auto t = std::make_shared<TextField>();
    t->setText("abcdefghijklmnop");
    t->setFontSize(10);
    t->setBoxSize(20, 20);
    t->setPosition(40, 0);
    // Mirrored about x = 40, the box of width 20 covers 20 to 40. The sixteen letters are wider
    // than that, so ink outside this range would mean that the cut was missed or not mirrored with
    // the text.
    t->setScaleX(-1);
    root->addChild(t);
    const PixelRect ink = inkOf(drawn(*root, 50, 20), Rgba{0, 0, 0, 255});
    // An inside-out box could slip through the two edge checks below, so there must be ink first.
    EXPECT_FALSE(ink.empty());
    EXPECT_GE(ink.x0, 20);
    EXPECT_LE(ink.x1, 40);
}

TEST(RasterDisplay, BitmapsAndButtonPictures) {
    auto root = std::make_shared<Container>();
    // Bitmap colours are packed as red, green, blue, alpha from the highest byte down, unlike the
    // shape colours, which have no alpha byte.
    auto data = std::make_shared<BitmapData>(2, 2, 0xFF0000FFu);
    data->setPixel(1, 1, 0x0000FF80u);  // half-transparent blue
    auto bmp = std::make_shared<Bitmap>(data);
    bmp->setPosition(1, 1);
    root->addChild(bmp);
    // The pictures are told apart by colour: the first shows at the start and the third once the
    // state is Down.
    auto button = std::make_shared<SimpleButton>(box({0, 0, 4, 4}, 0xFF0000), box({0, 0, 4, 4}, 0x00FF00),
                                                 box({0, 0, 4, 4}, 0x0000FF), nullptr);
    button->setPosition(10, 0);
    root->addChild(button);

    Canvas c = drawn(*root, 16, 6);
    EXPECT_EQ(c.pixel(1, 1), kRed);
    // Alpha 0x80 is 128 of 255, so the white behind keeps 127 in red and green while blue stays
    // full. Bitmap pixel 1, 1 lands here because the bitmap sits at 1, 1.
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
    // Full red despite the alpha of 0.3: the root's own alpha is left out along with its position,
    // and only what lies below it is drawn.
    EXPECT_EQ(c.pixel(2, 2), kRed);

    BitmapData into(8, 8, 0x00FF00FFu);
    drawSubtree(into, *level);
    EXPECT_EQ(into.pixel(0, 0), 0x00FF00FFu);  // drawn over what it held
    // The box covers 2 to 6, so 3, 3 is replaced, and 6, 6 is the first pixel past it and keeps
    // the old colour.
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
    // Following the tree leads from holder to button and back to holder, so the draw must stop by
    // itself and still show the red box.
    const Canvas c = drawn(*root, 4, 4);
    EXPECT_EQ(c.pixel(0, 0), kRed);
    // Nonsense numbers.
    auto odd = box({0, 0, 1e300, 1e300}, 0x0000FF);
    odd->setScaleX(std::nan(""));
    root->addChild(odd);
    // A bitmap made without data has nothing to draw.
    auto empty = std::make_shared<Bitmap>();
    root->addChild(empty);
    const Canvas d = drawn(*root, 4, 4);
    EXPECT_EQ(d.pixel(3, 3), kWhite);
    holder->removeChild(button.get());  // breaks the ownership loop
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// A few figures of every kind, with outlines, one of them inside a glowing
// container (drawn through a layer).
struct Figures {
    // The members stay reachable so that tests can change single figures after the tree is built.
    std::shared_ptr<Container> root = std::make_shared<Container>();
    std::shared_ptr<Shape> blob = std::make_shared<Shape>();
    std::shared_ptr<Shape> star = std::make_shared<Shape>();
    std::shared_ptr<Container> glowing = std::make_shared<Container>();

    Figures() {
        ShapeItem e = Shape::ellipse({0, 0, 30, 20}, 0x33AA33);
        e.lineWidth = 3;
        e.lineColor = 0x114411;
        blob->addItem(e);
        blob->addItem(Shape::roundRect({5, 25, 20, 10}, 4, 0xAA3333, 0.6));
        // The fractions put edges between pixels, so partly covered edge pixels take part in the
        // exact comparisons.
        blob->setPosition(10.3, 7.6);
        ShapeItem p = Shape::polygon({{0, 0}, {20, 5}, {8, 18}}, 0x3333AA);
        p.lineWidth = 1.5;
        star->addItem(p);
        glowing->addChild(star);
        glowing->setPosition(50, 20);
        glowing->setFilters({GlowFilter{}});
        root->addChild(blob);
        root->addChild(glowing);
    }
};

TEST(RasterDisplay, KeptFiguresDrawAsFreshOnesAfterMovesScalesAndEdits) {
    Figures f;
    // This renderer lives through all steps, so what it keeps from one draw is there to be reused,
    // or wrongly reused, in the next.
    DisplayRenderer kept;
    DisplayRenderer fresh;
    fresh.setShapeCache(false);
    // The steps pile up on the same tree: the turn in one step is still in force when the star is
    // flipped in the next. Moves and scales change only the placement, while the last two steps
    // change the figures themselves, which must not be drawn from the old ones.
    const std::vector<std::function<void()>> steps = {
        [] {},
        [] {},  // drawn again unchanged
        [&] { f.blob->setPosition(12.9, 9.1); },
        [&] { f.blob->setScaleX(1.7); },
        [&] { f.glowing->setRotation(25); },
        [&] { f.star->setScaleY(-0.5); },
        [&] { f.blob->setItems({Shape::rect({0, 0, 7.5, 7.5}, 0x000000)}); },
        [&] { f.star->addItem(Shape::ellipse({-4, -4, 8, 8}, 0xFFAA00)); },
    };
    const Matrix base = Matrix::scaling(1.25, 1.25);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        Canvas a(110, 80, kWhite), b(110, 80, kWhite);
        kept.render(*f.root, a, base);
        fresh.render(*f.root, b, base);
        // All bytes must match, without tolerance, so a kept figure may not be off by even one
        // level at an edge.
        EXPECT_EQ(a.toStraightRgba(), b.toStraightRgba()) << "step " << i;
    }
}

// A paint leaves its clear out where the first thing drawn is an opaque
// rectangle over the whole box: only then does every pixel come out the
// same without it.
TEST(RasterDisplay, APaintStartsWithAnOpaqueCoverOnlyWhenItsFirstFigureFillsTheBoxWhole) {
    struct Case {
        const char* what;
        // Called on a finished tree of a backdrop with a small red box over it. Inserting a child
        // at index 0 puts it under the backdrop, so it comes first in drawing order.
        std::function<void(Container& root, Shape& backdrop)> change;
        bool covers;         // the whole picture
        bool coversInside;   // a box inside it
    };
    // The answer is about the kind of the first figure, not only its reach. The oval, centred at
    // 50, 30 with radii 100 and 80, contains even the corners (0.25 + 0.14 is below 1) and still
    // does not count. A filter on the root leaves the answer alone, while one on the backdrop
    // turns it to false.
    const Case cases[] = {
        {"a backdrop over the stage", [](Container&, Shape&) {}, true, true},
        {"under an empty shape and a hidden one",
         [](Container& root, Shape&) {
             root.addChildAt(std::make_shared<Shape>(), 0);
             auto hidden = box({0, 0, 5, 5}, 0x00FF00);
             hidden->setVisible(false);
             root.addChildAt(hidden, 0);
         },
         true, true},
        {"a backdrop short of the box's edge", [](Container&, Shape& b) { b.setItems({Shape::rect({0, 0, 99.5, 60}, 0x123456)}); },
         false, true},
        {"a see-through backdrop", [](Container&, Shape& b) { b.setAlpha(0.5); }, false, false},
        {"a backdrop of a see-through colour",
         [](Container&, Shape& b) { b.setItems({Shape::rect({0, 0, 100, 60}, 0x123456, 0.5)}); }, false, false},
        {"a turned backdrop", [](Container&, Shape& b) { b.setRotation(1); }, false, false},
        {"an oval backdrop", [](Container&, Shape& b) { b.setItems({Shape::ellipse({-50, -50, 200, 160}, 0x123456)}); },
         false, false},
        {"an outline first",
         [](Container&, Shape& b) {
             // An unfilled item in front of the full rectangle is the first thing drawn, so the
             // rectangle after it no longer helps.
             ShapeItem frame = Shape::rect({0, 0, 100, 60}, 0x123456);
             frame.filled = false;
             frame.lineWidth = 2;
             b.setItems({frame, Shape::rect({0, 0, 100, 60}, 0x123456)});
         },
         false, false},
        {"a text first",
         [](Container& root, Shape&) {
             auto text = std::make_shared<TextField>();
             text->setText("Hello");
             root.addChildAt(text, 0);
         },
         false, false},
        {"a glowing stage", [](Container& root, Shape&) { root.setFilters({GlowFilter{}}); }, true, true},
        {"a glowing backdrop", [](Container&, Shape& b) { b.setFilters({GlowFilter{}}); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto root = std::make_shared<Container>();
        auto backdrop = box({0, 0, 100, 60}, 0x123456);
        root->addChild(backdrop);
        root->addChild(box({10, 10, 20, 20}, 0xFF0000));
        c.change(*root, *backdrop);
        // The backdrop of 100 by 60 comes to exactly 240 by 135 under this matrix, the box asked
        // about next.
        const Matrix base = Matrix::scaling(2.4, 2.25);
        // The backdrop that is 99.5 wide reaches only 238.8, so the last columns are not fully
        // covered.
        EXPECT_EQ(startsWithOpaqueCover(*root, base, {0, 0, 240, 135}), c.covers);
        // A box of one pixel well inside, where a backdrop that misses the outer edge still covers
        // everything.
        EXPECT_EQ(startsWithOpaqueCover(*root, base, {30, 40, 31, 41}), c.coversInside);
    }
}

TEST(RasterDisplay, AWindowDrawsExactlyItsPartOfTheWholePicture) {
    Figures f;
    f.glowing->setRotation(10);
    Canvas whole(110, 80, kWhite);
    DisplayRenderer().render(*f.root, whole, Matrix::scaling(1.25, 1.25));
    // Windows across figures, their outlines, the glow and a layer's edge.
    for (const PixelRect w : {PixelRect{0, 0, 110, 80}, PixelRect{20, 10, 37, 29}, PixelRect{60, 21, 61, 60},
                              PixelRect{55, 30, 100, 31}, PixelRect{0, 0, 3, 3}}) {
        // The canvas is blue and only the window is cleared to white, so paint that spills over
        // the window's edge shows up as a pixel that is no longer blue.
        Canvas part(110, 80, kBlue);
        DisplayRenderer r;
        // The window must be set before the draw. It limits what is painted but does not move the
        // picture, so both canvases use the same coordinates.
        r.setWindow(w);
        for (int y = w.y0; y < w.y1; ++y)
            for (int x = w.x0; x < w.x1; ++x) part.setPixel(x, y, kWhite);
        r.render(*f.root, part, Matrix::scaling(1.25, 1.25));
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 110; ++x) {
                // Windows leave out their right and bottom edges, so the one from x 60 to 61 is a
                // single column.
                const bool inside = x >= w.x0 && x < w.x1 && y >= w.y0 && y < w.y1;
                // A fatal check ends the test at the first wrong pixel, instead of reporting up to
                // 8800 of them for each window.
                ASSERT_EQ(part.pixel(x, y), inside ? whole.pixel(x, y) : kBlue)
                    << x << "," << y << " in window " << w.x0 << "," << w.y0;
            }
    }
}

}  // namespace
}  // namespace rt

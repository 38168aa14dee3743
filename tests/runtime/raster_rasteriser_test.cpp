#include "runtime/raster/Rasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace rt {
namespace {

const Rgba kWhite{255, 255, 255, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

// The total coverage of a canvas drawn in opaque colour on transparent, in pixels.
double coveredArea(const Canvas& c) {
    double sum = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) sum += c.pixel(x, y).a / 255.0;
    return sum;
}

TEST(RasterFill, RectangleCoversWholePixelsAndLeavesTheRest) {
    Canvas c(20, 20, kWhite);
    Rasteriser r(c);
    r.fill(Path::rect({5, 5, 10, 4}), Matrix{}, kRed);
    EXPECT_EQ(c.pixel(5, 5), kRed);
    EXPECT_EQ(c.pixel(14, 8), kRed);
    EXPECT_EQ(c.pixel(15, 8), kWhite);
    EXPECT_EQ(c.pixel(4, 5), kWhite);
    EXPECT_EQ(c.pixel(5, 9), kWhite);
}

TEST(RasterFill, EdgesCoverPixelsByArea) {
    Canvas c(10, 10);
    Rasteriser r(c);
    // Left edge at 2.5: pixel 2 is half covered; top edge at 3.25: row 3 is 3/4.
    r.fill(Path::rect({2.5, 3.25, 5, 4}), Matrix{}, kRed);
    EXPECT_NEAR(c.pixel(2, 5).a, 128, 1);
    EXPECT_NEAR(c.pixel(4, 3).a, 191, 1);
    EXPECT_NEAR(c.pixel(2, 3).a, 96, 1);  // corner: 1/2 x 3/4
    EXPECT_EQ(c.pixel(4, 5).a, 255);
    EXPECT_EQ(c.pixel(2, 5).r, 255);  // straight colour stays red at partial coverage
}

TEST(RasterFill, AreaIsExactForRotatedAndCurvedFigures) {
    {
        Canvas c(64, 64);
        Rasteriser r(c);
        const double t = 0.3;
        const Matrix rot{std::cos(t), std::sin(t), -std::sin(t), std::cos(t), 32, 32};
        r.fill(Path::rect({-10, -7, 20, 14}), rot, kRed);
        EXPECT_NEAR(coveredArea(c), 280, 1.0);
    }
    {
        Canvas c(64, 64);
        Rasteriser r(c);
        r.fill(Path::ellipse(Point{32.3, 30.7}, 20, 12), Matrix{}, kRed);
        EXPECT_NEAR(coveredArea(c), std::numbers::pi * 240, 2.5);  // flattening cuts a little
        EXPECT_EQ(c.pixel(32, 30).a, 255);
        EXPECT_EQ(c.pixel(13, 19).a, 0);  // outside, within the box
    }
}

// A figure bigger than the coverage cells hold at once is covered a band of
// rows at a time: wherever the bands split it (a repaint's window moves
// them), it comes out the same, and a window draws only its part.
TEST(RasterFill, AFigureCoveredInBandsComesOutTheSameWhereverTheyFall) {
    Path blob;
    blob.addEllipse({3.3, 2.6, 1490.5, 590.2});
    blob.addRoundRect({200.25, 100.5, 600, 300}, 80);  // a hole, even-odd
    Canvas whole(1500, 600, kWhite);
    Rasteriser(whole).fill(blob, Matrix{}, kRed, 0.8, FillRule::EvenOdd);
    ASSERT_GT(coveredArea(whole), 0);
    Canvas parts(1500, 600, kBlue);
    for (const auto& [y0, y1] : {std::pair{0, 77}, std::pair{77, 301}, std::pair{301, 302}, std::pair{302, 600}}) {
        Rasteriser r(parts);
        r.setWindow({0, y0, 1500, y1});
        parts.clear(kWhite, 0, y0, 1500, y1);
        r.fill(blob, Matrix{}, kRed, 0.8, FillRule::EvenOdd);
    }
    EXPECT_EQ(parts.toStraightRgba(), whole.toStraightRgba());
}

TEST(RasterFill, EllipseStaysRoundWhenMagnified) {
    // A tiny ellipse drawn 100x bigger must flatten at the drawn size.
    Canvas c(220, 220);
    Rasteriser r(c);
    r.fill(Path::ellipse(Point{0, 0}, 1, 1), Matrix{100, 0, 0, 100, 110, 110}, kRed);
    EXPECT_NEAR(coveredArea(c), std::numbers::pi * 10000, 10);
    // On the diagonal the edge sits at 100/sqrt(2) = 70.71 from the centre.
    EXPECT_EQ(c.pixel(110 + 69, 110 + 69).a, 255);
    EXPECT_EQ(c.pixel(110 + 72, 110 + 72).a, 0);
}

TEST(RasterFill, MirroringTransformsFlipTheFigure) {
    // An L-shaped polygon, mirrored horizontally about x = 10.
    const Point l[] = {{0, 0}, {2, 0}, {2, 8}, {6, 8}, {6, 10}, {0, 10}};
    Canvas c(20, 12, kWhite);
    Rasteriser r(c);
    r.fill(Path::polygon(l), Matrix{-1, 0, 0, 1, 20, 0}, kBlue);
    EXPECT_EQ(c.pixel(19, 0), kBlue);
    EXPECT_EQ(c.pixel(18, 0), kBlue);
    EXPECT_EQ(c.pixel(17, 0), kWhite);
    EXPECT_EQ(c.pixel(14, 9), kBlue);
    EXPECT_EQ(c.pixel(13, 9), kWhite);
    EXPECT_EQ(c.pixel(1, 9), kWhite);
    // Mirrored vertically too (both scales negative).
    Canvas d(20, 12, kWhite);
    Rasteriser rd(d);
    rd.fill(Path::polygon(l), Matrix{-1, 0, 0, -1, 20, 10}, kBlue);
    EXPECT_EQ(d.pixel(19, 9), kBlue);
    EXPECT_EQ(d.pixel(14, 0), kBlue);
    EXPECT_EQ(d.pixel(14, 9), kWhite);
}

TEST(RasterFill, WindingRules) {
    // Two same-direction nested squares, and an inner square wound backwards.
    Path same = Path::rect({0, 0, 10, 10}).addRect({3, 3, 4, 4});
    Path opposite = Path::rect({0, 0, 10, 10});
    opposite.moveTo(3, 3).lineTo(3, 7).lineTo(7, 7).lineTo(7, 3).close();
    struct Case {
        const Path* path;
        FillRule rule;
        bool centreFilled;
    } cases[] = {{&same, FillRule::NonZero, true},
                 {&same, FillRule::EvenOdd, false},
                 {&opposite, FillRule::NonZero, false},
                 {&opposite, FillRule::EvenOdd, false}};
    for (const Case& k : cases) {
        Canvas c(10, 10);
        Rasteriser r(c);
        r.fill(*k.path, Matrix{}, kRed, 1, k.rule);
        EXPECT_EQ(c.pixel(5, 5).a, k.centreFilled ? 255 : 0);
        EXPECT_EQ(c.pixel(1, 1).a, 255);
    }
}

TEST(RasterFill, RoundRectCornersAreCut) {
    Canvas c(40, 40);
    Rasteriser r(c);
    r.fill(Path::roundRect({0, 0, 40, 40}, 10), Matrix{}, kRed);
    EXPECT_EQ(c.pixel(0, 0).a, 0);
    EXPECT_EQ(c.pixel(1, 1).a, 0);
    EXPECT_EQ(c.pixel(20, 0).a, 255);
    EXPECT_EQ(c.pixel(0, 20).a, 255);
    EXPECT_EQ(c.pixel(5, 5).a, 255);
    EXPECT_NEAR(coveredArea(c), 1600 - (400 - std::numbers::pi * 100), 2.0);
}

TEST(RasterBlend, SourceOverMath) {
    Canvas c(4, 1, kWhite);
    c.setPixel(2, 0, {});
    c.setPixel(3, 0, {0, 0, 255, 128});
    Rasteriser r(c);
    r.fill(Path::rect({0, 0, 4, 1}), Matrix{}, {255, 0, 0, 255}, 0.5);
    EXPECT_EQ(c.pixel(0, 0), (Rgba{255, 127, 127, 255}));
    // Over transparent: the colour itself at half alpha.
    EXPECT_EQ(c.pixel(2, 0), (Rgba{255, 0, 0, 128}));
    // Over half blue: alpha 0.5 + 0.5 * 0.5 = 0.75; colour (0.5 red + 0.25 blue) / 0.75.
    const Rgba mixed = c.pixel(3, 0);
    EXPECT_NEAR(mixed.a, 191, 1);
    EXPECT_NEAR(mixed.r, 170, 2);
    EXPECT_NEAR(mixed.b, 85, 2);
    // Colour alpha and the alpha argument multiply.
    Canvas d(1, 1, kWhite);
    Rasteriser rd(d);
    rd.fill(Path::rect({0, 0, 1, 1}), Matrix{}, {0, 0, 0, 128}, 0.5);
    EXPECT_NEAR(d.pixel(0, 0).r, 191, 1);
}

TEST(RasterClip, StackIntersectsAndPops) {
    Canvas c(20, 20);
    Rasteriser r(c);
    r.pushClip(Rect{2, 2, 10, 10});
    r.pushClip(Rect{6, 0, 20, 8});
    EXPECT_EQ(r.clip(), (PixelRect{6, 2, 12, 8}));
    EXPECT_EQ(r.clipDepth(), 2u);
    r.fill(Path::rect({0, 0, 20, 20}), Matrix{}, kRed);
    EXPECT_EQ(c.pixel(6, 2).a, 255);
    EXPECT_EQ(c.pixel(11, 7).a, 255);
    EXPECT_EQ(c.pixel(5, 5).a, 0);
    EXPECT_EQ(c.pixel(12, 5).a, 0);
    EXPECT_EQ(c.pixel(7, 8).a, 0);
    r.popClip();
    r.fill(Path::rect({0, 0, 20, 20}), Matrix{}, kBlue);
    EXPECT_EQ(c.pixel(5, 5), kBlue);
    EXPECT_EQ(c.pixel(12, 12).a, 0);
    r.popClip();
    r.popClip();  // popping past the canvas is harmless
    EXPECT_EQ(r.clip(), (PixelRect{0, 0, 20, 20}));
    // A figure partly outside the clip keeps its winding inside it.
    r.pushClip(Rect{10, 10, 5, 5});
    r.fill(Path::ellipse(Point{10, 10}, 8, 8), Matrix{}, kRed);
    EXPECT_EQ(c.pixel(11, 11), kRed);
    EXPECT_EQ(c.pixel(9, 9), kBlue);
}

TEST(RasterStroke, OutlineFollowsTheFigureAndScales) {
    Canvas c(30, 30);
    Rasteriser r(c);
    StrokeStyle style;
    style.width = 2;
    style.join = LineJoin::Miter;
    r.stroke(Path::rect({5, 5, 20, 20}), Matrix{}, style, kRed);
    EXPECT_EQ(c.pixel(4, 15).a, 255);   // straddles the left side
    EXPECT_EQ(c.pixel(5, 15).a, 255);
    EXPECT_EQ(c.pixel(3, 15).a, 0);
    EXPECT_EQ(c.pixel(6, 15).a, 0);
    EXPECT_EQ(c.pixel(15, 15).a, 0);    // hollow
    EXPECT_EQ(c.pixel(4, 4).a, 255);    // mitred corner
    EXPECT_NEAR(coveredArea(c), 22 * 22 - 18 * 18, 1.0);

    // Width in local units grows with the transform.
    Canvas d(60, 60);
    Rasteriser rd(d);
    rd.stroke(Path::rect({5, 5, 20, 20}), Matrix::scaling(2, 2), style, kRed);
    EXPECT_EQ(d.pixel(8, 30).a, 255);
    EXPECT_EQ(d.pixel(11, 30).a, 255);
    EXPECT_EQ(d.pixel(12, 30).a, 0);
}

TEST(RasterStroke, RoundJoinsCapsAndHairlines) {
    Canvas c(40, 20);
    Rasteriser r(c);
    const Point line[] = {{10, 10}, {30, 10}};
    StrokeStyle style;
    style.width = 6;
    r.stroke(Path::polygon(line, false), Matrix{}, style, kRed);
    EXPECT_EQ(c.pixel(8, 10).a, 255);  // round cap beyond the end
    EXPECT_LT(c.pixel(7, 7).a, 40);    // but not square
    EXPECT_NEAR(coveredArea(c), 20 * 6 + std::numbers::pi * 9, 1.5);

    style.cap = LineCap::Butt;
    Canvas d(40, 20);
    Rasteriser rd(d);
    rd.stroke(Path::polygon(line, false), Matrix{}, style, kRed);
    EXPECT_EQ(d.pixel(9, 10).a, 0);
    EXPECT_NEAR(coveredArea(d), 120, 0.5);

    // A hairline is one device pixel wide whatever the scale.
    Canvas e(40, 20);
    Rasteriser re(e);
    StrokeStyle hair;
    hair.width = 0;
    hair.cap = LineCap::Butt;
    const Point h[] = {{1, 2.375}, {3, 2.375}};
    re.stroke(Path::polygon(h, false), Matrix::scaling(10, 4), hair, kRed);
    EXPECT_EQ(e.pixel(15, 9).a, 255);
    EXPECT_EQ(e.pixel(15, 8).a, 0);
    EXPECT_EQ(e.pixel(15, 10).a, 0);
}

TEST(RasterStroke, CurvesStrokeAsBandsEvenWhenThickerThanTheirRadius) {
    struct Case {
        double radius, width, area;
        bool centreFilled;
    } cases[] = {
        {20, 4, std::numbers::pi * (22 * 22 - 18 * 18), false},
        {3, 10, std::numbers::pi * 64, true},  // thicker than the circle: a disc
    };
    for (const Case& k : cases) {
        Canvas c(64, 64);
        Rasteriser r(c);
        StrokeStyle style;
        style.width = k.width;
        r.stroke(Path::ellipse(Point{32, 32}, k.radius, k.radius), Matrix{}, style, kRed);
        EXPECT_NEAR(coveredArea(c), k.area, k.area * 0.01) << k.radius;
        EXPECT_EQ(c.pixel(32, 32).a, k.centreFilled ? 255 : 0) << k.radius;
        EXPECT_EQ(c.pixel(32 + static_cast<int>(k.radius), 32).a, 255) << k.radius;
    }
    // An open arc with butt ends: length times width.
    Canvas c(100, 100);
    Rasteriser r(c);
    StrokeStyle style;
    style.width = 3;
    style.cap = LineCap::Butt;
    r.stroke(Path().moveTo(10, 50).quadTo(50, 10, 90, 50), Matrix{}, style, kRed);
    // The parabola's length from (10,50) over the control (50,10) to (90,50).
    double length = 0;
    Point prev{10, 50};
    for (int i = 1; i <= 1000; ++i) {
        const double t = i / 1000.0, u = 1 - t;
        const Point p{u * u * 10 + 2 * u * t * 50 + t * t * 90, u * u * 50 + 2 * u * t * 10 + t * t * 50};
        length += std::hypot(p.x - prev.x, p.y - prev.y);
        prev = p;
    }
    EXPECT_NEAR(coveredArea(c), length * 3, length * 3 * 0.01);
}

Canvas checker() {
    // 2x2: red, green / blue, transparent.
    Canvas img(2, 2);
    img.setPixel(0, 0, {255, 0, 0, 255});
    img.setPixel(1, 0, {0, 255, 0, 255});
    img.setPixel(0, 1, {0, 0, 255, 255});
    return img;
}

TEST(RasterImage, IdentityCopiesAndTransformsMap) {
    const Canvas img = checker();
    Canvas c(10, 10, kWhite);
    Rasteriser r(c);
    r.drawImage(img.view(), Matrix::translation(3, 4));
    EXPECT_EQ(c.pixel(3, 4), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(c.pixel(4, 4), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(c.pixel(3, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(c.pixel(4, 5), kWhite);
    EXPECT_EQ(c.pixel(2, 4), kWhite);

    // Mirrored and scaled by 3: texel centres land on whole pixels, unfiltered.
    Canvas d(10, 10, kWhite);
    Rasteriser rd(d);
    rd.drawImage(img.view(), Matrix{-3, 0, 0, 3, 6, 0}, 1, false);
    EXPECT_EQ(d.pixel(5, 1), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(d.pixel(1, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(d.pixel(4, 4), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(d.pixel(1, 4), kWhite);
    EXPECT_EQ(d.pixel(7, 1), kWhite);

    // Bilinear between texel centres; the edge of the image is clamped, not faded.
    Canvas e(8, 2);
    Rasteriser re(e);
    Canvas strip(2, 1);
    strip.setPixel(0, 0, {255, 0, 0, 255});
    strip.setPixel(1, 0, {0, 0, 255, 255});
    re.drawImage(strip.view(), Matrix::scaling(4, 2));
    const Rgba mid = e.pixel(4, 0);
    EXPECT_NEAR(mid.r, 96, 2);  // 5/8 of the way from red's centre at 2 to blue's at 6
    EXPECT_NEAR(mid.b, 160, 2);
    EXPECT_EQ(e.pixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(e.pixel(7, 1), (Rgba{0, 0, 255, 255}));

    // Rotated a quarter turn about its corner.
    Canvas f(4, 4, kWhite);
    Rasteriser rf(f);
    rf.drawImage(img.view(), Matrix{0, 1, -1, 0, 2, 0}, 1, false);
    EXPECT_EQ(f.pixel(1, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(f.pixel(1, 1), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(f.pixel(0, 0), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(f.pixel(2, 0), kWhite);
}

TEST(RasterImage, StraightAlphaSourceClipAndAlpha) {
    const std::uint8_t straight[] = {255, 0, 0, 128, 0, 0, 255, 255};
    const ImageView view{straight, 2, 1, 8, false};
    Canvas c(4, 1, kWhite);
    Rasteriser r(c);
    r.pushClip(Rect{0, 0, 1, 1});
    r.drawImage(view, Matrix{});
    r.popClip();
    EXPECT_EQ(c.pixel(0, 0), (Rgba{255, 127, 127, 255}));
    EXPECT_EQ(c.pixel(1, 0), kWhite);
    r.drawImage(view, Matrix::translation(2, 0), 0.5);
    EXPECT_EQ(c.pixel(3, 0), (Rgba{127, 127, 255, 255}));
}

// A premultiplied picture with soft edges: a gradient disc over
// transparency, like the emoji and texts the art is drawn with.
Canvas softPicture(int w, int h) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
            const double d = std::sqrt(dx * dx + dy * dy) * 2;
            const double a = std::clamp(1.2 - d, 0.0, 1.0);
            c.setPixel(x, y, {static_cast<std::uint8_t>(40 + 200 * x / w), static_cast<std::uint8_t>(220 - 150 * y / h),
                              static_cast<std::uint8_t>(90 + (x * y) % 120), static_cast<std::uint8_t>(a * 255)});
        }
    return c;
}

std::uint64_t fnv(const Canvas& c) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < c.stride() * static_cast<std::size_t>(c.height()); ++i) {
        h ^= c.data()[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Matrices a window's stretch and the art give a picture: stretched,
// shrunk, nearly 1, mirrored, turned.
const Matrix kPictureMatrices[] = {{2.4, 0, 0, 2.25, 3.3, 2.7}, {0.6, 0, 0, 0.6, 100.2, 4.9}, {1.03, 0, 0, 0.97, 90, 30},
                                   {-1.7, 0, 0, 1.7, 150.5, 60.25}, {2, 0.5, -0.4, 1.8, 40, 70}};

void drawPictures(Rasteriser& r, const ImageView& picture) {
    double alpha = 1;
    for (const Matrix& m : kPictureMatrices) {
        r.drawImage(picture, m, alpha, true);
        alpha -= 0.15;
    }
}

// Pictures are sampled to the very byte as the screenshots of the app have
// always been drawn (the value was taken from the sampling before it was
// made faster).
TEST(RasterImage, PicturesAreSampledToTheSameBytesAsEver) {
    const Canvas picture = softPicture(37, 29);
    Canvas c(160, 120, Rgba{250, 250, 245, 255});
    Rasteriser r(c);
    drawPictures(r, picture.view());
    EXPECT_EQ(fnv(c), 14291448090801323035ull);
}

// A repaint draws a picture through a window over part of it: every pixel
// inside comes out as in the whole picture, wherever the window cuts it.
TEST(RasterImage, APictureDrawnThroughAWindowIsItsPartOfTheWholeOne) {
    const Canvas picture = softPicture(37, 29);
    const std::uint8_t straightBytes[] = {255, 0, 0, 128, 0, 200, 0, 255, 0, 0, 255, 60, 250, 250, 0, 255};
    const ImageView straight{straightBytes, 2, 2, 8, false};
    for (const ImageView& image : {picture.view(), straight}) {
        Canvas whole(160, 120, kWhite);
        {
            Rasteriser r(whole);
            drawPictures(r, image);
        }
        for (const PixelRect w : {PixelRect{9, 0, 60, 120}, PixelRect{17, 20, 18, 80}, PixelRect{101, 3, 119, 30},
                                  PixelRect{95, 40, 160, 41}, PixelRect{60, 70, 90, 120}}) {
            Canvas part(160, 120, kWhite);
            Rasteriser r(part);
            r.setWindow(w);
            drawPictures(r, image);
            for (int y = w.y0; y < w.y1; ++y)
                for (int x = w.x0; x < w.x1; ++x)
                    ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << "," << y << " in " << w.x0 << "," << w.y0;
        }
    }
}

// A target, or a source, in B, G, R, A order draws the same colours: the
// bytes of a B, G, R, A canvas are those of an R, G, B, A one with red and
// blue swapped.
TEST(RasterOrder, PixelsInTheOtherByteOrderDrawTheSameColours) {
    const Canvas rgbaPicture = softPicture(23, 17);
    Canvas bgraPicture(23, 17, PixelOrder::Bgra);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) bgraPicture.setPixel(x, y, rgbaPicture.pixel(x, y));
    ASSERT_EQ(bgraPicture.toStraightRgba(), rgbaPicture.toStraightRgba());
    const std::uint8_t mask[] = {0, 64, 128, 255, 255, 128, 64, 0};
    Canvas layer(20, 10);
    layer.clear({0, 120, 200, 200}, 2, 2, 18, 8);
    Canvas bgraLayer(20, 10, PixelOrder::Bgra);
    bgraLayer.clear({0, 120, 200, 200}, 2, 2, 18, 8);

    auto scene = [&](Canvas& c, const Canvas& sameOrderLayer) {
        c.clear({250, 240, 230, 255});
        Rasteriser r(c);
        r.fill(Path::rect({3.5, 2.25, 30, 20}), Matrix{}, {200, 30, 60, 255}, 0.8);
        r.stroke(Path::rect({10, 10, 40, 25}), Matrix::scaling(1.3, 1.1), StrokeStyle{}, {20, 90, 180, 255});
        r.drawMask(mask, 4, 2, 4, 50, 5, {10, 160, 40, 255});
        r.drawImage(rgbaPicture.view(), Matrix{1.7, 0, 0, 1.4, 40.3, 20.6}, 0.9);
        r.drawImage(bgraPicture.view(), Matrix{1.2, 0.3, -0.2, 1.1, 5, 35});
        r.drawImage(bgraPicture.view(), Matrix::translation(60, 40));
        r.compositeLayer(sameOrderLayer, 30, 50, 0.7);
        r.compositeGlow(sameOrderLayer, 55, 45, GlowStyle{});
    };
    Canvas rgba(90, 70), bgra(90, 70, PixelOrder::Bgra);
    scene(rgba, layer);
    scene(bgra, bgraLayer);
    EXPECT_EQ(bgra.toStraightRgba(), rgba.toStraightRgba());
    std::vector<std::uint8_t> swapped(bgra.data(), bgra.data() + bgra.stride() * 70);
    for (std::size_t i = 0; i < swapped.size(); i += 4) std::swap(swapped[i], swapped[i + 2]);
    EXPECT_TRUE(std::memcmp(swapped.data(), rgba.data(), swapped.size()) == 0);
}

TEST(RasterMask, CoverageMaskTintsAndClips) {
    const std::uint8_t mask[] = {255, 128, 0, 0, 255, 255};  // 3x2, stride 3
    Canvas c(5, 5, kWhite);
    Rasteriser r(c);
    r.pushClip(Rect{0, 0, 5, 2});
    r.drawMask(mask, 3, 2, 3, 1, 1, {0, 0, 0, 255});
    EXPECT_EQ(c.pixel(1, 1), (Rgba{0, 0, 0, 255}));
    EXPECT_NEAR(c.pixel(2, 1).r, 127, 1);
    EXPECT_EQ(c.pixel(3, 1), kWhite);
    EXPECT_EQ(c.pixel(2, 2), kWhite);  // clipped row
    r.drawMask(mask, 3, 2, 3, -1, -1, {0, 0, 0, 255});  // partly off the canvas
    EXPECT_EQ(c.pixel(0, 0), (Rgba{0, 0, 0, 255}));
}

TEST(RasterLayer, CompositesAtAnAlpha) {
    Canvas layer(4, 4);
    Rasteriser rl(layer);
    // Two overlapping opaque squares: drawn as a group, the overlap is not darker.
    rl.fill(Path::rect({0, 0, 3, 3}), Matrix{}, kRed);
    rl.fill(Path::rect({1, 1, 3, 3}), Matrix{}, kRed);
    Canvas c(8, 8, kWhite);
    Rasteriser r(c);
    r.compositeLayer(layer, 2, 2, 0.5);
    EXPECT_EQ(c.pixel(2, 2), (Rgba{255, 127, 127, 255}));
    EXPECT_EQ(c.pixel(4, 4), (Rgba{255, 127, 127, 255}));
    EXPECT_EQ(c.pixel(5, 2), kWhite);  // transparent corner of the layer
    EXPECT_EQ(c.pixel(1, 1), kWhite);
}

TEST(RasterLayer, WideSpansBlendLikeSinglePixels) {
    // Runs of pixels are blended several at a time; every width must give what
    // blending each pixel on its own gives.
    auto expectOver = [](Rgba under, std::uint32_t s, Rgba got) {
        // s: premultiplied source; under: opaque or not, straight.
        const double sa = (s >> 24) / 255.0;
        const double ua = under.a / 255.0;
        const double oa = sa + ua * (1 - sa);
        auto ch = [&](int shift, std::uint8_t u) {
            const double c = ((s >> shift) & 0xFF) / 255.0 + u / 255.0 * ua * (1 - sa);
            return oa > 0 ? c / oa * 255 : 0;
        };
        EXPECT_NEAR(got.a, oa * 255, 1.5);
        if (got.a > 16) {
            EXPECT_NEAR(got.r, ch(0, under.r), 2.5);
            EXPECT_NEAR(got.g, ch(8, under.g), 2.5);
            EXPECT_NEAR(got.b, ch(16, under.b), 2.5);
        }
    };
    for (int width = 1; width <= 9; ++width) {
        Canvas layer(width, 2);
        for (int x = 0; x < width; ++x) {
            layer.setPixel(x, 0, {static_cast<std::uint8_t>(40 * x), 200, 90, static_cast<std::uint8_t>(x % 3 ? 255 : 100)});
            layer.setPixel(x, 1, {10, 20, 30, static_cast<std::uint8_t>(x * 28)});
        }
        Canvas c(width + 2, 2, {30, 60, 250, 255});
        c.setPixel(1, 1, {200, 0, 0, 90});
        Rasteriser r(c);
        r.compositeLayer(layer, 1, 0, 0.6);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < width; ++x) {
                const Rgba under = (x == 0 && y == 1) ? Rgba{200, 0, 0, 90} : Rgba{30, 60, 250, 255};
                std::uint32_t s;
                std::memcpy(&s, layer.row(y) + x * 4, 4);
                const std::uint32_t k = 153;  // 0.6
                auto sc = [k](std::uint32_t v) { return (v * k + 127) / 255; };
                const std::uint32_t scaled = sc(s & 0xFF) | sc((s >> 8) & 0xFF) << 8 | sc((s >> 16) & 0xFF) << 16 |
                                             sc(s >> 24) << 24;
                expectOver(under, scaled, c.pixel(x + 1, y));
            }
        }
        // A straight-alpha image placed on whole pixels takes the same path.
        const std::vector<std::uint8_t> straight = layer.toStraightRgba();
        Canvas d(width + 2, 2, {30, 60, 250, 255});
        Rasteriser rd(d);
        rd.drawImage({straight.data(), width, 2, static_cast<std::size_t>(width) * 4, false}, Matrix::translation(1, 0));
        for (int x = 0; x < width; ++x) {
            std::uint32_t s;
            std::memcpy(&s, layer.row(0) + x * 4, 4);
            expectOver({30, 60, 250, 255}, s, d.pixel(x + 1, 0));
        }
        // One translucent colour over a run.
        Canvas e(width + 2, 1, {30, 60, 250, 255});
        Rasteriser re(e);
        re.fill(Path::rect({0, 0, static_cast<double>(width + 2), 1}), Matrix{}, {255, 255, 0, 255}, 0.25);
        for (int x = 0; x < width + 2; ++x) EXPECT_EQ(e.pixel(x, 0), e.pixel(0, 0)) << width;
    }
}

TEST(RasterGlow, SpreadsOutsideUnderTheContent) {
    Canvas layer(20, 20);
    Rasteriser rl(layer);
    rl.fill(Path::rect({5, 5, 10, 10}), Matrix{}, kBlue);
    GlowStyle g;
    g.colour = {255, 255, 0, 255};
    g.blurX = g.blurY = 8;
    g.strength = 2;

    Canvas c(40, 40, kWhite);
    Rasteriser r(c);
    r.compositeGlow(layer, 10, 10, g);
    EXPECT_EQ(c.pixel(20, 20), kBlue);                  // content on top
    const Rgba near = c.pixel(14, 20);                   // just outside the left edge
    EXPECT_EQ(near.r, 255);
    EXPECT_LT(near.b, 200);                              // tinted yellow
    EXPECT_EQ(c.pixel(5, 20), kWhite);                   // beyond the blur
    EXPECT_LT(c.pixel(14, 20).b, c.pixel(12, 20).b);     // fades outwards

    // Beyond the layer's own edge: the blur pads the layer.
    Canvas edge(20, 20);
    Rasteriser re(edge);
    re.fill(Path::rect({0, 0, 20, 20}), Matrix{}, kBlue);
    Canvas d(40, 40, kWhite);
    Rasteriser rd(d);
    rd.compositeGlow(edge, 10, 10, g);
    EXPECT_LT(d.pixel(8, 20).b, 255);

    // Knockout leaves only the halo; inner glows inside the edge.
    Canvas k(40, 40, kWhite);
    Rasteriser rk(k);
    GlowStyle ko = g;
    ko.knockout = true;
    rk.compositeGlow(layer, 10, 10, ko);
    EXPECT_EQ(k.pixel(20, 20), kWhite);
    EXPECT_LT(k.pixel(14, 20).b, 200);

    Canvas in(40, 40, kWhite);
    Rasteriser ri(in);
    GlowStyle inner = g;
    inner.inner = true;
    ri.compositeGlow(layer, 10, 10, inner);
    EXPECT_GT(in.pixel(15, 20).r, 100);  // yellowish just inside
    EXPECT_EQ(in.pixel(20, 20), kBlue);  // centre untouched
    EXPECT_EQ(in.pixel(13, 20), kWhite); // nothing outside
}

TEST(RasterRobustness, BadGeometryDrawsNothingOrStaysBounded) {
    Canvas c(16, 16, kWhite);
    Rasteriser r(c);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    r.fill(Path::rect({nan, 0, 5, 5}), Matrix{}, kRed);
    r.fill(Path::rect({0, 0, 5, 5}), Matrix{inf, 0, 0, 1, 0, 0}, kRed);
    r.fill(Path::rect({0, 0, 5, 5}), Matrix{0, 0, 0, 0, 0, 0}, kRed);
    r.stroke(Path::rect({0, 0, 5, 5}), Matrix{0, 0, 0, 0, 0, 0}, {}, kRed);
    r.drawImage(checker().view(), Matrix{0, 0, 0, 0, 0, 0});
    r.drawImage(ImageView{}, Matrix{});
    EXPECT_EQ(c.pixel(2, 2), kWhite);
    // Huge but finite: a half-plane through the canvas.
    r.fill(Path::rect({-1e200, 8, 2e200, 1e200}), Matrix{}, kRed);
    r.fill(Path::ellipse(Point{8, 1e7 + 12}, 1e7, 1e7), Matrix{}, kBlue);
    EXPECT_EQ(c.pixel(3, 9), kRed);
    EXPECT_EQ(c.pixel(3, 14), kBlue);
    EXPECT_EQ(c.pixel(3, 2), kWhite);
    // Silly canvas sizes clamp.
    Canvas neg(-5, 3);
    EXPECT_TRUE(neg.empty());
    Rasteriser rn(neg);
    rn.fill(Path::rect({0, 0, 5, 5}), Matrix{}, kRed);
}

}  // namespace
}  // namespace rt

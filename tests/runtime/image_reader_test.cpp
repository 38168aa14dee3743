// Image placements get their pixels from the back end's image reader.
#include "runtime/display/Bitmap.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

// Builds a symbol with one image placement and no real file behind it. The symbol name "Picture"
// and the child name "photo" are the strings firstPixel looks up, and 4 by 3 is the size it
// checks, so these must change together.
SymbolDefPtr imageSymbol(const std::string& file) {
    auto def = std::make_shared<SymbolDef>();
    def->name = "Picture";
    def->movie = "test";
    Placement p;
    p.kind = Placement::Kind::Image;
    p.name = "photo";
    p.keyframes.push_back({1, {}});
    p.imageFile = file;
    p.imageWidth = 4;
    p.imageHeight = 3;
    def->placements.push_back(p);
    return def;
}

// Makes a new clip on each call, so the pixel comes from whichever reader is set at that moment.
// The size must be 4 by 3 in the grey case too, even after a reader has offered 9 by 9. The 0
// returned for a missing bitmap equals none of the colours the test expects.
std::uint32_t firstPixel(testing::Harness& h) {
    auto clip = std::make_shared<MovieClip>("Picture");
    h.stage().addChild(clip);
    auto bitmap = clip->findChild<Bitmap>("photo");
    EXPECT_TRUE(bitmap);
    if (!bitmap || !bitmap->bitmapData()) return 0;
    EXPECT_EQ(bitmap->bitmapData()->width(), 4);
    EXPECT_EQ(bitmap->bitmapData()->height(), 3);
    return bitmap->bitmapData()->pixel(0, 0);
}

TEST(ImageReader, GivesImagePlacementsTheirPixelsOrGreyWithoutOne) {
    testing::Harness h;
    h.classes().addSymbol(imageSymbol("images/logo.png"));
    EXPECT_EQ(firstPixel(h), 0xC0C0C0FFu);  // no reader

    std::vector<std::string> asked;
    h.runtime().setImageReader([&](const std::string& file, int w, int hgt) {
        asked.push_back(file + " " + std::to_string(w) + "x" + std::to_string(hgt));
        return std::make_shared<BitmapData>(w, hgt, 0xFF0000FF);
    });
    EXPECT_EQ(firstPixel(h), 0xFF0000FFu);
    // One entry means one request for the one clip made since the reader was set, carrying the
    // placement's own file name and size.
    EXPECT_EQ(asked, (std::vector<std::string>{"images/logo.png 4x3"}));

    // A reader that fails, or gives pixels of another size, leaves the grey box.
    h.runtime().setImageReader([](const std::string&, int, int) { return std::shared_ptr<BitmapData>(); });
    EXPECT_EQ(firstPixel(h), 0xC0C0C0FFu);
    h.runtime().setImageReader([](const std::string&, int, int) { return std::make_shared<BitmapData>(9, 9, 0xFF); });
    EXPECT_EQ(firstPixel(h), 0xC0C0C0FFu);
}

}  // namespace
}  // namespace rt

// Texts and pictures made ahead on a worker and handed to the frame thread's
// caches, and the art a movie's screens show, listed for it.
#include "runtime/movie/MovieArt.h"
#include "runtime/text/ArtPreparer.h"
#include "runtime/text/FontFiles.h"
#include "runtime/text/PictureArt.h"
#include "runtime/text/Typesetter.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rt {
namespace {

class ArtPreparerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fonts::use(fontSearchPath({}));  // empty caches
        if (!Fonts::shared().hasText() || !Fonts::shared().hasPictures())
            GTEST_SKIP() << "DejaVu Sans and Noto Color Emoji (fonts-dejavu-core, fonts-noto-color-emoji) are needed";
    }
    void TearDown() override { Fonts::use(fontSearchPath({})); }

    static std::uint64_t textWork() { return Typesetter::shared().work().layouts + Typesetter::shared().work().images; }
    static std::uint64_t pictureWork() { return PictureArt::shared().work().cells + PictureArt::shared().work().images; }
};

TEST_F(ArtPreparerTest, HandsTheCachesWhatTheirFirstUseMakesWithTheSamePixels) {
    const TextToPrepare words{"Prepared words 🍅", {22, false, TextAlign::Centre, true}, 180, 80, 1.5, 0x224466};
    const PictureToPrepare frog{"🐸", 70};
    {
        ArtPreparer preparer;
        preparer.prepare({words, frog});
        preparer.finish();
        EXPECT_EQ(preparer.prepared(), 2u);
    }
    const std::uint64_t text = textWork(), pictures = pictureWork();
    Typesetter& ts = Typesetter::shared();
    const TextExtent extent = ts.measure(words.text, words.style, words.boxWidth);
    const SetText set = ts.draw(words.text, words.style, words.boxWidth, words.boxHeight, words.scale, words.colour);
    PictureArt& art = PictureArt::shared();
    const double aspect = art.aspect(frog.picture);
    const auto image = art.image(frog.picture, frog.pixelHeight);
    EXPECT_EQ(textWork(), text) << "laid out or drawn again";
    EXPECT_EQ(pictureWork(), pictures) << "measured or drawn again";
    ASSERT_TRUE(set.image);
    ASSERT_TRUE(image);

    // The frame thread's own make the same.
    Fonts::use(fontSearchPath({}));
    const TextExtent ownExtent = ts.measure(words.text, words.style, words.boxWidth);
    const SetText own = ts.draw(words.text, words.style, words.boxWidth, words.boxHeight, words.scale, words.colour);
    ASSERT_TRUE(own.image);
    EXPECT_GT(textWork(), text);
    EXPECT_EQ(extent.logical, ownExtent.logical);
    EXPECT_EQ(extent.ink, ownExtent.ink);
    EXPECT_EQ(extent.lines, ownExtent.lines);
    EXPECT_EQ(set.x, own.x);
    EXPECT_EQ(set.y, own.y);
    EXPECT_EQ(set.image->width, own.image->width);
    EXPECT_TRUE(set.image->pixels == own.image->pixels) << "the prepared text's pixels differ";
    EXPECT_EQ(art.aspect(frog.picture), aspect);
    const auto ownImage = art.image(frog.picture, frog.pixelHeight);
    ASSERT_TRUE(ownImage);
    EXPECT_TRUE(image->pixels == ownImage->pixels) << "the prepared picture's pixels differ";
}

// A batch fills at most half of a cache, the most wanted first; the rest is
// made by the paint that needs it.
TEST_F(ArtPreparerTest, PreparesTheMostWantedFirstWithinHalfOfACachesBudget) {
    const std::vector<std::string> pictures = {"🍅", "🐇", "🐔", "🐸", "🌱", "🪣", "🧤", "🥾", "🐛", "🐦"};
    std::vector<ArtToPrepare> items;
    for (const auto& p : pictures) items.push_back(PictureToPrepare{p, PictureArt::kMaxPixelHeight});
    ArtPreparer preparer;
    preparer.prepare(items);
    preparer.finish();
    const std::uint64_t made = preparer.prepared();
    EXPECT_GE(made, 2u);
    EXPECT_LT(made, pictures.size()) << "a batch of 4 MB pictures stays within half of the 48 MB budget";

    PictureArt& art = PictureArt::shared();
    std::uint64_t before = PictureArt::shared().work().images;
    (void)art.image(pictures.front(), PictureArt::kMaxPixelHeight);
    EXPECT_EQ(art.work().images, before) << "the most wanted is there";
    (void)art.image(pictures.back(), PictureArt::kMaxPixelHeight);
    EXPECT_EQ(art.work().images, before + 1) << "the least wanted was left";

    // Asked again, what was made is not made again.
    preparer.prepare({items.front()});
    preparer.finish();
    EXPECT_EQ(preparer.prepared(), made);
}

TEST_F(ArtPreparerTest, StopsWithItsOwnerAfterTheItemInHand) {
    std::vector<ArtToPrepare> items;
    for (int i = 0; i < 400; ++i)
        items.push_back(TextToPrepare{"line " + std::to_string(i), {12.0 + i % 30, false, TextAlign::Left, false}, 300,
                                      40, 1, 0});
    std::shared_future<void> ready;
    {
        ArtPreparer preparer;
        ready = preparer.prepare(std::move(items));
    }
    EXPECT_EQ(ready.wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

// What a movie's screens show, listed as the renderer will ask for it under
// a 1.5 base: a nested symbol's scale reaches its picture; the first frames
// come first (the document, then what no symbol places), then the other
// frames, hidden children, and symbols on their own.
TEST_F(ArtPreparerTest, ListsAMoviesArtFirstFramesFirstAtTheScaleItIsDrawnAt) {
    testing::Harness h({.contentDir = std::filesystem::path(FENNIMAR_TEST_DATA_DIR) / "movies"});
    h.loadMovie("screen_art");
    const MovieArt art = artOf(*h.runtime().loader().lastMovie(), h.classes(), Matrix::scaling(1.5, 1.5));
    std::vector<std::string> listed;
    for (const ArtToPrepare& item : art.items) {
        if (const auto* t = std::get_if<TextToPrepare>(&item))
            listed.push_back(t->text + " x" + std::to_string(t->scale).substr(0, 4));
        else
            listed.push_back(std::get<PictureToPrepare>(item).picture + " " +
                             std::to_string(std::get<PictureToPrepare>(item).pixelHeight));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"Hello x1.50", "🍅 90", "Yes x1.50", "🐇 60", "🐔 60", "🍅 45"}));
    EXPECT_EQ(art.firstFrames, 3u);
}

}  // namespace
}  // namespace rt

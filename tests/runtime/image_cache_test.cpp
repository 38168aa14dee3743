// The text and picture caches keep open only what the stage shows, and the
// rest packed, to be unpacked byte for byte by the draw that needs it.
#include "runtime/text/RenderedImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace rt {
namespace {

// A w x h image of flat colours, soft edges and clear corners, as texts and
// pictures are.
std::shared_ptr<const RenderedImage> image(int w, int h, int seed) {
    auto img = std::make_shared<RenderedImage>();
    img->width = w;
    img->height = h;
    img->pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = img->pixels.data() + (static_cast<std::size_t>(y) * w + x) * 4;
            const bool clear = (x < w / 4 && y < h / 4) || (x > 3 * w / 4 && y > 3 * h / 4);
            const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
            const auto a = static_cast<std::uint8_t>(clear ? 0 : std::min(255, 60 + 40 * edge));
            p[0] = static_cast<std::uint8_t>(a * (x < w / 2 ? 1 : 0));
            p[1] = static_cast<std::uint8_t>(a * (y < h / 2 ? 1 : 0) / 2);
            p[2] = static_cast<std::uint8_t>(a * (seed % 3) / 3);
            p[3] = a;
        }
    return img;
}

TEST(ImageCache, WhatTheRendersStopDrawingIsPackedAndUnpacksToTheSameBytes) {
    ImageCache cache(std::size_t{64} << 20);
    const auto shown = image(300, 120, 1), left = image(200, 90, 2), ahead = image(160, 160, 3);
    cache.tick();
    cache.put("shown", shown);
    cache.put("left", left);
    cache.putPacked("ahead", PackedImage::pack(*ahead));
    ASSERT_EQ(cache.stats().openBytes, shown->pixels.size() + left->pixels.size());
    for (int render = 0; render < 3; ++render) {
        cache.tick();
        ASSERT_TRUE(cache.find("shown"));
        cache.packUnused(2, std::size_t{16} << 20);
    }
    ImageCache::Stats s = cache.stats();
    EXPECT_EQ(s.images, 3u);
    EXPECT_EQ(s.openBytes, shown->pixels.size()) << "only the image the renders draw stays open";
    EXPECT_EQ(s.drawnBytes, shown->pixels.size());
    EXPECT_LT(s.bytes, s.openBytes + (left->pixels.size() + ahead->pixels.size()) / 4) << "packed small";

    for (const auto& [key, original] : {std::pair{"left", left}, std::pair{"ahead", ahead}}) {
        const auto back = cache.find(key);
        ASSERT_TRUE(back) << key;
        EXPECT_EQ(back->width, original->width);
        EXPECT_TRUE(back->pixels == original->pixels) << key;
    }
    // Packed once, an image left again only lets its pixels go, even where
    // no more packing is allowed (the one never packed waits for it).
    cache.tick();
    cache.tick();
    cache.tick();
    cache.packUnused(2, 0);
    EXPECT_EQ(cache.stats().openBytes, shown->pixels.size());
}

TEST(ImageCache, PacksOnlyAsMuchAPaintAsItIsAllowedAndDropsWhatDoesNotUnpack) {
    ImageCache cache(std::size_t{64} << 20);
    cache.tick();
    for (int i = 0; i < 4; ++i) cache.put("image" + std::to_string(i), image(256, 256, i));  // 256 KB each
    for (int i = 0; i < 3; ++i) cache.tick();
    cache.packUnused(2, std::size_t{256} << 10);
    EXPECT_EQ(cache.stats().openBytes, std::size_t{3 * 256} << 10) << "one image's pixels packed this time";
    cache.packUnused(2, std::size_t{1} << 30);
    EXPECT_EQ(cache.stats().openBytes, 0u);

    // Bytes that are no image of that size are dropped, not drawn.
    auto broken = std::make_shared<PackedImage>(*PackedImage::pack(*image(10, 10, 5)));
    broken->width = 11;
    cache.putPacked("broken", broken);
    EXPECT_FALSE(cache.find("broken"));
    EXPECT_FALSE(cache.contains("broken"));
}

}  // namespace
}  // namespace rt

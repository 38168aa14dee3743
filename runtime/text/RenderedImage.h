#pragma once

#include "runtime/raster/Canvas.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

// Pixels that Cairo drew for the text module, as Cairo draws them:
// premultiplied bytes B, G, R, A (its ARGB32 words on a little-endian
// machine, the order of the usual window surface), `width * 4` a row.
struct RenderedImage {
    static constexpr PixelOrder kOrder = PixelOrder::Bgra;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    [[nodiscard]] ImageView view() const {
        return {pixels.data(), width, height, static_cast<std::size_t>(width) * 4, true, kOrder};
    }
    // The alpha of the pixel at (u, v), both in [0, 1) of the image; 0 outside.
    [[nodiscard]] std::uint8_t alphaAt(double u, double v) const;

    // A copy of an ARGB32 image surface (Cairo's premultiplied native words).
    static_assert(std::endian::native == std::endian::little, "Cairo's ARGB32 words are B, G, R, A bytes here");
    static std::shared_ptr<RenderedImage> fromSurface(cairo_surface_t* surface);
};

// Rendered images by key, the most recently used kept while the images stay
// within a memory budget (the one in use is always kept).
class ImageCache {
public:
    explicit ImageCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

    [[nodiscard]] std::shared_ptr<const RenderedImage> find(const std::string& key);
    // Whether the key is kept, leaving the order of use as it is.
    [[nodiscard]] bool contains(const std::string& key) const { return index_.contains(key); }
    void put(std::string key, std::shared_ptr<const RenderedImage> image);
    void clear();
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const RenderedImage> image;
    };
    [[nodiscard]] static std::size_t bytesOf(const Entry& e) { return e.image ? e.image->pixels.size() : 0; }

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace rt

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

// A rendered image kept compressed (zstd, lossless): texts and pictures are
// mostly clear or flat, and come to a tenth of their size or less.
struct PackedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    // From any thread.
    [[nodiscard]] static std::shared_ptr<const PackedImage> pack(const RenderedImage& image);
    // The image again, byte for byte; null when the bytes do not unpack to it.
    [[nodiscard]] std::shared_ptr<RenderedImage> unpack() const;
};

// Rendered images by key, the most recently used kept while the images stay
// within a memory budget (the one in use is always kept).
//
// An image is kept open (its pixels) while the stage shows it, and packed
// (PackedImage) once it has not been drawn for a while: a screen that was
// left, or art made ahead of the screen that will show it, costs a tenth
// of its pixels, and the draw that needs it again unpacks it, far quicker
// than drawing it anew. Each image notes the last render that drew it, on a
// clock that the window's painter moves at each render of the stage.
class ImageCache {
public:
    explicit ImageCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

    // The image (unpacked if it was packed), marked as drawn by the current render.
    [[nodiscard]] std::shared_ptr<const RenderedImage> find(const std::string& key);
    // Whether the key is kept, leaving the order of use as it is.
    [[nodiscard]] bool contains(const std::string& key) const { return index_.contains(key); }
    // Keeps an image, as drawn by the current render.
    void put(std::string key, std::shared_ptr<const RenderedImage> image);
    // Keeps an image packed, as if drawn by the current render (art made
    // ahead, which the render to come shows).
    void putPacked(std::string key, std::shared_ptr<const PackedImage> packed);
    // Keeps an image made ahead, packed or open, unless one of that key is kept.
    void takeMadeAhead(const std::string& key, const std::shared_ptr<const RenderedImage>& image,
                       const std::shared_ptr<const PackedImage>& packed);
    void clear();
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

    // A render of the stage begins.
    void tick() { ++now_; }
    // Packs the open images that no render drew in the last `renders`
    // renders, the least recently drawn first, packing at most `most` bytes
    // of pixels that were never packed (an image packed before only lets its
    // pixels go).
    void packUnused(std::uint64_t renders, std::size_t most);

    struct Stats {
        std::size_t images = 0;
        std::size_t bytes = 0;       // open pixels and packed bytes
        std::size_t openBytes = 0;   // of those, open pixels
        std::size_t drawnBytes = 0;  // of the images the current render drew
    };
    [[nodiscard]] Stats stats() const;

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const RenderedImage> image;  // open; null while packed only
        std::shared_ptr<const PackedImage> packed;   // once packed; kept while open
        std::uint64_t drawnAt = 0;                   // the render that drew it last
    };
    [[nodiscard]] static std::size_t openBytesOf(const Entry& e) { return e.image ? e.image->pixels.size() : 0; }
    [[nodiscard]] static std::size_t bytesOf(const Entry& e) {
        return openBytesOf(e) + (e.packed ? e.packed->bytes.size() : 0);
    }
    void insert(Entry entry);
    void erase(std::list<Entry>::iterator it);

    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t now_ = 0;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace rt

/*
 * Copies Cairo's pixels into tightly packed rows, compresses them with zstd and back, and keeps
 * the results in a cache ordered by use. The cache is a list, most recent first, with a hash index
 * of iterators into it. An entry holds open pixels, packed bytes or both, and `bytes_` is the
 * running sum of the two over the list, so each step that adds or drops either must adjust it. The
 * cache takes no lock of its own.
 */
#include "runtime/text/RenderedImage.h"

#include <cairo.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>

namespace rt {

std::uint8_t RenderedImage::alphaAt(double u, double v) const {
    // The negated test also turns away NaN, which would otherwise reach the integer casts. With a
    // width of 10, u = 0.37 gives column 3; the `min` below covers a product that rounds up to the
    // full width.
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1) || width <= 0 || height <= 0) return 0;
    const auto x = std::min(static_cast<std::size_t>(u * width), static_cast<std::size_t>(width - 1));
    const auto y = std::min(static_cast<std::size_t>(v * height), static_cast<std::size_t>(height - 1));
    return pixels[(y * static_cast<std::size_t>(width) + x) * 4 + 3];
}

std::shared_ptr<RenderedImage> RenderedImage::fromSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    // Cairo may still have drawing pending; the flush completes it before the bytes are read
    // directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (w <= 0 || h <= 0 || !data) return nullptr;
    const int stride = cairo_image_surface_get_stride(surface);
    auto img = std::make_shared<RenderedImage>();
    img->width = w;
    img->height = h;
    img->pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto rowBytes = static_cast<std::size_t>(w) * 4;
    // Row by row, because Cairo's stride may be longer than the row's pixels, while the copy has
    // no padding.
    for (int y = 0; y < h; ++y)
        std::memcpy(img->pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                    data + static_cast<std::ptrdiff_t>(y) * stride, rowBytes);
    return img;
}

std::shared_ptr<const PackedImage> PackedImage::pack(const RenderedImage& image) {
    auto out = std::make_shared<PackedImage>();
    out->width = image.width;
    out->height = image.height;
    // The bound is zstd's worst case, so packing cannot run out of room; the buffer is cut to the
    // real size afterwards.
    out->bytes.resize(ZSTD_compressBound(image.pixels.size()));
    // The fastest level: it packs these images tightly already.
    const std::size_t n = ZSTD_compress(out->bytes.data(), out->bytes.size(), image.pixels.data(), image.pixels.size(), 1);
    if (ZSTD_isError(n)) return nullptr;
    out->bytes.resize(n);
    out->bytes.shrink_to_fit();
    return out;
}

std::shared_ptr<RenderedImage> PackedImage::unpack() const {
    auto img = std::make_shared<RenderedImage>();
    img->width = width;
    img->height = height;
    img->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    const std::size_t n = ZSTD_decompress(img->pixels.data(), img->pixels.size(), bytes.data(), bytes.size());
    // A shorter result counts as failure too, so an image is never returned partly filled.
    if (ZSTD_isError(n) || n != img->pixels.size()) return nullptr;
    return img;
}

std::shared_ptr<const RenderedImage> ImageCache::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    Entry& e = *it->second;
    // The packed bytes stay beside the unpacked pixels, so `packUnused` can later drop the pixels
    // without compressing again. If unpacking fails the entry goes, and the caller sees a plain
    // miss and can draw anew.
    if (!e.image && e.packed) {
        e.image = e.packed->unpack();
        if (!e.image) {
            erase(it->second);
            return nullptr;
        }
        bytes_ += openBytesOf(e);
    }
    // Splicing moves the list node itself, so the iterator in `index_` stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    e.drawnAt = now_;
    return e.image;
}

// The list node goes last, since the size and the key are read from it. The iterator is taken by
// value because callers pass the one stored in `index_`, whose slot is erased here.
void ImageCache::erase(std::list<Entry>::iterator it) {
    bytes_ -= bytesOf(*it);
    index_.erase(it->key);
    entries_.erase(it);
}

// Replaces an entry of the same key, then evicts from the back until the budget holds. With a
// budget of 100, adding 50 to a kept 60 drops the 60; a single image of 120 would stay, as the
// newest is never evicted.
void ImageCache::insert(Entry entry) {
    if (auto it = index_.find(entry.key); it != index_.end()) erase(it->second);
    std::string key = entry.key;
    entries_.push_front(std::move(entry));
    bytes_ += bytesOf(entries_.front());
    index_[std::move(key)] = entries_.begin();
    while (bytes_ > budget_ && entries_.size() > 1) erase(std::prev(entries_.end()));
}

void ImageCache::put(std::string key, std::shared_ptr<const RenderedImage> image) {
    insert({std::move(key), std::move(image), nullptr, now_});
}

void ImageCache::putPacked(std::string key, std::shared_ptr<const PackedImage> packed) {
    if (!packed) return;
    insert({std::move(key), nullptr, std::move(packed), now_});
}

void ImageCache::takeMadeAhead(const std::string& key, const std::shared_ptr<const RenderedImage>& image,
                               const std::shared_ptr<const PackedImage>& packed) {
    if (contains(key)) return;
    if (packed)
        putPacked(key, packed);
    else if (image)
        put(key, image);
}

void ImageCache::packUnused(std::uint64_t renders, std::size_t most) {
    // Least recently drawn last: those not drawn lately are at the back.
    std::size_t packedNow = 0;
    // Entries reach the front only when stamped with the current render, so `drawnAt` never rises
    // towards the back and the walk can stop at the first recent one. At render 10 with `renders`
    // 3, an image drawn at 6 is packed and one drawn at 7 ends the loop.
    for (auto it = entries_.rbegin(); it != entries_.rend() && it->drawnAt + renders < now_; ++it) {
        Entry& e = *it;
        if (!e.image) continue;
        if (!e.packed) {
            // Goes on instead of stopping: entries further on that already have packed bytes can
            // still let their pixels go at no cost.
            if (packedNow >= most) continue;  // the next paint packs it
            packedNow += e.image->pixels.size();
            e.packed = PackedImage::pack(*e.image);
            if (!e.packed) continue;  // left open
            bytes_ += e.packed->bytes.size();
        }
        // Subtract first, as the size is read from the image about to be released. Anyone still
        // holding the shared pointer keeps the pixels alive.
        bytes_ -= openBytesOf(e);
        e.image.reset();
    }
}

ImageCache::Stats ImageCache::stats() const {
    Stats s{entries_.size(), bytes_, 0, 0};
    for (const Entry& e : entries_) {
        s.openBytes += openBytesOf(e);
        if (e.drawnAt == now_) s.drawnBytes += bytesOf(e);
    }
    return s;
}

// The render clock is left running; only the entries and their byte count start over.
void ImageCache::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace rt

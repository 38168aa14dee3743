#include "runtime/text/RenderedImage.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace rt {

std::uint8_t RenderedImage::alphaAt(double u, double v) const {
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1) || width <= 0 || height <= 0) return 0;
    const auto x = std::min(static_cast<std::size_t>(u * width), static_cast<std::size_t>(width - 1));
    const auto y = std::min(static_cast<std::size_t>(v * height), static_cast<std::size_t>(height - 1));
    return pixels[(y * static_cast<std::size_t>(width) + x) * 4 + 3];
}

std::shared_ptr<RenderedImage> RenderedImage::fromSurface(cairo_surface_t* surface) {
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return nullptr;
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
    for (int y = 0; y < h; ++y)
        std::memcpy(img->pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                    data + static_cast<std::ptrdiff_t>(y) * stride, rowBytes);
    return img;
}

std::shared_ptr<const RenderedImage> ImageCache::find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->image;
}

void ImageCache::put(std::string key, std::shared_ptr<const RenderedImage> image) {
    if (auto it = index_.find(key); it != index_.end()) {
        bytes_ -= bytesOf(*it->second);
        entries_.erase(it->second);
        index_.erase(it);
    }
    entries_.push_front({key, std::move(image)});
    bytes_ += bytesOf(entries_.front());
    index_[std::move(key)] = entries_.begin();
    while (bytes_ > budget_ && entries_.size() > 1) {
        bytes_ -= bytesOf(entries_.back());
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
}

void ImageCache::clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace rt

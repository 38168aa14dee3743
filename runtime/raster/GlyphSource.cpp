/*
 * Puts a least-recently-used cache in front of another glyph source: render looks the line up by a
 * key of size, weight and text, moves a hit to the front of the list, and on a miss asks the inner
 * source, stores the answer, null included, and drops entries from the back.
 */
#include "runtime/raster/GlyphSource.h"

#include <cmath>

namespace rt {

CachingGlyphSource::CachingGlyphSource(std::shared_ptr<GlyphSource> inner, std::size_t capacity)
    : inner_(std::move(inner)), capacity_(capacity < 1 ? 1 : capacity) {}

FontMetrics CachingGlyphSource::metrics(double pixelSize, bool bold) {
    return inner_ ? inner_->metrics(pixelSize, bold) : FontMetrics{};
}

std::string CachingGlyphSource::keyFor(std::string_view utf8, double pixelSize, bool bold) {
    // Sizes that differ by less than 1/64 pixel share an entry.
    const auto size = static_cast<long long>(std::llround(pixelSize * 64));
    std::string key = std::to_string(size);
    // The letter also ends the digits, so the text "5" at size 16 gives 1024r5.
    key += bold ? 'b' : 'r';
    key += utf8;
    return key;
}

std::shared_ptr<const TextMask> CachingGlyphSource::render(std::string_view utf8, double pixelSize, bool bold) {
    if (!inner_ || !std::isfinite(pixelSize)) return nullptr;
    std::string key = keyFor(utf8, pixelSize, bold);
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->mask;
    }
    auto mask = inner_->render(utf8, pixelSize, bold);
    entries_.push_front({key, mask});
    index_[std::move(key)] = entries_.begin();
    while (entries_.size() > capacity_) {
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return mask;
}

}  // namespace rt

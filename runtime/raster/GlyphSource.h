#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

// A line of text set in one font, as an 8-bit coverage mask (one byte a
// pixel, `width` bytes a row, top row first). All measures are in pixels.
struct TextMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
    double baseline = 0;  // from the top of the mask down to the baseline
    double left = 0;      // from the pen position to the mask's left edge
    double advance = 0;   // how far the line moves the pen: its width for layout
};

struct FontMetrics {
    double ascent = 0;      // above the baseline
    double descent = 0;     // below the baseline, positive
    double lineHeight = 0;  // from one baseline to the next
};

// Where text gets its shapes from: the platform's font renderer. A pixel
// size is the font size (its em) in pixels at the resolution the text is
// drawn at: a 16-unit field drawn at twice the stage's size asks for 32.
class GlyphSource {
public:
    virtual ~GlyphSource() = default;
    [[nodiscard]] virtual FontMetrics metrics(double pixelSize, bool bold) = 0;
    // One line of UTF-8 text (no line breaks), or null when there is nothing to draw.
    [[nodiscard]] virtual std::shared_ptr<const TextMask> render(std::string_view utf8, double pixelSize,
                                                                 bool bold) = 0;
};

// Keeps the most recently used lines of another source, since most text on
// screen is the same from frame to frame.
class CachingGlyphSource : public GlyphSource {
public:
    explicit CachingGlyphSource(std::shared_ptr<GlyphSource> inner, std::size_t capacity = 512);

    [[nodiscard]] FontMetrics metrics(double pixelSize, bool bold) override;
    [[nodiscard]] std::shared_ptr<const TextMask> render(std::string_view utf8, double pixelSize, bool bold) override;
    [[nodiscard]] std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const TextMask> mask;
    };
    static std::string keyFor(std::string_view utf8, double pixelSize, bool bold);

    std::shared_ptr<GlyphSource> inner_;
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace rt

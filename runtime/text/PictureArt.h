#pragma once

#include "runtime/raster/Canvas.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

// A picture of the colour emoji font drawn at one pixel height: premultiplied
// RGBA bytes, `width * 4` a row, the picture's whole cell (not cut to its ink).
struct PictureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    [[nodiscard]] ImageView view() const {
        return {pixels.data(), width, height, static_cast<std::size_t>(width) * 4, true};
    }
    // The alpha of the pixel at (u, v), both in [0, 1) of the image; 0 outside.
    [[nodiscard]] std::uint8_t alphaAt(double u, double v) const;
};

// The pictures of the colour emoji font (Fonts), drawn through Pango over
// Cairo, so that sequences (skin tones, joined emoji, flags) come out as the
// one picture the font has for them. Each picture is drawn once per pixel
// height and kept while it is in use; the least recently used go first once
// the kept images pass a memory budget.
class PictureArt {
public:
    static constexpr int kMaxPixelHeight = 1024;
    static constexpr std::size_t kBudgetBytes = std::size_t{48} << 20;

    // The process's pictures, over Fonts::shared().
    static PictureArt& shared();

    // Whether the emoji font is there; without it nothing is drawn.
    [[nodiscard]] bool available();
    // The picture's width over its height as the font draws it; 1 when the
    // font is missing or draws nothing for it.
    [[nodiscard]] double aspect(std::string_view picture);
    // The picture drawn `pixelHeight` pixels high (clamped to 1..1024); null
    // when the font is missing or draws nothing for it.
    [[nodiscard]] std::shared_ptr<const PictureImage> image(std::string_view picture, int pixelHeight);
    // Why the emoji font cannot draw `picture` as one colour picture (empty
    // when it can): for the content checks.
    [[nodiscard]] std::string problem(std::string_view picture);

    [[nodiscard]] std::size_t cachedImages() const { return entries_.size(); }

private:
    struct Cell;  // the picture's box at the font's reference size
    struct Entry {
        std::string key;
        std::shared_ptr<const PictureImage> image;
    };
    void syncWithFonts();
    const Cell* cell(std::string_view picture);

    std::uint64_t generation_ = 0;
    std::map<std::string, std::shared_ptr<const Cell>, std::less<>> cells_;
    std::list<Entry> entries_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::size_t bytes_ = 0;
};

}  // namespace rt

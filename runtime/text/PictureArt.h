#pragma once

#include "runtime/text/RenderedImage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace rt {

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
    [[nodiscard]] std::shared_ptr<const RenderedImage> image(std::string_view picture, int pixelHeight);
    // Why the emoji font cannot draw `picture` as one colour picture (empty
    // when it can): for the content checks.
    [[nodiscard]] std::string problem(std::string_view picture);

private:
    struct Cell;  // the picture's box at the font's reference size
    void syncWithFonts();
    const Cell* cell(std::string_view picture);

    std::uint64_t generation_ = 0;
    std::map<std::string, std::shared_ptr<const Cell>, std::less<>> cells_;
    ImageCache images_{kBudgetBytes};
};

}  // namespace rt

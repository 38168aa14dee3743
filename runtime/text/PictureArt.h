#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/text/Handover.h"
#include "runtime/text/RenderedImage.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

typedef struct _PangoContext PangoContext;

namespace rt {

// The pictures of the colour emoji font (Fonts), drawn through Pango over
// Cairo, so that sequences (skin tones, joined emoji, flags) come out as the
// one picture the font has for them. Each picture is drawn once per pixel
// height and kept while it is in use; the least recently used go first once
// the kept images pass a memory budget.
//
// Like the typesetter, the pictures are the frame thread's; another thread
// may draw pictures ahead on a context of its own (`prepare`) and hand them
// over (`offer`) for the next call on the frame thread to take in.
class PictureArt {
public:
    static constexpr int kMaxPixelHeight = 1024;
    static constexpr std::size_t kBudgetBytes = std::size_t{48} << 20;

    // The process's pictures, over Fonts::shared().
    static PictureArt& shared();

    // The pixel height a picture `size` units high is drawn at under the
    // matrix from its space to the target's pixels; 0 when it is not drawn.
    [[nodiscard]] static int pixelHeightUnder(double size, const Matrix& m);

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

    struct Cell;  // the picture's box at the font's reference size
    // A picture measured, and drawn at one pixel height, off the frame thread.
    struct Prepared {
        std::uint64_t generation = 0;  // of the fonts it was made in
        std::string picture;
        std::shared_ptr<const Cell> cell;
        std::string imageKey;
        std::shared_ptr<const RenderedImage> image;  // null when nothing is drawn
        std::shared_ptr<const PackedImage> packed;   // or the image packed, handed over so
    };
    // What `image` makes for this picture and height, made on `context` (a
    // context of the calling thread's own over the fonts of `generation`,
    // with the emoji font when `withPictures`); touches no cache.
    [[nodiscard]] static std::shared_ptr<Prepared> prepare(PangoContext* context, std::uint64_t generation,
                                                                 bool withPictures, std::string_view picture,
                                                                 int pixelHeight);
    // Hands prepared pictures over, from any thread, most wanted first.
    void offer(std::vector<std::shared_ptr<const Prepared>> prepared);

    // A render of the stage begins: the images it draws are its.
    void tick();
    // Packs the images no render drew in the last `renders` renders
    // (ImageCache::packUnused), packing at most `most` bytes of pixels.
    void packUnused(std::uint64_t renders, std::size_t most);
    // What the images kept hold.
    [[nodiscard]] ImageCache::Stats imageStats() const { return images_.stats(); }

    // How often the frame thread measured a picture and drew an image itself.
    struct Work {
        std::uint64_t cells = 0;
        std::uint64_t images = 0;
    };
    [[nodiscard]] Work work() const { return work_; }

private:
    void syncWithFonts();
    void takeOffered();
    const Cell* cell(std::string_view picture);

    std::uint64_t generation_ = 0;
    std::map<std::string, std::shared_ptr<const Cell>, std::less<>> cells_;
    ImageCache images_{kBudgetBytes};
    Work work_;

    Handover<std::shared_ptr<const Prepared>> offered_;
};

}  // namespace rt

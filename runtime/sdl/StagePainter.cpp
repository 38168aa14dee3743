#include "runtime/sdl/StagePainter.h"

#include "runtime/core/Runtime.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/StageMapping.h"
#include "runtime/text/GlyphImages.h"
#include "runtime/text/PictureArt.h"
#include "runtime/text/Typesetter.h"

#include <algorithm>
#include <optional>

namespace rt::sdl {

namespace {

const Rgba kPaper{255, 255, 255, 255};
// At most this many boxes are drawn apart; more are merged.
constexpr std::size_t kMaxBoxes = 4;
// Every render asks for every text and picture the stage shows, whatever
// part of the picture it draws: one that the last renders did not draw is no
// longer shown. It is packed, at most this many bytes of pixels at each
// paint (about a millisecond's work).
constexpr std::uint64_t kRendersShown = 2;
constexpr std::size_t kPackedAPaint = std::size_t{1} << 20;
// Texts drawn between two releases of what drawing glyphs left behind.
constexpr std::uint64_t kTextsARelease = 32;

PixelRect united(const PixelRect& a, const PixelRect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

long long area(const PixelRect& r) { return static_cast<long long>(r.width()) * r.height(); }

// Merges boxes that overlap, or whose union costs little more than the two
// apart, until at most kMaxBoxes are left.
std::vector<PixelRect> merged(std::vector<PixelRect> boxes) {
    bool again = true;
    while (again) {
        again = false;
        for (std::size_t i = 0; i < boxes.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const PixelRect u = united(boxes[i], boxes[j]);
                const bool touching = !boxes[i].intersected(boxes[j]).empty();
                // Two 10x10 boxes in a row with a gap of 5 have a union of 250, equal to 200 * 5 /
                // 4, so they merge; with a gap of 6 they stay apart.
                if (touching || area(u) <= (area(boxes[i]) + area(boxes[j])) * 5 / 4) {
                    boxes[i] = u;
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                    // The grown box may now reach one already passed over, so the search starts
                    // again; each merge removes a box, so it ends.
                    again = true;
                    break;
                }
            }
        }
    }
    while (boxes.size() > kMaxBoxes) {
        // The pair whose union adds the least.
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const long long extra = area(united(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
                if (best < 0 || extra < best) { best = extra; bi = i; bj = j; }
            }
        boxes[bi] = united(boxes[bi], boxes[bj]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return boxes;
}

}  // namespace

void StagePainter::setRepaintChanges(bool on) {
    repaintChanges_ = on;
    // While repainting by boxes is off, paint() skips the tracker's update, so what it recorded
    // must not serve as the base for a later comparison.
    changes_.reset();
}

std::vector<PixelRect> StagePainter::takeUnshown() {
    std::vector<PixelRect> taken;
    taken.swap(unshown_);
    return taken;
}

const Canvas& StagePainter::paint(int width, int height) {
    bool kept = true;
    if (canvas_.width() != width || canvas_.height() != height || canvas_.empty()) {
        canvas_ = Canvas(width, height);
        kept = false;
    }
    paint(canvas_.buffer(), kept);
    return canvas_;
}

void StagePainter::show(SdlWindow& window) {
    if (const std::optional<SdlWindow::OwnPixels> own = window.ownPixels()) {
        // Straight into the window's pixels: the painter keeps no picture.
        if (!canvas_.empty()) canvas_ = Canvas();
        paint(own->pixels, own->kept);
        window.presentOwnPixels(takeUnshown());
        return;
    }
    const Size px = window.pixelSize();
    window.present(paint(std::max(1, px.width), std::max(1, px.height)), takeUnshown());
}

void StagePainter::paint(const PixelBuffer& target, bool kept) {
    const std::uint64_t texts = Typesetter::shared().work().images, pictures = PictureArt::shared().work().images;
    paintStage(target, kept);
    // What drawing glyphs left behind goes: after any picture (whose glyph
    // is a large colour image), and after a few texts (a clock's, a
    // score's, drawn anew as they change).
    textsSinceRelease_ += Typesetter::shared().work().images - texts;
    if (PictureArt::shared().work().images != pictures || textsSinceRelease_ >= kTextsARelease) {
        releaseUnusedGlyphImages();
        textsSinceRelease_ = 0;
    }
    // What the stage no longer shows is packed, a little at each paint.
    Typesetter::shared().packUnused(kRendersShown, kPackedAPaint);
    PictureArt::shared().packUnused(kRendersShown, kPackedAPaint);
}

void StagePainter::paintStage(const PixelBuffer& target, bool kept) {
    bool whole = !repaintChanges_ || !kept || target != painted_;
    painted_ = target;
    const Stage& stage = runtime_.stage();
    const StageMapping mapping{static_cast<double>(target.width), static_cast<double>(target.height),
                               stage.stageWidth(), stage.stageHeight()};
    const Matrix base = mapping.stageToPixels(static_cast<double>(target.width), static_cast<double>(target.height));
    const PixelRect all{0, 0, target.width, target.height};

    std::optional<std::vector<PixelRect>> changed;
    if (repaintChanges_) changed = changes_.update(stage, base, all);
    if (changed && !whole) {
        repainted_ = merged(std::move(*changed));
        long long covered = 0;
        for (const PixelRect& r : repainted_) covered += area(r);
        whole = covered * 3 > area(all) * 2;  // most of it: one whole paint is cheaper
    } else {
        whole = true;
    }

    // The texts and pictures a render draws (every one the stage shows,
    // whatever part of it is drawn) are the ones on screen now.
    if (whole || !repainted_.empty()) {
        Typesetter::shared().tick();
        PictureArt::shared().tick();
    }
    if (whole) {
        repainted_.assign(1, all);
        unshown_.assign(1, all);
        // A backdrop that covers all of it writes every pixel: no clear first.
        if (!startsWithOpaqueCover(stage, base, all)) target.clear(kPaper, 0, 0, target.width, target.height);
        renderer_.setWindow(std::nullopt);
        renderer_.render(stage, target, base);
        return;
    }
    const bool earlierUnshown = !unshown_.empty();
    unshown_.insert(unshown_.end(), repainted_.begin(), repainted_.end());
    if (earlierUnshown) unshown_ = merged(std::move(unshown_));
    for (const PixelRect& r : repainted_) {
        if (!startsWithOpaqueCover(stage, base, r)) target.clear(kPaper, r.x0, r.y0, r.x1, r.y1);
        renderer_.setWindow(r);
        renderer_.render(stage, target, base);
    }
    renderer_.setWindow(std::nullopt);
}

}  // namespace rt::sdl

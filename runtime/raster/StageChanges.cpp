/*
 * Finds which parts of the canvas need repainting by walking the display tree and comparing what
 * it would draw with the list kept from the previous update. The walk alternates between placing
 * an object (visibility, alpha, matrix) and recording its content, handing inherited state down by
 * value so siblings don't affect each other. Each recorded leaf gets a hash of what shapes its
 * look and a padded pixel box. The result is a list of boxes, empty when nothing changed, or no
 * value when the whole canvas must be redrawn.
 */
#include "runtime/raster/StageChanges.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "runtime/raster/DisplayRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>

namespace rt {

namespace {

// As deep as DisplayRenderer draws.
constexpr int kMaxDepth = 256;
// Pixels added around each box, for anti-aliased edges.
constexpr int kMargin = 2;

// Order matters: mixing a then b gives a different hash from b then a. Callers widen small
// integers to 64 bits explicitly, since a 32-bit value would be ambiguous between this overload
// and the double one.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}
std::uint64_t mix(std::uint64_t h, double v) { return mix(h, std::bit_cast<std::uint64_t>(v)); }
std::uint64_t mix(std::uint64_t h, const Matrix& m) {
    for (const double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) h = mix(h, v);
    return h;
}
std::uint64_t mix(std::uint64_t h, const std::string& s) { return mix(h, std::uint64_t{std::hash<std::string>{}(s)}); }

bool finiteMatrix(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

}  // namespace

struct StageChanges::Walk {
    // Turns blur sizes into device pixels: a base that doubles both axes has determinant 4, so the
    // scale is 2 and a blur of 6 becomes 12.
    double filterScale = 1;
    PixelRect canvas;
    std::uint64_t update = 0;
};

std::optional<std::vector<PixelRect>> StageChanges::update(const DisplayObject& root, const Matrix& base,
                                                           const PixelRect& canvas) {
    ++updates_;
    current_.clear();
    Walk w{std::sqrt(std::abs(base.determinant())), canvas, updates_};
    // The root is drawn with the base matrix alone; its own placement, alpha and filters are
    // ignored. With a non-finite base nothing is recorded, so earlier boxes count as removed.
    if (finiteMatrix(base)) walkContent(w, root, base, 1.0, false, mix(0, base), 0, 0);

    currentIndex_.clear();
    bool whole = !known_;
    for (std::size_t i = 0; i < current_.size() && !whole; ++i)
        if (!currentIndex_.emplace(current_[i].object, i).second) whole = true;  // drawn twice

    std::vector<PixelRect> boxes;
    if (!whole) {
        std::vector<bool> kept(previous_.size(), false);
        std::size_t lastKept = 0;
        bool anyKept = false;
        for (const Drawn& d : current_) {
            const auto it = previousIndex_.find(d.object);
            if (it == previousIndex_.end()) {
                boxes.push_back(d.box);
                continue;
            }
            const Drawn& before = previous_[it->second];
            // Shared objects must keep their relative order, because overlaps depend on it. From
            // A, B, C to A, C, B the indices run 0, 2, 1, and the drop to 1 forces a full redraw;
            // inserting or removing objects doesn't.
            if (anyKept && it->second < lastKept) {
                whole = true;  // reordered
                break;
            }
            anyKept = true;
            lastKept = it->second;
            kept[it->second] = true;
            // The old box uncovers what was behind, the new one shows the object in its new state.
            // The key catches changes that leave the box alone, such as a move of a fraction of a
            // pixel.
            if (before.key != d.key || before.box != d.box) {
                boxes.push_back(before.box);
                boxes.push_back(d.box);
            }
        }
        // Anything not met this time was removed, hidden or faded to zero, so its last box is
        // repainted.
        for (std::size_t i = 0; i < previous_.size() && !whole; ++i)
            if (!kept[i]) boxes.push_back(previous_[i].box);
    }
    std::swap(previous_, current_);
    std::swap(previousIndex_, currentIndex_);
    known_ = true;
    if (whole) return std::nullopt;
    std::erase_if(boxes, [](const PixelRect& r) { return r.empty(); });
    return boxes;
}

void StageChanges::walkPlaced(Walk& w, const DisplayObject& o, const Matrix& parent, double alpha,
                              std::uint64_t context, int reach, int depth) {
    if (depth > kMaxDepth || !o.visible()) return;
    const double own = o.alpha();
    // Written this way round so that a NaN alpha is rejected too.
    if (!(own > 0)) return;
    const Matrix m = parent * o.localMatrix();
    if (!finiteMatrix(m)) return;
    walkContent(w, o, m, alpha * std::min(own, 1.0), true, context, reach, depth);
}

void StageChanges::walkContent(Walk& w, const DisplayObject& o, const Matrix& m, double alpha, bool effects,
                               std::uint64_t context, int reach, int depth) {
    Matrix content = m;
    if (effects) {
        // A layer, a glow or a scroll rectangle changes how everything in it
        // is drawn: it goes into the key of each leaf within.
        const bool group = alpha < 1 && drawsSeveralChildren(o);
        if (const auto& sr = o.scrollRect()) {
            context = mix(mix(mix(mix(mix(context, 1.0), sr->x), sr->y), sr->width), sr->height);
            content = m * Matrix::translation(-sr->x, -sr->y);
        }
        for (const GlowFilter& f : o.filters()) {
            context = mix(mix(mix(mix(mix(context, 2.0), std::uint64_t{f.color}), f.alpha), f.blurX), f.blurY);
            context = mix(mix(mix(mix(context, f.strength), std::uint64_t(f.quality)), std::uint64_t{f.inner}),
                          std::uint64_t{f.knockout});
            GlowStyle g;
            g.blurX = f.blurX * w.filterScale;
            g.blurY = f.blurY * w.filterScale;
            g.passes = f.quality;
            // An inner glow reaches as far into its neighbours.
            const GlowReach r = glowReach(g);
            // Reaches add up through nested filters, as an outer glow spreads the result of an
            // inner one. A reach of 6 by 4 adds 7 on every side.
            reach += std::max(r.x, r.y) + 1;
        }
        if (group || !o.filters().empty()) {
            // Drawn into a layer and composited at `alpha`: what is inside is
            // drawn at full alpha.
            context = mix(mix(mix(context, 3.0), alpha), m);
            // The group's alpha now lives in the context, so fading it still changes the key of
            // each leaf inside.
            alpha = 1;
        }
    }

    std::uint64_t key = 0;
    bool leaf = true;
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        key = mix(0, shape->revision());
    } else if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        key = mix(mix(mix(mix(0, text->text()), text->fontSize()), std::uint64_t{text->color()}), text->boxWidth());
        key = mix(mix(mix(mix(key, text->boxHeight()), std::uint64_t{text->bold()}),
                      static_cast<std::uint64_t>(text->align())),
                  std::uint64_t{text->wrap()});
    } else if (const auto* picture = dynamic_cast<const Picture*>(&o)) {
        key = mix(mix(mix(0, picture->picture()), picture->size()), picture->caption());
    } else if (dynamic_cast<const Bitmap*>(&o)) {
        key = w.update;  // its pixels can change in place: taken as changed every time
    } else {
        leaf = false;
        if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
            if (const auto& shown = button->currentPicture())
                walkPlaced(w, *shown, content, alpha, context, reach, depth + 1);
        }
    }
    if (leaf) {
        const PixelRect box = PixelRect::enclosing(content.mapRect(o.contentBounds()));
        // Tested before padding, which would turn an empty box into a small visible one.
        if (!box.empty()) {
            const int pad = kMargin + reach;
            const PixelRect padded =
                PixelRect{box.x0 - pad, box.y0 - pad, box.x1 + pad, box.y1 + pad}.intersected(w.canvas);
            current_.push_back({&o, mix(mix(mix(key, content), alpha), context), padded});
        }
    }
    if (const auto* c = o.asContainer()) {
        // Children are recorded in stored order, which the reorder test in update relies on.
        for (const auto& child : c->children())
            if (child) walkPlaced(w, *child, content, alpha, context, reach, depth + 1);
    }
}

}  // namespace rt

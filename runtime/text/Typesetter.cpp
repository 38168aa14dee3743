/*
 * Turns a text, style and box into a Pango layout with its measured extents, then into a Cairo
 * image of just the pixels its ink touches. Two caches hold the results: layouts under text, style
 * and width, and images under the layout key plus scale, box height and colour. Measuring and
 * drawing both take the fonts' lock, drop caches made in older fonts, take in texts prepared
 * elsewhere and only then look up a key, in that order. Preparing runs the same helper functions
 * without touching the caches, so its keys and pixels match what drawing would make.
 */
#include "runtime/text/Typesetter.h"

#include "runtime/text/Fonts.h"
#include "runtime/text/PangoHandles.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace rt {

namespace {

constexpr const char* kTextFamily = "DejaVu Sans";
// Longer texts are cut: nothing on an 800-unit stage needs more.
constexpr std::size_t kMaxTextBytes = 16 * 1024;
// The largest image side a text is drawn into, in pixels.
constexpr int kMaxSide = 8192;
// Measures are compared with this much slack, in the box's units.
constexpr double kSlack = 0.01;

// Rounds to whole 64ths so that nearly equal sizes give equal keys: 12.3 becomes 787. The clamp
// keeps the product well inside a long long.
long long quantised(double v) { return std::llround(std::clamp(v, -1e9, 1e9) * 64); }

Rect fromPango(const PangoRectangle& r, double dx, double dy) {
    return {dx + static_cast<double>(r.x) / PANGO_SCALE, dy + static_cast<double>(r.y) / PANGO_SCALE,
            static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE};
}

PangoAlignment pangoAlignment(TextAlign a) {
    switch (a) {
        case TextAlign::Centre: return PANGO_ALIGN_CENTER;
        case TextAlign::Right: return PANGO_ALIGN_RIGHT;
        case TextAlign::Left: break;
    }
    return PANGO_ALIGN_LEFT;
}


bool canLayOut(const TextStyle& style, double boxWidth) {
    return style.fontSize > 0 && std::isfinite(style.fontSize) && std::isfinite(boxWidth);
}

// The fields come before the text, so a '|' inside the text cannot be mistaken for the separator.
// A regular, unwrapped 16-unit text in a 100-unit box starts with "1024r", then the alignment
// digit, then "n6400|". Widths that round to the same 64th share one layout.
std::string layoutKeyOf(std::string_view text, const TextStyle& style, double boxWidth) {
    std::string key = std::to_string(quantised(style.fontSize)) + (style.bold ? 'b' : 'r') +
                      static_cast<char>('0' + static_cast<int>(style.align)) + (style.wrap ? 'w' : 'n') +
                      std::to_string(quantised(boxWidth)) + '|';
    key += text;
    return key;
}

pango::LayoutPtr newLayout(PangoContext* context, std::string_view text, const TextStyle& style, double boxWidth) {
    pango::LayoutPtr made(pango_layout_new(context));
    PangoLayout* l = made.get();
    pango::FontDescriptionPtr desc(pango_font_description_new());
    pango_font_description_set_family_static(desc.get(), kTextFamily);
    pango_font_description_set_weight(desc.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in the box's units, not points, so the result does not depend on a
    // screen resolution. Sizes above 1000 are laid out at 1000.
    pango_font_description_set_absolute_size(desc.get(), std::min(style.fontSize, 1000.0) * PANGO_SCALE);
    pango_layout_set_font_description(l, desc.get());
    pango_layout_set_alignment(l, pangoAlignment(style.align));
    // A 100-unit box leaves 96 units for the lines. The floor of 1 matters for boxes narrower than
    // the margins, because Pango reads a width of -1 as no wrapping.
    const double inner = std::max(boxWidth - 2 * Typesetter::kGutter, 1.0);
    if (style.wrap) {
        // The cap keeps the width in Pango units within an int: 1e5 times 1024 is about 102
        // million.
        pango_layout_set_width(l, static_cast<int>(std::min(inner, 1e5) * PANGO_SCALE));
        pango_layout_set_wrap(l, PANGO_WRAP_WORD);
    }
    // Pango needs valid UTF-8, and the cut at kMaxTextBytes can split a character. Invalid bytes
    // are replaced, and the repaired copy can be freed at once because the layout keeps its own.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        pango_layout_set_text(l, text.data(), static_cast<int>(text.size()));
    } else {
        gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
        pango_layout_set_text(l, valid, -1);
        g_free(valid);
    }
    return made;
}

// Where a laid out text lies in its box.
struct Placed {
    double x = Typesetter::kGutter, y = Typesetter::kGutter;  // the layout's origin in the box
    TextExtent extent;
};

// A wrapped layout stays at the margin, since Pango aligns its lines within the width set on it.
// An unwrapped one has no width, so its origin is worked out here.
Placed place(PangoLayout* l, const TextStyle& style, double boxWidth) {
    Placed p;
    PangoRectangle ink, logical;
    pango_layout_get_extents(l, &ink, &logical);
    if (!style.wrap) {
        // Unwrapped lines align among themselves; the block aligns in the box.
        const double width = static_cast<double>(logical.width) / PANGO_SCALE;
        const double left = static_cast<double>(logical.x) / PANGO_SCALE;
        // In a 100-unit box, a block 40 wide with left 0 starts at 30 when centred, 58 when
        // right-aligned and 2 otherwise. Subtracting left puts the block's edge there, not the
        // layout's origin.
        if (style.align == TextAlign::Centre) p.x = (boxWidth - width) / 2 - left;
        else if (style.align == TextAlign::Right) p.x = boxWidth - Typesetter::kGutter - width - left;
        else p.x = Typesetter::kGutter - left;
    }
    // The extents are shifted by the origin, so p.x must be final before this.
    p.extent.ink = fromPango(ink, p.x, p.y);
    p.extent.logical = fromPango(logical, p.x, p.y);
    p.extent.lines = pango_layout_get_line_count(l);
    return p;
}

// The pixels of the box that a text's ink touches, at a scale of whole 64ths.
struct Raster {
    double s = 1;
    double px0 = 0, py0 = 0;
    int w = 0, h = 0;
};

bool canDraw(std::string_view text, double boxHeight, double scale) {
    return !text.empty() && scale > 0 && std::isfinite(scale) && boxHeight > 0 && std::isfinite(boxHeight);
}

// Gives nothing when there is no ink or none of it falls inside the box, so callers skip making an
// image.
std::optional<Raster> rasterOf(const TextExtent& extent, double boxWidth, double boxHeight, double scale) {
    if (extent.ink.isEmpty()) return std::nullopt;
    Raster r;
    // The scale is capped, then rounded to a 64th but never to zero: 1.3 becomes 83/64, and 0.001
    // becomes 1/64.
    r.s = static_cast<double>(std::max(quantised(std::min(scale, Typesetter::kMaxScale)), 1LL)) / 64;
    const Rect region = extent.ink.intersected({0, 0, boxWidth, boxHeight});
    if (region.isEmpty()) return std::nullopt;
    // Edges round outwards so partly covered pixels are kept. At scale 1.5, ink from 2.3 to 10.2
    // spans 3.45 to 15.3, giving px0 = 3 and w = 13.
    r.px0 = std::floor(region.x * r.s);
    r.py0 = std::floor(region.y * r.s);
    // The origin stays put when a side is capped, so the part lost is at the right or the bottom.
    r.w = std::min(static_cast<int>(std::ceil(region.right() * r.s) - r.px0), kMaxSide);
    r.h = std::min(static_cast<int>(std::ceil(region.bottom() * r.s) - r.py0), kMaxSide);
    if (r.w <= 0 || r.h <= 0) return std::nullopt;
    return r;
}

// Box height is here and not in the layout key because it only clips the drawing. The scale is the
// rounded one, so requests that round alike share an image.
std::string imageKeyOf(const std::string& layoutKey, const Raster& r, double boxHeight, std::uint32_t colour) {
    return layoutKey + '|' + std::to_string(quantised(r.s)) + ',' + std::to_string(quantised(boxHeight)) + ',' +
           std::to_string(colour);
}

std::shared_ptr<RenderedImage> render(PangoLayout* layout, const Placed& at, const Raster& r, double boxWidth,
                                      double boxHeight, std::uint32_t colour) {
    pango::Canvas canvas = pango::newCanvas(r.w, r.h);
    if (!canvas.cr) return nullptr;
    cairo_t* cr = canvas.cr.get();
    // Cairo applies the latest transform to coordinates first: the layout is moved to its place in
    // the box, scaled, then shifted by whole pixels to the image's corner. The clip is set in
    // between, while coordinates are still the box's.
    cairo_translate(cr, -r.px0, -r.py0);
    cairo_scale(cr, r.s, r.s);
    cairo_rectangle(cr, 0, 0, boxWidth, boxHeight);
    cairo_clip(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
    pango_cairo_show_layout(cr, layout);
    return RenderedImage::fromSurface(canvas.surface.get());
}

}  // namespace

// Lines must keep to the margins, while ink may run into them but not past the box. For width 100
// that means 2 to 98 for the lines and 0 to 100 for the ink, give or take kSlack.
bool TextExtent::fitsAcross(double width) const {
    if (ink.isEmpty()) return true;
    return logical.x >= Typesetter::kGutter - kSlack && logical.right() <= width - Typesetter::kGutter + kSlack &&
           ink.x >= -kSlack && ink.right() <= width + kSlack;
}

bool TextExtent::fitsIn(double width, double height) const {
    return fitsAcross(width) && (ink.isEmpty() || (ink.y >= -kSlack && ink.bottom() <= height + kSlack));
}

struct Typesetter::Layout {
    pango::LayoutPtr layout;  // on the frame thread's context; made when first drawn for a prepared one
    Placed placed;
};

// An upright text stretched only sideways keeps its vertical scale: a = 3, d = 2 gives 2.
// Otherwise the root of the area scale is used, so a quarter turn at double size also gives 2.
double Typesetter::scaleUnder(const Matrix& m) {
    const bool upright = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9;
    return upright ? std::abs(m.d) : std::sqrt(std::abs(m.determinant()));
}

Typesetter& Typesetter::shared() {
    static Typesetter typesetter;
    return typesetter;
}

bool Typesetter::available() { return Fonts::shared().hasText(); }

// Must run before takeOffered, which compares handed-over texts with the generation set here.
void Typesetter::syncWithFonts() {
    const std::uint64_t g = Fonts::shared().generation();
    if (g == generation_) return;
    generation_ = g;
    layouts_.clear();
    layoutIndex_.clear();
    images_.clear();
}

// The key must not be in the index yet. A second list entry for it would, when evicted, erase the
// index entry of the newer one.
void Typesetter::keepLayout(std::string key, std::shared_ptr<Layout> layout) {
    layouts_.emplace_front(key, std::move(layout));
    layoutIndex_[std::move(key)] = layouts_.begin();
    while (layouts_.size() > kMaxLayouts) {
        layoutIndex_.erase(layouts_.back().first);
        layouts_.pop_back();
    }
}

// Callers hold the fonts' lock. The key is set even when null is returned, and a failure is not
// cached, so a later call tries again.
std::shared_ptr<Typesetter::Layout> Typesetter::layout(std::string_view text, const TextStyle& style,
                                                       double boxWidth, std::string& key) {
    text = text.substr(0, kMaxTextBytes);
    key = layoutKeyOf(text, style, boxWidth);
    if (auto it = layoutIndex_.find(key); it != layoutIndex_.end()) {
        // Splicing moves the entry to the front without invalidating its iterator, so the index
        // needs no update.
        layouts_.splice(layouts_.begin(), layouts_, it->second);
        return it->second->second;
    }
    Fonts& fonts = Fonts::shared();
    if (!fonts.hasText() || !fonts.context() || !canLayOut(style, boxWidth)) return nullptr;

    auto made = std::make_shared<Layout>();
    made->layout = newLayout(fonts.context(), text, style, boxWidth);
    made->placed = place(made->layout.get(), style, boxWidth);
    ++work_.layouts;
    keepLayout(key, made);
    return made;
}

TextExtent Typesetter::measure(std::string_view text, const TextStyle& style, double boxWidth) {
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    takeOffered();
    std::string key;
    const auto l = layout(text, style, boxWidth, key);
    return l ? l->placed.extent : TextExtent{};
}

SetText Typesetter::draw(std::string_view text, const TextStyle& style, double boxWidth, double boxHeight,
                         double scale, std::uint32_t colour) {
    if (!canDraw(text, boxHeight, scale)) return {};
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    takeOffered();
    std::string key;
    const auto l = layout(text, style, boxWidth, key);
    if (!l) return {};
    const auto r = rasterOf(l->placed.extent, boxWidth, boxHeight, scale);
    if (!r) return {};
    // Pixels go back to box units with the rounded scale: px0 = 3 at 1.5 gives x = 2. The caller
    // must place the image by the returned scale, which can differ from the one asked for.
    SetText out{nullptr, r->px0 / r->s, r->py0 / r->s, r->s};

    std::string imageKey = imageKeyOf(key, *r, boxHeight, colour);
    if ((out.image = images_.find(imageKey))) return out;
    // A text taken from another thread has only its placement. The same cut as in layout() is
    // repeated because text here is still the full argument.
    if (!l->layout) l->layout = newLayout(fonts.context(), text.substr(0, kMaxTextBytes), style, boxWidth);
    out.image = render(l->layout.get(), l->placed, *r, boxWidth, boxHeight, colour);
    ++work_.images;
    images_.put(std::move(imageKey), out.image);
    return out;
}

std::shared_ptr<Typesetter::Prepared> Typesetter::prepare(PangoContext* context, std::uint64_t generation,
                                                                std::string_view text, const TextStyle& style,
                                                                double boxWidth, double boxHeight, double scale,
                                                                std::uint32_t colour) {
    text = text.substr(0, kMaxTextBytes);
    if (!context || !canLayOut(style, boxWidth)) return nullptr;
    const pango::LayoutPtr layout = newLayout(context, text, style, boxWidth);
    const Placed placed = place(layout.get(), style, boxWidth);
    auto out = std::make_shared<Prepared>();
    out->generation = generation;
    out->layoutKey = layoutKeyOf(text, style, boxWidth);
    out->x = placed.x;
    out->y = placed.y;
    out->extent = placed.extent;
    // A text with nothing to draw still carries its layout key and extent, so measuring it later
    // finds them.
    if (canDraw(text, boxHeight, scale)) {
        if (const auto r = rasterOf(placed.extent, boxWidth, boxHeight, scale)) {
            out->imageKey = imageKeyOf(out->layoutKey, *r, boxHeight, colour);
            out->image = render(layout.get(), placed, *r, boxWidth, boxHeight, colour);
        }
    }
    return out;
}

void Typesetter::tick() { images_.tick(); }

void Typesetter::packUnused(std::uint64_t renders, std::size_t most) {
    std::lock_guard guard(Fonts::shared().lock());
    syncWithFonts();
    takeOffered();
    images_.packUnused(renders, most);
}

void Typesetter::offer(std::vector<std::shared_ptr<const Prepared>> prepared) { offered_.give(std::move(prepared)); }

void Typesetter::takeOffered() {
    const std::vector<std::shared_ptr<const Prepared>> taken = offered_.take();
    // The most wanted go in last, as the most recently used.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        const Prepared& p = **it;
        // Keys do not name the fonts, so a text made in an older generation would otherwise be
        // found as if it were current.
        if (p.generation != generation_) continue;
        // An existing entry is kept: it may already hold a Pango layout, and keepLayout needs a
        // new key. The entry made here leaves its Pango layout null until draw needs one.
        if (!layoutIndex_.contains(p.layoutKey)) {
            auto l = std::make_shared<Layout>();
            l->placed = {p.x, p.y, p.extent};
            keepLayout(p.layoutKey, std::move(l));
        }
        images_.takeMadeAhead(p.imageKey, p.image, p.packed);
    }
}

}  // namespace rt

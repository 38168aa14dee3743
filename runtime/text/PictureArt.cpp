/*
 * Lays a picture string out with Pango at one reference size to measure its ink box, and draws it
 * at any other height by scaling that same layout. Boxes and drawn images are kept by key in two
 * caches. The members that use those caches first take the fonts' lock, then call `syncWithFonts`,
 * then `takeOffered`; the order matters, because offers are checked against the generation that
 * the sync has just set. `prepare` runs the same measuring and drawing without the caches, so
 * another thread's results can be merged in later.
 */
#include "runtime/text/PictureArt.h"

#include "runtime/text/Fonts.h"
#include "runtime/text/PangoHandles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

constexpr const char* kEmojiFamily = "Noto Color Emoji";
// The size the font's bitmaps are drawn at (its one strike), in pixels.
constexpr double kReferencePixels = 109;
// Longer strings are no picture: nothing the format accepts comes near.
constexpr std::size_t kMaxPictureBytes = 64;

// The size is absolute, so the screen's resolution plays no part: 109 pixels times PANGO_SCALE
// (1024) is 111616 Pango units. The layout copies the description, which may therefore be freed on
// return; the family name is not copied into the description, which is fine for a constant.
pango::LayoutPtr pictureLayout(PangoContext* context, std::string_view picture) {
    pango::LayoutPtr layout(pango_layout_new(context));
    pango::FontDescriptionPtr desc(pango_font_description_new());
    pango_font_description_set_family_static(desc.get(), kEmojiFamily);
    pango_font_description_set_absolute_size(desc.get(), kReferencePixels * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), desc.get());
    pango_layout_set_text(layout.get(), picture.data(), static_cast<int>(picture.size()));
    return layout;
}

// Why the layout is not one picture of the emoji font, or empty.
std::string pictureProblem(PangoLayout* layout) {
    if (pango_layout_get_unknown_glyphs_count(layout) > 0) return "is not in the emoji font";
    if (pango_layout_get_line_count(layout) != 1) return "is not one picture";
    std::string problem;
    int runs = 0;
    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        // The iterator gives a null run at the end of a line. `continue` in a do-while jumps to
        // the condition, so the iterator still moves on; once a problem is found the remaining
        // runs are just walked past.
        if (!run || !problem.empty()) continue;
        if (++runs > 1) {
            problem = "is more than one picture";
            continue;
        }
        pango::FontDescriptionPtr d(pango_font_describe(run->item->analysis.font));
        const char* family = d ? pango_font_description_get_family(d.get()) : nullptr;
        if (!family || std::strcmp(family, kEmojiFamily) != 0) {
            problem = std::string("is drawn in ") + (family ? family : "no font") + ", not in the colour emoji font";
            continue;
        }
        // The first glyph belongs to the picture itself, so the search starts at the second. A
        // later glyph counts as another picture only if it starts a cluster and has width;
        // zero-width glyphs are let through.
        const PangoGlyphString* glyphs = run->glyphs;
        for (int i = 1; i < glyphs->num_glyphs; ++i)
            if (glyphs->glyphs[i].attr.is_cluster_start && glyphs->glyphs[i].geometry.width > 0)
                problem = "is more than one picture";
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return problem;
}

}  // namespace

// `problem` and `drawn()` are separate answers: text that falls back to another font has a problem
// and may still have an ink box, and `image` goes by `drawn()` alone.
struct PictureArt::Cell {
    double x = 0, y = 0, width = 0, height = 0;  // ink box at the reference size, in pixels
    std::string problem;

    [[nodiscard]] bool drawn() const { return width > 0 && height > 0; }
};

namespace {

// Returns a cell even on failure, with an empty box and the reason, so a failure is cached like a
// success and not measured again. A string of 64 bytes is still laid out, one of 65 is refused.
std::shared_ptr<const PictureArt::Cell> measure(PangoContext* context, bool withPictures, std::string_view picture) {
    auto c = std::make_shared<PictureArt::Cell>();
    if (!withPictures || !context) {
        c->problem = "the colour emoji font is missing";
    } else if (picture.empty() || picture.size() > kMaxPictureBytes) {
        c->problem = "is not one picture";
    } else {
        pango::LayoutPtr layout = pictureLayout(context, picture);
        PangoRectangle ink;
        pango_layout_get_extents(layout.get(), &ink, nullptr);
        c->x = static_cast<double>(ink.x) / PANGO_SCALE;
        c->y = static_cast<double>(ink.y) / PANGO_SCALE;
        c->width = static_cast<double>(ink.width) / PANGO_SCALE;
        c->height = static_cast<double>(ink.height) / PANGO_SCALE;
        c->problem = c->drawn() ? pictureProblem(layout.get()) : "draws nothing";
    }
    return c;
}

int clampedHeight(int pixelHeight) { return std::clamp(pixelHeight, 1, PictureArt::kMaxPixelHeight); }

// The zero byte keeps text and height apart: without it, "1" at height 12 and "11" at height 2
// would share the key "112".
std::string imageKeyOf(std::string_view picture, int h) {
    std::string key(picture);
    key += '\0';
    key += std::to_string(h);
    return key;
}

// The cell drawn h pixels high, from the font's one bitmap size.
std::shared_ptr<const RenderedImage> render(PangoContext* context, std::string_view picture,
                                            const PictureArt::Cell& c, int h) {
    // Divides by the cell's height, so callers check `drawn()` first. A box of 120 by 100 drawn 50
    // high gives a scale of 0.5 and a width of 60. The width stays within 1 to 4096, so a very
    // narrow picture still gets a column of pixels.
    const double s = h / c.height;
    const int w = std::clamp(static_cast<int>(std::lround(c.width * s)), 1, 4 * PictureArt::kMaxPixelHeight);
    pango::Canvas canvas = pango::newCanvas(w, h);
    if (!canvas.cr) return nullptr;
    // Cairo applies the transformation set last to the coordinates first: the ink box's corner
    // moves to the origin, then everything is scaled. The other way round, the shift would be in
    // unscaled target pixels and the picture would sit off the canvas's corner.
    cairo_scale(canvas.cr.get(), s, s);
    cairo_translate(canvas.cr.get(), -c.x, -c.y);
    pango::LayoutPtr layout = pictureLayout(context, picture);
    pango_cairo_show_layout(canvas.cr.get(), layout.get());
    return RenderedImage::fromSurface(canvas.surface.get());
}

}  // namespace

int PictureArt::pixelHeightUnder(double size, const Matrix& m) {
    const double pixels = size * std::hypot(m.c, m.d);
    // Written as a negation so that NaN also gives 0. Exactly 0.5 rounds up to 1, so 0 comes back
    // only for what is not drawn; the cap at 1e6 keeps the rounded value within an int.
    if (!(pixels >= 0.5) || !std::isfinite(pixels)) return 0;
    return static_cast<int>(std::lround(std::min(pixels, 1e6)));
}

PictureArt& PictureArt::shared() {
    static PictureArt art;
    return art;
}

// Call with the fonts' lock held. Cells go as well as images, since a new font set may measure
// differently or lack the emoji font.
void PictureArt::syncWithFonts() {
    const std::uint64_t g = Fonts::shared().generation();
    if (g == generation_) return;
    generation_ = g;
    cells_.clear();
    images_.clear();
}

bool PictureArt::available() { return Fonts::shared().hasPictures(); }

// Call with the fonts' lock held. The pointer belongs to `cells_` and holds until `syncWithFonts`
// clears the map; adding other pictures does not move it.
const PictureArt::Cell* PictureArt::cell(std::string_view picture) {
    if (auto it = cells_.find(picture); it != cells_.end()) return it->second.get();
    Fonts& fonts = Fonts::shared();
    ++work_.cells;
    return cells_.emplace(std::string(picture), measure(fonts.context(), fonts.hasPictures(), picture))
        .first->second.get();
}

double PictureArt::aspect(std::string_view picture) {
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    takeOffered();
    const Cell* c = cell(picture);
    return c->drawn() ? c->width / c->height : 1.0;
}

std::string PictureArt::problem(std::string_view picture) {
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    takeOffered();
    return cell(picture)->problem;
}

std::shared_ptr<const RenderedImage> PictureArt::image(std::string_view picture, int pixelHeight) {
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    takeOffered();
    const int h = clampedHeight(pixelHeight);
    std::string key = imageKeyOf(picture, h);
    if (auto found = images_.find(key)) return found;
    const Cell* c = cell(picture);
    // A null result is not put in `images_`. For a picture that draws nothing, the cached cell
    // makes the next call cheap.
    if (!c->drawn() || !fonts.context()) return nullptr;
    std::shared_ptr<const RenderedImage> result = render(fonts.context(), picture, *c, h);
    if (!result) return nullptr;
    ++work_.images;
    images_.put(std::move(key), result);
    return result;
}

// When nothing is drawn, the key stays empty and the image null, yet the cell is still worth
// handing over: it spares the frame thread the measuring.
std::shared_ptr<PictureArt::Prepared> PictureArt::prepare(PangoContext* context, std::uint64_t generation,
                                                                bool withPictures, std::string_view picture,
                                                                int pixelHeight) {
    auto out = std::make_shared<Prepared>();
    out->generation = generation;
    out->picture = picture;
    out->cell = measure(context, withPictures, picture);
    if (out->cell->drawn() && context) {
        const int h = clampedHeight(pixelHeight);
        out->imageKey = imageKeyOf(picture, h);
        out->image = render(context, picture, *out->cell, h);
    }
    return out;
}

void PictureArt::tick() { images_.tick(); }

void PictureArt::packUnused(std::uint64_t renders, std::size_t most) {
    std::lock_guard guard(Fonts::shared().lock());
    syncWithFonts();
    takeOffered();
    images_.packUnused(renders, most);
}

void PictureArt::offer(std::vector<std::shared_ptr<const Prepared>> prepared) { offered_.give(std::move(prepared)); }

void PictureArt::takeOffered() {
    const std::vector<std::shared_ptr<const Prepared>> taken = offered_.take();
    // The most wanted go in last, as the most recently used.
    for (auto it = taken.rbegin(); it != taken.rend(); ++it) {
        const Prepared& p = **it;
        // Made in a font set that has since been replaced: neither its box nor its pixels may
        // enter the caches.
        if (p.generation != generation_) continue;
        // A cell already measured here stays. An offer without pixels adds its cell only, as
        // `takeMadeAhead` ignores it when both image and packed form are null.
        cells_.try_emplace(p.picture, p.cell);
        images_.takeMadeAhead(p.imageKey, p.image, p.packed);
    }
}

}  // namespace rt

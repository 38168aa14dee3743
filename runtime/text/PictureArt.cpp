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
        const PangoGlyphString* glyphs = run->glyphs;
        for (int i = 1; i < glyphs->num_glyphs; ++i)
            if (glyphs->glyphs[i].attr.is_cluster_start && glyphs->glyphs[i].geometry.width > 0)
                problem = "is more than one picture";
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    return problem;
}

}  // namespace

struct PictureArt::Cell {
    double x = 0, y = 0, width = 0, height = 0;  // ink box at the reference size, in pixels
    std::string problem;
};

PictureArt& PictureArt::shared() {
    static PictureArt art;
    return art;
}

void PictureArt::syncWithFonts() {
    const std::uint64_t g = Fonts::shared().generation();
    if (g == generation_) return;
    generation_ = g;
    cells_.clear();
    images_.clear();
}

bool PictureArt::available() { return Fonts::shared().hasPictures(); }

const PictureArt::Cell* PictureArt::cell(std::string_view picture) {
    if (auto it = cells_.find(picture); it != cells_.end()) return it->second.get();
    auto c = std::make_shared<Cell>();
    Fonts& fonts = Fonts::shared();
    if (!fonts.hasPictures() || !fonts.context()) {
        c->problem = "the colour emoji font is missing";
    } else if (picture.empty() || picture.size() > kMaxPictureBytes) {
        c->problem = "is not one picture";
    } else {
        pango::LayoutPtr layout = pictureLayout(fonts.context(), picture);
        PangoRectangle ink;
        pango_layout_get_extents(layout.get(), &ink, nullptr);
        c->x = static_cast<double>(ink.x) / PANGO_SCALE;
        c->y = static_cast<double>(ink.y) / PANGO_SCALE;
        c->width = static_cast<double>(ink.width) / PANGO_SCALE;
        c->height = static_cast<double>(ink.height) / PANGO_SCALE;
        c->problem = c->width > 0 && c->height > 0 ? pictureProblem(layout.get()) : "draws nothing";
    }
    return cells_.emplace(std::string(picture), std::move(c)).first->second.get();
}

double PictureArt::aspect(std::string_view picture) {
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    const Cell* c = cell(picture);
    return c->width > 0 && c->height > 0 ? c->width / c->height : 1.0;
}

std::string PictureArt::problem(std::string_view picture) {
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    return cell(picture)->problem;
}

std::shared_ptr<const RenderedImage> PictureArt::image(std::string_view picture, int pixelHeight) {
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    const int h = std::clamp(pixelHeight, 1, kMaxPixelHeight);
    std::string key(picture);
    key += '\0';
    key += std::to_string(h);
    if (auto found = images_.find(key)) return found;
    const Cell* c = cell(picture);
    if (!(c->width > 0 && c->height > 0) || !fonts.context()) return nullptr;

    // The cell drawn h pixels high, from the font's one bitmap size.
    const double s = h / c->height;
    const int w = std::clamp(static_cast<int>(std::lround(c->width * s)), 1, 4 * kMaxPixelHeight);
    pango::Canvas canvas = pango::newCanvas(w, h);
    if (!canvas.cr) return nullptr;
    cairo_scale(canvas.cr.get(), s, s);
    cairo_translate(canvas.cr.get(), -c->x, -c->y);
    pango::LayoutPtr layout = pictureLayout(fonts.context(), picture);
    pango_cairo_show_layout(canvas.cr.get(), layout.get());
    std::shared_ptr<const RenderedImage> result = RenderedImage::fromSurface(canvas.surface.get());
    images_.put(std::move(key), result);
    return result;
}

}  // namespace rt

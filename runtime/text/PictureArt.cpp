#include "runtime/text/PictureArt.h"

#include "runtime/text/Fonts.h"

#include <pango/pangocairo.h>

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

struct LayoutDeleter {
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

LayoutPtr pictureLayout(PangoContext* context, std::string_view picture) {
    LayoutPtr layout(pango_layout_new(context));
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family_static(desc, kEmojiFamily);
    pango_font_description_set_absolute_size(desc, kReferencePixels * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), desc);
    pango_font_description_free(desc);
    pango_layout_set_text(layout.get(), picture.data(), static_cast<int>(picture.size()));
    return layout;
}

}  // namespace

std::uint8_t PictureImage::alphaAt(double u, double v) const {
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1) || width <= 0 || height <= 0) return 0;
    const auto x = std::min(static_cast<std::size_t>(u * width), static_cast<std::size_t>(width - 1));
    const auto y = std::min(static_cast<std::size_t>(v * height), static_cast<std::size_t>(height - 1));
    return pixels[(y * static_cast<std::size_t>(width) + x) * 4 + 3];
}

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
    entries_.clear();
    index_.clear();
    bytes_ = 0;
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
        LayoutPtr layout = pictureLayout(fonts.context(), picture);
        PangoRectangle ink;
        pango_layout_get_extents(layout.get(), &ink, nullptr);
        c->x = static_cast<double>(ink.x) / PANGO_SCALE;
        c->y = static_cast<double>(ink.y) / PANGO_SCALE;
        c->width = static_cast<double>(ink.width) / PANGO_SCALE;
        c->height = static_cast<double>(ink.height) / PANGO_SCALE;
        if (!(c->width > 0 && c->height > 0)) c->problem = "draws nothing";
        else if (pango_layout_get_unknown_glyphs_count(layout.get()) > 0) c->problem = "is not in the emoji font";
        else if (pango_layout_get_line_count(layout.get()) != 1) c->problem = "is not one picture";
        else {
            // Every run in the emoji font, and one cluster of glyphs: one picture.
            PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
            int runs = 0;
            do {
                PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
                if (!run) continue;
                ++runs;
                PangoFontDescription* d = pango_font_describe(run->item->analysis.font);
                const char* family = d ? pango_font_description_get_family(d) : nullptr;
                if (!family || std::strcmp(family, kEmojiFamily) != 0)
                    c->problem = std::string("is drawn in ") + (family ? family : "no font") +
                                 ", not in the colour emoji font";
                if (d) pango_font_description_free(d);
                PangoGlyphString* glyphs = run->glyphs;
                for (int i = 1; i < glyphs->num_glyphs && c->problem.empty(); ++i)
                    if (glyphs->glyphs[i].attr.is_cluster_start && glyphs->glyphs[i].geometry.width > 0)
                        c->problem = "is more than one picture";
            } while (pango_layout_iter_next_run(iter));
            pango_layout_iter_free(iter);
            if (runs > 1 && c->problem.empty()) c->problem = "is more than one picture";
        }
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

std::shared_ptr<const PictureImage> PictureArt::image(std::string_view picture, int pixelHeight) {
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    const int h = std::clamp(pixelHeight, 1, kMaxPixelHeight);
    std::string key(picture);
    key += '\0';
    key += std::to_string(h);
    if (auto it = index_.find(key); it != index_.end()) {
        entries_.splice(entries_.begin(), entries_, it->second);
        return it->second->image;
    }
    const Cell* c = cell(picture);
    if (!(c->width > 0 && c->height > 0) || !fonts.context()) return nullptr;

    const double s = h / c->height;
    const int w = std::clamp(static_cast<int>(std::lround(c->width * s)), 1, 4 * kMaxPixelHeight);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -c->x, -c->y);
    LayoutPtr layout = pictureLayout(fonts.context(), picture);
    pango_cairo_show_layout(cr, layout.get());
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    auto img = std::make_shared<PictureImage>();
    img->width = w;
    img->height = h;
    img->pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<std::ptrdiff_t>(y) * stride;
        std::uint8_t* out = img->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            std::uint32_t v;
            std::memcpy(&v, row + static_cast<std::ptrdiff_t>(x) * 4, 4);  // 0xAARRGGBB, premultiplied
            out[x * 4] = static_cast<std::uint8_t>(v >> 16);
            out[x * 4 + 1] = static_cast<std::uint8_t>(v >> 8);
            out[x * 4 + 2] = static_cast<std::uint8_t>(v);
            out[x * 4 + 3] = static_cast<std::uint8_t>(v >> 24);
        }
    }
    cairo_surface_destroy(surface);

    std::shared_ptr<const PictureImage> result = img;
    bytes_ += img->pixels.size();
    entries_.push_front({key, result});
    index_[std::move(key)] = entries_.begin();
    while (bytes_ > kBudgetBytes && entries_.size() > 1) {
        bytes_ -= entries_.back().image->pixels.size();
        index_.erase(entries_.back().key);
        entries_.pop_back();
    }
    return result;
}

}  // namespace rt

#include "runtime/text/Typesetter.h"

#include "runtime/text/Fonts.h"
#include "runtime/text/PangoHandles.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr const char* kTextFamily = "DejaVu Sans";
// Longer texts are cut: nothing on an 800-unit stage needs more.
constexpr std::size_t kMaxTextBytes = 16 * 1024;
// The largest image side a text is drawn into, in pixels.
constexpr int kMaxSide = 8192;
// Measures are compared with this much slack, in the box's units.
constexpr double kSlack = 0.01;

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

}  // namespace

bool TextExtent::fitsAcross(double width) const {
    if (ink.isEmpty()) return true;
    return logical.x >= Typesetter::kGutter - kSlack && logical.right() <= width - Typesetter::kGutter + kSlack &&
           ink.x >= -kSlack && ink.right() <= width + kSlack;
}

bool TextExtent::fitsIn(double width, double height) const {
    return fitsAcross(width) && (ink.isEmpty() || (ink.y >= -kSlack && ink.bottom() <= height + kSlack));
}

struct Typesetter::Layout {
    pango::LayoutPtr layout;
    double x = 0, y = kGutter;  // where the layout's origin lies in the box
    TextExtent extent;
};

Typesetter& Typesetter::shared() {
    static Typesetter typesetter;
    return typesetter;
}

bool Typesetter::available() { return Fonts::shared().hasText(); }

void Typesetter::syncWithFonts() {
    const std::uint64_t g = Fonts::shared().generation();
    if (g == generation_) return;
    generation_ = g;
    layouts_.clear();
    layoutIndex_.clear();
    images_.clear();
}

std::shared_ptr<const Typesetter::Layout> Typesetter::layout(std::string_view text, const TextStyle& style,
                                                             double boxWidth, std::string& key) {
    text = text.substr(0, kMaxTextBytes);
    key = std::to_string(quantised(style.fontSize)) + (style.bold ? 'b' : 'r') +
          static_cast<char>('0' + static_cast<int>(style.align)) + (style.wrap ? 'w' : 'n') +
          std::to_string(quantised(boxWidth)) + '|';
    key += text;
    if (auto it = layoutIndex_.find(key); it != layoutIndex_.end()) {
        layouts_.splice(layouts_.begin(), layouts_, it->second);
        return it->second->second;
    }
    Fonts& fonts = Fonts::shared();
    if (!fonts.hasText() || !fonts.context() || !(style.fontSize > 0) || !std::isfinite(style.fontSize) ||
        !std::isfinite(boxWidth))
        return nullptr;

    auto made = std::make_shared<Layout>();
    made->layout.reset(pango_layout_new(fonts.context()));
    PangoLayout* l = made->layout.get();
    pango::FontDescriptionPtr desc(pango_font_description_new());
    pango_font_description_set_family_static(desc.get(), kTextFamily);
    pango_font_description_set_weight(desc.get(), style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(desc.get(), std::min(style.fontSize, 1000.0) * PANGO_SCALE);
    pango_layout_set_font_description(l, desc.get());
    pango_layout_set_alignment(l, pangoAlignment(style.align));
    const double inner = std::max(boxWidth - 2 * kGutter, 1.0);
    if (style.wrap) {
        pango_layout_set_width(l, static_cast<int>(std::min(inner, 1e5) * PANGO_SCALE));
        pango_layout_set_wrap(l, PANGO_WRAP_WORD);
    }
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        pango_layout_set_text(l, text.data(), static_cast<int>(text.size()));
    } else {
        gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
        pango_layout_set_text(l, valid, -1);
        g_free(valid);
    }

    PangoRectangle ink, logical;
    pango_layout_get_extents(l, &ink, &logical);
    made->x = kGutter;
    if (!style.wrap) {
        // Unwrapped lines align among themselves; the block aligns in the box.
        const double width = static_cast<double>(logical.width) / PANGO_SCALE;
        const double left = static_cast<double>(logical.x) / PANGO_SCALE;
        if (style.align == TextAlign::Centre) made->x = (boxWidth - width) / 2 - left;
        else if (style.align == TextAlign::Right) made->x = boxWidth - kGutter - width - left;
        else made->x = kGutter - left;
    }
    made->extent.ink = fromPango(ink, made->x, made->y);
    made->extent.logical = fromPango(logical, made->x, made->y);
    made->extent.lines = pango_layout_get_line_count(l);

    layouts_.emplace_front(key, made);
    layoutIndex_[key] = layouts_.begin();
    while (layouts_.size() > kMaxLayouts) {
        layoutIndex_.erase(layouts_.back().first);
        layouts_.pop_back();
    }
    return made;
}

TextExtent Typesetter::measure(std::string_view text, const TextStyle& style, double boxWidth) {
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    std::string key;
    const auto l = layout(text, style, boxWidth, key);
    return l ? l->extent : TextExtent{};
}

SetText Typesetter::draw(std::string_view text, const TextStyle& style, double boxWidth, double boxHeight,
                         double scale, std::uint32_t colour) {
    if (text.empty() || !(scale > 0) || !std::isfinite(scale) || !(boxHeight > 0) || !std::isfinite(boxHeight))
        return {};
    Fonts& fonts = Fonts::shared();
    std::lock_guard guard(fonts.lock());
    syncWithFonts();
    std::string key;
    const auto l = layout(text, style, boxWidth, key);
    if (!l || l->extent.ink.isEmpty()) return {};

    // The pixels of the box that the ink touches, at a scale of whole 64ths.
    const double s = static_cast<double>(std::max(quantised(std::min(scale, kMaxScale)), 1LL)) / 64;
    const Rect region = l->extent.ink.intersected({0, 0, boxWidth, boxHeight});
    if (region.isEmpty()) return {};
    const double px0 = std::floor(region.x * s), py0 = std::floor(region.y * s);
    const int w = std::min(static_cast<int>(std::ceil(region.right() * s) - px0), kMaxSide);
    const int h = std::min(static_cast<int>(std::ceil(region.bottom() * s) - py0), kMaxSide);
    if (w <= 0 || h <= 0) return {};
    SetText out{nullptr, px0 / s, py0 / s, s};

    key += '|';
    key += std::to_string(quantised(s)) + ',' + std::to_string(quantised(boxHeight)) + ',' + std::to_string(colour);
    if ((out.image = images_.find(key))) return out;

    pango::Canvas canvas = pango::newCanvas(w, h);
    if (!canvas.cr) return {};
    cairo_t* cr = canvas.cr.get();
    cairo_translate(cr, -px0, -py0);
    cairo_scale(cr, s, s);
    cairo_rectangle(cr, 0, 0, boxWidth, boxHeight);
    cairo_clip(cr);
    cairo_translate(cr, l->x, l->y);
    cairo_set_source_rgb(cr, ((colour >> 16) & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, (colour & 0xFF) / 255.0);
    pango_cairo_show_layout(cr, l->layout.get());
    out.image = RenderedImage::fromSurface(canvas.surface.get());
    images_.put(std::move(key), out.image);
    return out;
}

}  // namespace rt

#pragma once

// Owning handles of Pango's and Cairo's objects, for the text module's own
// sources (the only ones that include Pango).

#include <pango/pangocairo.h>

#include <memory>

namespace rt::pango {

struct ObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, ObjectUnref>;

struct FontDescriptionFree {
    void operator()(PangoFontDescription* d) const { pango_font_description_free(d); }
};
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

struct ContextDestroy {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using CairoPtr = std::unique_ptr<cairo_t, ContextDestroy>;

// A transparent ARGB32 surface and a Cairo context drawing on it; null
// handles when Cairo cannot make one that size.
struct Canvas {
    SurfacePtr surface;
    CairoPtr cr;
};
[[nodiscard]] inline Canvas newCanvas(int width, int height) {
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return {};
    CairoPtr cr(cairo_create(s.get()));
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return {};
    return {std::move(s), std::move(cr)};
}

}  // namespace rt::pango

#include "runtime/text/GlyphImages.h"

#include <cairo.h>

namespace rt {

namespace {
// How many released scaled fonts Cairo keeps (CAIRO_SCALED_FONT_MAX_HOLDOVERS).
constexpr int kHoldovers = 256;
}  // namespace

void releaseUnusedGlyphImages() {
    // A face of its own each time, so that no font of it is one Cairo still
    // keeps (that one would be taken back from the holdovers, pushing none out).
    cairo_font_face_t* face = cairo_user_font_face_create();
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_matrix_t identity;
    cairo_matrix_init_identity(&identity);
    for (int i = 0; i < kHoldovers; ++i) {
        cairo_matrix_t size;
        cairo_matrix_init_scale(&size, 1.0 + i, 1.0 + i);
        cairo_scaled_font_destroy(cairo_scaled_font_create(face, &size, &identity, options));
    }
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
}

}  // namespace rt

#pragma once

#include "runtime/raster/Path.h"

#include <cstdint>

namespace rt {

enum class LineJoin : std::uint8_t { Round, Miter, Bevel };
enum class LineCap : std::uint8_t { Round, Square, Butt };

struct StrokeStyle {
    // Line width in the path's local units; 0 or less draws a one-pixel hairline.
    double width = 1;
    LineJoin join = LineJoin::Round;
    LineCap cap = LineCap::Round;
    // Longest miter, in multiples of half the width, before a miter join is bevelled.
    double miterLimit = 3;
};

// Builds the outline of `lines` (a flattened path) as closed contours, all of
// one orientation, whose nonzero fill is the stroke. `halfWidth` is in the
// units of `lines`; `tolerance`, in the same units, is the allowed error of
// round joins and caps.
void buildStrokeOutline(const Polylines& lines, double halfWidth, const StrokeStyle& style, double tolerance,
                        Polylines& out);

}  // namespace rt

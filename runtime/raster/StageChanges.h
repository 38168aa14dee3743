#pragma once

#include "runtime/geom/Geometry.h"
#include "runtime/raster/Rasteriser.h"

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rt {

class DisplayObject;

// Finds where two renders of a display tree can differ.
//
// Each call walks the tree as DisplayRenderer draws it and notes every drawn
// leaf (shape, text, picture, bitmap) with the box it covers on the target
// (its glows included) and a key of everything that decides its pixels: its
// full matrix and alpha, its content, and the layers, glows and scroll
// rectangles around it. Against the last call's notes, the boxes of leaves
// that appeared, went, or changed key or box are what may differ; everywhere
// else every pixel comes out the same. When leaves kept from the last call
// are drawn in another order, everything may differ.
class StageChanges {
public:
    // The boxes on the target (in its pixels, cut at `canvas`) whose pixels
    // may differ from the last call's render; none when nothing changed;
    // nullopt when all of it may (the first call, or leaves reordered).
    // `root` and `base` are what DisplayRenderer::render takes.
    std::optional<std::vector<PixelRect>> update(const DisplayObject& root, const Matrix& base,
                                                 const PixelRect& canvas);
    // The next update answers "all of it".
    void reset() { previous_.clear(); known_ = false; }

private:
    struct Drawn {
        const DisplayObject* object = nullptr;
        std::uint64_t key = 0;
        PixelRect box;
    };
    struct Walk;
    void walkPlaced(Walk& w, const DisplayObject& o, const Matrix& parent, double alpha, std::uint64_t context,
                    int reach, int depth);
    void walkContent(Walk& w, const DisplayObject& o, const Matrix& m, double alpha, bool effects,
                     std::uint64_t context, int reach, int depth);

    std::vector<Drawn> previous_;
    std::vector<Drawn> current_;
    std::unordered_map<const DisplayObject*, std::size_t> previousIndex_;
    std::unordered_map<const DisplayObject*, std::size_t> currentIndex_;
    bool known_ = false;
    std::uint64_t updates_ = 0;
};

}  // namespace rt

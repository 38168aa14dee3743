#pragma once

#include "runtime/display/TextField.h"
#include "runtime/geom/Geometry.h"
#include "runtime/raster/Canvas.h"
#include "runtime/raster/Rasteriser.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class BitmapData;
class DisplayObject;
class Picture;
class Shape;
class TextField;
class Bitmap;

// Draws display trees with the software rasteriser.
//
// Children are drawn in order over their parent, each under its own matrix;
// invisible objects and everything in them are skipped. A scroll rectangle
// shows only that part of an object's space, moved to its origin (cut at the
// whole pixels of its box on the target, which under rotation is the box
// around the turned rectangle). Alpha
// multiplies down the tree; a container of more than one drawn child with
// alpha below 1 is drawn as a group (through an offscreen layer, so its
// children do not show through each other), and an object with filters is
// drawn into a layer which is then composited with its glows. Glow blur sizes
// are in stage units: they scale with the base matrix.
//
// Text is laid out and drawn by the typesetter (Pango over Cairo, in the
// app's fonts) at the scale it takes on the target, and cut at its box;
// pictures come from the colour emoji font the same way. Both are then placed
// with the full transform like any image, so a headless picture of the stage
// and a window show the same pixels.
class DisplayRenderer {
public:
    DisplayRenderer() = default;
    // Off: a container's alpha only multiplies into each child (overlapping
    // children then show through each other). On by default.
    void setGroupAlphaLayers(bool on) { groupAlpha_ = on; }

    // Draws what `root` holds onto `target`. `base` maps root's own space to
    // the target's pixels; root's own position, scale, rotation, alpha,
    // visibility, scroll rectangle and filters are not applied (as for the
    // stage, or for a picture taken of a subtree).
    void render(const DisplayObject& root, Canvas& target, const Matrix& base = {}) {
        render(root, target.buffer(), base);
    }
    // The same onto pixels held elsewhere (a window's), in either byte order.
    void render(const DisplayObject& root, const PixelBuffer& target, const Matrix& base = {});
    // Draws `object` as its parent would: with its own matrix, visibility,
    // alpha, scroll rectangle and filters; `parentToTarget` maps the parent's
    // space to the target's pixels.
    void renderPlaced(const DisplayObject& object, Canvas& target, const Matrix& parentToTarget = {});

    // Offscreen layers made by the last render call.
    [[nodiscard]] int layersUsed() const { return layers_; }

    // On (the default): each shape's flattened figures and stroke outlines
    // are kept from one render to the next until its figures or the matrix
    // it is drawn under change. Off: they are built again for every render.
    void setShapeCache(bool on);

    // Only the pixels in `r` of the target are drawn by the next renders
    // (each exactly as a whole render draws it); everything drawn wholly
    // outside is passed over. An empty optional draws everywhere.
    void setWindow(std::optional<PixelRect> r) { window_ = r; }

private:
    struct Pass;
    // A box of text in its owner's space.
    struct TextBox {
        std::string_view text;
        double fontSize = 16;
        std::uint32_t colour = 0;
        bool bold = false;
        TextAlign align = TextAlign::Left;
        bool wrap = false;
        Rect box;
    };
    void drawPlaced(Pass& pass, const DisplayObject& o, const Matrix& parent, double alpha, int depth);
    void drawContent(Pass& pass, const DisplayObject& o, const Matrix& m, double alpha, bool effects, int depth);
    void drawOwn(Pass& pass, const DisplayObject& o, const Matrix& m, double alpha, int depth);
    void drawShape(Pass& pass, const Shape& s, const Matrix& m, double alpha);
    void drawText(Pass& pass, const TextField& t, const Matrix& m, double alpha);
    void drawText(Pass& pass, const TextBox& t, const Matrix& m, double alpha);
    void drawPicture(Pass& pass, const Picture& p, const Matrix& m, double alpha);
    void drawBitmap(Pass& pass, const Bitmap& b, const Matrix& m, double alpha);
    [[nodiscard]] bool needsGroup(const DisplayObject& o) const;

    // What a shape drew last, in target pixels, under `matrix`.
    struct ShapeFigures {
        std::uint64_t revision = 0;
        Matrix matrix;
        std::vector<Polylines> fills;    // one a figure (empty: not filled)
        std::vector<Polylines> strokes;  // one a figure (empty: no outline)
        Rect bounds;
        std::uint64_t usedAt = 0;  // the render that last drew it
    };
    const ShapeFigures& figuresFor(const Shape& s, const Matrix& m);
    void dropUnusedFigures();

    bool groupAlpha_ = true;
    bool shapeCache_ = true;
    int layers_ = 0;
    std::optional<PixelRect> window_;
    std::uint64_t renders_ = 0;
    std::unordered_map<const Shape*, ShapeFigures> figures_;
    ShapeFigures uncached_;
};

// Whether the first thing a render of `root` under `base` draws is an
// opaque filled rectangle that covers every pixel of `r` whole: a paint may
// then leave the clear of `r` out, as the rectangle writes each of those
// pixels over whatever was there.
[[nodiscard]] bool startsWithOpaqueCover(const DisplayObject& root, const Matrix& base, const PixelRect& r);

// Whether more than one child of `o` is drawn (visible, alpha above 0): a
// container drawn at an alpha below 1 is then drawn as a group.
[[nodiscard]] bool drawsSeveralChildren(const DisplayObject& o);

// `subtree` drawn in its own coordinates from (0, 0) into a width x height
// canvas filled opaque white first.
[[nodiscard]] Canvas snapshot(const DisplayObject& subtree, int width, int height);

// Draws `subtree` in its own coordinates from (0, 0) over what `into` already
// holds, cut at its size.
void drawSubtree(BitmapData& into, const DisplayObject& subtree);

}  // namespace rt

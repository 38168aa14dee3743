/*
 * Draws a tree of display objects by walking it from the back to the front, multiplying matrices
 * and alpha on the way down. drawPlaced applies an object's own placement, drawContent its scroll
 * rectangle, filters and group alpha, and drawOwn its figure and then its children, which go
 * through drawPlaced again. Objects that need a layer are drawn into an offscreen canvas sized by
 * subtreeBounds, so those bounds must follow the same rules as the drawing. Flattened shape
 * outlines are kept between renders, by shape, and dropped when they go unused. The rest answers
 * whether a render begins with an opaque cover, and draws subtrees into canvases and bitmaps.
 */
#include "runtime/raster/DisplayRenderer.h"

#include "runtime/display/Bitmap.h"
#include "runtime/display/Container.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/display/TextField.h"
#include "runtime/text/PictureArt.h"
#include "runtime/text/Typesetter.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace rt {

namespace {

// Deeper trees than this are taken to be broken art (a button whose picture
// holds the button, say) and are cut off there.
constexpr int kMaxDepth = 256;
// An image drawn at the scale it is shown at is placed on whole pixels when
// its matrix is this close to one.
constexpr double kSnapTolerance = 1e-3;

// `m`, or the nearest whole-pixel translation when `m` is one to within
// kSnapTolerance: images drawn for the target's scale stay sharp.
Matrix snapped(const Matrix& m) {
    // Scale 1.0005 with an offset of 10.4 becomes a plain move by 10. Any turn or skew above 1e-9,
    // or a scale off by 0.001 or more, leaves the matrix as it is.
    if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && std::abs(m.a - 1) < kSnapTolerance &&
        std::abs(m.d - 1) < kSnapTolerance)
        return Matrix::translation(std::round(m.tx), std::round(m.ty));
    return m;
}

// Compares exactly, because figures flattened for one matrix are wrong for even a slightly
// different one.
bool sameMatrix(const Matrix& a, const Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool finiteMatrix(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Only the blur grows with the scale; strength and passes do not depend on it. Clamping does not
// remove a NaN alpha, so any alpha that is not finite counts as 0, an infinite one included.
GlowStyle glowStyleFor(const GlowFilter& f, double scale) {
    GlowStyle g;
    g.colour = Rgba::fromRgb(f.color, std::isfinite(f.alpha) ? std::clamp(f.alpha, 0.0, 1.0) : 0.0);
    g.blurX = f.blurX * scale;
    g.blurY = f.blurY * scale;
    g.strength = f.strength;
    g.passes = f.quality;
    g.inner = f.inner;
    g.knockout = f.knockout;
    return g;
}

Path pathFor(const ShapeItem& item) {
    Path p;
    switch (item.kind) {
    case ShapeItem::Kind::Rect: p.addRect(item.box); break;
    case ShapeItem::Kind::RoundRect: p.addRoundRect(item.box, item.cornerRadius); break;
    case ShapeItem::Kind::Ellipse: p.addEllipse(item.box); break;
    case ShapeItem::Kind::Polygon: p.addPolygon(item.points, true); break;
    }
    return p;
}

// The box, in target pixels, of what `o` draws with everything in it; `m`
// maps o's own space to the target. `effects` says whether o's own scroll
// rectangle and filters count.
Rect subtreeBounds(const DisplayObject& o, const Matrix& m, bool effects, double filterScale, int depth);

Rect placedBounds(const DisplayObject& o, const Matrix& parent, double filterScale, int depth) {
    // The same depth, visibility and alpha tests as in drawPlaced, so that what is not drawn does
    // not enlarge a layer. Written as a negated comparison, the alpha test also turns away NaN.
    if (depth > kMaxDepth || !o.visible() || !(o.alpha() > 0)) return {};
    return subtreeBounds(o, parent * o.localMatrix(), true, filterScale, depth);
}

Rect subtreeBounds(const DisplayObject& o, const Matrix& m, bool effects, double filterScale, int depth) {
    const std::optional<Rect>& sr = o.scrollRect();
    const bool scrolled = effects && sr.has_value();
    // Scrolling moves the content, not the window: with a scroll rectangle at x 30 and 100 wide,
    // content at x 30 lands on 0 and the window spans 0 to 100 in the object's own space.
    const Matrix content = scrolled ? m * Matrix::translation(-sr->x, -sr->y) : m;
    Rect r;
    if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
        if (const auto& picture = button->currentPicture()) r = placedBounds(*picture, content, filterScale, depth + 1);
    } else {
        r = content.mapRect(o.contentBounds());
    }
    if (const auto* c = o.asContainer()) {
        for (const auto& child : c->children())
            if (child) r = r.united(placedBounds(*child, content, filterScale, depth + 1));
    }
    // The window is mapped with `m`, not with the scrolled `content`. It cuts before the filters
    // are counted, because a glow surrounds the cut picture and may spill outside the window.
    if (scrolled) r = r.intersected(m.mapRect({0, 0, sr->width, sr->height}));
    if (effects && !r.isEmpty()) {
        // Reaches add up, as each filter works on the result of the one before: reaches of 4 and
        // then 6 pixels widen the box by 10 on each side.
        for (const GlowFilter& f : o.filters()) {
            const GlowReach reach = glowReach(glowStyleFor(f, filterScale));
            r = {r.x - reach.x, r.y - reach.y, r.width + 2 * reach.x, r.height + 2 * reach.y};
        }
    }
    return r;
}

}  // namespace

// What one walk of the tree carries along: where to draw and how much to scale the blurs. A layer
// gets a Pass with its own rasteriser but the same filter scale.
struct DisplayRenderer::Pass {
    Rasteriser& r;
    double filterScale;
};

void DisplayRenderer::render(const DisplayObject& root, const PixelBuffer& target, const Matrix& base) {
    layers_ = 0;
    ++renders_;
    if (!finiteMatrix(base)) return;
    Rasteriser r(target);
    if (window_) r.setWindow(*window_);
    // The square root of the area scale: a base that doubles both sides has determinant 4 and
    // gives 2. It comes from the base matrix alone, so an object's own scaling does not change the
    // size of its blur.
    Pass pass{r, std::sqrt(std::abs(base.determinant()))};
    // The root is drawn by its content only: its local matrix, visibility, alpha, scroll rectangle
    // and filters do not count. At alpha 1 and without effects it never needs a layer itself.
    drawContent(pass, root, base, 1.0, false, 0);
    dropUnusedFigures();
}

void DisplayRenderer::renderPlaced(const DisplayObject& object, Canvas& target, const Matrix& parentToTarget) {
    layers_ = 0;
    ++renders_;
    if (!finiteMatrix(parentToTarget)) return;
    Rasteriser r(target);
    if (window_) r.setWindow(*window_);
    Pass pass{r, std::sqrt(std::abs(parentToTarget.determinant()))};
    // Unlike render, this goes through drawPlaced, so the object's own matrix, visibility, alpha
    // and effects all count.
    drawPlaced(pass, object, parentToTarget, 1.0, 0);
    dropUnusedFigures();
}

void DisplayRenderer::setShapeCache(bool on) {
    shapeCache_ = on;
    if (!on) figures_.clear();
}

void DisplayRenderer::dropUnusedFigures() {
    // Every so often, the figures of shapes no render drew for a while go
    // (the shapes may be gone).
    constexpr std::uint64_t kKeep = 64;
    if (renders_ % kKeep != 0) return;
    // Runs on every 64th render. At render 128 a shape last drawn at 63 is dropped, since 63 + 64
    // is less than 128, while one drawn at 64 stays.
    std::erase_if(figures_, [this](const auto& entry) { return entry.second.usedAt + kKeep < renders_; });
}

// Gives the shape's fills and strokes flattened under `m`, one slot per item, where an empty slot
// means nothing to draw. An entry is reused only while both the shape's revision and the matrix
// are unchanged. With the cache off, the result sits in `uncached_` and the next call overwrites
// it, so use it before asking for another shape.
const DisplayRenderer::ShapeFigures& DisplayRenderer::figuresFor(const Shape& s, const Matrix& m) {
    ShapeFigures* f = &uncached_;
    if (shapeCache_) {
        f = &figures_[&s];
        f->usedAt = renders_;
        if (f->revision == s.revision() && sameMatrix(f->matrix, m)) return *f;
    }
    f->revision = s.revision();
    f->matrix = m;
    const std::vector<ShapeItem>& items = s.items();
    f->fills.resize(items.size());
    f->strokes.resize(items.size());
    Rect bounds;
    auto add = [&bounds](const Polylines& p) {
        if (p.points.empty()) return;
        double l = p.points[0].x, t = p.points[0].y, r = l, b = t;
        for (const Point& q : p.points) {
            l = std::min(l, q.x); r = std::max(r, q.x);
            t = std::min(t, q.y); b = std::max(b, q.y);
        }
        // A figure whose points share one x or y, such as a level line, still gets a box with a
        // width and height above zero.
        bounds = bounds.united({l, t, std::max(r - l, 1e-9), std::max(b - t, 1e-9)});
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ShapeItem& item = items[i];
        Polylines& fill = f->fills[i];
        Polylines& line = f->strokes[i];
        // Cleared before any of the skips below: the resize keeps old slots, and a reused entry
        // would otherwise go on drawing the outline of an item that no longer shows.
        fill.clear();
        line.clear();
        if (item.kind == ShapeItem::Kind::Polygon && item.points.size() < 2) continue;
        const bool filled = item.filled && item.fillAlpha > 0;
        const bool lined = item.lineWidth > 0 && item.lineAlpha > 0;
        if (!filled && !lined) continue;
        const Path path = pathFor(item);
        if (filled && !Rasteriser::flattenFill(path, m, fill)) fill.clear();
        if (lined) {
            StrokeStyle style;
            style.width = item.lineWidth;
            if (!Rasteriser::strokeOutline(path, m, style, line)) line.clear();
        }
        add(fill);
        add(line);
    }
    f->bounds = bounds;
    return *f;
}

void DisplayRenderer::drawPlaced(Pass& pass, const DisplayObject& o, const Matrix& parent, double alpha, int depth) {
    if (depth > kMaxDepth || !o.visible()) return;
    const double own = o.alpha();
    if (!(own > 0)) return;
    // Alpha multiplies down the tree, with an object's own share capped at 1: 0.5 inside 0.5 gives
    // 0.25, and 3 counts as 1. Zero, negative and NaN values were turned away above.
    const double a = alpha * std::min(own, 1.0);
    const Matrix m = parent * o.localMatrix();
    if (!finiteMatrix(m)) return;
    drawContent(pass, o, m, a, true, depth);
}

bool DisplayRenderer::needsGroup(const DisplayObject& o) const { return groupAlpha_ && drawsSeveralChildren(o); }

// Tells whether fading `o` child by child would look wrong: two overlapping children at half alpha
// would show through each other, so they must be drawn together and faded once. One child can
// simply take the alpha on; if it holds several itself, the same question is asked again there.
// Counting stops at the second visible child.
bool drawsSeveralChildren(const DisplayObject& o) {
    const auto* c = o.asContainer();
    if (!c) return false;
    int drawn = 0;
    for (const auto& child : c->children())
        if (child && child->visible() && child->alpha() > 0 && ++drawn > 1) return true;
    return false;
}

// Draws straight to the target when it can. Filters, or a fade over several children, need the
// content finished first, so it is drawn at full alpha into a layer, and the layer is then
// composited with the alpha.
void DisplayRenderer::drawContent(Pass& pass, const DisplayObject& o, const Matrix& m, double alpha, bool effects,
                                  int depth) {
    const std::optional<Rect>* sr = effects && o.scrollRect() ? &o.scrollRect() : nullptr;
    const std::vector<GlowFilter>* filters = effects && !o.filters().empty() ? &o.filters() : nullptr;
    const bool group = alpha < 1 && needsGroup(o);

    auto drawClipped = [&](Pass& into, const Matrix& mm, double a) {
        if (!sr) {
            drawOwn(into, o, mm, a, depth);
            return;
        }
        const Rect& s = **sr;
        // The clip is set in the object's own space and the content shifted beneath it, matching
        // subtreeBounds. Each push must be matched by a pop, or the siblings drawn next would be
        // cut too.
        into.r.pushClip(mm.mapRect({0, 0, s.width, s.height}));
        drawOwn(into, o, mm * Matrix::translation(-s.x, -s.y), a, depth);
        into.r.popClip();
    };
    if (!filters && !group) {
        drawClipped(pass, m, alpha);
        return;
    }

    // Offscreen: big enough for the content and its glows, and for content
    // just outside the clip whose glow reaches into it.
    GlowReach reach;
    if (filters) {
        for (const GlowFilter& f : *filters) {
            const GlowReach g = glowReach(glowStyleFor(f, pass.filterScale));
            reach.x += g.x;
            reach.y += g.y;
        }
    }
    const PixelRect clip = pass.r.clip();
    const PixelRect reachable{clip.x0 - reach.x, clip.y0 - reach.y, clip.x1 + reach.x, clip.y1 + reach.y};
    // Limiting the box to the clip, widened by the reach, keeps a huge object from asking for a
    // huge layer. A layer with nothing inside is not made at all.
    PixelRect region = PixelRect::enclosing(subtreeBounds(o, m, true, pass.filterScale, depth));
    region = PixelRect{region.x0 - 1, region.y0 - 1, region.x1 + 1, region.y1 + 1}.intersected(reachable);
    if (region.empty()) return;

    Canvas layer(region.width(), region.height(), pass.r.target().order);
    ++layers_;
    {
        Rasteriser lr(layer);
        Pass inner{lr, pass.filterScale};
        // Moves the region's corner to the layer's origin: with x0 = 40, target column 40 becomes
        // layer column 0. Alpha is 1 here because compositing applies it; passing it here as well
        // would fade the content twice.
        drawClipped(inner, Matrix::translation(-region.x0, -region.y0) * m, 1.0);
    }
    if (!filters) {
        pass.r.compositeLayer(layer, region.x0, region.y0, alpha);
        return;
    }
    // Filters run in order, each on the output of the last. All but the final one write to a fresh
    // canvas at full alpha, and the final one goes straight to the target with the object's alpha,
    // so three filters need two further canvases.
    for (std::size_t i = 0; i < filters->size(); ++i) {
        const GlowStyle g = glowStyleFor((*filters)[i], pass.filterScale);
        if (i + 1 == filters->size()) {
            pass.r.compositeGlow(layer, region.x0, region.y0, g, alpha);
        } else {
            Canvas next(layer.width(), layer.height(), layer.order());
            Rasteriser(next).compositeGlow(layer, 0, 0, g, 1.0);
            layer = std::move(next);
        }
    }
}

void DisplayRenderer::drawOwn(Pass& pass, const DisplayObject& o, const Matrix& m, double alpha, int depth) {
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        drawShape(pass, *shape, m, alpha);
    } else if (const auto* text = dynamic_cast<const TextField*>(&o)) {
        drawText(pass, *text, m, alpha);
    } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
        drawBitmap(pass, *bitmap, m, alpha);
    } else if (const auto* emoji = dynamic_cast<const Picture*>(&o)) {
        drawPicture(pass, *emoji, m, alpha);
    } else if (const auto* button = dynamic_cast<const SimpleButton*>(&o)) {
        // A button draws just its current picture. The added depth is what ends the walk when a
        // picture holds its own button.
        if (const auto& picture = button->currentPicture()) drawPlaced(pass, *picture, m, alpha, depth + 1);
    }
    // Children come after the object's own figure and in list order, so later ones cover earlier
    // ones.
    if (const auto* c = o.asContainer()) {
        for (const auto& child : c->children())
            if (child) drawPlaced(pass, *child, m, alpha, depth + 1);
    }
}

void DisplayRenderer::drawShape(Pass& pass, const Shape& s, const Matrix& m, double alpha) {
    if (s.items().empty()) return;
    const ShapeFigures& f = figuresFor(s, m);
    const PixelRect out = pass.r.clip().intersected(pass.r.window());
    // Skips a shape that lies wholly outside the clip or the window before anything is filled.
    if (PixelRect::enclosing(f.bounds).intersected(out).empty()) return;
    const std::vector<ShapeItem>& items = s.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const ShapeItem& item = items[i];
        // The stroke follows the fill of the same item, so the line lies on top of it, and later
        // items cover both. Colours are passed opaque, and the item's alpha, capped at 1, is
        // multiplied by the inherited one.
        if (!f.fills[i].points.empty())
            pass.r.fill(f.fills[i], Rgba::fromRgb(item.fillColor), std::min(item.fillAlpha, 1.0) * alpha);
        if (!f.strokes[i].points.empty())
            pass.r.fill(f.strokes[i], Rgba::fromRgb(item.lineColor), std::min(item.lineAlpha, 1.0) * alpha);
    }
}

void DisplayRenderer::drawBitmap(Pass& pass, const Bitmap& b, const Matrix& m, double alpha) {
    const auto& data = b.bitmapData();
    if (!data || data->width() <= 0 || data->height() <= 0) return;
    const auto stride = static_cast<std::size_t>(data->width()) * 4;
    // The rasteriser gets a bare pointer, so the data must really hold every row: a 10 x 4 bitmap
    // needs 160 bytes. The pixels are passed as straight alpha, not premultiplied.
    if (data->byteSize() < stride * static_cast<std::size_t>(data->height())) return;
    pass.r.drawImage({data->data(), data->width(), data->height(), stride, false}, m, alpha, b.smoothing());
}

void DisplayRenderer::drawPicture(Pass& pass, const Picture& p, const Matrix& m, double alpha) {
    const Rect box = p.contentBounds();
    if (box.isEmpty()) return;
    PictureArt& art = PictureArt::shared();
    if (!art.available()) {
        // The caption in the picture's place, small and centred.
        if (p.caption().empty()) return;
        TextBox caption;
        caption.text = p.caption();
        // A size of 50 gives a 14 point caption; a size of 20 would give 5.6 and is raised to 9,
        // and 200 would give 56 and is cut to 28.
        caption.fontSize = std::clamp(p.size() * 0.28, 9.0, 28.0);
        caption.colour = 0x333333;
        caption.align = TextAlign::Centre;
        const TextExtent e = Typesetter::shared().measure(caption.text, {caption.fontSize, false, TextAlign::Centre, false},
                                                          p.size());
        const double w = std::max(p.size(), e.logical.width + 2 * Typesetter::kGutter);
        const double h = e.logical.height + 2 * Typesetter::kGutter;
        caption.box = {-w / 2, -h / 2, w, h};
        drawText(pass, caption, m, alpha);
        return;
    }
    // Drawn at the pixel height it takes on the target, then placed with the
    // full transform.
    const int pixelHeight = PictureArt::pixelHeightUnder(p.size(), m);
    if (pixelHeight <= 0) return;
    const auto image = art.image(p.picture(), pixelHeight);
    if (!image) return;
    // Fits the image's pixels to the picture's box. A box 50 wide with an image 100 wide scales by
    // 0.5; under a matrix that doubles, this comes to 1, and `snapped` can place the image on
    // whole pixels.
    const Matrix g = m * Matrix::translation(box.x, box.y) *
                     Matrix::scaling(box.width / image->width, box.height / image->height);
    pass.r.drawImage(image->view(), snapped(g), alpha, true);
}

void DisplayRenderer::drawText(Pass& pass, const TextField& t, const Matrix& m, double alpha) {
    TextBox box;
    box.text = t.text();
    box.fontSize = t.fontSize();
    box.colour = t.color();
    box.bold = t.bold();
    box.align = t.align();
    box.wrap = t.wrap();
    box.box = {0, 0, t.boxWidth(), t.boxHeight()};
    drawText(pass, box, m, alpha);
}

void DisplayRenderer::drawText(Pass& pass, const TextBox& t, const Matrix& m, double alpha) {
    if (t.text.empty() || t.box.isEmpty()) return;
    const double k = Typesetter::scaleUnder(m);  // drawn at the target's scale
    // The first test also turns away zero and NaN. A vanishing scale would leave nothing to see,
    // and the placement below divides by the scale of the set text.
    if (!(k > 1e-6) || !std::isfinite(k)) return;
    const SetText set = Typesetter::shared().draw(t.text, {t.fontSize, t.bold, t.align, t.wrap}, t.box.width,
                                                  t.box.height, k, t.colour);
    if (!set.image) return;
    // The text was set at the target's scale, so the image is shrunk by that scale before `m`
    // enlarges it again: set at 2 under a doubling matrix, the two cancel out and the glyphs are
    // not resampled.
    const Matrix g = m * Matrix::translation(t.box.x + set.x, t.box.y + set.y) *
                     Matrix::scaling(1 / set.scale, 1 / set.scale);
    pass.r.drawImage(set.image->view(), snapped(g), alpha, true);
}

// ---- What a render starts with --------------------------------------------

namespace {

// Nothing lets the search go on to the next sibling, while Cover and Other settle the answer.
enum class FirstDrawn : std::uint8_t { Nothing, Cover, Other };

// The first thing drawn of `o` (its content under `m`, at the alpha so far,
// effects of its own counted unless it is the root), as render draws it.
FirstDrawn firstDrawn(const DisplayObject& o, const Matrix& m, bool effects, const PixelRect& r, int depth) {
    if (depth > kMaxDepth) return FirstDrawn::Nothing;
    // Layers, glows and cuts change what the first figure writes.
    if (effects && (o.scrollRect() || !o.filters().empty())) return FirstDrawn::Other;
    if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
        for (const ShapeItem& item : shape->items()) {
            const bool filled = item.filled && item.fillAlpha > 0;
            const bool lined = item.lineWidth > 0 && item.lineAlpha > 0;
            if (!filled && !lined) continue;
            // Only a fully opaque rectangle can count. A stroke on the same item does no harm, as
            // it is drawn over the fill.
            if (item.kind != ShapeItem::Kind::Rect || !filled || item.fillAlpha < 1) return FirstDrawn::Other;
            if (std::abs(m.b) > 0 || std::abs(m.c) > 0) return FirstDrawn::Other;
            const Rect box = m.mapRect(item.box);
            // The box must reach every edge of `r`: for 0 to 800, one starting at 0.5 does not
            // cover, as its first column would be only partly painted.
            const bool covers = box.x <= r.x0 && box.y <= r.y0 && box.right() >= r.x1 && box.bottom() >= r.y1;
            return covers ? FirstDrawn::Cover : FirstDrawn::Other;
        }
        return FirstDrawn::Nothing;
    }
    if (dynamic_cast<const TextField*>(&o) || dynamic_cast<const Bitmap*>(&o) || dynamic_cast<const Picture*>(&o) ||
        dynamic_cast<const SimpleButton*>(&o))
        return FirstDrawn::Other;
    const auto* c = o.asContainer();
    if (!c) return FirstDrawn::Nothing;
    for (const auto& child : c->children()) {
        if (!child || !child->visible() || !(child->alpha() > 0)) continue;
        // Below full alpha the figure blends, or its container is drawn as a group.
        if (child->alpha() < 1) return FirstDrawn::Other;
        const Matrix cm = m * child->localMatrix();
        // Passed over, because drawPlaced does not draw such a child either.
        if (!finiteMatrix(cm)) continue;
        const FirstDrawn f = firstDrawn(*child, cm, true, r, depth + 1);
        if (f != FirstDrawn::Nothing) return f;
    }
    return FirstDrawn::Nothing;
}

}  // namespace

// True only when a cover was found for certain; false may also mean that the first figure was too
// involved to judge. As in render, the root's own alpha and effects are not looked at.
bool startsWithOpaqueCover(const DisplayObject& root, const Matrix& base, const PixelRect& r) {
    if (r.empty() || !finiteMatrix(base)) return false;
    return firstDrawn(root, base, false, r, 0) == FirstDrawn::Cover;
}

// ---- Pictures of subtrees -------------------------------------------------

Canvas snapshot(const DisplayObject& subtree, int width, int height) {
    // The background is opaque white, so transparent parts of the subtree show white. The subtree
    // is the render's root, so its own place, alpha and filters do not count.
    Canvas canvas(width, height, Rgba{255, 255, 255, 255});
    DisplayRenderer().render(subtree, canvas);
    return canvas;
}

void drawSubtree(BitmapData& into, const DisplayObject& subtree) {
    const int w = into.width(), h = into.height();
    if (w <= 0 || h <= 0) return;
    const auto stride = static_cast<std::size_t>(w) * 4;
    if (into.byteSize() < stride * static_cast<std::size_t>(h)) return;
    Canvas canvas = Canvas::fromImage({into.data(), w, h, stride, false});
    // The copy back relies on equal sizes. A 5000 x 5000 bitmap exceeds the canvas's pixel limit,
    // so it is left unchanged.
    if (canvas.width() != w || canvas.height() != h) return;  // too big to draw
    DisplayRenderer().render(subtree, canvas);
    const std::vector<std::uint8_t> out = canvas.toStraightRgba();
    // Every pixel is written back, not just those drawn on. Having passed through premultiplied
    // form, a pixel of alpha 0 returns as transparent black, whatever colour it held.
    std::copy(out.begin(), out.end(), into.data());
}

}  // namespace rt

#pragma once

#include "runtime/display/TextField.h"
#include "runtime/geom/Geometry.h"
#include "runtime/text/Handover.h"
#include "runtime/text/RenderedImage.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _PangoContext PangoContext;

namespace rt {

// How a text field sets its text.
struct TextStyle {
    double fontSize = 16;
    bool bold = false;
    TextAlign align = TextAlign::Left;
    bool wrap = false;  // break lines between words at the box's width
};

// Where a laid out text lies in its box, in the box's units from its top-left.
struct TextExtent {
    Rect ink;      // where its pixels fall; empty when nothing is drawn
    Rect logical;  // its lines' advance boxes
    int lines = 0;

    // Whether the lines fit between the side margins (Typesetter::kGutter)
    // of a box this size and every drawn pixel lies inside it.
    [[nodiscard]] bool fitsIn(double width, double height) const;
    // The same across a box this wide only.
    [[nodiscard]] bool fitsAcross(double width) const;
};

// A text drawn in its box: `image` covers the part of the box where the text
// draws, from (x, y) of the box, at `scale` pixels a unit.
struct SetText {
    std::shared_ptr<const RenderedImage> image;
    double x = 0, y = 0;
    double scale = 1;
};

// Lays out and draws text with Pango over Cairo in the app's fonts (Fonts):
// DejaVu Sans in the field's size and weight, any character it lacks (an emoji)
// from the colour emoji font, lines broken at line breaks and, when the style
// wraps, between words at the box's width, each line aligned in the box from
// a 2-unit inner margin.
//
// A text is laid out once per distinct text, style and box width, in the
// box's units with unhinted metrics, so it breaks the same at every scale; it
// is drawn once per scale and colour. Both are kept for as long as they are
// used, the least recently used going first.
//
// The typesetter is the frame thread's. Another thread may lay out and draw
// texts ahead on a Pango context of its own (`prepare`) and hand them over
// (`offer`): the next call on the frame thread takes them in, so the first
// paint that shows them finds them made, with the same pixels.
class Typesetter {
public:
    static constexpr double kGutter = 2;
    static constexpr std::size_t kMaxLayouts = 1024;
    static constexpr std::size_t kBudgetBytes = std::size_t{32} << 20;
    static constexpr double kMaxScale = 16;

    // The process's typesetter, over Fonts::shared().
    static Typesetter& shared();

    // Whether the text font is there; without it text is neither measured nor drawn.
    [[nodiscard]] bool available();
    [[nodiscard]] TextExtent measure(std::string_view text, const TextStyle& style, double boxWidth);
    // The text drawn in a box this size in `colour` (0xRRGGBB) at `scale`
    // pixels a unit, cut at the box; no image when nothing is drawn.
    [[nodiscard]] SetText draw(std::string_view text, const TextStyle& style, double boxWidth, double boxHeight,
                               double scale, std::uint32_t colour);

    [[nodiscard]] std::size_t layoutsKept() const { return layouts_.size(); }

    // The scale a text is drawn at under the matrix from its box to the
    // target's pixels: the vertical one when it stands upright, the mean one
    // under any other transform.
    [[nodiscard]] static double scaleUnder(const Matrix& m);

    // A text laid out, and drawn at one scale and colour, off the frame thread.
    struct Prepared {
        std::uint64_t generation = 0;  // of the fonts it was made in
        std::string layoutKey;
        double x = 0, y = 0;
        TextExtent extent;
        std::string imageKey;
        std::shared_ptr<const RenderedImage> image;  // null when nothing is drawn
        std::shared_ptr<const PackedImage> packed;   // or the image packed, handed over so
    };
    // What `draw` with these arguments makes, made on `context` (a context of
    // the calling thread's own over the fonts of `generation`); touches no
    // cache. Null when the text cannot be laid out.
    [[nodiscard]] static std::shared_ptr<Prepared> prepare(PangoContext* context, std::uint64_t generation,
                                                                 std::string_view text, const TextStyle& style,
                                                                 double boxWidth, double boxHeight, double scale,
                                                                 std::uint32_t colour);
    // Hands prepared texts over, from any thread, most wanted first.
    void offer(std::vector<std::shared_ptr<const Prepared>> prepared);

    // A render of the stage begins: the images it draws are its.
    void tick();
    // Packs the images no render drew in the last `renders` renders
    // (ImageCache::packUnused), packing at most `most` bytes of pixels.
    void packUnused(std::uint64_t renders, std::size_t most);
    // What the images kept hold.
    [[nodiscard]] ImageCache::Stats imageStats() const { return images_.stats(); }

    // How often the frame thread laid out a text and drew an image itself.
    struct Work {
        std::uint64_t layouts = 0;
        std::uint64_t images = 0;
    };
    [[nodiscard]] Work work() const { return work_; }

private:
    struct Layout;
    void syncWithFonts();
    void takeOffered();
    void keepLayout(std::string key, std::shared_ptr<Layout> layout);
    std::shared_ptr<Layout> layout(std::string_view text, const TextStyle& style, double boxWidth, std::string& key);

    std::uint64_t generation_ = 0;
    std::list<std::pair<std::string, std::shared_ptr<Layout>>> layouts_;  // most recent first
    std::unordered_map<std::string, decltype(layouts_)::iterator> layoutIndex_;
    ImageCache images_{kBudgetBytes};
    Work work_;

    Handover<std::shared_ptr<const Prepared>> offered_;
};

}  // namespace rt

#include "runtime/movie/MovieArt.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/Shape.h"
#include "runtime/movie/MovieFormat.h"
#include "runtime/text/PictureArt.h"
#include "runtime/text/Typesetter.h"
#include "runtime/timeline/ClassSpace.h"

#include <set>
#include <tuple>
#include <unordered_set>

namespace rt {

namespace {

// A movie's art runs to a few hundred items and a few thousand instances;
// these bound the work a pathological one costs the frame thread.
constexpr std::size_t kMaxItems = 8192;
constexpr std::size_t kMaxVisits = 50000;

class ArtWalk {
public:
    explicit ArtWalk(const ClassSpace& classes) : classes_(classes) {}

    // What `def` shows under `m`: on its first frame only, or on all of them.
    void symbol(const SymbolDef& def, const Matrix& m, bool firstFrame, int depth) {
        if (depth > kMaxSymbolNesting || art_.items.size() >= kMaxItems || ++visits_ > kMaxVisits) return;
        if (!firstFrame && !visited_.emplace(&def, m.a, m.b, m.c, m.d).second) return;
        for (const Placement& p : def.placements) {
            if (firstFrame && !p.covers(1)) continue;
            for (const Keyframe& k : p.keyframes) {
                if (firstFrame && !(k.properties.visible && k.properties.alpha > 0)) break;
                // The instance's own matrix, as the display object makes it.
                probe_.applyTimelineProperties(k.properties);
                placement(p, m * probe_.localMatrix(), firstFrame, depth);
                if (firstFrame) break;
            }
        }
    }

    MovieArt take() { return std::move(art_); }
    void markFirstFrames() { art_.firstFrames = art_.items.size(); }

private:
    void placement(const Placement& p, const Matrix& m, bool firstFrame, int depth) {
        switch (p.kind) {
            case Placement::Kind::Symbol:
                if (const auto def = classes_.symbol(p.symbol)) symbol(*def, m, firstFrame, depth + 1);
                break;
            case Placement::Kind::Text: {
                const double scale = Typesetter::scaleUnder(m);
                if (p.text.empty() || !(scale > 1e-6)) break;
                add(TextToPrepare{p.text, {p.fontSize, p.bold, p.align, p.wrap}, p.boxWidth, p.boxHeight, scale,
                                  p.textColor});
                break;
            }
            case Placement::Kind::Picture:
                if (const int h = PictureArt::pixelHeightUnder(p.pictureSize, m); h > 0 && !p.picture.empty())
                    add(PictureToPrepare{p.picture, h});
                break;
            case Placement::Kind::Shape:
            case Placement::Kind::Image: break;
        }
    }

    void add(ArtToPrepare item) {
        if (art_.items.size() >= kMaxItems || !seen_.insert(keyOf(item)).second) return;
        art_.items.push_back(std::move(item));
    }

    const ClassSpace& classes_;
    Shape probe_;
    MovieArt art_;
    std::size_t visits_ = 0;
    std::unordered_set<std::string> seen_;
    std::set<std::tuple<const SymbolDef*, double, double, double, double>> visited_;
};

}  // namespace

MovieArt artOf(const Movie& movie, const ClassSpace& classes, const Matrix& base, ArtReach reach) {
    // The symbols the movie shows on their own: its document and what no
    // symbol of it places.
    std::unordered_set<std::string_view> placed;
    for (const auto& s : movie.symbols)
        for (const Placement& p : s->placements)
            if (p.kind == Placement::Kind::Symbol) placed.insert(p.symbol);
    std::vector<const SymbolDef*> shown;
    for (const auto& s : movie.symbols)
        if (s->name == movie.documentClass) shown.insert(shown.begin(), s.get());
        else if (!placed.contains(s->name)) shown.push_back(s.get());

    ArtWalk walk(classes);
    for (const SymbolDef* s : shown) walk.symbol(*s, base, true, 0);
    walk.markFirstFrames();
    if (reach == ArtReach::FirstFrames) return walk.take();
    for (const SymbolDef* s : shown) walk.symbol(*s, base, false, 0);
    for (const auto& s : movie.symbols) walk.symbol(*s, base, false, 0);
    return walk.take();
}

void prepareArtOfMovies(Runtime& runtime, std::shared_ptr<ArtPreparer> preparer, std::function<Matrix()> base,
                        bool waitForFirstFrames) {
    const ClassSpace& classes = runtime.classes();
    runtime.loader().setLoadedHook([&classes, preparer = std::move(preparer), base = std::move(base),
                                    waitForFirstFrames](const Movie& movie) -> std::shared_future<void> {
        // Only what the movie's first frames show: the rest of its art, most
        // of it never shown in a given run, is made by the paint that first
        // needs it, and so costs no memory until then.
        MovieArt art = artOf(movie, classes, base(), ArtReach::FirstFrames);
        auto ready = preparer->prepare(std::move(art.items));
        return waitForFirstFrames ? ready : std::shared_future<void>{};
    });
}

}  // namespace rt

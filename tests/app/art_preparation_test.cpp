// A screen's texts and pictures made on the worker as its movie loads: the
// first paint of the screen then lays out and draws nothing itself, and its
// pixels are those of a paint that made everything on the spot.
#include "app/Registry.h"
#include "frame/brisvane/Brisvane.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/movie/MovieArt.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/raster/DisplayRenderer.h"
#include "runtime/text/ArtPreparer.h"
#include "runtime/text/FontFiles.h"
#include "runtime/text/PictureArt.h"
#include "runtime/text/Typesetter.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace fennimar::app {
namespace {

template <class Doc>
bool showLevel(rt::testing::Harness& h, const char* game, int level) {
    std::string why;
    auto doc = std::dynamic_pointer_cast<Doc>(rt::startDocument(h.runtime(), game, &why));
    if (!doc) return false;
    doc->Main();
    if (level > 0) {
        Doc::currentLevel = level;
        doc->createTutorial();
        doc->startGame();
    }
    h.runtime().flush();
    return true;
}

struct Screen {
    const char* name;
    std::function<bool(rt::testing::Harness&)> show;
    int textsOfCode;  // texts the code writes, unknown to the art: the paint lays out and draws each
};
const Screen kScreens[] = {
    {"the intro", [](rt::testing::Harness& h) { return rt::startDocument(h.runtime(), "shell", nullptr) != nullptr; },
     0},  // the debug line the code writes is never drawn
    {"the gardening welcome", [](rt::testing::Harness& h) { return showLevel<Kelvarn>(h, "Kelvarn", 0); }, 0},
    {"tomato level 1", [](rt::testing::Harness& h) { return showLevel<Brisvane>(h, "Brisvane", 1); }, 0},
};

std::uint64_t workDone() {
    const auto t = rt::Typesetter::shared().work();
    const auto p = rt::PictureArt::shared().work();
    return t.layouts + t.images + p.cells + p.images;
}

// The stage painted at `scale`, with the text and picture caches emptied
// first; with `prepare`, after the movie's art was made on the worker, and
// `made` then counts what the paint made itself.
rt::Canvas firstPaint(const Screen& screen, double scale, bool prepare, std::uint64_t* made) {
    rt::Fonts::use(rt::fontSearchPath(FENNIMAR_CONTENT_DIR));
    rt::testing::Harness h;
    registerAllClasses(h.classes());
    const rt::Matrix base = rt::Matrix::scaling(scale, scale);
    auto preparer = std::make_shared<rt::ArtPreparer>();
    if (prepare) rt::prepareArtOfMovies(h.runtime(), preparer, [base] { return base; }, false);
    rt::Canvas canvas(static_cast<int>(std::lround(800 * scale)), static_cast<int>(std::lround(480 * scale)),
                      rt::Rgba{255, 255, 255, 255});
    if (!screen.show(h)) {
        ADD_FAILURE() << screen.name << " did not come up";
        return canvas;
    }
    preparer->finish();
    const std::uint64_t before = workDone();
    rt::DisplayRenderer().render(h.stage(), canvas, base);
    if (made) *made = workDone() - before;
    return canvas;
}

TEST(ArtPreparation, APreparedScreensFirstPaintMakesNothingAndDrawsTheSamePixels) {
    if (!rt::Fonts::shared().hasText() || !rt::Fonts::shared().hasPictures())
        GTEST_SKIP() << "DejaVu Sans and Noto Color Emoji (fonts-dejavu-core, fonts-noto-color-emoji) are needed";
    for (const double scale : {1.0, 1.5}) {
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::string(screen.name) + " at " + std::to_string(scale));
            std::uint64_t ownWork = 0, preparedWork = 0;
            const rt::Canvas own = firstPaint(screen, scale, false, &ownWork);
            const rt::Canvas prepared = firstPaint(screen, scale, true, &preparedWork);
            EXPECT_GT(ownWork, 0u) << "an unprepared first paint makes its texts and pictures";
            EXPECT_EQ(preparedWork, 2u * screen.textsOfCode) << "texts or pictures of the art made by the paint";
            ASSERT_EQ(own.width(), prepared.width());
            ASSERT_EQ(own.height(), prepared.height());
            EXPECT_TRUE(own.toStraightRgba() == prepared.toStraightRgba()) << "the pixels differ";
        }
    }
    rt::Fonts::use(rt::fontSearchPath({}));
}

}  // namespace
}  // namespace fennimar::app

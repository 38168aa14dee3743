// The window under SDL's offscreen driver: frames of the sample movie drawn
// into it, stretched over the whole window, and the system pointer.
#include "runtime/movie/MovieLoader.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/StagePainter.h"
#include "tests/support/Harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace rt::sdl {
namespace {

// Known points of the sample movie's first frame and their colours.
struct Probe {
    const char* what;
    // Stage coordinates, in the movie's own 800 x 480 space; the test scales them to each window's
    // size before reading a pixel.
    int x, y;
    // Packed as 0xRRGGBB, so the sky's 0x8ED6FF has red 8E, green D6 and blue FF.
    std::uint32_t rgb;
};
constexpr Probe kSampleProbes[] = {
    {"sky", 560, 200, 0x8ED6FF},        {"ground", 50, 450, 0x5AAE3C},
    {"house walls", 180, 330, 0xF4E1C1}, {"sun's disc", 700, 80, 0xFFE45C},
    {"play button", 625, 425, 0xFF8C42},
};

::testing::AssertionResult near(Rgba got, std::uint32_t rgb) {
    const Rgba want = Rgba::fromRgb(rgb);
    const int d = std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b);
    // The limit holds for the three channels together: 2 off in each passes, 7 off in one fails.
    // Alpha is not compared.
    if (d <= 6) return ::testing::AssertionSuccess();
    char buf[96];
    std::snprintf(buf, sizeof buf, "got #%02X%02X%02X, want #%06X", got.r, got.g, got.b, rgb);
    return ::testing::AssertionFailure() << buf;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No window on the screen of whoever runs the tests.
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string why;
        // SDL picks its video driver when video starts, so the variable has to be set before this
        // call.
        system_ = SdlSystem::start(true, &why);
        ASSERT_TRUE(system_) << why;
    }
    // Destroyed after the test body's locals, so each window is gone before the system it was
    // opened under.
    std::unique_ptr<SdlSystem> system_;
};

TEST_F(WindowTest, ShowsFramesOfTheSampleMovieStretchedOverTheWindow) {
    testing::Harness h;
    std::string why;
    ASSERT_TRUE(startDocument(h.runtime(), "sample", &why)) << why;
    StagePainter painter(h.runtime());
    // The stage's own size, then twice the width, then half the width with one and a half times
    // the height. The last two change the proportions, so a picture that kept its aspect ratio
    // would miss the probes.
    for (const auto& [width, height] : {std::pair{800, 480}, std::pair{1600, 480}, std::pair{400, 720}}) {
        auto window = SdlWindow::open("Fennimar", width, height, &why);
        ASSERT_TRUE(window) << why;
        EXPECT_EQ(window->size(), (Size{width, height}));
        // Frames run and each is shown.
        for (int i = 0; i < 3; ++i) {
            h.frames(1);
            // The frame is painted for the window's pixels, asked for anew each time, and not for
            // the size passed to open.
            const Size px = window->pixelSize();
            window->present(painter.paint(px.width, px.height));
        }
        const Canvas shown = window->readBack();
        ASSERT_EQ(shown.width(), width);
        ASSERT_EQ(shown.height(), height);
        // The house walls at 180, 330 are looked for at 90, 495 in the 400 x 720 window: 180 x 0.5
        // and 330 x 1.5.
        const double sx = width / 800.0, sy = height / 480.0;
        for (const auto& p : kSampleProbes)
            EXPECT_TRUE(near(shown.pixel(static_cast<int>(p.x * sx), static_cast<int>(p.y * sy)), p.rgb))
                << p.what << " in a " << width << " x " << height << " window";
    }
}

TEST_F(WindowTest, ThePointerIsShownOrHiddenAsTheRuntimeSays) {
    std::string why;
    auto window = SdlWindow::open("Fennimar", 800, 480, &why);
    ASSERT_TRUE(window) << why;
    window->setPointerShown(false);
    // SDL_QUERY reads the cursor's state without changing it. Hiding comes first because SDL
    // starts with the cursor shown, so both calls have to make a change.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    window->setPointerShown(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
}

TEST_F(WindowTest, FullScreenCoversTheDisplayAndGoesBackToTheWindowsSize) {
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    // Opened full screen, the window has never had its own size, yet it must come back to 640 x
    // 400 on the first switch.
    for (const bool fullAtOpen : {false, true}) {
        std::string why;
        auto window = SdlWindow::open("Fennimar", 640, 400, &why, fullAtOpen);
        ASSERT_TRUE(window) << why;
        // Empties the event queue, so that whatever a switch has queued is handled before the
        // state is read.
        auto pump = [] {
            SDL_Event e;
            while (SDL_PollEvent(&e) != 0) {
            }
        };
        pump();
        EXPECT_EQ(window->fullScreen(), fullAtOpen);
        // Two turns go there and back. The size is checked before each switch, so turn 1 checks
        // the result of turn 0's switch.
        for (int turn = 0; turn < 2; ++turn) {
            const bool full = window->fullScreen();
            const Size s = window->size();
            if (full)
                EXPECT_EQ(s, (Size{display.w, display.h})) << "full screen, turn " << turn;
            else
                EXPECT_EQ(s, (Size{640, 400})) << "the window's own size, turn " << turn;
            EXPECT_TRUE(window->setFullScreen(!full));
            pump();
            EXPECT_NE(window->fullScreen(), full);
        }
    }
}

// A plain TEST, as WindowTest's SetUp would ask for the offscreen driver by name and start a
// system of its own.
TEST(SdlSystem, RefusesAWindowlessDriverThatWasNotAskedFor) {
    // SDL falls back to its offscreen driver when there is no display; the
    // app must then say so instead of playing in a window nobody sees.
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied, because the pointer from getenv may not outlive the unsetenv that follows.
    const std::string saved = old ? old : "";
    ::unsetenv("SDL_VIDEODRIVER");
    // An environment variable outranks a hint of normal priority, so this works only once the
    // variable is unset.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");  // stands in for "nothing else works"
    std::string why;
    auto system = SdlSystem::start(true, &why);
    // The hint and the variable are put back before the checks, so later tests find them as they
    // were.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    if (old) ::setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    EXPECT_FALSE(system);
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
}

}  // namespace
}  // namespace rt::sdl

TEST(SdlWindow, TellsSoftwareOpenGlFromAGpu) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    // The Radeon's name holds "llvm 15.0.6" just as llvmpipe's does, so a match on "llvm" alone
    // would take a GPU for software. An empty name counts as not software.
    for (const Case& c : {Case{"llvmpipe (llvm 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"software rasterizer", true}, Case{"mesa dri swrast", true},
                          Case{"amd radeon rx 6600 (navi23, llvm 15.0.6, drm 3.49)", false},
                          Case{"mesa intel(r) uhd graphics 620 (kbl gt2)", false}, Case{"", false}}) {
        EXPECT_EQ(rt::sdl::softwareRasteriserName(c.glRenderer), c.software) << c.glRenderer;
    }
}

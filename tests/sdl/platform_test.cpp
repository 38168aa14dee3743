// The SDL URL opener's checks, the lifecycle and image files.
#include "runtime/display/Bitmap.h"
#include "runtime/sdl/ImageFiles.h"
#include "runtime/sdl/QuietStderr.h"
#include "runtime/sdl/SdlServices.h"
#include "runtime/sdl/SdlSystem.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <filesystem>
#include <optional>
#include <string>

namespace rt::sdl {
namespace {

// Checks the platform pieces around SDL: the filter on addresses meant for the browser, two scoped
// guards, the quit flag, and saving and loading images. The guards change state of the whole
// process, the environment and file descriptor 2, when they are built and undo it when destroyed,
// so the tests put them in inner blocks and look both during and after. The image tests start SDL
// without video for each test and work on real files in the temporary folder.
TEST(SdlUrlOpener, OnlyWebAddressesGoToTheBrowser) {
    struct Case {
        const char* url;
        bool web;
    };
    const Case cases[] = {
        {"https://example.org/", true},
        {"http://example.org/games?id=3", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"example.org", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isWebAddress(c.url), c.web) << c.url;
    // Refused before SDL is asked.
    SdlUrlOpener opener;
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
}

TEST(SessionBusLeftAlone, NamesAnUnreachableBusOnlyWhereNoneRunsAndPutsTheEnvironmentBack) {
    // Saved and put back: the test's own environment stays as it was.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        // The text is copied because a later setenv may invalidate the pointer getenv gave. An
        // unset variable is kept as nullopt, apart from one set to an empty text, so that restore
        // can unset it again.
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    const auto address = saved("DBUS_SESSION_BUS_ADDRESS"), runtimeDir = saved("XDG_RUNTIME_DIR");
    const auto dir = std::filesystem::temp_directory_path() / ("fennimar-bus-" + std::to_string(::getpid()));
    // The runtime folder is pointed at this empty one, so a bus really running on the machine is
    // not found at the usual place.
    std::filesystem::create_directories(dir);
    ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);

    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        const SessionBusLeftAlone none;
        const char* named = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_NE(named, nullptr) << "no bus runs: one that cannot be reached is named";
        EXPECT_STREQ(named, "disabled:");
    }
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "and taken back";

    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus", 1);
    {
        const SessionBusLeftAlone named;
        // An address that is already set is neither replaced during the guard's life nor removed
        // at its end.
        EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1/bus");
    }
    EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "unix:path=/run/user/1/bus");

    // A bus at the usual place, named nowhere: it is used.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const std::string bus = (dir / "bus").string();
    // sun_path is a short fixed array, and snprintf would cut a longer path. The temporary
    // folder's path must be short enough for the socket to land at dir / "bus".
    std::snprintf(where.sun_path, sizeof where.sun_path, "%s", bus.c_str());
    // bind creates the socket's file, and nothing listens on it. busRunning must therefore be
    // satisfied without a connection that succeeds.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where), 0);
    EXPECT_TRUE(SessionBusLeftAlone::busRunning());
    {
        const SessionBusLeftAlone atItsPlace;
        EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
    }
    ::close(fd);
    // Closing the descriptor leaves the socket's file behind, so it goes with the folder.
    std::filesystem::remove_all(dir);
    restore("DBUS_SESSION_BUS_ADDRESS", address);
    restore("XDG_RUNTIME_DIR", runtimeDir);
}

TEST(QuietStderr, SilencesTheDriversWhileItLivesAndNoLonger) {
    ::testing::internal::CaptureStderr();
    {
        const QuietStderr quiet;
        // One line goes through the C stream and the next straight to descriptor 2, so silencing
        // the stream alone would not be enough.
        std::fputs("ALSA lib pcm.c: Unknown PCM default\n", stderr);
        (void)::write(2, "raw\n", 4);
    }
    // The capture had already redirected descriptor 2, so the guard must put back what it found
    // there for this line to arrive.
    std::fputs("fennimar: playing without sound\n", stderr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "fennimar: playing without sound\n");
}

TEST(SdlLifecycle, QuitAsksTheLoopToEnd) {
    SdlLifecycle lifecycle;
    EXPECT_FALSE(lifecycle.quitRequested());
    lifecycle.quit();
    EXPECT_TRUE(lifecycle.quitRequested());
}

class ImageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        system_ = SdlSystem::start(false, &why);
        // A fatal failure in SetUp keeps the test body from running without SDL.
        ASSERT_TRUE(system_) << why;
    }
    std::unique_ptr<SdlSystem> system_;
};

TEST_F(ImageFileTest, PngFilesRoundTrip) {
    // The two marked pixels are opposite corners, so swapped or mirrored rows and columns would
    // show.
    Canvas c(3, 2, Rgba{255, 255, 255, 255});
    c.setPixel(0, 0, Rgba{255, 0, 0, 255});
    c.setPixel(2, 1, Rgba{0, 0, 255, 128});
    const auto file = std::filesystem::temp_directory_path() / "fennimar-roundtrip.png";
    std::string why;
    ASSERT_TRUE(savePng(c, file, &why)) << why;
    const auto back = loadImageFile(file, &why);
    std::filesystem::remove(file);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->width(), 3);
    ASSERT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixel(0, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(back->pixel(1, 0), (Rgba{255, 255, 255, 255}));
    const Rgba half = back->pixel(2, 1);
    // Alpha must come back exactly, while the half-transparent colour may be off by 2.
    EXPECT_EQ(half.a, 128);
    EXPECT_NEAR(half.b, 255, 2);

    EXPECT_FALSE(loadImageFile("/nonexistent.png", &why));
    EXPECT_FALSE(why.empty());
    // A canvas without pixels is refused, and so is a folder that does not exist: savePng does not
    // create it.
    EXPECT_FALSE(savePng(Canvas(), file, &why));
    EXPECT_FALSE(savePng(c, "/nonexistent-folder/x.png", &why));
}

TEST_F(ImageFileTest, ImagePlacementsAreReadFromTheContentFolderAndScaled) {
    const auto content = std::filesystem::temp_directory_path() / "fennimar-image-reader";
    std::filesystem::create_directories(content / "images");
    Canvas two(2, 1, Rgba{255, 0, 0, 255});
    two.setPixel(1, 0, Rgba{0, 0, 255, 255});
    std::string why;
    ASSERT_TRUE(savePng(two, content / "images" / "two.png", &why)) << why;
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "secret.png");
    // A real, readable image just outside the content folder, so the refusal of "../secret.png"
    // below is due to its path and not to a missing file.
    ASSERT_TRUE(savePng(two, std::filesystem::temp_directory_path() / "secret.png", &why)) << why;

    const auto read = imageReaderFor(content);
    // From 2 by 1 to 8 by 4, each source pixel covers about 4 by 4. The checks read two opposite
    // corners, away from the seam where the colours might blend.
    const auto scaled = read("images/two.png", 8, 4);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width(), 8);
    EXPECT_EQ(scaled->height(), 4);
    EXPECT_EQ(scaled->pixel(0, 0), 0xFF0000FFu);  // 0xRRGGBBAA
    EXPECT_EQ(scaled->pixel(7, 3), 0x0000FFFFu);
    // Each instance gets its own pixels.
    EXPECT_NE(read("images/two.png", 8, 4), scaled);
    EXPECT_FALSE(read("images/none.png", 8, 4));
    EXPECT_FALSE(read("../secret.png", 8, 4));
    EXPECT_FALSE(read("/tmp/secret.png", 8, 4));
    // A width of 0 gives no image even though the file is good.
    EXPECT_FALSE(read("images/two.png", 0, 4));
    std::filesystem::remove_all(content);
    std::filesystem::remove(std::filesystem::temp_directory_path() / "secret.png");
}

}  // namespace
}  // namespace rt::sdl

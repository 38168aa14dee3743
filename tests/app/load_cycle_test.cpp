// Both games picked and left a thousand times each in the real app: every
// document is freed, and the memory in use stays flat.
#include "app/Registry.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/services/TracedServices.h"
#include "shell/SWCClass.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer's allocator: what malloc does not count under it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace fennimar::app {
namespace {

std::size_t bytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

TEST(LoadCycle, BothGamesLoadAndUnloadAThousandTimesWithFlatMemory) {
    rt::testing::Harness h;
    // As the app runs: nothing keeps the trace or the stand-ins' records.
    h.runtime().trace().setKeeping(false);
    rt::installTracedServices(h.runtime());
    rt::stopRecordingCalls(h.runtime());
    registerAllClasses(h.classes());
    std::string error;
    auto shell = std::dynamic_pointer_cast<SWCClass>(rt::startDocument(h.runtime(), "shell.json", &error));
    ASSERT_TRUE(shell) << error;
    for (int i = 0; i < 400 && !h.find("start2"); ++i) h.frames(1);
    ASSERT_TRUE(h.tap("start2"));
    h.frames(1);

    constexpr int kCycles = 1000;
    constexpr int kWarmUp = 20;
    std::size_t warm = 0;
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        for (const char* game : {"Brisvane", "Kelvarn"}) {
            SCOPED_TRACE(std::string(game) + ", cycle " + std::to_string(cycle));
            ASSERT_TRUE(h.tap(game));
            h.frames(1);
            std::weak_ptr<rt::DisplayObject> document = shell->loadedObject();
            ASSERT_FALSE(document.expired());
            ASSERT_TRUE(h.tap("btn_back"));
            h.frames(1);
            ASSERT_FALSE(shell->loadedObject());
            ASSERT_TRUE(document.expired()) << "the game's document outlived its unloading";
        }
        if (cycle == kWarmUp) warm = bytesInUse();
    }
    const std::size_t after = bytesInUse();
    const double perCycle = (static_cast<double>(after) - static_cast<double>(warm)) / (kCycles - kWarmUp);
    EXPECT_LT(perCycle, 64.0) << "bytes in use grew from " << warm << " to " << after << " over "
                              << (kCycles - kWarmUp) << " cycles of both games";
}

}  // namespace
}  // namespace fennimar::app

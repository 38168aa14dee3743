#pragma once

#include "runtime/core/Runtime.h"
#include "runtime/display/MovieClip.h"
#include "runtime/services/HeadlessServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace rt::testing {

struct HarnessOptions {
    std::filesystem::path contentDir = FENNIMAR_CONTENT_DIR;
    std::uint64_t seed = 1;
};

// A headless, strict runtime for a test: load movies, run frames, press and
// tap, and read what the services were asked to do. A test that leaves
// strict-mode diagnostics behind fails.
class Harness {
public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& runtime() { return runtime_; }
    Stage& stage() { return runtime_.stage(); }
    ClassSpace& classes() { return runtime_.classes(); }

    // Loads a movie file of the content folder at once; fails the test on error.
    void loadMovie(const std::string& name);
    void frames(int n) { runtime_.runFrames(n); }

    void move(double x, double y) { runtime_.pointerMove(x, y); }
    void press(double x, double y) { runtime_.pointerPress(x, y); }
    void release(double x, double y) { runtime_.pointerRelease(x, y); }
    void click(double x, double y);
    // Press and release on the first visible object of that name that a press
    // reaches; a failure (and false) when there is none.
    bool tap(const std::string& name);
    bool pressOn(const std::string& name);

    // The first visible object of that name on the stage, or null.
    std::shared_ptr<DisplayObject> find(const std::string& name);
    template <class T>
    std::shared_ptr<T> findAs(const std::string& name) {
        return std::dynamic_pointer_cast<T>(find(name));
    }

    HeadlessSoundMixer& sound();
    RecordingUrlOpener& urls();
    ScriptedDialog& dialog();
    RecordingAnalytics& analytics();
    ManualConnectivity& connectivity();
    RecordingLifecycle& lifecycle();
    FixedDevice& device();

    // Drops recorded diagnostics a test provoked on purpose.
    void expectDiagnostics(int count);

private:
    Runtime runtime_;
};

}  // namespace rt::testing

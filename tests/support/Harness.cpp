/*
 * Wraps a strict runtime with headless services for a test. Names are turned into objects or
 * points on the stage, and taps then go through the same press and release as plain clicks. The
 * service accessors give the test the concrete fakes, so it can set them up and read their
 * records. Diagnostics gather during the whole test and are checked at the end.
 */
#include "tests/support/Harness.h"

#include "runtime/services/TracedServices.h"

#include "runtime/input/Locate.h"
#include "runtime/movie/MovieLoader.h"

namespace rt::testing {

Harness::Harness(HarnessOptions options)
    : runtime_(RuntimeOptions{.strict = true, .seed = options.seed, .contentDir = std::move(options.contentDir)}) {}

// The body runs before the runtime member is destroyed, so its diagnostics can still be read here.
Harness::~Harness() {
    EXPECT_TRUE(runtime_.diagnostics().empty()) << "strict-mode diagnostics:\n" << runtime_.diagnostics().summary();
}

void Harness::loadMovie(const std::string& name) {
    auto error = runtime_.loader().loadNow(name);
    ASSERT_FALSE(error.has_value()) << *error;
}

void Harness::click(double x, double y) {
    press(x, y);
    release(x, y);
}

// Recording a failure does not stop a test, so the result is also returned for the caller to
// assert on.
bool Harness::tap(const std::string& name) {
    auto target = findTapTarget(runtime_, name);
    if (!target) {
        ADD_FAILURE() << "no visible \"" << name << "\" that a press reaches";
        return false;
    }
    click(target->point.x, target->point.y);
    return true;
}

// Leaves the pointer down; the test has to release it itself.
bool Harness::pressOn(const std::string& name) {
    auto target = findTapTarget(runtime_, name);
    if (!target) {
        ADD_FAILURE() << "no visible \"" << name << "\" that a press reaches";
        return false;
    }
    press(target->point.x, target->point.y);
    return true;
}

// Unlike tap(), this does not ask whether a press would reach the object.
std::shared_ptr<DisplayObject> Harness::find(const std::string& name) {
    auto all = findVisibleByName(stage(), name);
    return all.empty() ? nullptr : all.front();
}

// The tracing wrapper is taken off before the cast. A service of another type would make the
// reference cast throw.
HeadlessSoundMixer& Harness::sound() { return dynamic_cast<HeadlessSoundMixer&>(untraced(*runtime_.services().sound)); }
RecordingUrlOpener& Harness::urls() { return dynamic_cast<RecordingUrlOpener&>(untraced(*runtime_.services().urls)); }
ScriptedDialog& Harness::dialog() { return dynamic_cast<ScriptedDialog&>(untraced(*runtime_.services().dialog)); }
RecordingAnalytics& Harness::analytics() { return dynamic_cast<RecordingAnalytics&>(untraced(*runtime_.services().analytics)); }
ManualConnectivity& Harness::connectivity() {
    return dynamic_cast<ManualConnectivity&>(*runtime_.services().connectivity);
}
RecordingLifecycle& Harness::lifecycle() { return dynamic_cast<RecordingLifecycle&>(untraced(*runtime_.services().lifecycle)); }
FixedDevice& Harness::device() { return dynamic_cast<FixedDevice&>(*runtime_.services().device); }

void Harness::expectDiagnostics(int count) {
    EXPECT_EQ(static_cast<int>(runtime_.diagnostics().messages().size()), count) << runtime_.diagnostics().summary();
    // Clearing them keeps the destructor's check from failing on the same messages.
    runtime_.diagnostics().clear();
}

}  // namespace rt::testing

// One frame of the sample movie drawn at 800 x 480 in software (the stage
// painter: the display renderer with Pango text and emoji pictures), the same shown in an
// offscreen SDL window, and the headless frame cycle without drawing.
#include "runtime/core/Runtime.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/StagePainter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path kContent = std::filesystem::path(__FILE__).parent_path().parent_path() / "content";

struct Sample {
    rt::Runtime runtime{rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = kContent}};
    bool ok = false;
    std::string why;
    Sample() { ok = rt::startDocument(runtime, "sample", &why) != nullptr; }
};

void BM_RenderSampleFrame(benchmark::State& state) {
    std::string why;
    auto system = rt::sdl::SdlSystem::start(false, &why);
    Sample sample;
    if (!system || !sample.ok) {
        state.SkipWithError((why + sample.why).c_str());
        return;
    }
    rt::sdl::StagePainter painter(sample.runtime);
    painter.setRepaintChanges(false);  // the same frame, drawn whole every time
    sample.runtime.runFrames(10);
    for (auto _ : state) {
        const rt::Canvas& c = painter.paint(800, 480);
        benchmark::DoNotOptimize(c.data());
    }
}
BENCHMARK(BM_RenderSampleFrame)->Unit(benchmark::kMillisecond);

void BM_ShowSampleFrameInAWindow(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string why;
    auto system = rt::sdl::SdlSystem::start(true, &why);
    Sample sample;
    std::unique_ptr<rt::sdl::SdlWindow> window;
    if (system) window = rt::sdl::SdlWindow::open("bench", 800, 480, &why);
    if (!window || !sample.ok) {
        state.SkipWithError((why + sample.why).c_str());
        return;
    }
    rt::sdl::StagePainter painter(sample.runtime);
    for (auto _ : state) {
        sample.runtime.runFrame();
        window->present(painter.paint(800, 480));
    }
}
BENCHMARK(BM_ShowSampleFrameInAWindow)->Unit(benchmark::kMillisecond);

void BM_HeadlessSampleFrame(benchmark::State& state) {
    Sample sample;
    if (!sample.ok) {
        state.SkipWithError(sample.why.c_str());
        return;
    }
    for (auto _ : state) sample.runtime.runFrame();
}
BENCHMARK(BM_HeadlessSampleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

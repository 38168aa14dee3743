// The texts and pictures of a screen, made when it is first painted or ahead
// on the worker (ArtPreparer) when its movie loads.
//
// Each measure is taken in a fresh process (forked for it), as the app meets
// the fonts: fontconfig, Pango's and Cairo's caches all cold.
//
// BM_FirstPaint: the first whole 800 x 480 paint of a fresh screen (the
// intro, a game's welcome screen, a level's first frame), without and with
// the movie's art prepared first.
// BM_ScreenWalk: the longest displayed frame (input, frame and paint) after
// the first, over a walk from the intro through the picker to a gardening
// level in play, as the window paints it, without and with preparation; the
// frame that loads the game's movie on its own as well.
// BM_StartUp: from a fresh process's start to the intro's first frame shown
// in an 800 x 480 window (SDL's offscreen driver unless SDL_VIDEODRIVER names
// another, x11 under a virtual display, say): with the fonts built on the frame thread when the
// first text needs them, or as the app does, on a worker from the start and
// with the movie's art prepared on another.
// BM_MovieArt: listing a game movie's art on the frame thread at its load,
// and making the art of its first frames, or all of it, on the worker.
#include "app/InputDriver.h"
#include "app/InputScript.h"
#include "app/Registry.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/movie/MovieArt.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/StagePainter.h"
#include "runtime/text/ArtPreparer.h"
#include "runtime/text/FontFiles.h"
#include "runtime/text/Fonts.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr const char* kContent = FENNIMAR_BENCH_CONTENT_DIR;
using Clock = std::chrono::steady_clock;
using Figures = std::array<double, 2>;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// What `measure` gives in a child process; negative figures when it failed.
Figures inFreshProcess(const std::function<Figures()>& measure) {
    Figures out{-1, -1};
    int fds[2];
    if (::pipe(fds) != 0) return out;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const Figures f = measure();
        const bool sent = ::write(fds[1], f.data(), sizeof f) == static_cast<ssize_t>(sizeof f);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    if (child > 0) {
        if (::read(fds[0], out.data(), sizeof out) != static_cast<ssize_t>(sizeof out)) out = {-1, -1};
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    ::close(fds[0]);
    return out;
}

// Runs `measure` once an iteration in a fresh process, its first figure as
// the iteration's time; the second, when given, as the counter `second`.
void freshRuns(benchmark::State& state, const std::function<Figures()>& measure, const char* second = nullptr) {
    double total = 0, most = 0;
    for (auto _ : state) {
        const Figures f = inFreshProcess(measure);
        if (f[0] < 0) {
            state.SkipWithError("the measure failed");
            return;
        }
        state.SetIterationTime(f[0] / 1000);
        total += f[1];
        most = std::max(most, f[0]);
    }
    state.counters["most_ms"] = most;
    if (second) state.counters[second] = total / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}

struct App {
    rt::Runtime runtime{rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = kContent}};
    std::shared_ptr<rt::ArtPreparer> preparer;

    explicit App(bool prepare) {
        rt::Fonts::use(rt::fontSearchPath(kContent));
        fennimar::app::registerAllClasses(runtime.classes());
        if (!prepare) return;
        preparer = std::make_shared<rt::ArtPreparer>();
        rt::prepareArtOfMovies(runtime, preparer, [] { return rt::Matrix{}; }, true);
    }
};

// 0: the intro's first frame; 1: the gardening game's welcome screen;
// 2: gardening level 1 on its first frame.
bool showScreen(App& app, int screen) {
    std::string why;
    if (screen == 0) return rt::startDocument(app.runtime, "shell", &why) != nullptr;
    auto doc = std::dynamic_pointer_cast<fennimar::Kelvarn>(rt::startDocument(app.runtime, "Kelvarn", &why));
    if (!doc) return false;
    if (app.preparer) app.preparer->finish();
    doc->Main();
    if (screen == 2) {
        fennimar::Kelvarn::currentLevel = 1;
        doc->createTutorial();
        doc->startGame();
    }
    app.runtime.flush();
    return true;
}

void BM_FirstPaint(benchmark::State& state) {
    const int screen = static_cast<int>(state.range(0));
    const bool prepared = state.range(1) != 0;
    freshRuns(state, [&]() -> Figures {
        App app(prepared);
        if (!showScreen(app, screen)) return {-1, -1};
        if (app.preparer) app.preparer->finish();
        rt::sdl::StagePainter painter(app.runtime);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(painter.paint(800, 480).data());
        return {msSince(start), 0};
    });
}
BENCHMARK(BM_FirstPaint)
    ->ArgNames({"screen", "prepared"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

constexpr const char* kWalk = R"(waitfor start2 400
tap start2
tap Kelvarn
waitfor BtnPlay 100000
tap BtnPlay
waitfor btnStart 5000
wait 1
tap btnStart
wait 50
)";

void BM_ScreenWalk(benchmark::State& state) {
    const bool prepared = state.range(0) != 0;
    freshRuns(
        state,
        [&]() -> Figures {
            App app(prepared);
            std::string why;
            auto parsed = fennimar::app::parseInputScript(kWalk, "walk");
            if (!parsed.script || !rt::startDocument(app.runtime, "shell", &why)) return {-1, -1};
            fennimar::app::InputDriver input(app.runtime);
            app.runtime.post([&input] { input.focusChanged(true); });
            fennimar::app::ScriptRunner script(std::move(*parsed.script), input);
            rt::sdl::StagePainter painter(app.runtime);
            double longest = 0, loading = 0;
            for (int frame = 0;; ++frame) {
                const rt::Movie* before = app.runtime.loader().lastMovie();
                const auto start = Clock::now();
                const auto step = script.beforeFrame();
                if (step == fennimar::app::ScriptRunner::Step::Failed) {
                    std::fprintf(stderr, "%s\n", script.error().c_str());
                    return {-1, -1};
                }
                if (step == fennimar::app::ScriptRunner::Step::Done) break;
                app.runtime.runFrame();
                benchmark::DoNotOptimize(painter.paint(800, 480).data());
                const double ms = msSince(start);
                if (app.runtime.loader().lastMovie() != before) loading = ms;  // the frame that read the movie
                else if (frame > 0) longest = std::max(longest, ms);
            }
            return {longest, loading};
        },
        "load_frame_ms");
}
BENCHMARK(BM_ScreenWalk)
    ->ArgName("prepared")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_StartUp(benchmark::State& state) {
    const bool early = state.range(0) != 0;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    freshRuns(state, [&]() -> Figures {
        const auto start = Clock::now();
        if (early) rt::Fonts::start(rt::fontSearchPath(kContent));
        std::string why;
        auto system = rt::sdl::SdlSystem::start(true, &why);
        auto window = system ? rt::sdl::SdlWindow::open("bench", 800, 480, &why) : nullptr;
        if (!window) return {-1, -1};
        rt::Runtime runtime{rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = kContent}};
        if (!early) rt::Fonts::use(rt::fontSearchPath(kContent));
        fennimar::app::registerAllClasses(runtime.classes());
        if (early) rt::prepareArtOfMovies(runtime, std::make_shared<rt::ArtPreparer>(), [] { return rt::Matrix{}; }, false);
        if (!rt::startDocument(runtime, "shell", &why)) return {-1, -1};
        runtime.runFrame();
        rt::sdl::StagePainter painter(runtime);
        window->present(painter.paint(800, 480));
        return {msSince(start), 0};
    });
}
BENCHMARK(BM_StartUp)->ArgName("asTheApp")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Argument 0: listing the gardening movie's art; 1: making its first
// frames' art on the worker; 2: making all of it.
void BM_MovieArt(benchmark::State& state) {
    const int what = static_cast<int>(state.range(0));
    freshRuns(
        state,
        [&]() -> Figures {
            App app(false);
            if (app.runtime.loader().loadNow("Kelvarn")) return {-1, -1};
            const rt::Movie& movie = *app.runtime.loader().lastMovie();
            auto start = Clock::now();
            rt::MovieArt art = rt::artOf(movie, app.runtime.classes(), rt::Matrix{},
                                         what == 1 ? rt::ArtReach::FirstFrames : rt::ArtReach::EveryKeyframe);
            const double listed = msSince(start);
            const auto items = static_cast<double>(art.items.size());
            if (what == 0) return {listed, items};
            rt::ArtPreparer preparer;
            start = Clock::now();
            preparer.prepare(std::move(art.items)).wait();
            return {msSince(start), items};
        },
        "items");
}
BENCHMARK(BM_MovieArt)->ArgName("what")->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();

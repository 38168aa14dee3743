// The app's window at the sizes of a child's devices, in process, under
// SDL's offscreen driver (a window whose pixels stay in memory):
//
// BM_WholeRepaint/<W>x<H>: a whole repaint as a new screen costs it, the
// stage (gardening level 2 in play) painted all over and presented all
// over as the app shows it, on the frame thread.
//
// BM_WindowedWalk/<W>x<H>: the end-to-end walk (tests/e2e/playthrough.txt,
// seed 1) in a window of that size as the app plays it (the fonts started
// on a worker, each movie's first frames' art made ahead, sound on SDL's
// dummy driver), in a fresh process: the frame thread's CPU time and the
// wall time of its longest displayed frame after the first, and of the
// frame that reads each game's movie. Frames run back to back, except
// while a movie loads, when they keep the app's pace (25 a second) so that
// the script's waits see the frames they see in the app.
#include "LevelScript.h"

#include "app/InputDriver.h"
#include "app/InputScript.h"
#include "app/Registry.h"
#include "frame/kelvarn/Kelvarn.h"
#include "runtime/core/Runtime.h"
#include "runtime/movie/MovieArt.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/sdl/SdlSoundMixer.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/StageMapping.h"
#include "runtime/sdl/StagePainter.h"
#include "runtime/text/ArtPreparer.h"
#include "runtime/text/FontFiles.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/PictureArt.h"
#include "runtime/text/Typesetter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>

namespace {

constexpr const char* kContent = FENNIMAR_BENCH_CONTENT_DIR;

struct Size {
    int width, height;
};

// Gardening level 2 on the stage of a fresh runtime, some frames in.
struct Level {
    rt::Runtime runtime{rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = kContent}};
    std::shared_ptr<fennimar::Kelvarn> doc;

    Level() {
        fennimar::app::registerAllClasses(runtime.classes());
        std::string why;
        doc = std::dynamic_pointer_cast<fennimar::Kelvarn>(rt::startDocument(runtime, "Kelvarn", &why));
        if (!doc) return;
        doc->Main();
        fennimar::Kelvarn::currentLevel = 2;
        doc->createTutorial();
        doc->startGame();
        runtime.flush();
        runtime.runFrames(60);
    }
};

// One whole repaint; a function of its own, so that callgrind can count
// its instructions (docs/performance.md).
[[gnu::noinline]] void wholeRepaint(rt::sdl::StagePainter& painter, rt::sdl::SdlWindow& window) {
    painter.show(window);
}

void BM_WholeRepaint(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const Size size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    std::string why;
    auto system = rt::sdl::SdlSystem::start(true, &why);
    auto window = system ? rt::sdl::SdlWindow::open("bench", size.width, size.height, &why) : nullptr;
    Level level;
    if (!window || !level.doc) {
        state.SkipWithError(("no window or no level: " + why).c_str());
        return;
    }
    rt::sdl::StagePainter painter(level.runtime);
    painter.setRepaintChanges(false);
    painter.show(*window);  // the text and pictures made once
    for (auto _ : state) wholeRepaint(painter, *window);
    state.counters["Mpixel/s"] = benchmark::Counter(static_cast<double>(size.width) * size.height * 1e-6 *
                                                        static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRepaint)
    ->ArgNames({"w", "h"})
    ->Args({800, 480})
    ->Args({1920, 1080})
    ->Args({2560, 1600})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

// The figures of a walk, as a fresh process sends them.
enum Figure : std::size_t {
    kLongestCpu, kLongestWall, kBrisvaneCpu, kBrisvaneWall, kKelvarnCpu, kKelvarnWall, kFrames,
    // The text and picture caches (MiB): most held at any frame, and at the
    // end what they hold and what the last render drew of it.
    kTextMost, kPictureMost, kTextEnd, kTextOpen, kTextShown, kPictureEnd, kPictureOpen, kPictureShown, kFigures
};
using Figures = std::array<double, kFigures>;

// What `measure` gives in a child process; nothing when it failed.
std::optional<Figures> inFreshProcess(const std::function<std::optional<Figures>()>& measure) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        const std::optional<Figures> f = measure();
        const bool sent = f && ::write(fds[1], f->data(), sizeof *f) == static_cast<ssize_t>(sizeof *f);
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    Figures out{};
    bool got = false;
    if (child > 0) {
        got = ::read(fds[0], out.data(), sizeof out) == static_cast<ssize_t>(sizeof out);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    ::close(fds[0]);
    return got ? std::optional<Figures>(out) : std::nullopt;
}

double threadCpuMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// As the end-to-end benchmark's run is cut (--frames 20000).
constexpr std::uint64_t kMostFrames = 20000;

double mib(std::size_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

// Plays the script in a window of that size as the app does, for at most `most` frames.
std::optional<Figures> play(Size size, const std::string& scriptFile, std::uint64_t most) {
    using Clock = std::chrono::steady_clock;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::Fonts::start(rt::fontSearchPath(kContent));
    std::string why;
    auto system = rt::sdl::SdlSystem::start(true, &why);
    auto parsed = fennimar::app::readInputScript(scriptFile);
    if (!system || !parsed.script) {
        std::fprintf(stderr, "%s%s\n", why.c_str(), parsed.error.c_str());
        return std::nullopt;
    }
    rt::Runtime runtime{rt::RuntimeOptions{.strict = false, .seed = 1, .contentDir = kContent}};
    runtime.services().sound = rt::sdl::SdlSoundMixer::start(runtime.classes(), kContent, [](const std::string&) {});
    runtime.loader().setWaitForReads(false);
    fennimar::app::registerAllClasses(runtime.classes());
    std::unique_ptr<rt::sdl::SdlWindow> window;
    rt::prepareArtOfMovies(
        runtime, std::make_shared<rt::ArtPreparer>(),
        [&runtime, &window, size] {
            const auto px = window ? window->pixelSize() : rt::sdl::Size{size.width, size.height};
            const rt::sdl::StageMapping mapping{static_cast<double>(px.width), static_cast<double>(px.height),
                                                runtime.stage().stageWidth(), runtime.stage().stageHeight()};
            return mapping.stageToPixels(px.width, px.height);
        },
        true);
    if (!rt::startDocument(runtime, "shell", &why)) return std::nullopt;
    window = rt::sdl::SdlWindow::open("bench", size.width, size.height, &why);
    if (!window) return std::nullopt;
    fennimar::app::InputDriver input(runtime);
    runtime.post([&input] { input.focusChanged(true); });
    fennimar::app::ScriptRunner script(std::move(*parsed.script), input);
    rt::sdl::StagePainter painter(runtime);

    Figures f{};
    const auto pace = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(runtime.frameSeconds()));
    for (std::uint64_t frame = 0;; ++frame) {
        // The walk ends as the app's does: with the quit question answered.
        if (runtime.services().lifecycle->quitRequested()) break;
        if (frame == most) break;
        const rt::Movie* before = runtime.loader().lastMovie();
        const bool loading = runtime.loader().loading();
        const auto start = Clock::now();
        const double cpu = threadCpuMs();
        const auto step = script.beforeFrame();
        if (step == fennimar::app::ScriptRunner::Step::Failed) {
            std::fprintf(stderr, "%s\n", script.error().c_str());
            return std::nullopt;
        }
        if (step == fennimar::app::ScriptRunner::Step::Done) break;
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        runtime.runFrame();
        painter.show(*window);
        const double cpuMs = threadCpuMs() - cpu;
        const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (const rt::Movie* read = runtime.loader().lastMovie(); read != before && read) {
            const bool tomato = read->path.find("Brisvane") != std::string::npos;
            f[tomato ? kBrisvaneCpu : kKelvarnCpu] = cpuMs;
            f[tomato ? kBrisvaneWall : kKelvarnWall] = wallMs;
        }
        if (frame > 0) {
            f[kLongestCpu] = std::max(f[kLongestCpu], cpuMs);
            f[kLongestWall] = std::max(f[kLongestWall], wallMs);
        }
        f[kFrames] = static_cast<double>(frame + 1);
        f[kTextMost] = std::max(f[kTextMost], mib(rt::Typesetter::shared().imageStats().bytes));
        f[kPictureMost] = std::max(f[kPictureMost], mib(rt::PictureArt::shared().imageStats().bytes));
        if (loading || runtime.loader().loading()) std::this_thread::sleep_until(start + pace);
    }
    const auto text = rt::Typesetter::shared().imageStats(), pictures = rt::PictureArt::shared().imageStats();
    f[kTextEnd] = mib(text.bytes);
    f[kTextOpen] = mib(text.openBytes);
    f[kTextShown] = mib(text.drawnBytes);
    f[kPictureEnd] = mib(pictures.bytes);
    f[kPictureOpen] = mib(pictures.openBytes);
    f[kPictureShown] = mib(pictures.drawnBytes);
    return f;
}

// The counters the benchmarks report, by figure.
struct Counter {
    const char* name;
    Figure figure;
};
constexpr Counter kFrameCounters[] = {
    {"longest_cpu_ms", kLongestCpu},           {"longest_wall_ms", kLongestWall},
    {"tomato_read_cpu_ms", kBrisvaneCpu},      {"tomato_read_wall_ms", kBrisvaneWall},
    {"garden_read_cpu_ms", kKelvarnCpu},       {"garden_read_wall_ms", kKelvarnWall},
    {"frames", kFrames}};
constexpr Counter kArtCounters[] = {
    {"text_most_MiB", kTextMost},       {"pictures_most_MiB", kPictureMost}, {"text_end_MiB", kTextEnd},
    {"text_open_MiB", kTextOpen},       {"text_shown_MiB", kTextShown},      {"pictures_end_MiB", kPictureEnd},
    {"pictures_open_MiB", kPictureOpen}, {"pictures_shown_MiB", kPictureShown}};

void report(benchmark::State& state, std::span<const Counter> counters, const Figures& f) {
    for (const Counter& c : counters) state.counters[c.name] = f[c.figure];
}

// Plays `script` in a fresh process at the benchmark's window size; the
// figures, or nothing (and the benchmark skipped) when the play failed.
std::optional<Figures> playFresh(benchmark::State& state, const std::string& script, std::uint64_t most) {
    const Size size{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    auto f = inFreshProcess([&] { return play(size, script, most); });
    if (!f) state.SkipWithError("the play failed");
    return f;
}

// The sizes of a child's devices the walk and the art are measured at.
void childSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({800, 480})->Args({1920, 1080})->Args({2560, 1600})->UseManualTime();
}

void BM_WindowedWalk(benchmark::State& state) {
    Figures most{};
    for (auto _ : state) {
        const auto f = playFresh(state, FENNIMAR_BENCH_WALK_SCRIPT, kMostFrames);
        if (!f) return;
        state.SetIterationTime((*f)[kLongestWall] / 1000);
        for (std::size_t i = 0; i < kFigures; ++i) most[i] = std::max(most[i], (*f)[i]);
    }
    report(state, kFrameCounters, most);
    report(state, kArtCounters, most);
}
BENCHMARK(BM_WindowedWalk)->Apply(childSizes)->Unit(benchmark::kMillisecond)->Iterations(3);

// The caches' own figures with gardening level 1 in play (the level script
// of bench_memory, 300 frames).
void BM_LevelArt(benchmark::State& state) {
    for (auto _ : state) {
        const auto f = playFresh(state, bench::levelScript().string(), 300);
        if (!f) return;
        state.SetIterationTime(1);
        report(state, kArtCounters, *f);
    }
}
BENCHMARK(BM_LevelArt)->Apply(childSizes)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();

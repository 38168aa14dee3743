#include "app/App.h"

#include "app/Content.h"
#include "app/EndSignals.h"
#include "app/InputDriver.h"
#include "app/InputScript.h"
#include "app/Registry.h"
#include "runtime/core/FileWrite.h"
#include "runtime/core/FreedMemory.h"
#include "runtime/core/Printable.h"
#include "runtime/core/Runtime.h"
#include "runtime/modal/ModalQuestions.h"
#include "runtime/modal/OverlayDialog.h"
#include "runtime/modal/QuestionPainter.h"
#include "runtime/modal/UrlGate.h"
#include "runtime/movie/MovieArt.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/sdl/ImageFiles.h"
#include "runtime/sdl/InputRouter.h"
#include "runtime/sdl/SdlServices.h"
#include "runtime/sdl/SdlSoundMixer.h"
#include "runtime/sdl/SdlSystem.h"
#include "runtime/sdl/SdlWindow.h"
#include "runtime/sdl/StageMapping.h"
#include "runtime/sdl/StagePainter.h"
#include "runtime/services/TracedServices.h"
#include "runtime/services/TracedText.h"
#include "runtime/text/Fonts.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <limits>
#include <ostream>
#include <random>
#include <sstream>

namespace fennimar::app {

namespace {

constexpr const char* kAppName = "Fennimar";
constexpr int kStageWidth = 800;
constexpr int kStageHeight = 480;
// What the no-display message tells a user.
constexpr const char* kGetAWindow =
    "  To play in a window, start it where there is a display (a desktop session), or under a virtual\n"
    "  one: xvfb-run -a ./run.sh (xvfb-run is in Debian's package xvfb)\n"
    "  --headless runs the app with no window and no sound, for scripts and tests: give it\n"
    "  --input FILE (a script of taps) or --frames N (see --help).\n";
// The most frames a windowed run catches up in one go after a stall.
constexpr int kMaxCatchUpFrames = 4;

// Joins two draws of std::random_device, the first in the upper half. The cast comes before the
// shift because shifting a 32-bit value by 32 is undefined.
std::uint64_t seedFromClock() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

// Screenshots waiting for their frame: the stage, and the question up over it.
class Screenshots {
public:
    Screenshots(std::vector<Screenshot> wanted, rt::sdl::StagePainter& painter, const rt::ModalQuestions& questions,
                rt::Runtime& runtime)
        : wanted_(std::move(wanted)), painter_(painter), questions_(questions), runtime_(runtime) {}

    // Takes the screenshots of the frame just shown.
    void take(std::ostream& err) {
        const std::uint64_t frame = runtime_.frameCount();
        for (auto& s : wanted_) {
            if (s.frame != frame) continue;
            const rt::Canvas* picture = &painter_.paint(kStageWidth, kStageHeight);
            rt::Canvas withQuestion;
            if (questions_.isUp()) {
                withQuestion = *picture;
                rt::QuestionPainter::draw(withQuestion, questions_);
                picture = &withQuestion;
            }
            std::string why;
            if (rt::sdl::savePng(*picture, s.file, &why)) {
                runtime_.trace().emit("screenshot", s.file.string());
            } else {
                err << "fennimar: cannot write the screenshot " << rt::printable(s.file.string()) << ": " << why << "\n";
                failed_ = true;
            }
            s.frame = kTaken;
        }
    }
    // Reports those the run ended before; false when any was not written.
    bool finish(std::ostream& err) const {
        bool ok = !failed_;
        for (const auto& s : wanted_) {
            if (s.frame == kTaken) continue;
            err << "fennimar: the screenshot " << s.file.string() << " was not written: the run ended at frame "
                << runtime_.frameCount() << ", before frame " << s.frame << "\n";
            ok = false;
        }
        return ok;
    }

private:
    static constexpr std::uint64_t kTaken = std::numeric_limits<std::uint64_t>::max();
    std::vector<Screenshot> wanted_;
    rt::sdl::StagePainter& painter_;
    const rt::ModalQuestions& questions_;
    rt::Runtime& runtime_;
    bool failed_ = false;
};

struct Run {
    const Options& options;
    std::ostream& out;
    std::ostream& err;
    rt::Runtime& runtime;
    InputDriver& input;
    std::optional<ScriptRunner>& script;
    Screenshots& screenshots;
    rt::ModalQuestions& questions;
    const EndSignals& signals;

    bool quitRequested() const { return runtime.services().lifecycle->quitRequested(); }
    bool framesReached() const { return options.frames && runtime.frameCount() >= *options.frames; }
    // Whether a signal, the window's close or the app asks the run to end.
    bool endWanted() const { return signals.received() || input.closeWasRequested() || quitRequested(); }
    // The end of the run when a signal, the window's close or the app asks for it.
    std::optional<int> endAsked() {
        if (signals.received()) return end("signal");
        if (input.closeWasRequested()) return end("close");
        if (quitRequested()) return end("quit");
        return std::nullopt;
    }

    // Runs the script up to the next frame; an exit status when the run must stop.
    std::optional<int> scriptStep() {
        if (!script) return std::nullopt;
        if (script->beforeFrame() == ScriptRunner::Step::Failed) {
            err << "fennimar: " << script->error() << "\n";
            return kExitBadRun;
        }
        return std::nullopt;
    }
    // One displayed frame: the stage's cycle, or the stage held still behind
    // the question up over it.
    void frame() {
        input.deliverHeldFocus();
        if (questions.isUp())
            runtime.runHeldFrame();
        else
            runtime.runFrame();
        screenshots.take(err);
        out.flush();
    }
    int end(const char* reason) {
        runtime.trace().emit("end", reason);
        out.flush();
        return screenshots.finish(err) ? kExitOk : kExitCannotRun;
    }
};

int runHeadless(Run& run) {
    while (true) {
        if (auto status = run.endAsked()) return *status;
        if (run.framesReached()) return run.end("frames");
        if (auto status = run.scriptStep()) return *status;
        if (auto status = run.endAsked()) return *status;
        if (run.script && run.script->done() && !run.options.frames) return run.end("script");
        run.frame();
    }
}

// Shows the stage in the window, and over it the question up, if any.
class WindowPictures {
public:
    WindowPictures(rt::sdl::SdlWindow& window, rt::sdl::StagePainter& painter, const rt::ModalQuestions& questions)
        : window_(window), painter_(painter), questions_(questions) {}

    void show() {
        if (const auto own = window_.ownPixels()) {
            showInOwnPixels(*own);
            return;
        }
        const auto px = window_.pixelSize();
        const rt::Canvas& stage = painter_.paint(std::max(1, px.width), std::max(1, px.height));
        std::vector<rt::PixelRect> changed = painter_.takeUnshown();
        if (!questions_.isUp()) {
            if (questionShown_) {
                window_.present(stage);  // all of it: the question's pixels go
                withQuestion_ = rt::Canvas();  // a window's size of pixels, not kept for the next question
            } else {
                window_.present(stage, changed);
            }
            questionShown_ = false;
            return;
        }
        // The question is drawn again only when it or the stage behind it
        // changed; else the window shows what it has (all of it again if it
        // lost it).
        if (!questionShown_ || !changed.empty() || questions_.revision() != shownRevision_) {
            withQuestion_ = stage;
            rt::QuestionPainter::draw(withQuestion_, questions_);
            shownRevision_ = questions_.revision();
            questionShown_ = true;
            window_.present(withQuestion_);
        } else {
            window_.present(withQuestion_, {});
        }
    }

private:
    // Straight into the window's pixels: no picture of the window's size is
    // kept besides them, the question's included.
    void showInOwnPixels(const rt::sdl::SdlWindow::OwnPixels& own) {
        if (!questions_.isUp()) {
            if (questionShown_) painter_.invalidate();  // all of the stage again: the question's pixels go
            questionShown_ = false;
            painter_.show(window_);
            return;
        }
        // The veil over the stage is see-through: the question is drawn over
        // a whole paint of the stage, and only when it or the stage changed.
        bool redraw = !questionShown_ || !own.kept || questions_.revision() != shownRevision_;
        if (!redraw) {
            painter_.paint(own.pixels, true);
            redraw = !painter_.takeUnshown().empty();
        }
        if (!redraw) {
            window_.presentOwnPixels({});  // all of it again only if the window lost it
            return;
        }
        painter_.invalidate();
        painter_.paint(own.pixels, false);
        rt::QuestionPainter::draw(own.pixels, questions_);
        shownRevision_ = questions_.revision();
        questionShown_ = true;
        window_.presentOwnPixels(painter_.takeUnshown());
    }

    rt::sdl::SdlWindow& window_;
    rt::sdl::StagePainter& painter_;
    const rt::ModalQuestions& questions_;
    rt::Canvas withQuestion_;
    bool questionShown_ = false;
    std::uint64_t shownRevision_ = 0;
};

int runWindowed(Run& run, rt::sdl::SdlWindow& window, rt::sdl::StagePainter& painter) {
    rt::sdl::InputRouter router;
    {
        const auto size = window.size();
        router.setWindowSize(size.width, size.height);
    }
    run.input.onFullScreenKey([&window] { window.setFullScreen(!window.fullScreen()); });
    WindowPictures pictures(window, painter, run.questions);
    double last = rt::sdl::clockSeconds();
    // Seconds of frames not yet run: the first frame is owed from the start,
    // so the window's first picture is the movie's first frame, shown at once.
    double owed = run.runtime.frameSeconds();
    bool drawn = false;
    while (true) {
        const auto& stage = run.runtime.stage();
        router.setStageSize(stage.stageWidth(), stage.stageHeight());
        {
            const auto px = window.pixelSize();
            run.questions.setView(px.width, px.height, stage.stageWidth(), stage.stageHeight());
        }
        rt::sdl::pumpEvents(router, run.input);
        if (auto status = run.endAsked()) return *status;
        const double step = run.runtime.frameSeconds();
        const double now = rt::sdl::clockSeconds();
        owed = std::min(owed + (now - last), step * kMaxCatchUpFrames);
        last = now;
        bool ran = false;
        while (owed >= step) {
            owed -= step;
            if (run.framesReached()) return run.end("frames");
            if (auto status = run.scriptStep()) return *status;
            if (run.endWanted()) break;
            run.frame();
            ran = true;
        }
        // A question is answered with the system pointer, whatever the
        // game shows in its place (a drawn hand that stands still now).
        window.setPointerShown(run.runtime.pointerShown() || run.questions.isUp());
        if (ran || !drawn) {
            pictures.show();
            drawn = true;
            // The last frame asked for ends the run once it is shown, not a frame's wait later.
            if (ran && run.framesReached()) return run.end("frames");
        } else {
            // One wait to the next frame's time, or to a signal.
            run.signals.sleep(step - owed);
        }
    }
}

std::optional<InputScript> readScript(const std::filesystem::path& file, std::ostream& err) {
    auto parsed = readInputScript(file);
    if (!parsed.script) {
        err << "fennimar: " << parsed.error << "\n";
        return std::nullopt;
    }
    return std::move(parsed.script);
}

}  // namespace

int runApp(const Options& options, std::ostream& out, std::ostream& err, AfterRun after) {
    // From the start, a signal to end asks the run to end as a closed window does.
    const EndSignals signals;
    const std::filesystem::path contentDir = options.content ? *options.content : defaultContentDir();
    std::string why;
    const auto startName = readStartMovie(contentDir, &why);
    if (!startName) {
        err << "fennimar: " << why << " (name the content folder with --content DIR)\n";
        return kExitBadRun;
    }
    std::optional<InputScript> scriptText;
    if (options.input) {
        scriptText = readScript(*options.input, err);
        if (!scriptText) return kExitBadRun;
    }

    // No session bus is started for the app where none runs; set before the
    // first thread, kept until SDL is up.
    std::optional<rt::sdl::SessionBusLeftAlone> bus(std::in_place);
    // The workers' bursts of memory go back to one heap they share.
    rt::shareWorkersHeap();
    // Fontconfig and the fonts start on a worker while the runtime and the
    // classes are made; reading the start movie waits for them.
    rt::Fonts::start(rt::fontSearchPath(contentDir));
    const bool windowed = !options.headless;
    // Until the window is open, its art is made for the size it opens at.
    const WindowSize windowSize = options.window.value_or(WindowSize{kStageWidth, kStageHeight});
    // SDL, started once the start movie is read, and the window outlive the
    // runtime and its services.
    std::unique_ptr<rt::sdl::SdlSystem> system;
    std::unique_ptr<rt::sdl::SdlWindow> window;

    const std::uint64_t seed = options.seed ? *options.seed : seedFromClock();
    // The questions put over the stage outlive the services that ask them.
    rt::ModalQuestions questions;
    rt::Runtime runtime(rt::RuntimeOptions{.strict = false, .seed = seed, .contentDir = contentDir});
    runtime.trace().setKeeping(false);
    if (options.trace)
        runtime.trace().setSink([&out](const rt::Trace::Line& line) { out << rt::formatTraceLine(line) << '\n'; });
    // A game's movie is read on the loader's worker while the frames go on;
    // headless, a load waits for it, so runs repeat frame for frame.
    if (windowed) runtime.loader().setWaitForReads(false);
    registerAllClasses(runtime.classes());
    // Each movie's texts and pictures are made ahead, on a worker, at the
    // scale the stage is painted at (the window's, or the screenshots' own),
    // and a game movie's first screens are ready when it comes up. The start
    // movie is read before SDL starts, so its art is made while SDL and the
    // window come up, at the window's first size: the stage's own.
    if (windowed || !options.screenshots.empty()) {
        rt::prepareArtOfMovies(
            runtime, std::make_shared<rt::ArtPreparer>(),
            [&runtime, &window, windowSize] {
                int width = windowSize.width, height = windowSize.height;
                if (window) {
                    const auto px = window->pixelSize();
                    width = px.width;
                    height = px.height;
                }
                const rt::sdl::StageMapping mapping{static_cast<double>(width), static_cast<double>(height),
                                                    runtime.stage().stageWidth(), runtime.stage().stageHeight()};
                return mapping.stageToPixels(width, height);
            },
            windowed);
    }
    runtime.trace().emit("seed", std::to_string(seed));
    runtime.trace().emit("start", *startName);
    const auto cannotStart = [&](const std::string& reason) {
        out.flush();
        err << "fennimar: the start movie " << *startName << " cannot be started: " << reason << "\n";
        return kExitBadRun;
    };
    if (auto refused = runtime.loader().loadNow(*startName)) return cannotStart(*refused);
    const rt::Movie* startMovie = runtime.loader().lastMovie();
    if (!startMovie) return cannotStart("it did not load");

    system = rt::sdl::SdlSystem::start(windowed, &why);
    bus.reset();
    if (!system) {
        if (options.headless) {
            err << "fennimar: " << why << "\n";
        } else {
            err << "fennimar: no display to open a window on (" << why << ").\n"
                << kGetAWindow;
        }
        return kExitCannotRun;
    }

    // The platform's own services in a window; the recording stand-ins stay
    // for what it lacks, and for everything in a headless run. The native
    // dialog is a question drawn over the stage, in a window and headless
    // alike; a script answers it as a finger or a key does.
    runtime.services().dialog = std::make_unique<rt::OverlayDialog>(questions);
    if (windowed) {
        auto& services = runtime.services();
        // The device opens on the mixer's own thread; the frames do not wait for it.
        auto sdlMixer = rt::sdl::SdlSoundMixer::start(runtime.classes(), contentDir, [&err](const std::string& reason) {
            err << "fennimar: playing without sound (" << reason << ")\n";
        });
        if (after == AfterRun::ProcessEnds) sdlMixer->endWithProcess();
        services.sound = std::move(sdlMixer);
        services.urls = std::make_unique<rt::sdl::SdlUrlOpener>();
        services.lifecycle = std::make_unique<rt::sdl::SdlLifecycle>();
    }
    runtime.setImageReader(rt::sdl::imageReaderFor(contentDir));
    rt::installTracedServices(runtime);
    rt::stopRecordingCalls(runtime);  // nothing reads the stand-ins' records here
    // In a window, every web page waits for a grown-up's answer first.
    if (windowed)
        runtime.services().urls = std::make_unique<rt::UrlGate>(std::move(runtime.services().urls), questions,
                                                                 runtime.trace(), seed, rt::sdl::isWebAddress);
    if (!rt::createDocument(runtime, *startMovie, &why)) return cannotStart(why);

    if (windowed) {
        window = rt::sdl::SdlWindow::open(kAppName, windowSize.width, windowSize.height, &why, options.fullScreen);
        if (!window) {
            err << "fennimar: no window (" << why << ").\n" << kGetAWindow;
            return kExitCannotRun;
        }
    }
    // From now on a movie the app loads and the loader refuses is told here.
    runtime.setWarningSink([&err](const std::string& message) { err << "fennimar: " << message << std::endl; });

    InputDriver input(runtime, &questions);
    // The app is active from its launch, as on the devices it was made for.
    runtime.post([&input] { input.focusChanged(true); });
    std::optional<ScriptRunner> script;
    if (scriptText) script.emplace(std::move(*scriptText), input);
    rt::sdl::StagePainter painter(runtime);
    // Screenshots are painted apart from the window's picture, at the stage's size.
    rt::sdl::StagePainter shotPainter(runtime);
    Screenshots screenshots(options.screenshots, shotPainter, questions, runtime);
    screenshots.take(err);

    Run run{options, out, err, runtime, input, script, screenshots, questions, signals};
    const int status = window ? runWindowed(run, *window, painter) : runHeadless(run);
    out.flush();
    return status;
}

namespace {

int runCommandLine(std::span<const std::string> args, std::ostream& out, std::ostream& err, AfterRun after) {
    const auto parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        err << "fennimar: " << parsed.error << "\n";
        return kExitBadRun;
    }
    if (parsed.options.help) {
        out << helpText();
        return kExitOk;
    }
    if (parsed.options.version) {
        out << versionText();
        return kExitOk;
    }
    return runApp(parsed.options, out, err, after);
}

}  // namespace

int appMain(std::span<const std::string> args, std::ostream& out, std::ostream& err, AfterRun after) {
    const int status = runCommandLine(args, out, err, after);
    // What the app printed (the trace, the help) must have reached standard
    // output whole: a full disk is a failure, not a success.
    errno = 0;
    if (!out.flush()) {
        const int error = errno;
        err << "fennimar: standard output could not be written in full"
            << (error != 0 ? ": " + rt::systemReason(error) : std::string()) << "\n";
        return status == kExitOk ? kExitCannotRun : status;
    }
    return status;
}

}  // namespace fennimar::app

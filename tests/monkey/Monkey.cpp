/*
 * Plays the whole app headless with random input and fails on the first problem the strict runtime
 * reports. playMonkey hands its options to a Player, which starts an App and then alternates
 * between one piece of input and one frame until the frame budget is used up. When the app quits,
 * a new one takes its place and the counts go on. At the end the play is led back to the game
 * picker, and a level has to start from there. One random generator drives it all, and the latest
 * actions are kept for the failure text.
 */
#include "tests/monkey/Monkey.h"

#include "app/Content.h"
#include "app/InputDriver.h"
#include "app/Registry.h"
#include "runtime/core/Runtime.h"
#include "runtime/input/Locate.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/services/HeadlessServices.h"
#include "runtime/services/TracedServices.h"
#include "runtime/services/TracedText.h"

#include <deque>
#include <memory>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

namespace fennimar::monkey {

namespace {

constexpr double kStageWidth = 800;
constexpr double kStageHeight = 480;
// The actions kept for a failure's report.
constexpr std::size_t kRecentActions = 60;

// One app, as the command line starts it headless, but strict.
class App {
public:
    App(const std::filesystem::path& content, std::uint64_t seed, std::string* error)
        : runtime_(rt::RuntimeOptions{.strict = true, .seed = seed, .contentDir = content}), input_(runtime_) {
        // Lines are not stored, so a long run does not fill memory. The sink below picks out what
        // the player needs: the current screen and the number of level screens.
        runtime_.trace().setKeeping(false);
        // Set before the start movie runs, so the first screen is seen too. The sink holds `this`,
        // so an App must stay at one address.
        runtime_.trace().setSink([this](const rt::Trace::Line& line) {
            if (line.kind == "screen") {
                screen_ = line.detail;
                if (screen_.starts_with("Step")) ++levels_;
            }
        });
        rt::installTracedServices(runtime_);
        rt::stopRecordingCalls(runtime_);
        app::registerAllClasses(runtime_.classes());
        const auto start = app::readStartMovie(content, error);
        // Leaves `started_` false with the reason in `error`, which startApp turns into a failure.
        if (!start) return;
        if (!rt::startDocument(runtime_, *start, error)) return;
        started_ = true;
        runtime_.post([this] { input_.focusChanged(true); });
    }

    [[nodiscard]] bool started() const { return started_; }
    rt::Runtime& runtime() { return runtime_; }
    app::InputDriver& input() { return input_; }
    // The installed dialog is wrapped for tracing and has to be unwrapped before the cast. A cast
    // to a reference throws if the service is of another type.
    rt::ScriptedDialog& dialog() { return dynamic_cast<rt::ScriptedDialog&>(rt::untraced(*runtime_.services().dialog)); }
    [[nodiscard]] bool quit() { return runtime_.services().lifecycle->quitRequested(); }
    [[nodiscard]] const std::string& screen() const { return screen_; }
    [[nodiscard]] int levelsStarted() const { return levels_; }

private:
    // Comes before `input_`, which is built from it and is destroyed first.
    rt::Runtime runtime_;
    app::InputDriver input_;
    bool started_ = false;
    std::string screen_;
    int levels_ = 0;
};

class Player {
public:
    // Keeps a reference to the options, so they must outlive the player.
    Player(const MonkeyOptions& options, std::ostream* log) : options_(options), log_(log), random_(options.seed) {}

    MonkeyResult play() {
        // The budget counts frames over all apps together, not for each app.
        while (result_.frames < options_.frames && result_.failure.empty()) {
            if (!startApp()) break;
            playApp();
            if (result_.failure.empty() && app_->quit()) note("the app quit: a fresh one starts");
        }
        if (result_.failure.empty()) {
            // Needed when the app quit on the last frame, or when the budget was 0 and none was
            // ever started.
            if (!app_ || app_->quit()) startApp();
            if (app_) finalCheck();
        }
        // Adds the last app's levels. startApp adds those of each app it replaces, so every app is
        // counted once.
        if (app_) result_.levelsStarted += app_->levelsStarted();
        result_.ok = result_.failure.empty();
        app_.reset();
        return result_;
    }

private:
    bool startApp() {
        if (app_) result_.levelsStarted += app_->levelsStarted();
        app_.reset();
        std::string error;
        // The app's own seed is drawn from the same generator as the input, so the seed in the
        // options settles both.
        app_ = std::make_unique<App>(options_.contentDir, random_(), &error);
        ++result_.apps;
        if (!app_->started()) {
            fail("the app did not start: " + error);
            return false;
        }
        pressed_ = false;
        return true;
    }

    double uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    rt::Point randomPoint() { return {uniform() * kStageWidth, uniform() * kStageHeight}; }

    // A point on something that takes a press now, or a random point.
    rt::Point targetPoint() {
        std::vector<std::shared_ptr<rt::DisplayObject>> takers;
        collectTakers(app_->runtime().stage(), takers);
        // A chosen object may have no point that can be tapped, for example when it is covered, so
        // up to three are tried before a random point is used.
        for (int tries = 0; tries < 3 && !takers.empty(); ++tries) {
            const auto& obj = takers[static_cast<std::size_t>(between(0, static_cast<int>(takers.size()) - 1))];
            if (auto p = rt::tapPoint(app_->runtime(), *obj)) {
                lastTarget_ = obj->name();
                return *p;
            }
        }
        lastTarget_.clear();
        return randomPoint();
    }
    // Walks down the display tree. A hidden or mouse-disabled object drops out with everything
    // below it. The stage is passed through but not listed, and a container whose children take no
    // mouse is listed itself while its children are not.
    static void collectTakers(rt::DisplayObject& obj, std::vector<std::shared_ptr<rt::DisplayObject>>& out) {
        if (!obj.visible() || !obj.mouseEnabled()) return;
        auto* c = obj.asContainer();
        if (!c) return;
        if (!obj.asStage())
            if (auto held = obj.weak_from_this().lock()) out.push_back(std::move(held));
        if (!c->mouseChildren()) return;
        for (const auto& child : c->children()) collectTakers(*child, out);
    }

    void act(const std::string& what) {
        ++result_.actions;
        recent_.push_back(std::to_string(result_.frames) + " " + what);
        // Drops the oldest entry once there are more than 60, so the report shows what led up to
        // the failure.
        if (recent_.size() > kRecentActions) recent_.pop_front();
    }
    static std::string at(rt::Point p) { return rt::traceNumber(p.x) + " " + rt::traceNumber(p.y); }

    void press(rt::Point p) {
        // The name comes from the last choice of target, which is why a press at a random point
        // clears `lastTarget_` first.
        act("press " + at(p) + (lastTarget_.empty() ? "" : " (" + lastTarget_ + ")"));
        app_->input().pointerPressed(p);
        pressed_ = true;
    }
    void release(rt::Point p) {
        act("release " + at(p));
        app_->input().pointerReleased(p);
        pressed_ = false;
    }

    // One frame's worth of a child's input: mostly nothing.
    void someInput() {
        auto& dialog = app_->dialog();
        if (dialog.isOpen()) {
            // The native dialog is modal: only its buttons and the focus work.
            if (uniform() < 0.2) {
                const std::string label = uniform() < 0.9 ? "NO!" : "YES!";
                act("answer " + label);
                if (!dialog.answer(label)) act("(no button " + label + ")");
                app_->runtime().flush();
            }
            return;
        }
        if (dragFrames_ > 0) {
            // Nearly a third of the moves aim at something that takes a press, so that carried
            // things often end on a real target.
            const rt::Point p = uniform() < 0.3 ? targetPoint() : randomPoint();
            act("drag to " + at(p));
            app_->input().pointerMoved(p);
            // The last move also lets go, at the same point. A drag begun with 1 therefore moves
            // and releases on the next frame.
            if (--dragFrames_ == 0) release(p);
            return;
        }
        if (focusAway_ > 0) {
            if (--focusAway_ == 0) {
                act("focus in");
                app_->input().focusChanged(true);
            }
            return;
        }
        // About 65% of the free frames pass without input. The roll below divides the rest: 45%
        // taps on a target, 15% random taps, 15% drags, 18% moves, 5% back key and 2% loss of
        // focus.
        if (uniform() > 0.35) return;
        const double roll = uniform() * 100;
        if (roll < 45) {
            const rt::Point p = targetPoint();
            press(p);
            release(p);
        } else if (roll < 60) {
            lastTarget_.clear();
            const rt::Point p = randomPoint();
            press(p);
            release(p);
        } else if (roll < 75) {
            press(targetPoint());
            dragFrames_ = between(1, 12);
        } else if (roll < 93) {
            const rt::Point p = randomPoint();
            act("move " + at(p));
            app_->input().pointerMoved(p);
        } else if (roll < 98) {
            act("back");
            app_->input().backKey();
        } else {
            act("focus out");
            app_->input().focusChanged(false);
            focusAway_ = between(1, 60);
        }
    }

    bool frame() {
        app_->runtime().runFrame();
        ++result_.frames;
        if (!app_->runtime().diagnostics().empty()) {
            // Gives the frame and number of the current app, since `result_.frames` runs on across
            // apps.
            fail("reported after frame " + std::to_string(app_->runtime().frameCount()) + " of app " +
                 std::to_string(result_.apps) + ":\n" + app_->runtime().diagnostics().summary());
            return false;
        }
        if (log_ && result_.frames % 100000 == 0)
            *log_ << "seed " << options_.seed << ": " << result_.frames << " frames, " << result_.actions
                  << " actions, screen " << app_->screen() << std::endl;
        return true;
    }

    void playApp() {
        while (result_.frames < options_.frames && !app_->quit()) {
            someInput();
            // Checked before the frame runs, so that the report can tell a problem caused by input
            // from one raised by the frame.
            if (!app_->runtime().diagnostics().empty()) {
                fail("reported on input:\n" + app_->runtime().diagnostics().summary());
                return;
            }
            // The input may have made the app quit, and a quit app gets no further frame.
            if (app_->quit()) return;
            if (!frame()) return;
        }
    }

    // Runs frames until a visible `name` can be tapped; false after `max`.
    bool waitFor(const std::string& name, int max) {
        // Looks once more than it runs frames: with a `max` of 200 there are up to 201 looks and
        // 200 frames. A failure inside a frame also ends the wait with false.
        for (int i = 0; i <= max; ++i) {
            if (rt::findTapTarget(app_->runtime(), name)) return true;
            if (i < max && !frame()) return false;
        }
        return false;
    }
    bool tap(const std::string& name) {
        auto target = rt::findTapTarget(app_->runtime(), name);
        if (!target) return false;
        lastTarget_ = name;
        // Press and release follow each other without a frame between them. False means there was
        // nothing to tap.
        press(target->point);
        release(target->point);
        return true;
    }

    // Back to the picker from wherever the play ended, then into a level.
    void finalCheck() {
        // Ends a drag that the budget cut short, since a button still held would disturb the taps
        // that follow.
        if (pressed_) release(app_->runtime().pointer());
        if (focusAway_ > 0 || !app_->input().active()) {
            act("focus in");
            app_->input().focusChanged(true);
            focusAway_ = 0;
        }
        dragFrames_ = 0;
        bool picker = false;
        // Each attempt does one thing and then runs 40 frames for the screen to settle, so the way
        // back may take up to 30 x 40 = 1200 frames beyond the budget.
        for (int attempt = 0; attempt < 30 && !picker && result_.failure.empty(); ++attempt) {
            if (app_->dialog().isOpen()) {
                act("answer NO!");
                app_->dialog().answer("NO!");
                app_->runtime().flush();
            } else if (tap("start2")) {
                // the intro's last screen
            } else if (rt::findTapTarget(app_->runtime(), "Brisvane") && rt::findTapTarget(app_->runtime(), "Kelvarn")) {
                picker = true;
                break;
            } else {
                act("back");
                app_->input().backKey();
            }
            for (int i = 0; i < 40 && result_.failure.empty(); ++i) frame();
        }
        if (!result_.failure.empty()) return;
        if (!picker) {
            fail("the game picker could not be reached by the back key (screen " + app_->screen() + ")");
            return;
        }
        // Odd seeds end in one game and even seeds in the other, so a set of runs needs both kinds
        // to check the two.
        const std::string game = options_.seed % 2 ? "Brisvane" : "Kelvarn";
        const int before = app_->levelsStarted();
        // The chain stops at the first step that does not work, so no later button is looked for
        // on the wrong screen.
        const bool started = tap(game) && waitFor("BtnPlay", 200) && tap("BtnPlay") && waitFor("btnStart", 200) &&
                             tap("btnStart");
        // Leaves time for the level's screen to appear and be counted before the comparison below.
        for (int i = 0; i < 5 && result_.failure.empty(); ++i) frame();
        if (!result_.failure.empty()) return;
        if (!started || app_->levelsStarted() == before)
            fail("no level of " + game + " could be started from the picker (screen " + app_->screen() + ")");
    }

    void note(const std::string& what) { act("-- " + what); }

    // Setting the failure text is what stops the run: the loops above go on only while it is
    // empty.
    void fail(const std::string& why) {
        std::ostringstream out;
        out << "seed " << options_.seed << ": " << why << "\nthe last actions (frame, action):\n";
        for (const auto& a : recent_) out << "  " << a << "\n";
        result_.failure = out.str();
    }

    const MonkeyOptions& options_;
    std::ostream* log_;
    std::mt19937_64 random_;
    std::unique_ptr<App> app_;
    MonkeyResult result_;
    std::deque<std::string> recent_;
    std::string lastTarget_;
    int dragFrames_ = 0;
    int focusAway_ = 0;
    bool pressed_ = false;
};

}  // namespace

MonkeyResult playMonkey(const MonkeyOptions& options, std::ostream* log) {
    Player player(options, log);
    return player.play();
}

}  // namespace fennimar::monkey

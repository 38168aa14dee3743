#pragma once

#include "runtime/core/Diagnostics.h"
#include "runtime/core/EnterFrameRegistry.h"
#include "runtime/core/Random.h"
#include "runtime/core/ScriptQueue.h"
#include "runtime/core/Timer.h"
#include "runtime/core/Trace.h"
#include "runtime/display/Stage.h"
#include "runtime/display/WalkPath.h"
#include "runtime/events/Event.h"
#include "runtime/services/Ads.h"
#include "runtime/services/Orientation.h"
#include "runtime/services/Platform.h"
#include "runtime/services/SoundMixer.h"
#include "runtime/timeline/ClassSpace.h"
#include "runtime/tween/Tween.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace rt {

class MovieLoader;
class Canvas;
class BitmapData;

// The platform services the app uses. Each starts as a headless stand-in that
// records its calls; a back end replaces what it really has.
struct Services {
    std::unique_ptr<SoundMixer> sound;
    std::unique_ptr<UrlOpener> urls;
    std::unique_ptr<NativeDialog> dialog;
    std::unique_ptr<Analytics> analytics;
    std::unique_ptr<ConnectivityMonitor> connectivity;
    std::unique_ptr<Lifecycle> lifecycle;
    std::unique_ptr<Device> device;
    std::unique_ptr<AdNetworks> ads;
    std::unique_ptr<OrientationService> orientation;
};

struct RuntimeOptions {
    bool strict = false;
    std::uint64_t seed = 1;
    std::filesystem::path contentDir = "content";
};

// The running app's runtime: the stage and its display tree, the class space,
// the displayed-frame cycle, input, time, tweens, timers and platform
// services. One is current at a time; display objects find it through
// Runtime::current().
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* current();

    [[nodiscard]] Stage& stage() { return *stage_; }
    [[nodiscard]] const std::shared_ptr<Stage>& stagePtr() { return stage_; }
    [[nodiscard]] ClassSpace& classes() { return classes_; }
    [[nodiscard]] Diagnostics& diagnostics() { return diagnostics_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] Trace& trace() { return trace_; }
    [[nodiscard]] ScriptQueue& scripts() { return scripts_; }
    [[nodiscard]] EnterFrameRegistry& enterFrames() { return *enterFrames_; }
    [[nodiscard]] const std::shared_ptr<EnterFrameRegistry>& enterFrameRegistry() { return enterFrames_; }
    [[nodiscard]] TweenEngine& tweens() { return tweens_; }
    // Where the frame's advance walk is in the tree; every removal from a
    // parent tells it first.
    [[nodiscard]] WalkPath& walkPath() { return walkPath_; }
    [[nodiscard]] TimerQueue& timers() { return timers_; }
    [[nodiscard]] Services& services() { return services_; }
    [[nodiscard]] MovieLoader& loader() { return *loader_; }
    [[nodiscard]] const std::filesystem::path& contentDir() const { return contentDir_; }
    void setContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }

    // Shorthands for the services.
    [[nodiscard]] SoundMixer& sound() { return *services_.sound; }

    // Time: displayed frames so far, and the clock in milliseconds of frame time.
    [[nodiscard]] std::uint64_t frameCount() const { return frameCount_; }
    [[nodiscard]] double timeMs() const { return timeMs_; }
    [[nodiscard]] double frameSeconds() const;

    // One displayed frame: advance, tweens, enter-frame, flush, timers, render.
    void runFrame();
    void runFrames(int n);
    // One displayed frame with the stage held still, as a modal question
    // over it leaves it: the frame counts and the sound clock moves on (the
    // sounds playing go on and end in their time), and nothing else: no
    // notice is delivered, no clip advances, no tween, enter-frame, script
    // or timer runs, and the frame clock (timeMs) stands.
    void runHeldFrame();
    // Runs the queued frame scripts.
    void flush();
    // A platform notice for between frames (load completions, dialog answers,
    // connectivity reports). Delivered at the start of the next frame, each
    // followed by a flush. Safe to call from any thread.
    void post(std::function<void()> notice);
    void deliverNotices();
    // Called at the end of each frame to draw (set by a back end).
    void setRenderer(std::function<void()> render) { render_ = std::move(render); }
    // Reads the file of an image placement (relative to the content folder)
    // into pixels of the placement's size (set by a back end that decodes
    // images). Without one, or when it gives nothing, an image shows grey.
    using ImageReader = std::function<std::shared_ptr<BitmapData>(const std::string& file, int width, int height)>;
    void setImageReader(ImageReader reader) { imageReader_ = std::move(reader); }
    [[nodiscard]] const ImageReader& imageReader() const { return imageReader_; }

    // Problems the person running the app should read (a movie refused, with
    // the loader's reasons): the app writes them to standard error. Without a
    // sink they are dropped; the trace has them too.
    using WarningSink = std::function<void(const std::string& message)>;
    void setWarningSink(WarningSink sink) { warningSink_ = std::move(sink); }
    void warn(const std::string& message) {
        if (warningSink_) warningSink_(message);
    }

    // Input between frames, in stage coordinates. Each is followed by a flush.
    void pointerMove(double x, double y);
    void pointerPress(double x, double y);
    void pointerRelease(double x, double y);
    // Returns true when a listener suppressed the key's default action.
    bool keyDown(Key key);
    void activate();
    void deactivate();

    [[nodiscard]] Point pointer() const { return pointer_; }
    // The topmost object that takes a press at a stage point.
    [[nodiscard]] std::shared_ptr<DisplayObject> pick(double x, double y);

    // The system pointer.
    [[nodiscard]] bool pointerShown() const { return pointerShown_; }
    void showPointer();
    void hidePointer();

    // Dragging: one object at a time follows the pointer.
    void startDrag(const std::shared_ptr<DisplayObject>& obj, bool lockCenter);
    void stopDrag();
    [[nodiscard]] std::shared_ptr<DisplayObject> dragged() const { return drag_.lock(); }

    // Sends an event up the display tree from `target` along the path fixed now.
    void dispatchBubbling(const std::shared_ptr<DisplayObject>& target, Event& event);
    // Tells the objects of a subtree that they joined or left the stage.
    void broadcastStageChange(DisplayObject& root, EventType type);
    void countStageListener(EventType type, int delta);

private:
    void advanceTree(DisplayObject& obj);
    void followDrag();
    void dispatchPointer(EventType type, const std::shared_ptr<DisplayObject>& target);

    static Runtime* current_;
    Runtime* previous_;

    std::filesystem::path contentDir_;
    Diagnostics diagnostics_;
    Random random_;
    Trace trace_;
    ClassSpace classes_;
    ScriptQueue scripts_;
    std::shared_ptr<EnterFrameRegistry> enterFrames_;
    WalkPath walkPath_;
    TweenEngine tweens_;
    TimerQueue timers_;
    Services services_;
    std::unique_ptr<MovieLoader> loader_;
    std::shared_ptr<Stage> stage_;

    std::mutex noticesMutex_;
    std::deque<std::function<void()>> notices_;
    std::function<void()> render_;
    ImageReader imageReader_;
    WarningSink warningSink_;
    std::uint64_t frameCount_ = 0;
    double timeMs_ = 0;

    Point pointer_;
    std::weak_ptr<DisplayObject> hover_;
    std::weak_ptr<DisplayObject> pressTarget_;
    std::weak_ptr<DisplayObject> drag_;
    Point dragOffset_;
    bool pointerShown_ = true;
    int stageListeners_ = 0;
};

}  // namespace rt

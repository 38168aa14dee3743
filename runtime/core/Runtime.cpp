#include "runtime/core/Runtime.h"

#include "runtime/display/MovieClip.h"
#include "runtime/display/Prefetch.h"
#include "runtime/display/SimpleButton.h"
#include "runtime/input/Picking.h"
#include "runtime/movie/MovieLoader.h"
#include "runtime/services/HeadlessAds.h"
#include "runtime/services/HeadlessOrientation.h"
#include "runtime/services/HeadlessServices.h"

namespace rt {

Runtime* Runtime::current_ = nullptr;

namespace {
// Starts loading what the frame's walk will read of the children a few places
// after child `i`, and of their children, in steps that each read what an
// earlier step loaded: on a long list (a stage of thousands of clips) the
// loads of many objects overlap instead of each waiting for the one before.
void prefetchAhead(std::span<const DisplayObjectPtr> kids, std::size_t i) {
    const std::size_t n = kids.size();
    if (i + 12 < n) prefetch::kind(*kids[i + 12]);
    if (i + 8 < n) prefetch::frameFields(*kids[i + 8]);
    if (i + 5 < n) prefetch::lists(*kids[i + 5]);
    auto eachGrandchild = [&](std::size_t at, auto step) {
        if (at < n && kids[at]->isContainer())
            for (const auto& g : static_cast<const Container&>(*kids[at]).children()) step(*g);
    };
    eachGrandchild(i + 4, [](const DisplayObject& g) { prefetch::kind(g); });
    eachGrandchild(i + 3, [](const DisplayObject& g) { prefetch::frameFields(g); });
    eachGrandchild(i + 2, [](const DisplayObject& g) { prefetch::lists(g); });
}
}  // namespace

Runtime* Runtime::current() { return current_; }

Runtime::Runtime(RuntimeOptions options)
    : previous_(current_), contentDir_(std::move(options.contentDir)), random_(options.seed),
      enterFrames_(std::make_shared<EnterFrameRegistry>()) {
    current_ = this;
    diagnostics_.setStrict(options.strict);
    trace_.setFrameSource([this] { return frameCount_; });
    services_.sound = std::make_unique<HeadlessSoundMixer>(&classes_);
    services_.urls = std::make_unique<RecordingUrlOpener>();
    services_.dialog = std::make_unique<ScriptedDialog>();
    services_.analytics = std::make_unique<RecordingAnalytics>();
    services_.connectivity = std::make_unique<ManualConnectivity>();
    services_.lifecycle = std::make_unique<RecordingLifecycle>();
    services_.device = std::make_unique<FixedDevice>();
    services_.ads = std::make_unique<HeadlessAdNetworks>();
    services_.orientation = std::make_unique<ScriptedOrientation>();
    loader_ = std::make_unique<MovieLoader>(*this);
    stage_ = std::make_shared<Stage>(*this);
}

Runtime::~Runtime() {
    // Tear the tree down while the runtime is still current, so that
    // destructors can unregister themselves. A monitor's worker thread may
    // still post notices: stop it first.
    if (services_.connectivity) services_.connectivity->stop();
    {
        std::lock_guard lock(noticesMutex_);
        notices_.clear();
    }
    if (stage_) stage_->removeChildren();
    stage_.reset();
    render_ = nullptr;
    current_ = previous_;
}

double Runtime::frameSeconds() const { return 1.0 / stage_->frameRate(); }

void Runtime::advanceTree(DisplayObject& obj) {
    // The path keeps `obj` alive while its clip advances and its children are
    // walked, even when listeners on the way drop its owners.
    const WalkPath::Step step(walkPath_, obj);
    if (obj.isMovieClip() && obj.bornFrame() < frameCount_) static_cast<MovieClip&>(obj).advance();
    // A clip's advance changes only its own children, so an index walk is safe;
    // children built in this step are skipped by their birth stamp. Leaves
    // (shapes, text, pictures) have nothing to advance and are passed over, and
    // so is a container that holds only leaves.
    if (obj.isContainer()) {
        const auto& c = static_cast<const Container&>(obj);
        for (std::size_t i = 0; c.hasContainerChildren() && i < c.children().size(); ++i) {
            const auto kids = c.children();
            prefetchAhead(kids, i);
            DisplayObject& child = *kids[i];
            if (child.isContainer()) advanceTree(child);
        }
    }
}

void Runtime::runFrame() {
    deliverNotices();
    ++frameCount_;
    timeMs_ += 1000.0 * frameSeconds();
    // 1. Advance every playing clip of the stage tree.
    advanceTree(*stage_);
    // 2. Tweens, on frame time.
    tweens_.step(frameSeconds());
    services_.sound->advance(frameSeconds());
    // 3. Enter-frame to every live listener.
    enterFrames_->dispatch();
    // 4. Frame scripts.
    flush();
    // 5. Timers that are due.
    timers_.fireDue(timeMs_, [this] { flush(); });
    // 6. Render.
    if (render_) render_();
}

void Runtime::runHeldFrame() {
    ++frameCount_;
    services_.sound->advance(frameSeconds());
    if (render_) render_();
}

void Runtime::runFrames(int n) {
    for (int i = 0; i < n; ++i) runFrame();
}

void Runtime::flush() { scripts_.flush(); }

void Runtime::post(std::function<void()> notice) {
    std::lock_guard lock(noticesMutex_);
    notices_.push_back(std::move(notice));
}

void Runtime::deliverNotices() {
    // Only what was posted before now; a notice posted by a notice waits.
    std::size_t n = 0;
    {
        std::lock_guard lock(noticesMutex_);
        n = notices_.size();
    }
    while (n-- > 0) {
        std::function<void()> notice;
        {
            std::lock_guard lock(noticesMutex_);
            if (notices_.empty()) break;
            notice = std::move(notices_.front());
            notices_.pop_front();
        }
        if (notice) notice();
        flush();
    }
}

std::shared_ptr<DisplayObject> Runtime::pick(double x, double y) { return pickTarget(*stage_, {x, y}); }

void Runtime::dispatchBubbling(const std::shared_ptr<DisplayObject>& target, Event& event) {
    if (!target) return;
    event.target = target;
    std::vector<std::shared_ptr<DisplayObject>> path;
    for (DisplayObject* o = target.get(); o; o = o->parent())
        if (auto held = o->weak_from_this().lock()) path.push_back(std::move(held));
    const bool up = bubbles(event.type);
    for (auto& o : path) {
        event.currentTarget = o.get();
        o->dispatchToListeners(event);
        if (!up || event.propagationStopped()) break;
    }
    event.currentTarget = nullptr;
}

void Runtime::countStageListener(EventType, int delta) { stageListeners_ += delta; }

void Runtime::broadcastStageChange(DisplayObject& root, EventType type) {
    if (stageListeners_ <= 0) return;
    std::vector<std::shared_ptr<DisplayObject>> objects;
    forEachInTree(root, [&](DisplayObject& o) {
        if (o.hasEventListener(type))
            if (auto held = o.weak_from_this().lock()) objects.push_back(std::move(held));
    });
    for (auto& o : objects) {
        Event e(type);
        e.target = o;
        e.currentTarget = o.get();
        o->dispatchToListeners(e);
    }
}

void Runtime::followDrag() {
    auto obj = drag_.lock();
    if (!obj) return;
    Point p = pointer_;
    if (auto* parent = obj->parent()) p = parent->globalToLocal(pointer_);
    obj->setPosition(p.x - dragOffset_.x, p.y - dragOffset_.y);
}

void Runtime::startDrag(const std::shared_ptr<DisplayObject>& obj, bool lockCenter) {
    drag_ = obj;
    dragOffset_ = {};
    if (!obj) return;
    if (!lockCenter) {
        Point p = pointer_;
        if (auto* parent = obj->parent()) p = parent->globalToLocal(pointer_);
        dragOffset_ = {p.x - obj->x(), p.y - obj->y()};
    }
    followDrag();
}

void Runtime::stopDrag() { drag_.reset(); }

void Runtime::showPointer() {
    if (!pointerShown_) trace_.emit("pointer", "shown");
    pointerShown_ = true;
}

void Runtime::hidePointer() {
    if (pointerShown_) trace_.emit("pointer", "hidden");
    pointerShown_ = false;
}

namespace {
void setButtonState(const std::shared_ptr<DisplayObject>& obj, SimpleButton::State state) {
    if (auto* b = dynamic_cast<SimpleButton*>(obj.get())) b->setState(state);
}
}  // namespace

void Runtime::dispatchPointer(EventType type, const std::shared_ptr<DisplayObject>& target) {
    if (!target) return;
    Event e(type);
    e.stageX = pointer_.x;
    e.stageY = pointer_.y;
    dispatchBubbling(target, e);
}

void Runtime::pointerMove(double x, double y) {
    pointer_ = {x, y};
    followDrag();
    auto target = pick(x, y);
    auto old = hover_.lock();
    if (old != target) {
        setButtonState(old, SimpleButton::State::Up);
        dispatchPointer(EventType::Out, old);
        hover_ = target;
        setButtonState(target, SimpleButton::State::Over);
    }
    dispatchPointer(EventType::Move, target);
    flush();
}

void Runtime::pointerPress(double x, double y) {
    if (pointer_.x != x || pointer_.y != y) pointerMove(x, y);
    auto target = pick(x, y);
    pressTarget_ = target;
    setButtonState(target, SimpleButton::State::Down);
    dispatchPointer(EventType::Press, target);
    flush();
}

void Runtime::pointerRelease(double x, double y) {
    if (pointer_.x != x || pointer_.y != y) pointerMove(x, y);
    auto target = pick(x, y);
    auto pressed = pressTarget_.lock();
    pressTarget_.reset();
    if (!target) return;
    setButtonState(target, SimpleButton::State::Over);
    dispatchPointer(EventType::Release, target);
    flush();
    // A click needs the press and the release on one target that is still on the stage.
    if (pressed && pressed == target && target->onStage()) dispatchPointer(EventType::Click, target);
    flush();
}

bool Runtime::keyDown(Key key) {
    Event e(EventType::KeyDown);
    e.key = key;
    auto focus = stage_->focus();
    if (focus && focus->onStage()) {
        dispatchBubbling(focus, e);
    } else {
        dispatchBubbling(stage_, e);
    }
    flush();
    return e.defaultPrevented();
}

void Runtime::activate() {
    Event e(EventType::Activate);
    dispatchBubbling(stage_, e);
    flush();
}

void Runtime::deactivate() {
    Event e(EventType::Deactivate);
    dispatchBubbling(stage_, e);
    flush();
}

}  // namespace rt

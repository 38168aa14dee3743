/*
 * Plays a symbol's timeline: moving the playhead builds, updates or removes the children placed on
 * the new frame, then queues the frame's script. The gotos, single steps and advance() lead to
 * enterFrame(), which calls syncChildren() and, through it, syncPlacement() for each affected
 * placement. slots_ holds one plain pointer per placement to its live instance, while children_
 * owns the objects; childRemoved() keeps the two in step. Stage listeners may re-enter the clip
 * while a frame is being built, and entrySerial_ reveals when that has happened.
 */
#include "runtime/display/MovieClip.h"

#include "runtime/core/Runtime.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/Picture.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

#include <string>

namespace rt {

namespace {
std::uint64_t nextInstanceNumber() {
    static std::uint64_t n = 0;
    return ++n;
}

void report(const std::string& message) {
    if (auto* rt = Runtime::current()) rt->diagnostics().report(message);
}
}  // namespace

MovieClip::MovieClip() {
    kind_ |= KindMovieClip;
    queueScript();
}

MovieClip::MovieClip(std::string_view symbolName) {
    kind_ |= KindMovieClip;
    SymbolDefPtr def;
    if (auto* rt = Runtime::current()) def = rt->classes().symbol(symbolName);
    // An unknown name is reported, and the clip still works as a single empty frame because bind()
    // accepts null.
    if (!def) report("no symbol \"" + std::string(symbolName) + "\" for a clip class");
    bind(def);
}

MovieClip::MovieClip(SymbolDefPtr symbol) {
    kind_ |= KindMovieClip;
    bind(std::move(symbol));
}

MovieClip::~MovieClip() {
    if (queuedScripts_ > 0) {
        if (auto* rt = Runtime::current()) rt->scripts().forget(*this);
    }
}

void MovieClip::bind(SymbolDefPtr symbol) {
    symbol_ = std::move(symbol);
    if (symbol_) {
        if (auto* rt = Runtime::current()) classScripts_ = rt->classes().scriptsFor(symbol_->name);
        slots_.resize(symbol_->placements.size());
        // slots_ must have its full size first, since syncPlacement() indexes it by placement.
        // Passing `initial` makes every placement covering frame 1 count as newly entered.
        syncChildren(0, 1, true);
    }
    currentFrame_ = 1;
    entrySerial_ = 1;
    queueScript();
}

std::string_view MovieClip::symbolName() const { return symbol_ ? std::string_view(symbol_->name) : std::string_view(); }

// One frame without a symbol, so advance() leaves such a clip alone and frame 1 is its only valid
// target.
int MovieClip::totalFrames() const { return symbol_ ? symbol_->frameCount : 1; }

std::string_view MovieClip::currentLabel() const {
    return symbol_ ? symbol_->currentLabelAt(currentFrame_) : std::string_view();
}

std::string_view MovieClip::currentFrameLabel() const {
    return symbol_ ? symbol_->labelOn(currentFrame_) : std::string_view();
}

bool MovieClip::hasLabel(std::string_view label) const { return symbol_ && symbol_->frameOfLabel(label) > 0; }

// Frames count from 1, so 0 can stand for a missing label; the label overloads of the gotos then
// do nothing beyond this report.
int MovieClip::resolveLabel(std::string_view label, std::string_view op) {
    const int f = symbol_ ? symbol_->frameOfLabel(label) : 0;
    if (f == 0) {
        report(std::string(op) + ": no label \"" + std::string(label) + "\" in \"" + name() + "\" (" +
               std::string(symbolName()) + ")");
    }
    return f;
}

bool MovieClip::validFrame(int frame, std::string_view op) {
    if (frame >= 1 && frame <= totalFrames()) return true;
    report(std::string(op) + ": no frame " + std::to_string(frame) + " in \"" + name() + "\" (" +
           std::string(symbolName()) + ", " + std::to_string(totalFrames()) + " frames)");
    return false;
}

// An invalid frame leaves the playing state as it was. Going to the current frame just stops the
// clip: children are not rebuilt and the script is not queued again.
void MovieClip::gotoAndStop(int frame) {
    if (!validFrame(frame, "gotoAndStop")) return;
    playing_ = false;
    if (frame != currentFrame_) enterFrame(frame, false);
}

void MovieClip::gotoAndStop(std::string_view label) {
    if (const int f = resolveLabel(label, "gotoAndStop")) gotoAndStop(f);
}

void MovieClip::gotoAndPlay(int frame) {
    if (!validFrame(frame, "gotoAndPlay")) return;
    // Set before enterFrame(), so that a listener that stops the clip while the frame is built has
    // the last word.
    playing_ = true;
    if (frame != currentFrame_) enterFrame(frame, false);
}

void MovieClip::gotoAndPlay(std::string_view label) {
    if (const int f = resolveLabel(label, "gotoAndPlay")) gotoAndPlay(f);
}

void MovieClip::nextFrame() {
    // Stops the clip even when it is already on the last frame.
    playing_ = false;
    if (currentFrame_ < totalFrames()) enterFrame(currentFrame_ + 1, false);
}

void MovieClip::prevFrame() {
    playing_ = false;
    if (currentFrame_ > 1) enterFrame(currentFrame_ - 1, false);
}

void MovieClip::advance() {
    if (!playing_ || totalFrames() <= 1) return;
    // A ten-frame clip goes from 10 back to 1. That is no step forward by one, so syncChildren()
    // then checks every placement.
    enterFrame(currentFrame_ == totalFrames() ? 1 : currentFrame_ + 1, false);
}

// A frame has at most one instance script; a second one for the same frame replaces the first.
// Adding one does not queue it, even for the current frame.
void MovieClip::addFrameScript(int frame, std::function<void()> script) {
    for (auto& [f, s] : instanceScripts_) {
        if (f == frame) {
            s = std::make_shared<std::function<void()>>(std::move(script));
            return;
        }
    }
    instanceScripts_.emplace_back(frame, std::make_shared<std::function<void()>>(std::move(script)));
}

bool MovieClip::hasScriptFor(int frame) const {
    for (const auto& [f, s] : instanceScripts_)
        if (f == frame && s && *s) return true;
    return classScripts_ && classScripts_->count(frame) > 0;
}

// An instance script takes the place of the class script for its frame: the two never both run in
// one call. An empty instance script is passed over, and the class script runs instead.
void MovieClip::runFrameScript(int frame) {
    for (const auto& [f, s] : instanceScripts_) {
        if (f == frame && s && *s) {
            auto keep = s;  // the script may replace itself
            (*keep)();
            return;
        }
    }
    if (!classScripts_) return;
    if (auto it = classScripts_->find(frame); it != classScripts_->end() && it->second) {
        // The call runs on a copy, so it does not depend on the map entry staying in place.
        const ClipScript script = it->second;
        script(*this);
    }
}

void MovieClip::enterFrame(int frame, bool initial) {
    // Building the frame calls listeners (added to and removed from the
    // stage) that may drop this clip's last owner: hold it until the end,
    // unless the frame's walk is in it, which holds it then.
    auto* rt = Runtime::current();
    const auto self = rt && rt->walkPath().inside(*this) ? nullptr : weak_from_this().lock();
    const int from = currentFrame_;
    // Both must change before syncChildren(): new children take their properties from
    // currentFrame_, and the new serial tells an outer syncChildren() of this clip that it has
    // been overtaken.
    currentFrame_ = frame;
    ++entrySerial_;
    syncChildren(from, frame, initial);
    if (hasScriptFor(frame)) queueScript();
}

void MovieClip::queueScript() {
    if (scriptsEnded_) return;
    if (auto* rt = Runtime::current()) rt->scripts().queue(*this);
}

// Runs for removals by code and by the timeline alike. The pointer comparison matters because a
// child made by another clip keeps its placement number when moved here, and must not empty the
// slot of this clip's own instance.
void MovieClip::childRemoved(DisplayObject& child) {
    const int p = child.timelinePlacement();
    if (p >= 0 && static_cast<std::size_t>(p) < slots_.size()) {
        if (slots_[static_cast<std::size_t>(p)] == &child) slots_[static_cast<std::size_t>(p)] = nullptr;
    }
}

void MovieClip::syncChildren(int fromFrame, int toFrame, bool initial) {
    if (!symbol_) return;
    // A listener called on the way may send this clip to another frame; that
    // goto has built its own frame, and this one stops.
    const std::uint64_t serial = entrySerial_;
    // The first build goes from 0 to 1 and would look like a single step, so `initial` excludes
    // it: there, every placement has to be considered.
    if (!initial && toFrame == fromFrame + 1) {
        // A step forward touches only the placements that change on that frame.
        for (int i : symbol_->changesOnStepTo(toFrame)) {
            syncPlacement(static_cast<std::size_t>(i), fromFrame, toFrame, false);
            if (entrySerial_ != serial) return;
        }
        return;
    }
    for (std::size_t i = 0; i < symbol_->placements.size(); ++i) {
        syncPlacement(i, fromFrame, toFrame, initial);
        if (entrySerial_ != serial) return;
    }
}

// For a placement covering frames 5 to 9, stepping 4 to 5 builds the instance, 5 to 6 updates it
// and 9 to 10 removes it. If code removes it on frame 6, it stays away until the playhead enters
// the span from outside again.
void MovieClip::syncPlacement(std::size_t i, int fromFrame, int toFrame, bool initial) {
    const Placement& p = symbol_->placements[i];
    DisplayObject* existing = slots_[i];
    const bool inNew = p.covers(toFrame);
    const bool inOld = !initial && p.covers(fromFrame);
    if (!inNew) {
        if (existing) {
            // The script queue is told first, because removeChild() may release the last owner and
            // leave `existing` dangling.
            if (auto* rt = Runtime::current()) rt->scripts().timelineRemoves(*existing);
            removeChild(existing);  // which clears the slot
        }
        return;
    }
    if (existing) {
        // With a single keyframe there is nothing to update: instantiate() applied its properties
        // when the child was built.
        if (p.keyframes.size() > 1) existing->applyTimelineProperties(p.keyframeAt(toFrame).properties);
        return;
    }
    // Entering the span from outside builds a fresh instance; inside the
    // span, one that code removed stays away.
    if (inOld) return;
    auto child = instantiate(p, static_cast<int>(i));
    if (!child) return;
    // Place it above the timeline children of lower depth.
    std::size_t at = 0;
    // The placement index serves as depth. With placements 0 and 2 and a code-added child (-1)
    // present, placement 1 goes in at position 1, between the first two. Code-added children are
    // skipped, and with no lower timeline child the new one goes to the bottom.
    for (std::size_t c = children_.size(); c-- > 0;) {
        const int cp = children_[c]->timelinePlacement();
        if (cp >= 0 && cp < static_cast<int>(i)) {
            at = c + 1;
            break;
        }
    }
    insertAt(child, at);
    // Filled before the listeners run, so that one removing the child clears the slot through
    // childRemoved(). The local pointer keeps the child alive through the broadcast.
    slots_[i] = child.get();
    if (auto* rt = Runtime::current(); rt && onStage()) rt->broadcastStageChange(*child, EventType::AddedToStage);
}

DisplayObjectPtr MovieClip::instantiate(const Placement& p, int index) {
    DisplayObjectPtr obj;
    switch (p.kind) {
        case Placement::Kind::Symbol:
            // Without a current runtime no symbol can be created; the result is null and the slot
            // stays empty.
            if (auto* rt = Runtime::current()) obj = rt->classes().create(p.symbol);
            break;
        case Placement::Kind::Shape:
            obj = std::make_shared<Shape>(p.shapes);
            break;
        case Placement::Kind::Text: {
            auto t = std::make_shared<TextField>();
            t->setText(p.text);
            t->setFontSize(p.fontSize);
            t->setColor(p.textColor);
            t->setBold(p.bold);
            t->setAlign(p.align);
            t->setBoxSize(p.boxWidth, p.boxHeight);
            t->setWrap(p.wrap);
            obj = t;
            break;
        }
        case Placement::Kind::Picture:
            obj = std::make_shared<Picture>(p.picture, p.pictureSize, p.caption);
            break;
        case Placement::Kind::Image: {
            const int w = static_cast<int>(p.imageWidth), h = static_cast<int>(p.imageHeight);
            std::shared_ptr<BitmapData> pixels;
            if (auto* rt = Runtime::current(); rt && rt->imageReader()) pixels = rt->imageReader()(p.imageFile, w, h);
            // An image that is absent or not exactly the placement's size gives way to an opaque
            // grey one of that size, so the bitmap's bounds do not depend on the file.
            if (!pixels || pixels->width() != w || pixels->height() != h)
                pixels = std::make_shared<BitmapData>(w, h, 0xC0C0C0FF);
            obj = std::make_shared<Bitmap>(std::move(pixels));
            break;
        }
    }
    if (!obj) return nullptr;
    obj->setName(p.name.empty() ? "instance" + std::to_string(nextInstanceNumber()) : p.name);
    // Must be set before insertion: depth ordering and childRemoved() both read it.
    obj->timelinePlacement_ = index;
    // Bypasses the setters, so the timeline goes on driving these properties. Those that the
    // object's constructor set through the setters keep their values.
    obj->applyTimelineProperties(p.keyframeAt(currentFrame_).properties);
    // Options the placement leaves unset, like an empty filter list below, keep what the object's
    // own class chose.
    if (p.mouseEnabled) obj->setMouseEnabled(*p.mouseEnabled);
    if (auto* c = dynamic_cast<Container*>(obj.get())) {
        if (p.mouseChildren) c->setMouseChildren(*p.mouseChildren);
        if (p.buttonMode) c->setButtonMode(*p.buttonMode);
    }
    if (!p.filters.empty()) obj->setFilters(p.filters);
    return obj;
}

}  // namespace rt

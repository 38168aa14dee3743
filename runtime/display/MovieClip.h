#pragma once

#include "runtime/display/Container.h"
#include "runtime/timeline/ClassSpace.h"
#include "runtime/timeline/SymbolDef.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rt {

// A container with a timeline: numbered frames from 1, labels, children placed
// on spans of frames, and frame scripts that run after a frame is entered.
class MovieClip : public Container {
public:
    // An empty clip of one frame.
    MovieClip();
    // A clip of the named symbol of the class space; builds frame 1 at once.
    explicit MovieClip(std::string_view symbolName);
    explicit MovieClip(SymbolDefPtr symbol);
    ~MovieClip() override;

    [[nodiscard]] const SymbolDefPtr& symbol() const { return symbol_; }
    [[nodiscard]] std::string_view symbolName() const;

    [[nodiscard]] int currentFrame() const { return currentFrame_; }
    [[nodiscard]] int totalFrames() const;
    // The label of the current frame or of the nearest labelled frame before it.
    [[nodiscard]] std::string_view currentLabel() const;
    // The label of the current frame itself, or empty.
    [[nodiscard]] std::string_view currentFrameLabel() const;
    [[nodiscard]] bool hasLabel(std::string_view label) const;
    [[nodiscard]] bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame);
    void gotoAndStop(std::string_view label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(std::string_view label);
    // Move one frame and stop; at the last (first) frame only stops.
    void nextFrame();
    void prevFrame();

    // A script for one frame of this instance; it takes the place of the class's
    // script for that frame.
    void addFrameScript(int frame, std::function<void()> script);

    // Frame advance by the displayed-frame cycle (playing clips only).
    void advance();
    // Runs the script of `frame` if one is attached (called by the script queue).
    void runFrameScript(int frame);
    [[nodiscard]] std::uint64_t frameEntrySerial() const { return entrySerial_; }
    [[nodiscard]] bool hasScriptFor(int frame) const;
    // Whether the clip runs no more frame scripts: its holder's timeline took
    // it out of the tree while its own script ran.
    [[nodiscard]] bool scriptsEnded() const { return scriptsEnded_; }
    // The end of the fields a frame step reads (see DisplayObject::frameFieldsBegin),
    // and the live instances of the placements.
    [[nodiscard]] const void* frameFieldsEnd() const { return &slots_ + 1; }
    [[nodiscard]] const void* slotsData() const { return slots_.data(); }

protected:
    void childRemoved(DisplayObject& child) override;

private:
    void bind(SymbolDefPtr symbol);
    int resolveLabel(std::string_view label, std::string_view op);
    bool validFrame(int frame, std::string_view op);
    void enterFrame(int frame, bool initial);
    void syncChildren(int fromFrame, int toFrame, bool initial);
    void syncPlacement(std::size_t index, int fromFrame, int toFrame, bool initial);
    DisplayObjectPtr instantiate(const Placement& placement, int index);
    void queueScript();

    // The playhead and what a frame step reads first, next to the container's children.
    int currentFrame_ = 1;
    bool playing_ = true;
    bool scriptsEnded_ = false;
    int queuedScripts_ = 0;
    std::uint64_t entrySerial_ = 0;
    SymbolDefPtr symbol_;
    const ScriptTable* classScripts_ = nullptr;
    std::vector<std::pair<int, std::shared_ptr<std::function<void()>>>> instanceScripts_;
    // The live instance of each placement: always a child of this clip, since
    // every child that leaves clears its slot (childRemoved).
    std::vector<DisplayObject*> slots_;
    friend class ScriptQueue;
};

using MovieClipPtr = std::shared_ptr<MovieClip>;

}  // namespace rt

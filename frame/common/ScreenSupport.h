#pragma once

#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"

#include "runtime/display/DisplayObject.h"

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace rt {
class DisplayObject;
class MovieClip;
}

namespace fennimar {

// The instance name of the element an event was aimed at ("" without one).
[[nodiscard]] std::string_view targetName(const rt::Event& event);

// The document class `Doc` showing `screen` (its display parent), held for
// the length of a call that may take the screen down; null under anything else.
template <class Doc>
[[nodiscard]] std::shared_ptr<Doc> documentOf(const rt::DisplayObject& screen) {
    auto* doc = Doc::above(screen, 1);
    return doc ? doc->template sharedAs<Doc>() : nullptr;
}

// Plays or stops an effect through `Doc`'s sound controller, when there is one.
template <class Doc>
void playEffect(int id) {
    if (auto* s = Doc::sound()) s->playSound(id);
}
template <class Doc>
void stopEffect(int id) {
    if (auto* s = Doc::sound()) s->stopSound(id);
}

// The listeners a screen attaches to itself in init, at most one of each
// kind, so that a second init attaches nothing twice; detach() takes off
// what is attached.
class ScreenListeners {
public:
    // Attaches `handler` for `type` on `self` unless one of that kind is on.
    void attach(rt::DisplayObject& self, rt::EventType type, rt::EventHandler handler);
    void detach(rt::DisplayObject& self, rt::EventType type);
    void detachAll(rt::DisplayObject& self);
    [[nodiscard]] bool attached(rt::EventType type) const;

private:
    static constexpr std::size_t kKinds = 16;
    std::array<rt::ListenerId, kKinds> ids_{};
};

// The tomato screens' hover sound: the first pointer move while the latch is
// clear sets it and, over an element with one of the hover names, plays the
// hover sound; a pointer out from an element with none of them stops the
// hover sound and clears the latch. The sound is played and stopped through
// the two callbacks.
class HoverLatch {
public:
    HoverLatch(std::initializer_list<std::string_view> hoverNames, std::function<void()> play,
               std::function<void()> stop);

    void onMove(const rt::Event& event);
    void onOut(const rt::Event& event);
    // isOnBtn.
    [[nodiscard]] bool isOnBtn() const { return isOnBtn_; }

private:
    [[nodiscard]] bool isHoverName(std::string_view name) const;

    std::array<std::string_view, 8> names_{};
    std::size_t count_ = 0;
    std::function<void()> play_;
    std::function<void()> stop_;
    bool isOnBtn_ = false;
};

// Shows and hides the system pointer of the current runtime.
void showSystemPointer();

// Sends the named child clip of `holder` to `frame` and stops it there, when
// both exist.
void showFrameOf(rt::MovieClip& holder, std::string_view child, int frame);

// The frame of the grade picture for a final grade: 1 and 2 as they are,
// anything else 3.
[[nodiscard]] int gradeFrame(int grade);
// The grade picture's frame on a lost game.
inline constexpr int kLoseGradeFrame = 4;
// Displayed frames from a final screen's init to its return to the picker.
inline constexpr int kReturnFrames = 80;

// Opens the home page of one of the two web portals ("QVG": the franchise's,
// "DLM": the maker's second portal) in the system browser. A refusal, or an
// unknown code, changes nothing.
void openPortalHome(std::string_view portal);

}  // namespace fennimar

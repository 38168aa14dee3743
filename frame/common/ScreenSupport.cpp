/*
 * Gives the screens their shared plumbing: at most one listener per event kind, a latch for the
 * hover sound, and small helpers that act on the runtime, a child clip or a portal address. A
 * screen attaches its listeners in init and detaches them later through the same array of ids,
 * where 0 means none attached. The latch is driven by pointer move and out events, and both read
 * the target's name.
 */
#include "frame/common/ScreenSupport.h"

#include "links/PortalLinkHandler.h"
#include "runtime/core/Runtime.h"
#include "runtime/display/MovieClip.h"

#include "settings/BuildSettings.h"

#include <algorithm>

namespace fennimar {

std::string_view targetName(const rt::Event& event) {
    return event.target ? std::string_view(event.target->name()) : std::string_view();
}

void ScreenListeners::attach(rt::DisplayObject& self, rt::EventType type, rt::EventHandler handler) {
    // The event kind is the array index; at() throws for a value of 16 or more.
    auto& id = ids_.at(static_cast<std::size_t>(type));
    if (id != 0) return;
    id = self.addEventListener(type, std::move(handler));
}

void ScreenListeners::detach(rt::DisplayObject& self, rt::EventType type) {
    auto& id = ids_.at(static_cast<std::size_t>(type));
    if (id == 0) return;
    self.removeEventListener(id);
    id = 0;
}

void ScreenListeners::detachAll(rt::DisplayObject& self) {
    for (std::size_t t = 0; t < kKinds; ++t) detach(self, static_cast<rt::EventType>(t));
}

bool ScreenListeners::attached(rt::EventType type) const { return ids_.at(static_cast<std::size_t>(type)) != 0; }

HoverLatch::HoverLatch(std::initializer_list<std::string_view> hoverNames, std::function<void()> play,
                       std::function<void()> stop)
    : play_(std::move(play)), stop_(std::move(stop)) {
    for (auto n : hoverNames) {
        // A ninth name is dropped without notice. Names are kept as views, so the text behind them
        // must outlive the latch.
        if (count_ < names_.size()) names_.at(count_++) = n;
    }
}

bool HoverLatch::isHoverName(std::string_view name) const {
    return std::find(names_.begin(), names_.begin() + static_cast<std::ptrdiff_t>(count_), name) !=
           names_.begin() + static_cast<std::ptrdiff_t>(count_);
}

void HoverLatch::onMove(const rt::Event& event) {
    if (isOnBtn_) return;
    // Set over any element, so reaching a hover element after a move elsewhere plays nothing until
    // onOut clears the latch.
    isOnBtn_ = true;
    if (isHoverName(targetName(event)) && play_) play_();
}

void HoverLatch::onOut(const rt::Event& event) {
    if (isHoverName(targetName(event))) return;
    if (stop_) stop_();
    isOnBtn_ = false;
}

void showSystemPointer() {
    if (auto* runtime = rt::Runtime::current()) runtime->showPointer();
}

void showFrameOf(rt::MovieClip& holder, std::string_view child, int frame) {
    if (auto clip = holder.findChild<rt::MovieClip>(child)) clip->gotoAndStop(frame);
}

int gradeFrame(int grade) { return grade == 1 || grade == 2 ? grade : 3; }

void openPortalHome(std::string_view portal) {
    if (portal == "QVG")
        (void)links::openAddress(std::string(settings::kQVGLogo));
    else if (portal == "DLM")
        (void)links::openAddress(std::string(settings::kDLMLogo));
}

}  // namespace fennimar

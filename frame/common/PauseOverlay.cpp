/*
 * Runs the pause overlay's input: init attaches a tap listener, passed to the game's onTap, and a
 * frame listener that moves the hand to the pointer; remove detaches both.
 */
#include "frame/common/PauseOverlay.h"

#include "runtime/core/Runtime.h"

namespace fennimar {

PauseOverlay::PauseOverlay(std::string_view symbol, rt::EventType tapType, bool hidesPointer)
    : rt::MovieClip(symbol), tapType_(tapType), hidesPointer_(hidesPointer) {
    setName("pauseScreen");
    stop();
}

void PauseOverlay::init() {
    if (hidesPointer_)
        if (auto* rt = rt::Runtime::current()) rt->hidePointer();
    std::weak_ptr<const void> owner = weak_from_this();
    // A nonzero id means already attached, so repeated pauses add no second listener.
    if (!tapId_) tapId_ = addEventListener(tapType_, [this](rt::Event& e) { onTap(e); }, owner);
    if (!frameId_) frameId_ = addEventListener(rt::EventType::EnterFrame, [this](rt::Event&) { onFrame(); }, owner);
}

void PauseOverlay::remove() {
    if (tapId_) removeEventListener(tapId_);
    if (frameId_) removeEventListener(frameId_);
    tapId_ = frameId_ = 0;
}

void PauseOverlay::onFrame() {
    auto hand = findChild<rt::DisplayObject>("bighand");
    if (!hand) return;
    const rt::Point p = mousePosition();
    hand->setPosition(p.x, p.y);
    // The hand sits under the pointer, so left enabled it would catch taps meant for the buttons.
    hand->setMouseEnabled(false);
    if (auto* c = hand->asContainer()) c->setMouseChildren(false);
}

}  // namespace fennimar

#include "frame/kelvarn/PauseScreen_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"
#include "runtime/core/Runtime.h"

namespace fennimar {

PauseScreen_Kelvarn::PauseScreen_Kelvarn() : rt::MovieClip("PauseScreen_Kelvarn") {
    setName("pauseScreen");
    stop();
}

void PauseScreen_Kelvarn::init() {
    std::weak_ptr<const void> owner = weak_from_this();
    if (!clickId_) clickId_ = addEventListener(rt::EventType::Click, [this](rt::Event& e) { onClick(e); }, owner);
    if (!frameId_) frameId_ = addEventListener(rt::EventType::EnterFrame, [this](rt::Event&) { onFrame(); }, owner);
}

void PauseScreen_Kelvarn::remove() {
    if (clickId_) removeEventListener(clickId_);
    if (frameId_) removeEventListener(frameId_);
    clickId_ = frameId_ = 0;
}

void PauseScreen_Kelvarn::onFrame() {
    auto hand = findChild<rt::DisplayObject>("bighand");
    if (!hand) return;
    const rt::Point p = mousePosition();
    hand->setPosition(p.x, p.y);
    hand->setMouseEnabled(false);
    if (auto* c = hand->asContainer()) c->setMouseChildren(false);
}

void PauseScreen_Kelvarn::onClick(rt::Event& event) {
    if (!event.target) return;
    const std::string& name = event.target->name();
    auto* doc = Kelvarn::above(*this, 1);
    if (name == "dellamoor") {
        if (doc) doc->playMoreGames();
    } else if (name == "btnPlay" && Kelvarn::Paused) {
        auto self = shared_from_this();  // unpauseGame takes the overlay off the tree
        if (doc) doc->unpauseGame();
    }
}

}  // namespace fennimar

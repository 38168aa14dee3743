#include "frame/brisvane/PauseScreen_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "runtime/core/Runtime.h"

namespace fennimar {

PauseScreen_Brisvane::PauseScreen_Brisvane() : rt::MovieClip("PauseScreen_Brisvane") {
    setName("pauseScreen");
    stop();
}

void PauseScreen_Brisvane::init() {
    if (auto* rt = rt::Runtime::current()) rt->hidePointer();
    std::weak_ptr<const void> owner = weak_from_this();
    if (!pressId_) pressId_ = addEventListener(rt::EventType::Press, [this](rt::Event& e) { onPress(e); }, owner);
    if (!frameId_) frameId_ = addEventListener(rt::EventType::EnterFrame, [this](rt::Event&) { onFrame(); }, owner);
}

void PauseScreen_Brisvane::remove() {
    if (pressId_) removeEventListener(pressId_);
    if (frameId_) removeEventListener(frameId_);
    pressId_ = frameId_ = 0;
}

void PauseScreen_Brisvane::onFrame() {
    auto hand = findChild<rt::DisplayObject>("bighand");
    if (!hand) return;
    const rt::Point p = mousePosition();
    hand->setPosition(p.x, p.y);
    hand->setMouseEnabled(false);
    if (auto* c = hand->asContainer()) c->setMouseChildren(false);
}

void PauseScreen_Brisvane::onPress(rt::Event& event) {
    if (!event.target || event.target->name() != "btnPlay" || !Brisvane::Paused) return;
    auto self = shared_from_this();  // unpauseGame takes the overlay off the tree
    remove();
    if (auto* doc = Brisvane::above(*this, 1)) doc->unpauseGame();
    if (auto* s = Brisvane::sound()) s->playSound(SoundController_Brisvane::SOUND_CLICK);
    Brisvane::Paused = false;
}

}  // namespace fennimar

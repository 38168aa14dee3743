#include "frame/kelvarn/Container_Kelvarn.h"

#include "frame/kelvarn/Kelvarn.h"
#include "frame/kelvarn/SoundController_Kelvarn.h"
#include "runtime/core/Runtime.h"

namespace fennimar {

Container_Kelvarn::Container_Kelvarn() { setName("container"); }

Container_Kelvarn::~Container_Kelvarn() = default;

std::string Container_Kelvarn::sceneClassFor(int level) {
    switch (level) {
        case 2: return "Step2_Kelvarn";
        case 3: return "Step3_Kelvarn";
        case 4: return "Step4_Kelvarn";
        default: return "Step1_Kelvarn";
    }
}

void Container_Kelvarn::init() {
    auto* rt = rt::Runtime::current();
    const std::string sceneClass = sceneClassFor(Kelvarn::currentLevel);
    if (rt && !step) {
        auto made = rt->classes().create(sceneClass);
        step = std::dynamic_pointer_cast<Step_Kelvarn>(made);
        if (made && !step) rt->diagnostics().report("\"" + sceneClass + "\" is not a tomato level scene");
    }
    if (auto scene = step) {
        addChild(scene);
        scene->gotoAndStop(1);
        scene->init();
    }
    if (auto* s = Kelvarn::sound()) s->setMusicVolume(Kelvarn::musicOff ? 0 : 80);
    addListeners();
}

void Container_Kelvarn::addListeners() {
    // Each forwarder holds the scene for the length of its call: the scene may
    // end the level from inside it, which drops the container and the scene.
    std::weak_ptr<const void> owner = weak_from_this();
    if (!hasEventListener(rt::EventType::Press))
        pressId_ = addEventListener(rt::EventType::Press, [this](rt::Event& e) { if (auto s = step) s->onDown(e); }, owner);
    if (!hasEventListener(rt::EventType::EnterFrame))
        frameId_ = addEventListener(rt::EventType::EnterFrame, [this](rt::Event& e) { if (auto s = step) s->onEnter(e); }, owner);
    if (!hasEventListener(rt::EventType::Move))
        moveId_ = addEventListener(rt::EventType::Move, [this](rt::Event& e) { if (auto s = step) s->onMove(e); }, owner);
}

void Container_Kelvarn::removeListeners() {
    for (rt::ListenerId* id : {&pressId_, &frameId_, &moveId_}) {
        if (*id) removeEventListener(*id);
        *id = 0;
    }
    if (auto scene = step) {
        stopAll(*scene);
        while (scene->numChildren() > 0) scene->removeChildAt(0);
        if (scene->parent() == this) removeChild(scene.get());
        step.reset();
    }
}

void Container_Kelvarn::unlockLevel() {
    if (auto s = step) s->unlockLevel();
}

void Container_Kelvarn::stopAll(rt::DisplayObject& node) {
    if (auto* clip = node.asMovieClip()) clip->stop();
    auto* c = node.asContainer();
    if (!c) return;
    const int n = c->numChildren();
    for (int i = 0; i < n; ++i) {
        auto child = c->getChildAt(i);
        if (!child) continue;
        auto* holder = child->asContainer();
        if (!holder) continue;  // shapes, bitmaps, text fields, buttons
        if (holder->numChildren() > 0) stopAll(*child);
        else if (auto* clip = child->asMovieClip()) clip->stop();
    }
}

}  // namespace fennimar

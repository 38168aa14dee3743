#include "frame/brisvane/Container_Brisvane.h"

#include "frame/brisvane/Brisvane.h"
#include "frame/brisvane/SoundController_Brisvane.h"
#include "runtime/core/Runtime.h"

namespace fennimar {

Container_Brisvane::Container_Brisvane() { setName("container"); }

Container_Brisvane::~Container_Brisvane() = default;

std::string Container_Brisvane::sceneClassFor(int level) {
    switch (level) {
        case 3: return "Step2_Brisvane";
        case 4: return "Step3_Brisvane";
        case 5: return "Step4_Brisvane";
        default: return "Step1_Brisvane";
    }
}

void Container_Brisvane::init() {
    auto* rt = rt::Runtime::current();
    const std::string sceneClass = sceneClassFor(Brisvane::currentLevel);
    if (rt && !step) {
        auto made = rt->classes().create(sceneClass);
        step = std::dynamic_pointer_cast<Step_Brisvane>(made);
        if (made && !step) rt->diagnostics().report("\"" + sceneClass + "\" is not a tomato level scene");
    }
    if (auto scene = step) {
        addChild(scene);
        // Step1_Brisvane picks its own frame by level.
        if (sceneClass != "Step1_Brisvane") scene->gotoAndStop(1);
        scene->init();
    }
    if (auto* s = Brisvane::sound()) s->setMusicVolume(Brisvane::musicOff ? 0 : 80);
    addListeners();
}

void Container_Brisvane::addListeners() {
    // Each forwarder holds the scene for the length of its call: the scene may
    // end the level from inside it, which drops the container and the scene.
    std::weak_ptr<const void> owner = weak_from_this();
    if (!hasEventListener(rt::EventType::Press))
        pressId_ = addEventListener(rt::EventType::Press, [this](rt::Event& e) { if (auto s = step) s->onDown(e); }, owner);
    if (!hasEventListener(rt::EventType::EnterFrame))
        frameId_ = addEventListener(rt::EventType::EnterFrame, [this](rt::Event& e) { if (auto s = step) s->onEnter(e); }, owner);
    if (!hasEventListener(rt::EventType::Move))
        moveId_ = addEventListener(rt::EventType::Move, [this](rt::Event& e) { if (auto s = step) s->onMove(e); }, owner);
    if (!hasEventListener(rt::EventType::Out))
        outId_ = addEventListener(rt::EventType::Out, [this](rt::Event& e) { if (auto s = step) s->onOut(e); }, owner);
}

void Container_Brisvane::removeListeners() {
    for (rt::ListenerId* id : {&pressId_, &frameId_, &moveId_, &outId_}) {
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

void Container_Brisvane::unlockLevel() {
    if (auto s = step) s->unlockLevel();
}

void Container_Brisvane::resetPause() {
    if (auto s = step) s->resetPause();
}

void Container_Brisvane::stopAll(rt::DisplayObject& node) {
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

/*
 * Runs one level's scene inside its container, from creation to teardown. init picks a class name
 * from the document's settings, creates the scene through the runtime's class space and attaches
 * listeners whose handlers pass events to whatever `step` holds at that moment. Clearing `step`
 * therefore ends the forwarding, and removeListeners does so last, after the scene has been
 * stopped and emptied.
 */
#pragma once

// The member definitions of LevelContainerBase. Included only by a game's
// container source, after the game's document and sound controller headers.

#include "frame/common/GameSettings.h"
#include "frame/common/LevelContainerBase.h"
#include "runtime/core/Runtime.h"

namespace fennimar {

template <class Step, class Document>
LevelContainerBase<Step, Document>::LevelContainerBase() {
    setName("container");
}

template <class Step, class Document>
LevelContainerBase<Step, Document>::~LevelContainerBase() = default;

template <class Step, class Document>
std::string LevelContainerBase<Step, Document>::sceneClassFor(int level) {
    // With three scenes listed, level 3 reads index 2, while levels 0 and 4 are out of range and
    // get the front entry. The empty check must come first, since front() needs at least one
    // element.
    const auto scenes = Document::settings().levelScenes;
    if (scenes.empty()) return {};
    return std::string(forLevel(scenes, level, scenes.front()));
}

template <class Step, class Document>
void LevelContainerBase<Step, Document>::init() {
    auto* rt = rt::Runtime::current();
    const std::string sceneClass = sceneClassFor(Document::currentLevel);
    // A scene that is already held is kept, so a repeated init creates no second one but does run
    // the scene's own init again.
    if (rt && !step) {
        auto made = rt->classes().create(sceneClass);
        step = std::dynamic_pointer_cast<Step>(made);
        // A created object of another type leaves `step` null; the volume and listeners are still
        // set, and the handlers then do nothing.
        if (made && !step) rt->diagnostics().report("\"" + sceneClass + "\" is not a level scene of this game");
    }
    if (auto scene = step) {
        addChild(scene);
        const std::string_view ownFrame = Document::settings().ownFrameScene;
        if (ownFrame.empty() || sceneClass != ownFrame) scene->gotoAndStop(1);
        // Runs after addChild, so the scene already has its parent, and before addListeners, so no
        // forwarded event precedes its setup.
        scene->init();
    }
    if (auto* s = Document::sound()) s->setMusicVolume(Document::musicOff ? 0 : 80);
    addListeners();
}

template <class Step, class Document>
void LevelContainerBase<Step, Document>::addListeners() {
    // Each forwarder holds the scene for the length of its call: the scene may
    // end the level from inside it, which drops the container and the scene.
    std::weak_ptr<const void> owner = weak_from_this();
    if (!hasEventListener(rt::EventType::Press))
        pressId_ = addEventListener(rt::EventType::Press, [this](rt::Event& e) { if (auto s = step) s->onDown(e); }, owner);
    if (!hasEventListener(rt::EventType::EnterFrame))
        frameId_ = addEventListener(rt::EventType::EnterFrame, [this](rt::Event& e) { if (auto s = step) s->onEnter(e); }, owner);
    if (!hasEventListener(rt::EventType::Move))
        moveId_ = addEventListener(rt::EventType::Move, [this](rt::Event& e) { if (auto s = step) s->onMove(e); }, owner);
    // Decided at compile time: a Step without onOut gets no such listener, and outId_ stays 0.
    if constexpr (requires(Step& scene, rt::Event& e) { scene.onOut(e); }) {
        if (!hasEventListener(rt::EventType::Out))
            outId_ = addEventListener(rt::EventType::Out, [this](rt::Event& e) { if (auto s = step) s->onOut(e); }, owner);
    }
}

template <class Step, class Document>
void LevelContainerBase<Step, Document>::removeListeners() {
    for (rt::ListenerId* id : {&pressId_, &frameId_, &moveId_, &outId_}) {
        // An id of 0 means nothing to detach, which makes a second call harmless.
        if (*id) removeEventListener(*id);
        *id = 0;
    }
    if (auto scene = step) {
        // Must precede the emptying, because the walk finds clips through their parents.
        stopAll(*scene);
        while (scene->numChildren() > 0) scene->removeChildAt(0);
        if (scene->parent() == this) removeChild(scene.get());
        step.reset();
    }
}

template <class Step, class Document>
void LevelContainerBase<Step, Document>::unlockLevel() {
    if (auto s = step) s->unlockLevel();
}

template <class Step, class Document>
void LevelContainerBase<Step, Document>::stopAll(rt::DisplayObject& node) {
    if (auto* clip = node.asMovieClip()) clip->stop();
    auto* c = node.asContainer();
    if (!c) return;
    const int n = c->numChildren();
    for (int i = 0; i < n; ++i) {
        auto child = c->getChildAt(i);
        if (!child) continue;
        auto* holder = child->asContainer();
        if (!holder) continue;  // shapes, bitmaps, text fields, buttons
        // A childless clip is stopped here without another recursive call.
        if (holder->numChildren() > 0) stopAll(*child);
        else if (auto* clip = child->asMovieClip()) clip->stop();
    }
}

}  // namespace fennimar

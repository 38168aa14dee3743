#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

#include <string_view>

namespace fennimar {

// What the two games' level scene bases have in common: a clip of the art
// with the operations the level container calls. The bodies do nothing; a
// scene overrides what it needs. onUp and onRoll are never called.
class LevelScene : public rt::MovieClip {
public:
    ~LevelScene() override = default;

    // Called once by the container, right after it built the scene.
    virtual void init();
    virtual void onDown(rt::Event& event);
    virtual void onUp(rt::Event& event);
    virtual void onMove(rt::Event& event);
    virtual void onRoll(rt::Event& event);
    // Once per displayed frame: the level's main loop.
    virtual void onEnter(rt::Event& event);
    // The shell's reward, passed on by the document and the container.
    virtual void unlockLevel();

    // Set to 1 by init; nothing reads it.
    int stepCounter = 0;

protected:
    // A scene of the named symbol of the class space (a plain one-frame clip
    // when the art has no such symbol).
    explicit LevelScene(std::string_view symbolName);
};

}  // namespace fennimar

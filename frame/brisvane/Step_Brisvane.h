#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/events/Event.h"

#include <string_view>

namespace fennimar {

class Brisvane;

// The base of the tomato level scenes: a clip of the art with the operations
// the level container calls. The bodies do nothing; a scene overrides what
// it needs. onUp, onRoll, resetPause and resetAllAnimation are never called.
class Step_Brisvane : public rt::MovieClip {
public:
    // A scene of the named symbol of the class space (a plain one-frame clip
    // when the art has no such symbol).
    explicit Step_Brisvane(std::string_view symbolName);
    ~Step_Brisvane() override = default;

    // Called once by the container, right after it built the scene.
    virtual void init();
    virtual void onDown(rt::Event& event);
    virtual void onUp(rt::Event& event);
    virtual void onMove(rt::Event& event);
    virtual void onRoll(rt::Event& event);
    // Once per displayed frame: the level's main loop.
    virtual void onEnter(rt::Event& event);
    virtual void onOut(rt::Event& event);
    virtual void resetPause();
    virtual void resetAllAnimation();
    // The shell's reward, passed on by the document and the container.
    virtual void unlockLevel();

    // The document class two display parents up (scene, container,
    // document), or null when the scene does not sit there.
    [[nodiscard]] Brisvane* document() const;

    // Set to 1 by init; nothing reads it.
    int stepCounter = 0;
};

}  // namespace fennimar

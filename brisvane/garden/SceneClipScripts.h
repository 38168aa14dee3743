#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

#include <string>

namespace fennimar {

// The scene of type Scene `levels` display parents above a clip, or null when
// the clip sits anywhere else (its frame action then does nothing).
template <class Scene>
Scene* sceneAbove(const rt::MovieClip& clip, int levels) {
    return dynamic_cast<Scene*>(clip.ancestor(levels));
}

// Frame actions of one clip class of a garden level, each reaching the scene
// of type Scene two display parents up (the clip sits in an actor of the
// scene), as a chain: clip("Name").key(4, "talkSound").stopAndCall(9, &S::done).
template <class Scene>
struct SceneClipScripts {
    using Callback = void (Scene::*)();

    rt::ClassSpace& classes;
    std::string symbol;

    // A frame action on the scene.
    template <class Fn>
    const SceneClipScripts& at(int frame, Fn fn) const {
        classes.registerScript(symbol, frame, [fn](rt::MovieClip& clip) {
            if (auto* scene = sceneAbove<Scene>(clip, 2)) fn(clip, *scene);
        });
        return *this;
    }
    // An effect key of the scene's facade.
    const SceneClipScripts& key(int frame, const char* effect) const {
        return at(frame, [effect](rt::MovieClip&, Scene& s) { s.playEffects(effect); });
    }
    // Stops and calls back in the same frame.
    const SceneClipScripts& stopAndCall(int frame, Callback cb) const {
        return at(frame, [cb](rt::MovieClip& clip, Scene& s) {
            clip.stop();
            (s.*cb)();
        });
    }
    // Calls back without stopping: the callback moves the holder away.
    const SceneClipScripts& call(int frame, Callback cb) const {
        return at(frame, [cb](rt::MovieClip&, Scene& s) { (s.*cb)(); });
    }
    // One pass of a looping clip: the shared counter goes up, and above the
    // threshold it goes back to 0 and the callback runs.
    const SceneClipScripts& count(int frame, int threshold, Callback cb) const {
        return at(frame, [threshold, cb](rt::MovieClip&, Scene& s) {
            ++s.loopCnt;
            if (s.loopCnt > threshold) {
                s.loopCnt = 0;
                (s.*cb)();
            }
        });
    }
};

}  // namespace fennimar

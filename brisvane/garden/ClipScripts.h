#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

#include <string>
#include <utility>

namespace fennimar {

// Frame actions of one clip class of a tomato scene, written as the art's
// clips call back into their scene: each action finds the scene a fixed
// number of display parents up and does nothing when the clip sits anywhere
// else (a clip of a scene that has gone, or placed where no scene is above).
//
//   ClipScripts<Step2_Brisvane>{classes, "Babynormal_Toy_696"}.count(11, 1, &S::lookAtToyDone);
template <class Scene>
struct ClipScripts {
    using Callback = void (Scene::*)();

    rt::ClassSpace& classes;
    std::string symbol;
    int up = 2;  // display parents from the clip to the scene

    // The scene `levels` display parents above the clip, or null.
    static Scene* sceneAbove(const rt::MovieClip& clip, int levels) {
        return dynamic_cast<Scene*>(clip.ancestor(levels));
    }

    // A frame action that needs the scene.
    template <class Fn>
    const ClipScripts& at(int frame, Fn fn) const {
        const int levels = up;
        classes.registerScript(symbol, frame, [fn, levels](rt::MovieClip& clip) {
            if (auto* scene = sceneAbove(clip, levels)) fn(clip, *scene);
        });
        return *this;
    }
    // A frame action of the clip alone (it needs no scene).
    template <class Fn>
    const ClipScripts& own(int frame, Fn fn) const {
        classes.registerScript(symbol, frame, [fn](rt::MovieClip& clip) { fn(clip); });
        return *this;
    }
    const ClipScripts& stopAt(int frame) const {
        return own(frame, [](rt::MovieClip& clip) { clip.stop(); });
    }
    // An effect name through the scene's effect facade.
    const ClipScripts& key(int frame, const char* effect) const {
        return at(frame, [effect](rt::MovieClip&, Scene& s) { s.playEffects(effect); });
    }
    // Stops and calls back in the same frame.
    const ClipScripts& stopAndCall(int frame, Callback cb) const {
        return at(frame, [cb](rt::MovieClip& clip, Scene& s) {
            clip.stop();
            (s.*cb)();
        });
    }
    // Calls back without stopping: the callback moves the holder away.
    const ClipScripts& call(int frame, Callback cb) const {
        return at(frame, [cb](rt::MovieClip&, Scene& s) { (s.*cb)(); });
    }
    // One pass of a looping clip: the shared counter goes up, and above the
    // threshold it goes back to 0 and the callback runs.
    const ClipScripts& count(int frame, int threshold, Callback cb, bool stops = false) const {
        return at(frame, [threshold, cb, stops](rt::MovieClip& clip, Scene& s) {
            ++s.loopCnt;
            if (s.loopCnt > threshold) {
                s.loopCnt = 0;
                if (stops) clip.stop();
                (s.*cb)();
            }
        });
    }
    // Sends the clip's own display parent to a label (the holder moves on).
    const ClipScripts& parentTo(int frame, const char* label) const {
        return at(frame, [label](rt::MovieClip& clip, Scene&) {
            if (auto* holder = dynamic_cast<rt::MovieClip*>(clip.parent())) holder->gotoAndStop(label);
        });
    }
};

}  // namespace fennimar

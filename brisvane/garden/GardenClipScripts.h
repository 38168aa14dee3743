#pragma once

#include "runtime/display/MovieClip.h"
#include "runtime/timeline/ClassSpace.h"

#include <string>

namespace fennimar {

// Frame scripts of a garden level's animation clips, written against the
// level's scene class `Scene`. A clip in a holder reaches the scene two
// display parents up (clip, holder, scene); a clip placed on the scene
// itself one. A clip anywhere else finds no scene and its scripts do nothing.
template <class Scene>
struct GardenClipScripts {
    using Callback = void (Scene::*)();

    rt::ClassSpace& classes;
    std::string symbol;
    int depth = 2;  // display parents from the clip up to the scene

    static Scene* sceneAbove(const rt::MovieClip& clip, int levels) {
        return dynamic_cast<Scene*>(clip.ancestor(levels));
    }

    // A frame action on the scene.
    template <class Fn>
    const GardenClipScripts& at(int frame, Fn fn) const {
        const int levels = depth;
        classes.registerScript(symbol, frame, [fn, levels](rt::MovieClip& clip) {
            if (auto* scene = sceneAbove(clip, levels)) fn(clip, *scene);
        });
        return *this;
    }
    // A frame action that needs no scene.
    template <class Fn>
    const GardenClipScripts& own(int frame, Fn fn) const {
        classes.registerScript(symbol, frame, [fn](rt::MovieClip& clip) { fn(clip); });
        return *this;
    }
    const GardenClipScripts& stopAt(int frame) const {
        return own(frame, [](rt::MovieClip& clip) { clip.stop(); });
    }
    const GardenClipScripts& key(int frame, const char* effect) const {
        return at(frame, [effect](rt::MovieClip&, Scene& s) { s.playEffects(effect); });
    }
    // Stops and calls back in the same frame.
    const GardenClipScripts& stopAndCall(int frame, Callback cb) const {
        return at(frame, [cb](rt::MovieClip& clip, Scene& s) {
            clip.stop();
            (s.*cb)();
        });
    }
    // Calls back without stopping: the callback moves the holder away.
    const GardenClipScripts& call(int frame, Callback cb) const {
        return at(frame, [cb](rt::MovieClip&, Scene& s) { (s.*cb)(); });
    }
    // One pass of a looping clip: the shared counter goes up, and above the
    // threshold it goes back to 0 and the callback runs.
    // With `stops` the clip also stops when it acts.
    const GardenClipScripts& count(int frame, int threshold, Callback cb, bool stops = false) const {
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
    const GardenClipScripts& parentTo(int frame, const char* label) const {
        return at(frame, [label](rt::MovieClip& clip, Scene&) {
            if (auto* holder = dynamic_cast<rt::MovieClip*>(clip.parent())) holder->gotoAndStop(label);
        });
    }
};

}  // namespace fennimar

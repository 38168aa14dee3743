#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The scripts of the kitchen scene's clips: the request bubble, the shared
// thinking loops and tomato cutting, the rabbit, and every animation and
// prop of levels 1, 2 and 6. Call it after the scene class is registered.
void registerSceneOneClips(rt::ClassSpace& classes);

}  // namespace fennimar

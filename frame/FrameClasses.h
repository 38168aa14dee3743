#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// Registers every C++ class and clip script of the frame of both games: the
// document classes, the level containers, the pause overlays, the stand-in
// level scenes and (through registerFrameScreens) the screens, switches and
// shared level clips.
void registerFrameClasses(rt::ClassSpace& classes);

}  // namespace fennimar

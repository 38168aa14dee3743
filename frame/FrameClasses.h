#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// Registers every C++ class and clip script of the frame of both games: the
// document classes, the level containers, the pause overlays and (through
// registerFrameScreens) the screens, switches and shared level clips. The
// level scenes are registered by the level layers (brisvane/, kelvarn/).
void registerFrameClasses(rt::ClassSpace& classes);

}  // namespace fennimar

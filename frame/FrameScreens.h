#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// Registers the screens, sound switches, baby animation and shared level
// clips of both games: their C++ classes and the scripts of their clips.
void registerFrameScreens(rt::ClassSpace& classes);

}  // namespace fennimar

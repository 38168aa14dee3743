#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar::app {

// Registers the C++ classes and clip scripts of every game layer in the class
// space. The windowed and the headless app both call it, so both run the same
// game.
void registerAllClasses(rt::ClassSpace& classes);

}  // namespace fennimar::app

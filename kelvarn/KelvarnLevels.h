#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// Registers the gardening level scenes under their class names (replacing
// the frame's stand-ins, so call it after registerFrameClasses) and the
// frame scripts of the clips of their art.
void registerKelvarnLevels(rt::ClassSpace& classes);

}  // namespace fennimar

#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The frame scripts of gardening level 2's clips: the chores of Pirrin's
// labels, the bubble, the plant, the growth clock and the bird. They call
// back into the level scene at fixed frames of their own and count their
// passes in the scene's chore counters.
void registerLevel2Clips(rt::ClassSpace& classes);

}  // namespace fennimar

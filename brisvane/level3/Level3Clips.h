#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The frame scripts of tomato level 3's clips: the thought bubble, the
// heroine's and the cats' animations (each calling back into the scene two
// display parents up), the wagon and the cat that can be picked up.
void registerLevel3Clips(rt::ClassSpace& classes);

}  // namespace fennimar

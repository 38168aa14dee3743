#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The frame scripts of tomato level 5's clips: the thought bubble, the
// heroine's animations in her four placements, the plants' watering, the
// worms, the crow, the scarecrow's face and the two month cards, each
// calling back into the scene two display parents up.
void registerLevel5Clips(rt::ClassSpace& classes);

}  // namespace fennimar

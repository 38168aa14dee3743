#pragma once

namespace rt {
class ClassSpace;
}

namespace fennimar {

// The frame scripts of tomato level 4's clips: the thought bubble, the
// heroine's animations (some move her on to her next label themselves),
// the hen, the storm, the barometer's zoom, the cultivator, the bird, the
// worm, the beetle, the spots, the compost bucket, the watering and the
// week card, each calling back into the scene.
void registerLevel4Clips(rt::ClassSpace& classes);

}  // namespace fennimar

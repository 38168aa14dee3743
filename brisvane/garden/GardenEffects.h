#pragma once

#include <string_view>

namespace fennimar {

// One effect key of the garden levels: the sound it plays (or stops, when
// `stops` is set) and the levels that know it.
struct GardenEffect {
    int soundId = -1;
    bool stops = false;
};

// The key's effect in tomato level `level` (1 to 6; levels 1, 2 and 6 share
// the kitchen scene's table); soundId -1 for a key the level does not list.
[[nodiscard]] GardenEffect gardenEffect(int level, std::string_view key);

}  // namespace fennimar

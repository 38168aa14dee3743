#include "runtime/core/Random.h"

#include <cmath>

namespace rt {

double Random::next() {
    // 53 random bits give every double in [0, 1) on a uniform grid.
    return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::size_t Random::index(std::size_t count) {
    if (count == 0) return 0;
    const auto i = static_cast<std::size_t>(std::floor(next() * static_cast<double>(count)));
    return i < count ? i : count - 1;
}

}  // namespace rt

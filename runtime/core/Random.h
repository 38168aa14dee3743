#pragma once

#include <cstddef>
#include <cstdint>
#include <random>

namespace rt {

// The one random source of the app. Seedable so that runs repeat.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    // A number in [0, 1).
    double next();
    // floor(next() * count), clamped below count; 0 for an empty list.
    std::size_t index(std::size_t count);

private:
    std::mt19937_64 engine_;
};

}  // namespace rt

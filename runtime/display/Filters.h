#pragma once

#include <cstdint>

namespace rt {

// A soft coloured outline around an object's drawn content.
struct GlowFilter {
    std::uint32_t color = 0xFF0000;  // 0xRRGGBB
    double alpha = 1.0;              // clamped to [0, 1] when drawn
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
    friend bool operator==(const GlowFilter&, const GlowFilter&) = default;
};

}  // namespace rt

#pragma once

// Inline helpers for premultiplied RGBA8 pixels held as one 32-bit word:
// bytes R, G, B, A in memory, so on a little-endian machine R is the low byte
// and A the high one. Two channels are worked on at once, in the 16-bit lanes
// of 0x00FF00FF masks.

#include <bit>
#include <cstdint>
#include <cstring>

namespace rt::px {

static_assert(std::endian::native == std::endian::little, "pixel words assume a little-endian machine");

constexpr std::uint32_t kLanes = 0x00FF00FFu;

inline std::uint8_t u8(std::uint32_t v) { return static_cast<std::uint8_t>(v); }

// a * b / 255, rounded, for a, b in [0, 255].
inline std::uint32_t mul255(std::uint32_t a, std::uint32_t b) {
    const std::uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// A value in [0, 1] as 0..255, rounded; NaN counts as 0.
inline std::uint32_t unit255(double v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<std::uint32_t>(v * 255.0 + 0.5);
}

inline std::uint32_t load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
inline std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
}
inline std::uint32_t alpha(std::uint32_t v) { return v >> 24; }

// Every channel times k / 255, rounded, for k in [0, 255].
inline std::uint32_t scale(std::uint32_t v, std::uint32_t k) {
    std::uint32_t rb = (v & kLanes) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
    std::uint32_t ag = ((v >> 8) & kLanes) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & kLanes)) & ~kLanes;
    return rb | ag;
}

// Source-over of premultiplied s onto premultiplied d. No channel can carry
// into the next as long as s is a valid premultiplied colour (channels <= alpha).
inline std::uint32_t over(std::uint32_t d, std::uint32_t s) { return s + scale(d, 255 - alpha(s)); }

// Channel by channel a + b, saturating at 255.
inline std::uint32_t addSaturated(std::uint32_t a, std::uint32_t b) {
    std::uint32_t rb = (a & kLanes) + (b & kLanes);
    std::uint32_t ag = ((a >> 8) & kLanes) + ((b >> 8) & kLanes);
    rb = (rb | (((rb >> 8) & 0x00010001u) * 0xFFu)) & kLanes;
    ag = (ag | (((ag >> 8) & 0x00010001u) * 0xFFu)) & kLanes;
    return rb | (ag << 8);
}

// A straight-alpha word made premultiplied.
inline std::uint32_t premultiply(std::uint32_t v) {
    const std::uint32_t a = alpha(v);
    if (a == 255) return v;
    return (scale(v, a) & 0x00FFFFFFu) | (a << 24);
}

// Source-over of `s` scaled by coverage k (1..255) onto the pixel at d.
inline void blendCoverage(std::uint8_t* d, std::uint32_t s, std::uint32_t k) {
    if (k == 255) {
        if (alpha(s) == 255) store(d, s);
        else store(d, over(load(d), s));
        return;
    }
    store(d, over(load(d), scale(s, k)));
}

// (a * (256 - w) + b * w) / 256 on every channel, for w in [0, 256].
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
    const std::uint32_t iw = 256 - w;
    const std::uint32_t rb = (((a & kLanes) * iw + (b & kLanes) * w) >> 8) & kLanes;
    const std::uint32_t ag = (((a >> 8) & kLanes) * iw + ((b >> 8) & kLanes) * w) & ~kLanes;
    return rb | ag;
}

}  // namespace rt::px

#pragma once

// Inline helpers for premultiplied RGBA8 pixels held as one 32-bit word:
// bytes R, G, B, A in memory, so on a little-endian machine R is the low byte
// and A the high one. Two channels are worked on at once, in the 16-bit lanes
// of 0x00FF00FF masks.

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rt::px {

static_assert(std::endian::native == std::endian::little, "pixel words assume a little-endian machine");

constexpr std::uint32_t kLanes = 0x00FF00FFu;

inline std::uint8_t u8(std::uint32_t v) { return static_cast<std::uint8_t>(v); }

// `v` with its first and third bytes swapped: R, G, B, A to B, G, R, A and back.
inline std::uint32_t swapRedBlue(std::uint32_t v) {
    return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
}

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

// ---- Runs of pixels ---------------------------------------------------------
// Four pixels at a time where SSE2 is there (every x86-64 machine), one at a
// time otherwise; both give the same bytes.

#if defined(__SSE2__)
namespace simd {
// x * k / 255, rounded, on eight 16-bit lanes holding 0..255 each.
inline __m128i mul255(__m128i x, __m128i k) {
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, k), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}
// Each pixel's alpha (lane 3 of 4) copied to its four lanes.
inline __m128i spreadAlpha(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xFF), 0xFF);
}
// Each pixel's lanes 0 and 2 (of 4) swapped: its red and blue.
inline __m128i swapRedBlue(__m128i x) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, 0xC6), 0xC6);
}
}  // namespace simd
#endif

// Source-over of one premultiplied colour onto n pixels.
inline void overRun(std::uint8_t* d, int n, std::uint32_t s) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i vs = _mm_set1_epi32(static_cast<int>(s));
    const __m128i inv = _mm_set1_epi16(static_cast<short>(255 - alpha(s)));
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4, d += 16) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i lo = simd::mul255(_mm_unpacklo_epi8(p, zero), inv);
        const __m128i hi = simd::mul255(_mm_unpackhi_epi8(p, zero), inv);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_add_epi8(_mm_packus_epi16(lo, hi), vs));
    }
#endif
    for (; i < n; ++i, d += 4) store(d, over(load(d), s));
}

// Source-over of n source pixels, scaled by k (0..255), onto n pixels. The
// source is premultiplied, or straight when `straight` is set; with `swap`,
// its red and blue bytes trade places (a source of the other byte order).
inline void overSpan(std::uint8_t* d, const std::uint8_t* src, int n, std::uint32_t k, bool straight,
                     bool swap = false) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i vk = _mm_set1_epi16(static_cast<short>(k));
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i lanes255 = _mm_set1_epi16(255);
    for (; i + 4 <= n; i += 4, d += 16, src += 16) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        __m128i slo = _mm_unpacklo_epi8(sp, zero), shi = _mm_unpackhi_epi8(sp, zero);
        if (swap) {
            slo = simd::swapRedBlue(slo);
            shi = simd::swapRedBlue(shi);
        }
        if (straight) {
            // Colour times alpha; alpha times 1.
            const __m128i mlo = _mm_or_si128(_mm_andnot_si128(alphaLanes, simd::spreadAlpha(slo)), _mm_and_si128(alphaLanes, lanes255));
            const __m128i mhi = _mm_or_si128(_mm_andnot_si128(alphaLanes, simd::spreadAlpha(shi)), _mm_and_si128(alphaLanes, lanes255));
            slo = simd::mul255(slo, mlo);
            shi = simd::mul255(shi, mhi);
        }
        if (k != 255) {
            slo = simd::mul255(slo, vk);
            shi = simd::mul255(shi, vk);
        }
        const __m128i s = _mm_packus_epi16(slo, shi);
        // All four opaque: they replace what is there.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(s, alphaBytes), alphaBytes)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), s);
            continue;
        }
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i lo = simd::mul255(_mm_unpacklo_epi8(p, zero), _mm_sub_epi16(lanes255, simd::spreadAlpha(slo)));
        const __m128i hi = simd::mul255(_mm_unpackhi_epi8(p, zero), _mm_sub_epi16(lanes255, simd::spreadAlpha(shi)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_add_epi8(_mm_packus_epi16(lo, hi), s));
    }
#endif
    for (; i < n; ++i, d += 4, src += 4) {
        std::uint32_t s = load(src);
        if (swap) s = swapRedBlue(s);
        if (straight) s = premultiply(s);
        if (k != 255) s = scale(s, k);
        if (alpha(s) == 255) store(d, s);
        else if (s != 0) store(d, over(load(d), s));
    }
}

}  // namespace rt::px

#pragma once

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/geometry.h"

// The pixel arithmetic of the software canvas: premultiplied 0xAARRGGBB sources blended over
// opaque 0x00RRGGBB targets, products of bytes divided by 255 with rounding, the same result
// four pixels at a time (SSE2) as one at a time.
namespace engine::pixels {

// x * y / 255, rounded, for x, y in 0..255 (the same formula as the vector blend below).
inline uint32_t mul255(uint32_t x, uint32_t y) {
    return ((x * y + 128) * 257) >> 16;
}

// Premultiplied source over an opaque 0x00RRGGBB destination.
inline uint32_t over(uint32_t src, uint32_t dst) {
    uint32_t a = src >> 24;
    if (a == 255) {
        return src & 0xffffff;
    }
    if (a == 0) {
        return dst;
    }
    uint32_t inv = 255 - a;
    return (src & 0xffffff) + (mul255((dst >> 16) & 0xff, inv) << 16) +
           (mul255((dst >> 8) & 0xff, inv) << 8) + mul255(dst & 0xff, inv);
}

#ifdef __SSE2__
// Four pixels' bytes times factors / 255, rounded as mul255 does; the factors of the low and the
// high two pixels as 16-bit lanes.
inline __m128i mul255x4(__m128i pixels, __m128i lowFactors, __m128i highFactors) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    const __m128i div = _mm_set1_epi16(257);
    __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(pixels, zero), lowFactors);
    __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(pixels, zero), highFactors);
    lo = _mm_mulhi_epu16(_mm_add_epi16(lo, half), div);
    hi = _mm_mulhi_epu16(_mm_add_epi16(hi, half), div);
    return _mm_packus_epi16(lo, hi);
}
#endif

// Blends n premultiplied pixels over dst, four at a time where the processor allows.
inline void blendRow(uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(255);
    const __m128i rgb = _mm_set1_epi32(0xffffff);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i alpha = _mm_srli_epi32(s, 24);
        int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full));
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        if (opaque == 0xffff) {
            _mm_storeu_si128(out, _mm_and_si128(s, rgb));
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) {
            continue;
        }
        __m128i inv = _mm_sub_epi32(full, alpha);
        inv = _mm_or_si128(inv, _mm_or_si128(_mm_slli_epi32(inv, 8), _mm_slli_epi32(inv, 16)));
        __m128i kept = mul255x4(_mm_loadu_si128(out), _mm_unpacklo_epi8(inv, zero),
                                _mm_unpackhi_epi8(inv, zero));
        _mm_storeu_si128(out, _mm_and_si128(_mm_add_epi8(kept, s), rgb));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = over(src[i], dst[i]);
    }
}

// Blends one premultiplied colour over n pixels.
inline void blendConstant(uint32_t* dst, uint32_t src, int n) {
    int i = 0;
#ifdef __SSE2__
    const uint32_t inv = 255 - (src >> 24);
    const __m128i factor = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i colour = _mm_set1_epi32(static_cast<int>(src & 0xffffff));
    const __m128i rgb = _mm_set1_epi32(0xffffff);
    for (; i + 4 <= n; i += 4) {
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        __m128i kept = mul255x4(_mm_loadu_si128(out), factor, factor);
        _mm_storeu_si128(out, _mm_and_si128(_mm_add_epi8(kept, colour), rgb));
    }
#endif
    for (; i < n; ++i) {
        dst[i] = over(src, dst[i]);
    }
}

inline uint32_t modulate(uint32_t p, uint32_t fa, uint32_t fr, uint32_t fg, uint32_t fb) {
    return (mul255(p >> 24, fa) << 24) | (mul255((p >> 16) & 0xff, fr) << 16) |
           (mul255((p >> 8) & 0xff, fg) << 8) | mul255(p & 0xff, fb);
}

// Multiplies n premultiplied pixels by the factors 0..255 of a, r, g, b, four at a time where
// possible.
inline void modulateRow(uint32_t* pixels, int n, uint32_t fa, uint32_t fr, uint32_t fg,
                        uint32_t fb) {
    int i = 0;
#ifdef __SSE2__
    const __m128i factors =
        _mm_setr_epi16(static_cast<short>(fb), static_cast<short>(fg), static_cast<short>(fr),
                       static_cast<short>(fa), static_cast<short>(fb), static_cast<short>(fg),
                       static_cast<short>(fr), static_cast<short>(fa));
    for (; i + 4 <= n; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        _mm_storeu_si128(at, mul255x4(_mm_loadu_si128(at), factors, factors));
    }
#endif
    for (; i < n; ++i) {
        pixels[i] = modulate(pixels[i], fa, fr, fg, fb);
    }
}

// The premultiplied colour of c.
inline uint32_t premultiplied(Color4 c) {
    return (uint32_t(c.a) << 24) | (mul255(c.r, c.a) << 16) | (mul255(c.g, c.a) << 8) |
           mul255(c.b, c.a);
}

}  // namespace engine::pixels

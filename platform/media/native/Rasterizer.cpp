#include "Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
// The vector kernels are x86's; every other processor runs the portable code alone.
#if defined(__x86_64__) || defined(__i386__)
#define RASTERIZER_X86 1
#include <immintrin.h>
#endif

namespace media {

namespace {
constexpr double KAPPA = 0.5522847498307936;  // cubic approximation of a quarter circle
constexpr double GRADIENT_HALF = 819.2;       // half the side of the unit gradient square

inline double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : (v == v ? v : 0); }

// The colour of rgb and alpha (0..1) under ct, as cairo's 0..1 components.
void colorOf(uint32_t rgb, double alpha, const ColorTransform8& ct, double out[4]) {
    out[0] = clamp01((((rgb >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset) / 255.0);
    out[1] = clamp01((((rgb >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset) / 255.0);
    out[2] = clamp01(((rgb & 0xFF) * ct.blueMultiplier + ct.blueOffset) / 255.0);
    out[3] = clamp01((alpha * 255.0 * ct.alphaMultiplier + ct.alphaOffset) / 255.0);
}

bool colorsOnlyScaleAlpha(const ColorTransform8& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
           ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

// Paints the current source through the current path with alpha.
void fillWithAlpha(cairo_t* cr, double alpha) {
    if (alpha >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// Coordinates cairo holds exactly as whole pixels (its fixed point has 24 integer bits).
inline bool wholePixel(double v) {
    return std::fabs(v) <= 4194304.0 && v == static_cast<double>(static_cast<int32_t>(v));
}

// floor and ceil as ints of values well within int range, without a library call.
inline int floorInt(double v) {
    if (!(std::fabs(v) < 1e9)) return static_cast<int>(std::floor(v));
    int i = static_cast<int>(v);
    return i - (static_cast<double>(i) > v);
}
inline int ceilInt(double v) {
    if (!(std::fabs(v) < 1e9)) return static_cast<int>(std::ceil(v));
    int i = static_cast<int>(v);
    return i + (static_cast<double>(i) < v);
}

// Whether m moves by whole pixels only.
[[gnu::always_inline]] inline bool integerTranslation(const Matrix2D& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && wholePixel(m.tx) && wholePixel(m.ty);
}

// x·a/255 rounded as the compositor rounds it.
inline uint32_t mul255(uint32_t x, uint32_t a) {
    uint32_t t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Premultiplied s over d, n pixels: each byte of s plus the byte of d times (255 − alpha of
// s)/255, saturated; byte for byte what pixman's over gives.
void overRow(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t sp = s[i], ia = 255 - (sp >> 24);
        if (ia == 255) {
            if (sp == 0) continue;
        } else if (ia == 0) {
            d[i] = sp;
            continue;
        }
        uint32_t dp = d[i], out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            uint32_t c = ((sp >> sh) & 0xFF) + mul255((dp >> sh) & 0xFF, ia);
            out |= std::min<uint32_t>(c, 255) << sh;
        }
        d[i] = out;
    }
}

// Every byte of n premultiplied pixels times alpha8/255, rounded as the compositor's mask
// multiplies them.
void fadeRow(uint32_t* p, int n, unsigned alpha8) {
    for (int i = 0; i < n; ++i) {
        uint32_t v = p[i], out = 0;
        for (int sh = 0; sh < 32; sh += 8) out |= mul255((v >> sh) & 0xFF, alpha8) << sh;
        p[i] = out;
    }
}

#ifdef RASTERIZER_X86
// MEDIA_NATIVE_PORTABLE=1 (any value but 0) keeps the rasteriser to its portable code, the code
// other processors run. Read once, at start.
bool portableOnly() {
    const char* v = std::getenv("MEDIA_NATIVE_PORTABLE");
    return v && *v && std::strcmp(v, "0") != 0;
}

// The same, eight pixels at a time.
__attribute__((target("avx2"))) void fadeRowAvx2(uint32_t* p, int n, unsigned alpha8) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i round = _mm256_set1_epi16(0x80);
    const __m256i div = _mm256_set1_epi16(0x101);
    const __m256i m = _mm256_set1_epi16(static_cast<short>(alpha8));
    auto fade = [&](__m256i v) __attribute__((target("avx2"), always_inline)) {
        __m256i lo = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(v, zero), m), round), div);
        __m256i hi = _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(v, zero), m), round), div);
        return _mm256_packus_epi16(lo, hi);
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i* q = reinterpret_cast<__m256i*>(p + i);
        _mm256_storeu_si256(q, fade(_mm256_loadu_si256(q)));
    }
    if (i < n) {
        // The last pixels through a mask: lanes past the row are neither read nor written.
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        int* q = reinterpret_cast<int*>(p + i);
        _mm256_maskstore_epi32(q, lanes, fade(_mm256_maskload_epi32(q, lanes)));
    }
}

// The same, sixteen pixels at a time, the last ones through a mask.
__attribute__((target("avx512bw"))) void overRowAvx512(uint32_t* d, const uint32_t* s, int n) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i round = _mm512_set1_epi16(0x80);
    const __m512i div = _mm512_set1_epi16(0x101);
    const __m512i alphaBits = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    // 255 − alpha of each pixel in the 16-bit lanes of its channels, picked from the inverted
    // source: pixels 0 and 1 of each 128-bit lane, and 2 and 3.
    const __m512i alphasLo = _mm512_set4_epi32(static_cast<int>(0xFF07FF07u), static_cast<int>(0xFF07FF07u),
                                               static_cast<int>(0xFF03FF03u), static_cast<int>(0xFF03FF03u));
    const __m512i alphasHi = _mm512_set4_epi32(static_cast<int>(0xFF0FFF0Fu), static_cast<int>(0xFF0FFF0Fu),
                                               static_cast<int>(0xFF0BFF0Bu), static_cast<int>(0xFF0BFF0Bu));
    for (int i = 0; i < n; i += 16) {
        const __mmask16 lanes = n - i >= 16 ? static_cast<__mmask16>(0xFFFF) : static_cast<__mmask16>((1u << (n - i)) - 1);
        const __m512i sv = _mm512_maskz_loadu_epi32(lanes, s + i);
        if (_mm512_test_epi32_mask(sv, sv) == 0) continue;
        const __m512i sa = _mm512_and_si512(sv, alphaBits);
        const __mmask16 full = _mm512_cmpeq_epi32_mask(sa, alphaBits);
        if ((full | static_cast<__mmask16>(~lanes)) == 0xFFFF) {
            _mm512_mask_storeu_epi32(d + i, lanes, sv);
            continue;
        }
        const __m512i dv = _mm512_maskz_loadu_epi32(lanes, d + i);
        // Alphas of 0 and 255 only (hard-edged sprites): d + s where clear, s where opaque.
        if ((full | _mm512_cmpeq_epi32_mask(sa, zero)) == 0xFFFF) {
            _mm512_mask_storeu_epi32(d + i, lanes, _mm512_mask_blend_epi32(full, _mm512_adds_epu8(dv, sv), sv));
            continue;
        }
        const __m512i inverse = _mm512_ternarylogic_epi32(sv, sv, sv, 0x55);
        const __m512i il = _mm512_shuffle_epi8(inverse, alphasLo), ih = _mm512_shuffle_epi8(inverse, alphasHi);
        const __m512i dl =
            _mm512_mulhi_epu16(_mm512_adds_epu16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(dv, zero), il), round), div);
        const __m512i dh =
            _mm512_mulhi_epu16(_mm512_adds_epu16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(dv, zero), ih), round), div);
        _mm512_mask_storeu_epi32(d + i, lanes, _mm512_adds_epu8(_mm512_packus_epi16(dl, dh), sv));
    }
}

const bool HAS_AVX512 = (__builtin_cpu_init(), __builtin_cpu_supports("avx512bw"));

// The same, eight pixels at a time.
__attribute__((target("avx2"))) void overRowAvx2(uint32_t* d, const uint32_t* s, int n) {
    if (HAS_AVX512) {
        overRowAvx512(d, s, n);
        return;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i round = _mm256_set1_epi16(0x80);
    const __m256i div = _mm256_set1_epi16(0x101);
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i allBits = _mm256_set1_epi32(-1);
    // 255 − alpha of each pixel in the 16-bit lanes of its channels, picked from the inverted
    // source: pixels 0 and 1 of each 128-bit lane, and 2 and 3.
    const __m256i alphasLo = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                                              -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    const __m256i alphasHi = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1, 11,
                                              -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        if (_mm256_testz_si256(sv, sv)) continue;
        __m256i* dp = reinterpret_cast<__m256i*>(d + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaBits), alphaBits)) == -1) {
            _mm256_storeu_si256(dp, sv);
            continue;
        }
        __m256i dv = _mm256_loadu_si256(dp);
        // Alphas of 0 and 255 only (hard-edged sprites): d + s where clear, s where opaque.
        __m256i sa = _mm256_and_si256(sv, alphaBits);
        __m256i full = _mm256_cmpeq_epi32(sa, alphaBits);
        if (_mm256_movemask_epi8(_mm256_or_si256(full, _mm256_cmpeq_epi32(sa, zero))) == -1) {
            _mm256_storeu_si256(dp, _mm256_blendv_epi8(_mm256_adds_epu8(dv, sv), sv, full));
            continue;
        }
        __m256i inverse = _mm256_xor_si256(sv, allBits);
        __m256i il = _mm256_shuffle_epi8(inverse, alphasLo), ih = _mm256_shuffle_epi8(inverse, alphasHi);
        __m256i dl = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), il), round), div);
        __m256i dh = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), ih), round), div);
        _mm256_storeu_si256(dp, _mm256_adds_epu8(_mm256_packus_epi16(dl, dh), sv));
    }
    if (i == n) return;
    // The last pixels through a mask: the same sums, where a clear source pixel adds nothing to
    // d times one and an opaque one replaces it.
    const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    __m256i sv = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + i), lanes);
    if (_mm256_testz_si256(sv, sv)) return;
    __m256i dv = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + i), lanes);
    __m256i inverse = _mm256_xor_si256(sv, allBits);
    __m256i il = _mm256_shuffle_epi8(inverse, alphasLo), ih = _mm256_shuffle_epi8(inverse, alphasHi);
    __m256i dl = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), il), round), div);
    __m256i dh = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), ih), round), div);
    _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), lanes, _mm256_adds_epu8(_mm256_packus_epi16(dl, dh), sv));
}

// overRowAvx2 with every source pixel the colour s, sixteen pixels at a time, the last ones
// through a mask.
__attribute__((target("avx512bw"))) void overColourAvx512(uint32_t* d, uint32_t s, int n) {
    const __m512i zero = _mm512_setzero_si512();
    const __m512i round = _mm512_set1_epi16(0x80);
    const __m512i div = _mm512_set1_epi16(0x101);
    const __m512i sv = _mm512_set1_epi32(static_cast<int>(s));
    const __m512i iv = _mm512_set1_epi16(static_cast<short>(255 - (s >> 24)));
    auto over = [&](__m512i dv) __attribute__((target("avx512bw"), always_inline)) {
        __m512i dl = _mm512_mulhi_epu16(_mm512_adds_epu16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(dv, zero), iv), round), div);
        __m512i dh = _mm512_mulhi_epu16(_mm512_adds_epu16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(dv, zero), iv), round), div);
        return _mm512_adds_epu8(_mm512_packus_epi16(dl, dh), sv);
    };
    int i = 0;
    // Two at a time: half the loop's own instructions.
    for (; i + 32 <= n; i += 32) {
        const __m512i a = over(_mm512_loadu_si512(d + i)), b = over(_mm512_loadu_si512(d + i + 16));
        _mm512_storeu_si512(d + i, a);
        _mm512_storeu_si512(d + i + 16, b);
    }
    for (; i + 16 <= n; i += 16) _mm512_storeu_si512(d + i, over(_mm512_loadu_si512(d + i)));
    if (i < n) {
        const __mmask16 lanes = static_cast<__mmask16>((1u << (n - i)) - 1);
        _mm512_mask_storeu_epi32(d + i, lanes, over(_mm512_maskz_loadu_epi32(lanes, d + i)));
    }
}

// overRowAvx2 with every source pixel the colour s.
__attribute__((target("avx2"))) void overColourAvx2(uint32_t* d, uint32_t s, int n) {
    const uint32_t ia = 255 - (s >> 24);
    if (ia == 0) {
        std::fill(d, d + n, s);
        return;
    }
    if (HAS_AVX512) {
        overColourAvx512(d, s, n);
        return;
    }
    const __m256i zero = _mm256_setzero_si256();
    const __m256i round = _mm256_set1_epi16(0x80);
    const __m256i div = _mm256_set1_epi16(0x101);
    const __m256i sv = _mm256_set1_epi32(static_cast<int>(s));
    const __m256i iv = _mm256_set1_epi16(static_cast<short>(ia));
    auto over = [&](__m256i dv) __attribute__((target("avx2"), always_inline)) {
        __m256i dl = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dv, zero), iv), round), div);
        __m256i dh = _mm256_mulhi_epu16(_mm256_adds_epu16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dv, zero), iv), round), div);
        return _mm256_adds_epu8(_mm256_packus_epi16(dl, dh), sv);
    };
    int i = 0;
    // Two at a time: half the loop's own instructions.
    for (; i + 16 <= n; i += 16) {
        __m256i* dp = reinterpret_cast<__m256i*>(d + i);
        const __m256i a = over(_mm256_loadu_si256(dp)), b = over(_mm256_loadu_si256(dp + 1));
        _mm256_storeu_si256(dp, a);
        _mm256_storeu_si256(dp + 1, b);
    }
    if (i + 8 <= n) {
        __m256i* dp = reinterpret_cast<__m256i*>(d + i);
        _mm256_storeu_si256(dp, over(_mm256_loadu_si256(dp)));
        i += 8;
    }
    if (i < n) {
        // The last pixels through a mask: lanes past the run are neither read nor written.
        const __m256i lanes = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        int* dp = reinterpret_cast<int*>(d + i);
        _mm256_maskstore_epi32(dp, lanes, over(_mm256_maskload_epi32(dp, lanes)));
    }
}

// overRowAvx2 over h rows of w pixels.
__attribute__((target("avx2"))) void overRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w,
                                                  int h) {
    // Small images land anywhere on the target: ask for all their rows at once.
    if (h <= 64)
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = to + static_cast<std::ptrdiff_t>(y) * toStride;
            _mm_prefetch(reinterpret_cast<const char*>(row), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(row + w - 1), _MM_HINT_T0);
        }
    for (int y = 0; y < h; ++y)
        overRowAvx2(to + static_cast<std::ptrdiff_t>(y) * toStride, from + static_cast<std::ptrdiff_t>(y) * fromStride, w);
}

// Premultiplied s over d, h rows of w pixels, where every pixel of s is all zero or opaque: each
// pixel of d is kept or replaced, byte for byte what over gives.
__attribute__((target("avx2"))) void selectRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride,
                                                    int w, int h) {
    // Small pictures (sprites) land anywhere on the target: ask for all their rows at once.
    if (h <= 64)
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = to + static_cast<std::ptrdiff_t>(y) * toStride;
            _mm_prefetch(reinterpret_cast<const char*>(row), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(row + w - 1), _MM_HINT_T0);
        }
    // 8 pixels: all clear leaves the target as it is; an opaque pixel's sign bit is set.
    auto select8 = [](uint32_t* d, const uint32_t* s) __attribute__((target("avx2"), always_inline)) {
        __m256i si = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
        if (_mm256_testz_si256(si, si)) return;
        __m256 sv = _mm256_castsi256_ps(si);
        __m256 dv = _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_castps_si256(_mm256_blendv_ps(dv, sv, sv)));
    };
    if (w == 16) {
        // A sprite's whole row: two chunks, no loop.
        for (int y = 0; y < h; ++y, to += toStride, from += fromStride) {
            select8(to, from);
            select8(to + 8, from + 8);
        }
        return;
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* d = to + static_cast<std::ptrdiff_t>(y) * toStride;
        const uint32_t* s = from + static_cast<std::ptrdiff_t>(y) * fromStride;
        int i = 0;
        for (; i + 8 <= w; i += 8) select8(d + i, s + i);
        for (; i < w; ++i)
            if (s[i]) d[i] = s[i];
    }
}

// Copies h rows of w pixels; short rows without a library call each.
__attribute__((target("avx2"))) void copyRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w,
                                                  int h) {
    if (w > 64) {
        for (int y = 0; y < h; ++y)
            std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride, from + static_cast<std::ptrdiff_t>(y) * fromStride,
                        static_cast<std::size_t>(w) * 4);
        return;
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* d = to + static_cast<std::ptrdiff_t>(y) * toStride;
        const uint32_t* s = from + static_cast<std::ptrdiff_t>(y) * fromStride;
        int i = 0;
        for (; i + 8 <= w; i += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
        for (; i < w; ++i) d[i] = s[i];
    }
}

// Copies 8 to 16 pixels (a tile's row) in two copies, the second ending with the row and
// overlapping the first: the same values again.
__attribute__((target("avx2"), always_inline)) inline void copyEightToSixteenAvx2(uint32_t* d, const uint32_t* s, int n) {
    const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), head);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 8), tail);
}

// Copies n pixels: eight at a time up to the last 8 to 16, which take two copies.
__attribute__((target("avx2"), always_inline)) inline void copyPixelsAvx2(uint32_t* d, const uint32_t* s, int n) {
    if (n >= 8) {
        int i = 0;
        for (; n - i > 16; i += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
        copyEightToSixteenAvx2(d + i, s + i, n - i);
    } else if (n >= 4) {
        const __m128i head = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i tail = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + n - 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), head);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + n - 4), tail);
    } else {
        for (int i = 0; i < n; ++i) d[i] = s[i];
    }
}

// Copies the runs of consecutive pixels (at, from, length) of each of h device rows, row y
// reading sheet line lines[y]: a nearest-scaled opaque tile.
template <class Run>
__attribute__((target("avx2"))) void copyRunsAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride,
                                                  const int* lines, int h, const Run* runs, std::size_t count) {
    // Runs of 8 to 16 pixels each (a map row's tiles): two copies a run, nothing to ask.
    bool tileRuns = true;
    for (const Run *r = runs, *end = runs + count; r != end; ++r) tileRuns &= r->length >= 8 && r->length <= 16;
    if (tileRuns) {
        for (int y = 0; y < h; ++y) {
            uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride;
            const uint32_t* line = from + static_cast<std::ptrdiff_t>(lines[y]) * fromStride;
            for (const Run *r = runs, *end = runs + count; r != end; ++r)
                copyEightToSixteenAvx2(out + r->at, line + r->from, r->length);
        }
        return;
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride;
        const uint32_t* line = from + static_cast<std::ptrdiff_t>(lines[y]) * fromStride;
        for (const Run *r = runs, *end = runs + count; r != end; ++r) {
            copyPixelsAvx2(out + r->at, line + r->from, r->length);
        }
    }
}

// Copies each block (x, y, width, height) of pixels from `from` to `to`: a hard-edged picture's
// opaque rectangles, which is what selecting its pixels leaves.
__attribute__((target("avx2"))) void copyBlocksAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride,
                                                    const TileSheet::Block* blocks, std::size_t count) {
    const TileSheet::Block* end = blocks + count;
    for (const TileSheet::Block* b = blocks; b != end; ++b) {
        uint32_t* d = to + static_cast<std::ptrdiff_t>(b->y) * toStride + b->x;
        const uint32_t* s = from + static_cast<std::ptrdiff_t>(b->y) * fromStride + b->x;
        const int w = b->width;
        if (w >= 8 && w <= 12) {
            // A sprite's rows: eight pixels and the row's last four, nothing to ask (a 12-pixel
            // row in two stores that do not overlap).
            const int tail = w - 4;
            for (int y = b->height; y > 0; --y, d += toStride, s += fromStride) {
                const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
                const __m128i last = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + tail));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), head);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(d + tail), last);
            }
            continue;
        }
        if (w > 12 && w <= 16) {
            // Two copies a row, the second ending with the row.
            const int tail = w - 8;
            for (int y = b->height; y > 0; --y, d += toStride, s += fromStride) {
                const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
                const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + tail));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), head);
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + tail), last);
            }
            continue;
        }
        for (int y = 0; y < b->height; ++y, d += toStride, s += fromStride) copyPixelsAvx2(d, s, w);
    }
}

const bool HAS_AVX2 = !portableOnly() && (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
#else
constexpr bool HAS_AVX2 = false;

// The vector kernels' calls sit in branches taken only when HAS_AVX2; these portable bodies,
// pixel for pixel the same, stand in for them here.
void fadeRowAvx2(uint32_t* p, int n, unsigned alpha8) { fadeRow(p, n, alpha8); }
void overRowAvx2(uint32_t* d, const uint32_t* s, int n) { overRow(d, s, n); }
void overColourAvx2(uint32_t* d, uint32_t s, int n) {
    for (int i = 0; i < n; ++i) overRow(d + i, &s, 1);
}
void overRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h) {
    for (int y = 0; y < h; ++y)
        overRow(to + static_cast<std::ptrdiff_t>(y) * toStride, from + static_cast<std::ptrdiff_t>(y) * fromStride, w);
}
void selectRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w; ++i) {
            const uint32_t s = from[static_cast<std::ptrdiff_t>(y) * fromStride + i];
            if (s) to[static_cast<std::ptrdiff_t>(y) * toStride + i] = s;
        }
}
void copyRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h) {
    for (int y = 0; y < h; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride, from + static_cast<std::ptrdiff_t>(y) * fromStride,
                    static_cast<std::size_t>(w) * 4);
}
void copyBlocksAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, const TileSheet::Block* blocks,
                    std::size_t count) {
    for (const TileSheet::Block* b = blocks; b != blocks + count; ++b)
        for (int y = b->y; y < b->y + b->height; ++y)
            std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride + b->x,
                        from + static_cast<std::ptrdiff_t>(y) * fromStride + b->x, static_cast<std::size_t>(b->width) * 4);
}
template <class Run>
void copyRunsAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, const int* lines, int h,
                  const Run* runs, std::size_t count) {
    for (int y = 0; y < h; ++y) {
        uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride;
        const uint32_t* line = from + static_cast<std::ptrdiff_t>(lines[y]) * fromStride;
        for (const Run *r = runs, *end = runs + count; r != end; ++r)
            std::memcpy(out + r->at, line + r->from, static_cast<std::size_t>(r->length) * 4);
    }
}
#endif

// The n pixels of p faded in place by alpha8, unless it is 255.
void fadePixels(uint32_t* p, int n, unsigned alpha8) {
    if (alpha8 == 255) return;
    if (HAS_AVX2) fadeRowAvx2(p, n, alpha8);
    else fadeRow(p, n, alpha8);
}

// The n pixels of s, faded in place by alpha8 unless it is 255, over those of d.
void overFaded(uint32_t* d, uint32_t* s, int n, unsigned alpha8) {
    fadePixels(s, n, alpha8);
    if (HAS_AVX2) overRowAvx2(d, s, n);
    else overRow(d, s, n);
}

// The colour s over n pixels of d, as overRow gives it.
void overColour(uint32_t* d, uint32_t s, int n) {
    const uint32_t ia = 255 - (s >> 24);
    if (s == 0) return;
    if (ia == 0) {
        std::fill(d, d + n, s);
        return;
    }
    if (HAS_AVX2) {
        overColourAvx2(d, s, n);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const uint32_t dp = d[i];
        uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8)
            out |= std::min<uint32_t>(((s >> sh) & 0xFF) + mul255((dp >> sh) & 0xFF, ia), 255) << sh;
        d[i] = out;
    }
}

// The byte of alpha (a number) that reaches the pixels: cairo paints with a mask of alpha as
// 16 bits, of which the compositor takes the top 8.
inline unsigned alphaByte(double alpha) {
    if (alpha >= 1) return 255;
    if (alpha <= 0) return 0;
    return static_cast<unsigned>(alpha * 65535.0 + 0.5) >> 8;
}

// The pixman operator of a cairo operator the direct path handles; false for the rest.
inline bool directOperator(cairo_operator_t op, pixman_op_t& out) {
    if (op == CAIRO_OPERATOR_OVER) out = PIXMAN_OP_OVER;
    else if (op == CAIRO_OPERATOR_ADD) out = PIXMAN_OP_ADD;
    else return false;
    return true;
}
}  // namespace

bool Rasterizer::vectorKernels() { return HAS_AVX2; }

Rasterizer::~Rasterizer() {
    if (scratchPattern_) cairo_pattern_destroy(scratchPattern_);
    if (scratchSurface_) cairo_surface_destroy(scratchSurface_);
    for (pixman_image_t* m : masks_)
        if (m) pixman_image_unref(m);
}

void Rasterizer::Backdrop::settle() {
    if (!pixels) return;
    // pixman's fill runs at memory speed whatever the compiler makes of a loop here.
    if (!pixman_fill(pixels, stride, 32, 0, 0, width, height, color)) {
        for (int y = 0; y < height; ++y) {
            uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * stride;
            std::fill(row, row + width, color);
        }
    }
    pixels = nullptr;
}

void Rasterizer::useCairo() {
    settle();
    if (!keepsOpaque(op_)) alphaTouched_ = true;
    if (cairoReady_) return;
    setMatrix(cr_, toDevice_);
    cairo_set_operator(cr_, op_);
    cairo_new_path(cr_);
    cairoReady_ = true;
}

const Rasterizer::AxisMap& Rasterizer::findAxisMap(AxisMap* cache, AxisMap*& last, double t, double scale, int u0,
                                                    int u1, int lo, int hi) {
    uint64_t tb, sb;
    std::memcpy(&tb, &t, 8);
    std::memcpy(&sb, &scale, 8);
    uint64_t key = (tb ^ (sb * 0x9E3779B97F4A7C15ull)) + static_cast<uint64_t>(u0) * 131 + static_cast<uint64_t>(u1) * 7 +
                   static_cast<uint64_t>(lo);
    // Mixed so that every bit of the keys reaches the set's index.
    key = (key ^ (key >> 33)) * 0xFF51AFD7ED558CCDull;
    key = (key ^ (key >> 33)) * 0xC4CEB9FE1A85EC53ull;
    AxisMap* set = cache + ((key ^ (key >> 33)) % AXIS_SETS) * AXIS_WAYS;
    AxisMap* found = nullptr;
    AxisMap* oldest = set;
    for (AxisMap* way = set; way != set + AXIS_WAYS; ++way) {
        if (way->is(t, scale, u0, u1, lo, hi)) {
            found = way;
            break;
        }
        if (way->used < oldest->used) oldest = way;
    }
    AxisMap& a = found ? *found : *oldest;
    a.used = ++axisUse_;
    if (last) last->next = &a;
    last = &a;
    if (found) return a;
    a.valid = true;
    a.t = t;
    a.scale = scale;
    a.u0 = u0;
    a.u1 = u1;
    a.lo = lo;
    a.hi = hi;
    int n = hi - lo;
    // A slot keeps no lists much longer than its map needs: over a long play every slot would
    // otherwise come to hold lists as long as the widest map that ever passed through it.
    const auto need = static_cast<std::size_t>(n);
    std::size_t& bytes = axisBytes_[cache == columnMaps_.data() ? 0 : 1];
    bytes -= listBytes(a);
    if (a.map.capacity() > 2 * need || a.runs.capacity() > 2 * need) {
        std::vector<int>().swap(a.map);
        std::vector<Run>().swap(a.runs);
    }
    a.map.resize(need);
    for (int i = 0; i < n; ++i)
        // Truncation is the floor here: anything below u0 is clamped to it.
        a.map[static_cast<std::size_t>(i)] = std::clamp(static_cast<int>((lo + i + 0.5 - t) / scale), u0, u1 - 1);
    // Only columns are drawn by runs.
    if (cache == columnMaps_.data()) mapRuns(a);
    else a.runs.clear();
    bytes += listBytes(a);
    // Maps across wide pictures placed anew each frame (a scrolled cover) would fill every slot
    // with long lists: past the budget, the older half of the slots give theirs back.
    if (bytes > AXIS_BUDGET) {
        std::vector<uint64_t> uses;
        for (AxisMap* m = cache; m != cache + AXIS_CACHE; ++m)
            if (m->map.capacity()) uses.push_back(m->used);
        std::nth_element(uses.begin(), uses.begin() + uses.size() / 2, uses.end());
        const uint64_t older = uses[uses.size() / 2];
        for (AxisMap* m = cache; m != cache + AXIS_CACHE; ++m)
            if (m != &a && m->map.capacity() && m->used < older) {
                bytes -= listBytes(*m);
                std::vector<int>().swap(m->map);
                std::vector<Run>().swap(m->runs);
                m->valid = false;
            }
    }
    return a;
}

void Rasterizer::fillRows(int y0, int y1) {
    y0 = std::max(y0, pending_.y0);
    y1 = std::min(y1, pending_.y0 + static_cast<int>(pending_.rows.size()));
    for (int y = y0; y < y1;) {
        if (!pending_.rows[static_cast<std::size_t>(y - pending_.y0)]) {
            ++y;
            continue;
        }
        int end = y;
        while (end < y1 && pending_.rows[static_cast<std::size_t>(end - pending_.y0)]) pending_.rows[static_cast<std::size_t>(end++ - pending_.y0)] = 0;
        pixman_image_composite32(PIXMAN_OP_OVER, pending_.solid, nullptr, target_->image, 0, 0, 0, 0, pending_.x0, y,
                                 pending_.x1 - pending_.x0, end - y);
        y = end;
    }
}

void Rasterizer::settleFill() {
    fillRows(pending_.y0, pending_.y0 + static_cast<int>(pending_.rows.size()));
    pixman_image_unref(pending_.solid);
    pending_.solid = nullptr;
}

void Rasterizer::newStrip(const StripKey& key) {
    flushStrip();
    stripRow_.scaled = false;
    strip_.open = true;
    strip_.key = key;
    strip_.lines.resize(static_cast<std::size_t>(key.y1 - key.y0));
    strip_.runs.clear();
}

bool Rasterizer::stripCopy(pixman_image_t* src, int x0, int y0, int x1, int y1, int ox, int oy) {
    // The box composite would copy.
    x0 = std::max({x0, target_->x0, ox});
    y0 = std::max({y0, target_->y0, oy});
    const Image& image = imageOf(src);
    x1 = std::min({x1, target_->x1, ox + image.width});
    y1 = std::min({y1, target_->y1, oy + image.height});
    if (x0 >= x1 || y0 >= y1) return true;
    // A copy over the whole frame leaves its background unmade: composite's.
    if (backdrop_ && backdrop_->pixels == targetPixels_ && x0 == 0 && y0 == 0 && x1 == backdrop_->width &&
        y1 == backdrop_->height)
        return false;
    if (backdrop_) backdrop_->settle();
    // Unscaled: scale 0 keeps these strips apart from scaled ones; line y − oy shows on row y.
    if (openStrip({image.data, image.stride, static_cast<double>(oy), 0, 0, 0, 0, y0, y1}))
        for (int i = 0; i < y1 - y0; ++i) strip_.lines[static_cast<std::size_t>(i)] = y0 + i - oy;
    strip_.runs.push_back({x0, x0 - ox, x1 - x0});
    return true;
}

void Rasterizer::drawStrip() {
    strip_.open = false;
    if (pending_.solid) {
        // The strip's runs in order from the fill's left edge: when they reach its right edge
        // without a gap, every pixel of the fill on the strip's rows is copied over.
        int reach = pending_.x0;
        for (const Run& r : strip_.runs) {
            if (r.at > reach) break;
            reach = std::max(reach, r.at + r.length);
        }
        int y0 = std::max(strip_.key.y0, pending_.y0);
        int y1 = std::min(strip_.key.y1, pending_.y0 + static_cast<int>(pending_.rows.size()));
        if (reach >= pending_.x1)
            for (int y = y0; y < y1; ++y) pending_.rows[static_cast<std::size_t>(y - pending_.y0)] = 0;
        else
            fillRows(y0, y1);
    }
    uint32_t* to = targetPixels_;
    int toStride = targetStride_;
    copyRunsAvx2(to + static_cast<std::ptrdiff_t>(strip_.key.y0) * toStride, toStride, strip_.key.sheet, strip_.key.stride,
                 strip_.lines.data(), strip_.key.y1 - strip_.key.y0, strip_.runs.data(), strip_.runs.size());
}

bool Rasterizer::compositeScaled(pixman_image_t* src, Surface* surface, const Matrix2D& m, int sx, int sy, int w, int h,
                                 bool defer, unsigned alpha8, bool flat) {
    const bool opaque = surface->opaquePixels() && alpha8 == 255;
    // A negative scale mirrors the picture along its axis.
    if (m.b != 0 || m.c != 0 || !(m.a != 0) || !(m.d != 0) || (m.a == 1 && m.d == 1)) return false;
    // The part of the region inside the sheet (outside it nothing shows), in tile pixels.
    int u0 = std::max(0, -sx), v0 = std::max(0, -sy);
    const Image& image = imageOf(src);
    int u1 = std::min(w, image.width - sx), v1 = std::min(h, image.height - sy);
    if (u0 >= u1 || v0 >= v1) return true;
    // Device pixels whose centres fall between tx + u0·a and tx + u1·a, ty + v0·d and ty + v1·d.
    double left = m.tx + u0 * m.a, right = m.tx + u1 * m.a, top = m.ty + v0 * m.d, bottom = m.ty + v1 * m.d;
    if (left > right) std::swap(left, right);
    // The next tile of a map row joins the open strip: its rows are the strip's.
    if (strip_.open && stripRow_.scaled && opaque && defer && m.ty == stripRow_.ty && m.d == stripRow_.scale &&
        sy == stripRow_.sy && v0 == stripRow_.v0 && v1 == stripRow_.v1 && image.data == strip_.key.sheet &&
        std::fabs(left) < 1e7 && std::fabs(right) < 1e7) {
        const int x0 = std::max(ceilInt(left - 0.5), target_->x0);
        const int x1 = std::min(ceilInt(right - 0.5), target_->x1);
        if (x0 >= x1) return true;
        const AxisMap& cols = axisMap(columnMaps_.data(), lastColumn_, m.tx, m.a, u0, u1, x0, x1);
        if (cols.runs.size() * 4 <= static_cast<std::size_t>(x1 - x0) || cols.runs.size() <= 2) {
            for (const Run& r : cols.runs) strip_.runs.push_back({r.at + x0, r.from + sx, r.length});
            return true;
        }
    }
    if (top > bottom) std::swap(top, bottom);
    if (!(std::fabs(left) < 1e7 && std::fabs(right) < 1e7 && std::fabs(top) < 1e7 && std::fabs(bottom) < 1e7)) return false;
    int x0 = std::max(ceilInt(left - 0.5), target_->x0);
    int x1 = std::min(ceilInt(right - 0.5), target_->x1);
    int y0 = std::max(ceilInt(top - 0.5), target_->y0);
    int y1 = std::min(ceilInt(bottom - 0.5), target_->y1);
    if (x0 >= x1 || y0 >= y1) return true;
    if (backdrop_) backdrop_->settle();  // the pending fill waits for the strip or is made below
    // The tile column of each device column and the tile row of each device row; a map's tiles
    // share them along its columns and rows, so they are kept.
    if (columnMaps_.empty()) {
        columnMaps_.resize(AXIS_CACHE);
        rowMaps_.resize(AXIS_CACHE);
    }
    const AxisMap& cols = axisMap(columnMaps_.data(), lastColumn_, m.tx, m.a, u0, u1, x0, x1);
    const int fromStride = image.stride;
    const bool byRuns = alpha8 == 255 && cols.runs.size() * 4 <= static_cast<std::size_t>(x1 - x0);
    // A strip takes a map's edge tiles too, however few columns of them show.
    if (opaque && HAS_AVX2 && defer && (byRuns || cols.runs.size() <= 2)) {
        if (openStrip({image.data, fromStride, m.ty, m.d, v0, v1, sy, y0, y1})) {
            const AxisMap& rows = axisMap(rowMaps_.data(), lastRow_, m.ty, m.d, v0, v1, y0, y1);
            for (int i = 0; i < y1 - y0; ++i)
                strip_.lines[static_cast<std::size_t>(i)] = sy + rows.map[static_cast<std::size_t>(i)];
            stripRow_ = {true, m.ty, m.d, sy, v0, v1};
        }
        for (const Run& r : cols.runs) strip_.runs.push_back({r.at + x0, r.from + sx, r.length});
        return true;
    }
    flushStrip();
    if (pending_.solid) settleFill();
    const AxisMap& rows = axisMap(rowMaps_.data(), lastRow_, m.ty, m.d, v0, v1, y0, y1);
    const int doubledFrom = HAS_AVX2 && m.a == 2 && wholePixel(m.tx) ? x0 - static_cast<int>(m.tx) : -1;
    // A transparent picture doubled at full alpha is blended from its doubled rows, only where
    // they hold pixels.
    const Surface::DoubledRows* copies =
        doubledFrom >= 0 && !opaque && !flat && alpha8 == 255 && surface->pixmanImage() == src ? surface->doubledRows() : nullptr;
    blendMapped(image, sx, sy, opaque, cols, rows, x0, y0, x1, y1, alpha8, flat, doubledFrom, copies);
    return true;
}

void Rasterizer::blendMapped(const Image& image, int sx, int sy, bool opaque, const AxisMap& cols, const AxisMap& rows,
                             int x0, int y0, int x1, int y1, unsigned alpha8, bool flat, int doubledFrom,
                             const Surface::DoubledRows* copies) {
    const uint32_t* from = image.data + sx;
    const int fromStride = image.stride;
    uint32_t* to = targetPixels_;
    const int toStride = targetStride_;
    const int n = x1 - x0;
    const int v0 = rows.map.empty() ? 0 : rows.map[0];
    // Runs of device columns showing consecutive sheet columns (nearly the whole row when the
    // scale is close to 1) are copied or blended straight from the sheet's row.
    if (flat) {
        // One colour, masked once as each sampled pixel would be, copied or blended over every
        // row (the maps may hold their first pixel only).
        uint32_t colour = from[static_cast<std::ptrdiff_t>(sy + v0) * fromStride + cols.map[0]];
        if (alpha8 != 255) fadeRow(&colour, 1, alpha8);
        for (int y = y0; y < y1; ++y) {
            uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride + x0;
            if (opaque) std::fill(out, out + n, colour);
            else overColour(out, colour, n);
        }
        return;
    }
    const bool byRuns = alpha8 == 255 && cols.runs.size() * 4 <= static_cast<std::size_t>(n);
    if (!byRuns) row_.resize(static_cast<std::size_t>(n));
    if (byRuns && opaque && HAS_AVX2) {
        // Rows of a sheet line copied run by run (sheet lines offset by sy).
        copyRunsAvx2(to + static_cast<std::ptrdiff_t>(y0) * toStride + x0, toStride,
                     from + static_cast<std::ptrdiff_t>(sy) * fromStride, fromStride, rows.map.data(), y1 - y0,
                     cols.runs.data(), cols.runs.size());
        return;
    }
    // Device rows showing the same sheet row gather it once.
    const bool doubled = doubledFrom >= 0;
    // Every device column showing one picture column (a line stretched along the row): each
    // row is that pixel's colour.
    const bool oneColumn = !doubled && !byRuns && n > 0 && cols.map.front() == cols.map[static_cast<std::size_t>(n - 1)];
    int gatheredV = -1;
    const uint32_t* gatheredRow = nullptr;
    // The picture columns a row shows, shownFrom…shownTo − 1: a map runs one way, so its ends.
    int shownFrom = 0, shownTo = 0;
    if (n > 0 && doubled) {
        shownFrom = doubledFrom / 2;
        shownTo = (doubledFrom + n - 1) / 2 + 1;
    } else if (n > 0) {
        shownFrom = std::min(cols.map.front(), cols.map[static_cast<std::size_t>(n - 1)]);
        shownTo = std::max(cols.map.front(), cols.map[static_cast<std::size_t>(n - 1)]) + 1;
    }
    // A transparent row enlarged sixteen times or more along its length: each picture pixel it
    // shows is masked once and blended as one colour over the device pixels showing it (its run
    // in the map).
    const bool stretched = !opaque && !doubled && !oneColumn && !byRuns && 16 * (shownTo - shownFrom) <= n;
    if (stretched) {
        equalRuns_.clear();
        const int* map = cols.map.data();
        for (int i = 0; i < n;) {
            int j = i + 1;
            while (j < n && map[j] == map[i]) ++j;
            equalRuns_.push_back({i, map[i], j - i});
            i = j;
        }
    }
    const uint32_t* spanFrom = nullptr;  // what spans_ blend from, at x0
    for (int y = y0; y < y1; ++y) {
        int v = rows.map[static_cast<std::size_t>(y - y0)];
        const uint32_t* line = from + static_cast<std::ptrdiff_t>(sy + v) * fromStride;
        uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride + x0;
        if (oneColumn) {
            uint32_t colour = line[cols.map[0]];
            if (alpha8 != 255) fadeRow(&colour, 1, alpha8);
            if (opaque) std::fill(out, out + n, colour);
            else overColour(out, colour, n);
            continue;
        }
        if (stretched) {
            uint32_t* colours = row_.data();
            const int count = static_cast<int>(equalRuns_.size());
            if (v != gatheredV) {
                for (int k = 0; k < count; ++k) colours[k] = line[equalRuns_[static_cast<std::size_t>(k)].from];
                fadePixels(colours, count, alpha8);
                gatheredV = v;
            }
            for (int k = 0; k < count; ++k)
                overColour(out + equalRuns_[static_cast<std::size_t>(k)].at, colours[k],
                           equalRuns_[static_cast<std::size_t>(k)].length);
            continue;
        }
        if (byRuns) {
            for (const Run& r : cols.runs) {
                if (opaque) std::memcpy(out + r.at, line + r.from, static_cast<std::size_t>(r.length) * 4);
                else if (HAS_AVX2) overRowAvx2(out + r.at, line + r.from, r.length);
                else overRow(out + r.at, line + r.from, r.length);
            }
            continue;
        }
        uint32_t* gathered = opaque ? out : row_.data();
        if (v != gatheredV && copies) {
            // Device pixel k shows doubled column 2·sx + doubledFrom + k.
            const int start = 2 * sx + doubledFrom;
            doubledSpans(*copies, sy + v, start, n, spans_);
            if (!copies->pixels.empty()) {
                spanFrom = copies->pixels.data() + static_cast<std::ptrdiff_t>(sy + v) * copies->width + start;
            } else {
                // A large picture's stretches gathered from its own row.
                for (const Span& sp : spans_) gatherDoubled(gathered + sp.at, line, sp.length, doubledFrom + sp.at);
                spanFrom = gathered;
            }
            gatheredV = v;
        } else if (v != gatheredV && doubled && !opaque && alpha8 == 255 && HAS_AVX2) {
            gatherDoubledSpans(gathered, line, n, doubledFrom, spans_);
            spanFrom = gathered;
            gatheredV = v;
        } else if (v != gatheredV) {
            // Under alpha each sampled pixel is masked first, as the compositor masks it: a row
            // enlarged along its length masks the picture pixels it shows, once each.
            const uint32_t* shown = line;
            const bool fadeFirst = alpha8 != 255 && 2 * (shownTo - shownFrom) <= n;
            if (fadeFirst) {
                if (fadedLine_.size() < static_cast<std::size_t>(shownTo)) fadedLine_.resize(static_cast<std::size_t>(shownTo));
                std::memcpy(fadedLine_.data() + shownFrom, line + shownFrom, static_cast<std::size_t>(shownTo - shownFrom) * 4);
                fadePixels(fadedLine_.data() + shownFrom, shownTo - shownFrom, alpha8);
                shown = fadedLine_.data();
            }
            if (doubled) gatherDoubled(gathered, shown, n, doubledFrom);
            else
                for (int i = 0; i < n; ++i) gathered[i] = shown[cols.map[static_cast<std::size_t>(i)]];
            gatheredV = v;
            gatheredRow = gathered;
            if (!fadeFirst) fadePixels(gathered, n, alpha8);
            if (!opaque && HAS_AVX2) chunkSpans(gathered, n, spans_);
            spanFrom = gathered;
        } else if (opaque) {
            std::memcpy(out, gatheredRow, static_cast<std::size_t>(n) * 4);
        }
        if (opaque) continue;
        if (!HAS_AVX2) {
            overRow(out, gathered, n);
            continue;
        }
        // The gathered row's clear stretches leave the target as it is and its opaque ones
        // cover it: only the rest is blended.
        for (const Span& sp : spans_) {
            if (sp.kind == Span::Copy) std::memcpy(out + sp.at, spanFrom + sp.at, static_cast<std::size_t>(sp.length) * 4);
            else overRowAvx2(out + sp.at, spanFrom + sp.at, sp.length);
        }
    }
}

void Rasterizer::doubledSpans(const Surface::DoubledRows& copies, int row, int start, int n, std::vector<Span>& spans) {
    spans.clear();
    const auto r = static_cast<std::size_t>(row);
    const auto* end = copies.runs.data() + copies.first[r + 1];
    const auto* at = std::partition_point(copies.runs.data() + copies.first[r], end,
                                          [start](const std::pair<int, int>& run) { return run.second <= start; });
    for (; at != end; ++at) {
        const int k0 = std::max(0, at->first - start), k1 = std::min(n, at->second - start);
        if (k0 >= n) break;
        spans.push_back({k0, k1 - k0, Span::Blend});
    }
}

#ifdef RASTERIZER_X86
// Device pixel i of out (n pixels) shows pixel (start + i) / 2 of line; start >= 0.
__attribute__((target("avx2"))) void Rasterizer::gatherDoubled(uint32_t* out, const uint32_t* line, int n, int start) {
    const uint32_t* src = line + start / 2;
    int i = 0;
    if (start % 2 != 0 && n > 0) {
        out[0] = *src++;
        i = 1;
    }
    const __m256i pairs = _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    for (; i + 8 <= n; i += 8, src += 4) {
        __m256i four = _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_permutevar8x32_epi32(four, pairs));
    }
    for (int j = 0; i < n; ++i, ++j) out[i] = src[j / 2];
}

// gatherDoubled and chunkSpans in one pass: a chunk whose source pixels are all zero is left
// out without being written.
__attribute__((target("avx2"))) void Rasterizer::gatherDoubledSpans(uint32_t* out, const uint32_t* line, int n,
                                                                    int start, std::vector<Span>& spans) {
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    spans.clear();
    // Device pixel k shows src[(odd + k) / 2]; a chunk of eight at an even k reads four source
    // pixels, or five when the start is odd, through a mask so nothing past them is read.
    const uint32_t* src = line + start / 2;
    const int odd = start % 2;
    const __m256i pairs = odd ? _mm256_setr_epi32(0, 1, 1, 2, 2, 3, 3, 4) : _mm256_setr_epi32(0, 0, 1, 1, 2, 2, 3, 3);
    const __m256i reads = _mm256_cmpgt_epi32(_mm256_set1_epi32(4 + odd), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i some = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + i / 2), reads);
        if (_mm256_testz_si256(some, some)) continue;
        __m256i sv = _mm256_permutevar8x32_epi32(some, pairs);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), sv);
        bool full = _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaBits), alphaBits)) == -1;
        addSpan(spans, i, 8, full ? Span::Copy : Span::Blend);
    }
    if (i < n) {
        for (int k = i; k < n; ++k) out[k] = src[(odd + k) / 2];
        addSpan(spans, i, n - i, Span::Blend);
    }
}

// Splits row (n pixels) into stretches of whole 8-pixel chunks: clear ones (all zero, left
// out), opaque ones (copied) and the rest (blended, with the tail).
__attribute__((target("avx2"))) void Rasterizer::chunkSpans(const uint32_t* row, int n, std::vector<Span>& spans) {
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    spans.clear();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        if (_mm256_testz_si256(sv, sv)) continue;
        bool full = _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaBits), alphaBits)) == -1;
        addSpan(spans, i, 8, full ? Span::Copy : Span::Blend);
    }
    if (i < n) addSpan(spans, i, n - i, Span::Blend);
}
#else
// The same three, a pixel at a time (taken only with HAS_AVX2, so never here).
void Rasterizer::gatherDoubled(uint32_t* out, const uint32_t* line, int n, int start) {
    for (int i = 0; i < n; ++i) out[i] = line[(start + i) / 2];
}

void Rasterizer::gatherDoubledSpans(uint32_t* out, const uint32_t* line, int n, int start, std::vector<Span>& spans) {
    spans.clear();
    const uint32_t* src = line + start / 2;
    const int odd = start % 2;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // The source pixels the chunk shows: four, or five when the start is odd.
        bool any = false;
        for (int k = 0; k < 4 + odd; ++k) any |= src[i / 2 + k] != 0;
        if (!any) continue;
        bool full = true;
        for (int k = i; k < i + 8; ++k) {
            out[k] = src[(odd + k) / 2];
            full &= (out[k] >> 24) == 0xFF;
        }
        addSpan(spans, i, 8, full ? Span::Copy : Span::Blend);
    }
    if (i < n) {
        for (int k = i; k < n; ++k) out[k] = src[(odd + k) / 2];
        addSpan(spans, i, n - i, Span::Blend);
    }
}

void Rasterizer::chunkSpans(const uint32_t* row, int n, std::vector<Span>& spans) {
    spans.clear();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        bool any = false, full = true;
        for (int k = i; k < i + 8; ++k) {
            any |= row[k] != 0;
            full &= (row[k] >> 24) == 0xFF;
        }
        if (!any) continue;
        addSpan(spans, i, 8, full ? Span::Copy : Span::Blend);
    }
    if (i < n) addSpan(spans, i, n - i, Span::Blend);
}
#endif

pixman_image_t* Rasterizer::solidMask(unsigned alpha8) {
    pixman_image_t*& m = masks_[alpha8];
    if (!m) {
        // What cairo masks with for alpha a: a solid colour of alpha a·65535, read as its top byte.
        pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(alpha8 * 257)};
        m = pixman_image_create_solid_fill(&c);
    }
    return m;
}

bool Rasterizer::composite(pixman_image_t* src, Surface* plain, bool repeat, pixman_op_t op, double alpha, int x0, int y0,
                           int x1, int y1, int ox, int oy) {
    if (alpha != alpha) return false;
    unsigned alpha8 = alphaByte(alpha);
    if (alpha8 == 0) return true;
    x0 = std::max(x0, target_->x0);
    y0 = std::max(y0, target_->y0);
    x1 = std::min(x1, target_->x1);
    y1 = std::min(y1, target_->y1);
    if (!repeat) {
        x0 = std::max(x0, ox);
        y0 = std::max(y0, oy);
        x1 = std::min(x1, ox + imageOf(src).width);
        y1 = std::min(y1, oy + imageOf(src).height);
    }
    if (x0 >= x1 || y0 >= y1) return true;
    bool own = plain != nullptr;  // src is plain's own premultiplied image
    if (alpha8 != 255 && plain) {
        // A surface drawn at this alpha before: its pixels already faded, no mask.
        if (pixman_image_t* faded = plain->fadedPixmanImage(alpha8)) {
            src = faded;
            own = false;
            alpha8 = 255;
        }
    }
    if (alpha8 == 255 && op == PIXMAN_OP_OVER && own && plain->opaquePixels()) {
        // Opaque pixels at full alpha cover what is under them: over is a copy.
        if (!repeat) {
            // A copy over the whole frame leaves nothing of its background to see.
            if (pending_.solid) settleFill();
            if (backdrop_ && backdrop_->pixels == targetPixels_) {
                if (x0 == 0 && y0 == 0 && x1 == backdrop_->width && y1 == backdrop_->height) backdrop_->pixels = nullptr;
                else backdrop_->settle();
            }
            const uint32_t* from = imageOf(src).data;
            int fromStride = imageOf(src).stride;
            uint32_t* to = targetPixels_;
            int toStride = targetStride_;
            if (HAS_AVX2) {
                copyRectAvx2(to + static_cast<std::ptrdiff_t>(y0) * toStride + x0, toStride,
                             from + static_cast<std::ptrdiff_t>(y0 - oy) * fromStride + (x0 - ox), fromStride, x1 - x0,
                             y1 - y0);
                return true;
            }
            std::size_t bytes = static_cast<std::size_t>(x1 - x0) * 4;
            for (int y = y0; y < y1; ++y)
                std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride + x0,
                            from + static_cast<std::ptrdiff_t>(y - oy) * fromStride + (x0 - ox), bytes);
            return true;
        }
        op = PIXMAN_OP_SRC;
    }
    settle();
    if (HAS_AVX2 && alpha8 == 255 && op == PIXMAN_OP_OVER && !repeat) {
        const uint32_t* from = imageOf(src).data;
        int fromStride = imageOf(src).stride;
        uint32_t* to = targetPixels_;
        int toStride = targetStride_;
        uint32_t* at = to + static_cast<std::ptrdiff_t>(y0) * toStride + x0;
        const uint32_t* first = from + static_cast<std::ptrdiff_t>(y0 - oy) * fromStride + (x0 - ox);
        // A hard-edged picture's own pixels: each is kept out or copied.
        if (own && plain->hardPixels())
            selectRectAvx2(at, toStride, first, fromStride, x1 - x0, y1 - y0);
        else
            overRectAvx2(at, toStride, first, fromStride, x1 - x0, y1 - y0);
        return true;
    }
    if (HAS_AVX2 && alpha8 == 255 && repeat && (op == PIXMAN_OP_OVER || op == PIXMAN_OP_SRC)) {
        repeatRect(src, op == PIXMAN_OP_SRC, x0, y0, x1, y1, ox, oy);
        return true;
    }
    pixman_image_set_repeat(src, repeat ? PIXMAN_REPEAT_NORMAL : PIXMAN_REPEAT_NONE);
    pixman_image_composite32(op, src, alpha8 == 255 ? nullptr : solidMask(alpha8), target_->image, x0 - ox, y0 - oy, 0,
                             0, x0, y0, x1 - x0, y1 - y0);
    return true;
}

void Rasterizer::repeatRect(pixman_image_t* src, bool copy, int x0, int y0, int x1, int y1, int ox, int oy) {
    const Image& image = imageOf(src);
    const int w = image.width, h = image.height;
    if (w <= 0 || h <= 0) return;
    auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    const int n = x1 - x0, u0 = wrap(x0 - ox, w);
    // A narrow picture's row is laid out across the box once, then blended or copied in one go.
    const bool gather = w < 64 && n > w;
    if (gather) row_.resize(static_cast<std::size_t>(n));
    int gatheredV = -1;
    for (int y = y0; y < y1; ++y) {
        const int v = wrap(y - oy, h);
        const uint32_t* line = image.data + static_cast<std::ptrdiff_t>(v) * image.stride;
        uint32_t* out = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_ + x0;
        if (gather) {
            if (v != gatheredV) {
                for (int i = 0, u = u0; i < n; ++i, u = u + 1 == w ? 0 : u + 1) row_[static_cast<std::size_t>(i)] = line[u];
                gatheredV = v;
            }
            if (copy) std::memcpy(out, row_.data(), static_cast<std::size_t>(n) * 4);
            else overRowAvx2(out, row_.data(), n);
            continue;
        }
        for (int i = 0, u = u0; i < n; u = 0) {
            const int k = std::min(w - u, n - i);
            if (copy) std::memcpy(out + i, line + u, static_cast<std::size_t>(k) * 4);
            else overRowAvx2(out + i, line + u, k);
            i += k;
        }
    }
}

namespace {
// v in cairo's fixed point with the given fractional bits: nearest, ties to even, as cairo's
// conversion by adding a magic number rounds it.
template <int BITS>
inline int32_t toFixed(double v) {
    double magic = 1.5 * static_cast<double>(1ull << (52 - BITS));
    double sum = v + magic;
    uint64_t bits;
    std::memcpy(&bits, &sum, 8);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

// The compositor's transform and source offset for a pattern whose matrix maps device to
// picture pixels, drawn over extents centred on (xc, yc): cairo spreads the translation between
// the offset and the matrix, rounds the matrix to 16.16 and then moves its translation until it
// agrees with the exact matrix at the centre. False when the compositor could not take it.
bool compositorTransform(const cairo_matrix_t& pattern, double xc, double yc, pixman_transform_t& t, int& ix, int& iy) {
    cairo_matrix_t m = pattern;
    ix = iy = 0;
    if (m.x0 != 0.0 || m.y0 != 0.0) {
        // The offset whose size matches the translation it leaves, the smallest such.
        double tx = m.x0, ty = m.y0, norm = std::max(std::fabs(tx), std::fabs(ty));
        for (int i = -1; i < 2; i += 2)
            for (int j = -1; j < 2; j += 2) {
                double den = (m.xx + i) * (m.yy + j) - m.xy * m.yx;
                if (std::fabs(den) < 2.220446049250313e-16) continue;
                double x = m.y0 * m.xy - m.x0 * (m.yy + j);
                double y = m.x0 * m.yx - m.y0 * (m.xx + i);
                den = 1 / den;
                x *= den;
                y *= den;
                double n = std::max(std::fabs(x), std::fabs(y));
                if (norm > n) {
                    norm = n;
                    tx = x;
                    ty = y;
                }
            }
        tx = std::floor(tx);
        ty = std::floor(ty);
        if (!(std::fabs(tx) < 1e9 && std::fabs(ty) < 1e9)) return false;
        ix = static_cast<int>(-tx);
        iy = static_cast<int>(-ty);
        cairo_matrix_translate(&m, tx, ty);
    }
    if (!(std::fabs(m.xx) < 32767 && std::fabs(m.xy) < 32767 && std::fabs(m.yx) < 32767 && std::fabs(m.yy) < 32767 &&
          std::fabs(m.x0) < 32767 && std::fabs(m.y0) < 32767))
        return false;
    t = {{{toFixed<16>(m.xx), toFixed<16>(m.xy), toFixed<16>(m.x0)},
          {toFixed<16>(m.yx), toFixed<16>(m.yy), toFixed<16>(m.y0)},
          {0, 0, pixman_fixed_1}}};
    // A determinant of ±1 and orthogonal axes: no correction.
    const double eps = 1.0 / 256, det = m.xx * m.yy - m.xy * m.yx;
    if (std::fabs(det * det - 1.0) < eps &&
        ((std::fabs(m.xy) < eps && std::fabs(m.yx) < eps) || (std::fabs(m.xx) < eps && std::fabs(m.yy) < eps)))
        return true;
    cairo_matrix_t inv = m;
    if (cairo_matrix_invert(&inv) != CAIRO_STATUS_SUCCESS) return true;
    for (int k = 0; k < 5; ++k) {
        pixman_vector_t v = {{toFixed<16>(xc), toFixed<16>(yc), pixman_fixed_1}};
        if (!pixman_transform_point_3d(&t, &v)) return true;
        double x = pixman_fixed_to_double(v.vector[0]), y = pixman_fixed_to_double(v.vector[1]);
        cairo_matrix_transform_point(&inv, &x, &y);
        x -= xc;
        y -= yc;
        cairo_matrix_transform_distance(&m, &x, &y);
        int32_t dx = toFixed<16>(x), dy = toFixed<16>(y);
        t.matrix[0][2] -= dx;
        t.matrix[1][2] -= dy;
        if (dx == 0 && dy == 0) break;
    }
    return true;
}
}  // namespace

namespace {
// The device pixels cairo composites a picture over along one axis, [lo, hi): those whose
// centres lie within 0.004 picture pixels of it, the picture spanning p to q in device pixels
// at scale device pixels a picture pixel. Its extents, and so the centre the compositor's
// transform is fitted about (compositorTransform), end there. False when a bound falls too near
// a pixel centre to tell.
bool reachedPixels(double p, double q, double scale, int& lo, int& hi) {
    const double pad = 0.004 * std::fabs(scale), a = p - 0.5 - pad, b = q + 0.5 + pad;
    if (!(std::fabs(a) < 1e6 && std::fabs(b) < 1e6)) return false;
    if (std::fabs(a - std::round(a)) < 1e-7 || std::fabs(b - std::round(b)) < 1e-7) return false;
    lo = static_cast<int>(std::ceil(a));
    hi = static_cast<int>(std::floor(b));
    return true;
}

// Whether v is 2^k for 0 <= k <= 16: its inverse is exact in the compositor's 16.16 fixed point.
inline bool exactScale(double v) {
    int e;
    return v >= 1 && v <= 65536 && std::frexp(v, &e) == 0.5;
}
}  // namespace

bool Rasterizer::scaledBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya,
                                  double xb, double yb) {
    // Enlarged by powers of two along the axes (or a single column or row by any factor),
    // nearest, whole device pixels: every device pixel centre maps strictly inside one bitmap
    // pixel, so the sampling has no ties to round and the
    // rectangle's edges cover whole pixels; the result is cairo's to the byte.
    if (op != PIXMAN_OP_OVER || (paint.flags & 6) || !colorsOnlyScaleAlpha(ct_) || ct_.alphaMultiplier != ct_.alphaMultiplier)
        return false;
    Matrix2D b = toDevice_.after(m);  // bitmap pixels to device pixels
    if (b.b != 0 || b.c != 0 || !(b.a >= 1) || !(b.d >= 1) || !wholePixel(b.tx) || !wholePixel(b.ty)) return false;
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    if (!wholePixel(dxa) || !wholePixel(dya) || !wholePixel(dxb) || !wholePixel(dyb)) return false;
    // The rectangle in bitmap pixels, whole ones only.
    double u0 = (std::min(dxa, dxb) - b.tx) / b.a, u1 = (std::max(dxa, dxb) - b.tx) / b.a;
    double v0 = (std::min(dya, dyb) - b.ty) / b.d, v1 = (std::max(dya, dyb) - b.ty) / b.d;
    if (!wholePixel(u0) || !wholePixel(u1) || !wholePixel(v0) || !wholePixel(v1)) return false;
    // Any enlargement of a single bitmap column or row (a stretched line or pixel) samples
    // that column or row only.
    auto sampledExactly = [this](double scale, double span) {
        return underCentres_ || exactScale(scale) || (span == 1 && scale <= 1024);
    };
    Surface* s = paint.surface.get();
    // A small flat picture (a cover or a bar stretched from a 2 × 2 square) shows its one colour
    // over the whole rectangle at any enlargement; the compositor's fixed-point step would leave
    // the last device columns of a large stretch empty.
    const bool flat = s && s->smallAndUniform() && b.a <= 65536 && b.d <= 65536;
    if (!flat && (!sampledExactly(b.a, u1 - u0) || !sampledExactly(b.d, v1 - v0))) return false;
    pixman_image_t* src = s->pixmanImage();
    if (!src || pixman_image_get_data(src) == targetPixels_) return false;
    unsigned alpha8 = alphaByte(ct_.alphaMultiplier);
    if (alpha8 == 0 || u0 == u1 || v0 == v1) return true;
    int sx = static_cast<int>(u0), sy = static_cast<int>(v0);
    return compositeScaled(src, s, Matrix2D{b.a, 0, 0, b.d, b.tx + sx * b.a, b.ty + sy * b.d}, sx, sy,
                           static_cast<int>(u1) - sx, static_cast<int>(v1) - sy, false, alpha8, flat);
}

bool Rasterizer::unalignedBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya,
                                     double xb, double yb) {
    // Scaled by powers of two along the axes, either way, sampled nearest, the picture and the
    // rectangle anywhere: each device pixel centre falls strictly inside one bitmap pixel, the
    // one it shows at the translation rounded to whole pixels. The pixels the rectangle covers
    // wholly are composited here; its partly covered edge is cairo's, drawn under a clip to it.
    if (op != PIXMAN_OP_OVER || (paint.flags & 6) || !colorsOnlyScaleAlpha(ct_) || ct_.alphaMultiplier != ct_.alphaMultiplier ||
        toDevice_.b != 0 || toDevice_.c != 0)
        return false;
    Matrix2D b = toDevice_.after(m);  // bitmap pixels to device pixels
    if (b.b != 0 || b.c != 0 || !exactScale(std::fabs(b.a)) || !exactScale(std::fabs(b.d))) return false;
    // A translation half a pixel off the grid puts pixel centres on the bitmap's pixel edges,
    // where the compositor's fixed point decides.
    auto offHalf = [](double t) { return std::fabs(t) < 1e7 && std::fabs(t - std::floor(t) - 0.5) > 1.0 / 1024; };
    if (!offHalf(b.tx) || !offHalf(b.ty)) return false;
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    double left = std::min(dxa, dxb), right = std::max(dxa, dxb), top = std::min(dya, dyb), bottom = std::max(dya, dyb);
    if (!(left > -1e7 && right < 1e7 && top > -1e7 && bottom < 1e7)) return false;
    // The device pixels the rectangle covers wholly, inside the clip.
    const Target& clip = *target_;
    int ix0 = std::max(ceilInt(left), clip.x0), ix1 = std::min(floorInt(right), clip.x1);
    int iy0 = std::max(ceilInt(top), clip.y0), iy1 = std::min(floorInt(bottom), clip.y1);
    if (ix0 >= ix1 || iy0 >= iy1) return false;
    Surface* s = paint.surface.get();
    pixman_image_t* src = s->pixmanImage();
    if (!src || pixman_image_get_data(src) == targetPixels_) return false;
    unsigned alpha8 = alphaByte(ct_.alphaMultiplier);
    if (alpha8 == 0) return true;  // nothing shows, edges included
    Target inner = clip.within(ix0, iy0, ix1, iy1);
    target_ = &inner;
    const double tx = std::floor(b.tx + 0.5), ty = std::floor(b.ty + 0.5);
    const bool drawn =
        b.a == 1 && b.d == 1
            ? composite(src, s, false, op, ct_.alphaMultiplier, ix0, iy0, ix1, iy1, static_cast<int>(tx), static_cast<int>(ty))
            : compositeScaled(src, s, Matrix2D{b.a, 0, 0, b.d, tx, ty}, 0, 0, s->width(), s->height(),
                              false, alpha8);
    target_ = &clip;
    if (!drawn) return false;  // beyond the reach of the direct path: nothing drawn yet
    if (clip.softEdges) {
        cairoEdges(paint, left, top, right, bottom, ix0, iy0, ix1, iy1);
        return true;
    }
    // The partly covered pixels show the pixel under their centres too.
    placedAxis(edgeCols_, tx, b.a, std::max(floorInt(left), clip.x0), std::min(ceilInt(right), clip.x1), s->width());
    placedAxis(edgeRows_, ty, b.d, std::max(floorInt(top), clip.y0), std::min(ceilInt(bottom), clip.y1), s->height());
    coveredEdges(imageOf(src), left, top, right, bottom, ix0, iy0, ix1, iy1, alpha8, s->smallAndUniform());
    ++directEdges_;
    return true;
}

bool Rasterizer::crossingBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya,
                                    double xb, double yb) {
    if (op != PIXMAN_OP_OVER || (paint.flags & 6) || !colorsOnlyScaleAlpha(ct_) ||
        ct_.alphaMultiplier != ct_.alphaMultiplier || toDevice_.b != 0 || toDevice_.c != 0)
        return false;
    Matrix2D b = toDevice_.after(m);  // bitmap pixels to device pixels
    if (b.b != 0 || b.c != 0) return false;
    // Pixel centres strictly inside the picture's pixels (see unalignedBitmapRect): each shows the
    // pixel under it. Any other scale samples the pixel the compositor's transform picks, set up
    // as cairo sets it up (see transformedBitmapRect).
    auto offHalf = [](double t) { return std::fabs(t) < 1e7 && std::fabs(t - std::floor(t) - 0.5) > 1.0 / 1024; };
    const bool placed = exactScale(std::fabs(b.a)) && exactScale(std::fabs(b.d));
    if (placed && b.a == 1 && b.d == 1) {
        if (!wholePixel(b.tx) && !offHalf(b.tx)) return false;
        if (!wholePixel(b.ty) && !offHalf(b.ty)) return false;
    } else if (placed && (!offHalf(b.tx) || !offHalf(b.ty))) {
        return false;
    }
    cairo_matrix_t pattern;
    if (!placed) {
        cairo_matrix_t user = toCairo(m.inverted()), ctm = toCairo(toDevice_);
        if (cairo_matrix_invert(&ctm) != CAIRO_STATUS_SUCCESS) return false;
        cairo_matrix_multiply(&pattern, &ctm, &user);
        if (pattern.xy != 0 || pattern.yx != 0 || !(pattern.xx != 0) || !(pattern.yy != 0) ||
            (pattern.xx == 1 && pattern.yy == 1))
            return false;
    }
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    double left = std::min(dxa, dxb), right = std::max(dxa, dxb), top = std::min(dya, dyb), bottom = std::max(dya, dyb);
    if (!(left > -1e6 && right < 1e6 && top > -1e6 && bottom < 1e6)) return false;
    Surface* s = paint.surface.get();
    pixman_image_t* src = s->pixmanImage();
    if (!src || pixman_image_get_data(src) == targetPixels_) return false;
    const unsigned alpha8 = alphaByte(ct_.alphaMultiplier);
    if (alpha8 == 0) return true;  // nothing shows, edges included
    const Target& clip = *target_;
    const int W = pixman_image_get_width(clip.image), H = pixman_image_get_height(clip.image);
    // The rectangle and the clip as cairo holds them; the pixels they share touch and cover.
    const int64_t bx0 = std::max<int64_t>(toFixed<8>(left), clip.fx0), bx1 = std::min<int64_t>(toFixed<8>(right), clip.fx1);
    const int64_t by0 = std::max<int64_t>(toFixed<8>(top), clip.fy0), by1 = std::min<int64_t>(toFixed<8>(bottom), clip.fy1);
    if (bx0 >= bx1 || by0 >= by1) return true;  // nothing shows
    auto down = [](int64_t f) { return static_cast<int>(f >= 0 ? f / 256 : -((-f + 255) / 256)); };
    auto up = [&](int64_t f) { return -down(-f); };
    const int ox0 = std::max(down(bx0), 0), ox1 = std::min(up(bx1), W), oy0 = std::max(down(by0), 0),
              oy1 = std::min(up(by1), H);
    if (ox0 >= ox1 || oy0 >= oy1) return true;
    const int ix0 = std::max(up(bx0), ox0), ix1 = std::min(down(bx1), ox1), iy0 = std::max(up(by0), oy0),
              iy1 = std::min(down(by1), oy1);
    // Faded, cairo clips to the rectangle and paints with alpha: a pixel's mask is the area of the
    // shared box in it (24.8 by 24.8, over 256) times the alpha, rounded as cairo's span renderer
    // rounds it. At full alpha cairo fills the rectangle under the clip: a rectangle over the
    // whole surface, or one under a clip that is whole pixels within the pixels the fill reaches
    // (those the rectangle touches whose centres sample the picture, in the surface), is masked by
    // the same area; any other is scan-converted in 15 sample rows a pixel, a row sampled when its
    // index lies in [top × 15, bottom × 15) rounded half up, and each sampled row covered by its
    // exact width: the mask is the width (in 1/256ths) times the rows sampled, c of 15 × 256,
    // rounded as (34c + 256) >> 9.
    const bool faded = ct_.alphaMultiplier < 1;
    bool sampledRows = false;
    int64_t gy0 = 0, gy1 = 0;
    if (!faded) {
        // The pixels whose centres fall inside the picture placed; a centre on its edge is cairo's.
        // Stretched by other factors, cairo's bounds of the picture were not pinned down: the
        // mask is drawn here only where these, the pixels the picture touches and no bounds at
        // all give the same covering.
        auto rounded = [](double a, double t, int size, bool nearest, int64_t& lo, int64_t& hi) {
            const double p = std::min(t, a * size + t), q = std::max(t, a * size + t);
            auto tie = [](double v) { return std::fabs(v - std::floor(v) - 0.5) < 1e-6; };
            if (tie(p) || tie(q) || !(std::fabs(p) < 1e7 && std::fabs(q) < 1e7)) return false;
            lo = static_cast<int64_t>(nearest ? std::floor(p + 0.5) : std::floor(p));
            hi = static_cast<int64_t>(nearest ? std::floor(q + 0.5) : std::ceil(q));
            return true;
        };
        const int64_t fl = toFixed<8>(left), fr = toFixed<8>(right), ft = toFixed<8>(top), fb = toFixed<8>(bottom);
        const bool overAll = fl <= 0 && ft <= 0 && fr >= int64_t{W} * 256 && fb >= int64_t{H} * 256;
        auto sampled = [&](int64_t sx0, int64_t sx1, int64_t sy0, int64_t sy1) {
            const int64_t rx0 = std::max<int64_t>({down(fl), 0, down(clip.fx0), sx0}) * 256;
            const int64_t rx1 = std::min<int64_t>({up(fr), W, up(clip.fx1), sx1}) * 256;
            const int64_t ry0 = std::max<int64_t>({down(ft), 0, down(clip.fy0), sy0}) * 256;
            const int64_t ry1 = std::min<int64_t>({up(fb), H, up(clip.fy1), sy1}) * 256;
            auto whole = [](int64_t f) { return (f & 255) == 0; };
            return !overAll && ((clip.fx0 > rx0 && !whole(clip.fx0)) || (clip.fx1 < rx1 && !whole(clip.fx1)) ||
                                (clip.fy0 > ry0 && !whole(clip.fy0)) || (clip.fy1 < ry1 && !whole(clip.fy1)));
        };
        int64_t sx0, sx1, sy0, sy1;
        if (!rounded(b.a, b.tx, s->width(), true, sx0, sx1) || !rounded(b.d, b.ty, s->height(), true, sy0, sy1))
            return false;
        sampledRows = sampled(sx0, sx1, sy0, sy1);
        if (!placed) {
            const int64_t far = int64_t{1} << 40;
            if (!rounded(b.a, b.tx, s->width(), false, sx0, sx1) || !rounded(b.d, b.ty, s->height(), false, sy0, sy1) ||
                sampled(sx0, sx1, sy0, sy1) != sampledRows || sampled(-far, far, -far, far) != sampledRows)
                return false;
        }
        auto row = [](int64_t f) {
            const int64_t t = f * 15 + 128;
            return t >= 0 ? t / 256 : -((-t + 255) / 256);
        };
        gy0 = row(by0);
        gy1 = row(by1);
    }
    Image image;
    double tx = 0, ty = 0;
    if (placed) {
        tx = std::floor(b.tx + 0.5);
        ty = std::floor(b.ty + 0.5);
        settle();
        if (ix0 < ix1 && iy0 < iy1) {
            Target inner = clip.within(ix0, iy0, ix1, iy1);
            target_ = &inner;
            const bool drawn =
                b.a == 1 && b.d == 1
                    ? composite(src, s, false, op, ct_.alphaMultiplier, ix0, iy0, ix1, iy1, static_cast<int>(tx),
                                static_cast<int>(ty))
                    : compositeScaled(src, s, Matrix2D{b.a, 0, 0, b.d, tx, ty}, 0, 0, s->width(),
                                      s->height(), false, alpha8);
            flushStrip();
            target_ = &clip;
            if (!drawn) return false;  // nothing drawn yet: cairo's
        }
        image = imageOf(src);  // the inner draw may have asked for a faded copy's
        placedAxis(edgeCols_, tx, b.a, ox0, ox1, s->width());
        placedAxis(edgeRows_, ty, b.d, oy0, oy1, s->height());
    } else {
        // What cairo composites over: the shared box's pixels, rounded out to whole pixels, that
        // reach the picture placed (reachedPixels); the compositor's transform is fitted at its
        // centre.
        cairo_matrix_t toDev = pattern;
        if (cairo_matrix_invert(&toDev) != CAIRO_STATUS_SUCCESS) return false;
        double px0 = 1e300, py0 = 1e300, px1 = -1e300, py1 = -1e300;
        for (double x : {0.0, static_cast<double>(s->width())})
            for (double y : {0.0, static_cast<double>(s->height())}) {
                double dx = x, dy = y;
                cairo_matrix_transform_point(&toDev, &dx, &dy);
                px0 = std::min(px0, dx), px1 = std::max(px1, dx), py0 = std::min(py0, dy), py1 = std::max(py1, dy);
            }
        int rx0, rx1, ry0, ry1;
        if (!reachedPixels(px0, px1, toDev.xx, rx0, rx1) || !reachedPixels(py0, py1, toDev.yy, ry0, ry1)) return false;
        const int ex0 = std::max(ox0, rx0), ex1 = std::min(ox1, rx1);
        const int ey0 = std::max(oy0, ry0), ey1 = std::min(oy1, ry1);
        if (ex0 >= ex1 || ey0 >= ey1) return true;  // cairo draws nothing
        pixman_transform_t t;
        int sox, soy;
        if (!compositorTransform(pattern, ex0 + (ex1 - ex0) / 2.0, ey0 + (ey1 - ey0) / 2.0, t, sox, soy)) return false;
        image = imageOf(src);
        // Across a soft clip cairo fits the transform's rows about a centre of its own: the rows
        // are drawn here only when every centre in the box picks the same picture rows.
        if (!steadyAxis(t.matrix[1][1], t.matrix[1][2], soy, oy0, oy1, pattern.yy)) return false;
        if (!fixedAxis(edgeCols_, t.matrix[0][0], t.matrix[0][2], sox, ox0, ox1, image.width) ||
            !fixedAxis(edgeRows_, t.matrix[1][1], t.matrix[1][2], soy, oy0, oy1, image.height))
            return false;
        settle();
        ++directDraws_;
        // The wholly covered pixels, through the same maps.
        const int cx0 = std::max(ix0, edgeCols_.lo), cx1 = std::min(ix1, edgeCols_.hi);
        const int cy0 = std::max(iy0, edgeRows_.lo), cy1 = std::min(iy1, edgeRows_.hi);
        if (cx0 < cx1 && cy0 < cy1) {
            fixedCols_.lo = cx0;
            fixedCols_.hi = cx1;
            fixedCols_.map.assign(edgeCols_.map.begin() + (cx0 - edgeCols_.lo), edgeCols_.map.begin() + (cx1 - edgeCols_.lo));
            mapRuns(fixedCols_);
            fixedRows_.lo = cy0;
            fixedRows_.hi = cy1;
            fixedRows_.map.assign(edgeRows_.map.begin() + (cy0 - edgeRows_.lo), edgeRows_.map.begin() + (cy1 - edgeRows_.lo));
            fixedRows_.runs.clear();
            blendMapped(image, 0, 0, s->opaquePixels() && alpha8 == 255, fixedCols_, fixedRows_, cx0, cy0, cx1, cy1,
                        alpha8, false, -1);
        }
    }
    auto widthIn = [&](int x) { return std::min(bx1, int64_t{x + 1} * 256) - std::max(bx0, int64_t{x} * 256); };
    // A pixel's mask from the width (in 1/256ths) of the box in it, its height and sample rows.
    auto maskFor = [&](int64_t w, int64_t h, int64_t rows) {
        if (sampledRows) return static_cast<unsigned>((34 * w * rows + 256) >> 9);
        const unsigned area = static_cast<unsigned>(std::min<int64_t>((w * h) >> 8, 255));
        const unsigned t = area * alpha8 + 0x7F;
        return ((t >> 8) + t) >> 8;
    };
    // The rows between the first and the last are covered across their whole height (all 15
    // sample rows), so each side column has one mask down them: its pixels are gathered, masked
    // and composited together, then put back.
    const bool sides = ix0 < ix1 && iy0 < iy1;
    if (sides) {
        const int r0 = std::max(iy0, edgeRows_.lo), r1 = std::min(iy1, edgeRows_.hi);
        auto column = [&](int from, int to) {
            for (int x = std::max(from, edgeCols_.lo); x < std::min(to, edgeCols_.hi) && r0 < r1; ++x) {
                const unsigned mask = maskFor(widthIn(x), 256, 15);
                if (!mask) continue;
                overFadedColumn(image, image.data + edgeCols_.map[static_cast<std::size_t>(x - edgeCols_.lo)],
                                edgeRows_.map.data() + (r0 - edgeRows_.lo), x, r0, r1 - r0, mask);
            }
        };
        column(ox0, ix0);
        column(ix1, ox1);
    }
    for (int y = oy0; y < oy1; ++y) {
        const bool innerRow = y >= iy0 && y < iy1;
        if (sides && innerRow) {
            y = iy1 - 1;
            continue;
        }
        const bool inRows = y >= edgeRows_.lo && y < edgeRows_.hi;
        const uint32_t* line =
            inRows ? image.data + static_cast<std::ptrdiff_t>(edgeRows_.map[static_cast<std::size_t>(y - edgeRows_.lo)]) *
                                      image.stride
                   : nullptr;
        uint32_t* out = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_;
        auto blend = [&](int x, unsigned mask) {
            if (!inRows || x < edgeCols_.lo || x >= edgeCols_.hi) return;
            uint32_t p = line[edgeCols_.map[static_cast<std::size_t>(x - edgeCols_.lo)]];
            if (mask != 255) fadeRow(&p, 1, mask);
            overRow(out + x, &p, 1);
        };
        const int64_t h = std::min(by1, int64_t{y + 1} * 256) - std::max(by0, int64_t{y} * 256);
        const int64_t rows = std::min(gy1, int64_t{y} * 15 + 15) - std::max(gy0, int64_t{y} * 15);
        if (sampledRows && rows <= 0) continue;
        auto maskOf = [&](int64_t w) { return maskFor(w, h, rows); };
        auto edge = [&](int from, int to) {
            for (int x = from; x < to; ++x)
                if (const unsigned mask = maskOf(widthIn(x))) blend(x, mask);
        };
        if (ix0 < ix1 && inRows) {
            // A row across the top or the bottom: its middle pixels are covered across their
            // whole width, one mask for the run.
            edge(ox0, ix0);
            const int a = std::max(ix0, edgeCols_.lo), e = std::min(ix1, edgeCols_.hi);
            const unsigned mask = maskOf(256);
            if (a < e && mask) {
                const int n = e - a;
                if (row_.size() < static_cast<std::size_t>(n)) row_.resize(static_cast<std::size_t>(n));
                uint32_t* run = row_.data();
                for (int i = 0; i < n; ++i) run[i] = line[edgeCols_.map[static_cast<std::size_t>(a + i - edgeCols_.lo)]];
                overFaded(out + a, run, n, mask);
            }
            edge(ix1, ox1);
        } else {
            edge(ox0, ox1);
        }
    }
    ++directEdges_;
    return true;
}

void Rasterizer::cairoEdges(const Command& paint, double left, double top, double right, double bottom, int ix0, int iy0,
                            int ix1, int iy1) {
    // The rectangle's partly covered rows above and below, then its columns beside, each under a
    // clip of one box (a clip of several gives other edge coverage).
    for (const auto& e : edgeBoxes(left, top, right, bottom, ix0, iy0, ix1, iy1)) {
        if (e[0] >= e[2] || e[1] >= e[3]) continue;
        useCairo();
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_new_path(cr_);
        cairo_rectangle(cr_, e[0], e[1], e[2] - e[0], e[3] - e[1]);
        cairo_clip(cr_);
        setMatrix(cr_, toDevice_);
        replayPath();
        fillPath(paint);
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }
}

std::array<std::array<int, 4>, 4> Rasterizer::edgeBoxes(double left, double top, double right, double bottom, int ix0,
                                                         int iy0, int ix1, int iy1) const {
    const Target& clip = *target_;
    int ox0 = std::max(floorInt(left), clip.x0), ox1 = std::min(ceilInt(right), clip.x1);
    int oy0 = std::max(floorInt(top), clip.y0), oy1 = std::min(ceilInt(bottom), clip.y1);
    return {{{ox0, oy0, ox1, iy0}, {ox0, iy1, ox1, oy1}, {ox0, iy0, ix0, iy1}, {ix1, iy0, ox1, iy1}}};
}

void Rasterizer::overFadedColumn(const Image& image, const uint32_t* in, const int* lines, int x, int y, int n,
                                 unsigned mask) {
    if (row_.size() < 2 * static_cast<std::size_t>(n)) row_.resize(2 * static_cast<std::size_t>(n));
    uint32_t *run = row_.data(), *under = run + n;
    uint32_t* out = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_ + x;
    for (int i = 0; i < n; ++i) {
        run[i] = in[static_cast<std::ptrdiff_t>(lines[i]) * image.stride];
        under[i] = out[static_cast<std::ptrdiff_t>(i) * targetStride_];
    }
    overFaded(under, run, n, mask);
    for (int i = 0; i < n; ++i) out[static_cast<std::ptrdiff_t>(i) * targetStride_] = under[i];
}

void Rasterizer::coveredEdges(const Image& image, double left, double top, double right, double bottom, int ix0,
                              int iy0, int ix1, int iy1, unsigned alpha8, bool flat) {
    // cairo fills the box the rectangle and the clip share, in its 24.8 fixed point: an edge
    // pixel's coverage is the area of the box in it, in 1/65536ths of a pixel, over 256. The
    // pixel the compositor samples there is masked by the coverage times alpha (rounded half
    // down, as cairo's span renderer rounds it) and composited over the target.
    const Target& clip = *target_;
    const int64_t bx0 = std::max<int64_t>(toFixed<8>(left), int64_t{clip.x0} * 256);
    const int64_t by0 = std::max<int64_t>(toFixed<8>(top), int64_t{clip.y0} * 256);
    const int64_t bx1 = std::min<int64_t>(toFixed<8>(right), int64_t{clip.x1} * 256);
    const int64_t by1 = std::min<int64_t>(toFixed<8>(bottom), int64_t{clip.y1} * 256);
    const AxisMap &cols = edgeCols_, &rows = edgeRows_;
    auto widthIn = [&](int x) { return std::min(bx1, int64_t{x + 1} * 256) - std::max(bx0, int64_t{x} * 256); };
    auto heightIn = [&](int y) { return std::min(by1, int64_t{y + 1} * 256) - std::max(by0, int64_t{y} * 256); };
    auto maskOf = [&](int64_t w, int64_t h) {
        const unsigned cover = static_cast<unsigned>(std::min<int64_t>((w * h) >> 8, 255));
        const unsigned t = cover * alpha8 + 0x7F;
        return ((t >> 8) + t) >> 8;
    };
    if (flat) {
        // One colour: the pixels of a box whose coverage is the same along both axes (all but
        // its first and last rows and columns) get the same masked colour.
        if (cols.lo >= cols.hi || rows.lo >= rows.hi) return;
        const uint32_t colour = image.data[static_cast<std::ptrdiff_t>(rows.map[0]) * image.stride + cols.map[0]];
        for (const auto& e : edgeBoxes(left, top, right, bottom, ix0, iy0, ix1, iy1)) {
            const int xEnd = std::min(e[2], cols.hi), yEnd = std::min(e[3], rows.hi);
            for (int y = std::max(e[1], rows.lo); y < yEnd;) {
                const int64_t h = heightIn(y);
                int yNext = y + 1;
                while (yNext < yEnd && heightIn(yNext) == h) ++yNext;
                for (int x = std::max(e[0], cols.lo); h > 0 && x < xEnd;) {
                    const int64_t w = widthIn(x);
                    int xNext = x + 1;
                    while (xNext < xEnd && widthIn(xNext) == w) ++xNext;
                    uint32_t p = colour;
                    fadeRow(&p, 1, w > 0 ? maskOf(w, h) : 0);
                    if (p != 0)
                        for (int row = y; row < yNext; ++row)
                            overColour(targetPixels_ + static_cast<std::ptrdiff_t>(row) * targetStride_ + x, p, xNext - x);
                    x = xNext;
                }
                y = yNext;
            }
        }
        return;
    }
    // The rows above and below are blended along the row, the columns beside down the column:
    // the pixels of a stretch with one coverage are gathered, masked and composited together.
    const auto boxes = edgeBoxes(left, top, right, bottom, ix0, iy0, ix1, iy1);
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        const auto& e = boxes[b];
        const int xa = std::max(e[0], cols.lo), xb = std::min(e[2], cols.hi);
        const int ya = std::max(e[1], rows.lo), yb = std::min(e[3], rows.hi);
        if (xa >= xb || ya >= yb) continue;
        if (row_.size() < 2 * static_cast<std::size_t>(std::max(xb - xa, yb - ya)))
            row_.resize(2 * static_cast<std::size_t>(std::max(xb - xa, yb - ya)));
        if (b < 2) {
            for (int y = ya; y < yb; ++y) {
                const int64_t h = heightIn(y);
                if (h <= 0) continue;
                const uint32_t* line =
                    image.data + static_cast<std::ptrdiff_t>(rows.map[static_cast<std::size_t>(y - rows.lo)]) * image.stride;
                uint32_t* out = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_;
                for (int x = xa; x < xb;) {
                    const int64_t w = widthIn(x);
                    int xNext = x + 1;
                    while (xNext < xb && widthIn(xNext) == w) ++xNext;
                    if (const unsigned mask = w > 0 ? maskOf(w, h) : 0) {
                        uint32_t* run = row_.data();
                        const int* at = cols.map.data() + (x - cols.lo);
                        for (int i = 0; i < xNext - x; ++i) run[i] = line[at[i]];
                        overFaded(out + x, run, xNext - x, mask);
                    }
                    x = xNext;
                }
            }
            continue;
        }
        for (int x = xa; x < xb; ++x) {
            const int64_t w = widthIn(x);
            if (w <= 0) continue;
            const uint32_t* in = image.data + cols.map[static_cast<std::size_t>(x - cols.lo)];
            for (int y = ya; y < yb;) {
                const int64_t h = heightIn(y);
                int yNext = y + 1;
                while (yNext < yb && heightIn(yNext) == h) ++yNext;
                if (const unsigned mask = h > 0 ? maskOf(w, h) : 0) {
                    overFadedColumn(image, in, rows.map.data() + (y - rows.lo), x, y, yNext - y, mask);
                }
                y = yNext;
            }
        }
    }
}

void Rasterizer::placedAxis(AxisMap& a, double t, double scale, int lo, int hi, int size) {
    int e;
    const double m = std::fabs(scale);
    if (std::fabs(t) < 1073741824.0 && t == std::floor(t) && m >= 1 && m <= 65536 && std::frexp(m, &e) == 0.5) {
        // Scaled by 2^k from a whole pixel t, pixel x's centre lies at (x − t + ½) / 2^k, which
        // the division gives exactly; with n = x − t, q = n >> k puts q·2^k ≤ n < n + ½ < (q + 1)·2^k,
        // so the floor is q, and −q − 1 (~q) mirrored. The pixels showing the picture are those
        // with 0 ≤ n < size·2^k, or −size·2^k ≤ n < 0 mirrored.
        const int k = e - 1;
        const auto ti = static_cast<int64_t>(t), span = int64_t{size} << k;
        const int64_t from = std::max<int64_t>(lo, scale > 0 ? ti : ti - span);
        const int64_t to = std::min<int64_t>(hi, scale > 0 ? ti + span : ti);
        if (from >= to) {
            a.lo = std::max(lo, hi);
            a.hi = hi;
            a.map.clear();
            return;
        }
        a.lo = static_cast<int>(from);
        a.hi = static_cast<int>(to);
        const int n = a.hi - a.lo, base = static_cast<int>(from - ti);
        a.map.resize(static_cast<std::size_t>(n));
        int* map = a.map.data();
        if (scale > 0)
            for (int i = 0; i < n; ++i) map[i] = (base + i) >> k;
        else
            for (int i = 0; i < n; ++i) map[i] = ~((base + i) >> k);
        return;
    }
    auto source = [&](int x) { return floorInt((x + 0.5 - t) / scale); };
    while (lo < hi && (source(lo) < 0 || source(lo) >= size)) ++lo;
    while (hi > lo && (source(hi - 1) < 0 || source(hi - 1) >= size)) --hi;
    a.lo = lo;
    a.hi = hi;
    a.map.resize(static_cast<std::size_t>(std::max(hi - lo, 0)));
    for (int x = lo; x < hi; ++x) a.map[static_cast<std::size_t>(x - lo)] = source(x);
}

bool Rasterizer::steadyAxis(int32_t scale, int32_t offset, int shift, int lo, int hi, double exact) {
    // Fitted about another centre within lo…hi, the offset moves by at most the scale's rounding
    // over that distance, and a unit or two of the fit's own: no pixel may sample that near a
    // picture pixel's edge.
    const double drift = std::fabs(static_cast<double>(scale) - exact * 65536.0) * (hi - lo + 2) + 4;
    if (!(drift < 16384)) return false;
    const int64_t margin = static_cast<int64_t>(drift) + 1;
    const int64_t half = (static_cast<int64_t>(scale) * 0x8000 + 0x8000) >> 16;
    for (int x = lo; x < hi; ++x) {
        const int64_t v = static_cast<int64_t>(scale) * (static_cast<int64_t>(x) + shift) + half + offset - 1;
        const int64_t r = ((v % 65536) + 65536) % 65536;
        if (r < margin || r > 65535 - margin) return false;
    }
    return true;
}

bool Rasterizer::fixedAxis(AxisMap& a, int32_t scale, int32_t offset, int shift, int lo, int hi, int size, bool whole) {
    // Device pixel x samples the compositor's position of its centre, (x + shift + ½) through
    // the 16.16 scale and offset with the product's fraction rounded, less one unit, floored.
    const int64_t half = (static_cast<int64_t>(scale) * 0x8000 + 0x8000) >> 16;
    auto at = [&](int x) { return static_cast<int64_t>(scale) * (static_cast<int64_t>(x) + shift) + half + offset; };
    const int64_t limit = int64_t{1} << 31;
    if (lo >= hi || std::llabs(at(lo)) >= limit || std::llabs(at(hi - 1)) >= limit) return false;
    auto source = [&](int x) { return static_cast<int>((at(x) - 1) >> 16); };
    // Outside the picture nothing shows: the pixels that sample it are one stretch.
    while (lo < hi && (source(lo) < 0 || source(lo) >= size)) ++lo;
    while (hi > lo && (source(hi - 1) < 0 || source(hi - 1) >= size)) --hi;
    a.lo = lo;
    a.hi = hi;
    a.runs.clear();
    if (!whole) {
        a.map.assign(lo < hi ? 1 : 0, lo < hi ? source(lo) : 0);
        return true;
    }
    a.map.resize(static_cast<std::size_t>(std::max(hi - lo, 0)));
    for (int x = lo; x < hi; ++x) a.map[static_cast<std::size_t>(x - lo)] = source(x);
    return true;
}

void Rasterizer::mapRuns(AxisMap& a) {
    a.runs.clear();
    const int n = static_cast<int>(a.map.size());
    // Runs are drawn from only while there are at most max(2, n / 4) of them: past that the list
    // stops at one more (a doubled map would have one an entry).
    const auto enough = static_cast<std::size_t>(std::max(2, n / 4)) + 1;
    const int* map = a.map.data();
    for (int i = 0; i < n && a.runs.size() < enough;) {
        int j = i + 1;
        while (j < n && map[j] == map[i] + (j - i)) ++j;
        a.runs.push_back({i, map[i], j - i});
        i = j;
    }
}

bool Rasterizer::transformedBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya,
                                       double xb, double yb) {
    if (op != PIXMAN_OP_OVER || (paint.flags & 6) || toDevice_.b != 0 || toDevice_.c != 0 ||
        ct_.alphaMultiplier != ct_.alphaMultiplier)
        return false;
    // The pattern's matrix as cairo makes it: the paint's inverse after the inverse of the
    // node's matrix, in cairo's own arithmetic.
    cairo_matrix_t user = toCairo(m.inverted()), ctm = toCairo(toDevice_), pattern;
    if (cairo_matrix_invert(&ctm) != CAIRO_STATUS_SUCCESS) return false;
    cairo_matrix_multiply(&pattern, &ctm, &user);
    // A translation alone cairo rounds to whole pixels its own way.
    if (pattern.xy != 0 || pattern.yx != 0 || !(pattern.xx != 0) || !(pattern.yy != 0) ||
        (pattern.xx == 1 && pattern.yy == 1))
        return false;
    Surface* s = paint.surface.get();
    const bool plain = colorsOnlyScaleAlpha(ct_);
    pixman_image_t* src = plain ? s->pixmanImage() : s->transformedPixmanImage(ct_);
    if (!src || pixman_image_get_data(src) == targetPixels_) return false;
    const unsigned alpha8 = plain ? alphaByte(ct_.alphaMultiplier) : 255;
    // The rectangle in device pixels, in cairo's 24.8 fixed point.
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    double left = std::min(dxa, dxb), right = std::max(dxa, dxb), top = std::min(dya, dyb), bottom = std::max(dya, dyb);
    if (!(left > -1e6 && right < 1e6 && top > -1e6 && bottom < 1e6)) return false;
    const double fl = toFixed<8>(left) / 256.0, fr = toFixed<8>(right) / 256.0, ft = toFixed<8>(top) / 256.0,
                 fb = toFixed<8>(bottom) / 256.0;
    const Target& clip = *target_;
    int ix0 = std::max(ceilInt(fl), clip.x0), ix1 = std::min(floorInt(fr), clip.x1);
    int iy0 = std::max(ceilInt(ft), clip.y0), iy1 = std::min(floorInt(fb), clip.y1);
    const int ox0 = std::max(floorInt(fl), clip.x0), ox1 = std::min(ceilInt(fr), clip.x1);
    const int oy0 = std::max(floorInt(ft), clip.y0), oy1 = std::min(ceilInt(fb), clip.y1);
    if (ix0 >= ix1 || iy0 >= iy1) return false;
    if (alpha8 == 0) return true;  // nothing shows, edges included
    // What cairo composites over: the target, its clip and the rectangle, each rounded out to
    // whole pixels, and the pixels that reach the picture placed (reachedPixels); the
    // compositor's transform is fitted at its centre.
    double px0 = 0, py0 = 0, px1 = s->width(), py1 = s->height();
    int rx0, rx1, ry0, ry1;
    {
        cairo_matrix_t toDev = pattern;
        if (cairo_matrix_invert(&toDev) != CAIRO_STATUS_SUCCESS) return false;
        double xs[2] = {px0, px1}, ys[2] = {py0, py1};
        px0 = py0 = 1e300;
        px1 = py1 = -1e300;
        for (double x : xs)
            for (double y : ys) {
                double dx = x, dy = y;
                cairo_matrix_transform_point(&toDev, &dx, &dy);
                px0 = std::min(px0, dx), px1 = std::max(px1, dx), py0 = std::min(py0, dy), py1 = std::max(py1, dy);
            }
        if (!reachedPixels(px0, px1, toDev.xx, rx0, rx1) || !reachedPixels(py0, py1, toDev.yy, ry0, ry1)) return false;
    }
    const bool soft = clip.softEdges;
    const int ex0 = std::max({0, soft ? clip.ox0 : clip.x0, floorInt(fl), rx0});
    const int ex1 = std::min({pixman_image_get_width(clip.image), soft ? clip.ox1 : clip.x1, ceilInt(fr), rx1});
    const int ey0 = std::max({0, soft ? clip.oy0 : clip.y0, floorInt(ft), ry0});
    const int ey1 = std::min({pixman_image_get_height(clip.image), soft ? clip.oy1 : clip.y1, ceilInt(fb), ry1});
    if (ex0 >= ex1 || ey0 >= ey1) return true;  // cairo draws nothing
    pixman_transform_t t;
    int ox, oy;
    if (!compositorTransform(pattern, ex0 + (ex1 - ex0) / 2.0, ey0 + (ey1 - ey0) / 2.0, t, ox, oy)) return false;
    const Image image = imageOf(src);
    // A picture of one colour needs no more of the maps than where they start and end.
    const bool flat = plain && s->smallAndUniform();
    if (!fixedAxis(fixedCols_, t.matrix[0][0], t.matrix[0][2], ox, ix0, ix1, image.width, !flat) ||
        !fixedAxis(fixedRows_, t.matrix[1][1], t.matrix[1][2], oy, iy0, iy1, image.height, !flat))
        return false;
    if (!flat) mapRuns(fixedCols_);
    // The edge's maps: the device pixels the rectangle touches.
    const bool edges = ix0 > ox0 || ix1 < ox1 || iy0 > oy0 || iy1 < oy1;
    // Under alpha cairo clips to the rectangle and paints, which places the picture by what it
    // composites over otherwise: such a fill stays cairo's.
    if (edges && alpha8 != 255) return false;
    if (edges && (!fixedAxis(edgeCols_, t.matrix[0][0], t.matrix[0][2], ox, ox0, ox1, image.width, !flat) ||
                  !fixedAxis(edgeRows_, t.matrix[1][1], t.matrix[1][2], oy, oy0, oy1, image.height, !flat)))
        return false;
    settle();
    ++directDraws_;
    if (fixedCols_.lo < fixedCols_.hi && fixedRows_.lo < fixedRows_.hi)
        blendMapped(image, 0, 0, plain && s->opaquePixels() && alpha8 == 255, fixedCols_, fixedRows_, fixedCols_.lo,
                    fixedRows_.lo, fixedCols_.hi, fixedRows_.hi, alpha8, flat, -1);
    if (edges && edgeCols_.lo < edgeCols_.hi && edgeRows_.lo < edgeRows_.hi)
        coveredEdges(image, fl, ft, fr, fb, ix0, iy0, ix1, iy1, alpha8, flat);
    return true;
}

bool Rasterizer::fastBitmapRect(const Command& paint) {
    pixman_op_t op;
    if (!target_ || hitMode_ || paint.op != Op::BeginBitmapFill || !directOperator(op_, op)) return false;
    // The path must be one axis-aligned rectangle: a move, three lines, a close.
    if (path_.size() != 5 || path_[0].kind != PathOp::Move || path_[1].kind != PathOp::Line ||
        path_[2].kind != PathOp::Line || path_[3].kind != PathOp::Line || path_[4].kind != PathOp::Close)
        return false;
    double xa = path_[0].p[0], ya = path_[0].p[1], xb = path_[2].p[0], yb = path_[2].p[1];
    bool across = path_[1].p[0] == xb && path_[1].p[1] == ya && path_[3].p[0] == xa && path_[3].p[1] == yb;
    bool down = path_[1].p[0] == xa && path_[1].p[1] == yb && path_[3].p[0] == xb && path_[3].p[1] == ya;
    if (!across && !down) return false;
    Surface* s = paint.surface.get();
    if (!s || s->empty()) return true;  // nothing to paint, as through cairo
    Matrix2D m = (paint.flags & 1) ? Matrix2D{paint.v[0], paint.v[1], paint.v[2], paint.v[3], paint.v[4], paint.v[5]}
                                   : Matrix2D{};
    if (crossing_) return crossingBitmapRect(paint, op, m, xa, ya, xb, yb);
    if (!integerTranslation(toDevice_) || !integerTranslation(m))
        return scaledBitmapRect(paint, op, m, xa, ya, xb, yb) || unalignedBitmapRect(paint, op, m, xa, ya, xb, yb) ||
               transformedBitmapRect(paint, op, m, xa, ya, xb, yb);
    // The rectangle's corners in device space, as cairo maps them.
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    if (!wholePixel(dxa) || !wholePixel(dya) || !wholePixel(dxb) || !wholePixel(dyb)) return false;
    double alpha = 1;
    pixman_image_t* src;
    Surface* plain = nullptr;
    int x0 = static_cast<int>(std::min(dxa, dxb)), x1 = static_cast<int>(std::max(dxa, dxb));
    int y0 = static_cast<int>(std::min(dya, dyb)), y1 = static_cast<int>(std::max(dya, dyb));
    const int ox = static_cast<int>(toDevice_.tx + m.tx), oy = static_cast<int>(toDevice_.ty + m.ty);
    if (target_->straightSources && s->transparent() && !s->premultipliedCurrent() && !(paint.flags & 2) &&
        op == PIXMAN_OP_OVER && colorsOnlyScaleAlpha(ct_) && alphaByte(ct_.alphaMultiplier) == 255) {
        // Drawing a surface into itself stays with cairo.
        if (s->pixels() == targetPixels_) return false;
        compositeStraight(*s, x0, y0, x1, y1, ox, oy);
        return true;
    }
    if (colorsOnlyScaleAlpha(ct_)) {
        src = s->pixmanImage();
        plain = s;
        alpha = ct_.alphaMultiplier;
    } else {
        src = s->transformedPixmanImage(ct_);
    }
    if (!src) return true;
    // Drawing a surface into itself stays with cairo.
    if (pixman_image_get_data(src) == targetPixels_) return false;
    return composite(src, plain, (paint.flags & 2) != 0, op, alpha, x0, y0, x1, y1, ox, oy);
}

void Rasterizer::compositeStraight(const Surface& s, int x0, int y0, int x1, int y1, int ox, int oy) {
    x0 = std::max({x0, target_->x0, ox});
    y0 = std::max({y0, target_->y0, oy});
    x1 = std::min({x1, target_->x1, ox + s.width()});
    y1 = std::min({y1, target_->y1, oy + s.height()});
    if (x0 >= x1 || y0 >= y1) return;
    settle();
    const int n = x1 - x0;
    row_.resize(static_cast<std::size_t>(n));
    const uint32_t* pixels = s.pixels();
    for (int y = y0; y < y1; ++y) {
        const uint32_t* from = pixels + static_cast<std::ptrdiff_t>(y - oy) * s.width() + (x0 - ox);
        bool any = false;
        for (int i = 0; i < n; ++i) {
            const uint32_t p = from[i];
            any |= p != 0;
            row_[static_cast<std::size_t>(i)] = Surface::premultiply(p);
        }
        if (!any) continue;
        uint32_t* to = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_ + x0;
        if (HAS_AVX2) overRowAvx2(to, row_.data(), n);
        else overRow(to, row_.data(), n);
    }
}

bool Rasterizer::fastSolidRect(const Command& paint) {
    pixman_op_t op;
    if (!target_ || hitMode_ || paint.op != Op::BeginFill || !directOperator(op_, op)) return false;
    if (toDevice_.b != 0 || toDevice_.c != 0 || path_.size() != 5 || path_[0].kind != PathOp::Move ||
        path_[1].kind != PathOp::Line || path_[2].kind != PathOp::Line || path_[3].kind != PathOp::Line ||
        path_[4].kind != PathOp::Close)
        return false;
    double xa = path_[0].p[0], ya = path_[0].p[1], xb = path_[2].p[0], yb = path_[2].p[1];
    bool across = path_[1].p[0] == xb && path_[1].p[1] == ya && path_[3].p[0] == xa && path_[3].p[1] == yb;
    bool down = path_[1].p[0] == xa && path_[1].p[1] == yb && path_[3].p[0] == xb && path_[3].p[1] == ya;
    if (!across && !down) return false;
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    if (!wholePixel(dxa) || !wholePixel(dya) || !wholePixel(dxb) || !wholePixel(dyb)) return false;
    double c[4];
    colorOf(static_cast<uint32_t>(static_cast<int64_t>(paint.v[0])), paint.v[1], ct_, c);
    if (c[3] <= 0) return true;
    int x0 = std::max(static_cast<int>(std::min(dxa, dxb)), target_->x0);
    int x1 = std::min(static_cast<int>(std::max(dxa, dxb)), target_->x1);
    int y0 = std::max(static_cast<int>(std::min(dya, dyb)), target_->y0);
    int y1 = std::min(static_cast<int>(std::max(dya, dyb)), target_->y1);
    if (x0 >= x1 || y0 >= y1) return true;
    // The colour as cairo keeps it: premultiplied, 16 bits a channel, of which the compositor
    // takes the top 8.
    auto toShort = [](double v) { return static_cast<uint16_t>(v * 65535.0 + 0.5); };
    pixman_color_t colour = {toShort(c[0] * c[3]), toShort(c[1] * c[3]), toShort(c[2] * c[3]), toShort(c[3])};
    // An opaque colour over the whole frame hides its background fill: it is never made.
    if (op == PIXMAN_OP_OVER && colour.alpha == 0xFFFF && backdrop_ && backdrop_->pixels == targetPixels_ && x0 == 0 &&
        y0 == 0 && x1 == backdrop_->width && y1 == backdrop_->height)
        backdrop_->pixels = nullptr;
    settle();
    pixman_image_t* solid = pixman_image_create_solid_fill(&colour);
    if (!solid) return false;
    if (op == PIXMAN_OP_OVER && colour.alpha == 0xFFFF && HAS_AVX2) {
        // Opaque over: what is under it no longer shows; filled when its rows are first needed.
        pending_.solid = solid;
        pending_.x0 = x0;
        pending_.x1 = x1;
        pending_.y0 = y0;
        pending_.rows.assign(static_cast<std::size_t>(y1 - y0), 1);
        return true;
    }
    pixman_image_composite32(op, solid, nullptr, target_->image, 0, 0, 0, 0, x0, y0, x1 - x0, y1 - y0);
    pixman_image_unref(solid);
    return true;
}

cairo_operator_t Rasterizer::blendOperator(int mode) {
    switch (mode) {
        case 2: return CAIRO_OPERATOR_MULTIPLY;
        case 3: return CAIRO_OPERATOR_SCREEN;
        case 4: return CAIRO_OPERATOR_LIGHTEN;
        case 5: return CAIRO_OPERATOR_DARKEN;
        case 6: return CAIRO_OPERATOR_DIFFERENCE;
        case 7: return CAIRO_OPERATOR_ADD;
        // Subtract (8) and invert (9) have no operator: the renderer composites them from a
        // layer; a draw that reaches here with them blends normally.
        case 10: return CAIRO_OPERATOR_DEST_IN;
        case 11: return CAIRO_OPERATOR_DEST_OUT;
        case 12: return CAIRO_OPERATOR_OVERLAY;
        case 13: return CAIRO_OPERATOR_HARD_LIGHT;
        default: return CAIRO_OPERATOR_OVER;
    }
}

// --- path building: the fill path goes to cairo, line segments to stroke_ ---

void Rasterizer::moveTo(double x, double y) {
    path_.push_back({PathOp::Move, {x, y}, nullptr, nullptr});
    current_ = true;
    penX_ = startX_ = x;
    penY_ = startY_ = y;
    if (lineStyle_) stroke_.push_back({PathOp::Move, {x, y}, lineStyle_, linePaint_});
}

void Rasterizer::lineTo(double x, double y) {
    if (!current_) moveTo(penX_, penY_);
    else if (lineStyle_ && (stroke_.empty() || stroke_.back().style != lineStyle_ || stroke_.back().paint != linePaint_))
        stroke_.push_back({PathOp::Move, {penX_, penY_}, lineStyle_, linePaint_});
    path_.push_back({PathOp::Line, {x, y}, nullptr, nullptr});
    hasPath_ = true;
    penX_ = x;
    penY_ = y;
    if (lineStyle_) stroke_.push_back({PathOp::Line, {x, y}, lineStyle_, linePaint_});
}

void Rasterizer::curveTo(double x1, double y1, double x2, double y2, double x, double y) {
    if (!current_) moveTo(penX_, penY_);
    else if (lineStyle_ && (stroke_.empty() || stroke_.back().style != lineStyle_ || stroke_.back().paint != linePaint_))
        stroke_.push_back({PathOp::Move, {penX_, penY_}, lineStyle_, linePaint_});
    path_.push_back({PathOp::Curve, {x1, y1, x2, y2, x, y}, nullptr, nullptr});
    hasPath_ = true;
    penX_ = x;
    penY_ = y;
    if (lineStyle_) stroke_.push_back({PathOp::Curve, {x1, y1, x2, y2, x, y}, lineStyle_, linePaint_});
}

void Rasterizer::quadTo(double cx, double cy, double x, double y) {
    double x0 = penX_, y0 = penY_;
    curveTo(x0 + 2.0 / 3.0 * (cx - x0), y0 + 2.0 / 3.0 * (cy - y0), x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y),
            x, y);
}

void Rasterizer::closePath() {
    if (!current_) return;
    path_.push_back({PathOp::Close, {}, nullptr, nullptr});
    penX_ = startX_;
    penY_ = startY_;
    if (lineStyle_) stroke_.push_back({PathOp::Close, {}, lineStyle_, linePaint_});
}

void Rasterizer::rect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    closePath();
}

void Rasterizer::ellipse(double x, double y, double w, double h) {
    double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry, kx = rx * KAPPA, ky = ry * KAPPA;
    moveTo(cx + rx, cy);
    curveTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
    curveTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
    curveTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
    curveTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
    closePath();
}

void Rasterizer::roundRect(double x, double y, double w, double h, double ew, double eh) {
    double rx = std::min(std::fabs(ew) / 2, std::fabs(w) / 2), ry = std::min(std::fabs(eh) / 2, std::fabs(h) / 2);
    if (!(rx > 0) || !(ry > 0)) {
        rect(x, y, w, h);
        return;
    }
    if (w < 0) rx = -rx;
    if (h < 0) ry = -ry;
    double kx = rx * KAPPA, ky = ry * KAPPA, r = x + w, b = y + h;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    curveTo(r - rx + kx, y, r, y + ry - ky, r, y + ry);
    lineTo(r, b - ry);
    curveTo(r, b - ry + ky, r - rx + kx, b, r - rx, b);
    lineTo(x + rx, b);
    curveTo(x + rx - kx, b, x, b - ry + ky, x, b - ry);
    lineTo(x, y + ry);
    curveTo(x, y + ry - ky, x + rx - kx, y, x + rx, y);
    closePath();
}

void Rasterizer::path(const Command& c) {
    if (c.flags & 1) evenOdd_ = true;
    else evenOdd_ = false;
    std::size_t di = 0, n = c.data.size();
    const auto& d = c.data;
    for (int cmd : c.ints) {
        switch (cmd) {
            case 1:
                if (di + 2 > n) return;
                moveTo(d[di], d[di + 1]);
                di += 2;
                break;
            case 2:
                if (di + 2 > n) return;
                lineTo(d[di], d[di + 1]);
                di += 2;
                break;
            case 3:
                if (di + 4 > n) return;
                quadTo(d[di], d[di + 1], d[di + 2], d[di + 3]);
                di += 4;
                break;
            case 4:
                if (di + 4 > n) return;
                moveTo(d[di + 2], d[di + 3]);
                di += 4;
                break;
            case 5:
                if (di + 4 > n) return;
                lineTo(d[di + 2], d[di + 3]);
                di += 4;
                break;
            case 6:
                if (di + 6 > n) return;
                curveTo(d[di], d[di + 1], d[di + 2], d[di + 3], d[di + 4], d[di + 5]);
                di += 6;
                break;
            default: break;
        }
    }
}

// --- paints ---

double Rasterizer::setPaint(const Command& paint, cairo_pattern_t** made) {
    *made = nullptr;
    switch (paint.op) {
        case Op::BeginFill:
        case Op::LineStyle: {
            // A fill keeps its colour in v[0], v[1]; a line style in v[1], v[2].
            bool line = paint.op == Op::LineStyle;
            double c[4];
            colorOf(static_cast<uint32_t>(static_cast<int64_t>(paint.v[line ? 1 : 0])), paint.v[line ? 2 : 1], ct_, c);
            if (hitMode_) c[3] = 1;
            if (c[3] <= 0) return -1;
            cairo_set_source_rgba(cr_, c[0], c[1], c[2], c[3]);
            return 1;
        }
        case Op::BeginBitmapFill:
        case Op::LineBitmapStyle: {
            Surface* s = paint.surface.get();
            if (!s || s->empty()) return -1;
            Matrix2D m = (paint.flags & 1) ? Matrix2D{paint.v[0], paint.v[1], paint.v[2], paint.v[3], paint.v[4], paint.v[5]}
                                           : Matrix2D{};
            if (!usable(m)) return -1;
            double alpha = 1;
            cairo_pattern_t* p;
            if (hitMode_ || colorsOnlyScaleAlpha(ct_)) {
                p = s->pattern();
                alpha = hitMode_ ? 1 : ct_.alphaMultiplier;
            } else {
                p = s->transformedPattern(ct_);
            }
            if (!p || alpha <= 0) return -1;
            cairo_matrix_t cm = toCairo(m.inverted());
            cairo_pattern_set_matrix(p, &cm);
            cairo_pattern_set_extend(p, (paint.flags & 2) ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(p, (paint.flags & 4) && !hitMode_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
            cairo_set_source(cr_, p);
            return alpha;
        }
        case Op::BeginGradientFill:
        case Op::LineGradientStyle: {
            Matrix2D m{paint.v[0], paint.v[1], paint.v[2], paint.v[3], paint.v[4], paint.v[5]};
            if (!usable(m) || paint.colors.empty()) return -1;
            int type = paint.ints.size() > 0 ? paint.ints[0] : 1;
            int spread = paint.ints.size() > 1 ? paint.ints[1] : 0;
            cairo_pattern_t* p;
            if (type == 0) {
                double focal = std::clamp(paint.v[6], -1.0, 1.0) * GRADIENT_HALF;
                p = cairo_pattern_create_radial(focal, 0, 0, 0, 0, GRADIENT_HALF);
            } else {
                p = cairo_pattern_create_linear(-GRADIENT_HALF, 0, GRADIENT_HALF, 0);
            }
            std::size_t n = paint.colors.size();
            for (std::size_t i = 0; i < n; ++i) {
                // data holds the n alphas, then the n ratios (0..255).
                double alpha = paint.data.size() >= 2 * n ? paint.data[i] : 1;
                double at = paint.data.size() >= 2 * n ? clamp01(paint.data[n + i] / 255.0)
                                                       : (n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0);
                double c[4];
                colorOf(paint.colors[i], alpha, ct_, c);
                if (hitMode_) c[3] = 1;
                cairo_pattern_add_color_stop_rgba(p, at, c[0], c[1], c[2], c[3]);
            }
            cairo_matrix_t cm = toCairo(m.inverted());
            cairo_pattern_set_matrix(p, &cm);
            cairo_pattern_set_extend(p, spread == 1   ? CAIRO_EXTEND_REPEAT
                                        : spread == 2 ? CAIRO_EXTEND_REFLECT
                                                      : CAIRO_EXTEND_PAD);
            cairo_set_source(cr_, p);
            *made = p;
            return 1;
        }
        default: return -1;
    }
}

void Rasterizer::fillPath(const Command& paint) {
    cairo_pattern_t* made = nullptr;
    double alpha = setPaint(paint, &made);
    if (alpha > 0) {
        cairo_set_fill_rule(cr_, evenOdd_ ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        fillWithAlpha(cr_, alpha);
    }
    if (made) cairo_pattern_destroy(made);
}

void Rasterizer::replayPath() {
    useCairo();
    replayPathInto(cr_);
}

void Rasterizer::replayPathInto(cairo_t* cr) {
    for (const PathOp& o : path_) {
        switch (o.kind) {
            case PathOp::Move: cairo_move_to(cr, o.p[0], o.p[1]); break;
            case PathOp::Line: cairo_line_to(cr, o.p[0], o.p[1]); break;
            case PathOp::Curve: cairo_curve_to(cr, o.p[0], o.p[1], o.p[2], o.p[3], o.p[4], o.p[5]); break;
            case PathOp::Close: cairo_close_path(cr); break;
        }
    }
}

void Rasterizer::strokeAll() {
    useCairo();
    std::size_t i = 0, n = stroke_.size();
    while (i < n) {
        const Command* style = stroke_[i].style;
        const Command* paintCmd = stroke_[i].paint;
        cairo_new_path(cr_);
        std::size_t j = i;
        for (; j < n && stroke_[j].style == style && stroke_[j].paint == paintCmd; ++j) {
            const PathOp& o = stroke_[j];
            switch (o.kind) {
                case PathOp::Move: cairo_move_to(cr_, o.p[0], o.p[1]); break;
                case PathOp::Line: cairo_line_to(cr_, o.p[0], o.p[1]); break;
                case PathOp::Curve: cairo_curve_to(cr_, o.p[0], o.p[1], o.p[2], o.p[3], o.p[4], o.p[5]); break;
                case PathOp::Close: cairo_close_path(cr_); break;
            }
        }
        i = j;
        double thickness = style->v[0];
        int scaleMode = style->ints.size() > 1 ? style->ints[1] : 0;
        int caps = style->ints.size() > 2 ? style->ints[2] : 0;
        int joints = style->ints.size() > 3 ? style->ints[3] : 0;
        cairo_set_line_cap(cr_, caps == 1 ? CAIRO_LINE_CAP_BUTT : caps == 2 ? CAIRO_LINE_CAP_SQUARE : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr_, joints == 1 ? CAIRO_LINE_JOIN_MITER
                                 : joints == 2 ? CAIRO_LINE_JOIN_BEVEL
                                               : CAIRO_LINE_JOIN_ROUND);
        cairo_set_miter_limit(cr_, std::max(style->v[3], 1.0));
        cairo_pattern_t* made = nullptr;
        double alpha = setPaint(paintCmd ? *paintCmd : *style, &made);
        if (alpha > 0) {
            // A hairline (thickness 0) and unscaled lines keep their width in device pixels.
            bool device = thickness <= 0 || scaleMode == 1;
            if (device) {
                cairo_identity_matrix(cr_);
                cairo_set_line_width(cr_, thickness <= 0 ? 1.0 : thickness);
            } else {
                cairo_set_line_width(cr_, thickness);
            }
            if (alpha >= 1) {
                cairo_stroke(cr_);
            } else {
                cairo_save(cr_);
                cairo_push_group(cr_);
                cairo_stroke(cr_);
                cairo_pop_group_to_source(cr_);
                cairo_paint_with_alpha(cr_, alpha);
                cairo_restore(cr_);
            }
            if (device) setMatrix(cr_, toDevice_);
        }
        cairo_new_path(cr_);
        if (made) cairo_pattern_destroy(made);
    }
    stroke_.clear();
}

void Rasterizer::flush() {
    if (fill_ && hasPath_ && !fastBitmapRect(*fill_) && !fastSolidRect(*fill_)) {
        replayPath();
        fillPath(*fill_);
        cairo_new_path(cr_);
    }
    path_.clear();
    current_ = false;
    hasPath_ = false;
    if (!stroke_.empty()) strokeAll();
    evenOdd_ = true;
}

// --- tiles, points, triangles ---

cairo_pattern_t* Rasterizer::scratchPattern(int w, int h) {
    if (w > scratchW_ || h > scratchH_ || !scratchSurface_) {
        if (scratchPattern_) cairo_pattern_destroy(scratchPattern_);
        if (scratchSurface_) cairo_surface_destroy(scratchSurface_);
        scratchW_ = std::max(w, scratchW_);
        scratchH_ = std::max(h, scratchH_);
        scratch_.assign(static_cast<std::size_t>(scratchW_) * static_cast<std::size_t>(scratchH_), 0);
        scratchSurface_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(scratch_.data()),
                                                              CAIRO_FORMAT_ARGB32, scratchW_, scratchH_, scratchW_ * 4);
        scratchPattern_ = cairo_pattern_create_for_surface(scratchSurface_);
    }
    return scratchPattern_;
}

const std::vector<TileSheet::Block>& Rasterizer::findOpaqueBlocks(TileSheet& sheet, std::size_t id, const Image& image,
                                                                   uint64_t version, int sx, int sy, int w, int h) {
    if (sheet.opaqueFrom != image.data || sheet.opaqueVersion != version) {
        sheet.opaqueBlocks.clear();
        sheet.opaqueFrom = image.data;
        sheet.opaqueVersion = version;
    }
    if (sheet.opaqueBlocks.size() <= id) sheet.opaqueBlocks.resize(sheet.tiles.size());
    TileSheet::Blocks& blocks = sheet.opaqueBlocks[id];
    if (blocks.found) return blocks.list;
    blocks.found = true;
    // Each row's runs of opaque pixels, inside the sheet; a run with the columns of one on the
    // row before lengthens its block.
    std::vector<TileSheet::Block>& list = blocks.list;
    std::vector<std::size_t> above, here;
    const int u0 = std::max(0, -sx), u1 = std::min(w, image.width - sx);
    const int v0 = std::max(0, -sy), v1 = std::min(h, image.height - sy);
    for (int v = v0; v < v1; ++v) {
        const uint32_t* row = image.data + static_cast<std::ptrdiff_t>(sy + v) * image.stride + sx;
        here.clear();
        for (int u = u0; u < u1;) {
            if (!row[u]) {
                ++u;
                continue;
            }
            int e = u + 1;
            while (e < u1 && row[e]) ++e;
            auto same = std::find_if(above.begin(), above.end(),
                                     [&](std::size_t k) { return list[k].x == u && list[k].width == e - u; });
            if (same != above.end()) {
                ++list[*same].height;
                here.push_back(*same);
            } else {
                list.push_back({u, v, e - u, 1});
                here.push_back(list.size() - 1);
            }
            u = e;
        }
        above.swap(here);
    }
    return list;
}

void Rasterizer::tiles(const Command& c) {
    Surface* s = c.sheet ? c.sheet->surface.get() : nullptr;
    if (!s || s->empty()) return;
    cairo_pattern_t* base = s->pattern();
    if (!base) return;
    cairo_operator_t op = op_;
    constexpr int blendBits = TileSheet::TILE_BLEND_ADD | TileSheet::TILE_BLEND_MULTIPLY | TileSheet::TILE_BLEND_SCREEN |
                              TileSheet::TILE_BLEND_SUBTRACT;
    int blend = c.flags & blendBits;
    if (blend == TileSheet::TILE_BLEND_ADD) op = CAIRO_OPERATOR_ADD;
    else if (blend == TileSheet::TILE_BLEND_MULTIPLY) op = CAIRO_OPERATOR_MULTIPLY;
    else if (blend == TileSheet::TILE_BLEND_SCREEN) op = CAIRO_OPERATOR_SCREEN;
    else if (blend == TileSheet::TILE_BLEND_SUBTRACT) op = CAIRO_OPERATOR_DIFFERENCE;
    cairo_filter_t filter = (c.flags & TileSheet::TILE_SMOOTH) && !hitMode_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST;
    bool plainColors = colorsOnlyScaleAlpha(ct_);
    // Untinted tiles at whole-pixel offsets go straight to the target, unless the sheet is it.
    pixman_op_t directOp = PIXMAN_OP_OVER;
    pixman_image_t* direct = target_ && !hitMode_ && directOperator(op, directOp) ? s->pixmanImage() : nullptr;
    if (direct && imageOf(direct).data == targetPixels_) direct = nullptr;
    bool cairoSet = false;

    // Batches of unscaled, unrotated, untinted tiles (x, y, id, a, b, c, d and perhaps alpha)
    // under a whole-pixel translation: such a tile at whole pixels is composited straight from
    // its numbers, as the general path below would.
    constexpr int QUICK_OUT = TileSheet::TILE_RECT | TileSheet::TILE_RGB;
    const bool quick = direct && plainColors && (c.flags & TileSheet::TILE_TRANS_2x2) && !(c.flags & QUICK_OUT) &&
                       integerTranslation(toDevice_);
    // Such tiles scaled along the axes, nearest, at full alpha: straight to the scaled path.
    const bool quickScaled = quick && directOp == PIXMAN_OP_OVER && filter == CAIRO_FILTER_NEAREST;
    // Hard-edged tiles at whole pixels and full alpha, wholly inside the target: their opaque
    // rectangles copied, which is what selecting each pixel gives.
    const bool hardCopy = quick && HAS_AVX2 && directOp == PIXMAN_OP_OVER && s->hardPixels() && !s->opaquePixels();
    const std::size_t stride = (c.flags & TileSheet::TILE_ALPHA) ? 8 : 7;
    const double tileCount = static_cast<double>(c.sheet->tiles.size());
    const double* values = c.data.data();
    TileSheet::Placed t;
    std::size_t pos = 0, end = c.data.size();
    while (pos < end) {
        if (quick && pos + stride <= end) {
            const double* d = values + pos;
            double id = d[2];
            // A known tile, neither rotated nor sheared.
            const bool upright = id >= 0 && id < tileCount && d[4] == 0 && d[5] == 0;
            const bool unscaled = d[3] == 1 && d[6] == 1;
            if (upright && quickScaled && !unscaled) {
                const TileSheet::Tile& tile = c.sheet->tiles[static_cast<std::size_t>(id)];
                // The matrix and numbers the general path reaches.
                Matrix2D m = toDevice_.after(Matrix2D{d[3], d[4], d[5], d[6], d[0], d[1]}.after(
                    Matrix2D{1, 0, 0, 1, -tile.centerX, -tile.centerY}));
                const int sx = tile.sx, sy = tile.sy, w = tile.w, h = tile.h;
                double alpha = (stride == 8 ? d[7] : 1) * ct_.alphaMultiplier;
                if (alpha == 1 && w > 0 && h > 0 && usable(m) && !integerTranslation(m) && m.a > 0 && m.d > 0 &&
                    compositeScaled(direct, s, m, sx, sy, w, h, true)) {
                    pos += stride;
                    continue;
                }
            }
            if (upright && unscaled) {
                const TileSheet::Tile& tile = c.sheet->tiles[static_cast<std::size_t>(id)];
                // The translation the general path reaches: the sheet's centre taken off, then
                // the node's translation.
                double tx = (-tile.centerX + d[0]) + toDevice_.tx, ty = (-tile.centerY + d[1]) + toDevice_.ty;
                const int w = tile.w, h = tile.h;
                double alpha = (stride == 8 ? d[7] : 1) * ct_.alphaMultiplier;
                if (wholePixel(tx) && wholePixel(ty) && w > 0 && h > 0 && alpha == alpha) {
                    pos += stride;
                    if (alpha <= 0) continue;
                    const int sx = tile.sx, sy = tile.sy;
                    int x = static_cast<int>(tx), y = static_cast<int>(ty);
                    // Opaque tiles at full alpha join a strip: a map row at its own size.
                    if (alpha >= 1 && directOp == PIXMAN_OP_OVER && HAS_AVX2 && s->opaquePixels() &&
                        stripCopy(direct, x, y, x + w, y + h, x - sx, y - sy))
                        continue;
                    flushStrip();
                    if (hardCopy && alpha >= 1 && x >= target_->x0 && y >= target_->y0 && x + w <= target_->x1 &&
                        y + h <= target_->y1) {
                        const Image& image = imageOf(direct);
                        const std::vector<TileSheet::Block>& blocks =
                            opaqueBlocks(*c.sheet, static_cast<std::size_t>(id), image, s->version(), sx, sy, w, h);
                        settle();
                        copyBlocksAvx2(targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_ + x, targetStride_,
                                       image.data + static_cast<std::ptrdiff_t>(sy) * image.stride + sx, image.stride,
                                       blocks.data(), blocks.size());
                        continue;
                    }
                    composite(direct, s, false, directOp, alpha, x, y, x + w, y + h, x - sx, y - sy);
                    continue;
                }
            }
        }
        if (!c.sheet->place(c.data, c.flags, pos, end, t)) continue;
        int sx = floorInt(t.source.x), sy = floorInt(t.source.y);
        int w = ceilInt(t.source.width), h = ceilInt(t.source.height);
        if (w <= 0 || h <= 0) continue;
        Matrix2D m = toDevice_.after(t.matrix);
        if (!usable(m)) continue;
        double alpha = hitMode_ ? 1 : t.alpha * ct_.alphaMultiplier;
        bool tinted = !hitMode_ && (t.red != 1 || t.green != 1 || t.blue != 1 || !plainColors);
        if (!tinted && alpha <= 0) continue;
        if (direct && !tinted && integerTranslation(m)) {
            // Device pixel (x, y) shows sheet pixel (x − tx + sx, y − ty + sy).
            int tx = static_cast<int>(m.tx), ty = static_cast<int>(m.ty);
            flushStrip();
            if (composite(direct, s, false, directOp, alpha, tx, ty, tx + w, ty + h, tx - sx, ty - sy)) continue;
        }
        if (direct && !tinted && alpha == 1 && directOp == PIXMAN_OP_OVER && filter == CAIRO_FILTER_NEAREST && m.a > 0 &&
            m.d > 0 && compositeScaled(direct, s, m, sx, sy, w, h, true))
            continue;
        flushStrip();
        if (!cairoSet) {
            useCairo();
            if (!keepsOpaque(op)) alphaTouched_ = true;
            cairo_set_operator(cr_, op);
            cairo_pattern_set_extend(base, CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(base, filter);
            cairoSet = true;
        }
        setMatrix(cr_, m);
        cairo_matrix_t pm;
        if (tinted) {
            // The tile's pixels under the tint and the node's colour transform, premultiplied.
            ColorTransform8 tint;
            tint.redMultiplier = t.red;
            tint.greenMultiplier = t.green;
            tint.blueMultiplier = t.blue;
            tint.alphaMultiplier = t.alpha;
            ColorTransform8 full = ct_.after(tint);
            cairo_pattern_t* p = scratchPattern(w, h);
            cairo_surface_flush(scratchSurface_);
            for (int y = 0; y < h; ++y) {
                uint32_t* dst = scratch_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(scratchW_);
                for (int x = 0; x < w; ++x) dst[x] = Surface::premultiply(Surface::transform(s->pixel(sx + x, sy + y), full));
            }
            cairo_surface_mark_dirty(scratchSurface_);
            cairo_matrix_init_translate(&pm, 0, 0);
            cairo_pattern_set_matrix(p, &pm);
            cairo_pattern_set_extend(p, CAIRO_EXTEND_NONE);
            cairo_pattern_set_filter(p, filter);
            cairo_set_source(cr_, p);
            alpha = 1;
        } else {
            cairo_matrix_init_translate(&pm, sx, sy);
            cairo_pattern_set_matrix(base, &pm);
            cairo_set_source(cr_, base);
        }
        cairo_new_path(cr_);
        cairo_rectangle(cr_, 0, 0, w, h);
        fillWithAlpha(cr_, alpha);
    }
    flushStrip();
    if (cairoSet) {
        cairo_new_path(cr_);
        setMatrix(cr_, toDevice_);
        cairo_set_operator(cr_, op_);
    }
}

void Rasterizer::points(const Command& c) {
    useCairo();
    double size = c.v[1] > 0 ? c.v[1] : 1;
    uint32_t fallback = static_cast<uint32_t>(static_cast<int64_t>(c.v[0]));
    for (std::size_t i = 0; i + 1 < c.data.size(); i += 2) {
        std::size_t k = i / 2;
        uint32_t argb = (c.flags & 1) && k < c.colors.size() ? c.colors[k] : fallback;
        double col[4];
        colorOf(argb & 0xFFFFFF, ((argb >> 24) & 0xFF) / 255.0, ct_, col);
        if (hitMode_) col[3] = 1;
        if (col[3] <= 0) continue;
        cairo_set_source_rgba(cr_, col[0], col[1], col[2], col[3]);
        cairo_rectangle(cr_, c.data[i] - size / 2, c.data[i + 1] - size / 2, size, size);
        cairo_fill(cr_);
    }
}

void Rasterizer::triangles(const Command& c) {
    std::size_t nv = static_cast<std::size_t>(std::max(c.flags, 0));
    std::size_t vertices = nv / 2;
    std::size_t nuv = static_cast<std::size_t>(c.v[1]);
    int culling = static_cast<int>(c.v[0]);
    std::size_t uvStride = nuv == vertices * 3 ? 3 : 2;
    bool mapped = fill_ && fill_->op == Op::BeginBitmapFill && fill_->surface && !fill_->surface->empty() &&
                  nuv >= vertices * 2;
    std::size_t count = c.ints.empty() ? vertices / 3 * 3 : c.ints.size() / 3 * 3;
    auto vertex = [&](std::size_t k) -> std::size_t { return c.ints.empty() ? k : static_cast<std::size_t>(c.ints[k]); };
    const double* uv = c.data.data() + nv;
    useCairo();
    for (std::size_t k = 0; k < count; k += 3) {
        std::size_t i0 = vertex(k), i1 = vertex(k + 1), i2 = vertex(k + 2);
        if (i0 >= vertices || i1 >= vertices || i2 >= vertices) continue;
        double x0 = c.data[2 * i0], y0 = c.data[2 * i0 + 1], x1 = c.data[2 * i1], y1 = c.data[2 * i1 + 1];
        double x2 = c.data[2 * i2], y2 = c.data[2 * i2 + 1];
        double cross = (x1 - x0) * (y2 - y0) - (y1 - y0) * (x2 - x0);
        if ((culling < 0 && cross > 0) || (culling > 0 && cross < 0)) continue;
        cairo_new_path(cr_);
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_line_to(cr_, x2, y2);
        cairo_close_path(cr_);
        if (!mapped) {
            if (fill_) fillPath(*fill_);
            continue;
        }
        // The affine map from texture pixels to the triangle.
        Surface* s = fill_->surface.get();
        double W = s->width(), H = s->height();
        double u0 = uv[uvStride * i0] * W, v0 = uv[uvStride * i0 + 1] * H;
        double u1 = uv[uvStride * i1] * W, v1 = uv[uvStride * i1 + 1] * H;
        double u2 = uv[uvStride * i2] * W, v2 = uv[uvStride * i2 + 1] * H;
        Matrix2D tex{u1 - u0, v1 - v0, u2 - u0, v2 - v0, u0, v0};
        Matrix2D pos{x1 - x0, y1 - y0, x2 - x0, y2 - y0, x0, y0};
        if (!usable(tex) || !usable(pos)) continue;
        Matrix2D map = pos.after(tex.inverted());
        Command paint = {};
        paint.op = Op::BeginBitmapFill;
        paint.flags = 1 | (fill_->flags & 6);
        paint.v[0] = map.a;
        paint.v[1] = map.b;
        paint.v[2] = map.c;
        paint.v[3] = map.d;
        paint.v[4] = map.tx;
        paint.v[5] = map.ty;
        paint.surface = fill_->surface;
        fillPath(paint);
    }
    cairo_new_path(cr_);
}

// --- the command list ---

int32_t Rasterizer::toFixed8(double v) { return toFixed<8>(v); }

void Rasterizer::draw(cairo_t* cr, const GraphicsList& list, const Matrix2D& toDevice, const ColorTransform8& ct,
                      cairo_operator_t op, const Target* target, bool underCentres) {
    if (list.empty() || !usable(toDevice)) return;
    underCentres_ = underCentres;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{underCentres_};
    if (!target || !target->image || !target->boxClip || !target->softEdges) {
        drawList(cr, list, toDevice, ct, op, target);
        return;
    }
    // Under a clip with soft edges: a drawing wholly inside the pixels it covers is drawn as under
    // a box; any other is cairo's.
    const Rect2D& b = list.bounds();
    double xs[4], ys[4];
    toDevice.apply(b.x, b.y, xs[0], ys[0]);
    toDevice.apply(b.x + b.width, b.y, xs[1], ys[1]);
    toDevice.apply(b.x, b.y + b.height, xs[2], ys[2]);
    toDevice.apply(b.x + b.width, b.y + b.height, xs[3], ys[3]);
    if (*std::min_element(xs, xs + 4) >= target->x0 && *std::max_element(xs, xs + 4) <= target->x1 &&
        *std::min_element(ys, ys + 4) >= target->y0 && *std::max_element(ys, ys + 4) <= target->y1) {
        drawList(cr, list, toDevice, ct, op, target);
        return;
    }
    // One picture filling one rectangle (a sprite cut from its sheet by a scroll rect, faded or
    // not): cairo is asked only for its edge pixels' mask.
    const auto& cs = list.commands();
    if (target->fixedKnown && (cs.size() == 2 || (cs.size() == 3 && cs[2].op == Op::EndFill)) &&
        cs[0].op == Op::BeginBitmapFill && cs[1].op == Op::Rect &&
        op == CAIRO_OPERATOR_OVER && colorsOnlyScaleAlpha(ct)) {
        crossing_ = true;
        drawList(cr, list, toDevice, ct, op, target);
        crossing_ = false;
        return;
    }
    Target whole;
    whole.backdrop = target->backdrop;
    drawList(cr, list, toDevice, ct, op, &whole);
}

void Rasterizer::drawList(cairo_t* cr, const GraphicsList& list, const Matrix2D& toDevice, const ColorTransform8& ct,
                          cairo_operator_t op, const Target* target) {
    cr_ = cr;
    toDevice_ = toDevice;
    ct_ = ct;
    op_ = op;
    target_ = target && target->image && target->boxClip ? target : nullptr;
    targetPixels_ = target_ ? pixman_image_get_data(target_->image) : nullptr;
    targetStride_ = target_ ? pixman_image_get_stride(target_->image) / 4 : 0;
    backdrop_ = target ? target->backdrop : nullptr;
    fill_ = lineStyle_ = linePaint_ = nullptr;
    evenOdd_ = true;
    hasPath_ = false;
    current_ = false;
    cairoReady_ = false;
    penX_ = penY_ = startX_ = startY_ = 0;
    stroke_.clear();
    path_.clear();
    for (const Command& c : list.commands()) {
        const double* v = c.v;
        image_.image = nullptr;
        switch (c.op) {
            case Op::BeginFill:
            case Op::BeginBitmapFill:
            case Op::BeginGradientFill:
                flush();
                fill_ = &c;
                break;
            case Op::EndFill:
                flush();
                fill_ = nullptr;
                break;
            case Op::LineStyle: lineStyle_ = (c.flags & 1) ? &c : nullptr; linePaint_ = nullptr; break;
            case Op::LineBitmapStyle:
            case Op::LineGradientStyle:
                if (lineStyle_) linePaint_ = &c;
                break;
            case Op::MoveTo: moveTo(v[0], v[1]); break;
            case Op::LineTo: lineTo(v[0], v[1]); break;
            case Op::CurveTo: quadTo(v[0], v[1], v[2], v[3]); break;
            case Op::Rect: rect(v[0], v[1], v[2], v[3]); break;
            case Op::RoundRect: roundRect(v[0], v[1], v[2], v[3], v[4], v[5]); break;
            case Op::Ellipse: ellipse(v[0], v[1], v[2], v[3]); break;
            case Op::Path: path(c); break;
            case Op::Tiles:
                flush();
                tiles(c);
                break;
            case Op::Points:
                flush();
                points(c);
                break;
            case Op::Triangles:
                flush();
                triangles(c);
                break;
        }
    }
    image_.image = nullptr;
    flush();
    if (pending_.solid) settleFill();
    // Let go of the last source, so no surface stays referenced by the context.
    if (cairoReady_) cairo_set_source_rgb(cr, 0, 0, 0);
    cr_ = nullptr;
    target_ = nullptr;
    targetPixels_ = nullptr;
    backdrop_ = nullptr;
}

bool Rasterizer::hitTest(const GraphicsList& list, double x, double y) {
    static Rasterizer* probe = new Rasterizer();
    static uint32_t pixel = 0;
    static cairo_surface_t* target =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(&pixel), CAIRO_FORMAT_ARGB32, 1, 1, 4);
    if (!std::isfinite(x) || !std::isfinite(y)) return false;
    pixel = 0;
    cairo_surface_mark_dirty(target);
    cairo_t* cr = cairo_create(target);
    // Pixel centres are sampled: the probe pixel's centre is the local point.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    probe->hitMode_ = true;
    probe->draw(cr, list, Matrix2D{1, 0, 0, 1, 0.5 - x, 0.5 - y}, ColorTransform8{}, CAIRO_OPERATOR_OVER);
    probe->hitMode_ = false;
    cairo_destroy(cr);
    cairo_surface_flush(target);
    return (pixel >> 24) != 0;
}

}  // namespace media

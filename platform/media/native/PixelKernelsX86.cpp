// x86's kernel sets: AVX2, and AVX-512 for the blends that gain from it (compiled on x86 only).
#include <immintrin.h>

#include <algorithm>
#include <cstring>

#include "PixelKernels.h"

namespace media {

namespace avx2 {
namespace {

// Every byte of n premultiplied pixels times alpha8/255, eight pixels at a time.
__attribute__((target("avx2"))) void fadeRow(uint32_t* p, int n, unsigned alpha8) {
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


// Premultiplied s over d, eight pixels at a time.
__attribute__((target("avx2"))) void overRow(uint32_t* d, const uint32_t* s, int n) {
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


// overRow with every source pixel the colour s.
__attribute__((target("avx2"))) void overColour(uint32_t* d, uint32_t s, int n) {
    const uint32_t ia = 255 - (s >> 24);
    if (ia == 0) {
        std::fill(d, d + n, s);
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

// OVER (a set's overRow) over h rows of w pixels.
template <void (*OVER)(uint32_t*, const uint32_t*, int)>
__attribute__((target("avx2"))) void overRect(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w,
                                              int h) {
    // Small images land anywhere on the target: ask for all their rows at once.
    if (h <= 64)
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = to + static_cast<std::ptrdiff_t>(y) * toStride;
            _mm_prefetch(reinterpret_cast<const char*>(row), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(row + w - 1), _MM_HINT_T0);
        }
    for (int y = 0; y < h; ++y)
        OVER(to + static_cast<std::ptrdiff_t>(y) * toStride, from + static_cast<std::ptrdiff_t>(y) * fromStride, w);
}


// pixel of d is kept or replaced, byte for byte what over gives.
__attribute__((target("avx2"))) void selectRect(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w,
                                                int h) {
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
__attribute__((target("avx2"))) void copyRect(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w,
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
__attribute__((target("avx2"), always_inline)) inline void copyEightToSixteen(uint32_t* d, const uint32_t* s, int n) {
    const __m256i head = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 8));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), head);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 8), tail);
}

// Copies n pixels: eight at a time up to the last 8 to 16, which take two copies.
__attribute__((target("avx2"), always_inline)) inline void copyPixels(uint32_t* d, const uint32_t* s, int n) {
    if (n >= 8) {
        int i = 0;
        for (; n - i > 16; i += 8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
        copyEightToSixteen(d + i, s + i, n - i);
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
__attribute__((target("avx2"))) void copyRuns(uint32_t* to, int toStride, const uint32_t* from, int fromStride,
                                              const int* lines, int h, const PixelRun* runs, std::size_t count) {
    // Runs of 8 to 16 pixels each (a map row's tiles): two copies a run, nothing to ask.
    bool tileRuns = true;
    for (const PixelRun *r = runs, *end = runs + count; r != end; ++r) tileRuns &= r->length >= 8 && r->length <= 16;
    if (tileRuns) {
        for (int y = 0; y < h; ++y) {
            uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride;
            const uint32_t* line = from + static_cast<std::ptrdiff_t>(lines[y]) * fromStride;
            for (const PixelRun *r = runs, *end = runs + count; r != end; ++r)
                copyEightToSixteen(out + r->at, line + r->from, r->length);
        }
        return;
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride;
        const uint32_t* line = from + static_cast<std::ptrdiff_t>(lines[y]) * fromStride;
        for (const PixelRun *r = runs, *end = runs + count; r != end; ++r) {
            copyPixels(out + r->at, line + r->from, r->length);
        }
    }
}

// Copies each block (x, y, width, height) of pixels from `from` to `to`: a hard-edged picture's
// opaque rectangles, which is what selecting its pixels leaves.
__attribute__((target("avx2"))) void copyBlocks(uint32_t* to, int toStride, const uint32_t* from, int fromStride,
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
        for (int y = 0; y < b->height; ++y, d += toStride, s += fromStride) copyPixels(d, s, w);
    }
}

// Device pixel i of out (n pixels) shows pixel (start + i) / 2 of line; start >= 0.
__attribute__((target("avx2"))) void gatherDoubled(uint32_t* out, const uint32_t* line, int n, int start) {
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
__attribute__((target("avx2"))) void gatherDoubledSpans(uint32_t* out, const uint32_t* line, int n, int start,
                                                        std::vector<PixelSpan>& spans) {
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
        addSpan(spans, i, 8, full ? PixelSpan::Copy : PixelSpan::Blend);
    }
    if (i < n) {
        for (int k = i; k < n; ++k) out[k] = src[(odd + k) / 2];
        addSpan(spans, i, n - i, PixelSpan::Blend);
    }
}

// Splits row (n pixels) into stretches of whole 8-pixel chunks: clear ones (all zero, left
// out), opaque ones (copied) and the rest (blended, with the tail).
__attribute__((target("avx2"))) void chunkSpans(const uint32_t* row, int n, std::vector<PixelSpan>& spans) {
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    spans.clear();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        if (_mm256_testz_si256(sv, sv)) continue;
        bool full = _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(sv, alphaBits), alphaBits)) == -1;
        addSpan(spans, i, 8, full ? PixelSpan::Copy : PixelSpan::Blend);
    }
    if (i < n) addSpan(spans, i, n - i, PixelSpan::Blend);
}


}  // namespace
}  // namespace avx2

namespace avx512 {
namespace {

// Premultiplied s over d, sixteen pixels at a time, the last ones through a mask.
__attribute__((target("avx512bw"))) void overRow(uint32_t* d, const uint32_t* s, int n) {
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

// overRow with every source pixel the colour s, sixteen pixels at a time, the last ones
// through a mask.
__attribute__((target("avx512bw"))) void overColour(uint32_t* d, uint32_t s, int n) {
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

}  // namespace
}  // namespace avx512

namespace {
constexpr PixelKernels AVX2_SET = {
    .name = "avx2",
    .batches = true,
    .fadeRow = avx2::fadeRow,
    .overRow = avx2::overRow,
    .overColour = avx2::overColour,
    .overRect = avx2::overRect<avx2::overRow>,
    .selectRect = avx2::selectRect,
    .copyRect = avx2::copyRect,
    .copyBlocks = avx2::copyBlocks,
    .copyRuns = avx2::copyRuns,
    .gatherDoubled = avx2::gatherDoubled,
    .gatherDoubledSpans = avx2::gatherDoubledSpans,
    .chunkSpans = avx2::chunkSpans,
};

// The AVX2 set with the blends sixteen pixels at a time.
constexpr PixelKernels withAvx512Blends(PixelKernels set) {
    set.name = "avx512";
    set.overRow = avx512::overRow;
    set.overColour = avx512::overColour;
    set.overRect = avx2::overRect<avx512::overRow>;
    return set;
}
}  // namespace

constinit const PixelKernels AVX2_KERNELS = AVX2_SET;
constinit const PixelKernels AVX512_KERNELS = withAvx512Blends(AVX2_SET);

}  // namespace media

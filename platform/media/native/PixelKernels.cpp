/*
 * Holds the plain C++ versions of the pixel operations and picks the set of kernels to draw with.
 * The functions are gathered in PORTABLE_KERNELS, a table with the same shape as the
 * processor-specific ones. At startup chooseKernels() takes the last set the processor supports,
 * unless an environment variable names another. Strides and widths count 32-bit pixels, not bytes.
 */
#include "PixelKernels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace media {

namespace portable {

// Each byte of s plus the byte of d times (255 − alpha of s)/255, saturated.
void overRow(uint32_t* d, const uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) {
        uint32_t sp = s[i], ia = 255 - (sp >> 24);
        if (ia == 255) {
            // Only a wholly zero pixel is skipped: one with alpha 0 but some colour still adds
            // that colour to the destination.
            if (sp == 0) continue;
        } else if (ia == 0) {
            d[i] = sp;
            continue;
        }
        uint32_t dp = d[i], out = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            // With source alpha 204, ia is 51: a source byte of 80 over a destination byte of 100
            // gives 80 + 20 = 100.
            uint32_t c = ((sp >> sh) & 0xFF) + mul255((dp >> sh) & 0xFF, ia);
            // Without the limit a sum above 255 would carry into the next channel.
            out |= std::min<uint32_t>(c, 255) << sh;
        }
        d[i] = out;
    }
}

void fadeRow(uint32_t* p, int n, unsigned alpha8) {
    for (int i = 0; i < n; ++i) {
        uint32_t v = p[i], out = 0;
        // Alpha is scaled along with the colours, so premultiplied pixels stay premultiplied.
        for (int sh = 0; sh < 32; sh += 8) out |= mul255((v >> sh) & 0xFF, alpha8) << sh;
        p[i] = out;
    }
}

namespace {

void overColour(uint32_t* d, uint32_t s, int n) {
    // One colour for the row, so its inverse alpha is worked out once.
    const uint32_t ia = 255 - (s >> 24);
    for (int i = 0; i < n; ++i) {
        const uint32_t dp = d[i];
        uint32_t out = 0;
        for (int sh = 0; sh < 32; sh += 8)
            out |= std::min<uint32_t>(((s >> sh) & 0xFF) + mul255((dp >> sh) & 0xFF, ia), 255) << sh;
        d[i] = out;
    }
}

void overRect(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h) {
    // The row number is widened before the multiplication, so a large offset does not overflow
    // int.
    for (int y = 0; y < h; ++y)
        overRow(to + static_cast<std::ptrdiff_t>(y) * toStride, from + static_cast<std::ptrdiff_t>(y) * fromStride, w);
}

void selectRect(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w; ++i) {
            const uint32_t s = from[static_cast<std::ptrdiff_t>(y) * fromStride + i];
            // A choice, not a blend: a nonzero pixel replaces the destination even when it is
            // partly transparent.
            if (s) to[static_cast<std::ptrdiff_t>(y) * toStride + i] = s;
        }
}

void copyRect(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h) {
    for (int y = 0; y < h; ++y)
        std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride, from + static_cast<std::ptrdiff_t>(y) * fromStride,
                    static_cast<std::size_t>(w) * 4);
}

void copyBlocks(uint32_t* to, int toStride, const uint32_t* from, int fromStride, const TileSheet::Block* blocks,
                std::size_t count) {
    // A block's x and y apply to both images, so it lands at the place it came from.
    for (const TileSheet::Block* b = blocks; b != blocks + count; ++b)
        for (int y = b->y; y < b->y + b->height; ++y)
            std::memcpy(to + static_cast<std::ptrdiff_t>(y) * toStride + b->x,
                        from + static_cast<std::ptrdiff_t>(y) * fromStride + b->x, static_cast<std::size_t>(b->width) * 4);
}

void copyRuns(uint32_t* to, int toStride, const uint32_t* from, int fromStride, const int* lines, int h,
              const PixelRun* runs, std::size_t count) {
    for (int y = 0; y < h; ++y) {
        uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride;
        // lines picks the source row for each output row, so rows may repeat or be skipped, while
        // the same runs place the columns of every row.
        const uint32_t* line = from + static_cast<std::ptrdiff_t>(lines[y]) * fromStride;
        for (const PixelRun *r = runs, *end = runs + count; r != end; ++r)
            std::memcpy(out + r->at, line + r->from, static_cast<std::size_t>(r->length) * 4);
    }
}

void gatherDoubled(uint32_t* out, const uint32_t* line, int n, int start) {
    // start counts doubled pixels: start 3 and n 4 read source pixels 1, 2, 2, 3.
    for (int i = 0; i < n; ++i) out[i] = line[(start + i) / 2];
}

// Doubles pixels as gatherDoubled does and also lists which parts of the row need drawing. Empty
// chunks are left unwritten in out, so only the listed spans may be read from it.
void gatherDoubledSpans(uint32_t* out, const uint32_t* line, int n, int start, std::vector<PixelSpan>& spans) {
    spans.clear();
    // Whole source pixels go into the pointer and the odd half step stays in the index: start 3
    // gives line + 1 and odd 1, so the first outputs read line[1], line[2], line[2].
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
        // A chunk may be copied only if all eight pixels are opaque; one translucent pixel makes
        // the whole chunk blend.
        addSpan(spans, i, 8, full ? PixelSpan::Copy : PixelSpan::Blend);
    }
    if (i < n) {
        for (int k = i; k < n; ++k) out[k] = src[(odd + k) / 2];
        // The short tail is not examined; blending gives the right result for opaque and empty
        // pixels too.
        addSpan(spans, i, n - i, PixelSpan::Blend);
    }
}

// Sorts a finished row into the same kinds of span. For n = 20 it tests pixels 0–7 and 8–15, then
// adds 16–19 as a blend.
void chunkSpans(const uint32_t* row, int n, std::vector<PixelSpan>& spans) {
    spans.clear();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        bool any = false, full = true;
        for (int k = i; k < i + 8; ++k) {
            any |= row[k] != 0;
            full &= (row[k] >> 24) == 0xFF;
        }
        if (!any) continue;
        addSpan(spans, i, 8, full ? PixelSpan::Copy : PixelSpan::Blend);
    }
    if (i < n) addSpan(spans, i, n - i, PixelSpan::Blend);
}

}  // namespace
}  // namespace portable

// Constant-initialised, so the table is ready before chooseKernels() runs during startup.
constinit const PixelKernels PORTABLE_KERNELS = {
    .name = "portable",
    .batches = false,
    .fadeRow = portable::fadeRow,
    .overRow = portable::overRow,
    .overColour = portable::overColour,
    .overRect = portable::overRect,
    .selectRect = portable::selectRect,
    .copyRect = portable::copyRect,
    .copyBlocks = portable::copyBlocks,
    .copyRuns = portable::copyRuns,
    .gatherDoubled = portable::gatherDoubled,
    .gatherDoubledSpans = portable::gatherDoubledSpans,
    .chunkSpans = portable::chunkSpans,
};

// Ordered from the plainest set to the widest, which lets chooseKernels() take the last as its
// default.
std::vector<const PixelKernels*> availableKernels() {
    std::vector<const PixelKernels*> sets = {&PORTABLE_KERNELS};
#if defined(__x86_64__) || defined(__i386__)
    // Fills in the processor data the feature tests read; this function can run from a static
    // initialiser, before that is otherwise certain to have happened.
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        sets.push_back(&AVX2_KERNELS);
        if (__builtin_cpu_supports("avx512bw")) sets.push_back(&AVX512_KERNELS);
    }
#endif
    return sets;
}

const PixelKernels& chooseKernels() {
    const std::vector<const PixelKernels*> sets = availableKernels();
    const char* asked = std::getenv("MEDIA_NATIVE_KERNELS");
    if (!asked || !*asked) return *sets.back();
    // Only supported sets are searched, so naming one this processor lacks ends in the message and
    // the default, like an unknown name. The sets are objects outside the vector, so the returned
    // reference outlives it.
    for (const PixelKernels* set : sets)
        if (std::strcmp(set->name, asked) == 0) return *set;
    std::fprintf(stderr, "media-native: MEDIA_NATIVE_KERNELS=%s: this processor has no such kernels; drawing with %s\n",
                 asked, sets.back()->name);
    return *sets.back();
}

// Chosen during static initialisation; changing the environment variable later does not by itself
// switch sets.
const PixelKernels* activeSet = &chooseKernels();

}  // namespace media

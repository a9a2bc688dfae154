#pragma once
// The pixel kernels: premultiplied rows blended, faded, copied and gathered, in sets that draw
// the same pixels. The portable set (PixelKernels.cpp) runs everywhere; on x86 the AVX2 and
// AVX-512 sets (PixelKernelsX86.cpp) join it. activeKernels() is the set drawing, chosen once at
// start (chooseKernels, here alone): the fastest the processor has, or the one the environment's
// MEDIA_NATIVE_KERNELS (portable, avx2 or avx512) names.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "TileSheet.h"

namespace media {

// x·a/255 rounded as the compositor rounds it.
inline uint32_t mul255(uint32_t x, uint32_t a) {
    uint32_t t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Device pixels at … at + length − 1 showing source pixels from … from + length − 1.
struct PixelRun {
    int at, from, length;
};

// Stretches of a gathered row by what compositing them takes.
struct PixelSpan {
    enum Kind : uint8_t { Copy, Blend };
    int at, length;
    Kind kind;
};

// Adds a stretch to spans, joined to the last one when it continues it.
inline void addSpan(std::vector<PixelSpan>& spans, int at, int length, PixelSpan::Kind kind) {
    if (!spans.empty() && spans.back().kind == kind && spans.back().at + spans.back().length == at)
        spans.back().length += length;
    else
        spans.push_back({at, length, kind});
}

// One set of kernels; every set has every kernel.
struct PixelKernels {
    const char* name;  // as MEDIA_NATIVE_KERNELS names it
    // Whether the rasteriser's own batched paths draw with this set (strips of tiles, doubled
    // rows, rectangles copied, selected or blended, repeated pictures, spans of gathered rows):
    // a vector set's rows beat pixman's; with the portable set those draws stay pixman's.
    bool batches;
    // Every byte of n premultiplied pixels times alpha8/255, rounded as the compositor's mask
    // multiplies them.
    void (*fadeRow)(uint32_t* p, int n, unsigned alpha8);
    // Premultiplied s over d, n pixels: byte for byte what pixman's over gives.
    void (*overRow)(uint32_t* d, const uint32_t* s, int n);
    // The colour s, neither clear nor opaque, over n pixels of d.
    void (*overColour)(uint32_t* d, uint32_t s, int n);
    // overRow over h rows of w pixels.
    void (*overRect)(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h);
    // The same where every pixel of from is clear or opaque: each pixel of to kept or replaced.
    void (*selectRect)(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h);
    // Copies h rows of w pixels.
    void (*copyRect)(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h);
    // Copies each block (x, y, width, height) of pixels from `from` to `to`.
    void (*copyBlocks)(uint32_t* to, int toStride, const uint32_t* from, int fromStride, const TileSheet::Block* blocks,
                       std::size_t count);
    // Copies the runs of each of h device rows, row y reading line lines[y] of from.
    void (*copyRuns)(uint32_t* to, int toStride, const uint32_t* from, int fromStride, const int* lines, int h,
                     const PixelRun* runs, std::size_t count);
    // Device pixel i of out (n pixels) shows pixel (start + i) / 2 of line; start >= 0.
    void (*gatherDoubled)(uint32_t* out, const uint32_t* line, int n, int start);
    // gatherDoubled, and spans as chunkSpans makes them; a chunk whose source pixels are all
    // zero is left out without being written.
    void (*gatherDoubledSpans)(uint32_t* out, const uint32_t* line, int n, int start, std::vector<PixelSpan>& spans);
    // Splits row (n pixels) into stretches of whole 8-pixel chunks: clear ones (all zero, left
    // out), opaque ones (copied) and the rest (blended, with the tail).
    void (*chunkSpans)(const uint32_t* row, int n, std::vector<PixelSpan>& spans);
};

extern const PixelKernels PORTABLE_KERNELS;
#if defined(__x86_64__) || defined(__i386__)
extern const PixelKernels AVX2_KERNELS, AVX512_KERNELS;
#endif

// The sets this processor runs, the portable one first and the fastest last.
std::vector<const PixelKernels*> availableKernels();
// The set the environment asks for, or else the fastest (written to stderr when the processor
// lacks the one asked for).
const PixelKernels& chooseKernels();

// The set drawing.
extern const PixelKernels* activeSet;
inline const PixelKernels& activeKernels() { return *activeSet; }

// The portable set's kernels, also called directly where one pixel is faded or blended.
namespace portable {
void fadeRow(uint32_t* p, int n, unsigned alpha8);
void overRow(uint32_t* d, const uint32_t* s, int n);
}  // namespace portable

// Through the active set: the n pixels of p faded in place by alpha8, unless it is 255.
inline void fadePixels(uint32_t* p, int n, unsigned alpha8) {
    if (alpha8 == 255) return;
    activeKernels().fadeRow(p, n, alpha8);
}

// The n pixels of s, faded in place by alpha8 unless it is 255, over those of d.
inline void overFaded(uint32_t* d, uint32_t* s, int n, unsigned alpha8) {
    fadePixels(s, n, alpha8);
    activeKernels().overRow(d, s, n);
}

// The colour s over n pixels of d, as overRow gives it.
inline void overColour(uint32_t* d, uint32_t s, int n) {
    const uint32_t ia = 255 - (s >> 24);
    if (s == 0) return;
    if (ia == 0) {
        std::fill(d, d + n, s);
        return;
    }
    activeKernels().overColour(d, s, n);
}

}  // namespace media

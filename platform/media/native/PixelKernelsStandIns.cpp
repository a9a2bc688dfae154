// On processors other than x86 the vector kernels' names run the portable code.
#include <cstring>

#include "PixelKernels.h"
#include "Rasterizer.h"

namespace media {

// The vector kernels' calls sit in branches taken only when HAS_AVX2; these portable bodies,
// pixel for pixel the same, stand in for them here.
void fadeRowAvx2(uint32_t* p, int n, unsigned alpha8) { fadeRow(p, n, alpha8); }
void overRowAvx2(uint32_t* d, const uint32_t* s, int n) { overRow(d, s, n); }
// The address of the one colour goes in afresh for each pixel, because overRow reads as many
// source pixels as it writes.
void overColourAvx2(uint32_t* d, uint32_t s, int n) {
    for (int i = 0; i < n; ++i) overRow(d + i, &s, 1);
}
void overRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h) {
    // Strides count pixels, not bytes, and y is widened before the multiplication so that a large
    // offset does not overflow int.
    for (int y = 0; y < h; ++y)
        overRow(to + static_cast<std::ptrdiff_t>(y) * toStride, from + static_cast<std::ptrdiff_t>(y) * fromStride, w);
}
void selectRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int i = 0; i < w; ++i) {
            const uint32_t s = from[static_cast<std::ptrdiff_t>(y) * fromStride + i];
            // Any nonzero pixel is stored unblended, which equals blending only while every source
            // alpha is 0 or 255.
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
    // A block's x and y offset both pointers alike, so it lands at the same place in the target as
    // it has in the source.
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
        // The lines table may repeat or skip source lines, which scales the picture vertically.
        const uint32_t* line = from + static_cast<std::ptrdiff_t>(lines[y]) * fromStride;
        for (const Run *r = runs, *end = runs + count; r != end; ++r)
            std::memcpy(out + r->at, line + r->from, static_cast<std::size_t>(r->length) * 4);
    }
}

// The template's body is visible only in this source file, so the run type used elsewhere has to
// be instantiated here.
template void copyRunsAvx2<Rasterizer::Run>(uint32_t*, int, const uint32_t*, int, const int*, int, const Rasterizer::Run*,
                                            std::size_t);

// The same three, a pixel at a time (taken only with HAS_AVX2, so never here).
void Rasterizer::gatherDoubled(uint32_t* out, const uint32_t* line, int n, int start) {
    // With start 3 and n 4 this reads line pixels 1, 2, 2, 3.
    for (int i = 0; i < n; ++i) out[i] = line[(start + i) / 2];
}

void Rasterizer::gatherDoubledSpans(uint32_t* out, const uint32_t* line, int n, int start, std::vector<Span>& spans) {
    spans.clear();
    // Start 5 gives src = line + 2 and odd = 1: pixel 0 shows src[0], pixels 1 and 2 show src[1].
    const uint32_t* src = line + start / 2;
    const int odd = start % 2;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        // The source pixels the chunk shows: four, or five when the start is odd.
        bool any = false;
        for (int k = 0; k < 4 + odd; ++k) any |= src[i / 2 + k] != 0;
        // The skipped chunk keeps whatever out held before, so out is meaningful only inside the
        // spans.
        if (!any) continue;
        bool full = true;
        for (int k = i; k < i + 8; ++k) {
            out[k] = src[(odd + k) / 2];
            full &= (out[k] >> 24) == 0xFF;
        }
        // Neighbouring chunks of one kind merge, while a skipped chunk leaves a gap that starts a
        // new span.
        addSpan(spans, i, 8, full ? Span::Copy : Span::Blend);
    }
    // The last one to seven pixels are written and marked Blend even if clear or opaque, as
    // blending handles both.
    if (i < n) {
        for (int k = i; k < n; ++k) out[k] = src[(odd + k) / 2];
        addSpan(spans, i, n - i, Span::Blend);
    }
}

// For n = 20 with pixels 0 to 7 opaque and 8 to 15 zero, the spans are Copy at 0 for 8 and Blend
// at 16 for 4.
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

}  // namespace media

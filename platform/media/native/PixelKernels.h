#pragma once
// The pixel kernels: premultiplied rows blended, faded, copied. The portable versions are
// PixelKernels.cpp; x86's vector versions PixelKernelsX86.cpp, and on other processors
// PixelKernelsStandIns.cpp gives their names portable bodies.
#include <cstddef>
#include <cstdint>

#include "TileSheet.h"

namespace media {

// x·a/255 rounded as the compositor rounds it.
inline uint32_t mul255(uint32_t x, uint32_t a) {
    uint32_t t = x * a + 0x80;
    return (t + (t >> 8)) >> 8;
}

// Premultiplied s over d, n pixels, byte for byte what pixman's over gives.
void overRow(uint32_t* d, const uint32_t* s, int n);
// Every byte of n premultiplied pixels times alpha8/255, rounded as the compositor's mask does.
void fadeRow(uint32_t* p, int n, unsigned alpha8);
// The n pixels of p faded in place by alpha8, unless it is 255.
void fadePixels(uint32_t* p, int n, unsigned alpha8);
// The n pixels of s, faded in place by alpha8 unless it is 255, over those of d.
void overFaded(uint32_t* d, uint32_t* s, int n, unsigned alpha8);
// The colour s over n pixels of d, as overRow gives it.
void overColour(uint32_t* d, uint32_t s, int n);

#if defined(__x86_64__) || defined(__i386__)
// Whether the vector kernels draw (x86 with AVX2, unless MEDIA_NATIVE_PORTABLE is set).
extern const bool HAS_AVX2;
#else
constexpr bool HAS_AVX2 = false;
#endif

// The vector kernels (the same pixels as the portable ones).
void fadeRowAvx2(uint32_t* p, int n, unsigned alpha8);
void overRowAvx2(uint32_t* d, const uint32_t* s, int n);
void overColourAvx2(uint32_t* d, uint32_t s, int n);
void overRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h);
void selectRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h);
void copyRectAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, int w, int h);
void copyBlocksAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, const TileSheet::Block* blocks,
                    std::size_t count);
#if defined(__x86_64__) || defined(__i386__)
template <class Run>
__attribute__((target("avx2"))) void copyRunsAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride,
                                                  const int* lines, int h, const Run* runs, std::size_t count);
#else
template <class Run>
void copyRunsAvx2(uint32_t* to, int toStride, const uint32_t* from, int fromStride, const int* lines, int h,
                  const Run* runs, std::size_t count);
#endif

}  // namespace media

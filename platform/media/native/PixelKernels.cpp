#include "PixelKernels.h"

#include <algorithm>

namespace media {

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

}  // namespace media

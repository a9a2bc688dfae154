#pragma once
// The colours and alphas the cairo side paints with.
#include <cairo.h>

#include <cstdint>

#include "ColorTransform8.h"

namespace media {

constexpr double KAPPA = 0.5522847498307936;  // cubic approximation of a quarter circle
constexpr double GRADIENT_HALF = 819.2;       // half the side of the unit gradient square

inline double clamp01(double v) { return v < 0 ? 0 : v > 1 ? 1 : (v == v ? v : 0); }

// The colour of rgb and alpha (0..1) under ct, as cairo's 0..1 components.
inline void colorOf(uint32_t rgb, double alpha, const ColorTransform8& ct, double out[4]) {
    out[0] = clamp01((((rgb >> 16) & 0xFF) * ct.redMultiplier + ct.redOffset) / 255.0);
    out[1] = clamp01((((rgb >> 8) & 0xFF) * ct.greenMultiplier + ct.greenOffset) / 255.0);
    out[2] = clamp01(((rgb & 0xFF) * ct.blueMultiplier + ct.blueOffset) / 255.0);
    out[3] = clamp01((alpha * 255.0 * ct.alphaMultiplier + ct.alphaOffset) / 255.0);
}

inline bool colorsOnlyScaleAlpha(const ColorTransform8& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
           ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0;
}

// Paints the current source through the current path with alpha.
inline void fillWithAlpha(cairo_t* cr, double alpha) {
    if (alpha >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace media

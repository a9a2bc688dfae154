/*
 * Maps blend mode names to indices and blends by hand, pixel by pixel, the modes cairo lacks.
 * composite() finds the layer's image and the current group target, lines them up by their device
 * offsets and rewrites the target's pixels in place. If either is not an image surface, it returns
 * with the target unchanged.
 */
#include "LayerBlend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace media {

int LayerBlend::modeOf(const std::string& text) {
    // The position in this list is the mode's index, so the order must agree with SUBTRACT, INVERT
    // and ALPHA in the header.
    static const char* const NAMES[] = {"NORMAL", "LAYER",   "MULTIPLY", "SCREEN", "LIGHTEN", "DARKEN",  "DIFFERENCE",
                                        "ADD",    "SUBTRACT", "INVERT",  "ALPHA",  "ERASE",   "OVERLAY", "HARDLIGHT"};
    std::string name = text.substr(text.find_last_of('.') == std::string::npos ? 0 : text.find_last_of('.') + 1);
    for (int i = 0; i < 14; ++i)
        if (name == NAMES[i]) return i;
    return 0;
}

void LayerBlend::composite(cairo_t* cr, cairo_pattern_t* layer, int mode) {
    cairo_surface_t* src = nullptr;
    if (cairo_pattern_get_surface(layer, &src) != CAIRO_STATUS_SUCCESS) return;
    cairo_surface_t* dst = cairo_get_group_target(cr);
    if (cairo_surface_get_type(src) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_get_type(dst) != CAIRO_SURFACE_TYPE_IMAGE)
        return;
    // Cairo requires a flush before pixels are accessed directly, so that pending drawing has
    // reached memory.
    cairo_surface_flush(src);
    cairo_surface_flush(dst);
    double sdx = 0, sdy = 0, ddx = 0, ddy = 0;
    cairo_surface_get_device_offset(src, &sdx, &sdy);
    cairo_surface_get_device_offset(dst, &ddx, &ddy);
    // A source pixel (x, y) lies at device (x - sdx, y - sdy), the target's pixel at that + (ddx, ddy).
    int ox = static_cast<int>(std::lround(ddx - sdx)), oy = static_cast<int>(std::lround(ddy - sdy));
    int sw = cairo_image_surface_get_width(src), sh = cairo_image_surface_get_height(src);
    int dw = cairo_image_surface_get_width(dst), dh = cairo_image_surface_get_height(dst);
    int sstride = cairo_image_surface_get_stride(src), dstride = cairo_image_surface_get_stride(dst);
    unsigned char* sdata = cairo_image_surface_get_data(src);
    unsigned char* ddata = cairo_image_surface_get_data(dst);
    if (!sdata || !ddata) return;
    for (int y = 0; y < sh; ++y) {
        int ty = y + oy;
        if (ty < 0 || ty >= dh) continue;
        const auto* srow = reinterpret_cast<const uint32_t*>(sdata + static_cast<std::ptrdiff_t>(y) * sstride);
        auto* drow = reinterpret_cast<uint32_t*>(ddata + static_cast<std::ptrdiff_t>(ty) * dstride);
        for (int x = 0; x < sw; ++x) {
            int tx = x + ox;
            uint32_t sp = srow[x];
            // An empty layer pixel would leave the backdrop as it is in both modes, so it is
            // skipped.
            if (tx < 0 || tx >= dw || sp == 0) continue;
            uint32_t dp = drow[tx];
            uint32_t da = dp >> 24, sa = sp >> 24;
            uint32_t out = da << 24;
            for (int sh8 = 0; sh8 < 24; sh8 += 8) {
                int d = static_cast<int>((dp >> sh8) & 0xFF), c = static_cast<int>((sp >> sh8) & 0xFF);
                // Invert moves d towards da - d by the layer's alpha: with da 255, d 50 and sa 255
                // it gives 50 + 155 = 205.
                int v = mode == SUBTRACT ? std::max(0, d - c)
                                               : d + ((static_cast<int>(da) - 2 * d) * static_cast<int>(sa) + 127) / 255;
                // A premultiplied colour may not exceed its alpha, hence the upper bound da.
                out |= static_cast<uint32_t>(std::clamp(v, 0, static_cast<int>(da))) << sh8;
            }
            drow[tx] = out;
        }
    }
    // Tells cairo that the pixels changed behind its back, so nothing it has cached of them is
    // used.
    cairo_surface_mark_dirty(dst);
}

}  // namespace media

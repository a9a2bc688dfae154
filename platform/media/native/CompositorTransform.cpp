#include "CompositorTransform.h"

#include <algorithm>
#include <cmath>

#include "PixelMath.h"

namespace media {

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

}  // namespace media

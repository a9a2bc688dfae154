/*
 * Moves an unrotated matrix so a box's edges fall on whole pixels, and separately clears tiny
 * rounding errors from a matrix's six numbers.
 */
#include "PixelSnapping.h"

#include <cmath>

namespace media {

bool PixelSnapping::snap(Matrix2D& m, const Rect2D& box) {
    if (m.b != 0 || m.c != 0 || box.empty()) return true;
    auto nearest = [](double v) { return std::floor(v + 0.5 + 1e-9); };
    const double x0 = m.a * box.x + m.tx, x1 = m.a * (box.x + box.width) + m.tx;
    const double y0 = m.d * box.y + m.ty, y1 = m.d * (box.y + box.height) + m.ty;
    const double sx0 = nearest(x0), sx1 = nearest(x1), sy0 = nearest(y0), sy1 = nearest(y1);
    if (sx0 == x0 && sx1 == x1 && sy0 == y0 && sy1 == y1) return true;
    // Leaves m untouched when a side rounds to nothing.
    if (sx0 == sx1 || sy0 == sy1) return false;
    // Edges at 0.3 and 10.7 of a box 10 wide go to 0 and 11, giving a scale of 1.1.
    m.a = (sx1 - sx0) / box.width;
    m.tx = sx0 - m.a * box.x;
    m.d = (sy1 - sy0) / box.height;
    m.ty = sy0 - m.d * box.y;
    return true;
}

void PixelSnapping::settleOnWhole(Matrix2D& m) {
    for (double* v : {&m.a, &m.b, &m.c, &m.d, &m.tx, &m.ty}) {
        const double whole = std::round(*v);
        if (*v != whole && std::fabs(*v - whole) < 1e-7) *v = whole;
    }
}

}  // namespace media

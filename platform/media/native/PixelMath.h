#pragma once
// Device coordinates as whole pixels and the numbers the compositor works in: the direct paths'
// checks of where a drawing lands and what alpha reaches its pixels.
#include <cairo.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "Matrix2D.h"

namespace media {

// Coordinates cairo holds exactly as whole pixels (its fixed point has 24 integer bits).
inline bool wholePixel(double v) {
    return std::fabs(v) <= 4194304.0 && v == static_cast<double>(static_cast<int32_t>(v));
}

// floor and ceil as ints of values well within int range, without a library call.
inline int floorInt(double v) {
    if (!(std::fabs(v) < 1e9)) return static_cast<int>(std::floor(v));
    int i = static_cast<int>(v);
    return i - (static_cast<double>(i) > v);
}
inline int ceilInt(double v) {
    if (!(std::fabs(v) < 1e9)) return static_cast<int>(std::ceil(v));
    int i = static_cast<int>(v);
    return i + (static_cast<double>(i) < v);
}

// The whole pixels at or below, and at or above, a coordinate in cairo's 24.8 fixed point.
inline int fixedFloor(int64_t f) { return static_cast<int>(f >= 0 ? f / 256 : -((-f + 255) / 256)); }
inline int fixedCeil(int64_t f) { return -fixedFloor(-f); }

// Whether m moves by whole pixels only.
[[gnu::always_inline]] inline bool integerTranslation(const Matrix2D& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && wholePixel(m.tx) && wholePixel(m.ty);
}

// The byte of alpha (a number) that reaches the pixels: cairo paints with a mask of alpha as
// 16 bits, of which the compositor takes the top 8.
inline unsigned alphaByte(double alpha) {
    if (alpha >= 1) return 255;
    if (alpha <= 0) return 0;
    return static_cast<unsigned>(alpha * 65535.0 + 0.5) >> 8;
}

// The pixman operator of a cairo operator the direct path handles; false for the rest.
inline bool directOperator(cairo_operator_t op, pixman_op_t& out) {
    if (op == CAIRO_OPERATOR_OVER) out = PIXMAN_OP_OVER;
    else if (op == CAIRO_OPERATOR_ADD) out = PIXMAN_OP_ADD;
    else return false;
    return true;
}

// v in cairo's fixed point with the given fractional bits: nearest, ties to even, as cairo's
// conversion by adding a magic number rounds it.
template <int BITS>
inline int32_t toFixed(double v) {
    double magic = 1.5 * static_cast<double>(1ull << (52 - BITS));
    double sum = v + magic;
    uint64_t bits;
    std::memcpy(&bits, &sum, 8);
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

// Whether v is 2^k for 0 <= k <= 16: its inverse is exact in the compositor's 16.16 fixed point.
inline bool exactScale(double v) {
    int e;
    return v >= 1 && v <= 65536 && std::frexp(v, &e) == 0.5;
}

}  // namespace media

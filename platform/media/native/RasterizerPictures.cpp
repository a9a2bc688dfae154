#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "CairoPaint.h"
#include "CompositorTransform.h"
#include "PixelKernels.h"
#include "PixelMath.h"

namespace media {

bool Rasterizer::Work::scaledBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya,
                                  double xb, double yb) {
    // Enlarged by powers of two along the axes (or a single column or row by any factor),
    // nearest, whole device pixels: every device pixel centre maps strictly inside one bitmap
    // pixel, so the sampling has no ties to round and the
    // rectangle's edges cover whole pixels; the result is cairo's to the byte.
    if (op != PIXMAN_OP_OVER || (paint.flags & 6) || !colorsOnlyScaleAlpha(ct_) || ct_.alphaMultiplier != ct_.alphaMultiplier)
        return false;
    Matrix2D b = toDevice_.after(m);  // bitmap pixels to device pixels
    if (b.b != 0 || b.c != 0 || !(b.a >= 1) || !(b.d >= 1) || !wholePixel(b.tx) || !wholePixel(b.ty)) return false;
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    if (!wholePixel(dxa) || !wholePixel(dya) || !wholePixel(dxb) || !wholePixel(dyb)) return false;
    // The rectangle in bitmap pixels, whole ones only.
    double u0 = (std::min(dxa, dxb) - b.tx) / b.a, u1 = (std::max(dxa, dxb) - b.tx) / b.a;
    double v0 = (std::min(dya, dyb) - b.ty) / b.d, v1 = (std::max(dya, dyb) - b.ty) / b.d;
    if (!wholePixel(u0) || !wholePixel(u1) || !wholePixel(v0) || !wholePixel(v1)) return false;
    // Any enlargement of a single bitmap column or row (a stretched line or pixel) samples
    // that column or row only.
    auto sampledExactly = [this](double scale, double span) {
        return underCentres_ || exactScale(scale) || (span == 1 && scale <= 1024);
    };
    Surface* s = paint.surface.get();
    // A small flat picture (a cover or a bar stretched from a 2 × 2 square) shows its one colour
    // over the whole rectangle at any enlargement; the compositor's fixed-point step would leave
    // the last device columns of a large stretch empty.
    const bool flat = s && s->smallAndUniform() && b.a <= 65536 && b.d <= 65536;
    if (!flat && (!sampledExactly(b.a, u1 - u0) || !sampledExactly(b.d, v1 - v0))) return false;
    pixman_image_t* src = s->pixmanImage();
    if (!src || pixman_image_get_data(src) == targetPixels_) return false;
    unsigned alpha8 = alphaByte(ct_.alphaMultiplier);
    if (alpha8 == 0 || u0 == u1 || v0 == v1) return true;
    int sx = static_cast<int>(u0), sy = static_cast<int>(v0);
    return compositeScaled(src, s, Matrix2D{b.a, 0, 0, b.d, b.tx + sx * b.a, b.ty + sy * b.d}, sx, sy,
                           static_cast<int>(u1) - sx, static_cast<int>(v1) - sy, false, alpha8, flat);
}

bool Rasterizer::Work::unalignedBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya,
                                     double xb, double yb) {
    // Scaled by powers of two along the axes, either way, sampled nearest, the picture and the
    // rectangle anywhere: each device pixel centre falls strictly inside one bitmap pixel, the
    // one it shows at the translation rounded to whole pixels. The pixels the rectangle covers
    // wholly are composited here; its partly covered edge is cairo's, drawn under a clip to it.
    if (op != PIXMAN_OP_OVER || (paint.flags & 6) || !colorsOnlyScaleAlpha(ct_) || ct_.alphaMultiplier != ct_.alphaMultiplier ||
        toDevice_.b != 0 || toDevice_.c != 0)
        return false;
    Matrix2D b = toDevice_.after(m);  // bitmap pixels to device pixels
    if (b.b != 0 || b.c != 0 || !exactScale(std::fabs(b.a)) || !exactScale(std::fabs(b.d))) return false;
    // A translation half a pixel off the grid puts pixel centres on the bitmap's pixel edges,
    // where the compositor's fixed point decides.
    auto offHalf = [](double t) { return std::fabs(t) < 1e7 && std::fabs(t - std::floor(t) - 0.5) > 1.0 / 1024; };
    if (!offHalf(b.tx) || !offHalf(b.ty)) return false;
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    double left = std::min(dxa, dxb), right = std::max(dxa, dxb), top = std::min(dya, dyb), bottom = std::max(dya, dyb);
    if (!(left > -1e7 && right < 1e7 && top > -1e7 && bottom < 1e7)) return false;
    // The device pixels the rectangle covers wholly, inside the clip.
    const Target& clip = *target_;
    int ix0 = std::max(ceilInt(left), clip.x0), ix1 = std::min(floorInt(right), clip.x1);
    int iy0 = std::max(ceilInt(top), clip.y0), iy1 = std::min(floorInt(bottom), clip.y1);
    if (ix0 >= ix1 || iy0 >= iy1) return false;
    Surface* s = paint.surface.get();
    pixman_image_t* src = s->pixmanImage();
    if (!src || pixman_image_get_data(src) == targetPixels_) return false;
    unsigned alpha8 = alphaByte(ct_.alphaMultiplier);
    if (alpha8 == 0) return true;  // nothing shows, edges included
    Target inner = clip.within(ix0, iy0, ix1, iy1);
    target_ = &inner;
    const double tx = std::floor(b.tx + 0.5), ty = std::floor(b.ty + 0.5);
    const bool drawn =
        b.a == 1 && b.d == 1
            ? composite(src, s, false, op, ct_.alphaMultiplier, ix0, iy0, ix1, iy1, static_cast<int>(tx), static_cast<int>(ty))
            : compositeScaled(src, s, Matrix2D{b.a, 0, 0, b.d, tx, ty}, 0, 0, s->width(), s->height(),
                              false, alpha8);
    target_ = &clip;
    if (!drawn) return false;  // beyond the reach of the direct path: nothing drawn yet
    if (clip.softEdges) {
        cairoEdges(paint, left, top, right, bottom, ix0, iy0, ix1, iy1);
        return true;
    }
    // The partly covered pixels show the pixel under their centres too.
    placedAxis(edgeCols_, tx, b.a, std::max(floorInt(left), clip.x0), std::min(ceilInt(right), clip.x1), s->width());
    placedAxis(edgeRows_, ty, b.d, std::max(floorInt(top), clip.y0), std::min(ceilInt(bottom), clip.y1), s->height());
    coveredEdges(imageOf(src), left, top, right, bottom, ix0, iy0, ix1, iy1, alpha8, s->smallAndUniform());
    ++directEdges_;
    return true;
}

bool Rasterizer::Work::crossingBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya,
                                    double xb, double yb) {
    if (op != PIXMAN_OP_OVER || (paint.flags & 6) || !colorsOnlyScaleAlpha(ct_) ||
        ct_.alphaMultiplier != ct_.alphaMultiplier || toDevice_.b != 0 || toDevice_.c != 0)
        return false;
    Matrix2D b = toDevice_.after(m);  // bitmap pixels to device pixels
    if (b.b != 0 || b.c != 0) return false;
    // Pixel centres strictly inside the picture's pixels (see unalignedBitmapRect): each shows the
    // pixel under it. Any other scale samples the pixel the compositor's transform picks, set up
    // as cairo sets it up (see transformedBitmapRect).
    auto offHalf = [](double t) { return std::fabs(t) < 1e7 && std::fabs(t - std::floor(t) - 0.5) > 1.0 / 1024; };
    const bool placed = exactScale(std::fabs(b.a)) && exactScale(std::fabs(b.d));
    if (placed && b.a == 1 && b.d == 1) {
        if (!wholePixel(b.tx) && !offHalf(b.tx)) return false;
        if (!wholePixel(b.ty) && !offHalf(b.ty)) return false;
    } else if (placed && (!offHalf(b.tx) || !offHalf(b.ty))) {
        return false;
    }
    cairo_matrix_t pattern;
    if (!placed) {
        cairo_matrix_t user = toCairo(m.inverted()), ctm = toCairo(toDevice_);
        if (cairo_matrix_invert(&ctm) != CAIRO_STATUS_SUCCESS) return false;
        cairo_matrix_multiply(&pattern, &ctm, &user);
        if (pattern.xy != 0 || pattern.yx != 0 || !(pattern.xx != 0) || !(pattern.yy != 0) ||
            (pattern.xx == 1 && pattern.yy == 1))
            return false;
    }
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    double left = std::min(dxa, dxb), right = std::max(dxa, dxb), top = std::min(dya, dyb), bottom = std::max(dya, dyb);
    if (!(left > -1e6 && right < 1e6 && top > -1e6 && bottom < 1e6)) return false;
    Surface* s = paint.surface.get();
    pixman_image_t* src = s->pixmanImage();
    if (!src || pixman_image_get_data(src) == targetPixels_) return false;
    const unsigned alpha8 = alphaByte(ct_.alphaMultiplier);
    if (alpha8 == 0) return true;  // nothing shows, edges included
    const Target& clip = *target_;
    const int W = pixman_image_get_width(clip.image), H = pixman_image_get_height(clip.image);
    // The rectangle and the clip as cairo holds them; the pixels they share touch and cover.
    const int64_t bx0 = std::max<int64_t>(toFixed<8>(left), clip.fx0), bx1 = std::min<int64_t>(toFixed<8>(right), clip.fx1);
    const int64_t by0 = std::max<int64_t>(toFixed<8>(top), clip.fy0), by1 = std::min<int64_t>(toFixed<8>(bottom), clip.fy1);
    if (bx0 >= bx1 || by0 >= by1) return true;  // nothing shows
    const auto down = fixedFloor;
    const auto up = fixedCeil;
    int ox0 = std::max(down(bx0), 0), ox1 = std::min(up(bx1), W), oy0 = std::max(down(by0), 0),
        oy1 = std::min(up(by1), H);
    if (ox0 >= ox1 || oy0 >= oy1) return true;
    int ix0 = std::max(up(bx0), ox0), ix1 = std::min(down(bx1), ox1), iy0 = std::max(up(by0), oy0),
        iy1 = std::min(down(by1), oy1);
    // Everything above and the choices below are the drawing's whole; a frame drawn again in a
    // box draws the box's part of it.
    auto cut = [&] {
        ox0 = std::max(ox0, clip.ox0), ox1 = std::min(ox1, clip.ox1), oy0 = std::max(oy0, clip.oy0);
        oy1 = std::min(oy1, clip.oy1);
        ix0 = std::max(ix0, ox0), ix1 = std::min(ix1, ox1), iy0 = std::max(iy0, oy0), iy1 = std::min(iy1, oy1);
        return ox0 < ox1 && oy0 < oy1;
    };
    // Faded, cairo clips to the rectangle and paints with alpha: a pixel's mask is the area of the
    // shared box in it (24.8 by 24.8, over 256) times the alpha, rounded as cairo's span renderer
    // rounds it. At full alpha cairo fills the rectangle under the clip: a rectangle over the
    // whole surface, or one under a clip that is whole pixels within the pixels the fill reaches
    // (those the rectangle touches whose centres sample the picture, in the surface), is masked by
    // the same area; any other is scan-converted in 15 sample rows a pixel, a row sampled when its
    // index lies in [top × 15, bottom × 15) rounded half up, and each sampled row covered by its
    // exact width: the mask is the width (in 1/256ths) times the rows sampled, c of 15 × 256,
    // rounded as (34c + 256) >> 9.
    const bool faded = ct_.alphaMultiplier < 1;
    bool sampledRows = false;
    int64_t gy0 = 0, gy1 = 0;
    if (!faded) {
        // The pixels whose centres fall inside the picture placed; a centre on its edge is cairo's.
        // Stretched by other factors, cairo's bounds of the picture were not pinned down: the
        // mask is drawn here only where these, the pixels the picture touches and no bounds at
        // all give the same covering.
        auto rounded = [](double a, double t, int size, bool nearest, int64_t& lo, int64_t& hi) {
            const double p = std::min(t, a * size + t), q = std::max(t, a * size + t);
            auto tie = [](double v) { return std::fabs(v - std::floor(v) - 0.5) < 1e-6; };
            if (tie(p) || tie(q) || !(std::fabs(p) < 1e7 && std::fabs(q) < 1e7)) return false;
            lo = static_cast<int64_t>(nearest ? std::floor(p + 0.5) : std::floor(p));
            hi = static_cast<int64_t>(nearest ? std::floor(q + 0.5) : std::ceil(q));
            return true;
        };
        const int64_t fl = toFixed<8>(left), fr = toFixed<8>(right), ft = toFixed<8>(top), fb = toFixed<8>(bottom);
        const bool overAll = fl <= 0 && ft <= 0 && fr >= int64_t{W} * 256 && fb >= int64_t{H} * 256;
        auto sampled = [&](int64_t sx0, int64_t sx1, int64_t sy0, int64_t sy1) {
            const int64_t rx0 = std::max<int64_t>({down(fl), 0, down(clip.fx0), sx0}) * 256;
            const int64_t rx1 = std::min<int64_t>({up(fr), W, up(clip.fx1), sx1}) * 256;
            const int64_t ry0 = std::max<int64_t>({down(ft), 0, down(clip.fy0), sy0}) * 256;
            const int64_t ry1 = std::min<int64_t>({up(fb), H, up(clip.fy1), sy1}) * 256;
            auto whole = [](int64_t f) { return (f & 255) == 0; };
            return !overAll && ((clip.fx0 > rx0 && !whole(clip.fx0)) || (clip.fx1 < rx1 && !whole(clip.fx1)) ||
                                (clip.fy0 > ry0 && !whole(clip.fy0)) || (clip.fy1 < ry1 && !whole(clip.fy1)));
        };
        int64_t sx0, sx1, sy0, sy1;
        if (!rounded(b.a, b.tx, s->width(), true, sx0, sx1) || !rounded(b.d, b.ty, s->height(), true, sy0, sy1))
            return false;
        sampledRows = sampled(sx0, sx1, sy0, sy1);
        if (!placed) {
            const int64_t far = int64_t{1} << 40;
            if (!rounded(b.a, b.tx, s->width(), false, sx0, sx1) || !rounded(b.d, b.ty, s->height(), false, sy0, sy1) ||
                sampled(sx0, sx1, sy0, sy1) != sampledRows || sampled(-far, far, -far, far) != sampledRows)
                return false;
        }
        auto row = [](int64_t f) {
            const int64_t t = f * 15 + 128;
            return t >= 0 ? t / 256 : -((-t + 255) / 256);
        };
        gy0 = row(by0);
        gy1 = row(by1);
    }
    Image image;
    double tx = 0, ty = 0;
    if (placed) {
        tx = std::floor(b.tx + 0.5);
        ty = std::floor(b.ty + 0.5);
        if (!cut()) return true;
        settleWithin(ox0, oy0, ox1, oy1);
        if (ix0 < ix1 && iy0 < iy1) {
            Target inner = clip.within(ix0, iy0, ix1, iy1);
            target_ = &inner;
            const bool drawn =
                b.a == 1 && b.d == 1
                    ? composite(src, s, false, op, ct_.alphaMultiplier, ix0, iy0, ix1, iy1, static_cast<int>(tx),
                                static_cast<int>(ty))
                    : compositeScaled(src, s, Matrix2D{b.a, 0, 0, b.d, tx, ty}, 0, 0, s->width(),
                                      s->height(), false, alpha8);
            flushStrip();
            target_ = &clip;
            if (!drawn) return false;  // nothing drawn yet: cairo's
        }
        image = imageOf(src);  // the inner draw may have asked for a faded copy's
        placedAxis(edgeCols_, tx, b.a, ox0, ox1, s->width());
        placedAxis(edgeRows_, ty, b.d, oy0, oy1, s->height());
    } else {
        // What cairo composites over: the shared box's pixels, rounded out to whole pixels, that
        // reach the picture placed (reachedPixels); the compositor's transform is fitted at its
        // centre.
        cairo_matrix_t toDev = pattern;
        if (cairo_matrix_invert(&toDev) != CAIRO_STATUS_SUCCESS) return false;
        double px0 = 1e300, py0 = 1e300, px1 = -1e300, py1 = -1e300;
        for (double x : {0.0, static_cast<double>(s->width())})
            for (double y : {0.0, static_cast<double>(s->height())}) {
                double dx = x, dy = y;
                cairo_matrix_transform_point(&toDev, &dx, &dy);
                px0 = std::min(px0, dx), px1 = std::max(px1, dx), py0 = std::min(py0, dy), py1 = std::max(py1, dy);
            }
        int rx0, rx1, ry0, ry1;
        if (!reachedPixels(px0, px1, toDev.xx, rx0, rx1) || !reachedPixels(py0, py1, toDev.yy, ry0, ry1)) return false;
        const int ex0 = std::max(ox0, rx0), ex1 = std::min(ox1, rx1);
        const int ey0 = std::max(oy0, ry0), ey1 = std::min(oy1, ry1);
        if (ex0 >= ex1 || ey0 >= ey1) return true;  // cairo draws nothing
        pixman_transform_t t;
        int sox, soy;
        if (!compositorTransform(pattern, ex0 + (ex1 - ex0) / 2.0, ey0 + (ey1 - ey0) / 2.0, t, sox, soy)) return false;
        image = imageOf(src);
        // Across a soft clip cairo fits the transform's rows about a centre of its own: the rows
        // are drawn here only when every centre in the box picks the same picture rows.
        if (!steadyAxis(t.matrix[1][1], t.matrix[1][2], soy, oy0, oy1, pattern.yy)) return false;
        if (!fixedAxis(edgeCols_, t.matrix[0][0], t.matrix[0][2], sox, ox0, ox1, image.width) ||
            !fixedAxis(edgeRows_, t.matrix[1][1], t.matrix[1][2], soy, oy0, oy1, image.height))
            return false;
        if (!cut()) return true;
        settleWithin(ox0, oy0, ox1, oy1);
        ++directDraws_;
        // The wholly covered pixels, through the same maps.
        const int cx0 = std::max(ix0, edgeCols_.lo), cx1 = std::min(ix1, edgeCols_.hi);
        const int cy0 = std::max(iy0, edgeRows_.lo), cy1 = std::min(iy1, edgeRows_.hi);
        if (cx0 < cx1 && cy0 < cy1) {
            fixedCols_.lo = cx0;
            fixedCols_.hi = cx1;
            fixedCols_.map.assign(edgeCols_.map.begin() + (cx0 - edgeCols_.lo), edgeCols_.map.begin() + (cx1 - edgeCols_.lo));
            mapRuns(fixedCols_);
            fixedRows_.lo = cy0;
            fixedRows_.hi = cy1;
            fixedRows_.map.assign(edgeRows_.map.begin() + (cy0 - edgeRows_.lo), edgeRows_.map.begin() + (cy1 - edgeRows_.lo));
            fixedRows_.runs.clear();
            blendMapped(image, 0, 0, s->opaquePixels() && alpha8 == 255, fixedCols_, fixedRows_, cx0, cy0, cx1, cy1,
                        alpha8, false, -1);
        }
    }
    auto widthIn = [&](int x) { return std::min(bx1, int64_t{x + 1} * 256) - std::max(bx0, int64_t{x} * 256); };
    // A pixel's mask from the width (in 1/256ths) of the box in it, its height and sample rows.
    auto maskFor = [&](int64_t w, int64_t h, int64_t rows) {
        if (sampledRows) return static_cast<unsigned>((34 * w * rows + 256) >> 9);
        const unsigned area = static_cast<unsigned>(std::min<int64_t>((w * h) >> 8, 255));
        const unsigned t = area * alpha8 + 0x7F;
        return ((t >> 8) + t) >> 8;
    };
    // The rows between the first and the last are covered across their whole height (all 15
    // sample rows), so each side column has one mask down them: its pixels are gathered, masked
    // and composited together, then put back.
    const bool sides = ix0 < ix1 && iy0 < iy1;
    if (sides) {
        const int r0 = std::max(iy0, edgeRows_.lo), r1 = std::min(iy1, edgeRows_.hi);
        auto column = [&](int from, int to) {
            for (int x = std::max(from, edgeCols_.lo); x < std::min(to, edgeCols_.hi) && r0 < r1; ++x) {
                const unsigned mask = maskFor(widthIn(x), 256, 15);
                if (!mask) continue;
                overFadedColumn(image, image.data + edgeCols_.map[static_cast<std::size_t>(x - edgeCols_.lo)],
                                edgeRows_.map.data() + (r0 - edgeRows_.lo), x, r0, r1 - r0, mask);
            }
        };
        column(ox0, ix0);
        column(ix1, ox1);
    }
    for (int y = oy0; y < oy1; ++y) {
        const bool innerRow = y >= iy0 && y < iy1;
        if (sides && innerRow) {
            y = iy1 - 1;
            continue;
        }
        const bool inRows = y >= edgeRows_.lo && y < edgeRows_.hi;
        const uint32_t* line =
            inRows ? image.data + static_cast<std::ptrdiff_t>(edgeRows_.map[static_cast<std::size_t>(y - edgeRows_.lo)]) *
                                      image.stride
                   : nullptr;
        uint32_t* out = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_;
        auto blend = [&](int x, unsigned mask) {
            if (!inRows || x < edgeCols_.lo || x >= edgeCols_.hi) return;
            uint32_t p = line[edgeCols_.map[static_cast<std::size_t>(x - edgeCols_.lo)]];
            if (mask != 255) portable::fadeRow(&p, 1, mask);
            portable::overRow(out + x, &p, 1);
        };
        const int64_t h = std::min(by1, int64_t{y + 1} * 256) - std::max(by0, int64_t{y} * 256);
        const int64_t rows = std::min(gy1, int64_t{y} * 15 + 15) - std::max(gy0, int64_t{y} * 15);
        if (sampledRows && rows <= 0) continue;
        auto maskOf = [&](int64_t w) { return maskFor(w, h, rows); };
        auto edge = [&](int from, int to) {
            for (int x = from; x < to; ++x)
                if (const unsigned mask = maskOf(widthIn(x))) blend(x, mask);
        };
        if (ix0 < ix1 && inRows) {
            // A row across the top or the bottom: its middle pixels are covered across their
            // whole width, one mask for the run.
            edge(ox0, ix0);
            const int a = std::max(ix0, edgeCols_.lo), e = std::min(ix1, edgeCols_.hi);
            const unsigned mask = maskOf(256);
            if (a < e && mask) {
                const int n = e - a;
                if (row_.size() < static_cast<std::size_t>(n)) row_.resize(static_cast<std::size_t>(n));
                uint32_t* run = row_.data();
                for (int i = 0; i < n; ++i) run[i] = line[edgeCols_.map[static_cast<std::size_t>(a + i - edgeCols_.lo)]];
                overFaded(out + a, run, n, mask);
            }
            edge(ix1, ox1);
        } else {
            edge(ox0, ox1);
        }
    }
    ++directEdges_;
    return true;
}

bool Rasterizer::Work::transformedBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya,
                                       double xb, double yb) {
    if (op != PIXMAN_OP_OVER || (paint.flags & 6) || toDevice_.b != 0 || toDevice_.c != 0 ||
        ct_.alphaMultiplier != ct_.alphaMultiplier)
        return false;
    // The pattern's matrix as cairo makes it: the paint's inverse after the inverse of the
    // node's matrix, in cairo's own arithmetic.
    cairo_matrix_t user = toCairo(m.inverted()), ctm = toCairo(toDevice_), pattern;
    if (cairo_matrix_invert(&ctm) != CAIRO_STATUS_SUCCESS) return false;
    cairo_matrix_multiply(&pattern, &ctm, &user);
    // A translation alone cairo rounds to whole pixels its own way.
    if (pattern.xy != 0 || pattern.yx != 0 || !(pattern.xx != 0) || !(pattern.yy != 0) ||
        (pattern.xx == 1 && pattern.yy == 1))
        return false;
    Surface* s = paint.surface.get();
    const bool plain = colorsOnlyScaleAlpha(ct_);
    pixman_image_t* src = plain ? s->pixmanImage() : s->transformedPixmanImage(ct_);
    if (!src || pixman_image_get_data(src) == targetPixels_) return false;
    const unsigned alpha8 = plain ? alphaByte(ct_.alphaMultiplier) : 255;
    // The rectangle in device pixels, in cairo's 24.8 fixed point.
    double dxa, dya, dxb, dyb;
    toDevice_.apply(xa, ya, dxa, dya);
    toDevice_.apply(xb, yb, dxb, dyb);
    double left = std::min(dxa, dxb), right = std::max(dxa, dxb), top = std::min(dya, dyb), bottom = std::max(dya, dyb);
    if (!(left > -1e6 && right < 1e6 && top > -1e6 && bottom < 1e6)) return false;
    const double fl = toFixed<8>(left) / 256.0, fr = toFixed<8>(right) / 256.0, ft = toFixed<8>(top) / 256.0,
                 fb = toFixed<8>(bottom) / 256.0;
    const Target& clip = *target_;
    // The clip as the frame drawn whole holds it: the box a frame is drawn again in cuts only the
    // pixels written below, never the choices or what cairo composites over (the transform is
    // fitted at its centre, and a stretch of a thousand samples a row or two apart).
    const bool known = clip.fixedKnown;
    const int wx0 = known ? fixedCeil(clip.fx0) : clip.x0, wx1 = known ? fixedFloor(clip.fx1) : clip.x1;
    const int wy0 = known ? fixedCeil(clip.fy0) : clip.y0, wy1 = known ? fixedFloor(clip.fy1) : clip.y1;
    int ix0 = std::max(ceilInt(fl), wx0), ix1 = std::min(floorInt(fr), wx1);
    int iy0 = std::max(ceilInt(ft), wy0), iy1 = std::min(floorInt(fb), wy1);
    const int ox0 = std::max(floorInt(fl), wx0), ox1 = std::min(ceilInt(fr), wx1);
    const int oy0 = std::max(floorInt(ft), wy0), oy1 = std::min(ceilInt(fb), wy1);
    if (ix0 >= ix1 || iy0 >= iy1) return false;
    if (alpha8 == 0) return true;  // nothing shows, edges included
    // What cairo composites over: the target, its clip and the rectangle, each rounded out to
    // whole pixels, and the pixels that reach the picture placed (reachedPixels); the
    // compositor's transform is fitted at its centre.
    double px0 = 0, py0 = 0, px1 = s->width(), py1 = s->height();
    int rx0, rx1, ry0, ry1;
    {
        cairo_matrix_t toDev = pattern;
        if (cairo_matrix_invert(&toDev) != CAIRO_STATUS_SUCCESS) return false;
        double xs[2] = {px0, px1}, ys[2] = {py0, py1};
        px0 = py0 = 1e300;
        px1 = py1 = -1e300;
        for (double x : xs)
            for (double y : ys) {
                double dx = x, dy = y;
                cairo_matrix_transform_point(&toDev, &dx, &dy);
                px0 = std::min(px0, dx), px1 = std::max(px1, dx), py0 = std::min(py0, dy), py1 = std::max(py1, dy);
            }
        if (!reachedPixels(px0, px1, toDev.xx, rx0, rx1) || !reachedPixels(py0, py1, toDev.yy, ry0, ry1)) return false;
    }
    const bool soft = clip.softEdges;
    const int cx0 = known ? fixedFloor(clip.fx0) : soft ? clip.ox0 : clip.x0;
    const int cx1 = known ? fixedCeil(clip.fx1) : soft ? clip.ox1 : clip.x1;
    const int cy0 = known ? fixedFloor(clip.fy0) : soft ? clip.oy0 : clip.y0;
    const int cy1 = known ? fixedCeil(clip.fy1) : soft ? clip.oy1 : clip.y1;
    const int ex0 = std::max({0, cx0, floorInt(fl), rx0});
    const int ex1 = std::min({pixman_image_get_width(clip.image), cx1, ceilInt(fr), rx1});
    const int ey0 = std::max({0, cy0, floorInt(ft), ry0});
    const int ey1 = std::min({pixman_image_get_height(clip.image), cy1, ceilInt(fb), ry1});
    if (ex0 >= ex1 || ey0 >= ey1) return true;  // cairo draws nothing
    pixman_transform_t t;
    int ox, oy;
    if (!compositorTransform(pattern, ex0 + (ex1 - ex0) / 2.0, ey0 + (ey1 - ey0) / 2.0, t, ox, oy)) return false;
    const Image image = imageOf(src);
    // A picture of one colour needs no more of the maps than where they start and end.
    const bool flat = plain && s->smallAndUniform();
    if (!fixedAxis(fixedCols_, t.matrix[0][0], t.matrix[0][2], ox, ix0, ix1, image.width, !flat) ||
        !fixedAxis(fixedRows_, t.matrix[1][1], t.matrix[1][2], oy, iy0, iy1, image.height, !flat))
        return false;
    // The edge's maps: the device pixels the rectangle touches.
    const bool edges = ix0 > ox0 || ix1 < ox1 || iy0 > oy0 || iy1 < oy1;
    // Under alpha cairo clips to the rectangle and paints, which places the picture by what it
    // composites over otherwise: such a fill stays cairo's.
    if (edges && alpha8 != 255) return false;
    if (edges && (!fixedAxis(edgeCols_, t.matrix[0][0], t.matrix[0][2], ox, ox0, ox1, image.width, !flat) ||
                  !fixedAxis(edgeRows_, t.matrix[1][1], t.matrix[1][2], oy, oy0, oy1, image.height, !flat)))
        return false;
    settle();
    ++directDraws_;
    // The wholly covered pixels within the box (each samples what it samples in the whole).
    const int dx0 = std::max(fixedCols_.lo, clip.x0), dx1 = std::min(fixedCols_.hi, clip.x1);
    const int dy0 = std::max(fixedRows_.lo, clip.y0), dy1 = std::min(fixedRows_.hi, clip.y1);
    if (dx0 >= dx1 || dy0 >= dy1) {
        fixedCols_.hi = fixedCols_.lo;
    } else if (dx0 != fixedCols_.lo || dx1 != fixedCols_.hi || dy0 != fixedRows_.lo || dy1 != fixedRows_.hi) {
        fixedAxis(fixedCols_, t.matrix[0][0], t.matrix[0][2], ox, dx0, dx1, image.width, !flat);
        fixedAxis(fixedRows_, t.matrix[1][1], t.matrix[1][2], oy, dy0, dy1, image.height, !flat);
    }
    if (!flat) mapRuns(fixedCols_);
    if (fixedCols_.lo < fixedCols_.hi && fixedRows_.lo < fixedRows_.hi)
        blendMapped(image, 0, 0, plain && s->opaquePixels() && alpha8 == 255, fixedCols_, fixedRows_, fixedCols_.lo,
                    fixedRows_.lo, fixedCols_.hi, fixedRows_.hi, alpha8, flat, -1);
    if (edges && edgeCols_.lo < edgeCols_.hi && edgeRows_.lo < edgeRows_.hi)
        coveredEdges(image, fl, ft, fr, fb, ix0, iy0, ix1, iy1, alpha8, flat);
    return true;
}

}  // namespace media

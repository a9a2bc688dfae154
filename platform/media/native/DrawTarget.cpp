/*
 * Builds the raster target for an image and narrows its clip box, following cairo's arithmetic.
 * of() starts with the whole image, and each clip() intersects one more transformed rectangle, so
 * the box can only shrink. The box is held in whole pixels and in 1/256 pixel units; once an edge
 * falls between pixels, an inner box of fully covered pixels and an outer box of touched ones are
 * kept apart. A rectangle the box cannot express turns boxClip off, and later clips then return at
 * once.
 */
#include "DrawTarget.h"

#include <algorithm>
#include <cmath>

#include "PixelMath.h"

namespace media {

Rasterizer::Target DrawTarget::of(pixman_image_t* image, int w, int h, const Rect2D* clip) {
    Rasterizer::Target t;
    t.image = image;
    t.x1 = w;
    t.y1 = h;
    t.boxClip = image != nullptr;
    t.fixedKnown = true;
    // 24.8 fixed point: 100 pixels are 25600.
    t.fx1 = int64_t{w} * 256;
    t.fy1 = int64_t{h} * 256;
    if (clip) DrawTarget::clip(t, Matrix2D{}, *clip);
    return t;
}

void DrawTarget::clip(Rasterizer::Target& target, const Matrix2D& m, const Rect2D& r) {
    if (!target.boxClip) return;
    // cairo maps the rectangle's corner as a point and its sides as distances.
    double x0, y0;
    m.apply(r.x, r.y, x0, y0);
    double x1 = x0 + (m.a * r.width + m.c * 0.0), y1 = y0 + (m.b * 0.0 + m.d * r.height);
    auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) <= 4194304.0; };
    // A rotated or skewed rectangle is no longer an upright box.
    if (m.b != 0 || m.c != 0) {
        target.boxClip = false;
        return;
    }
    // Until the first soft edge the outer box equals the inner one, so it is copied before either
    // is narrowed.
    if (!target.softEdges) {
        target.ox0 = target.x0;
        target.oy0 = target.y0;
        target.ox1 = target.x1;
        target.oy1 = target.y1;
    }
    if (!whole(x0) || !whole(y0) || !whole(x1) || !whole(y1) || !whole(m.a * r.width) || !whole(m.d * r.height)) {
        // Edges between pixels, as cairo holds them: 24.8 fixed point, the sides added to the corner.
        if (!(std::fabs(x0) < 4e6 && std::fabs(y0) < 4e6 && std::fabs(m.a * r.width) < 4e6 &&
              std::fabs(m.d * r.height) < 4e6)) {
            target.boxClip = false;
            return;
        }
        int64_t fx0 = Rasterizer::toFixed8(x0), fy0 = Rasterizer::toFixed8(y0);
        int64_t fx1 = fx0 + Rasterizer::toFixed8(m.a * r.width), fy1 = fy0 + Rasterizer::toFixed8(m.d * r.height);
        // A negative scale puts the far edge first.
        if (fx0 > fx1) std::swap(fx0, fx1);
        if (fy0 > fy1) std::swap(fy0, fy1);
        const auto down = fixedFloor;
        const auto up = fixedCeil;
        target.softEdges = true;
        target.fx0 = std::max(target.fx0, fx0);
        target.fy0 = std::max(target.fy0, fy0);
        target.fx1 = std::min(target.fx1, fx1);
        target.fy1 = std::min(target.fy1, fy1);
        // The inner box rounds inward and the outer one outward: edges at 10.5 and 30.75 give 11
        // to 30 inside and 10 to 31 outside.
        target.x0 = std::max(target.x0, up(fx0));
        target.y0 = std::max(target.y0, up(fy0));
        target.x1 = std::min(target.x1, down(fx1));
        target.y1 = std::min(target.y1, down(fy1));
        target.ox0 = std::max(target.ox0, down(fx0));
        target.oy0 = std::max(target.oy0, down(fy0));
        target.ox1 = std::min(target.ox1, up(fx1));
        target.oy1 = std::min(target.oy1, up(fy1));
        return;
    }
    target.fx0 = std::max<int64_t>(target.fx0, static_cast<int64_t>(std::min(x0, x1)) * 256);
    target.fy0 = std::max<int64_t>(target.fy0, static_cast<int64_t>(std::min(y0, y1)) * 256);
    target.fx1 = std::min<int64_t>(target.fx1, static_cast<int64_t>(std::max(x0, x1)) * 256);
    target.fy1 = std::min<int64_t>(target.fy1, static_cast<int64_t>(std::max(y0, y1)) * 256);
    // Clips that do not meet leave the low edge past the high one: 0 to 10 with 20 to 30 gives 20
    // to 10, an empty box.
    target.x0 = std::max(target.x0, static_cast<int>(std::min(x0, x1)));
    target.y0 = std::max(target.y0, static_cast<int>(std::min(y0, y1)));
    target.x1 = std::min(target.x1, static_cast<int>(std::max(x0, x1)));
    target.y1 = std::min(target.y1, static_cast<int>(std::max(y0, y1)));
    target.ox0 = std::max(target.ox0, static_cast<int>(std::min(x0, x1)));
    target.oy0 = std::max(target.oy0, static_cast<int>(std::min(y0, y1)));
    target.ox1 = std::min(target.ox1, static_cast<int>(std::max(x0, x1)));
    target.oy1 = std::min(target.oy1, static_cast<int>(std::max(y0, y1)));
}

}  // namespace media

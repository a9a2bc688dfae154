/*
 * Decides whether two drawings are interchangeable by comparing their fields one by one, including
 * the clip target's bounds and edge settings. A single difference makes them unequal.
 */
#include "NodeDrawing.h"

namespace media {

bool NodeDrawing::same(const NodeDrawing& o) const {
    // Exact comparison without tolerance: the slightest shift counts as a change, and a NaN is
    // unequal even to itself.
    const auto sameMatrix = [](const Matrix2D& p, const Matrix2D& q) {
        return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
    };
    const Rasterizer::Target& c = clip;
    const Rasterizer::Target& d = o.clip;
    return node == o.node && id == o.id && version == o.version && drawing == o.drawing && pictures == o.pictures &&
           commands == o.commands && sameMatrix(at, o.at) && sameMatrix(backgroundAt, o.backgroundAt) &&
           background == o.background && ct == o.ct && blend == o.blend && c.x0 == d.x0 && c.y0 == d.y0 &&
           c.x1 == d.x1 && c.y1 == d.y1 && c.boxClip == d.boxClip && c.softEdges == d.softEdges && c.ox0 == d.ox0 &&
           c.oy0 == d.oy0 && c.ox1 == d.ox1 && c.oy1 == d.oy1 && c.fixedKnown == d.fixedKnown && c.fx0 == d.fx0 &&
           c.fy0 == d.fy0 && c.fx1 == d.fx1 && c.fy1 == d.fy1 && box == o.box;
}

}  // namespace media

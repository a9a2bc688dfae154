/*
 * Records the pixel boxes a frame drew over and works out how far a drawing can reach in device
 * pixels. strokeReach() finds the room a drawing's lines need, and deviceBox() turns local bounds
 * plus a device padding into whole pixels within the frame. add() stores such boxes and grows
 * their union, while boxFrom() and spans() read the stored ones back as one box or as rows.
 */
#include "DrawnBoxes.h"

#include <algorithm>
#include <cmath>

namespace media {

void DrawnBoxes::add(const PixelBox& b) {
    if (b.empty()) return;
    boxes_.push_back(b);
    bounds_ = bounds_.united(b);
}

PixelBox DrawnBoxes::boxFrom(std::size_t from) const {
    PixelBox box;
    for (std::size_t i = from; i < boxes_.size(); ++i) box = box.united(boxes_[i]);
    return box;
}

void DrawnBoxes::spans(int h, std::vector<int>& x0, std::vector<int>& x1) const {
    x0.assign(static_cast<std::size_t>(h), 0);
    x1.assign(static_cast<std::size_t>(h), 0);
    // Rows are indexed unchecked, so stored boxes must lie within rows 0 to h. Boxes sharing a row
    // merge into one span, gap included: 2 to 5 and 10 to 12 give 2 to 12.
    for (const PixelBox& b : boxes_)
        for (int y = b.y0; y < b.y1; ++y) {
            int& a = x0[static_cast<std::size_t>(y)];
            int& e = x1[static_cast<std::size_t>(y)];
            if (a >= e) {
                a = b.x0;
                e = b.x1;
            } else {
                a = std::min(a, b.x0);
                e = std::max(e, b.x1);
            }
        }
}

void DrawnBoxes::strokeReach(const GraphicsList& g, double& local, double& device) {
    local = device = 0;
    for (const GraphicsList::Command& c : g.commands()) {
        if (c.op != GraphicsList::Op::LineStyle || !(c.flags & 1)) continue;
        const double thickness = c.v[0];
        const bool inDevice = thickness <= 0 || (c.ints.size() > 1 && c.ints[1] == 1);
        const double reach = (thickness <= 0 ? 1.0 : std::fabs(thickness)) / 2 * std::max(c.v[3], 2.0);
        if (!std::isfinite(reach)) {
            local = device = INFINITY;
            return;
        }
        (inDevice ? device : local) = std::max(inDevice ? device : local, reach);
    }
}

bool DrawnBoxes::deviceBox(const Rect2D& local, const Matrix2D& m, double devicePad, int w, int h,
                           const Rasterizer::Target& clip, PixelBox& box) {
    const Rect2D r = local.transformed(m);
    const double l = r.x - devicePad, t = r.y - devicePad;
    const double rt = r.x + r.width + devicePad, b = r.y + r.height + devicePad;
    if (!std::isfinite(l) || !std::isfinite(t) || !std::isfinite(rt) || !std::isfinite(b)) return false;
    // A pixel beyond the box on each side: edges snapped to the nearest pixel and antialiased
    // ones touch pixels the box only grazes.
    const auto clampTo = [](double v, int hi) { return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(hi))); };
    // The clamp works on doubles before the cast, so huge coordinates cannot overflow int. Edges
    // at 10.3 and 20.2 become 9 and 22 in a wide enough frame.
    box = {clampTo(std::floor(l) - 1, w), clampTo(std::floor(t) - 1, h), clampTo(std::ceil(rt) + 1, w),
           clampTo(std::ceil(b) + 1, h)};
    // Nothing is drawn past a box clip (a sprite's sheet shown a frame at a time through its
    // scroll rect): the pixels it touches.
    if (clip.boxClip) {
        const bool soft = clip.softEdges;
        box.x0 = std::max(box.x0, soft ? clip.ox0 : clip.x0);
        box.y0 = std::max(box.y0, soft ? clip.oy0 : clip.y0);
        box.x1 = std::min(box.x1, soft ? clip.ox1 : clip.x1);
        box.y1 = std::min(box.y1, soft ? clip.oy1 : clip.y1);
    }
    return true;
}

}  // namespace media

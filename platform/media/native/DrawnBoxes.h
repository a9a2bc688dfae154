#pragma once
// The device boxes a frame drew since the buffer last held the kept copy, and the box holding
// them: where the next frame laid over it puts the copy back.
#include <vector>

#include "GraphicsList.h"
#include "Matrix2D.h"
#include "PixelBox.h"
#include "Rasterizer.h"
#include "Rect2D.h"

namespace media {

class DrawnBoxes {
public:
    void reset() {
        boxes_.clear();
        bounds_ = {};
    }
    // An empty box is left out.
    void add(const PixelBox& b);
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    std::size_t size() const { return boxes_.size(); }
    PixelBox box() const { return bounds_; }
    // The box holding those added from the from-th on.
    PixelBox boxFrom(std::size_t from) const;
    // The boxes as one span a row (x0[y] to x1[y], empty: equal) over h rows.
    void spans(int h, std::vector<int>& x0, std::vector<int>& x1) const;

    // The pixels of a w × h frame that local, drawn through m and padded by devicePad device
    // pixels, may touch within clip's box; false when they are not known (not finite).
    static bool deviceBox(const Rect2D& local, const Matrix2D& m, double devicePad, int w, int h,
                          const Rasterizer::Target& clip, PixelBox& box);
    // How far a drawing's lines may reach past its bounds (which hold half a scaled line's
    // thickness): a mitre join reaches its limit times half the thickness, a square cap √2 times.
    // In the node's units for lines that scale with it (local), in device pixels for hairlines
    // and unscaled ones (device).
    static void strokeReach(const GraphicsList& g, double& local, double& device);

private:
    std::vector<PixelBox> boxes_;
    PixelBox bounds_;
};

}  // namespace media

#pragma once
// The device boxes a frame drew since the buffer last held the kept copy, and the box holding
// them: where the next frame laid over it puts the copy back.
#include <vector>

#include "PixelBox.h"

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

private:
    std::vector<PixelBox> boxes_;
    PixelBox bounds_;
};

}  // namespace media

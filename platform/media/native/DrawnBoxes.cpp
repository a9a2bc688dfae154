#include "DrawnBoxes.h"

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

}  // namespace media

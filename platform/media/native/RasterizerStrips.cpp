#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PixelKernels.h"

namespace media {

void Rasterizer::Work::newStrip(const StripKey& key) {
    flushStrip();
    stripRow_.scaled = false;
    strip_.open = true;
    strip_.key = key;
    strip_.lines.resize(static_cast<std::size_t>(key.y1 - key.y0));
    strip_.runs.clear();
}

bool Rasterizer::Work::stripCopy(pixman_image_t* src, int x0, int y0, int x1, int y1, int ox, int oy) {
    // The box composite would copy.
    x0 = std::max({x0, target_->x0, ox});
    y0 = std::max({y0, target_->y0, oy});
    const Image& image = imageOf(src);
    x1 = std::min({x1, target_->x1, ox + image.width});
    y1 = std::min({y1, target_->y1, oy + image.height});
    if (x0 >= x1 || y0 >= y1) return true;
    // A copy over the whole frame leaves its background unmade: composite's.
    if (backdrop_ && backdrop_->owes(targetPixels_) && x0 == 0 && y0 == 0 && x1 == backdrop_->width &&
        y1 == backdrop_->height)
        return false;
    if (backdrop_) backdrop_->settleWithin(x0, y0, x1, y1);
    // Unscaled: scale 0 keeps these strips apart from scaled ones; line y − oy shows on row y.
    if (openStrip({image.data, image.stride, static_cast<double>(oy), 0, 0, 0, 0, y0, y1}))
        for (int i = 0; i < y1 - y0; ++i) strip_.lines[static_cast<std::size_t>(i)] = y0 + i - oy;
    strip_.runs.push_back({x0, x0 - ox, x1 - x0});
    return true;
}

void Rasterizer::Work::drawStrip() {
    strip_.open = false;
    if (pending_.solid) {
        // The strip's runs in order from the fill's left edge: when they reach its right edge
        // without a gap, every pixel of the fill on the strip's rows is copied over.
        int reach = pending_.x0;
        for (const Run& r : strip_.runs) {
            if (r.at > reach) break;
            reach = std::max(reach, r.at + r.length);
        }
        int y0 = std::max(strip_.key.y0, pending_.y0);
        int y1 = std::min(strip_.key.y1, pending_.y0 + static_cast<int>(pending_.rows.size()));
        if (reach >= pending_.x1)
            for (int y = y0; y < y1; ++y) pending_.rows[static_cast<std::size_t>(y - pending_.y0)] = 0;
        else
            fillRows(y0, y1);
    }
    uint32_t* to = targetPixels_;
    int toStride = targetStride_;
    activeKernels().copyRuns(to + static_cast<std::ptrdiff_t>(strip_.key.y0) * toStride, toStride, strip_.key.sheet,
                             strip_.key.stride, strip_.lines.data(), strip_.key.y1 - strip_.key.y0, strip_.runs.data(), strip_.runs.size());
}

}  // namespace media

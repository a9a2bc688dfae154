#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PixelKernels.h"
#include "PixelMath.h"

namespace media {

void Rasterizer::Work::cairoEdges(const Command& paint, double left, double top, double right, double bottom, int ix0, int iy0,
                            int ix1, int iy1) {
    // The rectangle's partly covered rows above and below, then its columns beside, each under a
    // clip of one box (a clip of several gives other edge coverage).
    for (const auto& e : edgeBoxes(left, top, right, bottom, ix0, iy0, ix1, iy1)) {
        if (e[0] >= e[2] || e[1] >= e[3]) continue;
        useCairo();
        cairo_save(cr_);
        cairo_identity_matrix(cr_);
        cairo_new_path(cr_);
        cairo_rectangle(cr_, e[0], e[1], e[2] - e[0], e[3] - e[1]);
        cairo_clip(cr_);
        setMatrix(cr_, toDevice_);
        replayPath();
        fillPath(paint);
        cairo_new_path(cr_);
        cairo_restore(cr_);
    }
}

std::array<std::array<int, 4>, 4> Rasterizer::Work::edgeBoxes(double left, double top, double right, double bottom, int ix0,
                                                         int iy0, int ix1, int iy1) const {
    const Target& clip = *target_;
    int ox0 = std::max(floorInt(left), clip.x0), ox1 = std::min(ceilInt(right), clip.x1);
    int oy0 = std::max(floorInt(top), clip.y0), oy1 = std::min(ceilInt(bottom), clip.y1);
    return {{{ox0, oy0, ox1, iy0}, {ox0, iy1, ox1, oy1}, {ox0, iy0, ix0, iy1}, {ix1, iy0, ox1, iy1}}};
}

void Rasterizer::Work::overFadedColumn(const Image& image, const uint32_t* in, const int* lines, int x, int y, int n,
                                 unsigned mask) {
    if (row_.size() < 2 * static_cast<std::size_t>(n)) row_.resize(2 * static_cast<std::size_t>(n));
    uint32_t *run = row_.data(), *under = run + n;
    uint32_t* out = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_ + x;
    for (int i = 0; i < n; ++i) {
        run[i] = in[static_cast<std::ptrdiff_t>(lines[i]) * image.stride];
        under[i] = out[static_cast<std::ptrdiff_t>(i) * targetStride_];
    }
    overFaded(under, run, n, mask);
    for (int i = 0; i < n; ++i) out[static_cast<std::ptrdiff_t>(i) * targetStride_] = under[i];
}

void Rasterizer::Work::coveredEdges(const Image& image, double left, double top, double right, double bottom, int ix0,
                              int iy0, int ix1, int iy1, unsigned alpha8, bool flat) {
    // cairo fills the box the rectangle and the clip share, in its 24.8 fixed point: an edge
    // pixel's coverage is the area of the box in it, in 1/65536ths of a pixel, over 256. The
    // pixel the compositor samples there is masked by the coverage times alpha (rounded half
    // down, as cairo's span renderer rounds it) and composited over the target.
    settle();  // the inner draw made what the frame owes within its box only
    const Target& clip = *target_;
    const int64_t bx0 = std::max<int64_t>(toFixed<8>(left), int64_t{clip.x0} * 256);
    const int64_t by0 = std::max<int64_t>(toFixed<8>(top), int64_t{clip.y0} * 256);
    const int64_t bx1 = std::min<int64_t>(toFixed<8>(right), int64_t{clip.x1} * 256);
    const int64_t by1 = std::min<int64_t>(toFixed<8>(bottom), int64_t{clip.y1} * 256);
    const AxisMap &cols = edgeCols_, &rows = edgeRows_;
    auto widthIn = [&](int x) { return std::min(bx1, int64_t{x + 1} * 256) - std::max(bx0, int64_t{x} * 256); };
    auto heightIn = [&](int y) { return std::min(by1, int64_t{y + 1} * 256) - std::max(by0, int64_t{y} * 256); };
    auto maskOf = [&](int64_t w, int64_t h) {
        const unsigned cover = static_cast<unsigned>(std::min<int64_t>((w * h) >> 8, 255));
        const unsigned t = cover * alpha8 + 0x7F;
        return ((t >> 8) + t) >> 8;
    };
    if (flat) {
        // One colour: the pixels of a box whose coverage is the same along both axes (all but
        // its first and last rows and columns) get the same masked colour.
        if (cols.lo >= cols.hi || rows.lo >= rows.hi) return;
        const uint32_t colour = image.data[static_cast<std::ptrdiff_t>(rows.map[0]) * image.stride + cols.map[0]];
        for (const auto& e : edgeBoxes(left, top, right, bottom, ix0, iy0, ix1, iy1)) {
            const int xEnd = std::min(e[2], cols.hi), yEnd = std::min(e[3], rows.hi);
            for (int y = std::max(e[1], rows.lo); y < yEnd;) {
                const int64_t h = heightIn(y);
                int yNext = y + 1;
                while (yNext < yEnd && heightIn(yNext) == h) ++yNext;
                for (int x = std::max(e[0], cols.lo); h > 0 && x < xEnd;) {
                    const int64_t w = widthIn(x);
                    int xNext = x + 1;
                    while (xNext < xEnd && widthIn(xNext) == w) ++xNext;
                    uint32_t p = colour;
                    portable::fadeRow(&p, 1, w > 0 ? maskOf(w, h) : 0);
                    if (p != 0)
                        for (int row = y; row < yNext; ++row)
                            overColour(targetPixels_ + static_cast<std::ptrdiff_t>(row) * targetStride_ + x, p, xNext - x);
                    x = xNext;
                }
                y = yNext;
            }
        }
        return;
    }
    // The rows above and below are blended along the row, the columns beside down the column:
    // the pixels of a stretch with one coverage are gathered, masked and composited together.
    const auto boxes = edgeBoxes(left, top, right, bottom, ix0, iy0, ix1, iy1);
    for (std::size_t b = 0; b < boxes.size(); ++b) {
        const auto& e = boxes[b];
        const int xa = std::max(e[0], cols.lo), xb = std::min(e[2], cols.hi);
        const int ya = std::max(e[1], rows.lo), yb = std::min(e[3], rows.hi);
        if (xa >= xb || ya >= yb) continue;
        if (row_.size() < 2 * static_cast<std::size_t>(std::max(xb - xa, yb - ya)))
            row_.resize(2 * static_cast<std::size_t>(std::max(xb - xa, yb - ya)));
        if (b < 2) {
            for (int y = ya; y < yb; ++y) {
                const int64_t h = heightIn(y);
                if (h <= 0) continue;
                const uint32_t* line =
                    image.data + static_cast<std::ptrdiff_t>(rows.map[static_cast<std::size_t>(y - rows.lo)]) * image.stride;
                uint32_t* out = targetPixels_ + static_cast<std::ptrdiff_t>(y) * targetStride_;
                for (int x = xa; x < xb;) {
                    const int64_t w = widthIn(x);
                    int xNext = x + 1;
                    while (xNext < xb && widthIn(xNext) == w) ++xNext;
                    if (const unsigned mask = w > 0 ? maskOf(w, h) : 0) {
                        uint32_t* run = row_.data();
                        const int* at = cols.map.data() + (x - cols.lo);
                        for (int i = 0; i < xNext - x; ++i) run[i] = line[at[i]];
                        overFaded(out + x, run, xNext - x, mask);
                    }
                    x = xNext;
                }
            }
            continue;
        }
        for (int x = xa; x < xb; ++x) {
            const int64_t w = widthIn(x);
            if (w <= 0) continue;
            const uint32_t* in = image.data + cols.map[static_cast<std::size_t>(x - cols.lo)];
            for (int y = ya; y < yb;) {
                const int64_t h = heightIn(y);
                int yNext = y + 1;
                while (yNext < yb && heightIn(yNext) == h) ++yNext;
                if (const unsigned mask = h > 0 ? maskOf(w, h) : 0) {
                    overFadedColumn(image, in, rows.map.data() + (y - rows.lo), x, y, yNext - y, mask);
                }
                y = yNext;
            }
        }
    }
}

}  // namespace media

#include "RasterizerWork.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "PixelKernels.h"
#include "PixelMath.h"

namespace media {

bool Rasterizer::Work::compositeScaled(pixman_image_t* src, Surface* surface, const Matrix2D& m, int sx, int sy, int w, int h,
                                 bool defer, unsigned alpha8, bool flat) {
    const bool opaque = surface->opaquePixels() && alpha8 == 255;
    // A negative scale mirrors the picture along its axis.
    if (m.b != 0 || m.c != 0 || !(m.a != 0) || !(m.d != 0) || (m.a == 1 && m.d == 1)) return false;
    // The part of the region inside the sheet (outside it nothing shows), in tile pixels.
    int u0 = std::max(0, -sx), v0 = std::max(0, -sy);
    const Image& image = imageOf(src);
    int u1 = std::min(w, image.width - sx), v1 = std::min(h, image.height - sy);
    if (u0 >= u1 || v0 >= v1) return true;
    // Device pixels whose centres fall between tx + u0·a and tx + u1·a, ty + v0·d and ty + v1·d.
    double left = m.tx + u0 * m.a, right = m.tx + u1 * m.a, top = m.ty + v0 * m.d, bottom = m.ty + v1 * m.d;
    if (left > right) std::swap(left, right);
    // The next tile of a map row joins the open strip: its rows are the strip's.
    if (strip_.open && stripRow_.scaled && opaque && defer && m.ty == stripRow_.ty && m.d == stripRow_.scale &&
        sy == stripRow_.sy && v0 == stripRow_.v0 && v1 == stripRow_.v1 && image.data == strip_.key.sheet &&
        std::fabs(left) < 1e7 && std::fabs(right) < 1e7) {
        const int x0 = std::max(ceilInt(left - 0.5), target_->x0);
        const int x1 = std::min(ceilInt(right - 0.5), target_->x1);
        if (x0 >= x1) return true;
        const AxisMap& cols = axisMap(columnMaps_.data(), lastColumn_, m.tx, m.a, u0, u1, x0, x1);
        if (cols.runs.size() * 4 <= static_cast<std::size_t>(x1 - x0) || cols.runs.size() <= 2) {
            if (backdrop_) backdrop_->settleWithin(x0, strip_.key.y0, x1, strip_.key.y1);
            for (const Run& r : cols.runs) strip_.runs.push_back({r.at + x0, r.from + sx, r.length});
            return true;
        }
    }
    if (top > bottom) std::swap(top, bottom);
    if (!(std::fabs(left) < 1e7 && std::fabs(right) < 1e7 && std::fabs(top) < 1e7 && std::fabs(bottom) < 1e7)) return false;
    int x0 = std::max(ceilInt(left - 0.5), target_->x0);
    int x1 = std::min(ceilInt(right - 0.5), target_->x1);
    int y0 = std::max(ceilInt(top - 0.5), target_->y0);
    int y1 = std::min(ceilInt(bottom - 0.5), target_->y1);
    if (x0 >= x1 || y0 >= y1) return true;
    // Drawn into the frame, one colour over a box (a tint) or a picture doubled at full alpha is
    // owed to it: laid where the frame's pixels are first needed (a lazy frame owes a tint alone),
    // with what the frame owes under it.
    const bool owing = backdrop_ && backdrop_->pixels == targetPixels_ && backdrop_->stride == targetStride_;
    const int doubledFrom = activeKernels().batches && m.a == 2 && wholePixel(m.tx) ? x0 - static_cast<int>(m.tx) : -1;
    if (flat && !opaque && owing) {
        flushStrip();
        if (pending_.solid) settleFill();
        uint32_t colour = image.data[static_cast<std::ptrdiff_t>(sy + v0) * image.stride + sx + u0];
        if (alpha8 != 255) portable::fadeRow(&colour, 1, alpha8);
        if (backdrop_->takesDraws()) backdrop_->oweColour(colour, x0, y0, x1, y1);
        else backdrop_->oweTint(colour, x0, y0, x1, y1);
        return true;
    }
    // A transparent picture doubled at full alpha is blended from its doubled rows, only where
    // they hold pixels.
    const Surface::DoubledRows* copies =
        doubledFrom >= 0 && !opaque && !flat && alpha8 == 255 && surface->pixmanImage() == src ? surface->doubledRows() : nullptr;
    if (copies && owing && backdrop_->takesDraws()) {
        flushStrip();
        if (pending_.solid) settleFill();
        const AxisMap& rows = axisMap(rowMaps_.data(), lastRow_, m.ty, m.d, v0, v1, y0, y1);
        backdrop_->oweDoubled(*copies, image.data, image.stride, 2 * sx + doubledFrom, sy, rows.map.data(), x0, y0, x1, y1);
        return true;
    }
    // What the frame owes is made within the box; the pending fill waits for the strip or is made
    // below.
    if (backdrop_) backdrop_->settleWithin(x0, y0, x1, y1);
    // The tile column of each device column and the tile row of each device row; a map's tiles
    // share them along its columns and rows, so they are kept.
    if (columnMaps_.empty()) {
        columnMaps_.resize(AXIS_CACHE);
        rowMaps_.resize(AXIS_CACHE);
    }
    const AxisMap& cols = axisMap(columnMaps_.data(), lastColumn_, m.tx, m.a, u0, u1, x0, x1);
    const int fromStride = image.stride;
    const bool byRuns = alpha8 == 255 && cols.runs.size() * 4 <= static_cast<std::size_t>(x1 - x0);
    // A strip takes a map's edge tiles too, however few columns of them show.
    if (opaque && activeKernels().batches && defer && (byRuns || cols.runs.size() <= 2)) {
        if (openStrip({image.data, fromStride, m.ty, m.d, v0, v1, sy, y0, y1})) {
            const AxisMap& rows = axisMap(rowMaps_.data(), lastRow_, m.ty, m.d, v0, v1, y0, y1);
            for (int i = 0; i < y1 - y0; ++i)
                strip_.lines[static_cast<std::size_t>(i)] = sy + rows.map[static_cast<std::size_t>(i)];
            stripRow_ = {true, m.ty, m.d, sy, v0, v1};
        }
        for (const Run& r : cols.runs) strip_.runs.push_back({r.at + x0, r.from + sx, r.length});
        return true;
    }
    flushStrip();
    if (pending_.solid) settleFill();
    const AxisMap& rows = axisMap(rowMaps_.data(), lastRow_, m.ty, m.d, v0, v1, y0, y1);
    blendMapped(image, sx, sy, opaque, cols, rows, x0, y0, x1, y1, alpha8, flat, doubledFrom, copies);
    return true;
}

void Rasterizer::Work::blendMapped(const Image& image, int sx, int sy, bool opaque, const AxisMap& cols, const AxisMap& rows,
                             int x0, int y0, int x1, int y1, unsigned alpha8, bool flat, int doubledFrom,
                             const Surface::DoubledRows* copies) {
    const PixelKernels& k = activeKernels();
    const uint32_t* from = image.data + sx;
    const int fromStride = image.stride;
    uint32_t* to = targetPixels_;
    const int toStride = targetStride_;
    const int n = x1 - x0;
    const int v0 = rows.map.empty() ? 0 : rows.map[0];
    // Runs of device columns showing consecutive sheet columns (nearly the whole row when the
    // scale is close to 1) are copied or blended straight from the sheet's row.
    if (flat) {
        // One colour, masked once as each sampled pixel would be, copied or blended over every
        // row (the maps may hold their first pixel only).
        uint32_t colour = from[static_cast<std::ptrdiff_t>(sy + v0) * fromStride + cols.map[0]];
        if (alpha8 != 255) portable::fadeRow(&colour, 1, alpha8);
        for (int y = y0; y < y1; ++y) {
            uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride + x0;
            if (opaque) std::fill(out, out + n, colour);
            else overColour(out, colour, n);
        }
        return;
    }
    const bool byRuns = alpha8 == 255 && cols.runs.size() * 4 <= static_cast<std::size_t>(n);
    if (!byRuns) row_.resize(static_cast<std::size_t>(n));
    if (byRuns && opaque && k.batches) {
        // Rows of a sheet line copied run by run (sheet lines offset by sy).
        k.copyRuns(to + static_cast<std::ptrdiff_t>(y0) * toStride + x0, toStride,
                   from + static_cast<std::ptrdiff_t>(sy) * fromStride, fromStride, rows.map.data(), y1 - y0,
                   cols.runs.data(), cols.runs.size());
        return;
    }
    // Device rows showing the same sheet row gather it once.
    const bool doubled = doubledFrom >= 0;
    // Every device column showing one picture column (a line stretched along the row): each
    // row is that pixel's colour.
    const bool oneColumn = !doubled && !byRuns && n > 0 && cols.map.front() == cols.map[static_cast<std::size_t>(n - 1)];
    int gatheredV = -1;
    const uint32_t* gatheredRow = nullptr;
    // The picture columns a row shows, shownFrom…shownTo − 1: a map runs one way, so its ends.
    int shownFrom = 0, shownTo = 0;
    if (n > 0 && doubled) {
        shownFrom = doubledFrom / 2;
        shownTo = (doubledFrom + n - 1) / 2 + 1;
    } else if (n > 0) {
        shownFrom = std::min(cols.map.front(), cols.map[static_cast<std::size_t>(n - 1)]);
        shownTo = std::max(cols.map.front(), cols.map[static_cast<std::size_t>(n - 1)]) + 1;
    }
    // A transparent row enlarged sixteen times or more along its length: each picture pixel it
    // shows is masked once and blended as one colour over the device pixels showing it (its run
    // in the map).
    const bool stretched = !opaque && !doubled && !oneColumn && !byRuns && 16 * (shownTo - shownFrom) <= n;
    if (stretched) {
        equalRuns_.clear();
        const int* map = cols.map.data();
        for (int i = 0; i < n;) {
            int j = i + 1;
            while (j < n && map[j] == map[i]) ++j;
            equalRuns_.push_back({i, map[i], j - i});
            i = j;
        }
    }
    const uint32_t* spanFrom = nullptr;  // what spans_ blend from, at x0
    for (int y = y0; y < y1; ++y) {
        int v = rows.map[static_cast<std::size_t>(y - y0)];
        const uint32_t* line = from + static_cast<std::ptrdiff_t>(sy + v) * fromStride;
        uint32_t* out = to + static_cast<std::ptrdiff_t>(y) * toStride + x0;
        if (oneColumn) {
            uint32_t colour = line[cols.map[0]];
            if (alpha8 != 255) portable::fadeRow(&colour, 1, alpha8);
            if (opaque) std::fill(out, out + n, colour);
            else overColour(out, colour, n);
            continue;
        }
        if (stretched) {
            uint32_t* colours = row_.data();
            const int count = static_cast<int>(equalRuns_.size());
            if (v != gatheredV) {
                for (int k = 0; k < count; ++k) colours[k] = line[equalRuns_[static_cast<std::size_t>(k)].from];
                fadePixels(colours, count, alpha8);
                gatheredV = v;
            }
            for (int k = 0; k < count; ++k)
                overColour(out + equalRuns_[static_cast<std::size_t>(k)].at, colours[k],
                           equalRuns_[static_cast<std::size_t>(k)].length);
            continue;
        }
        if (byRuns) {
            for (const Run& r : cols.runs) {
                if (opaque) std::memcpy(out + r.at, line + r.from, static_cast<std::size_t>(r.length) * 4);
                else k.overRow(out + r.at, line + r.from, r.length);
            }
            continue;
        }
        uint32_t* gathered = opaque ? out : row_.data();
        if (v != gatheredV && copies) {
            // Device pixel k shows doubled column 2·sx + doubledFrom + k.
            spanFrom = doubledSource(*copies, image.data + static_cast<std::ptrdiff_t>(sy + v) * fromStride, sy + v,
                                     2 * sx + doubledFrom, n, spans_, row_);
            gatheredV = v;
        } else if (v != gatheredV && doubled && !opaque && alpha8 == 255 && k.batches) {
            k.gatherDoubledSpans(gathered, line, n, doubledFrom, spans_);
            spanFrom = gathered;
            gatheredV = v;
        } else if (v != gatheredV) {
            // Under alpha each sampled pixel is masked first, as the compositor masks it: a row
            // enlarged along its length masks the picture pixels it shows, once each.
            const uint32_t* shown = line;
            const bool fadeFirst = alpha8 != 255 && 2 * (shownTo - shownFrom) <= n;
            if (fadeFirst) {
                if (fadedLine_.size() < static_cast<std::size_t>(shownTo)) fadedLine_.resize(static_cast<std::size_t>(shownTo));
                std::memcpy(fadedLine_.data() + shownFrom, line + shownFrom, static_cast<std::size_t>(shownTo - shownFrom) * 4);
                fadePixels(fadedLine_.data() + shownFrom, shownTo - shownFrom, alpha8);
                shown = fadedLine_.data();
            }
            if (doubled) k.gatherDoubled(gathered, shown, n, doubledFrom);
            else
                for (int i = 0; i < n; ++i) gathered[i] = shown[cols.map[static_cast<std::size_t>(i)]];
            gatheredV = v;
            gatheredRow = gathered;
            if (!fadeFirst) fadePixels(gathered, n, alpha8);
            if (!opaque && k.batches) k.chunkSpans(gathered, n, spans_);
            spanFrom = gathered;
        } else if (opaque) {
            std::memcpy(out, gatheredRow, static_cast<std::size_t>(n) * 4);
        }
        if (opaque) continue;
        if (!k.batches) {
            k.overRow(out, gathered, n);
            continue;
        }
        blendSpans(out, spanFrom, spans_);
    }
}

const uint32_t* Rasterizer::Work::doubledSource(const Surface::DoubledRows& copies, const uint32_t* line, int row,
                                                int start, int n, std::vector<Span>& spans, std::vector<uint32_t>& gathered) {
    doubledSpans(copies, row, start, n, spans);
    if (!copies.pixels.empty()) return copies.pixels.data() + static_cast<std::ptrdiff_t>(row) * copies.width + start;
    // A large picture's stretches gathered from its own row.
    if (gathered.size() < static_cast<std::size_t>(n)) gathered.resize(static_cast<std::size_t>(n));
    const PixelKernels& k = activeKernels();
    for (const Span& sp : spans) k.gatherDoubled(gathered.data() + sp.at, line, sp.length, start + sp.at);
    return gathered.data();
}

void Rasterizer::Work::blendSpans(uint32_t* out, const uint32_t* from, const std::vector<Span>& spans) {
    // A gathered row's clear stretches leave the target as it is and its opaque ones cover it:
    // only the rest is blended.
    const PixelKernels& k = activeKernels();
    for (const Span& sp : spans) {
        if (sp.kind == Span::Copy) std::memcpy(out + sp.at, from + sp.at, static_cast<std::size_t>(sp.length) * 4);
        else k.overRow(out + sp.at, from + sp.at, sp.length);
    }
}

void Rasterizer::Work::doubledSpans(const Surface::DoubledRows& copies, int row, int start, int n, std::vector<Span>& spans) {
    spans.clear();
    const auto r = static_cast<std::size_t>(row);
    const auto* end = copies.runs.data() + copies.first[r + 1];
    const auto* at = std::partition_point(copies.runs.data() + copies.first[r], end,
                                          [start](const std::pair<int, int>& run) { return run.second <= start; });
    for (; at != end; ++at) {
        const int k0 = std::max(0, at->first - start), k1 = std::min(n, at->second - start);
        if (k0 >= n) break;
        spans.push_back({k0, k1 - k0, Span::Blend});
    }
}

}  // namespace media

/*
 * Records drawing commands and works out the area they cover. While a drawing repeats the one
 * before clear, add only steps count_ forward; at the first difference it cuts the old remainder
 * and raises revision_. Both bounds and hits go through settle, which calls growth and then feeds
 * the commands not yet covered to coverCommand. These must be replayed in order, since lines
 * depend on the pen and line width left by earlier commands. A batch naming a tile its sheet lacks
 * is noted in lacking_, so that a later change in tile count restarts the replay.
 */
#include "GraphicsList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Rasterizer.h"

namespace media {

// Commands past count_ are left from a still earlier drawing that this one cut short, so they go:
// after five kept commands and three matching adds, the next clear keeps three.
void GraphicsList::clear() {
    // What was drawn stays to be compared with what is drawn next.
    commands_.resize(count_);
    count_ = 0;
    diverged_ = false;
    uncover();
}

void GraphicsList::uncover() const {
    covered_ = 0;
    bounds_ = {};
    hasBounds_ = false;
    penX_ = penY_ = 0;
    halfLine_ = 0;
    lacking_.clear();
}

bool GraphicsList::Command::operator==(const Command& o) const {
    return op == o.op && flags == o.flags && std::equal(v, v + 7, o.v) && surface == o.surface &&
           sheet == o.sheet && data.size() == o.data.size() &&
           (data.empty() || std::memcmp(data.data(), o.data.data(), data.size() * sizeof(double)) == 0) &&
           ints == o.ints && colors == o.colors;
}

void GraphicsList::add(Command c) {
    if (!diverged_ && count_ < commands_.size() && commands_[count_] == c) {
        ++count_;
        return;
    }
    // The first difference raises the revision and drops the old commands from here on; later adds
    // in the same drawing only append.
    if (!diverged_) {
        diverged_ = true;
        ++revision_;
        commands_.resize(count_);
    }
    commands_.push_back(std::move(c));
    ++count_;
}

// Tile counts are compared with those recorded in lacks. Since uncover empties lacking_, one
// change raises growth_ once, and the next settle fills the list again if tiles are still lacking.
uint64_t GraphicsList::growth() const {
    if (lacking_.empty()) return growth_;
    for (const auto& [sheet, tiles] : lacking_)
        if (sheet->tiles.size() != tiles) {
            uncover();
            return ++growth_;
        }
    return growth_;
}

void GraphicsList::lacks(const TileSheet& sheet) const {
    if (lacking_.empty() || lacking_.back().first != &sheet) lacking_.emplace_back(&sheet, sheet.tiles.size());
}

void GraphicsList::cover(double x, double y) const {
    // A point with a NaN or infinite coordinate is left out, since it would spoil the extent for
    // good.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    double l = x - halfLine_, t = y - halfLine_, r = x + halfLine_, b = y + halfLine_;
    if (!hasBounds_) {
        bounds_ = {l, t, r - l, b - t};
        hasBounds_ = true;
        return;
    }
    double l0 = std::min(bounds_.x, l), t0 = std::min(bounds_.y, t);
    double r0 = std::max(bounds_.x + bounds_.width, r), b0 = std::max(bounds_.y + bounds_.height, b);
    bounds_ = {l0, t0, r0 - l0, b0 - t0};
}

void GraphicsList::coverRect(double x, double y, double w, double h) const {
    cover(x, y);
    cover(x + w, y + h);
}

void GraphicsList::settle() const {
    // This comes first because it may set covered_ back to 0, where the loop must then start.
    growth();
    for (; covered_ < count_; ++covered_) coverCommand(commands_[covered_]);
}

void GraphicsList::coverCommand(const Command& c) const {
    const double* v = c.v;
    switch (c.op) {
        case Op::LineStyle:
        case Op::LineBitmapStyle:
        case Op::LineGradientStyle:
            // Half of the stroke width reaches past the path on each side: thickness 4 gives 2,
            // thickness 0 gives 0.5, an absent one gives 0. The other two styles carry no
            // thickness and keep the earlier width, but at least 0.5.
            if (c.op != Op::LineStyle) halfLine_ = std::max(halfLine_, 0.5);
            else halfLine_ = (c.flags & 1) ? std::max(std::fabs(v[0]), 1.0) / 2 : 0;
            break;
        case Op::MoveTo:
            penX_ = v[0];
            penY_ = v[1];
            break;
        case Op::LineTo:
            cover(penX_, penY_);
            cover(v[0], v[1]);
            penX_ = v[0];
            penY_ = v[1];
            break;
        case Op::CurveTo:
            // The curve stays within the triangle of its start, control and end points, so
            // covering these three holds it.
            cover(penX_, penY_);
            cover(v[0], v[1]);
            cover(v[2], v[3]);
            penX_ = v[2];
            penY_ = v[3];
            break;
        case Op::Rect:
        case Op::RoundRect:
        case Op::Ellipse:
            coverRect(v[0], v[1], v[2], v[3]);
            break;
        case Op::Path: {
            // Commands: 1 move, 2 line, 3 quadratic curve, 4 wide move, 5 wide line (a pair of
            // unused values first), 6 cubic curve. Every point named lies in the bounds.
            std::size_t di = 0;
            for (int cmd : c.ints) {
                int pairs = cmd == 1 || cmd == 2 ? 1 : cmd == 3 || cmd == 4 || cmd == 5 ? 2 : cmd == 6 ? 3 : 0;
                // Data that runs out ends the path early: commands 1, 2, 3 with 6 numbers stop
                // before the curve, which would need 8 in all.
                if (di + 2 * static_cast<std::size_t>(pairs) > c.data.size()) break;
                int skip = cmd == 4 || cmd == 5 ? 1 : 0;
                bool move = cmd == 1 || cmd == 4;
                if (!move && pairs > 0) cover(penX_, penY_);
                for (int k = skip; k < pairs; ++k) cover(c.data[di + 2 * k], c.data[di + 2 * k + 1]);
                if (pairs > 0) {
                    penX_ = c.data[di + 2 * (pairs - 1)];
                    penY_ = c.data[di + 2 * (pairs - 1) + 1];
                }
                di += 2 * static_cast<std::size_t>(pairs);
            }
            break;
        }
        case Op::Tiles:
            if (c.sheet) {
                // The batch's corners, gathered first: covering its extremes covers them all.
                TileSheet::Placed t;
                std::size_t pos = 0, end = c.data.size();
                double l = INFINITY, top = INFINITY, r = -INFINITY, b = -INFINITY;
                auto corner = [&](double x, double y) {
                    if (!std::isfinite(x) || !std::isfinite(y)) return;
                    l = std::min(l, x);
                    top = std::min(top, y);
                    r = std::max(r, x);
                    b = std::max(b, y);
                };
                // Tiles by id with a 2 × 2 matrix (the engine's batches) are read straight from
                // their numbers, as place reads them.
                constexpr int BY_ID_2x2_OUT = TileSheet::TILE_RECT;
                if ((c.flags & TileSheet::TILE_TRANS_2x2) && !(c.flags & BY_ID_2x2_OUT)) {
                    const std::size_t stride = 7 + ((c.flags & TileSheet::TILE_RGB) ? 3 : 0) +
                                               ((c.flags & TileSheet::TILE_ALPHA) ? 1 : 0);
                    const double* data = c.data.data();
                    const double count = static_cast<double>(c.sheet->tiles.size());
                    for (; pos + stride <= end; pos += stride) {
                        const double* d = data + pos;
                        // Written as a negation so that a NaN id fails as well.
                        if (!(d[2] >= 0 && d[2] < count)) {
                            lacks(*c.sheet);
                            continue;
                        }
                        const TileSheet::Tile& tile = c.sheet->tiles[static_cast<std::size_t>(d[2])];
                        Matrix2D m = Matrix2D{d[3], d[4], d[5], d[6], d[0], d[1]}.after(
                            Matrix2D{1, 0, 0, 1, -tile.centerX, -tile.centerY});
                        Rect2D box = Rect2D{0, 0, tile.rect.width, tile.rect.height}.transformed(m);
                        corner(box.x, box.y);
                        corner(box.x + box.width, box.y + box.height);
                    }
                    pos = end;
                }
                while (pos < end) {
                    // The loop relies on place moving pos forward even when it places nothing.
                    if (!c.sheet->place(c.data, c.flags, pos, end, t)) {
                        lacks(*c.sheet);
                        continue;
                    }
                    Rect2D box = Rect2D{0, 0, t.source.width, t.source.height}.transformed(t.matrix);
                    corner(box.x, box.y);
                    corner(box.x + box.width, box.y + box.height);
                }
                // Still false when no finite corner was found, as l starts at infinity and r at
                // minus infinity.
                if (l <= r) {
                    cover(l, top);
                    cover(r, b);
                }
            }
            break;
        case Op::Points:
            for (std::size_t i = 0; i + 1 < c.data.size(); i += 2) {
                // A size below 1, also the -1 stored for an absent one, counts as 1. Size 6 at
                // (10, 10) covers 7 to 13 both ways, before cover adds the line width.
                double s = std::max(v[1], 1.0) / 2;
                coverRect(c.data[i] - s, c.data[i + 1] - s, 2 * s, 2 * s);
            }
            break;
        case Op::Triangles: {
            // flags holds how many of the numbers are vertex coordinates; the uvt values behind
            // them are not positions.
            std::size_t nv = static_cast<std::size_t>(c.flags);
            for (std::size_t i = 0; i + 1 < nv && i + 1 < c.data.size(); i += 2) cover(c.data[i], c.data[i + 1]);
            break;
        }
        default: break;
    }
}

bool GraphicsList::hits(double x, double y) const {
    settle();
    if (count_ == 0 || !hasBounds_) return false;
    // Stroke ends and antialiased edges can reach a little past the bounds.
    if (x < bounds_.x - 1 || y < bounds_.y - 1 || x > bounds_.x + bounds_.width + 1 || y > bounds_.y + bounds_.height + 1)
        return false;
    return Rasterizer::hitTest(*this, x, y);
}

}  // namespace media

#include "FrameDamage.h"

#include <algorithm>

namespace media {

void FrameDamage::startListing() {
    listKnown_ = true;
    drawings_.clear();
    heldSurfaces_.clear();
    heldSheets_.clear();
}

void FrameDamage::hold(const runtime::Ref<Surface>& surface) {
    if (heldSurfaces_.empty() || heldSurfaces_.back() != surface) heldSurfaces_.push_back(surface);
}

void FrameDamage::hold(const runtime::Ref<TileSheet>& sheet) {
    if (heldSheets_.empty() || heldSheets_.back() != sheet) heldSheets_.push_back(sheet);
}

void FrameDamage::endFrame(bool keep) {
    lastKnown_ = keep && listKnown_ && !drawings_.empty();
    if (lastKnown_) {
        std::swap(lastDrawings_, drawings_);
        std::swap(lastHeldSurfaces_, heldSurfaces_);
        std::swap(lastHeldSheets_, heldSheets_);
    }
    drawings_.clear();
    heldSurfaces_.clear();
    heldSheets_.clear();
}

int FrameDamage::markCells(std::vector<uint8_t>& grid, int w, const PixelBox& b) {
    if (b.empty()) return 0;
    const int cw = (w + CELL - 1) / CELL;
    int fresh = 0;
    for (int cy = b.y0 / CELL; cy <= (b.y1 - 1) / CELL; ++cy) {
        uint8_t* row = grid.data() + static_cast<std::ptrdiff_t>(cy) * cw;
        for (int cx = b.x0 / CELL; cx <= (b.x1 - 1) / CELL; ++cx) {
            fresh += row[cx] == 0;
            row[cx] = 1;
        }
    }
    return fresh;
}

int64_t FrameDamage::boxesOf(const std::vector<uint8_t>& grid, int w, int h, std::vector<PixelBox>& boxes) {
    // Each row of cells in runs; a run under one of the same columns in the row above extends
    // that box down.
    struct Run {
        int c0, c1;
        std::size_t box;
    };
    boxes.clear();
    int64_t area = 0;
    const int cw = (w + CELL - 1) / CELL, ch = (h + CELL - 1) / CELL;
    std::vector<Run> above, here;
    for (int cy = 0; cy < ch; ++cy) {
        here.clear();
        const uint8_t* row = grid.data() + static_cast<std::ptrdiff_t>(cy) * cw;
        for (int cx = 0; cx < cw;) {
            if (!row[cx]) {
                ++cx;
                continue;
            }
            const int c0 = cx;
            while (cx < cw && row[cx]) ++cx;
            const PixelBox box{c0 * CELL, cy * CELL, std::min(cx * CELL, w), std::min((cy + 1) * CELL, h)};
            std::size_t into = boxes.size();
            for (const Run& r : above)
                if (r.c0 == c0 && r.c1 == cx) into = r.box;
            if (into == boxes.size()) boxes.push_back(box);
            else boxes[into].y1 = box.y1;
            area += box.area();
            here.push_back({c0, cx, into});
        }
        std::swap(above, here);
    }
    return area;
}

void FrameDamage::pair() {
    // What shows or hides (a node, or one that drew nothing before) changes its box; so does a
    // drawing that comes in another order among the others (a figure sorted by its height on the
    // map, a splash put on top): the longest run of pairs in the same order in both lists stays,
    // so that a pixel no change reaches is drawn by the same drawings in the same order.
    for (std::size_t i = 0; i < lastDrawings_.size(); ++i) {
        const auto node = static_cast<std::size_t>(lastDrawings_[i].node);
        if (lastAt_.size() <= node) lastAt_.resize(node + 1, -1);
        lastAt_[node] = static_cast<int>(i);
    }
    changedNow_.assign(drawings_.size(), 1);
    changedLast_.assign(lastDrawings_.size(), 1);
    pairNow_.assign(drawings_.size(), -1);
    pairLast_.assign(lastDrawings_.size(), -1);
    pairs_.clear();
    for (std::size_t i = 0; i < drawings_.size(); ++i) {
        const NodeDrawing& now = drawings_[i];
        const auto node = static_cast<std::size_t>(now.node);
        const int j = node < lastAt_.size() ? lastAt_[node] : -1;
        if (j < 0 || lastDrawings_[static_cast<std::size_t>(j)].id != now.id) continue;
        pairNow_[i] = j;
        pairLast_[static_cast<std::size_t>(j)] = static_cast<int>(i);
        pairs_.push_back({static_cast<int>(i), j});
    }
    for (const NodeDrawing& last : lastDrawings_) lastAt_[static_cast<std::size_t>(last.node)] = -1;
    // The longest increasing run of last-frame places (patience sorting): tails_[k] is the pair
    // ending the best run of k + 1 so far, from_ each pair's predecessor in its run.
    tails_.clear();
    from_.assign(pairs_.size(), -1);
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
        const int j = pairs_[p].second;
        const auto k = static_cast<std::size_t>(
            std::lower_bound(tails_.begin(), tails_.end(), j,
                             [&](int t, int v) { return pairs_[static_cast<std::size_t>(t)].second < v; }) -
            tails_.begin());
        if (k > 0) from_[p] = tails_[k - 1];
        if (k == tails_.size()) tails_.push_back(static_cast<int>(p));
        else tails_[k] = static_cast<int>(p);
    }
    paired_.assign(lastDrawings_.size(), 0);  // in the run
    for (int p = tails_.empty() ? -1 : tails_.back(); p >= 0; p = from_[static_cast<std::size_t>(p)])
        paired_[static_cast<std::size_t>(pairs_[static_cast<std::size_t>(p)].second)] = 1;
    // A pair in the run that draws the same is no change; every other drawing changes its box.
    for (const auto& [i, j] : pairs_) {
        const auto a = static_cast<std::size_t>(i), b = static_cast<std::size_t>(j);
        if (!paired_[b] || !drawings_[a].same(lastDrawings_[b])) continue;
        changedNow_[a] = 0;
        changedLast_[b] = 0;
    }
}

bool FrameDamage::find(int w, int h) {
    boxes_.clear();
    area_ = 0;
    if (!lastKnown_) return false;
    cells_.assign(cellsOf(w, h), 0);
    pair();
    for (std::size_t i = 0; i < drawings_.size(); ++i)
        if (changedNow_[i]) markCells(cells_, w, drawings_[i].box);
    for (std::size_t j = 0; j < lastDrawings_.size(); ++j)
        if (changedLast_[j]) markCells(cells_, w, lastDrawings_[j].box);
    area_ = boxesOf(cells_, w, h, boxes_);
    return true;
}

bool FrameDamage::changedAllOver(int w, int h, const std::function<bool(const NodeDrawing&)>& stands) {
    // A drawing of the last frame whose node changed since (or went) differs from anything this
    // frame draws: its box is damage, a part of what find would find.
    cells_.assign(cellsOf(w, h), 0);
    for (const NodeDrawing& last : lastDrawings_)
        if (!stands(last)) markCells(cells_, w, last.box);
    // The boxes are read only after find, which makes them again.
    return boxesOf(cells_, w, h, boxes_) * LAY_SHARE > int64_t{w} * h;
}

bool FrameDamage::findBefore(int w, int node, int id) {
    // The point lies just before the node's drawing, in both lists.
    const auto at = [node, id](const std::vector<NodeDrawing>& list) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].node == node) return list[i].id == id ? static_cast<int>(i) : -1;
        return -1;
    };
    const int dNow = at(drawings_), dLast = at(lastDrawings_);
    if (dNow < 0 || dLast < 0) return false;
    before_.assign(cells_.size(), 0);
    // A change on either side of the point, or a pair across it, marks both its boxes.
    for (std::size_t i = 0; i < drawings_.size(); ++i) {
        const int j = pairNow_[i];
        const bool before = static_cast<int>(i) < dNow;
        if (!(changedNow_[i] && before) && !(j >= 0 && (j < dLast) != before)) continue;
        markCells(before_, w, drawings_[i].box);
        if (j >= 0) markCells(before_, w, lastDrawings_[static_cast<std::size_t>(j)].box);
    }
    for (std::size_t j = 0; j < lastDrawings_.size(); ++j) {
        if (!changedLast_[j] || static_cast<int>(j) >= dLast) continue;
        markCells(before_, w, lastDrawings_[j].box);
        if (pairLast_[j] >= 0) markCells(before_, w, drawings_[static_cast<std::size_t>(pairLast_[j])].box);
    }
    return true;
}

int FrameDamage::chooseSecond(int w, int h) {
    // A frame drawn from a point costs about the cells changed before it twice (the first copy
    // put back there and drawn over up to the point), the second copy laid whole and all drawn
    // after the point; from the kept point, the copy and all drawn after that. The point must
    // save an eighth, its cells cover a quarter of the frame at most (to leave room for those of
    // the frames between).
    const int64_t frame = int64_t{w} * h;
    int64_t after = 0;
    for (const NodeDrawing& d : drawings_) after += d.box.area();
    const int64_t whole = frame + after;
    std::vector<uint8_t>& grid = before_;  // free: a frame that takes a copy draws from none
    grid.assign(cells_.size(), 0);
    int64_t marked = 0;
    const auto add = [&](const PixelBox& b) { marked += int64_t{markCells(grid, w, b)} * CELL * CELL; };
    int best = -1;
    int64_t bestCost = whole - whole / 8;
    for (std::size_t i = 0; i < drawings_.size(); ++i) {
        const int64_t cost = 2 * marked + frame + after;
        if (i > 0 && marked * 4 <= frame && cost < bestCost) {
            best = static_cast<int>(i);
            bestCost = cost;
        }
        after -= drawings_[i].box.area();
        if (!changedNow_[i]) continue;
        add(drawings_[i].box);
        if (pairNow_[i] >= 0) add(lastDrawings_[static_cast<std::size_t>(pairNow_[i])].box);
    }
    return best;
}

}  // namespace media

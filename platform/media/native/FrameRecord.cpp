/*
 * Appends a stamp for each node, picture and sheet a frame reads, and later compares the stamps
 * from the front until one no longer matches. A mark stores how many reads came before it, so it
 * still stands while that number does not exceed the count of unchanged reads. Marks also carry a
 * path of child positions, by which two points can be put in drawing order.
 */
#include "FrameRecord.h"

#include <algorithm>

namespace media {

void FrameRecord::clear() {
    reads_.clear();
    marks_.clear();
    area_ = 0;
}

// Keeps the points 0 to ordinal, so ordinal 2 leaves three. The area is read after the cut, which
// still works when mark refers to marks_[ordinal], as that element stays.
void FrameRecord::resumeAt(const Mark& mark, std::size_t ordinal) {
    reads_.resize(mark.reads);
    marks_.resize(ordinal + 1);
    area_ = mark.area;
}

void FrameRecord::noteNode(const NodeStore& store, int index) {
    const NodeStore::Node& n = store.at(index);
    reads_.push_back({index, n.id, n.version, n.graphics.revision(), n.graphics.commands().size(), {}, {}});
}

void FrameRecord::note(const NodeStore& store, int index) {
    noteNode(store, index);
    const NodeStore::Node& n = store.at(index);
    for (const GraphicsList::Command& c : n.graphics.commands()) {
        if (c.surface) noteSurface(c.surface);
        if (c.sheet) {
            // A sheet's tile count is stored in version; its surface gets a read of its own, since
            // either can change alone.
            reads_.push_back({-1, 0, c.sheet->tiles.size(), 0, 0, {}, c.sheet});
            noteSurface(c.sheet->surface);
        }
    }
}

void FrameRecord::noteSurface(const runtime::Ref<Surface>& surface) {
    if (!surface) return;
    // A batch of bitmaps from one picture reads it once.
    if (!reads_.empty() && reads_.back().surface == surface && reads_.back().version == surface->version()) return;
    reads_.push_back({-1, 0, surface->version(), 0, 0, surface, {}});
}

void FrameRecord::noteSubtree(const NodeStore& store, int index) {
    noteNode(store, index);
    const NodeStore::Node& n = store.at(index);
    for (int c : n.children)
        if (store.valid(c)) noteSubtree(store, c);
}

void FrameRecord::noteArea(const Rect2D& local, const Matrix2D& m, int w, int h) {
    if (local.empty()) return;
    Rect2D r = local.transformed(m);
    double dw = std::min(r.x + r.width, static_cast<double>(w)) - std::max(r.x, 0.0);
    double dh = std::min(r.y + r.height, static_cast<double>(h)) - std::max(r.y, 0.0);
    // Both sides must be positive, as two negative ones would multiply to a positive area. A box
    // from x = -10, 30 wide, counts 20 across.
    if (dw > 0 && dh > 0) area_ += dw * dh;
}

FrameRecord::Mark FrameRecord::markHere(int level) const {
    Mark mark;
    mark.reads = reads_.size();
    mark.area = area_;
    mark.depth = level + 1;
    for (int l = 0; l <= level; ++l) mark.path[static_cast<std::size_t>(l)] = path_[static_cast<std::size_t>(l)];
    return mark;
}

bool FrameRecord::nodeStands(const NodeStore& store, int node, int id, uint64_t version, uint64_t drawing,
                             std::size_t commands) {
    if (!store.valid(node)) return false;
    const NodeStore::Node& n = store.at(node);
    return n.id == id && n.version == version && n.graphics.revision() == drawing && n.graphics.commands().size() == commands;
}

// Stops at the first read that fails, even if later ones match, because a point needs all reads
// before it: with the third of five changed, the result is 2.
std::size_t FrameRecord::unchangedReads(const NodeStore& store) const {
    std::size_t i = 0;
    for (; i < reads_.size(); ++i) {
        const Read& r = reads_[i];
        if (r.node >= 0) {
            if (!nodeStands(store, r.node, r.id, r.version, r.drawing, r.commands)) break;
        } else if (r.surface) {
            if (r.surface->version() != r.version) break;
        } else if (r.sheet && r.sheet->tiles.size() != r.version) {
            break;
        }
    }
    return i;
}

// Compares child positions level by level. Paths (2) and (2, 0) agree on the level they share, so
// the shallower comes first; equal points give false.
bool FrameRecord::before(const Mark& a, const Mark& b) {
    for (int l = 0; l < std::min(a.depth, b.depth); ++l) {
        const int x = a.path[static_cast<std::size_t>(l)].second, y = b.path[static_cast<std::size_t>(l)].second;
        if (x != y) return x < y;
    }
    // A node's own drawing comes before its children's.
    return a.depth < b.depth;
}

bool FrameRecord::pathTo(const NodeStore& store, int stage, int node, Mark& mark) {
    if (!store.valid(node)) return false;
    Path up{};
    int depth = 0;
    // Climbs from node to stage, so up is filled deepest level first and is turned round below.
    // For the stage itself depth stays 0 and there is no path.
    for (int c = node; c != stage;) {
        const int p = store.at(c).parent;
        if (!store.valid(p) || depth == LEVELS) return false;
        const std::vector<int>& children = store.at(p).children;
        const auto it = std::find(children.begin(), children.end(), c);
        if (it == children.end()) return false;
        up[static_cast<std::size_t>(depth++)] = {p, static_cast<int>(it - children.begin())};
        c = p;
    }
    if (depth == 0) return false;
    mark = {};
    mark.depth = depth;
    for (int l = 0; l < depth; ++l) mark.path[static_cast<std::size_t>(l)] = up[static_cast<std::size_t>(depth - 1 - l)];
    return true;
}

}  // namespace media

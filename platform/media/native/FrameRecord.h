#pragma once
// What a frame's drawing read, in the order drawn, and the points between children where a copy
// of the frame may be kept: stamps only (indices, ids, versions, counts), never pixels. A later
// frame finds how many of these reads still hold, and so which points still stand.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "Matrix2D.h"
#include "NodeStore.h"
#include "Rect2D.h"
#include "Surface.h"
#include "TileSheet.h"

namespace media {

class FrameRecord {
public:
    // Something read: a node as it stood (index, id, version and its drawing's revision and
    // length), a picture's version, or a tile sheet's tile count.
    struct Read {
        int node = -1;
        int id = 0;
        uint64_t version = 0;
        uint64_t drawing = 0;
        std::size_t commands = 0;
        runtime::Ref<Surface> surface;
        runtime::Ref<TileSheet> sheet;
    };
    // Levels of the tree between whose children a frame may be kept, from the stage's down: the
    // points that pay lie high in the tree (the map and its layers), and a path stays a few dozen
    // bytes.
    static constexpr int LEVELS = 8;
    using Path = std::array<std::pair<int, int>, LEVELS>;
    // A point of the drawing order between two children: the reads before it, the device area
    // drawn before it (an estimate of its cost, in pixels), and the path to it: each level's
    // node and the child drawn next there.
    struct Mark {
        std::size_t reads = 0;
        double area = 0;
        int depth = 0;
        Path path{};
    };

    // A frame drawn from its start.
    void clear();
    // A frame resuming at the ordinal-th point, mark: its reads and points start as those before.
    void resumeAt(const Mark& mark, std::size_t ordinal);

    // The node as it stands.
    void noteNode(const NodeStore& store, int index);
    // The node and the pictures and sheets its drawing reads.
    void note(const NodeStore& store, int index);
    // The node and all below it, shown or not (a background's box is its subtree's bounds).
    void noteSubtree(const NodeStore& store, int index);
    void noteSurface(const runtime::Ref<Surface>& surface);
    // Adds the device area local covers through m, within a w × h frame.
    void noteArea(const Rect2D& local, const Matrix2D& m, int w, int h);
    double area() const { return area_; }

    // The child drawn next at level of the node being drawn there.
    void enter(int level, int node, int child) { path_[static_cast<std::size_t>(level)] = {node, child}; }
    const std::pair<int, int>& at(int level) const { return path_[static_cast<std::size_t>(level)]; }
    // The point the drawing stands at, level deep.
    Mark markHere(int level) const;
    void addMark(const Mark& mark) { marks_.push_back(mark); }

    const std::vector<Read>& reads() const { return reads_; }
    const std::vector<Mark>& marks() const { return marks_; }
    // How many of the reads still hold, from the first.
    std::size_t unchangedReads(const NodeStore& store) const;
    // Whether node is as it was read or listed: the same id, version and drawing.
    static bool nodeStands(const NodeStore& store, int node, int id, uint64_t version, uint64_t drawing,
                           std::size_t commands);
    // Whether point a comes before point b in the drawing order.
    static bool before(const Mark& a, const Mark& b);
    // The path of points down to node from stage, drawn just after the point; false when it lies
    // deeper than LEVELS.
    static bool pathTo(const NodeStore& store, int stage, int node, Mark& mark);

private:
    std::vector<Read> reads_;
    std::vector<Mark> marks_;
    Path path_{};
    double area_ = 0;
};

}  // namespace media

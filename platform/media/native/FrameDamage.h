#pragma once
// Where a frame laid over the last differs from it: the drawings each frame listed after the kept
// point, paired by node, and the grid cells holding every drawing that changed, showed, hid or
// came in another order. Knows no tree: it compares lists of drawings.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "NodeDrawing.h"
#include "PixelBox.h"
#include "Surface.h"
#include "TileSheet.h"

namespace media {

class FrameDamage {
public:
    // Damage is drawn again in cells this size: a sprite's step marks one to four, and a grid of
    // a 4K frame stays a few thousand bytes.
    static constexpr int CELL = 64;
    // A frame is laid over the last, or drawn again in boxes, while what it draws again is at most
    // one LAY_SHARE-th of it (past that, passes over the boxes cost more than one over the frame).
    static constexpr int LAY_SHARE = 2;

    // This frame's listing starts (empty, known).
    void startListing();
    // A drawing not followed (a clip cairo alone holds): this frame's list is not known.
    void listUnknown() { listKnown_ = false; }
    bool listKnown() const { return listKnown_; }
    void add(const NodeDrawing& d) { drawings_.push_back(d); }
    // The pictures and sheets the drawings name, held so that none is given back and its address
    // taken by another while a list names it.
    void hold(const runtime::Ref<Surface>& surface);
    void hold(const runtime::Ref<TileSheet>& sheet);
    // The frame ends: its list, when known and kept (its draws all had boxes), is the last frame's.
    void endFrame(bool keep);
    bool lastKnown() const { return lastKnown_; }
    const std::vector<NodeDrawing>& drawings() const { return drawings_; }
    const std::vector<NodeDrawing>& lastDrawings() const { return lastDrawings_; }

    // The boxes (on a grid of CELL pixels, w × h) that hold, in either frame, every drawing that
    // differs; false when the last frame's drawings are not known.
    bool find(int w, int h);
    const std::vector<PixelBox>& boxes() const { return boxes_; }
    int64_t area() const { return area_; }
    // Whether the last frame's drawings whose nodes no longer stand cover more than a LAY_SHARE-th
    // of the frame: drawn whole, whatever else changed.
    bool changedAllOver(int w, int h, const std::function<bool(const NodeDrawing&)>& stands);
    // After find: the cells where this frame differs from the last before the drawing of node
    // (id), into cellsBefore(); false when either list lacks it.
    bool findBefore(int w, int node, int id);
    const std::vector<uint8_t>& cellsBefore() const { return before_; }
    std::size_t cellCount() const { return cells_.size(); }
    // After find: the drawing of this frame before which a second copy costs least (twice the
    // cells changed before it, the copy laid whole and all drawn after); -1 when none saves an
    // eighth of the frame drawn from the kept copy.
    int chooseSecond(int w, int h);

    // Marks b's cells on grid (a frame w pixels wide); returns how many were not marked before.
    static int markCells(std::vector<uint8_t>& grid, int w, const PixelBox& b);
    // The marked cells of grid as boxes (runs of a row, extended down while a run below matches);
    // returns their area.
    static int64_t boxesOf(const std::vector<uint8_t>& grid, int w, int h, std::vector<PixelBox>& boxes);
    static std::size_t cellsOf(int w, int h) {
        return static_cast<std::size_t>((w + CELL - 1) / CELL) * static_cast<std::size_t>((h + CELL - 1) / CELL);
    }

private:
    // Pairs the two lists by node and keeps the longest run in the same order in both.
    void pair();

    bool listKnown_ = false, lastKnown_ = false;
    std::vector<NodeDrawing> drawings_, lastDrawings_;
    std::vector<runtime::Ref<Surface>> heldSurfaces_, lastHeldSurfaces_;
    std::vector<runtime::Ref<TileSheet>> heldSheets_, lastHeldSheets_;
    std::vector<uint8_t> cells_, before_;
    std::vector<PixelBox> boxes_;
    int64_t area_ = 0;
    std::vector<int> lastAt_;  // by node index: its drawing in lastDrawings_, or -1
    std::vector<uint8_t> paired_;
    std::vector<std::pair<int, int>> pairs_;  // (this frame's drawing, the last frame's)
    std::vector<int> tails_, from_;
    // Each drawing's change from the last frame (this frame's and the last's), and its pair in the
    // other list, or -1.
    std::vector<uint8_t> changedNow_, changedLast_;
    std::vector<int> pairNow_, pairLast_;
};

}  // namespace media

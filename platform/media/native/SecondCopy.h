#pragma once
// A second copy, for frames whose drawings change all over after a later point (the rain's
// picture turning over the map) while few change before it: the last frame as it stood at the
// point just before one node drew, but for the grid cells marked stale (where the frames since
// differ before the point). Such a frame draws the stale cells up to the point over the kept copy
// and takes them in, then lays this copy whole and draws only what follows the point.
#include <cstdint>
#include <utility>
#include <vector>

#include "FrameDamage.h"
#include "FrameRecord.h"
#include "NodeStore.h"
#include "PixelBox.h"
#include "Rasterizer.h"

namespace media {

class SecondCopy {
public:
    enum class Plan { Off, Take, Resume };
    // Only a frame larger than the caches gains: what a second copy saves is passes over the frame
    // in memory.
    static bool pays(int w, int h) { return int64_t{w} * h >= Rasterizer::Backdrop::LAZY_PIXELS; }
    // A copy taken and never drawn from holds off the next for this many frames (a second of
    // play): taking one costs a pass over the frame.
    static constexpr int BACKOFF = 60;

    // A w × h frame that may take a copy takes its memory now, with the frame's own, rather than
    // page by page in whichever later frame first takes the copy whole; one that may not gives
    // it back.
    void fit(int w, int h, bool mayTake);
    // Plans the next frame from its damage (found: known), few: it changed little.
    void plan(FrameDamage& damage, const NodeStore& store, int stage, int w, int h, bool known, bool few);
    // This frame takes the plan (when allowed, else none): the copy held is spent.
    Plan begin(bool allowed);

    // The point: just before the node's drawing.
    const FrameRecord::Mark& mark() const { return mark_; }
    // Whether node lies on the path down to the point.
    bool onPath(int index) const {
        for (int l = 0; l < mark_.depth; ++l)
            if (mark_.path[static_cast<std::size_t>(l)].first == index) return true;
        return false;
    }
    // Whether the walk at level, drawing the child here, stands at the point.
    bool atPoint(int level, const std::pair<int, int>& here) const {
        return level + 1 == mark_.depth && mark_.path[static_cast<std::size_t>(level)] == here;
    }
    // Takes box of the w × h frame in pixels (rows of stride).
    void take(const uint32_t* pixels, int w, int h, int stride, const PixelBox& box);
    const uint32_t* pixels() const { return copy_.data(); }
    // The cells stale in the copy or changed before its point this frame, as boxes.
    const std::vector<PixelBox>& staleBoxes() const { return staleBoxes_; }

    // The frame drew from the copy: its stale cells were taken in.
    void drawnFrom();
    // The frame was drawn in boxes: the copy stands but for the cells changed before its point.
    void patched(const FrameDamage& damage);
    // The frame took the copy whole (cells: the damage grid's size).
    void taken(std::size_t cells, int w, int h);
    // Holds off the next copy after one never drawn from.
    void endFrame();
    uint64_t frames() const { return frames_; }

private:
    // The point before the drawing chosen by damage, with its path; false when none pays.
    bool choose(FrameDamage& damage, const NodeStore& store, int stage, int w, int h);

    std::vector<uint32_t> copy_;
    std::vector<uint8_t> stale_, staleCells_;  // staleCells_: stale_ and the cells changed before joined
    std::vector<PixelBox> staleBoxes_;
    bool has_ = false;
    bool known_ = false;  // the damage holds this frame's changes before the point
    bool held_ = false;   // this frame began with the copy held and known
    int node_ = -1, id_ = 0, w_ = 0, h_ = 0;
    FrameRecord::Mark mark_;  // the path down to the point in this frame
    Plan plan_ = Plan::Off;
    bool unused_ = false;
    int backoff_ = 0;
    uint64_t frames_ = 0;
};

}  // namespace media

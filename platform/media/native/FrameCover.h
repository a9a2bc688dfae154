#pragma once
// Nothing drawn before an opaque rectangle over the whole frame shows (a cover faded in): the
// last nodes drawn so, and which of them now stands so, last in the drawing order. The walk goes
// by what comes before it as ever (its reads, points and boxes) but draws none of it.
#include <cstddef>
#include <utility>
#include <vector>

#include "FrameRecord.h"
#include "Matrix2D.h"
#include "NodeStore.h"

namespace media {

class FrameCover {
public:
    // Covers followed: a fade's cover and a screen's backdrop, with room for a few more; each is
    // worked out down its path every frame.
    static constexpr std::size_t MAX_COVERS = 4;

    // Whether the node's drawing is one rectangle of opaque colour or of an opaque picture drawn
    // pixel for pixel (unsmoothed, unmoved) that holds every pixel of a w × h frame whole, through
    // content; at full alpha it hides all drawn before it.
    static bool covers(const NodeStore::Node& n, const Matrix2D& content, int w, int h);
    // The node (index, id) was drawn as such a rectangle.
    void note(int index, int id);
    // Of the covers noted, the last in the drawing order that now stands so at full alpha
    // (visible, unmasked, unclipped, blended normally all the way down from stage drawn at scale),
    // when it lies after from (the kept point the walk starts at, if any).
    bool find(const NodeStore& store, int stage, double scale, int w, int h, const FrameRecord::Mark* from);
    // The cover find found (-1: none).
    int node() const { return node_; }

private:
    std::vector<std::pair<int, int>> covers_;
    int node_ = -1;
};

}  // namespace media

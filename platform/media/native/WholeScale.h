#pragma once
// The scale decision: a stage whose content is all enlarged by one whole factor from its grid (the
// game's own pixels doubled or more) is drawn at the output's size over that factor and enlarged
// whole, rather than drawn at the output's size.
#include <cstdint>
#include <utility>
#include <vector>

#include "NodeStore.h"

namespace media {

class WholeScale {
public:
    // The factor s the frame of stage for a w × h output is drawn smaller by (drawn at 1/s and
    // enlarged s times), or 1 when it is drawn at the output's size.
    static double of(const NodeStore& store, int stage, int w, int h);
    // The frame (w × h, stride in pixels) enlarged by scale as the renderer's copy enlarges it,
    // into shown; its size.
    static std::pair<int, int> enlarge(const uint32_t* pixels, int w, int h, int stride, double scale,
                                       std::vector<uint32_t>& shown);

private:
    // The factor s ≥ 2 every shown child of parent is enlarged by, from a place on the grid of s:
    // a child at scale 1 at the origin that draws nothing itself is looked through. 0 when there
    // is no child to look at; 1 when they differ or one is not so.
    static double enlargedBy(const NodeStore& store, int parent, int depth);
};

}  // namespace media

#pragma once
// How the walk puts a node's matrix on whole pixels: shared by the walk and by those that work out
// where a node will be drawn before the walk (the cover).
#include "Matrix2D.h"
#include "Rect2D.h"

namespace media {

class PixelSnapping {
public:
    // A node's pixel snapping mode that puts its box on whole pixels.
    static constexpr int ALWAYS = 2;
    // The content matrix of a node that always snaps to pixels: unrotated, its box's edges move to
    // the nearest pixel edges of the target, each edge rounded from where it falls alone, so boxes
    // that meet in the tree meet on the same pixel at any scale and no pixel is shared between
    // them. False when the box shrinks to no pixel. Rounding leans up by far less than a pixel
    // so that one edge reached by two sums that differ in their last bits rounds one way.
    static bool snap(Matrix2D& m, const Rect2D& box);
    // A frame drawn smaller by a fraction leaves the game's own whole scales and places a few last
    // bits off their whole numbers; they are put back, so those draws stay the plain copies they are.
    static void settleOnWhole(Matrix2D& m);
};

}  // namespace media

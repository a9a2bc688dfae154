#pragma once
// The rasteriser's targets as the walk makes them: a whole image, narrowed by each box clip.
#include "Matrix2D.h"
#include "Rasterizer.h"
#include "Rect2D.h"

namespace media {

class DrawTarget {
public:
    // A target over the whole of image (w × h), clipped to clip when given.
    static Rasterizer::Target of(pixman_image_t* image, int w, int h, const Rect2D* clip);
    // Narrows target to the rectangle r (a clip cairo is given through m) when that is a
    // pixel-aligned box in device space; otherwise marks the clip as not a box.
    static void clip(Rasterizer::Target& target, const Matrix2D& m, const Rect2D& r);
};

}  // namespace media

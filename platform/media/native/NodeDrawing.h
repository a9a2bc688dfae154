#pragma once
// What a node drew after the kept point: all that decides its pixels, and the box they lie in.
// The same in two frames over the same copy, the node drew the same pixels there.
#include <cstddef>
#include <cstdint>

#include "ColorTransform8.h"
#include "Matrix2D.h"
#include "PixelBox.h"
#include "Rasterizer.h"
#include "Rect2D.h"

namespace media {

struct NodeDrawing {
    int node = -1, id = 0;
    uint64_t version = 0, drawing = 0, pictures = 0;
    std::size_t commands = 0;
    Matrix2D at, backgroundAt;
    Rect2D background;
    ColorTransform8 ct;
    int blend = 0;
    Rasterizer::Target clip;  // its image and backdrop left out
    PixelBox box;
    bool same(const NodeDrawing& o) const;
};

}  // namespace media

#pragma once
// Game constants: map, tile and item sizes, a zero point and a do-nothing callback.
#include "framework/geom/Point.h"

namespace game {

class C {
public:
    static constexpr int ITEM_SIZE = 48;
    static constexpr int MAP_SIZE = 32;
    static constexpr int TILE_SIZE = 32;
    // A new point (0, 0) at each call, so no holder can move another's.
    static runtime::Ref<framework::Point> POINT_0() { return runtime::make<framework::Point>(0, 0); }

    static void NULL_FUNC() {}
};

}  // namespace game

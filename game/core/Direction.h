#pragma once
// The four directions of a step on the map, as the exploration state and the battle count them.

namespace game {

class Direction {
public:
    static constexpr int UP = 0;
    static constexpr int DOWN = 1;
    static constexpr int LEFT = 2;
    static constexpr int RIGHT = 3;
};

}  // namespace game

#pragma once
// The in-game menu's largest size: it fills the game area up to 960 x 540, centred.

namespace game {

class MenuSize {
public:
    static constexpr int MAX_WIDTH = 960;
    static constexpr int MAX_HEIGHT = 540;
};

}  // namespace game

#pragma once
// The product's names, version and main frame: what the back end is told at start-up and what
// the game's own texts name.

namespace game {

class AppInfo {
public:
    static constexpr const char* COMPANY = "quorvane";
    static constexpr const char* FILE = "Glintvault 2";
    static constexpr const char* PACKAGE = "com.quorvane.glintvault2";
    static constexpr const char* RELEASE = "1.0";
    static constexpr const char* TITLE = "Glintvault 2";
    static constexpr int WIDTH = 960;
    static constexpr int HEIGHT = 540;
    static constexpr double FRAME_RATE = 60.0;
    static constexpr int COLOR = 0xFFFFFF;
};

}  // namespace game

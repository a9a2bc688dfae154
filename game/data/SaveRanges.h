#pragma once
// The ranges of what the saves hold, applied once after each reader: a value that a hand-edited
// or damaged entry puts out of range is brought to the nearest value the game can play with.
#include "platform/runtime/Value.h"

namespace game {

class SaveRanges {
public:
    static constexpr int LAST_FLOOR = 100;
    static constexpr int NUM_HERO_TYPES = 4;
    static constexpr int LAST_GAME_MODE = 1;

    // The settings and the four slot summaries in GameData and Audio.
    static void settings();
    // One hero and run in GameData, and the floor counters of its entry (obj) that the floor
    // builder reads later.
    static void slot(const runtime::Value& obj);
};

}  // namespace game

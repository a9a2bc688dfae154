#pragma once
// The ranges of what the saves hold, applied once after each reader: a value that a hand-edited
// or damaged entry puts out of range is brought to the nearest value the game can play with. A
// save the game wrote is in range and loads unchanged.
#include "platform/runtime/Value.h"

namespace game {

class SaveRanges {
public:
    static constexpr int LAST_FLOOR = 100;
    static constexpr int NUM_HERO_TYPES = 4;
    static constexpr int LAST_GAME_MODE = 1;
    // The most a count that play raises one step at a time (level, new games plus, gems found,
    // runs) may bring from a save: more than a billion steps stay before the 32-bit range ends,
    // far more than any play takes, so no later step overflows.
    static constexpr int MAX_COUNT = 1'000'000'000;

    // The settings and the four slot summaries in GameData and Audio.
    static void settings();
    // The hero in GameData, each figure within what the first-play base, the equipment worn, the
    // skill tree, the gems and the level can make of it. Also applied when a death restores the
    // run's snapshot, which a save brings back as well.
    static void hero();
    // One hero and run in GameData (hero() included), and the floor counters of its entry (obj)
    // that the floor builder reads later.
    static void slot(const runtime::Value& obj);
};

}  // namespace game

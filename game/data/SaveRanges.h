#pragma once
// The ranges of what the saves hold, applied once after each reader: a value that a hand-edited
// or damaged entry puts out of range is brought to the nearest value the game can play with. A
// save the game wrote is in range and loads unchanged.
#include "Item.h"
#include "platform/runtime/Value.h"

namespace game {

class SaveRanges {
public:
    static constexpr int LAST_FLOOR = 100;
    static constexpr int NUM_HERO_TYPES = 4;
    static constexpr int LAST_GAME_MODE = 1;
    // The most a count that play raises one step at a time (level, new games plus, gems found,
    // runs) may bring from a save, far more than any play takes. Play stops raising a count there
    // (GameData::countUp), so what the game writes loads unchanged and no step overflows.
    static constexpr int MAX_COUNT = 1'000'000'000;
    // The start floors the choose-floor window offers, one a shop floor: 0, 10 ... 120.
    static constexpr int NUM_START_FLOORS = 13;

    // The settings and the four slot summaries in GameData and Audio.
    static void settings();
    // The hero in GameData and what the run's snapshot restores with him: equipment only in the
    // places that take it, stacks of at least one, each skill node once, the unlocked start
    // floors; the totals worked out again from the first-play base, the equipment worn, the
    // unlocked nodes, the gems and the level. Also applied when a death restores the run's
    // snapshot, which a save brings back as well.
    static void hero();
    // One hero and run in GameData (hero() included), and the floor counters of its entry (obj)
    // that the floor builder reads later.
    static void slot(const runtime::Value& obj);
    // One item read from a save-item record: enchantments of the known kinds only, as many and
    // each as strong as the tables and crafting can make them; a crafted potion's duration and
    // pictures those crafting gives, and no price below 0. Its amount is its list's to judge.
    static void item(Item& item);
    // The most one enchantment of that kind can hold: what an item of the tables starts with, or
    // two crafted properties of that kind at the most potion efficiency, summed (a potion's two
    // alike properties merge when it is drunk). 0 for a kind outside the 27.
    static int mostEnchantment(const runtime::String& type);
};

}  // namespace game

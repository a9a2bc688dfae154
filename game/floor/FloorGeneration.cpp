#include "FloorGeneration.h"

#include "FloorRandom.h"
#include "MapData.h"
#include "game/data/GameData.h"

namespace game {

double FloorGeneration::random() { return FloorRandom::next(); }

bool FloorGeneration::switchSet(int index) {
    const auto& s = GameData::gameSwitches;
    return index >= 0 && index < static_cast<int>(s.size()) && s[index];
}

void FloorGeneration::countDraw(int& draws) {
    if (++draws > MapData::MAX_DRAWS) throw CannotPlace{};
}

bool FloorGeneration::holdsWings() {
    for (const auto& item : GameData::items)
        if (item && item->data && item->data->id == 0) return true;
    return false;
}

}  // namespace game

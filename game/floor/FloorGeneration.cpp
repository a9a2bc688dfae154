/*
 * Limits repeated random draws and finds the wings, item id 0, among the hero's items.
 */
#include "FloorGeneration.h"

#include "MapData.h"
#include "game/data/GameData.h"

namespace game {

void FloorGeneration::countDraw(int& draws) {
    // Exactly MAX_DRAWS calls pass; the next throws.
    if (++draws > MapData::MAX_DRAWS) throw CannotPlace{};
}

bool FloorGeneration::holdsWings() {
    for (const auto& item : GameData::items)
        if (item && item->data && item->data->id == 0) return true;
    return false;
}

}  // namespace game

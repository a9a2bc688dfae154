#pragma once
// The rooms of the special floors and the secret room of a floor being generated: the boss room,
// the shop, the sorcerer's and the demon's rooms, and the hidden room with its tunnel, its
// decorations and its treasure. It builds into the MapData that owns it.
#include "MapData.h"

namespace game {

class SpecialFloors {
public:
    explicit SpecialFloors(MapData& map) : map(map) {}

    void finishBossRoom();
    runtime::Ref<TileObject> determineBossTreasure(Tile* tile);
    void placeShop();
    void createSorcerorRoom();
    void createDemonRoom();
    void createEmptyDemonRoom();
    // A 32 x 48 bookshelf picture with random ornaments and books.
    runtime::Ref<framework::BitmapData> createBookshelf();
    void createSecretRoom();
    void addItemsToSecretRoom();
    // The secret room's decorations and the story triggers, also restored from a save.
    runtime::Ref<TileObject> makeDesk(Tile* tile);
    runtime::Ref<TileObject> makeBookshelf(Tile* tile);
    // The story trigger of that type (sorcerer 1 to 4, demon) bound to the exploration state.
    runtime::Ref<TileObject> makeTrigger(Tile* tile, int type);

private:
    MapData& map;
};

}  // namespace game

/*
 * Works out how many whole tiles a tileset picture holds, which bounds the ids a map may use.
 */
#include "TiledTileset.h"

#include "game/core/C.h"

namespace game {

TiledTileset::TiledTileset(std::string name, int firstID, runtime::Ref<framework::BitmapData> image)
    : name(std::move(name)), bmd(std::move(image)), firstID(firstID) {
    // Integer division drops a partial column: 100 pixels at 32 per tile give 3.
    if (bmd) numTilesInRow = bmd->get_width() / C::TILE_SIZE;
}

int TiledTileset::tileCount() const { return bmd ? numTilesInRow * (bmd->get_height() / C::TILE_SIZE) : 0; }

}  // namespace game

/*
 * Sets up stairs as a walkable object and, once a tileset is at hand, copies their picture from
 * it.
 */
#include "Stairs.h"

#include "framework/geom/Rectangle.h"
#include "game/core/C.h"

namespace game {

RUNTIME_DEFINE_CLASS(Stairs, "Stairs", TileObject, (auto& b) {})

Stairs::Stairs(Tile* tile) : TileObject(tile) {
    nonBlocking = false;
    walkable = true;
    objType = TYPE_STAIRS;
}

void Stairs::drawImage(const runtime::Ref<framework::BitmapData>& tileset) {
    auto picture = runtime::make<framework::BitmapData>(C::TILE_SIZE, C::TILE_SIZE, true, 0);
    set_bmd(picture);
    // Without a tileset the stairs keep a transparent picture of one cell.
    if (!tileset) return;
    // With 32-pixel cells the source starts at y = 224.
    picture->copyPixels(tileset, runtime::make<framework::Rectangle>(0, 7 * C::TILE_SIZE, C::TILE_SIZE, C::TILE_SIZE),
                        C::POINT_0(), nullptr, nullptr, true);
}

}  // namespace game

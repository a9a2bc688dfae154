/*
 * Places an object at its cell's pixel position and runs its activation function.
 */
#include "TileObject.h"

#include "Tile.h"
#include "game/core/C.h"

namespace game {

RUNTIME_DEFINE_CLASS(TileObject, "TileObject", BitmapSprite, (auto& b) {})

TileObject::TileObject(Tile* tile, bool exists) : exists(exists), tile(tile) {
    // A null tile leaves the position untouched.
    if (tile) {
        set_x(tile->lev_x * C::TILE_SIZE);
        set_y(tile->lev_y * C::TILE_SIZE);
    }
}

void TileObject::activate() {
    if (oneTimeActivation) activated = true;
    // For a one-time object the function already sees activated as true.
    if (activationFunction) activationFunction(*this);
}

}  // namespace game

/*
 * Paints one cell of wall into a sprite and fades it out, with the caller supplying the frame
 * number.
 */
#include "SecretTile.h"

#include "FloorRandom.h"
#include "MapStateLink.h"
#include "game/core/C.h"

namespace game {

RUNTIME_DEFINE_CLASS(SecretTile, "SecretTile", BitmapSprite, (auto& b) {})

namespace {
runtime::Ref<framework::BitmapData> wallPicture(int x, int y) {
    auto picture = runtime::make<framework::BitmapData>(C::TILE_SIZE, C::TILE_SIZE, true, 0);
    // Without a current state the picture stays transparent.
    if (auto* link = MapStateLink::current()) link->drawWall(picture, x, y, 0, 0, true);
    return picture;
}
}  // namespace

SecretTile::SecretTile(int lev_x, int lev_y) : BitmapSprite(wallPicture(lev_x, lev_y), true), lev_x(lev_x), lev_y(lev_y) {
    set_x(lev_x * C::TILE_SIZE);
    set_y(lev_y * C::TILE_SIZE);
}

void SecretTile::update(int frame) {
    if (frame > REVEAL_TIME) {
        destroy();
        return;
    }
    // With a length of 30, frame 15 gives d = 0.5 and an alpha from 0.4 up to 0.5; frame 30 gives
    // 0, and frame 31 destroys the tile.
    const double d = 1 - static_cast<double>(frame) / REVEAL_TIME;
    set_alpha(d * 0.8 + d * 0.2 * FloorRandom::next());
}

}  // namespace game

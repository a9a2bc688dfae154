/*
 * Adds a wooden door picture and a sound to a teleport. Activation starts both before the base
 * class runs the teleport, and the picture's frames are not advanced here but by whoever holds the
 * effect list.
 */
#include "Door.h"

#include "MapStateLink.h"
#include "Tile.h"
#include "game/core/C.h"
#include "game/core/PixelSmoother.h"

namespace game {

RUNTIME_DEFINE_CLASS(Door, "Door", TeleportTile, (auto& b) {})

Door::Door(Tile* tile, int, const runtime::Ref<TiledMap>& toMap, const runtime::Ref<framework::Point>& toPoint,
           const runtime::Ref<framework::Point>& toWalkToPoint, const runtime::Ref<Anim>& transitionFace)
    : TeleportTile(tile, toMap, toPoint, toWalkToPoint, transitionFace, false) {
    animSprite = runtime::make<BitmapSprite>();
    animSprite->set_bmd(PixelSmoother::smoothAsset("assets/x2/misc/woodDoor.png"));
    animSprite->setNewAnim(ANIM_WOOD);
    animSprite->set_x(5);
    animSprite->set_y(-11);
    addChild(animSprite);
    animSprite->removeEffect = false;
    // A door made without a tile stays at its default position.
    if (tile) {
        set_x(tile->lev_x * C::TILE_SIZE);
        set_y(tile->lev_y * C::TILE_SIZE);
    }
}

void Door::activate() {
    MapStateLink::sound("door");
    playAnim();
    TeleportTile::activate();
}

void Door::playAnim() {
    animSprite->setNewAnim(ANIM_WOOD);
    // Without an exploration state the door still teleports, but its swing is not handed on.
    if (auto* link = MapStateLink::current()) link->addMapEffect(animSprite);
}

}  // namespace game

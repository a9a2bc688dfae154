/*
 * Runs the sparkle on a secret tunnel's mouth and, on the first activation, opens the cell and
 * records the find. The activated flag ties the two methods together: activate sets it once, and
 * update stops stepping the sprite from then on.
 */
#include "SecretEntrance.h"

#include "MapStateLink.h"
#include "game/data/Effects.h"
#include "game/data/DataAchievements.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/core/C.h"
#include "game/core/PixelSmoother.h"

namespace game {

RUNTIME_DEFINE_CLASS(SecretEntrance, "SecretEntrance", TileObject, (auto& b) {})

SecretEntrance::SecretEntrance(Tile* tile) : TileObject(tile) {
    nonBlocking = false;
    objType = TYPE_SECRET_ENTRANCE;
    flashy = runtime::make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/misc/secretFlash.png"));
    flashy->setNewAnim(Effects::SECRET_FLASH);
    // Centres the sprite on the cell; the offset turns negative when a frame is wider than the
    // cell.
    const double offset = C::TILE_SIZE * 0.5 - Effects::SECRET_FLASH->width * 0.5;
    flashy->set_x(offset);
    flashy->set_y(offset);
    addChild(flashy);
}

void SecretEntrance::activate() {
    // Without this guard a second activation would count the same room twice.
    if (activated) return;
    MapStateLink::sound("secret");
    activated = true;
    if (auto* link = MapStateLink::current()) link->revealSecret = true;
    GameData::secretTheseFiveFloors = true;
    DataUI::get().drawMiniMap();
    nonBlocking = true;
    if (flashy->get_parent()) removeChild(flashy);
    GameData::countUp(GameData::secretRoomsFound);
    DataAchievements::get().submitSecretRoomsFound();
}

void SecretEntrance::update() {
    if (!activated) flashy->updateAnim();
}

}  // namespace game

#pragma once
// The demon's story scene on floor 100: the hole and its walls, the demon rising, his death and
// the treasure left behind.
#include "game/map/MapPart.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObject.h"

namespace game {

class DemonScene : public MapPart {
public:
    using MapPart::MapPart;

    void addHoleBGGradient();
    void createDemonParts();
    void activateDemonTrigger(TileObject& trigger);
    void demonExpandWalls();
    void updateDemonHoleExpansion();
    void updateDemonRising();
    void demonDie();
    void updateDemonDeath();
    void spawnDemonTreasure();

    SpriteRef demonHead;
    SpriteRef demonHeadBlack;
    SpriteRef demonGradient;
    SpriteRef demonCliff;

private:
    // The head shows while any of it is clipped in, the closed hands while the right one is.
    void showRisenDemonParts();

    int demonDeathFrame = 0;
    int demonHoleFrame = 0;
    int demonRiseFrame = 0;
};

}  // namespace game

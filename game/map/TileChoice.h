#pragma once
// Items used on a chosen tile: the choice grid and selection, telekinesis, the pickaxe's broken
// walls and their debris.
#include "game/map/MapPart.h"
#include "framework/display/Bitmap.h"
#include "game/data/Item.h"
#include "game/floor/Tile.h"
#include "game/kit/TextSprite.h"

namespace game {

class TileChoice : public MapPart {
public:
    using MapPart::MapPart;

    // The choice grid, the telekinesis range and selection squares and their two texts.
    void createChooseTileOverlays();
    void startChooseTileMode(const runtime::Ref<Item>& item);
    void endChooseTileMode();
    void endMapCanvasTween();
    void useSpecialItemOnTile(Tile* tile);
    // Turns a wall into floor and redraws around it; unless quiet, with debris and one pickaxe spent.
    void destroyWall(Tile* tile, bool quiet = false);
    // Debris puffs scattered about tile (x, y).
    void createWallExplosion(int x, int y, int count = 30);

    SpriteRef overGrid;
    SpriteRef overGrid6x6Range;
    runtime::Ref<framework::Bitmap> overGridSelection;
    runtime::Ref<Tile> selectedGridTile;
    runtime::Ref<TextSprite> chosenTileLabel;
    runtime::Ref<TextSprite> chooseTileConfirmLabel;

private:
    // Takes the telekinesis selection square and its two texts off the map.
    void clearTileSelection();
    // The first telekinesis click: the selection square under the tile's objects and, for an
    // object with a name, its name and the confirmation hint over it.
    void selectGridTile(Tile* tile);
};

}  // namespace game

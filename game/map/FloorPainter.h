#pragma once
// Paints the floor and wall pictures of the exploration state's floors: ground, walls and their
// feet, cobwebs and the tiles of the hand-made maps.
#include "game/map/MapPart.h"
#include "framework/display/BitmapData.h"
#include "game/floor/Tile.h"
#include "game/floor/TiledMap.h"

namespace game {

class FloorPainter : public MapPart {
public:
    using MapPart::MapPart;

    // The strips that soften the feet of walls beside floor tiles: the lower halves before the
    // walls, the upper halves after them.
    void drawWallFeet(bool lower);
    void drawFloors();
    void drawWall(const runtime::Ref<framework::BitmapData>& bmd, int x, int y, double px, double py,
                  bool forceWall = false, bool floorUnder = false);
    void drawTiledMap(const runtime::Ref<TiledMap>& map, const PointRef& startPoint = nullptr,
                      bool skipObjects = false);

private:
    // Copies a w x h piece at (sx, sy) of source onto target at (dx, dy), blending by alpha.
    static void copyPiece(const runtime::Ref<framework::BitmapData>& source,
                          const runtime::Ref<framework::BitmapData>& target, double sx, double sy, double w, double h,
                          double dx, double dy);
    // The tileset piece (column, row) onto target at (px, py).
    void drawPiece(const runtime::Ref<framework::BitmapData>& target, int column, int row, double px, double py);
    // The tile is a wall; off the map counts as wall.
    bool isWallAt(int x, int y) const;
    void drawGroundDetails();
    // One of the four cobweb rules of secret-room walls.
    void drawCobweb(const runtime::Ref<framework::BitmapData>& bmd, int rule, int x, int y, double px, double py);
};

}  // namespace game

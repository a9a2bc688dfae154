#pragma once
// Builds a floor over frames for the exploration state: the layers, the time-sliced wall drawing,
// the objects on their tiles, the hero's place, the fog and its reveals, the fake walls.
#include "game/map/MapPart.h"
#include "framework/display/BitmapData.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObject.h"
#include "game/floor/TiledMap.h"
#include "game/data/NPCData.h"

namespace game {

class FloorBuilder : public MapPart {
public:
    using MapPart::MapPart;

    // Fills FOG_TEMPLATE from its picture.
    static void loadFogTemplate();
    void startBuild(const runtime::Ref<TiledMap>& map, const PointRef& startPoint, bool saveAfterBuild = true,
                    bool fromSave = false);
    void startBuildFromSave();
    void updateBuildLevel();
    void finishBuild();
    void drawObjects();
    void placeHero();
    // Clears the fog round the hero; true when that drew the minimap.
    bool revealFog();
    void revealMap(bool silent = false);
    runtime::Ref<TileObject> determineTileObject(Tile* tile, int id);
    void findStairs();
    void findFloorObject();
    void updateFakeWalls();
    void drawSecretTiles();
    // Loads and decodes the picture the next floor is drawn with, so that the frame that builds
    // the floor does not decode it (called as the transition to it begins).
    void prepareNextFloor();
    // While the hero is on the way to the town (the wings' closing fade, the darkening after a
    // fall): makes the town's two layers ahead of its build and takes their memory a band of rows
    // a call, so that the frame that draws the town does not take it page by page. The build
    // takes them; none is left past it.
    void prepareTownLayers();
    const std::vector<runtime::Ref<framework::BitmapData>>& preparedLayers() const { return spareLayers; }

private:
    // A transparent width × height bitmap filled with color: old cleared when it has that size,
    // else a prepared layer of that size or a new one (old disposed).
    runtime::Ref<framework::BitmapData> clearedBitmap(const runtime::Ref<framework::BitmapData>& old, int width,
                                                      int height, int color);
    // Pixel (x, y) of fogData: black at that opacity.
    void setFog(int x, int y, double opacity);
    void loadMapFogFromSave();
    // The table's placement conditions of a character hold.
    static bool npcMayAppear(const NPCData& data);
    // The tile set a dungeon floor is drawn with.
    static std::string floorTileset(int floor);

    SpriteRef fogSprite;
    std::vector<runtime::Ref<framework::BitmapData>> spareLayers;
    // The prepared layers' rows whose memory is taken.
    int spareRowsReady = 0;
    bool saveAfterBuild = true;
    int timeCheck = 0;
};

}  // namespace game

#pragma once
// Walks the hero over the floor: move targets and paths, the step by step movement, the camera
// that follows him and the screen shake.
#include "game/map/MapPart.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObject.h"

namespace game {

class MapWalking : public MapPart {
public:
    using MapPart::MapPart;

    void updateMoveTarget(const PointRef& point = nullptr);
    void tryToMoveToTile(Tile* tile, bool showFlash = true);
    void setFoundMovePath(const std::vector<PointRef>& path, const PointRef& target);
    void updateMovement();
    void correctHeroPostion();
    void updateCamera();
    void updateScreenShake();
    // A window, question, scene or floor change has the map: no walk may start from the HUD.
    bool mapHeldByWindow();
    // The walk ends where it is: no path, no step under way, nothing waiting for its end.
    void stopWalk();
    // The first of the floor's stairs the hero has seen (fog below 1) and can walk to, or null.
    Tile* knownStairs();

private:
    static bool movementKeyHeld();
    // Turns the hero toward a tile he stopped in front of.
    void faceTile(const Tile& tile);
    // The floor test behind the stairs shortcut: a way from the hero's tile to (x, y).
    bool pathToStairs(int x, int y);

    int walkFrame = 1;
    bool rightFootFirst = true;
    runtime::Ref<TileObject> objToActivateOnStop;
    // The town's way down, stepped on: it asks once the step ends.
    runtime::Ref<TileObject> entranceOnStop;
};

}  // namespace game

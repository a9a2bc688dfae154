#pragma once
// The exploration state's pointer and keys: clicks and drags on the map, the key bindings, the
// held-tile information and the developer keys.
#include "game/map/MapPart.h"

namespace game {

class Speech;

class MapPointer : public MapPart {
public:
    using MapPart::MapPart;

    void mapMouseDown(const EventRef& event);
    void mapMouseMove(const EventRef& event);
    void mapMouseUp(const EventRef& event);
    void stageMouseUp(const EventRef& event);
    void stageClick(const EventRef& event);
    void stageKeyDown(const EventRef& event);
    PointRef getTileCoordinateFromTouch(double x, double y);
    void displayTileInfo(int x, int y);
    void updateKeyboard();
    void checkArrowKeysMovement();

private:
    // The speech's answers still slide in (their entrance): they take no key.
    bool answersComingIn(const Speech& speech);
    // The developer keys (debug builds only).
    void developerKeys();

    int lastX = 0;
    int lastY = 0;
};

}  // namespace game

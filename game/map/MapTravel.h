#pragma once
// Battles and floor changes of the exploration state: starting and ending battles, stairs and
// their shortcut, map transitions, the wings, and the start and end of runs.
#include "game/map/MapPart.h"
#include "game/battle/Battle.h"
#include "game/data/Item.h"
#include "game/floor/StatGem.h"
#include "game/floor/Tile.h"
#include "game/floor/TiledMap.h"

namespace game {

class Monster;

class MapTravel : public MapPart {
public:
    using MapPart::MapPart;

    void goToNextFloor(bool increment = true);
    void goToMap(const runtime::Ref<TiledMap>& map, const PointRef& startPoint);
    // The battle against the monster the hero stepped onto.
    runtime::Ref<Battle> makeBattle(const runtime::Ref<Monster>& monster);
    void startBattle();
    void endBattle(bool ranAway);
    // Re-enables the hotkey slots and equipment icons a battle disabled; run when a battle ends,
    // the hero dies or the run is left.
    void releaseBattleLocks();
    void showFoundItemWindow(const runtime::Ref<Item>& item);
    void openStatChooseMenuThisTile(const runtime::Ref<StatGem>& gem);
    void confirmStairs();
    void cancelStairs();
    void startMapTransition();
    void checkForStairsShortcut(bool afterBattle = false);
    void useStairsShortcut();
    // The shared start of a flight: the under-wings sprite, the sound and the locks.
    void startWings(const SpriteRef& target);
    void useWings();
    void updateWings();
    void fadeAfterWings();
    void startNewRun();
    void endSuccessfulRun();
    void exitCave();
    void goToTitle();
    // The one end of a floor's passing state, run by every way off it: a floor change (the stairs,
    // a teleport, a fall, the wings, Quit Run), Exit To Title and a slot chosen at the title.
    void leaveFloor();

    SpriteRef wingsBackAnim;
    bool wingsOverAdded = false;
    // The frames of the hero's closing fade so far (0 before it). From its second frame, after the
    // one that decodes the summary's sound (which then takes memory given back before), the town's
    // layers are prepared a band a frame.
    int closingFadeFrames = 0;

private:
    // A wings sprite over the flying target's tile.
    SpriteRef wingSprite(const char* picture) const;
};

}  // namespace game

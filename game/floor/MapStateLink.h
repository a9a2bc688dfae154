#pragma once
// What the game's parts below the exploration state need of it: the hero's cell, position and
// sprite, where a finished path search delivers its result, the state's flags and transition
// fields, the layers and effect lists they add to, and the operations they call (shop stock,
// speech, battles, map transitions, story triggers, floor changes, display settings). The
// exploration state implements it. current() is the one installed as the game's exploration
// state (G::mapState), or null.
#include <optional>
#include <utility>
#include <vector>

#include "framework/display/DisplayObject.h"
#include "framework/geom/Point.h"
#include "TiledMap.h"
#include "game/core/Lock.h"
#include "game/core/Anim.h"
#include "game/kit/BitmapSprite.h"
#include "game/kit/TextSprite.h"

namespace game {

class Item;
class MapData;
class NPC;
class NPCData;
class SpeechData;
class StatGem;
class TileObject;

class MapStateLink {
public:
    virtual ~MapStateLink() = default;

    // The exploration state installed in G::mapState, when it implements this link.
    static MapStateLink* current();
    // Plays an effect through the current exploration state, or straight through Audio.
    static void sound(const runtime::String& name, double volume = 1.0);

    // The path from the cell next to the hero to the target (empty when none was found).
    virtual void setFoundMovePath(const std::vector<runtime::Ref<framework::Point>>& path,
                                  const runtime::Ref<framework::Point>& target) = 0;
    // The hero's column and row, or nothing while there is no hero.
    virtual std::optional<std::pair<int, int>> heroCell() const = 0;
    // The hero sprite's pixel position on the map, or nothing while there is no hero.
    virtual std::optional<std::pair<double, double>> heroPosition() const = 0;
    // The floor the hero is on.
    virtual MapData* currentMapData() = 0;

    // Fills the shop's stock for this floor.
    virtual void setShopInventory() = 0;
    // Starts the transition to transitionToMap (or the last destination received).
    virtual void startMapTransition() = 0;
    // The story steps of the sorcerer's and the demon's floors, called with the trigger.
    virtual void sorcerorFirstTrigger(TileObject& trigger) = 0;
    virtual void sorcerorSecondTrigger(TileObject& trigger) = 0;
    virtual void sorcerorThirdTrigger(TileObject& trigger) = 0;
    virtual void sorcerorFourthTrigger(TileObject& trigger) = 0;
    virtual void activateDemonTrigger(TileObject& trigger) = 0;
    // A chest, gold bag, gem or monster of the floor was dealt with.
    virtual void findFloorObject() = 0;
    // A choose gem was stepped on: its menu opens once the hero stands still.
    virtual void openStatChooseMenuThisTile(const runtime::Ref<StatGem>& gem) = 0;
    virtual void showFoundItemWindow(const runtime::Ref<Item>& item) = 0;
    // Adds a sprite to the row sprite of the floor's row `row` (objects and hero overlap by row).
    virtual void addToObjectRow(int row, const runtime::Ref<framework::DisplayObject>& sprite) = 0;
    // Adds a sprite to the map canvas, above the objects.
    virtual void addToMapCanvas(const runtime::Ref<framework::DisplayObject>& sprite) = 0;
    // The effect lists: each member is updated every frame and dropped when finished.
    virtual void addMenuEffect(const runtime::Ref<framework::DisplayObject>& sprite) = 0;
    virtual void addMapEffect(const runtime::Ref<framework::DisplayObject>& sprite) = 0;
    // The one text made for a refusal ("Not enough MP!", "Can't use that now!", "Can't Run!"),
    // shown again at every refusal: neither its fade's end nor a floor change destroys it.
    virtual runtime::Ref<TextSprite> sharedText(const runtime::String& text) = 0;
    // A chest's item icon, moved towards the hero and removed at the end.
    virtual void addAnimatedItemIcon(const runtime::Ref<framework::DisplayObject>& icon) = 0;
    // Draws the wall picture of cell (x, y) into target at (dx, dy), as the floor's own walls.
    virtual void drawWall(const runtime::Ref<framework::BitmapData>& target, int x, int y, int dx, int dy,
                          bool forceWall) = 0;
    // Plays a sound effect by name (the game's Audio by default).
    virtual void playSound(const runtime::String& name, double volume = 1.0) = 0;

    // The hero's sprite (a Hero), or null while there is none.
    virtual runtime::Ref<BitmapSprite> heroSprite() const = 0;
    // Puts hero (a Hero) in place of the current hero.
    virtual void replaceHero(const runtime::Ref<BitmapSprite>& hero) = 0;
    // The map canvas, the layer over the objects and the row sprite of a floor row (null when
    // missing or out of range).
    virtual runtime::Ref<BitmapSprite> mapCanvasSprite() const = 0;
    virtual runtime::Ref<BitmapSprite> overSpriteLayer() const = 0;
    virtual runtime::Ref<BitmapSprite> objectRowSprite(int row) const = 0;
    // The effects updated every frame over the menus, and the gems bought on this floor.
    virtual std::vector<runtime::Ref<BitmapSprite>>& menuEffectList() = 0;
    virtual std::vector<runtime::Ref<StatGem>>& boughtGemList() = 0;
    // The battle under way (a Battle), or null.
    virtual runtime::Ref<runtime::Object> runningBattle() const = 0;
    // One of the demon's hands: right or left, open or closed (null before the demon rose).
    virtual runtime::Ref<BitmapSprite> demonHand(bool right, bool open) const = 0;
    // The sorcerer's boss battle was won.
    virtual void markSorcererDied() = 0;
    // The character whose speech is open, or null.
    virtual TileObject* lastSpeaker() const = 0;
    // Opens speech sd of npc at (x, y) over the map (closing the open one when closeCurrent) and
    // returns the bubble.
    virtual runtime::Ref<BitmapSprite> openSpeech(const runtime::Ref<NPC>& npc, const runtime::Ref<SpeechData>& sd,
                                                  double x, double y, bool closeCurrent) = 0;
    // Gives the shop the shopkeeper's texts.
    virtual void setShopDialogue(const NPCData& data) = 0;

    // Battles.
    virtual void correctHeroPostion() = 0;
    virtual void endBattle(bool ranAway) = 0;
    virtual void demonDie() = 0;
    virtual void releaseBattleLocks() = 0;

    // Floors and runs.
    virtual void goToNextFloor(bool increment = true) = 0;
    virtual void prepareNextFloor() = 0;
    virtual void goToMap(const runtime::Ref<TiledMap>& map, const runtime::Ref<framework::Point>& startPoint) = 0;
    virtual void goToTitle() = 0;
    // Ends what belongs to the floor being left (a speech and its hold, a tile choice, a walk, a
    // battle, the stairs' question, a notice, a scene's holds); every way off a floor runs it.
    virtual void leaveFloor() = 0;
    virtual void startNewRun() = 0;
    virtual void titleStartGame() = 0;
    // The state's build from the slot save as a listener bound to the state, dropped with it.
    virtual runtime::Ref<runtime::Function> startBuildFromSaveListener() = 0;
    virtual void exitCave() = 0;
    virtual void useStairsShortcut() = 0;
    virtual void playTownTheme() = 0;
    virtual void closeFreeShop() = 0;
    virtual void endChooseTileMode() = 0;

    // The view and the display settings.
    virtual void updateCamera() = 0;
    virtual void createCachedRainSplashes() = 0;
    virtual void setPixelFilter(bool on, bool instant = false) = 0;
    virtual void changeGUISize() = 0;

    // Movement is off (scripted scenes, frozen speakers); the hero is walking; a battle is under
    // way; a floor change runs; the hero walks without being asked.
    Lock disableMovement;
    bool moving = false;
    bool inBattle = false;
    bool mapTransition = false;
    bool forcedMove = false;
    // A special item waits for the player to choose its tile on the map.
    bool choosingTile = false;
    // The town's door intro plays; it holds the menu shut until it ends.
    bool titleIntroPlaying = false;
    // The HUD's low-health warning is on.
    bool healthIsLow = false;
    // The floor change under way starts a new run.
    bool startingNewRun = false;
    // The demon is dead: the next escape ends the game.
    bool escapeAfterKillingDemon = false;
    // The speech under way opens the shop when it ends.
    bool openShopAfterSpeech = false;
    // A chest of this floor holds the escape wings.
    bool wingsExistOnFloor = false;
    // Teleports and doors do not move the hero.
    bool ignoreTeleportTiles = false;
    // The destination a teleport hands the map transition.
    bool transitionToPremade = false;
    runtime::Ref<TiledMap> transitionToMap;
    runtime::Ref<framework::Point> transitionToPoint;
    runtime::Ref<framework::Point> transitionWalkToPoint;
    runtime::Ref<Anim> transitionFace;
    // The secret room: its reveal runs, or has run.
    bool revealSecret = false;
    bool secretRevealed = false;
    int sorcererPhase = 0;
    int foundFloorObjects = 0;
};

}  // namespace game

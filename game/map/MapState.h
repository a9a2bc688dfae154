/*
 * Declares the state object that the map's collaborators work on together: the public fields are
 * their shared memory, and the private unique_ptr members own them. Floor, battle and data code
 * can reach the same object through MapStateLink, whose operations are overridden here. The flags
 * double as the frame's control flow, since update reads them to decide which phase runs.
 * Durations are written for 60 frames per second and converted by FrameTiming. hero, foundItemWin
 * and tileFlash stay null until initialize has run, so code that may run earlier has to test them.
 */
#pragma once
// The game's one engine state and the scene everything happens in: it builds and draws the town,
// the bar and each dungeon floor, walks the hero tile by tile, runs battles and story scenes on the
// map and drives the UI root every frame. Reached everywhere as G::mapState.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngState.h"
#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"
#include "framework/events/Event.h"
#include "framework/geom/Point.h"
#include "game/data/Item.h"
#include "game/floor/MapData.h"
#include "game/floor/MapStateLink.h"
#include "game/floor/TiledMap.h"
#include "game/core/Anim.h"
#include "game/kit/BitmapSprite.h"
#include "game/floor/ItemIconAnimated.h"
#include "game/kit/TextSprite.h"
#include "game/battle/Battle.h"
#include "game/battle/Hero.h"
#include "game/floor/Door.h"
#include "game/floor/SecretTile.h"
#include "game/floor/StatGem.h"
#include "game/data/NPCData.h"
#include "game/map/FoundItemWindow.h"
#include "game/core/Direction.h"
#include "game/core/FrameTiming.h"
#include "game/core/PictureRandom.h"

namespace game {

class Monster;
class Speech;

// Forward declarations are enough because the collaborators are held by pointer and returned by
// reference; a file that calls into one must include its header.
class DemonScene;
class FloorBuilder;
class FloorPainter;
class MapDisplay;
class MapPointer;
class MapTravel;
class MapWalking;
class SorcererScene;
class TileChoice;
class TownScenes;

// The two bases have separate jobs: EngState supplies the create and update calls, MapStateLink
// the interface through which other code can use the state without including this header.
class MapState : public engine::EngState, public MapStateLink {
    RUNTIME_CLASS(MapState)
public:
    using PointRef = runtime::Ref<framework::Point>;
    using SpriteRef = runtime::Ref<BitmapSprite>;
    using EventRef = runtime::Ref<framework::Event>;

    MapState();
    // Leaves touchPoint and fakeWallHolder unset but still makes the collaborators.
    explicit MapState(runtime::NoInit n);
    ~MapState() override;

    // Aliases of the Direction values, so both sets of names can be mixed freely.
    static constexpr int MOVE_UP = Direction::UP;
    static constexpr int MOVE_DOWN = Direction::DOWN;
    static constexpr int MOVE_LEFT = Direction::LEFT;
    static constexpr int MOVE_RIGHT = Direction::RIGHT;
    // Frame counts: X_60FPS is the value at 60 frames per second, X reads the value at the
    // current rate (halved, truncated, at 30).
    static constexpr int WALK_TIME_60FPS = 12;
    // A step takes 12 frames at 60 per second and 6 at 30, which is 0.2 seconds at both rates.
    static inline const FrameTiming<int> WALK_TIME{"MapState.WALK_TIME", WALK_TIME_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int WALK_Y_SORT_FRAME_60FPS = 4;
    // Becomes 2 at 30 frames per second, so it stays at one third of a step: 4 of 12 or 2 of 6.
    static inline const FrameTiming<int> WALK_Y_SORT_FRAME{"MapState.WALK_Y_SORT_FRAME",
        WALK_Y_SORT_FRAME_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int INFO_HOLD_TIME_60FPS = 30;
    // Half a second: 30 frames or 15. update compares tileHoldTime with it for equality, so the
    // counter has to rise in steps of one.
    static inline const FrameTiming<int> INFO_HOLD_TIME{"MapState.INFO_HOLD_TIME",
        INFO_HOLD_TIME_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int END_SPEECH_TIME_60FPS = 10;
    // The start value for a countdown such as endSpeechTime: 10 frames or 5, a sixth of a second.
    static inline const FrameTiming<int> END_SPEECH_TIME{"MapState.END_SPEECH_TIME",
        END_SPEECH_TIME_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int THUNDER_TIME_60FPS = 300;
    // Five seconds: 300 frames, or 150 at the lower rate.
    static inline const FrameTiming<int> THUNDER_TIME{"MapState.THUNDER_TIME",
        THUNDER_TIME_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int THUNDER_TIME_VARIATION_60FPS = 800;
    // 800 frames, or 400 at the lower rate, a little over 13 seconds.
    static inline const FrameTiming<int> THUNDER_TIME_VARIATION{"MapState.THUNDER_TIME_VARIATION",
        THUNDER_TIME_VARIATION_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int GEM_GIVE_TIME_60FPS = 30;
    static inline const FrameTiming<int> GEM_GIVE_TIME{"MapState.GEM_GIVE_TIME",
        GEM_GIVE_TIME_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int CRYSTAL_DOT_MOVE_FACTOR_60FPS = 100;
    // A factor and not a duration, yet it is halved in the same way: 100 becomes 50 at 30 frames
    // per second.
    static inline const FrameTiming<int> CRYSTAL_DOT_MOVE_FACTOR{"MapState.CRYSTAL_DOT_MOVE_FACTOR",
        CRYSTAL_DOT_MOVE_FACTOR_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int CRYSTAL_CHARGE_TIME_60FPS = 320;
    // 320 frames or 160, about 5.3 seconds.
    static inline const FrameTiming<int> CRYSTAL_CHARGE_TIME{"MapState.CRYSTAL_CHARGE_TIME",
        CRYSTAL_CHARGE_TIME_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int CRYSTAL_CHARGE_END_FRAMES_60FPS = 10;
    static inline const FrameTiming<int> CRYSTAL_CHARGE_END_FRAMES{"MapState.CRYSTAL_CHARGE_END_FRAMES",
        CRYSTAL_CHARGE_END_FRAMES_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int CRYSTAL_HOLE_APPEAR_FRAMES_60FPS = 4;
    // Becomes 2 at the lower rate. Truncation does no harm to an even value; an odd one such as 5
    // would also give 2 and run a little faster.
    static inline const FrameTiming<int> CRYSTAL_HOLE_APPEAR_FRAMES{"MapState.CRYSTAL_HOLE_APPEAR_FRAMES",
        CRYSTAL_HOLE_APPEAR_FRAMES_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int CRYSTAL_FALL_TIME_60FPS = 400;
    // 400 frames or 200, about 6.7 seconds.
    static inline const FrameTiming<int> CRYSTAL_FALL_TIME{"MapState.CRYSTAL_FALL_TIME",
        CRYSTAL_FALL_TIME_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int DEMON_HOLE_FRAMES_60FPS = 400;
    static inline const FrameTiming<int> DEMON_HOLE_FRAMES{"MapState.DEMON_HOLE_FRAMES",
        DEMON_HOLE_FRAMES_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int DEMON_RISING_FRAMES_60FPS = 960;
    // 960 frames or 480, 16 seconds at both rates and the longest of these durations.
    static inline const FrameTiming<int> DEMON_RISING_FRAMES{"MapState.DEMON_RISING_FRAMES",
        DEMON_RISING_FRAMES_60FPS, FrameTiming<int>::At30::Half};
    static constexpr int DEMON_DEATH_FRAMES_60FPS = 600;
    // Ten seconds: 600 frames or 300.
    static inline const FrameTiming<int> DEMON_DEATH_FRAMES{"MapState.DEMON_DEATH_FRAMES",
        DEMON_DEATH_FRAMES_60FPS, FrameTiming<int>::At30::Half};

    // Plain integers from here on: they are not converted, so they have the same value at 30 and
    // at 60 frames per second. 160 splashes are 8 frames' worth at 20 per frame.
    static constexpr int RAIN_SPLASHES_PER_FRAME = 20;
    static constexpr int RAIN_SPLASH_COUNT = 160;
    static constexpr int TELEKINESIS_RANGE = 5;
    static constexpr int WINGS_Y_OFFSET = 20;
    static constexpr double COBWEB_CHANCE = 0.3;
    // Milliseconds a dungeon build may draw walls in one frame.
    static constexpr int BUILD_BUDGET_MS = 50;
    // addToObjectRow checks a row against the real length of objectRows and not against this
    // constant.
    static constexpr int NUM_OBJECT_ROWS = 40;

    // The Anim objects are static and therefore shared; changing one would change it for all its
    // users.
    static runtime::Ref<Anim> TILE_FLASH_ANIM;
    static runtime::Ref<Anim> TILE_FLASH_ANIM_SHORT;
    static runtime::Ref<Anim> TILE_FLASH_ANIM_RED;
    // The dying sorcerer with his dagger drawn, and his stab (13 cells, 20 frames each).
    static runtime::Ref<Anim> SORCERER_DAGGER_DRAWN;
    static runtime::Ref<Anim> SORCERER_STAB;
    static runtime::Ref<Anim> TILE_FLASH_STATIC;
    static runtime::Ref<Anim> TILE_FLASH_STATIC_RED;
    // [x][y]: the fog template's alpha over 255, filled by initialize.
    static std::vector<std::vector<double>> FOG_TEMPLATE;
    // The millisecond clock of the build's time budget (the framework's timer); tests replace it.
    static std::function<int()> timer;
    // The uniform [0, 1) source of every picture choice (PictureRandom); tests replace it.
    static inline std::function<double()>& random = PictureRandom::source;

    // Hero, movement and pointer.
    bool findingPath = false;
    // Null until initialize makes it; heroX, heroY, heroCell and heroPosition allow for that.
    runtime::Ref<Hero> hero;
    bool mouseIsDown = false;
    // While it is set, update holds a requested stat menu back until the step is over.
    bool midMove = false;
    std::vector<PointRef> movePath;
    int moveDir = 0;
    bool noMoveThisFrame = false;
    bool showFlash = false;
    // Made once in initialize and reused; it survives both the end of its animation and the
    // clearing of a floor.
    SpriteRef tileFlash;
    PointRef touchPoint;
    // Counts frames while the button is held and stops as soon as infoShownForTile or choosingTile
    // is set.
    int tileHoldTime = 0;
    // The tile that the held-button information describes, which need not be the one under the
    // pointer at that moment.
    int lastTileFlashX = 0;
    int lastTileFlashY = 0;
    bool infoShownForTile = false;
    PointRef battleEntryTilePoint;

    // Floor and drawing.
    std::vector<SpriteRef> objectRows;
    SpriteRef overSprite;
    runtime::Ref<framework::BitmapData> fogData;
    // May be null; addToMapCanvas then drops the sprite without a message.
    SpriteRef mapCanvas;
    // May be null when no floor is loaded, so the frame tests it before updating tile objects or
    // searching a path.
    runtime::Ref<MapData> mapData;
    SpriteRef baseSprite;
    runtime::Ref<framework::BitmapData> baseBMD;
    SpriteRef objectsSprite;
    runtime::Ref<framework::BitmapData> overBMD;
    runtime::Ref<framework::BitmapData> tilesetBMD;
    runtime::Ref<TiledMap> currentTiledMap;
    // While it is set, update gives the frame to the builder and returns before keys, objects and
    // the hero.
    bool building = false;
    int buildX = 0;
    bool stairsFound = false;
    runtime::Ref<TileObject> secretEntrance;
    int revealFrame = 0;
    std::vector<runtime::Ref<SecretTile>> fakeWalls;
    SpriteRef fakeWallHolder;
    bool pickaxeUsedThisFloor = false;

    // Battle.
    runtime::Ref<Battle> battle;

    // Floor changes.
    bool stairsWinOpen = false;

    // Effects and rewards.
    std::vector<SpriteRef> mapEffects;
    // Updated before the build and pause tests, unlike mapEffects, so the choice of list decides
    // whether an effect freezes with the game.
    std::vector<SpriteRef> menuEffects;
    // The one list that is also updated explicitly during a wing flight.
    std::vector<runtime::Ref<ItemIconAnimated>> animatedItemIcons;
    std::vector<runtime::Ref<StatGem>> boughtGems;
    // As long as it is not empty, update calls the sorcerer scene's updateGivingGems on each
    // unpaused frame.
    std::vector<runtime::Ref<StatGem>> gemsToCredit;
    // Any value above 0 makes update run the screen shake.
    int shakeTime = 0;
    runtime::Ref<FoundItemWindow> foundItemWin;
    bool foundItemWinShowing = false;
    // A request, not a state: update clears it when it opens the menu for chooseGem. Set chooseGem
    // along with it, or the request is dropped without a menu.
    bool openStatChooseMenu = false;
    runtime::Ref<StatGem> chooseGem;

    // Speech.
    runtime::Ref<Speech> currentSpeech;
    // A counted reference, so the speaker stays alive until endSpeechTime runs out with no speech
    // open.
    runtime::Ref<TileObject> lastNPC;
    int endSpeechTime = 0;
    // Lasts from the moment it is set until the next update clears it near the top of the frame.
    bool speechCancelledThisFrame = false;
    runtime::Ref<TileObject> townGuard;

    // Special items and tile choice (choosingTile is the link's).
    runtime::Ref<Item> chooseTileItem;
    double chooseMapMovement = 0;
    // Holds the hero's movement back while the canvas is being moved.
    bool tweeningMapCanvas = false;

    // Title intro (titleIntroPlaying is the link's).
    runtime::Ref<Door> titleDoor;

    // Wings.
    bool usingWings = false;
    // Meaningful together with usingWings, which suspends the later part of the frame.
    SpriteRef wingsTarget;

    // Sorcerer.
    bool sorcererDied = false;
    // Checked before sorcererDieing; clear it to let the death sequence run.
    bool sorcererWounded = false;
    bool sorcererDieing = false;
    // Typed as a TileObject, so update casts it to NPC before touching its sprite.
    runtime::Ref<TileObject> dieingSorcererNPC;

    // Demon.
    SpriteRef demonRightHandOpen;
    SpriteRef demonRightHandClosed;
    SpriteRef demonLeftHandOpen;
    SpriteRef demonLeftHandClosed;
    bool demonDieing = false;
    SpriteRef holeBGGradient;
    // Checked before demonRising, so the rise does not advance while the hole is growing.
    bool demonHoleExpanding = false;
    bool demonRising = false;

    // Display changes.
    bool recreatingUI = false;
    // Stops nearly the whole frame until changingGUITime has been seen at 1.
    bool changingGUISize = false;
    // Not reset by update after the rebuild, so it has to be set back before another change
    // begins.
    int changingGUITime = 0;
    // Starts true and is cleared by initialize unless a full-screen start still has its first size
    // change ahead.
    bool instantResize = true;
    bool filterChanged = false;

    // Rain.
    bool raining = false;
    int thunderTime = 0;

    // Start-up.
    bool scaledIntialScreen = false;
    // Makes the loading screen take a frame of its own between the start-up count and the long
    // initialization.
    bool loadingScreenShown = false;
    int startupFrames = 0;

    // Engine state.
    void update() override;
    void create() override;

    // The frame.
    virtual void initialize();
    virtual void updateBoughtGems();
    virtual void updateAnimatedItemIcons();
    // Takes the list by reference and erases finished sprites from it; update passes menuEffects
    // and mapEffects in turn.
    virtual void updateEffects(std::vector<SpriteRef>& list);

    // Input and movement.
    void updateCamera() override;
    virtual void updateKeyboard();
    virtual void stageKeyDown(const EventRef& event);
    virtual void stageClick(const EventRef& event);
    virtual void mapMouseDown(const EventRef& event);
    // The player asks for the next page; skip (Escape) leaves the bubble's remaining pages.
    virtual void advanceSpeech(bool skip = false);
    virtual void mapMouseUp(const EventRef& event);
    virtual void stageMouseUp(const EventRef& event);
    virtual void mapMouseMove(const EventRef& event);
    virtual void updateTileObjects();
    virtual void updateSpeechAnim();
    virtual void closeLastSpeechText();
    virtual void updateFakeWalls();

    // Floors.
    void goToNextFloor(bool increment = true) override;
    // Loads the picture the next floor is drawn with into the asset cache, so that the frame that
    // builds the floor does not decode it (called as the transition to it begins).
    void prepareNextFloor() override;
    void goToMap(const runtime::Ref<TiledMap>& map, const PointRef& startPoint) override;
    void goToTitle() override;
    void leaveFloor() override;
    void startNewRun() override;
    // The default arguments belong to this declaration: an override called through its own type
    // does not inherit them and has to repeat them.
    virtual void startBuild(const runtime::Ref<TiledMap>& map, const PointRef& startPoint, bool saveAfterBuild = true,
                            bool fromSave = false);
    virtual runtime::Ref<TileObject> determineTileObject(Tile* tile, int id);
    virtual void drawWall(const runtime::Ref<framework::BitmapData>& bmd, int x, int y, double px, double py,
                          bool forceWall = false, bool floorUnder = false);
    // The link's whole-pixel version, with no floor drawn underneath. The casts and the seventh
    // argument lead to the double overload; a call with six arguments and int positions would
    // match this function exactly and recurse without end.
    void drawWall(const runtime::Ref<framework::BitmapData>& target, int x, int y, int dx, int dy,
                  bool forceWall) override {
        drawWall(target, x, y, static_cast<double>(dx), static_cast<double>(dy), forceWall, false);
    }
    virtual void finishBuild();
    virtual void drawSecretTiles();
    virtual void drawObjects();
    void titleStartGame() override;
    virtual void startBuildFromSave();
    virtual void resetOverBlackPosition();

    virtual void tryToMoveToTile(Tile* tile, bool showFlash = true);
    void setFoundMovePath(const std::vector<PointRef>& path, const PointRef& target) override;
    virtual void updateMovement();
    void correctHeroPostion() override;

    // Battles, stairs and floor changes.
    void endBattle(bool ranAway) override;
    virtual void startBattle();
    void showFoundItemWindow(const runtime::Ref<Item>& item) override;
    virtual void confirmStairs();
    virtual void cancelStairs();
    void startMapTransition() override;
    // Re-enables the hotkey slots and equipment icons a battle disabled; run when a battle ends,
    // the hero dies or the run is left.
    void releaseBattleLocks() override;
    void setShopInventory() override;
    void openStatChooseMenuThisTile(const runtime::Ref<StatGem>& gem) override;
    virtual void useWings();
    virtual void fadeAfterWings();
    virtual void endSuccessfulRun();
    void exitCave() override;
    virtual void displayTileInfo(int x, int y);
    virtual void activateDiary();
    virtual void openFreeShop();
    void closeFreeShop() override;
    virtual void startChooseTileMode(const runtime::Ref<Item>& item);
    void endChooseTileMode() override;
    virtual void endMapCanvasTween();
    void setPixelFilter(bool on, bool instant = false) override;
    virtual void finishFilterChange();
    void changeGUISize() override;
    virtual void guardStop();
    virtual void revealMap(bool silent = false);
    virtual void checkForStairsShortcut(bool afterBattle = false);
    void sorcerorFirstTrigger(TileObject& trigger) override;
    void sorcerorSecondTrigger(TileObject& trigger) override;
    void sorcerorThirdTrigger(TileObject& trigger) override;
    void sorcerorFourthTrigger(TileObject& trigger) override;
    virtual void sorcerorSpawnMonster();
    virtual void sorcerorSpawnMonsterPickaxe();
    virtual void sorcerorDoneTalking();
    virtual void findStairs();
    void useStairsShortcut() override;
    void createCachedRainSplashes() override;
    virtual void updateRain();
    void playTownTheme() override;
    virtual void checkForScreenResize();
    virtual void sorcererSacrificeSpeech();
    virtual void sorcererSacrifice();
    virtual void sorcererStab();
    virtual void updateSorcererDeath();
    virtual void wingOutNPC(const SpriteRef& npc);
    virtual void removeWingedNPC();
    void activateDemonTrigger(TileObject& trigger) override;
    virtual void demonExpandWalls();
    void demonDie() override;
    void findFloorObject() override;

    // The floor's hero cell (MapStateLink).
    std::optional<std::pair<int, int>> heroCell() const override;
    // The sprite's position in display units, or nothing while there is no hero; heroCell gives
    // the tile instead.
    std::optional<std::pair<double, double>> heroPosition() const override;
    // A borrowed pointer that is null without a floor. It is valid only as long as mapData holds
    // the same object, so do not keep it across a floor change.
    MapData* currentMapData() override { return mapData.get(); }
    void addToObjectRow(int row, const runtime::Ref<framework::DisplayObject>& sprite) override;
    void addToMapCanvas(const runtime::Ref<framework::DisplayObject>& sprite) override;
    // Registers the sprite for updating; putting it on screen is the caller's task.
    void addMenuEffect(const runtime::Ref<framework::DisplayObject>& sprite) override;
    void playSound(const runtime::String& name, double volume = 1.0) override;
    void addMapEffect(const runtime::Ref<framework::DisplayObject>& sprite) override;
    void addAnimatedItemIcon(const runtime::Ref<framework::DisplayObject>& icon) override;
    // The sprite belongs to the cache and is handed to everyone who asks for that text, so do not
    // restyle it for one use. Can be null while the font is not loaded.
    runtime::Ref<TextSprite> sharedText(const runtime::String& text) override;
    // The hero's tile column and row (0 while there is no hero).
    int heroX() const;
    int heroY() const;
    // A window that must be answered first is up: slot or hero choice, level-up ring, death
    // screen, a question, a message or the loading and resize notices.
    static bool modalWindowOpen();

    // The collaborators the state is made of.
    FloorBuilder& builder();
    // The references stay valid for the life of the state.
    FloorPainter& painter();
    MapPointer& pointer();
    MapWalking& walking();
    MapTravel& travel();
    TownScenes& town();
    SorcererScene& sorcerer();
    DemonScene& demon();
    TileChoice& tileChoice();
    MapDisplay& display();

    // MapStateLink's accessors and the operations the state's own members do not answer.
    runtime::Ref<BitmapSprite> heroSprite() const override;
    void replaceHero(const runtime::Ref<BitmapSprite>& hero) override;
    runtime::Ref<BitmapSprite> mapCanvasSprite() const override;
    runtime::Ref<BitmapSprite> overSpriteLayer() const override;
    runtime::Ref<BitmapSprite> objectRowSprite(int row) const override;
    // Gives out a changeable list and not a copy. Appending while the effects are being updated is
    // tolerated, because updateEffects walks by index and not by iterator.
    std::vector<runtime::Ref<BitmapSprite>>& menuEffectList() override;
    std::vector<runtime::Ref<StatGem>>& boughtGemList() override;
    // Typed as the runtime's base object, so users of the link need not know the Battle class.
    runtime::Ref<runtime::Object> runningBattle() const override;
    runtime::Ref<BitmapSprite> demonHand(bool right, bool open) const override;
    void markSorcererDied() override;
    // A borrowed pointer; the speaker it points to may be released once the countdown after a
    // speech ends.
    TileObject* lastSpeaker() const override;
    runtime::Ref<BitmapSprite> openSpeech(const runtime::Ref<NPC>& npc, const runtime::Ref<SpeechData>& sd, double x,
                                          double y, bool closeCurrent) override;
    void setShopDialogue(const NPCData& data) override;
    runtime::Ref<runtime::Function> startBuildFromSaveListener() override;

private:
    // Called by both constructors, so no instance exists without its collaborators.
    void makeParts();

    // Members are destroyed in reverse order of declaration: sharedTexts_ first, then the parts
    // from display_ back to builder_, and the public fields above last. A collaborator's
    // destructor can therefore still read the state's fields, but not a part declared after it.
    std::unique_ptr<FloorBuilder> builder_;
    std::unique_ptr<FloorPainter> painter_;
    std::unique_ptr<MapPointer> pointer_;
    std::unique_ptr<MapWalking> walking_;
    std::unique_ptr<MapTravel> travel_;
    std::unique_ptr<TownScenes> town_;
    std::unique_ptr<SorcererScene> sorcerer_;
    std::unique_ptr<DemonScene> demon_;
    std::unique_ptr<TileChoice> tileChoice_;
    std::unique_ptr<MapDisplay> display_;
    // Keyed by the text itself. sharedText adds an entry for each new text and removes none, so it
    // suits a small set of fixed phrases better than texts with changing numbers.
    std::map<std::string, runtime::Ref<TextSprite>> sharedTexts_;
};

}  // namespace game

/*
 * Runs the exploration state's frame and passes nearly all other work to ten collaborators, which
 * makeParts builds with a reference to this object. create publishes the object as G::mapState and
 * installs the data hooks. update then counts through a short start-up, calls initialize once and
 * from then on works as a ladder of early returns: interface resize, floor build, pause, stat menu
 * and wing flight each cut the frame short at their own point. Where a call stands in that ladder
 * therefore decides whether it keeps running during those phases. The short forwarding methods
 * keep one entry point for listeners, the link interface and the name table at the end.
 */
#include "MapState.h"
#include "MapStateHooks.h"
#include "DemonScene.h"
#include "FloorBuilder.h"
#include "FloorPainter.h"
#include "MapDisplay.h"
#include "MapPointer.h"
#include "MapTravel.h"
#include "MapWalking.h"
#include "SorcererScene.h"
#include "TileChoice.h"
#include "TownScenes.h"
#include "Speech.h"

#include "platform/runtime/RunSeed.h"
#include <random>
#include "framework/Lib.h"
#include "game/floor/StatGem.h"
#include "framework/display/Stage.h"
#include "framework/display/StageDisplayState.h"
#include "game/data/Data.h"
#include "game/data/DataFloor.h"
#include "game/data/DataMap.h"
#include "store/StoreWrap.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/FoundItemWindow.h"
#include "game/floor/NPC.h"
#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/root/UI.h"

namespace game {

runtime::Ref<MapState> G::mapState;

using framework::BitmapData;
using framework::Point;
using runtime::make;
using runtime::Ref;

// The fifth and last numbers are cells and frames per cell, so this flash lasts 9 x 3 = 27 frames.
// These objects are built during static initialisation, so the Anim constructor must not depend on
// anything set up when the game starts.
runtime::Ref<Anim> MapState::TILE_FLASH_ANIM = make<Anim>(0, 0, 32, 32, 9, false, 3);
// It starts 96 = 3 x 32 pixels in, so its 6 cells are the last 6 of the 9 above and it lasts 18
// frames.
runtime::Ref<Anim> MapState::TILE_FLASH_ANIM_SHORT = make<Anim>(96, 0, 32, 32, 6, false, 3);
runtime::Ref<Anim> MapState::TILE_FLASH_ANIM_RED = make<Anim>(0, 64, 32, 32, 9, false, 2);
runtime::Ref<Anim> MapState::TILE_FLASH_STATIC = make<Anim>(96, 0, 32, 32, 1, false, 3);
// The single cell at 64 lies directly before the stab's first cell at 96, so the two follow on
// from each other in the sheet.
runtime::Ref<Anim> MapState::SORCERER_DAGGER_DRAWN = make<Anim>(64, 0, 32, 32, 1);
runtime::Ref<Anim> MapState::SORCERER_STAB = make<Anim>(96, 0, 32, 32, 13, false, 20);
runtime::Ref<Anim> MapState::TILE_FLASH_STATIC_RED = make<Anim>(96, 64, 32, 32, 1, false, 3);
std::vector<std::vector<double>> MapState::FOG_TEMPLATE;
std::function<int()> MapState::timer = [] { return framework::Lib::getTimer(); };

// touchPoint and fakeWallHolder exist from here on, before any floor is built. The NoInit
// constructor below makes the collaborators too, but not these two objects.
MapState::MapState() : touchPoint(make<Point>(0, 0)), fakeWallHolder(make<BitmapSprite>()) { makeParts(); }

MapState::MapState(runtime::NoInit n) : engine::EngState(n) { makeParts(); }

// Defaulted here and not in the header, because deleting the unique_ptr members needs the complete
// collaborator types, which the header merely forward-declares.
MapState::~MapState() = default;

// The parts receive the state while its own constructor is still running. They are made in this
// order, so a part's constructor that asked for a later part would go through a null pointer; such
// calls have to wait until construction is over.
void MapState::makeParts() {
    builder_ = std::make_unique<FloorBuilder>(*this);
    painter_ = std::make_unique<FloorPainter>(*this);
    pointer_ = std::make_unique<MapPointer>(*this);
    walking_ = std::make_unique<MapWalking>(*this);
    travel_ = std::make_unique<MapTravel>(*this);
    town_ = std::make_unique<TownScenes>(*this);
    sorcerer_ = std::make_unique<SorcererScene>(*this);
    demon_ = std::make_unique<DemonScene>(*this);
    tileChoice_ = std::make_unique<TileChoice>(*this);
    display_ = std::make_unique<MapDisplay>(*this);
}

// The accessors dereference without a test, which holds because both constructors fill all ten
// pointers.
FloorBuilder& MapState::builder() { return *builder_; }
FloorPainter& MapState::painter() { return *painter_; }
MapPointer& MapState::pointer() { return *pointer_; }
MapWalking& MapState::walking() { return *walking_; }
MapTravel& MapState::travel() { return *travel_; }
TownScenes& MapState::town() { return *town_; }
SorcererScene& MapState::sorcerer() { return *sorcerer_; }
DemonScene& MapState::demon() { return *demon_; }
TileChoice& MapState::tileChoice() { return *tileChoice_; }
MapDisplay& MapState::display() { return *display_; }

// One hooks object serves both DataMap and DataFloor. It is given this state as a plain pointer,
// while G::mapState holds a counted reference.
void MapState::create() {
    G::mapState = Ref<MapState>(this);
    auto hooks = std::make_shared<MapStateHooks>(this);
    DataMap::install(hooks);
    DataFloor::install(hooks);
    startupFrames = 0;
}

// The order of the tests matters: what stands above a return goes on during that phase, what
// stands below it stops.
void MapState::update() {
    // frameCount is advanced further down, so it stands still during start-up and interface
    // changes; if it rests on a multiple of ten, this call is made on each of those frames.
    if (Game::steam && G::frameCount % 10 == 0) store::StoreWrap::onEnterFrame();
    // Start-up takes five calls: calls 1 to 3 count startupFrames up to 3, call 4 shows the
    // loading screen, and call 5 builds the interface and initializes. Returning after the loading
    // screen ends that frame before the long work starts. The sixth call is the first ordinary
    // frame.
    if (!scaledIntialScreen) {
        if (startupFrames < 3) {
            ++startupFrames;
            return;
        }
        if (!loadingScreenShown) {
            Game::showAppLoadingScreen();
            loadingScreenShown = true;
            return;
        }
        Game::createUI(true);
        initialize();
        scaledIntialScreen = true;
        return;
    }
    if (!Game::mobile) checkForScreenResize();
    // With the counter at 0 the first frame just counts, and the second finds 1 and rebuilds the
    // interface. The counter then stands at 2 and is not reset here, so whoever sets
    // changingGUISize must also set the counter back; from a value above 1 the rebuild would not
    // come.
    if (changingGUISize) {
        if (changingGUITime == 1) {
            Game::createUI();
            if (MapPart::ui()) MapPart::ui()->closeLoadingScreen(true);
            changingGUISize = false;
        }
        ++changingGUITime;
        return;
    }
    // Frames that returned above are not counted, so timing based on frameCount starts after
    // start-up and halts during an interface change.
    ++G::frameCount;
    if (Audio::fading) Audio::updateFade();
    if (MapPart::ui()) MapPart::ui()->update();
    updateEffects(menuEffects);
    // Cleared before the keyboard is read, so a cancellation made later in this frame stays
    // visible until the next update gets here.
    speechCancelledThisFrame = false;
    // Stands above the build and pause returns, so the low-health display goes on moving during
    // both.
    if (healthIsLow && MapPart::ui() && MapPart::ui()->hpmpHud) MapPart::ui()->hpmpHud->updateLowHPAnim();
    display_->updateFilterChange();
    // The builder gets the rest of the frame. Sound fades, the interface and menu effects have
    // already been updated, while keys, map objects and the hero wait until building is cleared.
    if (building) {
        builder().updateBuildLevel();
        return;
    }
    // Skips the remainder of exactly one frame after the flag is set.
    if (recreatingUI) {
        recreatingUI = false;
        return;
    }
    // Called before the pause test, so keys are still polled while the game is paused.
    updateKeyboard();
    // Rain rests while a menu is open; with no interface at all it keeps falling.
    if (raining && !(MapPart::ui() && MapPart::ui()->menuOpen)) updateRain();
    // Also above the pause test, so bought gems finish their animation while the game is paused.
    if (!boughtGems.empty()) updateBoughtGems();
    if (G::pauseGame) {
        if (MapPart::ui()) MapPart::ui()->updatePausedStuff();
        return;
    }
    // The menu waits for the hero to finish the current step: with midMove set the flag simply
    // stays up and is tested again next frame. It is cleared even when there is no chooseGem, so
    // the request cannot repeat.
    if (openStatChooseMenu && !midMove) {
        if (chooseGem) chooseGem->showChooseMenu();
        openStatChooseMenu = false;
        return;
    }
    updateTileObjects();
    updateEffects(mapEffects);
    if (!gemsToCredit.empty()) sorcerer().updateGivingGems();
    // The flight replaces path search, walking, battle, speech and the story scenes below. Tile
    // objects and map effects were updated above and go on moving.
    if (usingWings) {
        travel().updateWings();
        // An icon already in the air (the wings handed to a character) lands during the flight.
        if (!animatedItemIcons.empty()) updateAnimatedItemIcons();
        return;
    }
    // The search goes before the movement, so a walk that starts from its result can begin in the
    // same frame.
    if (findingPath && mapData) mapData->updateGetMovePath();
    // Walking has priority over the battle: with both flags set, the battle gets no update until
    // the movement is over. A running canvas tween holds the walk back. The camera comes after the
    // movement so that it follows the position just reached, and it is left alone during the title
    // intro.
    if (moving && !tweeningMapCanvas) {
        updateMovement();
        if (!titleIntroPlaying) updateCamera();
    } else if (inBattle) {
        // A fallen hero wakes in the town: its layers are made while the screen darkens.
        if (battle && battle->dieing) builder().prepareTownLayers();
        if (battle) battle->update();
    }
    if (shakeTime > 0) walking().updateScreenShake();
    if (titleIntroPlaying) town().updateTitleIntro();
    if (hero) hero->update();
    if (revealSecret) updateFakeWalls();
    if (mapTransition && MapPart::ui()) MapPart::ui()->updateFloorTransition();
    if (currentSpeech) updateSpeechAnim();
    // The last speaker is remembered for a short while after a speech. If the countdown ends while
    // another speech is open, lastNPC is kept, since it may belong to that one.
    if (endSpeechTime > 0) {
        --endSpeechTime;
        if (endSpeechTime == 0 && !currentSpeech) lastNPC = nullptr;
    }
    // The equality opens the information once per hold: at 60 frames per second on the 30th
    // counted frame, at 30 on the 15th, half a second either way. It shows the tile last flashed,
    // not the pointer's present position.
    if (mouseIsDown && !infoShownForTile && !choosingTile) {
        ++tileHoldTime;
        if (tileHoldTime == INFO_HOLD_TIME) displayTileInfo(lastTileFlashX, lastTileFlashY);
    }
    if (!animatedItemIcons.empty()) updateAnimatedItemIcons();
    // The wounded state takes precedence over the dying one: as long as it is set, just the
    // sprite's animation advances and the death sequence waits. The cast yields nothing if the
    // stored object is not an NPC.
    if (sorcererWounded) {
        if (auto npc = dieingSorcererNPC.cast<NPC>(); npc && npc->animSprite)
            npc->animSprite->updateAnim();
    } else if (sorcererDieing) {
        updateSorcererDeath();
    }
    // The hole and the rise are successive stages; with both flags set, the rise waits for the
    // hole to finish.
    if (demonHoleExpanding) demon().updateDemonHoleExpansion();
    else if (demonRising) demon().updateDemonRising();
    if (demonDieing) demon().updateDemonDeath();
}

// Called from update once the interface has been created, and not again, because
// scaledIntialScreen is set straight afterwards.
void MapState::initialize() {
    hero = make<Hero>();
    // The listeners are bound to this object's own members, which pass the event on to the
    // pointer. The key listener is left out on mobile.
    MapPart::stage()->addEventListener("click", runtime::Function::method<&MapState::stageClick>(this));
    if (!Game::mobile)
        MapPart::stage()->addEventListener("keyDown", runtime::Function::method<&MapState::stageKeyDown>(this));
    tileFlash = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/misc/tileFlash.png"));
    tileFlash->set_mouseEnabled(false);
    // With removeEffect off, updateEffects takes the finished flash off its list but neither
    // detaches nor destroys it, so the same sprite can be shown again for the next walk.
    tileFlash->removeEffect = false;
    // The one marker of every walk: a floor change with it still on the map must not destroy it.
    tileFlash->ignoreDestroy = true;
    // On this first visit to the title foundItemWin has not been made and the fog template has not
    // been loaded by this method yet, so the title must not need either.
    goToTitle();

    tileChoice().createChooseTileOverlays();
    animatedItemIcons.clear();
    boughtGems.clear();
    // The window is shared through a static, but both answers are bound to this state: yes ends in
    // confirmStairs, no in cancelStairs.
    YesNoWindow::STAIRS_CONFIRMATION = make<YesNoWindow>(
        "Go down to the next floor?", runtime::Function::method<&MapState::confirmStairs>(this),
        runtime::Function::method<&MapState::cancelStairs>(this));
    FloorBuilder::loadFogTemplate();
    foundItemWin = make<FoundItemWindow>(this);
    // Started in full screen, the first size change (to the screen's size) re-lays the game without
    // asking. A window already full screen and grown past its own size has no such change to come:
    // the player's next resize asks, as every later one does.
    auto stage = framework::Lib::get_stage();
    // A full-screen stage exactly as large as the base game gives false here; one that is wider or
    // taller gives true.
    const bool fullAlready = stage && stage->get_displayState() != framework::StageDisplayState::NORMAL &&
                             (stage->get_stageWidth() > Game::baseGameWidth ||
                              stage->get_stageHeight() > Game::baseGameHeight);
    // instantResize starts out true and survives only with the full-screen setting on and
    // fullAlready false. A windowed start clears it at once.
    if (!GameData::fullscreen || fullAlready) instantResize = false;
}

// Advances one list of effects and drops the finished ones. It runs from the back so that an erase
// shifts only entries already handled: with three sprites and the middle one finished, index 2 is
// updated, index 1 is erased, and index 0 is still in its place.
void MapState::updateEffects(std::vector<SpriteRef>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        // An animation step may itself shorten the list, so the index is tested again before use.
        if (i >= static_cast<int>(list.size())) continue;
        // The copied reference keeps the sprite alive through its own update and through the
        // erase.
        SpriteRef sprite = list[i];
        sprite->updateAnim();
        // A finished animation alone is not enough: a sprite that is still being tweened or is
        // marked waitToRemove stays in the list and is looked at again next frame.
        if (!sprite->animCompleted || sprite->tweening || sprite->waitToRemove) continue;
        if (sprite->removeEffect) {
            MapPart::removeFromParent(sprite);
            sprite->destroy();
        }
        list.erase(list.begin() + i);
    }
}

void MapState::updateTileObjects() {
    if (!mapData) return;
    // An update may add objects; the ones present when the frame began are updated.
    const size_t n = mapData->tileObjects.size();
    // The second bound covers updates that remove objects. The reference is copied so that an
    // object can take itself off the floor without being freed in the middle of its own update.
    for (size_t i = 0; i < n && i < mapData->tileObjects.size(); ++i) {
        Ref<TileObject> o = mapData->tileObjects[i];
        o->update();
    }
}

// An icon is updated until animFrame reaches ITEM_ANIM_FRAMES. The pass that finds it there
// removes it without another update, so its last picture stays up for one frame. The list entry
// goes first and the local reference carries the icon through to destroy.
void MapState::updateAnimatedItemIcons() {
    for (int i = static_cast<int>(animatedItemIcons.size()) - 1; i >= 0; --i) {
        auto icon = animatedItemIcons[i];
        if (icon->animFrame < ItemIconAnimated::ITEM_ANIM_FRAMES) {
            icon->update();
        } else {
            animatedItemIcons.erase(animatedItemIcons.begin() + i);
            MapPart::removeFromParent(icon);
            icon->destroy();
        }
    }
}

// A gem leaves the list as soon as an update ends with exploding false. Nothing is detached or
// destroyed here; the list merely stops driving it.
void MapState::updateBoughtGems() {
    for (int i = static_cast<int>(boughtGems.size()) - 1; i >= 0; --i) {
        auto gem = boughtGems[i];
        gem->update();
        if (!gem->exploding) boughtGems.erase(boughtGems.begin() + i);
    }
}

void MapState::updateFakeWalls() { builder_->updateFakeWalls(); }

void MapState::findFloorObject() { builder_->findFloorObject(); }

void MapState::findStairs() { builder_->findStairs(); }

// A row outside the current range is ignored, so with no rows built the sprite is not added
// anywhere.
void MapState::addToObjectRow(int row, const Ref<framework::DisplayObject>& sprite) {
    if (row >= 0 && row < static_cast<int>(objectRows.size())) objectRows[row]->addChild(sprite);
}

void MapState::addToMapCanvas(const Ref<framework::DisplayObject>& sprite) {
    if (mapCanvas) mapCanvas->addChild(sprite);
}

void MapState::playSound(const runtime::String& name, double volume) { Audio::playSound(name, volume); }

// Registers the sprite for animation and does not place it on the display list. Menu effects are
// updated before the build and pause tests, so they keep playing during both; objects that are not
// BitmapSprites are ignored.
void MapState::addMenuEffect(const Ref<framework::DisplayObject>& sprite) {
    if (auto s = sprite.cast<BitmapSprite>()) menuEffects.push_back(s);
}

// Map effects are updated below the pause test: they freeze with the game but go on during a wing
// flight.
void MapState::addMapEffect(const Ref<framework::DisplayObject>& sprite) {
    if (auto s = sprite.cast<BitmapSprite>()) mapEffects.push_back(s);
}

// Callers asking for the same text get the same sprite, so a change made by one shows for all of
// them. The lookup creates an empty entry first; while the font is missing that entry stays null
// and null is returned, and a later call tries again. ignoreDestroy keeps the sprite usable after
// a parent holding it is destroyed.
Ref<TextSprite> MapState::sharedText(const runtime::String& text) {
    Ref<TextSprite>& shared = sharedTexts_[text.toText()];
    if (!shared && TextSprite::MEDIEVAL_SANS_14_OUTLINE) {
        shared = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, text, false, -1, 2, true);
        shared->ignoreDestroy = true;
    }
    return shared;
}

// Anything that is not an ItemIconAnimated is ignored, because the update loop relies on that
// type's frame counter.
void MapState::addAnimatedItemIcon(const Ref<framework::DisplayObject>& icon) {
    if (auto s = icon.cast<ItemIconAnimated>()) animatedItemIcons.push_back(s);
}

void MapState::goToNextFloor(bool increment) { travel_->goToNextFloor(increment); }

void MapState::goToMap(const Ref<TiledMap>& map, const PointRef& startPoint) { travel_->goToMap(map, startPoint); }

void MapState::startBuild(const Ref<TiledMap>& map, const PointRef& startPoint, bool saveAfter, bool fromSave) {
    builder_->startBuild(map, startPoint, saveAfter, fromSave);
}

void MapState::prepareNextFloor() { builder_->prepareNextFloor(); }

void MapState::startBuildFromSave() { builder_->startBuildFromSave(); }

void MapState::finishBuild() { builder_->finishBuild(); }

void MapState::drawSecretTiles() { builder_->drawSecretTiles(); }

void MapState::drawObjects() { builder_->drawObjects(); }

void MapState::revealMap(bool silent) { builder_->revealMap(silent); }

void MapState::drawWall(const Ref<BitmapData>& bmd, int x, int y, double px, double py, bool forceWall,
                        bool floorUnder) {
    painter_->drawWall(bmd, x, y, px, py, forceWall, floorUnder);
}

Ref<TileObject> MapState::determineTileObject(Tile* tile, int id) { return builder_->determineTileObject(tile, id); }

void MapState::goToTitle() { travel_->goToTitle(); }
void MapState::leaveFloor() { travel_->leaveFloor(); }

void MapState::titleStartGame() { town_->titleStartGame(); }

void MapState::resetOverBlackPosition() { town_->resetOverBlackPosition(); }

void MapState::playTownTheme() { town_->playTownTheme(); }

void MapState::startNewRun() { travel_->startNewRun(); }

void MapState::endSuccessfulRun() { travel_->endSuccessfulRun(); }

void MapState::exitCave() { travel_->exitCave(); }

void MapState::guardStop() { town_->guardStop(); }

void MapState::advanceSpeech(bool skip) { town_->advanceSpeech(skip); }

void MapState::updateSpeechAnim() { town_->updateSpeechAnim(); }

void MapState::closeLastSpeechText() { town_->closeLastSpeechText(); }

void MapState::activateDiary() { town_->activateDiary(); }

void MapState::openFreeShop() { town_->openFreeShop(); }

void MapState::closeFreeShop() { town_->closeFreeShop(); }

// Also answers false when there is no interface yet or when the object in Game::ui is not a UI.
bool MapState::modalWindowOpen() {
    // Windows that must be answered before anything else happens on the map.
    auto* ui = dynamic_cast<UI*>(Game::ui.get());
    return ui && ui->modalWindowOpen();
}

// Event listeners need members of this class to bind to, so the pointer's handlers are reached
// through these forwards.
void MapState::mapMouseDown(const EventRef& event) { pointer_->mapMouseDown(event); }

void MapState::mapMouseMove(const EventRef& event) { pointer_->mapMouseMove(event); }

void MapState::mapMouseUp(const EventRef& event) { pointer_->mapMouseUp(event); }

void MapState::stageMouseUp(const EventRef& event) { pointer_->stageMouseUp(event); }

void MapState::stageClick(const EventRef& event) { pointer_->stageClick(event); }

void MapState::stageKeyDown(const EventRef& event) { pointer_->stageKeyDown(event); }

void MapState::displayTileInfo(int x, int y) { pointer_->displayTileInfo(x, y); }

void MapState::updateKeyboard() { pointer_->updateKeyboard(); }

void MapState::tryToMoveToTile(Tile* tile, bool flash) { walking_->tryToMoveToTile(tile, flash); }

void MapState::setFoundMovePath(const std::vector<PointRef>& path, const PointRef& target) {
    walking_->setFoundMovePath(path, target);
}

void MapState::updateMovement() { walking_->updateMovement(); }

void MapState::correctHeroPostion() { walking_->correctHeroPostion(); }

void MapState::updateCamera() { walking_->updateCamera(); }

void MapState::startBattle() { travel_->startBattle(); }

void MapState::endBattle(bool ranAway) { travel_->endBattle(ranAway); }

void MapState::releaseBattleLocks() { travel_->releaseBattleLocks(); }

void MapState::showFoundItemWindow(const Ref<Item>& item) { travel_->showFoundItemWindow(item); }

void MapState::confirmStairs() { travel_->confirmStairs(); }

void MapState::cancelStairs() { travel_->cancelStairs(); }

void MapState::startMapTransition() { travel_->startMapTransition(); }

// Tells a missing hero apart from one standing on cell (0, 0), which heroX and heroY cannot do
// because they answer 0 in both cases.
std::optional<std::pair<int, int>> MapState::heroCell() const {
    if (!hero) return std::nullopt;
    return std::pair{heroX(), heroY()};
}

int MapState::heroX() const { return hero ? hero->lev_x : 0; }

int MapState::heroY() const { return hero ? hero->lev_y : 0; }

// This is the sprite's display position, which moves between tiles during a step, unlike the whole
// cell numbers from heroCell.
std::optional<std::pair<double, double>> MapState::heroPosition() const {
    if (!hero) return std::nullopt;
    return std::pair{hero->get_x(), hero->get_y()};
}

void MapState::setShopInventory() { town_->setShopInventory(); }

void MapState::openStatChooseMenuThisTile(const runtime::Ref<StatGem>& gem) {
    travel_->openStatChooseMenuThisTile(gem);
}

void MapState::useWings() { travel_->useWings(); }

void MapState::fadeAfterWings() { travel_->fadeAfterWings(); }

void MapState::startChooseTileMode(const runtime::Ref<Item>& item) { tileChoice_->startChooseTileMode(item); }

void MapState::endChooseTileMode() { tileChoice_->endChooseTileMode(); }

void MapState::endMapCanvasTween() { tileChoice_->endMapCanvasTween(); }

void MapState::setPixelFilter(bool on, bool instant) { display_->setPixelFilter(on, instant); }

void MapState::finishFilterChange() { display_->finishFilterChange(); }

void MapState::changeGUISize() { display_->changeGUISize(); }

void MapState::checkForStairsShortcut(bool afterBattle) { travel_->checkForStairsShortcut(afterBattle); }

void MapState::sorcerorFirstTrigger(TileObject& trigger) { sorcerer_->sorcerorFirstTrigger(trigger); }

void MapState::sorcerorSecondTrigger(TileObject& trigger) { sorcerer_->sorcerorSecondTrigger(trigger); }

void MapState::sorcerorThirdTrigger(TileObject& trigger) { sorcerer_->sorcerorThirdTrigger(trigger); }

void MapState::sorcerorFourthTrigger(TileObject& trigger) { sorcerer_->sorcerorFourthTrigger(trigger); }

void MapState::sorcerorSpawnMonster() { sorcerer_->sorcerorSpawnMonster(); }

void MapState::sorcerorSpawnMonsterPickaxe() { sorcerer_->sorcerorSpawnMonsterPickaxe(); }

void MapState::sorcerorDoneTalking() { sorcerer_->sorcerorDoneTalking(); }

void MapState::useStairsShortcut() { travel_->useStairsShortcut(); }

void MapState::createCachedRainSplashes() { display_->createCachedRainSplashes(); }

void MapState::updateRain() { display_->updateRain(); }

void MapState::checkForScreenResize() { display_->checkForScreenResize(); }

void MapState::sorcererSacrificeSpeech() { sorcerer_->sorcererSacrificeSpeech(); }

void MapState::sorcererSacrifice() { sorcerer_->sorcererSacrifice(); }

void MapState::sorcererStab() { sorcerer_->sorcererStab(); }

void MapState::updateSorcererDeath() { sorcerer_->updateSorcererDeath(); }

void MapState::wingOutNPC(const SpriteRef& npc) { sorcerer_->wingOutNPC(npc); }

void MapState::removeWingedNPC() { sorcerer_->removeWingedNPC(); }

void MapState::activateDemonTrigger(TileObject& trigger) { demon_->activateDemonTrigger(trigger); }

void MapState::demonExpandWalls() { demon_->demonExpandWalls(); }

void MapState::demonDie() { demon_->demonDie(); }

}  // namespace game

using game::MapState;

// Makes the listed members reachable by their string names. The strings are independent of the C++
// names, so renaming a member here must leave its string alone or change whoever looks it up. The
// constructor entry ignores any arguments and always uses the default constructor.
RUNTIME_DEFINE_CLASS(
    MapState, "MapState", engine::EngState, (auto& b) {
        b.template field<&MapState::hero>("hero")
            .template field<&MapState::mapCanvas>("mapCanvas")
            .template field<&MapState::mapData>("mapData")
            .template field<&MapState::inBattle>("inBattle")
            .template field<&MapState::moving>("moving")
            .template field<&MapState::tilesetBMD>("tilesetBMD")
            .template field<&MapState::healthIsLow>("healthIsLow")
            .template field<&MapState::foundItemWinShowing>("foundItemWinShowing")
            .template field<&MapState::stairsFound>("stairsFound")
            .template field<&MapState::building>("building")
            .template field<&MapState::mapTransition>("mapTransition")
            .template field<&MapState::stairsWinOpen>("stairsWinOpen")
            .template field<&MapState::startingNewRun>("startingNewRun")
            .template method<&MapState::goToTitle>("goToTitle")
            .template method<&MapState::titleStartGame>("titleStartGame")
            .template method<&MapState::startBuildFromSave>("startBuildFromSave")
            .template method<&MapState::startNewRun>("startNewRun")
            .template method<&MapState::goToNextFloor>("goToNextFloor")
            .template method<&MapState::goToMap>("goToMap")
            .template method<&MapState::updateCamera>("updateCamera")
            .template method<&MapState::closeFreeShop>("closeFreeShop")
            .template method<&MapState::useStairsShortcut>("useStairsShortcut")
            .template method<&MapState::changeGUISize>("changeGUISize")
            .template method<&MapState::resetOverBlackPosition>("resetOverBlackPosition")
            .emptyInstance()
            .constructor(
                [](const runtime::Value*, int) -> runtime::Ref<runtime::Object> { return runtime::make<MapState>(); });
    })

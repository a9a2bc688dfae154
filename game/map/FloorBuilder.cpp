/*
 * Turns a map into a floor on screen: startBuild makes the map data and stacks the display layers,
 * then has a town map drawn at once, while a dungeon floor is left with building set. From there
 * updateBuildLevel draws the walls column by column over as many calls as its time budget needs
 * and ends in finishBuild, which adds the objects, the hero and the first clearing of the fog. The
 * results live in the shared state, so a new build takes over or replaces what the last floor left
 * there. Fog is held twice, as opacities in mapData and as one black pixel a tile in fogData, and
 * both have to change together.
 */
#include "FloorBuilder.h"

#include "MapState.h"
#include <algorithm>
#include "game/floor/TeleportTile.h"
#include "game/floor/TileObjectMisc.h"
#include "framework/assets/Assets.h"
#include "framework/display/Stage.h"
#include "framework/geom/Rectangle.h"
#include "game/data/Achievements.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/MiniMap.h"
#include "game/floor/NPC.h"
#include "game/core/Audio.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/root/UI.h"
#include "game/kit/TweenProps.h"
#include "platform/runtime/Trace.h"
#include "tween/Tweener.h"
#include "tween/easing/Linear.h"
#include "FloorPainter.h"
#include "DemonScene.h"

namespace game {

using framework::BitmapData;
using framework::Point;
using framework::Rectangle;
using runtime::make;
using runtime::Ref;
using runtime::Value;

// The picture's alpha channel becomes a table of opacities from 0 to 1, indexed [x][y]. When the
// picture is missing the table stays empty, and revealFog then does nothing.
void FloorBuilder::loadFogTemplate() {
    MapState::FOG_TEMPLATE.clear();
    auto bmd = framework::Assets::getBitmapData("assets/misc/fogTemplate.png");
    if (!bmd) return;
    const int w = bmd->get_width(), h = bmd->get_height();
    MapState::FOG_TEMPLATE.assign(w, std::vector<double>(h, 1.0));
    // The pixel is made unsigned before the shift, so a set top bit is not smeared: 0x80000000
    // gives 128, stored as about 0.5.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            MapState::FOG_TEMPLATE[x][y] =
                static_cast<double>((static_cast<uint32_t>(bmd->getPixel32(x, y)) >> 24) & 0xFF) / 255;
}

// One frame of the secret's reveal: the fake walls are updated and the hidden objects fade in with
// revealFrame. Once the frames are used up, the entrance opens and the flags switch from revealing
// to revealed.
void FloorBuilder::updateFakeWalls() {
    for (auto& w : state.fakeWalls) w->update(state.revealFrame);
    // The comparison is strict, so the call at revealFrame == REVEAL_TIME still runs the fade and
    // leaves the objects at alpha 1. The walls' end state comes one call later.
    if (state.revealFrame > SecretTile::REVEAL_TIME) {
        if (state.secretEntrance) state.secretEntrance->walkable = true;
        state.revealSecret = false;
        state.secretRevealed = true;
        if (ui()) ui()->drawMiniMap(state.mapData);
    } else if (state.mapData) {
        for (auto& o : state.mapData->hiddenObjects)
            o->set_alpha(static_cast<double>(state.revealFrame) / SecretTile::REVEAL_TIME);
    }
    ++state.revealFrame;
}

// A numFloorObjects of -1 means there is no total to reach, so such a floor counts the finds but
// submits nothing.
void FloorBuilder::findFloorObject() {
    ++state.foundFloorObjects;
    if (state.mapData && state.mapData->numFloorObjects != -1 &&
        state.foundFloorObjects >= state.mapData->numFloorObjects)
        Achievements::submitFloorSweeper();
}

// The flag is set before the window appears, so later sightings of the stairs on this floor return
// at once.
void FloorBuilder::findStairs() {
    if (state.stairsFound) return;
    state.stairsFound = true;
    if (ui()) ui()->stairsShortcutWindow->appear();
}

// A null map means the dungeon floor in GameData::currentFloor; startPoint matters only for a
// tiled map. The layers are added from back to front: base, objects, fog, over layer. fromSave is
// handed to the map data and also holds back the demon's treasure.
void FloorBuilder::startBuild(const Ref<TiledMap>& map, const PointRef& startPoint, bool saveAfter, bool fromSave) {
    state.animatedItemIcons.clear();
    state.raining = false;
    if (ui() && ui()->rainLayer) ui()->rainLayer->set_visible(false);
    state.currentTiledMap = map;
    // The old floor's objects go before the new one is made: the object rows are rebuilt.
    state.mapData = make<MapData>(&state, map, fromSave);
    saveAfterBuild = saveAfter;
    // The old canvas leaves the stage before it is destroyed, and the gradient reference is
    // dropped along with it.
    if (state.mapCanvas) {
        if (Game::gameStage && state.mapCanvas->get_parent() == Game::gameStage.get())
            Game::gameStage->removeChild(state.mapCanvas);
        state.mapCanvas->destroy(true);
        state.holeBGGradient = nullptr;
    }
    state.mapCanvas = make<BitmapSprite>();
    state.mapCanvas->set_scaleX(2);
    state.mapCanvas->set_scaleY(2);
    state.mapCanvas->addEventListener("mouseDown", runtime::Function::method<&MapState::mapMouseDown>(&state));
    state.mapCanvas->addEventListener("mouseMove", runtime::Function::method<&MapState::mapMouseMove>(&state));
    state.mapCanvas->addEventListener("mouseUp", runtime::Function::method<&MapState::mapMouseUp>(&state));
    if (auto s = stage()) s->addEventListener("mouseUp", runtime::Function::method<&MapState::stageMouseUp>(&state));
    const bool dungeon = !map;
    const int floor = GameData::currentFloor;
    // This runs before the base layer is added, so what it puts on the canvas here lies behind the
    // floor.
    if (dungeon && floor == 100) state.demon().addHoleBGGradient();

    const int w = state.mapData->width, h = state.mapData->height;
    state.baseBMD = clearedBitmap(state.baseBMD, w * T, h * T, 0);
    state.baseSprite = make<BitmapSprite>(state.baseBMD);
    state.mapCanvas->addChild(state.baseSprite);
    state.objectsSprite = make<BitmapSprite>();
    // Rows are stacked in index order, so an object in a later row is drawn over one in an earlier
    // row.
    state.objectRows.clear();
    for (int i = 0; i < MapState::NUM_OBJECT_ROWS; ++i) {
        state.objectRows.push_back(make<BitmapSprite>());
        state.objectsSprite->addChild(state.objectRows.back());
    }
    state.mapCanvas->addChild(state.objectsSprite);
    if (dungeon && floor == 100 && !GameData::getSwitch(SWITCH::DEMON_KILLED)) state.demon().createDemonParts();
    // Fog starts as opaque black with one pixel a tile, and the sprite's scale of T stretches a
    // pixel over its tile. Changing a tile's fog therefore costs one pixel write.
    state.fogData = clearedBitmap(state.fogData, w, h, static_cast<int>(0xFF000000u));
    fogSprite = make<BitmapSprite>(state.fogData);
    fogSprite->set_scaleX(T);
    fogSprite->set_scaleY(T);
    // The fog covers the floor, so it is kept from becoming the target of the mouse.
    fogSprite->set_mouseEnabled(false);
    fogSprite->set_mouseChildren(false);
    state.mapCanvas->addChild(fogSprite);
    // Tiled maps and floor 100 have no fog. The call needs both mapData and fogData, so it cannot
    // move above their creation.
    if (!dungeon || floor == 100) revealMap(true);
    // Only tiled maps have a picture above the objects. A dungeon gives that memory back, and its
    // overSprite is made on a null bitmap.
    if (dungeon) {
        if (state.overBMD) state.overBMD->dispose();
        state.overBMD = nullptr;
    } else {
        state.overBMD = clearedBitmap(state.overBMD, w * T, h * T, 0);
    }
    // Layers prepared for a town this build does not draw are given back.
    for (const auto& layer : spareLayers) layer->dispose();
    spareLayers.clear();
    state.overSprite = make<BitmapSprite>(state.overBMD);
    state.mapCanvas->addChild(state.overSprite);
    if (Game::gameStage) Game::gameStage->addChild(state.mapCanvas);

    if (!dungeon) {
        state.painter().drawTiledMap(map, startPoint);
        // A tiled map is drawn in one go, so movement is freed here. A dungeon floor keeps the
        // lock until updateBuildLevel has drawn the last wall.
        state.disableMovement.release(Lock::Holder::FloorChange);
        // It rains only between the two story switches, once the sorcerer is dead and while the
        // demon still lives. The bar gets just the sound of it.
        if (GameData::getSwitch(SWITCH::SORCERER_DEAD) && !GameData::getSwitch(SWITCH::DEMON_KILLED)) {
            if (map == TiledMap::TOWN) {
                state.raining = true;
                // The count starts between one and two fifths of THUNDER_TIME: a random() of 0
                // gives one fifth, 0.5 gives three tenths.
                state.thunderTime =
                    static_cast<int>(MapState::THUNDER_TIME / 5.0 + MapState::random() * MapState::THUNDER_TIME / 5.0);
                if (ui() && ui()->rainLayer) ui()->rainLayer->set_visible(true);
                state.playTownTheme();
                if (ui() && !ui()->rainCreated) ui()->createRain(true);
            } else if (map == TiledMap::BAR) {
                Audio::playMusic("rain", "", 0.3);
            }
        }
    } else {
        static const char* const music[] = {"BasicCave", "Jungle", "Ice", "EnchantedForest", "Undead"};
        // Twenty floors share a zone: 1 to 20 give 0, 21 to 40 give 1, 81 to 100 give 4. Anything
        // outside the table falls back to 0.
        int zone = (floor - 1) / 20;
        if (zone < 0 || zone > 4) zone = 0;
        state.tilesetBMD = PixelSmoother::smoothAsset(floorTileset(floor));
        if (floor == 100) {
            Audio::fadeOutMusic(60);
        } else {
            // Each tenth floor has the shop music except 50 and 80, which keep their zone's: floor
            // 30 plays musicShopLoop, floor 50 musicIceLoop. Floor 100 has already been dealt with
            // above.
            std::string name = floor % 10 == 0 && floor != 50 && floor != 80 ? "Shop" : music[zone];
            Audio::playMusic("music" + name + "Loop", "music" + name + "Intro");
        }
        // The walls are not drawn here; these two values tell updateBuildLevel to begin at the
        // first column.
        state.buildX = 0;
        state.building = true;
        // A new floor's build is whole, whatever wall pass a filter switch left.
        state.filterChanged = false;
        state.painter().drawFloors();
        if (ui()) ui()->stairsShortcutWindow->drawStairs(state.tilesetBMD);
    }
    if (ui()) ui()->stairsShortcutWindow->set_visible(false);
    if (ui()) ui()->updateFloor();
    if (!fromSave && dungeon && floor == 100 && GameData::getSwitch(SWITCH::DEMON_KILLED)) state.demon().spawnDemonTreasure();
}

// The zones are the same as for the music in startBuild: floor 41 gives 40 / 20 = 2, the iceCave
// picture. The fallback is also reached from prepareNextFloor, which asks for floor 101 when the
// hero is on floor 100.
std::string FloorBuilder::floorTileset(int floor) {
    static const char* const tilesets[] = {"cave", "jungleRuins", "iceCave", "forest", "demonTiles"};
    int zone = (floor - 1) / 20;
    if (zone < 0 || zone > 4) zone = 0;
    return std::string("assets/x2/tilesets/") + tilesets[zone] + ".png";
}

// The picture has to be requested just as startBuild does it, through floorTileset and
// smoothAsset, or the decoding is spent on one that the floor does not use.
void FloorBuilder::prepareNextFloor() {
    // A picture is decoded when its pixels are first read: read one now rather than in the
    // frame that paints the floor.
    if (auto tileset = PixelSmoother::smoothAsset(floorTileset(GameData::currentFloor + 1))) tileset->getPixel32(0, 0);
}

// Meant to be called repeatedly, one band a call. It does nothing when the town is not loaded or
// is already the current map.
void FloorBuilder::prepareTownLayers() {
    const Ref<TiledMap>& town = TiledMap::TOWN;
    if (!town || state.currentTiledMap == town) return;
    const int width = town->width * T, height = town->height * T;
    if (spareLayers.empty()) {
        // Two layers, because a tiled map's build asks clearedBitmap for both baseBMD and overBMD
        // at this size.
        for (int i = 0; i < 2; ++i) spareLayers.push_back(make<BitmapData>(width, height, true, 0));
        spareRowsReady = 0;
    }
    // A row of tiles a call: some fifty pages of fresh memory, about a twentieth of a frame here.
    const int rows = std::min(T, height - spareRowsReady);
    // Once the bands have reached the bottom, further calls stop here. The count starts again
    // after a build has emptied the list.
    if (rows <= 0) return;
    for (const auto& layer : spareLayers) layer->fillRect(make<Rectangle>(0, spareRowsReady, width, rows), 0);
    spareRowsReady += rows;
}

// The old bitmap may be disposed here, so the caller must put the result in place of its own
// reference. Reusing a bitmap of equal size spares an allocation when floors of the same size
// follow each other.
Ref<BitmapData> FloorBuilder::clearedBitmap(const Ref<BitmapData>& old, int width, int height, int color) {
    if (old && old->get_width() == width && old->get_height() == height) {
        old->fillRect(old->get_rect(), color);
        return old;
    }
    if (old) old->dispose();
    for (auto it = spareLayers.begin(); it != spareLayers.end(); ++it)
        if ((*it)->get_width() == width && (*it)->get_height() == height) {
            // The reference is copied before the erase drops the list's own. The iterator is
            // invalid after that, so the loop must be left at once.
            Ref<BitmapData> layer = *it;
            spareLayers.erase(it);
            layer->fillRect(layer->get_rect(), color);
            return layer;
        }
    return make<BitmapData>(width, height, true, color);
}

// Resumes a saved dungeon run: the layers are shown, the locks of the slide are released and the
// floor is built without saving it again. The black cover then slides off to the right.
void FloorBuilder::startBuildFromSave() {
    if (state.hero) state.hero->set_visible(true);
    if (ui())
        for (const auto& layer : {ui()->mainLayer, ui()->caveLayer})
            if (layer) layer->set_visible(true);
    state.disableMovement.release(Lock::Holder::SavedRunSlide);
    G::disableMenu.release(Lock::Holder::SavedRunSlide);
    GameData::inCave = true;
    startBuild(nullptr, nullptr, false, true);
    // This must follow startBuild, which makes mapData and fills fogData with black; the saved
    // opacities are painted over that.
    loadMapFogFromSave();
    if (auto black = ui() ? ui()->overBlack : nullptr)
        ui()->coverFades().fade(black, 0.2, TweenProps::of({{"x", static_cast<double>(Game::gameWidth)}}),
                                tween::Linear::get_easeNone(), nullptr,
                                runtime::Function::method<&MapState::resetOverBlackPosition>(&state));
}

// Draws walls until the budget is spent, then returns and resumes on the next call from buildX.
// Time is checked after a whole column, so even a slow call advances by one: if the budget ends
// with column 12, the next call starts at 13.
void FloorBuilder::updateBuildLevel() {
    timeCheck = MapState::timer();
    for (;;) {
        for (int y = 0; y < C::MAP_SIZE; ++y) state.drawWall(state.baseBMD, state.buildX, y, state.buildX * T, y * T);
        ++state.buildX;
        // Tested before the clock, so the call that draws the last column also finishes the floor,
        // even when it is over budget.
        if (state.buildX >= C::MAP_SIZE) break;
        if (MapState::timer() - timeCheck >= MapState::BUILD_BUDGET_MS) return;
    }
    // The wall feet wait until all the columns are drawn.
    state.painter().drawWallFeet(false);
    if (state.filterChanged) {
        // A pixel-filter switch painted the floors again: the walls are back, the rest of the floor
        // (objects, hero, fog) stays as it is.
        state.filterChanged = false;
        state.building = false;
        return;
    }
    state.disableMovement.release(Lock::Holder::FloorChange);
    finishBuild();
}

// The order matters: the hero must have his tile before revealFog clears round it and before the
// minimap and camera take his position.
void FloorBuilder::finishBuild() {
    state.building = false;
    // A secret that was already revealed gets no fake walls, so there is nothing left to open.
    if (state.mapData->hasSecret && !state.secretRevealed) drawSecretTiles();
    drawObjects();
    placeHero();
    // Clearing the fog round the hero draws the minimap whole; drawn twice it shows the same.
    if (!revealFog() && ui()) ui()->drawMiniMap(state.mapData);
    if (auto mm = miniMap()) mm->setHeroPos(state.heroX(), state.heroY());
    state.updateCamera();
    RUNTIME_TRACE(Value(std::string("Map Draw took ") + std::to_string(MapState::timer() - timeCheck) + " ms"));
    const int floor = GameData::currentFloor;
    // firstTimeMessage comes last in these conditions, so it is asked only on the floor where the
    // hint applies.
    if (floor == 3 && GameData::firstTimeMessage(MessageWindow::ID_RUN_AWAY)) openHint(MessageWindow::WIN_RUN_AWAY());
    if (floor == 6 && !GameData::slowSpeed && GameData::firstTimeMessage(MessageWindow::ID_BATTLE_SPEED))
        openHint(MessageWindow::WIN_BATTLE_SPEED());
    if (floor == 8 && GameData::firstTimeMessage(MessageWindow::ID_ENEMY_DETAILS))
        openHint(MessageWindow::WIN_ENEMY_DETAILS());
    // Saving comes last, when the hero stands on his tile and the fog round him is already cleared
    // in mapData.
    if (saveAfterBuild) Data::saveAllData();
}

// Makes a sprite for each fake wall tile and keeps it in fakeWalls, which updateFakeWalls
// animates. secretEntrance may end up null, and that is checked before the entrance is opened.
void FloorBuilder::drawSecretTiles() {
    for (auto& tile : state.mapData->fakeWalls) {
        auto wall = make<SecretTile>(tile->lev_x, tile->lev_y);
        state.fakeWallHolder->addChild(wall);
        state.fakeWalls.push_back(wall);
    }
    state.secretEntrance = state.mapData->secretEntranceTile ? state.mapData->secretEntranceTile->tObj : nullptr;
    state.baseSprite->addChild(state.fakeWallHolder);
}

void FloorBuilder::drawObjects() {
    for (auto& o : state.mapData->tileObjects) {
        if (!o->exists) continue;
        o->drawImage(state.tilesetBMD);
        // Stairs and crystal holes are part of the ground: in the base layer they stay below the
        // object rows, so the hero is drawn over them. Other objects go to the row of their tile.
        if (o->objType == TileObject::TYPE_STAIRS || o->objType == TileObject::TYPE_CRYSTAL_HOLE)
            state.baseSprite->addChild(o);
        else if (o->tile)
            state.addToObjectRow(o->tile->lev_y, o);
        o->mapState = &state;
        if (o->objType == TileObject::TYPE_DESK) {
            MapState* self = &state;  // the objects live in this state's floor
            o->activationFunction = [self](TileObject&) { self->activateDiary(); };
        }
    }
}

// The start point is the one the map data holds, else the first floor tile, else (0, 0), and the
// choice is stored back in mapData.
void FloorBuilder::placeHero() {
    state.hero->set_visible(true);
    // A floor that set no start puts the hero on its first open tile.
    if (!state.mapData->startPoint && !state.mapData->floorTiles.empty())
        state.mapData->startPoint =
            make<Point>(state.mapData->floorTiles.front()->lev_x, state.mapData->floorTiles.front()->lev_y);
    if (!state.mapData->startPoint) state.mapData->startPoint = make<Point>(0, 0);
    state.hero->lev_x = static_cast<int>(state.mapData->startPoint->x);
    state.hero->lev_y = static_cast<int>(state.mapData->startPoint->y);
    state.hero->set_x(state.hero->lev_x * T);
    state.hero->set_y(state.hero->lev_y * T);
    // The hero shares the rows with the objects, so his depth against them follows from lev_y.
    state.addToObjectRow(state.hero->lev_y, state.hero);
}

// Opacity must lie between 0 and 1: 0.5 becomes 127 and the pixel 0x7F000000, while a value above
// 1 would lose its high bits in the shift. The shift is unsigned because 255 << 24 does not fit a
// signed int.
void FloorBuilder::setFog(int x, int y, double opacity) {
    state.fogData->setPixel32(x, y, static_cast<int>(static_cast<uint32_t>(static_cast<int>(opacity * 255)) << 24));
}

// Lays the template over the hero's surroundings, with its cell (r, r) on his tile and the window
// cut off at the map's edges. It returns false when no tile got lighter or there is no minimap,
// which tells finishBuild to draw the minimap itself.
bool FloorBuilder::revealFog() {
    if (!state.mapData || !state.hero || MapState::FOG_TEMPLATE.empty()) return false;
    const int r = MiniMap::FOG_RADIUS;
    bool changed = false;
    for (int i = std::max(0, state.hero->lev_x - r); i <= std::min(state.mapData->width - 1, state.hero->lev_x + r);
         ++i)
        for (int j = std::max(0, state.hero->lev_y - r);
             j <= std::min(state.mapData->height - 1, state.hero->lev_y + r); ++j) {
            // Map tile to template cell: were r 5 and the hero at x = 2, the loop would start at i
            // = 0 with tx = 3.
            const int tx = r + i - state.hero->lev_x, ty = r + j - state.hero->lev_y;
            if (tx >= static_cast<int>(MapState::FOG_TEMPLATE.size()) ||
                ty >= static_cast<int>(MapState::FOG_TEMPLATE[tx].size()))
                continue;
            const double t = MapState::FOG_TEMPLATE[tx][ty];
            // Fog only ever gets lighter here, so ground cleared earlier stays clear when the
            // template's darker rim passes over it.
            if (state.mapData->fogTilesOpacity[i][j] > t) {
                state.mapData->fogTilesOpacity[i][j] = t;
                setFog(i, j, t);
                changed = true;
            }
        }
    if (!changed) return false;
    state.checkForStairsShortcut();
    auto mm = miniMap();
    if (mm) mm->updateMap(state.mapData);
    return mm != nullptr;
}

void FloorBuilder::loadMapFogFromSave() {
    for (int x = 0; x < state.mapData->width; ++x)
        for (int y = 0; y < state.mapData->height; ++y) setFog(x, y, state.mapData->fogTilesOpacity[x][y]);
}

// Opacities and picture are cleared together, so revealFog later finds nothing to lighten. The
// silent form stops before the sound and the minimap and leaves secretRevealed as it was, which is
// what startBuild needs.
void FloorBuilder::revealMap(bool silent) {
    for (auto& column : state.mapData->fogTilesOpacity) std::fill(column.begin(), column.end(), 0.0);
    state.fogData->fillRect(make<Rectangle>(0, 0, state.fogData->get_width(), state.fogData->get_height()), 0);
    state.checkForStairsShortcut();
    if (silent) return;
    Audio::playSound("secret");
    state.secretRevealed = true;
    if (ui()) ui()->drawMiniMap(state.mapData);
    if (auto mm = miniMap()) mm->reveal();
}

// A -1 switches a condition off, and the run limits are inclusive: with minRuns 3 and maxRuns 5
// the character is there at 3, 4 and 5. leaveSwitch removes it once set; needSwitch keeps it away
// until set.
bool FloorBuilder::npcMayAppear(const NPCData& data) {
    if (data.minRuns != -1 && GameData::storyProgress < data.minRuns) return false;
    if (data.maxRuns != -1 && GameData::storyProgress > data.maxRuns) return false;
    if (data.leaveSwitch != -1 && GameData::getSwitch(data.leaveSwitch)) return false;
    if (data.needSwitch != -1 && !GameData::getSwitch(data.needSwitch)) return false;
    return true;
}

// The ids handled in the switch take precedence over the character table; other ids are indexes
// into NPCS. Null means that no object stands on the tile: a start point, an id without an entry,
// or a character whose conditions do not hold.
Ref<TileObject> FloorBuilder::determineTileObject(Tile* tile, int id) {
    MapState* self = &state;  // the objects live in this state's floor
    switch (id) {
        case 0:
            state.mapData->startPoint = make<Point>(tile->lev_x, tile->lev_y);
            return nullptr;
        case 1:
            return make<TeleportTile>(tile, TiledMap::TOWN, make<Point>(14, 11), make<Point>(14, 12), Hero::IDLE_DOWN);
        case 2:
            return make<TeleportTile>(tile, nullptr, nullptr, nullptr, nullptr, true);
        case 3: {
            auto o = make<TileObjectMisc>(tile, true);
            o->oneTimeActivation = true;
            o->activationFunction = [self](TileObject&) { self->guardStop(); };
            return o;
        }
        case 4: {
            auto o = make<TileObjectMisc>(tile, true);
            o->oneTimeActivation = false;
            o->activateOnStop = true;
            o->activationFunction = [](TileObject&) {
                if (ui()) ui()->openMuseum();
            };
            return o;
        }
        case 14: {
            auto door = make<Door>(tile, 14, TiledMap::BAR, make<Point>(3, 8), make<Point>(3, 7), Hero::IDLE_UP);
            state.titleDoor = door;
            return door;
        }
        default:
            break;
    }
    if (id < 0 || id >= static_cast<int>(NPCData::NPCS.size()) || !NPCData::NPCS[id]) return nullptr;
    if (!npcMayAppear(*NPCData::NPCS[id])) return nullptr;
    auto npc = make<NPC>(tile, id);
    if (id == 11) state.townGuard = npc;
    // Of the objects made here, only characters are added to tileObjects by this method; the
    // others are just returned.
    state.mapData->tileObjects.push_back(npc);
    return npc;
}

}  // namespace game

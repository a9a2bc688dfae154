// The exploration state over the real back end: dungeon builds over frames, the wall picture
// table, the fog, walking by keys, hold-to-inspect and the town's objects.
#include <cstdlib>
#include <filesystem>

#include "engine/EngG.h"
#include "engine/input/keyboard/EngKeyboard.h"
#include "game/floor/Monster.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/floor/Chest.h"
#include "game/floor/Door.h"
#include "game/floor/TeleportTile.h"
#include "game/ui/MiniMap.h"
#include "game/floor/TiledMap.h"
#include "game/floor/ZoneData.h"
#include "game/map/MapState.h"
#include "game/map/FloorBuilder.h"
#include "game/map/SorcererScene.h"
#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"
#include "framework/geom/Rectangle.h"
#include "game/floor/NPC.h"
#include "game/data/NPCData.h"
#include "game/data/SWITCH.h"
#include "game/map/Speech.h"
#include "game/core/C.h"
#include "game/core/PixelSmoother.h"
#include "tests/game/GameTables.h"
#include "tests/game/map/MapStateFixture.h"

using game::C;
using game::GameData;
using game::MapState;
using game::Tile;
using runtime::make;
using runtime::Ref;

namespace {

constexpr int T = C::TILE_SIZE;

// Counts its updates: shows whether the map frame ran.
class CountingObject : public game::TileObject {
public:
    using TileObject::TileObject;
    void update() override { ++updates; }
    int updates = 0;
};

using MapStateTest = MapStateFixture;

}  // namespace

// The faked clock makes each time check see at least 60 ms gone, so a frame's budget is spent
// after one column. buildX therefore equals the number of updates made, and the build ends on
// update 32, neither earlier nor later.
TEST_F(MapStateTest, ADungeonBuildOverBudgetDrawsOneColumnPerFrameAndSavesOnce) {
    GameData::currentFloor = 1;
    GameData::inCave = true;
    // Every clock reading is 60 ms later than the one before.
    MapState::timer = [this] { return clock += 60; };
    state->goToMap(nullptr, nullptr);
    ASSERT_TRUE(state->building);
    // The counter goes in after goToMap(), when the new floor's data exists. Only the object list
    // needs it: the tile is there for the constructor, and its tObj is left alone.
    auto counter = make<CountingObject>(state->mapData->tiles[1][1].get());
    state->mapData->tileObjects.push_back(counter);
    // Lowered first, so that the raised flag checked after the build can only come from the
    // build's own save.
    game::Data::showSavedText = false;
    for (int frame = 1; frame <= 32; ++frame) {
        ASSERT_TRUE(state->building) << frame;
        state->update();
        EXPECT_EQ(state->buildX, frame);
    }
    EXPECT_FALSE(state->building);
    // Even the update that draws the last column returns without updating the floor's objects. The
    // first map frame is the update after it.
    EXPECT_EQ(counter->updates, 0);
    EXPECT_FALSE(state->disableMovement);
    EXPECT_TRUE(game::Data::showSavedText);  // the build's save shows its notice
    state->update();
    EXPECT_EQ(counter->updates, 1);

    // Rebuilt from the save: no save.
    game::Data::showSavedText = false;
    state->startBuild(nullptr, nullptr, false, false);
    while (state->building) state->update();
    EXPECT_FALSE(game::Data::showSavedText);
}

// Each case lays out walls around tile (10, 10), draws that one tile and compares it with the
// expected tileset cell, pixel by pixel.
TEST_F(MapStateTest, WallPiecesFollowTheirNeighbours) {
    buildFloor(1);
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> walls;  // walls around (10, 10) besides itself
        // The expected tileset cell, counted in tiles: 2, 1 is the picture whose upper left pixel
        // is (2 * T, T).
        int column, row;
    };
    // The offsets of the eight neighbours. The centre is left out because the loop below makes it
    // a wall in every case.
    std::vector<std::pair<int, int>> all;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) all.push_back({dx, dy});
    // Works on a copy, so `all` stays whole for the other cases. The gap must be one of the eight
    // offsets, since erase() needs an element that was found.
    auto allBut = [&](std::pair<int, int> gap) {
        auto v = all;
        v.erase(std::find(v.begin(), v.end(), gap));
        return v;
    };
    const Case cases[] = {
        {"enclosed", all, 2, 1},
        {"lone", {}, 6, 0},
        {"top of a vertical run", {{0, 1}}, 7, 0},
        {"middle of a vertical run", {{0, -1}, {0, 1}}, 7, 1},
        {"bottom of a vertical run", {{0, -1}}, 7, 2},
        {"open only at the lower right", allBut({1, 1}), 4, 0},
        {"left end of a horizontal run", {{1, 0}}, 1, 3},
        {"inside a horizontal run", {{-1, 0}, {1, 0}}, 2, 3},
    };
    auto tileset = state->tilesetBMD;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears one ring more than the neighbours at 9 to 11, which removes both the generated
        // floor and the walls of the case before.
        for (int x = 8; x <= 12; ++x)
            for (int y = 8; y <= 12; ++y) {
                auto& t = state->mapData->tiles[x][y];
                t->wall = false;
                // These marks and the object are reset as well, so that the wall flags set below
                // are the only thing that differs between cases.
                t->hidden = t->fakeWall = t->hole = false;
                t->tObj = nullptr;
            }
        state->mapData->tiles[10][10]->wall = true;
        for (auto [dx, dy] : c.walls) state->mapData->tiles[10 + dx][10 + dy]->wall = true;
        // Starts fully transparent, so a pixel that drawWall() leaves out shows up as a difference
        // wherever the tileset has a picture.
        auto out = make<framework::BitmapData>(T, T, true, 0);
        state->drawWall(out, 10, 10, 0, 0);
        // Counted rather than checked one by one: a wrong piece gives one failure with the number
        // of pixels, not one for each pixel.
        int differing = 0;
        for (int x = 0; x < T; ++x)
            for (int y = 0; y < T; ++y)
                differing += out->getPixel32(x, y) != tileset->getPixel32(c.column * T + x, c.row * T + y);
        EXPECT_EQ(differing, 0);
    }
    // A corner of the map counts the outside as wall: floor only at its lower right.
    for (auto& column : state->mapData->tiles)
        for (auto& t : column) t->wall = true;
    // Tile (1, 1) is the lower right neighbour of (0, 0). Five of the corner's eight neighbours
    // lie off the map and two are walls, so the piece must be the one from the "open only at the
    // lower right" case, column 4, row 0.
    state->mapData->tiles[1][1]->wall = false;
    auto out = make<framework::BitmapData>(T, T, true, 0);
    state->drawWall(out, 0, 0, 0, 0);
    // Two samples are enough here: one near the upper left of the piece and one near its lower
    // right, where the opening is.
    EXPECT_EQ(out->getPixel32(5, 5), tileset->getPixel32(4 * T + 5, 5));
    EXPECT_EQ(out->getPixel32(30, 30), tileset->getPixel32(4 * T + 30, 30));
    // A floor tile gets no wall piece.
    auto floor = make<framework::BitmapData>(T, T, true, 0);
    state->mapData->tiles[1][1]->wall = false;
    state->drawWall(floor, 1, 1, 0, 0);
    // The bitmap began as 0, so a centre pixel that is still 0 shows that nothing was drawn over
    // it.
    EXPECT_EQ(floor->getPixel32(16, 16), 0);
}

TEST_F(MapStateTest, FogIsTheTemplateAroundTheHeroAndNeverRises) {
    buildFloor(1);
    const int hx = state->hero->lev_x, hy = state->hero->lev_y;
    // A reference, so it follows later changes to this floor's fog, while `before` below is a copy
    // to compare with. It is not used once the floor changes.
    const auto& fog = state->mapData->fogTilesOpacity;
    const int r = game::MiniMap::FOG_RADIUS;
    for (int i = 0; i < C::MAP_SIZE; ++i)
        for (int j = 0; j < C::MAP_SIZE; ++j) {
            // The fog is lifted in a square of 2 * r + 1 cells a side, not in a circle; the
            // template shapes it within the square.
            if (std::abs(i - hx) <= r && std::abs(j - hy) <= r) {
                // The hero's own cell reads the template at [r][r], and the cell r columns to his
                // left at [0][r].
                EXPECT_DOUBLE_EQ(fog[i][j], MapState::FOG_TEMPLATE[r + i - hx][r + j - hy]) << i << "," << j;
                const uint32_t pixel = static_cast<uint32_t>(state->fogData->getPixel32(i, j));
                // The alpha is cut down, not rounded: an opacity of 0.5 gives 127.5 and so 127.
                EXPECT_EQ(pixel >> 24, static_cast<uint32_t>(fog[i][j] * 255)) << i << "," << j;
            } else {
                EXPECT_DOUBLE_EQ(fog[i][j], 1.0) << i << "," << j;
            }
        }
    // Moving away keeps what was seen.
    auto before = fog;
    // The hero is moved by his tile column alone, without a walk, and kept on the map. That is why
    // revealFog() is called by hand.
    state->hero->lev_x = std::min(hx + 5, C::MAP_SIZE - 1);
    state->builder().revealFog();
    // Writing the template straight over the old values would darken cells at the square's edge
    // that had been clearer. Equal is allowed, since cells out of reach keep their value.
    for (int i = 0; i < C::MAP_SIZE; ++i)
        for (int j = 0; j < C::MAP_SIZE; ++j) EXPECT_LE(fog[i][j], before[i][j]);

    // Floor 100 and map files are clear from the start.
    buildFloor(100);
    for (auto& column : state->mapData->fogTilesOpacity)
        for (double f : column) ASSERT_EQ(f, 0.0);
    state->goToMap(game::TiledMap::TOWN, nullptr);
    for (auto& column : state->mapData->fogTilesOpacity)
        for (double f : column) ASSERT_EQ(f, 0.0);
}

TEST_F(MapStateTest, TheNextFloorDrawsOnTheLastFloorsBitmapsClearedAsNew) {
    buildFloor(1);
    // These copies keep both bitmaps alive, so the pointer comparisons below cannot be met by a
    // new bitmap at a freed address.
    const auto base = state->baseBMD, fog = state->fogData;
    // What the last floor left: its fog lifted and a picture everywhere.
    state->revealMap(true);
    // A full green that acts as a marker: any of it found later is a remnant of the last floor.
    base->fillRect(base->get_rect(), static_cast<int>(0xFF00FF00u));
    GameData::currentFloor = 2;
    state->goToMap(nullptr, nullptr);
    // The checks below run while the build is still under way, so they see the clearing itself and
    // not pixels covered by finished columns.
    ASSERT_TRUE(state->building);
    EXPECT_EQ(state->baseBMD.get(), base.get());
    EXPECT_EQ(state->fogData.get(), fog.get());
    for (int x = 0; x < C::MAP_SIZE; ++x)
        for (int y = 0; y < C::MAP_SIZE; ++y) {
            // Holds for the hero's cell too, because at this point of the build nothing around him
            // has been revealed.
            ASSERT_EQ(static_cast<uint32_t>(fog->getPixel32(x, y)), 0xFF000000u) << x << "," << y;
            ASSERT_DOUBLE_EQ(state->mapData->fogTilesOpacity[x][y], 1.0);
        }
    // A sample on a grid of 7 pixels, which keeps the check short on a bitmap of the whole floor.
    for (int x = 0; x < base->get_width(); x += 7)
        for (int y = 0; y < base->get_height(); y += 7)
            ASSERT_NE(static_cast<uint32_t>(base->getPixel32(x, y)), 0xFF00FF00u) << x << "," << y;

    // A map of another size gets bitmaps of its own; a dungeon floor has no over picture.
    state->goToMap(game::TiledMap::TOWN, nullptr);
    ASSERT_TRUE(state->overBMD);
    EXPECT_NE(state->baseBMD.get(), base.get());
    EXPECT_EQ(state->baseBMD->get_width(), state->mapData->width * T);
    EXPECT_EQ(state->overBMD->get_width(), state->mapData->width * T);
    // Going back to a dungeon floor checks the other direction: the town's over picture is dropped
    // and the base returns to the dungeon's size.
    buildFloor(3);
    EXPECT_FALSE(state->overBMD);
    EXPECT_EQ(state->baseBMD->get_width(), C::MAP_SIZE * T);
}

TEST_F(MapStateTest, KeysWalkOneTileInTwelveFramesWithTheirPriority) {
    buildFloor(1);
    openRoom();
    struct Case {
        const char* what;
        std::vector<int> keys;
        bool azerty;
        int dx, dy;
    };
    // The codes are 37 left, 38 up, 39 right and 40 down, and letters by their capital's code,
    // such as 65 for A. Keys are pressed in the order listed, so in the two-key cases the expected
    // winner comes second.
    const Case cases[] = {
        {"left over right", {39, 37}, false, -1, 0},   {"right over down", {40, 39}, false, 1, 0},
        {"down over up", {38, 40}, false, 0, 1},        {"W is up", {87}, false, 0, -1},
        {"A is left", {65}, false, -1, 0},              {"AZERTY Q is left", {81}, true, -1, 0},
        {"AZERTY Z is up", {90}, true, 0, -1},          {"AZERTY A does not move", {65}, true, 0, 0},
        {"AZERTY W does not move", {87}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameData::azerty = c.azerty;
        // Each case starts over, since the results are counted from tile (16, 16) and the case
        // before may have moved the hero.
        openRoom();
        for (int k : c.keys) press(k);
        step();  // the key's search ends at once and the step starts on the same frame
        // Let go after one frame, so the hero finishes this step without beginning another.
        for (int k : c.keys) release(k);
        // Starts at 1 for the frame already run above. The limit of 40 ends the loop if a step
        // never finishes, and a case without movement leaves the count at 1.
        int frames = 1;
        while (state->moving && frames < 40) {
            step();
            ++frames;
        }
        EXPECT_EQ(state->hero->lev_x, 16 + c.dx);
        EXPECT_EQ(state->hero->lev_y, 16 + c.dy);
        if (c.dx || c.dy) {
            EXPECT_EQ(frames, MapState::WALK_TIME);
            EXPECT_FALSE(state->midMove);
            // The step must land exactly on the tile's corner: for "left over right" that is x =
            // 15 * T, with no remainder from the walk.
            EXPECT_EQ(state->hero->get_x(), (16 + c.dx) * T);
            EXPECT_EQ(state->hero->get_y(), (16 + c.dy) * T);
        }
    }
    // This setting and the frame rate are static and outlive the test, so both are put back for
    // the tests that follow.
    GameData::azerty = false;
    // At 30 frames per second a step takes 6.
    game::Game::frameRate = 30;
    // WALK_TIME reads like a constant but follows the frame rate: 12 frames at 60 per second and 6
    // at 30 are both a fifth of a second.
    EXPECT_EQ(MapState::WALK_TIME, 6);
    game::Game::frameRate = 60;
}

TEST_F(MapStateTest, HoldingOnAMonsterInspectsItAndTheReleaseDoesNotMove) {
    // The player presses on a monster two tiles right of the hero, holds, and lets go there.
    const double x = 18.5 * T, y = 16.5 * T;
    // The work is split into steps, and what one step sends with the pointer is checked in the
    // next.
    onStage({[&] {
                 framework::Lib::get_stage()->addChild(game::Game::gameStage);
                 buildFloor(1);
                 openRoom();
                 testing_game::placeOn<game::Monster>(*state, 18, 16);
                 // The motion comes first to bring the pointer over the monster before the button
                 // goes down. 18.5 * T is the middle of column 18.
                 for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN}) pointerOn(state->mapCanvas, type, x, y);
             },
             [&] {
                 EXPECT_TRUE(state->mouseIsDown) << "the press reached the map";
                 // Tests both sides of the limit: one frame short of the hold time shows nothing,
                 // and the next frame shows the details.
                 step(MapState::INFO_HOLD_TIME - 1);
                 EXPECT_FALSE(state->infoShownForTile);
                 step();
                 EXPECT_TRUE(state->infoShownForTile);
                 EXPECT_FALSE(state->mouseIsDown);  // the release will not move the hero
                 pointerOn(state->mapCanvas, SDL_MOUSEBUTTONUP, x, y);
             },
             [&] {
                 // A few frames for a walk to begin if the release had been taken as a click.
                 step(3);
                 EXPECT_FALSE(state->moving);
                 EXPECT_FALSE(state->findingPath);
                 EXPECT_EQ(state->hero->lev_x, 16);
             }});
}

TEST_F(MapStateTest, TheHeroStopsBesideAChestOpensItAndFacesIt) {
    runtime::Ref<game::Chest> chest;
    // A click on the chest's cell.
    onStage({[&] {
                 framework::Lib::get_stage()->addChild(game::Game::gameStage);
                 buildFloor(1);
                 openRoom();
                 chest = testing_game::placeOn<game::Chest>(*state, 18, 16);
                 for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
                     pointerOn(state->mapCanvas, type, 18.5 * T, 16.5 * T);
             },
             [&] {
                 step();
                 EXPECT_TRUE(state->findingPath || state->moving) << "the click reached the map";
             }});
    // The limit of 60 frames ends the wait if the walk gets stuck; the hero has one tile to cover.
    for (int i = 0; i < 60 && (state->findingPath || state->moving); ++i) step();
    // He starts at column 16 and the chest stands at 18, so he stops at 17 and opens it from there
    // without entering its tile.
    EXPECT_EQ(state->hero->lev_x, 17);
    EXPECT_EQ(state->hero->lev_y, 16);
    EXPECT_TRUE(chest->activated);
    // The chest is on his right, so he must stand idle facing right, with the picture not
    // mirrored.
    EXPECT_FALSE(state->hero->runSprite->get_flipped());
    EXPECT_EQ(state->hero->runSprite->anim, game::Hero::IDLE_RIGHT);
}

TEST_F(MapStateTest, NoKeyMovesTheHeroWhileMovementIsDisabled) {
    buildFloor(1);
    openRoom();
    state->disableMovement.hold(game::Lock::Holder::Scene);
    // 37 is the left arrow. The room around the hero is open, so only the lock can keep him in
    // place.
    press(37);
    step(3);
    release(37);
    EXPECT_EQ(state->hero->lev_x, 16);
    EXPECT_FALSE(state->findingPath);
}

TEST_F(MapStateTest, TheTownPlacesItsObjectsAndOnlyTheCharactersWhoseConditionsHold) {
    GameData::inCave = false;
    state->goToMap(game::TiledMap::TOWN, nullptr);
    EXPECT_EQ(state->hero->lev_x, 10);
    EXPECT_EQ(state->hero->lev_y, 8);
    auto& tiles = state->mapData->tiles;
    ASSERT_TRUE(tiles[10][9]->tObj);
    EXPECT_TRUE(tiles[10][9]->tObj->walkable);
    EXPECT_TRUE(tiles[10][9]->tObj->oneTimeActivation);
    ASSERT_TRUE(tiles[5][11]->tObj);
    EXPECT_TRUE(tiles[5][11]->tObj->activateOnStop);
    EXPECT_FALSE(tiles[5][11]->tObj->oneTimeActivation);
    EXPECT_TRUE(tiles[14][11]->tObj.cast<game::Door>());
    // The state's shortcut and the tile must share one door object, as with the guard below.
    EXPECT_EQ(state->titleDoor, tiles[14][11]->tObj);
    EXPECT_TRUE(tiles[10][8]->tObj.cast<game::TeleportTile>());
    auto guard = tiles[11][9]->tObj.cast<game::NPC>();
    ASSERT_TRUE(guard);
    EXPECT_EQ(state->townGuard, guard);
    // He stands on his own cell: the body of his standing picture (the columns with at least ten
    // drawn pixels; his sword is thinner) is centred on the tile, not over the cell beside it.
    {
        auto sprite = guard->animSprite;
        ASSERT_TRUE(sprite && sprite->bitmap && sprite->bitmap->get_scrollRect());
        auto cell = sprite->bitmap->get_scrollRect();
        auto picture = sprite->bitmap->get_bitmapData();
        // -1 means that no column has been thick enough yet, and the assertion after the loop
        // catches a picture where none is.
        int first = -1, last = -1;
        for (int x = 0; x < static_cast<int>(cell->width); ++x) {
            int drawn = 0;
            for (int y = 0; y < static_cast<int>(cell->height); ++y)
                drawn += (static_cast<unsigned>(picture->getPixel32(static_cast<int>(cell->x) + x,
                                                                    static_cast<int>(cell->y) + y)) >> 24) != 0;
            if (drawn >= 10) {
                if (first < 0) first = x;
                last = x;
            }
        }
        ASSERT_GE(first, 0);
        // The + 1 takes the right edge of the last column: columns 8 to 23 give (8 + 23 + 1) / 2 =
        // 16, not 15.5. The sprite's own x shifts this onto the tile.
        const double centre = sprite->get_x() + (first + last + 1) / 2.0;
        EXPECT_NEAR(centre, game::C::TILE_SIZE / 2.0, 3.0) << "body columns " << first << ".." << last;
    }

    // The guard's placement fails once the story has gone past his last run.
    auto& data = *game::NPCData::NPCS[11];
    const int maxRuns = data.maxRuns;
    data.maxRuns = 0;
    GameData::storyProgress = 1;
    state->goToMap(game::TiledMap::TOWN, nullptr);
    EXPECT_FALSE(state->mapData->tiles[11][9]->tObj);
    // The tile and the object list are separate records, so a guard missing from the tile could
    // still be in the list and be updated.
    for (auto& o : state->mapData->tileObjects) EXPECT_NE(o->tile, state->mapData->tiles[11][9].get());
    data.maxRuns = maxRuns;
    GameData::storyProgress = 0;
}

TEST_F(MapStateTest, TheBeatenSorcererWalksOutSpeaksStabsHimselfAndLeavesTheReward) {
    game::GameData::gameSwitches.clear();  // a short switch list still records his end
    // With no items the hero holds no escape wings, which the first reward chest checked at the
    // end depends on.
    game::GameData::items.clear();
    game::GameData::storyProgress = 8;
    buildFloor(80);
    auto& floor = *state->mapData;
    ASSERT_TRUE(floor.soulCrystal) << "the sorcerer's hall";
    // Placed by hand, so tile, pixel position and object row must all be set to agree. The row
    // matters for the drawing order checked below.
    state->hero->lev_x = 15;
    state->hero->lev_y = 16;
    state->hero->set_x(15 * 32);
    state->hero->set_y(16 * 32);
    state->addToObjectRow(16, state->hero);
    // Stands in for a fight: the flag is set and the battle ended directly, which starts the
    // scene.
    state->sorcererDied = true;
    state->endBattle(false);

    // Asserted before the list is indexed, because reading past its end would be undefined.
    ASSERT_GT(game::GameData::gameSwitches.size(), static_cast<size_t>(game::SWITCH::SORCERER_DEAD));
    EXPECT_TRUE(game::GameData::gameSwitches[game::SWITCH::SORCERER_DEAD]);
    EXPECT_EQ(game::GameData::storyProgress, 9);
    EXPECT_TRUE(state->sorcererWounded);
    EXPECT_TRUE(state->disableMovement);
    EXPECT_TRUE(game::G::disableMenu);
    auto dying = state->dieingSorcererNPC.cast<game::NPC>();
    ASSERT_TRUE(dying);
    EXPECT_EQ(dying->npcData->id, game::NPC::SORCEROR_DIEING_ID);
    auto row = state->objectRows[16];
    // Children of a row are drawn in index order, so the lower index is covered by the higher one.
    EXPECT_LT(row->getChildIndex(dying), row->getChildIndex(state->hero)) << "behind the hero";
    EXPECT_DOUBLE_EQ(dying->get_x(), 15 * 32);

    // The walk-in: one tile right in 1.5 s, then his speech.
    ASSERT_TRUE(runTweensUntil([&] { return state->currentSpeech != nullptr; }));
    EXPECT_DOUBLE_EQ(dying->get_x(), 16 * 32);
    EXPECT_EQ(state->currentSpeech->speechData->type, "speech");
    EXPECT_EQ(state->currentSpeech->speechData->event, "sorcererSacrifice");

    // The speech's event: the dagger, a second's pause, the stab.
    state->sorcererSacrifice();
    EXPECT_EQ(dying->animSprite->anim.get(), game::MapState::SORCERER_DAGGER_DRAWN.get());
    EXPECT_FALSE(state->sorcererDieing);
    ASSERT_TRUE(runTweensUntil([&] { return state->sorcererDieing; }));
    EXPECT_FALSE(state->sorcererWounded);
    EXPECT_EQ(dying->animSprite->anim.get(), game::MapState::SORCERER_STAB.get());

    // The death: soul dots stream until his animation ends, the crystal sinks into a hole and
    // the reward appears at frame 400; then the hero is free again.
    auto crystal = floor.soulCrystal;
    // Kept before the loop, since the crystal leaves the scene during it and its tile is needed to
    // find the hole.
    Tile* crystalTile = crystal->tile;
    int dotsSeen = 0;
    for (int t = 0; t <= game::MapState::CRYSTAL_FALL_TIME; ++t) {
        // The death is updated directly and not through a map frame, so the frame counter has to
        // be advanced by hand.
        ++game::G::frameCount;
        state->updateSorcererDeath();
        // Keeps the highest count, because the dots may all be gone by the last frame.
        dotsSeen = std::max(dotsSeen, static_cast<int>(state->sorcerer().dots.size()));
    }
    EXPECT_GT(dotsSeen, 0);
    EXPECT_EQ(state->dieingSorcererNPC, nullptr) << "gone once his 13 cells have played";
    EXPECT_EQ(crystal->get_parent(), nullptr);
    ASSERT_TRUE(crystalTile->tObj);
    EXPECT_EQ(crystalTile->tObj->objType, game::TileObject::TYPE_CRYSTAL_HOLE);
    EXPECT_FALSE(state->sorcererDieing);
    EXPECT_FALSE(state->disableMovement);
    EXPECT_FALSE(game::G::disableMenu);
    // The rewards are placed relative to the middle of the hall: with a width of 32, c is 16 and
    // the first chest is looked for at (17, 14).
    const int c = floor.width / 2;
    // Gives -1 for an empty tile, so a missing reward fails its comparison instead of reading
    // through null.
    auto kind = [&](int x, int y) { return floor.tileAt(x, y)->tObj ? floor.tileAt(x, y)->tObj->objType : -1; };
    EXPECT_EQ(kind(c + 1, c - 2), game::TileObject::TYPE_CHEST) << "escape wings: the hero held none";
    EXPECT_EQ(kind(c, c - 2), game::TileObject::TYPE_CHEST);
    EXPECT_EQ(kind(c + 3, c + 2), game::TileObject::TYPE_STAIRS);
    // The new stairs must be in the floor's stairs list as well as on their tile, as the two are
    // stored separately.
    EXPECT_NE(std::find(floor.stairsTiles.begin(), floor.stairsTiles.end(), floor.tileAt(c + 3, c + 2)),
              floor.stairsTiles.end());
}

// The real game, headless, as a player meets its screen: a click in the band along the top of the
// map, or on a chest, reaches the map's cell under the pointer; a window made smaller than the game keeps at least
// 960 × 540 and the "Screen Resized" notice covers all of it, edge pixels included.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/StbImage.h"

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "framework/geom/Point.h"
#include "game/battle/Hero.h"
#include "game/data/GameData.h"
#include "game/floor/Chest.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/MapData.h"
#include "game/floor/Tile.h"
#include "game/map/MapState.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

namespace screen_play {

using testing_game::GameDriver;

namespace {

// The step lambdas call these helpers when they run, so each reads the current map and interface
// then, not a pointer captured while the steps were being queued.
game::MapState* map() { return game::G::mapState.get(); }
game::UI* ui() { return game::Game::ui.get(); }

// True when nothing holds the hero: no step under way, no path search, no floor transition, no
// pause and no message window. It dereferences the map and the interface unchecked, so both must
// exist before a step polls it.
bool heroFree() {
    return !map()->moving && !map()->midMove && !map()->findingPath && !map()->disableMovement &&
           !map()->mapTransition && !game::G::pauseGame && !ui()->messageWinOpen;
}

}  // namespace

// The calls on the driver queue steps that run in order inside play(), so values one step finds
// for a later one travel through shared pointers.
TEST(ScreenPlay, AClickAlongTheTopOfTheMapReachesTheCellUnderThePointer) {
    GameDriver d("screen-top-click");
    testing_game::untilTitle(d);
    testing_game::playToTown(d).until("the hero is free in town", [] { return heroFree(); });
    d.then("the run starts on floor 1",
           [] {
               // A fixed floor, with free cells beside the hero for the chest below.
               game::FloorRandom::setSource(game::FloorRandom::seeded(24));
               // The random source and the start floor are set before the transition starts,
               // because the floor is built from them during it.
               game::GameData::runStartFloor = 1;
               map()->startingNewRun = true;
               map()->startMapTransition();
           })
        .until("floor 1 is built", [] {
            // The mapData test comes before the hero is used: the old floor may be gone while the
            // new one is being built.
            return game::GameData::inCave && map()->mapData && !map()->building && heroFree();
        });
    // Presses across the band of the floor label, each with the cell it lies over.
    struct Press {
        // The cell stays -1 until the press step fills it in, since the canvas position is known
        // only once the floor stands.
        int x, y;
        int cellX = -1, cellY = -1;
    };
    auto presses = std::make_shared<std::vector<Press>>(
        std::vector<Press>{{300, 4}, {480, 12}, {620, 24}, {480, 36}, {200, 60}});
    // The index is captured by value: the loop has ended by the time the steps run.
    for (std::size_t i = 0; i < presses->size(); ++i) {
        d.then("press", [presses, i] {
             Press& p = (*presses)[i];
             auto local = map()->mapCanvas->globalToLocal(runtime::make<framework::Point>(p.x, p.y));
             // Local pixels divided by the tile size give the cell: with tiles of 30, a local x of
             // 95 would fall in column 3.
             p.cellX = static_cast<int>(local->x) / game::C::TILE_SIZE;
             p.cellY = static_cast<int>(local->y) / game::C::TILE_SIZE;
             // Clearing the last flashed cell keeps an earlier press on the same cell from passing
             // for this one.
             map()->lastTileFlashX = map()->lastTileFlashY = -1;
             GameDriver::sendPointer(SDL_MOUSEMOTION, p.x, p.y);
             GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, p.x, p.y);
         })
            .then("note the cell the map took", [presses, i] {
                Press& p = (*presses)[i];
                EXPECT_EQ(map()->lastTileFlashX, p.cellX) << "press at " << p.x << "," << p.y;
                EXPECT_EQ(map()->lastTileFlashY, p.cellY) << "press at " << p.x << "," << p.y;
            })
            .wait(GameDriver::PRESS_FRAMES - 2)
            .then("let the press go", [presses, i] {
                const Press& p = (*presses)[i];
                GameDriver::sendPointer(SDL_MOUSEBUTTONUP, p.x, p.y);
            })
            .wait(5);
    }
    // A chest is hit before the canvas under it: the cell is still the one under the pointer.
    auto chestCell = std::make_shared<std::pair<int, int>>(-1, -1);
    d.then("a chest beside the hero",
           [chestCell] {
               auto* m = map();
               const int hx = m->hero->lev_x, hy = m->hero->lev_y;
               // The four straight neighbours are tried before the diagonals, and the first tile
               // that exists, is no wall and holds no object takes the chest.
               for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}}) {
                   game::Tile* t = m->mapData->tileAt(hx + dx, hy + dy);
                   if (!t || t->wall || t->tObj) continue;
                   auto chest = runtime::make<game::Chest>(t, game::Chest::TYPE_CONSUMABLE, 0);
                   // The chest is entered on its tile, in the map's object list and in the drawing
                   // row of its cell, so that the map treats it as one of the floor's own objects.
                   t->tObj = chest;
                   chest->mapState = m;
                   m->mapData->tileObjects.push_back(chest);
                   m->addToObjectRow(t->lev_y, chest);
                   *chestCell = {t->lev_x, t->lev_y};
                   return;
               }
           })
        .wait(2)
        .then("press on the chest",
              [chestCell] {
                  // A failed assertion leaves only this lambda, which is enough to keep a press
                  // from being sent for cell -1.
                  ASSERT_GE(chestCell->first, 0) << "no free cell beside the hero";
                  const int T = game::C::TILE_SIZE;
                  // Half a tile is added to aim at the cell's centre: with tiles of 30, column 3
                  // gives 3 * 30 + 15 = 105, then converted to stage coordinates.
                  auto at = map()->mapCanvas->localToGlobal(runtime::make<framework::Point>(
                      chestCell->first * T + T / 2, chestCell->second * T + T / 2));
                  map()->lastTileFlashX = map()->lastTileFlashY = -1;
                  GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
                  GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
              })
        .then("the map took the chest's cell", [chestCell] {
            EXPECT_EQ(map()->lastTileFlashX, chestCell->first);
            EXPECT_EQ(map()->lastTileFlashY, chestCell->second);
        });
    EXPECT_EQ(d.play(), "");
}

TEST(ScreenPlay, AWindowMadeSmallerKeepsTheGameSizeAndTheResizeNoticeCoversItWhole) {
    const std::string png = (std::filesystem::temp_directory_path() / "glv-screen-resized.png").string();
    // A picture left by an earlier run must not be read as this one's.
    std::filesystem::remove(png);
    GameDriver d("screen-resize");
    testing_game::untilTitle(d);
    testing_game::playToTown(d).until("the hero is free in town", [] { return heroFree(); });
    d.then("the player drags the window to 800 × 600",
           [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 800, 600); })
        .until("the notice is up", [] { return ui()->resizeScreenOpen; })
        .wait(10)
        .then("the window is at least the game's size", [] {
            auto stage = framework::Lib::get_current()->get_stage();
            // The width of 800 is raised to the minimum of 960, while the height of 600 already
            // exceeds 540 and is kept.
            EXPECT_EQ(stage->get_stageWidth(), 960);
            EXPECT_EQ(stage->get_stageHeight(), 600);
        })
        .snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    int w = 0, h = 0, n = 0;
    // The final 4 asks for four bytes a pixel whatever the file holds; n receives the file's own
    // channel count.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(pixels);
    // Ownership is taken before the next assertions, which return from the test on failure and
    // would otherwise leak the pixels.
    std::unique_ptr<unsigned char, void (*)(void*)> own(pixels, stbi_image_free);
    ASSERT_EQ(w, 960);
    ASSERT_EQ(h, 600);
    // Away from the two lines of text the notice is black to every edge.
    for (int y = 0; y < h; y += 7)
        for (int x : {0, 1, 2, w - 3, w - 2, w - 1}) {
            // Rows lie one after another: x 2 on row 7 starts at byte (7 * 960 + 2) * 4 = 26888.
            // The bytes are unsigned, so a sum of 0 means red, green and blue are each 0; alpha is
            // not examined.
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 4;
            ASSERT_EQ(p[0] + p[1] + p[2], 0) << "at " << x << "," << y;
        }
}

}  // namespace screen_play

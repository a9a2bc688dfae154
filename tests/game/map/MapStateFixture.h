#pragma once
// The exploration state over the real back end with the game's tables, a hero, a scripted build
// clock and key helpers; each test starts from a fresh state.
#include <utility>

#include "engine/EngG.h"
#include "engine/input/keyboard/EngKeyboard.h"
#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "game/data/GameData.h"
#include "game/floor/Monster.h"
#include "game/map/MapState.h"
#include "game/map/FloorBuilder.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "tests/game/GameTables.h"
#include "tests/game/kit/KitFixture.h"

namespace testing_game {

// An open room of floor tiles around (16, 16) with no objects, the hero in its middle.
inline void openRoom(game::MapState& state) {
    for (auto& column : state.mapData->tiles)
        for (auto& t : column) {
            const bool inside = t->lev_x >= 8 && t->lev_x <= 24 && t->lev_y >= 8 && t->lev_y <= 24;
            t->wall = !inside;
            t->hole = t->hidden = t->fakeWall = false;
            t->tObj = nullptr;
        }
    state.mapData->tileObjects.clear();
    state.hero->lev_x = state.hero->lev_y = 16;
    state.correctHeroPostion();
}

// An object of type T put on the cell (x, y), as a floor's builder places one.
template <class T, class... Args>
runtime::Ref<T> placeOn(game::MapState& state, int x, int y, Args&&... args) {
    game::Tile* tile = state.mapData->tiles[x][y].get();
    auto object = runtime::make<T>(tile, std::forward<Args>(args)...);
    tile->tObj = object;
    state.mapData->tileObjects.push_back(object);
    return object;
}

}  // namespace testing_game

class MapStateFixture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        testing_game::useOwnSaveFolder("glv-mapstate");
        testing_game::loadGameTablesOnce();
        game::GameData::initializeGameStuff();
        engine::EngG::keys = runtime::make<engine::EngKeyboard>();
        game::Game::gameStage = runtime::make<game::BitmapSprite>();
        game::Game::screenWidth = game::Game::gameWidth = 960;
        game::Game::screenHeight = game::Game::gameHeight = 540;
        // A window an earlier play in this process left at another size stands as the screen: the
        // map's first update then finds no resize to lay out anew (a UI root made, its hints
        // taking the locks).
        if (auto current = framework::Lib::get_current(); current && current->get_stage()) {
            const int w = current->get_stage()->get_stageWidth(), h = current->get_stage()->get_stageHeight();
            if (w > 0 && h > 0) {
                game::Game::screenWidth = w;
                game::Game::screenHeight = h;
            }
        }
        game::Game::gameCenter = runtime::make<framework::Point>(480, 270);
        game::MapState::timer = [this] { return clock; };
        state = runtime::make<game::MapState>();
        state->create();
        game::FloorBuilder::loadFogTemplate();
        state->hero = runtime::make<game::Hero>();
        state->scaledIntialScreen = true;
    }

    void TearDown() override {
        state = nullptr;
        game::G::mapState = nullptr;
        engine::EngG::keys = nullptr;
        game::Game::gameStage = nullptr;
        game::Game::gameCenter = nullptr;
        game::MapState::timer = [] { return framework::Lib::getTimer(); };
        game::G::pauseGame.clear();
        game::G::disableMenu.clear();
        KitFixture::TearDown();
    }

    // A dungeon floor built to the end, frame by frame; returns the frames it took.
    int buildFloor(int floor) {
        game::GameData::currentFloor = floor;
        game::GameData::inCave = true;
        state->goToMap(nullptr, nullptr);
        int frames = 0;
        while (state->building && frames < 100) {
            state->update();
            ++frames;
        }
        return frames;
    }

    // Holds a key for the next update (just pressed on the first).
    void press(int code) {
        engine::EngG::keys->updateKeyStates(code, true);
    }
    void release(int code) { engine::EngG::keys->updateKeyStates(code, false); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            state->update();
            engine::EngG::keys->update();
        }
    }

    void openRoom() { testing_game::openRoom(*state); }

    int clock = 0;
    runtime::Ref<game::MapState> state;
};


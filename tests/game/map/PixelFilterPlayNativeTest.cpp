// The pixel filter switched on a dungeon floor of the real game, as its settings entry switches it
// (no control of the panel offers it): the loading cover comes and goes, the floor is painted
// again with its walls, and the next floor, reached down the stairs, builds whole. The floor
// pictures' random choices are held to one value, so a floor painted again is the same picture.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/display/BitmapData.h"
#include "framework/geom/Rectangle.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PictureRandom.h"
#include "game/core/PixelSmoother.h"
#include "game/data/GameData.h"
#include "game/floor/Stairs.h"
#include "game/floor/Tile.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/town/UISettingsDetails.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using testing_game::GameDriver;

namespace pixel_filter {

game::MapState* scene() { return G::mapState.get(); }
game::UI* root() { return game::Game::ui.get(); }

std::vector<uint8_t> floorPicture() {
    const auto& picture = scene()->baseBMD;
    return picture->getPixels(picture->get_rect())->data();
}

// The switch is over: no cover, the wall pass done, the hero free.
bool switchEnded() {
    return !root()->loadingScreenOpen && !scene()->building && !scene()->filterChanged && testing_game::heroFree();
}

// Switches the filter as the settings entry does, waits for the switch to end, and compares the
// floor picture with the one before it.
GameDriver& switchFilter(GameDriver& d, bool on) {
    auto before = std::make_shared<std::vector<uint8_t>>();
    const std::string what = on ? "on" : "off";
    d.then("the filter switched " + what + " as its settings entry does", [on, before] {
        ASSERT_FALSE(scene()->currentTiledMap) << "a dungeon floor";
        *before = floorPicture();
        if (on) root()->settingsDetails()->filterOnClick();
        else root()->settingsDetails()->filterOffClick();
        EXPECT_TRUE(root()->loadingScreenOpen) << "the cover is up";
    });
    return d.until("the switch " + what + " ends", switchEnded, {}, 120).then("the floor is the same picture", [on, before] {
        EXPECT_EQ(game::PixelSmoother::smoothed, on);
        EXPECT_TRUE(floorPicture() == *before) << "walls painted over after the filter switched " << (on ? "on" : "off");
    });
}

struct Step {
    SDL_Keycode key;
    int dx, dy;
};

// A free cell beside the hero and the arrow that steps onto it; null when none is free.
game::Tile* freeCellBeside(SDL_Keycode& key) {
    for (const Step s : {Step{SDLK_LEFT, -1, 0}, Step{SDLK_RIGHT, 1, 0}, Step{SDLK_DOWN, 0, 1}, Step{SDLK_UP, 0, -1}}) {
        game::Tile* t = scene()->mapData->tileAt(scene()->hero->lev_x + s.dx, scene()->hero->lev_y + s.dy);
        if (!t || t->wall || t->hole || t->hidden || t->fakeWall || t->tObj) continue;
        key = s.key;
        return t;
    }
    ADD_FAILURE() << "no free cell beside the hero";
    return nullptr;
}

TEST(PixelFilterPlay, ASwitchOnAFloorPaintsItsWallsAgainAndTheNextFloorBuildsWhole) {
    GameDriver d("pixel-filter-floor");
    testing_game::playToTown(d).then("the floor pictures' choices held to one value; the stairs ask nothing", [] {
        game::PictureRandom::source = [] { return 0.3; };
        GameData::stairsConfirm = false;
    });
    testing_game::walkToFloorZero(d);
    switchFilter(d, true);
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("stairs beside the hero, and the step onto them", [key] {
        game::Tile* t = freeCellBeside(*key);
        ASSERT_TRUE(t);
        auto stairs = runtime::make<game::Stairs>(t);
        t->tObj = stairs;
        scene()->mapData->tileObjects.push_back(stairs);
        scene()->addToObjectRow(t->lev_y, stairs);
        GameDriver::sendKey(*key, true);
    });
    d.until("the floor change starts", [] { return scene()->mapTransition || GameData::currentFloor == 1; },
            [key] { GameDriver::sendKey(*key, false); }, 120);
    d.until("floor 1 is built whole: the hero on it and free", [] {
        return testing_game::onBuiltFloor(1) && !G::disableMenu && scene()->hero->get_parent() != nullptr;
    }, {}, 600);
    d.then("its objects are drawn", [] {
        int drawn = 0;
        for (const auto& row : scene()->objectRows) drawn += row->get_numChildren();
        EXPECT_GT(drawn, 0);
    });
    switchFilter(d, false);
    auto cell = std::make_shared<game::Tile*>(nullptr);
    d.then("an arrow towards a free cell", [cell, key] {
        *cell = freeCellBeside(*key);
        ASSERT_TRUE(*cell);
        GameDriver::sendKey(*key, true);
    });
    d.until("the hero walks after the switches", [cell] {
        return scene()->hero->lev_x == (*cell)->lev_x && scene()->hero->lev_y == (*cell)->lev_y;
    }, [key] { GameDriver::sendKey(*key, false); }, 60);
    EXPECT_EQ(d.play(), "");
}

}  // namespace pixel_filter

// The bar's door and the bar's way out in the real game, headless, walked by arrow keys pressed as
// a player presses them. From the town intro's end a press of Up steps the hero onto the bar's door,
// which swings open as the transition's bars close; the bar is built with the hero placed on its
// way out, from where he walks one tile up and stands facing up. A press of Down steps him back
// onto the way out: the town is built with him placed on the door, from where he walks one tile
// down and stands facing down before the shut door. After each the bars are gone and the map is
// drawn round the hero; he is left free to walk, and the menu opens and closes.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/display/BitmapData.h"
#include "game/battle/Hero.h"
#include "game/floor/Door.h"
#include "game/floor/Tile.h"
#include "game/floor/TiledMap.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"
#include "tests/support/TestPictures.h"

using game::MapState;
using testing_game::GameDriver;
using testing_game::heroFree;

// Named: the test programs are built a few files to a unit.
namespace door_play {

namespace {

MapState* map() { return game::G::mapState.get(); }

// Frames of a player's press: a tenth of a second at 60 frames per second.
constexpr int PRESS = 6;

// The town's door into the bar, on the cell above the one where the intro leaves the hero.
constexpr int DOOR_X = 14, DOOR_Y = 11;

runtime::Ref<game::Door> townDoor() {
    if (map()->currentTiledMap != game::TiledMap::TOWN) return nullptr;
    return map()->mapData->tileAt(DOOR_X, DOOR_Y)->tObj.cast<game::Door>();
}

// The cell of its picture that the door shows: 0 shut ... 4 open.
int shownCell(const game::Door& door) {
    const auto cell = door.animSprite->bitmap ? door.animSprite->bitmap->get_scrollRect() : nullptr;
    return cell ? static_cast<int>(cell->x / game::Door::ANIM_WOOD->width) : -1;
}

bool inEffects(const runtime::Ref<game::BitmapSprite>& sprite) {
    const auto& list = map()->mapEffects;
    return std::find(list.begin(), list.end(), sprite) != list.end();
}

// One way from a map to the other: the key that steps onto it, where the other map places the
// hero and where he walks and stands, and the way he faces there.
struct Leg {
    const char* name;
    SDL_Keycode key;
    const runtime::Ref<game::TiledMap>* to;
    std::pair<int, int> placed, stands;
    const runtime::Ref<game::Anim>* faces;
};

const Leg LEGS[] = {
    {"through the town's door into the bar", SDLK_UP, &game::TiledMap::BAR, {3, 8}, {3, 7}, &game::Hero::IDLE_UP},
    {"through the bar's way out into the town", SDLK_DOWN, &game::TiledMap::TOWN, {DOOR_X, DOOR_Y},
     {DOOR_X, DOOR_Y + 1}, &game::Hero::IDLE_DOWN},
};

// What a leg showed, update by update.
struct Seen {
    // The cells the town's door showed while the town stood, a frame each from the press on.
    std::vector<int> doorCells;
    // The hero's cells on the map he came to, in order, each once.
    std::vector<std::pair<int, int>> cells;
    bool barsLeft = true, heroShown = false, faces = false, sentBack = false;
    int coloursAtHero = 0;
    bool doorShut = false, doorIdle = false;
};

// The distinct colours in the square of one cell round (x, y) of the stage picture.
int coloursAround(const runtime::Ref<framework::BitmapData>& picture, const framework::Point& at, int half) {
    std::set<int> colours;
    for (int y = static_cast<int>(at.y) - half; y < at.y + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x < at.x + half; ++x) colours.insert(picture->getPixel(x, y));
    return static_cast<int>(colours.size());
}

void walkLeg(GameDriver& d, const Leg& leg, const std::shared_ptr<Seen>& seen) {
    d.until("the hero is free before going " + std::string(leg.name),
            [] { return heroFree() && !map()->mapTransition && GameDriver::windowsStand(); }, {}, 300);
    // The arrow held a tenth of a second; the town's door watched from the press on.
    auto held = std::make_shared<int>(0);
    d.then("press " + std::string(SDL_GetKeyName(leg.key)), [&leg] { GameDriver::sendKey(leg.key, true); });
    d.until("the hero stands free " + std::string(leg.name),
            [&leg, seen, held] {
                if (++*held == PRESS) GameDriver::sendKey(leg.key, false);
                if (auto door = townDoor()) seen->doorCells.push_back(shownCell(*door));
                if (map()->currentTiledMap != *leg.to || map()->building) return false;
                const std::pair<int, int> at{map()->hero->lev_x, map()->hero->lev_y};
                if (seen->cells.empty() || seen->cells.back() != at) seen->cells.push_back(at);
                return *held > PRESS && !map()->mapTransition && heroFree() && map()->hero->idle;
            },
            {}, 600);
    // A moment later he still stands there: the way out he was placed on did not send him back.
    d.wait(30).then("what the map shows " + std::string(leg.name), [&leg, seen] {
        seen->sentBack = map()->currentTiledMap != *leg.to || map()->mapTransition;
        seen->barsLeft = game::Game::ui->transitionLayer->get_numChildren() > 0;
        seen->faces = map()->hero->runSprite->anim == *leg.faces;
        seen->heroShown = map()->hero->get_visible() && map()->hero->get_alpha() == 1 && map()->hero->get_parent();
        const auto picture = GameDriver::drawStage();
        seen->coloursAtHero =
            coloursAround(picture, testing_game::cellOnStage(map()->hero->lev_x, map()->hero->lev_y), 16);
        if (auto door = townDoor()) {
            seen->doorShut = shownCell(*door) == 0;
            seen->doorIdle = !inEffects(door->animSprite);
        }
    });
}

}  // namespace

}  // namespace door_play

TEST(DoorPlay, TheBarsDoorAndWayOutPlaceTheHeroAndShowTheMapAgain) {
    using door_play::LEGS;
    using door_play::Seen;
    const std::string png = testing_support::pictureFile("door-play-bar.png");
    std::remove(png.c_str());
    GameDriver d("door-play");
    testing_game::playToTown(d);
    d.until("the hero stands below the bar's door",
            [] { return door_play::map()->hero->lev_x == door_play::DOOR_X && door_play::map()->hero->lev_y == door_play::DOOR_Y + 1; });
    std::vector<std::shared_ptr<Seen>> seen;
    for (const auto& leg : LEGS) {
        seen.push_back(std::make_shared<Seen>());
        door_play::walkLeg(d, leg, seen.back());
        if (&leg == &LEGS[0]) d.shotTo(png);
    }
    // The player goes on: a step down, and the menu.
    d.hold(SDLK_DOWN, door_play::PRESS)
        .until("the hero steps down", [] { return door_play::map()->hero->lev_y == door_play::DOOR_Y + 2 && heroFree(); },
               {}, 120)
        .until("the windows stand before Escape", GameDriver::windowsStand, {}, 120)
        .hold(SDLK_ESCAPE, door_play::PRESS)
        .untilSeen("Escape opens the menu", game::HudWindow::Menu, 120)
        .hold(SDLK_ESCAPE, door_play::PRESS)
        .until("Escape closes it again", [] { return !game::Game::ui->menuOpen; }, {}, 120);
    ASSERT_EQ(d.play(), "");

    for (std::size_t i = 0; i < std::size(LEGS); ++i) {
        const auto& leg = LEGS[i];
        const Seen& s = *seen[i];
        SCOPED_TRACE(leg.name);
        const std::vector<std::pair<int, int>> cells{leg.placed, leg.stands};
        EXPECT_EQ(s.cells, cells) << "placed on the way back, then one tile on";
        EXPECT_FALSE(s.sentBack);
        EXPECT_TRUE(s.faces);
        EXPECT_FALSE(s.barsLeft) << "the transition's bars are gone";
        EXPECT_TRUE(s.heroShown);
        EXPECT_GE(s.coloursAtHero, 8) << "the map and the hero drawn round his tile";
        std::printf("[ figures  ] %s: %d colours round the hero\n", leg.name, s.coloursAtHero);
    }
    // The town's door swung open from shut as the hero went in; back in the town it stands shut.
    const auto& cells = seen[0]->doorCells;
    ASSERT_FALSE(cells.empty());
    EXPECT_EQ(cells.front(), 0);
    EXPECT_EQ(*std::max_element(cells.begin(), cells.end()), 4) << "the door opened fully";
    EXPECT_TRUE(seen[1]->doorShut);
    EXPECT_TRUE(seen[1]->doorIdle);
}

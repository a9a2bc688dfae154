// The real game, headless, from a fresh save folder: on a dungeon floor with a secret room and a
// gold bag, the hero walks by taps beside the room's hidden entrance and into it with a key, then
// onto the gold bag. The tenth secret room and the last object of a swept floor reach the
// stand-in store client's records; the floor's own counts are set just short of both.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "game/data/GameData.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/GoldBag.h"
#include "game/floor/SecretEntrance.h"
#include "game/map/MapState.h"
#include "game/shell/G.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::GameData;
using game::Tile;
using testing_game::GameDriver;
using testing_game::heroFree;
using testing_game::storeRecords;

namespace {

game::MapState* map() { return game::G::mapState.get(); }

Tile* goldBagTile() {
    for (const auto& o : map()->mapData->tileObjects)
        if (auto bag = o.cast<game::GoldBag>(); bag && bag->tile && bag->tile->tObj == o &&
                                                !testing_game::wayTo(bag->tile).empty())
            return bag->tile;
    return nullptr;
}

// The secret room's entrance and an open cell beside it that the hero can reach, with the key
// that steps from there into the entrance.
struct Approach {
    Tile* entrance = nullptr;
    Tile* beside = nullptr;
    SDL_Keycode key = 0;
};
Approach secretApproach() {
    Approach a;
    auto* floor = map()->mapData.get();
    a.entrance = floor->secretEntranceTile.get();
    if (!a.entrance || !a.entrance->tObj.cast<game::SecretEntrance>()) return {};
    static constexpr std::tuple<int, int, SDL_Keycode> sides[] = {
        {0, 1, SDLK_UP}, {0, -1, SDLK_DOWN}, {1, 0, SDLK_LEFT}, {-1, 0, SDLK_RIGHT}};
    for (auto [dx, dy, key] : sides) {
        Tile* t = floor->tileAt(a.entrance->lev_x + dx, a.entrance->lev_y + dy);
        if (t && !t->hidden && t->isAGoodPath() && !t->tObj && !testing_game::wayTo(t).empty()) {
            a.beside = t;
            a.key = key;
            return a;
        }
    }
    return {};
}

bool heroOn(const Tile* t) { return map()->hero->lev_x == t->lev_x && map()->hero->lev_y == t->lev_y; }

// Walks by taps onto `target` whenever the hero is free; battles on the way are fought out.
void walkOnto(GameDriver& d, const std::string& what, std::function<Tile*()> target) {
    auto walk = std::make_shared<testing_game::TapWalk>();
    d.until("the hero stands on " + what,
            [target, walk] {
                Tile* t = target();
                if (t && heroOn(t) && heroFree()) return true;
                if (t && heroFree() && !map()->inBattle) testing_game::tapTowards(*walk, 30, t);
                return false;
            },
            {}, 3000);
}

}  // namespace

TEST(FloorAchievements, TheTenthSecretRoomAndASweptFloorReachTheStore) {
    auto approach = std::make_shared<Approach>();
    auto bag = std::make_shared<Tile*>(nullptr);
    GameDriver d("floor-achievements");
    testing_game::untilTitle(d).then("seed the dungeon's floors",
                                     [] { game::FloorRandom::setSource(game::FloorRandom::seeded(24)); });
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [] {
        // Far above what lives on these floors, and never stopped by a level-up's choice.
        GameData::nextLevelAt = 1 << 30;
        GameData::maxHP = GameData::hp = 60000;
        GameData::attack = 30000;
        GameData::defense = 5000;
    });
    d.until("a floor with a secret room and a gold bag",
            [approach, bag] {
                if (!testing_game::onBuiltFloor(GameData::currentFloor)) return false;
                *approach = secretApproach();
                *bag = approach->entrance ? goldBagTile() : nullptr;
                if (approach->beside && *bag) return true;
                map()->goToNextFloor();
                return false;
            },
            {}, 6000);
    d.then("nine secret rooms found before this one", [] { GameData::secretRoomsFound = 9; });
    walkOnto(d, "the cell beside the entrance", [approach] { return approach->beside; });
    d.then("no record yet", [] { EXPECT_EQ(storeRecords().find("moreThanMeetsTheEye"), std::string::npos); })
        .then("press into the entrance", [approach] { GameDriver::sendKey(approach->key, true); })
        .until("the entrance opens", [approach] { return approach->entrance->tObj->activated; },
               [approach] { GameDriver::sendKey(approach->key, false); }, 120)
        .until("the hero is free again", heroFree, {}, 600)
        .then("all but one of the floor's objects found", [] {
            EXPECT_EQ(GameData::secretRoomsFound, 10);
            EXPECT_NE(storeRecords().find("moreThanMeetsTheEye"), std::string::npos) << storeRecords();
            EXPECT_EQ(storeRecords().find("floorSweeper"), std::string::npos);
            map()->foundFloorObjects = map()->mapData->numFloorObjects - 1;
        });
    walkOnto(d, "the gold bag", [bag] { return *bag; });
    d.until("the bag is taken", [bag] { return !(*bag)->tObj || (*bag)->tObj->activated; }, {}, 60);
    // On past the floor's last object: the menu opens.
    d.tap(SDLK_i).until("the menu is open", [] { return game::Game::ui->menuOpen; });
    const std::string outcome = d.play();
    game::FloorRandom::setSource({});
    ASSERT_EQ(outcome, "");
    EXPECT_NE(storeRecords().find("floorSweeper"), std::string::npos) << storeRecords();
}

#pragma once
// A bat set beside the hero on the floor he stands on, for a fight a play walks into.
#include <memory>
#include <string>
#include <tuple>

#include <SDL.h>
#include <gtest/gtest.h>

#include "game/battle/Battle.h"
#include "game/battle/BattleRandom.h"
#include "game/core/G.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/floor/MapData.h"
#include "game/floor/Monster.h"
#include "game/floor/Tile.h"
#include "game/map/MapState.h"
#include "tests/game/GameDriver.h"

namespace testing_game {

// A bat of `hp` on a free cell beside the hero (on the side the arrow `side` leads to, when given),
// worth one point of experience and gold, with its own copy of the bat's table row (`made`
// receives it); the key that walks into it.
inline SDL_Keycode batBeside(int hp, runtime::Ref<game::Monster>* made = nullptr, SDL_Keycode side = SDLK_UNKNOWN) {
    auto* s = game::G::mapState.get();
    static constexpr std::tuple<SDL_Keycode, int, int> dirs[] = {
        {SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};
    for (auto [k, dx, dy] : dirs) {
        if (side != SDLK_UNKNOWN && k != side) continue;
        game::Tile* tile = s->mapData->tileAt(s->hero->lev_x + dx, s->hero->lev_y + dy);
        if (!tile || tile->wall || tile->hole || tile->hidden || tile->fakeWall || tile->tObj) continue;
        auto bat = runtime::make<game::Monster>(tile, 100);
        // Whatever new game plus made of bats, this one is worth one point.
        auto data = runtime::make<game::MonsterData>(*bat->data);
        data->exp = data->gold = 1;
        bat->data = data;
        bat->hp = hp;
        tile->tObj = bat;
        s->mapData->tileObjects.push_back(bat);
        s->addToObjectRow(tile->lev_y, bat);
        if (made) *made = bat;
        return k;
    }
    ADD_FAILURE() << "no free cell beside the hero";
    return SDLK_UNKNOWN;
}

// Set-up by direct calls, as input cannot make it in time: the hero at 1 HP beside a bat that
// fells him at its first strike, every battle draw high so no strike is dodged (playRestoringDraws
// puts the draws back). The key that walks into the bat, on the side `side` leads to when given.
inline SDL_Keycode killerBatBeside(SDL_Keycode side = SDLK_UNKNOWN) {
    runtime::Ref<game::Monster> bat;
    const SDL_Keycode key = batBeside(1000000, &bat, side);
    EXPECT_TRUE(bat);
    if (!bat) return key;
    bat->data->attack = 100000;
    game::GameData::hp = 1;
    game::BattleRandom::setSource([] { return 0.99; });
    return key;
}

// The hero walks into the bat `key` leads to, until the battle starts.
inline GameDriver& walkIntoTheBat(GameDriver& d, std::shared_ptr<SDL_Keycode> key) {
    return d.then("walk into the bat", [key] { GameDriver::sendKey(*key, true); })
        .until("the battle starts", [] { return game::G::mapState->inBattle; },
               [key] { GameDriver::sendKey(*key, false); });
}

// The killer bat set beside the hero (on `side`, when given), and he walks into it until the
// battle starts.
inline GameDriver& walkIntoAKillerBat(GameDriver& d, SDL_Keycode side = SDLK_UNKNOWN) {
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("a bat that fells the hero at its first strike beside him", [key, side] { *key = killerBatBeside(side); });
    return walkIntoTheBat(d, key);
}

// The hero is falling in the battle.
inline bool heroFalls() {
    const auto* map = game::G::mapState.get();
    return map->battle && map->battle->dieing;
}

// The killer bat set beside the hero (on `side`, when given), and he walks into it and falls.
inline GameDriver& fallToAKillerBat(GameDriver& d, SDL_Keycode side = SDLK_UNKNOWN) {
    return walkIntoAKillerBat(d, side).until("the hero falls", heroFalls, {}, 1200);
}

// Plays a script and puts back the battle's draws a set-up fixed, whatever the play ended in.
inline std::string playRestoringDraws(GameDriver& d) {
    const std::string outcome = d.play();
    game::BattleRandom::setSource({});
    return outcome;
}

}  // namespace testing_game

#pragma once
// A bat set beside the hero on the floor he stands on, for a fight a play walks into.
#include <tuple>

#include <SDL.h>
#include <gtest/gtest.h>

#include "game/core/G.h"
#include "game/data/MonsterData.h"
#include "game/floor/MapData.h"
#include "game/floor/Monster.h"
#include "game/floor/Tile.h"
#include "game/map/MapState.h"

namespace testing_game {

// A bat of `hp` on a free cell beside the hero, worth one point of experience and gold, with its
// own copy of the bat's table row (`made` receives it); the key that walks into it.
inline SDL_Keycode batBeside(int hp, runtime::Ref<game::Monster>* made = nullptr) {
    auto* s = game::G::mapState.get();
    static constexpr std::tuple<SDL_Keycode, int, int> dirs[] = {
        {SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};
    for (auto [k, dx, dy] : dirs) {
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

}  // namespace testing_game

#pragma once
// Walking the exploration map as a player does, with the pointer: the cell under a tap is where the
// hero goes. A target off screen is reached in legs: the test finds a way over the floor's known
// passable cells and taps the furthest cell of it that is on screen, clear of the HUD.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/geom/Point.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/floor/MapData.h"
#include "game/floor/TeleportTile.h"
#include "game/floor/TiledMap.h"
#include "game/floor/Tile.h"
#include "game/map/MapState.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "tests/game/PlayToTown.h"

namespace testing_game {

// The centre of the map cell (x, y) on the stage.
inline framework::Point cellOnStage(int x, int y) {
    const int t = game::C::TILE_SIZE;
    auto p = game::G::mapState->objectsSprite->localToGlobal(
        runtime::make<framework::Point>(x * t + t * 0.5, y * t + t * 0.5));
    return framework::Point(p->x, p->y);
}

// The cells from the hero to `target` (both included) over cells a walk may cross (or that
// `crossable` allows besides), or empty.
inline std::vector<game::Tile*> wayTo(game::Tile* target, const std::function<bool(game::Tile*)>& crossable = {}) {
    auto* s = game::G::mapState.get();
    auto* floor = s->mapData.get();
    game::Tile* start = floor->tileAt(s->hero->lev_x, s->hero->lev_y);
    std::map<game::Tile*, game::Tile*> from{{start, nullptr}};
    std::deque<game::Tile*> open{start};
    while (!open.empty()) {
        game::Tile* at = open.front();
        open.pop_front();
        if (at == target) break;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            game::Tile* next = floor->tileAt(at->lev_x + dx, at->lev_y + dy);
            if (!next || from.count(next) || (next != target && !next->isAGoodPath() && !(crossable && crossable(next))))
                continue;
            from[next] = at;
            open.push_back(next);
        }
    }
    std::vector<game::Tile*> way;
    if (!from.count(target)) return way;
    for (game::Tile* at = target; at; at = from[at]) way.insert(way.begin(), at);
    return way;
}

// A walk by taps: the frames counted and the point of the tap under way.
struct TapWalk {
    int frame = 0;
    framework::Point at;
};

// One frame of walking towards `target` with taps every `period` frames: the tap goes to the
// furthest cell of the way that lies on screen, inside a margin that keeps it off the HUD.
inline void tapTowards(TapWalk& walk, int period, game::Tile* target) {
    if (walk.frame % period == 0) {
        const auto way = wayTo(target);
        if (way.size() < 2) {
            ++walk.frame;
            return;
        }
        const double w = game::Game::gameWidth, h = game::Game::gameHeight;
        walk.at = cellOnStage(way[1]->lev_x, way[1]->lev_y);
        for (auto it = way.rbegin(); it != way.rend(); ++it) {
            const auto p = cellOnStage((*it)->lev_x, (*it)->lev_y);
            if (p.x > 60 && p.x < w - 60 && p.y > 90 && p.y < h - 130) {
                walk.at = p;
                break;
            }
        }
    }
    tapEvery(walk.frame, period, static_cast<int>(walk.at.x), static_cast<int>(walk.at.y));
}

// The bar's way back to the town.
inline game::Tile* barDoor() {
    auto* floor = game::G::mapState->mapData.get();
    for (int x = 0; x < floor->width; ++x)
        for (int y = 0; y < floor->height; ++y)
            if (auto door = floor->tileAt(x, y)->tObj.cast<game::TeleportTile>(); door && door->toMap == game::TiledMap::TOWN)
                return floor->tileAt(x, y);
    return nullptr;
}

// The hero is free on that fixed map, no change of map under way.
inline bool freeOn(const runtime::Ref<game::TiledMap>& place) {
    const auto* s = game::G::mapState.get();
    return s->currentTiledMap == place && !s->mapTransition && heroFree();
}

// From the cell below the bar's door, up into the bar; `inside` runs there once the hero is free.
// Then taps walk him to the bar's way out and he is back in the town below its door.
inline GameDriver& tripToTheBar(GameDriver& d, const std::string& trip, std::function<void()> inside = {}) {
    using game::G;
    d.then("hold Up into the bar on trip " + trip, [] { GameDriver::sendKey(SDLK_UP, true); })
        .until("the door takes the hero on trip " + trip, [] { return G::mapState->mapTransition; },
               [] { GameDriver::sendKey(SDLK_UP, false); }, 600)
        .until("the hero is free in the bar on trip " + trip, [] { return freeOn(game::TiledMap::BAR); }, std::move(inside),
               600);
    auto walk = std::make_shared<TapWalk>();
    return d.until("the hero leaves the bar on trip " + trip, [walk] {
        if (G::mapState->mapTransition) return true;
        if (heroFree())
            if (game::Tile* door = barDoor()) tapTowards(*walk, 30, door);
        return false;
    }, {}, 1800)
        .until("the hero is free in the town after trip " + trip, [] { return freeOn(game::TiledMap::TOWN); }, {}, 600);
}

// One frame of a key tapped every other frame: down, then up.
inline void tapKey(SDL_Keycode key) {
    static bool down = false;
    down = !down;
    GameDriver::sendKey(key, down);
}

// One frame of the walk along the sorcerer's tunnel: every speech heard out with Space, Right held
// while the hero is free and out of a fight until the sorcerer is beaten. True once his scene is
// over and the hero free.
inline bool sorcerersTunnelStep() {
    const auto* s = game::G::mapState.get();
    const bool beaten = game::GameData::getSwitch(game::SWITCH::SORCERER_DEAD);
    if (beaten && !s->sorcererWounded && !s->sorcererDieing && !s->dieingSorcererNPC && !s->currentSpeech && heroFree()) {
        GameDriver::sendKey(SDLK_RIGHT, false);
        return true;
    }
    if (s->currentSpeech) {
        GameDriver::sendKey(SDLK_RIGHT, false);
        tapKey(SDLK_SPACE);
    } else if (heroFree() && !s->inBattle && !beaten) {
        GameDriver::sendKey(SDLK_RIGHT, true);
    }
    return false;
}

// In town, a click on the museum's door every 90 frames until the hero is in and the museum open.
inline GameDriver& walkIntoTheMuseum(GameDriver& d) {
    auto frame = std::make_shared<int>(0);
    return d.until("a click on the door walks the hero into the museum", [frame] {
        if (game::Game::ui->museumOpen) return true;
        const auto at = cellOnStage(5, 11);
        tapEvery(*frame, 90, static_cast<int>(at.x), static_cast<int>(at.y));
        return false;
    }, {}, 1800);
}

}  // namespace testing_game

#pragma once
// Walking the exploration map as a player does, with the pointer: the cell under a tap is where the
// hero goes. A target off screen is reached in legs: the test finds a way over the floor's known
// passable cells and taps the furthest cell of it that is on screen, clear of the HUD.
#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/geom/Point.h"
#include "game/floor/MapData.h"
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

// The cells from the hero to `target` (both included) over cells a walk may cross, or empty.
inline std::vector<game::Tile*> wayTo(game::Tile* target) {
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
            if (!next || from.count(next) || (next != target && !next->isAGoodPath())) continue;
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

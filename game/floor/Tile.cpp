/*
 * Answers questions about one grid cell from its wall and hole flags and the object on it, with
 * the current MapStateLink supplying the hero's position for path searches.
 */
#include "Tile.h"

#include <string_view>

#include "MapStateLink.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "platform/runtime/ClassInfo.h"

namespace game {

namespace {

// The object's class or one of its bases is named so (last part of the class path).
bool isKindOf(const TileObject& o, std::string_view name) {
    for (const runtime::ClassInfo* c = o.classInfo(); c; c = c->base())
        if (c->shortName() == name) return true;
    return false;
}

}  // namespace

// With a MAP_SIZE of 32, column 0 or 31 counts as edge and column 30 does not.
Tile::Tile(int lev_x, int lev_y)
    : lev_x(lev_x), lev_y(lev_y),
      edgeTile(lev_x == 0 || lev_y == 0 || lev_x == C::MAP_SIZE - 1 || lev_y == C::MAP_SIZE - 1) {}

bool Tile::isPassable() { return !wall && !hole && (!tObj || tObj->nonBlocking); }

bool Tile::isAGoodPath() {
    if (isPassable() &&
        (!tObj || (!isKindOf(*tObj, "Monster") && !isKindOf(*tObj, "Stairs") && !isKindOf(*tObj, "TeleportTile"))))
        return true;
    // Blocked cells get here too, so the hero's own cell stays valid for a search even when it
    // holds stairs. Without a link there is no such exception.
    if (auto* link = MapStateLink::current()) {
        auto hero = link->heroCell();
        if (hero && hero->first == lev_x && hero->second == lev_y) return true;
    }
    return false;
}

bool Tile::isWalkable() { return tObj && tObj->walkable; }

bool Tile::hasObj() { return static_cast<bool>(tObj); }

}  // namespace game

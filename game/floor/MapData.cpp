/*
 * Builds a floor's tile grid from a premade map, a saved game or random draws, and then searches
 * it for walking paths. Generation carves zones, joins them and runs the placers one after
 * another; they share floorTiles, the list of open cells, from which blocking objects usually
 * remove theirs. An ordinary floor whose placement gives up is cleared and drawn again. Path
 * searches are spread over calls: getMovePath sets one up, updateGetMovePath advances it, and the
 * map state receives the result.
 */
#include "MapData.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "Chest.h"
#include "FloorGeneration.h"
#include "FloorRandom.h"
#include "Forge.h"
#include "GoldBag.h"
#include "SecretEntrance.h"
#include "SoulCrystal.h"
#include "SpecialFloors.h"
#include "Stairs.h"
#include "StatGem.h"
#include "TileObjectMisc.h"
#include "framework/geom/Rectangle.h"
#include "game/floor/Monster.h"
#include "game/data/Data.h"
#include "game/data/DataUI.h"
#include "game/kit/MessageWindow.h"
#include "game/floor/NPC.h"
#include "game/core/BMDCache.h"
#include "game/core/PixelSmoother.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "framework/Lib.h"
#include "game/core/C.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Thrown.h"
#include "platform/runtime/Trace.h"

namespace game {

using framework::Point;
using runtime::Ref;

namespace {

constexpr auto switchSet = &GameData::getSwitch;
constexpr auto random = &FloorRandom::next;
constexpr auto countDraw = &FloorGeneration::countDraw;
constexpr auto holdsWings = &FloorGeneration::holdsWings;
using CannotPlace = FloorGeneration::CannotPlace;

// The search's per-call budget in milliseconds, and the distances it starts from.
constexpr int SEARCH_SLICE_MS = 32;
// Must be below NO_DISTANCE, or the first step could not pick the seed, and above real distances,
// so that any other live node is tried first.
constexpr double SEED_DISTANCE = 9999998;
constexpr double NO_DISTANCE = 9999999;

void trace(const std::string& text) { RUNTIME_TRACE(runtime::Value(text)); }

// Blocked edges by hit code 2..15: up, down, left, right.
constexpr bool HIT_EDGES[16][4] = {
    {}, {},
    {false, false, true, false}, {true, false, false, false}, {true, false, true, false}, {true, false, false, true},
    {false, true, false, false}, {false, false, false, true}, {false, true, true, false}, {false, true, false, true},
    {true, true, false, false}, {false, false, true, true}, {true, true, true, false}, {true, true, false, true},
    {true, false, true, true}, {false, true, true, true}};

}  // namespace

// Replaceable clock in milliseconds; the search slices and the build time are measured with it.
std::function<int()> MapData::timer = [] { return framework::Lib::getTimer(); };

// The grid and fog must exist before any of the three builders runs, as they write into existing
// cells. Premade maps start with fog 0, the others with 1. A null tiledMap selects the standard
// size.
MapData::MapData(MapStateLink* mapState, const Ref<TiledMap>& tiledMap, bool fromSave) : mapState(mapState) {
    width = tiledMap ? tiledMap->width : C::MAP_SIZE;
    height = tiledMap ? tiledMap->height : C::MAP_SIZE;
    tiles.resize(width);
    fogTilesOpacity.resize(width);
    for (int x = 0; x < width; ++x) {
        tiles[x].reserve(height);
        for (int y = 0; y < height; ++y) tiles[x].push_back(runtime::make<Tile>(x, y));
        fogTilesOpacity[x].assign(height, tiledMap ? 0.0 : 1.0);
    }
    if (tiledMap) createTiledMap(tiledMap);
    else if (fromSave) loadMapFromSave();
    else generateLevel();
}

Tile* MapData::tileAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    return tiles[x][y].get();
}

// A position outside the grid yields a default record. Only the fields that fit the object's class
// are filled; they are what the loader needs to rebuild the object without rolling it again.
DataFloor::Tile MapData::saveTile(int i, int j) const {
    DataFloor::Tile out;
    const Tile* t = tileAt(i, j);
    if (!t) return out;
    out.wall = t->wall;
    out.hole = t->hole;
    out.hidden = t->hidden;
    out.fakeWall = t->fakeWall;
    if (i < static_cast<int>(fogTilesOpacity.size()) && j < static_cast<int>(fogTilesOpacity[i].size()))
        out.visibility = fogTilesOpacity[i][j];
    if (!t->tObj) return out;
    const TileObject& o = *t->tObj;
    out.objType = o.objType;
    out.activated = o.activated;
    if (auto* m = dynamic_cast<const Monster*>(&o)) {
        out.monsterID = m->data ? m->data->id : 0;
        out.hp = m->hp;
    } else if (auto* g = dynamic_cast<const StatGem*>(&o)) {
        out.statGemType = g->type;
    } else if (auto* c = dynamic_cast<const Chest*>(&o)) {
        out.chestType = c->type;
        out.itemID = c->item && c->item->data ? c->item->data->id : 0;
    } else if (auto* b = dynamic_cast<const GoldBag*>(&o)) {
        out.amount = b->amount;
    } else if (auto* n = dynamic_cast<const NPC*>(&o)) {
        out.npcID = n->npcData ? n->npcData->id : 0;
    }
    return out;
}

void MapData::createTiledMap(const Ref<TiledMap>& tiledMap) {
    preMade = true;
    rainRects = tiledMap->rainRects;
    if (!rainRects.empty()) {
        const RainRect& last = *rainRects.back();
        // Only the last rectangle is read, which gives the total because its weight stands for
        // everything before it: weight 300 and size 10 by 20 make 500.
        totalRainWeight = runtime::Numbers::floatToInt(last.weight + last.width * last.height);
    }
    for (const auto& layer : tiledMap->layers) {
        if (layer->name != "Hit") continue;
        size_t k = 0;
        for (int y = 0; y < tiledMap->height; ++y)
            for (int x = 0; x < tiledMap->width; ++x, ++k) {
                Tile* tile = tileAt(x, y);
                if (!tile || k >= layer->tileData.size()) continue;
                // Opened before the id is looked at, so an empty cell (id 0) of the layer is
                // floor. Cells beyond the layer's data keep their initial state.
                tile->wall = false;
                const int64_t gid = layer->tileData[k];
                if (gid == 0) continue;
                // The reader refuses ids no tileset holds; such a cell would stay open.
                const int index = determineTileset(tiledMap->tilesets, gid);
                if (index < 0) continue;
                const TiledTileset& set = *tiledMap->tilesets[index];
                if (set.numTilesInRow <= 0) continue;
                // The column within the tileset is the hit code. With first id 1 and 16 tiles in a
                // row, id 6 gives code 5, which blocks the upper and right edges.
                const int code = static_cast<int>((gid - set.firstID) % set.numTilesInRow);
                if (code == 1) {
                    tile->wall = true;
                } else if (code >= 2 && code <= 15) {  // a code past 15 leaves the edges as they are
                    tile->upBlocked = HIT_EDGES[code][0];
                    tile->downBlocked = HIT_EDGES[code][1];
                    tile->leftBlocked = HIT_EDGES[code][2];
                    tile->rightBlocked = HIT_EDGES[code][3];
                }
            }
    }
}

// Needs the tilesets in ascending order of first id. With first ids 1 and 101, id 50 gives index 0
// and id 101 gives 1; an id below the first set gives -1.
int MapData::determineTileset(const std::vector<Ref<TiledTileset>>& tilesets, int64_t gid) {
    for (size_t i = 0; i < tilesets.size(); ++i)
        if (tilesets[i]->firstID > gid) return static_cast<int>(i) - 1;
    return static_cast<int>(tilesets.size()) - 1;
}

// The order of the tests matters: floor 80 is also a multiple of ten and becomes a shop once the
// sorcerer is dead. Floors 25 and 50 turn ordinary after their bosses, since 50 is kept out of the
// shop rule.
MapData::FloorKind MapData::floorKind(int floor) {
    if ((floor == 25 && !switchSet(SWITCH::SPIDER_DEAD)) || (floor == 50 && !switchSet(SWITCH::YETI_DEAD)))
        return FloorKind::BOSS;
    if (floor == 80 && !switchSet(SWITCH::SORCERER_DEAD)) return FloorKind::SORCERER;
    if (floor == 100) return switchSet(SWITCH::DEMON_KILLED) ? FloorKind::EMPTY_DEMON : FloorKind::DEMON;
    if (floor % 10 == 0 && floor != 50) return FloorKind::SHOP;
    return FloorKind::ORDINARY;
}

void MapData::generateLevel() {
    const int t0 = timer();
    hasSecret = false;
    lostKidThisFloor = false;
    const int floor = GameData::currentFloor;
    // Cleared on every fifth floor before the layout is chosen, because generateOrdinary reads it
    // to decide on a secret room.
    if (floor % 5 == 0) GameData::secretTheseFiveFloors = false;
    // Floors past the table's last row grow like its last row.
    zData = ZoneData::forFloor(floor);
    if (!zData && !ZoneData::ZONES.empty()) zData = floor < 0 ? ZoneData::ZONES.front() : ZoneData::ZONES.back();

    switch (floorKind(floor)) {
    case FloorKind::BOSS:
        expandZones(false, true);
        placeStairs(false, true);
        break;
    case FloorKind::SORCERER: SpecialFloors(*this).createSorcerorRoom(); break;
    case FloorKind::DEMON: SpecialFloors(*this).createDemonRoom(); break;
    case FloorKind::EMPTY_DEMON: SpecialFloors(*this).createEmptyDemonRoom(); break;
    case FloorKind::SHOP: {
        auto& shops = GameData::shopsUnlocked;
        const int shop = floor / 10;
        // Counts a shop only the first time its floor is built. Floor 30 is index 3, and a shorter
        // list is lengthened before it is written.
        if (shop >= static_cast<int>(shops.size()) || !shops[shop]) {
            if (shop >= static_cast<int>(shops.size())) shops.resize(shop + 1, false);
            shops[shop] = true;
            GameData::countUp(GameData::shopsFoundThisRun);
        }
        // Runs first because it sets shopCenter, from which the stairs, the start point and the
        // forge rows are measured.
        expandZones(true);
        SpecialFloors(*this).placeShop();
        placeStairs(true);
        placeHero(true);
        placeForge(true);
        break;
    }
    case FloorKind::ORDINARY: {
        if (!zData) runtime::Thrown::text("An ordinary floor needs the zone table (ZoneData::setZones)");
        MapStateLink* state = link();
        // A chest of a failed attempt may have set this flag. Without restoring it, the redrawn
        // floor would leave the wings out although the chest holding them is gone.
        const bool wingsBefore = state && state->wingsExistOnFloor;
        for (;;) {
            try {
                generateOrdinary();
                break;
            } catch (const CannotPlace&) {
                // A floor that cannot hold what it must is drawn again from solid rock.
                if (++regenerations > MAX_REGENERATIONS) runtime::Thrown::text("A dungeon floor could not be generated");
                trace("floor regenerated");
                if (state) state->wingsExistOnFloor = wingsBefore;
                clearFloor();
            }
        }
        break;
    }
    }
    trace("Map Build took " + std::to_string(timer() - t0) + " ms");
}

// Carves open areas ring by ring from a centre. Each ring looks at the four neighbours of the
// cells opened in the ring before and turns walls into floor, by force or by chance; a ring that
// opens nothing ends the zone.
void MapData::expandZones(bool shop, bool boss) {
    const int c = C::MAP_SIZE / 2;
    int n = 1, r = 0, forced = 0;
    if (shop) {
        // Three forced rings open every cell within three steps of the centre. The shop's stairs
        // three cells above and start point three below rely on that.
        r = SHOP_ZONE_MAX_RADIUS;
        forced = 3;
    } else if (boss) {
        r = BOSS_ZONE_MAX_RADIUS;
        forced = 3;
        numFloorObjects = -1;
    } else {
        // The upper bound is not reached, as the draw stays below 1: 3 and 6 give 3 to 5 zones.
        n = zData->minZones + static_cast<int>((zData->maxZones - zData->minZones) * random());
        r = zData->zoneMaxRadius;
        if (n < 1) return;
    }
    const int inner = C::MAP_SIZE - 2;
    for (int zone = 0; zone < n; ++zone) {
        int x = c, y = c;
        if (!shop && !boss) {
            // Keeps the centre at least r cells from the left and top edges and inside the same
            // margin on the other sides.
            x = static_cast<int>(std::floor(random() * (C::MAP_SIZE - 2 * r) + r));
            y = static_cast<int>(std::floor(random() * (C::MAP_SIZE - 2 * r) + r));
        } else if (shop) {
            shopCenter = runtime::make<Point>(c, c);
        }
        zones.push_back(runtime::make<Point>(x, y));
        // The chance falls by 0.1 a ring, which ends the growth: a start of 0.35 tests the rings
        // at 0.35, 0.25, 0.15 and 0.05, and after that no draw can succeed.
        double chance = random() * (r * ZONE_EXPAND_CHANCE);
        int f = forced;
        std::vector<Tile*> frontier{tiles[x][y].get()};
        floorTiles.push_back(tiles[x][y]);
        tiles[x][y]->wall = false;
        while (!frontier.empty()) {
            std::vector<Tile*> opened;
            auto look = [&](int nx, int ny) {
                Tile* t = tiles[nx][ny].get();
                // The wall test keeps a cell from being opened twice when two frontier cells share
                // a neighbour or zones overlap.
                if (t->wall && (f > 0 || random() < chance)) {
                    t->wall = false;
                    opened.push_back(t);
                }
            };
            for (Tile* cell : frontier) {
                const int cx = cell->lev_x, cy = cell->lev_y;
                // Growth stops one cell short of the border, so the outer rim stays rock and look
                // needs no bounds check.
                if (cy - 1 >= 1) look(cx, cy - 1);
                if (cx - 1 >= 1) look(cx - 1, cy);
                if (cy + 1 <= inner) look(cx, cy + 1);
                if (cx + 1 <= inner) look(cx + 1, cy);
            }
            for (Tile* t : opened) floorTiles.emplace_back(t);
            frontier = std::move(opened);
            chance -= 0.1;
            --f;
        }
    }
    if (boss && !shop) SpecialFloors(*this).finishBossRoom();
}

// Leaves one centre for each connected area, so that connectZones digs only between areas that are
// apart. With A and B joined and C alone, A is removed and B and C stay. After a removal the index
// stays put, since the next zone has moved into its place.
void MapData::deleteExtraZones() {
    size_t i = 0;
    while (i < zones.size()) {
        bool connected = false;
        const size_t n = zones.size();
        for (size_t j = 0; j < n; ++j)
            if (zones[j] != zones[i] && pathBetween(zones[i], zones[j])) connected = true;
        if (connected) zones.erase(zones.begin() + static_cast<std::ptrdiff_t>(i));
        else ++i;
    }
}

// Digs from the first zone towards the second, one cell at a time. Once a path exists the first
// zone is dropped and digging goes on from the second, so the zones end up joined in a chain.
void MapData::connectZones() {
    if (zones.empty()) return;
    // A separate point, because the digger moves while the zone's own centre must not.
    auto digger = runtime::make<Point>(zones[0]->x, zones[0]->y);
    PointRef target = zones.size() > 1 ? zones[1] : nullptr;
    while (zones.size() >= 2) {
        // Picks an axis at random but never one already finished: from (5, 5) to (5, 9) either
        // outcome moves along y.
        const bool alongX = random() < 0.5 ? digger->x != target->x : digger->y == target->y;
        if (alongX) digger->x += target->x > digger->x ? 1 : -1;
        else digger->y += target->y > digger->y ? 1 : -1;
        Tile* cell = tileAt(static_cast<int>(digger->x), static_cast<int>(digger->y));
        cell->wall = false;
        // The cell may be listed already if it was open, so floorTiles can hold duplicates; the
        // later placers check hasObj to avoid a second object on one cell.
        floorTiles.emplace_back(cell);
        // Tested after every cell, so digging stops as soon as it touches the target's area, often
        // before it reaches the centre.
        if (pathBetween(runtime::make<Point>(digger->x, digger->y), target)) {
            zones.erase(zones.begin());
            if (zones.size() >= 2) {
                digger = runtime::make<Point>(zones[0]->x, zones[0]->y);
                target = zones[1];
            }
        }
    }
}

// Fills outward from p2 until it meets p1. The cell of p1 must pass the passable test, while that
// of p2 is not tested; equal points succeed at once.
bool MapData::pathBetween(const PointRef& p1, const PointRef& p2, bool goodPathOnly) {
    if (p1->equals(p2)) return true;
    const int gx = static_cast<int>(p1->x), gy = static_cast<int>(p1->y);
    Tile* start = tileAt(static_cast<int>(p2->x), static_cast<int>(p2->y));
    if (!start) return false;
    // A flood fill over the grid's own size (premade maps are smaller than 32 x 32).
    std::vector<char> seen(static_cast<size_t>(width) * height, 0);
    auto mark = [&](Tile* t) { seen[static_cast<size_t>(t->lev_x) * height + t->lev_y] = 1; };
    auto isSeen = [&](Tile* t) { return seen[static_cast<size_t>(t->lev_x) * height + t->lev_y] != 0; };
    std::deque<Tile*> open{start};
    mark(start);
    while (!open.empty()) {
        Tile* c = open.front();
        open.pop_front();
        // A step needs both sides of the shared edge free: the cell's own edge is checked here and
        // the neighbour's facing edge in the four lines below.
        Tile* next[4] = {
            c->lev_x != 0 && !c->leftBlocked ? tileAt(c->lev_x - 1, c->lev_y) : nullptr,
            c->lev_y != 0 && !c->upBlocked ? tileAt(c->lev_x, c->lev_y - 1) : nullptr,
            c->lev_x != width - 1 && !c->rightBlocked ? tileAt(c->lev_x + 1, c->lev_y) : nullptr,
            c->lev_y != height - 1 && !c->downBlocked ? tileAt(c->lev_x, c->lev_y + 1) : nullptr};
        if (next[0] && next[0]->rightBlocked) next[0] = nullptr;
        if (next[1] && next[1]->downBlocked) next[1] = nullptr;
        if (next[2] && next[2]->leftBlocked) next[2] = nullptr;
        if (next[3] && next[3]->upBlocked) next[3] = nullptr;
        for (Tile* t : next) {
            if (!t || isSeen(t)) continue;
            if (!(goodPathOnly ? t->isAGoodPath() : t->isPassable())) continue;
            if (t->lev_x == gx && t->lev_y == gy) return true;
            mark(t);
            open.push_back(t);
        }
    }
    return false;
}

// Seeds the search at the destination and grows it towards the start, so that stepping back
// through the counts gives the path in walking order. Any earlier search is discarded, except when
// a point is null or both are equal: then nothing changes.
void MapData::getMovePath(const PointRef& from, const PointRef& to, bool retry) {
    if (!from || !to || from->equals(to)) return;
    pnt1 = from;
    pnt2 = to;
    path.clear();
    nodes.clear();
    timeTest = timer();
    const int sx = static_cast<int>(to->x), sy = static_cast<int>(to->y);
    nodes.push_back(PathNode{sx, sy, 0, SEED_DISTANCE, false});
    reached_.assign(static_cast<size_t>(width) * height, 0);
    if (tileAt(sx, sy)) reached_[static_cast<size_t>(sx) * height + sy] = 1;
    nextClosest = retry;
}

void MapData::updateGetMovePath() {
    if (!pnt1 || !pnt2) return;
    const int t0 = timer();
    // A step that has begun completes; the first always runs.
    do {
        // False ends this slice, not always the search: after a restart the next call goes on with
        // it.
        if (!searchStep()) return;
    } while (timer() - t0 < SEARCH_SLICE_MS);
}

// Expands the live node nearest to the walker in a straight line. This greedy choice finds a path
// quickly but not necessarily the shortest one.
bool MapData::searchStep() {
    prev_len = static_cast<int>(nodes.size());
    int picked = -1;
    double best = NO_DISTANCE;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i].dead && nodes[i].distance < best) {
            best = nodes[i].distance;
            picked = static_cast<int>(i);
        }
    // Every node is dead, so the walker was not reached. The first time the whole search is
    // started once more; the second time the empty path is reported.
    if (picked < 0) {
        if (!nextClosest) {
            getMovePath(pnt1, pnt2, true);
        } else if (mapState) {
            PointRef target = pnt2;
            mapState->setFoundMovePath(path, target);
        }
        return false;
    }
    // A copy, because the insert further down may move the vector's storage and n.count is still
    // read after it.
    const PathNode n = nodes[picked];
    count = n.count;
    std::vector<PathNode> added;
    const int dx[4] = {-1, 0, 1, 0}, dy[4] = {0, -1, 0, 1};
    for (int d = 0; d < 4; ++d) {
        Tile* t = tileAt(n.x + dx[d], n.y + dy[d]);
        if (!t) continue;
        char& seen = reached_[static_cast<size_t>(t->lev_x) * height + t->lev_y];
        // Applies to the walker's own cell as well, since this test comes before the arrival
        // check: if that cell is not a good path, the search fails.
        if (seen || !t->isAGoodPath()) continue;
        const double ddx = t->lev_x - pnt1->x, ddy = t->lev_y - pnt1->y;
        added.push_back(PathNode{t->lev_x, t->lev_y, n.count + 1, std::sqrt(ddx * ddx + ddy * ddy), false});
        seen = 1;
        if (t->lev_x == pnt1->x && t->lev_y == pnt1->y) {
            path = getPathFromList(nodes, runtime::make<Point>(n.x, n.y));
            if (mapState) {
                std::vector<PointRef> found = path;
                PointRef target = pnt2;
                mapState->setFoundMovePath(found, target);
            }
            return false;
        }
    }
    nodes.insert(nodes.end(), added.begin(), added.end());
    // A node that added cells stays live and dies when a later pick finds nothing new around it.
    // This is what lets an unreachable target end the search.
    if (added.empty()) nodes[picked].dead = true;
    count = n.count + 1;
    return true;
}

// Tells whether the point is in the list, not where.
bool MapData::indexOfPntInArr(const PointRef& pnt, const std::vector<PathNode>& arr) const {
    for (const PathNode& n : arr)
        if (n.x == pnt->x && n.y == pnt->y) return true;
    return false;
}

// Follows the counts down from the cell beside the walker to the seed. A cell with count 3 gives
// four points with counts 3, 2, 1 and 0, the last being the destination. An unlisted start gives
// an empty path.
std::vector<MapData::PointRef> MapData::getPathFromList(const std::vector<PathNode>& list, const PointRef& from) const {
    std::vector<PointRef> result;
    int current = 0;
    for (const PathNode& n : list)
        if (n.x == from->x && n.y == from->y) {
            if (result.empty()) result.push_back(runtime::make<Point>(n.x, n.y));
            else result[0] = runtime::make<Point>(n.x, n.y);
            current = n.count;
        }
    while (current > 0 && !result.empty()) {
        const Point& last = *result.back();
        const PathNode* step = nullptr;
        for (const PathNode& n : list)
            if (n.count == current - 1 && std::abs(n.x - last.x) <= 1 && std::abs(n.y - last.y) <= 1) {
                step = &n;
                break;
            }
        // Counts along the search tree always leave a neighbour one step closer to the seed.
        if (!step) break;
        result.push_back(runtime::make<Point>(step->x, step->y));
        --current;
    }
    return result;
}

// The order carries the rules: areas are joined before anything is placed, blocking objects are
// checked against the finished layout, monsters come after the treasure that raises their odds,
// and the hero takes a cell still free at the end.
void MapData::generateOrdinary() {
    const int floor = GameData::currentFloor;
    expandZones();
    deleteExtraZones();
    connectZones();
    // While the flag is clear, floors below 5 and floors ending in 4 or 9 get a secret room
    // without a draw; others, such as floor 7, get one in five times.
    if (!GameData::secretTheseFiveFloors && (floor < 5 || floor % 5 == 4 || random() < 0.2)) {
        SpecialFloors(*this).createSecretRoom();
        SpecialFloors(*this).addItemsToSecretRoom();
        hasSecret = true;
        trace("secret");
    }
    placeStairs();
    if (floor % 5 == 0) placeForge();
    placeSolidItems();
    placeRemoveableItems();
    placeEnemies();
    placeHero();
}

// Returns the floor to solid rock for another attempt. The tiles are replaced, so every list that
// refers to them must be emptied as well. The regenerations count is kept on purpose of the retry
// limit in generateLevel.
void MapData::clearFloor() {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) tiles[x][y] = runtime::make<Tile>(x, y);
    floorTiles.clear();
    fakeWalls.clear();
    tileObjects.clear();
    hiddenObjects.clear();
    stairsTiles.clear();
    zones.clear();
    secretEntranceTile = nullptr;
    startPoint = nullptr;
    hasSecret = false;
    lostKidThisFloor = false;
    numFloorObjects = 0;
}

// Floor flags go through this fallback, while finished paths are reported only to mapState itself.
MapStateLink* MapData::link() const { return mapState ? mapState : MapStateLink::current(); }

void MapData::place(const Ref<TileObject>& object, Tile* tile) {
    tile->tObj = object;
    tileObjects.push_back(object);
    // Objects in a hidden room stay invisible and are listed so that they can be found again
    // later. The ordinary stairs, the forge and the monsters refuse hidden cells and are assigned
    // without this method.
    if (tile->hidden) {
        object->set_alpha(0);
        hiddenObjects.push_back(object);
    }
}

// Counts the open cells on the four sides; only walls are left out, so cells that hold an object
// or are hidden are included.
std::vector<MapData::PointRef> MapData::getAdjacentFloorTiles(Tile* tile) {
    std::vector<PointRef> out;
    const int x = tile->lev_x, y = tile->lev_y;
    const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
    for (int d = 0; d < 4; ++d) {
        Tile* t = tileAt(x + dx[d], y + dy[d]);
        if (t && !t->wall) out.push_back(runtime::make<Point>(x + dx[d], y + dy[d]));
    }
    return out;
}

// Tells whether blocking the tile would cut its neighbours off from each other. It is turned into
// a wall for the test, and its state must be put back before returning. Reaching every neighbour
// from the first is enough, as paths join there; with no neighbours the answer is true.
bool MapData::tilesAreConnected(const std::vector<PointRef>& adjacent, Tile* tile) {
    if (adjacent.size() == 1) return true;
    const bool wasWall = tile->wall;
    tile->wall = true;
    bool result = true;
    for (size_t i = 1; i < adjacent.size(); ++i)
        if (!pathBetween(adjacent[0], adjacent[i])) {
            result = false;
            break;
        }
    tile->wall = wasWall;
    return result;
}

namespace {

// The neighbour-count acceptance of chests, gold bags and gems.
bool acceptByNeighbours(size_t k) {
    // Favours dead ends: up to one open neighbour is accepted at once, two pass 1 time in 15,
    // three 1 in 20 and four 1 in 100.
    switch (k) {
    case 0:
    case 1: return true;
    case 2: return random() * 15 < 1;
    case 3: return random() * 20 < 1;
    default: return random() * 100 < 1;
    }
}

}  // namespace

void MapData::placeStairs(bool shop, bool boss) {
    Tile* cell = nullptr;
    if (shop) {
        cell = tileAt(static_cast<int>(shopCenter->x), static_cast<int>(shopCenter->y - 3));
    } else if (boss) {
        // Takes the cell furthest to the right; among equals the first in the list wins.
        for (const auto& t : floorTiles)
            if (!cell || t->lev_x > cell->lev_x) cell = t.get();
    } else {
        int draws = 0;
        // A floor without open ground has nowhere for stairs.
        if (floorTiles.empty()) return;
        for (;;) {
            const size_t i = static_cast<size_t>(random() * static_cast<double>(floorTiles.size()));
            Tile* t = floorTiles[i].get();
            if (!t->hidden) {
                auto adjacent = getAdjacentFloorTiles(t);
                // A dead end needs no search, as blocking it separates nothing.
                if (adjacent.size() == 1 || tilesAreConnected(adjacent, t)) {
                    cell = t;
                    floorTiles.erase(floorTiles.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
            // Throws CannotPlace after too many refused cells, which makes generateLevel draw the
            // floor again.
            countDraw(draws);
        }
    }
    if (!cell) return;
    auto stairs = runtime::make<Stairs>(cell);
    cell->tObj = stairs;
    stairsTiles.emplace_back(cell);
    tileObjects.push_back(stairs);
}

void MapData::placeForge(bool shop) {
    for (int trial = 0; trial < 100 && !floorTiles.empty(); ++trial) {
        const size_t i = static_cast<size_t>(random() * static_cast<double>(floorTiles.size()));
        Tile* cell = floorTiles[i].get();
        Tile* above = tileAt(cell->lev_x, cell->lev_y - 1);
        // The forge needs a wall behind it and must not cut the floor. In a shop it also stays in
        // the three rows above the centre: with the centre at row 16, rows 13 to 15. After 100
        // refused cells the floor goes without one.
        if (above && above->wall && !cell->hasObj() && !cell->hidden &&
            tilesAreConnected(getAdjacentFloorTiles(cell), cell) &&
            (!shop || (cell->lev_y >= shopCenter->y - 3 && cell->lev_y < shopCenter->y))) {
            floorTiles.erase(floorTiles.begin() + static_cast<std::ptrdiff_t>(i));
            auto forge = runtime::make<Forge>(cell);
            cell->tObj = forge;
            tileObjects.push_back(forge);
            return;
        }
    }
    trace("couldn't place forge");
}

void MapData::placeByNeighbours(bool solid, const std::function<Ref<TileObject>(Tile*)>& make) {
    // Taken once, from the list as it stands now, and cut to a whole number; a small floor may
    // therefore get none.
    int count = static_cast<int>(static_cast<double>(floorTiles.size()) * (solid ? CHESTS_PERCENT : GEMS_PERCENT));
    if (count < 1) return;
    int trials = 0, redraws = 0;
    for (;;) {
        const size_t i = static_cast<size_t>(random() * static_cast<double>(floorTiles.size()));
        Tile* cell = floorTiles[i].get();
        // Taken cells are counted apart from the trials, so walkable objects, which stay in the
        // list, do not use up the 100 trials.
        if (cell->hasObj()) {
            // Every listed cell may be taken: the placer stops as at its trial limit.
            if (++redraws > MAX_DRAWS) break;
            continue;
        }
        auto adjacent = getAdjacentFloorTiles(cell);
        if (adjacent.empty())
            trace(solid ? "island? " + std::to_string(cell->lev_x) + ", " + std::to_string(cell->lev_y) : "island tile?");
        if (acceptByNeighbours(adjacent.size()) && (!solid || tilesAreConnected(adjacent, cell))) {
            // Blocking objects take their cell out of the list.
            if (solid) floorTiles.erase(floorTiles.begin() + static_cast<std::ptrdiff_t>(i));
            place(make(cell), cell);
            --count;
        }
        if (++trials > 100) {
            trace((solid ? "trials limit for solid items " : "trials limit for removeable items ") + std::to_string(count));
            break;
        }
        if (count < 1) break;
    }
}

void MapData::placeSolidItems() {
    placeByNeighbours(true, [this](Tile* cell) -> Ref<TileObject> {
        // The first accepted cell goes to the lost child instead of a chest, past floor 15 and
        // only while the hero carries the wings. The child is not counted as a floor object.
        if (!switchSet(SWITCH::LOST_KID_DONE) && !lostKidThisFloor && GameData::currentFloor > 15 && holdsWings()) {
            lostKidThisFloor = true;
            return runtime::make<NPC>(cell, NPC::LOST_KID);
        }
        ++numFloorObjects;
        return runtime::make<Chest>(cell);
    });
}

void MapData::placeRemoveableItems() {
    placeByNeighbours(false, [this](Tile* cell) -> Ref<TileObject> {
        ++numFloorObjects;
        // More than nine floors above the deepest one reached, only gold appears: deepest 30 and
        // current 20 differ by 10. Otherwise one object in five is a gem.
        if (GameData::deepestFloor - GameData::currentFloor > 9 || random() >= 0.2) return runtime::make<GoldBag>(cell);
        return runtime::make<StatGem>(cell);
    });
}

void MapData::placeEnemies() {
    // Runs from the end so that erasing the current cell does not move those still to be visited.
    for (size_t n = floorTiles.size(); n-- > 0;) {
        Tile* cell = floorTiles[n].get();
        if (cell->hasObj() || cell->hidden) continue;
        auto adjacent = getAdjacentFloorTiles(cell);
        double factor = 1.0;
        for (const auto& p : adjacent) {
            Tile* t = tileAt(static_cast<int>(p->x), static_cast<int>(p->y));
            // Each neighbouring object that is not a monster cuts the factor to a fifth, which
            // draws monsters towards chests, gold and stairs.
            if (t->tObj && t->tObj->objType != TileObject::TYPE_MONSTER) factor *= 0.2;
        }
        const size_t k = adjacent.size();
        bool placeIt = false;
        if (k == 0) {
            trace("island tile?");
            placeIt = true;
        } else {
            // A cell with two open neighbours gets a monster 1 time in 8; with a chest on one of
            // them the product is 1.6 and the odds 62.5%. A dead end beside a chest gives 0.8, so
            // it is certain.
            placeIt = random() * 4.0 * static_cast<double>(k) * factor < 1;
        }
        if (!placeIt) continue;
        floorTiles.erase(floorTiles.begin() + static_cast<std::ptrdiff_t>(n));
        auto monster = runtime::make<Monster>(cell);
        cell->tObj = monster;
        tileObjects.push_back(monster);
        ++numFloorObjects;
    }
}

void MapData::placeHero(bool shop, bool) {
    if (shop) {
        // Three cells below the centre, open because of the forced rings in expandZones.
        startPoint = runtime::make<Point>(shopCenter->x, shopCenter->y + 3);
        return;
    }
    if (floorTiles.empty()) return;
    int draws = 0;
    for (;;) {
        const size_t i = static_cast<size_t>(std::floor(random() * static_cast<double>(floorTiles.size())));
        Tile* cell = floorTiles[i].get();
        if (!cell->hasObj() && !cell->hidden) {
            startPoint = runtime::make<Point>(cell->lev_x, cell->lev_y);
            return;
        }
        // If no free visible cell turns up within the limit, the whole floor is drawn again.
        countDraw(draws);
    }
}

void MapData::loadMapFromSave() { loadMapFromSave(Data::slotData ? Data::slotData->data : nullptr); }

void MapData::loadMapFromSave(const Ref<runtime::Object>& save) {
    const runtime::Value data = save ? runtime::Value(save) : runtime::Value();
    auto* grid = data.field("floorTiles").as<runtime::Array>();
    // Too few columns are treated like no save at all, so the loop below can read each column
    // index.
    if (!grid || grid->length() < width) {
        // Nothing to restore: the floor is generated as on arrival.
        trace("no saved floor; generating");
        generateLevel();
        return;
    }
    const bool secretRevealed = data.field("secretRevealed").toBool();
    const runtime::Value phaseValue = data.field("sorcerorPhase");
    const int phase = phaseValue.toInt();
    // A missing object value falls back to the object's own default.
    auto optionalInt = [](const runtime::Value& v, int fallback) { return v.isNull() ? fallback : v.toInt(); };
    for (int x = 0; x < width; ++x) {
        auto* column = grid->at(x).as<runtime::Array>();
        for (int y = 0; y < height; ++y) {
            const runtime::Value rec = column && y < column->length() ? column->at(y) : runtime::Value();
            // A missing record leaves the cell as the constructor made it.
            if (rec.isNull()) continue;
            Tile* cell = tileAt(x, y);
            cell->wall = rec.field("wall").toBool();
            cell->hole = rec.field("hole").toBool();
            cell->hidden = rec.field("hidden").toBool();
            cell->fakeWall = rec.field("fakeWall").toBool();
            fogTilesOpacity[x][y] = rec.field("visibility").toFloat();
            const runtime::Value typeValue = rec.field("objType");
            Ref<TileObject> object;
            // Goes through text, so a type saved as a number or as a string is read alike; a
            // missing one becomes -1 and matches no case.
            const int type = typeValue.isNull() ? -1 : NPCData::parseInteger(typeValue.toStringValue());
            switch (typeValue.isNull() ? -1 : type) {
            case TileObject::TYPE_MONSTER: {
                auto monster = runtime::make<Monster>(cell, optionalInt(rec.field("monsterID"), -1));
                // Replaces the hit points the monster was made with; a record without them keeps
                // those.
                if (!rec.field("hp").isNull()) monster->hp = rec.field("hp").toInt();
                if (monster->data && monster->data->id == Monster::SORCEROR_ID) {
                    sorcererMonster = monster;
                    if (phaseValue.isNumber() && phase < 3) monster->set_visible(false);
                }
                object = monster;
                break;
            }
            case TileObject::TYPE_STAT_GEM:
                object = runtime::make<StatGem>(cell, optionalInt(rec.field("statGemType"), -1));
                break;
            case TileObject::TYPE_CHEST:
                // The saved kind and item are passed on so that nothing is rolled again; a missing
                // value becomes -1, which does roll.
                object = runtime::make<Chest>(cell, optionalInt(rec.field("chestType"), -1),
                                              optionalInt(rec.field("itemID"), -1), rec.field("activated").toBool());
                break;
            case TileObject::TYPE_GOLD:
                object =
                    runtime::make<GoldBag>(cell, optionalInt(rec.field("amount"), -1), rec.field("activated").toBool());
                break;
            case TileObject::TYPE_SECRET_ENTRANCE:
                // Once the secret is revealed the entrance is not rebuilt, and hasSecret is not
                // set here.
                if (!secretRevealed) {
                    object = runtime::make<SecretEntrance>(cell);
                    hasSecret = true;
                    secretEntranceTile = cell;
                }
                break;
            case TileObject::TYPE_BOOKSHELF: object = SpecialFloors(*this).makeBookshelf(cell); break;
            case TileObject::TYPE_DESK: object = SpecialFloors(*this).makeDesk(cell); break;
            case TileObject::TYPE_STAIRS:
                object = runtime::make<Stairs>(cell);
                stairsTiles.emplace_back(cell);
                break;
            case TileObject::TYPE_NPC: {
                const int id = rec.field("id").toInt();
                // In phase 3 the saved character is rebuilt as the monster and kept in
                // sorcererMonster, not in sorcererNPC.
                if (id == NPC::SORCEROR_ID && phase == 3) {
                    sorcererMonster = runtime::make<Monster>(cell, Monster::SORCEROR_ID);
                    object = sorcererMonster;
                    break;
                }
                object = runtime::make<NPC>(cell, id);
                if (id == NPC::SORCEROR_ID) sorcererNPC = object;
                if (id == NPC::DEMON) demonNPC = object;
                break;
            }
            case TileObject::TYPE_FORGE: object = runtime::make<Forge>(cell); break;
            case TileObject::TYPE_SORCEROR_TRIGGER_1:
            case TileObject::TYPE_SORCEROR_TRIGGER_2:
            case TileObject::TYPE_SORCEROR_TRIGGER_3:
            case TileObject::TYPE_SORCEROR_TRIGGER_4:
            case TileObject::TYPE_DEMON_TRIGGER: object = SpecialFloors(*this).makeTrigger(cell, type); break;
            case TileObject::TYPE_SOUL_CRYSTAL:
                soulCrystal = runtime::make<SoulCrystal>(cell);
                object = soulCrystal;
                break;
            case TileObject::TYPE_CRYSTAL_HOLE: {
                auto hole = runtime::make<TileObjectMisc>(cell, false);
                hole->objType = TileObject::TYPE_CRYSTAL_HOLE;
                hole->set_bmd(PixelSmoother::smoothAsset("assets/x2/misc/forestHole.png"));
                // Centred on its cell, where the sorcerer's scene made it.
                if (hole->bitmap) {
                    hole->bitmap->set_x(-12);
                    hole->bitmap->set_y(-12);
                }
                object = hole;
                break;
            }
            default: break;
            }
            if (object) {
                cell->tObj = object;
                tileObjects.push_back(object);
            }
            if (cell->hidden) {
                fakeWalls.emplace_back(cell);
                if (object) {
                    // The switch above has already set secretEntranceTile for this cell, so an
                    // unfound entrance stays visible while other hidden objects are made
                    // transparent.
                    if (!secretRevealed && cell != secretEntranceTile.get()) object->set_alpha(0);
                    // The unfound entrance's object is listed too; a floor built anew leaves it out.
                    hiddenObjects.push_back(object);
                }
            }
            if (cell->fakeWall) fakeWalls.emplace_back(cell);
        }
    }
    MapStateLink* state = link();
    if (state) state->secretRevealed = secretRevealed;
    const runtime::Value start = data.field("startPoint");
    if (start.isNull()) {
        // No saved start: the first free cell of the visible floor.
        for (int x = 0; x < width && !startPoint; ++x)
            for (int y = 0; y < height; ++y) {
                Tile* t = tileAt(x, y);
                if (t->isPassable() && !t->hidden) {
                    startPoint = runtime::make<Point>(x, y);
                    break;
                }
            }
        if (!startPoint) startPoint = runtime::make<Point>(0, 0);
    } else {
        startPoint = runtime::make<Point>(start.field("x").toInt(), start.field("y").toInt());
    }
    if (state) state->sorcererPhase = phase;
    DataUI::get().updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
    // Read from the save rather than counted, because objects rebuilt here bypass the placers that
    // raise this number.
    numFloorObjects = static_cast<int>(data.field("numFloorObjects").toFloat());
    if (state) state->foundFloorObjects = static_cast<int>(data.field("foundFloorObjects").toFloat());
}

}  // namespace game

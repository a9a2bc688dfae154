/*
 * Carves the rooms of special floors into a MapData's grid and fills them with objects. The boss,
 * sorcerer and demon rooms lie at fixed cells and set the start point, and makeTrigger supplies
 * the objects that start story steps. The secret room takes two calls in order: createSecretRoom
 * hides a room and a tunnel inside solid wall and appends their cells to floorTiles, then
 * addItemsToSecretRoom walks that list and furnishes the hidden cells. Random choices draw from
 * FloorRandom, so adding, dropping or reordering a draw shifts what the later ones get.
 */
#include "SpecialFloors.h"

#include <algorithm>
#include <cmath>

#include "Chest.h"
#include "FloorGeneration.h"
#include "FloorRandom.h"
#include "GoldBag.h"
#include "Monster.h"
#include "NPC.h"
#include "SecretEntrance.h"
#include "SoulCrystal.h"
#include "Stairs.h"
#include "StatGem.h"
#include "TileObjectMisc.h"
#include "framework/geom/Rectangle.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/kit/MessageWindow.h"

namespace game {

using framework::Point;
using runtime::Ref;

void SpecialFloors::finishBossRoom() {
    const int c = C::MAP_SIZE / 2;
    for (int x = c - MapData::BOSS_TUNNEL_LENGTH; x <= c - 1; ++x) {
        Tile* t = map.tileAt(x, c);
        // Cells that are already open are passed over, so the loop appends only cells it opened
        // itself.
        if (t->wall) {
            t->wall = false;
            map.floorTiles.emplace_back(t);
        }
    }
    map.startPoint = runtime::make<Point>(c - MapData::BOSS_TUNNEL_LENGTH, c);
    Tile* bossCell = map.tileAt(c - 5, c);
    map.place(runtime::make<Monster>(bossCell, -1, true), bossCell);
    Tile* gemCell = map.tileAt(c - 1, c);
    map.place(runtime::make<StatGem>(gemCell, StatGem::TYPE_CHOOSE), gemCell);
    Tile* chestCell = map.tileAt(c, c);
    // The boss's reward stays an artifact while the escape wings are due.
    map.place(runtime::make<Chest>(chestCell, Chest::TYPE_ARTIFACT, -1, false, false), chestCell);
    for (auto [x, y] : {std::pair{c, c - 1}, std::pair{c, c + 1}, std::pair{c + 1, c}}) {
        Tile* t = map.tileAt(x, y);
        map.place(determineBossTreasure(t), t);
    }
}

// The second draw happens only when the first one misses: 40 % chest, 0.6 * 0.8 = 48 % gem, and
// the remaining 12 % gold.
Ref<TileObject> SpecialFloors::determineBossTreasure(Tile* tile) {
    if (FloorRandom::next() < 0.4) return runtime::make<Chest>(tile);
    if (FloorRandom::next() < 0.8) return runtime::make<StatGem>(tile);
    return runtime::make<GoldBag>(tile);
}

void SpecialFloors::placeShop() {
    const int floor = GameData::currentFloor;
    const int c = C::MAP_SIZE / 2;
    Tile* keeperCell = map.tileAt(c, c);
    // Integer division gives each ten floors one keeper: floors 20 to 29 all yield id 2.
    map.place(runtime::make<NPC>(keeperCell, floor / 10), keeperCell);
    if (MapStateLink* state = map.link()) state->setShopInventory();
    // The floor test comes first, so floor 0 never reaches firstTimeMessage.
    if (floor != 0 && GameData::firstTimeMessage(MessageWindow::ID_NEW_SHOP))
        DataUI::get().openMessageWin(MessageWindow::WIN_NEW_SHOP());
    // The wings seller appears from floor 60 on, and only while the sorcerer lives and the wings
    // are unsold.
    if (!GameData::getSwitch(SWITCH::SORCERER_DEAD) && floor > 59 && !GameData::getSwitch(SWITCH::WINGS_SOLD)) {
        Tile* t = map.tileAt(c + 2, c);
        map.place(runtime::make<NPC>(t, NPC::SORCEROR_WINGS_ID), t);
    }
    // This tests deepestFloor, not currentFloor, so a shop on floor 10 gets this NPC too once the
    // value has reached 51.
    if (GameData::deepestFloor > 50) {
        Tile* t = map.tileAt(c - 2, c);
        map.place(runtime::make<NPC>(t, 55), t);
    }
}

Ref<TileObject> SpecialFloors::makeTrigger(Tile* tile, int type) {
    auto trigger = runtime::make<TileObjectMisc>(tile, true);
    trigger->objType = type;
    using Step = void (MapStateLink::*)(TileObject&);
    Step step = nullptr;
    switch (type) {
    case TileObject::TYPE_SORCEROR_TRIGGER_1: step = &MapStateLink::sorcerorFirstTrigger; break;
    case TileObject::TYPE_SORCEROR_TRIGGER_2: step = &MapStateLink::sorcerorSecondTrigger; break;
    case TileObject::TYPE_SORCEROR_TRIGGER_3: step = &MapStateLink::sorcerorThirdTrigger; break;
    case TileObject::TYPE_SORCEROR_TRIGGER_4: step = &MapStateLink::sorcerorFourthTrigger; break;
    // Any type other than the four above ends up as the demon's trigger.
    default: step = &MapStateLink::activateDemonTrigger; break;
    }
    // Only the member pointer is captured. The state is looked up when the trigger fires, so the
    // trigger doesn't depend on the state that was current when it was built; with none current it
    // does nothing.
    trigger->activationFunction = [step](TileObject& o) {
        if (MapStateLink* state = MapStateLink::current()) (state->*step)(o);
    };
    return trigger;
}

void SpecialFloors::createSorcerorRoom() {
    const int c = C::MAP_SIZE / 2;
    auto open = [this](int x, int y) {
        Tile* t = map.tileAt(x, y);
        t->wall = false;
        map.floorTiles.emplace_back(t);
    };
    for (int x = c - MapData::SORCEROR_TUNNEL_LENGTH; x <= c - 1; ++x) open(x, c);
    for (int x = 14; x <= 19; ++x)
        for (int y = 14; y <= 18; ++y) open(x, y);
    map.startPoint = runtime::make<Point>(c - MapData::SORCEROR_TUNNEL_LENGTH, c);
    Tile* npcCell = map.tileAt(8, c);
    map.sorcererNPC = runtime::make<NPC>(npcCell, NPC::SORCEROR_ID);
    map.place(map.sorcererNPC, npcCell);
    Tile* monsterCell = map.tileAt(c, c);
    map.sorcererMonster = runtime::make<Monster>(monsterCell, -1, true);
    // The monster stands in its cell from the start but unseen; the map keeps a reference to it,
    // as it does to the NPC and the crystal, besides placing it.
    map.sorcererMonster->set_visible(false);
    map.place(map.sorcererMonster, monsterCell);
    for (int y = 0; y < map.height; ++y)
        for (int k = 0; k < 4; ++k) {
            // The columns are 5, 9, 12 and 15. Each is filled over the full map height, so a hero
            // walking right can't slip past one and meets them in the order 1 to 4. The types are
            // formed by adding k, so the four constants must stay consecutive.
            Tile* t = map.tileAt(k == 0 ? 5 : 3 * k + 6, y);
            map.place(makeTrigger(t, TileObject::TYPE_SORCEROR_TRIGGER_1 + k), t);
        }
    Tile* crystalCell = map.tileAt(18, c);
    map.soulCrystal = runtime::make<SoulCrystal>(crystalCell);
    map.place(map.soulCrystal, crystalCell);
    map.numFloorObjects = -1;
}

void SpecialFloors::createDemonRoom() {
    for (int x = 15; x <= 17; ++x)
        for (int y = 14; y <= 18; ++y) {
            Tile* t = map.tileAt(x, y);
            t->wall = false;
            // Rows 14 to 16 become the pit the demon hovers over; rows 17 and 18 stay solid for
            // the hero, who starts below them at (16, 19).
            if (y <= 16) t->hole = true;
        }
    map.tileAt(16, 19)->wall = false;
    map.startPoint = runtime::make<Point>(16, 19);
    Tile* demonCell = map.tileAt(16, 16);
    map.demonNPC = runtime::make<NPC>(demonCell, NPC::DEMON);
    map.place(map.demonNPC, demonCell);
    // The trigger lies in the start point's column, directly in front of the demon's cell.
    Tile* triggerCell = map.tileAt(16, 17);
    map.place(makeTrigger(triggerCell, TileObject::TYPE_DEMON_TRIGGER), triggerCell);
    map.numFloorObjects = -1;
}

void SpecialFloors::createEmptyDemonRoom() {
    for (int x = 10; x <= 22; ++x)
        for (int y = 14; y <= 18; ++y) {
            Tile* t = map.tileAt(x, y);
            t->wall = false;
            t->hole = true;
        }
    // This must follow the loop, which turned the whole 13 by 5 area into holes. These two cells
    // are the solid ledge above the start point.
    map.tileAt(16, 17)->hole = false;
    map.tileAt(16, 18)->hole = false;
    map.tileAt(16, 19)->wall = false;
    map.startPoint = runtime::make<Point>(16, 19);
    map.numFloorObjects = -1;
}

Ref<framework::BitmapData> SpecialFloors::createBookshelf() {
    const int T = C::TILE_SIZE;
    auto picture = runtime::make<framework::BitmapData>(T, static_cast<int>(T * 1.5), true, 0);
    const auto& sheet = BMDCache::secretStuffBMD;
    // Without the sheet nothing is drawn, but the random draws below still run, so the sequence
    // stays the same for whatever is generated next.
    auto copy = [&](int sx, int sy, int w, int h, int dx, int dy) {
        if (sheet)
            picture->copyPixels(sheet, runtime::make<framework::Rectangle>(sx, sy, w, h), runtime::make<Point>(dx, dy),
                                nullptr, nullptr, true);
    };
    copy(3 * T, 0, T, static_cast<int>(1.5 * T), 0, 0);
    const int h = static_cast<int>(T * 0.5);
    // -1 stands for an empty left spot, which no right ornament can equal.
    int firstI = -1, firstJ = -1;
    if (FloorRandom::next() < 0.9) {
        // Picks one of six 16-pixel ornaments from a grid of three columns and two rows.
        firstI = static_cast<int>(std::floor(FloorRandom::next() * 3));
        firstJ = static_cast<int>(std::floor(FloorRandom::next() * 2));
        copy(96 + h * firstI, 48 + h * firstJ, h, h, 0, 0);
    }
    if (FloorRandom::next() < 0.9) {
        const int i = static_cast<int>(std::floor(FloorRandom::next() * 3));
        const int j = static_cast<int>(std::floor(FloorRandom::next() * 2));
        // A repeat of the left ornament is dropped, not redrawn, so the right spot then stays
        // empty.
        if (i != firstI || j != firstJ) copy(96 + h * i, 48 + h * j, h, h, h, 0);
    }
    for (int s = 0; s < 2; ++s) {
        const int y = 11 * s + 21;
        double r = FloorRandom::next();
        // Each half of a board is rolled on its own: 40 % one fixed piece, 40 % a row of books, 20
        // % nothing.
        if (r < 0.4) {
            copy(96, 80, 7, 9, 3, y);
        } else if (r < 0.8) {
            // The result is 2 to 5 books, each a strip 2 pixels wide taken from one of nine source
            // columns.
            const int n = static_cast<int>(std::floor(FloorRandom::next() * 4 + 2));
            for (int b = 0; b < n; ++b) copy(103 + 2 * static_cast<int>(std::floor(FloorRandom::next() * 9)), 80, 2, 9, 3 + 2 * b, y);
        }
        r = FloorRandom::next();
        if (r < 0.4) {
            copy(111, 80, 12, 9, 16, y);
        } else if (r < 0.8) {
            const int n = static_cast<int>(std::floor(FloorRandom::next() * 4 + 2));
            // This row grows leftwards from x = 26. Five books reach x = 18, while five on the
            // left half end at x = 12, so the rows can't overlap.
            for (int b = 0; b < n; ++b) copy(103 + 2 * static_cast<int>(std::floor(FloorRandom::next() * 9)), 80, 2, 9, 26 - 2 * b, y);
        }
    }
    return picture;
}

Ref<TileObject> SpecialFloors::makeBookshelf(Tile* tile) {
    auto shelf = runtime::make<TileObjectMisc>(tile, true);
    shelf->set_bmd(createBookshelf());
    shelf->objType = TileObject::TYPE_BOOKSHELF;
    // The picture is one and a half cells high. Raised by a cell, it covers the cell above and the
    // upper half of its own, which is why addItemsToSecretRoom wants a wall above.
    shelf->set_y(tile->lev_y * C::TILE_SIZE - C::TILE_SIZE);
    return shelf;
}

Ref<TileObject> SpecialFloors::makeDesk(Tile* tile) {
    auto desk = runtime::make<TileObjectMisc>(tile, true);
    const int T = C::TILE_SIZE;
    auto picture = runtime::make<framework::BitmapData>(T, static_cast<int>(T * 1.5), true, 0);
    if (BMDCache::secretStuffBMD)
        picture->copyPixels(BMDCache::secretStuffBMD, runtime::make<framework::Rectangle>(4 * T, 0, T, 48), C::POINT_0(),
                            nullptr, nullptr, true);
    desk->set_bmd(picture);
    desk->objType = TileObject::TYPE_DESK;
    desk->oneTimeActivation = false;
    desk->activateOnStop = true;
    desk->set_y(tile->lev_y * C::TILE_SIZE - T);
    return desk;
}

namespace {

// Open and not hidden.
bool visibleGround(const Tile* t) { return t && !t->wall && !t->hidden; }

}  // namespace

// Works in stages: scan for a 5 by 5 block of solid wall, hide a 3 by 3 core in it, let the core
// grow at random, dig a tunnel towards a random visible cell, put the entrance object at its
// mouth, and list the cells that must look like wall. If no block is found the map is left
// unchanged.
void SpecialFloors::createSecretRoom() {
    const int size = C::MAP_SIZE;
    // A floor without visible ground has nowhere for the tunnel to open.
    if (std::none_of(map.floorTiles.begin(), map.floorTiles.end(), [](const auto& t) { return !t->hidden; })) return;
    int x = static_cast<int>(FloorRandom::next() * (size - 4)) + 2;
    int y = static_cast<int>(FloorRandom::next() * (size - 4)) + 2;
    int bx = -1, by = -1;
    for (int tries = 1;; ++tries) {
        if (!map.tileAt(x, y)->wall) {
            ++x;
        } else {
            // The block is centred on the scan position and pushed inwards near the border: x = 10
            // gives columns 8 to 12, while x = size - 3 gives size - 7 to size - 3.
            const int cbx = x <= 2 ? 2 : (x >= size - 3 ? x - 4 : x - 2);
            const int cby = y <= 2 ? 2 : (y >= size - 3 ? y - 4 : y - 2);
            int walls = 0;
            // The break ends only the current column, so the count reaches 25 only if the whole
            // block is wall. The core then starts with a ring of wall around it.
            for (int i = cbx; i <= cbx + 4; ++i)
                for (int j = cby; j <= cby + 4; ++j) {
                    if (!map.tileAt(i, j)->wall) break;
                    ++walls;
                }
            if (walls == 25) {
                bx = cbx;
                by = cby;
                break;
            }
        }
        // The test comes after the block check, so the 300th position still counts before the
        // search gives up.
        if (tries >= 300) return;
        // The open-cell step above and this one move the scan on by two columns together.
        if (++x >= size - 1) {
            x = 1;
            if (++y >= size - 1) y = 1;
        }
        if (x >= size - 1) x = 1;
    }
    map.hasSecret = true;
    std::vector<Tile*> generation;
    // Hidden cells share floorTiles with the visible ones, so readers of that list must check the
    // hidden flag.
    auto hide = [this](Tile* t) {
        t->wall = false;
        t->hidden = true;
        map.floorTiles.emplace_back(t);
    };
    for (int i = bx + 1; i <= bx + 3; ++i)
        for (int j = by + 1; j <= by + 3; ++j) {
            Tile* t = map.tileAt(i, j);
            hide(t);
            generation.push_back(t);
        }
    // The first pass grows from the core and the second only from cells the first one added, so
    // the room reaches at most two cells beyond the core.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<Tile*> next;
        for (Tile* cell : generation) {
            const int dx[4] = {-1, 1, 0, 0}, dy[4] = {0, 0, -1, 1};
            for (int d = 0; d < 4; ++d) {
                const int nx = cell->lev_x + dx[d], ny = cell->lev_y + dy[d];
                if (!(nx > 0 && nx < size - 1 && ny > 0 && ny < size - 1)) continue;
                // The draw precedes the remaining checks, so a neighbour rejected further down
                // uses one up as well.
                if (FloorRandom::next() < 0.5) continue;
                bool nearVisible = false;
                // The 3 by 3 search includes the cell itself and its diagonals. It keeps the room
                // from touching visible ground, which would open it without going through the
                // entrance.
                for (int i = nx - 1; i <= nx + 1 && !nearVisible; ++i)
                    for (int j = ny - 1; j <= ny + 1; ++j)
                        if (visibleGround(map.tileAt(i, j))) {
                            nearVisible = true;
                            break;
                        }
                if (nearVisible) continue;
                Tile* t = map.tileAt(nx, ny);
                if (t->hidden) continue;
                hide(t);
                next.push_back(t);
            }
        }
        generation = std::move(next);
    }

    // The tunnel's target: a cell of the visible floor.
    Tile* target = nullptr;
    int draws = 0;
    for (;;) {
        // The check at the top of the method guarantees at least one visible cell; the hidden
        // cells just appended may be drawn and are passed over.
        Tile* t = map.floorTiles[static_cast<size_t>(FloorRandom::next() * static_cast<double>(map.floorTiles.size()))].get();
        if (!t->hidden) {
            target = t;
            break;
        }
        FloorGeneration::countDraw(draws);
    }
    map.secretEntranceTile = target;
    // The digger starts in the room: at the scan position, moved into the core when the block was
    // pushed in at the border (a start outside the core can dig a tunnel that misses the room).
    int cx = std::clamp(x, bx + 1, bx + 3), cy = std::clamp(y, by + 1, by + 3);
    Tile* previous = map.tileAt(cx, cy);
    Tile* entrance = nullptr;
    for (int steps = 0; !entrance; ++steps) {
        // The digger walks along x until the columns match and then along y, so the tunnel has at
        // most one bend.
        if (cx != target->lev_x) {
            cx += target->lev_x < cx ? -1 : 1;
        } else if (cy != target->lev_y) {
            cy += target->lev_y < cy ? -1 : 1;
        } else {
            // At the target without breaking out beside visible ground: the last cell is the mouth.
            entrance = previous;
            break;
        }
        Tile* cell = map.tileAt(cx, cy);
        // Cells already hidden belong to the room and are crossed without digging.
        if (cell->wall && !cell->hidden) {
            hide(cell);
            int n = 0;
            for (Tile* s : {map.tileAt(cx - 1, cy), map.tileAt(cx + 1, cy), map.tileAt(cx, cy - 1), map.tileAt(cx, cy + 1)})
                if (visibleGround(s)) ++n;
            // Say the tunnel runs right and (15, 10) is visible ground. Digging (14, 10) finds
            // that one neighbour, and the cell becomes the mouth. If (14, 9) is visible too, (14,
            // 10) would be open on two sides, so it joins the visible floor and (13, 10) becomes
            // the mouth.
            if (n == 1) {
                entrance = cell;
            } else if (n >= 2) {
                cell->hidden = false;
                entrance = previous;
            }
        }
        previous = cell;
        // Each step brings the digger one cell closer, so a target inside the map takes fewer than
        // 2 * size steps; the limit only stops a walk that fails to arrive.
        if (steps > 4 * size) throw FloorGeneration::CannotPlace{};
    }
    map.secretEntranceTile = entrance;
    entrance->wall = false;
    auto secret = runtime::make<SecretEntrance>(entrance);
    entrance->tObj = secret;
    map.tileObjects.push_back(secret);

    for (const auto& t : map.floorTiles) {
        if (!t->hidden) continue;
        for (int i = t->lev_x - 1; i <= t->lev_x + 1; ++i)
            for (int j = t->lev_y - 1; j <= t->lev_y + 1; ++j) {
                Tile* w = map.tileAt(i, j);
                // Neighbouring hidden cells share walls; the fakeWall flag keeps a wall from being
                // listed twice.
                if (w && w->wall && !w->fakeWall) {
                    w->fakeWall = true;
                    map.fakeWalls.emplace_back(w);
                }
            }
        // The hidden cell goes on the list too. It is open, so the wall test above can't have
        // added it.
        map.fakeWalls.push_back(t);
    }
}

void SpecialFloors::addItemsToSecretRoom() {
    std::vector<int> decorations{TileObject::TYPE_BOOKSHELF, TileObject::TYPE_DESK};
    // For the archaeologist, true also means that he isn't wanted; it turns false only when all
    // the conditions below hold.
    bool chestPlaced = false, stairsPlaced = false, archaeologistPlaced = true;
    if (!GameData::getSwitch(SWITCH::ARCHAEOLOGIST_DENIED) && !GameData::getSwitch(SWITCH::ARCHAEOLOGIST_SAVED) &&
        GameData::currentFloor >= 25 && FloorGeneration::holdsWings())
        archaeologistPlaced = false;
    for (size_t i = 0; i < map.floorTiles.size(); ++i) {
        Tile* cell = map.floorTiles[i].get();
        // The entrance's own cell keeps its object.
        if (!cell->hidden || cell->hasObj()) continue;
        Ref<TileObject> object;
        Tile* above = map.tileAt(cell->lev_x, cell->lev_y - 1);
        // Decorations take precedence: while one is left, a cell with a wall above gets it, and
        // the chest, archaeologist and stairs wait for other cells.
        if (!decorations.empty() && cell->lev_y != 0 && above && above->wall) {
            const size_t k = static_cast<size_t>(std::floor(FloorRandom::next() * static_cast<double>(decorations.size())));
            object = decorations[k] == TileObject::TYPE_BOOKSHELF ? makeBookshelf(cell) : makeDesk(cell);
            // Removing the drawn entry limits the room to one bookshelf and one desk.
            decorations.erase(decorations.begin() + static_cast<std::ptrdiff_t>(k));
        } else if ((!chestPlaced || !archaeologistPlaced || !stairsPlaced) &&
                   map.tilesAreConnected(map.getAdjacentFloorTiles(cell), cell)) {
            // The order sets the priority. If suitable cells run out, the stairs are the first to
            // be missing and the chest the last.
            if (!chestPlaced) {
                object = runtime::make<Chest>(cell, Chest::TYPE_ARTIFACT);
                // Only the chest raises the floor's object count; the other objects placed here
                // don't.
                ++map.numFloorObjects;
                chestPlaced = true;
            } else if (!archaeologistPlaced) {
                object = runtime::make<NPC>(cell, NPC::ARCHAEOLOGIST);
                archaeologistPlaced = true;
            } else {
                object = runtime::make<Stairs>(cell);
                map.stairsTiles.emplace_back(cell);
                stairsPlaced = true;
            }
        }
        if (object) {
            // Objects start invisible and are also listed in hiddenObjects, so that the reveal can
            // find them.
            object->set_alpha(0);
            cell->tObj = object;
            map.tileObjects.push_back(object);
            map.hiddenObjects.push_back(object);
            // The archaeologist needs no test here, because stairs are placed only after he is
            // settled.
            if (decorations.empty() && chestPlaced && stairsPlaced) break;
        }
    }
}

}  // namespace game

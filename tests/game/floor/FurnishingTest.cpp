// Furnished floors: stairs, forge, chests, gold, gems, monsters and the hero's start on generated
// floors, checked over many seeded floors; the special floors' fixed layouts.
#include <map>
#include <queue>
#include <set>

#include "ObjectFixture.h"
#include "game/floor/Monster.h"
#include "game/floor/Chest.h"
#include "game/floor/SpecialFloors.h"
#include "game/floor/Forge.h"
#include "game/floor/GoldBag.h"
#include "game/floor/SecretEntrance.h"
#include "game/floor/SoulCrystal.h"
#include "game/floor/Stairs.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObjectMisc.h"
#include "game/kit/MessageWindow.h"
#include "game/floor/NPC.h"
#include "platform/media/fake/FakeMediaModule.h"

using game::MapData;
using game::Tile;
using game::TileObject;

namespace {

// Tests the dynamic type, so subclasses of T match too. A null reference gives false, which lets
// callers pass the content of an empty cell.
template <class T>
bool is(const runtime::Ref<TileObject>& o) {
    return dynamic_cast<T*>(o.get()) != nullptr;
}

// The cells reachable from (x, y) over passable visible cells.
std::set<std::pair<int, int>> reachable(MapData& floor, int x, int y) {
    // The starting cell counts as reached without being tested; callers check separately that it
    // is free.
    std::set<std::pair<int, int>> seen{{x, y}};
    std::queue<std::pair<int, int>> open;
    open.push({x, y});
    while (!open.empty()) {
        auto [cx, cy] = open.front();
        open.pop();
        // Steps go to the four direct neighbours, so two cells touching just at a corner are not
        // connected.
        for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            Tile* t = floor.tileAt(cx + dx, cy + dy);
            // tileAt may give null beyond the map's edge, so that is tested before the tile is
            // read.
            if (!t || t->hidden || !t->isPassable() || seen.count({t->lev_x, t->lev_y})) continue;
            // Cells are marked when queued, not when taken out, so a cell with several open
            // neighbours enters the queue once.
            seen.insert({t->lev_x, t->lev_y});
            open.push({t->lev_x, t->lev_y});
        }
    }
    return seen;
}

}  // namespace

// Generates a thousand seeded floors and checks each against the same rules: a free start, one
// connected visible area, one reachable stairs, one object per cell, and object counts within the
// placers' limits. Two totals at the end make sure that floors with and without gems were both met
// often enough for the gem rule to mean something.
TEST_F(ObjectFixture, ThousandOrdinaryFloorsKeepThePlacementRules) {
    std::vector<int> ordinary;
    // Special floors have fixed layouts and their own object counts, so the rules below would not
    // hold for them.
    for (int f = 1; f <= 99; ++f)
        if (MapData::floorKind(f) == MapData::FloorKind::ORDINARY) ordinary.push_back(f);
    int withGems = 0, noGemFloors = 0;
    for (int n = 0; n < 1000; ++n) {
        // Drops the calls recorded by the fake media module so that they do not pile up over a
        // thousand floors.
        media::FakeMediaModule::get().forgetCalls();
        game::FloorRandom::setSource(game::FloorRandom::seeded(1000 + n));
        // Walks through the ordinary floors in turn and starts over at the end of the list, so
        // each is drawn with several seeds.
        const int f = ordinary[static_cast<size_t>(n) % ordinary.size()];
        // Every third floor lies ten below the deepest floor reached: no gems there.
        const bool shallow = n % 3 == 0;
        // Both statics are set before generate, since the placement under test depends on them.
        GameData::deepestFloor = shallow ? f + 10 : f;
        GameData::secretTheseFiveFloors = n % 2 == 0;
        auto floor = generate(f);
        SCOPED_TRACE("floor " + std::to_string(f) + " seed " + std::to_string(1000 + n));
        ASSERT_TRUE(floor->startPoint);
        const int sx = static_cast<int>(floor->startPoint->x), sy = static_cast<int>(floor->startPoint->y);
        Tile* start = floor->tileAt(sx, sy);
        ASSERT_TRUE(start);
        EXPECT_FALSE(start->wall || start->hidden || start->hasObj()) << "the start cell is free";

        // Passable visible cells form one component holding the start.
        const auto seen = reachable(*floor, sx, sy);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y) {
                Tile* t = floor->tileAt(x, y);
                if (!t->hidden && t->isPassable()) {
                    ASSERT_TRUE(seen.count({x, y})) << x << "," << y;
                }
            }

        // Exactly one stairs reachable now (the secret room's own waits behind its entrance).
        int reachableStairs = 0;
        for (const auto& t : floor->stairsTiles)
            if (floor->pathBetween(floor->startPoint, pt(t->lev_x, t->lev_y))) ++reachableStairs;
        EXPECT_EQ(reachableStairs, 1);

        std::map<std::string, int> counts;
        std::set<Tile*> cells;
        int roomChest = 0;
        for (const auto& o : floor->tileObjects) {
            ASSERT_TRUE(o->tile);
            // Checks the link both ways: the object names its tile, and that tile must name the
            // same object.
            EXPECT_EQ(o->tile->tObj.get(), o.get()) << "each object stands in its own cell";
            EXPECT_TRUE(cells.insert(o->tile).second) << "two objects on " << o->tile->lev_x << "," << o->tile->lev_y;
            if (is<game::Chest>(o)) {
                // Counted before the test that follows, so a count of 1 there means this is the
                // first chest in the list.
                ++counts["chest"];
                // The furnished room's chest is listed before any placer ran.
                if (o->tile->hidden && counts["chest"] == 1 && floor->secretEntranceTile) roomChest = 1;
            }
            if (is<game::GoldBag>(o)) ++counts["gold"];
            if (is<game::StatGem>(o)) ++counts["gem"];
            if (is<game::Monster>(o)) {
                ++counts["monster"];
                EXPECT_FALSE(o->tile->hidden) << "no monster in a secret room";
            }
            // Just NPCs on visible cells count here, because they share the limit for solid
            // objects with the placed chests.
            if (is<game::NPC>(o) && o->tile->hidden == false) ++counts["kid"];
            // The entrance is left out because it may stand on a hidden cell itself without having
            // to be invisible.
            if (o->tile->hidden && !is<game::SecretEntrance>(o)) {
                EXPECT_EQ(o->get_alpha(), 0) << "hidden objects start invisible";
            }
        }
        // Stairs, forges and NPCs are not part of this number.
        EXPECT_EQ(floor->numFloorObjects, counts["chest"] + counts["gold"] + counts["gem"] + counts["monster"]);
        // Each placer takes at most 5 % of the listed cells at its start.
        const int solid = counts["chest"] - roomChest + counts["kid"];
        // floorTiles holds what is left after furnishing, so the cells taken by monsters and solid
        // objects are added back. With 380 left, 12 monsters and 8 solid objects, that makes 400:
        // at most 20 solid objects, and at most 19 gold bags and gems together, from 392 * 0.05 =
        // 19.6 cut down.
        const int beforeSolid = static_cast<int>(floor->floorTiles.size()) + counts["monster"] + solid;
        EXPECT_LE(solid, static_cast<int>(beforeSolid * 0.05));
        EXPECT_LE(counts["gold"] + counts["gem"], static_cast<int>((beforeSolid - solid) * 0.05));
        if (shallow) {
            EXPECT_EQ(counts["gem"], 0);
            ++noGemFloors;
        }
        withGems += counts["gem"] > 0;
        // None of these seeds may need a second attempt; the redraw has its own test.
        EXPECT_EQ(floor->regenerations, 0);
    }
    EXPECT_GT(withGems, 100);
    // n % 3 == 0 holds for 334 of the 1000 passes, so the bound is met with some room.
    EXPECT_GT(noGemFloors, 300);
}

TEST_F(ObjectFixture, AFloorThatCannotPlaceItsStartIsDrawnAgain) {
    // A constant draw plants every seed on one cell that never grows: the stairs take the only
    // cell and the hero has nowhere to stand, so the floor is generated again.
    auto rest = game::FloorRandom::seeded(9);
    int draws = 0;
    // The first 200 draws return 0.99 and later ones come from the seeded source. Without that
    // switch each new attempt would fail like the first and the redrawing would not end.
    game::FloorRandom::setSource([&draws, rest] { return ++draws <= 200 ? 0.99 : rest(); });
    GameData::secretTheseFiveFloors = true;
    auto floor = generate(6);
    // A lower bound, since more than one attempt may fit into the 200 constant draws.
    EXPECT_GE(floor->regenerations, 1);
    ASSERT_TRUE(floor->startPoint);
    // Stairs placed by a rejected attempt must not remain in the list.
    EXPECT_EQ(floor->stairsTiles.size(), 1u);
    Tile* start = floor->tileAt(static_cast<int>(floor->startPoint->x), static_cast<int>(floor->startPoint->y));
    EXPECT_FALSE(start->wall || start->hasObj());
}

TEST_F(ObjectFixture, NeighbourTestsSeeTheFloorsOpenCells) {
    // A map without tilesets or layers, so the test decides itself which cells are open.
    auto blank = runtime::make<game::TiledMap>(32, 32, std::vector<runtime::Ref<game::TiledTileset>>{},
                                               std::vector<runtime::Ref<game::TiledLayer>>{},
                                               std::vector<runtime::Ref<game::RainRect>>{});
    auto floor = runtime::make<MapData>(state.get(), blank);
    // A plus-shaped crossing at (5, 5) and a ring around (10, 10).
    for (int d = -2; d <= 2; ++d) floor->tileAt(5 + d, 5)->wall = floor->tileAt(5, 5 + d)->wall = false;
    for (int x = 9; x <= 11; ++x)
        for (int y = 9; y <= 11; ++y) floor->tileAt(x, y)->wall = false;
    Tile* cross = floor->tileAt(5, 5);
    auto adjacent = floor->getAdjacentFloorTiles(cross);
    ASSERT_EQ(adjacent.size(), 4u);
    // The order of the result is checked as well: the left neighbour comes first and the one below
    // last.
    EXPECT_TRUE(adjacent[0]->equals(pt(4, 5)));
    EXPECT_TRUE(adjacent[3]->equals(pt(5, 6)));
    EXPECT_FALSE(floor->tilesAreConnected(adjacent, cross)) << "closing the crossing cuts its arms apart";
    // The test for a cut treats the cell as closed, but must leave it open afterwards.
    EXPECT_FALSE(cross->wall);
    Tile* edge = floor->tileAt(10, 9);
    // The centre (10, 10) is open too, so with (10, 9) closed its neighbours (9, 9), (10, 10) and
    // (11, 9) still meet through the row below.
    EXPECT_TRUE(floor->tilesAreConnected(floor->getAdjacentFloorTiles(edge), edge));
    // (7, 5) is the tip of an arm with (6, 5) as its single neighbour, and one cell cannot be cut
    // apart.
    EXPECT_TRUE(floor->tilesAreConnected(floor->getAdjacentFloorTiles(floor->tileAt(7, 5)), floor->tileAt(7, 5)));

    // Reachability runs from the second cell to the first: a blocking object must be the second.
    floor->tileAt(11, 11)->tObj = runtime::make<game::Stairs>(floor->tileAt(11, 11));
    EXPECT_TRUE(floor->pathBetween(pt(9, 9), pt(11, 11)));
    EXPECT_FALSE(floor->pathBetween(pt(11, 11), pt(9, 9)));
}

TEST_F(ObjectFixture, BossFloorLayout) {
    game::FloorRandom::setSource(game::FloorRandom::seeded(4));
    auto floor = generate(25);
    EXPECT_TRUE(floor->startPoint->equals(pt(6, 16)));
    for (int x = 6; x <= 15; ++x) EXPECT_FALSE(floor->tileAt(x, 16)->wall) << x;
    auto at = [&](int x, int y) { return floor->tileAt(x, y)->tObj; };
    auto boss = (at(11, 16).template cast<game::Monster>());
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->data->id, game::Monster::GIANT_SPIDER_ID);
    auto gem = (at(15, 16).template cast<game::StatGem>());
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->type, game::StatGem::TYPE_CHOOSE);
    auto chest = (at(16, 16).template cast<game::Chest>());
    ASSERT_TRUE(chest);
    EXPECT_EQ(chest->type, game::Chest::TYPE_ARTIFACT);
    // What lies on these three cells is drawn at random, so the kind is checked loosely, unlike
    // the fixed gem and chest above.
    for (auto [x, y] : {std::pair{16, 15}, std::pair{16, 17}, std::pair{17, 16}}) {
        auto o = at(x, y);
        EXPECT_TRUE(is<game::Chest>(o) || is<game::StatGem>(o) || is<game::GoldBag>(o)) << x << "," << y;
    }
    // Boss floors carry -1 instead of a count, although they do hold chests and a monster.
    EXPECT_EQ(floor->numFloorObjects, -1);
    ASSERT_EQ(floor->stairsTiles.size(), 1u);
    int east = 0;
    // Finds the rightmost column among the listed floor cells; the stairs must stand in it.
    for (const auto& t : floor->floorTiles) east = std::max(east, t->lev_x);
    EXPECT_EQ(floor->stairsTiles[0]->lev_x, east);
}

// While the escape wings are due (a run started deep, its wings chest left closed), the boss's
// chest still holds an artifact; the wings go to the first treasure chest beside it, if any.
TEST_F(ObjectFixture, TheBossChestKeepsItsArtifactWhileTheWingsAreDue) {
    // Neither found nor sold: with these two values the wings are still due when the floors below
    // are generated.
    GameData::wingsFound = false;
    GameData::wingsSoldFloor = 0;
    int wingsBeside = 0;
    for (int floorNumber : {25, 50})
        for (uint64_t seed = 0; seed < 20; ++seed) {
            const std::string where = "floor " + std::to_string(floorNumber) + ", seed " + std::to_string(seed);
            game::FloorRandom::setSource(game::FloorRandom::seeded(seed));
            auto floor = generate(floorNumber);
            auto centre = floor->tileAt(16, 16)->tObj.template cast<game::Chest>();
            ASSERT_TRUE(centre && centre->item) << where;
            EXPECT_EQ(centre->type, game::Chest::TYPE_ARTIFACT) << where;
            EXPECT_TRUE(centre->item->data->artifact && !centre->item->data->wings) << where;
            bool chestBeside = false, wingsThere = false;
            for (auto [x, y] : {std::pair{16, 15}, std::pair{16, 17}, std::pair{17, 16}})
                if (auto chest = floor->tileAt(x, y)->tObj.template cast<game::Chest>()) {
                    // chestBeside is still false for the first chest met, so later chests cannot
                    // overwrite the answer. The cells are visited in the order (16, 15), (16, 17),
                    // (17, 16), and that order decides which chest is the first.
                    if (!chestBeside && chest->item) wingsThere = chest->item->data->wings;
                    chestBeside = true;
                }
            // Works in both directions: a chest beside the centre must hold the wings, and with
            // just gems or gold there the wings must be absent.
            EXPECT_EQ(wingsThere, chestBeside) << where << ": the first treasure chest holds the wings";
            EXPECT_EQ(state->wingsExistOnFloor, chestBeside) << where;
            wingsBeside += wingsThere;
            // Lets go of this floor before the next pass generates another into the same state.
            state->floor = nullptr;
        }
    // If no floor had a treasure chest, the comparisons above would hold with false on both sides;
    // this rules that out.
    EXPECT_GT(wingsBeside, 0);
}

TEST_F(ObjectFixture, BossTreasureSplit) {
    game::FloorRandom::setSource(game::FloorRandom::seeded(77));
    auto blank = runtime::make<game::TiledMap>(32, 32, std::vector<runtime::Ref<game::TiledTileset>>{},
                                               std::vector<runtime::Ref<game::TiledLayer>>{},
                                               std::vector<runtime::Ref<game::RainRect>>{});
    auto floor = runtime::make<MapData>(state.get(), blank);
    Tile* t = floor->tileAt(3, 3);
    int chest = 0, gem = 0, gold = 0;
    // The source is seeded, so the shares are the same on each run. A tolerance of 0.01 allows 100
    // draws either way, for example 4700 to 4900 gems around the expected 4800.
    for (int n = 0; n < 10000; ++n) {
        if (n % 500 == 0) media::FakeMediaModule::get().forgetCalls();
        // The same tile can be used for each draw because the result is returned and not put on
        // it.
        auto o = game::SpecialFloors(*floor).determineBossTreasure(t);
        chest += is<game::Chest>(o);
        gem += is<game::StatGem>(o);
        gold += is<game::GoldBag>(o);
    }
    EXPECT_NEAR(chest / 10000.0, 0.40, 0.01);
    EXPECT_NEAR(gem / 10000.0, 0.48, 0.01);
    EXPECT_NEAR(gold / 10000.0, 0.12, 0.01);
    EXPECT_FALSE(t->tObj) << "the treasure is not stored by the draw";
}

TEST_F(ObjectFixture, ShopFloorLayout) {
    // The hint window the floor opens (built from the fonts in the game).
    using game::MessageWindow;
    // Installed before generate because the floor opens this window. NoInit makes an instance
    // without building its contents, and the last line of the test removes it again for the tests
    // that follow.
    MessageWindow::setStaticWindow(MessageWindow::Static::NewShop, runtime::make<MessageWindow>(runtime::NoInit{}));
    game::FloorRandom::setSource(game::FloorRandom::seeded(8));
    // The first floor is generated with 51 and the second with 50 and the wings sold; the NPC at
    // (14, 16) stands just on the first.
    GameData::deepestFloor = 51;
    auto floor = generate(60);
    auto npcAt = [&](int x, int y) { return (floor->tileAt(x, y)->tObj).template cast<game::NPC>(); };
    ASSERT_TRUE(npcAt(16, 16));
    EXPECT_EQ(npcAt(16, 16)->npcData->id, 6);
    ASSERT_TRUE(npcAt(18, 16));
    EXPECT_EQ(npcAt(18, 16)->npcData->id, game::NPC::SORCEROR_WINGS_ID);
    ASSERT_TRUE(npcAt(14, 16));
    EXPECT_EQ(npcAt(14, 16)->npcData->id, 55);
    EXPECT_TRUE(is<game::Stairs>(floor->tileAt(16, 13)->tObj));
    EXPECT_TRUE(floor->startPoint->equals(pt(16, 19)));
    EXPECT_EQ(floor->numFloorObjects, 0);
    EXPECT_EQ(recorder.count("setShopInventory"), 1);
    EXPECT_EQ(recorder.count("messageWin:newShop"), 1);
    for (const auto& o : floor->tileObjects) {
        EXPECT_FALSE(is<game::Chest>(o) || is<game::Monster>(o) || is<game::GoldBag>(o) || is<game::StatGem>(o));
        // A forge is not required here; if there is one, it must stand in rows 13 to 15 against a
        // wall directly above it.
        if (is<game::Forge>(o)) {
            EXPECT_GE(o->tile->lev_y, 13);
            EXPECT_LE(o->tile->lev_y, 15);
            EXPECT_TRUE(floor->tileAt(o->tile->lev_x, o->tile->lev_y - 1)->wall);
        }
    }
    // The hint is shown once per slot; the wings seller leaves once the wings are sold.
    GameData::gameSwitches[game::SWITCH::WINGS_SOLD] = true;
    GameData::deepestFloor = 50;
    auto again = generate(60);
    // The recorder keeps counting over both floors, so a total still at 1 means the second floor
    // did not open the window.
    EXPECT_EQ(recorder.count("messageWin:newShop"), 1);
    EXPECT_FALSE(again->tileAt(18, 16)->tObj);
    EXPECT_FALSE(again->tileAt(14, 16)->tObj);
    MessageWindow::setStaticWindow(MessageWindow::Static::NewShop, nullptr);
}

TEST_F(ObjectFixture, SorcererFloorLayout) {
    game::FloorRandom::setSource(game::FloorRandom::seeded(12));
    auto floor = generate(80);
    EXPECT_TRUE(floor->startPoint->equals(pt(4, 16)));
    EXPECT_EQ(floor->floorTiles.size(), 42u);
    ASSERT_TRUE(floor->sorcererNPC);
    EXPECT_EQ(floor->sorcererNPC->tile, floor->tileAt(8, 16));
    auto monster = (floor->sorcererMonster).template cast<game::Monster>();
    ASSERT_TRUE(monster);
    EXPECT_EQ(monster->tile, floor->tileAt(16, 16));
    EXPECT_EQ(monster->data->id, game::Monster::SORCEROR_ID);
    // The monster is already in place while the NPC stands at (8, 16), but it must not be seen
    // yet.
    EXPECT_FALSE(monster->get_visible());
    ASSERT_TRUE(floor->soulCrystal);
    EXPECT_EQ(floor->soulCrystal->tile, floor->tileAt(18, 16));
    int triggers = 0;
    for (const auto& o : floor->tileObjects)
        if (o->objType >= TileObject::TYPE_SORCEROR_TRIGGER_1 && o->objType <= TileObject::TYPE_SORCEROR_TRIGGER_4) {
            ++triggers;
            const int k = o->objType - TileObject::TYPE_SORCEROR_TRIGGER_1;
            // Gives the columns 5, 9, 12 and 15 for k = 0 to 3; the first does not follow the
            // formula, which would give 6.
            EXPECT_EQ(o->tile->lev_x, k == 0 ? 5 : 3 * k + 6);
            // Triggers must not get in the hero's way or block a path.
            EXPECT_TRUE(o->walkable && o->nonBlocking);
        }
    // 4 columns of 32 cells: a trigger stands on each cell of its column, walls included, so the
    // hero cannot walk around it.
    EXPECT_EQ(triggers, 128);
    EXPECT_EQ(floor->numFloorObjects, -1);
    // Column 12 belongs to k = 2, the third trigger, hence the call named sorceror3.
    floor->tileAt(12, 16)->tObj->activate();
    EXPECT_EQ(recorder.count("sorceror3"), 1);
}

TEST_F(ObjectFixture, DemonFloorLayouts) {
    auto floor = generate(100);
    for (int x = 15; x <= 17; ++x)
        for (int y = 14; y <= 18; ++y) {
            EXPECT_FALSE(floor->tileAt(x, y)->wall);
            // Rows 14 to 16 are holes and rows 17 and 18 are ground. Holes are not walls, so the
            // two flags are checked separately.
            EXPECT_EQ(floor->tileAt(x, y)->hole, y <= 16) << x << "," << y;
        }
    ASSERT_TRUE(floor->demonNPC);
    // The demon stands on a hole cell, one row above the trigger.
    EXPECT_EQ(floor->demonNPC->tile, floor->tileAt(16, 16));
    auto trigger = floor->tileAt(16, 17)->tObj;
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->objType, TileObject::TYPE_DEMON_TRIGGER);
    trigger->activate();
    EXPECT_EQ(recorder.count("demonTrigger"), 1);
    EXPECT_TRUE(floor->startPoint->equals(pt(16, 19)));
    EXPECT_FALSE(floor->tileAt(16, 19)->wall);
    // The demon and its trigger are the whole content; the floor has no other objects.
    EXPECT_EQ(floor->tileObjects.size(), 2u);
    // Open ground exists, but it is not listed in floorTiles.
    EXPECT_TRUE(floor->floorTiles.empty());

    // The switch is read while generating, so it is set before the second floor is made.
    GameData::gameSwitches[game::SWITCH::DEMON_KILLED] = true;
    auto empty = generate(100);
    for (int x = 10; x <= 22; ++x)
        for (int y = 14; y <= 18; ++y) {
            // Two ground cells remain, (16, 17) and (16, 18), in line with the open cell at (16,
            // 19); the rest of the enlarged area is hole.
            const bool ground = x == 16 && (y == 17 || y == 18);
            EXPECT_FALSE(empty->tileAt(x, y)->wall);
            EXPECT_EQ(empty->tileAt(x, y)->hole, !ground) << x << "," << y;
        }
    EXPECT_FALSE(empty->tileAt(16, 19)->wall);
    EXPECT_TRUE(empty->tileObjects.empty());
    EXPECT_EQ(empty->numFloorObjects, -1);
    int open = 0;
    for (int x = 0; x < 32; ++x)
        for (int y = 0; y < 32; ++y) open += !empty->tileAt(x, y)->wall;
    // The area of 13 columns and 5 rows plus the cell at (16, 19) makes 66. Holes count as open
    // here because just the wall flag is looked at.
    EXPECT_EQ(open, 13 * 5 + 1);
}

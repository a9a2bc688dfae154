// A generated floor written into a slot save and rebuilt from it: cells, fog, objects and their
// states come back; a revealed secret room comes back without its entrance.
#include "ObjectFixture.h"
#include "tests/game/data/FakeDataFloor.h"
#include "game/floor/Monster.h"
#include "game/data/Data.h"
#include "game/data/DataFloor.h"
#include "game/floor/Chest.h"
#include "game/floor/GoldBag.h"
#include "game/floor/SecretEntrance.h"
#include "game/floor/Tile.h"
#include "game/floor/TileObjectMisc.h"
#include "game/floor/NPC.h"
#include "platform/runtime/DynamicObject.h"

using game::MapData;
using game::Tile;
using game::TileObject;


// Joins the two halves of a slot save: the save code reads the live floor through an installed
// DataFloor view, and the MapData constructor reads the finished record through the static
// slotData. Tests either pass a generated floor through saveAndRestore or fill slotData by hand,
// which lets them use records with missing or odd fields, or a save with no floor at all.
class FloorRestoreTest : public ObjectFixture {
protected:
    // Writes the floor into a fresh slot object and rebuilds a floor from it.
    runtime::Ref<MapData> saveAndRestore(MapData& floor, bool revealed) {
        auto view = std::make_shared<FakeDataFloor>();
        // The view keeps a plain pointer to the caller's floor, so it is installed just for the
        // duration of the save and taken out again before the rebuild.
        view->floor = &floor;
        view->revealed = revealed;
        view->hero = {static_cast<int>(floor.startPoint->x), static_cast<int>(floor.startPoint->y)};
        view->phase = 0;
        // A count picked by the test, not taken from the floor, so finding 3 in the state
        // afterwards shows that the number travelled through the save.
        view->found = 3;
        game::DataFloor::install(view);
        GameData::inCave = true;
        auto save = runtime::make<runtime::DynamicObject>();
        game::Data::saveSlotDataToObject(save);
        game::DataFloor::install(nullptr);
        // The constructor takes no save as an argument, so the record has to be in slotData before
        // the MapData is made. It is cleared afterwards so that later floors do not find it.
        game::Data::slotData = runtime::make<engine::EngSave>();
        game::Data::slotData->data = save;
        auto restored = runtime::make<MapData>(state.get(), nullptr, true);
        game::Data::slotData = nullptr;
        return restored;
    }
};

TEST_F(FloorRestoreTest, AGeneratedFloorComesBackAsItWasLeft) {
    int checkedFloors = 0;
    for (int n = 0; n < 12; ++n) {
        game::FloorRandom::setSource(game::FloorRandom::seeded(700 + n));
        // Static state outlives a floor; resetting it makes each pass start from the same value.
        GameData::secretTheseFiveFloors = false;
        // The product is taken modulo 60 before 1 is added, so the floors stay within 1 to 60: n =
        // 7 gives 50, a boss floor, and n = 9 gives 63 % 60 + 1 = 4.
        auto floor = generate(1 + n * 7 % 60);
        SCOPED_TRACE("seed " + std::to_string(700 + n));
        // Leave marks: an opened chest, an opened bag, a wounded monster, a fog pattern.
        bool chestOpened = false, bagOpened = false, wounded = false;
        for (const auto& o : floor->tileObjects) {
            // Objects on hidden cells keep their generated state, so the marks land on the visible
            // part of the floor.
            if (o->tile->hidden) continue;
            // The flags limit the marks to one object of each kind; the other chests, bags and
            // monsters stay untouched and show that unmarked state survives too.
            if (!chestOpened && o.template cast<game::Chest>()) o->activate(), chestOpened = true;
            else if (!bagOpened && o.template cast<game::GoldBag>()) o->activate(), bagOpened = true;
            else if (auto m = o.template cast<game::Monster>(); m && !wounded) m->hp = 1, wounded = true;
        }
        // 0.25 has an exact binary form, so the fog can be compared with plain equality after the
        // round trip.
        for (int x = 0; x < 32; ++x) floor->fogTilesOpacity[x][x] = 0.25;
        auto back = saveAndRestore(*floor, false);
        ++checkedFloors;
        EXPECT_TRUE(back->startPoint->equals(floor->startPoint));
        EXPECT_EQ(back->numFloorObjects, floor->numFloorObjects);
        EXPECT_EQ(state->foundFloorObjects, 3);
        EXPECT_EQ(back->hasSecret, static_cast<bool>(floor->secretEntranceTile));
        EXPECT_EQ(back->stairsTiles.size(), floor->stairsTiles.size());
        // The restored list also holds the entrance, which stands on a hidden cell.
        const size_t entrance = floor->secretEntranceTile && floor->secretEntranceTile->hidden ? 1 : 0;
        EXPECT_EQ(back->hiddenObjects.size(), floor->hiddenObjects.size() + entrance);
        for (int x = 0; x < 32; ++x)
            for (int y = 0; y < 32; ++y) {
                Tile* a = floor->tileAt(x, y);
                Tile* b = back->tileAt(x, y);
                // A fatal check, because one shifted column would otherwise report a failure for
                // hundreds of cells.
                ASSERT_EQ(std::tuple(a->wall, a->hole, a->hidden, a->fakeWall),
                          std::tuple(b->wall, b->hole, b->hidden, b->fakeWall)) << x << "," << y;
                EXPECT_EQ(back->fogTilesOpacity[x][y], floor->fogTilesOpacity[x][y]);
                // Both cells must agree on having an object before the lines below dereference the
                // restored one.
                ASSERT_EQ(static_cast<bool>(a->tObj), static_cast<bool>(b->tObj)) << x << "," << y;
                if (!a->tObj) continue;
                EXPECT_EQ(a->tObj->objType, b->tObj->objType);
                EXPECT_EQ(a->tObj->activated, b->tObj->activated);
                EXPECT_EQ(a->tObj->get_alpha(), b->tObj->get_alpha()) << x << "," << y;
                if (auto m = a->tObj.template cast<game::Monster>()) {
                    auto mb = b->tObj.template cast<game::Monster>();
                    EXPECT_EQ(mb->data->id, m->data->id);
                    EXPECT_EQ(mb->hp, m->hp);
                }
                if (auto c = a->tObj.template cast<game::Chest>()) {
                    auto cb = b->tObj.template cast<game::Chest>();
                    EXPECT_EQ(cb->type, c->type);
                    // An opened chest must come back without an item and a closed one with it; the
                    // item ids are therefore compared just for closed chests.
                    EXPECT_EQ(static_cast<bool>(cb->item), !c->activated);
                    if (c->item && cb->item) {
                        EXPECT_EQ(cb->item->data->id, c->item->data->id);
                    }
                }
                if (auto g = a->tObj.template cast<game::GoldBag>()) {
                    // Holds for the opened bag as well: its amount is kept although it has been
                    // activated.
                    EXPECT_EQ(b->tObj.template cast<game::GoldBag>()->amount, g->amount);
                }
                if (auto s = a->tObj.template cast<game::StatGem>()) {
                    EXPECT_EQ(b->tObj.template cast<game::StatGem>()->type, s->type);
                }
            }
    }
    EXPECT_EQ(checkedFloors, 12);
}

TEST_F(FloorRestoreTest, ARevealedSecretRoomComesBackOpen) {
    runtime::Ref<MapData> floor;
    // The first pass runs because floor is still null; after that, seeds from 40 upwards are tried
    // until floor 2 gets a secret entrance.
    for (int seed = 40; !floor || !floor->secretEntranceTile; ++seed) {
        game::FloorRandom::setSource(game::FloorRandom::seeded(static_cast<uint64_t>(seed)));
        GameData::secretTheseFiveFloors = false;
        floor = generate(2);
    }
    auto back = saveAndRestore(*floor, true);
    EXPECT_FALSE(back->hasSecret);
    EXPECT_FALSE(back->secretEntranceTile);
    // The position comes from the generated floor, since the restored one no longer has an
    // entrance tile to ask.
    Tile* mouth = back->tileAt(floor->secretEntranceTile->lev_x, floor->secretEntranceTile->lev_y);
    EXPECT_FALSE(mouth->tObj) << "the entrance is gone";
    EXPECT_TRUE(state->secretRevealed);
    // Without this check the alpha loop below would pass on an empty list. Hidden objects start at
    // alpha 0, so 1 shows that the room was opened during the restore.
    ASSERT_FALSE(back->hiddenObjects.empty());
    for (const auto& o : back->hiddenObjects) EXPECT_EQ(o->get_alpha(), 1);
    // Revealing the room does not shorten the list of fake walls.
    EXPECT_EQ(back->fakeWalls.size(), floor->fakeWalls.size());
}

TEST_F(FloorRestoreTest, SavedRecordsRebuildTheirObjects) {
    // Builds one cell record. The wall field is set first, so a caller's field of the same name
    // would replace it; record({}) is a bare open cell.
    auto record = [](std::initializer_list<std::pair<const char*, runtime::Value>> fields) {
        auto r = runtime::make<runtime::DynamicObject>();
        r->setField("wall", runtime::Value(false));
        for (auto& [k, v] : fields) r->setField(k, v);
        return runtime::Value(r);
    };
    auto grid = runtime::make<runtime::Array>();
    // The grid is a list of columns: the outer index is x and the inner one y, the order that put
    // relies on.
    for (int x = 0; x < 32; ++x) {
        auto column = runtime::make<runtime::Array>();
        for (int y = 0; y < 32; ++y) column->push(record({}));
        grid->push(runtime::Value(column));
    }
    using V = runtime::Value;
    auto put = [&](int x, int y, runtime::Value r) { grid->at(x).as<runtime::Array>()->items[static_cast<size_t>(y)] = r; };
    put(1, 1, record({{"objType", V(1)}, {"chestType", V(1)}, {"activated", V(true)}}));
    // The type is given as text here and as a number in the other records; both must yield a
    // chest.
    put(2, 1, record({{"objType", V("1")}, {"chestType", V(0)}, {"itemID", V(game::ItemData::ALL_ITEMS[5]->id)},
                      {"activated", V(false)}}));
    put(3, 1, record({{"objType", V(0)}, {"monsterID", V(100)}, {"hp", V(7)}}));
    // The same monster without an hp field, which must come back at full health instead of 0.
    put(4, 1, record({{"objType", V(0)}, {"monsterID", V(100)}}));
    // This record becomes the sorcerer monster because sorcerorPhase is set to 3 below.
    put(5, 1, record({{"objType", V(8)}, {"id", V(46)}}));
    // A type that matches no object: the cell must stay empty and the rest of the grid must still
    // load.
    put(6, 1, record({{"objType", V(42)}}));
    put(7, 1, record({{"objType", V(3)}, {"activated", V(true)}, {"amount", V(9)}}));
    put(8, 1, record({{"objType", V(game::TileObject::TYPE_CRYSTAL_HOLE)}}));
    // The picture must be registered before the floor is built, as the hole's bitmap is positioned
    // from its size: (32 - 56) / 2 = -12 on a 32-pixel cell.
    embed("assets/x2/misc/forestHole.png", std::string(5100, 'p'), 56, 56);
    auto save = runtime::make<runtime::DynamicObject>();
    save->setField("floorTiles", V(grid));
    save->setField("sorcerorPhase", V(3));
    save->setField("startPoint", V());
    game::Data::slotData = runtime::make<engine::EngSave>();
    game::Data::slotData->data = save;
    auto floor = runtime::make<MapData>(state.get(), nullptr, true);
    game::Data::slotData = nullptr;

    auto opened = floor->tileAt(1, 1)->tObj.template cast<game::Chest>();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->activated);
    EXPECT_EQ(opened->type, game::Chest::TYPE_ARTIFACT);
    EXPECT_FALSE(opened->item);
    auto closed = floor->tileAt(2, 1)->tObj.template cast<game::Chest>();
    ASSERT_TRUE(closed && closed->item);
    // Compares pointers: the saved id must lead back to the shared table entry, not to a copy.
    EXPECT_EQ(closed->item->data, game::ItemData::ALL_ITEMS[5]);
    auto wounded = floor->tileAt(3, 1)->tObj.template cast<game::Monster>();
    ASSERT_TRUE(wounded);
    EXPECT_EQ(wounded->hp, 7);
    auto whole = floor->tileAt(4, 1)->tObj.template cast<game::Monster>();
    EXPECT_EQ(whole->hp, whole->data->maxHP);
    auto sorcerer = floor->tileAt(5, 1)->tObj.template cast<game::Monster>();
    ASSERT_TRUE(sorcerer) << "at phase 3 the sorcerer is the monster";
    EXPECT_EQ(sorcerer->data->id, game::Monster::SORCEROR_ID);
    // The floor's own reference must point to the very object standing in the cell.
    EXPECT_EQ(floor->sorcererMonster, sorcerer);
    EXPECT_FALSE(floor->tileAt(6, 1)->tObj);
    auto bag = floor->tileAt(7, 1)->tObj.template cast<game::GoldBag>();
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->amount, 9);
    EXPECT_TRUE(bag->activated);
    // The soul crystal's hole blocks and lies where the sorcerer's scene made it, centred on its cell.
    auto hole = floor->tileAt(8, 1)->tObj.template cast<game::TileObjectMisc>();
    ASSERT_TRUE(hole && hole->bitmap);
    EXPECT_EQ(hole->objType, game::TileObject::TYPE_CRYSTAL_HOLE);
    EXPECT_FALSE(hole->walkable);
    EXPECT_EQ(std::pair(hole->bitmap->get_x(), hole->bitmap->get_y()), std::pair(-12.0, -12.0));
    // The save names no object count, and the restore does not work one out from the chests,
    // monsters and bag it has just built.
    EXPECT_EQ(floor->numFloorObjects, 0);
    EXPECT_EQ(state->sorcererPhase, 3);
    EXPECT_EQ(recorder.count("bars:-,-,-"), 1);
    // No saved start: the first free cell.
    EXPECT_TRUE(floor->startPoint->equals(runtime::make<framework::Point>(0, 0)));
}

TEST_F(FloorRestoreTest, ASaveWithoutAFloorGeneratesOne) {
    game::FloorRandom::setSource(game::FloorRandom::seeded(21));
    // The floor number and the random source are set up front because the save is an empty object,
    // without floorTiles, and the constructor has to fall back to generating.
    GameData::currentFloor = 3;
    game::Data::slotData = runtime::make<engine::EngSave>();
    game::Data::slotData->data = runtime::make<runtime::DynamicObject>();
    auto floor = runtime::make<MapData>(state.get(), nullptr, true);
    game::Data::slotData = nullptr;
    ASSERT_TRUE(floor->startPoint);
    EXPECT_EQ(floor->stairsTiles.empty(), false);
}

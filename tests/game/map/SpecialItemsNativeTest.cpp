// Items used on a chosen map tile: the pickaxe breaks inner walls only and is spent per wall,
// a wall broken beside a secret room opens it (beside its fake walls only, they are redrawn);
// telekinesis reaches five tiles, selects with the first click and opens a chest, gold bag or
// stat gem with the second for its MP; anything else it leaves alone and charges nothing.
#include <chrono>
#include <cmath>
#include <thread>

#include "game/data/Effects.h"
#include "game/data/ItemData.h"
#include "game/floor/Chest.h"
#include "game/floor/GoldBag.h"
#include "game/floor/SecretEntrance.h"
#include "game/floor/Stairs.h"
#include "game/floor/StatGem.h"
#include "game/core/C.h"
#include "tests/game/map/MapStateFixture.h"
#include "game/map/MapState.h"
#include "game/map/TileChoice.h"

using game::GameData;
using game::ItemData;
using game::MapState;
using game::Tile;
using game::TileObject;
using runtime::make;
using runtime::Ref;

namespace {

constexpr int TILE = game::C::TILE_SIZE;
constexpr int PICKAXE_ID = 200;
constexpr int TELEKINESIS_ID = 10040;

// Puts the hero at (16, 16) in an open room of a known size, so that tests can name tiles by fixed
// coordinates.
class SpecialItemsTest : public MapStateFixture {
protected:
    void SetUp() override {
        MapStateFixture::SetUp();
        if (game::Effects::POOFY_EXPLOSION_ANIMS.empty()) game::Effects::setup();
        buildFloor(3);
        openRoom();
        // Forgets any entrance the generated floor brought along, so a secret room exists only in
        // the test that builds one.
        state->secretEntrance = nullptr;
        // The overlays are created here by hand because the tests below use them directly.
        state->tileChoice().createChooseTileOverlays();
        game::G::mapState = state;
        GameData::items.clear();
        GameData::itemIcons.clear();
    }

    // `amount` of the item with that id in the pack; the pack's own stack.
    Ref<game::Item> carry(int id, int amount) {
        auto data = ItemData::findDataWithID(id);
        EXPECT_TRUE(data) << id;
        return GameData::addItem(make<game::Item>(data), amount);
    }

    Tile* tile(int x, int y) { return state->mapData->tiles[x][y].get(); }

    // Registers the object everywhere the map looks for one: on its tile, in the floor's list and
    // in its row's display. An earlier object on the same tile loses only the tile's reference; it
    // stays in the list and in the row.
    template <class Object, class... Args>
    Ref<Object> put(int x, int y, Args... args) {
        Tile* t = tile(x, y);
        auto o = make<Object>(t, args...);
        t->tObj = o;
        o->mapState = state.get();
        state->mapData->tileObjects.push_back(o);
        state->addToObjectRow(y, o);
        return o;
    }

    // Children of the over layer that are wall-break debris.
    int puffs() const {
        // Debris is recognised by its shared bitmap, so other children of the layer, including
        // those that are not bitmap sprites, are not counted.
        int n = 0;
        for (int i = 0; i < state->overSprite->get_numChildren(); ++i) {
            auto s = state->overSprite->getChildAt(i).cast<game::BitmapSprite>();
            n += s && s->get_bmd() == game::BMDCache::POOFY_EXPLOSION ? 1 : 0;
        }
        return n;
    }

    bool onOverSprite(const Ref<framework::DisplayObject>& o) const {
        // A null object counts as not shown.
        return o && o->get_parent().get() == state->overSprite.get();
    }

    Ref<game::SecretTile> fakeWallAt(int x, int y) const {
        for (const auto& w : state->fakeWalls)
            if (w->lev_x == x && w->lev_y == y) return w;
        // Null tells the caller that no fake wall sprite stands at this position.
        return nullptr;
    }
};

}  // namespace

TEST_F(SpecialItemsTest, ThePickaxeBreaksOnlyInnerWallsAndIsSpentOncePerWall) {
    auto pickaxe = carry(PICKAXE_ID, 2);
    state->startChooseTileMode(pickaxe);
    EXPECT_TRUE(state->choosingTile);
    EXPECT_TRUE(state->disableMovement);
    EXPECT_TRUE(onOverSprite(state->tileChoice().overGrid));
    // The range square belongs to the same set of overlays, so a pickaxe must leave it off the
    // display.
    EXPECT_FALSE(state->tileChoice().overGrid6x6Range->get_parent()) << "the range square is telekinesis's";

    // The room spans 8..24; (0, 16) is on the outer ring, (7, 16) an inner wall beside the room.
    put<game::Stairs>(7, 20);
    // A wall that also holds an object is put together by hand, to show that the object alone is
    // enough to refuse the break.
    tile(7, 20)->wall = true;
    struct Case {
        const char* what;
        int x, y;
    };
    for (const Case& c : {Case{"an edge wall", 0, 16}, Case{"a floor tile", 16, 18}, Case{"a wall holding an object", 7, 20}}) {
        // The state before the click is remembered because the cases differ: two are walls and one
        // is floor, and none may change.
        const bool wall = tile(c.x, c.y)->wall;
        state->tileChoice().useSpecialItemOnTile(tile(c.x, c.y));
        EXPECT_EQ(tile(c.x, c.y)->wall, wall) << c.what;
        EXPECT_EQ(pickaxe->amount, 2) << c.what << " spends nothing";
        EXPECT_TRUE(state->choosingTile) << c.what;
        EXPECT_FALSE(state->pickaxeUsedThisFloor) << c.what;
        EXPECT_EQ(puffs(), 0) << c.what;
    }

    // Both breaks are on column 7, just outside the room and well inside the outer ring. The first
    // spends one of two pickaxes and keeps the mode open.
    state->tileChoice().useSpecialItemOnTile(tile(7, 16));
    EXPECT_FALSE(tile(7, 16)->wall);
    EXPECT_TRUE(state->pickaxeUsedThisFloor);
    EXPECT_EQ(pickaxe->amount, 1);
    EXPECT_EQ(puffs(), 30);
    EXPECT_TRUE(state->choosingTile) << "one pickaxe is left";

    // This break spends the last pickaxe, which must also end the mode, release the hero and take
    // down the grid.
    state->tileChoice().useSpecialItemOnTile(tile(7, 15));
    EXPECT_FALSE(tile(7, 15)->wall);
    EXPECT_EQ(pickaxe->amount, 0);
    // An amount of zero is not enough; the stack itself has to be gone from the pack.
    EXPECT_FALSE(GameData::findHeldItem(nullptr, PICKAXE_ID)) << "the last pickaxe left the pack";
    EXPECT_FALSE(state->choosingTile) << "the mode ends with the last pickaxe";
    EXPECT_FALSE(state->disableMovement);
    EXPECT_FALSE(state->tileChoice().overGrid->get_parent());
    EXPECT_TRUE(state->tweeningMapCanvas) << "the camera returns to the hero";
    // The save sees the broken walls.
    EXPECT_FALSE(game::DataFloor::get().tile(7, 16).wall);
}

TEST_F(SpecialItemsTest, WallDebrisScattersAboutTheTileAndIsHalvedOnMobile) {
    struct Case {
        int count;
        bool mobile;
        int puffs;
    };
    // Halving on mobile is whole-number division: 15 asked for gives 7, not 8.
    for (const Case& c : {Case{30, false, 30}, Case{10, false, 10}, Case{15, true, 7}}) {
        // Debris from the previous case would be counted again, so both the layer and the effect
        // list are emptied.
        state->overSprite->removeChildren();
        state->mapEffects.clear();
        game::Game::mobile = c.mobile;
        state->tileChoice().createWallExplosion(5, 9, c.count);
        EXPECT_EQ(puffs(), c.puffs) << c.count;
        EXPECT_EQ(static_cast<int>(state->mapEffects.size()), c.puffs);
        for (int i = 0; i < state->overSprite->get_numChildren(); ++i) {
            // A sprite is placed by its top left corner, so half a cell, 9 pixels, is taken off
            // the tile's centre to get the middle of the scatter.
            auto puff = state->overSprite->getChildAt(i).cast<game::BitmapSprite>();
            // Centred on the tile, 18-pixel cells, up to 25 pixels either way.
            EXPECT_LE(std::abs(puff->get_x() - (5 * TILE + TILE / 2 - 9)), 25);
            EXPECT_LE(std::abs(puff->get_y() - (9 * TILE + TILE / 2 - 9)), 25);
            EXPECT_FALSE(puff->get_mouseEnabled());
        }
    }
    // The flag is static and would carry over into later tests.
    game::Game::mobile = false;
}

TEST_F(SpecialItemsTest, AWallBrokenBesideASecretRoomOpensItAndBesideItsFakeWallsRedrawsThem) {
    // A secret room of hidden floor at x 3..5, y 15..17, fake walls all round it, and its
    // entrance on (7, 16) beside the open room.
    auto& floor = *state->mapData;
    // Drops the fake walls of the generated floor, leaving only the ones laid out below.
    floor.fakeWalls.clear();
    for (int x = 2; x <= 6; ++x)
        for (int y = 14; y <= 18; ++y) {
            Tile* t = tile(x, y);
            // Of the 5 by 5 block, the inner 3 by 3 is hidden floor and the 16 tiles around it are
            // fake walls. The floor's list takes all 25 tiles.
            const bool inside = x >= 3 && x <= 5 && y >= 15 && y <= 17;
            t->hidden = inside;
            t->wall = !inside;
            t->fakeWall = !inside;
            floor.fakeWalls.emplace_back(t);
        }
    // The entrance stands on what was an inner wall, so the tile is made floor before the object
    // is put there.
    tile(7, 16)->wall = false;
    floor.secretEntranceTile = tile(7, 16);
    auto entrance = put<game::SecretEntrance>(7, 16);
    // The sprites drawn for the old layout go first, from both the display and the list, so that
    // the redraw starts from nothing.
    state->fakeWallHolder->removeChildren();
    state->fakeWalls.clear();
    state->drawSecretTiles();
    // SetUp cleared this reference, so it must have been filled again by now for the reveal to
    // have an entrance to open.
    ASSERT_EQ(state->secretEntrance, Ref<TileObject>(entrance));
    // Kept to show later that a redraw replaces sprites one for one and leaves no old ones behind.
    const std::size_t sprites = state->fakeWalls.size();

    auto pickaxe = carry(PICKAXE_ID, 3);
    state->startChooseTileMode(pickaxe);
    // (6, 13) touches the fake walls (5, 14) and (6, 14) but no hidden tile.
    const auto before514 = fakeWallAt(5, 14), before614 = fakeWallAt(6, 14), before714 = fakeWallAt(7, 14);
    // Row 13 is two rows above the first hidden row, 15, so this break touches the ring but not
    // the room.
    state->tileChoice().useSpecialItemOnTile(tile(6, 13));
    EXPECT_FALSE(entrance->activated) << "no hidden tile beside the break";
    EXPECT_FALSE(state->revealSecret);
    ASSERT_TRUE(fakeWallAt(5, 14));
    ASSERT_TRUE(fakeWallAt(6, 14));
    // The references are compared, not the positions: a different object at the same place means
    // the sprite was made anew.
    EXPECT_NE(fakeWallAt(5, 14), before514) << "redrawn for the broken neighbour";
    EXPECT_NE(fakeWallAt(6, 14), before614);
    // The block ends at column 6, so column 7 lies outside it and the lookup must give the same
    // result as before.
    EXPECT_EQ(fakeWallAt(7, 14), before714) << "not a fake wall";
    EXPECT_EQ(state->fakeWalls.size(), sprites);
    EXPECT_EQ(static_cast<std::size_t>(state->fakeWallHolder->get_numChildren()), sprites);

    // (6, 16) is a fake wall beside the hidden floor: the room opens.
    const int found = GameData::secretRoomsFound;
    // Column 6 is the ring itself, and the hidden floor starts right beside it at column 5.
    state->tileChoice().useSpecialItemOnTile(tile(6, 16));
    EXPECT_FALSE(tile(6, 16)->wall);
    EXPECT_TRUE(entrance->activated);
    EXPECT_TRUE(state->revealSecret);
    // The counter is static, so it is compared with its value just before the break.
    EXPECT_EQ(GameData::secretRoomsFound, found + 1);
    // Three pickaxes less two broken walls.
    EXPECT_EQ(pickaxe->amount, 1);
    // A few frames beyond the reveal time leave room for every fake wall to finish its flash.
    step(game::SecretTile::REVEAL_TIME + 3);
    EXPECT_TRUE(state->secretRevealed);
    for (const auto& w : state->fakeWalls) EXPECT_TRUE(w->destroyed) << w->lev_x << "," << w->lev_y << " flashed away";
}

TEST_F(SpecialItemsTest, TelekinesisReachesFiveTilesAndSelectsBeforeItConfirms) {
    GameData::maxMP = GameData::mp = 50;
    auto spell = carry(TELEKINESIS_ID, 1);
    // The MP checks below rest on this cost: 50 - 12 leaves 38.
    ASSERT_EQ(spell->data->mpUse, 12);
    auto near = put<game::Chest>(19, 18, game::Chest::TYPE_NORMAL);  // 3 across, 2 down: 5
    auto far = put<game::Chest>(22, 16, game::Chest::TYPE_NORMAL);   // 6 across
    state->startChooseTileMode(spell);
    ASSERT_TRUE(onOverSprite(state->tileChoice().overGrid6x6Range));
    // The square is centred on the hero, so its corner lies the full range to the left of and
    // above tile (16, 16).
    EXPECT_EQ(state->tileChoice().overGrid6x6Range->get_x(), (16 - MapState::TELEKINESIS_RANGE) * TILE);
    EXPECT_EQ(state->tileChoice().overGrid6x6Range->get_y(), (16 - MapState::TELEKINESIS_RANGE) * TILE);

    // Two clicks are needed for proof, since a single click opens nothing even within reach.
    for (int click = 0; click < 2; ++click) state->tileChoice().useSpecialItemOnTile(tile(22, 16));
    EXPECT_FALSE(state->tileChoice().selectedGridTile) << "distance 6 is out of reach";
    EXPECT_FALSE(far->activated);
    EXPECT_EQ(GameData::mp, 50);

    state->tileChoice().useSpecialItemOnTile(tile(19, 18));
    EXPECT_EQ(state->tileChoice().selectedGridTile.get(), tile(19, 18));
    EXPECT_FALSE(near->activated) << "the first click only selects";
    EXPECT_EQ(state->tileChoice().overGridSelection->get_parent().get(), state->objectRows[18].get());
    // Child 0 is drawn first, so the marker lies beneath the chest standing in the same row.
    EXPECT_EQ(state->objectRows[18]->getChildIndex(state->tileChoice().overGridSelection), 0) << "under the row's objects";
    EXPECT_EQ(state->tileChoice().overGridSelection->get_x(), 19 * TILE);
    EXPECT_EQ(state->tileChoice().chosenTileLabel->get_text().str(), near->chooseLabel);
    EXPECT_TRUE(onOverSprite(state->tileChoice().chosenTileLabel));
    EXPECT_TRUE(onOverSprite(state->tileChoice().chooseTileConfirmLabel));
    EXPECT_EQ(state->tileChoice().chosenTileLabel->get_x(), 19 * TILE + TILE / 2);
    // The chest is in row 18, so the confirm text starts at row 19.
    EXPECT_EQ(state->tileChoice().chooseTileConfirmLabel->get_y(), 19 * TILE) << "a tile below the name";
    EXPECT_EQ(GameData::mp, 50);

    // A floor tile selects without texts.
    state->tileChoice().useSpecialItemOnTile(tile(17, 17));
    EXPECT_EQ(state->tileChoice().selectedGridTile.get(), tile(17, 17));
    EXPECT_FALSE(state->tileChoice().chosenTileLabel->get_parent());
    EXPECT_FALSE(state->tileChoice().chooseTileConfirmLabel->get_parent());

    // The click on the floor tile moved the selection away, so the chest has to be selected again
    // before a click can confirm it.
    state->tileChoice().useSpecialItemOnTile(tile(19, 18));
    state->tileChoice().useSpecialItemOnTile(tile(19, 18));
    EXPECT_TRUE(near->activated);
    EXPECT_EQ(GameData::mp, 38);
    EXPECT_FALSE(state->choosingTile);
    EXPECT_FALSE(state->tileChoice().overGridSelection->get_parent());
    EXPECT_FALSE(state->tileChoice().chosenTileLabel->get_parent());
    EXPECT_FALSE(state->tileChoice().overGrid6x6Range->get_parent());
    EXPECT_EQ(spell->amount, 1) << "a spell is not used up";
}

TEST_F(SpecialItemsTest, TelekinesisOpensAChestGoldOrAGemAndNothingElseCostsMP) {
    // One spell serves all the cases, because casting does not use it up.
    auto spell = carry(TELEKINESIS_ID, 1);
    struct Case {
        const char* what;
        // A function and not an object, so that each thing is created only when its case runs.
        // Created together they would all claim the same tile.
        std::function<Ref<TileObject>()> place;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"a chest", [&] { return put<game::Chest>(18, 17, game::Chest::TYPE_NORMAL); }, true},
        {"a gold bag", [&] { return put<game::GoldBag>(18, 17, 25); }, true},
        {"a stat gem", [&] { return put<game::StatGem>(18, 17, game::StatGem::TYPE_ATTACK); }, true},
        {"an opened chest", [&] { return put<game::Chest>(18, 17, game::Chest::TYPE_NORMAL, -1, true); }, false},
        {"stairs", [&] { return put<game::Stairs>(18, 17); }, false},
        {"a monster", [&] { return put<game::Monster>(18, 17); }, false},
        {"nothing", [] { return Ref<TileObject>(); }, false},
    };
    for (const Case& c : cases) {
        tile(18, 17)->tObj = nullptr;
        // Refilled for each case, so an opening always shows as 30 - 12 = 18.
        GameData::mp = 30;
        const int gold = GameData::gold, attack = GameData::attack;
        auto object = c.place();
        // The opened chest may already count as activated, so the cases that must not open are
        // checked for no change and not for false.
        const bool wasActivated = object && object->activated;
        state->startChooseTileMode(spell);
        state->tileChoice().useSpecialItemOnTile(tile(18, 17));
        state->tileChoice().useSpecialItemOnTile(tile(18, 17));
        if (c.opens) {
            EXPECT_TRUE(object->activated) << c.what;
            EXPECT_EQ(GameData::mp, 18) << c.what;
            EXPECT_FALSE(state->choosingTile) << c.what;
        } else {
            EXPECT_EQ(object && object->activated, wasActivated) << c.what;
            EXPECT_EQ(GameData::mp, 30) << c.what << " costs no MP";
            EXPECT_TRUE(state->choosingTile) << c.what;
            // Nothing was opened, so the mode is still on and has to be ended before the next case
            // starts it.
            state->endChooseTileMode();
        }
        if (std::string(c.what) == "a gold bag") {
            // The 25 is the amount the bag was placed with.
            EXPECT_EQ(GameData::gold, gold + 25);
        }
        if (std::string(c.what) == "a stat gem") {
            EXPECT_GT(GameData::attack, attack);
        }
    }
}

TEST_F(SpecialItemsTest, EscapeEndsTheModeAndANewUseStartsWithAFreshChoice) {
    auto spell = carry(TELEKINESIS_ID, 1);
    auto chest = put<game::Chest>(18, 16, game::Chest::TYPE_NORMAL);
    GameData::mp = 30;
    state->startChooseTileMode(spell);
    state->tileChoice().useSpecialItemOnTile(tile(18, 16));
    // Escape goes through the ordinary key path, with one frame for the press and one for the
    // release.
    press(27);
    step();
    release(27);
    step();
    EXPECT_FALSE(state->choosingTile);
    EXPECT_FALSE(state->disableMovement);
    EXPECT_FALSE(state->tileChoice().overGridSelection->get_parent());

    state->startChooseTileMode(spell);
    // A single click on the same tile: had the old selection survived, this one would count as the
    // confirmation, open the chest and charge MP.
    state->tileChoice().useSpecialItemOnTile(tile(18, 16));
    EXPECT_FALSE(chest->activated) << "the click before Escape does not count as the first";
    EXPECT_EQ(GameData::mp, 30);
}

TEST_F(SpecialItemsTest, TheModeWaitsForTheHeroToStopAndEndsWithItsFloor) {
    auto pickaxe = carry(PICKAXE_ID, 1);
    // While the hero is between tiles the request is turned down entirely, leaving no lock and no
    // overlay behind.
    state->moving = true;
    state->startChooseTileMode(pickaxe);
    EXPECT_FALSE(state->choosingTile);
    EXPECT_FALSE(state->disableMovement);
    EXPECT_FALSE(state->tileChoice().overGrid->get_parent());

    state->moving = false;
    state->startChooseTileMode(pickaxe);
    ASSERT_TRUE(state->choosingTile);
    // Wings can leave the floor while the map waits for a tile.
    buildFloor(4);
    // The chosen tile would belong to a floor that is gone, so the mode ends with it and the
    // pickaxe is not spent.
    EXPECT_FALSE(state->choosingTile);
    EXPECT_EQ(pickaxe->amount, 1);
}

// The objects on floor cells: chests, stat gems, gold bags, stairs, forge, plain objects, teleports,
// doors and secret entrances, with their activation against a recording exploration state.
#include <map>
#include <set>

#include "ObjectFixture.h"
#include "game/data/ItemData.h"
#include "game/floor/Chest.h"
#include "game/floor/Door.h"
#include "game/floor/Forge.h"
#include "game/floor/GoldBag.h"
#include "game/floor/SecretEntrance.h"
#include "game/floor/SecretTile.h"
#include "game/floor/Stairs.h"
#include "game/floor/TeleportTile.h"
#include "game/floor/TileObjectMisc.h"
#include "game/floor/Tile.h"
#include "game/floor/Monster.h"
#include "game/floor/NPC.h"

using game::Chest;
using game::StatGem;
using game::TileObject;
using runtime::make;

// Cells are 32 pixels wide and high, so an object for cell (3, 5) lands at 3 * 32 = 96 and 5 * 32
// = 160. Building the object does not put it on the tile: whoever creates it must store it in
// tObj, as the later tests do where the tile's own answers matter.
TEST_F(ObjectFixture, ABaseObjectSitsOnItsCellAndActivatesByItsFlags) {
    auto tile = cell(3, 5);
    auto o = make<TileObject>(tile.get());
    EXPECT_EQ(o->get_x(), 96);
    EXPECT_EQ(o->get_y(), 160);
    EXPECT_TRUE(o->nonBlocking);
    EXPECT_FALSE(o->walkable);
    EXPECT_EQ(o->objType, -1);
    EXPECT_FALSE(o->activated);
    EXPECT_TRUE(o->chooseLabel.empty());
    EXPECT_FALSE(tile->tObj) << "the creator stores the object";

    int calls = 0;
    o->activationFunction = [&](TileObject& self) {
        EXPECT_EQ(&self, o.get());
        ++calls;
    };
    o->activate();
    o->activate();
    EXPECT_TRUE(o->activated);
    EXPECT_EQ(calls, 2) << "the base does not guard against a second activation";

    // With oneTimeActivation off, activate leaves the activated flag down, so the object still
    // reads as unused afterwards.
    auto repeating = make<TileObject>(tile.get());
    repeating->oneTimeActivation = false;
    repeating->activate();
    EXPECT_FALSE(repeating->activated);
}

TEST_F(ObjectFixture, ChestKindRollsByTheDrawnNumber) {
    struct Case { double r; int type; const char* label; };
    for (const Case& c : {Case{0.04, Chest::TYPE_ARTIFACT, "Artifact Chest"},
                          Case{0.05, Chest::TYPE_CONSUMABLE, "Consumable Chest"},
                          Case{0.149, Chest::TYPE_CONSUMABLE, "Consumable Chest"},
                          Case{0.15, Chest::TYPE_NORMAL, "Normal Chest"}, Case{0.599, Chest::TYPE_NORMAL, "Normal Chest"},
                          Case{0.6, Chest::TYPE_CRAFT, "Ingredient Chest"}}) {
        script({c.r});
        auto tile = cell(2, 2);
        auto chest = make<Chest>(tile.get());
        EXPECT_EQ(chest->type, c.type) << c.r;
        EXPECT_EQ(chest->chooseLabel, c.label) << c.r;
        EXPECT_FALSE(chest->nonBlocking);
        EXPECT_FALSE(chest->walkable);
        ASSERT_TRUE(chest->item) << c.r;
    }
    // A given kind still draws the roll: the item choice takes the second number.
    script({0.0, 0.0});
    auto tile = cell(2, 2);
    auto artifact = make<Chest>(tile.get(), Chest::TYPE_ARTIFACT);
    EXPECT_EQ(artifact->chooseLabel, "Artifact Chest");
}

TEST_F(ObjectFixture, EachChestKindDrawsFromItsOwnPoolOnEveryFloor) {
    // The seed makes the many draws repeatable, so a failure on some floor comes back with the
    // same items.
    game::FloorRandom::setSource(game::FloorRandom::seeded(11));
    auto tile = cell(4, 4);
    // Steps of 3 from 1 end exactly on 100 (1 + 33 * 3), so the first and the last floor of the
    // range are both tried.
    for (int floor = 1; floor <= 100; floor += 3) {
        GameData::currentFloor = floor;
        for (int type = 0; type < 4; ++type)
            for (int n = 0; n < 6; ++n) {
                auto chest = make<Chest>(tile.get(), type);
                ASSERT_TRUE(chest->item) << "floor " << floor << " kind " << type;
                const auto& d = *chest->item->data;
                EXPECT_NE(d.type, game::ItemData::TYPE_MAGIC);
                // These checks compare in both directions: an artifact chest must hold an artifact
                // and the other kinds must not. A normal chest is therefore barred from artifacts,
                // consumables and ingredients alike.
                EXPECT_EQ(d.artifact, type == Chest::TYPE_ARTIFACT) << d.name.str();
                EXPECT_EQ(d.type == game::ItemData::TYPE_CONSUMABLE, type == Chest::TYPE_CONSUMABLE) << d.name.str();
                EXPECT_EQ(d.type == game::ItemData::TYPE_CRAFTING, type == Chest::TYPE_CRAFT) << d.name.str();
                EXPECT_TRUE(d.minFloor <= floor && floor <= d.maxFloor) << d.name.str();
            }
    }
}

// The rows pin down when the wings are forced. On a first play floor 3 forces them and floor 1
// does not; on later plays floor 4 does and floor 3 does not. A hidden cell blocks the rule even
// on floor 4, so the wings do not end up in a chest the player cannot see.
TEST_F(ObjectFixture, TheWingsAreForcedIntoOneVisibleChest) {
    game::FloorRandom::setSource(game::FloorRandom::seeded(3));
    GameData::wingsFound = false;
    GameData::wingsSoldFloor = 1;
    struct Case { int floor; bool firstPlay; bool hidden; bool forced; };
    for (const Case& c : {Case{4, false, false, true}, Case{3, false, false, false}, Case{3, true, false, true},
                          Case{1, true, false, false}, Case{4, false, true, false}}) {
        GameData::currentFloor = c.floor;
        GameData::firstPlay = c.firstPlay;
        // The constructor raises this flag when it places the wings, so it must be lowered before
        // each row or an earlier row would suppress the next one.
        state->wingsExistOnFloor = false;
        auto tile = cell(5, 5);
        tile->hidden = c.hidden;
        auto first = make<Chest>(tile.get(), Chest::TYPE_NORMAL);
        EXPECT_EQ(first->item->data->wings, c.forced) << c.floor << c.firstPlay << c.hidden;
        // A normal chest was asked for, yet the forced wings turn it into a consumable one,
        // because its kind has to match what it holds.
        EXPECT_EQ(first->type == Chest::TYPE_CONSUMABLE, c.forced);
        EXPECT_EQ(state->wingsExistOnFloor, c.forced);
        // Once a chest of the floor holds them, the others follow their own pools.
        for (int n = 0; n < 20; ++n) {
            auto later = make<Chest>(tile.get(), Chest::TYPE_CONSUMABLE);
            // The check bites in the forced rows alone. In the others no chest was given the
            // wings, so a consumable chest may still draw them from its pool.
            EXPECT_FALSE(later->item->data->wings && c.forced);
        }
    }
}

TEST_F(ObjectFixture, OpeningAChestGivesItsItemOnce) {
    // 0.04 rolls an artifact chest and 0.0 then picks its item, which settles the sounds expected
    // below.
    script({0.04, 0.0});
    auto tile = cell(6, 3);
    auto chest = make<Chest>(tile.get());
    // The data is kept aside because the found-item message and the chest rebuilt by id at the end
    // are both compared with it.
    const auto data = chest->item->data;
    chest->activate();
    EXPECT_TRUE(chest->activated);
    EXPECT_TRUE(GameData::findHeldItem(chest->item));
    EXPECT_EQ(recorder.count("sound:chestArtifactOpen@0.6"), 1);
    EXPECT_EQ(recorder.count("sound:findArtifact@1"), 1);
    EXPECT_EQ(recorder.count("foundItem:" + data->name.str()), 1);
    EXPECT_EQ(recorder.count("miniMapTile:6,3"), 1);
    EXPECT_EQ(recorder.count("findFloorObject"), 1);

    // Ingredient chests play their one sound; an opened chest is rebuilt with no item.
    recorder.calls.clear();
    // The calls were cleared just before, so the zero for the artifact sound speaks for this chest
    // and not for the artifact chest opened above.
    make<Chest>(tile.get(), Chest::TYPE_CRAFT)->activate();
    EXPECT_EQ(recorder.count("sound:chestCraftOpen@1"), 1);
    EXPECT_EQ(recorder.count("sound:findArtifact@1"), 0);
    // The last argument builds a chest that was opened earlier, and -1 stands for no particular
    // item.
    auto opened = make<Chest>(tile.get(), Chest::TYPE_NORMAL, -1, true);
    EXPECT_TRUE(opened->activated);
    EXPECT_FALSE(opened->item);
    // A given item id wins over the kind: this normal chest holds the artifact found above, which
    // its own pool would not offer.
    auto given = make<Chest>(tile.get(), Chest::TYPE_NORMAL, data->id);
    EXPECT_EQ(given->item->data, data);
}

TEST_F(ObjectFixture, StatGemKindsByRoll) {
    // Rolls run from 0 to 99 and the table holds the edges of the bands: 54 to 71 is defense, 72
    // to 89 magic, 90 to 99 the gem with a choice. HP ends at 17, where MP begins with 18.
    const std::map<int, int> table = {{17, StatGem::TYPE_HP},     {18, StatGem::TYPE_MP},     {53, StatGem::TYPE_ATTACK},
                                      {54, StatGem::TYPE_DEFENSE}, {71, StatGem::TYPE_DEFENSE}, {72, StatGem::TYPE_MAGIC},
                                      {89, StatGem::TYPE_MAGIC},   {90, StatGem::TYPE_CHOOSE}, {99, StatGem::TYPE_CHOOSE}};
    for (auto [n, type] : table) {
        EXPECT_EQ(StatGem::typeForRoll(n), type) << n;
        // Half a step is added so the number lies in the middle of its hundredth: 17 becomes
        // 0.175, which scales back to 17.5 and truncates to 17. A plain n / 100.0 could land a
        // hair below n after rounding.
        script({(n + 0.5) / 100.0});
        auto tile = cell(1, 1);
        EXPECT_EQ(make<StatGem>(tile.get())->type, type) << n;
    }
}

TEST_F(ObjectFixture, AnHPGemSitsAboveItsCellAndRaisesHP) {
    auto tile = cell(4, 6);
    auto gem = make<StatGem>(tile.get(), StatGem::TYPE_HP);
    // The gem is stored on its tile so that the test can see activation take it off again.
    tile->tObj = gem;
    // The cell starts at (128, 192); the gem is drawn 7 pixels to the right of that and 10 above
    // it.
    EXPECT_EQ(gem->get_x(), 135);
    EXPECT_EQ(gem->get_y(), 182);
    EXPECT_TRUE(gem->walkable);
    EXPECT_EQ(gem->chooseLabel, "HP Gem");
    // GameData is shared by the whole program, so the gains are measured against values read just
    // before activation.
    const int maxHP = GameData::maxHP, hp = GameData::hp, gems = GameData::hpGems, run = GameData::hpGemsThisRun;
    gem->activate();
    EXPECT_EQ(GameData::maxHP, maxHP + 10);
    EXPECT_EQ(GameData::hp, hp + 10);
    EXPECT_EQ(GameData::hpGems, gems + 1);
    EXPECT_EQ(GameData::hpGemsThisRun, run + 1);
    EXPECT_FALSE(tile->tObj);
    EXPECT_TRUE(gem->exploding);
    EXPECT_EQ(gem->dots.size(), 10u);
    EXPECT_EQ(recorder.count("sound:gem@0.5"), 1);
    // The dots vanish together once the first one's animation is over (8 cells of 6 updates).
    int updates = 0;
    // The limit of 200 ends the loop if the explosion does not finish. The expected length is
    // about 8 * 6 = 48 updates, and the check below asks for 40 to leave some slack.
    while (gem->exploding && updates < 200) {
        ++game::G::frameCount;
        gem->update();
        ++updates;
    }
    EXPECT_FALSE(gem->exploding);
    EXPECT_TRUE(gem->dots.empty());
    EXPECT_GE(updates, 40);
}

// The gain comes in three steps: activate offers the choice and changes no stat, showChooseMenu
// opens the pick and pauses the game, and statChosen applies the chosen stat.
TEST_F(ObjectFixture, AChooseGemWaitsForThePlayersPick) {
    auto tile = cell(2, 2);
    auto gem = make<StatGem>(tile.get(), StatGem::TYPE_CHOOSE);
    const int defense = GameData::defense, gems = GameData::defGems;
    gem->activate();
    EXPECT_EQ(recorder.count("chooseMenuThisTile"), 1);
    EXPECT_EQ(GameData::defense, defense);
    gem->showChooseMenu();
    EXPECT_EQ(recorder.count("statChooseGem"), 1);
    EXPECT_TRUE(game::G::pauseGame);
    // The pause is global state raised by the menu, so it is taken back by hand here.
    game::G::pauseGame.clear();
    gem->statChosen(StatGem::TYPE_DEFENSE);
    EXPECT_EQ(GameData::defense, defense + 1);
    EXPECT_EQ(GameData::defGems, gems + 1);
}

TEST_F(ObjectFixture, GoldGrowsWithTheFloor) {
    game::FloorRandom::setSource(game::FloorRandom::seeded(5));
    auto tile = cell(3, 3);
    struct Case { int floor, low, high; };
    for (const Case& c : {Case{1, 4, 6}, Case{10, 8, 11}, Case{100, 44, 65}}) {
        GameData::currentFloor = c.floor;
        std::set<int> seen;
        // The set sorts the amounts, so its first and last entries are the smallest and largest
        // seen. Both ends of the range must turn up within the 300 draws; the seed keeps that
        // outcome the same on each run.
        for (int n = 0; n < 300; ++n) seen.insert(make<game::GoldBag>(tile.get())->amount);
        EXPECT_EQ(*seen.begin(), c.low) << c.floor;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.floor;
    }
    // An amount passed in is used as it is, with no growth by floor.
    EXPECT_EQ(make<game::GoldBag>(tile.get(), 123)->amount, 123);
    EXPECT_EQ(game::GoldBag::amountText(7), "+7 Gold");

    auto bag = make<game::GoldBag>(tile.get(), 7);
    const int gold = GameData::gold;
    bag->activate();
    EXPECT_EQ(GameData::gold, gold + 7);
    EXPECT_TRUE(bag->activated);
    EXPECT_TRUE(bag->walkable);
    EXPECT_EQ(recorder.count("sound:goldBag@1"), 1);
    EXPECT_EQ(recorder.count("findFloorObject"), 1);
}

TEST_F(ObjectFixture, StairsForgeAndPlainObjects) {
    auto tile = cell(10, 4);
    auto stairs = make<game::Stairs>(tile.get());
    // The tile answers for the object stored in it, so without this line the three checks on the
    // tile would describe an empty cell.
    tile->tObj = stairs;
    EXPECT_EQ(stairs->get_x(), 320);
    EXPECT_EQ(stairs->get_y(), 128);
    // Stairs set the two questions apart: they block passing but can be walked onto, and the path
    // search does not count them as a good path.
    EXPECT_FALSE(tile->isPassable());
    EXPECT_TRUE(tile->isWalkable());
    EXPECT_FALSE(tile->isAGoodPath());
    stairs->activate();
    // The flag stays down, so the stairs can be used again.
    EXPECT_FALSE(stairs->activated);

    auto forge = make<game::Forge>(tile.get());
    forge->activate();
    forge->activate();
    EXPECT_EQ(recorder.count("forgeCrafting"), 2);
    EXPECT_EQ(recorder.count("sound:forge@1"), 2);
    EXPECT_FALSE(forge->activated);
    EXPECT_FALSE(forge->walkable);

    // The constructor's second argument decides both flags: false makes an obstacle, true
    // something the hero can pass and walk on.
    tile->tObj = make<game::TileObjectMisc>(tile.get(), false);
    EXPECT_FALSE(tile->isPassable());
    tile->tObj = make<game::TileObjectMisc>(tile.get(), true);
    EXPECT_TRUE(tile->isPassable());
    EXPECT_TRUE(tile->isWalkable());
}

TEST_F(ObjectFixture, TeleportsHandTheirDestinationToTheMapState) {
    auto tile = cell(3, 3);
    auto to = make<framework::Point>(14, 11);
    auto walk = make<framework::Point>(14, 12);
    auto face = make<game::Anim>(0, 0, 1, 1, 1);
    // An empty 4 x 4 map is enough, since the test compares which map was handed over and does not
    // read its contents.
    auto map = make<game::TiledMap>(4, 4, std::vector<runtime::Ref<game::TiledTileset>>{},
                                    std::vector<runtime::Ref<game::TiledLayer>>{},
                                    std::vector<runtime::Ref<game::RainRect>>{});
    auto teleport = make<game::TeleportTile>(tile.get(), map, to, walk, face);
    EXPECT_TRUE(teleport->nonBlocking && teleport->walkable);
    teleport->activate();
    // A teleport is not used up, so the second activation starts a second transition.
    teleport->activate();
    EXPECT_EQ(recorder.count("startMapTransition"), 2);
    EXPECT_FALSE(teleport->activated);
    EXPECT_TRUE(state->transitionToPremade);
    EXPECT_EQ(state->transitionToMap, map);
    EXPECT_EQ(state->transitionWalkToPoint, walk);

    // Lowering the flag lets the check below show that the dungeon entrance did not raise it.
    state->transitionToPremade = false;
    // With the last argument true there is no destination: the player is asked for a floor instead
    // of being sent to a map.
    auto entrance = make<game::TeleportTile>(tile.get(), nullptr, nullptr, nullptr, nullptr, true);
    entrance->activate();
    EXPECT_EQ(recorder.count("chooseFloorWin"), 1);
    EXPECT_FALSE(state->transitionToPremade);

    state->ignoreTeleportTiles = true;
    // While teleports are ignored the count stays at the 2 reached earlier.
    teleport->activate();
    EXPECT_EQ(recorder.count("startMapTransition"), 2);
}

TEST_F(ObjectFixture, ADoorSwingsOpenAndShutEvenWhileTeleportsAreIgnored) {
    auto tile = cell(7, 8);
    auto door = make<game::Door>(tile.get(), 14, nullptr, nullptr, nullptr, nullptr);
    state->ignoreTeleportTiles = true;
    // The second round shows that the animation starts over from the closed door after it has
    // completed once.
    for (int round = 0; round < 2; ++round) {
        recorder.calls.clear();
        door->activate();
        EXPECT_EQ(recorder.count("sound:door@1"), 1);
        EXPECT_EQ(recorder.count("mapEffect"), 1);
        EXPECT_EQ(recorder.count("startMapTransition"), 0);
        // The cell shown, by the picture's scroll rectangle over the 23-pixel strip.
        auto shown = [&] { return static_cast<int>(door->animSprite->bitmap->get_scrollRect()->x) / 23; };
        std::vector<int> cells{shown()};
        for (int n = 0; n < 200 && !door->animSprite->animCompleted; ++n) {
            ++game::G::frameCount;
            door->animSprite->updateAnim();
            // A cell is noted when it differs from the last one, so the list gives the order of
            // the pictures whatever number of updates each one lasts. A scroll position of 46, for
            // example, is 46 / 23 = cell 2.
            if (shown() != cells.back()) cells.push_back(shown());
        }
        EXPECT_TRUE(door->animSprite->animCompleted);
        EXPECT_EQ(cells, (std::vector<int>{0, 1, 2, 3, 4, 3, 2, 1, 0})) << "round " << round;
    }
}

// The second activation must add nothing: one sound and one room counted. The entrance starts out
// blocking and stops doing so once revealed, when its glimmer also leaves the display.
TEST_F(ObjectFixture, ASecretEntranceRevealsItsRoomOnce) {
    auto tile = cell(9, 9);
    auto entrance = make<game::SecretEntrance>(tile.get());
    EXPECT_FALSE(entrance->nonBlocking);
    EXPECT_EQ(entrance->flashy->get_x(), 13);
    EXPECT_EQ(entrance->flashy->get_y(), 13);
    const int found = GameData::secretRoomsFound;
    entrance->activate();
    entrance->activate();
    EXPECT_EQ(recorder.count("sound:secret@1"), 1);
    EXPECT_EQ(GameData::secretRoomsFound, found + 1);
    EXPECT_TRUE(state->revealSecret);
    EXPECT_TRUE(GameData::secretTheseFiveFloors);
    EXPECT_TRUE(entrance->nonBlocking);
    EXPECT_FALSE(entrance->flashy->get_parent());

    // A fake wall picture fades over the reveal and goes after it.
    auto wall = make<game::SecretTile>(2, 3);
    EXPECT_EQ(wall->get_x(), 64);
    // The number passed to update is how far the reveal has come. The picture is nearly solid at
    // 0, about half faded at 30 and invisible at 60; it counts as destroyed one step later, at 61.
    wall->update(0);
    EXPECT_GE(wall->get_alpha(), 0.8);
    wall->update(30);
    EXPECT_LE(wall->get_alpha(), 0.5);
    EXPECT_GE(wall->get_alpha(), 0.4);
    wall->update(60);
    EXPECT_EQ(wall->get_alpha(), 0);
    wall->update(61);
    EXPECT_TRUE(wall->destroyed);
}

TEST_F(ObjectFixture, MonstersAndCharactersOnTheMap) {
    GameData::currentFloor = 25;
    game::FloorRandom::setSource(game::FloorRandom::seeded(2));
    auto tile = cell(4, 4);
    for (int n = 0; n < 100; ++n) {
        auto m = make<game::Monster>(tile.get());
        ASSERT_TRUE(m->data);
        // A random draw must not produce the giant spider; it comes when a boss is asked for, as
        // below.
        EXPECT_NE(m->data->id, game::Monster::GIANT_SPIDER_ID);
        EXPECT_EQ(m->hp, m->data->maxHP);
        EXPECT_TRUE(m->walkable);
    }
    // -1 leaves the monster open and the boss flag picks the giant spider.
    auto boss = make<game::Monster>(tile.get(), -1, true);
    EXPECT_EQ(boss->data->id, game::Monster::GIANT_SPIDER_ID);
    EXPECT_TRUE(boss->isBoss);
    auto sorcerer = make<game::Monster>(tile.get(), game::Monster::SORCEROR_ID);
    // The id alone makes this monster a boss, with no flag passed.
    EXPECT_TRUE(sorcerer->isBoss);

    auto kid = make<game::NPC>(tile.get(), game::NPC::LOST_KID);
    EXPECT_EQ(kid->objType, TileObject::TYPE_NPC);
    EXPECT_EQ(kid->npcData->id, game::NPC::LOST_KID);
    EXPECT_EQ(kid->get_x(), 128);
}

// The sorcerer's floor: his four columns speak once each and in order, each speech calls a monster
// one tile left of him and he backs away; after digging, a full column of monsters walls the hero
// off; after the fourth speech the boss takes his tile. When the dying sorcerer stabs himself the
// crystal sinks, a hole opens and the reward appears on fixed frames.
#include "game/data/Effects.h"
#include "game/data/ItemData.h"
#include "game/floor/Chest.h"
#include "game/floor/SoulCrystal.h"
#include "game/floor/Stairs.h"
#include "game/floor/NPC.h"
#include "game/map/Speech.h"
#include "tests/game/map/MapStateFixture.h"
#include "game/map/MapState.h"
#include "game/map/SorcererScene.h"

using game::GameData;
using game::Monster;
using game::NPC;
using game::Tile;
using game::TileObject;
using runtime::make;
using runtime::Ref;

namespace {

// The columns of the four triggers, and the row of the tunnel.
constexpr int COLUMNS[] = {5, 9, 12, 15};
constexpr int ROW = 16;

// Builds floor 80 and fires its triggers by hand, so no test needs the hero to walk the tunnel.
class SorcererTest : public MapStateFixture {
protected:
    void SetUp() override {
        MapStateFixture::SetUp();
        // The animation table is static and outlives a test, so it is set up only while it is
        // still empty.
        if (game::Effects::POOFY_EXPLOSION_ANIMS.empty()) game::Effects::setup();
        game::G::mapState = state;
        GameData::items.clear();
        GameData::itemIcons.clear();
        buildFloor(80);
        // A fatal failure here keeps googletest from running the test body, which would otherwise
        // start without a sorcerer.
        ASSERT_TRUE(state->mapData->sorcererNPC);
    }

    // The grid is indexed by column first, then row. The pointer is borrowed from the map, which
    // keeps the tile.
    Tile* tile(int x, int y) { return state->mapData->tiles[x][y].get(); }
    Ref<NPC> sorcerer() { return state->mapData->sorcererNPC.cast<NPC>(); }
    // Gives -1 once the map has let go of the sorcerer, a value that matches none of the columns.
    int sorcererColumn() { return sorcerer() ? sorcerer()->tile->lev_x : -1; }
    // Null when the tile is empty or holds something that is not a monster.
    Ref<Monster> monsterAt(int x, int y) { return tile(x, y)->tObj.cast<Monster>(); }

    // Steps onto the trigger of column k (0 to 3); the label of the speech it opened, or "".
    std::string reach(int k) {
        // The last speech and its movement lock are cleared first, so whatever is found afterwards
        // comes from this trigger. The phase is left alone, which is why the order of calls to
        // reach matters.
        state->currentSpeech = nullptr;
        state->disableMovement.clear();
        Ref<TileObject> trigger = tile(COLUMNS[k], ROW)->tObj;
        // The four trigger types are consecutive numbers, so column k must hold the first type
        // plus k. EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(trigger && trigger->objType == TileObject::TYPE_SORCEROR_TRIGGER_1 + k) << k;
        trigger->activate();
        auto speech = state->currentSpeech;
        // No speech and a speech without data both come back as the empty string.
        return speech && speech->speechData ? std::string(speech->speechData->type.c_str()) : std::string();
    }
};

TEST_F(SorcererTest, TheColumnsSpeakInOrderAndTheSorcererBacksAwayToBecomeTheBoss) {
    // A column reached out of order does nothing.
    for (int k : {1, 2, 3}) {
        EXPECT_EQ(reach(k), "") << k;
        EXPECT_FALSE(state->disableMovement);
    }
    EXPECT_EQ(state->sorcererPhase, 0);

    struct Step {
        const char* label;
        int monsterID;
        int spawnColumn;
        int sorcererTo;
    };
    // From the second row on, spawnColumn is the previous sorcererTo minus one: he stands at 11
    // and the monster comes at 10, then he stands at 14 and it comes at 13.
    const Step steps[] = {{"firstTrigger", 3000, 7, 11}, {"secondTrigger", 3100, 10, 14}, {"thirdTrigger", 3200, 13, 16}};
    for (int k = 0; k < 3; ++k) {
        const Step& s = steps[k];
        // A waiting step beyond the trigger gives the later emptiness check something to prove.
        state->movePath.push_back(make<framework::Point>(COLUMNS[k] + 1, ROW));
        EXPECT_EQ(reach(k), s.label);
        EXPECT_TRUE(state->disableMovement);
        EXPECT_TRUE(state->movePath.empty()) << "the hero stops on the trigger";
        const int from = sorcererColumn();
        // The call that follows the speech is made directly, so the test does not have to page
        // through the bubble.
        state->sorcerorSpawnMonster();
        auto monster = monsterAt(s.spawnColumn, ROW);
        ASSERT_TRUE(monster) << s.label;
        EXPECT_EQ(monster->data->id, s.monsterID);
        EXPECT_EQ(monster->mapState, state.get());
        // The tile's own reference is not enough: the monster must also be in the floor's object
        // list and be a child of its row's display.
        EXPECT_NE(std::find(state->mapData->tileObjects.begin(), state->mapData->tileObjects.end(), monster),
                  state->mapData->tileObjects.end());
        EXPECT_EQ(monster->get_parent(), state->objectRows[ROW]);
        EXPECT_EQ(sorcererColumn(), s.sorcererTo);
        EXPECT_EQ(tile(s.sorcererTo, ROW)->tObj, state->mapData->sorcererNPC);
        // The old tile can only be checked for emptiness if he really moved off it.
        if (from != s.sorcererTo) {
            EXPECT_FALSE(tile(from, ROW)->tObj);
        }
        EXPECT_TRUE(state->noMoveThisFrame);
        EXPECT_EQ(state->sorcererPhase, k + 1);
        // A column passed again stays silent.
        EXPECT_EQ(reach(k), "") << s.label;
    }

    // The boss already exists, hidden, before the fourth speech. The end of that speech only has
    // to reveal him and put him on the tile.
    auto boss = state->mapData->sorcererMonster;
    ASSERT_TRUE(boss);
    EXPECT_FALSE(boss->get_visible());
    EXPECT_EQ(reach(3), "fourthTrigger");
    // Keeps the character alive past the point where the map drops him, so that his removal from
    // the display can still be checked.
    auto npc = sorcerer();
    state->sorcerorDoneTalking();
    EXPECT_EQ(state->sorcererPhase, 4);
    EXPECT_FALSE(state->mapData->sorcererNPC);
    EXPECT_FALSE(npc->get_parent());
    EXPECT_TRUE(boss->get_visible());
    EXPECT_EQ(tile(16, ROW)->tObj, boss);
}

TEST_F(SorcererTest, AfterDiggingTheNextSpeechIsPickaxeAndAFullColumnOfMonstersWallsTheHeroOff) {
    ASSERT_EQ(reach(0), "firstTrigger");
    state->sorcerorSpawnMonster();
    // Sets the flag that breaking a wall would set, without using a pickaxe.
    state->pickaxeUsedThisFloor = true;
    EXPECT_EQ(reach(1), "pickaxe");
    state->sorcerorSpawnMonsterPickaxe();
    const int height = state->mapData->height;
    // Rows 1 to height - 2 are the whole inner column; rows 0 and height - 1 belong to the outer
    // ring and must stay walls. Column 10 is one left of the sorcerer, who backed away to 11 after
    // the first speech.
    for (int y = 1; y <= height - 2; ++y) {
        auto monster = monsterAt(10, y);
        ASSERT_TRUE(monster) << y;
        EXPECT_EQ(monster->data->id, 3100) << y;
        EXPECT_FALSE(tile(10, y)->wall) << y;
    }
    EXPECT_TRUE(tile(10, 0)->wall);
    EXPECT_TRUE(tile(10, height - 1)->wall);
    EXPECT_EQ(sorcererColumn(), 14);
    EXPECT_EQ(state->sorcererPhase, 2);
    // The fourth speech is never the digging one.
    EXPECT_EQ(reach(2), "pickaxe");
    state->sorcerorSpawnMonsterPickaxe();
    EXPECT_EQ(reach(3), "fourthTrigger");
}

TEST_F(SorcererTest, TheFourthColumnWithoutTheSorcererOnlyCountsTheStep) {
    // Phase 3 means three speeches are done, so the fourth column is next in turn and is not
    // ignored as out of order.
    state->sorcererPhase = 3;
    state->mapData->sorcererNPC = nullptr;
    EXPECT_EQ(reach(3), "");
    EXPECT_FALSE(state->disableMovement);
    EXPECT_EQ(state->sorcererPhase, 4);
}

// Starts each test at the stab, with a dying sorcerer placed by hand instead of a boss fight.
class SorcererDeathTest : public SorcererTest {
protected:
    void SetUp() override {
        SorcererTest::SetUp();
        crystal = state->mapData->soulCrystal.cast<game::SoulCrystal>();
        ASSERT_TRUE(crystal);
        Tile* at = tile(15, ROW);
        auto dying = make<NPC>(at, NPC::SORCEROR_DIEING_ID);
        state->objectRows[ROW]->addChild(dying);
        // Must be set before sorcererStab, so that the death sequence has its character from the
        // start.
        state->dieingSorcererNPC = dying;
        state->sorcererStab();
    }

    // Runs the death sequence up to and including frame t, one game frame each.
    void runTo(int t) {
        // The counter holds the next frame to run, so successive calls continue from each other:
        // runTo(309) followed by runTo(310) plays one frame. A target already passed does nothing,
        // so targets must rise.
        while (state->sorcerer().crystalChargeTime <= t) {
            // No game loop runs here, so the global frame counter is advanced by hand.
            ++game::G::frameCount;
            state->updateSorcererDeath();
        }
    }

    Ref<game::SoulCrystal> crystal;
};

TEST_F(SorcererDeathTest, TheCrystalSinksFrom310To320TheHoleOpensAt314AndTheRewardComesAt400) {
    // The middle of the map, used as both column and row: (c, c - 2) is two tiles above the
    // centre.
    const int c = state->mapData->width / 2;
    // The tile is kept because the test goes on looking at it after the hole has taken the
    // crystal's place.
    Tile* crystalTile = crystal->tile;
    runTo(309);
    EXPECT_FALSE(crystal->falling);
    runTo(310);
    EXPECT_TRUE(crystal->falling);
    runTo(313);
    EXPECT_EQ(crystalTile->tObj, crystal);
    runTo(314);
    ASSERT_TRUE(crystalTile->tObj);
    EXPECT_EQ(crystalTile->tObj->objType, TileObject::TYPE_CRYSTAL_HOLE);
    runTo(319);
    EXPECT_TRUE(crystal->get_parent());
    runTo(320);
    EXPECT_FALSE(crystal->get_parent());
    // Looking at 399 as well as 400 pins the reward to one exact frame.
    runTo(399);
    EXPECT_FALSE(tile(c, c - 2)->tObj.cast<game::Chest>());
    EXPECT_TRUE(state->sorcererDieing);
    runTo(400);
    EXPECT_FALSE(state->sorcererDieing);
    EXPECT_FALSE(state->disableMovement);
    EXPECT_FALSE(game::G::disableMenu);
    EXPECT_TRUE(tile(c, c - 2)->tObj.cast<game::Chest>());
    auto wings = tile(c + 1, c - 2)->tObj.cast<game::Chest>();
    ASSERT_TRUE(wings) << "without Escape Wings the wings chest comes too";
    EXPECT_TRUE(tile(c + 3, c + 2)->tObj.cast<game::Stairs>());
}

TEST_F(SorcererDeathTest, TheDotStreamEndsWithTheStabsThirteenCellsAndFlyingDotsKeepGoing) {
    runTo(200);
    ASSERT_TRUE(state->dieingSorcererNPC);
    const size_t flying = state->sorcerer().dots.size();
    EXPECT_GT(flying, 0u);
    runTo(261);
    EXPECT_FALSE(state->dieingSorcererNPC) << "13 cells of 20 frames end by frame 260";
    const size_t atEnd = state->sorcerer().dots.size();
    runTo(262);
    // Dots already in flight may land or go on, so the count may fall or stay but must not grow.
    EXPECT_LE(state->sorcerer().dots.size(), atEnd) << "no dot after the sorcerer is gone";
    EXPECT_FALSE(state->dieingSorcererNPC);
}

TEST_F(SorcererDeathTest, HoldingEscapeWingsGivesOnlyTheArtifactChestAndTheStairs) {
    const int c = state->mapData->width / 2;
    // The wings have to be in the pack before frame 400, when the reward is laid out. SetUp
    // empties the pack, which is why the other test gets the second chest.
    GameData::addItem(make<game::Item>(game::ItemData::findDataWithID(0)), 1);
    runTo(400);
    EXPECT_TRUE(tile(c, c - 2)->tObj.cast<game::Chest>());
    EXPECT_FALSE(tile(c + 1, c - 2)->tObj.cast<game::Chest>());
    EXPECT_TRUE(tile(c + 3, c + 2)->tObj.cast<game::Stairs>());
}

}  // namespace

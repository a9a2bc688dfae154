// The demon's floor: the trigger and speech, the hole widening, the rising into the final battle,
// the death storm and the reward.
#include <gtest/gtest.h>

#include <set>

#include "game/battle/Battle.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/floor/Chest.h"
#include "game/floor/NPC.h"
#include "game/map/Speech.h"
#include "game/map/DemonScene.h"
#include "tests/game/map/MapStateFixture.h"

using game::GameData;
using game::MapState;
using game::Tile;

namespace {

constexpr int HX = 16, HY = 17;  // the trigger tile, where the hero stops

// The height of the sprite's scroll rectangle, which is how many pixel rows of the part show. The
// part must already have a scroll rectangle, since the result is dereferenced unchecked.
double clip(const MapState::SpriteRef& part) { return part->get_scrollRect()->height; }

}  // namespace

// Plays the demon's scenes without a game loop: a test calls the update methods itself, one call
// standing for one frame, so it can count frames exactly. The stages depend on one another: the
// trigger and the widening leave demonRising set, the rising ends in the battle, and only then
// does demonDie have a risen demon to take apart.
class DemonTest : public MapStateFixture {
protected:
    void SetUp() override {
        MapStateFixture::SetUp();
        // Switches, items and story progress are static and outlive a test, so they are set before
        // the floor is built. Progress starts at 9 so that the step to 10 at the demon's death can
        // be seen.
        GameData::gameSwitches.assign(game::SWITCH::NUM_SWITCHES, false);
        GameData::items.clear();
        GameData::storyProgress = 9;
        buildFloor(100);
        // Borrowed from the state, which keeps ownership. It has to be taken after buildFloor and
        // would dangle if the floor were built again.
        floor = state->mapData.get();
        state->hero->lev_x = HX;
        state->hero->lev_y = HY;
        state->correctHeroPostion();
    }

    void TearDown() override {
        GameData::gameSwitches.assign(game::SWITCH::NUM_SWITCHES, false);
        GameData::items.clear();
        // The reward cases may set this flag, and it would otherwise carry over into later tests.
        GameData::wingsFound = false;
        MapStateFixture::TearDown();
    }

    // The columns of row y that are holes.
    std::set<int> holeColumns(int y) const {
        std::set<int> columns;
        for (int x = 0; x < floor->width; ++x)
            if (floor->tileAt(x, y)->hole) columns.insert(x);
        return columns;
    }

    int holeCount() const {
        int n = 0;
        for (int x = 0; x < floor->width; ++x)
            for (int y = 0; y < floor->height; ++y) n += floor->tileAt(x, y)->hole;
        return n;
    }

    // The trigger, the speech's event and the whole widening.
    void openTheHole() {
        Tile* trigger = floor->tileAt(HX, HY);
        ASSERT_TRUE(trigger->tObj);
        state->activateDemonTrigger(*trigger->tObj);
        // Called directly in place of the speech's event, so no speech has to be played out. The
        // loop then runs until the widening clears its own flag, which is also when the rising
        // begins.
        state->demonExpandWalls();
        while (state->demonHoleExpanding) state->demon().updateDemonHoleExpansion();
    }

    void die() {
        state->demonDie();
        while (state->demonDieing) state->demon().updateDemonDeath();
    }

    game::MapData* floor = nullptr;
};

TEST_F(DemonTest, TheTriggerLocksTheHeroAndTheDemonSpeaksTheWallsGiveWayFiveTimes) {
    ASSERT_TRUE(state->demon().demonHead && state->demon().demonGradient && state->holeBGGradient);
    EXPECT_FALSE(state->demon().demonHead->get_visible());
    Tile* trigger = floor->tileAt(HX, HY);
    ASSERT_TRUE(trigger->tObj);
    EXPECT_EQ(trigger->tObj->objType, game::TileObject::TYPE_DEMON_TRIGGER);

    state->activateDemonTrigger(*trigger->tObj);
    EXPECT_TRUE(state->disableMovement);
    EXPECT_TRUE(game::G::disableMenu);
    ASSERT_TRUE(state->currentSpeech);
    EXPECT_EQ(state->currentSpeech->speechData->event, "demonExpandWalls");

    state->demonExpandWalls();
    EXPECT_TRUE(state->demon().demonCliff);
    EXPECT_EQ(holeColumns(HY), (std::set<int>{HX - 1, HX + 1})) << "the hero's row opens beside him";

    std::vector<int> widenings;
    // Counted after the first opening, so the two tiles beside the hero are not taken for a
    // widening. A frame is noted only when its update changes the count.
    int before = holeCount();
    int frame = 0;
    while (state->demonHoleExpanding) {
        state->demon().updateDemonHoleExpansion();
        if (holeCount() != before) widenings.push_back(frame);
        before = holeCount();
        ++frame;
    }
    EXPECT_EQ(widenings, (std::vector<int>{0, 100, 200, 300, 400}));
    // Frame 0 is an update too, so the loop makes one call more than the constant.
    EXPECT_EQ(frame, MapState::DEMON_HOLE_FRAMES + 1);
    EXPECT_EQ(state->shakeTime, 15);

    // 13 columns by 5 rows, the hero's tile and the one below it standing.
    for (int y = HY - 3; y <= HY + 1; ++y) {
        std::set<int> expected;
        // Columns 10 to 22. Rows 14 to 16 are open across all 13, while rows 17 and 18 leave out
        // column 16 and have 12 holes, so the hero keeps ground under him and behind him.
        for (int x = HX - 6; x <= HX + 6; ++x)
            if (x != HX || y < HY) expected.insert(x);
        EXPECT_EQ(holeColumns(y), expected) << "row " << y;
    }
    EXPECT_TRUE(holeColumns(HY - 4).empty());
    EXPECT_TRUE(holeColumns(HY + 2).empty());
    EXPECT_FALSE(floor->tileAt(HX - 6, HY)->wall);
    EXPECT_TRUE(state->demonRising);
    EXPECT_TRUE(state->demon().demonGradient->get_visible());
}

TEST_F(DemonTest, TheDemonRisesFor960FramesHandsAfterAFifthThenTheBattleStarts) {
    openTheHole();
    ASSERT_TRUE(state->demonRising);
    // 960 / 5 = 192 updates.
    const int fifth = MapState::DEMON_RISING_FRAMES / 5;
    for (int f = 1; f <= fifth; ++f) state->demon().updateDemonRising();
    EXPECT_TRUE(state->demon().demonHead->get_visible());
    // A fifth of the head's 180 rows is 36. Its y is lowered by the 144 still hidden, so the
    // bottom edge stays at 416 + 180 = 596 while the head grows upwards.
    EXPECT_DOUBLE_EQ(clip(state->demon().demonHead), 36);
    EXPECT_DOUBLE_EQ(state->demon().demonHead->get_y(), 13 * 32 + 144);
    // The hands wait for a fifth of the time, a one-pixel sliver at the bottom.
    EXPECT_DOUBLE_EQ(clip(state->demonRightHandClosed), 1);
    EXPECT_DOUBLE_EQ(state->demonRightHandClosed->get_y(), 16 * 32 + 80);
    EXPECT_DOUBLE_EQ(state->demonLeftHandClosed->get_y(), 16 * 32 + 80);

    // Stops after update 959, so the single call below is the one that must both end the rising
    // and start the battle.
    for (int f = fifth + 1; f < MapState::DEMON_RISING_FRAMES; ++f) state->demon().updateDemonRising();
    EXPECT_TRUE(state->demonRising);
    EXPECT_FALSE(state->inBattle);
    EXPECT_TRUE(state->demonRightHandClosed->get_visible());

    state->demon().updateDemonRising();
    EXPECT_FALSE(state->demonRising);
    EXPECT_DOUBLE_EQ(clip(state->demon().demonHead), 180);
    EXPECT_DOUBLE_EQ(state->demonRightHandClosed->get_y(), 16 * 32);
    ASSERT_TRUE(state->inBattle);
    ASSERT_TRUE(state->battle);
    EXPECT_EQ(state->battle->monster->data->id, game::MonsterData::DEMON_ID);
    // The monster takes the tile just above the hero, although that tile is now a hole.
    EXPECT_EQ(state->battle->monster->tile, floor->tileAt(HX, HY - 1));
    EXPECT_FALSE(state->disableMovement);
    EXPECT_FALSE(game::G::disableMenu);
    EXPECT_EQ(state->battleEntryTilePoint->x, HX);
    EXPECT_EQ(state->battleEntryTilePoint->y, HY);
}

struct RewardCase {
    const char* name;
    bool killedBefore, carriesWings;
    int artifactID;  // -1: the chest chooses an artifact
    bool wingsChest;
};

// Named in the test list by its case, not by its bytes.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; the test base class and the helpers come from
// DemonTest.
class DemonRewardTest : public DemonTest, public testing::WithParamInterface<RewardCase> {};

// The reward by the story switch at the kill and by the wings the hero carries.
TEST_P(DemonRewardTest, TheDeathTakes600FramesAndLeavesTheRewardTheSwitchAndTheMessage) {
    const RewardCase& c = GetParam();
    // Has to be set before the death, because the death's last update turns the same switch on.
    GameData::gameSwitches[game::SWITCH::DEMON_KILLED] = c.killedBefore;
    if (c.carriesWings) {
        GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(0)));
        GameData::wingsFound = true;
    }
    openTheHole();
    while (state->demonRising) state->demon().updateDemonRising();

    // Called directly, with no blow struck in the battle that the rising has just started.
    state->demonDie();
    EXPECT_TRUE(state->disableMovement);
    EXPECT_TRUE(game::G::disableMenu);
    EXPECT_EQ(state->shakeTime, MapState::DEMON_DEATH_FRAMES);
    ASSERT_TRUE(state->demon().demonHeadBlack);
    EXPECT_EQ(state->demon().demonHeadBlack->get_parent(), state->demon().demonHead.get());
    for (int f = 1; f < MapState::DEMON_DEATH_FRAMES; ++f) state->demon().updateDemonDeath();
    EXPECT_TRUE(state->demonDieing);
    // The black copy over the head gains 1/600 of its opacity an update, so after 599 updates it
    // is one step short of full.
    EXPECT_NEAR(state->demon().demonHeadBlack->get_alpha(), 599.0 / 600, 1e-9);
    // The hands stopped sinking at 80 %, just above the bottom.
    EXPECT_DOUBLE_EQ(state->demonRightHandClosed->get_y(), 16 * 32 + 79);
    EXPECT_DOUBLE_EQ(clip(state->demonRightHandClosed), 0);
    // Progress has not moved after 599 updates: the switch, the story step and the chests come
    // together in the last one.
    EXPECT_EQ(GameData::storyProgress, 9);

    state->demon().updateDemonDeath();
    EXPECT_FALSE(state->demonDieing);
    EXPECT_FALSE(state->demon().demonHead);
    EXPECT_FALSE(state->demon().demonCliff);
    EXPECT_TRUE(GameData::gameSwitches[game::SWITCH::DEMON_KILLED]);
    EXPECT_EQ(GameData::storyProgress, 10);
    EXPECT_FALSE(floor->tileAt(HX, HY)->hole);

    auto artifact = floor->tileAt(16, 16)->tObj.cast<game::Chest>();
    ASSERT_TRUE(artifact);
    EXPECT_EQ(artifact->type, game::Chest::TYPE_ARTIFACT);
    // This tile was part of the hole, so it must be filled again for the chest to stand within the
    // hero's reach.
    EXPECT_FALSE(floor->tileAt(16, 16)->hole);
    ASSERT_TRUE(artifact->item);
    if (c.artifactID >= 0) {
        EXPECT_EQ(artifact->item->data->id, c.artifactID);
    } else {
        // The chosen artifact is not fixed, so only its kind is checked.
        EXPECT_TRUE(artifact->item->data->artifact);
    }
    // The cast gives an empty reference when no chest stands there, so one comparison covers both
    // cases. Without a wings chest the tile stays a hole; with one, the tile below it is filled as
    // well.
    auto wings = floor->tileAt(17, 17)->tObj.cast<game::Chest>();
    EXPECT_EQ(static_cast<bool>(wings), c.wingsChest);
    if (wings) {
        EXPECT_EQ(wings->item->data->id, 0);
        EXPECT_FALSE(floor->tileAt(17, 18)->hole);
    } else {
        EXPECT_TRUE(floor->tileAt(17, 17)->hole);
    }
}

INSTANTIATE_TEST_SUITE_P(FirstAndLaterKills, DemonRewardTest,
                         testing::Values(RewardCase{"Ragnarok", false, false, 1165, true},
                                         RewardCase{"ChosenArtifactNoWingsChest", true, true, -1, false}),
                         [](const testing::TestParamInfo<RewardCase>& info) { return std::string(info.param.name); });

// Runs and the game reset: the start of a run, a successful escape, a death, clearing the game
// (with and without new game plus) and the display mode.
#include "SaveFixture.h"
#include "engine/EngG.h"
#include "game/kit/SpriteFont.h"
#include "game/kit/UIColor.h"
#include "game/data/MonsterData.h"
#include "game/data/SWITCH.h"
#include "game/core/BMDCache.h"
#include "game/core/Game.h"
#include "game/shell/GameShellHook.h"
#include "game/root/UI.h"

using game::GameData;
using game::ItemData;
using game::SWITCH;

// These tests drive the static GameData through whole runs: startNewRun, then an end by youDied or
// useEscapeWings, then often another start. Starting a run takes a snapshot that death restores,
// while escaping keeps part of what was gathered. clearAllGameData and the display mode are tested
// the same way, by setting state, calling and reading the state back. Calls to the outside are
// counted by the recorder, and the counts add up until its list is cleared.
class RunsTest : public SaveFixture {
protected:
    static std::vector<int> ids(const GameData::ItemList& list) {
        std::vector<int> out;
        // An empty place becomes -1, so positions in the result still match those in the list.
        for (auto& i : list) out.push_back(i ? i->data->id : -1);
        return out;
    }
    // Takes the slot from the first entry of the table, so the tests need no slot numbers of their
    // own; the table must not be empty.
    static int slotOf(const std::vector<runtime::Ref<ItemData>>& table) { return table.front()->slot; }
};

TEST_F(RunsTest, StartingARunGivesMissingDefaultGearAndDyingGivesTheSnapshotBack) {
    GameData::runStartFloor = 1;
    GameData::hp = 10;
    GameData::mp = 1;
    GameData::gold = 80;
    // Only a weapon is worn, so the start of the run has to keep it and supply just the body and
    // the legs.
    GameData::equipItem(item(1015), slotOf(ItemData::WEAPONS), false, false);
    // Cleared so that the counts below cover startNewRun and not the preparation.
    recorder.calls.clear();
    GameData::startNewRun();
    EXPECT_EQ(GameData::equippedItems[slotOf(ItemData::WEAPONS)]->data->id, 1015);
    EXPECT_EQ(GameData::equippedItems[slotOf(ItemData::BODIES)]->data, ItemData::BODIES.front());
    EXPECT_EQ(GameData::equippedItems[slotOf(ItemData::LEGS)]->data, ItemData::LEGS.front());
    // The supplied gear goes straight into its slots and does not pass through the carried items.
    EXPECT_TRUE(GameData::items.empty());
    EXPECT_EQ(recorder.calls.back(), "bars:-,-,-");
    EXPECT_EQ(recorder.count("equipmentData"), 1);
    EXPECT_EQ(GameData::currentFloor, 1);
    // Health and mana are filled after the snapshot is taken: the 10 set above is what the death
    // below gives back.
    EXPECT_EQ(GameData::hp, GameData::maxHP);
    EXPECT_EQ(GameData::mp, GameData::maxMP);
    EXPECT_EQ(GameData::runStartGold, 80);
    EXPECT_TRUE(GameData::floorSaveExists);

    // The death rolls back to the run's start (one weapon, empty body and legs) and saves.
    GameData::inCave = true;
    // The gold and the two pieces of item 5 are gained during the run, so the death has to take
    // them away again.
    GameData::gold = 5000;
    GameData::addItem(item(5), 2);
    game::Data::loadSaveData();
    GameData::youDied();
    EXPECT_EQ(GameData::gold, 80);
    EXPECT_EQ(GameData::hp, 10);
    EXPECT_TRUE(GameData::items.empty());
    // The default body is gone because the snapshot dates from before the defaults were handed
    // out.
    EXPECT_FALSE(GameData::equippedItems[slotOf(ItemData::BODIES)]);
    EXPECT_EQ(GameData::equippedItems[slotOf(ItemData::WEAPONS)]->data->id, 1015);
    EXPECT_FALSE(GameData::inCave);
    EXPECT_FALSE(GameData::floorSaveExists);
    EXPECT_EQ(GameData::currentFloor, 0);
    // The death writes the save file without showing the save message.
    EXPECT_EQ(recorder.count("saveText"), 0);
    EXPECT_TRUE(exists("GLV2GameData"));
    // The next run gets the defaults again.
    GameData::startNewRun();
    EXPECT_TRUE(GameData::equippedItems[slotOf(ItemData::BODIES)]);
}

TEST_F(RunsTest, EscapingKeepsTheArtifactsOtherThanWingsAndEverySpell) {
    GameData::startNewRun();
    GameData::addItem(item(1015));
    GameData::addItem(item(1030));
    GameData::addItem(item(5), 3);
    GameData::addItem(item(10000));
    GameData::addItem(item(0));  // the wings, an artifact
    GameData::setSwitch(SWITCH::GIVE_BERRIES, true);
    GameData::hp = 3;
    GameData::useEscapeWings();
    auto kept = ids(GameData::items);
    // Sorted because the test asks which items are kept, not in which order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<int>{1015, 1030, 10000}));
    // Items and icons are lists in step with each other; dropping an item must drop its icon too.
    EXPECT_EQ(GameData::items.size(), GameData::itemIcons.size());
    EXPECT_TRUE(GameData::getSwitch(SWITCH::ESCAPED_WITH_ARTIFACT));
    EXPECT_TRUE(GameData::getSwitch(SWITCH::POTION_READY));
    EXPECT_EQ(recorder.count("submitEscaped"), 1);
    EXPECT_TRUE(GameData::artifactsThisRun.empty());
    EXPECT_EQ(GameData::hp, GameData::maxHP);
    EXPECT_FALSE(GameData::floorSaveExists);
    // The default gear put on at the start is taken off as well, unless it is an artifact.
    for (auto& e : GameData::equippedItems) EXPECT_TRUE(!e || e->artifact);

    // A run without artifacts found sets nothing.
    GameData::setSwitch(SWITCH::ESCAPED_WITH_ARTIFACT, false);
    GameData::startNewRun();
    GameData::addItem(item(5));
    // The artifacts kept from the first run do not count here: the switch depends on what this run
    // found, and artifactsThisRun was emptied. The submit count stays at the 1 from the first
    // escape.
    GameData::useEscapeWings();
    EXPECT_FALSE(GameData::getSwitch(SWITCH::ESCAPED_WITH_ARTIFACT));
    EXPECT_EQ(recorder.count("submitEscaped"), 1);
}

// A secret room found in one run leaves the next run's first floors free to have theirs.
TEST_F(RunsTest, ARunStartsFreeOfTheLastRunsSecretRoom) {
    struct Case {
        const char* ended;
        void (*end)();
    };
    const Case cases[] = {
        {"by death", [] {
             // The death path reads the save data first, as in the test above; the escape needs no
             // such step.
             game::Data::loadSaveData();
             GameData::youDied();
         }},
        {"by the wings", [] { GameData::useEscapeWings(); }},
    };
    for (const Case& c : cases) {
        GameData::startNewRun();
        GameData::secretTheseFiveFloors = true;  // a room found on floor 3
        c.end();
        GameData::startNewRun();
        // Checked only after the next start, so it does not matter whether the end of one run or
        // the start of the next clears the flag.
        EXPECT_FALSE(GameData::secretTheseFiveFloors) << "a run ended " << c.ended;
    }
}

TEST_F(RunsTest, NewGamePlusKeepsTheHeroAndRescalesTheMonstersEachTime) {
    using game::MonsterData;
    // The table has to be there first, because clearing the game with new game plus rescales the
    // monsters in it.
    MonsterData::createMonsters();
    GameData::level = 30;
    GameData::gold = 999;
    GameData::successfulRuns = 4;
    GameData::addItem(item(1015));
    GameData::museumItems.push_back(item(1030));
    GameData::setSwitch(SWITCH::DEMON_KILLED, true);
    GameData::shopsUnlocked[3] = true;
    GameData::bestiaryMonsterIDs = {1, 2};
    GameData::clearAllGameData(true);
    EXPECT_EQ(GameData::newGamePlusNum, 1);
    EXPECT_EQ(MonsterData::findDataWithID(0)->maxHP, 266);
    GameData::clearAllGameData(true);
    EXPECT_EQ(GameData::newGamePlusNum, 2);
    // 523 is the value for a count of 2 reckoned from the table's own 12. Scaling the 266 of the
    // first round once more would not be the same, so each clear starts from the table numbers.
    EXPECT_EQ(MonsterData::findDataWithID(0)->maxHP, 523);
    EXPECT_EQ(recorder.count("ngpText"), 2);
    EXPECT_EQ(GameData::level, 30);
    EXPECT_EQ(GameData::gold, 999);
    EXPECT_EQ(GameData::items.size(), 1u);
    EXPECT_EQ(GameData::museumItems.size(), 1u);
    EXPECT_FALSE(GameData::getSwitch(SWITCH::DEMON_KILLED));
    // The list keeps its full length of 13 while its flags are reset, so an index stays valid
    // after a clear.
    EXPECT_EQ(GameData::shopsUnlocked.size(), 13u);
    EXPECT_FALSE(GameData::shopsUnlocked[3]);
    EXPECT_TRUE(GameData::bestiaryMonsterIDs.empty());
    EXPECT_EQ(GameData::successfulRuns, 0);
    EXPECT_EQ(GameData::runStartFloor, 1);

    // A plain clear resets the hero; from 0 it leaves the monster table alone.
    GameData::clearAllGameData();
    EXPECT_EQ(GameData::newGamePlusNum, 0);
    EXPECT_EQ(MonsterData::findDataWithID(0)->maxHP, 12);
    EXPECT_EQ(GameData::level, 1);
    EXPECT_EQ(GameData::gold, 50);
    EXPECT_TRUE(GameData::items.empty());
    EXPECT_TRUE(GameData::museumItems.empty());
    // A marker no table reading would give: if the second clear read the table again, the value
    // would return to 12.
    MonsterData::findDataWithID(0)->maxHP = 1;
    GameData::clearAllGameData();
    EXPECT_EQ(MonsterData::findDataWithID(0)->maxHP, 1);
    // Restores the table so that the marker does not reach other tests.
    MonsterData::createMonsters();
}

TEST_F(RunsTest, DisplayModeSwitchesAndLaysTheInterfaceOutEachTime) {
    using game::Game;
    // The UI root is built by the first layout: it needs the shared bitmaps and fonts.
    game::BMDCache::load();
    game::UIColor::createColors();
    GameData::uiColor = game::UIColor::DARK_PURPLE_GRAY;
    game::SpriteFont::createFonts();
    Game::gameStage = runtime::make<game::BitmapSprite>();
    // The shell lays the screen out, as the running game installs it.
    game::GameShell::install(std::make_shared<game::GameShellHook>());
    // The size is set both in the fixture and in the replies of the fake media module, so both
    // sources report the same 1920 by 1080.
    stageWidth = 1920;
    stageHeight = 1080;
    media::FakeMediaModule::get().returns("media_native_stage_get_stage_width", runtime::Value(stageWidth));
    media::FakeMediaModule::get().returns("media_native_stage_get_stage_height", runtime::Value(stageHeight));
    GameData::guiSizeLarge = true;
    // Set to 0 so that the 2.0 below proves that a layout ran; the same is done before the second
    // call.
    Game::scaleFactor = 0;
    GameData::goWindowed();
    EXPECT_FALSE(GameData::fullscreen);
    EXPECT_FALSE(engine::EngG::fullscreen);
    EXPECT_DOUBLE_EQ(Game::scaleFactor, 2.0);
    Game::scaleFactor = 0;
    GameData::goWindowed();  // already windowed: laid out again all the same
    EXPECT_DOUBLE_EQ(Game::scaleFactor, 2.0);
    GameData::goFullscreen();
    // Two flags hold the mode, one in GameData and one in the engine, and both must change
    // together.
    EXPECT_TRUE(GameData::fullscreen);
    EXPECT_TRUE(engine::EngG::fullscreen);
    EXPECT_DOUBLE_EQ(Game::ui->get_scaleX(), 2.0);
    // The stage outlives these objects, so they are taken off it before the references are
    // dropped. Clearing the statics, both mode flags and the shell hook lets the next test begin
    // without this layout.
    stage()->removeChild(Game::gameStage);
    stage()->removeChild(Game::ui);
    Game::gameStage = nullptr;
    Game::ui = nullptr;
    Game::gameCenter = nullptr;
    GameData::fullscreen = false;
    engine::EngG::fullscreen = false;
    game::GameShell::install(nullptr);
}

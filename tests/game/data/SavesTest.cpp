// Save entries and slots: first start, the settings and slot entries written and read back,
// the defaults of missing keys, entries that do not read, saves that fail, the legacy entry's
// migration (also cut off half-way) and the save folder held by one game.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>

#include "framework/serialization/Serializer.h"

#include "SaveFixture.h"
#include "game/data/ActiveEffect.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/data/SaveItem.h"
#include "game/data/SaveRanges.h"
#include "game/data/SkillCredit.h"
#include "game/core/Audio.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Thrown.h"
#include "platform/system/FileLock.h"
#include "platform/system/FileSystem.h"
#include "tests/support/ReadOnlyFolder.h"

using game::Data;
using game::GameData;
using runtime::Value;

class SavesTest : public SaveFixture {};

TEST_F(SavesTest, FirstStartWritesOnlyTheSettingsAndTheNextStartBindsSlotMinusOne) {
    restart();
    EXPECT_TRUE(GameData::firstPlay);
    EXPECT_EQ(GameData::hp, 500);
    ASSERT_TRUE(exists("GLV2GameData"));
    Value settings = entry("GLV2GameData");
    EXPECT_TRUE(settings.field("exists").toBool());
    EXPECT_EQ(settings.field("lastSlot").toInt(), -1);
    EXPECT_EQ(settings.field("slotLevel").toText(), "[1,1,1,1]");
    for (const char* slot : {"GLV2Slot0", "GLV2Slot1", "GLV2Slot2", "GLV2Slot3", "GLV2Slot-1"})
        EXPECT_FALSE(exists(slot)) << slot;
    EXPECT_EQ(recorder.count("saveText"), 0);
    EXPECT_FALSE(exists("TheGlintvault2"));

    // Next start: the entry for slot -1 is bound and holds nothing; a save writes it and the
    // settings, with no notice, and no real slot.
    GameData::firstPlay = false;
    restart();
    EXPECT_FALSE(GameData::firstPlay);
    EXPECT_EQ(GameData::currentSlot, -1);
    ASSERT_TRUE(Data::slotData);
    EXPECT_EQ(Data::slotData->name, runtime::String("GLV2Slot-1"));
    Data::saveAllData(false);
    EXPECT_TRUE(exists("GLV2Slot-1"));
    EXPECT_FALSE(exists("GLV2Slot0"));
    EXPECT_EQ(recorder.count("saveText"), 0);
}

TEST_F(SavesTest, NoticeFollowsTheLatestRequestAndOnlyTheBoundSlotsSummaryIsRefreshed) {
    restart();
    // No bound slot: the settings alone, no notice.
    Data::saveAllData();
    EXPECT_EQ(recorder.count("saveText"), 0);
    EXPECT_EQ(entry("GLV2GameData").field("lastSlot").toInt(), -1);

    Data::bindSlotData(2);
    EXPECT_FALSE(exists("GLV2Slot2"));  // binding writes nothing
    GameData::level = 9;
    GameData::setSwitch(game::SWITCH::DEMON_KILLED, true);
    GameData::floorSaveExists = true;
    Data::saveAllData();
    EXPECT_EQ(recorder.count("saveText"), 1);
    Data::saveAllData(false);
    EXPECT_EQ(recorder.count("saveText"), 1);
    Data::saveAllData();
    EXPECT_EQ(recorder.count("saveText"), 2);

    Value settings = entry("GLV2GameData");
    EXPECT_EQ(settings.field("lastSlot").toInt(), 2);
    EXPECT_EQ(settings.field("slotExists").toText(), "[false,false,true,false]");
    EXPECT_EQ(settings.field("slotLevel").toText(), "[1,1,9,1]");
    EXPECT_EQ(settings.field("slotNgpAvailable").toText(), "[false,false,true,false]");
    EXPECT_EQ(settings.field("slotInCave").toText(), "[false,false,true,false]");
    EXPECT_TRUE(entry("GLV2Slot2").field("exists").toBool());
}

TEST_F(SavesTest, SettingsDefaultsFromHandMadeEntries) {
    // A summary element that is none keeps the slot's summary; fps60 absent means on.
    write("GLV2GameData",
          "oy6:existsty8:lastSloti-1y10:slotExistsatnttthy9:slotLevelai3ni4i5hy11:musicVolumed0.25g");
    GameData::slotLevel = {1, 7, 1, 1};
    GameData::fps60 = false;
    GameData::loadGameData(entry("GLV2GameData"));
    EXPECT_TRUE(GameData::fps60);
    EXPECT_FALSE(GameData::guiSizeLarge);
    EXPECT_FALSE(GameData::stairsConfirm);
    EXPECT_DOUBLE_EQ(game::Audio::globalMusicVolume, 0.25);
    EXPECT_DOUBLE_EQ(game::Audio::globalSoundVolume, 0.0);
    EXPECT_EQ(GameData::slotLevel, (std::vector<int>{3, 7, 4, 5}));
    EXPECT_EQ(GameData::slotExists, (std::vector<bool>{true, false, true, true}));

    write("GLV2GameData", "oy6:existsty5:fps60fg");
    Data::reset_();
    Data::loadSaveData();
    EXPECT_FALSE(GameData::fps60);
    // No "lastSlot" names slot 0, which has no entry: no slot is bound and nothing is loaded.
    EXPECT_EQ(GameData::currentSlot, -1);
    EXPECT_FALSE(Data::slotData);
    EXPECT_FALSE(exists("GLV2Slot0"));
    game::Audio::set_globalMusicVolume(1.0);
    game::Audio::globalSoundVolume = 1.0;
}

TEST_F(SavesTest, SlotDefaultsFromAHandMadeEntry) {
    // Table: stored text → runsToBeatTheGame, hpGemCost, gameMode. An absent gem cost reads as 0,
    // below any price the gem shop asks: it loads as the first price.
    struct Case {
        const char* text;
        int runs, gemCost, mode;
    };
    for (const Case& c : {Case{"oy6:existsty17:runsToBeatTheGamei0y9:hpGemCostd749.7g", 999, 749, 0},
                          Case{"oy6:existstg", 999, GameData::START_GEM_COST, 0},
                          Case{"oy6:existsty17:runsToBeatTheGamei4y9:hpGemCosti600y8:gameModed1.9g", 4, 600, 1}}) {
        write("GLV2Slot1", c.text);
        GameData::museumItems = {item(2000)};
        GameData::messageWins.assign(50, true);
        GameData::loadSlotData(entry("GLV2Slot1"));
        EXPECT_EQ(GameData::runsToBeatTheGame, c.runs) << c.text;
        EXPECT_EQ(GameData::hpGemCost, c.gemCost) << c.text;
        EXPECT_EQ(GameData::gameMode, c.mode) << c.text;
        EXPECT_TRUE(GameData::museumItems.empty());
        EXPECT_TRUE(GameData::messageWins.empty());
        EXPECT_FALSE(GameData::floorSaveExists);
    }
    // Without "exists" nothing changes.
    GameData::gold = 77;
    write("GLV2Slot1", "oy4:goldi5g");
    GameData::loadSlotData(entry("GLV2Slot1"));
    EXPECT_EQ(GameData::gold, 77);
}

namespace {

// A hero in the middle of a run on a floor with a monster, two chests and gold.
void playIntoARun(FakeDataFloor& floor, FakeDataUI& ui) {
    using T = game::DataFloor;
    GameData::heroType = 2;
    GameData::deepestFloor = 3;
    ui.hotkeyBar = std::vector<runtime::Ref<game::Item>>{nullptr, nullptr};
    GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(5)), 3);
    GameData::startNewRun();
    GameData::secretTheseFiveFloors = true;
    GameData::deepestFloor = 5;
    GameData::inCave = true;
    GameData::currentFloor = 4;
    GameData::gainGold(120);
    GameData::hp = 321;
    GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(1038)), 1);
    GameData::activeEffects.push_back(
        runtime::make<game::ActiveEffect>(runtime::make<game::Enchantment>(game::Enchantment::ATTACK, 5), 3));
    GameData::setSwitch(game::SWITCH::YETI_DEAD, true);
    GameData::skillNodesUnlocked = {"a1", "b2"};
    GameData::bestiaryMonsterIDs = {3, 150};
    T::Tile monster{};
    monster.objType = T::TYPE_MONSTER;
    monster.monsterID = 150;
    monster.hp = 42;
    T::Tile opened{};
    opened.objType = T::TYPE_CHEST;
    opened.chestType = 1;
    opened.activated = true;
    opened.itemID = 1038;
    T::Tile closed = opened;
    closed.activated = false;
    T::Tile wall{};
    wall.wall = true;
    wall.visibility = 0.5;
    floor.tiles = {{{3, 4}, monster}, {{5, 6}, opened}, {{6, 5}, closed}, {{0, 0}, wall}};
}

}  // namespace

TEST_F(SavesTest, ASlotSavedMidRunReloadsIdentical) {
    restart();
    Data::bindSlotData(1);
    playIntoARun(*floor, *ui);
    Data::saveAllData();
    std::string saved = read("GLV2Slot1");
    ASSERT_FALSE(saved.empty());

    Value slot = entry("GLV2Slot1");
    Value tiles = slot.field("floorTiles");
    ASSERT_EQ(tiles.as<runtime::Array>()->length(), 32);
    Value monster = tiles.as<runtime::Array>()->at(3).as<runtime::Array>()->at(4);
    EXPECT_EQ(monster.toText(), "{ wall : false, hole : false, hidden : false, fakeWall : false, visibility : 0, "
                                "objType : 0, monsterID : 150, hp : 42 }");
    Value opened = tiles.as<runtime::Array>()->at(5).as<runtime::Array>()->at(6);
    Value closed = tiles.as<runtime::Array>()->at(6).as<runtime::Array>()->at(5);
    EXPECT_TRUE(opened.field("itemID").isNull());
    EXPECT_TRUE(opened.field("activated").toBool());
    EXPECT_EQ(closed.field("itemID").toInt(), 1038);
    EXPECT_EQ(slot.field("startPoint").toText(), "{ x : 5, y : 7 }");
    EXPECT_EQ(slot.field("sorcerorPhase").toInt(), 2);
    EXPECT_EQ(slot.field("activeEffects").toText(), "[{ type : att, value : 5, duration : 3 }]");
    EXPECT_FALSE(slot.field("snapshotData").isNull());
    EXPECT_EQ(slot.field("hotkeyItems").toText(), "[null,null]");
    EXPECT_EQ(slot.field("bestiaryMonsterIDs").toText(), "[3,150]");

    // A fresh process loads the slot; back on its floor, saving again writes the same entry.
    int gold = GameData::gold;
    GameData::secretTheseFiveFloors = false;
    restart();
    EXPECT_EQ(GameData::currentSlot, 1);
    EXPECT_TRUE(GameData::secretTheseFiveFloors) << "the run goes on with its secret room found";
    EXPECT_TRUE(GameData::floorSaveExists);
    EXPECT_EQ(GameData::gold, gold);
    EXPECT_EQ(GameData::hp, 321);
    EXPECT_EQ(GameData::currentFloor, 4);
    ASSERT_EQ(GameData::activeEffects.size(), 1u);
    EXPECT_EQ(GameData::activeEffects[0]->duration, 3);
    EXPECT_EQ(GameData::items.size(), GameData::itemIcons.size());
    ASSERT_TRUE(GameData::equippedItems[0]);
    EXPECT_EQ(GameData::slotHeroType[1], 2);
    EXPECT_TRUE(GameData::getSwitch(game::SWITCH::YETI_DEAD));
    EXPECT_EQ(GameData::bestiaryMonsterIDs, (std::vector<int>{3, 150}));
    GameData::inCave = true;
    Data::saveAllData(false);
    EXPECT_TRUE(read("GLV2Slot1") == saved);

    // A death after the reload rolls back to the run's start from the saved snapshot.
    GameData::youDied();
    EXPECT_EQ(GameData::gold, 50);
    EXPECT_EQ(GameData::hp, 500);
    EXPECT_EQ(GameData::deepestFloor, 5);
}

TEST_F(SavesTest, SavedInTownHasNoFloorAndKeepsTheLastFloorCounters) {
    restart();
    Data::bindSlotData(0);
    playIntoARun(*floor, *ui);
    Data::saveAllData(false);
    GameData::inCave = false;
    GameData::floorSaveExists = false;
    Data::saveAllData(false);
    Value slot = entry("GLV2Slot0");
    EXPECT_TRUE(slot.field("floorTiles").isNull());
    EXPECT_TRUE(slot.field("startPoint").isNull());
    EXPECT_FALSE(slot.field("secretRevealed").toBool());
    EXPECT_EQ(slot.field("numFloorObjects").toInt(), 12);
    GameData::floorSaveExists = true;
    GameData::loadSlotData(slot);
    EXPECT_FALSE(GameData::floorSaveExists);
}

TEST_F(SavesTest, AnUnreadableSlotIsKeptAsideAndShowsAsEmpty) {
    restart();
    Data::bindSlotData(0);
    GameData::gold = 900;
    Data::saveAllData(false);
    Data::bindSlotData(3);
    Data::saveAllData(false);
    write("GLV2Slot3", "oy4:goldi12y5:items");  // cut off
    std::string settings = read("GLV2GameData"), slot0 = read("GLV2Slot0"), slot3 = read("GLV2Slot3");

    traces.clear();
    restart();
    // The last slot played did not load: no slot is bound.
    EXPECT_EQ(GameData::currentSlot, -1);
    EXPECT_FALSE(Data::slotData);
    EXPECT_EQ(GameData::gold, 50);
    EXPECT_EQ(tracesContaining("Could not unserialize SharedObject"), 1);
    EXPECT_TRUE(Data::setAsideNotice);
    EXPECT_EQ(GameData::slotExists, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(read("GLV2GameData"), settings);
    EXPECT_EQ(read("GLV2Slot0"), slot0);
    EXPECT_FALSE(exists("GLV2Slot3"));
    EXPECT_EQ(sys::FileSystem::readFile(file("GLV2Slot3") + ".corrupt").value_or(""), slot3);

    // Another bad copy later keeps the first one.
    write("GLV2Slot3", "x");
    restart();
    EXPECT_EQ(sys::FileSystem::readFile(file("GLV2Slot3") + ".corrupt").value_or(""), slot3);
    EXPECT_EQ(sys::FileSystem::readFile(file("GLV2Slot3") + ".corrupt.1").value_or(""), "x");
    // Slot 0 still loads.
    Data::bindSlotData(0);
    GameData::clearAllGameData();
    GameData::loadSlotData(Value(Data::slotData->data));
    EXPECT_EQ(GameData::gold, 900);
}

TEST_F(SavesTest, UnreadableSettingsAreKeptAsideAndEachSlotListsItself) {
    restart();
    Data::bindSlotData(0);
    GameData::level = 7;
    Data::saveAllData(false);
    Data::bindSlotData(2);
    GameData::level = 9;
    GameData::currentFloor = 6;
    GameData::floorSaveExists = GameData::inCave = true;
    Data::saveAllData(false);
    GameData::inCave = false;
    const std::string settings = file("GLV2GameData");
    // Table: how the settings file is spoilt → the kind of file kept aside.
    struct Case {
        const char* what;
        std::function<void()> spoil;
        mode_t kept;
    };
    const Case cases[] = {
        {"cut off", [&] { write("GLV2GameData", read("GLV2GameData").substr(0, 40)); }, S_IFREG},
        {"a folder", [&] { std::filesystem::create_directory(settings); }, S_IFDIR},
        {"a pipe", [&] { ASSERT_EQ(mkfifo(settings.c_str(), 0600), 0); }, S_IFIFO},
        {"a link to /dev/zero", [&] { ASSERT_EQ(symlink("/dev/zero", settings.c_str()), 0); }, S_IFLNK},
    };
    for (const Case& c : cases) {
        if (c.kept != S_IFREG) std::filesystem::remove(settings);
        c.spoil();
        Data::setAsideNotice = false;
        GameData::slotExists.assign(4, false);
        restart();
        EXPECT_TRUE(Data::setAsideNotice) << c.what;
        struct stat kept{};
        ASSERT_EQ(lstat((settings + ".corrupt").c_str(), &kept), 0) << c.what;
        EXPECT_EQ(kept.st_mode & S_IFMT, c.kept) << c.what;
        EXPECT_EQ(GameData::currentSlot, -1) << c.what;
        EXPECT_EQ(GameData::slotExists, (std::vector<bool>{true, false, true, false})) << c.what;
        EXPECT_EQ(GameData::slotLevel, (std::vector<int>{7, 1, 9, 1})) << c.what;
        EXPECT_EQ(GameData::slotInCave, (std::vector<bool>{false, false, true, false})) << c.what;
        EXPECT_EQ(GameData::slotCurrentFloor[2], 6) << c.what;
        // The new settings list the slots again.
        Value rewritten = entry("GLV2GameData");
        EXPECT_EQ(rewritten.field("slotExists").toText(), "[true,false,true,false]") << c.what;
        EXPECT_EQ(rewritten.field("lastSlot").toInt(), -1) << c.what;
        std::filesystem::remove_all(settings + ".corrupt");
    }
    // Settings that read but cannot list the slots leave the file as it is.
    write("GLV2GameData", "oy6:existsty5:fps60fg");
    const std::string bare = read("GLV2GameData");
    GameData::slotExists.assign(4, false);
    restart();
    EXPECT_EQ(GameData::slotExists, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(GameData::fps60);
    EXPECT_EQ(read("GLV2GameData"), bare);
}

TEST_F(SavesTest, ASaveIntoAReadOnlyFolderSaysSoAndTheNextOneSucceeds) {
    restart();
    Data::bindSlotData(1);
    GameData::gold = 10;
    Data::saveAllData(false);
    const std::string settings = read("GLV2GameData"), slot = read("GLV2Slot1");
    if (!testing_support::makeReadOnly(storage)) {
        testing_support::makeWritable(storage);
        GTEST_SKIP() << "no way to make a read-only folder here";
    }
    GameData::gold = 70;
    traces.clear();
    Data::saveAllData();
    Data::saveAllData(false);  // unasked saves say so as well
    testing_support::makeWritable(storage);
    EXPECT_EQ(recorder.count("saveFailedText"), 2);
    EXPECT_EQ(recorder.count("saveText"), 0);
    EXPECT_EQ(tracesContaining("Could not flush save GLV2Slot1"), 2);
    EXPECT_EQ(read("GLV2GameData"), settings);
    EXPECT_EQ(read("GLV2Slot1"), slot);
    EXPECT_EQ(GameData::gold, 70);

    Data::saveAllData();
    EXPECT_EQ(recorder.count("saveText"), 1);
    EXPECT_EQ(recorder.count("saveFailedText"), 2);
    EXPECT_EQ(entry("GLV2Slot1").field("gold").toInt(), 70);
}

TEST_F(SavesTest, ASecondGameOnTheSameSavesIsRefusedUntilTheFirstEnds) {
    restart();
    Data::reset_();
    std::unique_ptr<sys::FileLock> first = sys::FileLock::tryLock(storage + "/GLV2GameData.lock");
    ASSERT_TRUE(first);
    const std::string settings = read("GLV2GameData");
    try {
        restart();
        ADD_FAILURE() << "a second game started";
    } catch (const runtime::Thrown& t) {
        EXPECT_NE(t.value().toText().find("is already running"), std::string::npos) << t.value().toText();
    }
    EXPECT_EQ(read("GLV2GameData"), settings);
    first = nullptr;
    restart();
    EXPECT_TRUE(GameData::slotExists.size() == 4);
}

namespace {

// An older game, saved on a floor, its sorcerer in phase 3.
void writeLegacy(const std::function<runtime::Ref<runtime::Object>(int)>& saveItem) {
    auto legacy = runtime::make<engine::EngSave>();
    legacy->bind("TheGlintvault2");
    auto l = legacy->data;
    l->setField("exists", Value(true));
    l->setField("level", Value(6));
    l->setField("gold", Value(345));
    l->setField("heroType", Value(1));
    l->setField("deepestFloor", Value(8));
    l->setField("currentFloor", Value(7));
    l->setField("fps60", Value(false));
    auto switches = runtime::make<runtime::Array>();
    for (int i = 0; i < 100; ++i) switches->push(Value(i == game::SWITCH::DEMON_KILLED));
    l->setField("gameSwitches", Value(switches));
    auto tiles = runtime::make<runtime::Array>();
    tiles->push(Value(runtime::make<runtime::Array>()));
    l->setField("floorTiles", Value(tiles));
    l->setField("sorcererPhase", Value(3));
    l->setField("numFloorObjects", Value(9));
    auto hotkeys = runtime::make<runtime::Array>();
    hotkeys->push(Value(saveItem(5)));
    l->setField("hotkeyItems", Value(hotkeys));
    legacy->flush();
    legacy = nullptr;
}

}  // namespace

TEST_F(SavesTest, LegacyOnlyStartMigratesIntoSlotZeroAndNeverWritesTheLegacyEntry) {
    writeLegacy([](int id) { return Data::createSaveItem(item(id)); });
    std::string before = read("TheGlintvault2");

    restart();
    EXPECT_EQ(GameData::currentSlot, 0);
    EXPECT_EQ(GameData::level, 6);
    EXPECT_FALSE(GameData::fps60);
    ASSERT_FALSE(GameData::hotkeySlotItems.empty());
    EXPECT_TRUE(GameData::hotkeySlotItems[0]);
    Value settings = entry("GLV2GameData");
    EXPECT_EQ(settings.field("lastSlot").toInt(), 0);
    EXPECT_EQ(settings.field("slotExists").toText(), "[true,false,false,false]");
    EXPECT_EQ(settings.field("slotInCave").toText(), "[true,false,false,false]");
    EXPECT_EQ(settings.field("slotNgpAvailable").toText(), "[true,false,false,false]");
    EXPECT_EQ(settings.field("slotDeepestFloor").toText(), "[8,0,0,0]");
    Value slot = entry("GLV2Slot0");
    EXPECT_EQ(slot.field("sorcerorPhase").toInt(), 3);
    EXPECT_TRUE(slot.field("sorcererPhase").isNull());
    EXPECT_EQ(slot.field("numFloorObjects").toInt(), 9);
    EXPECT_TRUE(slot.field("foundFloorObjects").isNull());
    EXPECT_FALSE(slot.field("floorTiles").isNull());
    // No hotkey bar stands at start-up: the legacy game's is kept.
    auto* hotkeys = slot.field("hotkeyItems").as<runtime::Array>();
    ASSERT_TRUE(hotkeys);
    ASSERT_EQ(hotkeys->items.size(), 1u);
    EXPECT_EQ(hotkeys->at(0).field("id").toInt(), 5);
    EXPECT_EQ(read("TheGlintvault2"), before);

    // The next start loads slot 0, its hotkey bar with it, and leaves the legacy entry alone.
    restart();
    EXPECT_EQ(GameData::currentSlot, 0);
    EXPECT_EQ(GameData::gold, 345);
    EXPECT_TRUE(GameData::floorSaveExists);
    ASSERT_FALSE(GameData::hotkeySlotItems.empty());
    ASSERT_TRUE(GameData::hotkeySlotItems[0]);
    EXPECT_EQ(GameData::hotkeySlotItems[0]->data->id, 5);
    EXPECT_EQ(read("TheGlintvault2"), before);
}

namespace {

// The settings entry as it stands, to be changed by hand and written back.
void editSettings(const std::function<void(runtime::Object&)>& edit) {
    auto settings = runtime::make<engine::EngSave>();
    settings->bind("GLV2GameData");
    edit(*settings->data);
    ASSERT_TRUE(settings->flush());
}

void setList(runtime::Object& settings, const char* key, std::vector<Value> values) {
    auto list = runtime::make<runtime::Array>();
    for (const Value& v : values) list->push(v);
    settings.setField(key, Value(list));
}

}  // namespace

TEST_F(SavesTest, AMigrationCutOffBetweenItsWritesCompletesOnTheNextStart) {
    writeLegacy([](int id) { return Data::createSaveItem(item(id)); });
    // Killed after writing slot 0, before the settings.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The slot's write, handed to the writer thread, finishes before the kill.
        Data::betweenMigrationWrites_ = [] {
            sys::FileWriter::get().waitFor();
            ::kill(::getpid(), SIGKILL);
        };
        restart();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child did not stop between the writes";
    EXPECT_TRUE(exists("GLV2Slot0"));
    EXPECT_FALSE(exists("GLV2GameData"));
    const std::string slot0 = read("GLV2Slot0");

    restart();
    EXPECT_EQ(GameData::currentSlot, 0);
    EXPECT_EQ(GameData::gold, 345);
    EXPECT_FALSE(GameData::fps60);
    Value settings = entry("GLV2GameData");
    EXPECT_EQ(settings.field("lastSlot").toInt(), 0);
    EXPECT_EQ(settings.field("slotExists").toText(), "[true,false,false,false]");
    EXPECT_EQ(settings.field("slotDeepestFloor").toText(), "[8,0,0,0]");
    EXPECT_EQ(read("GLV2Slot0"), slot0);

    // Cut off the other way round, as an older order of the writes or a failed slot write leaves
    // it (settings as the migration wrote them, naming a slot 0 never written): the next start
    // migrates again.
    std::filesystem::remove(file("GLV2Slot0"));
    GameData::gold = 0;
    restart();
    EXPECT_EQ(GameData::currentSlot, 0);
    EXPECT_EQ(GameData::gold, 345);
    EXPECT_EQ(entry("GLV2Slot0").field("sorcerorPhase").toInt(), 3);
    EXPECT_EQ(entry("GLV2GameData").field("lastSlot").toInt(), 0);

    // Once the migration has ended, a slot 0 gone or spoilt is not migrated again: settings the
    // player changed, a slot 0 played at another level, or a slot 0 that does not read. The
    // settings stay as they are and the slot is shown empty.
    const std::string migrated = read("GLV2GameData");
    struct Case {
        const char* name;
        std::function<void()> after;
    };
    const Case cases[] = {
        {"settings changed", [] { editSettings([](runtime::Object& s) { s.setField("musicVolume", Value(0.3)); }); }},
        {"slot 0 played",
         [] { editSettings([](runtime::Object& s) { setList(s, "slotLevel", {Value(9), Value(1), Value(1), Value(1)}); }); }},
        {"slot 0 spoilt", [this] { write("GLV2Slot0", "no save of ours"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("GLV2GameData", migrated);
        std::filesystem::remove(file("GLV2Slot0"));
        c.after();
        const std::string kept = read("GLV2GameData");
        restart();
        EXPECT_EQ(GameData::currentSlot, -1);
        EXPECT_EQ(GameData::slotExists[0], false);
        EXPECT_EQ(read("GLV2GameData"), kept);
        EXPECT_FALSE(exists("GLV2Slot0"));
        EXPECT_EQ(Data::setAsideNotice, sys::FileSystem::exists(file("GLV2Slot0") + ".corrupt"));
    }
    EXPECT_TRUE(Data::setAsideNotice) << "the spoilt slot 0 was kept aside";
}

TEST_F(SavesTest, TheSlotFilesAreTheTruthAtStartUp) {
    restart();
    Data::bindSlotData(0);
    GameData::level = 7;
    Data::saveAllData(false);
    Data::bindSlotData(1);
    GameData::level = 3;
    GameData::currentFloor = 4;
    Data::saveAllData(false);
    // Settings apart from the files: slot 0 unlisted, slot 1 listed with another summary, slots 2
    // and 3 listed without files.
    editSettings([](runtime::Object& s) {
        setList(s, "slotExists", {Value(false), Value(true), Value(true), Value(true)});
        setList(s, "slotLevel", {Value(1), Value(50), Value(9), Value(9)});
        setList(s, "slotInCave", {Value(false), Value(false), Value(true), Value(false)});
    });
    restart();
    EXPECT_EQ(GameData::slotExists, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(GameData::slotLevel, (std::vector<int>{7, 3, 1, 1}));
    EXPECT_EQ(GameData::slotInCave, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(GameData::slotCurrentFloor[1], 4);
    EXPECT_FALSE(Data::setAsideNotice);

    // A deleted slot stays deleted over its file until a save is made in it again.
    GameData::slotExists[0] = false;
    Data::slotDeleted[0] = true;
    GameData::currentSlot = -1;
    Data::saveGameDataToObject(Data::gameData->data);
    restart();
    EXPECT_TRUE(exists("GLV2Slot0"));
    EXPECT_EQ(GameData::slotExists, (std::vector<bool>{false, true, false, false}));
    // Settings written before the mark was kept tell a deleted slot by its summary alone.
    editSettings([](runtime::Object& s) { s.setField("slotDeleted", Value()); });
    restart();
    EXPECT_EQ(GameData::slotExists, (std::vector<bool>{false, true, false, false}));
    Data::bindSlotData(0);
    GameData::clearAllGameData();
    GameData::level = 2;
    Data::saveAllData(false);
    restart();
    EXPECT_EQ(GameData::slotExists, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(GameData::slotLevel, (std::vector<int>{2, 3, 1, 1}));
}

namespace {

int writeStepsLeft = 0;

// Runs `act` in a child process killed at write step `step` (1 = the first) of its saves;
// answers false once the child got through them all.
bool killedAtStep(int step, const std::function<void()>& act) {
    game::Data::reset_();  // the child takes the save folder for itself
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        writeStepsLeft = step;
        sys::FileSystem::atWriteStep_ = [] {
            if (--writeStepsLeft == 0) ::kill(::getpid(), SIGKILL);
        };
        act();
        sys::FileWriter::get().waitFor();  // as the process's exit does
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
        return false;
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return true;
}

std::vector<std::string> leftOver(const std::string& folder) {
    sys::FileWriter::get().waitFor();
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        const std::string name = e.path().filename().string();
        if (name.ends_with(".tmp") || name.find(".corrupt") != std::string::npos) names.push_back(name);
    }
    return names;
}

}  // namespace

// A kill before, between and inside every write of two saves (a new slot, then an existing one)
// and of the legacy migration: after a restart every slot shows what its file loads, each file
// holds the old or the new game, and no temporary is left behind.
TEST_F(SavesTest, AKillAtAnyPointOfASaveOrTheMigrationLosesNothing) {
    auto reset = [this] {
        std::filesystem::remove_all(storage);
        restart();
        Data::bindSlotData(0);
        GameData::level = 7;
        Data::saveAllData(false);
    };
    auto saves = [] {
        restart();
        Data::bindSlotData(2);
        GameData::clearAllGameData();
        GameData::level = 5;
        Data::saveAllData(false);
        Data::bindSlotData(0);
        GameData::clearAllGameData();
        GameData::loadSlotData(Value(Data::slotData->data));
        GameData::level = 8;
        Data::saveAllData(false);
    };
    int step = 1;
    for (; step < 100; ++step) {
        reset();
        if (!killedAtStep(step, saves)) break;
        restart();
        const std::string at = "killed at step " + std::to_string(step);
        EXPECT_EQ(leftOver(storage), std::vector<std::string>{}) << at;
        for (int slot = 0; slot < Data::NUM_SLOTS; ++slot) {
            Value file = entry("GLV2Slot" + std::to_string(slot));
            const bool written = !file.field("exists").isNull();
            ASSERT_EQ(GameData::slotExists[slot], written) << at << ", slot " << slot;
            if (!written) continue;
            EXPECT_EQ(GameData::slotLevel[slot], file.field("level").toInt()) << at << ", slot " << slot;
            // What the slot window shows is what choosing the slot loads.
            Data::bindSlotData(slot);
            GameData::clearAllGameData();
            GameData::loadSlotData(Value(Data::slotData->data));
            EXPECT_EQ(GameData::level, GameData::slotLevel[slot]) << at << ", slot " << slot;
        }
        EXPECT_TRUE(GameData::slotLevel[0] == 7 || GameData::slotLevel[0] == 8) << at;
        EXPECT_TRUE(!GameData::slotExists[2] || GameData::slotLevel[2] == 5) << at;
    }
    EXPECT_GE(step, 24) << "two saves of two writes each, six steps a write";

    int migrationStep = 1;
    for (; migrationStep < 100; ++migrationStep) {
        std::filesystem::remove_all(storage);
        writeLegacy([](int id) { return Data::createSaveItem(item(id)); });
        const std::string legacy = read("TheGlintvault2");
        if (!killedAtStep(migrationStep, [] { restart(); })) break;
        restart();
        const std::string at = "migration killed at step " + std::to_string(migrationStep);
        EXPECT_EQ(leftOver(storage), std::vector<std::string>{}) << at;
        EXPECT_EQ(GameData::currentSlot, 0) << at;
        EXPECT_EQ(GameData::gold, 345) << at;
        EXPECT_EQ(GameData::slotExists, (std::vector<bool>{true, false, false, false})) << at;
        EXPECT_EQ(GameData::slotLevel[0], 6) << at;
        EXPECT_EQ(entry("GLV2Slot0").field("sorcerorPhase").toInt(), 3) << at;
        EXPECT_EQ(read("TheGlintvault2"), legacy) << at;
    }
    EXPECT_GE(migrationStep, 12) << "the migration's two writes";
}

TEST_F(SavesTest, StartUpRemovesTheTemporariesOfEndedProcessesOnly) {
    restart();
    pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    const std::string dead = file("GLV2Slot3") + "." + std::to_string(ended) + ".tmp";
    const std::string live = file("GLV2Slot1") + "." + std::to_string(getppid()) + ".tmp";
    const std::string other = storage + "/notes.txt." + std::to_string(ended) + ".tmp";
    for (const std::string& path : {dead, live, other}) sys::FileSystem::writeFileAtomic(path, "half");
    restart();
    EXPECT_FALSE(sys::FileSystem::exists(dead));
    EXPECT_TRUE(sys::FileSystem::exists(live));
    EXPECT_TRUE(sys::FileSystem::exists(other));
}

// A slot file that does not read and cannot be moved aside (every name it could take is taken)
// stays in place: the notice says so, the slot shows as not readable, and no save replaces it.
TEST_F(SavesTest, AnUnreadableSlotThatCannotBeMovedIsNeverSavedOver) {
    restart();
    Data::bindSlotData(1);
    GameData::gold = 77;
    Data::saveAllData(false);
    write("GLV2Slot1", "oy4:goldi12y5:items");  // cut off
    for (int n = 0; n < 10000; ++n)
        std::ofstream(file("GLV2Slot1") + ".corrupt" + (n == 0 ? std::string() : "." + std::to_string(n)));
    restart();
    EXPECT_TRUE(Data::leftInPlaceNotice);
    EXPECT_FALSE(Data::setAsideNotice);
    EXPECT_TRUE(Data::slotUnreadable[1]);
    EXPECT_FALSE(GameData::slotExists[1]);
    // Not loaded, so not bound: a save before a slot is chosen writes the settings alone.
    EXPECT_EQ(GameData::currentSlot, -1);
    Data::saveAllData(false);
    EXPECT_EQ(recorder.count("saveFailedText"), 0);
    EXPECT_EQ(read("GLV2Slot1"), "oy4:goldi12y5:items");
    Data::bindSlotData(1);
    Data::saveAllData(false);
    EXPECT_EQ(recorder.count("saveFailedText"), 1);
    EXPECT_EQ(read("GLV2Slot1"), "oy4:goldi12y5:items");
    // Once it can be moved, it is, and the slot can be played again.
    std::filesystem::remove(file("GLV2Slot1") + ".corrupt.9999");
    restart();
    EXPECT_TRUE(Data::setAsideNotice);
    EXPECT_FALSE(Data::slotUnreadable[1]);
    EXPECT_EQ(sys::FileSystem::readFile(file("GLV2Slot1") + ".corrupt.9999").value_or(""), "oy4:goldi12y5:items");
}

// A slot that reads but lost its "exists" mark (its key turned into another) was written by the
// game and spoilt since: it is kept aside with the notice, not listed as empty and
// overwritten.
TEST_F(SavesTest, ASlotThatReadsWithoutItsMarkIsKeptAside) {
    restart();
    Data::bindSlotData(0);
    GameData::gold = 640;
    Data::saveAllData(false);
    const std::string good = read("GLV2Slot0");
    const std::string mark = "y6:exists";
    ASSERT_EQ(good.find(mark), 1u);
    // The mark's key taken from a later key's text ("gold" here).
    const std::string spoilt = "oy4:gold" + good.substr(1 + mark.size());
    write("GLV2Slot0", spoilt);
    restart();
    EXPECT_TRUE(Data::setAsideNotice);
    EXPECT_EQ(sys::FileSystem::readFile(file("GLV2Slot0") + ".corrupt").value_or(""), spoilt);
    EXPECT_FALSE(exists("GLV2Slot0"));
    EXPECT_FALSE(GameData::slotExists[0]);
}

// A special floor's uncounted objects (-1) load as they were saved, so no find there sweeps it.
TEST_F(SavesTest, ASpecialFloorsUncountedObjectsStayUncounted) {
    write("GLV2GameData", "oy6:existsty8:lastSlotzg");
    write("GLV2Slot0", "oy6:existsty15:numFloorObjectsi-1y17:foundFloorObjectsi-5g");
    restart();
    EXPECT_EQ(Value(Data::slotData->data).field("numFloorObjects").toInt(), -1);
    EXPECT_EQ(Value(Data::slotData->data).field("foundFloorObjects").toInt(), 0);
}

// Values out of range in entries that read: each comes back in range.
TEST_F(SavesTest, OutOfRangeValuesAreBroughtIntoRange) {
    write("GLV2GameData", "oy6:existsty8:lastSlotzy11:musicVolumekg");
    write("GLV2Slot0", "oy6:existsty2:hpky5:maxHPpy5:leveli-5y12:currentFloori10000y12:gameSwitchesai-1"
                       "i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1"
                       "i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1i1"
                       "i1i1i1i1i1i1i1i1i1i1i1i1i1i1h"
                       "y18:skillNodesUnlockedai99999i-1y2:m1y2:m1hy15:numFloorObjectsi-1000000y11:attackDelayz"
                       "y14:critMultipliermy4:goldd1e300y8:heroTypei9y8:gameModei-3y10:floorTilesahg");
    restart();
    EXPECT_EQ(game::Audio::globalMusicVolume, 1.0);
    // A maximum no level and gems give is the one they do give; the hero loads alive and whole.
    EXPECT_EQ(GameData::maxHP, GameData::BASE_HP);
    EXPECT_EQ(GameData::hp, GameData::BASE_HP);
    EXPECT_EQ(GameData::level, 1);
    EXPECT_EQ(GameData::slotLevel[0], 1);
    EXPECT_EQ(GameData::currentFloor, 100);
    EXPECT_EQ(GameData::slotCurrentFloor[0], 100);
    EXPECT_EQ(GameData::gameSwitches.size(), 100u);
    EXPECT_EQ(GameData::skillNodesUnlocked, (std::vector<runtime::String>{runtime::String("m1")}));
    // -1 marks a special floor whose objects are not counted: the lowest count there is.
    EXPECT_EQ(Value(Data::slotData->data).field("numFloorObjects").toInt(), -1);
    // Nothing the hero gains moves these from their base.
    EXPECT_EQ(GameData::attackDelay, GameData::BASE_ATTACK_DELAY);
    EXPECT_EQ(GameData::critMultiplier, 1.5);
    EXPECT_EQ(GameData::gold, 0);  // 1e300 reads as no integer at all
    EXPECT_EQ(GameData::heroType, 3);
    EXPECT_EQ(GameData::slotHeroType[0], 3);
    EXPECT_EQ(GameData::gameMode, 0);

    // The settings' own summaries of slots without files, read by the settings reader.
    write("GLV2GameData", "oy6:existsty10:slotExistsatttthy9:slotLevelai-5kd1e300mhy16:slotCurrentFloorai10000i-1zi5h"
                          "y9:sfxVolumed7.5g");
    GameData::loadGameData(entry("GLV2GameData"));
    EXPECT_EQ(GameData::slotLevel, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(GameData::slotCurrentFloor, (std::vector<int>{100, 0, 0, 5}));
    EXPECT_EQ(game::Audio::globalSoundVolume, 1.0);
    game::Audio::set_globalMusicVolume(1.0);
}

// The value each crafting property brews into a potion, through the crafting panel's own call.
std::vector<int> brewedValues() {
    std::vector<int> values;
    for (const auto& d : game::ItemData::CRAFTINGS)
        for (std::size_t i = 0; i < d->craftProps.size() && i < d->craftPropPowers.size(); ++i)
            if (!d->craftProps[i].isNull())
                values.push_back(runtime::make<game::Enchantment>(d->craftProps[i], d->craftPropPowers[i], true,
                                                                  d->craftPropPicIDs[i])
                                     ->value);
    return values;
}

int brewed(const std::string& ingredient, const char* type) {
    for (const auto& d : game::ItemData::CRAFTINGS)
        if (d->name.str() == ingredient)
            for (std::size_t i = 0; i < d->craftProps.size(); ++i)
                if (d->craftProps[i].str() == type)
                    return runtime::make<game::Enchantment>(d->craftProps[i], d->craftPropPowers[i], true)->value;
    ADD_FAILURE() << ingredient << " has no " << type;
    return 0;
}

// Every potion-efficiency node of the tree, unlocked one by one: the efficiency is what their
// steps mean, before and after a restart, and every property brews the same potion both times.
TEST_F(SavesTest, EveryPotionEfficiencyNodeBrewsTheSamePotionsBeforeAndAfterARestart) {
    restart();
    Data::bindSlotData(0);
    const std::pair<const char*, const char*> nodes[] = {
        {"90", "potEffX"}, {"94", "potEff"},  {"97", "potEff"},  {"103", "potEff"}, {"109", "potEff"}, {"115", "potEff"},
        {"119", "potEff"}, {"122", "potEff"}, {"124", "potEff"}, {"128", "potEff"}, {"132", "potEffX"}};
    for (auto [id, type] : nodes) {
        GameData::skillNodesUnlocked.push_back(id);
        ASSERT_TRUE(game::SkillCredit::credit(type));
    }
    ASSERT_EQ(game::SkillCredit::mostPotionPercent(), 95) << "the eleven are the whole tree's";
    EXPECT_EQ(GameData::potionEfficiency, 1.95);
    const std::vector<int> before = brewedValues();
    struct Brew {
        const char* ingredient;
        const char* type;
        int value;
    };
    for (Brew b : {Brew{"Aloe Extract", "hp", 39}, Brew{"White Morels", "hp", 78}, Brew{"Bloodstone Shard", "bleed", 39},
                   Brew{"Dragon Blood", "attFire", 39}, Brew{"Dragon Tears", "attFire", 39}})
        EXPECT_EQ(brewed(b.ingredient, b.type), b.value) << b.ingredient;
    Data::saveAllData(false);
    EXPECT_NE(read("GLV2Slot0").find("y16:potionEfficiencyd1.95y"), std::string::npos);

    restart();
    ASSERT_EQ(GameData::skillNodesUnlocked.size(), 11u);
    EXPECT_EQ(GameData::potionEfficiency, 1.95);
    EXPECT_EQ(brewedValues(), before);
    EXPECT_EQ(brewed("Aloe Extract", "hp"), 39);
}

// A count at the most a save brings back: play stops raising it there, and the save it writes
// loads unchanged.
TEST_F(SavesTest, ACountAtItsBoundStaysThereThroughPlayAndALoad) {
    using game::SaveRanges;
    restart();
    Data::bindSlotData(0);
    GameData::level = SaveRanges::MAX_COUNT;
    GameData::gainExp(GameData::nextLevelAt + 5);
    EXPECT_EQ(GameData::level, SaveRanges::MAX_COUNT);
    EXPECT_EQ(GameData::exp, GameData::nextLevelAt + 5) << "no level to take the experience";
    GameData::newGamePlusNum = SaveRanges::MAX_COUNT;
    GameData::clearAllGameData(true);
    EXPECT_EQ(GameData::newGamePlusNum, SaveRanges::MAX_COUNT);
    GameData::hpGems = SaveRanges::MAX_COUNT - 1;
    GameData::countUp(GameData::hpGems);
    GameData::countUp(GameData::hpGems);
    EXPECT_EQ(GameData::hpGems, SaveRanges::MAX_COUNT);
    GameData::maxHP = GameData::hp = INT_MAX;
    Data::saveAllData(false);
    restart();
    EXPECT_EQ(GameData::level, SaveRanges::MAX_COUNT);
    EXPECT_EQ(GameData::newGamePlusNum, SaveRanges::MAX_COUNT);
    EXPECT_EQ(GameData::hpGems, SaveRanges::MAX_COUNT);
    EXPECT_EQ(GameData::maxHP, INT_MAX);
    EXPECT_EQ(GameData::slotLevel[0], SaveRanges::MAX_COUNT);
}

// A running effect as a save may hold it: one of a kind, as strong as a potion makes it, and the
// sums never wrap.
TEST_F(SavesTest, ActiveEffectsLoadAsPotionsMakeThemAndSumWithoutWrapping) {
    write("GLV2GameData", "oy6:existsty8:lastSlotzg");
    write("GLV2Slot0", "oy6:existsty13:activeEffectsa"
                       "oy4:typey3:atty5:valuei2147483647y8:durationi3g"
                       "oR2R3R4i10R5i3g"
                       "oR2y4:lootR4i5R5i3g"
                       "oR2y2:hpR4i5R5i3g"
                       "oR2y4:critR4i-7R5i2g"
                       "oR2y5:dodgeR4i5R5zg"
                       "hg");
    restart();
    ASSERT_EQ(GameData::activeEffects.size(), 2u);
    EXPECT_EQ(GameData::activeEffects[0]->enchantment->type.str(), "att");
    EXPECT_EQ(GameData::activeEffects[0]->enchantment->value, game::SaveRanges::mostEnchantment("att"));
    EXPECT_EQ(GameData::activeEffects[1]->enchantment->type.str(), "crit");
    EXPECT_EQ(GameData::activeEffects[1]->enchantment->value, 1);
    game::ActiveEffect::recomputeSums();
    EXPECT_EQ(game::ActiveEffect::attack, game::SaveRanges::mostEnchantment("att"));
    EXPECT_EQ(game::ActiveEffect::critChance, 1);
    // Summed wide whatever a list holds.
    GameData::activeEffects.push_back(runtime::make<game::ActiveEffect>(runtime::make<game::Enchantment>("att", INT_MAX), 1));
    game::ActiveEffect::recomputeSums();
    EXPECT_EQ(game::ActiveEffect::attack, INT_MAX);
    GameData::activeEffects.clear();
    game::ActiveEffect::recomputeSums();
}

// Item records: stacks of less than one unit, enchantments past what the tables and crafting give
// or of no kind, items in places not made for them and items of no definition; the totals are
// worked out again from what is left.
TEST_F(SavesTest, ItemRecordsLoadAsTheGameCanMakeThemAndTheTotalsFollow) {
    auto record = [](int id, int amount, std::vector<std::pair<const char*, int>> enchantments) {
        auto item = runtime::make<game::Item>(game::ItemData::findDataWithID(id), false);
        item->amount = amount;
        for (auto [type, value] : enchantments) item->enchantments.push_back(runtime::make<game::Enchantment>(type, value));
        return Value(game::SaveItem::create(item));
    };
    const int knife = game::ItemData::WEAPONS.front()->id;
    const int knifeAttack = game::ItemData::WEAPONS.front()->attack;
    const int potion = game::ItemData::CONSUMABLES[1]->id;
    auto slot = runtime::make<runtime::DynamicObject>();
    slot->setField("exists", Value(true));
    auto items = runtime::make<runtime::Array>();
    items->push(record(potion, -5, {}));
    items->push(record(potion, 3, {{"hp", 1000000}}));
    slot->setField("items", Value(items));
    auto worn = runtime::make<runtime::Array>();
    worn->push(record(knife, 1, {{"crit", 1000000}, {"loot", 5}, {"crit", 3}, {"bleed", 2}}));
    auto unknown = runtime::make<runtime::DynamicObject>();
    unknown->setField("id", Value(99999));
    worn->push(Value(unknown));
    for (int i = 2; i < 7; ++i) worn->push(Value());
    for (int i = 7; i < 10; ++i) worn->push(record(knife, 1, {{"crit", 10}}));
    slot->setField("equippedItems", Value(worn));
    slot->setField("attack", Value(51));
    slot->setField("critChance", Value(1000005));
    slot->setField("bleed", Value(7));
    write("GLV2GameData", "oy6:existsty8:lastSlotzg");
    write("GLV2Slot0", framework::Serializer::run(Value(slot)));
    restart();

    ASSERT_EQ(GameData::items.size(), 1u);
    EXPECT_EQ(GameData::items[0]->amount, 3);
    EXPECT_EQ(GameData::items[0]->enchantments[0]->value, game::SaveRanges::mostEnchantment("hp"));
    ASSERT_TRUE(GameData::equippedItems[0]);
    const auto& e = GameData::equippedItems[0]->enchantments;
    ASSERT_EQ(e.size(), 2u) << "the unknown kind goes, and two is all enchanting leaves";
    EXPECT_EQ(e[0]->value, game::SaveRanges::mostEnchantment("crit"));
    EXPECT_EQ(e[1]->value, 3);
    for (int i = 1; i < 10; ++i) EXPECT_FALSE(GameData::equippedItems[i]) << i;
    EXPECT_EQ(GameData::attack, GameData::BASE_ATTACK + knifeAttack);
    EXPECT_EQ(GameData::critChance, GameData::BASE_CRIT_CHANCE + game::SaveRanges::mostEnchantment("crit") + 3);
    EXPECT_EQ(GameData::bleed, 0);
    EXPECT_LT(game::SaveRanges::mostEnchantment("crit"), 100);
}

// A death restores the run's snapshot as the save held it, within what the slot can reach: the
// deepest floor, each node once, the start floors.
TEST_F(SavesTest, ADeathRestoresTheSnapshotWithinTheSlotsRanges) {
    auto snapshot = runtime::make<runtime::DynamicObject>();
    snapshot->setField("deepestFloor", Value(100000));
    auto nodes = runtime::make<runtime::Array>();
    for (int i = 0; i < 1000; ++i) nodes->push(Value("33"));
    snapshot->setField("skillNodesUnlocked", Value(nodes));
    snapshot->setField("maxHP", Value(20500));
    snapshot->setField("hp", Value(20500));
    snapshot->setField("level", Value(1));
    auto shops = runtime::make<runtime::Array>();
    for (int i = 0; i < 20; ++i) shops->push(Value(true));
    snapshot->setField("shopsUnlocked", Value(shops));
    auto switches = runtime::make<runtime::Array>();
    for (int i = 0; i < 300; ++i) switches->push(Value(false));
    snapshot->setField("gameSwitches", Value(switches));
    auto slot = runtime::make<runtime::DynamicObject>();
    slot->setField("exists", Value(true));
    slot->setField("snapshotData", Value(snapshot));
    write("GLV2GameData", "oy6:existsty8:lastSlotzg");
    write("GLV2Slot0", framework::Serializer::run(Value(slot)));
    restart();
    GameData::youDied();
    EXPECT_EQ(GameData::deepestFloor, game::SaveRanges::LAST_FLOOR);
    EXPECT_EQ(GameData::slotDeepestFloor[0], game::SaveRanges::LAST_FLOOR);
    EXPECT_EQ(GameData::skillNodesUnlocked, (std::vector<runtime::String>{runtime::String("33")}));
    EXPECT_EQ(GameData::maxHP, GameData::BASE_HP + 20);
    EXPECT_EQ(GameData::hp, GameData::maxHP);
    ASSERT_EQ(GameData::shopsUnlocked.size(), 13u);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(GameData::shopsUnlocked[i], i < 10) << i;
    EXPECT_EQ(GameData::gameSwitches.size(), 100u);
    ASSERT_TRUE(exists("GLV2Slot0"));
    const Value saved = entry("GLV2Slot0");
    EXPECT_EQ(saved.field("deepestFloor").toInt(), game::SaveRanges::LAST_FLOOR);
    EXPECT_EQ(saved.field("maxHP").toInt(), GameData::BASE_HP + 20);
    EXPECT_EQ(saved.field("shopsUnlocked").as<runtime::Array>()->items.size(), 13u);
}

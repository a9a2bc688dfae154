/*
 * Brings the static item tables, hero and hooks to a known start before each test and clears them
 * afterwards. SetUp fills the tables and installs the fakes before it initializes the game data,
 * so the hooks are already answered while that code runs. The fakes share one recorder, which puts
 * their calls in a single order. TearDown removes the fakes first and then resets the state. A
 * derived fixture has to call SetUp before its own preparation and TearDown after its own
 * clean-up.
 */
#pragma once
// The data model over the game fixture: the real item tables read afresh, a first-play hero, and
// the tests' recording fakes for the UI root, the exploration state and the achievements.
#include <memory>
#include <string>
#include <vector>

#include "game/data/DataAchievements.h"
#include "game/data/DataMap.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/data/MonsterData.h"
#include "game/data/NPCData.h"
#include "game/core/G.h"
#include "tests/game/data/FakeDataAchievements.h"
#include "tests/game/data/FakeDataMap.h"
#include "tests/game/data/FakeDataUI.h"
#include "tests/game/shell/GameFixture.h"

class DataFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        clearTables();
        game::ItemData::createItems();
        ui = std::make_shared<FakeDataUI>(recorder);
        map = std::make_shared<FakeDataMap>(recorder);
        game::DataUI::install(ui);
        game::DataMap::install(map);
        game::DataAchievements::install(std::make_shared<FakeDataAchievements>(recorder));
        using game::GameData;
        GameData::initializeStaticStuff();
        GameData::initializeGameStuff();
        GameData::setupFirstPlay();
        // Fixed values over whatever the first-play set-up chose, so that tests can count from a
        // level of 1 and no experience.
        GameData::level = 1;
        GameData::exp = GameData::expThisRun = GameData::skillPoints = 0;
        GameData::artifactsThisRun.clear();
        GameData::itemsNeedSorted = GameData::shopItemsNeedSorted = false;
        GameData::wingsItemRef = nullptr;
        // Pointers to the statics themselves, so one loop zeroes all twelve elemental defence and
        // attack values.
        for (int* v : {&GameData::defFire, &GameData::defEarth, &GameData::defWind, &GameData::defIce,
                       &GameData::defDark, &GameData::defLight, &GameData::attFire, &GameData::attEarth,
                       &GameData::attWind, &GameData::attIce, &GameData::attDark, &GameData::attLight})
            *v = 0;
        game::G::pauseGame.clear();
    }

    void TearDown() override {
        game::DataUI::install(nullptr);
        game::DataMap::install(nullptr);
        game::DataAchievements::install(nullptr);
        using game::GameData;
        GameData::initializeGameStuff();
        GameData::freeShopItems.clear();
        GameData::freeShopIcons.clear();
        GameData::wingsItemRef = nullptr;
        GameData::potionEfficiency = 1.0;
        GameData::inCave = false;
        clearTables();
        game::G::pauseGame.clear();
        GameFixture::TearDown();
    }

public:
    // Empties the item lists (the start-up appends to them) and the other tables.
    static void clearTables() {
        using game::ItemData;
        // Pointers again: looping over the lists by value would clear copies.
        for (auto* l : {&ItemData::CONSUMABLES, &ItemData::WEAPONS, &ItemData::SHIELDS, &ItemData::HELMETS,
                        &ItemData::BODIES, &ItemData::LEGS, &ItemData::BOOTS, &ItemData::HANDS,
                        &ItemData::ACCESSORIES, &ItemData::CRAFTINGS, &ItemData::MAGICS, &ItemData::ALL_ITEMS})
            l->clear();
        game::Item::ZERO = nullptr;
        game::MonsterData::MONSTERS.clear();
        game::NPCData::NPCS.clear();
    }

protected:
    // A new item of the definition with that id.
    static runtime::Ref<game::Item> item(int id) {
        auto data = game::ItemData::findDataWithID(id);
        // An expectation, not an assertion, since gtest's ASSERT macros cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(data) << "no definition " << id;
        return runtime::make<game::Item>(data);
    }

    // The achievement fake keeps a reference to this, so the hook must let go of it in TearDown,
    // before the fixture's members are destroyed.
    DataRecorder recorder;
    std::shared_ptr<FakeDataUI> ui;
    std::shared_ptr<FakeDataMap> map;
};

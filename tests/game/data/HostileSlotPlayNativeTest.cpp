// Slots holding values the game cannot have made, each loaded through the slot window of the real
// game mid-run and played on: what the HUD shows, a fight won with a level-up, every item taken
// off in the equipment tab, and what the save holds afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "framework/serialization/Serializer.h"
#include "framework/serialization/Unserializer.h"
#include "game/battle/BattleRandom.h"
#include "game/data/ActiveEffect.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/data/SaveItem.h"
#include "game/data/SaveRanges.h"
#include "game/core/C.h"
#include "game/floor/FloorRandom.h"
#include "game/data/MonsterData.h"
#include "game/floor/Monster.h"
#include "game/floor/Tile.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/HPMPHud.h"
#include "game/ui/UIEquipment.h"
#include "game/ui/UISlotWindow.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"
#include "tests/game/BatBeside.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using runtime::Value;
using testing_game::GameDriver;

// Named: the unity build puts this file beside others with helpers of the same names.
namespace hostile_slot_play {

game::UI* root() { return dynamic_cast<game::UI*>(game::Game::ui.get()); }

std::filesystem::path slotFile(const std::string& folder) {
    sys::FileWriter::get().waitFor();
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
        if (e.path().filename() == "GLV2Slot0.sol") return e.path();
    return {};
}

Value readEntry(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return framework::Unserializer::run(s.str());
}

// Slot 0 of its own folder, saved by a first play on floor 1 (made once for every case).
// Made at a fixed seed: the plays fight a bat on a cell beside the hero, which a floor drawn at
// random may not leave free.
const std::string& savedOnFloorOne() {
    static const std::string folder = [] {
        game::FloorRandom::setSource(game::FloorRandom::seeded(52));
        std::string made = testing_game::makeSlotSaveOnFloor("hostile-slot-source", 1, [] {});
        game::FloorRandom::setSource({});
        return made;
    }();
    return folder;
}

// The item of each equipment slot with the most critical chance the tables give (the shield none).
Value bestCritEquipment() {
    std::vector<runtime::Ref<game::Item>> worn(10);
    for (const auto& d : game::ItemData::ALL_ITEMS) {
        if (d->slot < 0 || d->critChance <= 0) continue;
        const bool ring = d->slot == game::EquipmentSlot::SLOT_ACCESSORY1;
        for (int slot = d->slot; slot < (ring ? d->slot + 3 : d->slot + 1); ++slot)
            if (!worn[slot] || worn[slot]->data->critChance < d->critChance) worn[slot] = runtime::make<game::Item>(d);
    }
    return Value(game::SaveItem::createList(worn));
}

int critOf(const Value& equipped) {
    int sum = 0;
    for (const Value& record : equipped.as<runtime::Array>()->items)
        if (!record.isNull())
            for (const Value& e : record.field("enchantments").as<runtime::Array>()->items)
                if (e.field("type").toText() == "crit") sum += e.field("value").toInt();
    return sum;
}

struct Hostile {
    const char* name;
    // Changes the saved slot's entry.
    std::function<void(runtime::Object& slot)> edit;
    // Checked once the slot is loaded, and in the save written after the play.
    std::function<void()> loaded;
    std::function<void(const Value& saved)> saved;
    // The fight's last experience point takes the hero a level up.
    bool levelsUp = true;
};

// A save-item record of a new item of that definition, with these enchantments.
Value record(const runtime::Ref<game::ItemData>& data, int amount = 1,
             std::vector<std::pair<const char*, int>> enchantments = {}) {
    auto item = runtime::make<game::Item>(data);
    item->amount = amount;
    for (auto [type, value] : enchantments) item->enchantments.push_back(runtime::make<game::Enchantment>(type, value));
    return Value(game::SaveItem::create(item));
}

// Ten equipment places: `worn` by place, the rest empty.
Value equipment(std::map<int, Value> worn) {
    auto list = runtime::make<runtime::Array>();
    for (int slot = 0; slot < 10; ++slot) list->push(worn.count(slot) ? worn[slot] : Value());
    return Value(list);
}

const runtime::Ref<game::ItemData>& knife() { return game::ItemData::WEAPONS.front(); }

int activeAttack() { return game::ActiveEffect::attack; }

std::string hpText() { return root()->hpmpHud->hpText->get_text().toText(); }
std::string full() { return std::to_string(GameData::maxHP) + "/" + std::to_string(GameData::maxHP); }

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

std::vector<Hostile> hostiles() {
    return {
        {"hp_NaN", [](runtime::Object& s) { s.setField("hp", Value(NaN)); },
         [] {
             EXPECT_EQ(GameData::hp, GameData::maxHP);
             EXPECT_EQ(hpText(), full());
         },
         [](const Value& saved) { EXPECT_GE(saved.field("hp").toInt(), 1); }},
        // At the last level a save brings back the fight's experience takes no level: what the
        // game writes there loads unchanged.
        {"hp_minus_5_at_the_last_level",
         [](runtime::Object& s) {
             s.setField("hp", Value(-5));
             s.setField("level", Value(INT_MAX));
         },
         [] {
             EXPECT_EQ(GameData::hp, GameData::maxHP);
             EXPECT_EQ(hpText(), full());
             EXPECT_EQ(GameData::level, game::SaveRanges::MAX_COUNT);
         },
         [](const Value& saved) {
             EXPECT_EQ(saved.field("level").toInt(), game::SaveRanges::MAX_COUNT);
             EXPECT_EQ(saved.field("exp").toInt(), saved.field("nextLevelAt").toInt());
             EXPECT_EQ(saved.field("hp").toInt(), saved.field("maxHP").toInt());
         },
         false},
        {"maxHP_infinite_at_the_last_new_game_plus",
         [](runtime::Object& s) {
             s.setField("maxHP", Value(INF));
             s.setField("newGamePlusNum", Value(INT_MAX));
         },
         [] {
             // The most a first-level hero without gems or skills has.
             EXPECT_EQ(GameData::maxHP, GameData::BASE_HP);
             EXPECT_EQ(hpText(), "500/500");
             EXPECT_EQ(GameData::newGamePlusNum, game::SaveRanges::MAX_COUNT);
             EXPECT_EQ(root()->equipment()->ngPlusText->get_text().toText(), "New Game+ 1000000000");
         },
         [](const Value& saved) {
             EXPECT_EQ(saved.field("maxHP").toInt(), GameData::BASE_HP + GameData::GEM_HP_STEP);
             EXPECT_EQ(saved.field("newGamePlusNum").toInt(), game::SaveRanges::MAX_COUNT);
         }},
        // What the best items of the tables give with the base: kept, and given back on taking them off.
        {"crit_132_with_the_best_items",
         [](runtime::Object& s) {
             Value worn = bestCritEquipment();
             ASSERT_EQ(GameData::BASE_CRIT_CHANCE + critOf(worn), 132);
             s.setField("equippedItems", worn);
             s.setField("critChance", Value(132));
         },
         [] {
             EXPECT_EQ(GameData::critChance, 132);
         },
         [](const Value& saved) { EXPECT_EQ(saved.field("critChance").toInt(), GameData::BASE_CRIT_CHANCE); }},
        // Crit 132 with nothing worn and no node: this hero's own is the base.
        {"crit_132_with_nothing_worn",
         [](runtime::Object& s) {
             s.setField("equippedItems", equipment({}));
             s.setField("critChance", Value(132));
         },
         [] { EXPECT_EQ(GameData::critChance, GameData::BASE_CRIT_CHANCE); },
         [](const Value& saved) { EXPECT_EQ(saved.field("critChance").toInt(), GameData::BASE_CRIT_CHANCE); }},
        // A knife worn with an item of no definition beside it, whose share the totals kept.
        {"an_unknown_item_beside_the_knife",
         [](runtime::Object& s) {
             auto unknown = runtime::make<runtime::DynamicObject>();
             unknown->setField("id", Value(99999));
             s.setField("equippedItems", equipment({{0, record(knife())}, {1, Value(unknown)}}));
             s.setField("attack", Value(51));
             s.setField("critChance", Value(25));
         },
         [] {
             EXPECT_FALSE(GameData::equippedItems[1]);
             EXPECT_EQ(GameData::attack, GameData::BASE_ATTACK + knife()->attack);
             EXPECT_EQ(GameData::critChance, GameData::BASE_CRIT_CHANCE);
         },
         [](const Value& saved) {
             EXPECT_EQ(saved.field("attack").toInt(), GameData::BASE_ATTACK);
             EXPECT_TRUE(saved.field("equippedItems").as<runtime::Array>()->at(1).isNull());
         }},
        // The knife in the weapon's place and in the three accessories' places.
        {"the_knife_in_every_accessory_place",
         [](runtime::Object& s) {
             s.setField("equippedItems",
                        equipment({{0, record(knife())}, {7, record(knife())}, {8, record(knife())}, {9, record(knife())}}));
             s.setField("attack", Value(GameData::BASE_ATTACK + 4 * knife()->attack));
         },
         [] {
             for (int slot : {7, 8, 9}) EXPECT_FALSE(GameData::equippedItems[slot]) << slot;
             EXPECT_EQ(GameData::attack, GameData::BASE_ATTACK + knife()->attack);
         },
         [](const Value& saved) { EXPECT_EQ(saved.field("attack").toInt(), GameData::BASE_ATTACK); }},
        // A knife enchanted with a million points of critical chance.
        {"a_crit_enchantment_of_a_million",
         [](runtime::Object& s) {
             s.setField("equippedItems", equipment({{0, record(knife(), 1, {{"crit", 1000000}})}}));
             s.setField("critChance", Value(1000005));
         },
         [] {
             const int most = game::SaveRanges::mostEnchantment("crit");
             EXPECT_LT(most, 100);
             EXPECT_EQ(GameData::equippedItems[0]->enchantments[0]->value, most);
             EXPECT_EQ(GameData::critChance, GameData::BASE_CRIT_CHANCE + most);
         },
         [](const Value& saved) {
             EXPECT_EQ(saved.field("critChance").toInt(), GameData::BASE_CRIT_CHANCE);
             // Taken off, the knife keeps its enchantment as loaded.
             for (const Value& r : saved.field("items").as<runtime::Array>()->items) {
                 if (r.field("id").toInt() != knife()->id) continue;
                 EXPECT_EQ(r.field("enchantments").as<runtime::Array>()->at(0).field("value").toInt(),
                               game::SaveRanges::mostEnchantment("crit"));
             }
         }},
        // A stack of -5 potions beside a stack of 3.
        {"a_stack_of_minus_5_potions",
         [](runtime::Object& s) {
             auto items = runtime::make<runtime::Array>();
             items->push(record(game::ItemData::CONSUMABLES[1], -5));
             items->push(record(game::ItemData::CONSUMABLES[2], 3));
             s.setField("items", Value(items));
         },
         [] {
             ASSERT_EQ(GameData::items.size(), 1u);
             EXPECT_EQ(GameData::items[0]->amount, 3);
         },
         [](const Value& saved) {
             for (const Value& r : saved.field("items").as<runtime::Array>()->items) EXPECT_GE(r.field("amount").toInt(), 1);
         }},
        // Two attack effects, the first at the end of the 32-bit range.
        {"attack_effects_past_the_32_bit_range",
         [](runtime::Object& s) {
             auto effects = runtime::make<runtime::Array>();
             for (int value : {INT_MAX, 10}) {
                 auto e = runtime::make<runtime::DynamicObject>();
                 e->setField("type", Value("att"));
                 e->setField("value", Value(value));
                 e->setField("duration", Value(3));
                 effects->push(Value(e));
             }
             s.setField("activeEffects", Value(effects));
         },
         [] {
             ASSERT_EQ(GameData::activeEffects.size(), 1u);
             EXPECT_EQ(activeAttack(), game::SaveRanges::mostEnchantment("att"));
             EXPECT_GT(GameData::attack + activeAttack(), GameData::attack);
         },
         [](const Value& saved) {
             auto* effects = saved.field("activeEffects").as<runtime::Array>();
             ASSERT_EQ(effects->items.size(), 1u);
             EXPECT_EQ(effects->at(0).field("value").toInt(), game::SaveRanges::mostEnchantment("att"));
             EXPECT_EQ(effects->at(0).field("duration").toInt(), 2) << "one won battle";
         }},
        // Twenty start floors, the last at floor 190.
        {"twenty_start_floors",
         [](runtime::Object& s) {
             auto shops = runtime::make<runtime::Array>();
             for (int i = 0; i < 20; ++i) shops->push(Value(true));
             s.setField("shopsUnlocked", Value(shops));
         },
         [] {
             ASSERT_EQ(GameData::shopsUnlocked.size(), 13u);
             for (int i = 0; i < 13; ++i) EXPECT_EQ(GameData::shopsUnlocked[i], i * 10 < 100) << i;
         },
         [](const Value& saved) { EXPECT_EQ(saved.field("shopsUnlocked").as<runtime::Array>()->items.size(), 13u); }},
    };
}

// Clicks the middle of an equipment slot with the pointer.
GameDriver& clickSlot(GameDriver& d, int slot) {
    auto at = std::make_shared<framework::Point>();
    d.until("the windows stand before slot " + std::to_string(slot), GameDriver::windowsStand, {}, 120);
    d.then("find equipment slot " + std::to_string(slot), [slot, at] {
        const auto& e = *root()->equipment();
        const runtime::Ref<game::EquipmentSlot> slots[] = {e.weaponSlot, e.shieldSlot, e.helmetSlot, e.bodySlot,
                                                           e.legsSlot, e.bootsSlot, e.handsSlot, e.accessorySlot1,
                                                           e.accessorySlot2, e.accessorySlot3};
        const auto& s = slots[slot];
        *at = testing_game::centreOnStage(s, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
    });
    d.then("pointer down on slot " + std::to_string(slot), [at] {
        GameDriver::press(static_cast<int>(at->x), static_cast<int>(at->y));
    });
    return d.untilLetGo("pointer up on slot " + std::to_string(slot));
}

// The floor-one slot (made beforehand) copied into this play's save folder, edited; returns the
// folder.
std::string editedSlot(const std::function<void(runtime::Object& slot)>& edit) {
    const std::string& source = savedOnFloorOne();
    if (source.empty()) return "";
    const std::string folder = std::getenv("XDG_DATA_HOME");
    std::filesystem::copy(source, folder, std::filesystem::copy_options::recursive |
                                              std::filesystem::copy_options::overwrite_existing);
    const auto file = slotFile(folder);
    if (file.empty()) return "";
    Value entry = readEntry(file);
    if (!entry.isObject()) return "";
    edit(*entry.object());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << framework::Serializer::run(entry);
    return folder;
}

// From the title: "Play" and slot 0 in the slot window, until floor 1 is back; `then` runs there.
GameDriver& loadSlotZero(GameDriver& d, std::function<void()> then) {
    testing_game::untilTitle(d);
    testing_game::clickButton(d, "Play", [] { return game::Game::ui->startButton; });
    d.until("the slot window is in",
            [] { return root()->slotWinOpen && testing_game::shownFully(root()->slotWindow); });
    testing_game::clickButton(d, "slot 0", [] {
        auto window = root()->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    return d.until("floor 1 is back", [] { return testing_game::onBuiltFloor(1); }, std::move(then));
}

using testing_game::batBeside;

void playOn(const Hostile& c) {
    // Made first: its own play may not run inside this one.
    ASSERT_FALSE(savedOnFloorOne().empty());
    GameDriver d(std::string("hostile-slot-") + c.name);
    const std::string folder = editedSlot(c.edit);
    ASSERT_FALSE(folder.empty());

    struct Fight {
        runtime::Ref<game::Monster> bat;
        int level = 0;
    };
    auto fight = std::make_shared<Fight>();
    auto key = std::make_shared<SDL_Keycode>(0);
    loadSlotZero(d, [&c, fight, key] {
        c.loaded();
        // A bat beside the hero that falls to a blow, worth the last experience point of the level.
        *key = batBeside(1, &fight->bat);
        GameData::exp = GameData::nextLevelAt - 1;
        fight->level = GameData::level;
        // Every draw low: the hero's blows are critical and he dodges every strike.
        game::BattleRandom::setSource([] { return 0.01; });
    });
    testing_game::walkIntoTheBat(d, key);
    if (c.levelsUp)
        d.until("the level-up's choice is up", [] { return root()->chooseMenuOpen; }, {}, 4000).wait(60).click(480 - 100, 270 - 16);
    d.until("the battle hands back", [] { return !G::mapState->inBattle && testing_game::heroFree(); }, [fight, &c] {
            EXPECT_FALSE(root()->chooseMenuOpen);
            EXPECT_EQ(GameData::level, fight->level + (c.levelsUp ? 1 : 0));
            EXPECT_GE(GameData::hp, 1);
            EXPECT_EQ(hpText(), std::to_string(GameData::hp) + "/" + std::to_string(GameData::maxHP));
        }, 600)
        .tap(SDLK_i)
        .until("the menu is open", [] { return root()->menuOpen && testing_game::shownFully(root()->equipment()); });
    // Every item off, each slot clicked once to choose it and once more to take it off.
    for (int slot = 0; slot < 10; ++slot) {
        clickSlot(d, slot);
        clickSlot(d, slot);
        d.then("slot " + std::to_string(slot) + " is empty", [slot] { EXPECT_FALSE(GameData::equippedItems[slot]) << slot; });
    }
    d.then("nothing worn: every total is back at its base", [] {
        EXPECT_EQ(GameData::critChance, GameData::BASE_CRIT_CHANCE);
        EXPECT_EQ(GameData::dodgeChance, GameData::BASE_DODGE_CHANCE);
        EXPECT_EQ(GameData::killChance, GameData::BASE_KILL_CHANCE);
        EXPECT_GE(GameData::attack, GameData::BASE_ATTACK);
        game::Data::saveAllData(false);
    });
    d.tap(SDLK_i).until("the menu is closed", [] { return !root()->menuOpen && testing_game::heroFree(); });
    const std::string outcome = d.play();
    game::BattleRandom::setSource({});
    ASSERT_EQ(outcome, "");
    const Value saved = readEntry(slotFile(folder));
    ASSERT_TRUE(saved.isObject());
    EXPECT_TRUE(saved.field("floorTiles").as<runtime::Array>()) << "the run goes on";
    c.saved(saved);
}

}  // namespace hostile_slot_play

class HostileSlotPlay : public ::testing::TestWithParam<hostile_slot_play::Hostile> {};

TEST_P(HostileSlotPlay, LoadsAliveInRangeAndPlaysOn) { hostile_slot_play::playOn(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Cases, HostileSlotPlay, ::testing::ValuesIn(hostile_slot_play::hostiles()),
                         [](const auto& info) { return std::string(info.param.name); });

// A death after loading a slot whose run snapshot holds a deepest floor of 100000, one skill node
// listed 1000 times and twenty start floors: the death restores the snapshot within what the
// slot can reach, saves it so, and the slot window of the next start shows it.
TEST(HostileSlotDeath, RestoresTheSnapshotWithinTheSlotsRanges) {
    ASSERT_FALSE(hostile_slot_play::savedOnFloorOne().empty());
    std::string folder;
    {
        GameDriver d("hostile-slot-death");
        folder = hostile_slot_play::editedSlot([](runtime::Object& s) {
            runtime::Object* snapshot = s.getField("snapshotData").object();
            ASSERT_TRUE(snapshot) << "the floor-one slot holds its run's snapshot";
            snapshot->setField("deepestFloor", Value(100000));
            auto nodes = runtime::make<runtime::Array>();
            for (int i = 0; i < 1000; ++i) nodes->push(Value("33"));
            snapshot->setField("skillNodesUnlocked", Value(nodes));
            auto shops = runtime::make<runtime::Array>();
            for (int i = 0; i < 20; ++i) shops->push(Value(true));
            snapshot->setField("shopsUnlocked", Value(shops));
        });
        ASSERT_FALSE(folder.empty());
        auto key = std::make_shared<SDL_Keycode>(0);
        hostile_slot_play::loadSlotZero(d, [key] { *key = testing_game::killerBatBeside(); });
        testing_game::walkIntoTheBat(d, key)
            .until("the death text is up",
                   [] {
                       const auto& text = hostile_slot_play::root()->deathText;
                       return text && text->get_parent() && text->get_alpha() >= 1;
                   },
                   [] {
                       // Restored and saved at the fall.
                       EXPECT_EQ(GameData::deepestFloor, game::SaveRanges::LAST_FLOOR);
                       EXPECT_EQ(GameData::skillNodesUnlocked, (std::vector<runtime::String>{runtime::String("33")}));
                       EXPECT_EQ(GameData::maxHP, GameData::BASE_HP + 20);
                   },
                   1200)
            .click(480, 270)
            .until("the town is back and the hero free",
                   [] {
                       return !GameData::inCave && G::mapState->mapData && !G::mapState->building &&
                              !G::mapState->mapTransition && testing_game::heroFree();
                   },
                   [] {
                       game::BattleRandom::setSource({});
                       // The run-start health, of the maximum one node gives.
                       EXPECT_EQ(hostile_slot_play::hpText(), "500/520");
                       ASSERT_EQ(GameData::shopsUnlocked.size(), 13u);
                       for (int i = 0; i < 13; ++i) EXPECT_EQ(GameData::shopsUnlocked[i], i < 10) << i;
                   },
                   1200)
            .tap(SDLK_i)
            .until("the menu is open", [] { return hostile_slot_play::root()->menuOpen; })
            .tap(SDLK_i)
            .until("the menu is closed", [] { return !hostile_slot_play::root()->menuOpen && testing_game::heroFree(); });
        const std::string outcome = d.play();
        game::BattleRandom::setSource({});
        ASSERT_EQ(outcome, "");
        const Value saved = hostile_slot_play::readEntry(hostile_slot_play::slotFile(folder));
        ASSERT_TRUE(saved.isObject());
        EXPECT_EQ(saved.field("deepestFloor").toInt(), game::SaveRanges::LAST_FLOOR);
        EXPECT_EQ(saved.field("maxHP").toInt(), GameData::BASE_HP + 20);
        EXPECT_EQ(saved.field("skillNodesUnlocked").as<runtime::Array>()->items.size(), 1u);
        EXPECT_EQ(saved.field("shopsUnlocked").as<runtime::Array>()->items.size(), 13u);
    }
    // The next start: the slot window shows the slot as the death saved it.
    GameDriver next("hostile-slot-death-next");
    std::filesystem::copy(folder, std::getenv("XDG_DATA_HOME"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    auto shown = std::make_shared<std::vector<std::string>>();
    testing_game::untilTitle(next);
    testing_game::clickButton(next, "Play", [] { return game::Game::ui->startButton; });
    next.until("the slot window is in",
               [] { return hostile_slot_play::root()->slotWinOpen && testing_game::shownFully(hostile_slot_play::root()->slotWindow); },
               [shown] { *shown = testing_game::slotSummaryTexts(0); });
    ASSERT_EQ(next.play(), "");
    EXPECT_NE(std::find(shown->begin(), shown->end(), "Deepest Floor: 100"), shown->end());
}

// A slot in town whose story is done, at the last new game plus a save brings back: the slot
// window's New Game+ keeps the count there, the town plays on, and the save loads unchanged.
TEST(HostileSlotNewGamePlus, AtTheBoundTheCountStaysWhereALoadBringsItBack) {
    ASSERT_FALSE(hostile_slot_play::savedOnFloorOne().empty());
    GameDriver d("hostile-slot-ngp");
    const std::string folder = hostile_slot_play::editedSlot([](runtime::Object& s) {
        s.setField("floorTiles", Value());
        s.setField("currentFloor", Value(0));
        s.setField("newGamePlusNum", Value(game::SaveRanges::MAX_COUNT));
        auto switches = runtime::make<runtime::Array>();
        for (int i = 0; i < 100; ++i) switches->push(Value(i == game::SWITCH::DEMON_KILLED));
        s.setField("gameSwitches", Value(switches));
    });
    ASSERT_FALSE(folder.empty());
    auto window = [] { return hostile_slot_play::root()->slotWindow.cast<game::UISlotWindow>(); };
    testing_game::untilTitle(d);
    testing_game::clickButton(d, "Play", [] { return game::Game::ui->startButton; });
    d.until("the slot window is in",
            [] { return hostile_slot_play::root()->slotWinOpen && testing_game::shownFully(hostile_slot_play::root()->slotWindow); });
    testing_game::clickButton(d, "New Game+ of slot 0", [window] { return window()->ngpButtons[0]; });
    d.until("the question is up", [] { return hostile_slot_play::root()->yesNoWinOpen; });
    testing_game::clickButton(d, "yes", [] { return testing_game::firstButtonOf(game::UISlotWindow::NG_PLUS_CONFIRMATION); });
    d.until("the town is back and the hero free",
            [] {
                return !hostile_slot_play::root()->yesNoWinOpen && !hostile_slot_play::root()->slotWinOpen &&
                       G::mapState->mapData && !G::mapState->building && !G::mapState->mapTransition &&
                       testing_game::heroFree();
            },
            [] {
                EXPECT_EQ(GameData::newGamePlusNum, game::SaveRanges::MAX_COUNT);
                EXPECT_FALSE(GameData::getSwitch(game::SWITCH::DEMON_KILLED)) << "the story starts again";
            },
            1200)
        .tap(SDLK_i)
        .until("the menu is open", [] { return hostile_slot_play::root()->menuOpen; },
               [] {
                   EXPECT_EQ(hostile_slot_play::root()->equipment()->ngPlusText->get_text().toText(),
                             "New Game+ 1000000000");
               })
        .tap(SDLK_i)
        .until("the menu is closed", [] { return !hostile_slot_play::root()->menuOpen && testing_game::heroFree(); });
    ASSERT_EQ(d.play(), "");
    const Value saved = hostile_slot_play::readEntry(hostile_slot_play::slotFile(folder));
    ASSERT_TRUE(saved.isObject());
    // The most a load brings back: the next start shows the same.
    EXPECT_EQ(saved.field("newGamePlusNum").toInt(), game::SaveRanges::MAX_COUNT);
}

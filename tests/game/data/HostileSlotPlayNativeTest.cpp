// Slots holding values the game cannot have made, each loaded through the slot window of the real
// game mid-run and played on: what the HUD shows, a fight won with a level-up, every item taken
// off in the equipment tab, and what the save holds afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "framework/serialization/Serializer.h"
#include "framework/serialization/Unserializer.h"
#include "game/battle/BattleRandom.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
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
#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"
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
};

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
        // One experience point short of a level-up at the last level the 32-bit range holds.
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
             EXPECT_EQ(saved.field("level").toInt(), game::SaveRanges::MAX_COUNT + 1);
             EXPECT_EQ(saved.field("hp").toInt(), saved.field("maxHP").toInt());
         }},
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
    };
}

// Clicks the middle of an equipment slot with the pointer.
GameDriver& clickSlot(GameDriver& d, int slot) {
    auto at = std::make_shared<framework::Point>();
    d.then("find equipment slot " + std::to_string(slot), [slot, at] {
        const auto& e = *root()->equipment();
        const runtime::Ref<game::EquipmentSlot> slots[] = {e.weaponSlot, e.shieldSlot, e.helmetSlot, e.bodySlot,
                                                           e.legsSlot, e.bootsSlot, e.handsSlot, e.accessorySlot1,
                                                           e.accessorySlot2, e.accessorySlot3};
        const auto& s = slots[slot];
        *at = testing_game::centreOnStage(s, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
    });
    d.then("pointer down on slot " + std::to_string(slot), [at] {
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
    });
    return d.then("pointer up on slot " + std::to_string(slot),
                  [at] { GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y)); });
}

void playOn(const Hostile& c) {
    const std::string& source = savedOnFloorOne();
    ASSERT_FALSE(source.empty());
    GameDriver d(std::string("hostile-slot-") + c.name);
    const std::string folder = std::getenv("XDG_DATA_HOME");
    std::filesystem::copy(source, folder, std::filesystem::copy_options::recursive |
                                              std::filesystem::copy_options::overwrite_existing);
    const auto file = slotFile(folder);
    ASSERT_FALSE(file.empty());
    Value entry = readEntry(file);
    ASSERT_TRUE(entry.isObject());
    c.edit(*entry.object());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << framework::Serializer::run(entry);

    struct Fight {
        runtime::Ref<game::Monster> bat;
        int level = 0;
    };
    auto fight = std::make_shared<Fight>();
    auto key = std::make_shared<SDL_Keycode>(0);
    testing_game::untilTitle(d);
    testing_game::clickButton(d, "Play", [] { return game::Game::ui->startButton; });
    d.until("the slot window is in",
            [] { return root()->slotWinOpen && testing_game::shownFully(root()->slotWindow); });
    testing_game::clickButton(d, "slot 0", [] {
        auto window = root()->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    d.until("floor 1 is back", [] { return testing_game::onBuiltFloor(1); }, [&c, fight, key] {
        c.loaded();
        // A bat beside the hero, worth the last experience point of the level.
        auto* s = G::mapState.get();
        static constexpr std::tuple<SDL_Keycode, int, int> dirs[] = {
            {SDLK_LEFT, -1, 0}, {SDLK_RIGHT, 1, 0}, {SDLK_DOWN, 0, 1}, {SDLK_UP, 0, -1}};
        game::Tile* tile = nullptr;
        for (auto [k, dx, dy] : dirs) {
            game::Tile* t = s->mapData->tileAt(s->hero->lev_x + dx, s->hero->lev_y + dy);
            if (t && !t->wall && !t->hole && !t->hidden && !t->fakeWall && !t->tObj) {
                tile = t;
                *key = k;
                break;
            }
        }
        ASSERT_TRUE(tile);
        fight->bat = runtime::make<game::Monster>(tile, 100);
        // Whatever new game plus made of bats, this one falls to a blow and is worth one point.
        auto data = runtime::make<game::MonsterData>(*fight->bat->data);
        data->exp = data->gold = 1;
        fight->bat->data = data;
        fight->bat->hp = 1;
        tile->tObj = fight->bat;
        s->mapData->tileObjects.push_back(fight->bat);
        s->addToObjectRow(tile->lev_y, fight->bat);
        GameData::exp = GameData::nextLevelAt - 1;
        fight->level = GameData::level;
        // Every draw low: the hero's blows are critical and he dodges every strike.
        game::BattleRandom::setSource([] { return 0.01; });
    });
    d.then("walk into the bat", [key] { GameDriver::sendKey(*key, true); })
        .until("the battle starts", [] { return G::mapState->inBattle; }, [key] { GameDriver::sendKey(*key, false); })
        .until("the level-up's choice is up", [] { return root()->chooseMenuOpen; }, {}, 4000)
        .wait(60)
        .click(480 - 100, 270 - 16)
        .until("the battle hands back", [] { return !G::mapState->inBattle && testing_game::heroFree(); }, [fight] {
            EXPECT_EQ(GameData::level, fight->level + 1);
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

// The hero's rules: first-play values, health, magic, gold, experience and levels, stat gems,
// magic power, equipment totals, the inventory and shop lists, item use and spells.
#include "DataFixture.h"
#include "game/data/SWITCH.h"
#include "game/core/Game.h"
#include "platform/runtime/DynamicObject.h"

using game::GameData;
using game::Item;
using game::ItemData;
using runtime::Ref;

// Checks the hero's static state in GameData by calling one rule at a time and comparing the
// fields, the lists and the exact order of requests logged by the fake UI and map. The tests use
// the recorder, ui and map that come from DataFixture, and clear the recorder's calls between
// steps where only the next step's requests matter. Because GameData is static, steps within a
// test build on each other: an item, a price paid or a flag set early still counts further down,
// so moving a step changes the numbers after it.
class GameDataTest : public DataFixture {
protected:
    // The 25 totals equipment moves.
    static std::vector<int> totals() {
        // Copied by value, so a list taken before equipping can be compared with one taken after.
        // The order is fixed, and a failed comparison shows by position which total drifted.
        return {GameData::attack,   GameData::defense,  GameData::magic,     GameData::attFire,  GameData::attIce,
                GameData::attEarth, GameData::attWind,  GameData::attDark,   GameData::attLight, GameData::defFire,
                GameData::defIce,   GameData::defEarth, GameData::defWind,   GameData::defDark,  GameData::defLight,
                GameData::dodgeChance, GameData::critChance, GameData::dropBonus, GameData::goldMultiplier,
                GameData::expMultiplier, GameData::hpRegen, GameData::mpRegen, GameData::bleed, GameData::lifeDrain,
                GameData::killChance};
    }
};

TEST_F(GameDataTest, FirstPlayAndSetUpValues) {
    EXPECT_EQ(GameData::level, 1);
    EXPECT_EQ(GameData::hp, 500);
    EXPECT_EQ(GameData::maxHP, 500);
    EXPECT_EQ(GameData::mp, 60);
    EXPECT_EQ(GameData::maxMP, 60);
    EXPECT_EQ(GameData::attack, 10);
    EXPECT_EQ(GameData::defense, 10);
    EXPECT_EQ(GameData::magic, 10);
    EXPECT_EQ(GameData::gold, 50);
    EXPECT_EQ(GameData::nextLevelAt, 20);
    EXPECT_EQ(GameData::attackDelay, 40);
    EXPECT_DOUBLE_EQ(GameData::critMultiplier, 1.5);
    EXPECT_DOUBLE_EQ(GameData::sellPercent, 0.3);
    for (int cost : {GameData::hpGemCost, GameData::mpGemCost, GameData::attGemCost, GameData::defGemCost,
                     GameData::magGemCost})
        EXPECT_EQ(cost, 500);
    EXPECT_TRUE(GameData::firstPlay);
    EXPECT_EQ(GameData::equippedItems.size(), 10u);
    EXPECT_EQ(GameData::gameSwitches.size(), 100u);
    // Thirteen start floors, of which only the first is open to a new hero.
    EXPECT_EQ(GameData::shopsUnlocked, (std::vector<bool>{true, false, false, false, false, false, false, false,
                                                          false, false, false, false, false}));
    EXPECT_EQ(GameData::slotLevel, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(GameData::slotExists.size(), 4u);
    EXPECT_EQ(GameData::messageWins.size(), 50u);
    EXPECT_EQ(GameData::numTotalMuseumArtifacts, 95);
    EXPECT_EQ(GameData::runStartFloor, 0);
    EXPECT_EQ(GameData::currentSlot, -1);
    // The release build has no developer shop; the developer build lists every definition.
    EXPECT_TRUE(GameData::freeShopItems.empty());
    game::Game::releaseVersion = false;
    GameData::initializeStaticStuff();
    // Set back before the ASSERT lines, since a failed ASSERT leaves the test at once and would
    // leave the developer setting on for the tests that follow.
    game::Game::releaseVersion = true;
    // The sizes are asserted first because the checks below index up to 295, the last of 296.
    ASSERT_EQ(GameData::freeShopItems.size(), 296u);
    ASSERT_EQ(GameData::freeShopIcons.size(), 296u);
    EXPECT_EQ(GameData::freeShopItems[0]->amount, 999);
    EXPECT_EQ(GameData::freeShopIcons[295]->item, GameData::freeShopItems[295]);

    // By name, with the kinds kept.
    const runtime::ClassInfo& ci = GameData::staticClass();
    // The null argument stands for the missing instance, as these are static fields. A whole
    // number must stay an int and a fraction a float when reached by name.
    EXPECT_TRUE(ci.findStatic("critMultiplier")->get(nullptr).isFloat());
    EXPECT_TRUE(ci.findStatic("gold")->get(nullptr).isInt());
    // A write by name has to reach the same variable that C++ code reads.
    ci.findStatic("gold")->set(nullptr, runtime::Value(75));
    EXPECT_EQ(GameData::gold, 75);

    // A new game plus keeps the hero's lists.
    GameData::addItem(item(5));
    GameData::gameSwitches[3] = true;
    // With true the item list survives while the switches are cleared; the call without an
    // argument below empties the items and their icons as well.
    GameData::initializeGameStuff(true);
    EXPECT_EQ(GameData::items.size(), 1u);
    EXPECT_FALSE(GameData::gameSwitches[3]);
    GameData::initializeGameStuff();
    EXPECT_TRUE(GameData::items.empty());
    EXPECT_TRUE(GameData::itemIcons.empty());
}

TEST_F(GameDataTest, SwitchesBeyondTheRow) {
    EXPECT_EQ(game::SWITCH::ARCHAEOLOGIST_REWARD, 29);
    EXPECT_EQ(game::SWITCH::NUM_SWITCHES, 100);
    // Shortened to indexes 0 to 19, so that reads and writes past the end can be tried.
    GameData::gameSwitches.assign(20, false);
    EXPECT_FALSE(GameData::getSwitch(game::SWITCH::WINGS_SOLD));
    // This switch is index 19, the last one the shortened row still holds, so the row needn't grow
    // for it.
    GameData::setSwitch(game::SWITCH::DEMON_KILLED, true);
    EXPECT_TRUE(GameData::getSwitch(19));
    // A write past the end grows the row just far enough: index 40 makes 41 entries. A read
    // outside the row, as with -1 below, answers false.
    GameData::setSwitch(40, true);
    EXPECT_EQ(GameData::gameSwitches.size(), 41u);
    EXPECT_TRUE(GameData::getSwitch(40));
    EXPECT_FALSE(GameData::getSwitch(-1));
}

TEST_F(GameDataTest, HealthMagicAndGoldClampAndReportTheAskedChange) {
    // 500 less 600 stops at 0, yet the request to the UI carries the full -600. The same holds at
    // the upper end: 30 plus 1000 stops at the maximum of 500 and reports 1000.
    GameData::loseHP(600);
    EXPECT_EQ(GameData::hp, 0);
    GameData::gainHP(30);
    EXPECT_EQ(GameData::hp, 30);
    GameData::gainHP(1000);
    EXPECT_EQ(GameData::hp, 500);
    // Magic goes from 60 to 55, then the 100 gained is cut at the maximum of 60.
    GameData::loseMP(5);
    GameData::gainMP(100);
    EXPECT_EQ(GameData::mp, 60);
    // From the starting 50 gold, losing 80 leaves 0; gaining 40 and adjusting by -100 ends at 0
    // again. Each change logs the refresh first and the animation second.
    GameData::loseGold(80);
    EXPECT_EQ(GameData::gold, 0);
    GameData::gainGold(40);
    GameData::adjustGold(-100);
    EXPECT_EQ(GameData::gold, 0);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"bars:-600,-,-", "bars:30,-,-", "bars:1000,-,-", "bars:-,-5,-", "bars:-,100,-",
                                        "updateGold", "goldAnim:-80", "updateGold", "goldAnim:40", "updateGold",
                                        "goldAnim:-100"}));
}

TEST_F(GameDataTest, ExperienceRaisesOneLevelAtATime) {
    std::vector<int> thresholds;
    for (int i = 0; i < 10; ++i) {
        thresholds.push_back(GameData::nextLevelAt);
        // Gains exactly what the current level asks for, so each pass takes one level and leaves
        // no experience over. The threshold is stored before the call because the call replaces
        // it.
        GameData::gainExp(GameData::nextLevelAt);
    }
    EXPECT_EQ(thresholds, (std::vector<int>{20, 46, 79, 122, 178, 251, 346, 469, 629, 837}));
    EXPECT_EQ(GameData::level, 11);
    // Three skill points for each of the ten levels.
    EXPECT_EQ(GameData::skillPoints, 30);
    // The run's total is the sum of the ten thresholds, 20 + 46 + 79 and so on up to 837, and is
    // not reduced by levelling.
    EXPECT_EQ(GameData::expThisRun, 2977);
    EXPECT_EQ(recorder.count("submitLevel"), 10);
    EXPECT_EQ(recorder.count("statChoose"), 10);
    EXPECT_TRUE(game::G::pauseGame);

    // Enough for two levels takes one; the next check takes the other.
    GameData::level = 1;
    GameData::exp = 0;
    GameData::nextLevelAt = 20;
    recorder.calls.clear();
    // 70 against a threshold of 20 gives level 2 with 50 left. That is already more than the next
    // 46, but gainExp takes a single level, so the choice of stats comes up once per level.
    GameData::gainExp(70);
    EXPECT_EQ(GameData::level, 2);
    EXPECT_EQ(GameData::exp, 50);
    EXPECT_EQ(GameData::nextLevelAt, 46);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"expAnim:70", "bars:-,-,70", "equipmentData", "statChoose",
                                                        "submitLevel"}));
    // 50 less 46 leaves 4 at level 3. The second check finds 4 below the next threshold and
    // changes nothing, so calling it again does no harm.
    GameData::checkForLevelUp();
    EXPECT_EQ(GameData::level, 3);
    EXPECT_EQ(GameData::exp, 4);
    GameData::checkForLevelUp();
    EXPECT_EQ(GameData::level, 3);
}

TEST_F(GameDataTest, StatBonusesAndMagicPower) {
    // Types 0 to 4 each raise one stat, and the first two raise the current value along with the
    // maximum. Type 9 is no known stat: it changes nothing but still floats a label, with empty
    // text.
    for (int type : {0, 1, 2, 3, 4, 9}) GameData::gainStatBonus(type);
    EXPECT_EQ(GameData::maxHP, 510);
    EXPECT_EQ(GameData::hp, 510);
    EXPECT_EQ(GameData::maxMP, 62);
    EXPECT_EQ(GameData::mp, 62);
    EXPECT_EQ(GameData::attack, 11);
    EXPECT_EQ(GameData::defense, 11);
    EXPECT_EQ(GameData::magic, 11);
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"bars:-,-,-", "statLabel:MAX HP + 10", "bars:-,-,-", "statLabel:MAX MP + 2",
                                        "statLabel:ATTACK + 1", "statLabel:DEFENSE + 1", "statLabel:MAGIC + 1",
                                        "statLabel:"}));

    // The expected powers fit the value plus two percent of it per point of magic, with the
    // fraction cut toward zero: 60 at 10 gives 72, 7 at 12 is 8.68 and gives 8, and -7 at 12 gives
    // -8, not -9. With no magic the value stays as it is.
    struct Case {
        int value, magic, power;
    } cases[] = {{60, 10, 72}, {8, 15, 10}, {7, 12, 8}, {0, 10, 0}, {25, 0, 25}, {-7, 12, -8}};
    for (const Case& c : cases) {
        GameData::magic = c.magic;
        EXPECT_EQ(GameData::calculateMagicPower(c.value), c.power) << c.value << " at " << c.magic;
    }

    auto target = GameData::floatUpFadeTarget(-30);
    // The target is read by field name, so the names y and alpha matter as much as their values.
    EXPECT_DOUBLE_EQ(runtime::Value(target).field("y").toFloat(), -30);
    EXPECT_EQ(runtime::Value(target).field("alpha").toFloat(), 0);
}

TEST_F(GameDataTest, EquippingMovesTheTotalsAndTakingOffRestoresThem) {
    std::vector<int> before = totals();
    Ref<Item> ragnarok = GameData::addItem(item(1165));
    Ref<Item> kris = item(1038);
    kris->enchantments.push_back(runtime::make<game::Enchantment>("defIce", 4));
    // Called once the enchantment is in the list; the defIce of 4 checked further down is this
    // enchantment's share.
    kris->createEffectiveData();
    // The variable is replaced by the returned item because addItem may keep an object of its own;
    // the amounts and identities below are those of the held stack.
    kris = GameData::addItem(kris, 2);

    GameData::equipItem(ragnarok, 0);
    // The base of 10 plus 120 from the item.
    EXPECT_EQ(GameData::attack, 130);
    EXPECT_EQ(GameData::magic, 30);
    EXPECT_EQ(GameData::attLight, 30);
    EXPECT_EQ(GameData::goldMultiplier, 130);
    EXPECT_EQ(GameData::lifeDrain, 15);
    EXPECT_EQ(GameData::equippedItems[0], ragnarok);
    // The equipped single item has left the inventory, so just the stack of two remains.
    EXPECT_EQ(GameData::items.size(), 1u);

    // A stack of two: the same object goes on and stays in the inventory with one less.
    GameData::equipItem(kris, 7);
    EXPECT_EQ(GameData::equippedItems[7], kris);
    EXPECT_EQ(kris->amount, 1);
    EXPECT_EQ(GameData::findHeldItem(kris), kris);
    EXPECT_EQ(GameData::defIce, 4);
    EXPECT_EQ(GameData::critChance, 15);

    // Replacing returns the old item to the inventory.
    Ref<Item> knife = GameData::addItem(item(1000));
    GameData::equipItem(knife, 0);
    // The replaced item's 120 has to go before the new item counts; had it stayed, attack would be
    // 154 here and not 34.
    EXPECT_EQ(GameData::attack, 10 + 1 + 23);
    EXPECT_TRUE(GameData::findHeldItem(nullptr, 1165));

    // A null item means take off. Slot 3 was empty all along, which must leave the totals
    // untouched.
    GameData::equipItem(nullptr, 0);
    GameData::equipItem(nullptr, 7);
    GameData::equipItem(nullptr, 3);
    EXPECT_EQ(totals(), before);
    EXPECT_FALSE(GameData::equippedItems[0]);
    // The item taken off joins the stack it came from, 1 + 1, instead of starting a second one.
    EXPECT_EQ(GameData::findHeldItem(kris)->amount, 2);
    EXPECT_EQ(GameData::findHeldItem(nullptr, 1000)->amount, 1);
    // A slot outside the ten does nothing.
    GameData::equipItem(knife, 10);
    GameData::equipItem(knife, -1);
    EXPECT_EQ(totals(), before);

    // Only non-artifacts go back to the inventory.
    GameData::equipItem(GameData::findHeldItem(nullptr, 1000), 0, false);
    GameData::equipItem(GameData::findHeldItem(nullptr, 1038), 7, false);
    GameData::unequipNonArtifacts();
    EXPECT_FALSE(GameData::equippedItems[0]);
    EXPECT_TRUE(GameData::equippedItems[7]);
}

TEST_F(GameDataTest, StacksIconsAndArtifactsOfTheRun) {
    Ref<Item> potion = item(5);
    // The true asks for a place in the hotkey bar, seen below as one hotkeyPut. The item passed in
    // serves as a pattern: it keeps its amount of 1 while the held one gets 3.
    Ref<Item> held = GameData::addItem(potion, 3, true);
    EXPECT_NE(held, potion);
    EXPECT_EQ(held->amount, 3);
    EXPECT_EQ(potion->amount, 1);
    ASSERT_EQ(GameData::itemIcons.size(), 1u);
    Ref<game::InventoryIcon> icon = GameData::itemIcons[0];
    EXPECT_EQ(icon->item, held);
    EXPECT_TRUE(GameData::itemsNeedSorted);
    EXPECT_EQ(recorder.count("hotkeyPut:Small Health Potion"), 1);

    GameData::itemsNeedSorted = false;
    // An equal item joins the stack, 3 + 2, so the list keeps its length, the icon stays the same
    // object and no new sort is called for.
    EXPECT_EQ(GameData::addItem(item(5), 2), held);
    EXPECT_EQ(held->amount, 5);
    EXPECT_EQ(GameData::items.size(), 1u);
    EXPECT_EQ(GameData::itemIcons[0], icon);
    EXPECT_FALSE(GameData::itemsNeedSorted);

    for (int i = 0; i < 3; ++i) GameData::addItem(item(1165));
    EXPECT_EQ(GameData::artifactsThisRun, (std::vector<int>{1165, 1165, 1165}));
    // Emptied so that the next check counts just the single add of three.
    GameData::artifactsThisRun.clear();
    GameData::removeItem(item(1165), 3, false);
    // One add of three must list the id three times, as three single adds did above. The two of
    // item 0 after it are no artifacts and add nothing.
    GameData::addItem(item(1165), 3);
    GameData::addItem(item(0), 2);
    EXPECT_EQ(GameData::artifactsThisRun, (std::vector<int>{1165, 1165, 1165}));
    // Each artifact removed takes one entry off the list, so 3 less 2 leaves one.
    GameData::removeItem(item(1165), 2);
    EXPECT_EQ(GameData::artifactsThisRun, (std::vector<int>{1165}));
    EXPECT_EQ(GameData::findHeldItem(nullptr, 1165)->amount, 1);
    // Asks for 5 where 1 is held: the stack and its last entry go, and nothing runs below zero.
    GameData::removeItem(item(1165), 5);
    EXPECT_TRUE(GameData::artifactsThisRun.empty());
    EXPECT_FALSE(GameData::findHeldItem(nullptr, 1165));

    // Removing more than a stack holds removes it with its icon; an unheld item only gets 0.
    GameData::removeItem(item(5), 7);
    EXPECT_FALSE(GameData::findHeldItem(nullptr, 5));
    EXPECT_EQ(held->amount, 0);
    std::size_t stacks = GameData::items.size();
    Ref<Item> stranger = item(10);
    GameData::removeItem(stranger);
    EXPECT_EQ(stranger->amount, 0);
    EXPECT_EQ(GameData::items.size(), stacks);
    EXPECT_EQ(GameData::itemIcons.size(), stacks);
    // Neither an item nor a usable id to look for, so nothing is found.
    EXPECT_FALSE(GameData::findHeldItem(nullptr, -1));

    // Sorting by id keeps each icon with its item and equal ids in order.
    GameData::items.clear();
    // The two lists run side by side by index, so they have to be emptied together.
    GameData::itemIcons.clear();
    Ref<Item> crafted = item(5);
    // One enchantment more than the plain item of the same id keeps it from joining that stack,
    // which gives the sort two entries with id 5.
    crafted->enchantments.push_back(runtime::make<game::Enchantment>("att", 1));
    for (int id : {10000, 3020, 5, 9010, 1000}) GameData::addItem(item(id));
    GameData::addItem(crafted);
    GameData::sortItems();
    std::vector<int> ids;
    for (std::size_t i = 0; i < GameData::items.size(); ++i) {
        ids.push_back(GameData::items[i]->data->id);
        EXPECT_EQ(GameData::itemIcons[i]->item, GameData::items[i]);
    }
    EXPECT_EQ(ids, (std::vector<int>{5, 5, 1000, 3020, 9010, 10000}));
    // The plain item was added before the enchanted one and must still come first after sorting.
    EXPECT_TRUE(GameData::items[0]->enchantments.size() == 1 && GameData::items[1]->enchantments.size() == 2);
    EXPECT_FALSE(GameData::itemsNeedSorted);
}

TEST_F(GameDataTest, ShopStock) {
    // An amount of 0 must not leave an empty stack in the shop.
    GameData::addShopItem(item(5), 0);
    EXPECT_TRUE(GameData::shopItems.empty());
    GameData::addShopItem(item(5), 2);
    // Equal goods share one entry, 2 + 3, so with the next item there are two entries and two
    // icons.
    GameData::addShopItem(item(5), 3);
    GameData::addShopItem(item(1000));
    ASSERT_EQ(GameData::shopItems.size(), 2u);
    EXPECT_EQ(GameData::shopItems[0]->amount, 5);
    EXPECT_EQ(GameData::shopIcons.size(), 2u);
    GameData::removeShopItem(item(5), 4);
    EXPECT_EQ(GameData::shopItems[0]->amount, 1);
    // Takes the last one, so the entry and its icon both go and the other item moves up to index 0
    // with its own icon.
    GameData::removeShopItem(item(5));
    ASSERT_EQ(GameData::shopItems.size(), 1u);
    EXPECT_EQ(GameData::shopIcons[0]->item, GameData::shopItems[0]);
    // Shop stock is not the hero's, so changing it must not refresh the hotkey bar.
    EXPECT_EQ(recorder.count("hotkeyAmounts"), 0);
}

TEST_F(GameDataTest, ItemUseInTheCave) {
    // In town nothing happens.
    Ref<Item> potion = GameData::addItem(item(5), 2);
    // Well below the maximum, so that a heal would show and not be lost to the limit.
    GameData::hp = 100;
    GameData::useConsumableItem(potion);
    EXPECT_EQ(GameData::hp, 100);
    EXPECT_EQ(potion->amount, 2);
    EXPECT_TRUE(recorder.calls.empty());

    GameData::inCave = true;
    GameData::potionEfficiency = 1.25;
    // Decides the last request logged by each use: with the inventory open, a stack that still has
    // items is refreshed, and one that has run out has its details cleared.
    ui->inventoryIsOpen = true;
    GameData::useConsumableItem(potion);
    // 100 plus the 94 that the potion gives at an efficiency of 1.25.
    EXPECT_EQ(GameData::hp, 194);
    EXPECT_EQ(potion->amount, 1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"bars:94,-,-", "restoreLabel:HP +94@-25", "healAnim",
                                                        "hotkeyAmounts", "refreshSelected"}));
    recorder.calls.clear();
    GameData::useConsumableItem(potion);
    EXPECT_EQ(recorder.calls.back(), "clearDetails");
    EXPECT_FALSE(GameData::findHeldItem(nullptr, 5));

    // A crafted potion ignores potionEfficiency and starts one effect for two of a kind.
    auto data = runtime::make<ItemData>(0, -1, "Crafted Potion");
    data->id = ItemData::CRAFTED_POTION_ID;
    Ref<Item> crafted = runtime::make<Item>(data);
    crafted->duration = 3;
    crafted->enchantments.push_back(runtime::make<game::Enchantment>("att", 4));
    // The two att values add up, so the log shows one effect of 10 for 3 and not two. The
    // efficiency is still 1.25 here and must leave that 10 alone.
    crafted->enchantments.push_back(runtime::make<game::Enchantment>("att", 6));
    crafted->createEffectiveData();
    GameData::mp = 10;
    recorder.calls.clear();
    // With the inventory closed, the use ends at the hotkey amounts and asks for no refresh of
    // item details.
    ui->inventoryIsOpen = false;
    GameData::useConsumableItem(GameData::addItem(crafted));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"effect:att=10x3", "hotkeyAmounts"}));

    // Specials.
    recorder.calls.clear();
    // Stays true for all four uses, as the fake's closeMenu only logs. The single closeMenu in the
    // result shows that only the tile choice needs the menu out of the way.
    ui->menuIsOpen = true;
    GameData::useConsumableItem(item(200));
    GameData::useConsumableItem(item(10035));
    GameData::useConsumableItem(item(10045));
    GameData::useConsumableItem(item(9010));
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"closeMenu", "chooseTile:Magic Pickaxe", "revealMap",
                                                        "useSpecial:Transmute"}));
}

TEST_F(GameDataTest, SpellsPayTheirMP) {
    GameData::inCave = true;
    GameData::hp = 100;
    Ref<Item> heal = item(10000);
    GameData::useSpell(heal);
    // 72 gained and 20 MP paid; the payment is the last request logged, after the healing.
    EXPECT_EQ(GameData::hp, 172);
    EXPECT_EQ(GameData::mp, 40);
    EXPECT_EQ(recorder.calls.back(), "bars:-,-20,-");

    // One short of the price of 20. The refusal has to come before the healing and the payment, so
    // both values stay.
    GameData::mp = 19;
    recorder.calls.clear();
    GameData::useSpell(heal);
    EXPECT_EQ(GameData::hp, 172);
    EXPECT_EQ(GameData::mp, 19);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"refusal:Not enough MP!"});

    // Attack spells: outside a battle refused; in one charged once until the hit.
    GameData::mp = 60;
    recorder.calls.clear();
    Ref<Item> fire = item(10005);
    GameData::useSpell(fire);
    EXPECT_EQ(GameData::mp, 60);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"refusal:Can't use that now!"});
    map->battle = true;
    GameData::useSpell(fire);
    // The first use leaves its name as the map's queued effect, so the second is ignored: 60 less
    // 8 is 52, where paying twice would give 44.
    GameData::useSpell(fire);
    EXPECT_EQ(GameData::mp, 52);
    EXPECT_EQ(recorder.count("attackSpell:Flamestrike"), 1);

    // Telekinesis waits for its tile; the revealer pays at once, even in town.
    GameData::useSpell(item(10040));
    EXPECT_EQ(GameData::mp, 52);
    GameData::inCave = false;
    GameData::useSpell(item(10035));
    // 52 less 15, paid although inCave is now false.
    EXPECT_EQ(GameData::mp, 37);
}

TEST_F(GameDataTest, EscapeWingsAskFirst) {
    GameData::inCave = true;
    Ref<Item> wings = GameData::addItem(item(0));
    // During a battle the wings are ignored without even a question.
    map->battle = true;
    GameData::useConsumableItem(wings);
    EXPECT_TRUE(recorder.calls.empty());
    map->battle = false;
    GameData::useConsumableItem(wings);
    // The first step only remembers the item and asks; the inventory still holds it until
    // confirmUseWings runs.
    EXPECT_EQ(GameData::wingsItemRef, wings);
    EXPECT_EQ(GameData::items.size(), 1u);
    ui->menuIsOpen = true;
    GameData::confirmUseWings();
    EXPECT_TRUE(GameData::items.empty());
    // The item is removed and the menu closed before useWings, which comes last. The question is
    // still first in the list, as the log was not cleared between the two steps.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"wingsQuestion", "hotkeyAmounts", "updateInventory",
                                                        "clearDetails", "closeMenu", "useWings"}));
}

TEST_F(GameDataTest, UpdateEverythingRefreshesEveryPanelInOrder) {
    GameData::updateEverything();
    // Each panel is asked once, and the bars come last with no change, so no gain or loss is
    // reported.
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"equipmentData", "equipmentStats", "updateInventory",
                                                        "hotkeySlots", "activeEffects", "lootStats", "updateFloor",
                                                        "updateGold", "startButtonText", "bars:-,-,-"}));
}

TEST_F(GameDataTest, EquipmentSoundsBySlot) {
    // Every sound decodes to a native sound made from bytes that name it.
    auto& fake = media::FakeMediaModule::get();
    // Gives each sound a plain object as its native handle; the calls it receives are what the
    // test reads back.
    fake.on("media_native_sound_from_data", [](const std::vector<runtime::Value>&) {
        return runtime::Value(runtime::make<runtime::DynamicObject>());
    });
    for (const char* name : {"equipWeapon", "unequipWeapon", "equipHead", "unequipHeadBodyHands", "equipRing",
                             "unequipRing", "equipBoots"})
        embed(std::string("assets/audio/oggs/") + name + ".ogg", std::string("ogg ") + name);
    auto played = [&fake] {
        std::vector<std::string> names;
        // The sound's name is recovered from the bytes handed to the decoder; substr(4) drops the
        // leading "ogg ". Calls whose first argument is not bytes are skipped.
        for (auto& call : fake.callsTo("media_native_sound_from_data"))
            if (auto* bytes = call.args[0].as<runtime::Bytes>()) names.push_back(bytes->toString().substr(4));
        return names;
    };
    Ref<Item> sword = GameData::addItem(item(1020));
    Ref<Item> helmet = GameData::addItem(item(3020));
    Ref<Item> ring = GameData::addItem(item(8000));
    GameData::equipItem(sword, 0);
    GameData::equipItem(helmet, 2);
    GameData::equipItem(ring, 9);
    GameData::equipItem(nullptr, 2);
    GameData::equipItem(nullptr, 9);
    // Nothing is worn in slot 5, so there is no sound for taking it off.
    GameData::equipItem(nullptr, 5);
    // A replacement plays only the put-on sound (decoded once, so not listed again); silent
    // equips play nothing.
    GameData::equipItem(GameData::addItem(item(1000)), 0);
    // The false silences it, which is why "unequipWeapon" is missing from the expected list
    // although a weapon comes off.
    GameData::equipItem(nullptr, 0, false);
    EXPECT_EQ(played(), (std::vector<std::string>{"equipWeapon", "equipHead", "equipRing", "unequipHeadBodyHands",
                                                  "unequipRing"}));
}

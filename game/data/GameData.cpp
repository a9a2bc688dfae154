/*
 * Keeps the hero, the inventory, the shop stock and the course of a run in static fields, and
 * changes them through methods that limit the numbers and tell DataUI what to redraw. Equipment
 * moves stats through one contribution table, so putting on and taking off mirror each other. A
 * run goes from startNewRun, which takes a snapshot, to useEscapeWings, which strips what may not
 * be carried out, or to youDied, which restores that snapshot. Loading fills the same fields from
 * a save object and ends with SaveRanges. Item lists are matched with their icon lists by index.
 */
#include "GameData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "Data.h"
#include "DataAchievements.h"
#include "DataMap.h"
#include "DataUI.h"
#include "MonsterData.h"
#include "SWITCH.h"
#include "SaveFields.h"
#include "SaveRanges.h"
#include "engine/EngG.h"
#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"

namespace game {

using runtime::Ref;
using runtime::String;
using runtime::Value;

namespace {

// Equipment slots. SLOT_SOUNDS has a row for each, and equippedItems is grown to this size before
// slots are indexed.
constexpr int NUM_SLOTS = 10;
// Sets the length of the slot summary lists and how many entries loadGameData looks for.
constexpr int NUM_SAVE_SLOTS = 4;
// Starting length of shopsUnlocked; a save with a longer list makes it grow.
constexpr int NUM_SHOP_BUTTONS = 13;

// The stat gem kinds.
constexpr int GEM_HP = 0, GEM_MP = 1, GEM_ATTACK = 2, GEM_DEFENSE = 3, GEM_MAGIC = 4;

// The GameData field each effective item field moves while the item is equipped.
struct Contribution {
    // A pointer to member, read from the item's effectiveData, while the target is the address of
    // a static field.
    int ItemData::*from;
    int* to;
};
// applyContribution and equipmentShare both walk this table, so a stat added here is put on, taken
// off and reported alike. Some pairs differ in name, such as dodge and dodgeChance. Maximum HP and
// MP are not in it, so equipment does not move them.
const Contribution CONTRIBUTIONS[] = {
    {&ItemData::attack, &GameData::attack},          {&ItemData::defense, &GameData::defense},
    {&ItemData::magic, &GameData::magic},            {&ItemData::attFire, &GameData::attFire},
    {&ItemData::attIce, &GameData::attIce},          {&ItemData::attEarth, &GameData::attEarth},
    {&ItemData::attWind, &GameData::attWind},        {&ItemData::attDark, &GameData::attDark},
    {&ItemData::attLight, &GameData::attLight},      {&ItemData::defFire, &GameData::defFire},
    {&ItemData::defIce, &GameData::defIce},          {&ItemData::defEarth, &GameData::defEarth},
    {&ItemData::defWind, &GameData::defWind},        {&ItemData::defDark, &GameData::defDark},
    {&ItemData::defLight, &GameData::defLight},      {&ItemData::dodge, &GameData::dodgeChance},
    {&ItemData::critChance, &GameData::critChance},  {&ItemData::dropChance, &GameData::dropBonus},
    {&ItemData::goldBonus, &GameData::goldMultiplier}, {&ItemData::expBonus, &GameData::expMultiplier},
    {&ItemData::hpRegen, &GameData::hpRegen},        {&ItemData::mpRegen, &GameData::mpRegen},
    {&ItemData::bleed, &GameData::bleed},            {&ItemData::lifeDrain, &GameData::lifeDrain},
    {&ItemData::kill, &GameData::killChance},
};

// Sounds of putting on and taking off, by slot.
struct SlotSounds {
    const char* on;
    const char* off;
};
// Indexed by slot number, so the rows must stay in slot order. Slots 7 to 9 are the three rings
// and share their sounds.
constexpr SlotSounds SLOT_SOUNDS[NUM_SLOTS] = {
    {"equipWeapon", "unequipWeapon"}, {"equipShield", "unequipShield"},
    {"equipHead", "unequipHeadBodyHands"}, {"equipBody", "unequipHeadBodyHands"},
    {"equipLegs", "unequipLegs"},     {"equipBoots", "unequipBoots"},
    {"equipHands", "unequipHeadBodyHands"}, {"equipRing", "unequipRing"},
    {"equipRing", "unequipRing"},     {"equipRing", "unequipRing"},
};

// Sums in 64 bits and keeps the 32-bit range.
int clampSum(long long a, long long b) {
    // 2147483647 + 1 stays 2147483647 instead of wrapping. Callers that subtract widen the number
    // before negating it, because the lowest int has no positive counterpart in 32 bits.
    return static_cast<int>(std::clamp<long long>(a + b, INT_MIN, INT_MAX));
}

// The lowest int becomes the highest one, where a plain minus would overflow.
int negated(int n) { return clampSum(0, -static_cast<long long>(n)); }

// The sign is 1 to put on and -1 to take off. The item and its effectiveData must exist, and
// effectiveData must hold the same numbers at both calls for the stats to come back to where they
// were.
void applyContribution(const Ref<Item>& item, int sign) {
    const ItemData& e = *item->effectiveData;
    for (const Contribution& c : CONTRIBUTIONS) *c.to = clampSum(*c.to, static_cast<long long>(sign) * (e.*c.from));
}

// Only grows the list, so worn items stay in their slots and the added slots are empty.
void ensureEquipmentSlots() {
    if (GameData::equippedItems.size() < NUM_SLOTS) GameData::equippedItems.resize(NUM_SLOTS);
}

// Gives the index of the first stack that equals the item by Item's own rule, not by identity, or
// -1. The list must not hold null entries.
int findStack(const GameData::ItemList& list, const Ref<Item>& item) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->equals(item)) return static_cast<int>(i);
    return -1;
}

// Steps 2 and 3 of removing units from an inventory or shop list; true when a stack was found.
void removeFromList(GameData::ItemList& list, GameData::IconList& icons, const Ref<Item>& item, int amount,
                    bool inventory, bool& needSorted) {
    // The item passed in may be a different object from the stack it matches, so the units come
    // off the stack found here.
    int i = findStack(list, item);
    if (i < 0) {
        // With no stack to take from, the caller's item is set to 0, so code that checks its
        // amount afterwards sees that nothing is left.
        item->amount = 0;
        return;
    }
    Ref<Item> stack = list[i];
    // The icon sits at the same index as its stack, and an icon list that is too short gives null.
    // Holding the reference here keeps the icon alive after it is erased from the list, until
    // destroy is called on it.
    Ref<InventoryIcon> icon = static_cast<std::size_t>(i) < icons.size() ? icons[i] : nullptr;
    // Taking 2 from a stack of 5 leaves 3 and returns with the stack in place. Taking 5 leaves 0
    // and falls through to the removal below, where a stack of a single unit goes directly.
    if (stack->amount > 1) {
        stack->amount = clampSum(stack->amount, -static_cast<long long>(amount));
        if (icon) icon->updateAmount();
        if (stack->amount > 0) {
            if (inventory) DataUI::get().updateHotkeyAmounts();
            return;
        }
    }
    // Also brings a negative remainder up to 0. The object can outlive its place in the list:
    // useConsumableItem reads the amount after the removal to see whether the item is used up.
    stack->amount = 0;
    list.erase(list.begin() + i);
    if (icon) {
        icons.erase(icons.begin() + i);
        icon->destroy(true);
    }
    if (inventory) DataUI::get().updateHotkeyAmounts();
    needSorted = true;
}

// Halves round upward.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// A restore's amount: spells scale with magic; table potions with potionEfficiency.
int restoreAmount(const Item& item, int restore) {
    // A spell's restore grows with the hero's magic before anything else is applied.
    int amount = item.data->spell ? GameData::calculateMagicPower(restore) : restore;
    // A restore of 25 with an efficiency of 1.5 gives 37.5, rounded to 38. Crafted potions are
    // left out because Enchantment's constructor already multiplies potion values by the
    // efficiency, which would otherwise count twice.
    if (item.data->type == ItemData::TYPE_CONSUMABLE && item.data->id != ItemData::CRAFTED_POTION_ID)
        amount = roundHalfUp(amount * GameData::potionEfficiency);
    return amount;
}

// Gives each save slot the values of an empty one, with level 1 where the others are 0 or false.
// loadGameData then overwrites just the slots that the save knows, so this has to run before it.
void fillSlotSummaries() {
    GameData::slotExists.assign(NUM_SAVE_SLOTS, false);
    GameData::slotHeroType.assign(NUM_SAVE_SLOTS, 0);
    GameData::slotDeepestFloor.assign(NUM_SAVE_SLOTS, 0);
    GameData::slotCurrentFloor.assign(NUM_SAVE_SLOTS, 0);
    GameData::slotLevel.assign(NUM_SAVE_SLOTS, 1);
    GameData::slotInCave.assign(NUM_SAVE_SLOTS, false);
    GameData::slotSuccessfulRuns.assign(NUM_SAVE_SLOTS, 0);
    GameData::slotNgpNum.assign(NUM_SAVE_SLOTS, 0);
    GameData::slotNgpAvailable.assign(NUM_SAVE_SLOTS, false);
    GameData::slotGameMode.assign(NUM_SAVE_SLOTS, 0);
}

// Each icon is destroyed before the list lets go of it; null entries are passed over.
void destroyIcons(GameData::IconList& icons) {
    for (const Ref<InventoryIcon>& icon : icons)
        if (icon) icon->destroy(true);
    icons.clear();
}

}  // namespace

// Needs ItemData::ALL_ITEMS to be filled already, since both the free shop and the artifact count
// are drawn from it.
void GameData::initializeStaticStuff() {
    runStartFloor = 0;
    freeShopItems.clear();
    freeShopIcons.clear();
    // The free shop, with 999 of every item, is filled just in builds not marked as a release.
    // Items and icons are pushed in pairs so that their indexes match.
    if (!Game::releaseVersion) {
        for (const Ref<ItemData>& d : ItemData::ALL_ITEMS) {
            auto item = runtime::make<Item>(d);
            item->amount = 999;
            freeShopItems.push_back(item);
            freeShopIcons.push_back(DataUI::get().createItemIcon(item, true));
        }
    }
    messageWins.assign(NUM_MESSAGE_WINS, false);
    numTotalMuseumArtifacts = 0;
    // Counts artifact definitions that have an equipment slot; a slot of -1 keeps a definition out
    // of the museum total.
    for (const Ref<ItemData>& d : ItemData::ALL_ITEMS)
        if (d->artifact && d->slot != -1) ++numTotalMuseumArtifacts;
    fillSlotSummaries();
}

// Resets the collections of a game. The part above the early return applies to both kinds of new
// game, the part below to a fresh one alone.
void GameData::initializeGameStuff(bool newGamePlus) {
    beforeRunSnapshot = runtime::make<DataSnapshot>();
    gameSwitches.assign(SWITCH::NUM_SWITCHES, false);
    gameMode = GAME_MODE_NORMAL;
    shopsUnlocked.assign(NUM_SHOP_BUTTONS, false);
    // The first shop is open from the start.
    shopsUnlocked[0] = true;
    activeEffects.clear();
    shopItems.clear();
    bestiaryMonsterIDs.clear();
    // New game plus stops here and so keeps the hotkeys, skill nodes, equipment, inventory and
    // museum.
    if (newGamePlus) return;
    hotkeySlotItems.clear();
    skillNodesUnlocked.clear();
    // Drops the worn items without taking their contributions off the stats. That works because
    // clearAllGameData has already put the stats back to their base values when it gets here on a
    // fresh game.
    equippedItems.assign(NUM_SLOTS, nullptr);
    items.clear();
    destroyIcons(itemIcons);
    destroyIcons(shopIcons);
    museumItems.clear();
}

// Sets the hero's base numbers unless keepStats is given. The element stats, experience and level
// are not touched here; clearAllGameData resets those itself.
void GameData::setupFirstPlay(bool skipFirstPlayFlag, bool keepStats) {
    // With the skip flag, firstPlay keeps the value it had instead of being cleared.
    if (!skipFirstPlayFlag) firstPlay = true;
    inCave = false;
    floorSaveExists = false;
    // New game plus leaves here, after the cave and floor flags are reset but before the stats
    // are.
    if (keepStats) return;
    maxMP = mp = BASE_MP;
    critMultiplier = BASE_CRIT_MULTIPLIER;
    potionEfficiency = BASE_POTION_EFFICIENCY;
    attack = BASE_ATTACK;
    defense = BASE_DEFENSE;
    magic = BASE_MAGIC;
    sellPercent = BASE_SELL_PERCENT;
    dodgeChance = BASE_DODGE_CHANCE;
    critChance = BASE_CRIT_CHANCE;
    maxHP = hp = BASE_HP;
    goldMultiplier = BASE_GOLD_MULTIPLIER;
    expMultiplier = BASE_EXP_MULTIPLIER;
    dropBonus = BASE_DROP_BONUS;
    hpRegen = BASE_HP_REGEN;
    mpRegen = BASE_MP_REGEN;
    bleed = BASE_BLEED;
    lifeDrain = BASE_LIFEDRAIN;
    killChance = BASE_KILL_CHANCE;
    skillPointsPerLevel = BASE_SKILL_POINTS_PER_LEVEL;
    gold = BASE_GOLD;
    nextLevelAt = START_NEXT_LEVEL_AT;
    potionDuration = BASE_POTION_DURATION;
    attackDelay = BASE_ATTACK_DELAY;
    hpGems = mpGems = attGems = defGems = magGems = 0;
    hpGemCost = mpGemCost = attGemCost = defGemCost = magGemCost = START_GEM_COST;
}

// An id outside the list reads as off, so a switch can be asked for before it has been set.
bool GameData::getSwitch(int id) {
    return id >= 0 && static_cast<std::size_t>(id) < gameSwitches.size() && gameSwitches[id];
}

// Answers true once for each id and marks it as shown in the same call, so a caller must show the
// message when it gets true. Id 12 in a list of 10 grows the list to 13 and gives true; the next
// call with 12 gives false. A negative id gives false and is not recorded.
bool GameData::firstTimeMessage(int id) {
    if (id < 0) return false;
    if (static_cast<std::size_t>(id) >= messageWins.size()) messageWins.resize(id + 1, false);
    if (messageWins[id]) return false;
    messageWins[id] = true;
    return true;
}

// Grows the list to id + 1 when needed, with the switches in between off. Negative ids are
// ignored.
void GameData::setSwitch(int id, bool on) {
    if (id < 0) return;
    if (static_cast<std::size_t>(id) >= gameSwitches.size()) gameSwitches.resize(id + 1, false);
    gameSwitches[id] = on;
}

// The limit is tested before adding, so the count cannot overflow, and a count above the limit is
// brought down to it.
void GameData::countUp(int& count) { count = count >= SaveRanges::MAX_COUNT ? SaveRanges::MAX_COUNT : count + 1; }

// Adds a share of value times magic to the value itself. With value 20 and magic 5 the product is
// 100, and the result is 20 + 100 * MAGIC_FACTOR with the fraction dropped. With magic 0 the value
// comes back unchanged.
int GameData::calculateMagicPower(int value) {
    // The product wraps as 32-bit integer arithmetic does.
    auto p = static_cast<int32_t>(static_cast<uint32_t>(value) * static_cast<uint32_t>(magic));
    double r = p * MAGIC_FACTOR + value;
    // The clamp comes before the cast, because converting a double outside the int range is
    // undefined.
    return static_cast<int>(std::clamp(std::trunc(r), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// Redraws the interface from the current fields after a large change. The three empty arguments at
// the end say that no HP, MP or experience was gained or lost.
void GameData::updateEverything() {
    DataUI& ui = DataUI::get();
    ui.updateEquipmentData();
    ui.updateEquipmentStats();
    ui.updateInventory();
    ui.initializeHotkeySlots();
    ui.updateActiveEffects();
    ui.updateLootStats();
    ui.updateFloor();
    ui.updateGold();
    ui.setStartButtonText();
    ui.updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
}

// Stops at maxHP, but the display is given the full gain: at 95 of 100 HP a gain of 10 sets 100
// and passes 10 on. Losses belong in loseHP, which holds the lower limit.
void GameData::gainHP(int n) {
    hp = std::min(clampSum(hp, n), maxHP);
    DataUI::get().updateHPMPExp(n, std::nullopt, std::nullopt);
}

// Takes a positive number and stops at 0: losing 8 with 5 HP left gives 0, while the display is
// told -8.
void GameData::loseHP(int n) {
    hp = std::max(clampSum(hp, -static_cast<long long>(n)), 0);
    DataUI::get().updateHPMPExp(negated(n), std::nullopt, std::nullopt);
}

// Works as gainHP does, limited by maxMP, and reports in the second argument.
void GameData::gainMP(int n) {
    mp = std::min(clampSum(mp, n), maxMP);
    DataUI::get().updateHPMPExp(std::nullopt, n, std::nullopt);
}

// The counterpart of loseHP for MP, again with the whole loss reported.
void GameData::loseMP(int n) {
    mp = std::max(clampSum(mp, -static_cast<long long>(n)), 0);
    DataUI::get().updateHPMPExp(std::nullopt, negated(n), std::nullopt);
}

// The number may be negative, since adjustGold passes its own through, hence the floor: 30 gold
// and -50 gives 0, and the animation still gets -50.
void GameData::gainGold(int n) {
    gold = std::max(clampSum(gold, n), 0);
    DataUI::get().updateGold();
    DataUI::get().showGoldAnim(n);
}

void GameData::adjustGold(int n) { gainGold(n); }

// Takes the loss as a positive number and turns its sign just for the animation.
void GameData::loseGold(int n) {
    gold = std::max(clampSum(gold, -static_cast<long long>(n)), 0);
    DataUI::get().updateGold();
    DataUI::get().showGoldAnim(negated(n));
}

// expThisRun keeps the whole gain, while exp is reduced again by a level-up. The level check comes
// last, so the gain is shown before exp drops and the level menu opens.
void GameData::gainExp(int n) {
    exp = clampSum(exp, n);
    expThisRun = clampSum(expThisRun, n);
    DataUI::get().showExpAnim(n);
    DataUI::get().updateHPMPExp(std::nullopt, std::nullopt, n);
    checkForLevelUp();
}

// Grants at most one level a call and leaves the rest in exp: with 130 of 100 needed, one level is
// gained and 30 stay. If the rest would be enough for another level, that takes another call.
void GameData::checkForLevelUp() {
    // The last level a save brings back is the last one play reaches.
    if (level >= SaveRanges::MAX_COUNT || exp < nextLevelAt) return;
    // Has to come before gainLevel, which replaces nextLevelAt with the higher cost of the
    // following level.
    exp -= nextLevelAt;
    gainLevel();
}

// Raises the level and sets up its rewards without touching exp, which checkForLevelUp has already
// paid.
void GameData::gainLevel() {
    countUp(level);
    DataUI::get().updateEquipmentData();
    // The sum is made in double so that it can be limited to the int range before the cast. If the
    // curve were 1.5, a cost of 100 would be followed by trunc(150) + 20 = 170.
    double next = std::trunc(nextLevelAt * EXP_CURVE) + 20;
    nextLevelAt = static_cast<int>(std::min(next, static_cast<double>(INT_MAX)));
    skillPoints = clampSum(skillPoints, skillPointsPerLevel);
    DataUI::get().showStatChooseMenu();
    // Takes the pause in the name of the level-up ring; nothing in this method gives it back.
    G::pauseGame.hold(Lock::Holder::LevelUpRing);
    DataAchievements::get().submitLevel();
}

// Applies one step of the chosen stat and floats its label over the map. A number that is none of
// the five kinds changes no stat.
void GameData::gainStatBonus(int type) {
    String label = "";
    switch (type) {
        case GEM_HP:
            maxHP = clampSum(maxHP, GEM_HP_STEP);
            // Current HP rises by the same step as the maximum, so the missing amount stays the
            // same and no limit check is needed.
            hp = clampSum(hp, GEM_HP_STEP);
            DataUI::get().updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
            // The step is spelled out in the text, so it has to be changed together with
            // GEM_HP_STEP; the MP label depends on GEM_MP_STEP in the same way.
            label = "MAX HP + 10";
            break;
        case GEM_MP:
            maxMP = clampSum(maxMP, GEM_MP_STEP);
            mp = clampSum(mp, GEM_MP_STEP);
            DataUI::get().updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
            label = "MAX MP + 2";
            break;
        case GEM_ATTACK: attack = clampSum(attack, 1); label = "ATTACK + 1"; break;
        case GEM_DEFENSE: defense = clampSum(defense, 1); label = "DEFENSE + 1"; break;
        case GEM_MAGIC: magic = clampSum(magic, 1); label = "MAGIC + 1"; break;
        default: break;
    }
    DataMap::get().floatStatLabel(label);
}

// Makes a new object on each call with just two named fields, the y given and an alpha of 0.
Ref<runtime::Object> GameData::floatUpFadeTarget(double y) {
    auto target = runtime::make<runtime::DynamicObject>();
    target->setField("y", Value(y));
    target->setField("alpha", Value(0));
    return target;
}

// Adds units to an equal stack or starts a new one, and returns the stack in the inventory, which
// need not be the object passed in. A null item gives null.
Ref<Item> GameData::addItem(const Ref<Item>& item, int amount, bool addToHotkeys, bool countArtifact) {
    if (!item) return nullptr;
    // The id is recorded once for each unit, so two units of one artifact add its id twice and
    // removeItem can strike them off singly. Definitions with id 0 are not recorded.
    if (countArtifact && item->artifact && item->data->id != 0 && amount > 0)
        artifactsThisRun.insert(artifactsThisRun.end(), amount, item->data->id);
    int i = findStack(items, item);
    if (i >= 0) {
        Ref<Item> stack = items[i];
        stack->amount = clampSum(stack->amount, amount);
        if (static_cast<std::size_t>(i) < itemIcons.size() && itemIcons[i]) itemIcons[i]->updateAmount();
        DataUI::get().updateHotkeyAmounts();
        return stack;
    }
    // The inventory gets its own copy, so setting the amount does not change the caller's item.
    Ref<Item> copy = item->clone();
    copy->amount = amount;
    items.push_back(copy);
    // The icon is made for the copy and pushed right after it, which keeps both lists matched by
    // index.
    itemIcons.push_back(DataUI::get().createItemIcon(copy, false));
    if (addToHotkeys) DataUI::get().putItemInFirstOpenSlot(copy);
    itemsNeedSorted = true;
    return copy;
}

// Strikes the units from the artifacts of this run when asked to, then takes them from the
// inventory.
void GameData::removeItem(const Ref<Item>& item, int amount, bool countArtifact) {
    if (!item) return;
    if (countArtifact && item->artifact && amount > 0) {
        for (int n = 0; n < amount; ++n) {
            auto it = std::find(artifactsThisRun.begin(), artifactsThisRun.end(), item->data->id);
            // The run may hold fewer records of this id than units being removed, for instance
            // when some were owned before it began.
            if (it == artifactsThisRun.end()) break;
            artifactsThisRun.erase(it);
        }
    }
    removeFromList(items, itemIcons, item, amount, true, itemsNeedSorted);
}

// Merges into an equal stack or adds a copy, like addItem, but turns away amounts below 1 and has
// no hotkeys or artifact records to keep.
void GameData::addShopItem(const Ref<Item>& item, int amount) {
    if (!item || amount < 1) return;
    int i = findStack(shopItems, item);
    if (i >= 0) {
        shopItems[i]->amount = clampSum(shopItems[i]->amount, amount);
        if (static_cast<std::size_t>(i) < shopIcons.size() && shopIcons[i]) shopIcons[i]->updateAmount();
        return;
    }
    Ref<Item> copy = item->clone();
    copy->amount = amount;
    shopItems.push_back(copy);
    shopIcons.push_back(DataUI::get().createItemIcon(copy, true));
    shopItemsNeedSorted = true;
}

// Shares removeFromList with the inventory; the false argument leaves out the hotkey update.
void GameData::removeShopItem(const Ref<Item>& item, int amount) {
    if (!item) return;
    removeFromList(shopItems, shopIcons, item, amount, false, shopItemsNeedSorted);
}

// Looks by item when one is given and by id otherwise. An item that is not held gives null without
// trying the id, and an id of -1 means no id.
Ref<Item> GameData::findHeldItem(const Ref<Item>& item, int id) {
    if (item) {
        int i = findStack(items, item);
        return i >= 0 ? items[i] : nullptr;
    }
    if (id == -1) return nullptr;
    for (const Ref<Item>& stack : items)
        if (stack->data->id == id) return stack;
    return nullptr;
}

// Negative when a comes first, 0 for the same definition id. Both items need their data.
int GameData::itemIDSort(const Ref<Item>& a, const Ref<Item>& b) { return a->data->id - b->data->id; }

int GameData::itemIconIDSort(const Ref<InventoryIcon>& a, const Ref<InventoryIcon>& b) {
    return itemIDSort(a->item, b->item);
}

// Sorts both lists by the same key. Because the sorts are stable, stacks that share an id, such as
// two different crafted potions, keep their order in each list, so an icon still has the index of
// its stack. An unstable sort could break that pairing.
void GameData::sortItems() {
    std::stable_sort(items.begin(), items.end(), [](auto& a, auto& b) { return itemIDSort(a, b) < 0; });
    std::stable_sort(itemIcons.begin(), itemIcons.end(), [](auto& a, auto& b) { return itemIconIDSort(a, b) < 0; });
    itemsNeedSorted = false;
}

// The same pairing of stable sorts for the shop stock and its icons.
void GameData::sortShopItems() {
    std::stable_sort(shopItems.begin(), shopItems.end(), [](auto& a, auto& b) { return itemIDSort(a, b) < 0; });
    std::stable_sort(shopIcons.begin(), shopIcons.end(), [](auto& a, auto& b) { return itemIconIDSort(a, b) < 0; });
    shopItemsNeedSorted = false;
}

// Replaces what a slot holds; a null item just empties it. The old item's contribution comes off
// before the new one goes on, so the stats reflect one item per slot.
void GameData::equipItem(const Ref<Item>& item, int slot, bool playSound, bool returnToInventory) {
    if (slot < 0 || slot >= NUM_SLOTS) return;
    ensureEquipmentSlots();
    if (Ref<Item> old = equippedItems[slot]) {
        applyContribution(old, -1);
        // Goes back without being counted as an artifact of this run, since moving it between slot
        // and inventory is not a find.
        if (returnToInventory) addItem(old, 1, false, false);
        // The sound of taking off is kept for a slot that stays empty; a swap plays just the sound
        // of putting on.
        if (playSound && !item) Audio::playSound(slotSound(slot, false));
    }
    if (item) {
        applyContribution(item, 1);
        // The worn unit leaves the inventory. If it was the last one its amount is now 0, so the
        // amount of a worn item is no count; addItem sets a new one when the item comes back.
        removeItem(item, 1, false);
        if (playSound) Audio::playSound(slotSound(slot, true));
    }
    equippedItems[slot] = item;
}

// Tells how much of a stat comes from worn equipment. The stat is named by its address, such as
// &GameData::attack, and an address that is not in the table gives 0. The 64-bit sum is not
// clamped.
long long GameData::equipmentShare(const int* stat) {
    long long sum = 0;
    for (const Contribution& c : CONTRIBUTIONS) {
        if (c.to != stat) continue;
        for (const Ref<Item>& item : equippedItems)
            if (item && item->effectiveData) sum += (*item->effectiveData).*c.from;
    }
    return sum;
}

// Gives null for a slot out of range, otherwise the name of a sound from the table.
const char* GameData::slotSound(int slot, bool putOn) {
    if (slot < 0 || slot >= NUM_SLOTS) return nullptr;
    return putOn ? SLOT_SOUNDS[slot].on : SLOT_SOUNDS[slot].off;
}

// Goes through equipItem, without sound, so that the contributions come off and the items land in
// the inventory. Artifacts stay on.
void GameData::unequipNonArtifacts() {
    ensureEquipmentSlots();
    for (int slot = 0; slot < NUM_SLOTS; ++slot)
        if (equippedItems[slot] && !equippedItems[slot]->artifact) equipItem(nullptr, slot, false, true);
}

// Uses an item from the inventory, a hotkey or a spell, the last with consume false. Wings and
// special items branch off early and return without removing a unit here; the rest restore HP or
// MP, start timed effects, and are then consumed. Null items, crafting materials and any use
// outside the cave are ignored.
void GameData::useConsumableItem(const Ref<Item>& item, bool consume) {
    if (!item || item->data->type == ItemData::TYPE_CRAFTING || !inCave) return;
    const ItemData& data = *item->data;
    DataUI& ui = DataUI::get();
    DataMap& map = DataMap::get();
    // Wings are not spent yet. The item is remembered for confirmUseWings, which removes it when
    // the player agrees; during a battle nothing happens.
    if (data.wings) {
        if (!map.inBattle()) {
            ui.openWingsConfirmation();
            wingsItemRef = item;
        }
        return;
    }
    // Choosing a tile is tested first, so an item with that flag goes there whatever its special
    // type. An open menu is closed so that the map can be reached.
    if (data.specialType != ItemData::SPECIAL_NONE) {
        if (data.chooseTileItem) {
            if (ui.menuOpen()) ui.closeMenu();
            map.startChooseTileMode(item);
        } else if (data.specialType == ItemData::SPECIAL_REVEALER) {
            map.revealMap();
        } else if (data.specialType == ItemData::SPECIAL_TRANSMUTATION) {
            ui.openUseSpecialWindow(item);
        }
        return;
    }
    bool used = false;
    // Read from effectiveData, not from the base definition.
    if (int restore = item->effectiveData->hpRestore; restore > 0) {
        int amount = restoreAmount(*item, restore);
        gainHP(amount);
        map.floatRestoreLabel("HP +" + std::to_string(amount), -25);
        map.playHealAnimation();
        used = true;
    }
    if (int restore = item->effectiveData->mpRestore; restore > 0) {
        int amount = restoreAmount(*item, restore);
        gainMP(amount);
        map.floatRestoreLabel("MP +" + std::to_string(amount), -15);
        used = true;
    }
    // Two enchantments of one type become one before effects are started: attack 3 and attack 4
    // give a single effect of 7. This changes the item's own list, so it holds for the units left
    // in the stack too.
    auto& list = item->enchantments;
    if (list.size() == 2 && list[0]->type == list[1]->type) {
        list[0]->value = clampSum(list[0]->value, list[1]->value);
        list.pop_back();
    }
    // Walks a copy of the list, so a change to the item's enchantments during addNewEffect cannot
    // upset the loop. HP and MP enchantments start no timed effect.
    for (const Ref<Enchantment>& e : std::vector<Ref<Enchantment>>(list))
        if (!(e->type == Enchantment::HP) && !(e->type == Enchantment::MP)) ui.addNewEffect(e, item->duration);
    // One sound at most: a restore takes precedence over the sound for effects.
    if (used) Audio::playSound("heal");
    else if (!list.empty()) Audio::playSound("potionEffect");
    // Comes after the effects, which still need the item's enchantments and duration.
    if (consume) removeItem(item);
    if (ui.inventoryOpen()) {
        // An amount below 1 means the stack has left the inventory, so its details are cleared
        // instead of refreshed.
        if (item->amount < 1) {
            ui.updateInventory();
            ui.clearItemDetails();
        } else {
            ui.refreshSelectedItem(item);
        }
    }
}

// Casts a spell and takes its cost once the cast has gone through. A refused spell costs nothing,
// and a cost equal to the MP left is allowed.
void GameData::useSpell(const Ref<Item>& item) {
    if (!item) return;
    const ItemData& data = *item->data;
    if (data.mpUse > mp) {
        DataMap::get().floatRefusal(notEnoughMPText);
        return;
    }
    // Subtracts directly instead of calling loseMP, because the test above has made sure of enough
    // MP: a cost of 10 with 10 left gives 0.
    auto pay = [&data] {
        mp -= data.mpUse;
        DataUI::get().updateHPMPExp(std::nullopt, -data.mpUse, std::nullopt);
    };
    // Spells other than attacks work like consumables but are not used up.
    if (!data.attackMagic) {
        useConsumableItem(item, false);
        // These two leave without paying here. For transmutation, useConsumableItem has at most
        // opened a window, so the spell has not yet done its work.
        if (data.specialType == ItemData::SPECIAL_TELEKINESIS || data.specialType == ItemData::SPECIAL_TRANSMUTATION)
            return;
        pay();
        return;
    }
    DataMap& map = DataMap::get();
    if (!map.inBattle()) {
        map.floatRefusal(cantUseText);
        return;
    }
    // The same spell is already in effect for this battle, so casting it again would spend MP for
    // nothing.
    if (map.battleMagicEffect() == data.name) return;
    map.useAttackSpell(item);
    pay();
}

// Expects wingsItemRef to be set by useConsumableItem. The unit is removed and the menu closed
// before the map carries out the escape.
void GameData::confirmUseWings() {
    removeItem(wingsItemRef);
    DataUI& ui = DataUI::get();
    ui.updateInventory();
    ui.clearItemDetails();
    if (ui.menuOpen()) ui.closeMenu();
    DataMap::get().useWings();
}

// Prepares the hero for entering the cave. The snapshot has to be the first step, so that youDied
// brings back the hero without the starting gear, refills and resets made below.
void GameData::startNewRun() {
    beforeRunSnapshot->takeSnapshot();
    ensureEquipmentSlots();
    // Weapon, body and legs, each in the slot of its table's definitions.
    for (const auto* table : {&ItemData::WEAPONS, &ItemData::BODIES, &ItemData::LEGS}) {
        // The first entry of each table serves as starting gear, put on just where the slot is
        // empty. An empty table is skipped because front would not be valid on it.
        if (table->empty()) continue;
        int slot = table->front()->slot;
        if (slot >= 0 && slot < NUM_SLOTS && !equippedItems[slot])
            equipItem(runtime::make<Item>(table->front()), slot, false, true);
    }
    DataUI& ui = DataUI::get();
    ui.updateEquipmentData();
    ui.updateEquipmentStats();
    currentFloor = runStartFloor;
    wingsFound = false;
    wingsSoldFloor = 0;
    setSwitch(SWITCH::WINGS_SOLD, false);
    mp = maxMP;
    hp = maxHP;
    // From here on the fields record where the run began, so its gains can be told from what the
    // hero already had.
    runStartLevel = level;
    shopsFoundThisRun = 0;
    expThisRun = 0;
    runStartGold = gold;
    artifactsThisRun.clear();
    floorSaveExists = true;
    // A secret room found in the last run does not keep this one's first floors from theirs.
    secretTheseFiveFloors = false;
    hpGemsThisRun = mpGemsThisRun = attGemsThisRun = defGemsThisRun = magGemsThisRun = 0;
    ui.updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
}

// Ends a run by escape: artifacts and spells are kept, other items are lost, and the hero is
// healed. Taking the gear off first matters, because it moves non-artifact equipment into the
// inventory, where the loop below removes it.
void GameData::useEscapeWings() {
    floorSaveExists = false;
    unequipNonArtifacts();
    // Runs from the back because removing a stack shifts those behind it, which have been visited
    // already. The decrement sits in the condition so that index 0 is handled and the unsigned
    // counter does not wrap inside the loop.
    for (std::size_t i = items.size(); i-- > 0;) {
        // Guards the index in case a removal has shortened the list by more than the loop expects.
        if (i >= items.size()) continue;
        Ref<Item> stack = items[i];
        // An ordinary potion goes, an artifact ring stays, and wings go even when they are an
        // artifact. Spells stay whatever else they are.
        if ((!stack->artifact || stack->data->wings) && !stack->data->spell) removeItem(stack, stack->amount);
    }
    // Must be read before the list is cleared below, since it tells whether the escape brought an
    // artifact out.
    if (!artifactsThisRun.empty()) {
        setSwitch(SWITCH::ESCAPED_WITH_ARTIFACT, true);
        DataAchievements::get().submitEscapedWithArtifact();
    }
    activeEffects.clear();
    artifactsThisRun.clear();
    hpGemsThisRun = mpGemsThisRun = attGemsThisRun = defGemsThisRun = magGemsThisRun = 0;
    hp = maxHP;
    mp = maxMP;
    // This step is tied to an escape; youDied does not set the switch.
    if (getSwitch(SWITCH::GIVE_BERRIES)) setSwitch(SWITCH::POTION_READY, true);
}

// Ends a run by defeat: the hero goes back to the snapshot that startNewRun took, so what was
// gained since is dropped where the snapshot covers it.
void GameData::youDied() {
    beforeRunSnapshot->restoreToGamedata();
    // A snapshot read from a save holds the hero as the save had it: the same ranges apply.
    SaveRanges::hero();
    // Taken after the restore, so level and gold are those of the restored hero and not of the one
    // who fell.
    runStartLevel = level;
    shopsFoundThisRun = 0;
    expThisRun = 0;
    runStartGold = gold;
    currentFloor = 0;
    wingsSoldFloor = 0;
    floorSaveExists = false;
    inCave = false;
    activeEffects.clear();
    DataUI::get().updateActiveEffects();
    artifactsThisRun.clear();
    // Saved last, so that the file holds the state after the defeat and reloading does not return
    // to the run.
    Data::saveAllData(false);
}

// Starts a slot over, either fresh or as new game plus, which keeps stats, level, inventory and
// equipment. The stats are reset before initializeGameStuff drops the worn items, so no
// contribution is left behind on a fresh game.
void GameData::clearAllGameData(bool newGamePlus) {
    setupFirstPlay(true, newGamePlus);
    initializeGameStuff(newGamePlus);
    wingsFound = false;
    currentFloor = 0;
    wingsSoldFloor = 0;
    runStartFloor = 1;
    if (!newGamePlus) {
        // setupFirstPlay does not cover the element stats, so they are cleared here; otherwise
        // contributions from the dropped equipment would remain.
        for (int* v : {&defFire, &defEarth, &defWind, &defIce, &defDark, &defLight, &attFire, &attEarth, &attWind,
                       &attIce, &attDark, &attLight})
            *v = 0;
        exp = 0;
        level = 1;
        skillPoints = 0;
        runStartGold = 0;
        runStartLevel = 1;
    }
    successfulRuns = 0;
    storyProgress = 0;
    deepestFloor = 0;
    expThisRun = 0;
    shopsFoundThisRun = 0;
    updateEverything();
    DataUI::get().setStartButtonText();
    // Kept to tell whether the number really changes. At the limit countUp leaves it alone, and a
    // fresh game after a fresh game goes from 0 to 0; in both cases the monsters stay as they are.
    int before = newGamePlusNum;
    if (newGamePlus) {
        countUp(newGamePlusNum);
        DataUI::get().updateNGPlusText();
    } else {
        newGamePlusNum = 0;
    }
    if (newGamePlusNum != before) {
        // The monsters are made anew before being adjusted, so an earlier adjustment is not built
        // upon.
        MonsterData::createMonsters();
        MonsterData::adjustForNewGamePlus();
    }
}

// Changes the mode from within the game: flag and engine first, then the interface is created
// again under the new mode.
void GameData::goFullscreen() {
    fullscreen = true;
    engine::EngG::set_fullscreen(true);
    Game::createUI();
}

void GameData::goWindowed() {
    fullscreen = false;
    engine::EngG::set_fullscreen(false);
    Game::createUI();
}

// For a change that has already happened to the window: it records the mode without asking the
// engine to switch. True means the mode differed, and the interface is not rebuilt here.
bool GameData::followScreen(bool fullScreen) {
    if (fullscreen == fullScreen) return false;
    fullscreen = fullScreen;
    engine::EngG::fullscreen = fullScreen;
    // Kept at once: the window may be closed before anything else is saved.
    Data::saveSettings();
    return true;
}

namespace {

// Reads a scalar by the save format's rules: absent or none is 0, 0.0 or false; a stored
// number read as an integer is cut toward zero.
void readField(const Value& obj, const SaveFields::Field& f) {
    Value v = obj.field(f.name);
    // The type of the target pointer picks the conversion, so a field in the SaveFields tables
    // needs nothing more than its name and address.
    std::visit(
        [&v](auto* target) {
            using T = std::remove_reference_t<decltype(*target)>;
            // For flags, an object or a string counts as true whatever it contains; other values
            // go by toBool.
            if constexpr (std::is_same_v<T, int>) *target = v.toInt();
            else if constexpr (std::is_same_v<T, double>) *target = v.toFloat();
            else *target = v.isObject() || v.isString() || v.toBool();
        },
        f.target);
}

// Callers test the result for null, which covers a list that is absent or of another kind.
runtime::Array* listOf(const Value& v) { return v.as<runtime::Array>(); }

// Records that give no item stay in the result as null, so positions are kept. Equipment and
// hotkeys need that, as the index is the slot; the other callers skip the nulls.
GameData::ItemList readItems(const Value& v) {
    GameData::ItemList out;
    if (auto* a = listOf(v))
        for (const Value& e : a->items) out.push_back(GameData::createItemFromSaveItem(e));
    return out;
}

}  // namespace

// Loads what is shared by the save slots: volumes, settings and the slot summaries.
void GameData::loadGameData(const Value& obj) {
    Audio::set_globalMusicVolume(obj.field("musicVolume").toFloat());
    Audio::globalSoundVolume = obj.field("sfxVolume").toFloat();
    for (const SaveFields::Field& f : SaveFields::settingsFlags()) readField(obj, f);
    // Read apart from the other flags because an absent entry means true here, where readField
    // would give false.
    Value fps = obj.field("fps60");
    fps60 = fps.isNull() ? true : fps.toBool();
    auto* exists = listOf(obj.field("slotExists"));
    for (int i = 0; i < NUM_SAVE_SLOTS; ++i) {
        // A slot with no entry keeps the defaults that fillSlotSummaries gave it.
        if (!exists || exists->at(i).isNull()) continue;
        for (const SaveFields::Summary& s : SaveFields::summaries()) {
            std::visit(
                [&](auto* list) {
                    using T = typename std::decay_t<decltype(*list)>::value_type;
                    // Each summary is its own list in the save, indexed by slot. If the list is
                    // missing, the empty value turns into 0 or false.
                    auto* stored = listOf(obj.field(s.name));
                    Value v = stored ? stored->at(i) : Value();
                    if (list->size() <= static_cast<std::size_t>(i)) list->resize(i + 1);
                    if constexpr (std::is_same_v<T, bool>) (*list)[i] = v.toBool();
                    else (*list)[i] = v.toInt();
                },
                s.list);
        }
    }
    // Last, so that it works on the settings just read.
    SaveRanges::settings();
}

// Loads one slot into the static fields. Items, item icons and shop icons are added to what is
// there, so the caller must start from emptied lists. An object without "exists" changes nothing.
void GameData::loadSlotData(const Value& obj) {
    if (!obj.isObject() || obj.field("exists").isNull()) return;
    for (const SaveFields::Field& f : SaveFields::slotScalars()) readField(obj, f);
    for (const SaveFields::Field& f : SaveFields::slotTail()) readField(obj, f);
    // An absent number reads as 0, which is turned into 999 so that it does not pass for a record
    // of no runs.
    if (runsToBeatTheGame == 0) runsToBeatTheGame = 999;
    DataUI& ui = DataUI::get();
    for (const Ref<Item>& item : readItems(obj.field("items"))) {
        // A dropped record is skipped for both lists, which keeps items and icons matched.
        if (!item) continue;
        items.push_back(item);
        itemIcons.push_back(ui.createItemIcon(item, false));
    }
    museumItems.clear();
    for (const Ref<Item>& item : readItems(obj.field("museumItems")))
        if (item) museumItems.push_back(item);
    shopItems.clear();
    for (const Ref<Item>& item : readItems(obj.field("shopItems"))) {
        if (!item) continue;
        shopItems.push_back(item);
        shopIcons.push_back(ui.createItemIcon(item, true));
    }
    ItemList equipped = readItems(obj.field("equippedItems"));
    ensureEquipmentSlots();
    // Written directly into the slots. equipItem would add the contributions to the stats and take
    // units from the inventory just loaded.
    for (std::size_t i = 0; i < equipped.size() && i < equippedItems.size(); ++i) equippedItems[i] = equipped[i];
    ItemList hotkeys = readItems(obj.field("hotkeyItems"));
    if (hotkeySlotItems.size() < hotkeys.size()) hotkeySlotItems.resize(hotkeys.size());
    for (std::size_t i = 0; i < hotkeys.size(); ++i) hotkeySlotItems[i] = hotkeys[i];
    if (auto* nodes = listOf(obj.field("skillNodesUnlocked"))) {
        skillNodesUnlocked.clear();
        for (const Value& v : nodes->items)
            if (v.isString()) skillNodesUnlocked.push_back(v.toStringValue());
    }
    // Whether a floor can be resumed follows from the presence of its tiles in the save.
    floorSaveExists = !obj.field("floorTiles").isNull();
    // The stored values are final, so the enchantments are built without the potion flag and are
    // not scaled again. Without a list, the current effects stay.
    if (auto* effects = listOf(obj.field("activeEffects"))) {
        activeEffects.resize(effects->items.size());
        for (std::size_t i = 0; i < effects->items.size(); ++i) {
            const Value& e = effects->items[i];
            activeEffects[i] = runtime::make<ActiveEffect>(
                runtime::make<Enchantment>(e.field("type").toStringValue(), e.field("value").toInt()),
                e.field("duration").toInt());
        }
    }
    if (auto* shops = listOf(obj.field("shopsUnlocked"))) {
        // The list only grows, so a save that knows fewer shops leaves the others as they were.
        if (shopsUnlocked.size() < shops->items.size()) shopsUnlocked.resize(shops->items.size());
        for (std::size_t i = 0; i < shops->items.size(); ++i) shopsUnlocked[i] = shops->items[i].toBool();
    }
    Value snapshot = obj.field("snapshotData");
    if (!snapshot.isNull()) {
        // The snapshot comes from the save so that a defeat after reloading still goes back to the
        // start of the run.
        if (!beforeRunSnapshot) beforeRunSnapshot = runtime::make<DataSnapshot>();
        beforeRunSnapshot->loadSavedSnapshot(snapshot);
    }
    if (auto* switches = listOf(obj.field("gameSwitches")))
        for (std::size_t i = 0; i < switches->items.size(); ++i)
            setSwitch(static_cast<int>(i), switches->items[i].toBool());
    // Clears first, so a missing list leaves the field empty and not with the entries of another
    // slot.
    auto intList = [&obj](const char* key, Array<int>& out) {
        out.clear();
        if (auto* a = listOf(obj.field(key)))
            for (const Value& v : a->items) out.push_back(v.toInt());
    };
    intList("artifactsThisRun", artifactsThisRun);
    intList("bestiaryMonsterIDs", bestiaryMonsterIDs);
    messageWins.clear();
    if (auto* wins = listOf(obj.field("messageWins")))
        for (const Value& v : wins->items) messageWins.push_back(v.toBool());
    // Runs after the whole slot has been read, so the ranges apply to the final numbers.
    SaveRanges::slot(obj);
}

// Rebuilds one item from its record, or gives null when the record is no object or names no known
// definition.
Ref<Item> GameData::createItemFromSaveItem(const Value& record) {
    if (!record.isObject()) return nullptr;
    Value id = record.field("id");
    Ref<Item> item;
    // Crafted potions have no shared definition to look up, so each gets ItemData of its own,
    // filled from the record's picture, value and duration.
    if (id.isNumber() && id.toFloat() == ItemData::CRAFTED_POTION_ID) {
        auto data = runtime::make<ItemData>(ItemData::TYPE_CONSUMABLE, -1, "Crafted Potion");
        item = runtime::make<Item>(data);
        data->id = ItemData::CRAFTED_POTION_ID;
        item->duration = record.field("duration").toInt();
        data->picID = record.field("picID").toInt();
        data->value = record.field("value").toInt();
        item->secondaryPicID = record.field("secondaryPicID").toInt();
    } else {
        Ref<ItemData> data = ItemData::findDataWithID(id.toInt());
        // A record naming no definition gives no item rather than an item without one.
        if (!data) return nullptr;
        item = runtime::make<Item>(data, false);
    }
    item->amount = record.field("amount").toInt();
    item->artifact = record.field("artifact").toBool();
    // Again without the potion flag, since the stored values were scaled when the potion or
    // equipment was made.
    if (auto* list = record.field("enchantments").as<runtime::Array>()) {
        for (const Value& e : list->items)
            item->enchantments.push_back(
                runtime::make<Enchantment>(e.field("type").toStringValue(), e.field("value").toInt()));
    }
    // The ranges come before createEffectiveData, so that the effective numbers are worked out
    // from values already limited.
    SaveRanges::item(*item);
    item->createEffectiveData(true);
    return item;
}

}  // namespace game

using game::GameData;

// The names are given as text, so renaming a field or method in C++ does not change them. The item
// lists, active effects and switches are not among the registered fields.
RUNTIME_DEFINE_CLASS(GameData, "GameData", runtime::Object, (auto& b) {
    b.template staticField<&GameData::floorSaveExists>("floorSaveExists")
        .template staticField<&GameData::inCave>("inCave")
        .template staticField<&GameData::wingsFound>("wingsFound")
        .template staticField<&GameData::currentFloor>("currentFloor")
        .template staticField<&GameData::runStartFloor>("runStartFloor")
        .template staticField<&GameData::runStartGold>("runStartGold")
        .template staticField<&GameData::runStartLevel>("runStartLevel")
        .template staticField<&GameData::expThisRun>("expThisRun")
        .template staticField<&GameData::shopsFoundThisRun>("shopsFoundThisRun")
        .template staticField<&GameData::wingsSoldFloor>("wingsSoldFloor")
        .template staticField<&GameData::secretTheseFiveFloors>("secretTheseFiveFloors")
        .template staticField<&GameData::hpGemsThisRun>("hpGemsThisRun")
        .template staticField<&GameData::mpGemsThisRun>("mpGemsThisRun")
        .template staticField<&GameData::attGemsThisRun>("attGemsThisRun")
        .template staticField<&GameData::defGemsThisRun>("defGemsThisRun")
        .template staticField<&GameData::magGemsThisRun>("magGemsThisRun")
        .template staticField<&GameData::wingsItemRef>("wingsItemRef")
        .template staticField<&GameData::maxHP>("maxHP")
        .template staticField<&GameData::maxMP>("maxMP")
        .template staticField<&GameData::hp>("hp")
        .template staticField<&GameData::mp>("mp")
        .template staticField<&GameData::attack>("attack")
        .template staticField<&GameData::defense>("defense")
        .template staticField<&GameData::magic>("magic")
        .template staticField<&GameData::defFire>("defFire")
        .template staticField<&GameData::defEarth>("defEarth")
        .template staticField<&GameData::defWind>("defWind")
        .template staticField<&GameData::defIce>("defIce")
        .template staticField<&GameData::defDark>("defDark")
        .template staticField<&GameData::defLight>("defLight")
        .template staticField<&GameData::attFire>("attFire")
        .template staticField<&GameData::attEarth>("attEarth")
        .template staticField<&GameData::attWind>("attWind")
        .template staticField<&GameData::attIce>("attIce")
        .template staticField<&GameData::attDark>("attDark")
        .template staticField<&GameData::attLight>("attLight")
        .template staticField<&GameData::attackDelay>("attackDelay")
        .template staticField<&GameData::dodgeChance>("dodgeChance")
        .template staticField<&GameData::critChance>("critChance")
        .template staticField<&GameData::critMultiplier>("critMultiplier")
        .template staticField<&GameData::dropBonus>("dropBonus")
        .template staticField<&GameData::goldMultiplier>("goldMultiplier")
        .template staticField<&GameData::expMultiplier>("expMultiplier")
        .template staticField<&GameData::hpRegen>("hpRegen")
        .template staticField<&GameData::mpRegen>("mpRegen")
        .template staticField<&GameData::bleed>("bleed")
        .template staticField<&GameData::lifeDrain>("lifeDrain")
        .template staticField<&GameData::killChance>("killChance")
        .template staticField<&GameData::potionDuration>("potionDuration")
        .template staticField<&GameData::potionEfficiency>("potionEfficiency")
        .template staticField<&GameData::gold>("gold")
        .template staticField<&GameData::sellPercent>("sellPercent")
        .template staticField<&GameData::exp>("exp")
        .template staticField<&GameData::level>("level")
        .template staticField<&GameData::nextLevelAt>("nextLevelAt")
        .template staticField<&GameData::EXP_CURVE>("EXP_CURVE")
        .template staticField<&GameData::skillPoints>("skillPoints")
        .template staticField<&GameData::skillPointsPerLevel>("skillPointsPerLevel")
        .template staticField<&GameData::successfulRuns>("successfulRuns")
        .template staticField<&GameData::storyProgress>("storyProgress")
        .template staticField<&GameData::deepestFloor>("deepestFloor")
        .template staticField<&GameData::potionsCrafted>("potionsCrafted")
        .template staticField<&GameData::itemsEnchanted>("itemsEnchanted")
        .template staticField<&GameData::secretRoomsFound>("secretRoomsFound")
        .template staticField<&GameData::runsToBeatTheGame>("runsToBeatTheGame")
        .template staticField<&GameData::numTotalMuseumArtifacts>("numTotalMuseumArtifacts")
        .template staticField<&GameData::newGamePlusNum>("newGamePlusNum")
        .template staticField<&GameData::gameMode>("gameMode")
        .template staticField<&GameData::heroType>("heroType")
        .template staticField<&GameData::hpGems>("hpGems")
        .template staticField<&GameData::mpGems>("mpGems")
        .template staticField<&GameData::attGems>("attGems")
        .template staticField<&GameData::defGems>("defGems")
        .template staticField<&GameData::magGems>("magGems")
        .template staticField<&GameData::hpGemCost>("hpGemCost")
        .template staticField<&GameData::mpGemCost>("mpGemCost")
        .template staticField<&GameData::attGemCost>("attGemCost")
        .template staticField<&GameData::defGemCost>("defGemCost")
        .template staticField<&GameData::magGemCost>("magGemCost")
        .template staticField<&GameData::itemsNeedSorted>("itemsNeedSorted")
        .template staticField<&GameData::shopItemsNeedSorted>("shopItemsNeedSorted")
        .template staticField<&GameData::slowSpeed>("slowSpeed")
        .template staticField<&GameData::stairsConfirm>("stairsConfirm")
        .template staticField<&GameData::azerty>("azerty")
        .template staticField<&GameData::fps60>("fps60")
        .template staticField<&GameData::fullscreen>("fullscreen")
        .template staticField<&GameData::guiSizeLarge>("guiSizeLarge")
        .template staticField<&GameData::uiColor>("uiColor")
        .template staticField<&GameData::firstPlay>("firstPlay")
        .template staticField<&GameData::currentSlot>("currentSlot")
        .template staticMethod<&GameData::initializeStaticStuff>("initializeStaticStuff")
        .template staticMethod<&GameData::initializeGameStuff>("initializeGameStuff")
        .template staticMethod<&GameData::setupFirstPlay>("setupFirstPlay")
        .template staticMethod<&GameData::calculateMagicPower>("calculateMagicPower")
        .template staticMethod<&GameData::updateEverything>("updateEverything")
        .template staticMethod<&GameData::gainHP>("gainHP")
        .template staticMethod<&GameData::loseHP>("loseHP")
        .template staticMethod<&GameData::gainMP>("gainMP")
        .template staticMethod<&GameData::loseMP>("loseMP")
        .template staticMethod<&GameData::gainGold>("gainGold")
        .template staticMethod<&GameData::adjustGold>("adjustGold")
        .template staticMethod<&GameData::loseGold>("loseGold")
        .template staticMethod<&GameData::gainExp>("gainExp")
        .template staticMethod<&GameData::checkForLevelUp>("checkForLevelUp")
        .template staticMethod<&GameData::gainLevel>("gainLevel")
        .template staticMethod<&GameData::gainStatBonus>("gainStatBonus")
        .template staticMethod<&GameData::floatUpFadeTarget>("floatUpFadeTarget")
        .template staticMethod<&GameData::sortItems>("sortItems")
        .template staticMethod<&GameData::sortShopItems>("sortShopItems")
        .template staticMethod<&GameData::unequipNonArtifacts>("unequipNonArtifacts")
        .template staticMethod<&GameData::useSpell>("useSpell")
        .template staticMethod<&GameData::confirmUseWings>("confirmUseWings")
        .template staticMethod<&GameData::startNewRun>("startNewRun")
        .template staticMethod<&GameData::useEscapeWings>("useEscapeWings")
        .template staticMethod<&GameData::youDied>("youDied")
        .template staticMethod<&GameData::clearAllGameData>("clearAllGameData")
        .template staticMethod<&GameData::goFullscreen>("goFullscreen")
        .template staticMethod<&GameData::followScreen>("followScreen")
        .template staticMethod<&GameData::goWindowed>("goWindowed")
        .template staticMethod<&GameData::loadGameData>("loadGameData")
        .template staticMethod<&GameData::loadSlotData>("loadSlotData")
        .template staticMethod<&GameData::createItemFromSaveItem>("createItemFromSaveItem");
})

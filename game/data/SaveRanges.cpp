#include "SaveRanges.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "DataFloor.h"
#include "GameData.h"
#include "ItemData.h"
#include "SWITCH.h"
#include "SkillCredit.h"
#include "game/core/Audio.h"
#include "platform/runtime/Object.h"

namespace game {

namespace {

void bound(int& v, int lo, int hi = INT_MAX) { v = std::clamp(v, lo, hi); }

// A number that is not finite takes its fallback; a finite one is clamped.
void bound(double& v, double fallback, double lo, double hi) { v = std::isfinite(v) ? std::clamp(v, lo, hi) : fallback; }

void boundEach(std::vector<int>& list, int lo, int hi = INT_MAX) {
    for (int& v : list) bound(v, lo, hi);
}

int toInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// A total worked out again from the first-play base, the equipment's share and the unlocked
// nodes; with gems, also the gems of its kind and what the level-ups' choices may have added.
struct Summed {
    int* stat;
    int base;
    const int* gems = nullptr;
};

const Summed SUMMED[] = {
    {&GameData::attack, GameData::BASE_ATTACK, &GameData::attGems},
    {&GameData::defense, GameData::BASE_DEFENSE, &GameData::defGems},
    {&GameData::magic, GameData::BASE_MAGIC, &GameData::magGems},
    {&GameData::attFire, 0},
    {&GameData::attIce, 0},
    {&GameData::attEarth, 0},
    {&GameData::attWind, 0},
    {&GameData::attDark, 0},
    {&GameData::attLight, 0},
    {&GameData::defFire, 0},
    {&GameData::defIce, 0},
    {&GameData::defEarth, 0},
    {&GameData::defWind, 0},
    {&GameData::defDark, 0},
    {&GameData::defLight, 0},
    {&GameData::dodgeChance, GameData::BASE_DODGE_CHANCE},
    {&GameData::critChance, GameData::BASE_CRIT_CHANCE},
    {&GameData::killChance, GameData::BASE_KILL_CHANCE},
    {&GameData::dropBonus, GameData::BASE_DROP_BONUS},
    {&GameData::goldMultiplier, GameData::BASE_GOLD_MULTIPLIER},
    {&GameData::expMultiplier, GameData::BASE_EXP_MULTIPLIER},
    {&GameData::hpRegen, GameData::BASE_HP_REGEN},
    {&GameData::mpRegen, GameData::BASE_MP_REGEN},
    {&GameData::bleed, GameData::BASE_BLEED},
    {&GameData::lifeDrain, GameData::BASE_LIFEDRAIN},
};

// A maximum (maxHP, maxMP) holds its base, a step for every gem of its kind and what the unlocked
// nodes add, and at most a step more for every level-up's choice.
void boundMaximum(int& maximum, int base, int step, int gems) {
    const long long lowest = base + static_cast<long long>(step) * gems + SkillCredit::unlocked(&maximum);
    const long long highest = lowest + static_cast<long long>(step) * (GameData::level - 1);
    bound(maximum, toInt(lowest), toInt(highest));
}

// Equipment places 0 to 6 take the definitions naming them; the three accessory places 7 to 9
// take the accessories, whose definitions all name place 7.
constexpr int NUM_EQUIPMENT_SLOTS = 10;
constexpr int FIRST_ACCESSORY_SLOT = 7;

// A list of stacks and its parallel icons: a stack of less than one unit is none the game keeps.
void keepWholeStacks(GameData::ItemList& items, GameData::IconList& icons) {
    for (std::size_t i = items.size(); i-- > 0;) {
        if (items[i] && items[i]->amount >= 1) continue;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < icons.size()) {
            if (icons[i]) icons[i]->destroy(true);
            icons.erase(icons.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Per enchantment kind the most one enchantment holds, and per definition how many enchantments
// a new item of it starts with; worked out again when the item tables are read anew.
struct EnchantmentLimits {
    std::vector<const ItemData*> tables;
    std::map<std::string, int> most;
    std::map<const ItemData*, std::size_t> count;
};

const EnchantmentLimits& limits() {
    static EnchantmentLimits made;
    std::vector<const ItemData*> tables;
    for (const runtime::Ref<ItemData>& d : ItemData::ALL_ITEMS) tables.push_back(d.get());
    if (tables == made.tables && !tables.empty()) return made;
    made = EnchantmentLimits{tables, {}, {}};
    const double efficiency = SkillCredit::potionEfficiency(SkillCredit::mostPotionPercent());
    for (const runtime::Ref<ItemData>& d : ItemData::ALL_ITEMS) {
        if (!d) continue;
        auto fresh = runtime::make<Item>(d);
        made.count[d.get()] = fresh->enchantments.size();
        for (const runtime::Ref<Enchantment>& e : fresh->enchantments) {
            int& most = made.most[e->type.str()];
            most = std::max(most, e->value);
        }
        for (std::size_t i = 0; i < d->craftProps.size() && i < d->craftPropPowers.size(); ++i) {
            const Enchantment::TypeInfo* t = Enchantment::typeInfo(d->craftProps[i]);
            if (!t) continue;
            const double crafted = std::ceil(d->craftPropPowers[i] * t->potionFactor * efficiency);
            int& most = made.most[t->key];
            most = std::max(most, toInt(2 * static_cast<long long>(std::clamp(crafted, 0.0, 1e15))));
        }
    }
    return made;
}

// The potion pictures crafting gives, the first and the last.
std::pair<int, int> potionPictures() {
    int lo = INT_MAX, hi = INT_MIN;
    for (const Enchantment::TypeInfo& t : Enchantment::types()) {
        lo = std::min(lo, t.potionPicID);
        hi = std::max(hi, t.potionPicID);
    }
    return {lo, hi};
}

// The running potion effects: one of a kind, of the kinds an effect raises, each as strong as a
// potion makes it and lasting at least a battle.
void boundEffects() {
    std::set<std::string> kinds;
    std::erase_if(GameData::activeEffects, [&kinds](const runtime::Ref<ActiveEffect>& e) {
        if (!e || !e->enchantment || e->duration < 1) return true;
        const runtime::String& type = e->enchantment->type;
        const int most = SaveRanges::mostEnchantment(type);
        if (!ActiveEffect::sumFor(type) || most < 1 || !kinds.insert(type.str()).second) return true;
        bound(e->enchantment->value, 1, most);
        return false;
    });
}

}  // namespace

void SaveRanges::settings() {
    bound(Audio::globalMusicVolume, 1.0, 0.0, 1.0);
    bound(Audio::globalSoundVolume, 1.0, 0.0, 1.0);
    boundEach(GameData::slotHeroType, 0, NUM_HERO_TYPES - 1);
    boundEach(GameData::slotDeepestFloor, 0, LAST_FLOOR);
    boundEach(GameData::slotCurrentFloor, 0, LAST_FLOOR);
    boundEach(GameData::slotLevel, 1, MAX_COUNT);
    boundEach(GameData::slotSuccessfulRuns, 0, MAX_COUNT);
    boundEach(GameData::slotNgpNum, 0, MAX_COUNT);
    boundEach(GameData::slotGameMode, 0, LAST_GAME_MODE);
}

void SaveRanges::hero() {
    using G = GameData;
    bound(G::level, 1, MAX_COUNT);
    bound(G::runStartLevel, 1, G::level);
    for (int* count : {&G::newGamePlusNum, &G::hpGems, &G::mpGems, &G::attGems, &G::defGems, &G::magGems,
                       &G::hpGemsThisRun, &G::mpGemsThisRun, &G::attGemsThisRun, &G::defGemsThisRun,
                       &G::magGemsThisRun, &G::successfulRuns, &G::storyProgress, &G::shopsFoundThisRun,
                       &G::potionsCrafted, &G::itemsEnchanted, &G::secretRoomsFound})
        bound(*count, 0, MAX_COUNT);
    // Amounts the game adds to with saturation.
    for (int* amount : {&G::gold, &G::exp, &G::skillPoints, &G::runStartGold, &G::runsToBeatTheGame}) bound(*amount, 0);
    bound(G::nextLevelAt, G::START_NEXT_LEVEL_AT);
    bound(G::deepestFloor, 0, LAST_FLOOR);
    if (G::gameSwitches.size() > static_cast<std::size_t>(SWITCH::NUM_SWITCHES)) G::gameSwitches.resize(SWITCH::NUM_SWITCHES);

    // Skill nodes are named by text, each once.
    std::set<std::string> seen;
    std::erase_if(G::skillNodesUnlocked, [&seen](const runtime::String& id) {
        return id.isNull() || id.str().empty() || !seen.insert(id.str()).second;
    });
    // Each equipment place holds nothing or an item made for it.
    G::equippedItems.resize(NUM_EQUIPMENT_SLOTS);
    for (int slot = 0; slot < NUM_EQUIPMENT_SLOTS; ++slot) {
        runtime::Ref<Item>& worn = G::equippedItems[slot];
        if (worn && (!worn->data || !worn->effectiveData || worn->data->slot != std::min(slot, FIRST_ACCESSORY_SLOT)))
            worn = nullptr;
    }
    keepWholeStacks(G::items, G::itemIcons);
    // The start floors are the shop floors: the town's always, none at the last floor or past it.
    G::shopsUnlocked.resize(NUM_START_FLOORS, false);
    for (int i = 0; i < NUM_START_FLOORS; ++i)
        if (i * 10 >= LAST_FLOOR) G::shopsUnlocked[i] = false;
    G::shopsUnlocked[0] = true;

    // Health and magic: a maximum the level, gems and skills can give; a hero at 0 HP is dead, so
    // health out of its range is full.
    boundMaximum(G::maxHP, G::BASE_HP, G::GEM_HP_STEP, G::hpGems);
    boundMaximum(G::maxMP, G::BASE_MP, G::GEM_MP_STEP, G::mpGems);
    if (G::hp < 1 || G::hp > G::maxHP) G::hp = G::maxHP;
    bound(G::mp, 0, G::maxMP);

    // Every total is the base, what is worn and the unlocked nodes; attack, defence and magic also
    // hold their gems and at most one level-up's choice a level.
    for (const Summed& s : SUMMED) {
        const long long lowest = s.base + G::equipmentShare(s.stat) + SkillCredit::unlocked(s.stat) + (s.gems ? *s.gems : 0);
        if (s.gems) bound(*s.stat, toInt(lowest), toInt(lowest + G::level - 1));
        else *s.stat = toInt(lowest);
    }
    // Only the skill tree moves these from their base.
    G::potionDuration = toInt(G::BASE_POTION_DURATION + SkillCredit::unlocked(&G::potionDuration));
    G::potionEfficiency = SkillCredit::potionEfficiency(SkillCredit::unlockedPotionPercent());
    // Nothing moves these from their base.
    G::attackDelay = G::BASE_ATTACK_DELAY;
    G::skillPointsPerLevel = G::BASE_SKILL_POINTS_PER_LEVEL;
    G::critMultiplier = G::BASE_CRIT_MULTIPLIER;
    G::sellPercent = G::BASE_SELL_PERCENT;
    // The gem shop's prices start at START_GEM_COST and only rise.
    for (int* cost : {&G::hpGemCost, &G::mpGemCost, &G::attGemCost, &G::defGemCost, &G::magGemCost})
        bound(*cost, G::START_GEM_COST, G::MAX_GEM_COST);
}

void SaveRanges::slot(const runtime::Value& obj) {
    using G = GameData;
    for (int* floor : {&G::currentFloor, &G::runStartFloor, &G::wingsSoldFloor}) bound(*floor, 0, LAST_FLOOR);
    bound(G::heroType, 0, NUM_HERO_TYPES - 1);
    bound(G::gameMode, 0, LAST_GAME_MODE);
    keepWholeStacks(G::shopItems, G::shopIcons);
    boundEffects();
    hero();
    // The floor builder reads these from the entry itself. A special floor saves its object count
    // as -1, not counted: no find there sweeps it.
    if (auto* entry = obj.isObject() ? obj.ref().get() : nullptr) {
        constexpr int tiles = DataFloor::MAP_SIZE * DataFloor::MAP_SIZE;
        for (auto [key, lowest] : {std::pair{"numFloorObjects", -1}, std::pair{"foundFloorObjects", 0}}) {
            runtime::Value v = entry->getField(key);
            if (v.isNull()) continue;
            int n = v.toInt();
            bound(n, lowest, tiles);
            entry->setField(key, runtime::Value(n));
        }
    }
}

int SaveRanges::mostEnchantment(const runtime::String& type) {
    if (type.isNull()) return 0;
    const auto& most = limits().most;
    auto it = most.find(type.str());
    return it == most.end() ? 0 : it->second;
}

void SaveRanges::item(Item& item) {
    auto& list = item.enchantments;
    // A kind nothing makes (one outside the 27 among them) is none an item carries.
    std::erase_if(list, [](const runtime::Ref<Enchantment>& e) { return !e || mostEnchantment(e->type) < 1; });
    for (const runtime::Ref<Enchantment>& e : list) bound(e->value, 1, mostEnchantment(e->type));
    // A crafted item carries the two properties chosen for it; an item of the tables those it
    // started with, or two once enchanted.
    const bool crafted = item.data && item.data->id == ItemData::CRAFTED_POTION_ID;
    std::size_t most = 2;
    if (!crafted && item.data) {
        const auto& count = limits().count;
        auto it = count.find(item.data.get());
        if (it != count.end()) most = std::max(most, it->second);
    }
    if (list.size() > most) list.resize(most);
    if (!crafted) return;
    bound(item.duration, GameData::BASE_POTION_DURATION,
          toInt(GameData::BASE_POTION_DURATION + SkillCredit::most(&GameData::potionDuration)));
    const auto [first, last] = potionPictures();
    bound(item.data->picID, first, last);
    if (item.secondaryPicID != -1) bound(item.secondaryPicID, first + 30, last + 30);
    // A price below nothing would take gold for a sale.
    bound(item.data->value, 0);
}

}  // namespace game

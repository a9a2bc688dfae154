#include "SaveRanges.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "DataFloor.h"
#include "GameData.h"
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

// A total of the first-play base and the equipment's share. The skill tree may add up to the most
// its nodes give; with gainsMore, gems and level-ups add without a limit.
struct Summed {
    int* stat;
    int base;
    bool gainsMore;
};

const Summed SUMMED[] = {
    {&GameData::attack, GameData::BASE_ATTACK, true},
    {&GameData::defense, GameData::BASE_DEFENSE, true},
    {&GameData::magic, GameData::BASE_MAGIC, true},
    {&GameData::attFire, 0, false},
    {&GameData::attIce, 0, false},
    {&GameData::attEarth, 0, false},
    {&GameData::attWind, 0, false},
    {&GameData::attDark, 0, false},
    {&GameData::attLight, 0, false},
    {&GameData::defFire, 0, false},
    {&GameData::defIce, 0, false},
    {&GameData::defEarth, 0, false},
    {&GameData::defWind, 0, false},
    {&GameData::defDark, 0, false},
    {&GameData::defLight, 0, false},
    {&GameData::dodgeChance, GameData::BASE_DODGE_CHANCE, false},
    {&GameData::critChance, GameData::BASE_CRIT_CHANCE, false},
    {&GameData::killChance, GameData::BASE_KILL_CHANCE, false},
    {&GameData::dropBonus, GameData::BASE_DROP_BONUS, false},
    {&GameData::goldMultiplier, GameData::BASE_GOLD_MULTIPLIER, false},
    {&GameData::expMultiplier, GameData::BASE_EXP_MULTIPLIER, false},
    {&GameData::hpRegen, GameData::BASE_HP_REGEN, false},
    {&GameData::mpRegen, GameData::BASE_MP_REGEN, false},
    {&GameData::bleed, GameData::BASE_BLEED, false},
    {&GameData::lifeDrain, GameData::BASE_LIFEDRAIN, false},
};

// A maximum (maxHP, maxMP) lies between its base and what a step for every gem of its kind and
// for every level-up's choice and the whole skill tree add to it. One the game cannot have made
// becomes the most this hero's gems, level and unlocked nodes give.
void boundMaximum(int& maximum, int base, int step, int gems) {
    const long long earned = base + static_cast<long long>(step) * (static_cast<long long>(gems) + GameData::level - 1);
    if (maximum < base || maximum > earned + SkillCredit::most(&maximum))
        maximum = toInt(earned + SkillCredit::unlocked(&maximum));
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

    // Health and magic: a maximum the level, gems and skills can give; a hero at 0 HP is dead, so
    // health out of its range is full.
    boundMaximum(G::maxHP, G::BASE_HP, G::GEM_HP_STEP, G::hpGems);
    boundMaximum(G::maxMP, G::BASE_MP, G::GEM_MP_STEP, G::mpGems);
    if (G::hp < 1 || G::hp > G::maxHP) G::hp = G::maxHP;
    bound(G::mp, 0, G::maxMP);

    // Taking every item off leaves at least the base: the skill tree, gems and level-ups only add.
    for (const Summed& s : SUMMED) {
        const long long lowest = s.base + G::equipmentShare(s.stat);
        const long long highest = s.gainsMore ? INT_MAX : lowest + SkillCredit::most(s.stat);
        bound(*s.stat, toInt(lowest), toInt(std::max(lowest, highest)));
    }
    // Only the skill tree moves these from their base.
    bound(G::potionDuration, G::BASE_POTION_DURATION,
          toInt(G::BASE_POTION_DURATION + SkillCredit::most(&G::potionDuration)));
    const double efficiency = G::BASE_POTION_EFFICIENCY + SkillCredit::mostPotionEfficiency();
    // The tree's fifths and quarters add up with rounding of their own.
    bound(G::potionEfficiency, G::BASE_POTION_EFFICIENCY, G::BASE_POTION_EFFICIENCY, efficiency + 1e-9);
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
    for (int* floor : {&G::currentFloor, &G::deepestFloor, &G::runStartFloor, &G::wingsSoldFloor}) bound(*floor, 0, LAST_FLOOR);
    bound(G::heroType, 0, NUM_HERO_TYPES - 1);
    bound(G::gameMode, 0, LAST_GAME_MODE);
    if (G::gameSwitches.size() > static_cast<std::size_t>(SWITCH::NUM_SWITCHES)) G::gameSwitches.resize(SWITCH::NUM_SWITCHES);
    // Skill nodes are named by text, each once.
    std::set<std::string> seen;
    std::erase_if(G::skillNodesUnlocked, [&seen](const runtime::String& id) {
        return id.isNull() || id.str().empty() || !seen.insert(id.str()).second;
    });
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

}  // namespace game

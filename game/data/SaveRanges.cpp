#include "SaveRanges.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "DataFloor.h"
#include "GameData.h"
#include "SWITCH.h"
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

}  // namespace

void SaveRanges::settings() {
    bound(Audio::globalMusicVolume, 1.0, 0.0, 1.0);
    bound(Audio::globalSoundVolume, 1.0, 0.0, 1.0);
    boundEach(GameData::slotHeroType, 0, NUM_HERO_TYPES - 1);
    boundEach(GameData::slotDeepestFloor, 0, LAST_FLOOR);
    boundEach(GameData::slotCurrentFloor, 0, LAST_FLOOR);
    boundEach(GameData::slotLevel, 1);
    boundEach(GameData::slotSuccessfulRuns, 0);
    boundEach(GameData::slotNgpNum, 0);
    boundEach(GameData::slotGameMode, 0, LAST_GAME_MODE);
}

void SaveRanges::slot(const runtime::Value& obj) {
    using G = GameData;
    for (int* floor : {&G::currentFloor, &G::deepestFloor, &G::runStartFloor, &G::wingsSoldFloor}) bound(*floor, 0, LAST_FLOOR);
    bound(G::heroType, 0, NUM_HERO_TYPES - 1);
    bound(G::gameMode, 0, LAST_GAME_MODE);
    bound(G::maxHP, 1);
    bound(G::maxMP, 0);
    bound(G::hp, 0, G::maxHP);
    bound(G::mp, 0, G::maxMP);
    bound(G::level, 1);
    bound(G::runStartLevel, 1);
    bound(G::nextLevelAt, 1);
    bound(G::attackDelay, 1);
    for (int* percent : {&G::dodgeChance, &G::critChance, &G::killChance}) bound(*percent, 0, 100);
    for (int* count : {&G::gold, &G::exp, &G::skillPoints, &G::skillPointsPerLevel, &G::shopsFoundThisRun,
                       &G::potionDuration, &G::hpGems, &G::mpGems, &G::attGems, &G::defGems, &G::magGems,
                       &G::hpGemsThisRun, &G::mpGemsThisRun, &G::attGemsThisRun, &G::defGemsThisRun,
                       &G::magGemsThisRun, &G::hpGemCost, &G::mpGemCost, &G::attGemCost, &G::defGemCost,
                       &G::magGemCost, &G::successfulRuns, &G::storyProgress, &G::runStartGold, &G::potionsCrafted,
                       &G::itemsEnchanted, &G::secretRoomsFound, &G::newGamePlusNum, &G::runsToBeatTheGame})
        bound(*count, 0);
    bound(G::critMultiplier, 1.5, 0.0, 1e6);
    bound(G::potionEfficiency, 1.0, 0.0, 1e6);
    bound(G::sellPercent, 0.3, 0.0, 1.0);
    if (G::gameSwitches.size() > static_cast<std::size_t>(SWITCH::NUM_SWITCHES)) G::gameSwitches.resize(SWITCH::NUM_SWITCHES);
    // Skill nodes are named by text, each once.
    std::set<std::string> seen;
    std::erase_if(G::skillNodesUnlocked, [&seen](const runtime::String& id) {
        return id.isNull() || id.str().empty() || !seen.insert(id.str()).second;
    });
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

/*
 * Pairs text keys with the addresses of the static variables whose values the saves hold, in four
 * tables: a slot's scalars, its tail, the settings flags and the per-slot summary lists. The rows
 * hold pointers, not copies, so whoever walks a table sees the value of that moment and can write
 * a loaded one back through the same row. The pointer's type picks the variant alternative, which
 * tells the walker how to treat the value. Nothing here checks a range; SaveRanges does that once
 * the values are in place.
 */
#include "SaveFields.h"

#include "GameData.h"
#include "game/core/PixelSmoother.h"

namespace game {

// A new plain value of the hero or run needs its row here. Its variable must be a static int, bool
// or double, since the variant takes no other pointer. The keys are the names in existing saves,
// so changing one cuts old entries off from their value. Some values do not stand as read:
// SaveRanges::hero works dodgeChance out again from base, equipment and nodes, and puts
// attackDelay back to its base.
const std::vector<SaveFields::Field>& SaveFields::slotScalars() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and callers may hold on to it.
    static const std::vector<Field> rows = {
        {"currentFloor", &GameData::currentFloor},
        {"wingsSoldFloor", &GameData::wingsSoldFloor},
        {"wingsFound", &GameData::wingsFound},
        {"maxHP", &GameData::maxHP},
        {"hp", &GameData::hp},
        {"maxMP", &GameData::maxMP},
        {"mp", &GameData::mp},
        {"attack", &GameData::attack},
        {"defense", &GameData::defense},
        {"magic", &GameData::magic},
        {"attFire", &GameData::attFire},
        {"attIce", &GameData::attIce},
        {"attEarth", &GameData::attEarth},
        {"attWind", &GameData::attWind},
        {"attDark", &GameData::attDark},
        {"attLight", &GameData::attLight},
        {"defFire", &GameData::defFire},
        {"defIce", &GameData::defIce},
        {"defEarth", &GameData::defEarth},
        {"defWind", &GameData::defWind},
        {"defDark", &GameData::defDark},
        {"defLight", &GameData::defLight},
        {"attackDelay", &GameData::attackDelay},
        {"dodgeChance", &GameData::dodgeChance},
        {"critChance", &GameData::critChance},
        {"critMultiplier", &GameData::critMultiplier},
        {"dropBonus", &GameData::dropBonus},
        {"goldMultiplier", &GameData::goldMultiplier},
        {"expMultiplier", &GameData::expMultiplier},
        {"hpRegen", &GameData::hpRegen},
        {"mpRegen", &GameData::mpRegen},
        {"bleed", &GameData::bleed},
        {"lifeDrain", &GameData::lifeDrain},
        {"killChance", &GameData::killChance},
        {"gold", &GameData::gold},
        {"exp", &GameData::exp},
        {"level", &GameData::level},
        {"nextLevelAt", &GameData::nextLevelAt},
        {"skillPoints", &GameData::skillPoints},
        {"skillPointsPerLevel", &GameData::skillPointsPerLevel},
        {"shopsFoundThisRun", &GameData::shopsFoundThisRun},
        // Beyond the slot entry's listed keys: a run resumed from its save still shows in its
        // summary the experience it gained.
        {"expThisRun", &GameData::expThisRun},
        {"potionDuration", &GameData::potionDuration},
        {"potionEfficiency", &GameData::potionEfficiency},
        {"sellPercent", &GameData::sellPercent},
        {"hpGems", &GameData::hpGems},
        {"mpGems", &GameData::mpGems},
        {"attGems", &GameData::attGems},
        {"defGems", &GameData::defGems},
        {"magGems", &GameData::magGems},
        {"hpGemsThisRun", &GameData::hpGemsThisRun},
        {"mpGemsThisRun", &GameData::mpGemsThisRun},
        {"attGemsThisRun", &GameData::attGemsThisRun},
        {"defGemsThisRun", &GameData::defGemsThisRun},
        {"magGemsThisRun", &GameData::magGemsThisRun},
        {"hpGemCost", &GameData::hpGemCost},
        {"mpGemCost", &GameData::mpGemCost},
        {"attGemCost", &GameData::attGemCost},
        {"defGemCost", &GameData::defGemCost},
        {"magGemCost", &GameData::magGemCost},
        {"deepestFloor", &GameData::deepestFloor},
        {"successfulRuns", &GameData::successfulRuns},
        {"storyProgress", &GameData::storyProgress},
        {"secretTheseFiveFloors", &GameData::secretTheseFiveFloors},
        {"runStartFloor", &GameData::runStartFloor},
        {"runStartGold", &GameData::runStartGold},
        {"runStartLevel", &GameData::runStartLevel},
        {"potionsCrafted", &GameData::potionsCrafted},
        {"itemsEnchanted", &GameData::itemsEnchanted},
        {"secretRoomsFound", &GameData::secretRoomsFound},
        {"runsToBeatTheGame", &GameData::runsToBeatTheGame},
    };
    return rows;
}

// After a load SaveRanges::slot bounds these three as well: heroType to 0 to 3, gameMode to 0 or
// 1, and newGamePlusNum, through hero(), to 0 to MAX_COUNT.
const std::vector<SaveFields::Field>& SaveFields::slotTail() {
    static const std::vector<Field> rows = {
        {"heroType", &GameData::heroType},
        {"newGamePlusNum", &GameData::newGamePlusNum},
        {"gameMode", &GameData::gameMode},
    };
    return rows;
}

// The "filter" row points into PixelSmoother, not GameData, so writing through it sets the
// smoother's own variable.
const std::vector<SaveFields::Field>& SaveFields::settingsFlags() {
    static const std::vector<Field> rows = {
        {"filter", &PixelSmoother::smoothed},   {"fullscreen", &GameData::fullscreen},
        {"guiSizeLarge", &GameData::guiSizeLarge}, {"slowSpeed", &GameData::slowSpeed},
        {"stairsConfirm", &GameData::stairsConfirm}, {"azerty", &GameData::azerty},
    };
    return rows;
}

// A row points at a whole list, with an element for each slot. Numbers and flags need separate
// alternatives because a std::vector of bool packs its bits and hands out proxies, so its elements
// cannot be reached through a bool pointer.
const std::vector<SaveFields::Summary>& SaveFields::summaries() {
    static const std::vector<Summary> rows = {
        {"slotExists", &GameData::slotExists},
        {"slotHeroType", &GameData::slotHeroType},
        {"slotDeepestFloor", &GameData::slotDeepestFloor},
        {"slotCurrentFloor", &GameData::slotCurrentFloor},
        {"slotLevel", &GameData::slotLevel},
        {"slotInCave", &GameData::slotInCave},
        {"slotSuccessfulRuns", &GameData::slotSuccessfulRuns},
        {"slotNgpNum", &GameData::slotNgpNum},
        {"slotNgpAvailable", &GameData::slotNgpAvailable},
        {"slotGameMode", &GameData::slotGameMode},
    };
    return rows;
}

}  // namespace game

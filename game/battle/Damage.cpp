/*
 * Turns the stats of hero and monster into the HP of one hit. Both strikes take the same path:
 * attack less defence, held at 0 or above, plus six elemental terms held the same way, then a
 * random spread and truncation to int. The roll that can end a strike early comes first, so an
 * instant kill or a dodge uses up a single draw. Sums run in 64 bits, which keeps large stats from
 * overflowing on the way.
 */
#include "Damage.h"

#include <algorithm>

#include "BattleRandom.h"
#include "game/data/Element.h"
#include "game/data/GameData.h"
#include "game/data/ActiveEffect.h"

namespace game {

namespace {
using Sums = ActiveEffect;
using Wide = long long;

// A hit's HP, truncated; held within the 32-bit range.
int toAmount(double damage) { return static_cast<int>(std::clamp(damage, 0.0, 2147483647.0)); }

// Must keep the order of Elements, since heroHit uses one index for both.
constexpr int ELEMENT_TYPES[6] = {Element::TYPE_FIRE, Element::TYPE_ICE,  Element::TYPE_EARTH,
                                  Element::TYPE_WIND, Element::TYPE_DARK, Element::TYPE_LIGHT};
}  // namespace

Damage::Elements Damage::heroAttacks() {
    return {Wide{GameData::attFire} + Sums::attFire, Wide{GameData::attIce} + Sums::attIce,
            Wide{GameData::attEarth} + Sums::attEarth, Wide{GameData::attWind} + Sums::attWind,
            Wide{GameData::attDark} + Sums::attDark, Wide{GameData::attLight} + Sums::attLight};
}

Damage::Elements Damage::heroDefences() {
    return {Wide{GameData::defFire} + Sums::defFire, Wide{GameData::defIce} + Sums::defIce,
            Wide{GameData::defEarth} + Sums::defEarth, Wide{GameData::defWind} + Sums::defWind,
            Wide{GameData::defDark} + Sums::defDark, Wide{GameData::defLight} + Sums::defLight};
}

Damage::Elements Damage::monsterAttacks(const MonsterData& m) {
    return {m.attFire, m.attIce, m.attEarth, m.attWind, m.attDark, m.attLight};
}

Damage::Elements Damage::monsterDefences(const MonsterData& m) {
    return {m.defFire, m.defIce, m.defEarth, m.defWind, m.defDark, m.defLight};
}

Damage::Elements Damage::itemAttacks(const ItemData& d) {
    return {d.attFire, d.attIce, d.attEarth, d.attWind, d.attDark, d.attLight};
}

Damage::HeroHit Damage::heroHit(const MonsterData& monster, bool killRoll, const Item* bonus) {
    HeroHit hit;
    // With killRoll false the && skips the draw altogether, which shifts the later draws of a
    // scripted source. A summed chance of 5 succeeds for draws below 0.05.
    if (killRoll && BattleRandom::next() < (Wide{GameData::killChance} + Sums::killChance) / 100.0) {
        hit.instantKill = true;
        return hit;
    }
    const ItemData* b = bonus && bonus->data ? bonus->data.get() : nullptr;
    double total = static_cast<double>(
        std::max<Wide>(0, Wide{b ? b->attack : 0} - monster.defense + Sums::attack + GameData::attack));
    const Elements bonusAttacks = b ? itemAttacks(*b) : Elements{};
    const Elements attacks = heroAttacks();
    const Elements defences = monsterDefences(monster);
    for (int i = 0; i < 6; ++i) {
        // Each element is floored on its own, so a strong defence against one cannot eat into
        // another. Attack 10 against defence 4 adds 6, or 12 if the monster is weak to it; against
        // defence 15 it adds 0, not -5.
        Wide term = Wide{GameData::calculateMagicPower(bonusAttacks[i])} + attacks[i] - defences[i];
        if (monster.weak == ELEMENT_TYPES[i]) term *= 2;
        total += static_cast<double>(std::max<Wide>(0, term));
    }
    // The factor starts at 0.9 and spans 0.2: a total of 100 becomes 90 for a draw of 0 and 100
    // for a draw of 0.5.
    double damage = total * (BattleRandom::next() * 0.2 + 0.9);
    if (BattleRandom::next() < (Wide{GameData::critChance} + Sums::critChance) / 100.0) {
        damage *= GameData::critMultiplier;
        hit.critical = true;
    }
    if (damage <= 0) damage = 1;
    hit.amount = toAmount(damage);
    return hit;
}

Damage::MonsterHit Damage::monsterHit(const MonsterData& monster, const Elements& bonus) {
    MonsterHit hit;
    if (BattleRandom::next() < (Wide{GameData::dodgeChance} + Sums::dodgeChance) / 100.0) {
        hit.dodged = true;
        return hit;
    }
    // Starting from Wide makes the whole chain of subtractions 64-bit.
    double total = static_cast<double>(std::max<Wide>(0, Wide{monster.attack} - Sums::defense - GameData::defense));
    const Elements attacks = monsterAttacks(monster);
    const Elements defences = heroDefences();
    for (int i = 0; i < 6; ++i)
        total += static_cast<double>(std::max<Wide>(0, Wide{attacks[i]} + bonus[i] - defences[i]));
    hit.amount = toAmount(total * (BattleRandom::next() * 0.2 + 0.9));
    return hit;
}

}  // namespace game

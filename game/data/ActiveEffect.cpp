/*
 * Turns the list of running effects into one total per kind of bonus. recomputeSums clears the
 * static sums and adds each effect's value to the sum that sumFor picks by the enchantment's type
 * code. The sums are a cache: after effects are added to or taken from GameData::activeEffects
 * they stay stale until recomputeSums runs again.
 */
#include "ActiveEffect.h"

#include <algorithm>
#include <climits>

#include "GameData.h"

namespace game {

using runtime::Ref;

// The table pairs references to the Enchantment codes with the addresses of the sums, and is built
// on the first call. The result points at the static sum itself, so writing through it changes the
// bonus.
int* ActiveEffect::sumFor(const runtime::String& code) {
    struct Entry {
        const runtime::String& code;
        int* sum;
    };
    static const Entry TABLE[] = {
        {Enchantment::ATTACK, &attack},         {Enchantment::DEFENSE, &defense},
        {Enchantment::MAGIC, &magic},           {Enchantment::FIRE_DEFENSE, &defFire},
        {Enchantment::ICE_DEFENSE, &defIce},    {Enchantment::EARTH_DEFENSE, &defEarth},
        {Enchantment::WIND_DEFENSE, &defWind},  {Enchantment::DARK_DEFENSE, &defDark},
        {Enchantment::LIGHT_DEFENSE, &defLight}, {Enchantment::FIRE_ATTACK, &attFire},
        {Enchantment::ICE_ATTACK, &attIce},     {Enchantment::EARTH_ATTACK, &attEarth},
        {Enchantment::WIND_ATTACK, &attWind},   {Enchantment::DARK_ATTACK, &attDark},
        {Enchantment::LIGHT_ATTACK, &attLight}, {Enchantment::HP_REGEN, &hpRegen},
        {Enchantment::MP_REGEN, &mpRegen},      {Enchantment::CRIT_CHANCE, &critChance},
        {Enchantment::DROP_CHANCE, &dropBonus}, {Enchantment::GOLD, &goldMultiplier},
        {Enchantment::EXP, &expMultiplier},     {Enchantment::DODGE, &dodgeChance},
        {Enchantment::BLEED, &bleed},           {Enchantment::LIFE_DRAIN, &lifeDrain},
        {Enchantment::INSTA_KILL, &killChance},
    };
    // A null code is answered here and never compared with the table.
    if (code.isNull()) return nullptr;
    for (const Entry& e : TABLE)
        if (e.code == code) return e.sum;
    return nullptr;
}

// A sum in sumFor's table but not in this reset list would grow with every call. Duration is not
// looked at: an effect counts as long as it is listed.
void ActiveEffect::recomputeSums() {
    for (int* sum : {&attack, &defense, &magic, &defFire, &defIce, &defEarth, &defWind, &defDark, &defLight,
                     &attFire, &attIce, &attEarth, &attWind, &attDark, &attLight, &hpRegen, &mpRegen, &critChance,
                     &dropBonus, &goldMultiplier, &expMultiplier, &dodgeChance, &bleed, &lifeDrain, &killChance})
        *sum = 0;
    // Summed wide and kept to the 32-bit range, whatever the effects hold.
    for (const Ref<ActiveEffect>& effect : GameData::activeEffects) {
        if (!effect || !effect->enchantment) continue;
        // The clamp applies at each step: 2147483000 plus 1000 stops at 2147483647, and a
        // following -1000 gives 2147482647.
        if (int* sum = sumFor(effect->enchantment->type))
            *sum = static_cast<int>(std::clamp<long long>(static_cast<long long>(*sum) + effect->enchantment->value, INT_MIN, INT_MAX));
    }
}

}  // namespace game

using game::ActiveEffect;

RUNTIME_DEFINE_CLASS(ActiveEffect, "ActiveEffect", runtime::Object, (auto& b) {
    b.template field<&ActiveEffect::enchantment>("enchantment")
        .template field<&ActiveEffect::duration>("duration")
        .emptyInstance();
})

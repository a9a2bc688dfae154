#pragma once
// One running potion effect: an enchantment and its remaining duration in won battles, and the
// sums of the running effects' bonuses. The active-effects HUD keeps the list
// (GameData::activeEffects) and counts it down.
#include "Enchantment.h"

namespace game {

class ActiveEffect : public runtime::Object {
    RUNTIME_CLASS(ActiveEffect)
public:
    runtime::Ref<Enchantment> enchantment;
    int duration = 0;

    // Per kind of bonus, the sum over the live effects of GameData::activeEffects.
    static inline int attack = 0, defense = 0, magic = 0;
    static inline int defFire = 0, defIce = 0, defEarth = 0, defWind = 0, defDark = 0, defLight = 0;
    static inline int attFire = 0, attIce = 0, attEarth = 0, attWind = 0, attDark = 0, attLight = 0;
    static inline int hpRegen = 0, mpRegen = 0, critChance = 0, dropBonus = 0, goldMultiplier = 0,
                      expMultiplier = 0, dodgeChance = 0, bleed = 0, lifeDrain = 0, killChance = 0;

    // Recomputes the 25 sums from GameData::activeEffects.
    static void recomputeSums();
    // The sum fed by an effect code, or null for a code that feeds none.
    static int* sumFor(const runtime::String& code);

    ActiveEffect(const runtime::Ref<Enchantment>& enchantment, int duration)
        : enchantment(enchantment), duration(duration) {}
    explicit ActiveEffect(runtime::NoInit) {}
};

}  // namespace game

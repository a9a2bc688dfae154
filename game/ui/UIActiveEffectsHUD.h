#pragma once
// The row of running potion effects on the dungeon HUD and the one place their bonuses are added
// up: after every update the 25 statics hold, per kind of bonus, the sum over the live effects
// of GameData::activeEffects. A second effect of a kind already running merges into it. Icons
// stand five to a row, 22 pixels apart, rows 27 apart; a click opens the active-effects window.
#include <map>

#include "ActiveEffectIcon.h"
#include "framework/events/Event.h"

namespace game {

class UIActiveEffectsHUD : public BitmapSprite {
    RUNTIME_CLASS(UIActiveEffectsHUD)
public:
    static constexpr int ICONS_PER_ROW = 5;
    static constexpr int ICON_SPACING = 22;
    static constexpr int ROW_SPACING = 27;

    // The sums of ActiveEffect, under the HUD's names.
    static inline int& attack = ActiveEffect::attack;
    static inline int& defense = ActiveEffect::defense;
    static inline int& magic = ActiveEffect::magic;
    static inline int& defFire = ActiveEffect::defFire;
    static inline int& defIce = ActiveEffect::defIce;
    static inline int& defEarth = ActiveEffect::defEarth;
    static inline int& defWind = ActiveEffect::defWind;
    static inline int& defDark = ActiveEffect::defDark;
    static inline int& defLight = ActiveEffect::defLight;
    static inline int& attFire = ActiveEffect::attFire;
    static inline int& attIce = ActiveEffect::attIce;
    static inline int& attEarth = ActiveEffect::attEarth;
    static inline int& attWind = ActiveEffect::attWind;
    static inline int& attDark = ActiveEffect::attDark;
    static inline int& attLight = ActiveEffect::attLight;
    static inline int& hpRegen = ActiveEffect::hpRegen;
    static inline int& mpRegen = ActiveEffect::mpRegen;
    static inline int& critChance = ActiveEffect::critChance;
    static inline int& dropBonus = ActiveEffect::dropBonus;
    static inline int& goldMultiplier = ActiveEffect::goldMultiplier;
    static inline int& expMultiplier = ActiveEffect::expMultiplier;
    static inline int& dodgeChance = ActiveEffect::dodgeChance;
    static inline int& bleed = ActiveEffect::bleed;
    static inline int& lifeDrain = ActiveEffect::lifeDrain;
    static inline int& killChance = ActiveEffect::killChance;

    UIActiveEffectsHUD();
    explicit UIActiveEffectsHUD(runtime::NoInit n) : BitmapSprite(n) {}

    // Recomputes the 25 sums from GameData::activeEffects (no HUD needed).
    static void recomputeSums();
    // The sum fed by an effect code, or null for a code that feeds none.
    static int* sumFor(const runtime::String& code);

    // Adds a timed effect, merging it into the first running one of the same code: durations
    // add up and the value becomes their duration-weighted average (truncated).
    virtual void addNewEffect(const runtime::Ref<ActiveEffect>& effect);
    // Lays the icons out, drops expired effects and recomputes the sums.
    virtual void update();
    // One won battle off every effect.
    virtual void decrementDurations();
    virtual void onClick(const runtime::Ref<framework::Event>& event);

    // The icon shown for an effect, or null.
    runtime::Ref<ActiveEffectIcon> iconOf(const runtime::Ref<ActiveEffect>& effect) const;

private:
    std::map<const ActiveEffect*, runtime::Ref<ActiveEffectIcon>> icons;
};

}  // namespace game

/*
 * Pairs two sets of constants by name: each LABEL_ text has a GEMRECT_ rectangle with the same
 * ending. The texts are defined here, while the rectangles are only declared and get their cells
 * in CraftingLabels.cpp. A new property therefore needs a label and a declaration here and a cell
 * there.
 */
#pragma once
// The crafting properties' labels and gem pictures, one per enchantment type: the label a
// property row shows and the 8x8 cell of "assets/ui/enchantmentGems.png" its gem is cut from.
// Shared, never modified.
#include "framework/geom/Rectangle.h"
#include "platform/runtime/String.h"

namespace game {

class CraftingLabels {
public:
    using Rect = runtime::Ref<framework::Rectangle>;

    // These texts are separate from the Enchantment type codes that ActiveEffect matches on, so a
    // label can be reworded without touching that lookup.
    static inline const runtime::String LABEL_ATTACK = "Attack";
    static inline const runtime::String LABEL_DEFENSE = "Defense";
    static inline const runtime::String LABEL_MAGIC = "Magic";
    static inline const runtime::String LABEL_FIRE_ATTACK = "Fire Attack";
    static inline const runtime::String LABEL_ICE_ATTACK = "Ice Attack";
    static inline const runtime::String LABEL_EARTH_ATTACK = "Earth Attack";
    static inline const runtime::String LABEL_WIND_ATTACK = "Wind Attack";
    static inline const runtime::String LABEL_DARK_ATTACK = "Dark Attack";
    static inline const runtime::String LABEL_LIGHT_ATTACK = "Light Attack";
    static inline const runtime::String LABEL_FIRE_DEFENSE = "Fire Defense";
    static inline const runtime::String LABEL_ICE_DEFENSE = "Ice Defense";
    static inline const runtime::String LABEL_EARTH_DEFENSE = "Earth Defense";
    static inline const runtime::String LABEL_WIND_DEFENSE = "Wind Defense";
    static inline const runtime::String LABEL_DARK_DEFENSE = "Dark Defense";
    static inline const runtime::String LABEL_LIGHT_DEFENSE = "Light Defense";
    // The two restore properties have a label and a gem but no running sum in ActiveEffect, which
    // keeps sums for the other 25.
    static inline const runtime::String LABEL_HP = "HP Restore";
    static inline const runtime::String LABEL_MP = "MP Restore";
    static inline const runtime::String LABEL_HP_REGEN = "HP Regen";
    static inline const runtime::String LABEL_MP_REGEN = "MP Regen";
    static inline const runtime::String LABEL_CRIT_CHANCE = "Critical Hit Chance";
    static inline const runtime::String LABEL_DROP_CHANCE = "Item Drop Chance";
    static inline const runtime::String LABEL_GOLD = "Gold Bonus";
    static inline const runtime::String LABEL_EXP = "Exp Bonus";
    static inline const runtime::String LABEL_DODGE = "Dodge Chance";
    static inline const runtime::String LABEL_BLEED = "Bleed";
    // The shown word differs from the constant's name; the matching gem is GEMRECT_LIFE_DRAIN.
    static inline const runtime::String LABEL_LIFE_DRAIN = "Decimate";
    static inline const runtime::String LABEL_KILL = "Insta-kill";

    // The const covers the reference, not the rectangle behind it: changing a coordinate through
    // one of these would move that gem for every user, so copy the rectangle before adjusting it.
    static const Rect GEMRECT_HP, GEMRECT_MP, GEMRECT_ATTACK, GEMRECT_DEFENSE, GEMRECT_MAGIC;
    static const Rect GEMRECT_GOLD, GEMRECT_HP_REGEN, GEMRECT_MP_REGEN, GEMRECT_EXP, GEMRECT_DROP_CHANCE;
    static const Rect GEMRECT_LIFE_DRAIN, GEMRECT_BLEED, GEMRECT_CRIT_CHANCE, GEMRECT_DODGE, GEMRECT_FIRE_DEFENSE;
    static const Rect GEMRECT_ICE_DEFENSE, GEMRECT_EARTH_DEFENSE, GEMRECT_WIND_DEFENSE, GEMRECT_DARK_DEFENSE,
        GEMRECT_LIGHT_DEFENSE;
    static const Rect GEMRECT_FIRE_ATTACK, GEMRECT_ICE_ATTACK, GEMRECT_EARTH_ATTACK, GEMRECT_WIND_ATTACK,
        GEMRECT_DARK_ATTACK;
    static const Rect GEMRECT_LIGHT_ATTACK, GEMRECT_KILL;
};

}  // namespace game

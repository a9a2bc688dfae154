/*
 * Declares the row, and republishes the label texts and gem rectangles as references, so callers
 * can name them through this class. A caller picks a label and a rectangle and hands both to
 * setItem with a power; clearItem empties the row for the next use. The row itself never looks up
 * a property, so choosing a matching pair is the caller's task.
 */
#pragma once
// One crafting-property row: a label above a frame that holds the gem and the power bar. The
// labels and gem pictures of the crafting properties (CraftingLabels) keep their names here.
#include "framework/geom/Rectangle.h"
#include "game/data/CraftingLabels.h"
#include "game/kit/BitmapSprite.h"
#include "game/kit/TextSprite.h"

namespace game {

// The row is a display container with four children. The references below keep hold of them so
// that setItem and clearItem can change them without searching the child list.
class CraftingProperty : public BitmapSprite {
    RUNTIME_CLASS(CraftingProperty)
public:
    using Rect = runtime::Ref<framework::Rectangle>;

    // Each alias is a reference: with matching types it binds to the CraftingLabels object itself,
    // so there is one text and no copy to keep in step. A new label needs its definition there and
    // an alias here.
    static inline const runtime::String& LABEL_ATTACK = CraftingLabels::LABEL_ATTACK;
    static inline const runtime::String& LABEL_DEFENSE = CraftingLabels::LABEL_DEFENSE;
    static inline const runtime::String& LABEL_MAGIC = CraftingLabels::LABEL_MAGIC;
    // The elements run fire, ice, earth, wind, dark, light, the order ItemDetails also uses for
    // its element icons.
    static inline const runtime::String& LABEL_FIRE_ATTACK = CraftingLabels::LABEL_FIRE_ATTACK;
    static inline const runtime::String& LABEL_ICE_ATTACK = CraftingLabels::LABEL_ICE_ATTACK;
    static inline const runtime::String& LABEL_EARTH_ATTACK = CraftingLabels::LABEL_EARTH_ATTACK;
    static inline const runtime::String& LABEL_WIND_ATTACK = CraftingLabels::LABEL_WIND_ATTACK;
    static inline const runtime::String& LABEL_DARK_ATTACK = CraftingLabels::LABEL_DARK_ATTACK;
    static inline const runtime::String& LABEL_LIGHT_ATTACK = CraftingLabels::LABEL_LIGHT_ATTACK;
    static inline const runtime::String& LABEL_FIRE_DEFENSE = CraftingLabels::LABEL_FIRE_DEFENSE;
    static inline const runtime::String& LABEL_ICE_DEFENSE = CraftingLabels::LABEL_ICE_DEFENSE;
    static inline const runtime::String& LABEL_EARTH_DEFENSE = CraftingLabels::LABEL_EARTH_DEFENSE;
    static inline const runtime::String& LABEL_WIND_DEFENSE = CraftingLabels::LABEL_WIND_DEFENSE;
    static inline const runtime::String& LABEL_DARK_DEFENSE = CraftingLabels::LABEL_DARK_DEFENSE;
    static inline const runtime::String& LABEL_LIGHT_DEFENSE = CraftingLabels::LABEL_LIGHT_DEFENSE;
    static inline const runtime::String& LABEL_HP = CraftingLabels::LABEL_HP;
    static inline const runtime::String& LABEL_MP = CraftingLabels::LABEL_MP;
    static inline const runtime::String& LABEL_HP_REGEN = CraftingLabels::LABEL_HP_REGEN;
    static inline const runtime::String& LABEL_MP_REGEN = CraftingLabels::LABEL_MP_REGEN;
    static inline const runtime::String& LABEL_CRIT_CHANCE = CraftingLabels::LABEL_CRIT_CHANCE;
    static inline const runtime::String& LABEL_DROP_CHANCE = CraftingLabels::LABEL_DROP_CHANCE;
    static inline const runtime::String& LABEL_GOLD = CraftingLabels::LABEL_GOLD;
    static inline const runtime::String& LABEL_EXP = CraftingLabels::LABEL_EXP;
    static inline const runtime::String& LABEL_DODGE = CraftingLabels::LABEL_DODGE;
    static inline const runtime::String& LABEL_BLEED = CraftingLabels::LABEL_BLEED;
    static inline const runtime::String& LABEL_LIFE_DRAIN = CraftingLabels::LABEL_LIFE_DRAIN;
    static inline const runtime::String& LABEL_KILL = CraftingLabels::LABEL_KILL;

    // The gem rectangles, one for each label above and with the same name ending. They are listed
    // in another order than the labels, so pair them by name, not by position: LABEL_ATTACK is
    // first above, but GEMRECT_ATTACK is third here.
    static inline const Rect& GEMRECT_HP = CraftingLabels::GEMRECT_HP;
    static inline const Rect& GEMRECT_MP = CraftingLabels::GEMRECT_MP;
    static inline const Rect& GEMRECT_ATTACK = CraftingLabels::GEMRECT_ATTACK;
    static inline const Rect& GEMRECT_DEFENSE = CraftingLabels::GEMRECT_DEFENSE;
    static inline const Rect& GEMRECT_MAGIC = CraftingLabels::GEMRECT_MAGIC;
    static inline const Rect& GEMRECT_GOLD = CraftingLabels::GEMRECT_GOLD;
    static inline const Rect& GEMRECT_HP_REGEN = CraftingLabels::GEMRECT_HP_REGEN;
    static inline const Rect& GEMRECT_MP_REGEN = CraftingLabels::GEMRECT_MP_REGEN;
    static inline const Rect& GEMRECT_EXP = CraftingLabels::GEMRECT_EXP;
    static inline const Rect& GEMRECT_DROP_CHANCE = CraftingLabels::GEMRECT_DROP_CHANCE;
    static inline const Rect& GEMRECT_LIFE_DRAIN = CraftingLabels::GEMRECT_LIFE_DRAIN;
    static inline const Rect& GEMRECT_BLEED = CraftingLabels::GEMRECT_BLEED;
    static inline const Rect& GEMRECT_CRIT_CHANCE = CraftingLabels::GEMRECT_CRIT_CHANCE;
    static inline const Rect& GEMRECT_DODGE = CraftingLabels::GEMRECT_DODGE;
    // Here the defense elements come before the attack elements, the reverse of the labels.
    static inline const Rect& GEMRECT_FIRE_DEFENSE = CraftingLabels::GEMRECT_FIRE_DEFENSE;
    static inline const Rect& GEMRECT_ICE_DEFENSE = CraftingLabels::GEMRECT_ICE_DEFENSE;
    static inline const Rect& GEMRECT_EARTH_DEFENSE = CraftingLabels::GEMRECT_EARTH_DEFENSE;
    static inline const Rect& GEMRECT_WIND_DEFENSE = CraftingLabels::GEMRECT_WIND_DEFENSE;
    static inline const Rect& GEMRECT_DARK_DEFENSE = CraftingLabels::GEMRECT_DARK_DEFENSE;
    static inline const Rect& GEMRECT_LIGHT_DEFENSE = CraftingLabels::GEMRECT_LIGHT_DEFENSE;
    static inline const Rect& GEMRECT_FIRE_ATTACK = CraftingLabels::GEMRECT_FIRE_ATTACK;
    static inline const Rect& GEMRECT_ICE_ATTACK = CraftingLabels::GEMRECT_ICE_ATTACK;
    static inline const Rect& GEMRECT_EARTH_ATTACK = CraftingLabels::GEMRECT_EARTH_ATTACK;
    static inline const Rect& GEMRECT_WIND_ATTACK = CraftingLabels::GEMRECT_WIND_ATTACK;
    static inline const Rect& GEMRECT_DARK_ATTACK = CraftingLabels::GEMRECT_DARK_ATTACK;
    static inline const Rect& GEMRECT_LIGHT_ATTACK = CraftingLabels::GEMRECT_LIGHT_ATTACK;
    static inline const Rect& GEMRECT_KILL = CraftingLabels::GEMRECT_KILL;

    // An empty row.
    CraftingProperty();
    // Passes the tag to the base and creates no parts. The four references below must be filled
    // before clearItem or setItem is called, as both use them without a null check.
    explicit CraftingProperty(runtime::NoInit n) : BitmapSprite(n) {}

    // Hides label, border, gem and bar; the row keeps its own visibility.
    virtual void clearItem();
    // Shows the label, the gem cut by gemRect and the power bar cut to power x 4 + 1 pixels.
    virtual void setItem(const runtime::String& label, const Rect& gemRect, int power);

    // Set to the label given to setItem; it sits above the frame, starting 26 pixels from the
    // row's left edge.
    runtime::Ref<TextSprite> labelText;
    runtime::Ref<framework::Bitmap> border;  // "assets/ui/craftStatBorder.png", over gem and bar
    // Holds the whole gem sheet; the scroll rectangle from setItem picks the one gem seen. No
    // rectangle is set before the first setItem, which is why the row must start hidden.
    runtime::Ref<framework::Bitmap> gem;
    // Cropped from the left by setItem, so its visible length is the power.
    runtime::Ref<framework::Bitmap> bar;     // "assets/ui/craftStatBar.png"
};

}  // namespace game

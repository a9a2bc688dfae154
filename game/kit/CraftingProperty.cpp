#include "CraftingProperty.h"

#include "game/core/PixelSmoother.h"

namespace game {

namespace {

// Cell column and row of the gem sheet.
CraftingProperty::Rect gemCell(int column, int row) {
    return runtime::make<framework::Rectangle>(column * 8, row * 8, 8, 8);
}

}  // namespace

const CraftingProperty::Rect CraftingProperty::GEMRECT_HP = gemCell(0, 0);
const CraftingProperty::Rect CraftingProperty::GEMRECT_MP = gemCell(1, 0);
const CraftingProperty::Rect CraftingProperty::GEMRECT_ATTACK = gemCell(2, 0);
const CraftingProperty::Rect CraftingProperty::GEMRECT_DEFENSE = gemCell(3, 0);
const CraftingProperty::Rect CraftingProperty::GEMRECT_MAGIC = gemCell(4, 0);
const CraftingProperty::Rect CraftingProperty::GEMRECT_GOLD = gemCell(0, 1);
const CraftingProperty::Rect CraftingProperty::GEMRECT_HP_REGEN = gemCell(1, 1);
const CraftingProperty::Rect CraftingProperty::GEMRECT_MP_REGEN = gemCell(2, 1);
const CraftingProperty::Rect CraftingProperty::GEMRECT_EXP = gemCell(3, 1);
const CraftingProperty::Rect CraftingProperty::GEMRECT_DROP_CHANCE = gemCell(4, 1);
const CraftingProperty::Rect CraftingProperty::GEMRECT_LIFE_DRAIN = gemCell(0, 2);
const CraftingProperty::Rect CraftingProperty::GEMRECT_BLEED = gemCell(1, 2);
const CraftingProperty::Rect CraftingProperty::GEMRECT_CRIT_CHANCE = gemCell(2, 2);
const CraftingProperty::Rect CraftingProperty::GEMRECT_DODGE = gemCell(3, 2);
const CraftingProperty::Rect CraftingProperty::GEMRECT_FIRE_DEFENSE = gemCell(4, 2);
const CraftingProperty::Rect CraftingProperty::GEMRECT_ICE_DEFENSE = gemCell(0, 3);
const CraftingProperty::Rect CraftingProperty::GEMRECT_EARTH_DEFENSE = gemCell(1, 3);
const CraftingProperty::Rect CraftingProperty::GEMRECT_WIND_DEFENSE = gemCell(2, 3);
const CraftingProperty::Rect CraftingProperty::GEMRECT_DARK_DEFENSE = gemCell(3, 3);
const CraftingProperty::Rect CraftingProperty::GEMRECT_LIGHT_DEFENSE = gemCell(4, 3);
const CraftingProperty::Rect CraftingProperty::GEMRECT_FIRE_ATTACK = gemCell(0, 4);
const CraftingProperty::Rect CraftingProperty::GEMRECT_ICE_ATTACK = gemCell(1, 4);
const CraftingProperty::Rect CraftingProperty::GEMRECT_EARTH_ATTACK = gemCell(2, 4);
const CraftingProperty::Rect CraftingProperty::GEMRECT_WIND_ATTACK = gemCell(3, 4);
const CraftingProperty::Rect CraftingProperty::GEMRECT_DARK_ATTACK = gemCell(4, 4);
const CraftingProperty::Rect CraftingProperty::GEMRECT_LIGHT_ATTACK = gemCell(0, 5);
const CraftingProperty::Rect CraftingProperty::GEMRECT_KILL = gemCell(1, 5);

CraftingProperty::CraftingProperty() {
    using runtime::make;
    labelText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", false, 100, 2, true, 0, false, false, -5.0, 2, true);
    labelText->set_x(26);
    labelText->set_y(0);
    border = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/craftStatBorder.png"));
    border->set_x(0);
    border->set_y(16);
    gem = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/enchantmentGems.png"));
    gem->set_x(border->get_x() + 2);
    gem->set_y(border->get_y() + 2);
    bar = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/craftStatBar.png"));
    bar->set_x(border->get_x() + 12);
    bar->set_y(border->get_y() + 2);
    // The frame is drawn over the gem and the bar.
    addChild(labelText);
    addChild(gem);
    addChild(bar);
    addChild(border);
    clearItem();
}

void CraftingProperty::clearItem() {
    for (const runtime::Ref<framework::DisplayObject>& part :
         {labelText.cast<framework::DisplayObject>(), border.cast<framework::DisplayObject>(),
          gem.cast<framework::DisplayObject>(), bar.cast<framework::DisplayObject>()})
        part->set_visible(false);
}

void CraftingProperty::setItem(const runtime::String& label, const Rect& gemRect, int power) {
    for (const runtime::Ref<framework::DisplayObject>& part :
         {labelText.cast<framework::DisplayObject>(), border.cast<framework::DisplayObject>(),
          gem.cast<framework::DisplayObject>(), bar.cast<framework::DisplayObject>()})
        part->set_visible(true);
    labelText->set_text(label);
    gem->set_scrollRect(gemRect);
    bar->set_scrollRect(runtime::make<framework::Rectangle>(0, 0, power * 4 + 1, 8));
}

}  // namespace game

using game::CraftingProperty;

RUNTIME_DEFINE_CLASS(CraftingProperty, "CraftingProperty", game::BitmapSprite, (auto& b) {
    b.template method<&CraftingProperty::clearItem>("clearItem").emptyInstance();
})

/*
 * Shows one worn item and turns clicks on it into calls to the HUD and the hero's data. setItem
 * changes only the picture; unequip also clears the slot in GameData and then refreshes the stats,
 * details and inventory through HudLink. Which slot is selected is kept by HudLink, not here, so
 * onClick compares that slot with itself to tell a first click from a second. The enchant button
 * is shown only at a forge and takes the item off without returning it to the inventory.
 */
#include "EquipmentSlot.h"

#include "game/kit/HudLink.h"
#include "game/kit/TweenProps.h"
#include "ItemInventory.h"
#include "framework/geom/Rectangle.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/UIColor.h"
#include "game/core/C.h"
#include "game/core/PixelSmoother.h"
#include "tween/Tweener.h"

namespace game {

using framework::Bitmap;
using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {
// The column of the slot kind's pictogram in "assets/items/itemBlankIcons.png".
int pictogramX(int slot) { return slot >= EquipmentSlot::SLOT_ACCESSORY1 ? 288 : 64 + 32 * slot; }
}  // namespace

// Below the accessories each slot is 1000 apart, so the body slot (3) gives TYPE_WEAPON + 3000.
// The three accessory slots share one type, and a negative slot gives -1.
int EquipmentSlot::typeOfSlot(int slot) {
    if (slot < SLOT_WEAPON) return -1;
    return slot >= SLOT_ACCESSORY1 ? ItemData::TYPE_ACCESSORY : ItemData::TYPE_WEAPON + 1000 * slot;
}

EquipmentSlot::EquipmentSlot(int slot) : slot(slot) {
    emptyBitmap = make<BitmapSprite>();
    auto back = make<Bitmap>(GameData::uiColor.cast<UIColor>()->itemBackNormal);
    back->set_x(1);
    back->set_y(1);
    emptyBitmap->addChild(back);
    emptyBitmap->addChild(make<Bitmap>(PixelSmoother::smoothAsset("assets/items/itemBorder.png")));
    auto pictogram = make<Bitmap>(PixelSmoother::smoothAsset("assets/items/itemBlankIcons.png"));
    // The helmet slot (2) cuts at x 64 + 64 = 128; all accessory slots cut at 288.
    pictogram->set_scrollRect(make<framework::Rectangle>(pictogramX(slot), 0, 32, 32));
    pictogram->set_x((C::ITEM_SIZE - 32) / 2);
    pictogram->set_y((C::ITEM_SIZE - 32) / 2);
    emptyBitmap->addChild(pictogram);
    type = typeOfSlot(slot);

    mainHolder = make<BitmapSprite>();
    addChild(mainHolder);
    mainHolder->addChild(emptyBitmap);

    auto caption = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "ENCHANT", false, -1, 2, true, -1, false,
                                    false, -5.0, 2, true);
    enchantButton = make<BasicButton>(C::ITEM_SIZE + 26, 24, 0, BasicButton::CORNER_SIZE_SMALL, BasicButton::COLOR_YELLOW,
                                      true, caption);
    // The button is 26 wider than the slot, so 13 to the left centres it.
    enchantButton->set_x(-13);
    enchantButton->set_visible(false);
    enchantButton->addEventListener("click", Function::method<&EquipmentSlot::enchantClicked>(this));
    addChild(enchantButton);
    // The listener sits on mainHolder rather than on the slot, so a click on the enchant button,
    // which is its sibling, does not also select or unequip.
    mainHolder->addEventListener("click", Function::method<&EquipmentSlot::onClick>(this));
}

// Changes the display only. The parent tests let it run in any state, also twice with null. Null
// brings back the empty frame and drops the icon, after which item() is null.
void EquipmentSlot::setItem(const Ref<Item>& value) {
    if (emptyBitmap->get_parent().get() == mainHolder.get()) mainHolder->removeChild(emptyBitmap);
    if (itemIcon && itemIcon->get_parent().get() == mainHolder.get()) mainHolder->removeChild(itemIcon);
    if (!value) {
        mainHolder->addChild(emptyBitmap);
        itemIcon = nullptr;
        return;
    }
    // The amount is set on a clone, so the caller's item keeps its count. item() therefore returns
    // this copy and not the object passed in.
    Ref<Item> copy = value->clone();
    copy->amount = 1;
    itemIcon = make<ItemIcon>(copy);
    mainHolder->addChild(itemIcon);
}

void EquipmentSlot::onClick(const Ref<framework::Event>& event) {
    if (disabled) return;
    HudLink& link = HudLink::get();
    Ref<ItemInventory> inventory = link.inventory();
    const bool itemSelected = inventory && inventory->isAnItemSelected();
    const bool isSelected = link.selectedEquipmentSlot().get() == this;
    // A second click takes the item off only when nothing is chosen in the inventory; otherwise
    // the click concerns the chosen item.
    if (isSelected && !itemSelected) {
        unequip();
        return;
    }
    const Ref<Item> chosen = itemSelected ? inventory->getSelectedItem() : nullptr;
    // With an accessory chosen, the first click on an accessory slot, even an empty one, makes it
    // the target and compares stats; the next click equips there.
    if (chosen && chosen->data->slot == SLOT_ACCESSORY1 && type == ItemData::TYPE_ACCESSORY) {
        if (isSelected) {
            link.equipmentUseItem(chosen);
        } else {
            link.deselectEquipmentSlot();
            if (itemIcon) showEnchantButton();
            link.selectEquipmentSlot(Ref<EquipmentSlot>(this));
            link.showAdjustedStats(chosen, item());
        }
        return;
    }
    // An empty slot has nothing to show, so it cannot be selected without a chosen accessory.
    if (!itemIcon) return;
    showEnchantButton();
    // Dropping the inventory's choice makes the next click on this slot an unequip.
    if (inventory) inventory->deselectItem();
    link.selectEquipmentSlot(Ref<EquipmentSlot>(this));
    link.showEquipmentItemDetails(item(), true);
    link.showAdjustedStats(nullptr, item());
}

void EquipmentSlot::unequip(bool keepOut) {
    setItem(nullptr);
    // GameData changes before the HUD calls below, so what they read from it no longer has the
    // item.
    if (keepOut) GameData::equipItem(nullptr, slot, false, false);
    else GameData::equipItem(nullptr, slot);
    HudLink& link = HudLink::get();
    link.deselectEquipmentSlot();
    link.updateEquipmentStats();
    link.showEquipmentItemDetails(nullptr, false);
    if (auto inventory = link.inventory()) inventory->updateItems();
}

void EquipmentSlot::disable() {
    // onClick tests the flag; the half alpha only makes it visible.
    disabled = true;
    set_alpha(0.5);
}

void EquipmentSlot::enable() {
    disabled = false;
    set_alpha(1.0);
}

// Starts transparent at the slot's top and rises to 3 pixels above it: a buttonHeight of 24 ends
// at y -27.
void EquipmentSlot::showEnchantButton() {
    if (!HudLink::get().atForge()) return;
    enchantButton->set_visible(true);
    enchantButton->set_alpha(0);
    enchantButton->set_y(0);
    ::tween::Tweener::tween(enchantButton, ENCHANT_FADE_SECONDS,
                            TweenProps::of({{"alpha", 1}, {"y", -3 - enchantButton->buttonHeight}}));
}

// Needs no forge check: the tween leaves visibility alone, so a button never shown stays hidden.
void EquipmentSlot::hideEnchantButton() {
    ::tween::Tweener::tween(enchantButton, ENCHANT_FADE_SECONDS, TweenProps::of({{"alpha", 0}, {"y", 0}}));
}

void EquipmentSlot::enchantClicked(const Ref<framework::Event>& event) {
    // Taken before unequip, which drops the icon that item() reads; the reference keeps the copy
    // for the crafting call.
    const Ref<Item> taken = item();
    if (!taken) return;
    unequip(true);
    HudLink::get().enchantEquippedItem(taken, slot);
}

}  // namespace game

using game::EquipmentSlot;

RUNTIME_DEFINE_CLASS(EquipmentSlot, "EquipmentSlot", game::BitmapSprite, (auto& b) {
    b.template field<&EquipmentSlot::type>("type")
        .template field<&EquipmentSlot::slot>("slot")
        .template field<&EquipmentSlot::disabled>("disabled")
        .template method<&EquipmentSlot::disable>("disable")
        .template method<&EquipmentSlot::enable>("enable")
        .template method<&EquipmentSlot::hideEnchantButton>("hideEnchantButton")
        .emptyInstance();
})

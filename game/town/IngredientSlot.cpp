/*
 * Holds one item stack for the crafting tab and turns clicks on its frame into moves between
 * inventory and tab. The icon carries the slot's own clone of the stack, and a missing icon means
 * an empty slot. A click is judged against the inventory's selected item and the tab's selected
 * slot, then handed to the tab or to clearItem(), which empties the slot through setItem().
 */
#include "IngredientSlot.h"

#include "UICrafting.h"
#include "framework/display/Bitmap.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/UIColor.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/ItemInventory.h"
#include "game/root/UI.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

IngredientSlot::IngredientSlot() : BitmapSprite(nullptr) {
    auto back = make<framework::Bitmap>(GameData::uiColor.cast<UIColor>()->itemBackNormal);
    back->set_x(1);
    back->set_y(1);
    addChild(back);
    addChild(make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/items/itemBorder.png")));
    addEventListener("click", Function::method<&IngredientSlot::onClick>(this));
}

// The old stack goes back with its full amount before its icon is dropped, since the icon holds
// the slot's only reference to it. Passing consumed skips that return, so a used-up stack is not
// handed back.
Ref<Item> IngredientSlot::setItem(const Ref<Item>& value, bool consumed) {
    if (itemIcon) {
        if (!consumed) {
            GameData::addItem(itemIcon->item, itemIcon->item->amount);
            if (Game::ui && Game::ui->inventory()) Game::ui->inventory()->updateItems();
        }
        if (itemIcon->get_parent().get() == this) removeChild(itemIcon);
        itemIcon = nullptr;
    }
    if (!value) return nullptr;
    Ref<Item> copy = value->clone();
    itemIcon = make<ItemIcon>(copy, true);
    addChild(itemIcon);
    return copy;
}

// The slot is emptied first, so that updateCraftingResults(), called last, works from the new
// content and cleared selections.
void IngredientSlot::clearItem() {
    setItem(nullptr);
    if (!Game::ui) return;
    if (auto crafting = Game::ui->crafting()) {
        crafting->deselectSlot();
        crafting->deselectItem();
    }
    if (Game::ui->inventory()) Game::ui->inventory()->deselectItem();
    if (auto crafting = Game::ui->crafting()) crafting->updateCraftingResults();
}

void IngredientSlot::onClick(const Ref<framework::Event>&) {
    if (!Game::ui || !Game::ui->crafting() || !Game::ui->inventory()) return;
    Ref<UICrafting> crafting = Game::ui->crafting();
    Ref<ItemInventory> inventory = Game::ui->inventory();
    const bool isEquipmentSlot = crafting->equipmentSlot.get() == this;
    const bool isSelected = crafting->selectedSlot.get() == this;
    const Ref<IngredientSlot> self(this);
    if (inventory->isAnItemSelected()) {
        const Ref<Item> sel = inventory->getSelectedItem();
        // The equipment slot takes wearable items and only while the forge is enabled; the other
        // slots take crafting items.
        const bool accepted =
            sel && ((crafting->forgeEnabled && isEquipmentSlot && sel->data->slot != EquipmentSlot::SLOT_NONE) ||
                    (sel->data->type == ItemData::TYPE_CRAFTING && !isEquipmentSlot));
        if (accepted) {
            // An accepted item is used only on a filled slot that is already selected; a filled,
            // unselected slot is just selected and its item shown.
            if (!itemIcon) crafting->selectSlot(self);
            else if (isSelected) crafting->useItem(sel);
            else {
                crafting->selectSlot(self);
                crafting->itemDetails->set_item(item());
            }
            return;
        }
        inventory->deselectItem();
        if (itemIcon) {
            crafting->selectSlot(self);
            crafting->itemDetails->set_item(item());
        }
        return;
    }
    // With nothing selected in the inventory, the first click on a filled slot selects it and a
    // second empties it.
    if (!itemIcon) return;
    if (isSelected) {
        clearItem();
        return;
    }
    crafting->selectSlot(self);
    crafting->itemDetails->set_item(item());
}

}  // namespace game

using game::IngredientSlot;

RUNTIME_DEFINE_CLASS(IngredientSlot, "IngredientSlot", game::BitmapSprite, (auto& b) {
    b.template field<&IngredientSlot::itemIcon>("itemIcon")
        .template method<&IngredientSlot::setItem>("setItem")
        .template method<&IngredientSlot::clearItem>("clearItem")
        .emptyInstance();
})

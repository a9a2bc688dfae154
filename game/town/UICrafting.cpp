/*
 * Moves item stacks between the inventory and three crafting slots and keeps the result panel in
 * step with them. An item is first selected, which picks and frames a target slot, and then used,
 * which puts it there and takes it out of the inventory. Each change of the slots leads to
 * updateCraftingResults, or to a plain MP check when the same recipe can go on. equippedItem and
 * equippedItemSlot remember that the equipment came from the hero; craftItem and close use them to
 * dress the hero again, and both then clear equippedItem.
 */
#include "UICrafting.h"

#include <cmath>

#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/core/C.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/ItemInventory.h"
#include "game/core/F.h"
#include "game/root/UI.h"
#include "game/ui/UIEquipment.h"

namespace game {

using runtime::make;
using runtime::Ref;

namespace {

// A positive wrapWidth switches wrapping on; the default of -1 leaves the label on one line.
Ref<TextSprite> label(const runtime::String& s, bool centered, int wrapWidth = -1,
                      const Ref<SpriteFont>& font = TextSprite::MEDIEVAL_SANS_14) {
    return make<TextSprite>(font, s, wrapWidth > 0, wrapWidth, 2, centered, 0, false, false, -5.0, 2, true);
}

}  // namespace

// The lower and right windows are made 180 taller and 120 wider than their share, and their
// contents are sized without that surplus. For w 800 and h 400 the ingredients window is 480 by
// 180, the details window 480 by 400 at y 180, and the results window 440 by 580 at x 480 with
// contents of 320 by 400.
UICrafting::UICrafting(int w, int h) : BitmapSprite(nullptr) {
    forgeEnabled = false;
    ingredientsWindow = make<BasicWindow>(F::trunc(w * 0.6), F::trunc(h * 0.45));
    addChild(ingredientsWindow);
    itemDetailsWindow = make<BasicWindow>(ingredientsWindow->winWidth, h - ingredientsWindow->winHeight + 180);
    itemDetailsWindow->set_y(ingredientsWindow->winHeight);
    addChild(itemDetailsWindow);
    auto resultsWindow = make<BasicWindow>(w - ingredientsWindow->winWidth + 120, h + 180);
    resultsWindow->set_x(ingredientsWindow->winWidth);
    addChild(resultsWindow);
    resultsDetails = make<CraftingResultDetails>(resultsWindow->winWidth - 120, resultsWindow->winHeight - 180);
    resultsDetails->set_visible(false);
    resultsWindow->addChild(resultsDetails);
    createIngredientsWindow(ingredientsWindow->winWidth, ingredientsWindow->winHeight);
    itemDetails = make<ItemDetails>(itemDetailsWindow->winWidth, itemDetailsWindow->winHeight - 180, false, false);
    itemDetails->set_x(F::trunc((itemDetailsWindow->winWidth - ItemDetails::DETAILS_WIDTH) * 0.5));
    itemDetailsWindow->addChild(itemDetails);
    // A single frame serves all slots: it has no parent until selectSlot puts it into one.
    selectBox = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/items/itemBorderSelected.png"), false, true);
    selectBox->set_x(-3);
    selectBox->set_y(-3);
}

// Positions derive from equipmentLabel and equipmentSlot, so those come first. With w 480 the
// ingredient slots centre on 240 and 384, and their label at 312 stands midway between them.
void UICrafting::createIngredientsWindow(int w, int h) {
    const int ITEM = C::ITEM_SIZE;
    equipmentLabel = label("Equipment", true);
    equipmentLabel->set_x(F::trunc(w * 0.2));
    equipmentLabel->set_y(F::trunc(h * 0.23));
    equipmentSlot = make<IngredientSlot>();
    equipmentSlot->set_x(F::trunc(equipmentLabel->get_x() - ITEM * 0.5));
    equipmentSlot->set_y(equipmentLabel->get_y() + 18);
    forgeMessage = label("Forge needed to enchant equipment", true, 100);
    forgeMessage->set_x(equipmentLabel->get_x() - forgeMessage->textWidth * 0.5);
    forgeMessage->set_y(equipmentSlot->get_y() + ITEM + 4);
    auto ingredientsLabel = label("Ingredients", true);
    ingredientsLabel->set_x(F::trunc(w * 0.65));
    ingredientsLabel->set_y(equipmentLabel->get_y());
    ingredientSlot1 = make<IngredientSlot>();
    ingredientSlot1->set_x(F::trunc(w * 0.5 - ITEM * 0.5));
    ingredientSlot1->set_y(equipmentSlot->get_y());
    ingredientSlot2 = make<IngredientSlot>();
    ingredientSlot2->set_x(F::trunc(w * 0.8 - ITEM * 0.5));
    ingredientSlot2->set_y(ingredientSlot1->get_y());
    mpHud = make<MPHud>();
    mpHud->set_x(w - 154);
    mpHud->set_y(2);
    forgeText = label("FORGE", false, -1, TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW);
    forgeText->set_x(5);
    forgeText->set_y(5);
    forgeText->set_visible(false);
    for (const Ref<framework::DisplayObject>& child :
         std::initializer_list<Ref<framework::DisplayObject>>{equipmentLabel, equipmentSlot, forgeMessage, ingredientsLabel,
                                                             ingredientSlot1, ingredientSlot2, mpHud, forgeText})
        ingredientsWindow->addChild(child);
    // Must follow the creation of the labels and the slot, which it dims. The tab thus starts
    // without a forge until enableForge is called.
    disableForge();
}

// The slots have to be emptied while they still exist, so close runs before the base class
// destroys the children. After an earlier close it finds them empty and returns nothing twice.
void UICrafting::destroy(bool force) {
    close();
    BitmapSprite::destroy(force);
}

bool UICrafting::isIngredient(const ItemRef& item) {
    return item && item->data->type == ItemData::TYPE_CRAFTING;
}

// Without a forge this refuses all equipment, so selectItem never frames the equipment slot then.
bool UICrafting::fitsEquipmentSlot(const ItemRef& item) const {
    return forgeEnabled && item && item->data->slot != EquipmentSlot::SLOT_NONE;
}

// Equipment is tested before ingredients. An ingredient goes to slot 2 only when slot 1 is filled
// and slot 2 is empty; with both empty or both filled it goes to slot 1. An item that fits
// nowhere, or null, leaves no slot selected.
void UICrafting::selectItem(const ItemRef& item) {
    itemDetails->set_item(item);
    if (auto parent = selectBox->get_parent()) parent->removeChild(selectBox);
    if (fitsEquipmentSlot(item)) selectSlot(equipmentSlot);
    else if (isIngredient(item)) {
        if (!ingredientSlot1->itemIcon || ingredientSlot2->itemIcon) selectSlot(ingredientSlot1);
        else selectSlot(ingredientSlot2);
    } else deselectSlot();
}

void UICrafting::deselectItem() {
    if (auto parent = selectBox->get_parent()) parent->removeChild(selectBox);
    itemDetails->set_item(nullptr);
    selectedSlot = nullptr;
}

void UICrafting::selectSlot(const SlotRef& slot) {
    selectedSlot = slot;
    if (slot) slot->addChild(selectBox);
}

void UICrafting::deselectSlot() {
    if (!selectedSlot) return;
    // The frame may already have been detached, so it is removed only if this slot really holds
    // it.
    if (selectBox->get_parent().get() == selectedSlot.get()) selectedSlot->removeChild(selectBox);
    selectedSlot = nullptr;
}

// Needs a slot chosen by selectItem beforehand; otherwise the item stays where it is and only the
// result panel is refreshed.
void UICrafting::useItem(const ItemRef& item) {
    if ((fitsEquipmentSlot(item) || isIngredient(item)) && selectedSlot) {
        // deselectItem clears selectedSlot, so the target is kept in a local.
        const SlotRef target = selectedSlot;
        target->setItem(item);
        // The new item comes from the inventory, so close must not put it on the hero.
        if (target == equipmentSlot) equippedItem = nullptr;
        deselectItem();
        deselectSlot();
        if (Game::ui && Game::ui->inventory()) Game::ui->inventory()->deselectItem();
        GameData::removeItem(item, item->amount);
        refreshInventory();
    }
    updateCraftingResults();
}

void UICrafting::updateCraftingResults() {
    int filled = 0;
    for (const SlotRef& slot : {ingredientSlot1, ingredientSlot2, equipmentSlot})
        if (slot->itemIcon) ++filled;
    // Two ingredients, or one ingredient with equipment, are enough. createResults must therefore
    // accept what item() gives for an empty slot.
    if (filled >= 2) {
        resultsDetails->createResults(ingredientSlot1->item(), ingredientSlot2->item(), equipmentSlot->item());
        resultsDetails->set_visible(true);
    } else {
        resultsDetails->set_visible(false);
    }
}

// The slot must be filled, which craftItem checks first. An amount of 3 becomes 2 and gives false;
// an amount of 1 becomes 0, empties the slot and gives true.
bool UICrafting::consumeOne(const SlotRef& slot) {
    const ItemRef item = slot->item();
    item->amount -= 1;
    if (item->amount > 0) {
        slot->itemIcon->updateAmount();
        return false;
    }
    if (selectedSlot == slot) deselectSlot();
    // close empties slots without the second argument because those stacks go back; this one is
    // used up.
    slot->setItem(nullptr, true);
    return true;
}

void UICrafting::craftItem(bool useIngredient1, bool useIngredient2, const ItemRef& craftedItem) {
    if (useIngredient1 && ingredientSlot1->itemIcon) consumeOne(ingredientSlot1);
    if (useIngredient2 && ingredientSlot2->itemIcon) consumeOne(ingredientSlot2);
    bool equipmentEmptied = false;
    if (equipmentSlot->itemIcon) {
        // Compared before consumeOne, which may empty the slot and lose the item to compare with.
        const bool wasEquipped = equippedItem && equipmentSlot->item() == equippedItem;
        equipmentEmptied = consumeOne(equipmentSlot);
        if (wasEquipped) {
            // The result takes the hero's slot that the original was taken from.
            GameData::equipItem(craftedItem, equippedItemSlot, true, false);
            refreshEquipmentTab();
        }
        equippedItem = nullptr;
    }
    // With both ingredients left and the equipment not used up, the results stay the same and only
    // the MP needs checking. If ingredients of 2 and 1 are brewed, the second slot empties and the
    // panel is worked out again.
    if (ingredientSlot1->itemIcon && ingredientSlot2->itemIcon && !equipmentEmptied) resultsDetails->checkMP();
    else updateCraftingResults();
    refreshInventory();
}

void UICrafting::enableForge() {
    equipmentLabel->set_alpha(1);
    equipmentSlot->set_alpha(1);
    forgeMessage->set_alpha(0);
    forgeEnabled = true;
    forgeText->set_visible(true);
}

// Dims the message to half, where enableForge hides it with alpha 0. An item already in the
// equipment slot stays there; only fitsEquipmentSlot changes its answer.
void UICrafting::disableForge() {
    for (const Ref<framework::DisplayObject>& part :
         std::initializer_list<Ref<framework::DisplayObject>>{equipmentLabel, equipmentSlot, forgeMessage})
        part->set_alpha(0.5);
    forgeEnabled = false;
    forgeText->set_visible(false);
}

void UICrafting::close() {
    for (const SlotRef& slot : {ingredientSlot1, ingredientSlot2})
        if (slot && slot->itemIcon) slot->setItem(nullptr);
    if (equipmentSlot && equipmentSlot->itemIcon) {
        // Both values are read before the slot is emptied, since item() no longer gives the stack
        // afterwards.
        const bool fromHero = equippedItem != nullptr;
        const ItemRef shown = equipmentSlot->item();
        equipmentSlot->setItem(nullptr);
        if (fromHero) {
            // The stack is looked up among the held items once it has left the slot, and the one
            // found is equipped. If none is found, nothing is equipped, yet equippedItem is still
            // cleared.
            if (ItemRef held = GameData::findHeldItem(shown)) GameData::equipItem(held, equippedItemSlot, false);
            equippedItem = nullptr;
            refreshEquipmentTab();
        }
    }
    if (resultsDetails) updateCraftingResults();
}

void UICrafting::setEquippedItem(const ItemRef& item, int slot) {
    equippedItemSlot = slot;
    // Keeps what setItem returns rather than the argument, because craftItem later compares it
    // with the slot's own item.
    equippedItem = equipmentSlot->setItem(item);
    updateCraftingResults();
}

// Does nothing while the UI root or its inventory does not exist, so crafting code can call it at
// any time.
void UICrafting::refreshInventory() {
    if (Game::ui && Game::ui->inventory()) Game::ui->inventory()->updateItems();
}

void UICrafting::refreshEquipmentTab() {
    if (Game::ui && Game::ui->equipment()) Game::ui->equipment()->updateDisplayedData();
}

}  // namespace game

using game::UICrafting;

// craftItem and setEquippedItem are not registered here, so these entries give no access to them
// by name.
RUNTIME_DEFINE_CLASS(UICrafting, "UICrafting", game::BitmapSprite, (auto& b) {
    b.template field<&UICrafting::itemDetails>("itemDetails")
        .template field<&UICrafting::resultsDetails>("resultsDetails")
        .template field<&UICrafting::equipmentSlot>("equipmentSlot")
        .template field<&UICrafting::selectedSlot>("selectedSlot")
        .template field<&UICrafting::forgeEnabled>("forgeEnabled")
        .template field<&UICrafting::equippedItem>("equippedItem")
        .template field<&UICrafting::equippedItemSlot>("equippedItemSlot")
        .template field<&UICrafting::ingredientSlot1>("ingredientSlot1")
        .template field<&UICrafting::ingredientSlot2>("ingredientSlot2")
        .template method<&UICrafting::selectItem>("selectItem")
        .template method<&UICrafting::deselectItem>("deselectItem")
        .template method<&UICrafting::useItem>("useItem")
        .template method<&UICrafting::updateCraftingResults>("updateCraftingResults")
        .template method<&UICrafting::enableForge>("enableForge")
        .template method<&UICrafting::disableForge>("disableForge")
        .template method<&UICrafting::close>("close")
        .emptyInstance();
})

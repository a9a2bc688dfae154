#pragma once
// The in-game menu's crafting tab: an equipment slot and two ingredient slots (top left), the
// details of the item in focus (bottom left), the MP figure and the result panel (right). Brews
// a potion from two ingredients anywhere and enchants equipment at a forge. Stacks placed in the
// slots leave the inventory whole and come back whole when taken out or when the tab closes; an
// item taken off the hero with the ENCHANT button goes back onto the hero.
#include "CraftingResultDetails.h"
#include "IngredientSlot.h"
#include "game/data/Item.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/BitmapSprite.h"
#include "game/kit/ItemDetails.h"
#include "game/kit/TextSprite.h"
#include "game/ui/MPHud.h"

namespace game {

class UICrafting : public BitmapSprite {
    RUNTIME_CLASS(UICrafting)
public:
    using ItemRef = runtime::Ref<Item>;
    using SlotRef = runtime::Ref<IngredientSlot>;

    UICrafting(int width, int height);
    explicit UICrafting(runtime::NoInit n) : BitmapSprite(n) {}

    // Gives every stack in a slot back before the tab goes.
    void destroy(bool force = false) override;

    virtual void createIngredientsWindow(int width, int height);
    // The inventory's select, deselect and use callbacks while the tab is open.
    virtual void selectItem(const ItemRef& item);
    virtual void deselectItem();
    virtual void selectSlot(const SlotRef& slot);
    virtual void deselectSlot();
    virtual void useItem(const ItemRef& item);
    // Shows the result panel for two or more filled slots, else hides it.
    virtual void updateCraftingResults();
    // After a craft: takes one of each used ingredient and of the equipment; craftedItem is the
    // inventory's stack of the result.
    virtual void craftItem(bool useIngredient1, bool useIngredient2, const ItemRef& craftedItem);
    virtual void enableForge();
    virtual void disableForge();
    // Everything in the slots goes back; an item from the hero goes back onto the hero.
    virtual void close();
    // item was just taken off the hero's equipment slot `slot`.
    virtual void setEquippedItem(const ItemRef& item, int slot);

    // The item fits the equipment slot (equipment at a forge) or an ingredient slot.
    bool fitsEquipmentSlot(const ItemRef& item) const;
    static bool isIngredient(const ItemRef& item);

    runtime::Ref<ItemDetails> itemDetails;
    runtime::Ref<BasicWindow> ingredientsWindow;
    runtime::Ref<CraftingResultDetails> resultsDetails;
    SlotRef equipmentSlot;
    SlotRef selectedSlot;
    bool forgeEnabled = false;
    ItemRef equippedItem;
    int equippedItemSlot = -1;
    runtime::Ref<MPHud> mpHud;
    runtime::Ref<BasicWindow> itemDetailsWindow;
    runtime::Ref<BitmapSprite> selectBox;
    runtime::Ref<TextSprite> equipmentLabel;
    runtime::Ref<TextSprite> forgeMessage;
    SlotRef ingredientSlot1, ingredientSlot2;
    runtime::Ref<TextSprite> forgeText;

private:
    void refreshInventory();
    void refreshEquipmentTab();
    // One unit of a slot's stack is used up; true when the slot is now empty.
    bool consumeOne(const SlotRef& slot);
};

}  // namespace game

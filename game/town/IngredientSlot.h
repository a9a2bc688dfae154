#pragma once
// One of the crafting tab's three item slots (the equipment slot and the two ingredient slots):
// a framed 48x48 cell that shows at most one stack, as its own copy. Clicks work with the
// inventory's selection to select the slot, move the selected stack in, show the slot's item or
// empty it; emptying gives the stack back unless a craft used it up.
#include "framework/events/Event.h"
#include "game/data/Item.h"
#include "game/kit/BitmapSprite.h"
#include "game/kit/ItemIcon.h"

namespace game {

class UICrafting;

class IngredientSlot : public BitmapSprite {
    RUNTIME_CLASS(IngredientSlot)
public:
    // A slot of owner's tab.
    explicit IngredientSlot(UICrafting& owner);
    explicit IngredientSlot(runtime::NoInit n) : BitmapSprite(n) {}

    // Replaces the content: the previous stack goes back to the inventory unless consumed. The
    // copy now shown, or null.
    virtual runtime::Ref<Item> setItem(const runtime::Ref<Item>& item, bool consumed = false);
    // Gives the stack back and clears the tab's and the inventory's selections.
    virtual void clearItem();
    virtual void onClick(const runtime::Ref<framework::Event>& event);

    // The stack in the slot, or null.
    runtime::Ref<Item> item() const { return itemIcon ? itemIcon->item : nullptr; }

    runtime::Ref<ItemIcon> itemIcon;

private:
    runtime::Weak<UICrafting> owner_;
};

}  // namespace game

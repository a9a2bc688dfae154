#pragma once
// The crafting tab's right-hand panel: the properties of ingredient 1 and 2 as two columns of
// entries (and, when enchanting, the equipment's own enchantments in both), at most one chosen
// per column; the item the choice makes, its MP cost and the craft button. Brewing makes a
// "Crafted Potion" for no MP; enchanting costs 15 MP for each new property chosen.
#include <vector>

#include "framework/display/Bitmap.h"
#include "framework/events/Event.h"
#include "game/data/Item.h"
#include "game/kit/BasicButton.h"
#include "game/kit/BitmapSprite.h"
#include "game/kit/EnchantmentDetailsWindow.h"
#include "game/kit/TextSprite.h"

namespace game {

class UICrafting;

class CraftingResultDetails : public BitmapSprite {
    RUNTIME_CLASS(CraftingResultDetails)
public:
    using EventRef = runtime::Ref<framework::Event>;
    using Entry = runtime::Ref<EnchantmentDetailsWindow>;

    static constexpr int MP_PER_NEW_ENCHANTMENT = 15;
    static constexpr int ROW_SPACING = 39;

    // The result panel of owner's tab.
    CraftingResultDetails(UICrafting& owner, int winWidth, int winHeight);
    explicit CraftingResultDetails(runtime::NoInit n) : BitmapSprite(n) {}

    // Rebuilds both columns and the result; equipment null brews a potion.
    virtual void createResults(const runtime::Ref<Item>& ingredient1, const runtime::Ref<Item>& ingredient2,
                               const runtime::Ref<Item>& equipment);
    virtual void enchant1Click(const EventRef& event);
    virtual void enchant2Click(const EventRef& event);
    virtual void updateMPCost();
    virtual void updateChosenResult();
    // Disables the craft button when the MP do not cover the cost; never enables it.
    virtual void checkMP();
    virtual void craftButtonClick(const EventRef& event = nullptr);

    int winWidth = 0;
    int winHeight = 0;
    runtime::Ref<TextSprite> enchant1Label, enchant2Label;
    Entry selectedEnchant1, selectedEnchant2;
    std::vector<Entry> enchants1, enchants2;
    runtime::Ref<BitmapSprite> chosenResult;
    std::vector<Entry> enchantWins;
    runtime::Ref<Item> resultItem;
    runtime::Ref<BasicButton> craftButton;
    runtime::Ref<TextSprite> craftText;
    runtime::Ref<Item> equipment;
    runtime::Ref<TextSprite> cantEnchantItemsText;
    runtime::Ref<framework::Bitmap> mpIcon;
    int mpCost = 0;
    runtime::Ref<TextSprite> mpCostText;

private:
    runtime::Weak<UICrafting> owner_;

    // One column's click: entries of `own` are the clicked column, `other` the opposite one.
    void columnClick(const EventRef& event, std::vector<Entry>& own, Entry& selected, std::vector<Entry>& other);
    // Appends a property or enchantment entry to a column, on its next row under heading.
    Entry addEntry(std::vector<Entry>& column, const runtime::Ref<TextSprite>& heading,
                   const runtime::Ref<Enchantment>& enchantment, bool existing, bool firstColumn);
    // An HP or MP restore, which only potions may carry.
    static bool potionOnly(const runtime::Ref<Enchantment>& enchantment);
    void showRefusal(const Entry& entry);
    void floatMessage(const runtime::String& text);
};

}  // namespace game

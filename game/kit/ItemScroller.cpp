/*
 * Fills a horizontal scroller with item icons, dims those that cannot be used in the current
 * situation, and handles selecting and using them. A first tap selects an icon and reports its
 * item; a second tap on the same icon calls the use function. At most one icon is selected, held
 * in selItem, and two reusable frames are moved onto it. Each new selection first goes through
 * deselectItem, so the owner hears of the deselection before the selection.
 */
#include "ItemScroller.h"

#include <cmath>

#include "game/data/DataMap.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/core/Audio.h"
#include "game/core/PixelSmoother.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {
Ref<BitmapSprite> selectionFrame(const char* asset, int x, int y) {
    auto box = make<BitmapSprite>(PixelSmoother::smoothAsset(asset), false, true);
    box->set_x(x);
    box->set_y(y);
    return box;
}
}  // namespace

ItemScroller::ItemScroller(int areaWidth, const Ref<Function>& selectItemFunction, const Ref<Function>& itemUseFunction,
                           const Ref<Function>& deselectItemFunction, bool showPrice, bool showSellPrice,
                           bool translucentBack)
    : BaseScroller(areaWidth, SCROLLER_HEIGHT, SCROLL_WIN_SIZE, SCROLL_WIN_EDGE_SIZE, ITEM_SPACING,
                   nullptr, nullptr,
                   translucentBack),
      selectItemFunction(selectItemFunction), itemUseFunction(itemUseFunction),
      deselectItemFunction(deselectItemFunction), showPrice(showPrice), showSellPrice(showSellPrice) {
    // The base stores its callbacks only; they are bound once this object is whole.
    tapItemFunction = Function::method<&ItemScroller::tapItem>(this);
    subDeselectItem = Function::method<&ItemScroller::deselectItem>(this);
    // Each frame starts 3 pixels outside what it surrounds: the icon's corner, or with prices the
    // tag's corner at (-6, -8).
    selectBox = showPrice ? selectionFrame("assets/items/itemBorderValueSelected.png", -9, -11)
                          : selectionFrame("assets/items/itemBorderSelected.png", -3, -3);
    selectBoxMagic = selectionFrame("assets/items/magicBorderSelected.png", -3, -3);
}

// Each test can only refuse, so an item must pass all that apply to the open windows, the battle
// and the cave.
bool ItemScroller::usable(const Ref<Item>& item) {
    const ItemData& data = *item->data;
    DataUI& ui = DataUI::get();
    const bool useSpecial = ui.useSpecialOpen();
    if (DataMap::get().inBattle() && !data.usableInBattle) return false;
    if (useSpecial && (item->artifact || data.spell)) return false;
    // While crafting, spells and consumables are refused, and without the forge so is anything
    // that has an equipment slot; a slot of -1 means none.
    if (ui.craftingOpen() &&
        (data.type == ItemData::TYPE_MAGIC || data.type == ItemData::TYPE_CONSUMABLE ||
         (!ui.forgeEnabled() && data.slot != -1)))
        return false;
    if ((ui.equipmentOpen() || ui.hotkeysOpen()) && !useSpecial && data.type == ItemData::TYPE_CRAFTING) return false;
    if (ui.museumOpen() && (data.slot == -1 || !data.artifact)) return false;
    if (!GameData::inCave && data.type == ItemData::TYPE_CONSUMABLE) return false;
    return true;
}

void ItemScroller::setItems(const std::vector<Ref<Item>>& items) {
    std::vector<Ref<BitmapSprite>> icons;
    for (const Ref<Item>& item : items) {
        // The tag depends on showPrice alone; showSellPrice only chooses which amount it shows.
        auto icon = make<ItemIcon>(item, true, true, showPrice ? ItemIcon::BUY_PRICE : 0, showSellPrice);
        if (!usable(item)) icon->disable();
        icons.push_back(icon);
    }
    populateScroller(icons);
}

void ItemScroller::setItemIcons(const std::vector<Ref<ItemIcon>>& icons, bool skipDisable) {
    std::vector<Ref<BitmapSprite>> entries;
    for (const Ref<ItemIcon>& icon : icons) {
        // Clears any dimming left from earlier use before judging again; with skipDisable every
        // icon stays enabled.
        icon->enable();
        if (!skipDisable && !usable(icon->item)) icon->disable();
        entries.push_back(icon);
    }
    populateScroller(entries);
}

void ItemScroller::tapItem(const Ref<framework::Event>& event) {
    // A scroll of more than 2 since the press counts as a drag: from 100 to 103 the tap is
    // ignored, to 102 it is accepted.
    if (std::abs(scrollStart - scrollAmount) > 2) return;
    Ref<ItemIcon> target = event->get_currentTarget().cast<ItemIcon>();
    // Without a use function, a second tap simply selects the icon again.
    if (selItem && target.get() == selItem.get() && itemUseFunction) {
        (*itemUseFunction)(selItem->item);
        return;
    }
    Audio::playSound("simpleClickHighPitch", 0.1);
    if (target) selectItem(target, false);
}

void ItemScroller::selectItem(const Ref<ItemIcon>& icon, bool forceCenter) {
    // In battle a disabled icon is refused before anything changes, so the earlier selection
    // stays. Outside battle it can still be selected.
    if (icon->disabled && DataMap::get().inBattle()) return;
    deselectItem();
    selItem = icon;
    icon->select();
    icon->addChild(icon->item->data->spell ? selectBoxMagic : selectBox);
    (*selectItemFunction)(icon->item);
    const double x = icon->get_x();
    // Centres icons near an edge: in an area 300 wide, those with x below 30 or above 220.
    if (forceCenter || x < areaWidth * 0.1 || x + 50 > areaWidth * 0.9) centerSelectedItem(icon);
}

// The callback runs even when nothing was selected, so it must cope with repeated calls.
void ItemScroller::deselectItem() {
    if (selItem) {
        selItem->deselect();
        selItem = nullptr;
    }
    removeSelectBox();
    (*deselectItemFunction)();
}

void ItemScroller::removeSelectBox() {
    for (const Ref<BitmapSprite>& box : {selectBox, selectBoxMagic})
        if (auto parent = box->get_parent()) parent->removeChild(box);
}

// Does not stop at the first match: if several icons hold an equal item, each is selected in turn
// and the last stays selected. With no match the selection is left alone.
void ItemScroller::findAndSelectItem(const Ref<Item>& item, bool forceCenter) {
    // Works on a copy, because selecting runs callbacks that might refill the scroller during the
    // loop.
    const std::vector<Ref<BitmapSprite>> entries = currentItems;
    for (const Ref<BitmapSprite>& entry : entries) {
        auto icon = entry.cast<ItemIcon>();
        if (icon && icon->item->equals(item)) selectItem(icon, forceCenter);
    }
}

}  // namespace game

using game::ItemScroller;

RUNTIME_DEFINE_CLASS(ItemScroller, "ItemScroller", game::BaseScroller, (auto& b) {
    b.template field<&ItemScroller::selItem>("selItem")
        .template field<&ItemScroller::showPrice>("showPrice")
        .template field<&ItemScroller::showSellPrice>("showSellPrice")
        .template method<&ItemScroller::deselectItem>("deselectItem")
        .emptyInstance();
})

/*
 * Builds a row of tabs with a scroller below it and fills the scroller with those of GameData's
 * icons that match the current tab. Clicks and requests for a specific item both change tabs
 * through swapTabs, which marks the new tab, moves the label, refilters through updateItems and
 * clears the selection. The selection itself lives in the scroller, so the query and deselect
 * methods forward to it. The scroller gets a list filtered at the time of the call, so updateItems
 * has to run again after the held items change.
 */
#include "ItemInventory.h"

#include <algorithm>

#include "HeldItemIcon.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/core/Audio.h"
#include "game/core/C.h"
#include "game/core/Game.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {
// The tab types, left to right.
constexpr int TAB_TYPES[ItemInventory::NUM_TABS] = {
    ItemTab::ALL,         ItemData::TYPE_CONSUMABLE, ItemData::TYPE_WEAPON, ItemData::TYPE_SHIELD,
    ItemData::TYPE_HELMET, ItemData::TYPE_BODY,      ItemData::TYPE_LEGS,   ItemData::TYPE_BOOTS,
    ItemData::TYPE_HANDS, ItemData::TYPE_ACCESSORY, ItemData::TYPE_CRAFTING, ItemTab::ARTIFACTS,
    ItemData::TYPE_MAGIC,
};

// 960 is an upper limit: a game 1280 wide gets a 960 panel, one 800 wide gets 800.
int panelWidth() { return static_cast<int>(std::min(Game::gameWidth, 960)); }
}  // namespace

ItemInventory::ItemInventory(const Ref<Function>& selectItemFunction, const Ref<Function>& useItemFunction,
                             const Ref<Function>& deselectItemFunction)
    : BasicWindow(panelWidth(), HEIGHT),
      useItemFunction(useItemFunction),
      selectItemFunction(selectItemFunction),
      deselectItemFunction(deselectItemFunction) {
    tabLabel = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14, "", false, -1, 2, true, 0, false, false, -5.0, 2, true);
    const int w = winWidth;
    const int m = w / NUM_TABS;
    auto onMouseDown = Function::method<&ItemInventory::tabClick>(this);
    for (int i = 0; i < NUM_TABS; ++i) {
        const bool first = i == 0;
        // The first tab absorbs the remainder of the integer division: at w = 960, m is 73 and the
        // first tab is 960 - 876 - 2 = 82 wide.
        auto tab = make<ItemTab>(first ? w - 12 * m - 2 : m, C::ITEM_SIZE, TAB_TYPES[i]);
        // Later tabs are placed from the first one's width, so it must already be in allTabs when
        // i reaches 1.
        tab->set_x(first ? 1 : allTabs[0]->buttonWidth + (i - 1) * m);
        tab->set_y(0);
        tab->addEventListener("mouseDown", onMouseDown);
        addChild(tab);
        allTabs.push_back(tab);
    }
    allTab = allTabs[0];
    consumableTab = allTabs[1];
    // Entries 2 to 9 of TAB_TYPES, weapon to accessory, in slot order. Reordering that table
    // breaks these fixed indices and the slot lookup in selectSpecificItem.
    equipTabs.assign(allTabs.begin() + 2, allTabs.begin() + 10);
    craftingTab = allTabs[10];
    magicTab = allTabs[12];

    currentTab = allTab;
    // Selected directly: swapTabs returns at once for the tab that is already current, and the
    // scroller it would refill does not exist yet.
    allTab->select();
    tabLabel->set_text(allTab->label);
    tabLabel->set_x(LABEL_MIN_X);
    tabLabel->set_y(54);
    addChild(tabLabel);

    itemScroller = make<ItemScroller>(w - 40, selectItemFunction, useItemFunction, deselectItemFunction);
    itemScroller->set_x(20);
    itemScroller->set_y(68);
    addChild(itemScroller);
}

std::vector<Ref<ItemTab>> ItemInventory::tabs() const { return allTabs; }

void ItemInventory::update() { itemScroller->update(); }

// Replaces the callbacks in the scroller alone; the panel's own three fields keep what the
// constructor was given.
void ItemInventory::setScrollerFunctions(const Ref<Function>& selectFunction, const Ref<Function>& useFunction,
                                         const Ref<Function>& deselectFunction) {
    itemScroller->selectItemFunction = selectFunction;
    itemScroller->itemUseFunction = useFunction;
    itemScroller->deselectItemFunction = deselectFunction;
}

void ItemInventory::updateItems() {
    if (GameData::itemsNeedSorted) GameData::sortItems();
    HeldItemIcon::adoptAll(GameData::itemIcons);
    const int type = currentTab->type;
    std::vector<Ref<ItemIcon>> kept;
    for (const Ref<InventoryIcon>& icon : GameData::itemIcons) {
        Ref<ItemIcon> widget = HeldItemIcon::widgetOf(icon);
        if (!widget) continue;
        const Ref<Item>& item = widget->item;
        // An artifact passes under ARTIFACTS as well as under the tab of its own type.
        if (type == ItemTab::ALL || (type == ItemTab::ARTIFACTS && item->artifact) || item->data->type == type)
            kept.push_back(widget);
    }
    itemScroller->setItemIcons(kept);
    DataUI::get().updateHotkeyAmounts();
}

void ItemInventory::tabClick(const Ref<framework::Event>& event) {
    if (auto tab = event->get_currentTarget().cast<ItemTab>()) swapTabs(tab);
    // swapTabs does nothing for the current tab, so this call is what clears the selection when
    // that tab is clicked again.
    deselectItem();
    Audio::playSound("simpleClickHighPitch", 0.1);
}

void ItemInventory::swapTabs(const Ref<ItemTab>& tab) {
    if (!tab || tab.get() == currentTab.get()) return;
    currentTab->deselect();
    // Must be set before updateItems, which filters by currentTab.
    currentTab = tab;
    tab->select();
    tabLabel->set_text(tab->label);
    // The label sits at the tab's middle but never left of LABEL_MIN_X: a first tab 82 wide gives
    // 1 + 41 = 42, raised to 46.
    tabLabel->set_x(std::max(static_cast<double>(LABEL_MIN_X), tab->get_x() + 0.5 * tab->buttonWidth));
    updateItems();
    deselectItem();
}

bool ItemInventory::isAnItemSelected() { return itemScroller->selItem != nullptr; }

Ref<Item> ItemInventory::getSelectedItem() { return itemScroller->selItem ? itemScroller->selItem->item : nullptr; }

void ItemInventory::deselectItem() { itemScroller->deselectItem(); }

void ItemInventory::selectSpecificItem(const Ref<Item>& item, bool scrollIntoView) {
    if (!item) return;
    if (currentTab.get() != allTab.get()) {
        const ItemData& data = *item->data;
        Ref<ItemTab> tab;
        // The equipment slot is tried first, with its range checked against equipTabs; an item
        // that matches no branch leaves the current tab showing.
        if (data.slot >= 0 && data.slot < static_cast<int>(equipTabs.size())) tab = equipTabs[data.slot];
        else if (data.type == ItemData::TYPE_CONSUMABLE) tab = consumableTab;
        else if (data.type == ItemData::TYPE_CRAFTING) tab = craftingTab;
        else if (data.type == ItemData::TYPE_MAGIC) tab = magicTab;
        if (tab) swapTabs(tab);
    }
    // Comes after the tab change, because swapTabs ends by deselecting.
    itemScroller->findAndSelectItem(item, scrollIntoView);
}

}  // namespace game

using game::ItemInventory;

RUNTIME_DEFINE_CLASS(ItemInventory, "ItemInventory", game::BasicWindow, (auto& b) {
    b.template field<&ItemInventory::itemScroller>("itemScroller")
        .template field<&ItemInventory::currentTab>("currentTab")
        .template field<&ItemInventory::tabLabel>("tabLabel")
        .template method<&ItemInventory::update>("update")
        .template method<&ItemInventory::setScrollerFunctions>("setScrollerFunctions")
        .template method<&ItemInventory::updateItems>("updateItems")
        .template method<&ItemInventory::deselectItem>("deselectItem")
        .template method<&ItemInventory::isAnItemSelected>("isAnItemSelected")
        .emptyInstance();
})

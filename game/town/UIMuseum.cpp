/*
 * Shows the artifacts of one equipment kind at a time as a grid, with a question mark for each one
 * not yet donated, and moves items between the player's inventory and GameData::museumItems.
 * selectItem takes an item, opens its tab and frames its cell; useItem then donates it, while a
 * second click on a framed donation takes it back. After either change updateDisplay rebuilds the
 * whole grid from GameData, so icons do not outlive a redraw. displayedIcons and displayedDatas
 * are filled side by side and share their indices, and selectBox marks the chosen cell by being a
 * child of its icon.
 */
#include "UIMuseum.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/data/Achievements.h"
#include "game/data/GameData.h"
#include "game/core/Audio.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/core/F.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/ItemInventory.h"
#include "game/kit/HudLink.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

// One place for the long argument list, so that the window's texts differ in font and wording
// only.
Ref<TextSprite> museumText(const Ref<SpriteFont>& font, const runtime::String& s) {
    return make<TextSprite>(font, s, false, -1, 2, true, 0, false, false, -5.0, 2, true);
}

Ref<ItemInventory> inventory() { return HudLink::get().inventory(); }

}  // namespace

UIMuseum::UIMuseum()
    : BasicWindow(F::trunc(std::min(Game::gameWidth, 960)), F::trunc(std::min(Game::gameHeight, 540)), true) {
    const int w = winWidth;
    const int h = winHeight;
    tabLabel = museumText(TextSprite::MEDIEVAL_SANS_14, "");

    // One invisible pixel scaled to the window's size. Being the first child it lies under
    // everything else, so it gets the clicks that hit nothing above it, and backClick then clears
    // the selection.
    auto clickCatcher = make<BitmapSprite>(BMDCache::invisPixel);
    clickCatcher->set_scaleX(w);
    clickCatcher->set_scaleY(h);
    clickCatcher->addEventListener("click", Function::method<&UIMuseum::backClick>(this));
    addChild(clickCatcher);
    auto title = museumText(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Museum");
    title->set_x(w * 0.5);
    title->set_y(8);
    // Lets clicks on the title go through to the click catcher below; the tab label is treated
    // alike.
    title->set_mouseEnabled(false);
    addChild(title);

    // One shared item stands in all the empty cells, and useItem knows such a cell by this item's
    // id.
    questionMarkItem = make<Item>(ItemData::findDataWithID(ItemData::QUESTION_MARK_ID));

    // Must come to at least 1, since updateDisplay divides by it. Were SPACING 60, a window 960
    // wide would give 860 / 60, cut to 14 columns.
    numColumns = F::trunc((w - 100) / static_cast<double>(SPACING));
    iconHolder = make<BitmapSprite>();
    // Centres a row counted as numColumns * SPACING - 12 wide, leaving out 12 of the last column's
    // spacing. With 14 columns of 60 in 960 the row is 828 wide and x is 66.
    iconHolder->set_x((w - numColumns * SPACING + 12) * 0.5);
    iconHolder->set_y(GRID_Y);
    addChild(iconHolder);

    const int tabW = F::trunc(w * 0.125);
    int k = 0;
    // The order of this list is the tab index used everywhere else: it must match definitionsOfTab
    // and the slot numbers of the items. Each tab takes an eighth of the width, 120 of 960, and
    // the item types lie 1000 apart.
    for (TabRef* tab : {&weaponTab, &shieldTab, &helmetTab, &bodyTab, &legsTab, &bootsTab, &handsTab, &accessoryTab}) {
        *tab = make<ItemTab>(tabW, C::ITEM_SIZE, ItemData::TYPE_WEAPON + k * 1000);
        (*tab)->set_x(k * tabW);
        (*tab)->set_y(TABS_Y);
        (*tab)->addEventListener("mouseDown", Function::method<&UIMuseum::tabClick>(this));
        addChild(*tab);
        equipTabs.push_back(*tab);
        ++k;
    }

    currentTab = weaponTab;
    currentTab->select();
    tabLabel->set_text(currentTab->label);
    tabLabel->set_x(LABEL_MIN_X);
    tabLabel->set_y(LABEL_Y);
    tabLabel->set_mouseEnabled(false);
    addChild(tabLabel);

    backButton = make<BasicButton>(60, 36, 0, -1, BasicButton::COLOR_RED, true,
                                   museumText(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Back"));
    backButton->set_x(w - backButton->buttonWidth);
    backButton->set_y(0);
    backButton->addEventListener("click", Function::method<&UIMuseum::closeClick>(this));
    addChild(backButton);

    // Two windows at the lower left and right, above the room kept for the inventory, share the
    // one itemDetails. setItemDetails shows one of them at a time.
    itemDetailsWindowLeft = make<BasicWindow>(DETAILS_WIDTH, DETAILS_HEIGHT);
    itemDetailsWindowLeft->set_y(h - DETAILS_HEIGHT - INVENTORY_HEIGHT);
    itemDetailsWindowRight = make<BasicWindow>(DETAILS_WIDTH, DETAILS_HEIGHT);
    itemDetailsWindowRight->set_x(w - DETAILS_WIDTH);
    itemDetailsWindowRight->set_y(itemDetailsWindowLeft->get_y());
    for (const Ref<BasicWindow>& window : {itemDetailsWindowLeft, itemDetailsWindowRight}) {
        window->set_visible(false);
        addChild(window);
    }
    itemDetails = make<ItemDetails>(DETAILS_WIDTH, DETAILS_HEIGHT - 10, false, false);
    itemDetails->set_y(10);

    // It becomes a child of the chosen icon, so the offset of -3 is measured from that icon's
    // corner.
    selectBox = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/items/itemBorderSelected.png"), false, true);
    selectBox->set_x(-3);
    selectBox->set_y(-3);

    // Comes last because it needs the tabs, the current tab, the column count, iconHolder, the
    // question mark item and selectBox.
    updateDisplay();
}

bool UIMuseum::donatable(const Ref<ItemData>& data) {
    return data && data->artifact && data->slot != EquipmentSlot::SLOT_NONE;
}

const ItemData::List& UIMuseum::definitionsOfTab(int tabIndex) {
    // Static, because a reference to it is returned and has to stay valid after the call.
    static const ItemData::List none;
    switch (tabIndex) {
        case 0: return ItemData::WEAPONS;
        case 1: return ItemData::SHIELDS;
        case 2: return ItemData::HELMETS;
        case 3: return ItemData::BODIES;
        case 4: return ItemData::LEGS;
        case 5: return ItemData::BOOTS;
        case 6: return ItemData::HANDS;
        case 7: return ItemData::ACCESSORIES;
        default: return none;
    }
}

// Compares the data objects themselves and not their ids, so a donation is found only if it shares
// the very ItemData of the definition lists.
UIMuseum::ItemRef UIMuseum::donationOf(const Ref<ItemData>& data) {
    for (const ItemRef& donated : GameData::museumItems)
        if (donated && donated->data.get() == data.get()) return donated;
    return nullptr;
}

void UIMuseum::closeClick(const EventRef&) {
    HudLink::get().closeWindow(HudWindow::Museum);
}

void UIMuseum::updateDisplay() {
    // The select box leaves the old icons before they are destroyed and comes back to the same
    // cell of the new grid, so the selection stays in sight; a box on no icon stays off the grid.
    std::optional<std::size_t> framedCell;
    if (const auto framed = selectBox->get_parent()) {
        for (std::size_t i = 0; i < displayedIcons.size(); ++i)
            if (displayedIcons[i].get() == framed.get()) framedCell = i;
        framed->removeChild(selectBox);
    }
    iconHolder->destroyAndRemoveChildren();
    const auto at = std::find(equipTabs.begin(), equipTabs.end(), currentTab);
    // If currentTab were not in the list, this would be 8, for which definitionsOfTab gives the
    // empty list.
    const int tabIndex = static_cast<int>(at - equipTabs.begin());
    displayedDatas.clear();
    displayedIcons.clear();
    bool allDonated = true;
    int i = 0;
    for (const Ref<ItemData>& data : definitionsOfTab(tabIndex)) {
        // Skipped before i is counted up, so ordinary items leave no gaps in the grid.
        if (!data->artifact) continue;
        IconRef icon;
        ItemRef donated = donationOf(data);
        if (donated && donated->data->slot == tabIndex) {
            icon = make<ItemIcon>(donated);
            // Only donated icons listen for clicks; a question mark is disabled and can be framed
            // through selectItem alone.
            icon->addEventListener("click", Function::method<&UIMuseum::displayedIconClick>(this));
        } else {
            icon = make<ItemIcon>(questionMarkItem);
            icon->disable();
            allDonated = false;
        }
        // Fills row by row: with 14 columns, the icon with i = 15 goes to column 1 of row 1, both
        // counted from 0.
        icon->set_x((i % numColumns) * SPACING);
        icon->set_y((i / numColumns) * SPACING);
        iconHolder->addChild(icon);
        displayedIcons.push_back(icon);
        displayedDatas.push_back(data);
        ++i;
    }
    // After a change of tab the new grid can be shorter than the old one; the box then stays off.
    if (framedCell && *framedCell < displayedIcons.size()) displayedIcons[*framedCell]->addChild(selectBox);
    // allDonated speaks for the shown tab only, so the second achievement also compares the count
    // over all tabs. This runs at each redraw, so a full tab submits again whenever it is drawn.
    if (allDonated) {
        Achievements::submitAmateurCollector();
        if (static_cast<int>(GameData::museumItems.size()) >= GameData::numTotalMuseumArtifacts)
            Achievements::submitCompletionist();
    }
}

void UIMuseum::displayedIconClick(const EventRef& event) {
    if (auto icon = event->get_currentTarget().cast<ItemIcon>()) selectDisplayedItem(icon, false);
}

// A first click frames the icon and shows its details, a click on the icon already selected takes
// the donation back. With quiet, used by selectItem, only the frame moves: the inventory's own
// selection is kept and the details are left to the caller.
void UIMuseum::selectDisplayedItem(const IconRef& icon, bool quiet) {
    if (!icon) return;
    if (icon == selectedIcon) {
        if (quiet) return;
        // The order matters: the item is read before the redraw destroys its icon, and the box is
        // taken off first so that updateDisplay does not put it back on the emptied cell.
        removeMuseumItem(icon->item);
        deselectDisplayedItem();
        updateDisplay();
        refreshInventory(true);
        return;
    }
    deselectDisplayedItem();
    selectedIcon = icon;
    icon->addChild(selectBox);
    if (quiet) return;
    if (auto panel = inventory()) panel->deselectItem();
    setItemDetails(icon->item);
}

void UIMuseum::deselectDisplayedItem() {
    setItemDetails(nullptr);
    selectedIcon = nullptr;
    if (auto parent = selectBox->get_parent()) parent->removeChild(selectBox);
}

void UIMuseum::tabClick(const EventRef& event) {
    swapTabs(event->get_currentTarget().cast<ItemTab>());
    // Needed although swapTabs does it too: a click on the current tab returns early there, and
    // the details should still close.
    deselectItem();
    Audio::playSound("simpleClickHighPitch", 0.1);
}

void UIMuseum::swapTabs(const TabRef& tab) {
    if (!tab || tab == currentTab) return;
    currentTab->deselect();
    currentTab = tab;
    currentTab->select();
    tabLabel->set_text(tab->label);
    // The label goes to the middle of its tab but no further left than LABEL_MIN_X: a tab at 240
    // that is 120 wide gives 300.
    tabLabel->set_x(std::max<double>(LABEL_MIN_X, tab->get_x() + tab->buttonWidth * 0.5));
    updateDisplay();
    deselectItem();
}

void UIMuseum::selectItem(const ItemRef& item) {
    // Done before the checks, so a null item or one that cannot be donated still clears the old
    // selection.
    deselectDisplayedItem();
    if (!item || !donatable(item->data)) return;
    // This may rebuild the grid, so the search through displayedDatas has to come after it. The
    // clamp keeps the index within the eight tabs.
    swapTabs(equipTabs[static_cast<std::size_t>(std::clamp(item->data->slot, 0, 7))]);
    for (std::size_t i = 0; i < displayedDatas.size(); ++i)
        if (displayedDatas[i].get() == item->data.get()) selectDisplayedItem(displayedIcons[i], true);
    // Comes after the framing, because setItemDetails picks its side from the cell that holds
    // selectBox.
    setItemDetails(item);
}

// Needs a framed cell and an artifact not donated yet; otherwise nothing changes.
void UIMuseum::useItem(const ItemRef& item) {
    if (!item || !donatable(item->data) || !selectedIcon) return;
    if (donationOf(item->data)) return;
    ItemRef copy = item->clone();
    // The museum keeps its own single piece, apart from the item object in the inventory, whatever
    // amount that one holds.
    copy->amount = 1;
    if (selectedIcon->item->data->id != ItemData::QUESTION_MARK_ID) removeMuseumItem(selectedIcon->item);
    GameData::museumItems.push_back(copy);
    GameData::removeItem(item);
    playSlotSound(copy, true);
    updateDisplay();
    refreshInventory(false);
}

// Closes the details only; the frame and selectedIcon stay, unlike in deselectDisplayedItem.
void UIMuseum::deselectItem() { setItemDetails(nullptr); }

// Changes the data and plays the sound but draws nothing, so callers must follow with
// updateDisplay and refreshInventory.
void UIMuseum::removeMuseumItem(const ItemRef& item) {
    auto& donations = GameData::museumItems;
    donations.erase(std::remove(donations.begin(), donations.end(), item), donations.end());
    GameData::addItem(item);
    playSlotSound(item, false);
}

void UIMuseum::setItemDetails(const ItemRef& item) {
    itemDetails->set_item(item);
    if (!item) {
        itemDetailsWindowLeft->set_visible(false);
        itemDetailsWindowRight->set_visible(false);
        return;
    }
    const auto cell = selectBox->get_parent();
    const double centre = Game::gameCenter ? Game::gameCenter->x : Game::gameWidth * 0.5;
    // The details open on the side away from the framed cell, so that they do not cover it: a cell
    // left of the centre opens the right window. The cell's x counts from iconHolder, hence the
    // sum. With no framed cell the left one is used.
    const bool right = cell && cell->get_x() + iconHolder->get_x() < centre;
    itemDetailsWindowRight->set_visible(right);
    itemDetailsWindowLeft->set_visible(!right);
    (right ? itemDetailsWindowRight : itemDetailsWindowLeft)->addChild(itemDetails);
}

void UIMuseum::backClick(const EventRef&) {
    deselectDisplayedItem();
    if (auto panel = inventory()) panel->deselectItem();
}

void UIMuseum::refreshInventory(bool deselect) {
    auto panel = inventory();
    if (!panel) return;
    if (deselect) panel->deselectItem();
    panel->updateItems();
}

// Kinds for which slotSound gives null stay silent.
void UIMuseum::playSlotSound(const ItemRef& item, bool putOn) {
    if (const char* sound = GameData::slotSound(item->data->slot, putOn)) Audio::playSound(sound);
}

}  // namespace game

using game::UIMuseum;

RUNTIME_DEFINE_CLASS(UIMuseum, "UIMuseum", game::BasicWindow, (auto& b) {
    b.template field<&UIMuseum::itemDetails>("itemDetails")
        .template field<&UIMuseum::currentTab>("currentTab")
        .template field<&UIMuseum::tabLabel>("tabLabel")
        .template field<&UIMuseum::questionMarkItem>("questionMarkItem")
        .template field<&UIMuseum::numColumns>("numColumns")
        .template field<&UIMuseum::iconHolder>("iconHolder")
        .template field<&UIMuseum::itemDetailsWindowLeft>("itemDetailsWindowLeft")
        .template field<&UIMuseum::itemDetailsWindowRight>("itemDetailsWindowRight")
        .template field<&UIMuseum::selectBox>("selectBox")
        .template field<&UIMuseum::selectedIcon>("selectedIcon")
        .template method<&UIMuseum::closeClick>("closeClick")
        .template method<&UIMuseum::updateDisplay>("updateDisplay")
        .template method<&UIMuseum::displayedIconClick>("displayedIconClick")
        .template method<&UIMuseum::selectDisplayedItem>("selectDisplayedItem")
        .template method<&UIMuseum::deselectDisplayedItem>("deselectDisplayedItem")
        .template method<&UIMuseum::tabClick>("tabClick")
        .template method<&UIMuseum::swapTabs>("swapTabs")
        .template method<&UIMuseum::selectItem>("selectItem")
        .template method<&UIMuseum::useItem>("useItem")
        .template method<&UIMuseum::deselectItem>("deselectItem")
        .template method<&UIMuseum::removeMuseumItem>("removeMuseumItem")
        .template method<&UIMuseum::setItemDetails>("setItemDetails")
        .template method<&UIMuseum::backClick>("backClick")
        .emptyInstance();
})

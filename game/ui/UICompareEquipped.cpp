/*
 * Compares a candidate item with worn ones and carries out the exchange. setItem fills the panels
 * and starts with one chosen; a click on another worn panel goes through chooseWindow, which
 * redoes the stats preview against that panel's item. A replace button leads to itemReplaced with
 * a slot id, which equips or buys, refreshes the menu and asks the UI root to close the screen.
 * closingWindow then blocks both paths, and since setItem does not clear it, the code that reopens
 * the screen has to.
 */
#include "UICompareEquipped.h"

#include <string>

#include "EquipmentSlot.h"
#include "HotkeyWindow.h"
#include "ItemInventory.h"
#include "game/root/UI.h"
#include "game/data/GameData.h"
#include "game/core/Game.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {

// Null stands for an empty slot and equally for an id outside equippedItems, so callers can pass a
// slot taken straight from item data.
Ref<Item> worn(int slot) {
    if (slot < 0 || slot >= static_cast<int>(GameData::equippedItems.size())) return nullptr;
    return GameData::equippedItems[static_cast<std::size_t>(slot)];
}

bool isAccessorySlot(int slot) {
    return slot == EquipmentSlot::SLOT_ACCESSORY1 || slot == EquipmentSlot::SLOT_ACCESSORY2 ||
           slot == EquipmentSlot::SLOT_ACCESSORY3;
}

// The shop is open with an item of its own stock selected.
bool buyingFromShop() {
    // The button label in setItem and the buy branch in itemReplaced both ask this, so wording and
    // action follow the same test.
    const Ref<UI>& ui = Game::ui;
    return ui && ui->shopOpen && ui->shop() && ui->shop()->shopItemSelected;
}

Ref<TextSprite> caption(const char* text) {
    return make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, text, false, -1, 2, true, 0, false, false, -5.0, 2,
                            true);
}

}  // namespace

UICompareEquipped::UICompareEquipped() {
    closingWindow = false;
    statsWindow = make<BasicWindow>(340, 162);
    statsDetails = make<UIStatsDetails>(statsWindow->winWidth, statsWindow->winHeight);
    statsWindow->addChild(statsDetails);

    selItemWindow = make<BasicWindow>(statsWindow->winWidth, 200);
    selItemDetails = make<ItemDetails>(selItemWindow->winWidth, selItemWindow->winHeight, false, false);
    selItemWindow->addChild(selItemDetails);

    // window and details are references to the member fields, so the loop below creates each
    // object directly in its field.
    struct Worn {
        Ref<BasicWindow>& window;
        Ref<ItemDetails>& details;
        Ref<Function> replace;
        Ref<Function> click;
    };
    const Worn worns[] = {
        {equippedWindow1, equippedDetails1, Function::method<&UICompareEquipped::replace1>(this),
         Function::method<&UICompareEquipped::win1Click>(this)},
        {equippedWindow2, equippedDetails2, Function::method<&UICompareEquipped::replace2>(this),
         Function::method<&UICompareEquipped::win2Click>(this)},
        {equippedWindow3, equippedDetails3, Function::method<&UICompareEquipped::replace3>(this),
         Function::method<&UICompareEquipped::win3Click>(this)},
    };
    for (const Worn& w : worns) {
        w.window = make<BasicWindow>(300, 180, false, 0, true);
        // The panel is 10 pixels shorter than its window, 170 in 180; positionWindows puts it at y
        // 5, which leaves 5 pixels above and below.
        w.details = make<ItemDetails>(w.window->winWidth, w.window->winHeight - 10, false, true, w.replace, true);
        w.window->addChild(w.details);
        w.window->addEventListener("click", w.click);
    }

    equippedLabel =
        make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Equipped:", false, -1, 2, false, 0, false, false, -5.0,
                         2, true);
    closeButton = make<BasicButton>(80, 40, 0, -1, BasicButton::COLOR_RED, true, caption("Back"));
    closeButton->addEventListener("click", Function::method<&UICompareEquipped::closeClick>(this));

    for (const Ref<ItemDetails>& details : {equippedDetails1, equippedDetails2, equippedDetails3})
        details->enableReplaceButton();

    for (const Ref<framework::DisplayObject>& child : std::initializer_list<Ref<framework::DisplayObject>>{
             statsWindow, selItemWindow, equippedWindow1, equippedWindow2, equippedWindow3, equippedLabel,
             closeButton})
        addChild(child);
    positionWindows();
}

// The stats and the selected item stand one above the other, 10 pixels apart, ending 15 pixels
// left of the centre line where the worn panels begin. Without a gameCenter the centre counts as
// 0. setItem derives the label's place from these windows, so it has to run after a move for the
// label to follow.
void UICompareEquipped::positionWindows() {
    const double cx = Game::gameCenter ? Game::gameCenter->x : 0;
    const double cy = Game::gameCenter ? Game::gameCenter->y : 0;
    statsWindow->set_x(cx - statsWindow->winWidth - 15);
    statsWindow->set_y(cy - statsWindow->winHeight - 5);
    selItemWindow->set_x(statsWindow->get_x());
    selItemWindow->set_y(cy + 5);
    equippedWindow1->set_x(cx);
    // Three panels of 180 make 540, centred as one column: at a gameHeight of 600 they start at
    // 30, 210 and 390. Below 540 the first y turns negative.
    equippedWindow1->set_y(static_cast<int>((Game::gameHeight - 540) * 0.5));
    equippedWindow2->set_x(cx);
    equippedWindow2->set_y(equippedWindow1->get_y() + 180);
    equippedWindow3->set_x(cx);
    equippedWindow3->set_y(equippedWindow2->get_y() + 180);
    for (const Ref<ItemDetails>& details : {equippedDetails1, equippedDetails2, equippedDetails3}) details->set_y(5);
    closeButton->set_x(Game::gameWidth - closeButton->buttonWidth);
    closeButton->set_y(0);
}

void UICompareEquipped::closeClick(const Ref<framework::Event>&) {
    if (Game::ui) Game::ui->closeCompareScreen();
}

void UICompareEquipped::setItem(const Ref<Item>& item) {
    for (const Ref<BasicWindow>& window : {equippedWindow1, equippedWindow2, equippedWindow3}) window->deselectWindow();
    selItemDetails->set_item(item);
    statsDetails->updateStats();
    // A null item, or one without data, counts as SLOT_NONE and takes the single-panel branch.
    const int slot = item && item->data ? item->data->slot : EquipmentSlot::SLOT_NONE;
    if (isAccessorySlot(slot)) {
        equippedWindow1->set_visible(true);
        equippedWindow3->set_visible(true);
        // The panels are filled before showAdjustedStats is called, because the worn item it
        // compares with is read back from panel 1.
        equippedDetails1->set_item(worn(EquipmentSlot::SLOT_ACCESSORY1));
        equippedDetails2->set_item(worn(EquipmentSlot::SLOT_ACCESSORY2));
        equippedDetails3->set_item(worn(EquipmentSlot::SLOT_ACCESSORY3));
        equippedLabel->set_x(equippedWindow1->get_x() - 10 - equippedLabel->textWidth);
        equippedLabel->set_y(equippedWindow1->get_y() + 10);
        statsDetails->showAdjustedStats(item, equippedDetails1->get_item());
        equippedDetails1->enableReplaceButton();
        equippedWindow1->selectWindow();
    } else {
        // Any other slot uses only the middle panel, with the label above it. Panels 1 and 3 are
        // merely hidden and keep their earlier items until the next accessory.
        equippedWindow1->set_visible(false);
        equippedWindow3->set_visible(false);
        equippedDetails2->set_item(worn(slot));
        equippedLabel->set_x(equippedWindow2->get_x() + 5);
        equippedLabel->set_y(equippedWindow2->get_y() - 25);
        statsDetails->showAdjustedStats(item, equippedDetails2->get_item());
        equippedDetails2->enableReplaceButton();
        equippedWindow2->selectWindow();
    }
    // Chosen anew at each setItem because the same screen serves in and out of the shop; set_text
    // is called only when the wording changes.
    const char* label = buyingFromShop() ? "Buy + Equip" : "Equip Here";
    for (const Ref<ItemDetails>& details : {equippedDetails1, equippedDetails2, equippedDetails3})
        if (details->replaceText && details->replaceText->get_text() != label) details->replaceText->set_text(label);
}

// n counts from 1 to 3 while the arrays start at 0, hence n - 1. It is not range checked, so
// callers must keep to those values. The worn item passed to the preview comes from the panel and
// is null when it shows none.
void UICompareEquipped::chooseWindow(int n) {
    if (closingWindow) return;
    const Ref<BasicWindow> windows[] = {equippedWindow1, equippedWindow2, equippedWindow3};
    const Ref<ItemDetails> details[] = {equippedDetails1, equippedDetails2, equippedDetails3};
    for (int i = 0; i < 3; ++i)
        if (i != n - 1) windows[i]->deselectWindow();
    statsDetails->showAdjustedStats(selItemDetails->get_item(), details[n - 1]->get_item());
    details[n - 1]->enableReplaceButton();
    windows[n - 1]->selectWindow();
}

void UICompareEquipped::win1Click(const Ref<framework::Event>&) { chooseWindow(1); }
void UICompareEquipped::win2Click(const Ref<framework::Event>&) { chooseWindow(2); }
void UICompareEquipped::win3Click(const Ref<framework::Event>&) { chooseWindow(3); }

void UICompareEquipped::replace1(const Ref<Item>&) { itemReplaced(EquipmentSlot::SLOT_ACCESSORY1); }

// The middle panel serves two cases: the second accessory slot for an accessory, the item's own
// slot for anything else, so a helmet goes to the helmet slot. setItem picks the layout by
// data->slot while this goes by data->type, so an accessory's data has to agree in both.
void UICompareEquipped::replace2(const Ref<Item>&) {
    const Ref<Item> selected = selItemDetails->get_item();
    if (!selected) return;
    itemReplaced(selected->data->type == ItemData::TYPE_ACCESSORY ? EquipmentSlot::SLOT_ACCESSORY2
                                                                   : selected->data->slot);
}

void UICompareEquipped::replace3(const Ref<Item>&) { itemReplaced(EquipmentSlot::SLOT_ACCESSORY3); }

void UICompareEquipped::itemReplaced(int slot) {
    // A second Equip Here during the fade-out would equip (or buy) the item once more.
    if (closingWindow) return;
    const Ref<UI> ui = Game::ui;
    const Ref<Item> selected = selItemDetails->get_item();
    auto inventory = ui ? ui->inventory() : nullptr;
    bool equipped = true;
    // buyingFromShop has already tested ui and shop(), so both are used directly. The result of
    // buyOne decides whether the menu is refreshed.
    if (buyingFromShop()) {
        equipped = ui->shop()->buyOne(slot);
    } else if (selected) {
        if (inventory) inventory->updateItems();
        GameData::equipItem(selected, slot);
    } else {
        equipped = false;
    }
    // The refresh has to follow the exchange, as updateDisplayedData reads the slots from
    // GameData. A refused purchase or an empty selection skips it.
    if (equipped && ui) {
        if (auto equipment = ui->equipment()) {
            equipment->updateDisplayedData();
            equipment->deselectSlot();
            if (equipment->itemDetails) equipment->itemDetails->set_item(nullptr);
            if (equipment->statsDetails) equipment->statsDetails->updateStats();
        }
        if (inventory) inventory->updateItems();
        if (ui->hotkeys) ui->hotkeys->updateAmounts();
        if (inventory) inventory->deselectItem();
    }
    // Closing is asked for in every outcome that gets this far, also when nothing was equipped,
    // and the flag goes up with it.
    if (ui) ui->closeCompareScreen();
    closingWindow = true;
}

}  // namespace game

using game::UICompareEquipped;

RUNTIME_DEFINE_CLASS(UICompareEquipped, "UICompareEquipped", game::BitmapSprite, (auto& b) {
    b.template field<&UICompareEquipped::selItemDetails>("selItemDetails")
        .template field<&UICompareEquipped::statsDetails>("statsDetails")
        .template field<&UICompareEquipped::statsWindow>("statsWindow")
        .template field<&UICompareEquipped::selItemWindow>("selItemWindow")
        .template field<&UICompareEquipped::equippedWindow1>("equippedWindow1")
        .template field<&UICompareEquipped::equippedWindow2>("equippedWindow2")
        .template field<&UICompareEquipped::equippedWindow3>("equippedWindow3")
        .template field<&UICompareEquipped::equippedDetails1>("equippedDetails1")
        .template field<&UICompareEquipped::equippedDetails2>("equippedDetails2")
        .template field<&UICompareEquipped::equippedDetails3>("equippedDetails3")
        .template field<&UICompareEquipped::equippedLabel>("equippedLabel")
        .template field<&UICompareEquipped::closeButton>("closeButton")
        .template field<&UICompareEquipped::closingWindow>("closingWindow")
        .template method<&UICompareEquipped::positionWindows>("positionWindows")
        .template method<&UICompareEquipped::closeClick>("closeClick")
        .template method<&UICompareEquipped::setItem>("setItem")
        .template method<&UICompareEquipped::replace1>("replace1")
        .template method<&UICompareEquipped::replace2>("replace2")
        .template method<&UICompareEquipped::replace3>("replace3")
        .template method<&UICompareEquipped::itemReplaced>("itemReplaced")
        .template method<&UICompareEquipped::win1Click>("win1Click")
        .template method<&UICompareEquipped::win2Click>("win2Click")
        .template method<&UICompareEquipped::win3Click>("win3Click")
        .emptyInstance();
})

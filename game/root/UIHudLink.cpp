/*
 * Passes requests from panels, windows and town screens on to the UI root, or to the current map
 * state for the hero's sprite. The root is held weakly and locked anew in each call that needs it,
 * so once it is gone such a call does nothing or answers null or false. The equipment calls go
 * through equipment() and skip their work when there is no tab. Openings and closings are left to
 * the root and GameWindows, so no window state is kept here.
 */
#include "UIHudLink.h"

#include <stdexcept>

#include "game/ui/EquipmentSlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/ItemInventory.h"
#include "game/floor/MapStateLink.h"
#include "GameWindows.h"

namespace game {

using runtime::Ref;
using runtime::Value;

Ref<UIEquipment> UIHudLink::equipment() {
    auto ui = ui_.lock();
    return ui ? ui->equipment() : nullptr;
}

Ref<ItemInventory> UIHudLink::inventory() {
    auto ui = ui_.lock();
    return ui ? ui->inventory() : nullptr;
}

Ref<HotkeyWindow> UIHudLink::hotkeys() { return rootField(&UI::hotkeys); }

bool UIHudLink::inventoryOpen() {
    auto ui = ui_.lock();
    return ui && ui->inventoryOpen;
}

bool UIHudLink::atForge() {
    auto ui = ui_.lock();
    return ui && ui->atForge;
}

void UIHudLink::openHotkeyWindow() {
    if (auto ui = ui_.lock()) ui->openHotkeyWindow();
}

void UIHudLink::closeHotkeyWindow() {
    // The editor's button closes the editor once the player can have aimed at it, and not by the
    // second click of the double click that opened it.
    if (auto ui = ui_.lock(); ui && GameWindows::closesOnPress(*ui, HudWindow::HotkeyEditor)) ui->closeHotkeyWindow();
}

// Answers with the root's flag as it stands after the attempt, not with the mere fact that it was
// asked.
bool UIHudLink::openMenu() {
    auto ui = ui_.lock();
    if (!ui) return false;
    ui->openMenu();
    return ui->menuOpen;
}

// The crafting tab is opened before the item is handed over, so the item lands in a tab already on
// show.
void UIHudLink::enchantEquippedItem(const Ref<Item>& item, int slot) {
    auto ui = ui_.lock();
    if (!ui) return;
    ui->openWindow(UI::WIN_CRAFTING);
    ui->crafting()->setEquippedItem(item, slot);
}

// Null means either that no slot is selected or that there is no tab; callers can't tell the two
// apart.
Ref<EquipmentSlot> UIHudLink::selectedEquipmentSlot() {
    auto tab = equipment();
    return tab ? tab->selectedSlot : nullptr;
}

void UIHudLink::selectEquipmentSlot(const Ref<EquipmentSlot>& slot) {
    if (auto tab = equipment()) tab->selectSlot(slot);
}

void UIHudLink::deselectEquipmentSlot() {
    if (auto tab = equipment()) tab->deselectSlot();
}

void UIHudLink::equipmentUseItem(const Ref<Item>& item) {
    if (auto tab = equipment()) tab->useItem(item);
}

void UIHudLink::showAdjustedStats(const Ref<Item>& newItem, const Ref<Item>& oldItem) {
    if (auto tab = equipment(); tab && tab->statsDetails) tab->statsDetails->showAdjustedStats(newItem, oldItem);
}

void UIHudLink::updateEquipmentStats() {
    if (auto tab = equipment(); tab && tab->statsDetails) tab->statsDetails->updateStats();
}

// The item is set first, so the hiding applies to the new item's details. Passing false leaves the
// button however set_item left it; it doesn't show it again.
void UIHudLink::showEquipmentItemDetails(const Ref<Item>& item, bool hideCompareButton) {
    auto tab = equipment();
    if (!tab || !tab->itemDetails) return;
    tab->itemDetails->set_item(item);
    if (hideCompareButton) tab->itemDetails->hideCompareButton();
}

// Needs a current map state with a hero sprite, not the root; without either, the sprite is simply
// not attached.
void UIHudLink::addToHero(const Ref<BitmapSprite>& sprite) {
    auto* state = MapStateLink::current();
    if (auto hero = state ? state->heroSprite() : nullptr) hero->addChild(sprite);
}

void UIHudLink::closeWindow(HudWindow window) {
    // Each window closes with what it owns, as the game declares it.
    if (auto ui = ui_.lock()) GameWindows::close(*ui, window);
}

// Only these four windows open this way. The root is tested inside each case, so any other window
// throws even when the root is gone.
void UIHudLink::openWindow(HudWindow window) {
    auto ui = ui_.lock();
    switch (window) {
        case HudWindow::ActiveEffects: if (ui) ui->openActiveEffects(); return;
        case HudWindow::Map: if (ui) ui->openMap(); return;
        case HudWindow::MoreStats: if (ui) ui->openMoreStatsWin(); return;
        case HudWindow::SkillTree: if (ui) ui->openSkillTree(); return;
        default: throw std::invalid_argument("this window is not opened through HudLink");
    }
}

void UIHudLink::openMenuTab(int tab) {
    if (auto ui = ui_.lock()) ui->openWindow(tab);
}

Ref<BitmapSprite> UIHudLink::mainLayer() { return rootField(&UI::mainLayer); }

Ref<BitmapSprite> UIHudLink::overLayer() { return rootField(&UI::overLayer); }

void UIHudLink::addToRoot(const Ref<BitmapSprite>& sprite) {
    if (auto ui = ui_.lock()) ui->addChild(sprite);
}

Ref<UIActiveEffectsHUD> UIHudLink::activeEffectsHUD() { return rootField(&UI::activeEffectsHUD); }

Ref<MapWindow> UIHudLink::mapWindow() { return rootField(&UI::mapWindow); }

Ref<UILoadingScreen> UIHudLink::loadingScreen() { return rootField(&UI::loadingScreen); }

void UIHudLink::closeLoadingScreen() {
    if (auto ui = ui_.lock()) ui->closeLoadingScreen();
}

void UIHudLink::slotClicked(int slot, bool newGamePlus) {
    if (auto ui = ui_.lock()) ui->slotClicked(slot, newGamePlus);
}

void UIHudLink::openYesNoWin(const Ref<YesNoWindow>& window) {
    if (auto ui = ui_.lock()) ui->openYesNoWin(window);
}

// The open flag is tested first, so a closed shop answers false without shop() being asked for.
bool UIHudLink::shopItemSelected() {
    auto ui = ui_.lock();
    return ui && ui->shopOpen && ui->shop() && ui->shop()->shopItemSelected;
}

bool UIHudLink::shopBuyOne(int slot) {
    auto ui = ui_.lock();
    return ui && ui->shop()->buyOne(slot);
}

// Only exactly 30 picks the 30 FPS constants; 45, for example, gets those for 60. The calls are
// static, so this works without a root.
void UIHudLink::switchFrameRate(int framesPerSecond) {
    if (framesPerSecond == 30) UI::adjustConstantsFor30FPS();
    else UI::adjustConstantsFor60FPS();
}

}  // namespace game

/*
 * Passes updates and questions on to the UI root, so callers need not check whether the root or
 * one of its parts exists. Methods up to the item icon lock the weak link ui_ for the length of
 * the call; those after it go through the global Game::ui. When the root or the needed part is
 * absent, an update is dropped and a question answers false, null or an empty optional. Menu tabs
 * are touched only once the menu panels are made.
 */
#include "UIDataHook.h"

#include "game/core/Game.h"
#include "game/floor/Monster.h"
#include "game/ui/EnemyDetailsWindow.h"
#include "game/ui/HeldItemIcon.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/UIActiveEffectsHUD.h"
#include "game/floor/StatGem.h"
#include "game/kit/YesNoWindow.h"
#include "game/kit/TweenProps.h"
#include "tween/Tweener.h"
#include "tween/easing/Cubic.h"

namespace game {

using runtime::Ref;
using runtime::Value;

// The optionals are handed on as they are, so an absent change stays distinct from a change of 0.
void UIDataHook::updateHPMPExp(std::optional<int> hpChange, std::optional<int> mpChange,
                               std::optional<int> expChange) {
    if (auto ui = ui_.lock()) ui->updateHPMPExp(hpChange, mpChange, expChange);
}
void UIDataHook::updateGold() {
    if (auto ui = ui_.lock()) ui->updateGold();
}
void UIDataHook::showGoldAnim(int change) {
    if (auto ui = ui_.lock()) ui->showGoldAnim(change);
}
void UIDataHook::showExpAnim(int change) {
    if (auto ui = ui_.lock()) ui->showExpAnim(change);
}
void UIDataHook::updateFloor() {
    if (auto ui = ui_.lock()) ui->updateFloor();
}
void UIDataHook::showStatChooseMenu() {
    if (auto ui = ui_.lock()) ui->showStatChooseMenu();
}
void UIDataHook::showStatChooseMenu(const Ref<StatGem>& gem) {
    if (auto ui = ui_.lock()) ui->showStatChooseMenu(gem);
}
void UIDataHook::openMessageWin(const Ref<MessageWindow>& window) {
    // A null window is dropped here and never reaches the root.
    if (auto ui = ui_.lock(); ui && window) ui->openMessageWin(window);
}
void UIDataHook::openForgeCrafting() {
    auto ui = ui_.lock();
    if (!ui) return;
    ui->openMenu();
    // The flag is read back because openMenu may leave the menu closed; going on would mark the
    // hero as at the forge with no menu showing.
    if (!ui->menuOpen) return;
    // Set before the crafting window opens, so the flag already holds while that window is being
    // opened.
    ui->atForge = true;
    ui->closeCurrentWindow();
    ui->openWindow(UI::WIN_CRAFTING);
    // The window was opened directly and not through its tab, so the panel is told which tab to
    // select.
    if (ui->panel()) ui->panel()->selectTab(UI::WIN_CRAFTING);
}
void UIDataHook::updateMiniMapTile(int x, int y) {
    if (auto ui = ui_.lock(); ui && ui->miniMap) ui->miniMap->updateTile(x, y);
}
void UIDataHook::drawMiniMap() {
    if (auto ui = ui_.lock(); ui && ui->miniMap) ui->drawMiniMap(nullptr);
}
void UIDataHook::openChooseFloorWin() {
    if (auto ui = ui_.lock()) ui->openChooseFloorWin();
}
void UIDataHook::setStartButtonText() {
    if (auto ui = ui_.lock()) ui->setStartButtonText();
}
// The equipment methods below all come through here. Null covers both a missing root and panels
// not made, so each of them needs a single test.
Ref<UIEquipment> UIDataHook::equipment() {
    // A tab not made yet has nothing to refresh: it is made from the data of then.
    auto ui = ui_.lock();
    return ui && ui->menuPanelsMade() ? ui->equipment() : nullptr;
}
Ref<HotkeyWindow> UIDataHook::hotkeys() {
    auto ui = ui_.lock();
    return ui ? ui->hotkeys : nullptr;
}
void UIDataHook::updateEquipmentData() {
    if (auto tab = equipment()) tab->updateDisplayedData();
}
void UIDataHook::updateEquipmentStats() {
    // The stats details are a separate part of the tab and may be absent while the tab exists,
    // hence the second test.
    if (auto tab = equipment(); tab && tab->statsDetails) tab->statsDetails->updateStats();
}
void UIDataHook::updateNGPlusText() {
    if (auto tab = equipment()) tab->updateNGPlusText();
}
void UIDataHook::clearItemDetails() {
    if (auto tab = equipment()) tab->clearItemDetails();
}
void UIDataHook::refreshSelectedItem(const Ref<Item>& item) {
    if (auto tab = equipment()) tab->refreshSelectedItem(item);
}
void UIDataHook::updateInventory() {
    // The result of inventory() is used without a null test, relying on menuPanelsMade() being
    // asked first.
    if (auto ui = ui_.lock(); ui && ui->menuPanelsMade()) ui->inventory()->updateItems();
}
bool UIDataHook::inventoryOpen() {
    auto ui = ui_.lock();
    // The flag is read only after the root is known to exist; with no root the answer is false, as
    // for the other open-state questions.
    return ui && ui->inventoryOpen;
}
bool UIDataHook::menuOpen() {
    auto ui = ui_.lock();
    return ui && ui->menuOpen;
}
void UIDataHook::closeMenu() {
    if (auto ui = ui_.lock()) ui->closeMenu();
}
void UIDataHook::initializeHotkeySlots() {
    if (auto bar = hotkeys()) bar->initializeHotkeySlots();
}
void UIDataHook::updateHotkeyAmounts() {
    if (auto bar = hotkeys()) bar->updateAmounts();
}
void UIDataHook::putItemInFirstOpenSlot(const Ref<Item>& item) {
    if (auto bar = hotkeys()) bar->putItemInFirstOpenSlot(item);
}
void UIDataHook::addNewEffect(const Ref<Enchantment>& enchantment, int duration) {
    auto ui = ui_.lock();
    auto hud = ui ? ui->activeEffectsHUD : nullptr;
    // The effect gets its own copy: merging rewrites its value, which must not reach the item's.
    if (hud && enchantment) hud->addNewEffect(runtime::make<ActiveEffect>(enchantment->clone(), duration));
}
void UIDataHook::updateActiveEffects() {
    if (auto ui = ui_.lock(); ui && ui->activeEffectsHUD) ui->activeEffectsHUD->update();
}
void UIDataHook::updateLootStats() {
    // As with the inventory, the made panels are what allows lootDetails() to be used directly.
    if (auto ui = ui_.lock(); ui && ui->menuPanelsMade()) ui->lootDetails()->updateStats();
}
void UIDataHook::openWingsConfirmation() {
    // The confirmation is one shared window held by YesNoWindow, so it is tested separately from
    // the root.
    if (auto ui = ui_.lock(); ui && YesNoWindow::ESCAPE_WINGS_CONFIRMATION)
        ui->openYesNoWin(YesNoWindow::ESCAPE_WINGS_CONFIRMATION);
}
void UIDataHook::openUseSpecialWindow(const Ref<Item>& item) {
    if (auto ui = ui_.lock()) ui->openUseSpecialWindow(item);
}
void UIDataHook::showSaveText() {
    if (auto ui = ui_.lock()) ui->showSaveText();
}
void UIDataHook::showSaveFailedText() {
    if (auto ui = ui_.lock()) ui->showSaveFailedText();
}
bool UIDataHook::useSpecialOpen() {
    auto ui = ui_.lock();
    return ui && ui->useSpecialOpen;
}
bool UIDataHook::craftingOpen() {
    auto ui = ui_.lock();
    return ui && ui->craftingOpen;
}
bool UIDataHook::forgeEnabled() {
    auto ui = ui_.lock();
    // The order matters: crafting() is reached only after the root and then the panels are
    // confirmed. Until the panels are made the forge counts as not enabled.
    return ui && ui->menuPanelsMade() && ui->crafting()->forgeEnabled;
}
bool UIDataHook::equipmentOpen() {
    auto ui = ui_.lock();
    return ui && ui->equipmentOpen;
}
bool UIDataHook::hotkeysOpen() {
    auto ui = ui_.lock();
    return ui && ui->hotkeysOpen;
}
bool UIDataHook::museumOpen() {
    auto ui = ui_.lock();
    return ui && ui->museumOpen;
}
void UIDataHook::openCompareScreen(const Ref<Item>& item) {
    if (auto ui = ui_.lock()) ui->openCompareScreen(item);
}

std::optional<std::vector<Ref<Item>>> UIDataHook::hotkeyBarItems() {
    auto ui = ui_.lock();
    auto bar = ui ? ui->hotkeys : nullptr;
    // No bar gives an empty optional, which a caller can tell apart from a bar with no slots,
    // which gives an empty list.
    if (!bar) return std::nullopt;
    std::vector<Ref<Item>> items;
    // Each slot adds exactly one entry, whatever item() returns, so positions match: entry 2
    // belongs to the third slot.
    for (const Ref<HotkeySlot>& slot : bar->slots) items.push_back(slot->item());
    return items;
}
// Needs no UI root: the icon is built from the arguments alone and returned as its base type.
Ref<InventoryIcon> UIDataHook::createItemIcon(const Ref<Item>& item, bool buyPrice) {
    return runtime::make<HeldItemIcon>(item, buyPrice);
}

void UIDataHook::closeYesNoWin() {
    if (Game::ui) Game::ui->closeYesNoWin();
}
void UIDataHook::closeMessageWin() {
    if (Game::ui) Game::ui->closeMessageWin();
}
void UIDataHook::showEnemyDetails(const Ref<Monster>& monster) {
    if (UI* root = Game::ui.get()) {
        // The cast gives null both for a panel not made and for an object of another type, so one
        // test covers both.
        if (auto panel = dynamic_cast<EnemyDetailsWindow*>(root->enemyDetailsWindow.get())) {
            // The monster is set before the panel is shown, so the panel does not appear with the
            // previous one.
            panel->setMonster(monster);
            panel->show();
        }
    }
}
void UIDataHook::hideEnemyDetails() {
    UI* root = Game::ui.get();
    if (auto panel = root ? dynamic_cast<EnemyDetailsWindow*>(root->enemyDetailsWindow.get()) : nullptr) panel->hide();
}
void UIDataHook::updateEnemyDetailsHP(std::optional<int> change) {
    UI* root = Game::ui.get();
    auto panel = root ? dynamic_cast<EnemyDetailsWindow*>(root->enemyDetailsWindow.get()) : nullptr;
    if (panel) panel->updateHP(change);
}
// True means a display was there and its durations were lowered; false tells the caller that
// nothing was counted down.
bool UIDataHook::tickActiveEffects() {
    if (UI* root = Game::ui.get()) {
        if (auto hud = dynamic_cast<UIActiveEffectsHUD*>(root->activeEffectsHUD.get())) {
            hud->decrementDurations();
            return true;
        }
    }
    return false;
}
void UIDataHook::startDeathScreen(const Ref<runtime::Function>& onBlack) {
    if (UI* root = Game::ui.get()) {
        if (auto black = root->overBlack) {
            black->set_visible(true);
            // The cover may still be opaque from earlier use. Clearing its alpha before it is
            // added lets the fade start from nothing. With the cubic ease-in it darkens slowly at
            // first: halfway through, alpha is only 0.125.
            black->set_alpha(0);
            root->addOver(black);
            // The death text waits for this fade: owed, so no other fade of the cover loses it.
            root->coverFades().fade(black, 4.0, TweenProps::of({{"alpha", 1}}), ::tween::Cubic::get_easeIn(), nullptr,
                                    onBlack);
        }
        // Hidden at once and not faded, and done even when there is no cover.
        if (root->mainLayer) root->mainLayer->set_alpha(0);
    }
}
void UIDataHook::showDeathText() {
    if (UI* root = Game::ui.get()) root->showDeathText();
}

}  // namespace game

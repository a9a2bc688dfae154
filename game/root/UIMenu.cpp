/*
 * Opens and closes the in-game menu with its tabs, and the museum, by moving display objects into
 * and out of one shared holder. openMenu takes the pause and shows the item strip through
 * openInventory, then openWindow swaps tabs: it closes the one that selectedWindow names, opens
 * the new one and records its id. closeMenu goes the other way, the tab first, then the strip and
 * the pause. The HP, floor and gold figures are single objects that pass between the cave layer
 * and the equipment tab, so each open needs its matching close. The museum bypasses the tabs and
 * holds a pause of its own.
 */
#include "UIMenu.h"

#include <cmath>

#include "GameWindows.h"
#include "UI.h"
#include "UILayout.h"
#include "UILevelUp.h"
#include "game/battle/Hero.h"
#include "game/floor/MapStateLink.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/core/G.h"

namespace game {

using runtime::make;
using runtime::Ref;

UIMenu::UIMenu(UI& ui) : UIPart(ui) {}

void UIMenu::itemsClick(const EventRef&) {
    if (!ui.itemsButton->disabled && !G::disableMenu) ui.openMenu();
}

void UIMenu::disableButtons() {
    ui.itemsButton->disable();
    ui.miniMap->button->disable();
    if (ui.hotkeys && ui.hotkeys->editButton) ui.hotkeys->editButton->disable();
}

void UIMenu::enableButtons() {
    ui.itemsButton->enable();
    ui.miniMap->button->enable();
    if (ui.hotkeys && ui.hotkeys->editButton) ui.hotkeys->editButton->enable();
}

void UIMenu::openInventory() {
    // The pause is held under a named holder, so closeInventory gives up this hold alone and a
    // pause held under another name stays.
    G::pauseGame.hold(Lock::Holder::Inventory);
    ui.inventoryOpen = true;
    // The figures are taken off one by one because openShop also comes through here, and it leaves
    // the cave layer visible.
    for (const SpriteRef& figure : {SpriteRef(ui.hpmpHud), SpriteRef(ui.floorText), ui.goldSprite, SpriteRef(ui.miniMap)}) removeFrom(ui.caveLayer, figure);
    addTo(ui.UIWinHolder, ui.inventory());
    ui.UIWinBG->set_visible(true);
    if (ui.inventory()) ui.inventory()->updateItems();
}

void UIMenu::closeInventory() {
    if (ui.inventory_) ui.inventory_->deselectItem();
    G::pauseGame.release(Lock::Holder::Inventory);
    ui.inventoryOpen = false;
    removeFrom(ui.UIWinHolder, ui.inventory_);
    ui.UIWinBG->set_visible(false);
    for (const SpriteRef& figure : {SpriteRef(ui.hpmpHud), SpriteRef(ui.floorText), ui.goldSprite, SpriteRef(ui.miniMap)}) addTo(ui.caveLayer, figure);
}

void UIMenu::openMenu() {
    // A modal window (slot or hero choice, level-up ring, death screen, question or message), the
    // menu lock (a floor change, a scene, a fade) or another window that pauses the map keeps the
    // menu shut, whoever asks: the items button, a key, the found-item notice or a forge.
    if (ui.menuOpen || !GameWindows::freeToOpenOverMap(ui)) return;
    // The level-up ring still fading out from a choice lies over the menu's windows: it goes now.
    ui.levelUp().endFadeOut();
    ui.giveUpTileChoice();
    ui.menuOpen = true;
    ui.caveLayer->set_visible(false);
    ui.openInventory();
    ui.layout().setEquipmentCallbacks();
    if (inBattle()) ui.equipment()->disableIconsForBattle();
    ui.openWindow(UI::WIN_EQUIPMENT);
    ui.panel()->selectTab(ui.selectedWindow);
}

void UIMenu::closeMenu() {
    ui.menuOpen = false;
    // In town the cave layer stays hidden after the menu closes.
    ui.caveLayer->set_visible(GameData::inCave);
    removeFrom(ui.UIWinHolder, ui.panel_);
    ui.UIWinBG->set_visible(false);
    // The tab closes before the strip, so that closeEquipment has let go of the figures when
    // closeInventory puts them back on the cave layer.
    ui.closeCurrentWindow();
    ui.closeInventory();
    ui.updateGoldPosition();
    ui.updateFloorPosition();
    if (ui.hotkeysOpen) ui.closeHotkeyWindow();
    // The forge lasts for one visit to the menu: closeCrafting disables it on each change of tab,
    // and openCrafting enables it again while this flag is set.
    ui.atForge = false;
    // Leaving for the title: the title's pause stays when the menu's goes.
    if (ui.exitingToTitle) G::pauseGame.hold(Lock::Holder::Title);
    // Cleared only at the end, because closeSettings, run by closeCurrentWindow above, reads it to
    // skip the save.
    ui.exitingToTitle = false;
}

// Going from equipment to crafting, closeCurrentWindow still finds WIN_EQUIPMENT in
// selectedWindow, closes that tab and leaves -1; WIN_CRAFTING is stored only after openCrafting
// has run. Asking for the tab already open closes it and opens it afresh.
void UIMenu::openWindow(int tabId) {
    ui.closeCurrentWindow();
    ui.panel()->selectTab(tabId);
    switch (tabId) {
        case UI::WIN_EQUIPMENT: ui.openEquipment(); break;
        case UI::WIN_CRAFTING: ui.openCrafting(); break;
        case UI::WIN_LOOT: ui.openCurrentLoot(); break;
        case UI::WIN_SETTINGS: ui.openSettings(); break;
        case UI::WIN_BESTIARY: ui.openBestiary(); break;
        default: break;
    }
    addTo(ui.UIWinHolder, ui.panel());
    addTo(ui.UIWinHolder, ui.inventory());
    ui.UIWinBG->set_visible(true);
    ui.selectedWindow = tabId;
}

void UIMenu::closeCurrentWindow() {
    switch (ui.selectedWindow) {
        case UI::WIN_EQUIPMENT: ui.closeEquipment(); break;
        case UI::WIN_CRAFTING: ui.closeCrafting(); break;
        case UI::WIN_LOOT: ui.closeCurrentLoot(); break;
        case UI::WIN_SETTINGS: ui.closeSettings(); break;
        case UI::WIN_BESTIARY: ui.closeBestiary(); break;
        default: break;
    }
    if (ui.inventory_) ui.inventory_->deselectItem();
    // -1 stands for no tab, so a second close in a row touches no window.
    ui.selectedWindow = -1;
}

void UIMenu::openEquipment() {
    ui.equipmentOpen = true;
    addTo(ui.UIWinHolder, ui.equipment());
    ui.UIWinBG->set_visible(true);
    // Index 1 draws the figure just above the window's lowest child and below the others.
    if (ui.hpmpHud) ui.equipment()->guyWindow->addChildAt(ui.hpmpHud, 1);
    addTo(ui.equipment()->guyWindow, ui.floorText);
    addTo(ui.equipment()->guyWindow, ui.goldSprite);
    ui.equipment()->statsDetails->updateStats();
    ui.updateGoldPosition();
    ui.updateFloorPosition();
    // Set on each opening, since the crafting and loot tabs point the strip's callbacks elsewhere.
    ui.layout().setEquipmentCallbacks();
    if (ui.inventory()) {
        ui.inventory()->deselectItem();
        ui.inventory()->updateItems();
    }
}

void UIMenu::closeEquipment() {
    ui.equipmentOpen = false;
    removeFrom(ui.UIWinHolder, ui.equipment());
    // The minimap is not in this list: openInventory takes it off the cave layer, but this tab
    // never holds it. On the other tabs the three figures have no place until this tab opens again
    // or closeInventory returns them.
    for (const SpriteRef& figure : {SpriteRef(ui.hpmpHud), SpriteRef(ui.floorText), ui.goldSprite}) removeFrom(ui.equipment()->guyWindow, figure);
    ui.equipment()->deselectSlot();
    ui.equipment()->deselectItem();
}

void UIMenu::showHintOnce(int id, const Ref<MessageWindow>& window) {
    // The id is checked before the window, so a null window still uses up the hint: openShop
    // passes null on deeper floors just to mark it seen.
    if (GameData::firstTimeMessage(id) && window) ui.openMessageWin(window);
}

void UIMenu::openCrafting() {
    ui.craftingOpen = true;
    addTo(ui.UIWinHolder, ui.crafting());
    ui.UIWinBG->set_visible(true);
    ui.layout().setCraftingCallbacks();
    if (ui.inventory()) ui.inventory()->deselectItem();
    if (ui.atForge) ui.crafting()->enableForge();
    ui.crafting()->mpHud->update(std::nullopt);
    // The crafting window is kept between visits, so the item from the last one is cleared here.
    ui.crafting()->equippedItem = nullptr;
    if (ui.inventory()) ui.inventory()->updateItems();
    showHintOnce(MessageWindow::ID_CRAFTING, MessageWindow::WIN_CRAFTING());
}

void UIMenu::closeCrafting() {
    ui.craftingOpen = false;
    ui.crafting()->disableForge();
    removeFrom(ui.UIWinHolder, ui.crafting());
    ui.crafting()->close();
    ui.crafting()->deselectItem();
    ui.crafting()->deselectSlot();
}

void UIMenu::openSettings() {
    ui.settingsOpen = true;
    if (!ui.settingsWin) ui.createSettingsWin(menuWidth() - UI::PANEL_WIDTH, menuHeight() - UI::INVENTORY_HEIGHT, true);
    if (!ui.settingsWin || !ui.settingsDetails()) return;
    addTo(ui.UIWinHolder, ui.settingsWin);
    ui.UIWinBG->set_visible(true);
    ui.settingsWin->addChild(ui.settingsDetails());
    // Its rows follow the screen's size (a resize since it was laid out).
    ui.settingsDetails()->positionEverything();
    ui.settingsDetails()->initializeSliders();
    // Whole pixels, measured in the area left beside the panel and above the strip. With 640 by
    // 415 free, x is 422.4 - 230 = 192.4, cut to 192, and y is 207.5 - 168 = 39.5, cut to 39.
    ui.settingsDetails()->set_x(std::trunc((menuWidth() - UI::PANEL_WIDTH) * 0.66 - 230));
    ui.settingsDetails()->set_y(std::trunc((menuHeight() - UI::INVENTORY_HEIGHT) * 0.5 - 168));
    // Quitting a run is offered only in the cave and changing character only in town. The window
    // is kept between openings, so its buttons are set anew each time.
    if (GameData::inCave) ui.setInCaveSettingsButtons();
    else ui.setInTownSettingsButtons();
    if (ui.saveButton) {
        if (inBattle()) ui.saveButton->disable();
        else ui.saveButton->enable();
    }
}

// Leaving the tab is what saves, on a change of tab as well as on closing the menu. The window is
// taken down first, so it goes even when the save is skipped.
void UIMenu::closeSettings() {
    ui.settingsOpen = false;
    removeFrom(ui.UIWinHolder, ui.settingsWin);
    removeFrom(ui.settingsWin, ui.settingsDetails());
    // Nothing is saved under the black of Quit Run or Exit To Title: a re-layout closing the tab
    // there would write the run the player is leaving.
    if (ui.exitingToTitle || G::pauseGame.heldBy(Lock::Holder::QuitOrExit)) return;
    // In a fight the tab's Save is refused, and so is the run's save on closing it: the settings
    // entry alone keeps what the panel changed.
    if (inBattle()) Data::saveSettings();
    else Data::saveAllData(false);
}

void UIMenu::setInCaveSettingsButtons() {
    if (ui.quitButton) ui.quitButton->enable();
    if (ui.changeCharButton) ui.changeCharButton->disable();
}

void UIMenu::setInTownSettingsButtons() {
    if (ui.quitButton) ui.quitButton->disable();
    if (ui.changeCharButton) ui.changeCharButton->enable();
}

void UIMenu::openBestiary() {
    ui.bestiaryOpen = true;
    // Made anew for each visit, as closeBestiary destroys it.
    if (!ui.bestiaryWin) ui.bestiaryWin = make<UIBestiary>();
    addTo(ui.UIWinHolder, ui.bestiaryWin);
    ui.UIWinBG->set_visible(true);
    ui.bestiaryWin->monsterScroller->setMonsters(GameData::bestiaryMonsterIDs);
    ui.bestiaryWin->deselectMonster();
}

void UIMenu::closeBestiary() {
    ui.bestiaryOpen = false;
    if (!ui.bestiaryWin) return;
    removeFrom(ui.UIWinHolder, ui.bestiaryWin);
    ui.bestiaryWin->destroy(true);
    ui.bestiaryWin = nullptr;
}

void UIMenu::openMuseum() {
    if (!ui.museum) ui.museum = make<UIMuseum>();
    // openInventory is not used here: the pause is the museum's own and the HUD figures stay on
    // the cave layer.
    G::pauseGame.hold(Lock::Holder::Museum);
    ui.museumOpen = true;
    ui.inventoryOpen = true;
    ui.UIWinBG->set_visible(true);
    if (ui.inventory()) ui.inventory()->deselectItem();
    GameWindows::place(ui, HudWindow::Museum);
    showHintOnce(MessageWindow::ID_MUSEUM, MessageWindow::WIN_MUSEUM());
}

void UIMenu::closeMuseum() {
    G::pauseGame.release(Lock::Holder::Museum);
    ui.museumOpen = false;
    ui.inventoryOpen = false;
    removeFrom(ui.UIWinHolder, ui.museum);
    removeFrom(ui.UIWinHolder, ui.inventory());
    ui.UIWinBG->set_visible(false);
    if (ui.museum) ui.museum->deselectItem();
    // Out of the doorway, so that the entrance does not open the museum again at once.
    auto* state = MapStateLink::current();
    if (Ref<Hero> hero = state ? state->heroSprite().cast<Hero>() : nullptr) {
        // A path of a single step, one tile to the right: a hero at (4, 7) is sent to (5, 7).
        // Without a map state or a hero there is no walk.
        state->setFoundMovePath({make<framework::Point>(hero->lev_x + 1, hero->lev_y)}, nullptr);
    }
    // Destroyed last, after the holder and the deselection above have finished with it; the null
    // makes openMuseum build a new one.
    if (ui.museum) ui.museum->destroy(true);
    ui.museum = nullptr;
}

}  // namespace game

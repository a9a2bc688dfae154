#pragma once
// The in-game menu of the UI root: the items button, the inventory strip, the tab bar and its tabs
// (equipment, crafting, loot, settings, bestiary) and the museum.
#include "UIPart.h"

namespace game {

class UIMenu : public UIPart {
public:
    explicit UIMenu(UI& ui);

    void itemsClick(const EventRef&);
    void disableButtons();
    void enableButtons();
    void openInventory();
    void closeInventory();
    void openMenu();
    void closeMenu();
    void openWindow(int tabId);
    void closeCurrentWindow();
    void openEquipment();
    void closeEquipment();
    // Opens window the first time the hint id comes up in this save.
    void showHintOnce(int id, const runtime::Ref<MessageWindow>& window);
    void openCrafting();
    void closeCrafting();
    void openSettings();
    void closeSettings();
    void setInCaveSettingsButtons();
    void setInTownSettingsButtons();
    void openBestiary();
    void closeBestiary();
    void openMuseum();
    void closeMuseum();
};

}  // namespace game

#pragma once
// The UI root's construction and layout: its layers, the HUD figures and windows made once, their places for
// the game area, the re-layout after a resize, and the inventory callbacks handed to the tab that serves it.
#include "UIPart.h"

namespace game {

class UILayout : public UIPart {
public:
    explicit UILayout(UI& ui);

    // Hands the inventory's select, use and deselect callbacks to the equipment tab.
    void setEquipmentCallbacks();
    // Hands them to the crafting tab.
    void setCraftingCallbacks();
    // Hands them to the museum.
    void setMuseumCallbacks();
    void initialize(bool firstTime);
    // Makes the menu's panels for the current game area.
    void makeMenuPanels();
    // Places the windows made once for the current game area.
    void placeActiveEffectsWindow();
    void placeChooseFloorWin();
    void placeGemShop();
    // Width of the hotkey bar for the current game area.
    static int hotkeyBarWidth();
    void reCreateUI();

private:
    // The stairs shortcut button left of the minimap's lower edge, at rest there.
    void placeStairsShortcut();
    // The skill points button at the right edge: in view while its time runs, else just off it.
    void placeSkillPointsButton();
    // The run's summary was open when the re-layout began.
    bool summaryToReopen = false;
    // So was the shop (not the developer's free one): the one closed, whose keeper's lines the
    // new one takes over.
    runtime::Ref<UIShop> shopToReopen;
};

}  // namespace game

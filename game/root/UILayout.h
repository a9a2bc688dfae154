#pragma once
// The UI root's construction and layout: its layers, the HUD figures and windows made once, their places for
// the game area, the re-layout after a resize, and the inventory callbacks handed to the tab that serves it.
#include <vector>

#include "UIPart.h"
#include "game/kit/HudWindow.h"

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
    // The windows' placements at the present size (GameWindows runs them as a window opens and at
    // a re-layout).
    void placeActiveEffectsWindow();
    void placeChooseFloorWin();
    void placeGemShop();
    void placeSlotWindow();
    void placeChooseHero();
    void placeEscapeLoot();
    void placeDeathText();
    // The inventory strip, under the special item's window or over the hotkey bar.
    void placeUseSpecialStrip();
    void placeHotkeyEditorStrip();
    void placeMap();
    // The museum and the inventory strip serving it, in the menu's holder.
    void placeMuseum();
    void placeMoreStats();
    // "Choose a tile!" and its Cancel.
    void placeTileChoice();
    // The title's options window and the settings in it.
    void placeOptions();
    // The shop closed before the rebuild, to be made again after it with the keeper's lines.
    void putShopAway();
    void reopenShop();
    // The credits closed and dropped before the rebuild.
    void putCreditsAway();
    // Width of the hotkey bar for the current game area.
    static int hotkeyBarWidth();
    void reCreateUI();

private:
    // The stairs shortcut button left of the minimap's lower edge, at rest there.
    void placeStairsShortcut();
    // The skill points button at the right edge: in view while its time runs, else just off it.
    void placeSkillPointsButton();
    // The windows the re-layout closed to open again once the rest is laid out.
    std::vector<HudWindow> madeAgain;
    // The shop closed to be made again: its keeper's lines go to the new one.
    runtime::Ref<UIShop> shopToReopen;
};

}  // namespace game

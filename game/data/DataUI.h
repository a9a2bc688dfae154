#pragma once
// What the data model asks of the UI root: refreshing bars, texts and panels after a change,
// opening windows and making item icons. The game installs UIDataHook, which answers as if no
// panel were open while the UI root does not exist yet.
#include <optional>
#include <vector>

#include "game/core/Installable.h"
#include "platform/runtime/Function.h"
#include "InventoryIcon.h"

namespace game {

class MessageWindow;
class Monster;
class StatGem;

class DataUI : public Installable<DataUI> {
public:
    virtual ~DataUI() = default;

    
    // HP, MP and experience bars; each change is shown when given.
    virtual void updateHPMPExp(std::optional<int> hpChange, std::optional<int> mpChange,
                               std::optional<int> expChange) = 0;
    virtual void updateGold() = 0;
    virtual void showGoldAnim(int change) = 0;
    virtual void showExpAnim(int change) = 0;
    virtual void updateFloor() = 0;
    // The level-up stat choice (no gem).
    virtual void showStatChooseMenu() = 0;
    // The stat choice of a choose gem; the answer goes to the gem's statChosen.
    virtual void showStatChooseMenu(const runtime::Ref<StatGem>& gem) = 0;
    // A message window (a one-time hint: its shown flag is the caller's).
    virtual void openMessageWin(const runtime::Ref<MessageWindow>& window) = 0;
    // The crafting window with the forge available (menu opened, crafting tab selected).
    virtual void openForgeCrafting() = 0;
    // The choice of the floor a new run starts on.
    virtual void openChooseFloorWin() = 0;
    // The minimap redraws one cell, or all of itself.
    virtual void updateMiniMapTile(int x, int y) = 0;
    virtual void drawMiniMap() = 0;
    virtual void setStartButtonText() = 0;
    // The equipment tab: level text and slots, its statistics panel, its new-game-plus text and
    // its item details panel (cleared, or showing the inventory's selected stack again after a
    // partial use, whose icon also refreshes its amount).
    virtual void updateEquipmentData() = 0;
    virtual void updateEquipmentStats() = 0;
    virtual void updateNGPlusText() = 0;
    virtual void clearItemDetails() = 0;
    virtual void refreshSelectedItem(const runtime::Ref<Item>& item) = 0;
    // Refills the inventory list (sorting first when the inventory needs it).
    virtual void updateInventory() = 0;
    virtual bool inventoryOpen() = 0;
    virtual bool menuOpen() = 0;
    virtual void closeMenu() = 0;
    // The hotkey bar: rebuilt from GameData::hotkeySlotItems, amounts refreshed, or an item put
    // into its first free slot.
    virtual void initializeHotkeySlots() = 0;
    virtual void updateHotkeyAmounts() = 0;
    virtual void putItemInFirstOpenSlot(const runtime::Ref<Item>& item) = 0;
    // The active-effects HUD: a new potion effect (replacing one of the same name), or a re-lay
    // and recount of its bonuses from GameData::activeEffects.
    virtual void addNewEffect(const runtime::Ref<Enchantment>& enchantment, int duration) = 0;
    virtual void updateActiveEffects() = 0;
    virtual void updateLootStats() = 0;
    // The escape-wings question, whose yes-answer calls GameData::confirmUseWings.
    virtual void openWingsConfirmation() = 0;
    // The use-special window, applying item.
    virtual void openUseSpecialWindow(const runtime::Ref<Item>& item) = 0;
    // The "Game Saved" notice, and in its place "Save failed".
    virtual void showSaveText() = 0;
    virtual void showSaveFailedText() = 0;
    // The items shown by the hotkey bar's slots, in slot order (null for an empty slot); none
    // while the UI root does not exist.
    virtual std::optional<std::vector<runtime::Ref<Item>>> hotkeyBarItems() = 0;
    // Which windows are open, for the item lists' usability rule; forgeEnabled is the crafting
    // tab's forge flag.
    virtual bool useSpecialOpen() = 0;
    virtual bool craftingOpen() = 0;
    virtual bool forgeEnabled() = 0;
    virtual bool equipmentOpen() = 0;
    virtual bool hotkeysOpen() = 0;
    virtual bool museumOpen() = 0;
    // The compare screen for item.
    virtual void openCompareScreen(const runtime::Ref<Item>& item) = 0;
    // The icon of a new inventory stack, or of a shop stack showing its buy price.
    virtual runtime::Ref<InventoryIcon> createItemIcon(const runtime::Ref<Item>& item, bool buyPrice) = 0;
    // The question and the message window close themselves.
    virtual void closeYesNoWin() = 0;
    virtual void closeMessageWin() = 0;
    // The enemy panel of a battle: shown for monster, hidden, or its HP bar updated by change.
    virtual void showEnemyDetails(const runtime::Ref<Monster>& monster) = 0;
    virtual void hideEnemyDetails() = 0;
    virtual void updateEnemyDetailsHP(std::optional<int> change) = 0;
    // One won battle off every running effect through the active-effects HUD; false when there
    // is no HUD to do it.
    virtual bool tickActiveEffects() = 0;
    // The hero died: the screen fades to black over the HUD (onBlack runs when it is black) and
    // the HUD is hidden; then the death text.
    virtual void startDeathScreen(const runtime::Ref<runtime::Function>& onBlack) = 0;
    virtual void showDeathText() = 0;
};

}  // namespace game

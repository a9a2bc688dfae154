#pragma once
// The data model's way to the UI root: each request of DataUI forwarded to the root or to the
// window that answers it. The game installs one over no root at start-up (nothing is open, icons
// are still made); the root installs its own when it is made. The window closings and the
// battle's requests go to the root installed as Game::ui.
#include "UI.h"
#include "game/data/DataUI.h"

namespace game {

class UIDataHook : public DataUI {
public:
    explicit UIDataHook(const runtime::Ref<UI>& ui) : ui_(ui) {}

    void updateHPMPExp(std::optional<int> hpChange, std::optional<int> mpChange, std::optional<int> expChange) override;
    void updateGold() override;
    void showGoldAnim(int change) override;
    void showExpAnim(int change) override;
    void updateFloor() override;
    void showStatChooseMenu() override;
    void showStatChooseMenu(const runtime::Ref<StatGem>& gem) override;
    void openMessageWin(const runtime::Ref<MessageWindow>& window) override;
    void openForgeCrafting() override;
    void openChooseFloorWin() override;
    void updateMiniMapTile(int x, int y) override;
    void drawMiniMap() override;
    void setStartButtonText() override;
    void updateEquipmentData() override;
    void updateEquipmentStats() override;
    void updateNGPlusText() override;
    void clearItemDetails() override;
    void refreshSelectedItem(const runtime::Ref<Item>& item) override;
    void updateInventory() override;
    bool inventoryOpen() override;
    bool menuOpen() override;
    void closeMenu() override;
    void initializeHotkeySlots() override;
    void updateHotkeyAmounts() override;
    void putItemInFirstOpenSlot(const runtime::Ref<Item>& item) override;
    void addNewEffect(const runtime::Ref<Enchantment>& enchantment, int duration) override;
    void updateActiveEffects() override;
    void updateLootStats() override;
    void openWingsConfirmation() override;
    void openUseSpecialWindow(const runtime::Ref<Item>& item) override;
    void showSaveText() override;
    void showSaveFailedText() override;
    bool useSpecialOpen() override;
    bool craftingOpen() override;
    bool forgeEnabled() override;
    bool equipmentOpen() override;
    bool hotkeysOpen() override;
    bool museumOpen() override;
    void openCompareScreen(const runtime::Ref<Item>& item) override;
    std::optional<std::vector<runtime::Ref<Item>>> hotkeyBarItems() override;
    runtime::Ref<InventoryIcon> createItemIcon(const runtime::Ref<Item>& item, bool buyPrice) override;
    // These act on the root installed as Game::ui, whichever hook answers.
    void closeYesNoWin() override;
    void closeMessageWin() override;
    void showEnemyDetails(const runtime::Ref<Monster>& monster) override;
    void hideEnemyDetails() override;
    void updateEnemyDetailsHP(std::optional<int> change) override;
    bool tickActiveEffects() override;
    void startDeathScreen(const runtime::Ref<runtime::Function>& onBlack) override;
    void showDeathText() override;

private:
    runtime::Ref<UIEquipment> equipment();
    runtime::Ref<HotkeyWindow> hotkeys();

    runtime::Weak<UI> ui_;
};

}  // namespace game

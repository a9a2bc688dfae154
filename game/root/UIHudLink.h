#pragma once
// The HUD panels', windows' and town screens' way to their owners: the UI root (its inventory
// panel, hotkey bar, flags, windows, layers and equipment tab) and the exploration state's hero.
// Installed by the root when it is made.
#include "game/kit/HudLink.h"
#include "UI.h"

namespace game {

class UIHudLink : public HudLink {
public:
    explicit UIHudLink(const runtime::Ref<UI>& ui) : ui_(ui) {}

    runtime::Ref<ItemInventory> inventory() override;
    runtime::Ref<HotkeyWindow> hotkeys() override;
    bool inventoryOpen() override;
    bool atForge() override;
    void openHotkeyWindow() override;
    void closeHotkeyWindow() override;
    bool openMenu() override;
    void enchantEquippedItem(const runtime::Ref<Item>& item, int slot) override;
    runtime::Ref<EquipmentSlot> selectedEquipmentSlot() override;
    void selectEquipmentSlot(const runtime::Ref<EquipmentSlot>& slot) override;
    void deselectEquipmentSlot() override;
    void equipmentUseItem(const runtime::Ref<Item>& item) override;
    void showAdjustedStats(const runtime::Ref<Item>& newItem, const runtime::Ref<Item>& oldItem) override;
    void updateEquipmentStats() override;
    void showEquipmentItemDetails(const runtime::Ref<Item>& item, bool hideCompareButton) override;
    void addToHero(const runtime::Ref<BitmapSprite>& sprite) override;
    void closeWindow(HudWindow window) override;
    void openWindow(HudWindow window) override;
    void openMenuTab(int tab) override;
    runtime::Ref<BitmapSprite> mainLayer() override;
    runtime::Ref<BitmapSprite> overLayer() override;
    void addToRoot(const runtime::Ref<BitmapSprite>& sprite) override;
    runtime::Ref<UIEquipment> equipment() override;
    runtime::Ref<UIActiveEffectsHUD> activeEffectsHUD() override;
    runtime::Ref<MapWindow> mapWindow() override;
    runtime::Ref<UILoadingScreen> loadingScreen() override;
    void closeLoadingScreen() override;
    void slotClicked(int slot, bool newGamePlus) override;
    void openYesNoWin(const runtime::Ref<YesNoWindow>& window) override;
    bool shopItemSelected() override;
    bool shopBuyOne(int slot) override;
    void switchFrameRate(int framesPerSecond) override;

private:
    // A field of the root, or null while there is no root.
    template <class T>
    runtime::Ref<T> rootField(runtime::Ref<T> UI::*field) const {
        auto ui = ui_.lock();
        return ui ? ui.get()->*field : nullptr;
    }

    runtime::Weak<UI> ui_;
};

}  // namespace game

#pragma once
// What the HUD panels, the windows and the town screens ask of the UI root and the exploration
// state, which own them: the shared inventory panel and hotkey bar, the open flags they read, the
// windows they open and close, the root's layers, the equipment tab they report to and the hero
// they write above. The game installs UIHudLink, which answers "no panel, nothing open" and does
// nothing while the UI root does not exist yet.
#include "game/core/Installable.h"
#include "game/data/Item.h"
#include "game/kit/BitmapSprite.h"
#include "game/kit/HudWindow.h"

namespace game {

class EquipmentSlot;
class HotkeyWindow;
class ItemInventory;
class MapWindow;
class UIActiveEffectsHUD;
class UIEquipment;
class UILoadingScreen;
class YesNoWindow;

class HudLink : public Installable<HudLink> {
public:
    virtual ~HudLink() = default;

    // The root's one inventory panel and hotkey bar; null before the root exists.
    virtual runtime::Ref<ItemInventory> inventory() = 0;
    virtual runtime::Ref<HotkeyWindow> hotkeys() = 0;
    // The inventory panel is on screen (menu, editor and item windows).
    virtual bool inventoryOpen() = 0;
    // The menu was opened from a forge.
    virtual bool atForge() = 0;

    // The hotkey editor: the inventory panel above the bar, the game paused.
    virtual void openHotkeyWindow() = 0;
    virtual void closeHotkeyWindow() = 0;
    // The in-game menu on its equipment tab; nothing when it is open already or may not open now.
    // Whether the menu is open afterwards.
    virtual bool openMenu() = 0;
    // The crafting tab, holding item taken off the hero from slot.
    virtual void enchantEquippedItem(const runtime::Ref<Item>& item, int slot) = 0;

    // The equipment tab: its selected slot, the selection, equipping the inventory's item into
    // the selected slot, the stats panel (a preview with newItem in place of oldItem, or the
    // current figures) and the item details panel.
    virtual runtime::Ref<EquipmentSlot> selectedEquipmentSlot() = 0;
    virtual void selectEquipmentSlot(const runtime::Ref<EquipmentSlot>& slot) = 0;
    virtual void deselectEquipmentSlot() = 0;
    virtual void equipmentUseItem(const runtime::Ref<Item>& item) = 0;
    virtual void showAdjustedStats(const runtime::Ref<Item>& newItem, const runtime::Ref<Item>& oldItem) = 0;
    virtual void updateEquipmentStats() = 0;
    virtual void showEquipmentItemDetails(const runtime::Ref<Item>& item, bool hideCompareButton) = 0;

    // A sprite put on the hero's map figure (a floating label).
    virtual void addToHero(const runtime::Ref<BitmapSprite>& sprite) = 0;

    // A window closes itself; one of the active effects, more stats, skill tree and map windows
    // opens (any other kind is a programming error).
    virtual void closeWindow(HudWindow window) = 0;
    virtual void openWindow(HudWindow window) = 0;
    // The in-game menu on a tab (UIButtonPanel::WIN_*).
    virtual void openMenuTab(int tab) = 0;
    // The root's main and top layers (null before the root exists), and a sprite put on the root
    // itself, above its layers.
    virtual runtime::Ref<BitmapSprite> mainLayer() = 0;
    virtual runtime::Ref<BitmapSprite> overLayer() = 0;
    virtual void addToRoot(const runtime::Ref<BitmapSprite>& sprite) = 0;
    // The menu's equipment tab, the active effects bar, the map window and the loading overlay,
    // or null.
    virtual runtime::Ref<UIEquipment> equipment() = 0;
    virtual runtime::Ref<UIActiveEffectsHUD> activeEffectsHUD() = 0;
    virtual runtime::Ref<MapWindow> mapWindow() = 0;
    virtual runtime::Ref<UILoadingScreen> loadingScreen() = 0;
    virtual void closeLoadingScreen() = 0;
    // The save slots window: a slot chosen (to start a new game plus in it), a question asked.
    virtual void slotClicked(int slot, bool newGamePlus) = 0;
    virtual void openYesNoWin(const runtime::Ref<YesNoWindow>& window) = 0;
    // The shop is open with an item of its own stock selected; buying one of it into a slot,
    // whether it was bought.
    virtual bool shopItemSelected() = 0;
    virtual bool shopBuyOne(int slot) = 0;
    // The game's frame rate, 30 or 60, and every timing with it.
    virtual void switchFrameRate(int framesPerSecond) = 0;
};

}  // namespace game

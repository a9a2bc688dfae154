/*
 * Stands in for the owner that HUD panels talk to, so a panel can be tested without a full UI. A
 * test fills in the panels and flags, which the getters hand back, and then drives the panel under
 * test. Most actions append a name to one shared log, so their order can be checked, and some also
 * keep their arguments.
 */
#pragma once
// The tests' one fake of the HUD panels' owners: the panels a test gives it, the open flags it
// sets, and a log of the calls made on it.
#include <string>
#include <vector>

#include "game/ui/EquipmentSlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/HudLink.h"
#include "game/ui/ItemInventory.h"

struct FakeHudLink : game::HudLink {
    runtime::Ref<game::ItemInventory> inventoryPanel;
    runtime::Ref<game::HotkeyWindow> hotkeyBar;
    runtime::Ref<game::EquipmentSlot> selectedSlot;
    // Only the test changes these flags; openMenu() and the hotkey calls are logged without
    // touching them.
    bool inventoryShown = false, forge = false;
    std::vector<std::string> calls;
    std::vector<runtime::Ref<game::BitmapSprite>> onHero;
    runtime::Ref<game::Item> detailsItem, previewNew, previewOld, enchanted;
    // Stays -1 until an enchant call arrives, so slot 0 can be told from no call.
    int enchantedSlot = -1;

    runtime::Ref<game::ItemInventory> inventory() override { return inventoryPanel; }
    runtime::Ref<game::HotkeyWindow> hotkeys() override { return hotkeyBar; }
    bool inventoryOpen() override { return inventoryShown; }
    bool atForge() override { return forge; }
    void openHotkeyWindow() override { calls.push_back("openHotkeyWindow"); }
    void closeHotkeyWindow() override { calls.push_back("closeHotkeyWindow"); }
    void openMenu() override { calls.push_back("openMenu"); }
    void enchantEquippedItem(const runtime::Ref<game::Item>& item, int slot) override {
        calls.push_back("enchant");
        enchanted = item;
        enchantedSlot = slot;
    }
    runtime::Ref<game::EquipmentSlot> selectedEquipmentSlot() override { return selectedSlot; }
    // Besides logging, this keeps the slot, so a later selectedEquipmentSlot() answers as a real
    // selection would.
    void selectEquipmentSlot(const runtime::Ref<game::EquipmentSlot>& slot) override {
        calls.push_back("selectSlot");
        selectedSlot = slot;
    }
    void deselectEquipmentSlot() override {
        calls.push_back("deselectSlot");
        selectedSlot = nullptr;
    }
    // Only the call is logged; the item is not kept.
    void equipmentUseItem(const runtime::Ref<game::Item>& item) override { calls.push_back("useItem"); }
    void showAdjustedStats(const runtime::Ref<game::Item>& n, const runtime::Ref<game::Item>& o) override {
        calls.push_back("preview");
        previewNew = n;
        previewOld = o;
    }
    void updateEquipmentStats() override { calls.push_back("updateStats"); }
    void showEquipmentItemDetails(const runtime::Ref<game::Item>& item, bool hideCompare) override {
        // The flag is folded into the logged name, so a test can tell the two forms apart from the
        // log alone.
        calls.push_back(hideCompare ? "details-nocompare" : "details");
        detailsItem = item;
    }
    // Sprites go to their own list and leave no entry in the call log.
    void addToHero(const runtime::Ref<game::BitmapSprite>& sprite) override { onHero.push_back(sprite); }
};


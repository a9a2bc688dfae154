/*
 * Stands in for the owner that HUD panels talk to, so a panel can be tested without the real UI. A
 * test fills in the public fields first, the panel under test reads them back through the getters,
 * and its commands are recorded as short words in call order. A few commands also change the
 * fields the getters read, so a panel sees the effect of what it asked for. Arguments worth
 * checking are kept beside the log, and a later call of the same kind overwrites them. Requests
 * for root layers and windows get an empty Ref.
 */
#pragma once
// The tests' one fake of the HUD panels' owners: the panels a test gives it, the open flags it
// sets, and a log of the calls made on it; it has no UI root, so no layer, tab or window.
#include <iterator>
#include <string>
#include <vector>

#include "game/kit/HudLink.h"
#include "game/kit/YesNoWindow.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/MapWindow.h"
#include "game/ui/UIActiveEffectsHUD.h"
#include "game/ui/UIEquipment.h"
#include "game/ui/UILoadingScreen.h"

struct FakeHudLink : game::HudLink {
    // Set by the test before the panel needs them; until then inventory(), hotkeys() and
    // selectedEquipmentSlot() hand out an empty Ref.
    runtime::Ref<game::ItemInventory> inventoryPanel;
    runtime::Ref<game::HotkeyWindow> hotkeyBar;
    runtime::Ref<game::EquipmentSlot> selectedSlot;
    // Can be set by the test, and openHotkeyWindow() turns inventoryShown on as well.
    // closeHotkeyWindow() leaves it as it is, so a test that needs it off again must clear it.
    bool inventoryShown = false, forge = false;
    std::vector<std::string> calls;
    // Sprites in the order they were handed over. They are kept here and leave no entry in calls.
    std::vector<runtime::Ref<game::BitmapSprite>> onHero;
    // The arguments of the latest details, preview and enchant calls; empty as long as no such
    // call was made.
    runtime::Ref<game::Item> detailsItem, previewNew, previewOld, enchanted;
    // Stays -1 until an enchant call stores its slot, which tells "never called" from slot 0.
    int enchantedSlot = -1;

    runtime::Ref<game::ItemInventory> inventory() override { return inventoryPanel; }
    runtime::Ref<game::HotkeyWindow> hotkeys() override { return hotkeyBar; }
    bool inventoryOpen() override { return inventoryShown; }
    bool atForge() override { return forge; }
    void openHotkeyWindow() override {
        calls.push_back("openHotkeyWindow");
        inventoryShown = true;
    }
    void closeHotkeyWindow() override { calls.push_back("closeHotkeyWindow"); }
    bool openMenu() override {
        calls.push_back("openMenu");
        return true;
    }
    void enchantEquippedItem(const runtime::Ref<game::Item>& item, int slot) override {
        calls.push_back("enchant");
        enchanted = item;
        enchantedSlot = slot;
    }
    runtime::Ref<game::EquipmentSlot> selectedEquipmentSlot() override { return selectedSlot; }
    // Stores the slot besides logging, so the next selectedEquipmentSlot() gives it back;
    // deselectEquipmentSlot() empties it in the same way.
    void selectEquipmentSlot(const runtime::Ref<game::EquipmentSlot>& slot) override {
        calls.push_back("selectSlot");
        selectedSlot = slot;
    }
    void deselectEquipmentSlot() override {
        calls.push_back("deselectSlot");
        selectedSlot = nullptr;
    }
    void equipmentUseItem(const runtime::Ref<game::Item>& item) override { calls.push_back("useItem"); }
    void showAdjustedStats(const runtime::Ref<game::Item>& n, const runtime::Ref<game::Item>& o) override {
        calls.push_back("preview");
        previewNew = n;
        previewOld = o;
    }
    void updateEquipmentStats() override { calls.push_back("updateStats"); }
    // The compare flag goes into the logged word and not into a field, so a test checks it by
    // comparing calls.
    void showEquipmentItemDetails(const runtime::Ref<game::Item>& item, bool hideCompare) override {
        calls.push_back(hideCompare ? "details-nocompare" : "details");
        detailsItem = item;
    }
    void addToHero(const runtime::Ref<game::BitmapSprite>& sprite) override { onHero.push_back(sprite); }

    // The UI root's windows and layers: no root, every call logged.
    void closeWindow(game::HudWindow window) override { calls.push_back("close " + name(window)); }
    void openWindow(game::HudWindow window) override { calls.push_back("open " + name(window)); }
    void openMenuTab(int tab) override { calls.push_back("openMenuTab " + std::to_string(tab)); }
    runtime::Ref<game::BitmapSprite> mainLayer() override { return nullptr; }
    runtime::Ref<game::BitmapSprite> overLayer() override { return nullptr; }
    void addToRoot(const runtime::Ref<game::BitmapSprite>&) override { calls.push_back("addToRoot"); }
    runtime::Ref<game::UIEquipment> equipment() override { return nullptr; }
    runtime::Ref<game::UIActiveEffectsHUD> activeEffectsHUD() override { return nullptr; }
    runtime::Ref<game::MapWindow> mapWindow() override { return nullptr; }
    runtime::Ref<game::UILoadingScreen> loadingScreen() override { return nullptr; }
    void closeLoadingScreen() override { calls.push_back("closeLoadingScreen"); }
    // Slot and mode end up in one entry: slot 2 gives "slotClicked 2", or "slotClicked 2 ngp" with
    // the flag set.
    void slotClicked(int slot, bool newGamePlus) override {
        calls.push_back("slotClicked " + std::to_string(slot) + (newGamePlus ? " ngp" : ""));
    }
    void openYesNoWin(const runtime::Ref<game::YesNoWindow>&) override { calls.push_back("openYesNoWin"); }
    // The shop queries answer no and are not logged, so a panel that asks them leaves no trace in
    // calls.
    bool shopItemSelected() override { return false; }
    bool shopBuyOne(int) override { return false; }
    void switchFrameRate(int framesPerSecond) override {
        calls.push_back("switchFrameRate " + std::to_string(framesPerSecond));
    }

    // Turns a window into its word in the log, as in "open Map" or "close Shop". The enum value is
    // the index into the table, so the names must stand in the order of the enum.
    static std::string name(game::HudWindow window) {
        static const char* const names[] = {
            "ActiveEffects", "ChooseFloor", "ChooseHero", "Compare", "Credits",  "DeathText", "Diary",
            "EscapeLoot",    "FloorSkip",   "GemShop",     "HotkeyEditor", "Junk",  "LevelUp",  "Loading",   "Map",
            "Menu",          "Message",     "MessageHandOver", "MoreStats",  "Museum",  "Options",  "Question",  "Resize",
            "Shop",          "SkillTree",   "Slot",       "TileChoice", "UseSpecial"};
        // Breaks the build when a window is added or removed without its name, provided UseSpecial
        // stays the last value of the enum. It compares the count alone: two names in the wrong
        // order would still compile.
        static_assert(std::size(names) == static_cast<std::size_t>(game::HudWindow::UseSpecial) + 1);
        return names[static_cast<int>(window)];
    }
};


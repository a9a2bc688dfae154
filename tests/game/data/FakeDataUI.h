/*
 * Stands in for the UI so that a test can read back, in order, what the data model asked of the
 * screen. Requests become short text entries written through the reference r, which names either
 * the fake's own recorder or one shared with other fakes, so that calls to several fakes can be
 * checked as one sequence. The open and enabled queries answer from public fields that a test sets
 * and that no request changes. The window closings and battle requests take another path: they go
 * to root and leave no entry here.
 */
#pragma once
// The tests' one recording fake of the UI root as the data model sees it: every request is written
// to the recorder, the open flags and the hotkey bar are what the test sets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DataRecorder.h"
#include "game/data/DataUI.h"
#include "game/floor/StatGem.h"
#include "game/kit/MessageWindow.h"
#include "game/root/UIDataHook.h"
#include "game/ui/HeldItemIcon.h"

class FakeDataUI : public game::DataUI {
public:
    FakeDataUI() : r(own) {}
    // The recorder is held by reference, so it has to outlive this fake; the class then writes
    // nothing to own.
    explicit FakeDataUI(DataRecorder& recorder) : r(recorder) {}
    // One that makes the inventory panel's own icons.
    static std::shared_ptr<FakeDataUI> withHeldIcons() {
        // Built with the default constructor, so its entries go to its own recorder and not to a
        // shared one.
        auto ui = std::make_shared<FakeDataUI>();
        ui->heldIcons = true;
        return ui;
    }

    // The dash keeps a value that was not passed apart from a change of zero: a health change of
    // -600 alone logs as "bars:-600,-,-", while a change of 0 would log "0".
    static std::string opt(std::optional<int> v) { return v ? std::to_string(*v) : "-"; }
    // The name of a start-up message window, for the log.
    static std::string windowName(const runtime::Ref<game::MessageWindow>& w) {
        using M = game::MessageWindow;
        // Null is ruled out before the comparisons, so "none" means no window was passed and
        // "other" means one that is not listed here.
        if (!w) return "none";
        if (w == M::WIN_NEW_SHOP()) return "newShop";
        if (w == M::WIN_INTRO()) return "intro";
        if (w == M::WIN_LOTSA_ITEMS()) return "lotsaItems";
        return "other";
    }

    void updateHPMPExp(std::optional<int> hp, std::optional<int> mp, std::optional<int> exp) override {
        // Added on every call, so a call that changes only magic or experience leaves an empty
        // entry in the list.
        hpChanges.push_back(hp);
        r.record("bars:" + opt(hp) + "," + opt(mp) + "," + opt(exp));
    }
    void updateGold() override { r.record("updateGold"); }
    void showGoldAnim(int change) override { r.record("goldAnim:" + std::to_string(change)); }
    void showExpAnim(int change) override { r.record("expAnim:" + std::to_string(change)); }
    void updateFloor() override { r.record("updateFloor"); }
    void showStatChooseMenu() override { r.record("statChoose"); }
    // The gem is not logged; the different word only shows which of the two overloads was called.
    void showStatChooseMenu(const runtime::Ref<game::StatGem>&) override { r.record("statChooseGem"); }
    void openMessageWin(const runtime::Ref<game::MessageWindow>& w) override { r.record("messageWin:" + windowName(w)); }
    void openForgeCrafting() override { r.record("forgeCrafting"); }
    void openChooseFloorWin() override { r.record("chooseFloorWin"); }
    void updateMiniMapTile(int x, int y) override {
        r.record("miniMapTile:" + std::to_string(x) + "," + std::to_string(y));
    }
    void drawMiniMap() override { r.record("drawMiniMap"); }
    void setStartButtonText() override { r.record("startButtonText"); }
    void updateEquipmentData() override {
        // Counted beside the log, so the number survives a test clearing the recorder's calls.
        ++equipmentUpdates;
        r.record("equipmentData");
    }
    void updateEquipmentStats() override { r.record("equipmentStats"); }
    void updateNGPlusText() override { r.record("ngpText"); }
    void clearItemDetails() override { r.record("clearDetails"); }
    void refreshSelectedItem(const runtime::Ref<game::Item>&) override { r.record("refreshSelected"); }
    void updateInventory() override { r.record("updateInventory"); }
    bool inventoryOpen() override { return inventoryIsOpen; }
    bool menuOpen() override { return menuIsOpen; }
    // Only logs: menuIsOpen keeps the value the test set, so menuOpen() goes on answering true
    // after a close.
    void closeMenu() override { r.record("closeMenu"); }
    void initializeHotkeySlots() override { r.record("hotkeySlots"); }
    void updateHotkeyAmounts() override {
        ++hotkeyAmountUpdates;
        r.record("hotkeyAmounts");
    }
    void putItemInFirstOpenSlot(const runtime::Ref<game::Item>& item) override {
        hotkeyed.push_back(item);
        // The name is read through item->data, so the item must not be null.
        r.record("hotkeyPut:" + item->data->name.str());
    }
    void addNewEffect(const runtime::Ref<game::Enchantment>& e, int duration) override {
        // Type, value and duration in one entry: "att" of 10 with duration 3 gives
        // "effect:att=10x3".
        r.record("effect:" + e->type.str() + "=" + std::to_string(e->value) + "x" + std::to_string(duration));
    }
    void updateActiveEffects() override { r.record("activeEffects"); }
    void updateLootStats() override { r.record("lootStats"); }
    void openWingsConfirmation() override { r.record("wingsQuestion"); }
    void openUseSpecialWindow(const runtime::Ref<game::Item>& item) override {
        r.record("useSpecial:" + item->data->name.str());
    }
    void showSaveText() override { r.record("saveText"); }
    void showSaveFailedText() override { r.record("saveFailedText"); }
    std::optional<std::vector<runtime::Ref<game::Item>>> hotkeyBarItems() override { return hotkeyBar; }
    bool useSpecialOpen() override { return useSpecial; }
    bool craftingOpen() override { return crafting; }
    bool forgeEnabled() override { return forge; }
    bool equipmentOpen() override { return equipment; }
    bool hotkeysOpen() override { return hotkeys; }
    bool museumOpen() override { return museum; }
    void openCompareScreen(const runtime::Ref<game::Item>& item) override {
        compared.push_back(item);
        // The entry has no name in it; which item was compared is found in the compared list.
        r.record("compare");
    }
    // Plain icon records, or the inventory panel's own icons when heldIcons is set.
    runtime::Ref<game::InventoryIcon> createItemIcon(const runtime::Ref<game::Item>& item, bool buyPrice) override {
        // Only the inventory panel's icon is given buyPrice; the plain record drops it, so a test
        // of prices needs heldIcons.
        if (heldIcons) return runtime::make<game::HeldItemIcon>(item, buyPrice);
        return runtime::make<game::InventoryIcon>(item);
    }
    // The window closings and the battle's requests reach the root installed as Game::ui, as the
    // game's own hook does (nothing while there is none).
    void closeYesNoWin() override { root.closeYesNoWin(); }
    void closeMessageWin() override { root.closeMessageWin(); }
    void showEnemyDetails(const runtime::Ref<game::Monster>& monster) override { root.showEnemyDetails(monster); }
    void hideEnemyDetails() override { root.hideEnemyDetails(); }
    void updateEnemyDetailsHP(std::optional<int> change) override { root.updateEnemyDetailsHP(change); }
    // The answer is root's own, so no field of this fake can set it.
    bool tickActiveEffects() override { return root.tickActiveEffects(); }
    void startDeathScreen(const runtime::Ref<runtime::Function>& onBlack) override { root.startDeathScreen(onBlack); }
    void showDeathText() override { root.showDeathText(); }

    game::UIDataHook root{nullptr};
    DataRecorder own;
    // A reference can't be bound again, so where the entries go is settled by the constructor
    // used.
    DataRecorder& r;
    bool inventoryIsOpen = false, menuIsOpen = false;
    bool useSpecial = false, crafting = false, forge = false, equipment = false, hotkeys = false, museum = false;
    bool heldIcons = false;
    // The items the hotkey bar shows; none: no UI root.
    std::optional<std::vector<runtime::Ref<game::Item>>> hotkeyBar;
    int hotkeyAmountUpdates = 0, equipmentUpdates = 0;
    std::vector<std::optional<int>> hpChanges;
    std::vector<runtime::Ref<game::Item>> hotkeyed, compared;
};

#include "UIHudLink.h"

#include "game/ui/EquipmentSlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/ItemInventory.h"
#include "game/core/G.h"
#include "game/map/MapState.h"

namespace game {

using runtime::Ref;
using runtime::Value;

Ref<UIEquipment> UIHudLink::equipment() {
    auto ui = ui_.lock();
    return ui ? ui->equipment() : nullptr;
}

Ref<ItemInventory> UIHudLink::inventory() {
    auto ui = ui_.lock();
    return ui ? ui->inventory() : nullptr;
}

Ref<HotkeyWindow> UIHudLink::hotkeys() {
    auto ui = ui_.lock();
    return ui ? ui->hotkeys : nullptr;
}

bool UIHudLink::inventoryOpen() {
    auto ui = ui_.lock();
    return ui && ui->inventoryOpen;
}

bool UIHudLink::atForge() {
    auto ui = ui_.lock();
    return ui && ui->atForge;
}

void UIHudLink::openHotkeyWindow() {
    if (auto ui = ui_.lock()) ui->openHotkeyWindow();
}

void UIHudLink::closeHotkeyWindow() {
    if (auto ui = ui_.lock()) ui->closeHotkeyWindow();
}

void UIHudLink::openMenu() {
    if (auto ui = ui_.lock()) ui->openMenu();
}

void UIHudLink::enchantEquippedItem(const Ref<Item>& item, int slot) {
    auto ui = ui_.lock();
    if (!ui) return;
    ui->openWindow(UI::WIN_CRAFTING);
    ui->crafting()->setEquippedItem(item, slot);
}

Ref<EquipmentSlot> UIHudLink::selectedEquipmentSlot() {
    auto tab = equipment();
    return tab ? tab->selectedSlot : nullptr;
}

void UIHudLink::selectEquipmentSlot(const Ref<EquipmentSlot>& slot) {
    if (auto tab = equipment()) tab->selectSlot(slot);
}

void UIHudLink::deselectEquipmentSlot() {
    if (auto tab = equipment()) tab->deselectSlot();
}

void UIHudLink::equipmentUseItem(const Ref<Item>& item) {
    if (auto tab = equipment()) tab->useItem(item);
}

void UIHudLink::showAdjustedStats(const Ref<Item>& newItem, const Ref<Item>& oldItem) {
    if (auto tab = equipment(); tab && tab->statsDetails) tab->statsDetails->showAdjustedStats(newItem, oldItem);
}

void UIHudLink::updateEquipmentStats() {
    if (auto tab = equipment(); tab && tab->statsDetails) tab->statsDetails->updateStats();
}

void UIHudLink::showEquipmentItemDetails(const Ref<Item>& item, bool hideCompareButton) {
    auto tab = equipment();
    if (!tab || !tab->itemDetails) return;
    tab->itemDetails->set_item(item);
    if (hideCompareButton) tab->itemDetails->hideCompareButton();
}

void UIHudLink::addToHero(const Ref<BitmapSprite>& sprite) {
    if (G::mapState && G::mapState->hero) G::mapState->hero->addChild(sprite);
}

}  // namespace game

/*
 * Lays out the hotkey strip with its edit button and item details, and keeps two independent marks
 * on the slots: the one selected for editing and the one whose spell is queued.
 * initializeHotkeySlots must run before the strip is of use, as the constructor makes no slots.
 * Assignments are delegated to HotkeySlot::setItem, which writes them to GameData and calls back
 * to dequeueMagic when the queued slot changes. The marker pictures are created once and attached
 * to whichever slot needs them.
 */
#include "HotkeyWindow.h"

#include <algorithm>
#include <cmath>

#include "game/kit/HudLink.h"
#include "game/kit/TweenProps.h"
#include "ItemInventory.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/core/C.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "tween/Tweener.h"

namespace game {

using framework::Bitmap;
using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {
Ref<BitmapSprite> pictureAt(const char* asset, double x, double y) {
    auto sprite = make<BitmapSprite>(PixelSmoother::smoothAsset(asset));
    sprite->set_x(x);
    sprite->set_y(y);
    return sprite;
}

// The child must not be null, but it may already be detached.
void removeFromParent(const Ref<framework::DisplayObject>& child) {
    if (auto parent = child->get_parent()) parent->removeChild(child);
}
}  // namespace

HotkeyWindow::HotkeyWindow(int winWidth, int winHeight) : winHeight(winHeight), winWidth(winWidth) {
    // Created only when there is none yet, then reused.
    if (!MAGIC_QUEUED_ANIM) MAGIC_QUEUED_ANIM = make<Anim>(0, 0, 54, 54, 4, true, 3);

    editButton = make<BasicWindow>(winHeight, winHeight, false, 0, true);
    auto icon = make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/editSlotsIcon.png"));
    icon->set_x(static_cast<int>(winHeight * 0.5 - icon->get_width() * 0.5));
    icon->set_y(static_cast<int>(winHeight * 0.5 - icon->get_height() * 0.5));
    editButton->addChild(icon);
    editButton->addEventListener("click", Function::method<&HotkeyWindow::editButtonClick>(this));
    addChild(editButton);

    // The square button takes winHeight of the width and the strip the rest, so together they fill
    // winWidth.
    mainWindow = make<BasicWindow>(winWidth - winHeight, winHeight);
    mainWindow->set_x(winHeight);
    slotHolder = make<BitmapSprite>();
    mainWindow->addChild(slotHolder);
    addChild(mainWindow);

    // Game sizes above 960 by 540 no longer enlarge the panel: there it is 840 * 0.55 = 462 wide
    // and 360 * 0.55 + 180 = 378 high. Its y of -378 then puts its lower edge on the top of the
    // bar.
    const int detailsWidth = static_cast<int>((std::min(Game::gameWidth, 960) - 120) * 0.55);
    const int detailsHeight = static_cast<int>((std::min(Game::gameHeight, 540) - 180) * 0.55 + 180);
    itemDetailsWindow = make<BasicWindow>(detailsWidth, detailsHeight);
    itemDetailsWindow->set_y(-detailsHeight);
    itemDetailsWindow->set_visible(false);
    addChild(itemDetailsWindow);
    itemDetails = make<ItemDetails>(detailsWidth, detailsHeight - 180, false, false, nullptr);
    itemDetails->set_x(static_cast<int>((detailsWidth - 280) * 0.5));
    itemDetailsWindow->addChild(itemDetails);

    selectBox = pictureAt("assets/items/itemBorderSelected.png", -3, -3);
    selectBoxMagic = pictureAt("assets/items/magicBorderSelected.png", -3, -3);

    instructionsText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Edit Hotkeys", false, -1, 2, true, 0,
                                        false, false, -5.0, 2, true);
    instructionsText->set_x(winWidth * 0.5 + 35);
    instructionsText->set_y(-210);

    magicQueueSprite = pictureAt("assets/items/magicQueued.png", -3, -3);
    magicQueueSprite->setNewAnim(MAGIC_QUEUED_ANIM);

    // Centres the bar in the game width less 100 pixels: a width of 960 and a bar of 600 give 430
    // - 300 = 130.
    set_x(static_cast<int>((Game::gameWidth - 100) * 0.5 - winWidth * 0.5));
}

void HotkeyWindow::update() {
    // The marker's animation is stepped only while it is on a slot.
    if (queuedMagicSlot) magicQueueSprite->updateAnim();
    for (const Ref<HotkeySlot>& slot : slots) slot->update();
}

void HotkeyWindow::initializeHotkeySlots() {
    // Done before the slots are destroyed, because the marker is a child of the queued slot and
    // would be torn down with it.
    if (queuedMagicSlot) dequeueMagic();
    selectedSlot = nullptr;
    slotHolder->destroyAndRemoveChildren();
    slots.clear();
    const int stripWidth = mainWindow->winWidth;
    // One slot fewer than would fit, and at most ten, the number of digit labels. With a strip of
    // 550 and items 48 wide, 530 / 53 is 10, so 9 slots are made. A strip too narrow gives zero or
    // less, and both loops are skipped.
    const int count = static_cast<int>(
        std::min(std::floor((stripWidth - 20) / static_cast<double>(C::ITEM_SIZE + 5)) - 1, 10.0));
    for (int i = 0; i < count; ++i) {
        auto slot = make<HotkeySlot>(i);
        // Spreads the slots over the whole strip: with 9 slots on 550 pixels, slot 1 lands at 61 +
        // 10 = 71.
        slot->set_x(static_cast<int>(static_cast<double>(i) / count * stripWidth) + 10);
        slot->set_y(static_cast<int>((winHeight - C::ITEM_SIZE) * 0.5));
        slots.push_back(slot);
        slotHolder->addChild(slot);
    }
    // A second pass, because setItem finds its position in the full slot list.
    for (int i = 0; i < count; ++i) {
        if (static_cast<std::size_t>(i) >= GameData::hotkeySlotItems.size()) break;
        const Ref<Item> saved = GameData::hotkeySlotItems[i];
        if (!saved) continue;
        // The saved item may be a different object with equal content, so the slot is given the
        // inventory's own one. If the inventory has no match, the slot stays empty and the saved
        // entry is kept.
        for (const Ref<Item>& held : GameData::items)
            if (held->equals(saved)) {
                slots[i]->setItem(held);
                break;
            }
    }
}

void HotkeyWindow::editButtonClick(const Ref<framework::Event>& event) {
    if (editButton->disabled) return;
    HudLink& link = HudLink::get();
    if (!link.inventoryOpen()) {
        link.openHotkeyWindow();
        // Opening can be refused, so the button is marked only if the inventory is really open
        // afterwards.
        if (link.inventoryOpen()) editButton->selectWindow();
    } else {
        link.closeHotkeyWindow();
    }
}

void HotkeyWindow::showInstructions() {
    instructionsText->set_alpha(1);
    instructionsText->set_visible(true);
    addChild(instructionsText);
    // A tween from alpha 1 to 1 changes nothing and serves as a one-second wait before the fade.
    if (auto actuator = ::tween::Tweener::tween(instructionsText, 1, TweenProps::of({{"alpha", 1}})))
        actuator->onComplete(Function::method<&HotkeyWindow::fadeOutInstructions>(this));
}

void HotkeyWindow::fadeOutInstructions() {
    ::tween::Tweener::tween(instructionsText, 1, TweenProps::of({{"alpha", 0}}));
}

// The fade leaves the text attached at alpha 0; this takes it off the display.
void HotkeyWindow::hideInstructions() { removeFromParent(instructionsText); }

Ref<HotkeySlot> HotkeyWindow::slotHolding(const Ref<Item>& item) const {
    // Compares object identity, not equality, so an equal item that is another object is not
    // found. Null gives null, never an empty slot.
    for (const Ref<HotkeySlot>& slot : slots)
        if (item && slot->item().get() == item.get()) return slot;
    return nullptr;
}

void HotkeyWindow::selectItem(const Ref<Item>& item) {
    // Clears the old box and details first, as selectSlot does not remove a box by itself.
    deselectItem();
    itemDetails->set_item(item);
    itemDetailsWindow->set_visible(true);
    if (slotHolding(item) || slots.empty()) return;
    auto empty = std::find_if(slots.begin(), slots.end(), [](const Ref<HotkeySlot>& s) { return !s->item(); });
    // The first empty slot is offered; on a full bar it is slot 0, whose item is replaced if the
    // player goes on to assign.
    selectSlot(empty != slots.end() ? *empty : slots[0]);
}

void HotkeyWindow::deselectItem() {
    itemDetailsWindow->set_visible(false);
    removeSelectBox();
    itemDetails->set_item(nullptr);
    selectedSlot = nullptr;
}

void HotkeyWindow::removeSelectBox() {
    removeFromParent(selectBox);
    removeFromParent(selectBoxMagic);
}

void HotkeyWindow::selectSlot(const Ref<HotkeySlot>& slot) {
    selectedSlot = slot;
    const Ref<Item> held = slot->item();
    // Spells and other items have separate boxes. Whoever moves the selection has to remove the
    // old box first, or both kinds could show at once.
    slot->addChild(held && held->data->spell ? selectBoxMagic : selectBox);
}

void HotkeyWindow::deselectSlot() {
    // Unlike deselectItem, this leaves the details panel open.
    if (!selectedSlot) return;
    removeSelectBox();
    selectedSlot = nullptr;
}

void HotkeyWindow::useItem(const Ref<Item>& item) {
    if (!item) return;
    // An item already on the bar is not assigned a second time; its slot flashes to show where it
    // is.
    if (auto holder = slotHolding(item)) {
        holder->flashSlot();
        return;
    }
    // Crafting items are refused without a message, as is a call with no slot selected.
    if (!selectedSlot || item->data->type == ItemData::TYPE_CRAFTING) return;
    // Assigned before deselectSlot, which sets selectedSlot to null.
    selectedSlot->setItem(item);
    deselectSlot();
    if (auto inventory = HudLink::get().inventory()) inventory->deselectItem();
}

void HotkeyWindow::updateAmounts() {
    // Walks a copy of the list, so it holds even if clearing a slot leads to changes in the
    // original.
    for (const Ref<HotkeySlot>& slot : std::vector<Ref<HotkeySlot>>(slots)) {
        const Ref<Item> held = slot->item();
        if (!held) continue;
        // Clearing also removes the saved entry and cancels a spell queued from this slot.
        if (held->amount < 1) slot->setItem(nullptr);
        else slot->itemIcon->updateAmount();
    }
}

void HotkeyWindow::useSlotByNumber(int n) {
    // Counts from zero, so the slot labelled 1 is n = 0 and the one labelled 0 is n = 9. Numbers
    // outside the bar are ignored.
    if (n >= 0 && n < static_cast<int>(slots.size())) slots[n]->useSlot();
}

void HotkeyWindow::putItemInFirstOpenSlot(const Ref<Item>& item) {
    // Does not check whether the item is already on the bar, and does nothing when the bar is
    // full.
    for (const Ref<HotkeySlot>& slot : slots)
        if (!slot->item()) {
            slot->setItem(item);
            return;
        }
}

void HotkeyWindow::queueMagic(const Ref<HotkeySlot>& slot) {
    // Queueing the same slot twice cancels it; another slot takes over the queue, so at most one
    // spell waits.
    if (queuedMagicSlot && queuedMagicSlot.get() == slot.get()) {
        dequeueMagic();
        return;
    }
    queuedMagicSlot = slot;
    slot->addChild(magicQueueSprite);
}

void HotkeyWindow::dequeueMagic() {
    removeFromParent(magicQueueSprite);
    queuedMagicSlot = nullptr;
}

void HotkeyWindow::useQueuedMagic() {
    if (!queuedMagicSlot) return;
    // Casts directly and not through useSlot, which outside battle would treat an attack spell as
    // a request to queue. The queue is emptied afterwards even if the slot no longer holds an
    // item.
    if (const Ref<Item> spell = queuedMagicSlot->item()) GameData::useSpell(spell);
    dequeueMagic();
}

void HotkeyWindow::disableBattleUnusable() {
    for (const Ref<HotkeySlot>& slot : slots) {
        const Ref<Item> held = slot->item();
        // Empty slots stay enabled. A disabled slot stays so whatever it holds later, until
        // enableAllSlots is called.
        if (held && held->data && !held->data->usableInBattle) slot->disable();
    }
}

void HotkeyWindow::enableAllSlots() {
    for (const Ref<HotkeySlot>& slot : slots) slot->enable();
}

}  // namespace game

using game::HotkeyWindow;

RUNTIME_DEFINE_CLASS(HotkeyWindow, "HotkeyWindow", game::BitmapSprite, (auto& b) {
    b.template field<&HotkeyWindow::winHeight>("winHeight")
        .template field<&HotkeyWindow::winWidth>("winWidth")
        .template field<&HotkeyWindow::editButton>("editButton")
        .template field<&HotkeyWindow::itemDetailsWindow>("itemDetailsWindow")
        .template method<&HotkeyWindow::initializeHotkeySlots>("initializeHotkeySlots")
        .template method<&HotkeyWindow::updateAmounts>("updateAmounts")
        .template method<&HotkeyWindow::update>("update")
        .template method<&HotkeyWindow::useSlotByNumber>("useSlotByNumber")
        .template method<&HotkeyWindow::putItemInFirstOpenSlot>("putItemInFirstOpenSlot")
        .template method<&HotkeyWindow::selectItem>("selectItem")
        .template method<&HotkeyWindow::useItem>("useItem")
        .template method<&HotkeyWindow::deselectItem>("deselectItem")
        .template method<&HotkeyWindow::useQueuedMagic>("useQueuedMagic")
        .template method<&HotkeyWindow::disableBattleUnusable>("disableBattleUnusable")
        .template method<&HotkeyWindow::enableAllSlots>("enableAllSlots")
        .template method<&HotkeyWindow::deselectSlot>("deselectSlot")
        .template method<&HotkeyWindow::showInstructions>("showInstructions")
        .template method<&HotkeyWindow::hideInstructions>("hideInstructions")
        .template method<&HotkeyWindow::fadeOutInstructions>("fadeOutInstructions")
        .emptyInstance();
})

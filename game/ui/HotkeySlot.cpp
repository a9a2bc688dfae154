/*
 * Turns pointer input on one slot into either an edit of the hotkey bar or a use of the item.
 * Every assignment goes through setItem, which swaps the icon and labels and also records the item
 * in GameData under the slot's position in the bar. useSlot is the common way in for clicks and
 * number keys and decides between editing, equipping, casting, queueing and consuming. On touch
 * devices holdTime, counted down by update, tells a short tap from a long press that only shows
 * the name.
 */
#include "HotkeySlot.h"

#include <algorithm>
#include <string>

#include "HotkeyWindow.h"
#include "HudLink.h"
#include "ItemInventory.h"
#include "framework/geom/Rectangle.h"
#include "game/data/DataMap.h"
#include "game/data/DataUI.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/UIColor.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/kit/TweenProps.h"
#include "platform/runtime/DynamicObject.h"
#include "tween/Tweener.h"
#include "tween/easing/Quad.h"

namespace game {

using framework::Bitmap;
using runtime::Function;
using runtime::make;
using runtime::Ref;

namespace {

// Accepts null and labels that are not on display. The tween is stopped first so that it no longer
// drives a label that has been taken off.
void stopAndRemove(const Ref<framework::DisplayObject>& label) {
    if (!label) return;
    ::tween::Tweener::stop(label);
    if (auto parent = label->get_parent()) parent->removeChild(label);
}

Ref<ItemInventory> inventoryPanel() { return HudLink::get().inventory(); }

}  // namespace

HotkeySlot::HotkeySlot(int index) {
    emptyBorder = make<BitmapSprite>();
    auto back = make<Bitmap>(GameData::uiColor.cast<UIColor>()->itemBackNormal);
    back->set_x(1);
    back->set_y(1);
    emptyBorder->addChild(back);
    emptyBorder->addChild(make<Bitmap>(PixelSmoother::smoothAsset("assets/items/itemBorder.png")));
    addChild(emptyBorder);

    runtime::String number = "";
    // Index 0 to 8 is labelled 1 to 9 and index 9 is labelled 0, as (9 + 1) % 10 is 0. Other
    // indexes get an empty label.
    if (!Game::mobile && index >= 0 && index <= 9) number = std::to_string((index + 1) % 10);
    numLabel = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, number, false, -1, 2, false, 0, false, false,
                                -5.0, 2, true);
    numLabel->set_x(5);
    numLabel->set_y(5);
    numLabel->set_alpha(0.5);
    // The label is created on mobile too, though not shown, because setItem sets its alpha without
    // asking for the platform.
    if (!Game::mobile) addChild(numLabel);

    addEventListener("click", Function::method<&HotkeySlot::onClick>(this));
    if (Game::mobile) {
        addEventListener("mouseDown", Function::method<&HotkeySlot::mouseDown>(this));
        addEventListener("mouseUp", Function::method<&HotkeySlot::mouseUp>(this));
    } else {
        addEventListener("mouseOver", Function::method<&HotkeySlot::mouseOver>(this));
        addEventListener("mouseOut", Function::method<&HotkeySlot::mouseOut>(this));
    }
    nameLabel = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2, true, -1);
}

Ref<Anim> HotkeySlot::flashAnim() { return make<Anim>(0, 0, 54, 54, 3, false, 3, true); }

void HotkeySlot::update() {
    // A release before the count ends leaves holdTime above 0, which onClick takes as a tap. A
    // full hold of 20 updates shows the name once and leaves 0, so the click that follows does not
    // use the item.
    if (holding && holdTime > 0) {
        --holdTime;
        if (holdTime == 0) showName();
    }
}

void HotkeySlot::setItem(const Ref<Item>& value) {
    Ref<HotkeyWindow> bar = HudLink::get().hotkeys();
    if (bar) {
        const auto& slots = bar->slots;
        // The slot learns its position by searching the bar, so it must already be in the bar's
        // list for the item to be recorded. Otherwise only the display changes.
        auto it = std::find_if(slots.begin(), slots.end(), [&](const Ref<HotkeySlot>& s) { return s.get() == this; });
        if (it != slots.end()) {
            auto& entries = GameData::hotkeySlotItems;
            const std::size_t index = static_cast<std::size_t>(it - slots.begin());
            // Growing the list fills the positions before this one with null, which reads as an
            // empty slot.
            if (entries.size() <= index) entries.resize(index + 1);
            entries[index] = value;
        }
        // The queue refers to the slot, not the spell; without this a new item here would be cast
        // in place of the old one.
        if (bar->queuedMagicSlot.get() == this) bar->dequeueMagic();
    }
    if (itemIcon && itemIcon->get_parent().get() == this) removeChild(itemIcon);
    // Clearing takes the MP badge off but keeps the reference to it, so showName, hideName and
    // mouseUp test itemIcon first and never bring the old badge back.
    if (!value) {
        itemIcon = nullptr;
        emptyBorder->set_visible(true);
        numLabel->set_alpha(0.5);
        stopAndRemove(nameLabel);
        stopAndRemove(mpUseSprite);
        return;
    }
    itemIcon = make<ItemIcon>(value);
    addChild(itemIcon);
    emptyBorder->set_visible(false);
    if (!Game::mobile) {
        // Added after the new icon so that the number is drawn on top of it.
        addChild(numLabel);
        numLabel->set_alpha(1);
    }
    nameLabel->set_text(value->data->name);
    nameLabel->set_x(C::ITEM_SIZE * 0.5);
    stopAndRemove(mpUseSprite);
    mpUseSprite = nullptr;
    if (value->data->mpUse != 0) {
        mpUseSprite = make<framework::Sprite>();
        auto icon = make<Bitmap>(PixelSmoother::smoothAsset("assets/ui/skillIcons.png"));
        icon->set_scrollRect(Enchantment::ICON_MP);
        icon->set_y(-1);
        mpUseSprite->addChild(icon);
        auto cost = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, std::to_string(value->data->mpUse));
        cost->set_x(26);
        cost->set_y(6);
        mpUseSprite->addChild(cost);
        // Centres icon and cost as one block of text width plus 30: a cost 10 wide makes a block
        // of 40, which starts 20 left of the slot's middle.
        mpUseSprite->set_x(C::ITEM_SIZE * 0.5 - (cost->textWidth + 30) * 0.5);
    }
}

void HotkeySlot::onClick(const Ref<framework::Event>& event) {
    // On mobile holdTime is 0 after a long press, and that click is dropped.
    if (!Game::mobile || holdTime > 0) useSlot();
}

void HotkeySlot::useSlot() {
    // Comes before the editing branch, so a disabled slot can be neither used nor edited by a
    // click.
    if (disabled) return;
    const Ref<Item> held = item();
    if (G::disableMenu && held) {
        const int id = held->data->id;
        if (std::find(std::begin(BLOCKED_WHILE_MENU_DISABLED), std::end(BLOCKED_WHILE_MENU_DISABLED), id) !=
            std::end(BLOCKED_WHILE_MENU_DISABLED))
            return;
    }
    HudLink& link = HudLink::get();
    Ref<HotkeyWindow> bar = link.hotkeys();
    Ref<ItemInventory> inventory = inventoryPanel();
    if (link.inventoryOpen() && bar && inventory) {
        // Editing takes two clicks. The first moves the selection here, but only if there is an
        // item to assign or one to clear; the second, on the selected slot, assigns or clears.
        if (bar->selectedSlot.get() != this) {
            bar->deselectSlot();
            if (inventory->isAnItemSelected() || held) bar->selectSlot(Ref<HotkeySlot>(this));
            return;
        }
        if (inventory->isAnItemSelected()) bar->useItem(inventory->getSelectedItem());
        else setItem(nullptr);
        // useItem drops the selection only when it assigns. These two calls also end it when the
        // item was refused or is already on the bar.
        bar->deselectSlot();
        inventory->deselectItem();
        return;
    }
    if (!held) return;
    const ItemData& data = *held->data;
    if (data.slot == -1) {
        if (data.type == ItemData::TYPE_MAGIC) {
            // An attack spell outside battle is queued, and choosing the same slot again cancels
            // it. In battle, or for other magic, the spell is cast at once.
            if (!DataMap::get().inBattle() && data.attackMagic) {
                if (bar) bar->queueMagic(Ref<HotkeySlot>(this));
            } else {
                GameData::useSpell(held);
            }
        } else if (data.type == ItemData::TYPE_CONSUMABLE) {
            GameData::useConsumableItem(held);
        }
    } else {
        useEquipment(held);
    }
    // Using up a stack can leave an amount below one; the bar's refresh then empties the slot.
    if (link.inventoryOpen() && inventory) inventory->updateItems();
    else if (bar) bar->updateAmounts();
}

void HotkeySlot::useEquipment(const Ref<Item>& held) {
    const ItemData& data = *held->data;
    auto text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, data.name + " equipped", false, -1, 2, true);
    text->set_x(static_cast<int>(C::TILE_SIZE * 0.5));
    text->set_y(-40);
    HudLink::get().addToHero(text);
    if (auto actuator = ::tween::Tweener::tween(text, 1, TweenProps::of({{"y", -80}, {"alpha", 0}}))) {
        actuator->ease(::tween::Quad::get_easeOut());
        text->tween(actuator);
    }
    DataMap::get().addMenuEffect(text);

    const int slot = data.slot;
    const auto& worn = GameData::equippedItems;
    // Read before equipItem, which may replace what is worn there. A position outside the list
    // counts as nothing worn.
    Ref<Item> previous = slot >= 0 && slot < static_cast<int>(worn.size()) ? worn[slot] : nullptr;
    GameData::equipItem(held, slot);
    DataUI::get().updateEquipmentData();
    // Slots hold the inventory's own object, so the item taken off is looked up by equality and
    // the first match is assigned. If nothing was worn, the slot is left to the refresh in
    // useSlot.
    if (previous)
        for (const Ref<Item>& candidate : GameData::items)
            if (candidate->equals(previous)) {
                setItem(candidate);
                break;
            }
}

void HotkeySlot::flashSlot() {
    auto flash = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/misc/slotFlash.png"));
    flash->set_x(-3);
    flash->set_y(-3);
    addChild(flash);
    flash->setNewAnim(flashAnim(), true, 2);
    DataMap::get().addMenuEffect(flash);
}

void HotkeySlot::disable() {
    // The flag belongs to the slot, not the item: setItem leaves it alone, and only enable lifts
    // it.
    disabled = true;
    set_alpha(0.5);
}

void HotkeySlot::enable() {
    disabled = false;
    set_alpha(1.0);
}

void HotkeySlot::riseIn(const Ref<framework::DisplayObject>& label, double y) {
    label->set_y(y);
    addChild(label);
    label->set_visible(true);
    label->set_alpha(0);
    ::tween::Tweener::tween(label, 0.2, TweenProps::of({{"y", y - 10}, {"alpha", 1}}));
}

void HotkeySlot::showName() {
    if (!itemIcon) return;
    double nameY = -16;
    // The badge comes to rest at -37 and the name above it at -55; without a badge the name rests
    // at -26.
    if (mpUseSprite) {
        riseIn(mpUseSprite, -27);
        nameY = -45;
    }
    riseIn(nameLabel, nameY);
}

void HotkeySlot::hideName() {
    // The labels only fade and stay attached at alpha 0, ready for the next showName.
    if (!itemIcon) return;
    ::tween::Tweener::tween(nameLabel, 0.2, TweenProps::of({{"alpha", 0}}));
    if (mpUseSprite) ::tween::Tweener::tween(mpUseSprite, 0.2, TweenProps::of({{"alpha", 0}}));
}

void HotkeySlot::mouseOver(const Ref<framework::Event>& event) { showName(); }

void HotkeySlot::mouseOut(const Ref<framework::Event>& event) { hideName(); }

void HotkeySlot::mouseDown(const Ref<framework::Event>& event) {
    // Touch slots listen for no mouseOut, so a new press is what clears names left by earlier
    // ones, on this slot as well.
    if (Ref<HotkeyWindow> bar = HudLink::get().hotkeys())
        for (const Ref<HotkeySlot>& slot : bar->slots) slot->hideName();
    holdTime = HOLD_FRAMES;
    holding = true;
}

void HotkeySlot::mouseUp(const Ref<framework::Event>& event) {
    // Stops the countdown but leaves holdTime as it is, for onClick to read. The slow fade keeps
    // the name readable after the finger lifts.
    holding = false;
    if (!itemIcon) return;
    for (const Ref<framework::DisplayObject>& label : {Ref<framework::DisplayObject>(nameLabel), Ref<framework::DisplayObject>(mpUseSprite)})
        if (label)
            if (auto actuator = ::tween::Tweener::tween(label, 3, TweenProps::of({{"alpha", 0}})))
                actuator->ease(::tween::Quad::get_easeIn());
}

}  // namespace game

using game::HotkeySlot;

RUNTIME_DEFINE_CLASS(HotkeySlot, "HotkeySlot", game::BitmapSprite, (auto& b) {
    b.template field<&HotkeySlot::itemIcon>("itemIcon")
        .template field<&HotkeySlot::disabled>("disabled")
        .template method<&HotkeySlot::useSlot>("useSlot")
        .template method<&HotkeySlot::disable>("disable")
        .template method<&HotkeySlot::enable>("enable")
        .emptyInstance();
})

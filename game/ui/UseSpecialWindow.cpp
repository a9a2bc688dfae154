/*
 * Builds the transmutation window around the inventory panel and turns one chosen item at a time
 * into an artifact, paid for in MP. Selecting an item fills and shows the details frame, and
 * deselecting hides and empties it. Using an item checks the item, then the spell, then the MP,
 * and changes GameData once all three pass. specialItem has to be set from outside before useItem
 * has any effect. The panel, the MP display and the shared HUD are refreshed after the change.
 */
#include "UseSpecialWindow.h"

#include <algorithm>

#include "ItemInventory.h"
#include "MenuSize.h"
#include "game/data/DataUI.h"
#include "game/kit/HudLink.h"
#include "game/data/GameData.h"
#include "game/floor/MapStateLink.h"
#include "game/kit/TweenProps.h"
#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/core/Place.h"
#include "tween/Tweener.h"
#include "tween/easing/Quart.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

UseSpecialWindow::UseSpecialWindow() {
    // Title and Back stand by the strip the window borrows, a menu's width wide, wherever the game
    // area puts it (not by the game area's width, which the small interface widens).
    const double W = MenuSize::MAX_WIDTH;
    // Without an inventory panel the layout falls back to the origin.
    double px = 0, py = 0;
    if (auto inventory = HudLink::get().inventory()) {
        px = inventory->get_x();
        py = inventory->get_y();
    }

    itemDetailsWindow = make<BasicWindow>(DETAILS_WIDTH, DETAILS_HEIGHT);
    itemDetailsWindow->set_x(px);
    // The frame's bottom edge rests on the inventory's top edge.
    itemDetailsWindow->set_y(py - DETAILS_HEIGHT);
    addChild(itemDetailsWindow);
    itemDetailsWindow->set_visible(false);
    itemDetails = make<ItemDetails>(DETAILS_WIDTH, DETAILS_HEIGHT);
    // Centres the details in the frame; ItemDetails::DETAILS_WIDTH is the content's own width,
    // separate from this class's constant of the same name.
    itemDetails->set_x(static_cast<int>((DETAILS_WIDTH - ItemDetails::DETAILS_WIDTH) * 0.5));
    itemDetailsWindow->addChild(itemDetails);

    titleText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE_YELLOW, "Transmute", false, -1, 2, true, 0, false,
                                 false, -5.0, 2, true);
    titleText->set_x(px + W * 0.6);
    titleText->set_y(py - 60);
    addChild(titleText);
    promptText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Choose an Item:", false, -1, 2, true, 0,
                                  false, false, -5.0, 2, true);
    promptText->set_x(px + W * 0.6);
    promptText->set_y(titleText->get_y() + 30);
    addChild(promptText);

    backButton = make<BasicButton>(80, 40, 0, -1, BasicButton::COLOR_RED, true,
                                   make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Back", false, -1, 2, true, 0,
                                                    false, false, -5.0, 2, true));
    // Keeps the button's right edge flush with the end of the strip, whatever width the button
    // has.
    backButton->set_x(px + W - backButton->buttonWidth);
    backButton->set_y(0);
    backButton->addEventListener("click", Function::method<&UseSpecialWindow::closeClick>(this));
    addChild(backButton);

    mpHud = make<MPHud>();
    mpHud->set_x(px + W - 154);
    mpHud->set_y(py - 30);
    addChild(mpHud);
}

// The window does not remove itself; HudLink is asked to close it.
void UseSpecialWindow::closeClick(const Ref<framework::Event>&) {
    HudLink::get().closeWindow(HudWindow::UseSpecial);
}

// Clears the previous choice first, and shows the frame once it holds the new item.
void UseSpecialWindow::selectItem(const Ref<Item>& item) {
    deselectItem();
    itemDetails->set_item(item);
    itemDetailsWindow->set_visible(true);
}

void UseSpecialWindow::deselectItem() {
    itemDetailsWindow->set_visible(false);
    itemDetails->set_item(nullptr);
}

// Null items, items without data, existing artifacts and spells are ignored without a message, as
// is any use while specialItem is unset. Too little MP is the one case that tells the player.
void UseSpecialWindow::useItem(const Ref<Item>& item) {
    if (!item || !item->data || item->artifact || item->data->spell) return;
    if (!specialItem || !specialItem->data) return;
    const int price = specialItem->data->mpUse;
    // An exact match is enough: 10 MP at a price of 10 passes and leaves 0.
    if (GameData::mp < price) {
        showRefusal();
        return;
    }
    Audio::playSound("transmute");
    // One unit of the chosen stack becomes an artifact copy (enchantments and values kept).
    Ref<Item> copy = item->clone();
    // The flag is set on the clone before it is added, so the item passed in is not marked itself.
    copy->artifact = true;
    GameData::removeItem(item);
    GameData::addItem(copy);
    // Refreshed after both the removal and the addition, so the list shows the finished exchange.
    if (auto panel = HudLink::get().inventory()) panel->updateItems();
    GameData::mp -= price;
    // Takes the change, not the new total, hence the minus sign.
    mpHud->update(-price);
    DataUI::get().updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
}

void UseSpecialWindow::showRefusal() {
    if (!refusalText || refusalText->destroyed)
        refusalText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, NOT_ENOUGH_MP, false, -1, 2, true, -1,
                                       false, false, -5.0, 2, true);
    const Ref<TextSprite> text = refusalText;
    // Starts 40 pixels above the mouse and goes to the HUD's over layer.
    Place::putOver(text, Ref<UseSpecialWindow>(this), get_mouseX(), get_mouseY() - 40, HudLink::get().overLayer());
    // A reused text may be partly faded by its previous run, so it is made opaque again before the
    // new one.
    text->set_alpha(1);
    text->set_visible(true);
    // Rises 60 pixels from where it was just placed while fading out, so the placing has to come
    // first.
    if (auto actuator = ::tween::Tweener::tween(text, 2, TweenProps::of({{"y", text->get_y() - 60}, {"alpha", 0}}))) {
        actuator->ease(::tween::Quart::get_easeOut());
        text->tween(actuator);
    }
    if (auto* state = MapStateLink::current()) {
        // A reused text may still be in the list from an earlier refusal; the search keeps it from
        // being entered twice.
        auto& effects = state->menuEffectList();
        if (std::find(effects.begin(), effects.end(), Ref<BitmapSprite>(text)) == effects.end())
            effects.push_back(text);
    }
}

}  // namespace game

using game::UseSpecialWindow;

// titleText, promptText, backButton and refusalText are not registered, so they cannot be looked
// up by name here.
RUNTIME_DEFINE_CLASS(UseSpecialWindow, "UseSpecialWindow", game::BitmapSprite, (auto& b) {
    b.template field<&UseSpecialWindow::itemDetails>("itemDetails")
        .template field<&UseSpecialWindow::itemDetailsWindow>("itemDetailsWindow")
        .template field<&UseSpecialWindow::specialItem>("specialItem")
        .template field<&UseSpecialWindow::mpHud>("mpHud")
        .template method<&UseSpecialWindow::closeClick>("closeClick")
        .template method<&UseSpecialWindow::selectItem>("selectItem")
        .template method<&UseSpecialWindow::deselectItem>("deselectItem")
        .template method<&UseSpecialWindow::useItem>("useItem")
        .emptyInstance();
})

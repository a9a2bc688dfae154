/*
 * Runs the shop screen: it shows the stock, trades items between the stock and the hero's
 * inventory, and sells junk in bulk from a popup. Selecting an item on either side puts it in
 * itemDetails, and the buy and sell methods act on that shared item; shopItemSelected records
 * whether it came from the stock. A trade checks its conditions, moves gold and units in GameData,
 * rebuilds both lists, then renews or drops the selection and sets the message last. The junk
 * popup works on its own list with a running total, and hangs on the HUD's main layer instead of
 * inside the shop.
 */
#include "UIShop.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "framework/events/MouseEvent.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/core/Audio.h"
#include "game/core/BMDCache.h"
#include "game/core/F.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/ui/HeldItemIcon.h"
#include "game/ui/ItemInventory.h"
#include "game/kit/HudLink.h"
#include "game/ui/ItemCallbacks.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;
using runtime::String;

namespace {

// Figures are worked out in long long and pinned to the int limits, so 3,000,000,000 becomes
// 2,147,483,647 instead of wrapping to a negative amount.
int clampToInt(long long x) {
    return static_cast<int>(std::clamp(x, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// A product of gold figures, kept within an Int.
int clampedProduct(long long a, long long b) { return clampToInt(a * b); }

Ref<TextSprite> caption(const char* text) {
    return make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, text, false, -1, 2, true, 0, false, false, -5.0, 2,
                            true);
}

}  // namespace

// The middle window must be made before the junk window, which uses the buttonWidth and
// buttonHeight computed there. Passing width - half gives the middle window the odd pixel: a width
// of 961 splits into 480 and 481.
UIShop::UIShop(int width, int height) : BitmapSprite(nullptr) {
    createShopInvWindow(width, SHOP_INV_WIN_HEIGHT);
    const int half = F::trunc(width * 0.5);
    createItemDetailsWindow(half, height - SHOP_INV_WIN_HEIGHT);
    createMiddleWindow(width - half, height - SHOP_INV_WIN_HEIGHT);
    createJunkWindow(std::min(width, 960), 250);
    middleWin->set_x(half);

    blackTint = make<framework::Bitmap>(BMDCache::blackSquare2x2);
    // The scale stretches the square over the whole game area: a bitmap 2 wide in a 960 wide game
    // is scaled by 480. Without the bitmap the tint still exists, just unscaled, so the junk
    // window code can add and remove it as usual.
    if (BMDCache::blackSquare2x2) {
        blackTint->set_scaleX(Game::gameWidth / static_cast<double>(BMDCache::blackSquare2x2->get_width()));
        blackTint->set_scaleY(Game::gameHeight / static_cast<double>(BMDCache::blackSquare2x2->get_height()));
    }
}

// The junk window and its tint are children of the HUD layer, not of the shop, so they have to be
// taken down here or they would stay on screen after the shop is gone.
void UIShop::destroy(bool force) {
    if (junkWindowOpen) closeJunkWindow();
    BitmapSprite::destroy(force);
}

Ref<BasicButton> UIShop::button(int width, int height, const char* text, int color) {
    return make<BasicButton>(width, height, 0, -1, color, true, caption(text));
}

// holder and text are references to the shop's own fields and are filled in here; the price
// setters need them later. The caption is centred in the top 34 pixels: one 24 high goes to y 5,
// and one taller than 34 is held at 0. Children that are not text are skipped.
void UIShop::addPriceDisplay(const Ref<BasicButton>& owner, Ref<BitmapSprite>& holder, Ref<TextSprite>& text,
                             int kerning) {
    // The caption moves up into the space above the price.
    for (int i = 0; i < owner->get_numChildren(); ++i)
        if (auto label = owner->getChildAt(i).cast<TextSprite>())
            label->set_y(std::max(0, F::trunc((34 - label->textHeight) * 0.5)));
    holder = make<BitmapSprite>();
    holder->set_y(34);
    auto icon = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/goldIcon.png"));
    icon->set_y(-1);
    holder->addChild(icon);
    text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "0", false, -1, 2, false, kerning);
    text->set_x(20);
    holder->addChild(text);
    owner->addChild(holder);
}

// The text is set first because the centring depends on its new width. The icon takes 20 pixels:
// on a button 200 wide with a text 40 wide, the holder starts at 100 - 30 = 70.
void UIShop::setPrice(const Ref<BitmapSprite>& holder, const Ref<TextSprite>& text, int amount, int width) {
    text->set_text(std::to_string(amount));
    holder->set_x(F::trunc(width * 0.5 - (text->textWidth + 20) * 0.5));
}

// Only stores the lines. The message on screen stays as it is until open or the next say.
void UIShop::setShopDialogue(const String& welcome, const String& shopSelect, const String& invSelect,
                             const String& buyOne, const String& buyAll, const String& sellOne, const String& sellAll,
                             const String& sellJunk, const String& noGold, const String& cantBuy) {
    welcomeDialogue = welcome;
    shopSelectDialogue = shopSelect;
    invSelectDialogue = invSelect;
    buyOneDialogue = buyOne;
    buyAllDialogue = buyAll;
    sellOneDialogue = sellOne;
    sellAllDialogue = sellAll;
    sellJunkDialogue = sellJunk;
    noGoldDialogue = noGold;
    cantBuyDialogue = cantBuy;
}

void UIShop::createShopInvWindow(int width, int height) {
    shopInvWin = make<BasicWindow>(width, height, true);
    addChild(shopInvWin);

    // This runs inside the constructor, before setShopDialogue can have been called, so the
    // greeting proper is put up by open.
    message = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20, welcomeDialogue, false, -1, 2, true, 0, true);
    message->set_x(F::trunc(width * 0.5));
    message->set_y(8);
    shopInvWin->addChild(message);

    // The three callbacks are select, use and deselect, in that order. Starting at x 20, a width
    // of width - 110 ends at width - 90, just short of the Back button at width - 84.
    shopScroller = make<ItemScroller>(width - 110, Function::method<&UIShop::selectShopItem>(this),
                                      Function::method<&UIShop::useShopItem>(this),
                                      Function::method<&UIShop::deselectShopItem>(this), true, false);
    shopScroller->set_x(20);
    shopScroller->set_y(37);
    shopInvWin->addChild(shopScroller);

    backButton = button(80, 40, "Back", BasicButton::COLOR_RED);
    backButton->set_x(width - 80 - 4);
    backButton->set_y(4);
    backButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UIShop::closeClick>(this));
    shopInvWin->addChild(backButton);
}

void UIShop::createItemDetailsWindow(int width, int height) {
    // The window reaches 180 below the height its contents are laid out for; the middle window
    // does the same, so the two stay level.
    itemDetailsWin = make<BasicWindow>(width, height + 180);
    itemDetailsWin->set_y(SHOP_INV_WIN_HEIGHT);
    addChild(itemDetailsWin);
    itemDetails = make<ItemDetails>(width, height);
    itemDetailsWin->addChild(itemDetails);
}

void UIShop::createMiddleWindow(int width, int height) {
    // The 45 is three gaps of 15 across, and the 60 below is four gaps down. The two button rows
    // take 0.36 each of what remains and the junk button 0.28, which adds up to 1. For 480 x 300
    // the buttons are 217 x 86 and the junk button is 67 high.
    buttonWidth = F::trunc((width - 45) * 0.5);
    buttonHeight = F::trunc((height - 60) * 0.36);
    middleWin = make<BasicWindow>(width, height + 180);
    middleWin->set_y(SHOP_INV_WIN_HEIGHT);
    addChild(middleWin);

    struct Place {
        Ref<BasicButton>& button;
        const char* caption;
        double x, y;
    };
    // Measured from the bottom, so the pixels lost to truncation end up in the gap above the lower
    // row. At height 300 the row starts at 199, while the junk button ends at 183.
    const int lowerY = height - buttonHeight - 15;
    const Place places[] = {
        {buyOneButton, "Buy One", 15, 15},
        {buyAllButton, "Buy All", 15.0 + buttonWidth + 15, 15},
        {sellOneButton, "Sell One", 15, static_cast<double>(lowerY)},
        {sellAllButton, "Sell All", 15.0 + buttonWidth + 15, static_cast<double>(lowerY)},
    };
    // Each Place holds a reference to a button field, so the assignment in the loop sets the
    // shop's own members.
    for (const Place& p : places) {
        p.button = button(buttonWidth, buttonHeight, p.caption);
        p.button->set_x(p.x);
        p.button->set_y(p.y);
        middleWin->addChild(p.button);
    }
    buyOneButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UIShop::buyOneClick>(this));
    buyAllButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UIShop::buyAllClick>(this));
    sellOneButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UIShop::sellOneClick>(this));
    sellAllButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UIShop::sellAllClick>(this));

    sellJunkButton = button(width - 30, F::trunc((height - 60) * 0.28), "Quick Sell Junk");
    sellJunkButton->set_x(15);
    sellJunkButton->set_y(15 + buttonHeight + 15);
    sellJunkButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UIShop::sellJunkClick>(this));
    middleWin->addChild(sellJunkButton);

    addPriceDisplay(buyOneButton, buyOneGoldSprite, buyOneGoldText);
    addPriceDisplay(buyAllButton, buyAllGoldSprite, buyAllGoldText);
    addPriceDisplay(sellOneButton, sellOneGoldSprite, sellOneGoldText);
    addPriceDisplay(sellAllButton, sellAllGoldSprite, sellAllGoldText);

    // Has to follow the addPriceDisplay calls, since disabling a pair also writes zero into its
    // price texts.
    disableBuyButtons();
    disableSellButtons();
}

// The window is built once and not added to the shop; sellJunkClick shows it and closeJunkWindow
// takes it away.
void UIShop::createJunkWindow(int width, int height) {
    junkWindow = make<BasicWindow>(width, height);
    junkWindow->set_x((Game::gameWidth - 960) * 0.5);
    junkWindow->set_y(F::trunc(Game::gameHeight * 0.5 - height * 0.5));

    auto title = caption("Junk to sell:");
    title->set_x(F::trunc(width * 0.5));
    title->set_y(4);
    junkWindow->addChild(title);

    auto note = make<TextSprite>(
        TextSprite::MEDIEVAL_SANS_14,
        F::setStringForMobile(
            "All unequipped, non-artifact equipment is classified as \"junk.\" Double-click an item to remove it."),
        false, -1, 2, true, 0, false, false, -5.0, 2, true);
    note->set_x(title->get_x());
    note->set_y(30);
    junkWindow->addChild(note);

    // Selecting junk changes nothing in the shop, so deselecting it needs no handler of its own.
    junkScroller = make<ItemScroller>(width - 40, Function::method<&UIShop::selectJunkItem>(this),
                                      Function::method<&UIShop::useJunkItem>(this),
                                      Function::of<&ItemCallbacks::nullItemDeselect>(), true, true);
    junkScroller->set_x(20);
    junkScroller->set_y(55);
    junkWindow->addChild(junkScroller);

    junkSellButton = button(buttonWidth, buttonHeight, "Sell Junk");
    junkSellButton->set_x(F::trunc(title->get_x() - buttonWidth * 0.5));
    junkSellButton->set_y(180);
    junkSellButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UIShop::junkSellClick>(this));
    junkWindow->addChild(junkSellButton);
    addPriceDisplay(junkSellButton, junkSellGoldSprite, junkSellGoldText, -1);

    junkCancelButton = button(buttonWidth, 40, "Cancel");
    junkCancelButton->set_x(width - buttonWidth - 20);
    junkCancelButton->set_y(180);
    junkCancelButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UIShop::cancelJunkSell>(this));
    junkWindow->addChild(junkCancelButton);
}

// Has to be called each frame while the shop is shown, for scrolling and for the message's text
// animation. The junk scroller is left alone while its window is closed.
void UIShop::update() {
    shopScroller->update();
    message->updateTextAnim();
    if (junkWindowOpen) junkScroller->update();
}

// Call this after every change to the stock. Sorting comes first, so the icons are gathered from
// the sorted stock, and an entry without a widget is left out of the row.
void UIShop::updateShopItems() {
    if (GameData::shopItemsNeedSorted) GameData::sortShopItems();
    HeldItemIcon::adoptAll(GameData::shopIcons, true);
    std::vector<Ref<ItemIcon>> icons;
    for (const Ref<InventoryIcon>& icon : GameData::shopIcons)
        if (Ref<ItemIcon> widget = HeldItemIcon::widgetOf(icon)) icons.push_back(widget);
    shopScroller->setItemIcons(icons, true);
}

// Leaves the prices as they are; the select methods set them right after enabling.
void UIShop::enableSellButtons() {
    sellOneButton->enable();
    sellAllButton->enable();
}

void UIShop::enableBuyButtons() {
    buyOneButton->enable();
    buyAllButton->enable();
}

// Also zeroes the prices, so a disabled pair does not go on showing the figures of an earlier
// choice.
void UIShop::disableSellButtons() {
    sellOneButton->disable();
    sellAllButton->disable();
    setSellOneGoldText(0);
    setSellAllGoldText(0);
}

void UIShop::disableBuyButtons() {
    buyOneButton->disable();
    buyAllButton->disable();
    setBuyOneGoldText(0);
    setBuyAllGoldText(0);
}

void UIShop::setBuyOneGoldText(int amount) { setPrice(buyOneGoldSprite, buyOneGoldText, amount, buttonWidth); }
void UIShop::setBuyAllGoldText(int amount) { setPrice(buyAllGoldSprite, buyAllGoldText, amount, buttonWidth); }
void UIShop::setSellOneGoldText(int amount) { setPrice(sellOneGoldSprite, sellOneGoldText, amount, buttonWidth); }
void UIShop::setSellAllGoldText(int amount) { setPrice(sellAllGoldSprite, sellAllGoldText, amount, buttonWidth); }
void UIShop::setJunkGoldText(int amount) {
    setPrice(junkSellGoldSprite, junkSellGoldText, amount, junkSellButton->buttonWidth);
}

// The price of one unit, rounded toward zero: a value of 15 at a sellPercent of 0.5 gives 7.
int UIShop::sellPrice(const ItemRef& item) { return F::trunc(item->data->value * GameData::sellPercent); }

// Rounds once for the whole stack, not per unit: three items of value 15 at 0.5 give 22, where
// Sell All pays 3 x 7 = 21. The clamp is done on the double because converting an out-of-range
// value to int is undefined.
int UIShop::junkPrice(const ItemRef& item) {
    const double price = item->data->value * GameData::sellPercent * item->amount;
    return static_cast<int>(std::clamp(std::trunc(price), static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

// The select methods pass onlyIfNew, so going from item to item does not set the same line again.
// Trades leave it false and set their line each time.
void UIShop::say(const String& line, bool onlyIfNew) {
    if (onlyIfNew && message->text == line) return;
    message->set_text(line);
}

// Can be null, so callers test the result before using it.
Ref<ItemInventory> UIShop::inventoryPanel() {
    return HudLink::get().inventory();
}

void UIShop::refreshInventory() {
    if (auto inventory = inventoryPanel()) inventory->updateItems();
}

void UIShop::dropInventorySelection() {
    // The panel would otherwise keep its selection on the icon of a stack that is gone.
    if (auto inventory = inventoryPanel(); inventory && inventory->isAnItemSelected()) inventory->deselectItem();
    // Called even when there is no panel or nothing is selected on it, so the details and sell
    // buttons are cleared in those cases too. It does nothing while a stock choice stands.
    deselectInvItem();
}

void UIShop::selectShopItem(const ItemRef& item) {
    // The other side is deselected first: if that leads to deselectInvItem, the details are
    // cleared, and the new item must be set after it.
    if (auto inventory = inventoryPanel()) inventory->deselectItem();
    itemDetails->set_item(item);
    disableSellButtons();
    enableBuyButtons();
    setBuyOneGoldText(item->data->value);
    // The price of the whole stack: 3 units of value 50 show 150.
    setBuyAllGoldText(clampedProduct(item->data->value, item->amount));
    say(shopSelectDialogue, true);
    shopItemSelected = true;
}

void UIShop::selectInventoryItem(const ItemRef& item) {
    // Deselecting the stock can run deselectShopItem, which clears the details, so it comes before
    // the new item is set. The flag is then cleared in any case, or a later deselectInvItem would
    // take the details for a stock choice and leave them.
    shopScroller->deselectItem();
    shopItemSelected = false;
    itemDetails->set_item(item);
    disableBuyButtons();
    enableSellButtons();
    const int price = sellPrice(item);
    setSellOneGoldText(price);
    setSellAllGoldText(clampedProduct(price, item->amount));
    say(invSelectDialogue, true);
}

// Each side clears only its own choice: the details and the pair of a choice on the other side
// stay with it, as its highlight does.
void UIShop::deselectShopItem() {
    if (shopItemSelected) itemDetails->set_item(nullptr);
    disableBuyButtons();
    shopItemSelected = false;
}

void UIShop::deselectInvItem() {
    // While a stock item is chosen the details belong to it, and selectShopItem has already
    // disabled the sell buttons.
    if (shopItemSelected) return;
    itemDetails->set_item(nullptr);
    disableSellButtons();
}

// The argument is ignored: the sale acts on the item in the details, so the item has to be
// selected before it is used. useShopItem relies on the same order.
void UIShop::useItem(const ItemRef&) { sellOne(); }

void UIShop::useShopItem(const ItemRef&) { buyOne(); }

// Buys one unit of the item in the details and answers whether the purchase went through. A slot
// other than -1 also equips it; no slot or -1 just adds it to the inventory.
bool UIShop::buyOne(std::optional<int> slot) {
    Ref<Item> item = itemDetails->item;
    if (!item) return false;
    const int price = item->data->value;
    // With cheatShop on, the purchase goes ahead whatever the gold and nothing is taken. Otherwise
    // a price of 50 against 30 gold is refused before anything has changed.
    if (GameData::gold < price) {
        if (!cheatShop) {
            say(noGoldDialogue);
            return false;
        }
    } else if (!cheatShop) {
        GameData::loseGold(price);
    }
    Audio::playSound("buy");
    GameData::removeShopItem(item, 1);
    // The result is what the hero now holds, and that is what gets equipped, not the entry from
    // the stock.
    Ref<Item> held = GameData::addItem(item);
    if (slot.value_or(-1) != -1) GameData::equipItem(held, *slot);
    updateShopItems();
    refreshInventory();
    // The amount is read after the removal. A stack of 1 is now at 0 and its selection is cleared;
    // a stack of 3 is at 2 and is selected again in the rebuilt row, which renews the Buy All
    // price.
    if (item->amount <= 0) {
        shopScroller->deselectItem();
        itemDetails->set_item(nullptr);
    } else {
        shopScroller->findAndSelectItem(item);
    }
    // Comes after the reselection, because selectShopItem puts up its own line.
    say(buyOneDialogue);
    return true;
}

void UIShop::sellOne() {
    Ref<Item> item = itemDetails->item;
    if (!item) return;
    // Wings and magic are refused before any gold or item moves. sellAllClick repeats the test, as
    // it does not go through here.
    if (item->data->wings || item->data->type == ItemData::TYPE_MAGIC) {
        say(cantBuyDialogue);
        return;
    }
    Audio::playSound("gainGold");
    GameData::gainGold(sellPrice(item));
    GameData::addShopItem(item, 1);
    GameData::removeItem(item, 1);
    updateShopItems();
    refreshInventory();
    // Once the last unit is sold there is nothing left to select; otherwise the same stack is
    // selected again, because the panel has just been refreshed and the total for the stack is
    // smaller.
    if (item->amount <= 0) {
        dropInventorySelection();
    } else if (auto inventory = inventoryPanel()) {
        inventory->selectSpecificItem(item);
    }
    say(sellOneDialogue);
}

// Closing goes through the HUD, which manages the shop as one of its windows, rather than the shop
// removing itself.
void UIShop::closeClick(const EventRef&) {
    HudLink::get().closeWindow(HudWindow::Shop);
}

// Only puts up the greeting; the stock is filled by updateShopItems.
void UIShop::open() { say(welcomeDialogue); }

void UIShop::buyOneClick(const EventRef&) {
    // The button's state must be tested here: buyOne checks only that some item is in the details,
    // and that could be one of the hero's own.
    if (!buyOneButton->disabled) buyOne();
}

void UIShop::buyAllClick(const EventRef&) {
    Ref<Item> item = itemDetails->item;
    if (buyAllButton->disabled || !item) return;
    // Copied before the trade, because removing units changes item->amount and both GameData calls
    // need the original count.
    const int n = item->amount;
    // Compared in long long: 30,000 units at 100,000 come to 3,000,000,000, which would not fit an
    // int and could wrongly seem affordable.
    const long long total = static_cast<long long>(item->data->value) * n;
    if (GameData::gold < total) {
        if (!cheatShop) {
            say(noGoldDialogue);
            return;
        }
    } else if (!cheatShop) {
        GameData::loseGold(clampedProduct(item->data->value, n));
    }
    Audio::playSound("buy");
    GameData::removeShopItem(item, n);
    GameData::addItem(item, n);
    updateShopItems();
    refreshInventory();
    shopScroller->deselectItem();
    say(buyAllDialogue);
}

void UIShop::sellOneClick(const EventRef&) {
    if (!sellOneButton->disabled) sellOne();
}

void UIShop::sellAllClick(const EventRef&) {
    Ref<Item> item = itemDetails->item;
    if (sellAllButton->disabled || !item) return;
    if (item->data->wings || item->data->type == ItemData::TYPE_MAGIC) {
        say(cantBuyDialogue);
        return;
    }
    const int n = item->amount;
    Audio::playSound("gainGold");
    // Multiplies the rounded unit price, so the gold paid matches the figure on the button: 3
    // units at 7 pay 21.
    GameData::gainGold(clampedProduct(sellPrice(item), n));
    GameData::addShopItem(item, n);
    GameData::removeItem(item, n);
    updateShopItems();
    refreshInventory();
    dropInventorySelection();
    say(sellAllDialogue);
}

void UIShop::sellJunkClick(const EventRef&) {
    if (auto layer = HudLink::get().mainLayer()) {
        // The tint is added before the window so that it lies beneath it and covers the rest of
        // the screen.
        layer->addChild(blackTint);
        layer->addChild(junkWindow);
    }
    // Starts a new list at each opening, so items taken off the list last time are back on it.
    junkItems.emplace();
    totalGold = 0;
    for (const Ref<Item>& item : GameData::items) {
        const int type = item->data->type;
        // What passes is equipment that is not an artifact; consumables, magic and crafting items
        // are left out.
        if (type == ItemData::TYPE_CONSUMABLE || type == ItemData::TYPE_MAGIC || type == ItemData::TYPE_CRAFTING ||
            item->artifact)
            continue;
        junkItems->push_back(item);
        // Clamped after each item, so a long list of costly stacks cannot overflow the total.
        totalGold = clampToInt(static_cast<long long>(totalGold) + junkPrice(item));
    }
    junkScroller->resetScrollAmount();
    junkScroller->setItems(*junkItems);
    if (junkItems->empty()) junkSellButton->disable();
    else junkSellButton->enable();
    setJunkGoldText(totalGold);
    junkWindowOpen = true;
}

// Does nothing on purpose of the scroller's callback: the details and the choice made in the shop
// stay as they were.
void UIShop::selectJunkItem(const ItemRef&) {}

void UIShop::useJunkItem(const ItemRef& item) {
    if (!junkItems) return;
    // Matched by identity, so of two separate stacks of the same kind only the one used is taken
    // off. The item itself stays in the inventory.
    auto it = std::find_if(junkItems->begin(), junkItems->end(), [&](const Ref<Item>& j) { return j.get() == item.get(); });
    if (it == junkItems->end()) return;
    junkItems->erase(it);
    junkScroller->setItems(*junkItems);
    // Uses the same price function as the sum in sellJunkClick, so a total of 50 less a stack
    // worth 22 shows 28.
    totalGold -= junkPrice(item);
    if (junkItems->empty()) junkSellButton->disable();
    setJunkGoldText(totalGold);
}

void UIShop::junkSellClick(const EventRef&) {
    // The button is disabled whenever the list is empty, so a sale has at least one item.
    if (junkSellButton->disabled || !junkItems) return;
    GameData::gainGold(totalGold);
    // The loop runs over the shop's own list, so removing items from GameData does not disturb it.
    // The count is copied first because the calls change the stack.
    for (const Ref<Item>& item : *junkItems) {
        const int n = item->amount;
        GameData::addShopItem(item, n);
        GameData::removeItem(item, n);
    }
    Audio::playSound("gainGold");
    updateShopItems();
    if (auto inventory = inventoryPanel()) {
        // The list may now be much shorter, so it goes back to the start before it is rebuilt.
        inventory->itemScroller->resetScrollAmount();
        inventory->updateItems();
    }
    // The item selected in the inventory may be among those just sold.
    dropInventorySelection();
    // A stock choice stands; sold junk may have joined its stack, so its prices are shown anew.
    if (Ref<Item> chosen = shopItemSelected ? itemDetails->item : nullptr) shopScroller->findAndSelectItem(chosen);
    say(sellJunkDialogue);
    closeJunkWindow();
}

void UIShop::cancelJunkSell(const EventRef&) { closeJunkWindow(); }

// Takes each piece from whatever parent it has, so calling this when the window is not shown just
// clears the flag. Nothing is sold here; Cancel uses it as it is.
void UIShop::closeJunkWindow() {
    for (const Ref<framework::DisplayObject>& shown : {Ref<framework::DisplayObject>(junkWindow),
                                                       Ref<framework::DisplayObject>(blackTint)})
        if (shown)
            if (auto parent = shown->get_parent()) parent->removeChild(shown);
    junkWindowOpen = false;
}

}  // namespace game

using game::UIShop;

// The strings are the names these members are registered under. Apart from closeClick, the button
// handlers are not listed; they are bound directly with Function::method.
RUNTIME_DEFINE_CLASS(UIShop, "UIShop", game::BitmapSprite, (auto& b) {
    b.template field<&UIShop::buttonWidth>("buttonWidth")
        .template field<&UIShop::buttonHeight>("buttonHeight")
        .template field<&UIShop::itemDetails>("itemDetails")
        .template field<&UIShop::cheatShop>("cheatShop")
        .template field<&UIShop::shopItemSelected>("shopItemSelected")
        .template field<&UIShop::shopScroller>("shopScroller")
        .template field<&UIShop::message>("message")
        .template field<&UIShop::junkWindowOpen>("junkWindowOpen")
        .template field<&UIShop::totalGold>("totalGold")
        .template method<&UIShop::setShopDialogue>("setShopDialogue")
        .template method<&UIShop::update>("update")
        .template method<&UIShop::updateShopItems>("updateShopItems")
        .template method<&UIShop::selectInventoryItem>("selectInventoryItem")
        .template method<&UIShop::useItem>("useItem")
        .template method<&UIShop::useShopItem>("useShopItem")
        .template method<&UIShop::selectShopItem>("selectShopItem")
        .template method<&UIShop::deselectShopItem>("deselectShopItem")
        .template method<&UIShop::deselectInvItem>("deselectInvItem")
        .template method<&UIShop::buyOne>("buyOne")
        .template method<&UIShop::sellOne>("sellOne")
        .template method<&UIShop::closeClick>("closeClick")
        .template method<&UIShop::open>("open")
        .template method<&UIShop::closeJunkWindow>("closeJunkWindow")
        .emptyInstance();
})

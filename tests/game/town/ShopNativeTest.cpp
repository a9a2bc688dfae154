// The shop screen inside the real UI root: its layout, buying and selling with their prices and
// refusals, the keeper's lines, the junk sale, and the root's opening and closing of the shop
// (inventory callbacks, gold display, the scrolling hint, the free shop, a rebuilt UI).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "game/battle/Hero.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/UIColor.h"
#include "game/map/MapState.h"
#include "game/ui/MiniMap.h"
#include "game/core/G.h"
#include "game/town/UIShop.h"
#include "game/ui/DiaryEntry.h"
#include "game/ui/HeldItemIcon.h"
#include "game/ui/ItemInventory.h"
#include "game/root/UI.h"
#include "tests/game/kit/KitFixture.h"
#include "tests/game/kit/StagePicture.h"

using game::G;
using game::GameData;
using game::Item;
using game::ItemData;
using game::UI;
using game::UIShop;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {

// Counts the calls to closeFreeShop and still runs the base method, so the real closing work
// happens as well. With the count a test can tell the closing of the free shop, 1, from that of an
// ordinary shop, 0.
class ShopState : public game::MapState {
public:
    int freeShopCloses = 0;
    void closeFreeShop() override {
        ++freeShopCloses;
        MapState::closeFreeShop();
    }
};

// Each test gets a fresh UI root and takes the shop screen from it, so the root's own opening and
// closing code is under test along with the screen. Goods, gold and floor are static game data,
// which the fixture sets before a test and empties after it.
class ShopTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The positions and sizes the tests expect hold for this area, for example 540 - 150 = 390
        // for the height of the two lower windows.
        gameArea(960, 540);
        G::pauseGame.clear();
        G::disableMenu.clear();
        GameData::uiColor = game::UIColor::DARK_PURPLE_GRAY;
        GameData::hp = GameData::maxHP = 100;
        GameData::mp = GameData::maxMP = 10;
        GameData::inCave = true;
        // A shop on floor 10 does not put up the scrolling hint when it opens, so the hint stays
        // out of the way of tests that are not about it.
        GameData::currentFloor = 10;
        // The sale prices expected below follow from this share: a piece of value 5 brings trunc(5
        // x 0.3) = 1.
        GameData::sellPercent = 0.3;
        GameData::gold = 0;
        GameData::messageWins.clear();
        clearGoods();
        game::DiaryEntry::initialize();
        game::MessageWindow::createStaticWindows();
        // Kept under its own type so that tests can read freeShopCloses; G::mapState refers to the
        // same object.
        state = make<ShopState>();
        state->hero = make<game::Hero>();
        state->mapCanvas = make<game::BitmapSprite>();
        G::mapState = state;
        ui = make<UI>();
        game::Game::ui = ui;
        // The screen belongs to this root. A test that makes or rebuilds the UI has to fetch the
        // shop again, or it would go on looking at the old screen.
        shop = ui->shop();
    }

    // The lists, the map state and the pause flags are static and outlive the fixture, so they are
    // emptied here before the base fixture takes down its own part.
    void TearDown() override {
        clearGoods();
        shop = nullptr;
        ui = nullptr;
        state = nullptr;
        G::mapState = nullptr;
        G::pauseGame.clear();
        G::disableMenu.clear();
        GameData::messageWins.clear();
        game::DataUI::install(nullptr);
        KitFixture::TearDown();
    }

    // Items and their icons are kept in separate lists, so both lists of a pair are emptied
    // together; otherwise icons would be left for items that are gone.
    static void clearGoods() {
        GameData::items.clear();
        GameData::itemIcons.clear();
        GameData::shopItems.clear();
        GameData::shopIcons.clear();
        GameData::freeShopItems.clear();
        GameData::freeShopIcons.clear();
        GameData::tempShopItems.reset();
        GameData::tempShopIcons.reset();
        GameData::hotkeySlotItems.clear();
        // Ten empty slots rather than an empty list, because tests write and read slots by index,
        // such as slot 3 for worn body armour and slot 0 for a weapon.
        GameData::equippedItems.assign(10, nullptr);
        GameData::itemsNeedSorted = GameData::shopItemsNeedSorted = false;
    }

    // An item of a definition of its own.
    static Ref<Item> item(int id, int value, int type = ItemData::TYPE_HELMET, bool artifact = false) {
        // The equipment slot comes from the thousands of the type: a type of 4000 would give 4000
        // / 1000 - 1 = 3. A type below TYPE_WEAPON, or from TYPE_CRAFTING upwards, gets -1, no
        // slot.
        const int slot = type >= ItemData::TYPE_WEAPON && type < ItemData::TYPE_CRAFTING ? type / 1000 - 1 : -1;
        auto data = make<ItemData>(type, slot, "Thing " + std::to_string(id));
        data->id = id;
        data->value = value;
        data->artifact = artifact;
        auto it = make<Item>(data, false);
        // The artifact flag exists on the definition and on the item, so both are set to the same
        // value.
        it->artifact = artifact;
        return it;
    }
    // Puts amount of it in the stock; the stock entry.
    static Ref<Item> stock(const Ref<Item>& it, int amount) {
        GameData::addShopItem(it, amount);
        // Looked up with equals, so if the pieces joined an entry that was already there, the
        // caller gets that entry and not the item passed in. The shop's list on screen is not
        // refreshed here: call updateShopItems, or open the shop, before selecting the entry.
        for (const Ref<Item>& entry : GameData::shopItems)
            if (entry->equals(it)) return entry;
        return nullptr;
    }
    // Returns the stack as addItem gives it. Once the shop is open, tests call updateItems on the
    // panel before they select a stack added this way.
    static Ref<Item> hold(const Ref<Item>& it, int amount) { return GameData::addItem(it, amount, false, false); }
    // Gives the amount of the first entry with the id and 0 when there is none. It does not add up
    // several stacks, so a test that cares about stacking checks the size of the list too.
    static int amountIn(const GameData::ItemList& list, int id) {
        for (const Ref<Item>& entry : list)
            if (entry->data->id == id) return entry->amount;
        return 0;
    }
    // Keeps the order of the list, so comparing the result also checks the sorting.
    static std::vector<int> ids(const GameData::ItemList& list) {
        std::vector<int> out;
        for (const Ref<Item>& entry : list) out.push_back(entry->data->id);
        return out;
    }
    // A player's click on the middle of `target` in the open shop, through the stage's dispatch.
    void click(const Ref<framework::DisplayObject>& target) { clickOnStage(ui, target); }

    Ref<game::ItemInventory> panel() { return ui->inventory().cast<game::ItemInventory>(); }
    // The whole text of the keeper's line, even while it is still being typed out; how far the
    // typing has come is in message->nextCharIndexToShow.
    std::string line() { return shop->message->text.str(); }
    std::string price(const Ref<game::TextSprite>& text) { return text->text.str(); }
    // Selects through the list itself and not by a click, so it also works while the shop is not
    // open. The entry must already be in the list on screen.
    void selectInStock(const Ref<Item>& entry) { shop->shopScroller->findAndSelectItem(entry); }
    void selectHeld(const Ref<Item>& held) { panel()->selectSpecificItem(held); }
    // The junk window's entry for the held stack.
    Ref<game::ItemIcon> junkEntry(const Ref<Item>& held) {
        // Compares the item object and not its id, so it finds the entry of exactly this stack.
        // The result is null once the entry has been taken off the list, and each use looks it up
        // anew.
        for (const auto& entry : shop->junkScroller->currentItems)
            if (auto icon = entry.cast<game::ItemIcon>(); icon && icon->item.get() == held.get()) return icon;
        return nullptr;
    }

    // Gives every event a line of its own, so that line() shows which outcome the shop came to: a
    // refusal for lack of gold reads differently from one for goods the keeper won't take.
    void setLines() {
        shop->setShopDialogue("Welcome!", "Good pick.", "Selling?", "Bought one.", "Bought all.", "Sold one.",
                              "Sold all.", "Junk gone.", "No gold!", "Won't buy.");
    }

    Ref<ShopState> state;
    Ref<UI> ui;
    // The screen the helpers act on. Tests that replace the UI assign it again.
    Ref<UIShop> shop;
};

}  // namespace

TEST_F(ShopTest, TheScreenIsLaidOutForTheFullSizeGameArea) {
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->shopInvWin->winWidth, 960);
    EXPECT_EQ(shop->shopInvWin->winHeight, 150);
    // The two button columns follow from this width: 15 + 217 + 15 = 247, the x of "buy all" and
    // "sell all".
    EXPECT_EQ(shop->buttonWidth, 217);
    EXPECT_EQ(shop->buttonHeight, 54);
    struct Case {
        const char* what;
        Ref<framework::DisplayObject> object;
        double x, y;
    } cases[] = {
        {"message", shop->message, 480, 8},
        {"stock list", shop->shopScroller, 20, 37},
        {"back", shop->backButton, 876, 4},
        {"details window", shop->itemDetailsWin, 0, 150},
        {"middle window", shop->middleWin, 480, 150},
        {"buy one", shop->buyOneButton, 15, 15},
        {"buy all", shop->buyAllButton, 247, 15},
        {"sell junk", shop->sellJunkButton, 15, 84},
        {"sell one", shop->sellOneButton, 15, 141},
        {"sell all", shop->sellAllButton, 247, 141},
        {"junk window", shop->junkWindow, 0, 145},
        {"sell junk (junk window)", shop->junkSellButton, 371, 180},
        {"cancel", shop->junkCancelButton, 723, 180},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.object->get_x(), c.x) << c.what;
        EXPECT_EQ(c.object->get_y(), c.y) << c.what;
    }
    // What the 150 high stock window leaves of the 540 high area.
    EXPECT_EQ(shop->itemDetailsWin->winHeight, 390);
    EXPECT_EQ(shop->middleWin->winHeight, 390);
    EXPECT_EQ(shop->sellJunkButton->buttonWidth, 450);
    EXPECT_EQ(shop->sellJunkButton->buttonHeight, 42);
    EXPECT_EQ(shop->shopScroller->areaWidth, 850);
    EXPECT_TRUE(shop->shopScroller->showPrice);
    EXPECT_TRUE(shop->junkScroller->showSellPrice);
    // A new screen: the four trade buttons off at price 0, the default lines.
    for (const auto& b : {shop->buyOneButton, shop->buyAllButton, shop->sellOneButton, shop->sellAllButton})
        EXPECT_TRUE(b->disabled);
    // Sell Junk needs no selection, as it opens a window with a list of its own, so it is enabled
    // from the start.
    EXPECT_FALSE(shop->sellJunkButton->disabled);
    EXPECT_EQ(price(shop->buyOneGoldText), "0");
    // Placeholder texts that stand until setShopDialogue replaces them.
    EXPECT_EQ(shop->welcomeDialogue.str(), "WELCOME NOT SET");
    EXPECT_EQ(shop->cantBuyDialogue.str(), "CANT BUY NOT SET");
}

// Calls buyOne directly on a shop that was never opened: a purchase depends on the selection, the
// gold and the free flag. In each case the price is 40 and two pieces are in stock.
TEST_F(ShopTest, BuyingOnePieceNeedsTheWholePriceUnlessTheShopIsFree) {
    setLines();
    struct Case {
        const char* what;
        int gold;
        bool free;
        bool bought;
        int goldAfter;
    } cases[] = {
        {"gold exactly the price", 40, false, true, 0},
        {"one short", 39, false, false, 39},
        {"free shop with no gold", 0, true, true, 0},
        {"free shop with gold keeps it", 100, true, true, 100},
    };
    for (const Case& c : cases) {
        clearGoods();
        // Refreshes the list after the goods were emptied, so no entry of the case before stays on
        // screen.
        shop->updateShopItems();
        GameData::gold = c.gold;
        shop->cheatShop = c.free;
        auto entry = stock(item(1001, 40), 2);
        shop->updateShopItems();
        selectInStock(entry);
        ASSERT_TRUE(shop->shopItemSelected) << c.what;
        // The prices are shown in the free shop too, 40 for one and 2 x 40 = 80 for the stack,
        // although nothing is taken there.
        EXPECT_EQ(price(shop->buyOneGoldText), "40") << c.what;
        EXPECT_EQ(price(shop->buyAllGoldText), "80") << c.what;

        EXPECT_EQ(shop->buyOne(), c.bought) << c.what;
        EXPECT_EQ(GameData::gold, c.goldAfter) << c.what;
        // A refusal must leave both sides as they were, two in stock and none held; a purchase
        // moves exactly one piece.
        EXPECT_EQ(amountIn(GameData::shopItems, 1001), c.bought ? 1 : 2) << c.what;
        EXPECT_EQ(amountIn(GameData::items, 1001), c.bought ? 1 : 0) << c.what;
        EXPECT_EQ(line(), c.bought ? "Bought one." : "No gold!") << c.what;
    }
    shop->cheatShop = false;
}

TEST_F(ShopTest, BuyingOneOfSeveralKeepsTheEntryAndTheLastOneEmptiesTheDetails) {
    setLines();
    ui->openShop();
    GameData::gold = 1000;
    auto entry = stock(item(1001, 10), 3);
    stock(item(1002, 5), 1);
    shop->updateShopItems();
    selectInStock(entry);
    // The first piece is bought by a direct call, whose answer can be checked; the next two go
    // through clicks on the button.
    ASSERT_TRUE(shop->buyOne());
    // Still selected, with the smaller Buy All price.
    EXPECT_EQ(shop->itemDetails->item.get(), entry.get());
    // Two pieces are left at 10 each.
    EXPECT_EQ(price(shop->buyAllGoldText), "20");
    EXPECT_FALSE(shop->buyAllButton->disabled);
    ASSERT_TRUE(shop->shopScroller->selItem);
    EXPECT_EQ(shop->shopScroller->selItem->item.get(), entry.get());
    // Bought into one stack.
    click(shop->buyOneButton);
    click(shop->buyOneButton);
    EXPECT_EQ(amountIn(GameData::items, 1001), 3);
    EXPECT_EQ(GameData::items.size(), 1u);
    // The entry leaves the stock with its last piece, and the untouched item 1002 remains.
    EXPECT_EQ(ids(GameData::shopItems), std::vector<int>{1002});
    EXPECT_EQ(shop->shopScroller->currentItems.size(), 1u);
    EXPECT_FALSE(shop->itemDetails->item);
    EXPECT_FALSE(shop->shopItemSelected);
    EXPECT_TRUE(shop->buyOneButton->disabled);
    EXPECT_TRUE(shop->buyAllButton->disabled);
    EXPECT_EQ(price(shop->buyOneGoldText), "0");
    EXPECT_EQ(price(shop->buyAllGoldText), "0");
    // Three pieces at 10 each: 1000 - 30 = 970.
    EXPECT_EQ(GameData::gold, 970);
    // Without a selection, Buy One answers false and a click on the disabled button does nothing.
    EXPECT_FALSE(shop->buyOne());
    click(shop->buyOneButton);
    click(shop->buyAllButton);
    EXPECT_EQ(GameData::gold, 970);
    EXPECT_EQ(line(), "Bought one.");
}

TEST_F(ShopTest, BuyAllTakesTheWholeStackOrNothing) {
    setLines();
    ui->openShop();
    auto entry = stock(item(1001, 10), 3);
    shop->updateShopItems();
    // One short of 3 x 10 = 30. The gold would do for two pieces, but Buy All must not sell part
    // of the stack.
    GameData::gold = 29;
    selectInStock(entry);
    click(shop->buyAllButton);
    EXPECT_EQ(line(), "No gold!");
    EXPECT_EQ(GameData::gold, 29);
    EXPECT_EQ(amountIn(GameData::shopItems, 1001), 3);
    EXPECT_TRUE(GameData::items.empty());

    GameData::gold = 30;
    // The refusal kept the selection, so the same button works as soon as the gold is enough.
    click(shop->buyAllButton);
    EXPECT_EQ(line(), "Bought all.");
    EXPECT_EQ(GameData::gold, 0);
    EXPECT_TRUE(GameData::shopItems.empty());
    EXPECT_EQ(amountIn(GameData::items, 1001), 3);
    EXPECT_FALSE(shop->itemDetails->item);
    EXPECT_TRUE(shop->buyAllButton->disabled);

    // The free shop hands over the whole stack for nothing.
    auto gift = stock(item(1002, 500), 4);
    shop->updateShopItems();
    // The stack is worth 4 x 500 = 2000 and the gold is 0, so only the free flag can let this
    // purchase through.
    shop->cheatShop = true;
    selectInStock(gift);
    click(shop->buyAllButton);
    shop->cheatShop = false;
    EXPECT_EQ(GameData::gold, 0);
    EXPECT_EQ(amountIn(GameData::items, 1002), 4);
    EXPECT_TRUE(GameData::shopItems.empty());
}

TEST_F(ShopTest, SellingPaysTheTruncatedShareOfTheValue) {
    setLines();
    ui->openShop();
    // Value 5 at 0.3: 1 a piece, 3 for a stack of 3 sold whole.
    auto held = hold(item(3001, 5), 3);
    panel()->updateItems();
    selectHeld(held);
    EXPECT_EQ(price(shop->sellOneGoldText), "1");
    // Sell All cuts off the fraction for each piece: 5 x 0.3 = 1.5 becomes 1, times 3 is 3. The
    // junk sale cuts it off once for the stack, so the same three pieces bring 4 there.
    EXPECT_EQ(price(shop->sellAllGoldText), "3");
    EXPECT_EQ(line(), "Selling?");
    click(shop->sellOneButton);
    EXPECT_EQ(GameData::gold, 1);
    EXPECT_EQ(line(), "Sold one.");
    // One of several: the stack stays selected.
    EXPECT_EQ(shop->itemDetails->item.get(), held.get());
    EXPECT_FALSE(shop->sellOneButton->disabled);
    // Two pieces are left at 1 each; with the 1 already paid the gold comes to 3.
    EXPECT_EQ(price(shop->sellAllGoldText), "2");
    click(shop->sellAllButton);
    EXPECT_EQ(GameData::gold, 3);
    EXPECT_EQ(line(), "Sold all.");
    EXPECT_TRUE(GameData::items.empty());
    EXPECT_EQ(amountIn(GameData::shopItems, 3001), 3) << "sold pieces stack onto one stock entry";
    EXPECT_FALSE(shop->itemDetails->item);
    EXPECT_TRUE(shop->sellOneButton->disabled);
    EXPECT_FALSE(panel()->isAnItemSelected());

    // Value 3 at 0.3 brings nothing and is still taken; selling the last piece ends the selection.
    auto cheap = hold(item(3002, 3), 1);
    panel()->updateItems();
    selectHeld(cheap);
    // 3 x 0.3 = 0.9, cut off to 0.
    EXPECT_EQ(price(shop->sellOneGoldText), "0");
    // A second tap on the chosen stack sells a piece, as Sell One does.
    click(panel()->itemScroller->selItem);
    EXPECT_EQ(GameData::gold, 3);
    EXPECT_TRUE(GameData::items.empty());
    EXPECT_FALSE(shop->itemDetails->item);
    EXPECT_TRUE(shop->sellAllButton->disabled);
    EXPECT_EQ(price(shop->sellOneGoldText), "0");
    EXPECT_FALSE(panel()->isAnItemSelected());
}

TEST_F(ShopTest, AnItemSoldOntoANewEntryIsSortedIntoTheStockById) {
    stock(item(1005, 10), 1);
    stock(item(1001, 10), 1);
    shop->updateShopItems();
    // The items went in as 1005 and then 1001; refreshing the list put them in order.
    EXPECT_EQ(ids(GameData::shopItems), (std::vector<int>{1001, 1005}));
    ui->openShop();
    auto held = hold(item(1003, 10), 1);
    panel()->updateItems();
    selectHeld(held);
    click(shop->sellOneButton);
    EXPECT_EQ(ids(GameData::shopItems), (std::vector<int>{1001, 1003, 1005}));
    // The flag is down again, so the sale did the sorting itself and left none pending.
    EXPECT_FALSE(GameData::shopItemsNeedSorted);
    std::vector<int> shown;
    // The list on screen has icons of its own, so its order is checked apart from that of the
    // stock.
    for (const auto& entry : shop->shopScroller->currentItems)
        shown.push_back(entry.cast<game::ItemIcon>()->item->data->id);
    EXPECT_EQ(shown, (std::vector<int>{1001, 1003, 1005}));
}

// Tries three ways of selling on each kind: Sell One, Sell All and a second tap on the chosen
// stack. The goods have a value of 100 and the stack holds two, so a sale would show in the gold
// and in the amounts.
TEST_F(ShopTest, WingsAndSpellsAreRefusedHoweverTheyAreSold) {
    setLines();
    ui->openShop();
    auto wings = item(42, 100, ItemData::TYPE_CONSUMABLE);
    // Set on the definition by hand, since item() takes no argument for it.
    wings->data->wings = true;
    auto spell = item(10001, 100, ItemData::TYPE_MAGIC);
    for (const Ref<Item>& proto : {wings, spell}) {
        clearGoods();
        auto held = hold(proto, 2);
        panel()->updateItems();
        GameData::gold = 0;
        const std::string name = proto->data->name.str();
        for (int way = 0; way < 3; ++way) {
            // The third way taps the icon of the selected stack, so a selection has to be there
            // before the click.
            selectHeld(held);
            if (way == 0) click(shop->sellOneButton);
            else if (way == 1) click(shop->sellAllButton);
            else click(panel()->itemScroller->selItem);
            EXPECT_EQ(line(), "Won't buy.") << name << " way " << way;
            EXPECT_EQ(GameData::gold, 0) << name << " way " << way;
            EXPECT_EQ(amountIn(GameData::items, proto->data->id), 2) << name << " way " << way;
            EXPECT_TRUE(GameData::shopItems.empty()) << name << " way " << way;
        }
    }
}

TEST_F(ShopTest, SelectingKeepsOneSideSelectedAndDoesNotRetypeTheSameLine) {
    setLines();
    ui->openShop();
    auto a = stock(item(1001, 10), 1);
    auto b = stock(item(1002, 20), 1);
    shop->updateShopItems();
    auto held = hold(item(3001, 10), 1);
    panel()->updateItems();

    selectInStock(a);
    // A few updates type out the first letters, so a restart of the line would show as a smaller
    // index.
    for (int i = 0; i < 5; ++i) shop->update();
    const int typed = shop->message->nextCharIndexToShow;
    ASSERT_GT(typed, 0);
    // The second item brings the same line, which must go on from where it was; the price does
    // change.
    selectInStock(b);
    EXPECT_EQ(line(), "Good pick.");
    EXPECT_EQ(shop->message->nextCharIndexToShow, typed) << "the shown line is not typed again";
    EXPECT_EQ(price(shop->buyOneGoldText), "20");

    // The inventory side clears the stock side, and the other way round.
    selectHeld(held);
    // One details panel serves both sides. If both stayed selected, buy and sell buttons would be
    // enabled at once for different items.
    EXPECT_FALSE(shop->shopScroller->selItem);
    EXPECT_FALSE(shop->shopItemSelected);
    EXPECT_TRUE(shop->buyOneButton->disabled);
    EXPECT_EQ(price(shop->buyOneGoldText), "0");
    EXPECT_FALSE(shop->sellOneButton->disabled);
    EXPECT_EQ(shop->itemDetails->item.get(), held.get());
    selectInStock(a);
    EXPECT_FALSE(panel()->isAnItemSelected());
    EXPECT_TRUE(shop->sellOneButton->disabled);
    EXPECT_EQ(price(shop->sellOneGoldText), "0");
    EXPECT_TRUE(shop->shopItemSelected);
}

TEST_F(ShopTest, TheJunkSaleListsUnequippedPlainEquipmentAndSellsItWhole) {
    // Declared outside the steps because several of them use the same stack.
    Ref<Item> sword;
    // A step ends with a click or a press, and the next one checks what it did before going on.
    onStage({
        [&] {
            setLines();
            framework::Lib::get_stage()->addChild(ui);
            ui->openShop();
            // Nothing to sell: an empty list, total 0 and a disabled "Sell Junk".
            hold(item(1, 50, ItemData::TYPE_CONSUMABLE), 2);
            ASSERT_TRUE(untilAimable(shop->sellJunkButton));
            clickMiddleOf(shop->sellJunkButton);
        },
        [&] {
            auto mainLayer = ui->mainLayer;
            EXPECT_TRUE(shop->junkWindowOpen);
            // The window and its dark cover hang in the root's main layer and not in the shop, so
            // closing has to take both of them off there.
            EXPECT_EQ(shop->junkWindow->get_parent(), mainLayer.get());
            EXPECT_EQ(shop->blackTint->get_parent(), mainLayer.get());
            EXPECT_TRUE(shop->junkItems->empty());
            EXPECT_EQ(price(shop->junkSellGoldText), "0");
            EXPECT_TRUE(shop->junkSellButton->disabled);
            ASSERT_TRUE(untilAimable(shop->junkCancelButton));
            clickMiddleOf(shop->junkCancelButton);
        },
        [&] {
            EXPECT_FALSE(shop->junkWindowOpen);
            EXPECT_FALSE(shop->junkWindow->get_parent());
            EXPECT_FALSE(shop->blackTint->get_parent());

            // One of each kind the junk list must leave out: crafting material, a spell and an
            // artifact, and below them a worn piece. Only the plain helmets and the sword belong
            // in the list.
            hold(item(9001, 50, ItemData::TYPE_CRAFTING), 1);
            hold(item(10001, 50, ItemData::TYPE_MAGIC), 1);
            hold(item(2001, 50, ItemData::TYPE_SHIELD, true), 1);
            hold(item(3001, 5), 3);
            sword = hold(item(1001, 11), 1);
            auto worn = item(4001, 100, ItemData::TYPE_BODY);
            // The worn piece is put straight into its slot and is not in the bag.
            GameData::equippedItems[3] = worn;
            ASSERT_TRUE(untilAimable(shop->sellJunkButton));
            clickMiddleOf(shop->sellJunkButton);
        },
        [&] {
            std::vector<int> listed;
            for (const Ref<Item>& j : *shop->junkItems) listed.push_back(j->data->id);
            // Sorted first, because the order of the list does not matter here.
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(listed, (std::vector<int>{1001, 3001}));
            // trunc(5 x 0.3 x 3) = 4 for the stack, trunc(11 x 0.3) = 3.
            EXPECT_EQ(shop->totalGold, 7);
            EXPECT_EQ(price(shop->junkSellGoldText), "7");
            EXPECT_FALSE(shop->junkSellButton->disabled);

            // Using an entry (a tap to choose it, a tap to use it) takes it off the list only.
            ASSERT_TRUE(untilAimable(junkEntry(sword)));
            pressMiddleOf(junkEntry(sword));
        },
        [&] {
            ASSERT_TRUE(untilAimable(junkEntry(sword)));
            pressMiddleOf(junkEntry(sword));
        },
        [&] {
            EXPECT_EQ(shop->junkItems->size(), 1u);
            // The sword's 3 is gone from the total: 7 - 3 = 4.
            EXPECT_EQ(shop->totalGold, 4);
            // Taking an entry off the list does not sell it; the sword stays in the bag and must
            // still be there after the sale.
            EXPECT_EQ(amountIn(GameData::items, 1001), 1);

            GameData::gold = 0;
            ASSERT_TRUE(untilAimable(shop->junkSellButton));
            clickMiddleOf(shop->junkSellButton);
        },
        [&] {
            EXPECT_EQ(GameData::gold, 4);
            EXPECT_EQ(amountIn(GameData::items, 3001), 0);
            // The pieces sold as junk go into the shop's stock, like those sold one by one.
            EXPECT_EQ(amountIn(GameData::shopItems, 3001), 3);
            EXPECT_EQ(amountIn(GameData::items, 1001), 1);
            EXPECT_EQ(line(), "Junk gone.");
            EXPECT_FALSE(shop->junkWindowOpen);
            EXPECT_FALSE(shop->junkWindow->get_parent());

            // Removing every listed item leaves the empty state.
            ASSERT_TRUE(untilAimable(shop->sellJunkButton));
            clickMiddleOf(shop->sellJunkButton);
        },
        [&] {
            // The list is made anew from the bag at each opening, so the sword taken off before is
            // listed again.
            ASSERT_EQ(shop->junkItems->size(), 1u);
            ASSERT_TRUE(untilAimable(junkEntry(sword)));
            pressMiddleOf(junkEntry(sword));
        },
        [&] {
            ASSERT_TRUE(untilAimable(junkEntry(sword)));
            pressMiddleOf(junkEntry(sword));
        },
        [&] {
            EXPECT_EQ(shop->totalGold, 0);
            EXPECT_TRUE(shop->junkSellButton->disabled);
            ASSERT_TRUE(untilAimable(shop->junkSellButton));
            clickMiddleOf(shop->junkSellButton);
        },
        [&] {
            EXPECT_TRUE(shop->junkWindowOpen) << "a disabled Sell Junk does nothing";
            EXPECT_EQ(GameData::gold, 4);
            ASSERT_TRUE(untilAimable(shop->junkCancelButton));
            clickMiddleOf(shop->junkCancelButton);
        },
        [&] { EXPECT_FALSE(shop->junkWindowOpen) << "Cancel closes it"; },
    });
}

TEST_F(ShopTest, OpeningLendsTheInventoryAndTheGoldDisplayAndClosingGivesThemBack) {
    setLines();
    GameData::gold = 123;
    ui->updateGold();
    // Remembered from the normal display, since closing the shop has to put the gold back at this
    // very place.
    const double hudGoldX = ui->goldSprite->get_x();
    EXPECT_EQ(ui->goldSprite->get_parent(), ui->caveLayer.get());
    auto entry = stock(item(1001, 10), 1);
    auto held = hold(item(3001, 10), 1);

    ui->openShop();
    EXPECT_TRUE(ui->shopOpen);
    EXPECT_TRUE(ui->inventoryOpen);
    EXPECT_TRUE(G::pauseGame);
    EXPECT_TRUE(ui->UIWinBG->get_visible());
    ASSERT_EQ(shop->get_parent(), ui->UIWinHolder.get());
    ASSERT_EQ(ui->inventory()->get_parent(), ui->UIWinHolder.get());
    // A child with a higher index is drawn over those with a lower one.
    EXPECT_GT(ui->UIWinHolder->getChildIndex(ui->inventory()), ui->UIWinHolder->getChildIndex(shop))
        << "the panel lies over the shop's lower windows";
    EXPECT_EQ(ui->inventory()->get_y(), 360);
    EXPECT_EQ(line(), "Welcome!");
    EXPECT_EQ(shop->shopScroller->currentItems.size(), 1u);
    EXPECT_EQ(ui->goldSprite->get_parent(), shop.get());
    EXPECT_EQ(ui->goldSprite->get_y(), 126);
    // Set from the right edge of the area, so the x depends on the width of the drawn amount and
    // has to be worked out from it.
    EXPECT_EQ(ui->goldSprite->get_x(), 960 - ui->goldText->textWidth - 20 - 10);

    // The panel reports to the shop now; then a stock choice.
    selectHeld(held);
    // The line shows that the inventory's selection callback leads to the shop while it is open.
    EXPECT_EQ(line(), "Selling?");
    EXPECT_FALSE(shop->sellOneButton->disabled);
    selectInStock(entry);
    EXPECT_TRUE(shop->shopItemSelected);

    ui->closeShop();
    EXPECT_FALSE(ui->shopOpen);
    EXPECT_FALSE(ui->inventoryOpen);
    EXPECT_FALSE(G::pauseGame);
    EXPECT_FALSE(shop->get_parent());
    EXPECT_FALSE(ui->UIWinBG->get_visible());
    EXPECT_EQ(ui->goldSprite->get_parent(), ui->caveLayer.get());
    EXPECT_EQ(ui->goldSprite->get_x(), hudGoldX);
    EXPECT_EQ(ui->goldSprite->get_y(), 5);
    EXPECT_FALSE(shop->shopItemSelected);
    EXPECT_FALSE(shop->itemDetails->item);
    EXPECT_TRUE(shop->buyOneButton->disabled);
    // An ordinary closing must not run the free shop's clean-up.
    EXPECT_EQ(state->freeShopCloses, 0);

    // The Back button closes through the root as well.
    ui->openShop();
    click(shop->backButton);
    EXPECT_FALSE(ui->shopOpen);
}

TEST_F(ShopTest, TheScrollingHintComesWithTheFirstShopOnFloorZeroOnly) {
    const auto id = static_cast<std::size_t>(game::MessageWindow::ID_LOTSA_ITEMS);
    // Checks which window is open as well, so that another message is not taken for the hint.
    auto hintShown = [&] { return ui->messageWinOpen && ui->messageWindow == game::MessageWindow::WIN_LOTSA_ITEMS(); };
    // A deeper shop marks it seen without showing it; floor 0 then shows nothing either.
    GameData::currentFloor = 10;
    ui->openShop();
    EXPECT_FALSE(hintShown());
    // The list of seen messages was emptied and grows on marking, so its size is checked before
    // the entry is read.
    ASSERT_GT(GameData::messageWins.size(), id);
    EXPECT_TRUE(GameData::messageWins[id]);
    ui->closeShop();
    GameData::currentFloor = 0;
    GameData::inCave = false;
    ui->openShop();
    EXPECT_FALSE(hintShown());
    ui->closeShop();

    // A fresh save: the first shop on floor 0 shows it, the next visit does not.
    GameData::messageWins.clear();
    ui->openShop();
    EXPECT_TRUE(hintShown());
    EXPECT_TRUE(GameData::messageWins[id]);
    // The hint is closed before the shop, so that on the next visit an open message can only come
    // from that visit.
    ui->closeMessageWin();
    ui->closeShop();
    ui->openShop();
    EXPECT_FALSE(hintShown());
    ui->closeShop();
}

// Covers two other ways into the shop: the end of a shopkeeper's speech, and the map state's free
// shop, which lends the screen other stock and lines for one visit.
TEST_F(ShopTest, TheSpeechEndAndTheFreeShopReachTheShopByName) {
    // A shopkeeper's "openShop" option opens the shop when the bubble closes.
    state->openShopAfterSpeech = true;
    state->closeLastSpeechText();
    EXPECT_TRUE(ui->shopOpen);
    EXPECT_FALSE(ui->cheatShopOpen);
    EXPECT_FALSE(state->openShopAfterSpeech);
    ui->closeShop();

    // The free shop: its own stock and lines, no gold needed, the kept stock back on closing.
    auto kept = stock(item(1001, 10), 1);
    auto freeItem = item(1002, 500, ItemData::TYPE_WEAPON);
    // The free stock needs an icon for each item, so the two lists are filled together.
    GameData::freeShopItems = {freeItem};
    GameData::freeShopIcons = {make<game::HeldItemIcon>(freeItem, true)};
    GameData::gold = 0;
    state->openFreeShop();
    EXPECT_TRUE(ui->shopOpen);
    EXPECT_TRUE(ui->cheatShopOpen);
    EXPECT_TRUE(shop->cheatShop);
    EXPECT_EQ(line(), "Everything's free!");
    EXPECT_EQ(shop->cantBuyDialogue.str(), "I don't want that!");
    selectInStock(freeItem);
    ASSERT_TRUE(shop->shopItemSelected);
    // What other windows read and call by name is there.
    EXPECT_TRUE(Value(shop).field("shopItemSelected").toBool());
    EXPECT_EQ(Value(shop).field("shopScroller").as<runtime::Object>(), shop->shopScroller.get());
    // These methods are looked up by their names at run time. Renaming one would still compile
    // here, but the lookup would no longer find it.
    for (const char* name : {"buyOne", "selectInventoryItem", "useItem", "deselectInvItem", "updateShopItems", "open",
                             "update", "setShopDialogue"})
        EXPECT_TRUE(Value(shop).field(name).function()) << name;
    // The item comparison buys by name with an equipment slot.
    const Value bought = Value(shop).field("buyOne").function()->callArgs(std::vector<Value>{Value(0)}.data(), 1);
    EXPECT_TRUE(bought.toBool());
    EXPECT_EQ(GameData::gold, 0);
    ASSERT_TRUE(GameData::equippedItems[0]);
    EXPECT_EQ(GameData::equippedItems[0]->data->id, 1002);
    ui->closeShop();
    EXPECT_EQ(state->freeShopCloses, 1);
    EXPECT_FALSE(shop->cheatShop);
    EXPECT_EQ(ids(GameData::shopItems), std::vector<int>{1001});
    // The very entry from before comes back, not a copy.
    EXPECT_EQ(GameData::shopItems[0].get(), kept.get());
}

TEST_F(ShopTest, RebuildingTheUIMakesANewScreenAndLeavesNoJunkCoverBehind) {
    onStage({
        [&] {
            setLines();
            framework::Lib::get_stage()->addChild(ui);
            ui->openShop();
            hold(item(3001, 5), 1);
            ASSERT_TRUE(untilAimable(shop->sellJunkButton));
            clickMiddleOf(shop->sellJunkButton);
        },
        [&] {
            // Holds on to the closed screen, so it can still be looked at after the root has made
            // a new one.
            auto oldShop = shop;
            ASSERT_EQ(oldShop->junkWindow->get_parent(), ui->mainLayer.get());
            ui->reCreateUI();
            // The shop comes back made anew for the new size, with the keeper's lines of the one closed.
            EXPECT_TRUE(ui->shopOpen);
            EXPECT_NE(ui->shop().get(), oldShop.get());
            EXPECT_EQ(ui->shop()->get_parent().get(), ui->UIWinHolder.get());
            // The window was open in the main layer during the rebuild. Left there, it and its
            // cover would lie over the new shop with no screen to close them.
            EXPECT_FALSE(oldShop->junkWindow->get_parent());
            EXPECT_FALSE(oldShop->blackTint->get_parent());
            EXPECT_FALSE(ui->shop()->junkWindow->get_parent());
            EXPECT_EQ(ui->shop()->welcomeDialogue.str(), "Welcome!");
            EXPECT_EQ(ui->shop()->cantBuyDialogue.str(), "Won't buy.");
            // The fixture goes on with the new screen.
            shop = ui->shop();
        },
    });
}

TEST_F(ShopTest, TheJunkWindowIsDrawnCentredOverADarkenedShop) {
    auto picture = testing_game::StagePicture::of("shop-junk.png", [&] {
        onStage({[&] {
                     ui = make<UI>();
                     game::Game::ui = ui;
                     shop = ui->shop();
                     framework::Lib::get_stage()->addChild(ui);
                     // The lines belong to the screen, so they are set again on the one just made.
                     setLines();
                     stock(item(1001, 10), 2);
                     hold(item(3001, 5), 3);
                     hold(item(1002, 11), 1);
                     ui->openShop();
                     ASSERT_TRUE(untilAimable(shop->sellJunkButton));
                     clickMiddleOf(shop->sellJunkButton);
                 },
                 [] {}, [] {}, [] {}});
    });
    ASSERT_TRUE(picture.loaded()) << picture.path;
    // One brightness threshold serves every region, so the counts can be compared.
    auto brightIn = [&](int x0, int y0, int x1, int y1) { return picture.brighter(x0, y0, x1, y1, 400); };
    // The shop's "Back", stock and keeper's line lie under the opaque cover (the outermost
    // columns left aside); the window (960 x 250 at y 145) shows its title, its two listed stacks
    // and its buttons.
    EXPECT_EQ(brightIn(4, 0, 956, 140), 0);
    // The window ends at 145 + 250 = 395, so from y 400 down nothing but the cover may show.
    EXPECT_EQ(brightIn(4, 400, 956, 540), 0);
    EXPECT_GT(brightIn(400, 149, 560, 172), 30) << "title";
    EXPECT_GT(brightIn(20, 200, 400, 310), 30) << "listed items";
    // The button lies at y 180 in the window, so at 145 + 180 = 325 on the stage, and it is 217 x
    // 54 in size.
    EXPECT_GT(brightIn(371, 325, 371 + 217, 379), 30) << "Sell Junk with its total";
    EXPECT_GT(brightIn(723, 325, 723 + 217, 365), 30) << "Cancel";
}

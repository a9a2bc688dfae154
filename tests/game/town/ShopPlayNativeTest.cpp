// The real game, headless, from a fresh save folder: through the title to the town, down to the
// entrance shop on floor 0, up to its keeper, "Shop" in his speech, the scrolling hint closed,
// then one piece of the cheapest stock item bought with the pointer and the cheapest one a tap
// reaches chosen next; the last frame is written. Apart: a piece of armour chosen in the stock,
// compared, and bought and put on in one click.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/MessageWindow.h"
#include "game/map/MapState.h"
#include "game/floor/NPC.h"
#include "game/data/NPCData.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/town/UIShop.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/UICompareEquipped.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/PlayToTown.h"

using game::GameData;

namespace {

game::MapState* scene() { return game::G::mapState.get(); }
runtime::Ref<game::UIShop> shop() { return game::Game::ui->shop(); }

// The middle of a stock icon on the stage.
framework::Point middleOf(const runtime::Ref<game::ItemIcon>& icon) {
    return testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
}

// The cheapest stock item (of those `fits` takes) whose icon a tap at its middle reaches: at the
// strip's squeezed ends the icons overlap, the one nearer the middle on top.
runtime::Ref<game::ItemIcon> cheapestIconInTheClear(std::function<bool(const game::ItemData&)> fits = {}) {
    runtime::Ref<game::ItemIcon> best;
    for (const auto& entry : shop()->shopScroller->currentItems) {
        auto icon = entry.cast<game::ItemIcon>();
        if (!icon || !icon->get_visible() || (fits && !fits(*icon->item->data)) ||
            (best && icon->item->data->value >= best->item->data->value))
            continue;
        const auto at = middleOf(icon);
        const auto holder = icon->get_parent();
        bool covered = false;
        for (int i = holder->getChildIndex(icon) + 1; i < holder->get_numChildren() && !covered; ++i) {
            const auto above = holder->getChildAt(i);
            covered = above->get_visible() && above->hitTestPoint(at.x, at.y);
        }
        if (!covered) best = icon;
    }
    return best;
}

struct Purchase {
    int id = -1;
    int price = 0;
    int goldBefore = 0;
    int stockBefore = 0;
    std::string welcome;
    bool hintShown = false;
    int nextId = -1, nextPrice = 0, nextAmount = 0, shownId = -1;
    std::string afterBuying, buyOnePrice, buyAllPrice;
};

}  // namespace

TEST(ShopPlay, TheFloorZeroKeeperOpensHisShopAndSellsOnePiece) {
    const std::string png = (std::filesystem::temp_directory_path() / "glv-shop-play.png").string();
    std::filesystem::remove(png);
    auto seen = std::make_shared<Purchase>();
    testing_game::GameDriver d("shop-play");
    testing_game::keeperOffersTheShop(d);
    testing_game::clickButton(d, "Shop", [] { return testing_game::firstButtonOf(scene()->currentSpeech->option2Sprite); });
    d.until("the shop is open", [] { return game::Game::ui->shopOpen; }, [seen] {
        seen->welcome = shop()->welcomeDialogue.str();
        seen->hintShown = game::Game::ui->messageWinOpen &&
                          game::Game::ui->messageWindow == game::MessageWindow::WIN_LOTSA_ITEMS();
    });
    d.until("the scrolling hint is in", [] { return testing_game::shownFully(game::Game::ui->messageWindow); });
    testing_game::clickButton(d, "OK of the hint", [] { return testing_game::firstButtonOf(game::Game::ui->messageWindow); });
    d.until("the hint is gone", [] { return !game::Game::ui->messageWinOpen; }).wait(10);
    d.then("note the cheapest stock item", [seen] {
        auto icon = testing_game::cheapestShopIcon();
        if (!icon) return;
        seen->id = icon->item->data->id;
        seen->price = icon->item->data->value;
        seen->goldBefore = GameData::gold;
        seen->stockBefore = icon->item->amount;
    });
    testing_game::selectCheapestShopItem(d);
    testing_game::clickButton(d, "Buy One", [] { return shop()->buyOneButton; });
    d.until("one piece is in the inventory", [seen] {
        return std::any_of(GameData::items.begin(), GameData::items.end(),
                           [seen](const auto& item) { return item->data->id == seen->id; });
    }, [seen] { seen->afterBuying = shop()->message->text.str(); });
    auto next = std::make_shared<runtime::Ref<game::ItemIcon>>();
    d.wait(30).then("note the next stock item", [seen, next] {
        *next = cheapestIconInTheClear();
        if (!*next) return;
        seen->nextId = (*next)->item->data->id;
        seen->nextPrice = (*next)->item->data->value;
        seen->nextAmount = (*next)->item->amount;
    });
    testing_game::clickPoint(d, "the next stock item", [next] { return *next ? middleOf(*next) : framework::Point(); });
    d.until("it is shown", [] { return shop()->shopItemSelected && shop()->itemDetails->item; },
            [seen] {
                seen->shownId = shop()->itemDetails->item->data->id;
                seen->buyOnePrice = shop()->buyOneGoldText->text.str();
                seen->buyAllPrice = shop()->buyAllGoldText->text.str();
            })
        .wait(60)
        .snapshotTo(png);
    ASSERT_EQ(d.play(), "");

    const auto& keeper = *game::NPCData::NPCS.at(0);
    EXPECT_EQ(seen->welcome, keeper.welcomeText.str()) << "the keeper's own lines";
    EXPECT_TRUE(seen->hintShown) << "the first shop on floor 0 brings the scrolling hint";
    ASSERT_GE(seen->goldBefore, seen->price) << "a new hero can pay for the cheapest piece";
    EXPECT_EQ(GameData::gold, seen->goldBefore - seen->price);
    EXPECT_EQ(seen->afterBuying, keeper.buyOneText.str());
    EXPECT_EQ(shop()->message->text.str(), keeper.shopSelectText.str());
    EXPECT_TRUE(game::Game::ui->shopOpen);
    EXPECT_TRUE(game::G::pauseGame);
    EXPECT_EQ(game::Game::ui->goldSprite->get_parent(), shop().get());
    EXPECT_EQ(game::Game::ui->goldText->text.str(), std::to_string(GameData::gold));
    int inStock = 0;
    for (const auto& entry : GameData::shopItems)
        if (entry->data->id == seen->id) inStock = entry->amount;
    EXPECT_EQ(inStock, seen->stockBefore - 1);
    // The next choice shows its prices on the buy buttons.
    EXPECT_EQ(seen->shownId, seen->nextId) << "the tap chose the item under it";
    EXPECT_EQ(seen->buyOnePrice, std::to_string(seen->nextPrice));
    EXPECT_EQ(seen->buyAllPrice, std::to_string(seen->nextPrice * seen->nextAmount));
    EXPECT_TRUE(std::filesystem::exists(png));
}

// In the floor 0 shop, the cheapest piece of armour of the stock chosen with a tap and compared: the
// worn-item window's button reads "Buy + Equip", and its click pays the price, puts the piece on in
// its slot, the worn one into the bag and takes one from the stock; the screen closes over the
// shop. Escape shuts the shop and the game answers.
TEST(ShopPlay, BuyAndEquipFromTheComparisonPaysAndPutsThePieceOn) {
    struct Seen {
        runtime::Ref<game::ItemData> piece, worn;
        int price = 0, goldBefore = 0, stockBefore = 0, goldAfter = 0, stockAfter = 0, wornHeld = -1;
        std::string caption;
        std::string wornAfter;
        bool shopOpen = false;
    };
    auto seen = std::make_shared<Seen>();
    auto armour = [](const game::ItemData& data) {
        return data.slot >= game::EquipmentSlot::SLOT_SHIELD && data.slot <= game::EquipmentSlot::SLOT_HANDS;
    };
    auto stockOf = [seen] {
        for (const auto& entry : GameData::shopItems)
            if (entry->data == seen->piece) return entry->amount;
        return 0;
    };
    auto heldOf = [](const runtime::Ref<game::ItemData>& data) {
        int n = 0;
        for (const auto& item : GameData::items)
            if (item->data == data) n += item->amount;
        return n;
    };
    testing_game::GameDriver d("shop-buy-equip");
    testing_game::keeperOffersTheShop(d);
    testing_game::clickButton(d, "Shop", [] { return testing_game::firstButtonOf(scene()->currentSpeech->option2Sprite); });
    d.until("the scrolling hint is in", [] {
        return game::Game::ui->shopOpen && testing_game::shownFully(game::Game::ui->messageWindow);
    });
    testing_game::clickButton(d, "OK of the hint", [] { return testing_game::firstButtonOf(game::Game::ui->messageWindow); });
    d.until("the hint is gone", [] { return !game::Game::ui->messageWinOpen; }).wait(30);
    auto icon = std::make_shared<runtime::Ref<game::ItemIcon>>();
    d.then("the cheapest armour of the stock, another piece worn in its slot", [seen, icon, armour, stockOf] {
        *icon = cheapestIconInTheClear(armour);
        ASSERT_TRUE(*icon) << "armour in the floor 0 stock";
        seen->piece = (*icon)->item->data;
        seen->price = seen->piece->value;
        // Something of the same slot worn, so the comparison has an item to replace.
        for (const auto& data : game::ItemData::ALL_ITEMS)
            if (data->slot == seen->piece->slot && data != seen->piece && !data->artifact && !seen->worn) seen->worn = data;
        ASSERT_TRUE(seen->worn);
        GameData::equipItem(runtime::make<game::Item>(seen->worn), seen->piece->slot, false);
        // A new hero's purse may be short of the price.
        GameData::gold = std::max(GameData::gold, seen->price);
        seen->goldBefore = GameData::gold;
        seen->stockBefore = stockOf();
    });
    testing_game::clickPoint(d, "the armour in the stock", [icon] { return middleOf(*icon); });
    d.until("it is chosen", [seen] {
        return shop()->shopItemSelected && shop()->itemDetails->item && shop()->itemDetails->item->data == seen->piece;
    }, {}, 60);
    testing_game::clickButton(d, "Compare", [] { return shop()->itemDetails->compareButton; });
    d.until("the comparison screen is in",
            [] { return game::Game::ui->compareOpen && game::Game::ui->compareScreen()->get_alpha() >= 1; }, {}, 120)
        .then("the worn piece's button", [seen] {
            seen->caption = game::Game::ui->compareScreen()->equippedDetails2->replaceText->get_text().str();
        });
    testing_game::clickButton(d, "Buy + Equip", [] { return game::Game::ui->compareScreen()->equippedDetails2->replaceButton; });
    d.until("the screen closes", [] { return !game::Game::ui->compareOpen; }, {}, 60)
        .then("what was paid and put on", [seen, stockOf, heldOf] {
            seen->goldAfter = GameData::gold;
            seen->stockAfter = stockOf();
            seen->wornAfter = GameData::equippedItems[static_cast<std::size_t>(seen->piece->slot)]->data->name.str();
            seen->wornHeld = heldOf(seen->worn);
            seen->shopOpen = game::Game::ui->shopOpen;
        })
        .until("the screen has faded", [] { return !game::Game::ui->compareScreen()->get_parent(); }, {}, 120)
        .tap(SDLK_ESCAPE)
        .until("Escape shuts the shop", [] { return !game::Game::ui->shopOpen; }, {}, 120);
    testing_game::gameAnswers(d, "after Buy + Equip");
    ASSERT_EQ(d.play(), "");

    EXPECT_EQ(seen->caption, "Buy + Equip");
    EXPECT_EQ(seen->goldAfter, seen->goldBefore - seen->price);
    EXPECT_EQ(seen->stockAfter, seen->stockBefore - 1);
    EXPECT_EQ(seen->wornAfter, seen->piece->name.str()) << "put on in its slot";
    EXPECT_EQ(seen->wornHeld, 1) << "the piece it replaced is in the bag";
    EXPECT_TRUE(seen->shopOpen) << "the shop stays under the closed screen";
}

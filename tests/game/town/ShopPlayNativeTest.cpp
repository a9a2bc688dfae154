// The real game, headless, from a fresh save folder: through the title to the town, down to the
// entrance shop on floor 0, up to its keeper, "Shop" in his speech, the scrolling hint closed,
// then one piece of the cheapest stock item bought with the pointer and the cheapest one a tap
// reaches chosen next; the last frame is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

// The cheapest stock item whose icon a tap at its middle reaches: at the strip's squeezed ends the
// icons overlap, the one nearer the middle on top.
runtime::Ref<game::ItemIcon> cheapestIconInTheClear() {
    runtime::Ref<game::ItemIcon> best;
    for (const auto& entry : shop()->shopScroller->currentItems) {
        auto icon = entry.cast<game::ItemIcon>();
        if (!icon || !icon->get_visible() || (best && icon->item->data->value >= best->item->data->value)) continue;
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

// The real game, headless, from a fresh save folder: through the title to the town, down to the
// entrance shop on floor 0, up to its keeper, "Shop" in his speech, the scrolling hint closed,
// then one piece of the cheapest stock item bought with the pointer and the cheapest one a tap
// reaches chosen next; the last frame is written. Apart: a piece of armour chosen in the stock,
// compared, and bought and put on in one click; a choice on one side standing whole whatever
// clears the other side; the junk sale's list, total and payment; Buy All short of gold and with
// exactly the price, and the save after it. The newer plays press as a player does, for 100 ms.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/EngSave.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/kit/ItemIcon.h"
#include "game/kit/ItemScroller.h"
#include "game/kit/MessageWindow.h"
#include "game/map/MapState.h"
#include "game/floor/NPC.h"
#include "game/data/NPCData.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/town/UIShop.h"
#include "game/ui/EquipmentSlot.h"
#include "game/ui/ItemInventory.h"
#include "game/ui/UICompareEquipped.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "platform/runtime/Array.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/MapWalk.h"

namespace shop_play {

using game::GameData;

namespace {

game::MapState* scene() { return game::G::mapState.get(); }
runtime::Ref<game::UIShop> shop() { return game::Game::ui->shop(); }

// The middle of a stock icon on the stage.
framework::Point middleOf(const runtime::Ref<game::ItemIcon>& icon) {
    return testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
}

// The cheapest item of a strip (of those `fits` takes) whose icon a tap at its middle reaches: at
// the strip's squeezed ends the icons overlap, the one nearer the middle on top.
runtime::Ref<game::ItemIcon> cheapestIconInTheClearOf(const runtime::Ref<game::ItemScroller>& strip,
                                                      std::function<bool(const game::ItemData&)> fits = {}) {
    runtime::Ref<game::ItemIcon> best;
    for (const auto& entry : strip->currentItems) {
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

// The same in the stock.
runtime::Ref<game::ItemIcon> cheapestIconInTheClear(std::function<bool(const game::ItemData&)> fits = {}) {
    return cheapestIconInTheClearOf(shop()->shopScroller, std::move(fits));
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

namespace {

// An entry of a fixed stock list: the item and the least and most of it the shop may hold.
struct Stocked {
    int id, least, most;
};

// The fixed lists of shops 3, 4 and 7 (an entry whose least is 0 may be left out).
std::vector<Stocked> fixedStock(int shop) {
    std::vector<Stocked> out;
    auto each = [&out](std::initializer_list<int> ids, int least, int most) {
        for (int id : ids) out.push_back({id, least, most});
    };
    if (shop == 3) {
        each({5, 20}, 5, 8);
        each({10, 25}, 3, 5);
        each({9000, 9005, 9071, 9075, 9080, 9118, 9140}, 0, 2);
    } else if (shop == 4) {
        each({5, 20}, 0, 3);
        each({10, 25}, 0, 2);
        each({15, 30}, 0, 1);
        each({200}, 3, 6);
        each({9000, 9005, 9010, 9015, 9020, 9071, 9073, 9075, 9080, 9083, 9105, 9110, 9115, 9137, 9140, 9145, 9150}, 1, 3);
        each({9025, 9085, 9118, 9120, 9152}, 0, 2);
    } else if (shop == 7) {
        each({10, 25}, 2, 5);
        each({15, 30}, 1, 3);
        each({200}, 3, 6);
        each({8070, 8075, 8080, 8085, 8090, 8095, 8100, 8105}, 1, 1);
        each({9000, 9005, 9010, 9015, 9020, 9025, 9027, 9030, 9035, 9040, 9045, 9071, 9073, 9075, 9080, 9083, 9085,
              9090, 9095, 9097, 9100, 9105, 9110, 9115, 9118, 9120, 9123, 9125, 9135, 9137, 9140, 9145, 9150, 9152,
              9155, 9160, 9165, 9170, 9185, 9190},
             1, 3);
    }
    return out;
}

// The floor's keeper of shop `shop`, or null.
runtime::Ref<game::NPC> keeperOf(int shop) {
    for (const auto& object : scene()->mapData->tileObjects)
        if (auto npc = object.cast<game::NPC>(); npc && npc->npcData && npc->npcData->id == shop && !npc->npcData->decor)
            return npc;
    return nullptr;
}

// What the shop's stock strip shows: each item's id and amount.
std::map<int, int> stockShown() {
    std::map<int, int> shown;
    for (const auto& entry : shop()->shopScroller->currentItems)
        if (auto icon = entry.cast<game::ItemIcon>()) shown[icon->item->data->id] += icon->item->amount;
    return shown;
}

// Any hint window up is closed by a click on its OK once it stands.
testing_game::GameDriver& closeHints(testing_game::GameDriver& d, const std::string& what) {
    auto frame = std::make_shared<int>(0);
    return d.until(what, [frame] {
        auto& ui = game::Game::ui;
        if (!ui->messageWinOpen) return true;
        if (testing_game::shownFully(ui->messageWindow) && testing_game::GameDriver::windowsStand()) {
            const auto at = testing_game::middleOf(testing_game::firstButtonOf(ui->messageWindow));
            testing_game::tapEvery(*frame, 60, static_cast<int>(at.x), static_cast<int>(at.y));
        }
        return false;
    }, {}, 600).wait(10);
}

}  // namespace

// Floors 30, 40 and 70 reached by the floor change of their floor above: on each the hero walks up
// to the shop's keeper by taps, clicks "Shop" among his options, and the stock shown is the shop's
// fixed list: every item of it that must be there, each amount within its rule, nothing else.
// Escape shuts the shop and the game answers before the next floor.
TEST(ShopPlay, TheKeepersOfShopsThreeFourAndSevenShowTheirFixedStock) {
    const int shops[] = {3, 4, 7};
    auto shown = std::make_shared<std::map<int, std::map<int, int>>>();
    testing_game::GameDriver d("shop-play-fixed-stock");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d, [] { testing_game::makeHeroStrong(); });
    for (int s : shops) {
        const std::string at = " (shop " + std::to_string(s) + ")";
        d.until("the hero is free" + at, testing_game::heroFree, [s] {
            GameData::currentFloor = s * 10 - 1;
            GameData::deepestFloor = std::max(GameData::deepestFloor, s * 10 - 1);
            scene()->goToNextFloor();
        }, 600);
        d.until("floor " + std::to_string(s * 10) + " is built" + at,
                [s] { return GameData::currentFloor == s * 10 && !scene()->building && !scene()->mapTransition; }, {}, 1800);
        closeHints(d, "the floor's hints closed" + at);
        d.until("the hero is free beside the shop" + at,
                [s] { return testing_game::onBuiltFloor(s * 10) && keeperOf(s) != nullptr; }, {}, 600);
        auto walk = std::make_shared<testing_game::TapWalk>();
        d.until("the keeper's options are up" + at, [s, walk] {
            const auto& speech = scene()->currentSpeech;
            if (speech && speech->optionsOpen) return true;
            if (testing_game::heroFree() && !scene()->inBattle && !speech)
                testing_game::tapTowards(*walk, 30, keeperOf(s)->tile);
            return false;
        }, {}, 3000).wait(30);
        testing_game::clickButton(d, "Shop" + at, [] { return testing_game::firstButtonOf(scene()->currentSpeech->option2Sprite); });
        d.until("the shop is open" + at, [] { return game::Game::ui->shopOpen && testing_game::GameDriver::windowsStand(); }, {}, 120);
        closeHints(d, "no hint over the shop" + at);
        d.then("the stock shown" + at, [s, shown] { (*shown)[s] = stockShown(); });
        d.tap(SDLK_ESCAPE).until("the shop is shut" + at, [] { return !game::Game::ui->shopOpen; }, {}, 120);
        testing_game::gameAnswers(d, "after shop " + std::to_string(s));
    }
    ASSERT_EQ(d.play(), "");

    for (int s : shops) {
        SCOPED_TRACE("shop " + std::to_string(s));
        std::map<int, int> left = (*shown)[s];
        for (const Stocked& entry : fixedStock(s)) {
            auto it = left.find(entry.id);
            const int amount = it == left.end() ? 0 : it->second;
            EXPECT_GE(amount, entry.least) << "item " << entry.id;
            EXPECT_LE(amount, entry.most) << "item " << entry.id;
            if (it != left.end()) left.erase(it);
        }
        EXPECT_TRUE(left.empty()) << "stocked beyond the list: " << left.size() << " items, the first " << left.begin()->first;
    }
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

// Named: the test programs are built a few files to a unit.
namespace shop_play {

using runtime::Ref;
using testing_game::GameDriver;

Ref<game::ItemInventory> bag() { return game::Game::ui->inventory(); }

GameDriver& press(GameDriver& d, const std::string& what, std::function<framework::Point()> where) {
    return testing_game::pressPoint(d, what, std::move(where));
}

// A press on the middle of the button pick() gives, once it can be aimed at.
GameDriver& pressButton(GameDriver& d, const std::string& what, std::function<Ref<game::BasicButton>()> pick) {
    d.until("find " + what + " standing whole", [pick] {
        auto button = pick();
        return button && !testing_game::cannotBeAimedAt(button);
    }, {}, 120);
    return press(d, what, [pick] { return testing_game::middleOf(pick()); });
}

// A press on an item's icon in a strip.
GameDriver& pressIcon(GameDriver& d, const std::string& what, std::function<Ref<game::ItemIcon>()> pick) {
    return press(d, what, [pick] {
        auto icon = pick();
        return icon ? middleOf(icon) : framework::Point();
    });
}

// Waits until the icon pick() gives stands where it stood the frame before (a strip centring its
// choice moves it for a while).
GameDriver& untilStill(GameDriver& d, const std::string& what, std::function<Ref<game::ItemIcon>()> pick) {
    auto last = std::make_shared<double>(-1e9);
    return d.until(what, [pick, last] {
        auto icon = pick();
        const double x = icon ? middleOf(icon).x : 0;
        const bool still = x == *last;
        *last = x;
        return still;
    }, {}, 120);
}

// A point of a strip where nothing but its background lies, the first from its left end (the row
// keeps its first tenth bare until it is scrolled).
framework::Point bareSpotOf(const Ref<game::ItemScroller>& strip) {
    const double y = game::ItemScroller::SCROLLER_HEIGHT * 0.5;
    for (double x = 4; x < strip->areaWidth - 4; x += 4) {
        auto p = strip->localToGlobal(runtime::make<framework::Point>(x, y));
        bool covered = false;
        for (const auto& entry : strip->currentItems)
            covered = covered || (entry->get_visible() && entry->hitTestPoint(p->x, p->y));
        for (const auto& text : {strip->leftHiddenText, strip->rightHiddenText, strip->nothingText})
            covered = covered || (text->get_visible() && text->hitTestPoint(p->x, p->y));
        if (!covered) return framework::Point(p->x, p->y);
    }
    ADD_FAILURE() << "no bare spot on the strip";
    return framework::Point();
}

// From the title into the floor 0 shop, its scrolling hint read and its cover gone.
GameDriver& intoTheShop(GameDriver& d) {
    testing_game::keeperOffersTheShop(d);
    pressButton(d, "Shop", [] { return testing_game::firstButtonOf(scene()->currentSpeech->option2Sprite); });
    d.until("the scrolling hint is in", [] {
        return game::Game::ui->shopOpen && testing_game::shownFully(game::Game::ui->messageWindow);
    });
    pressButton(d, "OK of the hint", [] { return testing_game::firstButtonOf(game::Game::ui->messageWindow); });
    return d.until("the hint is gone", [] { return !game::Game::ui->messageWinOpen; }).wait(30);
}

// The shop's Back, then the game answers as a player finds it.
GameDriver& leaveTheShop(GameDriver& d, const std::string& after) {
    pressButton(d, "the shop's Back", [] { return shop()->backButton; });
    d.until("the shop is closed", [] { return !game::Game::ui->shopOpen; }, {}, 60);
    return testing_game::gameAnswers(d, after);
}

// Pieces of that kind in the bag, and in the stock.
int heldOf(const Ref<game::ItemData>& data) {
    int n = 0;
    for (const auto& item : GameData::items)
        if (item->data == data) n += item->amount;
    return n;
}
int stockOf(const Ref<game::ItemData>& data) {
    int n = 0;
    for (const auto& entry : GameData::shopItems)
        if (entry->data == data) n += entry->amount;
    return n;
}

// The first definition of the list that `fits` takes.
Ref<game::ItemData> firstOf(const game::ItemData::List& list, std::function<bool(const game::ItemData&)> fits) {
    for (const auto& data : list)
        if (data && !data->artifact && fits(*data)) return data;
    return nullptr;
}

int sellPrice(const game::ItemData& data) { return static_cast<int>(data.value * GameData::sellPercent); }

bool isEquipment(const game::ItemData& data) { return data.slot != -1 && !data.artifact; }

// Where the choice of a row is made: in the stock or in the bag.
enum class Side { Stock, Bag };

// A choice, then something that clears the other strip's selection.
struct Disturbance {
    const char* what;
    Side side;
    // The icon the player chooses, after what the row needs set up.
    std::function<Ref<game::ItemIcon>()> choice;
    std::function<void(GameDriver&)> disturb;
};

// The cheapest entry of the stock in the clear, its stack made three.
Ref<game::ItemIcon> stackOfThreeInTheStock() {
    auto icon = cheapestIconInTheClear();
    if (!icon) return nullptr;
    const int more = 3 - icon->item->amount;
    if (more > 0) GameData::addShopItem(runtime::make<game::Item>(icon->item->data), more);
    shop()->updateShopItems();
    return icon;
}

// The cheapest piece of equipment of the stock in the clear, a piece equal to it in the bag as junk.
Ref<game::ItemIcon> equipmentWithItsTwinAsJunk() {
    auto icon = cheapestIconInTheClear(isEquipment);
    if (!icon) return nullptr;
    GameData::addItem(runtime::make<game::Item>(icon->item->data), 1);
    bag()->updateItems();
    return icon;
}

// Three of a crafting ingredient that sells for gold, in the bag showing the crafting tab.
Ref<game::ItemIcon> stackOfThreeInTheBag() {
    auto data = firstOf(game::ItemData::CRAFTINGS, [](const game::ItemData& d) { return sellPrice(d) > 0; });
    if (!data) return nullptr;
    GameData::addItem(runtime::make<game::Item>(data), 3);
    bag()->updateItems();
    return cheapestIconInTheClearOf(bag()->itemScroller, [data](const game::ItemData& d) { return &d == data.get(); });
}

// What stood after the disturbance, and what the pair and the highlighted entry then did.
struct AfterDisturbance {
    std::string what;
    bool sell = false;
    bool highlighted = false, shown = false, offered = false;
    std::string onePrice, allPrice;
    int wantOne = 0, wantAll = 0;
    int movedByButton = 0, movedByTap = 0, goldChange = 0, wantGoldChange = 0;
    bool clearedAfter = false;
};

}  // namespace shop_play

// In the floor 0 shop, a stock item chosen and then a click on another tab of the bag, on the bare
// end of the bag's strip, or a junk sale to its end; a bag item chosen and then a click on the bare
// end of the stock's strip. The choice stands whole: highlighted, in the details, its pair enabled
// with its prices; the pair's first button and a tap on the entry each trade one piece. A click on
// the bare end of its own strip then clears it all.
TEST(ShopPlay, AChoiceStandsWholeWhateverClearsTheOtherStrip) {
    using namespace shop_play;
    const Disturbance rows[] = {
        {"a click on another tab of the bag", Side::Stock, stackOfThreeInTheStock,
         [](GameDriver& d) { pressButton(d, "the bag's CRAFTING tab", [] { return bag()->craftingTab; }); }},
        {"a click on the bare end of the bag's strip", Side::Stock, stackOfThreeInTheStock,
         [](GameDriver& d) { press(d, "the bare end of the bag's strip", [] { return bareSpotOf(bag()->itemScroller); }); }},
        {"a junk sale to its end", Side::Stock, equipmentWithItsTwinAsJunk,
         [](GameDriver& d) {
             pressButton(d, "Quick Sell Junk", [] { return shop()->sellJunkButton; });
             d.untilSeen("the junk window stands", game::HudWindow::Junk, 120);
             pressButton(d, "Sell Junk", [] { return shop()->junkSellButton; });
             d.until("the junk window is closed", [] { return !shop()->junkWindowOpen; }, {}, 60);
         }},
        // The bag shows the crafting tab since the first row.
        {"a click on the bare end of the stock's strip", Side::Bag, stackOfThreeInTheBag,
         [](GameDriver& d) {
             press(d, "the bare end of the stock's strip", [] { return bareSpotOf(shop()->shopScroller); });
         }},
    };
    std::vector<std::shared_ptr<AfterDisturbance>> seen;
    GameDriver d("shop-choice-stands");
    intoTheShop(d);
    d.then("gold for every row", [] { GameData::gold = 100000; });
    for (const Disturbance& row : rows) {
        auto s = std::make_shared<AfterDisturbance>();
        seen.push_back(s);
        s->what = row.what;
        s->sell = row.side == Side::Bag;
        auto icon = std::make_shared<Ref<game::ItemIcon>>();
        auto held = std::make_shared<int>(0);
        auto gold = std::make_shared<int>(0);
        auto strip = [side = row.side] { return side == Side::Stock ? shop()->shopScroller : bag()->itemScroller; };
        auto moved = [s, icon, held] {
            const int now = heldOf((*icon)->item->data);
            const int n = s->sell ? *held - now : now - *held;
            *held = now;
            return n;
        };
        d.then(std::string(row.what) + ": the choice set up", [row, icon] {
            *icon = row.choice();
            ASSERT_TRUE(*icon) << row.what << ": an item to choose";
        });
        pressIcon(d, std::string(row.what) + ": the choice", [icon] { return *icon; });
        d.until(std::string(row.what) + ": it is chosen", [strip, icon] {
            return strip()->selItem == *icon && shop()->itemDetails->item == (*icon)->item;
        }, {}, 60);
        row.disturb(d);
        d.wait(2).then(std::string(row.what) + ": what stands", [s, strip, icon, held, gold] {
            const auto& item = (*icon)->item;
            *held = heldOf(item->data);
            *gold = GameData::gold;
            const auto u = shop();
            s->highlighted = strip()->selItem == *icon;
            s->shown = u->itemDetails->item == item;
            const auto one = s->sell ? u->sellOneButton : u->buyOneButton;
            const auto all = s->sell ? u->sellAllButton : u->buyAllButton;
            s->offered = !one->disabled && !all->disabled;
            s->onePrice = (s->sell ? u->sellOneGoldText : u->buyOneGoldText)->text.str();
            s->allPrice = (s->sell ? u->sellAllGoldText : u->buyAllGoldText)->text.str();
            s->wantOne = s->sell ? sellPrice(*item->data) : item->data->value;
            s->wantAll = s->wantOne * item->amount;
            s->wantGoldChange = (s->sell ? 2 : -2) * s->wantOne;
        });
        pressButton(d, std::string(row.what) + ": " + (s->sell ? "Sell One" : "Buy One"),
                    [s] { return s->sell ? shop()->sellOneButton : shop()->buyOneButton; });
        d.wait(2).then(std::string(row.what) + ": moved by the button", [s, moved] { s->movedByButton = moved(); });
        // A bought piece's entry is chosen again and centred.
        untilStill(d, std::string(row.what) + ": the chosen entry stands still", [icon] { return *icon; });
        pressIcon(d, std::string(row.what) + ": the chosen entry", [icon] { return *icon; });
        d.wait(2).then(std::string(row.what) + ": moved by the tap", [s, moved, gold] {
            s->movedByTap = moved();
            s->goldChange = GameData::gold - *gold;
        });
        press(d, std::string(row.what) + ": the bare end of the choice's strip", [strip] { return bareSpotOf(strip()); });
        d.wait(2).then(std::string(row.what) + ": nothing chosen", [s] {
            const auto u = shop();
            s->clearedAfter = !u->shopScroller->selItem && !bag()->isAnItemSelected() && !u->itemDetails->item &&
                              !u->shopItemSelected;
            for (const auto& button : {u->buyOneButton, u->buyAllButton, u->sellOneButton, u->sellAllButton})
                s->clearedAfter = s->clearedAfter && button->disabled;
            for (const auto& price : {u->buyOneGoldText, u->buyAllGoldText, u->sellOneGoldText, u->sellAllGoldText})
                s->clearedAfter = s->clearedAfter && price->text.str() == "0";
        });
    }
    leaveTheShop(d, "after the choices");
    ASSERT_EQ(d.play(), "");

    for (const auto& s : seen) {
        SCOPED_TRACE(s->what);
        EXPECT_TRUE(s->highlighted) << "the choice stays highlighted";
        EXPECT_TRUE(s->shown) << "the details show it";
        EXPECT_TRUE(s->offered) << "its pair is enabled";
        EXPECT_EQ(s->onePrice, std::to_string(s->wantOne));
        EXPECT_EQ(s->allPrice, std::to_string(s->wantAll)) << "the whole stack as it stands";
        EXPECT_EQ(s->movedByButton, 1);
        EXPECT_EQ(s->movedByTap, 1);
        EXPECT_EQ(s->goldChange, s->wantGoldChange);
        EXPECT_TRUE(s->clearedAfter) << "a click on its strip's bare end clears the choice, its details and its pair";
    }
}

// In the floor 0 shop with three of a plain weapon, a helmet and a crafting ingredient in the bag:
// the junk list holds the weapon's stack and the helmet, its total truncated once a stack; a double
// click on the helmet takes it off the list and its share off the total; "Sell Junk" pays the total
// shown, puts the weapons in the stock and leaves the helmet and the ingredient in the bag.
TEST(ShopPlay, TheJunkSaleTotalsItsStacksAndADoubleClickTakesAnEntryOff) {
    using namespace shop_play;
    struct Seen {
        Ref<game::ItemData> weapon, helmet, ingredient;
        std::vector<Ref<game::ItemData>> listed, listedAfter;
        std::string total, totalAfter;
        int goldBefore = 0, goldAfter = 0, stockBefore = 0, stockAfter = 0, heldWeapon = -1, heldHelmet = -1,
            heldIngredient = -1;
        std::string line;
    };
    auto seen = std::make_shared<Seen>();
    const double share = 0.3;
    // A weapon whose stack of three brings more than three times what one piece sells for.
    seen->weapon = firstOf(game::ItemData::WEAPONS, [share](const game::ItemData& d) {
        return static_cast<int>(d.value * share * 3) != 3 * static_cast<int>(d.value * share);
    });
    seen->helmet = firstOf(game::ItemData::HELMETS, [share](const game::ItemData& d) { return d.value * share >= 1; });
    seen->ingredient = game::ItemData::CRAFTINGS.front();
    ASSERT_TRUE(seen->weapon && seen->helmet && seen->ingredient);
    auto listed = [] {
        std::vector<Ref<game::ItemData>> out;
        for (const auto& entry : shop()->junkScroller->currentItems)
            if (auto icon = entry.cast<game::ItemIcon>()) out.push_back(icon->item->data);
        return out;
    };
    auto helmetEntry = [seen] {
        for (const auto& entry : shop()->junkScroller->currentItems)
            if (auto icon = entry.cast<game::ItemIcon>(); icon && icon->item->data == seen->helmet) return icon;
        return Ref<game::ItemIcon>();
    };
    GameDriver d("shop-junk");
    intoTheShop(d);
    d.then("the weapons, the helmet and the ingredient in the bag", [seen, share] {
        GameData::sellPercent = share;
        GameData::addItem(runtime::make<game::Item>(seen->weapon), 3);
        GameData::addItem(runtime::make<game::Item>(seen->helmet), 1);
        GameData::addItem(runtime::make<game::Item>(seen->ingredient), 1);
        bag()->updateItems();
    });
    pressButton(d, "Quick Sell Junk", [] { return shop()->sellJunkButton; });
    d.untilSeen("the junk window stands", game::HudWindow::Junk, 120).then("the list and its total", [seen, listed] {
        seen->listed = listed();
        seen->total = shop()->junkSellGoldText->text.str();
    });
    // A double click: two presses in half a second.
    pressIcon(d, "the helmet's entry", helmetEntry);
    d.wait(5);
    pressIcon(d, "the helmet's entry again", helmetEntry);
    d.wait(2).then("the list and its total after", [seen, listed] {
        seen->listedAfter = listed();
        seen->totalAfter = shop()->junkSellGoldText->text.str();
        seen->goldBefore = GameData::gold;
        seen->stockBefore = stockOf(seen->weapon);
    });
    pressButton(d, "Sell Junk", [] { return shop()->junkSellButton; });
    d.until("the junk window is closed", [] { return !shop()->junkWindowOpen; }, {}, 60)
        .then("what the sale did", [seen] {
            seen->goldAfter = GameData::gold;
            seen->stockAfter = stockOf(seen->weapon);
            seen->heldWeapon = heldOf(seen->weapon);
            seen->heldHelmet = heldOf(seen->helmet);
            seen->heldIngredient = heldOf(seen->ingredient);
            seen->line = shop()->message->text.str();
        });
    leaveTheShop(d, "after the junk sale");
    ASSERT_EQ(d.play(), "");

    const int weaponStack = static_cast<int>(seen->weapon->value * share * 3);
    const int helmetPiece = static_cast<int>(seen->helmet->value * share);
    const std::vector<Ref<game::ItemData>> both = {seen->weapon, seen->helmet}, weaponOnly = {seen->weapon};
    EXPECT_EQ(seen->listed, both) << "the equipment only, the stack whole";
    EXPECT_EQ(seen->total, std::to_string(weaponStack + helmetPiece)) << "truncated once a stack";
    EXPECT_EQ(seen->listedAfter, weaponOnly) << "the double click took the helmet off";
    EXPECT_EQ(seen->totalAfter, std::to_string(weaponStack));
    EXPECT_EQ(seen->goldAfter, seen->goldBefore + weaponStack) << "the total shown is paid";
    EXPECT_EQ(seen->stockAfter, seen->stockBefore + 3);
    EXPECT_EQ(seen->heldWeapon, 0);
    EXPECT_EQ(seen->heldHelmet, 1) << "taken off the list, kept in the bag";
    EXPECT_EQ(seen->heldIngredient, 1);
    EXPECT_EQ(seen->line, game::NPCData::NPCS.at(0)->sellJunkText.str());
}

// In the floor 0 shop a stack of three chosen in the stock: Buy All with one gold less than the
// stack's price buys nothing and says the keeper's no-gold line; with exactly the price it takes
// all the gold and puts the whole stack in the bag, and the entry leaves the stock. The save
// written when the menu next closes carries the purse, the bag and the stock as they are.
TEST(ShopPlay, BuyAllTakesTheWholeStackOnlyWhenTheGoldCoversItAndTheSaveKeepsIt) {
    using namespace shop_play;
    struct Row {
        const char* what;
        int goldShort;
        bool buys;
    };
    const Row rows[] = {{"one gold short", 1, false}, {"exactly the price", 0, true}};
    struct Seen {
        Ref<game::ItemData> data;
        int price = 0, amount = 0, heldBefore = 0;
        struct After {
            int gold = -1, goldGiven = 0, held = -1, stock = -1;
            std::string line;
        };
        std::vector<After> after;
    };
    auto seen = std::make_shared<Seen>();
    auto icon = std::make_shared<Ref<game::ItemIcon>>();
    GameDriver d("shop-buy-all");
    intoTheShop(d);
    d.then("a stack of three in the stock", [seen, icon] {
        *icon = stackOfThreeInTheStock();
        ASSERT_TRUE(*icon);
        seen->data = (*icon)->item->data;
        seen->price = seen->data->value;
        seen->amount = (*icon)->item->amount;
        seen->heldBefore = heldOf(seen->data);
    });
    pressIcon(d, "the stack", [icon] { return *icon; });
    d.until("it is chosen", [] { return shop()->shopItemSelected; }, {}, 60);
    for (const Row& row : rows) {
        d.then(std::string(row.what) + ": the purse", [seen, row] {
            GameData::gold = seen->price * seen->amount - row.goldShort;
            seen->after.push_back({});
            seen->after.back().goldGiven = GameData::gold;
        });
        pressButton(d, std::string(row.what) + ": Buy All", [] { return shop()->buyAllButton; });
        d.wait(2).then(std::string(row.what) + ": what it did", [seen] {
            auto& a = seen->after.back();
            a.gold = GameData::gold;
            a.held = heldOf(seen->data);
            a.stock = stockOf(seen->data);
            a.line = shop()->message->text.str();
        });
    }
    pressButton(d, "the shop's Back", [] { return shop()->backButton; });
    d.until("the shop is closed", [] { return !game::Game::ui->shopOpen; }, {}, 60);
    // The settings tab, then the menu closed by Escape (which saves).
    d.tap(SDLK_i).until("the menu is open", [] {
        return game::Game::ui->menuOpen && testing_game::shownFully(game::Game::ui->panel());
    }, {}, 60);
    pressButton(d, "the settings tab", [] { return game::Game::ui->panel()->settingsButton; });
    d.until("the settings tab is shown", [] { return game::Game::ui->settingsOpen; }, {}, 60);
    d.tap(SDLK_ESCAPE).until("the menu is closed", [] { return !game::Game::ui->menuOpen; }, {}, 60);
    testing_game::gameAnswers(d, "after the purchase");
    ASSERT_EQ(d.play(), "");

    const auto& keeper = *game::NPCData::NPCS.at(0);
    ASSERT_EQ(seen->after.size(), std::size(rows));
    ASSERT_GE(seen->amount, 2);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        const auto& a = seen->after[i];
        SCOPED_TRACE(row.what);
        EXPECT_EQ(a.gold, row.buys ? 0 : a.goldGiven);
        EXPECT_EQ(a.held, seen->heldBefore + (row.buys ? seen->amount : 0));
        EXPECT_EQ(a.stock, row.buys ? 0 : seen->amount) << "no partial purchase";
        EXPECT_EQ(a.line, (row.buys ? keeper.buyAllText : keeper.noGoldText).str());
    }
    auto slot = runtime::make<engine::EngSave>();
    slot->bind("GLV2Slot0");
    const runtime::Value saved(slot->data);
    EXPECT_EQ(saved.field("gold").toInt(), 0);
    auto amountIn = [seen](const runtime::Value& list) {
        int n = 0;
        const auto* records = list.as<runtime::Array>();
        for (int i = 0; records && i < records->length(); ++i)
            if (records->at(i).field("id").toInt() == seen->data->id) n += records->at(i).field("amount").toInt();
        return n;
    };
    EXPECT_EQ(amountIn(saved.field("items")), seen->heldBefore + seen->amount) << "the save carries the stack";
    EXPECT_EQ(amountIn(saved.field("shopItems")), 0) << "and the stock without it";
}

}  // namespace shop_play

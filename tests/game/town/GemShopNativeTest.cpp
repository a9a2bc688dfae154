// The gem shop in the town: its layout and price tags, the price rule, buying with enough and too
// little gold, the gem set off on the hero's cell, and opening it from the salesman's question.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>


#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"
#include "game/battle/Hero.h"
#include "game/data/DataUI.h"
#include "game/floor/StatGem.h"
#include "game/floor/TiledMap.h"
#include "game/floor/NPC.h"
#include "game/town/UIGemShop.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "tests/game/kit/StagePicture.h"
#include "tests/game/map/MapStateFixture.h"
#include "game/map/MapState.h"

using game::G;
using game::GameData;
using game::StatGem;
using game::UI;
using game::UIGemShop;
using runtime::make;
using runtime::Ref;

namespace {

// The tests compare these lines whole with the shop's message, so a change of wording in the shop
// has to be repeated here.
const char* const WELCOME = "I got the gems if you got the gold!";
const char* const THANKS = "Thanks a lot!";
const char* const TOO_POOR = "Sorry, you're gonna need more gold!";

// Puts the hero in the town with a real UI and takes the shop out of that UI. Purchases go through
// clicks on the stage, and the results are read back from GameData's statics, the shop's own texts
// and the map state's list of bought gems. Statics outlive a test, so a test sets prices and gold
// itself before it relies on them.
class GemShopTest : public MapStateFixture {
protected:
    // The base set-up comes first because `state` is its work. The screen size is set before the
    // UI is made, since the window is expected at the centre of a 960 by 540 area.
    void SetUp() override {
        MapStateFixture::SetUp();
        game::Game::screenWidth = 960;
        game::Game::screenHeight = 540;
        game::NPC::makeNPCAnimArray();
        GameData::inCave = false;
        GameData::currentFloor = 0;
        state->goToMap(game::TiledMap::TOWN, nullptr);
        G::mapState = state;
        ui = make<UI>();
        game::Game::ui = ui;
        // The shop under test is the one the UI itself opens and closes, not a separate copy, so
        // what the UI does shows up in this reference.
        shop = ui->gemShop().cast<UIGemShop>();
        // Starts unpaused, so a pause flag seen later in a test comes from opening the shop.
        G::pauseGame.clear();
    }

    // Undoes SetUp from the end: the references to the shop and the UI are let go before the base
    // fixture takes down the state they were built on.
    void TearDown() override {
        shop = nullptr;
        ui = nullptr;
        game::DataUI::install(nullptr);
        MapStateFixture::TearDown();
    }

    // A player's click on the middle of `target` once the shop has faded in, through the stage's
    // dispatch.
    void click(const Ref<framework::DisplayObject>& target) {
        // A failed ASSERT in a helper returns from the helper alone. The test that called it
        // carries on without the click, so its later failures may only be echoes of this one.
        ASSERT_TRUE(runTweensUntil([&] { return shop->get_alpha() == 1; }));
        clickOnStage(ui, target);
    }
    // The window's buttons: the five gems by name, then "Close".
    Ref<game::BasicButton> gemButton(int type) {
        // A gem button is named after its type number, so type 2 is the child named "2". A child
        // that is no button casts to null.
        return shop->getChildByName(std::to_string(type)).cast<game::BasicButton>();
    }
    Ref<game::BasicButton> closeButton() {
        // Searches from the topmost child down for a button whose name is not one character long.
        // The gem buttons are named "0" to "4", so the length check passes over them. It depends
        // on the gem types staying single digits, and gives null if no such button exists.
        for (int i = shop->get_numChildren() - 1; i >= 0; --i)
            if (auto b = shop->getChildAt(i).cast<game::BasicButton>())
                if (b->get_name().str().size() != 1) return b;
        return nullptr;
    }
    // Returns a copy of the price as it stands at the call, so a later purchase does not change a
    // number already read.
    static int prices(int type) { return *UIGemShop::priceOf(type); }
    // The arguments follow the gem type numbers, 0 for HP up to 4 for magic. This writes the
    // numbers alone: the tags on the buttons show them after updateCosts or the next openGemShop.
    static void setPrices(int hp, int mp, int att, int def, int mag) {
        GameData::hpGemCost = hp;
        GameData::mpGemCost = mp;
        GameData::attGemCost = att;
        GameData::defGemCost = def;
        GameData::magGemCost = mag;
    }

    Ref<UI> ui;
    Ref<UIGemShop> shop;
};

}  // namespace

TEST_F(GemShopTest, TheWindowHoldsFiveGemButtonsLeftToRightAndCloseBelow) {
    // Stops the test here if the UI's window was not a UIGemShop, since the lines below go
    // straight through the pointer.
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->winWidth, 520);
    EXPECT_EQ(shop->winHeight, 184);
    // Centred on the game area as it opens.
    ui->openGemShop();
    // The middle of 960 by 540 is (480, 270), and half of 520 by 184 is (260, 92), so the corner
    // lands at (220, 178). The picture test further down counts its pixels from this corner.
    EXPECT_EQ(shop->get_x(), 480 - 260);
    EXPECT_EQ(shop->get_y(), 270 - 92);
    ui->closeGemShop();
    EXPECT_EQ(shop->message->get_text().str(), WELCOME);
    EXPECT_EQ(shop->message->get_x(), 260);
    EXPECT_EQ(shop->message->get_y(), 10);
    EXPECT_TRUE(shop->message->animated);

    // Labels and tags are listed in type order, so one index picks the button, its label and its
    // tag together.
    const char* labels[] = {"HP", "MP", "Attack", "Defense", "Magic"};
    const Ref<game::BitmapSprite> tags[] = {shop->hpCostSprite, shop->mpCostSprite, shop->attackCostSprite,
                                            shop->defenseCostSprite, shop->magicCostSprite};
    for (int type = 0; type < 5; ++type) {
        auto button = gemButton(type);
        ASSERT_TRUE(button) << type;
        EXPECT_EQ(button->buttonWidth, UIGemShop::BUTTON_WIDTH);
        EXPECT_EQ(button->buttonHeight, UIGemShop::BUTTON_HEIGHT);
        // Buttons start at 20 and step by 100, giving 20, 120, 220, 320 and 420.
        EXPECT_EQ(button->get_x(), 20 + 100 * type);
        EXPECT_EQ(button->get_y(), 40);
        EXPECT_EQ(tags[type]->get_parent(), button.get()) << type;
        EXPECT_EQ(tags[type]->get_y(), 56);
        // Label, price tag, and the doubled gem drawn last, centred over the label.
        Ref<game::TextSprite> label;
        // Ends at the first text that sits directly on the button. The price is a text too, so the
        // label has to come before any other text placed straight on the button.
        for (int i = 0; i < button->get_numChildren() && !label; ++i) label = button->getChildAt(i).cast<game::TextSprite>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->get_text().str(), labels[type]);
        auto gem = button->getChildAt(button->get_numChildren() - 1).cast<game::BitmapSprite>();
        ASSERT_TRUE(gem);
        EXPECT_EQ(gem->get_scaleX(), 2);
        EXPECT_EQ(gem->get_x(), 40 - 14);
        EXPECT_EQ(gem->get_y(), 20);
        // The pictures of the five kinds lie 17 pixels apart from top to bottom, so type 3 starts
        // at 51.
        EXPECT_EQ(gem->anim->startY, 17 * type) << "the gem of its own kind";
    }
    auto close = closeButton();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->buttonWidth, 80);
    // 220 plus half of the width 80 is 260, the middle of the 520 wide window.
    EXPECT_EQ(close->get_x(), 220);
    EXPECT_EQ(close->get_y(), 134);
}

// The rule adds half and cuts the rest below a hundred: 500 gives 750 and then 700, 3300 gives
// 4950 and then 4900. Up to 16300 each result is the next input, so the table follows one gem
// through repeated purchases. The last two pairs are edges: 0 stays 0, and 99 gives 148 and then
// 100.
TEST_F(GemShopTest, PricesRiseByHalfCutToWholeHundreds) {
    const std::pair<int, int> steps[] = {{500, 700},     {700, 1000},    {1000, 1500},   {1500, 2200},
                                         {2200, 3300},   {3300, 4900},   {4900, 7300},   {7300, 10900},
                                         {10900, 16300}, {16300, 24400}, {0, 0},         {99, 100}};
    for (auto [from, to] : steps) EXPECT_EQ(UIGemShop::nextPrice(from), to) << from;
    // A price past what an Int holds stays at the dearest whole hundred instead of wrapping.
    EXPECT_EQ(UIGemShop::nextPrice(2000000000), 2147483600);
    // Half as much again on 2000000000 is 3000000000, above the 32-bit limit of 2147483647. That
    // limit cut to hundreds is 2147483600, and feeding it back in must return it unchanged, so the
    // dearest gem keeps its price.
    EXPECT_EQ(UIGemShop::nextPrice(2147483600), 2147483600);
}

TEST_F(GemShopTest, PriceTagsCentreIconAndNumberOnTheButton) {
    setPrices(500, 700, 1000, 24400, 10900);
    // Needed because setPrices touches the numbers and leaves the texts as they were.
    shop->updateCosts();
    const Ref<game::TextSprite> texts[] = {shop->hpCostText, shop->mpCostText, shop->attackCostText,
                                           shop->defenseCostText, shop->magicCostText};
    const Ref<game::BitmapSprite> tags[] = {shop->hpCostSprite, shop->mpCostSprite, shop->attackCostSprite,
                                            shop->defenseCostSprite, shop->magicCostSprite};
    const char* shown[] = {"500", "700", "1000", "24400", "10900"};
    for (int type = 0; type < 5; ++type) {
        EXPECT_EQ(texts[type]->get_text().str(), shown[type]);
        EXPECT_EQ(texts[type]->get_x(), 20);
        EXPECT_EQ(texts[type]->get_y(), 1);
        // Inside the tag the number starts at 20, after the icon. With a number 24 wide the tag
        // starts at 30 - 12 = 18 and ends at 18 + 20 + 24 = 62, and the middle of that is 40,
        // where the gem is centred as well.
        EXPECT_DOUBLE_EQ(tags[type]->get_x(), 30 - texts[type]->textWidth * 0.5) << type;
    }
    // Longer numbers sit further left.
    EXPECT_LT(tags[2]->get_x(), tags[0]->get_x());
    EXPECT_LT(tags[3]->get_x(), tags[2]->get_x());
}

TEST_F(GemShopTest, OpeningPausesShowsGoldOnTopAndClosingPutsItBack) {
    GameData::gold = 1234;
    setPrices(500, 700, 1000, 1500, 2200);
    // Another line is put in first, so finding the welcome after opening proves that opening sets
    // it and that it is not merely left over from construction.
    shop->message->set_text(THANKS);
    ui->openGemShop();
    EXPECT_TRUE(ui->gemShopOpen);
    EXPECT_TRUE(G::pauseGame);
    EXPECT_EQ(shop->get_parent(), ui->overLayer.get());
    EXPECT_EQ(ui->overBlack->get_parent(), ui->overLayer.get());
    // The gold display leaves the HUD for the top of the root.
    EXPECT_EQ(ui->goldSprite->get_parent(), ui.get());
    // Later children are drawn above earlier ones, so the last index means that the dark cover and
    // the window cannot hide the gold.
    EXPECT_EQ(ui->getChildIndex(ui->goldSprite), ui->get_numChildren() - 1);
    EXPECT_EQ(shop->mpCostText->get_text().str(), "700");
    // The welcome is typed out again from its first letter, a frame at a time while paused.
    EXPECT_EQ(shop->message->get_text().str(), WELCOME);
    // The text is set whole at once; this index says how far it has been typed. Two paused updates
    // take it from 0 to 4, two letters an update.
    EXPECT_EQ(shop->message->nextCharIndexToShow, 0);
    ui->updatePausedStuff();
    ui->updatePausedStuff();
    EXPECT_EQ(shop->message->nextCharIndexToShow, 4);
    EXPECT_TRUE(runTweensUntil([&] { return shop->get_alpha() > 0.99; }));

    click(closeButton());
    // The flags and the gold display change back as soon as Close is clicked, while the window
    // itself keeps its parent until its fade has ended. That is why the parent is waited for and
    // the others are checked directly.
    EXPECT_FALSE(ui->gemShopOpen);
    EXPECT_FALSE(G::pauseGame);
    EXPECT_EQ(ui->goldSprite->get_parent(), ui->caveLayer.get());
    EXPECT_TRUE(runTweensUntil([&] { return !shop->get_parent(); }));
    // Not typed while closed.
    const int shownChars = shop->message->nextCharIndexToShow;
    ui->updatePausedStuff();
    EXPECT_EQ(shop->message->nextCharIndexToShow, shownChars);
}

TEST_F(GemShopTest, ExactGoldBuysTheGemOnTheHerosCellAndOnlyItsPriceRises) {
    setPrices(500, 700, 1000, 1500, 2200);
    // Exactly the price of the attack gem, the edge at which a purchase must still go through.
    GameData::gold = 1000;
    GameData::attGems = GameData::attGemsThisRun = 0;
    // Read before the purchase and compared by difference, so the test does not depend on the
    // hero's starting attack.
    const int attack = GameData::attack;
    ui->openGemShop();
    auto holder = state->hero->get_parent();
    ASSERT_TRUE(holder);
    // The burst adds its dots to the hero's own parent. Its child count is taken now, to show
    // later that exactly the ten dots came and went.
    const int before = holder->get_numChildren();
    state->foundFloorObjects = 0;

    click(gemButton(StatGem::TYPE_ATTACK));
    EXPECT_EQ(GameData::gold, 0);
    EXPECT_EQ(shop->message->get_text().str(), THANKS);
    EXPECT_EQ(prices(StatGem::TYPE_ATTACK), 1500);
    EXPECT_EQ(shop->attackCostText->get_text().str(), "1500");
    const int unchanged[] = {500, 700, 1000, 1500, 2200};
    // Skips type 2, the gem just bought: a purchase may raise no other price.
    for (int other : {0, 1, 3, 4}) EXPECT_EQ(prices(other), unchanged[other]) << other;
    // The gem itself gives the stat and counts, then bursts into dots beside the hero.
    EXPECT_EQ(GameData::attack, attack + 1);
    EXPECT_EQ(GameData::attGems, 1);
    EXPECT_EQ(GameData::attGemsThisRun, 1);
    // Asserted and not just expected, because the next line takes element 0.
    ASSERT_EQ(state->boughtGems.size(), 1u);
    auto gem = state->boughtGems[0];
    EXPECT_EQ(gem->type, StatGem::TYPE_ATTACK);
    EXPECT_TRUE(gem->exploding);
    ASSERT_TRUE(gem->tile);
    EXPECT_EQ(gem->tile->lev_x, state->hero->lev_x);
    EXPECT_EQ(gem->tile->lev_y, state->hero->lev_y);
    EXPECT_EQ(gem->dots.size(), 10u);
    EXPECT_EQ(gem->dots[0]->get_parent(), holder.get());
    EXPECT_EQ(holder->get_numChildren(), before + 10);
    // A bought gem is no find of the floor: buying cannot count toward sweeping it (the town's
    // count of objects to find is 0, so one count would already call it swept).
    EXPECT_EQ(state->foundFloorObjects, 0);
    // The bought gem is not left standing on the cell.
    EXPECT_NE(state->mapData->tileAt(state->hero->lev_x, state->hero->lev_y)->tObj, Ref<game::TileObject>(gem));

    // The gems burst while the shop keeps the map paused, and leave the list when done.
    for (int i = 0; i < 200 && !state->boughtGems.empty(); ++i) state->update();
    // The loop above gives up after 200 updates, so a gem that stays in the list fails here and
    // does not hang the run.
    EXPECT_TRUE(state->boughtGems.empty());
    EXPECT_EQ(holder->get_numChildren(), before);
    EXPECT_TRUE(G::pauseGame);
}

TEST_F(GemShopTest, TooLittleGoldOnlyChangesTheLineAndTheNextPurchaseIsThankedAnew) {
    setPrices(500, 700, 1000, 1500, 2200);
    // One short of the MP price of 700, yet enough for HP at 500. The same purse therefore gives
    // first a refusal and then a sale.
    GameData::gold = 699;
    const int maxMP = GameData::maxMP;
    ui->openGemShop();
    // Forty updates at two letters each are more than the 35 letters of the welcome. The index has
    // left 0 by then, so a 0 after the click shows that typing began again.
    for (int i = 0; i < 40; ++i) ui->updatePausedStuff();

    click(gemButton(StatGem::TYPE_MP));
    EXPECT_EQ(shop->message->get_text().str(), TOO_POOR);
    EXPECT_EQ(shop->message->nextCharIndexToShow, 0);
    EXPECT_EQ(GameData::gold, 699);
    EXPECT_EQ(prices(StatGem::TYPE_MP), 700);
    EXPECT_EQ(GameData::maxMP, maxMP);
    EXPECT_TRUE(state->boughtGems.empty());

    for (int i = 0; i < 40; ++i) ui->updatePausedStuff();
    click(gemButton(StatGem::TYPE_HP));
    EXPECT_EQ(shop->message->get_text().str(), THANKS);
    EXPECT_EQ(shop->message->nextCharIndexToShow, 0) << "typed out anew";
    // 699 - 500 = 199: the refused gem took nothing, and the sold one was charged at its old
    // price, before the rise to 700.
    EXPECT_EQ(GameData::gold, 199);
    EXPECT_EQ(prices(StatGem::TYPE_HP), 700);
    EXPECT_EQ(state->boughtGems.size(), 1u);
}

TEST_F(GemShopTest, ReopeningGreetsAgainWithTheCurrentPrices) {
    setPrices(500, 500, 500, 500, 500);
    GameData::gold = 5000;
    ui->openGemShop();
    click(gemButton(StatGem::TYPE_MAGIC));
    click(gemButton(StatGem::TYPE_MAGIC));
    // Two purchases carry the price from 500 to 700 and then to 1000. They cost 500 + 700 = 1200
    // together, which is what the gold is checked for at the end.
    EXPECT_EQ(GameData::magGemCost, 1000);
    ui->closeGemShop();
    // Blanked by hand so that the "1000" found after reopening must have been written by
    // openGemShop and not left from the last purchase.
    shop->magicCostText->set_text("");

    ui->openGemShop();
    EXPECT_EQ(shop->message->get_text().str(), WELCOME);
    EXPECT_EQ(shop->message->nextCharIndexToShow, 0);
    EXPECT_EQ(shop->magicCostText->get_text().str(), "1000");
    EXPECT_EQ(shop->hpCostText->get_text().str(), "500");
    EXPECT_EQ(GameData::gold, 5000 - 500 - 700);
}

TEST_F(GemShopTest, TheSalesmansYesOpensTheShop) {
    auto salesman = make<game::NPC>(state->mapData->tileAt(12, 12), 55);
    salesman->activate();
    ASSERT_TRUE(state->currentSpeech);
    EXPECT_EQ(state->currentSpeech->speechData->texts[0].str(), "Look at all these fantastic gems! Want to buy some?");
    // The answer carries its action as a string, spelled like the UI method that opens the shop.
    // Renaming one means changing the other.
    EXPECT_EQ(state->currentSpeech->speechData->label1.str(), "openGemShop");
    // The first answer's button, clicked once the answers have slid out beside the bubble.
    auto answer = state->currentSpeech->option1Sprite;
    auto yes = answer->getChildAt(answer->get_numChildren() - 1).cast<game::BasicButton>();
    ASSERT_TRUE(yes);
    // The answer is still moving until its tweens have ended. A click aimed at its middle before
    // that could land beside the button.
    ASSERT_TRUE(runTweensUntil([&] { return !tween::Tweener::getLibrary(answer, false); }));
    withRootOnStage(game::Game::gameStage, {[&] { clickMiddleOf(yes); }});
    EXPECT_FALSE(state->currentSpeech);
    EXPECT_TRUE(ui->gemShopOpen);
    EXPECT_TRUE(G::pauseGame);
    EXPECT_EQ(shop->get_parent(), ui->overLayer.get());
}

TEST_F(GemShopTest, TheOpenShopIsDrawnOverTheDimmedMap) {
    // The steps are collected first and carried out by onStage while the picture is taken. They
    // capture this test's locals by reference, so `steps` and the fixture must stay alive until
    // `of` has returned.
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        auto stage = framework::Lib::get_stage();
        // One opaque colour stands in for the map. It is added before the UI and so lies under it,
        // which leaves a known red of 0x6A to measure the dimming against.
        stage->addChild(make<framework::Bitmap>(
            make<framework::BitmapData>(960, 540, false, static_cast<int>(0xFF6A5A40))));
        stage->addChild(ui);
        GameData::gold = 2345;
        setPrices(500, 700, 1000, 1500, 16300);
        ui->updateGold();
        ui->openGemShop();
    });
    for (int i = 0; i < 40; ++i) steps.push_back([&] { ui->updatePausedStuff(); });
    auto picture = testing_game::StagePicture::of("gem-shop.png", [&] { onStage(steps); });
    ASSERT_TRUE(picture.loaded()) << picture.path;
    auto red = [&](int x, int y) { return picture.red(x, y); };
    // Half-dark around the window; the window's own face differs from a gem button's.
    EXPECT_NEAR(red(100, 100), 0x6A / 2, 3);
    // Both points are at height 278. The first, x 228, is on the window's bare left margin; the
    // second, x 280, is 40 pixels into the HP button, which begins at 240.
    EXPECT_NE(red(220 + 8, 178 + 100), red(220 + 20 + 40, 178 + 40 + 60));
}

TEST_F(GemShopTest, EscapeClosesTheShopWithoutOpeningTheMenu) {
    ui->openGemShop();
    // Confirms that the stage has the shop up before the key goes down, so the press cannot arrive
    // too early and pass for a failure to close.
    ASSERT_TRUE(seenOnStage(game::HudWindow::GemShop));
    // 27 is the key code of Escape. A step runs between press and release so that the key is seen
    // held down, and another after the release so that letting go cannot open the menu either.
    press(27);
    step();
    release(27);
    step();
    EXPECT_FALSE(ui->gemShopOpen);
    EXPECT_FALSE(ui->menuOpen);
    EXPECT_FALSE(G::pauseGame);
    EXPECT_EQ(ui->goldSprite->get_parent(), ui->caveLayer.get());
}

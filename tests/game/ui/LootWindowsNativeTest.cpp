// The run's loot summary panel and its two hosts: the menu's loot tab and the summary shown after
// a successful escape, opened and closed by the UI root.
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/EngG.h"
#include "engine/system/EngSound.h"
#include "framework/media/Sound.h"
#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "game/battle/Hero.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/BasicButton.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/ui/LootDetails.h"
#include "game/root/UI.h"
#include "game/ui/UIEscapeLoot.h"
#include "game/ui/UILoot.h"
#include "tests/game/GameTables.h"
#include "tests/game/SoundLog.h"
#include "tests/game/kit/KitFixture.h"
#include "tests/game/kit/StagePicture.h"

using game::G;
using game::GameData;
using game::LootDetails;
using game::LootGemCounter;
using game::UI;
using game::UIEscapeLoot;
using runtime::make;
using runtime::Ref;

namespace {

using testing_game::SoundLog;

// Each test starts inside a run on floor 3 with no loot, gold 100 and level 1, both equal to their
// values at the run's start, so every gain begins at zero. The map state and the sound log are
// installed in the game's globals and taken out again in TearDown(). The UI root is left to the
// tests: those that need one set the game size first and then call makeRoot(), because the windows
// take their size and place from it.
class LootWindowsTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // artifactIds() reads the weapon table, so the tables must be loaded before a test body
        // runs.
        testing_game::loadGameTablesOnce();
        setGameSize(960, 540);
        // The locks are global; a hold left by an earlier test would make the pause and menu
        // checks meaningless.
        G::pauseGame.clear();
        G::disableMenu.clear();
        GameData::currentFloor = 3;
        GameData::inCave = true;
        GameData::uiColor = game::UIColor::DARK_PURPLE_GRAY;
        GameData::artifactsThisRun.clear();
        GameData::hpGemsThisRun = GameData::mpGemsThisRun = GameData::attGemsThisRun = GameData::defGemsThisRun =
            GameData::magGemsThisRun = 0;
        GameData::expThisRun = GameData::shopsFoundThisRun = 0;
        // Gold and level are shown as differences from the run's start. Equal pairs start them at
        // 0, and a test then changes one side.
        GameData::gold = GameData::runStartGold = 100;
        GameData::level = GameData::runStartLevel = 1;
        state = make<game::MapState>();
        state->hero = make<game::Hero>();
        state->mapCanvas = make<game::BitmapSprite>();
        G::mapState = state;
        // The same object is kept here and given to the engine, so a test can read which sounds
        // the UI played.
        sounds = make<SoundLog>();
        engine::EngG::sound = sounds;
    }

    void TearDown() override {
        // The fixture's references and the globals are both cleared, so the next test can't meet
        // this one's map, sounds or locks. The base class is torn down last, the reverse of
        // SetUp().
        ui = nullptr;
        state = nullptr;
        G::mapState = nullptr;
        engine::EngG::sound = nullptr;
        G::pauseGame.clear();
        G::disableMenu.clear();
        GameData::inCave = false;
        GameData::artifactsThisRun.clear();
        game::DataUI::install(nullptr);
        // Some tests change the size, so the usual 960 x 540 is put back.
        setGameSize(960, 540);
        KitFixture::TearDown();
    }

    // Screen and game area get the same size, and the centre is half of it: 960 x 540 gives (480,
    // 270). A UI that already exists has to be rebuilt with reCreateUI() to follow a change.
    static void setGameSize(int w, int h) {
        game::Game::screenWidth = game::Game::gameWidth = w;
        game::Game::screenHeight = game::Game::gameHeight = h;
        game::Game::gameCenter = make<framework::Point>(w * 0.5, h * 0.5);
    }

    // The root is also published as Game::ui, so code that reaches the UI through Game finds the
    // one under test.
    void makeRoot() {
        ui = make<UI>();
        game::Game::ui = ui;
    }

    // The menu opened as a player opens it: the items button clicked, once no window fades out.
    void openMenu() {
        runTweensUntil([&] { return !ui->tweeningOutWindow(); });
        clickOnStage(ui, ui->itemsButton);
        ASSERT_TRUE(ui->menuOpen) << "the items button opens the menu";
    }
    // A player's click on the open menu's loot tab button.
    void clickLootTab() { clickOnStage(ui, ui->panel()->statsButton); }

    // The first artifacts of the weapon table, by id.
    static std::vector<int> artifactIds(std::size_t n) {
        // Ids come in table order. The list is shorter than n if the table holds fewer artifacts,
        // so callers check its size or read it with at().
        std::vector<int> ids;
        for (const auto& data : game::ItemData::WEAPONS)
            if (data->artifact && ids.size() < n) ids.push_back(data->id);
        return ids;
    }

    // The text sprites of a container, in child order.
    static std::vector<std::string> textsOf(const Ref<framework::DisplayObjectContainer>& parent) {
        // Only direct children are looked at. The texts inside a LootDetails panel are one level
        // deeper and don't appear in a window's list.
        std::vector<std::string> texts;
        for (int i = 0; i < parent->get_numChildren(); ++i)
            if (auto text = parent->getChildAt(i).cast<game::TextSprite>()) texts.push_back(text->get_text().str());
        return texts;
    }

    // Gives the first BasicButton among the direct children, or null when there is none, so a
    // caller checks the result before clicking it.
    static Ref<game::BasicButton> buttonOf(const Ref<framework::DisplayObjectContainer>& parent) {
        for (int i = 0; i < parent->get_numChildren(); ++i)
            if (auto button = parent->getChildAt(i).cast<game::BasicButton>()) return button;
        return nullptr;
    }

    // The ui reference stays null in tests that never call makeRoot() and build a LootDetails
    // panel on its own.
    Ref<game::MapState> state;
    Ref<UI> ui;
    Ref<SoundLog> sounds;
};

}  // namespace

TEST_F(LootWindowsTest, ArtifactsAreListedOncePerKindWithoutCraftedPotionsOrUnknownIds) {
    const auto ids = artifactIds(2);
    ASSERT_EQ(ids.size(), 2u);
    // Six entries that must shrink to two icons: the first artifact twice, the second once, two
    // crafted potions and the id 1999, which is expected to match no item.
    GameData::artifactsThisRun = {ids[0], game::ItemData::CRAFTED_POTION_ID, ids[1], ids[0], 1999,
                                  game::ItemData::CRAFTED_POTION_ID};
    auto panel = make<LootDetails>(820, 290);
    panel->updateStats();
    // The scroller's icons, in list order.
    std::vector<Ref<game::ItemIcon>> icons;
    // The search is recursive, hence the named std::function that can call itself. An icon is
    // taken before the container test, so its own children aren't searched, and the order found is
    // the display order.
    std::function<void(const Ref<framework::DisplayObjectContainer>&)> collect = [&](const auto& parent) {
        for (int i = 0; i < parent->get_numChildren(); ++i) {
            auto child = parent->getChildAt(i);
            if (auto icon = child.template cast<game::ItemIcon>()) icons.push_back(icon);
            else if (auto inner = child.template cast<framework::DisplayObjectContainer>()) collect(inner);
        }
    };
    collect(panel->artScroller);
    std::vector<std::pair<int, int>> shown;
    // Id and amount are compared together, so a wrong order, a duplicate kind or a wrong count
    // each fails.
    for (const auto& icon : icons) shown.emplace_back(icon->item->data->id, icon->item->amount);
    EXPECT_EQ(shown, (std::vector<std::pair<int, int>>{{ids[0], 2}, {ids[1], 1}}));

    // A second refresh starts from the run's list again instead of adding to the shown amounts.
    panel->updateStats();
    // collect() only appends; without this the first pass's icons would be counted again.
    icons.clear();
    collect(panel->artScroller);
    ASSERT_EQ(icons.size(), 2u);
    // The amount is still 2; adding the run's list to the old amounts would give 4.
    EXPECT_EQ(icons[0]->item->amount, 2);
}

TEST_F(LootWindowsTest, EachGemKindShowsItsCountAndOnlyHPAndMPTheirBonus) {
    auto panel = make<LootDetails>(820, 290);
    struct Case {
        // Points at the run's counter in GameData, so one loop can set every kind's count and a
        // second can check its display.
        int* source;
        Ref<LootGemCounter> counter;
        const char* label;
        int count;
        const char* number;
        const char* bonus;
    };
    // Three HP gems show +30, 10 for each, and three MP gems +6, 2 for each. A count of zero shows
    // an empty text rather than "0".
    const Case cases[] = {{&GameData::hpGemsThisRun, panel->hpGemCounter, "HP", 3, "3", "(+30)"},
                          {&GameData::mpGemsThisRun, panel->mpGemCounter, "MP", 3, "3", "(+6)"},
                          {&GameData::attGemsThisRun, panel->attackGemCounter, "ATTACK", 3, "3", ""},
                          {&GameData::defGemsThisRun, panel->defenseGemCounter, "DEFENSE", 0, "", ""},
                          {&GameData::magGemsThisRun, panel->magicGemCounter, "MAGIC", 12, "12", ""}};
    for (const Case& c : cases) *c.source = c.count;
    panel->updateStats();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.counter->label->get_text().str(), c.label);
        EXPECT_EQ(c.counter->counter->get_text().str(), c.number);
        EXPECT_EQ(c.counter->effectiveValueCounter->get_text().str(), c.bonus);
        // A kind with no gems is drawn at half opacity, any other at full.
        EXPECT_EQ(c.counter->get_alpha(), c.count ? 1.0 : 0.5);
    }
    // The bonus stands 6 pixels after the number.
    EXPECT_EQ(panel->hpGemCounter->effectiveValueCounter->get_x(),
              panel->hpGemCounter->counter->get_x() + panel->hpGemCounter->counter->textWidth + 6);

    // Back to none: dim again, without number or bonus.
    GameData::hpGemsThisRun = 0;
    panel->updateStats();
    EXPECT_EQ(panel->hpGemCounter->counter->get_text().str(), "");
    EXPECT_EQ(panel->hpGemCounter->effectiveValueCounter->get_text().str(), "");
    EXPECT_EQ(panel->hpGemCounter->get_alpha(), 0.5);

    // Only the kinds taken this run animate.
    const int magicFrame = panel->magicGemCounter->gem->frame, defenseFrame = panel->defenseGemCounter->gem->frame;
    // No game loop runs here, so the frame count is advanced by hand before each update. The check
    // for a changed frame relies on 12 updates not bringing the animation round to where it began.
    for (int i = 0; i < 12; ++i) {
        ++G::frameCount;
        panel->update();
    }
    EXPECT_NE(panel->magicGemCounter->gem->frame, magicFrame);
    EXPECT_EQ(panel->defenseGemCounter->gem->frame, defenseFrame);
}

TEST_F(LootWindowsTest, TheOtherFiguresFollowTheRunAndShowDashesInTownUnlessForced) {
    auto panel = make<LootDetails>(820, 290);
    // With level 4 now and 2 at the start, the panel must show the 2 levels gained and not the
    // level itself.
    GameData::expThisRun = 340;
    GameData::level = 4;
    GameData::runStartLevel = 2;
    GameData::shopsFoundThisRun = 1;
    struct Case {
        int gold;
        const char* text;
        Ref<game::SpriteFont> font;
    };
    // Against the starting gold of 100, 75 gives -25 in red, 140 gives +40 and 100 gives a plain 0
    // without a sign. The loss comes first, so the next case also shows that the red font is taken
    // back.
    const Case golds[] = {{75, "-25", game::TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED},
                          {140, "+40", game::TextSprite::MEDIEVAL_SANS_14_OUTLINE},
                          {100, "0", game::TextSprite::MEDIEVAL_SANS_14_OUTLINE}};
    for (const Case& c : golds) {
        GameData::gold = c.gold;
        panel->updateStats();
        EXPECT_EQ(panel->goldValue->get_text().str(), c.text);
        EXPECT_EQ(panel->goldValue->font, c.font) << c.text;
    }
    EXPECT_EQ(panel->expValue->get_text().str(), "340");
    EXPECT_EQ(panel->levelValue->get_text().str(), "2");
    EXPECT_EQ(panel->shopValue->get_text().str(), "1");

    // In town the loot tab shows no figures; the escape summary always does.
    GameData::inCave = false;
    // Gold is below its start again, so the font check shows that the dash stays uncoloured even
    // when there is a loss.
    GameData::gold = 75;
    panel->updateStats();
    for (const auto& value : {panel->expValue, panel->levelValue, panel->goldValue, panel->shopValue})
        EXPECT_EQ(value->get_text().str(), "-");
    EXPECT_EQ(panel->goldValue->font, game::TextSprite::MEDIEVAL_SANS_14_OUTLINE);
    // The argument forces the figures although inCave is still false; the same data must now show
    // the loss in red.
    panel->updateStats(true);
    EXPECT_EQ(panel->expValue->get_text().str(), "340");
    EXPECT_EQ(panel->goldValue->get_text().str(), "-25");
    EXPECT_EQ(panel->goldValue->font, game::TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED);
}

TEST_F(LootWindowsTest, TheCaptionsEndBeforeTheOtherTitleAndTheValuesStartAfterIt) {
    auto panel = make<LootDetails>(820, 290);
    // "Other" is centred on 615; every caption ends 5 pixels left of it, every value starts 5 right.
    std::vector<Ref<game::TextSprite>> captions;
    // The captions have no member of their own, so they are picked out by their plain font and
    // non-empty text. The figures are set in the outlined fonts and so drop out.
    for (int i = 0; i < panel->get_numChildren(); ++i)
        if (auto text = panel->getChildAt(i).cast<game::TextSprite>();
            text && text->font == game::TextSprite::MEDIEVAL_SANS_14 && !text->get_text().str().empty())
            captions.push_back(text);
    ASSERT_EQ(captions.size(), 4u);
    const double ys[] = {178, 204, 230, 256};
    const Ref<game::TextSprite> values[] = {panel->expValue, panel->levelValue, panel->goldValue, panel->shopValue};
    // Captions come in child order and are paired with the values by index, so this also fixes the
    // order of the rows: experience, level, gold, shops, 26 pixels apart.
    for (int i = 0; i < 4; ++i) {
        // The captions are right-aligned: the left edge plus the text's own width plus 5 must meet
        // 615, whatever the width.
        EXPECT_EQ(captions[i]->get_x() + captions[i]->textWidth + 5, 615) << captions[i]->get_text().str();
        EXPECT_EQ(captions[i]->get_y(), ys[i]);
        EXPECT_EQ(values[i]->get_x(), 620);
        EXPECT_EQ(values[i]->get_y(), ys[i]);
    }
    // The gems' top row is centred under "Stat Gems" (x 205): attack, defence, magic at 105, 205, 305.
    auto holder = panel->attackGemCounter->get_parent();
    // Counters are placed relative to their holder, so the two x values are added to get the
    // position in the panel.
    EXPECT_EQ(holder->get_x() + panel->defenseGemCounter->get_x(), 205);
    EXPECT_EQ(holder->get_y(), 168);
    EXPECT_EQ(panel->mpGemCounter->get_y(), 56);
}

TEST_F(LootWindowsTest, TheLootTabOnANarrowGameAreaShrinksToItAndKeepsItsTextsOnTheTabArea) {
    // The size is set before the root is made, since the tab is built along with it and takes the
    // narrow width.
    setGameSize(800, 540);
    makeRoot();
    auto tab = ui->currentLootWindow();
    ASSERT_TRUE(tab);
    EXPECT_EQ(tab->winWidth, 800);
    EXPECT_EQ(tab->winHeight, 540);
    for (int i = 0; i < tab->get_numChildren(); ++i)
        if (auto text = tab->getChildAt(i).cast<game::TextSprite>()) {
            EXPECT_EQ(text->get_x(), 340) << text->get_text().str();
        }
    EXPECT_EQ(textsOf(tab), (std::vector<std::string>{"LOOT THIS RUN",
                                                      "- displaying all items kept when using the escape wings -"}));

    // The gem is added after the UI was built and no test line refreshes the panel, so the "1"
    // checked below shows that opening the tab does so.
    GameData::hpGemsThisRun = 1;
    openMenu();
    clickLootTab();
    EXPECT_TRUE(ui->currentLootOpen);
    EXPECT_EQ(tab->get_parent(), ui->UIWinHolder.get());
    EXPECT_EQ(ui->lootDetails()->get_parent(), tab.get());
    EXPECT_EQ(ui->lootDetails()->get_x(), 10);
    EXPECT_EQ(ui->lootDetails()->get_y(), 70);
    // The inventory stays over the tab's right and bottom edges.
    EXPECT_GT(ui->UIWinHolder->getChildIndex(ui->inventory()), ui->UIWinHolder->getChildIndex(tab));
    EXPECT_EQ(ui->lootDetails()->hpGemCounter->counter->get_text().str(), "1");

    // The paused update drives the panel while the tab is open.
    const int frame = ui->lootDetails()->hpGemCounter->gem->frame;
    // The tab's animation runs through updatePausedStuff(), so the UI root and not the panel is
    // updated here.
    for (int i = 0; i < 12; ++i) {
        ++G::frameCount;
        ui->updatePausedStuff();
    }
    EXPECT_NE(ui->lootDetails()->hpGemCounter->gem->frame, frame);

    ui->closeCurrentWindow();
    EXPECT_FALSE(ui->currentLootOpen);
    // Closing must take the tab off the display list and not just clear the open flag.
    EXPECT_FALSE(tab->get_parent());
}

TEST_F(LootWindowsTest, ABeatenDemonSoundsOnceAndTheNextEscapeSoundsAsUsual) {
    makeRoot();
    // The flag is good for one summary: opening reads it for the choice of sound and clears it, so
    // the second opening falls back to the usual one.
    state->escapeAfterKillingDemon = true;
    ui->openEscapeLoot();
    EXPECT_FALSE(state->escapeAfterKillingDemon);
    ui->closeEscapeLoot();
    ui->openEscapeLoot();
    ui->closeEscapeLoot();
    // The whole log is compared, so an extra sound, for instance from closing, would fail too.
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"assets/audio/oggs/beatTheGame.ogg",
                                                        "assets/audio/oggs/escapeSuccess.ogg"}));
}

TEST_F(LootWindowsTest, TheEscapeSummaryPausesOverTheHUDAndItsCloseHandsControlBack) {
    // A game area larger than the 960 x 540 window makes its centring visible: the top left must
    // be at (160, 90).
    setGameSize(1280, 720);
    makeRoot();
    GameData::inCave = false;  // the run has just left the dungeon
    GameData::expThisRun = 55;
    // The wings' flight holds both until the summary closes.
    state->disableMovement.hold(game::Lock::Holder::Wings);
    G::disableMenu.hold(game::Lock::Holder::Wings);
    // The buttons are switched off as well, so that the check on itemsButton after the close has
    // something to undo.
    ui->disableButtons();
    ui->openEscapeLoot();

    auto window = ui->escapeLootWindow;
    ASSERT_TRUE(window);
    EXPECT_TRUE(ui->escapeLootOpen);
    EXPECT_TRUE(G::pauseGame);
    EXPECT_EQ(window->winWidth, 960);
    EXPECT_EQ(window->winHeight, 540);
    EXPECT_EQ(window->get_x(), 640 - 480);
    EXPECT_EQ(window->get_y(), 360 - 270);
    EXPECT_EQ(window->get_parent(), ui->overLayer.get());
    EXPECT_EQ(ui->lootDetails()->get_parent(), window.get());
    EXPECT_EQ(ui->lootDetails()->get_x(), 70);
    EXPECT_EQ(ui->lootDetails()->get_y(), 125);
    // inCave is already false, so a figure here, and not a dash, shows that the summary forces the
    // panel's refresh.
    EXPECT_EQ(ui->lootDetails()->expValue->get_text().str(), "55");
    EXPECT_FALSE(ui->mainLayer->get_visible());
    EXPECT_EQ(textsOf(window), (std::vector<std::string>{"RUN SUCCESSFUL!", "SUMMARY OF LOOT FROM THIS RUN"}));
    // The limits lie just under the final opacities, 0.5 for the black and 1 for the window.
    EXPECT_TRUE(runTweensUntil([&] { return ui->overBlack->get_alpha() > 0.49 && window->get_alpha() > 0.99; }));
    // The black must lie directly beneath the window, with nothing between them, or it would dim
    // the summary itself or leave something bright over the map.
    EXPECT_EQ(ui->overLayer->getChildIndex(ui->overBlack) + 1, ui->overLayer->getChildIndex(window));

    // The headline keeps appearing while the map is paused.
    auto title = window->title;
    // Still 0 after the fades, so these alone don't reveal the headline. Four paused updates then
    // bring it to 8, two characters each.
    EXPECT_EQ(title->nextCharIndexToShow, 0);
    for (int i = 0; i < 4; ++i) ui->updatePausedStuff();
    EXPECT_EQ(title->nextCharIndexToShow, 8);

    // The button's position is relative to the window, whose middle is at x 480; clickOnStage() is
    // given the button itself, so the window's offset needs no adding here.
    auto close = buttonOf(window);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->get_x(), 480 - 40);
    EXPECT_EQ(close->get_y(), 425);
    clickOnStage(ui, close);
    // Everything up to the fades is checked without running a tween: the close must release the
    // pause, both holds of the flight and the buttons within the click itself.
    EXPECT_FALSE(ui->escapeLootOpen);
    EXPECT_FALSE(G::pauseGame);
    EXPECT_FALSE(G::disableMenu);
    EXPECT_FALSE(state->disableMovement);
    EXPECT_FALSE(ui->itemsButton->disabled);
    // The UI drops its reference at once while the local one keeps the old window alive, so its
    // emptied child list can be checked and its fade-out followed.
    EXPECT_FALSE(ui->escapeLootWindow);
    EXPECT_FALSE(ui->lootDetails()->get_parent());
    EXPECT_EQ(window->get_numChildren(), 0);
    EXPECT_TRUE(ui->mainLayer->get_visible());
    EXPECT_LT(ui->mainLayer->get_alpha(), 0.1) << "the map's fade in began with the click's frame";
    EXPECT_TRUE(runTweensUntil([&] { return !window->get_parent() && !ui->overBlack->get_parent(); }));
    EXPECT_TRUE(runTweensUntil([&] { return ui->mainLayer->get_alpha() == 1; }));

    // A second close repeats its steps harmlessly; the next summary is a new window, headline afresh.
    ui->closeEscapeLoot();
    ui->openEscapeLoot();
    ASSERT_TRUE(ui->escapeLootWindow);
    // The old window is still held by the local reference, so its address can't be reused and
    // different pointers do mean a new window.
    EXPECT_NE(ui->escapeLootWindow, window);
    EXPECT_EQ(ui->escapeLootWindow->title->nextCharIndexToShow, 0);
    ui->closeEscapeLoot();
}

TEST_F(LootWindowsTest, ARebuiltUIClosesTheLootWindowsAndMakesNewOnes) {
    makeRoot();
    // The loot tab open in the menu.
    auto tab = ui->currentLootWindow();
    // Both old objects are held across the rebuild, which keeps the pointer comparisons below
    // meaningful.
    auto panel = ui->lootDetails();
    openMenu();
    clickLootTab();
    ASSERT_EQ(panel->get_parent(), tab.get());
    ui->reCreateUI();
    EXPECT_FALSE(ui->menuOpen);
    EXPECT_FALSE(ui->currentLootOpen);
    // The old tab must leave the display list, or it would remain drawn beside its replacement.
    EXPECT_FALSE(tab->get_parent());
    ASSERT_TRUE(ui->currentLootWindow() && ui->lootDetails());
    EXPECT_NE(ui->currentLootWindow(), tab);
    EXPECT_NE(ui->lootDetails(), panel);

    // The escape summary open: it is made again at the new size, the game still paused under it
    // and the flight's holds kept until its Close.
    panel = ui->lootDetails();
    // The summary is opened at one size and rebuilt at another. At 960 x 540 the window fills the
    // game area, so its x goes from 160 to 0.
    setGameSize(1280, 720);
    // This stands in for the hold of the wings' flight. The rebuild must not release it, and the
    // final close must.
    G::disableMenu.hold(game::Lock::Holder::Wings);
    ui->openEscapeLoot();
    auto summary = ui->escapeLootWindow;
    setGameSize(960, 540);
    ui->reCreateUI();
    EXPECT_TRUE(ui->escapeLootOpen);
    ASSERT_TRUE(ui->escapeLootWindow);
    EXPECT_NE(ui->escapeLootWindow, summary);
    EXPECT_EQ(ui->escapeLootWindow->winWidth, 960);
    EXPECT_EQ(ui->escapeLootWindow->get_x(), 0);
    EXPECT_TRUE(G::pauseGame);
    EXPECT_TRUE(G::disableMenu.heldBy(game::Lock::Holder::Wings));
    EXPECT_NE(ui->lootDetails(), panel);
    // There is one panel for two hosts. After the rebuild it belongs to the summary, and at the
    // end of the test it has moved to the menu's tab.
    EXPECT_EQ(ui->lootDetails()->get_parent(), ui->escapeLootWindow.get());
    ui->closeEscapeLoot();
    EXPECT_FALSE(G::pauseGame);
    EXPECT_FALSE(G::disableMenu);
    // The map fades back in; then the menu and its loot tab.
    EXPECT_TRUE(runTweensUntil([&] { return ui->mainLayer->get_alpha() == 1; }));
    // The menu is opened only after the fade, which also shows that no hold or pause from the
    // summary is left to block it.
    openMenu();
    clickLootTab();
    EXPECT_EQ(ui->lootDetails()->get_parent(), ui->currentLootWindow().get());
}

TEST_F(LootWindowsTest, TheEscapeSummaryIsDrawn) {
    const auto ids = artifactIds(2);
    // A repeated artifact and gold 60 against a start of 100 put a stacked icon and a loss of 40
    // into the picture.
    GameData::artifactsThisRun = {ids.at(0), ids.at(1), ids.at(0)};
    GameData::hpGemsThisRun = 3;
    GameData::attGemsThisRun = 2;
    GameData::expThisRun = 1234;
    GameData::gold = 60;
    GameData::level = 3;
    GameData::shopsFoundThisRun = 2;
    auto picture = testing_game::StagePicture::of("escape-loot.png", [&] {
        onStage({[&] {
                     makeRoot();
                     // The root must be on the stage to be drawn; the other tests here leave that
                     // step out of their own code.
                     framework::Lib::get_stage()->addChild(ui);
                     ui->openEscapeLoot();
                     // The fades are set to their end values by hand, so the picture doesn't
                     // depend on how far the tweens have run.
                     ui->overBlack->set_alpha(0.5);
                     ui->escapeLootWindow->set_alpha(1);
                     // At two characters an update, ten updates cover 20 and so reveal all 15 of
                     // "RUN SUCCESSFUL!".
                     for (int i = 0; i < 10; ++i) ui->updatePausedStuff();
                 },
                 [] {}, [] {}});
    });
    // Without a loaded picture the pixel counts would mean nothing, so the test stops here and
    // names the path.
    ASSERT_TRUE(picture.loaded()) << picture.path;
    // At 960 x 540 the summary starts at (0, 0), so window positions serve directly as picture
    // positions: Close, at (440, 425), is looked for from exactly there. The counts are lower
    // limits, so the check asks whether something is drawn in each area and not for its exact
    // shape.
    auto bright = [&](int x0, int y0, int x1, int y1) { return picture.brighter(x0, y0, x1, y1, 400); };
    EXPECT_GT(bright(380, 55, 580, 85), 100) << "headline";
    EXPECT_GT(bright(70, 150, 890, 255), 200) << "artifacts";
    EXPECT_GT(bright(650, 300, 890, 400), 100) << "figures";
    EXPECT_GT(bright(440, 425, 520, 465), 20) << "Close";
}

// The UI root's side windows over the real back end: the choose-tile prompt, the diary page,
// the active-effects list and the resize notice that a change of the window size brings up.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "game/battle/Hero.h"
#include "game/data/DataUI.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/map/MapState.h"
#include "game/kit/UIColor.h"
#include "game/core/G.h"
#include "game/core/GameShell.h"
#include "game/shell/GameShellHook.h"
#include "game/ui/ActiveEffectsWindow.h"
#include "game/ui/DiaryEntry.h"
#include "game/root/UI.h"
#include "game/ui/UIActiveEffectsHUD.h"
#include "game/ui/UIMoreStatsWindow.h"
#include "tests/game/kit/KitFixture.h"
#include "tests/support/StbImage.h"

using game::ActiveEffect;
using game::ActiveEffectsWindow;
using game::DiaryEntry;
using game::Enchantment;
using game::G;
using game::GameData;
using game::UI;
using game::UIActiveEffectsHUD;
using game::UIMoreStatsWindow;
using runtime::make;
using runtime::Ref;

namespace {

// Counts the calls without running the base class's own ending, so after a Cancel the prompt stays
// up until the test closes it itself.
class ChoosingState : public game::MapState {
public:
    int tileModeEnds = 0;
    void endChooseTileMode() override { ++tileModeEnds; }
};

// Fixture for the side windows. It fixes the game area, the hero's figures and the map state, but
// leaves the UI root to makeRoot, because tests that need just a page or a stats window build that
// alone.
class SideWindowsTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        // The expected positions below come from this size: the centre is 480, 270, so a window
        // 300 wide starts at (960 - 300) / 2 = 330.
        gameArea(960, 540);
        // The locks are static and outlive a test, so a holder left behind would pause this one or
        // keep its menu shut.
        G::pauseGame.clear();
        G::disableMenu.clear();
        GameData::currentFloor = 0;
        GameData::uiColor = game::UIColor::DARK_PURPLE_GRAY;
        GameData::hp = GameData::maxHP = 100;
        GameData::mp = GameData::maxMP = 10;
        GameData::activeEffects.clear();
        // Comes before a test makes a page or reads DiaryEntry::ENTRIES.
        DiaryEntry::initialize();
        state = make<ChoosingState>();
        state->hero = make<game::Hero>();
        state->mapCanvas = make<game::BitmapSprite>();
        G::mapState = state;
        // The screen is rebuilt (a size change taken) by the game's own shell.
        shellBefore = game::GameShell::current();
        // The shell is shared by the whole process. The one installed before is kept in
        // shellBefore and put back by TearDown.
        game::GameShell::install(std::make_shared<game::GameShellHook>());
    }

    // Call this before anything that goes through `ui`. The root is also set as Game::ui, so that
    // game code and the test work on the same object.
    void makeRoot() {
        ui = make<UI>();
        game::Game::ui = ui;
    }

    void TearDown() override {
        ui = nullptr;
        state = nullptr;
        G::mapState = nullptr;
        G::pauseGame.clear();
        G::disableMenu.clear();
        // The list must be emptied before the sums are taken again. In the other order the static
        // sums, such as UIActiveEffectsHUD::attack, would still count this test's effects in the
        // next one.
        GameData::activeEffects.clear();
        UIActiveEffectsHUD::recomputeSums();
        game::DataUI::install(nullptr);
        game::GameShell::install(shellBefore);
        KitFixture::TearDown();
    }

    // A player's click on the middle of `target`, with the UI root on a real stage.
    void click(const Ref<framework::DisplayObject>& target) { clickOnStage(ui, target); }
    // A player's click on a dark cover at the screen's top-left corner, clear of the window over it.
    void clickCover(const Ref<framework::DisplayObject>& cover) { clickOnStageAt(ui, cover, 10, 10); }
    // True just for a direct child of the over layer. A null object gives false, so a window that
    // was not made fails the expectation instead of crashing.
    bool onOverLayer(const Ref<framework::DisplayObject>& o) { return o && o->get_parent() == ui->overLayer.get(); }
    // The effects list opened as a player opens it: a click on the effects row of the dungeon's HUD.
    void openActiveEffects() {
        // The effects row sits on the cave layer. makeRoot does not enter a dungeon, so both the
        // flag and the layer's visibility are set by hand.
        GameData::inCave = true;
        ui->caveLayer->set_visible(true);
        click(ui->activeEffectsHUD);
        // A failing ASSERT leaves this helper but not the test that called it, which goes on with
        // its next line.
        ASSERT_TRUE(ui->activeEffectsOpen) << "a click on the effects row opens the list";
    }
    // More stats opened by its button on the menu's equipment tab (the items button first).
    void openMoreStats() {
        // A window closed earlier may still be fading out, so its fade is waited for before the
        // items button is clicked.
        ASSERT_TRUE(runTweensUntil([&] { return !ui->tweeningOutWindow(); }));
        // With the menu open already the items button is not clicked again, and the helper goes
        // straight to the equipment tab.
        if (!ui->menuOpen) click(ui->itemsButton);
        ASSERT_TRUE(ui->menuOpen) << "the items button opens the menu";
        click(ui->equipment()->moreStatsButton);
        ASSERT_TRUE(ui->moreStatsOpen) << "the equipment tab's button opens more stats";
    }

    // The children of a window of one type, in order.
    template <class T>
    static std::vector<Ref<T>> childrenOf(const Ref<framework::DisplayObjectContainer>& parent) {
        // Looks at direct children alone, where a failed cast gives null and is skipped. A label
        // nested inside a button is therefore not counted among a window's texts, and the order
        // found is the child order the tests index by.
        std::vector<Ref<T>> found;
        for (int i = 0; i < parent->get_numChildren(); ++i)
            if (auto child = parent->getChildAt(i).cast<T>()) found.push_back(child);
        return found;
    }

    // Makes a new Enchantment on each call, so a test may set isPercent on one effect without
    // changing another.
    static Ref<ActiveEffect> effect(const runtime::String& code, int value, int duration) {
        return make<ActiveEffect>(make<Enchantment>(code, value), duration);
    }

    Ref<ChoosingState> state;
    Ref<UI> ui;
    std::shared_ptr<game::GameShell> shellBefore;
};

}  // namespace

TEST_F(SideWindowsTest, TheChooseTilePromptFadesInAndOutAndItsCancelEndsTheMode) {
    makeRoot();
    // The prompt's text exists as soon as the root does. Showing it puts it on the over layer, and
    // that is what tells open from closed here.
    EXPECT_EQ(ui->chooseTileText->get_text().str(), "Choose a tile!");
    EXPECT_FALSE(onOverLayer(ui->chooseTileText));

    // Placed as it opens.
    ui->showChooseTileStuff();
    // Measured from the middle and the bottom of the area: the text starts at 410, 448 and the
    // cancel button at 505.
    EXPECT_EQ(ui->chooseTileText->get_x(), 480 - 70);
    EXPECT_EQ(ui->chooseTileText->get_y(), 540 - 92);
    EXPECT_EQ(ui->chooseTileCancel->get_x(), 480 + 25);
    EXPECT_TRUE(onOverLayer(ui->chooseTileText));
    EXPECT_TRUE(onOverLayer(ui->chooseTileCancel));
    // No dark cover and no pause: the map stays playable for the choice.
    EXPECT_FALSE(onOverLayer(ui->overBlack));
    EXPECT_FALSE(G::pauseGame);
    EXPECT_TRUE(runTweensUntil([&] { return ui->chooseTileText->get_alpha() > 0.99; }));
    EXPECT_GT(ui->chooseTileCancel->get_alpha(), 0.99);

    click(ui->chooseTileCancel);
    EXPECT_EQ(state->tileModeEnds, 1);

    ui->closeChooseTileStuff();
    // Closing fades the pair out first, so they leave the layer some frames after the call and the
    // test has to step the tweens.
    EXPECT_TRUE(runTweensUntil([&] { return !ui->chooseTileText->get_parent() && !ui->chooseTileCancel->get_parent(); }));
}

TEST_F(SideWindowsTest, TheDiaryShowsOnePagePerFiveFloors) {
    struct Case {
        int floor;
        const char* date;
    };
    // The floor divided by five gives the page: 4 is still page 0, 5 is page 1, 49 is page 9, 64
    // is page 12 and 99 is page 19. Floor 100 would give page 20, one past the end, and so shows
    // page 19 again.
    for (const Case& c : {Case{0, "DAY 1"}, Case{4, "DAY 1"}, Case{5, "DAY 3"}, Case{49, "YEAR 2, DAY ???"},
                          Case{64, "YEAR 7"}, Case{99, "YEAR 24. DAY 25"},
                          // Past the last page the last one stays.
                          Case{100, "YEAR 24. DAY 25"}, Case{250, "YEAR 24. DAY 25"}}) {
        GameData::currentFloor = c.floor;
        auto page = make<DiaryEntry>();
        auto texts = childrenOf<game::TextSprite>(page);
        // The date comes first and the body second. Later checks reach them by these indexes, so a
        // further text on the page would have to come after them.
        ASSERT_EQ(texts.size(), 2u) << c.floor;
        EXPECT_EQ(texts[0]->get_text().str(), c.date) << c.floor;
        // The expected body is looked up through pageFor itself, so this shows that the page uses
        // that lookup. The literal dates above are what pin down which page a floor gets.
        EXPECT_EQ(texts[1]->get_text().str(), DiaryEntry::ENTRIES[DiaryEntry::pageFor(c.floor)].str()) << c.floor;
    }
}

TEST_F(SideWindowsTest, EveryDiaryPageHasItsLengthAndOpening) {
    struct Page {
        int length;
        const char* opening;
    };
    // Row i belongs to ENTRIES[i]. The loop runs to PAGE_COUNT and not to the end of this table,
    // so a page added to the diary needs its row here too, in the same position.
    const Page pages[] = {{268, "THE FOOLS"},
                          {242, "After exploring"},
                          {254, "Just as I expected!"},
                          {350, "Was attacked"},
                          {334, "Over a month"},
                          {304, "This gold and silver"},
                          {377, "Everything is finally"},
                          {341, "It's been a while"},
                          {373, "Finally I feel"},
                          {379, "I've lost track"},
                          {370, "Checkpoints!"},
                          {242, "I've conjured"},
                          {412, "An entire town"},
                          {184, "Found my old diary."},
                          {262, "Things slowed"},
                          {252, "I don't know"},
                          {118, "980!"},
                          {236, "996..."},
                          {20, "998."},
                          {183, "999 today."}};
    for (int i = 0; i < DiaryEntry::PAGE_COUNT; ++i) {
        const std::string text = DiaryEntry::ENTRIES[i].str();
        // The length in bytes notices a lost or added character without the whole text being
        // repeated here.
        EXPECT_EQ(static_cast<int>(text.size()), pages[i].length) << i;
        // A reverse search from position 0 can match nowhere but at the start, so this asks
        // whether the text begins with the opening.
        EXPECT_EQ(text.rfind(pages[i].opening, 0), 0u) << i;
        // Line breaks come from the text field's wrapping to the page's width, so the stored text
        // must hold none.
        EXPECT_EQ(text.find('\n'), std::string::npos) << i;
    }
}

TEST_F(SideWindowsTest, TheDiaryWindowGrowsWithItsPageAndKeepsCloseNearTheBottom) {
    // Builds the page for a floor, checks the relations that hold for a text of whatever height,
    // and hands the page back so that two of them can be compared.
    auto layout = [&](int floor) {
        GameData::currentFloor = floor;
        auto page = make<DiaryEntry>();
        auto texts = childrenOf<game::TextSprite>(page);
        auto buttons = childrenOf<game::BasicButton>(page);
        EXPECT_EQ(page->winWidth, 300);
        // The 110 is the 50 above the body plus 60 below it. The button stands 45 above the bottom
        // edge, which leaves 15 between the body's end and the button.
        EXPECT_EQ(page->winHeight, texts.at(1)->textHeight + 110);
        EXPECT_EQ(page->get_x(), 330);
        // Centred and cut to a whole pixel: a page 131 high would give 204.5 and stand at 204.
        EXPECT_EQ(page->get_y(), static_cast<int>((540 - page->winHeight) * 0.5));
        EXPECT_EQ(texts.at(0)->get_x(), 20);
        EXPECT_EQ(texts.at(0)->get_y(), 20);
        EXPECT_EQ(texts.at(1)->get_x(), 20);
        EXPECT_EQ(texts.at(1)->get_y(), 50);
        EXPECT_TRUE(texts.at(1)->wrap);
        // The page's 300 less a margin of 20 on both sides.
        EXPECT_LE(texts.at(1)->textWidth, 260);
        EXPECT_EQ(buttons.at(0)->get_x(), 100);
        EXPECT_EQ(buttons.at(0)->get_y(), page->winHeight - 45);
        return page;
    };
    // Floor 90 gives page 18, the shortest in the table above with 20 characters. Floor 60 gives
    // page 12, the longest with 412.
    auto shortest = layout(90);
    auto longest = layout(60);
    // One line against many.
    EXPECT_LT(shortest->winHeight, 110 + 30);
    EXPECT_GT(longest->winHeight, shortest->winHeight + 100);
}

TEST_F(SideWindowsTest, TheDiaryPausesTheGameUntilItsCloseIsClicked) {
    makeRoot();
    GameData::currentFloor = 12;
    state->activateDiary();
    EXPECT_TRUE(ui->diaryOpen);
    EXPECT_TRUE(G::pauseGame);
    // Held by the test so that the page can still be watched while it fades, after the root is
    // done with it. It also keeps the page alive for the comparison with the next one, which then
    // cannot reuse its address.
    auto first = ui->diaryEntry;
    ASSERT_TRUE(first);
    EXPECT_TRUE(onOverLayer(first));
    EXPECT_TRUE(onOverLayer(ui->overBlack));
    // A lower child index is drawn first, so the dark cover lies under the page and does not dim
    // it.
    EXPECT_LT(ui->overLayer->getChildIndex(ui->overBlack), ui->overLayer->getChildIndex(first));
    // The cover stops at half black, so 0.49 means its fade has as good as ended.
    EXPECT_TRUE(runTweensUntil([&] { return first->get_alpha() > 0.99 && ui->overBlack->get_alpha() > 0.49; }));

    click(childrenOf<game::BasicButton>(first).at(0));
    // The flag and the pause go with the click itself. The page and the cover follow once their
    // fade is over, which is why they are waited for below.
    EXPECT_FALSE(ui->diaryOpen);
    EXPECT_FALSE(G::pauseGame);
    EXPECT_TRUE(runTweensUntil([&] { return !first->get_parent() && !ui->overBlack->get_parent(); }));

    // Every opening makes a fresh page.
    ui->showDiaryEntry();
    EXPECT_NE(ui->diaryEntry, first);
    EXPECT_TRUE(onOverLayer(ui->diaryEntry));
    ui->closeDiaryEntry();
}

TEST_F(SideWindowsTest, TheActiveEffectsWindowSizesItselfToTheList) {
    makeRoot();
    // The root keeps one effects window and fills it again on opening, so this reference stays
    // good through both openings below.
    auto window = ui->activeEffectsWindow().cast<ActiveEffectsWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(ui->activeEffectsHUD->get_x(), ui->hpmpHud->get_x() + 154);
    EXPECT_EQ(ui->activeEffectsHUD->get_parent(), ui->caveLayer.get());

    ui->openActiveEffects();  // empty: the row shows nothing to click
    // Placed as it opens.
    EXPECT_EQ(window->get_x(), 360);
    // An empty list leaves the bare frame of 90, and a row adds 34. Three effects therefore give
    // 90 + 3 * 34 = 192 further down. The button keeps 42 above the bottom edge (48, then 150),
    // and the window stays centred on 270.
    EXPECT_EQ(window->winBack->winHeight, 90);
    EXPECT_EQ(window->winBack->winWidth, 240);
    EXPECT_EQ(window->closeButton->get_y(), 48);
    EXPECT_EQ(window->get_y(), 270 - 45);
    EXPECT_EQ(window->iconHolder->get_numChildren(), 0);
    ui->closeActiveEffects();

    auto hud = ui->activeEffectsHUD.cast<UIActiveEffectsHUD>();
    auto attack = effect(Enchantment::ATTACK, 3, 4);
    auto gold = effect(Enchantment::GOLD, 10, 2);
    // Set before the effect is added, so that its value is written as "+10%" and not "+10".
    gold->enchantment->isPercent = true;
    hud->addNewEffect(attack);
    hud->addNewEffect(gold);
    // The three effects have different codes on purpose: two of the same code would merge into one
    // row.
    hud->addNewEffect(effect(Enchantment::DEFENSE, 5, 1));
    ASSERT_TRUE(runTweensUntil([&] { return !ui->tweeningOutWindow(); }));
    openActiveEffects();
    EXPECT_EQ(window->winBack->winHeight, 192);
    EXPECT_EQ(window->closeButton->get_y(), 150);
    EXPECT_EQ(window->get_y(), 270 - 96);
    // The frame lies under the holders.
    EXPECT_LT(window->winBackLayer->getChildIndex(window->winBack), window->winBackLayer->getChildIndex(window->iconHolder));
    ASSERT_EQ(window->iconHolder->get_numChildren(), 3);
    for (int i = 0; i < 3; ++i) {
        auto icon = window->iconHolder->getChildAt(i);
        // The window borrows the HUD's own icons and makes no copies. A display object has one
        // parent at a time, so the row is empty while the list is open.
        EXPECT_EQ(icon, hud->iconOf(GameData::activeEffects[i])) << i;
        EXPECT_EQ(icon->get_x(), 20);
        EXPECT_EQ(icon->get_y(), 34 * i);
    }
    EXPECT_EQ(hud->get_numChildren(), 0);
    auto labels = childrenOf<game::TextSprite>(window->labelHolder);
    // Two texts for an effect, its name and then its value: effect i has labels 2i and 2i + 1.
    // Label 3 is therefore the gold effect's value, one row of 34 down.
    ASSERT_EQ(labels.size(), 6u);
    EXPECT_EQ(labels[0]->get_text().str(), attack->enchantment->label.str());
    EXPECT_EQ(labels[0]->get_x(), 65);
    // The name is centred on the icon by its measured height, while the value has a fixed offset
    // of 3 within its row.
    EXPECT_EQ(labels[0]->get_y(), 12 - labels[0]->textHeight * 0.5);
    EXPECT_EQ(labels[1]->get_text().str(), "+3");
    EXPECT_EQ(labels[1]->get_x(), 185);
    EXPECT_EQ(labels[1]->get_y(), 3);
    EXPECT_EQ(labels[3]->get_text().str(), "+10%");
    EXPECT_EQ(labels[3]->get_y(), 34 + 3);
}

TEST_F(SideWindowsTest, ClosingTheActiveEffectsHandsTheIconsBackToTheHUD) {
    makeRoot();
    auto hud = ui->activeEffectsHUD.cast<UIActiveEffectsHUD>();
    hud->addNewEffect(effect(Enchantment::ATTACK, 3, 4));
    hud->addNewEffect(effect(Enchantment::MAGIC, 2, 5));
    auto window = ui->activeEffectsWindow().cast<ActiveEffectsWindow>();
    // A click on an icon of the HUD row opens the list.
    auto clickRow = [&] { click(hud->getChildAt(0)); };
    // The second round shows that icons handed back can be borrowed again and that the labels were
    // cleared in between: they are still 4, not 8.
    for (int round = 0; round < 2; ++round) {
        clickRow();
        EXPECT_TRUE(ui->activeEffectsOpen) << round;
        // It pauses the map as every darkened window does, and its close gives the map back.
        EXPECT_TRUE(G::pauseGame);
        EXPECT_TRUE(onOverLayer(window));
        EXPECT_TRUE(onOverLayer(ui->overBlack));
        EXPECT_TRUE(ui->overBlack->get_visible());
        // Checked without stepping a tween: this window's cover is at its full half black at once,
        // unlike the diary's, and both leave at once too.
        EXPECT_EQ(ui->overBlack->get_alpha(), 0.5);
        EXPECT_EQ(window->iconHolder->get_numChildren(), 2) << round;
        EXPECT_EQ(childrenOf<game::TextSprite>(window->labelHolder).size(), 4u) << round;
        // The first round closes by the dark cover, the second by the window's button.
        if (round == 0) clickCover(ui->overBlack);
        else click(window->closeButton);
        EXPECT_FALSE(ui->activeEffectsOpen) << round;
        EXPECT_FALSE(G::pauseGame);
        EXPECT_FALSE(window->get_parent());
        EXPECT_FALSE(ui->overBlack->get_parent());
        EXPECT_EQ(hud->get_numChildren(), 2) << round;
        EXPECT_EQ(window->iconHolder->get_numChildren(), 0) << round;
    }
    // Not over a fall, a flight or a scene: they hold the menu lock and need the cover.
    G::disableMenu.hold(game::Lock::Holder::Death);
    // With the lock held the click must be refused, so the icons stay in the row and can be
    // clicked again below.
    clickRow();
    EXPECT_FALSE(ui->activeEffectsOpen);
    G::disableMenu.release(game::Lock::Holder::Death);
    // Nor over another window that pauses the map; that window's pause stays its own.
    G::pauseGame.hold(game::Lock::Holder::MapWindow);
    clickRow();
    EXPECT_FALSE(ui->activeEffectsOpen);
    // Asks for the holder and not just for a pause: a refused opening must not have added a hold
    // of its own, nor released the map window's.
    EXPECT_TRUE(G::pauseGame.heldOnlyBy(game::Lock::Holder::MapWindow));
    G::pauseGame.clear();
    // The cover's listener went with the window: a later click on the cover closes nothing.
    ui->overLayer->addChild(ui->overBlack);
    clickCover(ui->overBlack);
    EXPECT_TRUE(onOverLayer(ui->overBlack));
}

TEST_F(SideWindowsTest, ADrunkPotionsEffectKeepsTheItemsOwnValue) {
    makeRoot();
    auto strong = make<Enchantment>(Enchantment::ATTACK, 10);
    auto weak = make<Enchantment>(Enchantment::ATTACK, 4);
    game::DataUI::get().addNewEffect(strong, 3);
    game::DataUI::get().addNewEffect(weak, 5);
    ASSERT_EQ(GameData::activeEffects.size(), 1u);
    // The values are averaged by duration: (10 * 3 + 4 * 5) / 8 = 6.25, kept as 6, where a plain
    // average would give 7. The durations add up, 3 + 5 = 8.
    EXPECT_EQ(GameData::activeEffects[0]->enchantment->value, 6);
    EXPECT_EQ(GameData::activeEffects[0]->duration, 8);
    EXPECT_EQ(UIActiveEffectsHUD::attack, 6);
    // The merge rewrote the effect's copy, not the enchantment of the potions still carried.
    EXPECT_EQ(strong->value, 10);
    EXPECT_EQ(weak->value, 4);
}

TEST_F(SideWindowsTest, AWindowSizeChangeOpensTheResizeNoticeOnce) {
    // Shared by the steps. A new size is looked for in the step after the request, and some video
    // drivers do not give it. Then the remaining steps return at once and the test is skipped at
    // its end.
    bool resized = false;
    int stageWidth = 0, stageHeight = 0;
    onStage({[&] {
                 game::Game::gameStage = make<game::BitmapSprite>();
                 makeRoot();
                 framework::Lib::get_stage()->addChild(ui);
                 // Chooses the notice. With this flag set the new size would be taken without
                 // asking, as the next test shows.
                 state->instantResize = false;
                 // The size has not changed yet, so this check must open nothing.
                 state->checkForScreenResize();
                 EXPECT_FALSE(ui->resizeScreenOpen);
                 framework::Lib::get_stage()->resize(1100, 700);
             },
             [&] {
                 auto stage = framework::Lib::get_stage();
                 resized = stage->get_stageWidth() == 1100;
                 if (!resized) return;
                 state->checkForScreenResize();
                 EXPECT_TRUE(ui->resizeScreenOpen);
                 EXPECT_TRUE(onOverLayer(ui->resizeScreen));
                 // The notice holds the map and the menu by being open.
                 EXPECT_TRUE(ui->modalWindowOpen());
                 // The check may run again while the notice is up. At an unchanged size it must
                 // not add a second notice or cover, so the number of children stays the same.
                 const int children = ui->overLayer->get_numChildren();
                 state->checkForScreenResize();
                 EXPECT_EQ(ui->overLayer->get_numChildren(), children);
                 // The cover fills the window.
                 EXPECT_EQ(ui->resizeScreen->back->get_width(), 1100);
                 EXPECT_EQ(ui->resizeScreen->back->get_height(), 700);
                 // Too small a window snaps back to at least 960 x 540.
                 stage->resize(800, 400);
             },
             [&] {
                 if (!resized) return;
                 // This check meets the size that is too small and asks for a larger one. The
                 // answer is read a step later, which is why this step looks at nothing.
                 state->checkForScreenResize();
             },
             [&] {
                 if (!resized) return;
                 auto stage = framework::Lib::get_stage();
                 stageWidth = stage->get_stageWidth();
                 stageHeight = stage->get_stageHeight();
                 // The notice is still open, so the check has to fit its cover to the corrected
                 // size instead of opening another.
                 state->checkForScreenResize();
                 EXPECT_EQ(ui->resizeScreen->back->get_width(), stageWidth);
             },
             // The notice takes presses once its entrance has ended.
             [&] {
                 if (resized) uiLooks();
                 // The wait is bounded: a notice that does not show makes the expectations below
                 // fail and does not hang the test.
                 for (int i = 0; resized && i < ENTRANCE_FRAMES && waitsToBeSeen(ui->resizeScreen); ++i) uiFrame();
             },
             [&] {
                 // A click anywhere takes the new size and lifts the notice.
                 if (resized) pressMiddleOf(ui->resizeScreen);
             },
             [&] {
                 if (!resized) return;
                 EXPECT_FALSE(ui->resizeScreenOpen);
                 EXPECT_FALSE(ui->resizeScreen->get_parent());
                 // The game takes the size read two steps before, after the correction, and not
                 // the 1100 that first opened the notice.
                 EXPECT_EQ(game::Game::screenWidth, stageWidth);
                 EXPECT_FALSE(ui->modalWindowOpen());
                 EXPECT_FALSE(state->disableMovement);
             }});
    // The skip stands outside the steps because it returns from the function it is in. Inside a
    // lambda it would leave just that step.
    if (!resized) GTEST_SKIP() << "the window size does not change under this video driver";
    EXPECT_GE(stageWidth, 960);
    EXPECT_GE(stageHeight, 540);
}

TEST_F(SideWindowsTest, TheFirstSizeChangeOfAFullScreenStartRebuildsAtOnce) {
    bool resized = false;
    onStage({[&] {
                 game::Game::gameStage = make<game::BitmapSprite>();
                 makeRoot();
                 framework::Lib::get_stage()->addChild(ui);
                 state->instantResize = true;
                 framework::Lib::get_stage()->resize(1280, 720);
             },
             [&] {
                 resized = framework::Lib::get_stage()->get_stageWidth() == 1280;
                 if (!resized) return;
                 state->checkForScreenResize();
                 EXPECT_FALSE(ui->resizeScreenOpen);
                 // The flag serves one change. Once used it is cleared, so a later change of size
                 // goes through the notice.
                 EXPECT_FALSE(state->instantResize);
                 EXPECT_EQ(game::Game::screenWidth, 1280);
                 EXPECT_EQ(game::Game::screenHeight, 720);
                 // The rebuild lays out the root that is there and does not replace it, so
                 // references to `ui` stay valid across it.
                 EXPECT_EQ(game::Game::ui, ui);
             }});
    if (!resized) GTEST_SKIP() << "the window size does not change under this video driver";
}

TEST_F(SideWindowsTest, ADiaryPageBesideTheEffectsListIsDrawn) {
    const std::string png = (std::filesystem::temp_directory_path() / "glv-side-windows.png").string();
    // A picture left by an earlier run would otherwise be loaded and could pass for this one's.
    std::remove(png.c_str());
    setenv("MEDIA_NATIVE_SNAPSHOT", png.c_str(), 1);
    onStage({[&] {
                 makeRoot();
                 framework::Lib::get_stage()->addChild(ui);
                 auto hud = ui->activeEffectsHUD.cast<UIActiveEffectsHUD>();
                 auto gold = effect(Enchantment::GOLD, 25, 6);
                 gold->enchantment->isPercent = true;
                 hud->addNewEffect(effect(Enchantment::ATTACK, 3, 4));
                 hud->addNewEffect(gold);
                 ui->openActiveEffects();  // a picture's scene: the row's click is pressed above
                 // Moved aside so that the two windows leave a gap: the list covers x 40 to 280
                 // and the page 560 to 860. The boxes counted below follow from these places.
                 ui->activeEffectsWindow()->set_x(40);
                 // Page 12, the longest, so that there is plenty of text to find.
                 GameData::currentFloor = 61;
                 auto page = make<DiaryEntry>();
                 page->set_x(560);
                 ui->overLayer->addChild(page);
             },
             [] {}, [] {}});
    // Cleared before anything can fail, so that later tests do not write their scenes over this
    // picture.
    unsetenv("MEDIA_NATIVE_SNAPSHOT");
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives four bytes a pixel whatever the file holds, and the offset 4 *
    // (y * w + x) relies on that.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(pixels) << png;
    // Counts the pixels of a box whose red, green and blue add up to more than 300 of 765. The
    // right and bottom edges are not included.
    auto bright = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = pixels + 4 * (y * w + x);
                if (p[0] + p[1] + p[2] > 300) ++count;
            }
        return count;
    };
    // Text is drawn inside both windows; the dimmed strip between them stays dark.
    EXPECT_GT(bright(560, 60, 860, 480), 500);
    EXPECT_GT(bright(40, 200, 280, 340), 100);
    EXPECT_EQ(bright(300, 150, 540, 450), 0);
    stbi_image_free(pixels);
}

TEST_F(SideWindowsTest, MoreStatsWritesEachFigureAsTheRowsSay) {
    GameData::dodgeChance = 4;
    GameData::critChance = 7;
    GameData::dropBonus = 2;
    GameData::killChance = 1;
    GameData::mpRegen = 3;
    GameData::bleed = 5;
    GameData::lifeDrain = -2;
    // The multipliers are percentages where 100 means no bonus, so this one is shown as "0%".
    GameData::expMultiplier = 100;
    auto window = make<UIMoreStatsWindow>();
    EXPECT_EQ(window->winWidth, 370);
    EXPECT_EQ(window->winHeight, 480);
    // The texts are made empty and filled by update(), so a window that has just been built shows
    // no figures.
    EXPECT_EQ(window->dodgeText->get_text().str(), "");
    EXPECT_EQ(window->dodgeText->get_x(), 260);
    // Rows start at 50 and are 30 apart, with the text 7 down in its row. The twelfth row is at 50
    // + 11 * 30 = 380.
    EXPECT_EQ(window->dodgeText->get_y(), 50 + 7);
    EXPECT_EQ(window->potionEfficiencyText->get_y(), 380 + 7);
    auto buttons = childrenOf<game::BasicButton>(window);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->get_x(), 145);
    EXPECT_EQ(buttons[0]->get_y(), 433);

    struct Case {
        int gold, hpRegen, duration;
        double efficiency;
        const char *goldText, *hpRegenText, *durationText, *efficiencyText;
    };
    // Gold is shown less 100, so 115 gives "15%" and 90 gives "-10%". The plural begins at two
    // battles, so 0 reads "0 battle". Efficiency is rounded to a whole percent: 1.256 gives 126
    // and 1.254 gives 125. The double nearest to 1.255 lies just below it, so that one rounds down
    // to 125.
    for (const Case& c : {Case{100, 0, 1, 1.0, "0%", "+0", "1 battle", "100%"},
                          Case{115, 6, 3, 1.256, "15%", "+6", "3 battles", "126%"},
                          Case{90, 1, 0, 1.254, "-10%", "+1", "0 battle", "125%"},
                          Case{100, 0, 2, 1.255, "0%", "+0", "2 battles", "125%"}}) {
        GameData::goldMultiplier = c.gold;
        GameData::hpRegen = c.hpRegen;
        GameData::potionDuration = c.duration;
        GameData::potionEfficiency = c.efficiency;
        window->update();
        EXPECT_EQ(window->goldText->get_text().str(), c.goldText);
        EXPECT_EQ(window->hpRegenText->get_text().str(), c.hpRegenText);
        EXPECT_EQ(window->potionDurationText->get_text().str(), c.durationText);
        EXPECT_EQ(window->potionEfficiencyText->get_text().str(), c.efficiencyText) << c.efficiency;
    }
    EXPECT_EQ(window->dodgeText->get_text().str(), "4%");
    EXPECT_EQ(window->critText->get_text().str(), "7%");
    EXPECT_EQ(window->dropText->get_text().str(), "2%");
    EXPECT_EQ(window->expText->get_text().str(), "0%");
    EXPECT_EQ(window->killText->get_text().str(), "1%");
    EXPECT_EQ(window->mpRegenText->get_text().str(), "+3");
    EXPECT_EQ(window->bleedText->get_text().str(), "5");
    // A drain below zero shows its own minus, and bleed is written without a sign, unlike the
    // regeneration rows with their "+".
    EXPECT_EQ(window->lifedrainText->get_text().str(), "-2");
    // SetUp does not reset these statics, so the test sets them again for the ones that follow.
    GameData::potionDuration = 1;
    GameData::potionEfficiency = 1.0;
    GameData::goldMultiplier = GameData::expMultiplier = 0;
}

TEST_F(SideWindowsTest, MoreStatsOpensOverTheSecondCoverAndIsRebuiltOnEveryOpening) {
    makeRoot();
    // The chance serves as a mark: 3 on the first window and 9 on the second show that a new
    // opening reads the current figures.
    GameData::critChance = 3;
    openMoreStats();
    auto first = ui->moreStatsWindow.cast<UIMoreStatsWindow>();
    ASSERT_TRUE(first);
    EXPECT_TRUE(ui->moreStatsOpen);
    EXPECT_EQ(first->get_x(), 480 - 185);
    EXPECT_EQ(first->get_y(), 30);
    EXPECT_TRUE(onOverLayer(ui->overBlack2));
    EXPECT_TRUE(onOverLayer(first));
    EXPECT_LT(ui->overLayer->getChildIndex(ui->overBlack2), ui->overLayer->getChildIndex(first));
    EXPECT_EQ(first->critText->get_text().str(), "3%");

    // Once it has begun to come in: a window the player has not seen takes no click on its cover.
    ASSERT_TRUE(runTweensUntil([&] { return first->get_alpha() > 0; }));
    clickCover(ui->overBlack2);
    EXPECT_FALSE(ui->moreStatsOpen);
    // The root lets go of the window at the click, so from here on the test's own reference is the
    // way to look at it.
    EXPECT_FALSE(ui->moreStatsWindow);
    // Destroyed at once: nothing of it shows while the cover fades.
    EXPECT_EQ(first->get_numChildren(), 0);
    EXPECT_TRUE(runTweensUntil([&] { return !first->get_parent() && !ui->overBlack2->get_parent(); }));

    GameData::critChance = 9;
    openMoreStats();
    auto second = ui->moreStatsWindow.cast<UIMoreStatsWindow>();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->critText->get_text().str(), "9%");
    // Closed by its own button, once it shows, the cover no longer answers for it.
    ASSERT_TRUE(runTweensUntil([&] { return second->get_alpha() > 0.99; }));
    click(childrenOf<game::BasicButton>(second).at(0));
    EXPECT_FALSE(ui->moreStatsOpen);
    // The question is opened over the same second cover. A listener left from the stats window
    // would answer the click and fade the cover away from under the question, so both the question
    // and the cover must remain.
    ui->openYesNoWin(make<game::YesNoWindow>("Sure?", nullptr, nullptr));
    clickCover(ui->overBlack2);
    EXPECT_TRUE(ui->yesNoWinOpen);
    EXPECT_TRUE(runTweensUntil([&] { return ui->overBlack2->get_alpha() > 0.49; }));
    EXPECT_TRUE(onOverLayer(ui->overBlack2));
    GameData::critChance = 0;
}

TEST_F(SideWindowsTest, TheMoreStatsWindowIsDrawn) {
    const std::string png = (std::filesystem::temp_directory_path() / "glv-more-stats.png").string();
    std::remove(png.c_str());
    setenv("MEDIA_NATIVE_SNAPSHOT", png.c_str(), 1);
    onStage({[&] {
                 makeRoot();
                 framework::Lib::get_stage()->addChild(ui);
                 GameData::potionDuration = 2;
                 ui->openMoreStatsWin();  // a picture's scene: its button is pressed above
                 // Both are put at their final alpha by hand, so that the picture does not depend
                 // on how far the fade has come.
                 ui->overBlack2->set_alpha(0.5);
                 ui->moreStatsWindow->set_alpha(1);
             },
             [] {}, [] {}});
    unsetenv("MEDIA_NATIVE_SNAPSHOT");
    GameData::potionDuration = 1;
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(pixels) << png;
    // Labels on the left and values on the right of every row.
    for (int row = 0; row < 12; ++row) {
        int left = 0, right = 0;
        // The window's top is at 30, its first row 50 below that, and the rows are 30 apart. The
        // box is 27 high, so it stops short of the next row.
        const int y0 = 30 + 50 + 30 * row;
        for (int y = y0; y < y0 + 27; ++y)
            for (int x = 295 + 60; x < 295 + 370; ++x) {
                const unsigned char* p = pixels + 4 * (y * w + x);
                // The window starts at 295 and its values 260 further right. A split at 255
                // therefore counts the labels as left and the values as right.
                if (p[0] + p[1] + p[2] > 400) ++(x < 295 + 255 ? left : right);
            }
        EXPECT_GT(left, 20) << row;
        // The bar is lower than for the labels because a value may be as short as "+0".
        EXPECT_GT(right, 5) << row;
    }
    stbi_image_free(pixels);
}

// The museum inside the real UI root over the item tables: its layout, donating from the
// inventory strip and taking back from the showcase, the refusals, the select box that a rebuilt
// grid keeps on its cell, the collector achievements and the UI root's opening and closing.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/EngG.h"
#include "game/battle/Hero.h"
#include "game/town/UIMuseum.h"
#include "store/StoreWrap.h"
#include "tests/game/GameTables.h"
#include "tests/game/SoundLog.h"
#include "tests/game/ui/MenuFixture.h"
#include "game/map/MapState.h"

using game::GameData;
using game::Item;
using game::ItemData;
using game::ItemIcon;
using game::UIMuseum;
using runtime::make;
using runtime::Ref;

namespace {

using testing_game::SoundLog;

// Builds the path under which the sound log lists a sound: "equipHead" becomes
// "assets/audio/oggs/equipHead.ogg".
std::string oggOf(const char* name) { return std::string("assets/audio/oggs/") + name + ".ogg"; }

// Drives the museum by choosing stacks in the inventory strip and clicking cells, then reads the
// outcome from GameData's held and donated items. The museum exists only between openMuseum and
// closeMuseum, so the helpers look it up afresh at each call. Sounds and achievements go to two
// logs in place of the real outputs.
class MuseumTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        testing_game::loadGameTablesOnce();
        GameData::inCave = false;
        // Donations are static and would carry over from one test into the next.
        GameData::museumItems.clear();
        GameData::artifactsThisRun.clear();
        game::G::mapState->hero = make<game::Hero>();
        sounds = make<SoundLog>();
        engine::EngG::sound = sounds;
        store::StoreWrap::active = true;
        // Takes the store's place: it writes down the id and reports success, so a test can check
        // which achievements were sent, in which order and how often.
        store::StoreWrap::StoreWrap_SetAchievement = runtime::Primitive(runtime::Function::of([this](std::string id) {
            sent.push_back(id);
            return true;
        }));
    }
    void TearDown() override {
        store::StoreWrap::active = false;
        // The callback above holds `this`, so it must be removed before the fixture is destroyed,
        // or a later achievement would write into a dead object.
        store::StoreWrap::StoreWrap_SetAchievement = nullptr;
        engine::EngG::sound = nullptr;
        GameData::museumItems.clear();
        MenuFixture::TearDown();
    }

    Ref<UIMuseum> museum() const { return ui->museum; }

    // Keeps the order of the table. The grid shows its cells in that same order, so an index into
    // this result is also a cell number on the matching tab.
    static std::vector<Ref<ItemData>> artifactsOf(const ItemData::List& list) {
        std::vector<Ref<ItemData>> out;
        for (const auto& d : list)
            if (d->artifact) out.push_back(d);
        return out;
    }
    static Ref<Item> held(const Ref<ItemData>& data, int amount = 1) {
        return GameData::addItem(make<Item>(data, false), amount, false, false);
    }
    // Adds up the amounts of the stacks that share this very definition object, so it counts units
    // and not stacks, and gives 0 when nothing is held.
    static int heldAmount(const Ref<ItemData>& data) {
        int n = 0;
        for (const auto& it : GameData::items)
            if (it->data.get() == data.get()) n += it->amount;
        return n;
    }
    // Writes straight into the donated list, past the inventory and the window. An open museum
    // shows the piece only after its next rebuild, through swapTabs or updateDisplay.
    static void donate(const Ref<ItemData>& data) {
        auto copy = make<Item>(data, false);
        GameData::museumItems.push_back(copy);
    }
    // Chooses the held stack in the strip, then taps it again, as a player uses it.
    void chooseAndUse(const Ref<Item>& stack) {
        choose(stack);
        // The strip's selected icon is read after choosing, because it is the choice that sets it.
        // This second tap on the same icon is what donates.
        click(inventory()->itemScroller->selItem);
    }
    // The definition must belong to the tab now shown. For one from another tab the search runs to
    // the end and the result is the number of cells, which iconOf cannot use as an index.
    int cellOf(const Ref<ItemData>& data) const {
        const auto& datas = museum()->displayedDatas;
        return static_cast<int>(std::find(datas.begin(), datas.end(), data) - datas.begin());
    }
    // Icons and definitions run in parallel, one pair to a cell. A rebuild puts new icons in the
    // grid, so ask again after a donation or a tab change and do not keep the old icon.
    Ref<ItemIcon> iconOf(const Ref<ItemData>& data) const {
        return museum()->displayedIcons[static_cast<std::size_t>(cellOf(data))];
    }
    bool detailsShown() const {
        return museum()->itemDetailsWindowLeft->get_visible() || museum()->itemDetailsWindowRight->get_visible();
    }

    Ref<SoundLog> sounds;
    std::vector<std::string> sent;
};

TEST_F(MuseumTest, LayoutFollowsTheWindowWidth) {
    struct Case {
        int w, columns;
        double gridX;
        int tabW;
    };
    // The tabs are an eighth of the width, 120 and 80. The columns are 70 apart, and both grids
    // come out centred for a cell 58 wide: 11 * 70 + 58 = 828 leaves 66 on either side of 960, and
    // 6 * 70 + 58 = 478 leaves 81 on either side of 640.
    for (const Case& c : {Case{960, 12, 66, 120}, Case{640, 7, 81, 80}}) {
        // Set before the museum is made, since it takes its measures from the game area while it
        // is being built.
        gameArea(c.w, 540);
        auto m = make<UIMuseum>();
        EXPECT_EQ(m->winWidth, c.w);
        EXPECT_EQ(m->numColumns, c.columns) << c.w;
        EXPECT_EQ(m->iconHolder->get_x(), c.gridX) << c.w;
        EXPECT_EQ(m->iconHolder->get_y(), 126);
        EXPECT_EQ(m->accessoryTab->get_x(), 7 * c.tabW);
        EXPECT_EQ(m->accessoryTab->get_y(), 36);
        EXPECT_EQ(m->backButton->get_x(), c.w - 60);
        EXPECT_EQ(m->itemDetailsWindowLeft->get_y(), 160);
        EXPECT_EQ(m->itemDetailsWindowRight->get_x(), c.w - 340);
        // The weapons tab: one cell per artifact weapon, row by row, each a greyed question mark.
        const auto weapons = artifactsOf(ItemData::WEAPONS);
        ASSERT_EQ(m->displayedDatas, weapons);
        // More weapons than columns means that there is a second row, so the index `columns` below
        // is valid and names that row's first cell: 12 on the wide screen, 7 on the narrow one.
        ASSERT_GT(weapons.size(), static_cast<std::size_t>(c.columns));
        auto next = m->displayedIcons[static_cast<std::size_t>(c.columns)];
        EXPECT_EQ(next->get_x(), 0);
        EXPECT_EQ(next->get_y(), 70);
        EXPECT_EQ(m->displayedIcons[1]->get_x(), 70);
        EXPECT_EQ(next->item->data->id, ItemData::QUESTION_MARK_ID);
        EXPECT_TRUE(next->disabled);
        EXPECT_DOUBLE_EQ(next->get_alpha(), 0.3);
        EXPECT_EQ(m->tabLabel->get_text(), "WEAPONS");
        // A newly built museum has its label at 46 at both widths. After a tab change it stands at
        // the middle of the tab, which for this same tab is 60 at a width of 960.
        EXPECT_EQ(m->tabLabel->get_x(), 46);
    }
}

TEST_F(MuseumTest, PickingShowsTheCellAndUsingDonatesOneUnit) {
    // The second helmet, so that the framed cell is not simply the first of the grid.
    const auto helmet = artifactsOf(ItemData::HELMETS).at(1);
    // Two units in one stack, to tell giving one unit from giving the whole stack.
    auto stack = held(helmet, 2);
    ui->openMuseum();
    EXPECT_EQ(museum()->currentTab, museum()->weaponTab);

    choose(stack);
    EXPECT_EQ(museum()->currentTab, museum()->helmetTab) << "the tab of the picked artifact";
    EXPECT_EQ(museum()->tabLabel->get_text(), "HELMETS");
    // Helmets are the third tab: two tabs of 120 lie to its left, and 60 is half of its own, so
    // the label stands at 300.
    EXPECT_EQ(museum()->tabLabel->get_x(), 2 * 120 + 60);
    EXPECT_EQ(museum()->selectedIcon, iconOf(helmet));
    EXPECT_EQ(museum()->selectBox->get_parent().get(), iconOf(helmet).get());
    EXPECT_EQ(museum()->itemDetails->item, stack) << "the held item's details";
    EXPECT_TRUE(museum()->itemDetailsWindowRight->get_visible()) << "a cell on the left shows them on the right";

    click(inventory()->itemScroller->selItem);
    ASSERT_EQ(GameData::museumItems.size(), 1u);
    EXPECT_EQ(GameData::museumItems[0]->data, helmet);
    EXPECT_EQ(GameData::museumItems[0]->amount, 1);
    // The museum must not share the held object: the stack lives on with one unit, and a later
    // change to it would show in the showcase too.
    EXPECT_NE(GameData::museumItems[0], stack) << "a copy";
    EXPECT_EQ(heldAmount(helmet), 1) << "one unit of the stack";
    EXPECT_EQ(sounds->played.back(), oggOf("equipHead"));
    auto shown = iconOf(helmet);
    EXPECT_EQ(shown->item, GameData::museumItems[0]) << "the question mark became the piece";
    EXPECT_FALSE(shown->disabled);
    EXPECT_EQ(museum()->selectBox->get_parent().get(), shown.get()) << "the rebuilt grid frames the same cell";

    // The second unit of the same definition is refused, silently.
    const auto before = sounds->played.size();
    // The remaining unit is looked up again by its id, so this step does not depend on the first
    // reference still being the stack in the strip.
    chooseAndUse(GameData::findHeldItem(nullptr, helmet->id));
    EXPECT_EQ(GameData::museumItems.size(), 1u);
    EXPECT_EQ(heldAmount(helmet), 1);
    // With nothing given there is no sound either, so the log has to keep its length.
    EXPECT_EQ(sounds->played.size(), before);
}

TEST_F(MuseumTest, ASecondClickOnADonationGivesItBack) {
    const auto rings = artifactsOf(ItemData::ACCESSORIES);
    donate(rings.at(0));
    donate(rings.at(1));
    // Gives the strip a selection of its own, so that the click on a donation has something to
    // clear.
    auto other = held(artifactsOf(ItemData::WEAPONS).at(0));
    ui->openMuseum();
    museum()->swapTabs(museum()->accessoryTab);
    choose(other);
    // Choosing a weapon has taken the museum to the weapons tab, so the rings must be brought back
    // before iconOf can find them.
    museum()->swapTabs(museum()->accessoryTab);

    auto first = iconOf(rings[0]);
    click(first);
    EXPECT_EQ(museum()->selectedIcon, first);
    EXPECT_FALSE(inventory()->isAnItemSelected()) << "the strip lets go";
    EXPECT_EQ(museum()->itemDetails->item, GameData::museumItems[0]);
    EXPECT_TRUE(detailsShown());
    click(iconOf(rings[1]));
    EXPECT_EQ(museum()->selectedIcon, iconOf(rings[1])) << "another donation only moves the selection";
    EXPECT_EQ(GameData::museumItems.size(), 2u);

    // This ring is already selected, and that is what turns the click into a return. The same
    // click on an unselected piece, as just before, only moves the selection.
    click(iconOf(rings[1]));
    ASSERT_EQ(GameData::museumItems.size(), 1u);
    EXPECT_EQ(GameData::museumItems[0]->data, rings[0]);
    EXPECT_EQ(heldAmount(rings[1]), 1);
    EXPECT_EQ(sounds->played.back(), oggOf("unequipRing"));
    // The cell stays where it was and goes back to a question mark, so the other pieces keep their
    // places.
    EXPECT_EQ(iconOf(rings[1])->item->data->id, ItemData::QUESTION_MARK_ID);
    EXPECT_FALSE(museum()->selectedIcon);
    EXPECT_FALSE(detailsShown());

    // A question mark takes no clicks.
    click(iconOf(rings[1]));
    EXPECT_FALSE(museum()->selectedIcon);
}

TEST_F(MuseumTest, ATabClickKeepsTheSelectBoxOnItsCell) {
    // Framed from the strip, then a tab click rebuilds the grid: the box frames the same cell of
    // the new tab, the details go, and the held piece, still chosen, is donated by its next use.
    const auto boots = artifactsOf(ItemData::BOOTS).at(1);
    auto stack = held(boots);
    ui->openMuseum();
    choose(stack);
    // The number is kept and not the icon, because the tab click replaces the icons while the box
    // stays at the same position.
    const int cell = cellOf(boots);
    ASSERT_EQ(museum()->selectedIcon, iconOf(boots));
    clickOnStage(ui, museum()->weaponTab);
    EXPECT_EQ(museum()->currentTab, museum()->weaponTab);
    EXPECT_EQ(museum()->tabLabel->get_x(), 60);
    EXPECT_EQ(museum()->selectBox->get_parent().get(), museum()->displayedIcons.at(static_cast<std::size_t>(cell)).get());
    EXPECT_FALSE(detailsShown());
    ASSERT_TRUE(inventory()->isAnItemSelected()) << "the strip keeps its own choice";
    // The tab now shows weapons while the strip still holds the boots. What is donated follows the
    // strip's choice and not the tab in view.
    click(inventory()->itemScroller->selItem);
    ASSERT_EQ(GameData::museumItems.size(), 1u);
    EXPECT_EQ(GameData::museumItems[0]->data, boots);
    EXPECT_EQ(heldAmount(boots), 0);
    EXPECT_EQ(museum()->selectBox->get_parent().get(), museum()->displayedIcons.at(static_cast<std::size_t>(cell)).get());
}

TEST_F(MuseumTest, AClickOnEmptySpaceClearsBothSelections) {
    auto stack = held(artifactsOf(ItemData::SHIELDS).at(0));
    ui->openMuseum();
    choose(stack);
    ASSERT_TRUE(museum()->selectedIcon);
    // The catcher lies under everything else, right over the frame.
    Ref<framework::DisplayObject> catcher;
    // Runs on down to child 0 without stopping at a match, so the lowest child that listens for
    // clicks is the one kept.
    for (int i = museum()->get_numChildren() - 1; i >= 0; --i)
        if (museum()->getChildAt(i)->hasEventListener("click")) catcher = museum()->getChildAt(i);
    ASSERT_TRUE(catcher);
    // As wide as the whole screen, so that a click beside the grid reaches it too.
    EXPECT_EQ(catcher->get_width(), 960);
    click(catcher);
    EXPECT_FALSE(museum()->selectedIcon);
    EXPECT_FALSE(museum()->selectBox->get_parent());
    EXPECT_FALSE(inventory()->isAnItemSelected());
    EXPECT_FALSE(detailsShown());
}

TEST_F(MuseumTest, NothingButArtifactEquipmentIsTaken) {
    // Both searches are dereferenced at once, so the tables must hold at least one weapon that is
    // no artifact and one consumable that is.
    auto plain = held(*std::find_if(ItemData::WEAPONS.begin(), ItemData::WEAPONS.end(),
                                    [](const auto& d) { return !d->artifact; }));
    // An artifact without an equipment slot stays out too.
    auto potion = held(*std::find_if(ItemData::CONSUMABLES.begin(), ItemData::CONSUMABLES.end(),
                                     [](const auto& d) { return d->artifact; }));
    ui->openMuseum();
    for (const auto& stack : {plain, potion}) {
        chooseAndUse(stack);
        EXPECT_FALSE(museum()->selectedIcon);
        EXPECT_TRUE(inventory()->itemScroller->selItem->disabled) << "greyed in the strip";
    }
    EXPECT_TRUE(GameData::museumItems.empty());
    // Two refused stacks are still held, so a refusal costs the player nothing.
    EXPECT_EQ(GameData::items.size(), 2u);
}

TEST_F(MuseumTest, AFullTabReachesTheStoreAsACollectorAndEverythingAsACompletionist) {
    const auto legs = artifactsOf(ItemData::LEGS);
    // Starts at 1: everything but the first leg armour is donated, which leaves the tab one short
    // until that piece is given by hand.
    for (std::size_t i = 1; i < legs.size(); ++i) donate(legs[i]);
    auto last = held(legs[0]);
    ui->openMuseum();
    museum()->swapTabs(museum()->legsTab);
    // Checked on the legs tab itself, since the collector achievement depends on the tab being
    // shown.
    EXPECT_TRUE(sent.empty()) << "one leg armour is still missing";
    chooseAndUse(last);
    EXPECT_EQ(sent, std::vector<std::string>{"amateurCollector"});

    // Every rebuild on a full tab reports again; the last artifact of all adds the completionist.
    sent.clear();
    // Emptied first, as the legs are donated again below. Doubles would push the count past the
    // total that the next assertion compares with.
    GameData::museumItems.clear();
    for (const auto& list : {ItemData::WEAPONS, ItemData::SHIELDS, ItemData::HELMETS, ItemData::BODIES,
                             ItemData::LEGS, ItemData::BOOTS, ItemData::HANDS, ItemData::ACCESSORIES})
        for (const auto& d : artifactsOf(list)) donate(d);
    ASSERT_EQ(static_cast<int>(GameData::museumItems.size()), GameData::numTotalMuseumArtifacts);
    museum()->swapTabs(museum()->weaponTab);
    museum()->updateDisplay();
    // Two rebuilds, one by swapTabs and one by updateDisplay, give two reports each: the full tab
    // first, then the full museum.
    EXPECT_EQ(sent, (std::vector<std::string>{"amateurCollector", "completionist", "amateurCollector",
                                              "completionist"}));
}

TEST_F(MuseumTest, TheRootOpensItOverTheStripAndClosesItWithAStepRight) {
    // Marks the explanation as not yet seen, so the first opening has to show it and set the flag
    // again.
    GameData::messageWins[game::MessageWindow::ID_MUSEUM] = false;
    auto hero = game::G::mapState->hero;
    // A known cell, from which the step on closing can be worked out.
    hero->lev_x = 5;
    hero->lev_y = 11;
    ui->openMuseum();
    ASSERT_TRUE(museum());
    EXPECT_TRUE(ui->museumOpen);
    EXPECT_TRUE(ui->inventoryOpen);
    EXPECT_TRUE(game::G::pauseGame);
    EXPECT_FALSE(ui->menuOpen);
    EXPECT_EQ(museum()->get_parent().get(), ui->UIWinHolder.get());
    EXPECT_EQ(inventory()->get_parent().get(), ui->UIWinHolder.get());
    // The higher index is drawn on top, so the strip lies over the museum and not under it.
    EXPECT_GT(ui->UIWinHolder->getChildIndex(inventory()), ui->UIWinHolder->getChildIndex(museum()));
    EXPECT_TRUE(ui->UIWinBG->get_visible());
    EXPECT_TRUE(ui->messageWinOpen) << "the first visit explains the museum";
    EXPECT_TRUE(GameData::messageWins[game::MessageWindow::ID_MUSEUM]);
    // Kept here so that the wait below can follow this very window until it has left the screen,
    // whatever the UI does with its own reference.
    auto message = ui->messageWindow;
    ui->closeMessageWin();
    // The message and its cover fade away before the museum takes a press.
    EXPECT_TRUE(runTweensUntil([&] { return !message->get_parent() && !ui->overBlack2->get_parent(); }));

    // A rebuilt UI keeps the museum and hands it the new strip.
    auto stack = held(artifactsOf(ItemData::HANDS).at(0));
    ui->reCreateUI();
    ASSERT_EQ(inventory()->get_parent().get(), ui->UIWinHolder.get());
    // If the museum were still tied to the old strip, this choice would not reach it and the tab
    // would stay on weapons.
    choose(stack);
    EXPECT_EQ(museum()->currentTab, museum()->handsTab);

    click(museum()->backButton);
    EXPECT_FALSE(ui->museum) << "built anew at each opening";
    EXPECT_FALSE(ui->museumOpen);
    EXPECT_FALSE(ui->inventoryOpen);
    EXPECT_FALSE(game::G::pauseGame);
    EXPECT_FALSE(ui->UIWinBG->get_visible());
    EXPECT_FALSE(inventory()->get_parent());
    auto& path = game::G::mapState->movePath;
    ASSERT_EQ(path.size(), 1u);
    // One cell to the right of the hero, 5 + 1 = 6, in the same row. It walks the hero off the
    // cell he stood on when the museum opened.
    EXPECT_EQ(path[0]->x, 6);
    EXPECT_EQ(path[0]->y, 11);
    EXPECT_TRUE(game::G::mapState->moving);

    ui->openMuseum();
    // The flag set at the first opening is still there, so the explanation stays away although the
    // museum itself is new and starts on weapons again.
    EXPECT_FALSE(ui->messageWinOpen) << "only once per save";
    EXPECT_EQ(museum()->currentTab, museum()->weaponTab);
    ui->closeMuseum();
}

}  // namespace

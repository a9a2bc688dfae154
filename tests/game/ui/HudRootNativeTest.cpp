// The HUD panels inside the real UI root at 960 x 540: where the root puts them, the data
// model reaching them through the root's hooks, the hotkey editor, and a headless frame in a
// dungeon with the inventory open, written to hud-inventory.png among the pictures.
#include <cstdio>
#include <cstdlib>

#include "HudFixture.h"
#include "framework/display/Stage.h"
#include "framework/geom/Rectangle.h"
#include "game/floor/Monster.h"
#include "game/data/MonsterData.h"
#include "game/floor/Tile.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/ui/EnemyDetailsWindow.h"
#include "game/ui/HPMPHud.h"
#include "game/root/UI.h"
#include "tests/support/StbImage.h"
#include "tests/support/TestPictures.h"

using game::GameData;
using game::HotkeyWindow;
using game::Item;
using game::ItemData;
using game::ItemInventory;
using game::UI;
using runtime::make;
using runtime::Ref;

// Runs the real root on a 960 x 540 stage, with each test written as a list of steps handed to
// onStage. A step ends with a press or click, and the step after it checks what that did. Each
// test calls makeRoot first, because panel() and bar() read the root it stores in ui. Stats,
// items, the map state and the pause lock are globals, so SetUp gives them known values and
// TearDown takes the map state, the lock and the root away again. The last test also loads the
// frame written during its run and compares pixels.
class HudRootTest : public HudFixture {
protected:
    Ref<UI> ui;
    void SetUp() override {
        HudFixture::SetUp();
        // The root installs its own hooks.
        game::DataUI::install(nullptr);
        game::HudLink::install(nullptr);
        // The positions expected below follow from this size: the panel's 360 is 540 - 180, the
        // bar's 480 is 540 - 60, and the centre is half of each side.
        game::Game::screenWidth = 960;
        game::Game::screenHeight = 540;
        game::Game::gameCenter = make<framework::Point>(480, 270);
        game::G::mapState = make<game::MapState>();
        game::G::pauseGame.clear();
        GameData::currentFloor = 7;
        GameData::gold = 1234;
        setStats(80, 100);
    }
    // The pause lock is global and a test may end with the menu still open, so it is cleared here
    // or the next test could start paused. The root goes before the base fixture takes down its
    // own state.
    void TearDown() override {
        game::G::mapState = nullptr;
        game::G::pauseGame.clear();
        ui = nullptr;
        HudFixture::TearDown();
    }
    // Writes the fields directly instead of going through loseHP or gainHP. SetUp calls it before
    // any root exists, so the bars first show these values when the root is built.
    static void setStats(int hp, int maxHP) {
        GameData::hp = hp;
        GameData::maxHP = maxHP;
        GameData::mp = 25;
        GameData::maxMP = 40;
        GameData::exp = 12;
        GameData::nextLevelAt = 30;
    }
    // The root becomes the game's current one before the slots are set up. Adding it to the stage
    // is left to the caller, so that a test can put something behind it first.
    void makeRoot() {
        ui = make<UI>();
        game::Game::ui = ui;
        ui->hotkeys.cast<HotkeyWindow>()->initializeHotkeySlots();
    }
    Ref<ItemInventory> panel() { return ui->inventory().cast<ItemInventory>(); }
    Ref<HotkeyWindow> bar() { return ui->hotkeys.cast<HotkeyWindow>(); }
    // n serves as both picture number and offset of the id: n = 1 gives picture 1 and id 101. Give
    // each kind of potion in a test its own n.
    static Ref<Item> potion(int n, const char* name) {
        auto data = make<ItemData>(ItemData::TYPE_CONSUMABLE, -1, name);
        data->id = 100 + n;
        data->picID = n;
        data->hpRestore = 20;
        data->usableInBattle = true;
        return make<Item>(data, true);
    }
};

TEST_F(HudRootTest, TheRootPlacesThePanelsAndTheModelReachesThem) {
    onStage({[&] {
        makeRoot();
        framework::Lib::get_stage()->addChild(ui);
        // The panels where the root puts them.
        ASSERT_TRUE(panel());
        EXPECT_EQ(panel()->winWidth, 960);
        EXPECT_EQ(panel()->winHeight, 180);
        EXPECT_EQ(panel()->get_y(), 360);
        ASSERT_TRUE(bar());
        EXPECT_EQ(bar()->get_y(), 480);
        EXPECT_EQ(bar()->winWidth, 675);
        // Index 0 puts the bar behind the other children of the main layer.
        EXPECT_EQ(ui->mainLayer->getChildIndex(bar()), 0);
        EXPECT_EQ(bar()->slots.size(), 10u);
        EXPECT_EQ(ui->itemsButton->get_x(), bar()->get_x() + 675);
        auto hud = ui->hpmpHud.cast<game::HPMPHud>();
        ASSERT_TRUE(hud);
        EXPECT_EQ(hud->get_parent().get(), ui->caveLayer.get());
        EXPECT_EQ(hud->get_x(), 5);
        EXPECT_EQ(hud->hpText->get_text().toText(), "80/100");
        auto details = ui->enemyDetailsWindow.cast<game::EnemyDetailsWindow>();
        ASSERT_TRUE(details);
        // The window waits with its left edge 200 to the left of the stage.
        EXPECT_EQ(details->get_x(), -200);
        EXPECT_EQ(details->get_y(), 70);

        // The model reaches them through the root: new stacks get panel icons, chest finds go to
        // the first free slot, counts and bars follow.
        Ref<Item> red = potion(1, "Red Potion");
        // The checks below compare against the returned item, as that is the one the inventory
        // holds. The third argument marks this as a chest find, which is what sends it to slot 0.
        Ref<Item> held = GameData::addItem(red, 2, true);
        ASSERT_TRUE(game::HeldItemIcon::widgetOf(GameData::itemIcons.back()));
        EXPECT_EQ(bar()->slots[0]->item().get(), held.get());
        // Asks for the bar's items through the installed hook instead of through ui, so this fails
        // if the hook is missing or answers for another bar.
        auto items = game::DataUI::get().hotkeyBarItems();
        ASSERT_TRUE(items);
        EXPECT_EQ(items->size(), 10u);
        EXPECT_EQ((*items)[0].get(), held.get());
        // Adding the same potion again joins the existing stack, and the slot's count goes from 2
        // to 3.
        GameData::addItem(red, 1);
        EXPECT_EQ(bar()->slots[0]->itemIcon->amountText->get_text().toText(), "3");
        // 80 - 65 leaves 15, under a fifth of 100, so the low-health flag goes up. The 5 gained
        // next make it 20, and the strict comparison drops the flag.
        GameData::loseHP(65);
        EXPECT_EQ(hud->hpText->get_text().toText(), "15/100");
        EXPECT_TRUE(runtime::Value(game::G::mapState).field("healthIsLow").toBool());
        GameData::gainHP(5);
        EXPECT_FALSE(runtime::Value(game::G::mapState).field("healthIsLow").toBool()) << "exactly a fifth is not low";

        // The menu, opened by the items button, shows the panel in the window holder at y 360.
        pressMiddleOf(ui->itemsButton);
    }, [&] {
        EXPECT_TRUE(ui->inventoryOpen);
        EXPECT_EQ(panel()->get_parent().get(), ui->UIWinHolder.get());
        // The three potions are one stack and so one entry.
        EXPECT_EQ(panel()->itemScroller->currentItems.size(), 1u);
        ui->closeMenu();
        EXPECT_FALSE(ui->inventoryOpen);
    }});
}

TEST_F(HudRootTest, TheHotkeyEditorShowsThePanelAboveTheBarAndHandsItsPicksToTheBar) {
    // Declared outside the steps because later ones need the item that the first one creates.
    Ref<Item> held;
    onStage({[&] {
                 makeRoot();
                 framework::Lib::get_stage()->addChild(ui);
                 // Added without the chest-find argument, so slot 0 stays free for the pick in the
                 // next step.
                 held = GameData::addItem(potion(2, "Blue Potion"), 1);
                 pressMiddleOf(bar()->editButton);
             },
             [&] {
                 EXPECT_TRUE(ui->hotkeysOpen);
                 EXPECT_TRUE(ui->inventoryOpen);
                 EXPECT_TRUE(game::G::pauseGame);
                 EXPECT_TRUE(ui->itemsButton->disabled);
                 EXPECT_EQ(panel()->get_parent().get(), ui->mainLayer.get());
                 // The bar takes the lowest 60 and the panel sits on top of it at y 300, not at
                 // the 360 it has in the menu.
                 EXPECT_EQ(panel()->get_y(), 540 - 60 - 180);
                 EXPECT_EQ(panel()->get_x(), 0);
                 EXPECT_EQ(ui->getChildIndex(ui->overBlack) + 1, ui->getChildIndex(ui->mainLayer))
                     << "the cover lies just below the main layer";
                 // The instructions are a child of the bar just while the editor is open; the last
                 // step finds them without a parent.
                 EXPECT_EQ(bar()->instructionsText->get_parent().get(), bar().get());

                 // A pick in the panel goes to the bar: details shown, first free slot chosen; a
                 // click on that slot assigns it.
                 panel()->itemScroller->findAndSelectItem(held);
                 EXPECT_TRUE(bar()->itemDetailsWindow->get_visible());
                 EXPECT_EQ(bar()->selectedSlot.get(), bar()->slots[0].get());
                 // A window that has just been put up does not take presses at once, so the press
                 // has to wait until the slot can be hit.
                 ASSERT_TRUE(untilAimable(bar()->slots[0]));
                 pressMiddleOf(bar()->slots[0]);
             },
             [&] {
                 EXPECT_EQ(bar()->slots[0]->item().get(), held.get());
                 EXPECT_EQ(held->amount, 1) << "assigning never uses";

                 // The number keys do nothing while the editor pauses the game; a click on the
                 // cover, where it shows right of the details, closes once the editor is seen.
                 ASSERT_TRUE(untilSeen(game::HudWindow::HotkeyEditor));
                 // y 200 is above the panel's top edge at 300 and the bar's at 480, so the click
                 // misses both.
                 clickScreenAt(700, 200);
             },
             [&] {
                 EXPECT_FALSE(ui->hotkeysOpen);
                 EXPECT_FALSE(ui->inventoryOpen);
                 EXPECT_FALSE(game::G::pauseGame);
                 EXPECT_FALSE(ui->itemsButton->disabled);
                 // Closing also undoes the move: the panel leaves the main layer and gets its menu
                 // position back, ready for the items button.
                 EXPECT_EQ(panel()->get_parent().get(), nullptr);
                 EXPECT_EQ(panel()->get_y(), 360);
                 EXPECT_FALSE(bar()->itemDetailsWindow->get_visible());
                 EXPECT_FALSE(bar()->editButton->selectedLayer->get_visible());
                 EXPECT_EQ(bar()->instructionsText->get_parent().get(), nullptr);
             }});
}

TEST_F(HudRootTest, AFrameInADungeonWithTheInventoryOpenIsDrawn) {
    const std::string png = testing_support::pictureFile("hud-inventory.png");
    // A picture left by an earlier run would let the load below succeed even if nothing was drawn
    // now.
    std::remove(png.c_str());
    setenv("MEDIA_NATIVE_SNAPSHOT", png.c_str(), 1);
    // The monster receives this tile's address, so the tile is declared outside the steps and
    // lives through the whole run.
    game::Tile tile(4, 4);
    onStage({[&] {
                 auto stage = framework::Lib::get_stage();
                 // A stand-in for the drawn floor: dark stone with lighter tiles.
                 auto floor = make<framework::BitmapData>(960, 540, false, static_cast<int>(0xFF1E1A24));
                 for (int y = 0; y < 540; y += 32)
                     for (int x = (y / 32) % 2 * 32; x < 960; x += 64)
                         floor->fillRect(make<framework::Rectangle>(x, y, 32, 32), static_cast<int>(0xFF2C2733));
                 stage->addChild(make<framework::Bitmap>(floor));
                 GameData::inCave = true;
                 makeRoot();
                 stage->addChild(ui);
                 const char* names[] = {"Red Potion", "Blue Potion", "Green Potion", "Elixir"};
                 // Amounts run from 1 to 4. The first three go in as chest finds and fill hotkey
                 // slots; the Elixir does not.
                 for (int i = 0; i < 4; ++i) GameData::addItem(potion(i, names[i]), i + 1, i < 3);
                 auto sword = item(ItemData::TYPE_WEAPON, 5, "Old Sword", 0, true);
                 sword->data->attack = 12;
                 GameData::addItem(sword);
                 ui->updateFloor();
                 ui->updateHPMPExp(std::nullopt, std::nullopt, std::nullopt);
                 auto data = make<game::MonsterData>("Rat", 1000);
                 data->idleAnim = make<game::Anim>(0, 0, 32, 32, 4);
                 data->maxHP = 40;
                 data->attack = 6;
                 data->defense = 2;
                 data->attFire = 3;
                 data->weak = 2;
                 // Must come before the Monster is made, since that is given just the id 1000 to
                 // find its data by.
                 game::MonsterData::MONSTERS.push_back(data);
                 auto rat = make<game::Monster>(&tile, 1000);
                 rat->isBoss = false;
                 auto details = ui->enemyDetailsWindow.cast<game::EnemyDetailsWindow>();
                 details->setMonster(rat);
                 // Moves the window from its place off the left edge to where the picture shows
                 // it.
                 details->set_x(5);
                 pressMiddleOf(ui->itemsButton);
             },
             [&] { EXPECT_TRUE(ui->menuOpen) << "the items button opens the menu"; }, [] {}, [] {}});
    // The variable and the monster list are shared by the whole process. Both are reset before the
    // ASSERT below, which would leave the test early on failure.
    unsetenv("MEDIA_NATIVE_SNAPSHOT");
    game::MonsterData::MONSTERS.clear();

    int w = 0, h = 0, n = 0;
    // The 4 asks for four channels whatever the file has, which the pixel arithmetic below relies
    // on; n receives the file's own count. The result is null if the file is absent or unreadable.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << png;
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 540);
    // The inventory strip covers the bottom third; the map shows above it.
    auto at = [&](int x, int y) {
        // Rows follow one another with four bytes to a pixel: (40, 100) begins at (100 * 960 + 40)
        // * 4 = 384160. Alpha is left out of the result.
        const unsigned char* p = pixels + (y * w + x) * 4;
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    };
    int differentBelow = 0;
    // Compares 88 columns, x from 40 to 910, between a row inside the panel and one above it.
    for (int x = 40; x < 920; x += 10) differentBelow += at(x, 460) != at(x, 100) ? 1 : 0;
    EXPECT_GT(differentBelow, 20);
    stbi_image_free(pixels);
}

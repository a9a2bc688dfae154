// The choose-floor window at the town's way into the dungeon, and the floor-skip menu.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "tests/support/StbImage.h"

#include "engine/EngG.h"
#include "engine/input/keyboard/EngKeyboard.h"
#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"
#include "game/battle/Hero.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/floor/TeleportTile.h"
#include "game/floor/TiledMap.h"
#include "game/map/MapState.h"
#include "game/map/FloorBuilder.h"
#include "game/core/G.h"
#include "game/root/GameWindows.h"
#include "game/root/UI.h"
#include "game/root/UIChooseFloor.h"
#include "tests/game/GameTables.h"
#include "tests/game/kit/KitFixture.h"
#include "tests/support/TestPictures.h"

using game::G;
using game::GameData;
using game::MapState;
using game::UI;
using runtime::make;
using runtime::Ref;

namespace {

// Holds what each test here needs: a fresh map state, hero and UI root, published through the
// globals that the game code reads. TearDown clears most of those globals again, so that a pause,
// a disabled menu or a map state left by one test does not reach the next.
class ChooseFloorTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        testing_game::useOwnSaveFolder("glv-choosefloor");
        testing_game::loadGameTablesOnce();
        GameData::initializeGameStuff();
        // The keyboard has to exist before the cancel test feeds key codes into it and updates it
        // beside the map state.
        engine::EngG::keys = make<engine::EngKeyboard>();
        game::Game::gameStage = make<game::BitmapSprite>();
        // Fixes the screen at 960 by 540. The placement checks below are worked from its centre,
        // 480, 270.
        gameArea(960, 540);
        state = make<MapState>();
        state->create();
        game::FloorBuilder::loadFogTemplate();
        state->hero = make<game::Hero>();
        state->scaledIntialScreen = true;
        G::mapState = state;
        ui = make<UI>();
        game::Game::ui = ui;
        G::pauseGame.clear();
        G::disableMenu.clear();
    }

    void TearDown() override {
        ui = nullptr;
        state = nullptr;
        G::mapState = nullptr;
        engine::EngG::keys = nullptr;
        game::Game::gameStage = nullptr;
        game::Game::gameCenter = nullptr;
        G::pauseGame.clear();
        G::disableMenu.clear();
        game::DataUI::install(nullptr);
        KitFixture::TearDown();
    }

    // A player's click on the middle of target once its window has faded in, with the UI root on
    // a real stage.
    void click(const Ref<framework::DisplayObject>& target) {
        // The fade may sit on the window and not on the button, so the wait climbs from the target
        // through its parents and goes on until none of them is below full opacity. It is an
        // EXPECT, so the click is still sent if the wait runs out.
        EXPECT_TRUE(runTweensUntil([&] {
            for (Ref<framework::DisplayObject> o = target; o; o = o->get_parent())
                if (o->get_alpha() < 1) return false;
            return true;
        }));
        clickOnStage(ui, target);
    }
    // The window's "Cancel": the button that is not a start point.
    Ref<game::BasicButton> cancelButton() {
        // Walks the children from the topmost down and returns the first button that is not in the
        // list of start points. Children that are not buttons fail the cast and are skipped; null
        // comes back when nothing matches.
        for (int i = ui->chooseFloorWin()->get_numChildren() - 1; i >= 0; --i)
            if (auto b = ui->chooseFloorWin()->getChildAt(i).cast<game::BasicButton>()) {
                const auto& points = ui->chooseFloor().chooseFloorButtons;
                if (std::find(points.begin(), points.end(), b) == points.end()) return b;
            }
        return nullptr;
    }
    // Gives the names of the shown start points in list order. Locked ones stay in the list and
    // are only hidden, so an index into the list keeps its meaning whatever is unlocked.
    std::vector<std::string> visibleLabels() {
        std::vector<std::string> labels;
        for (const auto& b : ui->chooseFloor().chooseFloorButtons)
            if (b->get_visible()) labels.push_back(b->get_name().str());
        return labels;
    }
    // Up means attached to a parent. A closing window stays attached while it fades, which is why
    // the tests wait on the tweens before they expect it gone.
    bool windowUp() { return ui->chooseFloorWin()->get_parent() != nullptr; }

    Ref<MapState> state;
    Ref<UI> ui;
};

}  // namespace

// Button i stands in column i / 7 and row i % 7, at x = 40 + 140 * column and y = 55 + 41 * row.
// For i = 12 that is column 1, row 5, so x = 180 and y = 55 + 205 = 260.
TEST_F(ChooseFloorTest, TheWindowHoldsOneButtonPerStartPointInColumnsOfSeven) {
    ASSERT_TRUE(ui->chooseFloorWin());
    ASSERT_EQ(ui->chooseFloor().chooseFloorButtons.size(), GameData::shopsUnlocked.size());
    ASSERT_EQ(ui->chooseFloor().chooseFloorButtons.size(), 13u);
    EXPECT_EQ(ui->chooseFloorWin()->winWidth, 300);
    EXPECT_EQ(ui->chooseFloorWin()->winHeight, 400);
    // Centred by its declared placement as it opens.
    game::GameWindows::place(*ui, game::HudWindow::ChooseFloor);
    EXPECT_EQ(ui->chooseFloorWin()->get_x(), 480 - 150);
    EXPECT_EQ(ui->chooseFloorWin()->get_y(), 270 - 200);
    struct Place {
        int i;
        const char* label;
        double x, y;
    };
    for (const Place& p : {Place{0, "0", 40, 55}, Place{2, "20", 40, 137}, Place{6, "60", 40, 301},
                           Place{7, "70", 180, 55}, Place{12, "120", 180, 260}}) {
        const auto& b = ui->chooseFloor().chooseFloorButtons[p.i];
        EXPECT_EQ(b->get_name().str(), p.label);
        EXPECT_EQ(b->get_x(), p.x) << p.label;
        EXPECT_EQ(b->get_y(), p.y) << p.label;
    }
    auto cancel = cancelButton();
    ASSERT_TRUE(cancel);
    EXPECT_EQ(cancel->get_x(), 110);
    EXPECT_EQ(cancel->get_y(), 400 - 32 - 20);
}

TEST_F(ChooseFloorTest, WithOnlyTheFirstStartPointTheRunStartsWithoutTheWindow) {
    // A stale value, so that the 0 read afterwards proves the opening wrote the start floor
    // itself.
    GameData::runStartFloor = 7;
    ui->openChooseFloorWin();
    EXPECT_FALSE(ui->chooseFloorWin()->get_parent());
    EXPECT_EQ(GameData::runStartFloor, 0);
    EXPECT_TRUE(state->startingNewRun);
    EXPECT_TRUE(state->mapTransition);
}

TEST_F(ChooseFloorTest, WithEntriesZeroAndTwoTheWindowShowsZeroAndTwentyAndStartsThere) {
    // Entry i of the list stands for floor 10 * i, so unlocking entry 2 offers "20" beside the "0"
    // that is open from the start.
    GameData::shopsUnlocked[2] = true;
    ui->openChooseFloorWin();
    EXPECT_TRUE(ui->chooseFloorWin()->get_parent());
    EXPECT_EQ(visibleLabels(), (std::vector<std::string>{"0", "20"}));
    // The place of "10" stays empty: "20" keeps its row.
    EXPECT_EQ(ui->chooseFloor().chooseFloorButtons[2]->get_y(), 137);
    EXPECT_TRUE(G::disableMenu);
    EXPECT_TRUE(state->disableMovement);
    // With two start points to choose from, no run begins until one is clicked; opening the window
    // only blocks the menu and the hero's movement.
    EXPECT_FALSE(state->mapTransition);

    click(ui->chooseFloor().chooseFloorButtons[2]);
    EXPECT_EQ(GameData::runStartFloor, 20);
    EXPECT_TRUE(state->startingNewRun);
    EXPECT_TRUE(state->mapTransition);
    EXPECT_TRUE(state->movePath.empty()) << "a chosen start point takes no step";
    ASSERT_TRUE(runTweensUntil([&] { return !ui->chooseFloorWin()->get_parent(); }));
}

// A list longer than the window's buttons, as a floor past the last could grow it: the window
// offers only its own thirteen, and counts only those.
TEST_F(ChooseFloorTest, AListLongerThanTheWindowOffersOnlyTheWindowsStartPoints) {
    // Eight of the twenty entries are true, but only entry 0 lies within the window's thirteen.
    // Counting the whole list would bring up the window where the run should start at once.
    GameData::shopsUnlocked.assign(20, false);
    GameData::shopsUnlocked[0] = true;
    for (int i = 13; i < 20; ++i) GameData::shopsUnlocked[i] = true;
    ASSERT_TRUE(ui->chooseFloorWin());
    ui->openChooseFloorWin();
    EXPECT_EQ(ui->chooseFloor().chooseFloorButtons.size(), 13u);
    EXPECT_FALSE(ui->chooseFloorWin()->get_parent()) << "one start point within the window: no question";
    EXPECT_EQ(GameData::runStartFloor, 0);

    // The first opening went straight into a run. Its marks are taken back so that the second
    // opening begins from a hero who is not already leaving.
    state->startingNewRun = false;
    state->mapTransition = false;
    GameData::shopsUnlocked[9] = true;
    ui->openChooseFloorWin();
    EXPECT_EQ(visibleLabels(), (std::vector<std::string>{"0", "90"}));
    click(ui->chooseFloor().chooseFloorButtons[9]);
    EXPECT_EQ(GameData::runStartFloor, 90);
    ASSERT_TRUE(runTweensUntil([&] { return !ui->chooseFloorWin()->get_parent(); }));
}

TEST_F(ChooseFloorTest, CancelClosesTheWindowAndWalksTheHeroOneTileDown) {
    GameData::inCave = false;
    state->goToMap(game::TiledMap::TOWN, nullptr);
    // The town is built over several updates, so the state is stepped until building ends, with
    // twenty steps as the limit.
    for (int i = 0; i < 20 && state->building; ++i) state->update();
    ASSERT_TRUE(state->mapData->tiles[10][8]->tObj.cast<game::TeleportTile>());
    const int x = state->hero->lev_x, y = state->hero->lev_y;
    // A second start point is needed here: with only the first one open, the tile would start the
    // run without asking.
    GameData::shopsUnlocked[1] = true;
    state->mapData->tiles[10][8]->tObj->activate();
    ASSERT_TRUE(windowUp());
    EXPECT_FALSE(state->mapTransition);

    // The hero stays put while the window is up.
    engine::EngG::keys->updateKeyStates(40, true);
    // Key 40 is the down arrow, the same way Cancel later walks the hero. Held for thirty updates,
    // it would move him if the window did not disable movement.
    for (int i = 0; i < 30; ++i) {
        state->update();
        engine::EngG::keys->update();
    }
    // Let go before Cancel is clicked, so the step that follows comes from Cancel and not from a
    // key still held.
    engine::EngG::keys->updateKeyStates(40, false);
    EXPECT_EQ(state->hero->lev_x, x);
    EXPECT_EQ(state->hero->lev_y, y);

    click(cancelButton());
    EXPECT_FALSE(G::disableMenu);
    EXPECT_FALSE(state->disableMovement);
    EXPECT_FALSE(state->startingNewRun);
    // The check on lev_y keeps the loop going before the step has begun, and the check on moving
    // keeps it going until the step has ended. Sixty updates is the limit if he does not walk.
    for (int i = 0; i < 60 && (state->moving || state->hero->lev_y == y); ++i) {
        state->update();
        engine::EngG::keys->update();
    }
    EXPECT_EQ(state->hero->lev_x, x);
    EXPECT_EQ(state->hero->lev_y, y + 1);
    EXPECT_FALSE(state->mapTransition);
    ASSERT_TRUE(runTweensUntil([&] { return !ui->chooseFloorWin()->get_parent(); }));
}

TEST_F(ChooseFloorTest, TheFloorSkipMenuBuildsTheFloorClickedWithoutRaisingTheDeepest) {
    ui->createFloorSkipMenu();
    ASSERT_TRUE(ui->floorSkipMenu);
    // 101 numbers and "Cancel".
    ASSERT_EQ(ui->floorSkipMenu->get_numChildren(), 102);
    auto fifty = ui->floorSkipMenu->getChildAt(50).cast<game::TextSprite>();
    ASSERT_TRUE(fifty);
    EXPECT_EQ(fifty->text.str(), "50");
    EXPECT_EQ(fifty->get_x(), 200);
    EXPECT_EQ(fifty->get_y(), 0);
    EXPECT_TRUE(fifty->get_mouseEnabled());
    EXPECT_EQ(ui->floorSkipMenu->get_x(), 480 - 210);

    ui->showFloorSkipMenu();
    EXPECT_EQ(ui->floorSkipMenu->get_parent(), ui->overLayer.get());
    // Set well below 50, so that a deepest floor raised by the skip would show.
    GameData::deepestFloor = 3;
    click(fifty);
    EXPECT_FALSE(ui->floorSkipMenu->get_parent());
    EXPECT_EQ(GameData::currentFloor, 50);
    EXPECT_EQ(GameData::deepestFloor, 3);
    EXPECT_TRUE(GameData::inCave);
    // The click only begins the build; the test does not step the state to the end of it.
    EXPECT_TRUE(state->building);
}

TEST_F(ChooseFloorTest, TheWindowIsDrawnWithTheUnlockedStartPoints) {
    const std::string png = testing_support::pictureFile("choose-floor.png");
    // A picture left by an earlier run is removed first, or it could be read below as if this run
    // had drawn it.
    std::remove(png.c_str());
    setenv("MEDIA_NATIVE_SNAPSHOT", png.c_str(), 1);
    std::vector<std::function<void()>> steps;
    steps.push_back([&] {
        auto stage = framework::Lib::get_stage();
        // A plain opaque ground of known colour lets the darkening around the window be measured
        // from its red part, 0x6A.
        stage->addChild(make<framework::Bitmap>(
            make<framework::BitmapData>(960, 540, false, static_cast<int>(0xFF6A5A40))));
        stage->addChild(ui);
        for (int i : {0, 2, 3, 8}) GameData::shopsUnlocked[i] = true;
        ui->openChooseFloorWin();
    });
    // Empty steps that give the window time to fade in before the stage is done.
    for (int i = 0; i < 30; ++i) steps.push_back([] {});
    onStage(steps);
    unsetenv("MEDIA_NATIVE_SNAPSHOT");
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << png;
    // The picture is loaded with four bytes a pixel, and red is the first of them. The lambda
    // reads the buffer directly, so it must not be called after the buffer is freed.
    auto red = [&](int x, int y) { return pixels[(y * w + x) * 4]; };
    // Half-dark around the window; the place of "10" shows the window's own face, not a button.
    EXPECT_NEAR(red(100, 270), 0x6A / 2, 3);
    // The window's corner on the stage: 480 - 150 and 270 - 200. The two points compared below lie
    // in the first column, one in the row of "0", which is unlocked, and one 41 lower in the row
    // of "10", which is not.
    const int windowX = 330, windowY = 70;
    EXPECT_NE(red(windowX + 80, windowY + 55 + 16), red(windowX + 80, windowY + 96 + 16));
    stbi_image_free(pixels);
}

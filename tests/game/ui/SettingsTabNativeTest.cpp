// The menu's settings tab and the title's options window: the button column and where it may be
// used, the quit-run and exit-to-title questions with their black fades, and the options window
// that shows the same settings panel.
#include <filesystem>

#include "game/battle/Hero.h"
#include "game/data/DataSnapshot.h"
#include "game/data/DataUI.h"
#include "game/data/GameData.h"
#include "game/kit/UIColor.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/town/UISettingsDetails.h"
#include "game/root/UI.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameTables.h"
#include "tests/game/kit/KitFixture.h"

using game::G;
using game::GameData;
using game::UI;
using runtime::make;
using runtime::Ref;

namespace {

class CountingState : public game::MapState {
public:
    int caveExits = 0, titles = 0, lockReleases = 0, cameraUpdates = 0;
    // Both leave the floor as the real ones do: its battle ends there.
    void exitCave() override {
        ++caveExits;
        leaveFloor();
        GameData::inCave = false;
    }
    void goToTitle() override {
        ++titles;
        leaveFloor();
    }
    void releaseBattleLocks() override { ++lockReleases; }
    void updateCamera() override { ++cameraUpdates; }
};

class SettingsTabTest : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        testing_game::useOwnSaveFolder("settings-tab");
        gameArea(960, 540);
        G::pauseGame.clear();
        G::disableMenu.clear();
        GameData::currentFloor = 0;
        GameData::inCave = false;
        GameData::uiColor = game::UIColor::DARK_PURPLE_GRAY;
        GameData::hp = GameData::maxHP = 100;
        GameData::mp = GameData::maxMP = 10;
        GameData::gold = 50;
        GameData::beforeRunSnapshot = make<game::DataSnapshot>();
        GameData::beforeRunSnapshot->takeSnapshot();
        state = make<CountingState>();
        state->hero = make<game::Hero>();
        state->mapCanvas = make<game::BitmapSprite>();
        G::mapState = state;
    }
    void TearDown() override {
        ui = nullptr;
        state = nullptr;
        G::mapState = nullptr;
        G::pauseGame.clear();
        G::disableMenu.clear();
        GameData::inCave = false;
        game::DataUI::install(nullptr);
        KitFixture::TearDown();
    }
    void makeRoot() {
        ui = make<UI>();
        game::Game::ui = ui;
    }

    // A press on the middle of `target` once its window's entrance has ended, heard on the next step.
    void press(const Ref<framework::DisplayObject>& target) {
        runTweensUntil([&] { return !ui->tweeningOutWindow(); });
        uiLooks();
        for (int i = 0; i < ENTRANCE_FRAMES && waitsToBeSeen(target); ++i) uiFrame();
        pressMiddleOf(target);
    }
    // Steps opening the settings tab as a player does: the items button when the menu is shut (once
    // no window fades out over it), then the tab's button.
    void openSettingsTab(std::vector<std::function<void()>>& steps) {
        steps.push_back([this] {
            if (ui->menuOpen) return;
            ASSERT_TRUE(runTweensUntil([&] { return !ui->tweeningOutWindow(); }));
            press(ui->itemsButton);
        });
        steps.push_back([this] {
            ASSERT_TRUE(ui->menuOpen) << "the items button opens the menu";
            press(ui->panel()->settingsButton);
        });
        steps.push_back([this] { ASSERT_EQ(ui->selectedWindow, UI::WIN_SETTINGS) << "the tab's button opens it"; });
    }
    // The question's Yes or No clicked once it shows.
    void answer(bool yes) {
        ASSERT_TRUE(runTweensUntil([&] { return ui->yesNoWin->get_alpha() >= 1; }));
        press(testing_game::answerButton(ui->yesNoWin, yes));
    }

    Ref<CountingState> state;
    Ref<UI> ui;
};

}  // namespace

TEST_F(SettingsTabTest, TheWindowFollowsTheGameAreaAndTheColumnTheTabArea) {
    struct Case {
        int w, h, winW, winH;
    };
    for (const Case& c : {Case{1280, 720, 960, 540}, Case{800, 450, 800, 450}}) {
        gameArea(c.w, c.h);
        std::vector<std::function<void()>> steps = {[&] {
            makeRoot();
            framework::Lib::get_stage()->addChild(ui);
            EXPECT_FALSE(ui->settingsWin) << "made when the tab first opens";
        }};
        openSettingsTab(steps);
        steps.push_back([&] { framework::Lib::get_stage()->removeChild(ui); });
        onStage(steps, c.w, c.h);
        EXPECT_EQ(ui->settingsWin->winWidth, c.winW) << c.w;
        EXPECT_EQ(ui->settingsWin->winHeight, c.winH) << c.w;
        // The column stands on a fifth of the tab area (the window less the panel and inventory).
        const double cx = (c.winW - 120) * 0.2;
        EXPECT_EQ(ui->changeCharButton->get_x(), std::trunc(cx - 95)) << c.w;
        EXPECT_DOUBLE_EQ(ui->changeCharButton->get_y(), (c.winH - 180) * 0.15) << c.w;
        EXPECT_EQ(ui->saveButton->get_x(), std::trunc(cx - 70));
        EXPECT_EQ(ui->charText->get_y(), ui->changeCharButton->get_y() + 43);
        EXPECT_EQ(ui->saveButton->get_y(), ui->charText->get_y() + ui->charText->textHeight + 20);
        EXPECT_EQ(ui->quitButton->get_y(), ui->saveText2->get_y() + ui->saveText2->textHeight + 20);
        EXPECT_EQ(ui->settingsExitButton->get_y(), ui->quitButton->get_y() + 60);
        EXPECT_EQ(ui->charText->get_text().str(), "(Only while in town)");
        ui->closeMenu();
    }
    // One made already is laid out again by a re-layout.
    gameArea(1280, 720);
    ui->reCreateUI();
    EXPECT_EQ(ui->settingsWin->winWidth, 960);
    EXPECT_EQ(ui->changeCharButton->get_x(), std::trunc((960 - 120) * 0.2 - 95));
}

TEST_F(SettingsTabTest, ButtonsWorkOnlyWhereTheyApply) {
    // In town no quitting, but the adventurer may be changed; in the dungeon the other way round.
    struct Press {
        bool inCave;
        bool quit;  // "Quit", else "Change Adventurer"
        bool answers;
    };
    std::vector<std::function<void()>> steps = {[&] {
        makeRoot();
        framework::Lib::get_stage()->addChild(ui);
    }};
    openSettingsTab(steps);
    steps.push_back([&] { EXPECT_EQ(ui->settingsDetails()->get_parent().get(), ui->settingsWin.get()); });
    for (const Press& press : {Press{false, true, false}, Press{false, false, true}, Press{true, false, false},
                               Press{true, true, true}}) {
        // The tab opened again by its button where the hero now is.
        steps.push_back([&, press] {
            GameData::inCave = press.inCave;
            this->press(ui->panel()->settingsButton);
        });
        steps.push_back([&, press] { clickMiddleOf(press.quit ? ui->quitButton : ui->changeCharButton); });
        steps.push_back([&, press] {
            const std::string what = std::string(press.quit ? "Quit" : "Change Adventurer") +
                                     (press.inCave ? " in the dungeon" : " in town");
            EXPECT_EQ(press.quit ? ui->yesNoWinOpen : ui->chooseHeroWinOpen, press.answers) << what;
            if (press.quit && press.answers) {
                EXPECT_EQ(ui->yesNoWin.get(), ui->quitYesNoWin.get());
            }
            if (ui->yesNoWinOpen) answer(false);
        });
        steps.push_back([&] {
            EXPECT_FALSE(ui->yesNoWinOpen);
            if (!ui->chooseHeroWinOpen) return;
            ui->closeChooseHeroWin();
            // Its fade and its cover go before the next click.
            ASSERT_TRUE(runTweensUntil([&] { return !ui->tweeningOutWindow() && !ui->overBlack->get_visible(); }));
        });
    }
    steps.push_back([&] {
        // No saving in the middle of a battle.
        state->inBattle = true;
        press(ui->panel()->settingsButton);
    });
    steps.push_back([&] { EXPECT_TRUE(ui->saveButton->disabled); });
    onStage(steps);
}

TEST_F(SettingsTabTest, QuittingARunInBattleRollsItBackAndLetsTheBattleGo) {
    std::vector<std::function<void()>> steps = {[&] {
        makeRoot();
        framework::Lib::get_stage()->addChild(ui);
        GameData::inCave = true;
        GameData::currentFloor = 7;
        GameData::gold = 900;
        state->inBattle = true;
    }};
    openSettingsTab(steps);
    steps.push_back([&] { clickMiddleOf(ui->quitButton); });
    steps.push_back([&] {
        EXPECT_EQ(ui->yesNoWin.get(), ui->quitYesNoWin.get());
        answer(true);
    });
    steps.push_back([&] {
        EXPECT_TRUE(G::disableMenu);
        EXPECT_FALSE(ui->yesNoWinOpen);
        ASSERT_TRUE(runTweensUntil([&] { return state->caveExits == 1; }));
        EXPECT_EQ(GameData::gold, 50);
        EXPECT_EQ(GameData::currentFloor, 0);
        EXPECT_FALSE(GameData::inCave);
        EXPECT_FALSE(state->inBattle);
        EXPECT_EQ(state->lockReleases, 1);
        EXPECT_FALSE(ui->menuOpen);
        EXPECT_FALSE(G::disableMenu);
        // The black lifts again.
        EXPECT_TRUE(runTweensUntil([&] { return ui->overBlack->get_alpha() < 0.01; }));
    });
    onStage(steps);
}

TEST_F(SettingsTabTest, LeavingForTheTitleSavesNothingAndKeepsTheGamePaused) {
    std::vector<std::function<void()>> steps = {[&] {
        makeRoot();
        framework::Lib::get_stage()->addChild(ui);
        GameData::inCave = true;
    }};
    openSettingsTab(steps);
    steps.push_back([&] {
        ASSERT_TRUE(runTweensUntil([&] { return ui->mainLayer->get_alpha() >= 1; }));
        clickMiddleOf(ui->settingsExitButton);
    });
    steps.push_back([&] {
        EXPECT_TRUE(ui->yesNoWinOpen);
        EXPECT_EQ(ui->yesNoWin.get(), ui->exitYesNoWin.get());
        answer(true);
    });
    steps.push_back([&] {
        ASSERT_TRUE(runTweensUntil([&] { return state->titles == 1; }));
        EXPECT_FALSE(ui->menuOpen);
        EXPECT_FALSE(ui->exitingToTitle);
        EXPECT_TRUE(G::pauseGame);
        EXPECT_FALSE(G::disableMenu);
        EXPECT_EQ(state->cameraUpdates, 1);
        EXPECT_EQ(state->lockReleases, 0);
    });
    onStage(steps);
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
        files += e.is_regular_file();
    EXPECT_EQ(files, 0);
}

TEST_F(SettingsTabTest, TheOptionsWindowShowsThePanelAndClosesFromTheOverlay) {
    // The overlay's click lands beside the options window, at the screen's left edge.
    auto clickOverlay = [] {
        clickScreenAt(10, 270);
    };
    onStage({
        [&] {
            makeRoot();
            framework::Lib::get_stage()->addChild(ui);
            ui->openOptions();
            EXPECT_TRUE(ui->settingsOpen);
            EXPECT_EQ(ui->settingsDetails()->get_parent().get(), ui->optionsWindow.get());
            EXPECT_EQ(ui->settingsDetails()->get_x(), 20);
            EXPECT_EQ(ui->settingsDetails()->get_y(), 10);
            ASSERT_TRUE(untilSeen(game::HudWindow::Options));
            clickOverlay();
        },
        [&] {
            EXPECT_FALSE(ui->settingsOpen);
            EXPECT_FALSE(ui->settingsDetails()->get_parent());

            // While a window fades out the overlay's click does nothing; a forced close still closes.
            ui->openOptions();
            auto fading = make<game::BitmapSprite>();
            ui->overLayer->addChild(fading);
            ui->tweenOutSprite(fading, false);
            EXPECT_TRUE(ui->tweeningOutWindow());
            clickOverlay();
        },
        [&] {
            EXPECT_TRUE(ui->settingsOpen);
            ui->closeOptions(true);
            EXPECT_FALSE(ui->settingsOpen);
            // The listener went with the close: a later click on the cover opens nothing and closes nothing.
            clickOverlay();
        },
        [&] { EXPECT_FALSE(ui->settingsOpen); },
    });
}

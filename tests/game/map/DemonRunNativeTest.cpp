// The real game, headless: a first play makes the slot save (a strong hero on floor 100 with the
// sorcerer beaten); a second play loads it from the title, walks onto the demon's trigger, pages
// through his speech with keys, watches the hole open and the demon rise, wins the final battle
// and sees the death, the victory message and the new game plus message (both closed with their
// OK, the second coming in over the same cover once the first has gone), the story switch and
// progress and the store stand-in's records; the wings on the hotkey bar take the hero home, the
// menu's Exit leads to the title, and the slot's New Game+ begins new game plus with scaled
// monsters. The store stand-in hears of the demon as the story's switch is set at the end of his
// death, not at the kill; the next start reports the boss achievements again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "game/data/Data.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/data/SWITCH.h"
#include "tests/game/MessageHandOver.h"
#include "tests/game/PlayToTown.h"
#include "game/map/MapState.h"
#include "game/map/DemonScene.h"
#include "game/root/UI.h"

using game::Game;
using game::GameData;
using testing_game::GameDriver;
using testing_game::storeRecords;

namespace {

game::MapState* demonFloor() { return game::G::mapState.get(); }

// The floor is built and the hero free, with the menu open to him.
bool floorReadyAndFree(int floor) { return testing_game::onBuiltFloor(floor) && !game::G::disableMenu; }

// Taps Space every 20 frames while called.
void tapSpaceEvery20(int& frame) {
    const int step = frame++ % 20;
    if (step == 0) GameDriver::sendKey(SDLK_SPACE, true);
    else if (step == 2) GameDriver::sendKey(SDLK_SPACE, false);
}

// The first play's save: slot 0 mid-run on floor 100, the sorcerer beaten, the hero far above the
// demon and holding escape wings on the hotkey bar.
std::string makeTheFloor100Save() {
    return testing_game::makeSlotSaveOnFloor("demon-run-save", 100, [] {
        GameData::setSwitch(game::SWITCH::SORCERER_DEAD, true);
        GameData::storyProgress = 9;
        testing_game::gemUpTo(90000, GameData::maxMP, 20000, 5000, GameData::magic);
        GameData::addItem(runtime::make<game::Item>(game::ItemData::findDataWithID(0)), 1, true);
    });
}

struct Seen {
    int monsterHP = 0;
    int holes = 0;
};

}  // namespace

TEST(DemonRun, FromASaveOnFloor100TheDemonIsBeatenAndNewGamePlusBegins) {
    const std::string saved = makeTheFloor100Save();
    ASSERT_FALSE(saved.empty());
    GameDriver d("demon-run");
    auto seen = std::make_shared<Seen>();
    testing_game::playSlotZeroOf(d, saved);
    d.until("floor 100 is rebuilt from the save with the demon", [] {
        return floorReadyAndFree(100) && demonFloor()->mapData->demonNPC && demonFloor()->demon().demonHead;
    });
    d.then("the hero starts below the trigger", [] {
        EXPECT_EQ(demonFloor()->hero->lev_x, 16);
        EXPECT_GT(demonFloor()->hero->lev_y, 17);
        EXPECT_GE(GameData::attack, 20000) << "the strong hero was saved";
        GameDriver::sendKey(SDLK_UP, true);
    });
    d.until("the hero steps on the trigger and the demon speaks", [] { return demonFloor()->currentSpeech != nullptr; },
            [] { GameDriver::sendKey(SDLK_UP, false); }, 600);
    d.then("menu and movement are locked", [] {
        EXPECT_EQ(demonFloor()->hero->lev_y, 17);
        EXPECT_TRUE(demonFloor()->disableMovement);
        EXPECT_TRUE(game::G::disableMenu);
    });
    auto frame = std::make_shared<int>(0);
    d.until("the speech's pages end in the collapse", [frame] {
        if (demonFloor()->demonHoleExpanding) return true;
        tapSpaceEvery20(*frame);
        return false;
    }, [] { GameDriver::sendKey(SDLK_SPACE, false); }, 600);
    d.until("the demon has risen and the battle starts", [] { return demonFloor()->inBattle; },
            [seen] {
                auto* floor = demonFloor()->mapData.get();
                for (int x = 0; x < floor->width; ++x)
                    for (int y = 0; y < floor->height; ++y) seen->holes += floor->tileAt(x, y)->hole;
                seen->monsterHP = demonFloor()->battle->monster->hp;
            },
            1500);
    d.until("the demon falls", [] { return demonFloor()->demonDieing; }, [] {
        EXPECT_EQ(storeRecords().find("champion"), std::string::npos) << "the kill alone sends nothing before new game plus";
    }, 6000);
    d.until("the victory message after the death",
            [] {
                return Game::ui->messageWinOpen && Game::ui->messageWindow == game::MessageWindow::WIN_BEAT_THE_DEMON() &&
                       testing_game::shownFully(Game::ui->messageWindow);
            },
            {}, 900);
    d.then("the story is told to its end", [] {
        EXPECT_TRUE(GameData::getSwitch(game::SWITCH::DEMON_KILLED));
        EXPECT_EQ(GameData::storyProgress, 10);
        EXPECT_NE(storeRecords().find("champion"), std::string::npos) << "the store hears of it with the switch";
        EXPECT_FALSE(demonFloor()->demon().demonHead) << "the body has sunk";
        ASSERT_TRUE(demonFloor()->mapData->tileAt(16, 16)->tObj);
        EXPECT_EQ(demonFloor()->mapData->tileAt(16, 16)->tObj->objType, game::TileObject::TYPE_CHEST);
    });
    testing_game::okThenWatchHandOver(d, "the victory message", [] { return game::MessageWindow::WIN_NEW_GAME_PLUS(); });
    testing_game::clickButton(d, "OK of the new game plus message", [] { return testing_game::firstButtonOf(Game::ui->messageWindow); });
    d.until("the hero is free again", [] { return !Game::ui->messageWinOpen && !demonFloor()->disableMovement; });
    d.then("the wings on the hotkey bar's first slot are used", [] {
        EXPECT_FALSE(demonFloor()->mapData->tileAt(17, 17)->tObj) << "no wings chest for a hero who holds wings";
    });
    d.tap(SDLK_1);
    d.untilSeen("the wings are asked about", game::HudWindow::Question);
    d.tap(SDLK_q);
    d.until("the run's summary is up in the town",
            [] { return Game::ui->escapeLootOpen && testing_game::shownFully(Game::ui->escapeLootWindow) && !GameData::inCave; },
            {}, 2000);
    d.wait(30);
    testing_game::clickButton(d, "Close of the summary", [] { return testing_game::firstButtonOf(Game::ui->escapeLootWindow); });
    d.until("the town is back", [] { return !Game::ui->escapeLootOpen && testing_game::heroFree() && !game::G::disableMenu; });
    d.tap(SDLK_ESCAPE);
    d.until("the menu is open", [] { return Game::ui->menuOpen; });
    d.wait(30);
    testing_game::clickButton(d, "the settings tab", [] { return Game::ui->panel()->settingsButton; });
    testing_game::clickButton(d, "Exit", [] { return Game::ui->settingsExitButton; });
    d.untilSeen("the exit is asked about", game::HudWindow::Question);
    d.tap(SDLK_q);
    testing_game::untilTitle(d);
    testing_game::clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the slot window is in",
            [] { return Game::ui->slotWinOpen && testing_game::shownFully(Game::ui->slotWindow); });
    testing_game::clickButton(d, "New Game+ of slot 0", [] {
        auto window = Game::ui->slotWindow.cast<game::UISlotWindow>();
        return window ? window->ngpButtons[0] : nullptr;
    });
    d.until("new game plus is asked about", [] { return Game::ui->yesNoWinOpen; });
    testing_game::clickButton(d, "Yes", [] { return testing_game::firstButtonOf(Game::ui->yesNoWin); });
    d.until("new game plus has begun", [] { return GameData::newGamePlusNum == 1; }, {}, 600);
    d.wait(2);
    const std::string outcome = d.play();
    ASSERT_EQ(outcome, "");
    EXPECT_EQ(seen->holes, 13 * 5 - 2) << "the widened hole less the hero's tile and the one below";
    EXPECT_GT(seen->monsterHP, 0);
    EXPECT_EQ(GameData::newGamePlusNum, 1);
    game::MonsterData* demon = nullptr;
    for (const auto& m : game::MonsterData::MONSTERS)
        if (m->id == game::MonsterData::DEMON_ID) demon = m.get();
    ASSERT_TRUE(demon);
    EXPECT_GT(demon->maxHP, seen->monsterHP) << "monsters are stronger in new game plus";
    const std::string played = std::getenv("XDG_DATA_HOME");

    // The next start reports the boss achievements a new game plus counts to the store.
    GameDriver next("demon-run-next");
    std::filesystem::copy(played, std::getenv("XDG_DATA_HOME"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    testing_game::untilTitle(next);
    ASSERT_EQ(next.play(), "");
    EXPECT_NE(storeRecords().find("champion"), std::string::npos) << storeRecords();
}

// What a run leaves behind, in the real game with injected native input: Exit To Title taken over
// the guard's speech or in the middle of a walk brings nothing of the floor back with the slot;
// under the black of Exit To Title and Quit Run the hero stands still and nothing is saved, even
// when the window is resized and an arrow held there; the start-floor choice waits for the hero's
// step to end and closes by Escape or I as by its Cancel. Each play goes on until the game
// answers: the menu opens and shuts and an arrow walks the hero.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>

#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/kit/BasicButton.h"
#include "game/map/MapState.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "game/ui/UISlotWindow.h"
#include "platform/system/FileWriter.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using testing_game::clickButton;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;

// Named: the test programs are built a few files to a unit.
namespace leaving_play {

game::UI* root() { return game::Game::ui.get(); }
game::MapState* scene() { return G::mapState.get(); }
int heroX() { return scene()->hero->lev_x; }
int heroY() { return scene()->hero->lev_y; }
// The start-floor choice is up: it holds the pause while it is.
bool choiceOpen() { return G::pauseGame.heldBy(game::Lock::Holder::ChooseFloor); }

// Nothing of a floor is left: no speech, tile choice, walk or battle, and the hero held by
// `holders` alone.
std::string floorLeftovers(const std::string& holders) {
    const auto* s = scene();
    std::ostringstream left;
    if (s->currentSpeech) left << " a speech;";
    if (s->choosingTile) left << " a tile choice;";
    if (!s->movePath.empty() || s->moving || s->midMove) left << " a walk (" << s->movePath.size() << " steps);";
    if (s->inBattle) left << " a battle;";
    if (s->disableMovement.holders() != holders) left << " movement held by \"" << s->disableMovement.holders() << "\";";
    return left.str();
}

GameDriver& nothingOfTheFloor(GameDriver& d, const std::string& holders, const std::string& where) {
    return d.then("nothing of the floor " + where, [holders, where] {
        EXPECT_EQ(floorLeftovers(holders), "") << where << " " << testing_game::gameState();
    });
}

// The items button opens the menu (a speech takes the keys, so not I), then the settings tab.
GameDriver& settingsTabByButton(GameDriver& d) {
    clickButton(d, "the items button", [] { return root()->itemsButton; });
    expectWithin(d, "the menu is in", [] { return root()->menuOpen && testing_game::shownFully(root()->panel()); },
                 60);
    clickButton(d, "the settings tab", [] { return root()->panel()->settingsButton; });
    return d.wait(10);
}

// "Exit To Title" and its "Yes", until the title is up over a still town.
GameDriver& exitToTitle(GameDriver& d) {
    clickButton(d, "Exit To Title", [] { return root()->settingsExitButton; });
    d.until("the question is in", [] { return testing_game::questionShown(root()->exitYesNoWin); }, {}, 60);
    clickButton(d, "Yes", [] { return testing_game::answerButton(root()->exitYesNoWin, true); });
    return expectWithin(d, "the title is back", [] {
        return root()->titleShowing && testing_game::onStage(root()->startButton) && !scene()->building;
    }, 600);
}

// "Play" and slot 0 again: the run is taken up in town, its intro played, the hero free.
GameDriver& backToSlotZero(GameDriver& d) {
    clickButton(d, "Play", [] { return root()->startButton; });
    d.until("the slot window is in", [] { return root()->slotWinOpen && testing_game::shownFully(root()->slotWindow); });
    clickButton(d, "slot 0", [] {
        auto window = root()->slotWindow.cast<game::UISlotWindow>();
        return window ? window->slotButtons[0] : nullptr;
    });
    expectWithin(d, "the town intro ends", [] { return !scene()->titleIntroPlaying && scene()->hero->get_visible(); },
                 900);
    // The first start's hint comes again: the exit saved nothing since the new game.
    expectWithin(d, "its hint is in", [] { return root()->messageWinOpen && testing_game::shownFully(root()->messageWindow); }, 60);
    clickButton(d, "OK", [] { return testing_game::firstButtonOf(root()->messageWindow); });
    return expectWithin(d, "the hero is free", [] { return !root()->messageWinOpen && !G::disableMenu; }, 60);
}

// Exit To Title, nothing of the floor at the title, slot 0 taken up again, nothing of the floor
// in town and the game answering.
GameDriver& exitAndTakeUpTheSlot(GameDriver& d, const std::string& where) {
    exitToTitle(d);
    nothingOfTheFloor(d, "title", "at the title");
    backToSlotZero(d);
    nothingOfTheFloor(d, "", "in town again");
    return testing_game::gameAnswers(d, where);
}

// Over the guard's first-stop speech the menu is opened by its button and Exit To Title chosen:
// the title holds no speech, and the same slot taken up again leaves the hero free (before, the
// hidden speech held him and took the next keys).
TEST(Leaving, TheGuardsSpeechEndsWithExitToTitle) {
    GameDriver d("leaving-guard");
    testing_game::playToTown(d);
    d.until("the hero stands at the bar door", [] { return heroX() == 14 && heroY() == 12; });
    testing_game::walkUntil(d, "to row 14", SDLK_DOWN, [] { return heroY() == 14; });
    testing_game::walkUntil(d, "to column 9", SDLK_LEFT, [] { return heroX() == 9; });
    testing_game::walkUntil(d, "to row 10", SDLK_UP, [] { return heroY() == 10; });
    testing_game::walkUntil(d, "to column 10", SDLK_RIGHT, [] { return heroX() == 10; });
    testing_game::walkUntil(d, "until the guard stops the hero", SDLK_UP, [] {
        return scene()->currentSpeech && scene()->currentSpeech->speechData->type == "firstStop";
    });
    settingsTabByButton(d);
    exitAndTakeUpTheSlot(d, "after the guard's speech was left");
    ASSERT_EQ(d.play(), "");
}

// Exit To Title chosen in the middle of a walk of seven cells: the title keeps no path and no
// step, and the town taken up again answers.
TEST(Leaving, AWalkEndsWithExitToTitle) {
    GameDriver d("leaving-walk");
    testing_game::playToTown(d);
    d.until("the hero stands at the bar door", [] { return heroX() == 14 && heroY() == 12; });
    auto frame = std::make_shared<int>(0);
    expectWithin(d, "a tap on cell (9, 14) starts a walk there", [frame] {
        if (scene()->moving && scene()->movePath.size() >= 4) return true;
        const auto at = testing_game::cellOnStage(9, 14);
        testing_game::tapEvery(*frame, 40, static_cast<int>(at.x), static_cast<int>(at.y));
        return false;
    }, 240);
    settingsTabByButton(d);
    expectNow(d, "the walk waits under the menu", [] { return !scene()->movePath.empty(); });
    exitAndTakeUpTheSlot(d, "after the walk was left");
    ASSERT_EQ(d.play(), "");
}

// The slot's file once the writer thread has written what it was given.
std::string slotFileText() {
    sys::FileWriter::get().waitFor();
    std::ifstream in(std::string(std::getenv("XDG_DATA_HOME")) + "/quorvane/Glintvault 2/GLV2Slot0.sol");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Yes to leaving the run on floor 0 (Exit To Title or Quit Run), then at once a resize and an
// arrow held towards a free cell: until the title or the town is up the hero keeps his cell. Exit
// To Title saves nothing (the slot's file is the one written before the question); Quit Run saves
// the run rolled back, not the floor left (a re-layout's close of the settings tab saved it).
struct LeaveCase {
    const char* name;
    bool quit;
};

class LeavingUnderTheBlack : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingUnderTheBlack, TheHeroStandsStillThroughAResizeAndAHeldArrow) {
    const bool quit = GetParam().quit;
    GameDriver d(std::string("leaving-black-") + GetParam().name);
    struct Seen {
        std::pair<int, int> cell;
        std::string slot;
        SDL_Keycode key = SDLK_UNKNOWN;
        int frames = 0;
    };
    auto seen = std::make_shared<Seen>();
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.wait(30).then("the slot saved, the hero's cell", [seen] {
        game::Data::saveAllData(false);
        seen->slot = slotFileText();
        seen->cell = {heroX(), heroY()};
    });
    testing_game::openSettingsTab(d);
    auto button = [quit] { return quit ? root()->quitButton : root()->settingsExitButton; };
    auto question = [quit] { return quit ? root()->quitYesNoWin : root()->exitYesNoWin; };
    clickButton(d, quit ? "Quit Run" : "Exit To Title", button);
    d.until("the question is in", [question] { return testing_game::questionShown(question()); }, {}, 60);
    clickButton(d, "Yes", [question] { return testing_game::answerButton(question(), true); });
    d.then("the window resized under the black", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 1024, 700); });
    expectWithin(d, "the notice is up under the black", [] { return root()->resizeScreenOpen; }, 6);
    testing_game::clickPoint(d, "the notice, and an arrow held", testing_game::screenMiddle);
    d.then("an arrow held towards a free cell", [seen] {
        seen->key = testing_game::stepToFreeCell();
        EXPECT_NE(seen->key, SDLK_UNKNOWN) << testing_game::gameState();
        GameDriver::sendKey(seen->key, true);
    });
    auto arrived = [quit] {
        return quit ? !GameData::inCave && !scene()->building : root()->titleShowing && !scene()->building;
    };
    expectWithin(d, quit ? "the town is back, the hero on his cell until then"
                         : "the title is back, the hero on his cell until then",
                 [seen, arrived] {
                     // The arrow goes as the black ends: a step in town after it is the player's.
                     if (arrived()) {
                         GameDriver::sendKey(seen->key, false);
                         return true;
                     }
                     if (++seen->frames < 400 && std::pair{heroX(), heroY()} != seen->cell) {
                         ADD_FAILURE() << "the hero walked under the black to " << heroX() << "," << heroY()
                                       << " " << testing_game::gameState();
                         seen->frames = 400;
                     }
                     return false;
                 },
                 600);
    expectWithin(d, "the notice is gone", [] { return !root()->resizeScreenOpen; }, 60);
    if (quit) {
        expectNow(d, "the slot holds the run as Quit Run rolled it back", [] {
            const std::string written = slotFileText();
            game::Data::saveAllData(false);
            return !GameData::inCave && written == slotFileText();
        });
        // The arrow held through the black may walk the hero into the guard once the town is back: his
        // speech is the player's then, and Escape ends it.
        expectWithin(d, "the town is still", testing_game::mapStill, 600);
        d.then("a speech the arrow started in town ended", [] {
            if (scene()->currentSpeech) GameDriver::sendKey(SDLK_ESCAPE, true);
        }).then("Escape let go", [] { GameDriver::sendKey(SDLK_ESCAPE, false); });
        expectWithin(d, "no speech", [] { return !scene()->currentSpeech; }, 120);
        testing_game::gameAnswers(d, "after Quit Run");
    } else {
        expectNow(d, "Exit To Title saved nothing", [seen] { return slotFileText() == seen->slot; });
        nothingOfTheFloor(d, "title", "at the title");
        testing_game::titleAnswers(d, "after Exit To Title");
    }
    ASSERT_EQ(d.play(), "");
}

INSTANTIATE_TEST_SUITE_P(Leaving, LeavingUnderTheBlack,
                         ::testing::Values(LeaveCase{"ExitToTitle", false}, LeaveCase{"QuitRun", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// With two start floors the choice opens once the hero stands on the entrance (drawn on his cell,
// not between two), and Escape and then I close it as its Cancel does: the hero steps back down,
// the map runs again, and a step back up asks again.
TEST(Leaving, TheStartFloorChoiceClosesByEscapeAndIAndShowsTheHeroOnTheEntrance) {
    GameDriver d("leaving-start-floor");
    testing_game::playToTown(d);
    d.then("two start floors, the guard met", [] {
        GameData::shopsUnlocked.assign(2, true);
        GameData::setSwitch(game::SWITCH::GUARD_FIRST_STOPPED, true);
    });
    d.until("the hero stands at the bar door", [] { return heroX() == 14 && heroY() == 12; });
    testing_game::walkUntil(d, "to row 14", SDLK_DOWN, [] { return heroY() == 14; });
    testing_game::walkUntil(d, "to column 9", SDLK_LEFT, [] { return heroX() == 9; });
    testing_game::walkUntil(d, "to row 8", SDLK_UP, [] { return heroY() == 8; });
    for (SDL_Keycode closer : {SDLK_ESCAPE, SDLK_i}) {
        const std::string by = SDL_GetKeyName(closer);
        if (closer == SDLK_ESCAPE) {
            d.then("hold Right onto the entrance", [] { GameDriver::sendKey(SDLK_RIGHT, true); });
        } else {
            d.then("hold Up onto the entrance", [] { GameDriver::sendKey(SDLK_UP, true); });
        }
        expectWithin(d, "the choice opens", [] { return choiceOpen(); }, 120);
        d.then("let the arrows go", [] {
            GameDriver::sendKey(SDLK_RIGHT, false);
            GameDriver::sendKey(SDLK_UP, false);
        });
        expectWithin(d, "the choice is in", [] { return testing_game::shownFully(root()->chooseFloorWin()); }, 60);
        expectNow(d, "the hero is drawn on the entrance", [] {
            const int t = game::C::TILE_SIZE;
            return heroX() == 10 && heroY() == 8 && scene()->hero->get_x() == 10 * t &&
                   scene()->hero->get_y() == 8 * t && !scene()->midMove;
        });
        d.tap(closer);
        expectWithin(d, by + " closes the choice and the hero steps off the entrance", [] {
            return !choiceOpen() && !G::pauseGame && heroX() == 10 && heroY() == 9 &&
                   !scene()->moving && !scene()->midMove && !G::disableMenu && !scene()->disableMovement;
        }, 60);
        expectNow(d, "no run started", [] { return !GameData::inCave && !scene()->mapTransition; });
    }
    testing_game::gameAnswers(d, "after the start-floor choice");
    ASSERT_EQ(d.play(), "");
}

}  // namespace leaving_play

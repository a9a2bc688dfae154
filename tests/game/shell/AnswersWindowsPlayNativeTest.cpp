// The game answers after windows that meet, in the real game with injected native input: two hints
// at one battle's end (a key as the second comes in closes nothing unseen), a message asked for as
// the last fades out (it waits for it), the start floor chosen with Escape during the floor change,
// Escape at the title after "Exit To Title", a resize under "Exit To Title"'s question, the wings'
// and the stairs' questions asked together, the window made smaller during the wings' flight, and a
// click on the shop under an item's compare screen. No two message windows or questions are up at
// once, no menu opens over a floor change or at the title, the map never runs under a question,
// and each play ends with the game answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "game/battle/Battle.h"
#include "game/battle/BattleRandom.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/data/MonsterData.h"
#include "game/floor/MapData.h"
#include "game/floor/Monster.h"
#include "game/floor/Stairs.h"
#include "game/floor/Tile.h"
#include "game/kit/BasicButton.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/kit/ItemDetails.h"
#include "game/kit/ItemIcon.h"
#include "game/root/UI.h"
#include "game/root/UIModals.h"
#include "game/town/UIShop.h"
#include "game/ui/UICompareEquipped.h"
#include "game/ui/UIEscapeLoot.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/GameDriver.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using game::YesNoWindow;
using runtime::Ref;
using testing_game::clickButton;
using testing_game::clickPoint;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;
using testing_game::onStage;

// Named: the test programs are built a few files to a unit.
namespace answers_windows {

game::UI* root() { return game::Game::ui.get(); }
game::MapState* scene() { return G::mapState.get(); }

framework::Point buttonMiddle(const Ref<game::BasicButton>& b) {
    return b ? testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight) : framework::Point();
}

// The most shown at once of what count() counts, watched every frame until release.
struct MostAtOnce {
    int most = 0;
};

// Watches `count` on every frame while `until` does not hold, then waits `after` frames more.
GameDriver& watchUntil(GameDriver& d, const std::string& what, std::shared_ptr<MostAtOnce> seen,
                       std::function<int()> count, std::function<bool()> until, int budget) {
    return d.until(what, [=] {
        seen->most = std::max(seen->most, count());
        return until();
    }, {}, budget);
}

// Message windows drawn on the stage, taking clicks or not.
int shownOfMessages() { return static_cast<int>(testing_game::shownOfType<game::MessageWindow>(game::Game::ui).size()); }

// The player clicks OK on the top message window while any is up, one click every 20 frames.
// Every message window closed by its OK, the most up at once counted in `seen`.
GameDriver& okEveryMessage(GameDriver& d, const std::string& where, std::shared_ptr<MostAtOnce> seen) {
    return testing_game::okEveryMessage(d, where, [seen](int up) { seen->most = std::max(seen->most, up); });
}

// Set-up by direct calls, as input cannot make them in time: the wings' and low health's hints
// not seen yet, the hero under a fifth of his HP, and beside him a bat of 1 HP that strikes for
// nothing and drops escape wings; every draw high, so the hero's strike lands and the drop falls.
SDL_Keycode weakBatDroppingWings() {
    auto& seen = GameData::messageWins;
    const std::size_t ids = std::max(game::MessageWindow::ID_WINGS, game::MessageWindow::ID_LOW_HEALTH) + 1;
    if (seen.size() < ids) seen.resize(ids, false);
    seen[game::MessageWindow::ID_WINGS] = seen[game::MessageWindow::ID_LOW_HEALTH] = false;
    GameData::hp = std::max(1, GameData::maxHP / 10);
    GameData::defense = std::max(GameData::defense, 1000);
    Ref<game::Monster> bat;
    const SDL_Keycode key = testing_game::batBeside(1, &bat);
    int wings = -1;
    for (const auto& data : game::ItemData::CONSUMABLES)
        if (wings < 0 && data->wings) wings = data->id;
    EXPECT_GE(wings, 0);
    if (bat) {
        bat->data->attack = 0;
        bat->data->drops = {wings};
        bat->data->dropChances = {100};
    }
    game::BattleRandom::setSource([] { return 0.99; });
    return key;
}

// A bat felled by a hero under a fifth of his HP drops the first wings: the wings' hint and the
// low health's come with the battle's end. One at a time is up, both are closed by their OKs and
// nothing of them stays on the stage.
TEST(Answers, TwoHintsAtOneBattlesEndShowOneAtATimeAndBothClose) {
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    auto seen = std::make_shared<MostAtOnce>();
    GameDriver d("answers-two-hints");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.then("a weak bat that drops wings beside a hurt hero", [key] { *key = weakBatDroppingWings(); });
    testing_game::walkIntoTheBat(d, key);
    watchUntil(d, "a hint comes at the battle's end", seen, [] { return static_cast<int>(testing_game::messagesUp().size()); },
               [] { return !scene()->inBattle && root()->messageWinOpen && testing_game::shownFully(root()->messageWindow); },
               1200)
        .wait(30)
        .then("one hint up at the battle's end", [seen] {
            seen->most = std::max(seen->most, static_cast<int>(testing_game::messagesUp().size()));
            EXPECT_LE(seen->most, 1) << "message windows up at once " << testing_game::gameState();
        });
    okEveryMessage(d, "after the battle", seen);
    d.then("one hint up at a time", [seen] {
        EXPECT_LE(seen->most, 1) << "message windows up at once";
    });
    d.wait(60);
    expectNow(d, "no hint left on the stage", [] { return shownOfMessages() == 0; });
    testing_game::gameAnswers(d, "after the two hints");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The same two hints: OK on the first, then Escape (or I) in the frame the hand-over ends, the
// second hint just coming in, still clear, and again ten frames later as it fades in. The player
// cannot have aimed at it: the key closes nothing. The hint comes in whole, and then the same key
// closes it.
TEST(Answers, AKeyAsTheNextHintComesInLeavesItUpUntilItsEntranceEnds) {
    for (int after : {0, 10})
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_i}) {
        const std::string name = std::string(key == SDLK_ESCAPE ? "Escape" : "I") + " " + std::to_string(after) +
                                 " frames after the hand-over";
        auto bat = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
        auto second = std::make_shared<Ref<game::MessageWindow>>();
        GameDriver d(std::string("answers-key-next-hint-") + (key == SDLK_ESCAPE ? "escape" : "i") +
                     (after == 0 ? "" : "-" + std::to_string(after)));
        testing_game::playToTown(d);
        testing_game::walkToFloorZero(d);
        d.then("a weak bat that drops wings beside a hurt hero", [bat] { *bat = weakBatDroppingWings(); });
        testing_game::walkIntoTheBat(d, bat);
        expectWithin(d, "the first hint is in at the battle's end", [] {
            return !scene()->inBattle && root()->messageWinOpen && testing_game::shownFully(root()->messageWindow);
        }, 1200).wait(10);
        clickButton(d, "the first hint's OK", [] { return testing_game::firstButtonOf(root()->messageWindow); });
        expectWithin(d, "the first hint hands over to the next", [] { return root()->modals().messageHandingOver(); }, 30);
        d.until("the hand-over ends, the next hint coming in", [] { return !root()->modals().messageHandingOver(); }, {},
                60);
        if (after > 0) d.wait(after);
        d.then(name, [key, second] {
            EXPECT_LT(root()->messageWindow->get_alpha(), 1) << "the next hint still fades in";
            EXPECT_TRUE(root()->hud().inEntrance(root()->messageWindow.get())) << "the next hint is in its entrance";
            *second = root()->messageWindow;
            GameDriver::sendKey(key, true);
        });
        d.then("let " + name + " go", [key] { GameDriver::sendKey(key, false); }).wait(20);
        expectNow(d, name + " left the hint it came over up",
                  [second] { return root()->messageWinOpen && *second && root()->messageWindow == *second; });
        expectWithin(d, "the hint comes in whole", [] { return testing_game::shownFully(root()->messageWindow); }, 30)
            .wait(5);
        d.untilSeen("the hint can be aimed at", game::HudWindow::Message, 60);
        d.tap(key);
        expectWithin(d, name + " closes the hint once it stands",
                     [] { return !root()->messageWinOpen && !root()->modals().messageHandingOver(); }, 30);
        testing_game::okEveryMessage(d, "after the hints (" + name + ")");
        testing_game::gameAnswers(d, "after the hints (" + name + ")");
        EXPECT_EQ(testing_game::playRestoringDraws(d), "") << name;
    }
}

// A message asked for (by a direct call: no control asks one then) a few frames after the OK of
// the last one, still fading out: it waits for that fade-out as a hand-over does. One message window
// is drawn at a time, the cover stays up under them, and the second's OK closes it.
TEST(Answers, AMessageAskedAsTheLastFadesOutWaitsForItUnderTheCover) {
    auto most = std::make_shared<MostAtOnce>();
    auto darkest = std::make_shared<double>(1);
    GameDriver d("answers-message-as-last-fades");
    testing_game::playToTown(d);
    d.then("a message asked for", [] { root()->openMessageWin(game::MessageWindow::WIN_RUN_AWAY()); });
    expectWithin(d, "the message is in", [] { return testing_game::shownFully(root()->messageWindow); }, 60).wait(10);
    clickButton(d, "its OK", [] { return testing_game::firstButtonOf(root()->messageWindow); });
    d.wait(3).then("another message asked for as the first fades out", [] {
        root()->openMessageWin(game::MessageWindow::WIN_LOW_HEALTH());
    });
    watchUntil(d, "the second message comes in whole", most, [darkest] {
        *darkest = std::min(*darkest, root()->overBlack2->get_alpha());
        return shownOfMessages();
    }, [] { return root()->messageWindow == game::MessageWindow::WIN_LOW_HEALTH() && testing_game::shownFully(root()->messageWindow); },
               90);
    d.then("one message drawn at a time over the cover", [most, darkest] {
        EXPECT_LE(most->most, 1) << "message windows drawn at once";
        EXPECT_GE(*darkest, 0.3) << "the cover faded out under the hand-over";
    });
    testing_game::okEveryMessage(d, "after the second message");
    testing_game::gameAnswers(d, "after the two messages");
    EXPECT_EQ(d.play(), "");
}

// The start floor chosen at the dungeon's entrance, floor 10 unlocked by a direct call (a run to
// floor 10 would take too long), and Escape pressed through the floor change: no menu opens, the
// change reaches floor 10, and the game answers there.
TEST(Answers, EscapeDuringTheChosenStartFloorsChangeOpensNoMenu) {
    using game::G;
    auto opened = std::make_shared<bool>(false);
    auto frame = std::make_shared<int>(0);
    GameDriver d("answers-start-floor");
    testing_game::playToTown(d);
    d.then("start floors 0 and 10 unlocked", [] { GameData::shopsUnlocked = {true, true}; });
    auto heroX = [] { return scene()->hero->lev_x; };
    auto heroY = [] { return scene()->hero->lev_y; };
    d.until("the hero stands at the bar door", [=] { return heroX() == 14 && heroY() == 12; });
    testing_game::walkUntil(d, "to row 14", SDLK_DOWN, [=] { return heroY() == 14; });
    testing_game::walkUntil(d, "to column 9", SDLK_LEFT, [=] { return heroX() == 9; });
    testing_game::walkUntil(d, "to row 8", SDLK_UP, [=] { return heroY() == 8; });
    d.then("hold Right onto the entrance", [] { GameDriver::sendKey(SDLK_RIGHT, true); })
        .until("the start floors are offered", [] { return testing_game::shownFully(root()->chooseFloorWin()); },
               [] { GameDriver::sendKey(SDLK_RIGHT, false); }, 600);
    clickButton(d, "10", [] { return root()->chooseFloorWin()->getChildByName("10").cast<game::BasicButton>(); });
    expectWithin(d, "floor 10 is reached under Escape", [opened, frame] {
        const bool changing = scene()->mapTransition || scene()->building;
        *opened = *opened || (changing && root()->menuOpen);
        const int f = (*frame)++;
        if (f % 12 == 0 && changing) GameDriver::sendKey(SDLK_ESCAPE, true);
        if (f % 12 == 6) GameDriver::sendKey(SDLK_ESCAPE, false);
        return GameData::inCave && GameData::currentFloor == 10 && !changing;
    }, 900);
    d.then("no menu opened during the change", [opened] {
        GameDriver::sendKey(SDLK_ESCAPE, false);
        EXPECT_FALSE(*opened) << "the menu opened during the floor change " << testing_game::gameState();
    });
    // A menu opened by the last Escape, once the change was over, is shut as a player shuts it.
    d.wait(30).then("Escape if the menu is up", [] {
        if (root()->menuOpen) GameDriver::sendKey(SDLK_ESCAPE, true);
    }).then("let Escape go", [] { GameDriver::sendKey(SDLK_ESCAPE, false); });
    okEveryMessage(d, "on floor 10");
    testing_game::gameAnswers(d, "on the chosen start floor");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// "Exit To Title" from a run, then Escape at the title: no menu opens there, and the saved run
// taken up by "Play" and its slot comes back with no menu open and the map running.
TEST(Answers, EscapeAtTheTitleAfterExitToTitleOpensNoMenu) {
    GameDriver d("answers-title-escape");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::askExitToTitle(d);
    clickButton(d, "Yes", [] { return testing_game::answerButton(root()->exitYesNoWin, true); });
    d.until("the title is up", [] { return root()->titleShowing && testing_game::shownFully(root()->startButton); }, {},
            300)
        .wait(30)
        .tap(SDLK_ESCAPE)
        .wait(30);
    expectNow(d, "Escape at the title opens no menu", [] { return !root()->menuOpen && !onStage(root()->mainLayer); });
    testing_game::titleAnswers(d, "after Escape at the title");
    clickButton(d, "slot 0", [] { return root()->slotWindow.cast<game::UISlotWindow>()->slotButtons[0]; });
    expectWithin(d, "the saved run is back on floor 0", [] {
        return GameData::inCave && GameData::currentFloor == 0 && testing_game::mapStill() && !root()->slotWinOpen &&
               scene()->hero->get_visible();
    }, 600);
    d.wait(30);
    expectNow(d, "no menu over the saved run", [] { return !root()->menuOpen; });
    testing_game::gameAnswers(d, "in the saved run");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The player resizes the window (to 1024 x 640) while "Exit To Title"'s question is up on floor 0,
// and clicks the notice: the map never runs while a question or the menu is up, and "No" and
// Escape bring the floor back.
TEST(Answers, AResizeUnderExitToTitlesQuestionLeavesNoQuestionOverARunningMap) {
    auto runningUnder = std::make_shared<int>(0);
    auto frames = std::make_shared<int>(0);
    GameDriver d("answers-resize-question");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::askExitToTitle(d);
    d.then("the window made larger", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 1024, 640); })
        .until("the notice is up", [] { return root()->resizeScreenOpen; }, {}, 60)
        .wait(10);
    clickPoint(d, "the notice", testing_game::screenMiddle);
    d.until("three seconds after the notice", [runningUnder, frames] {
        const bool windowUp = !testing_game::questionsUp().empty() || root()->menuOpen;
        if (windowUp && !G::pauseGame) ++*runningUnder;
        return ++*frames >= 180;
    }, {}, 200);
    d.then("the map never ran under the question or the menu", [runningUnder] {
        EXPECT_EQ(*runningUnder, 0) << "frames of the map running with a question or the menu up "
                                    << testing_game::gameState();
    });
    // What is left up is closed as a player closes it: "No" to a question, then Escape to the menu.
    clickPoint(d, "No, if a question is up", [] {
        const auto up = testing_game::questionsUp();
        return up.empty() ? framework::Point(-100, -100) : buttonMiddle(testing_game::answerButton(up.back(), false));
    });
    d.wait(30).then("Escape if the menu is up", [] {
        if (root()->menuOpen) {
            GameDriver::sendKey(SDLK_ESCAPE, true);
            GameDriver::sendKey(SDLK_ESCAPE, false);
        }
    });
    expectWithin(d, "nothing is left up", [] {
        return testing_game::questionsUp().empty() && !root()->menuOpen && !G::pauseGame;
    }, 120);
    testing_game::gameAnswers(d, "after the resize");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// A new game's adventurer chosen, then "Change Character" from the settings tab in town: the
// choice changes the look only; the menu stays open over the paused town (no town intro again),
// and Escape closes it.
TEST(Answers, ChangeCharacterAfterANewGameKeepsTheMenuOverThePausedTown) {
    GameDriver d("answers-change-character");
    testing_game::playToTown(d);
    // The HUD and menu layer fades in for a second after the town intro.
    d.until("the HUD is in", [] { return root()->mainLayer->get_alpha() >= 1; }, {}, 120);
    testing_game::openSettingsTab(d);
    clickButton(d, "Change Character", [] { return root()->changeCharButton; });
    expectWithin(d, "the adventurers are in", [] {
        return root()->chooseHeroWinOpen && testing_game::shownFully(root()->chooseHeroWin);
    }, 60);
    clickButton(d, "an adventurer", [] { return testing_game::firstButtonOf(root()->chooseHeroWin); });
    expectWithin(d, "the adventurers are gone", [] { return !root()->chooseHeroWinOpen; }, 60);
    d.wait(60);
    expectNow(d, "the menu is still open over the paused town, no intro playing", [] {
        return root()->menuOpen && G::pauseGame && !scene()->titleIntroPlaying && !G::disableMenu;
    });
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape closes the menu", [] { return !root()->menuOpen && !G::pauseGame; }, 30);
    testing_game::gameAnswers(d, "after the change of adventurer");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// Stairs two cells from the hero in a straight line of free cells, set by a direct call (finding a
// floor's stairs takes long); the cell they stand on.
std::pair<int, int> stairsTwoCellsAway() {
    auto free = [](int x, int y) {
        game::Tile* t = scene()->mapData->tileAt(x, y);
        return t && !t->wall && !t->hole && !t->hidden && !t->fakeWall && !t->tObj && t->isAGoodPath();
    };
    const int hx = scene()->hero->lev_x, hy = scene()->hero->lev_y;
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (!free(hx + dx, hy + dy) || !free(hx + 2 * dx, hy + 2 * dy)) continue;
        game::Tile* t = scene()->mapData->tileAt(hx + 2 * dx, hy + 2 * dy);
        auto stairs = runtime::make<game::Stairs>(t);
        t->tObj = stairs;
        scene()->mapData->tileObjects.push_back(stairs);
        scene()->addToObjectRow(t->lev_y, stairs);
        return {t->lev_x, t->lev_y};
    }
    ADD_FAILURE() << "no two free cells in a line from the hero";
    return {hx, hy};
}

// The wings asked for by their hotkey while the hero walks onto the stairs (a click on them): one
// question is up at a time, "No" to each question up leaves none on the stage, and the game
// answers.
TEST(Answers, TheWingsAskedWhileWalkingOntoTheStairsAskOneQuestionAtATime) {
    auto stairs = std::make_shared<std::pair<int, int>>();
    auto seen = std::make_shared<MostAtOnce>();
    auto frame = std::make_shared<int>(0);
    GameDriver d("answers-two-questions");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.then("wings on the bar and stairs two cells away", [stairs] {
        testing_game::wingsOnTheBar();
        *stairs = stairsTwoCellsAway();
    });
    clickPoint(d, "the stairs", [stairs] { return testing_game::cellOnStage(stairs->first, stairs->second); });
    d.until("the hero is on his way", [] { return scene()->moving || scene()->midMove; }, {}, 30)
        .then("1 for the wings on the way", [] { GameDriver::sendKey(SDLK_1, true); })
        .then("let 1 go", [] { GameDriver::sendKey(SDLK_1, false); });
    watchUntil(d, "the questions come", seen, [] { return static_cast<int>(testing_game::questionsUp().size()); },
               [frame] { return ++*frame >= 90; }, 120)
        .then("one question up at a time", [seen] { EXPECT_LE(seen->most, 1) << "questions up at once"; });
    // The player answers "No" to the question on top while any is up.
    auto clicks = std::make_shared<int>(0);
    expectWithin(d, "no question left on the stage after No", [seen, clicks] {
        const auto up = testing_game::questionsUp();
        seen->most = std::max(seen->most, static_cast<int>(up.size()));
        if (up.empty() && testing_game::shownOfType<YesNoWindow>(game::Game::ui).empty()) return true;
        if (!up.empty() && (*clicks)++ % 30 == 0) {
            testing_game::clickAt(buttonMiddle(testing_game::answerButton(up.back(), false)));
        }
        return false;
    }, 240);
    d.then("still one question up at a time", [seen] { EXPECT_LE(seen->most, 1) << "questions up at once"; });
    testing_game::gameAnswers(d, "after the questions");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The window made larger (1024 x 640, the notice clicked), then smaller (960 x 540) while the
// wings fly: the player waits for the summary (five seconds at most) and clicks the notice, which
// takes the click, and the run's summary fits the window, its Close within it; Close brings the
// town back.
TEST(Answers, TheWindowMadeSmallerDuringTheWingsFlightLeavesTheSummaryReachable) {
    auto frames = std::make_shared<int>(0);
    GameDriver d("answers-wings-resize");
    testing_game::playToTown(d);
    d.then("the window made larger", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 1024, 640); })
        .until("the notice is up", [] { return root()->resizeScreenOpen; }, {}, 60)
        .wait(10);
    clickPoint(d, "the notice", testing_game::screenMiddle);
    d.until("the town is laid out at 1024 x 640", [] {
        return !root()->resizeScreenOpen && game::Game::screenWidth == 1024 && testing_game::heroFree();
    }, {}, 120);
    testing_game::walkToFloorZero(d);
    testing_game::flyTheWings(d);
    d.wait(20)
        .then("the window made smaller during the flight", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 960, 540); })
        .until("the notice is up", [] { return root()->resizeScreenOpen; }, {}, 60)
        .until("the summary is up over the notice, or five seconds have passed", [frames] {
            return root()->escapeLootOpen || ++*frames >= 300;
        }, {}, 400)
        .wait(30);
    clickPoint(d, "the notice", testing_game::screenMiddle);
    expectWithin(d, "the notice takes the click", [] { return !root()->resizeScreenOpen; }, 60);
    expectWithin(d, "the run's summary is up", [] {
        return root()->escapeLootOpen && testing_game::shownFully(root()->escapeLootWindow);
    }, 300);
    expectNow(d, "its Close lies within the window", [] {
        const auto at = buttonMiddle(testing_game::firstButtonOf(root()->escapeLootWindow));
        auto stage = framework::Lib::get_stage();
        return at.x > 0 && at.y > 0 && at.x < stage->get_stageWidth() && at.y < stage->get_stageHeight();
    });
    clickButton(d, "Close", [] { return testing_game::firstButtonOf(root()->escapeLootWindow); });
    expectWithin(d, "the summary is gone and the hero shown in town", [] {
        return !root()->escapeLootOpen && !GameData::inCave && scene()->hero->get_visible();
    }, 300);
    testing_game::gameAnswers(d, "after the summary");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The open shop's first stock icon of a piece of equipment (one that has a compare screen), or null.
Ref<game::ItemIcon> equipmentInStock() {
    for (const auto& entry : root()->shop()->shopScroller->currentItems)
        if (auto icon = entry.template cast<game::ItemIcon>(); icon && icon->item && icon->item->data->slot != -1) return icon;
    return nullptr;
}

// Whether a part of the compare screen (a window or its Back) is drawn at `at`.
bool compareDrawnAt(const framework::Point& at) {
    const auto& compare = root()->compareScreen();
    for (int i = 0; i < compare->get_numChildren(); ++i) {
        auto part = compare->getChildAt(i);
        if (!part->get_visible()) continue;
        const auto topLeft = testing_game::centreOnStage(part, 0, 0);
        if (at.x >= topLeft.x && at.x <= topLeft.x + part->get_width() && at.y >= topLeft.y &&
            at.y <= topLeft.y + part->get_height())
            return true;
    }
    return false;
}

// The shop control a click under the compare screen lands on, and its name: the first one that
// takes a click (Buy All, with a piece of the stock selected and gold for it) with no part of the
// compare screen drawn over it.
std::pair<Ref<game::BasicButton>, std::string> shopControlBesideCompare() {
    auto shop = root()->shop();
    const std::pair<Ref<game::BasicButton>, std::string> controls[] = {
        {shop->backButton, "Back"}, {shop->buyOneButton, "Buy One"}, {shop->buyAllButton, "Buy All"},
        {shop->sellOneButton, "Sell One"}, {shop->sellAllButton, "Sell All"}};
    for (const auto& c : controls)
        if (c.first && testing_game::onStage(c.first) && !c.first->disabled && !compareDrawnAt(buttonMiddle(c.first))) return c;
    ADD_FAILURE() << "every shop control lies under a part of the compare screen";
    return controls[0];
}

// The floor-0 keeper's "Shop", its first hint's OK, a piece of equipment selected and its
// Compare: the compare screen stands over the shop. A click on a shop control under it, where no
// part of the compare screen is drawn, reaches nothing of the shop (its cover takes it): the shop
// stays open, no gold is spent, the compare screen stays up; Escape then closes the compare screen
// alone, and again the shop.
TEST(Answers, AClickUnderTheShopsCompareScreenReachesNothingOfTheShop) {
    auto gold = std::make_shared<int>(0);
    auto items = std::make_shared<std::size_t>(0);
    auto control = std::make_shared<std::pair<Ref<game::BasicButton>, std::string>>();
    GameDriver d("answers-compare-over-shop");
    testing_game::keeperOffersTheShop(d);
    clickButton(d, "Shop", [] { return testing_game::firstButtonOf(scene()->currentSpeech->option2Sprite); });
    expectWithin(d, "the shop is open", [] { return root()->shopOpen && testing_game::shownFully(root()->shop()); }, 120);
    d.then("gold to buy with", [] {
        GameData::gold += 20000;
        root()->updateGold();
    });
    okEveryMessage(d, "over the shop");
    auto frame = std::make_shared<int>(0);
    d.until("a piece of equipment in stock is selected", [frame] {
        const auto& details = root()->shop()->itemDetails;
        if (root()->shop()->shopItemSelected && details->item && details->item->data->slot != -1) return true;
        auto icon = equipmentInStock();
        EXPECT_TRUE(icon) << "the keeper's stock has no equipment";
        if (!icon) return true;
        const auto at = testing_game::centreOnStage(icon, game::C::ITEM_SIZE, game::C::ITEM_SIZE);
        testing_game::tapEvery(*frame, 30, static_cast<int>(at.x), static_cast<int>(at.y));
        return false;
    }, {}, 300);
    expectWithin(d, "its Compare is shown", [] {
        const auto& b = root()->shop()->itemDetails->compareButton;
        return b && b->get_visible() && onStage(b);
    }, 30);
    clickButton(d, "Compare", [] { return root()->shop()->itemDetails->compareButton; });
    expectWithin(d, "the compare screen stands over the shop", [] {
        return root()->compareOpen && testing_game::shownFully(root()->compareScreen()) && root()->shopOpen;
    }, 120);
    d.then("what the shop would change", [gold, items, control] {
        *gold = GameData::gold;
        *items = GameData::items.size();
        *control = shopControlBesideCompare();
    });
    clickPoint(d, "a shop control under the compare screen", [control] { return buttonMiddle(control->first); });
    d.wait(30);
    d.then("the shop did not take the click", [gold, items, control] {
        EXPECT_TRUE(root()->shopOpen && root()->compareOpen && GameData::gold == *gold && GameData::items.size() == *items)
            << "clicked the shop's " << control->second << ": shop " << (root()->shopOpen ? "open" : "closed")
            << ", compare " << (root()->compareOpen ? "open" : "closed") << ", gold " << *gold << " -> " << GameData::gold
            << ", stacks " << *items << " -> " << GameData::items.size() << " " << testing_game::gameState();
    });
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape closes the compare screen alone", [] { return !root()->compareOpen && root()->shopOpen; }, 60)
        .wait(30);
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape closes the shop", [] { return !root()->shopOpen && !G::pauseGame; }, 60);
    testing_game::gameAnswers(d, "after the shop");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

}  // namespace answers_windows

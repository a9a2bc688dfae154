// The real game, headless, from a fresh save folder: in town the game-completed window (set up by
// a direct call, as the demon's death opens it) is closed by its OK; the cover stays half dark and
// the new game plus window comes in only once the first has gone. Two hints asked for together
// hand over the same way. After each last OK the cover goes, the menu opens and shuts, and the
// hero walks.
#include <gtest/gtest.h>

#include <memory>

#include "game/kit/MessageWindow.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "tests/game/MessageHandOver.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/PressThrough.h"

using game::Game;
using game::MessageWindow;
using testing_game::GameDriver;

namespace {

GameDriver& handOverLastOk(GameDriver& d, const std::string& what) {
    testing_game::clickButton(d, "OK of " + what, [] { return testing_game::firstButtonOf(Game::ui->messageWindow); });
    d.until("the cover has gone after " + what, [] {
        return !Game::ui->messageWinOpen && !Game::ui->overBlack2->get_parent() && testing_game::heroFree() &&
               !game::G::disableMenu;
    }, {}, 60);
    return testing_game::menuOpensAndShows(d, "after " + what);
}

}  // namespace

TEST(MessageHandOverPlay, TheNextMessageComesInOverTheSameCoverOnceTheFirstHasGone) {
    GameDriver d("message-hand-over");
    testing_game::playToTown(d);
    d.then("the game-completed window", [] { Game::ui->openMessageWin(MessageWindow::WIN_BEAT_THE_DEMON()); });
    d.until("it is shown", [] { return testing_game::shownFully(MessageWindow::WIN_BEAT_THE_DEMON()); });
    testing_game::okThenWatchHandOver(d, "the game-completed window", [] { return MessageWindow::WIN_NEW_GAME_PLUS(); });
    handOverLastOk(d, "the new game plus window");

    d.then("two hints at once", [] {
        Game::ui->openMessageWin(MessageWindow::WIN_MUSEUM());
        Game::ui->openMessageWin(MessageWindow::WIN_CRAFTING());
    });
    d.until("the first is shown", [] { return testing_game::shownFully(MessageWindow::WIN_MUSEUM()); });
    testing_game::okThenWatchHandOver(d, "the first hint", [] { return MessageWindow::WIN_CRAFTING(); });
    handOverLastOk(d, "the second hint");
    auto start = std::make_shared<int>(0);
    d.then("the hero walks", [start] { *start = game::G::mapState->hero->lev_y; });
    testing_game::walkUntil(d, "a step down", SDLK_DOWN, [start] { return game::G::mapState->hero->lev_y != *start; });
    ASSERT_EQ(d.play(), "");
}

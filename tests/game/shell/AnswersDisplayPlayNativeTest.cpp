// Resizes and display switches in the real game with injected native input: "Skill Points
// Available!" laid out at the new edge, a level-up under the resize notice, the shop re-laid out
// with its first hint over it, the adventurer choice, a hint and a question brought to the new
// middle, and the Display setting following Alt+Enter. Each play ends with the game answering.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "framework/display/StageDisplayState.h"
#include "framework/geom/Point.h"
#include "game/battle/Hero.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/NPCData.h"
#include "game/kit/BasicButton.h"
#include "game/kit/BasicWindow.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"

#include "game/town/UISettingsDetails.h"
#include "game/town/UIShop.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/ui/UIChooseHeroWindow.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"
#include "tween/Tweener.h"

using game::G;
using game::GameData;
using runtime::Ref;
using testing_game::clickButton;
using testing_game::clickPoint;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;
using testing_game::onStage;

// Named: the test programs are built a few files to a unit.
namespace answers_display {

game::UI* root() { return game::Game::ui.get(); }
game::MapState* scene() { return G::mapState.get(); }

bool buttonAt(double x) {
    const auto& b = root()->skillPointsButton;
    return b->get_x() == x && !::tween::Tweener::getLibrary(b, false);
}

// A level-up on floor 0, its ring answered, then the window resized while "Skill Points Available!"
// is shown: it stands at the new right edge for the rest of its time, then leaves past that edge;
// a resize while it is hidden keeps it off the new edge.
TEST(Answers, TheSkillPointsButtonFollowsTheRightEdgeThroughAResize) {
    GameDriver d("answers-display-skill-points");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    // Set-up by a direct call, as input cannot make it in time: experience for one level.
    d.then("experience for a level", [] {
        GameData::nextLevelAt = GameData::exp + 1;
        GameData::exp += 5;
        GameData::checkForLevelUp();
    });
    expectWithin(d, "the ring is up", [] { return root()->chooseMenuOpen; }, 60).wait(50);
    clickPoint(d, "the ring's left button", [] {
        return framework::Point(game::Game::gameWidth * 0.5 - 100, game::Game::gameHeight * 0.5 - 16);
    });
    expectWithin(d, "the button is in at the right edge", [] {
        return !root()->chooseMenuOpen && buttonAt(game::Game::gameWidth - 100);
    }, 120);
    // Wider than 16:9, so that the game area itself widens (to 1280).
    testing_game::resizeAndClickTheNotice(d, 1280, 540);
    expectWithin(d, "the button stands at the new right edge", [] {
        return game::Game::gameWidth == 1280 && buttonAt(game::Game::gameWidth - 100) && onStage(root()->skillPointsButton);
    }, 30);
    expectWithin(d, "its time out, it leaves past the new edge", [] {
        return root()->skillPointsShowTime == 0 && buttonAt(game::Game::gameWidth);
    }, 700);
    testing_game::resizeAndClickTheNotice(d, 1100, 540);
    expectWithin(d, "hidden, it stays off the new edge",
                 [] { return game::Game::gameWidth == 1100 && buttonAt(game::Game::gameWidth); }, 30);
    testing_game::gameAnswers(d, "after the skill points button");
    EXPECT_EQ(d.play(), "");
}

// The window made taller, then a level-up before the "Screen Resized" notice is clicked (as a
// step onto a stat gem or a battle's end brings one): the ring opens under the notice, which stays
// the one to click; after its click the ring, laid out anew, takes a stat where the new size puts
// it, and the game answers.
TEST(Answers, ALevelUpUnderTheResizeNoticeLeavesTheNoticeTheOneToClick) {
    GameDriver d("answers-display-ring-under-notice");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    d.then("the window made 1280 x 900", [] { SDL_SetWindowSize(SDL_GetWindowFromID(1), 1280, 900); });
    expectWithin(d, "the notice is up", [] { return root()->resizeScreenOpen; }, 60);
    d.then("experience for a level", [] {
        GameData::nextLevelAt = GameData::exp + 1;
        GameData::exp += 5;
        GameData::checkForLevelUp();
    });
    expectWithin(d, "the ring is up, the notice still open", [] {
        return root()->chooseMenuOpen && onStage(root()->statChooseMenu) && root()->resizeScreenOpen;
    }, 60).wait(30);
    clickPoint(d, "the notice", testing_game::screenMiddle);
    expectWithin(d, "the notice takes the click; the ring stays", [] {
        return !root()->resizeScreenOpen && game::Game::gameHeight == 675 && root()->chooseMenuOpen;
    }, 60).wait(50);
    // Where HP + 10 rests when the ring opens at the new size: half a tile above the middle, 100 to
    // the left.
    clickPoint(d, "HP + 10 where the new size puts it", [] {
        const auto at = root()->localToGlobal(runtime::make<framework::Point>(
            game::Game::gameCenter->x - 100, game::Game::gameCenter->y - game::C::TILE_SIZE * 0.5));
        return framework::Point(at->x, at->y);
    });
    expectWithin(d, "the ring takes a stat", [] { return !root()->chooseMenuOpen && !G::pauseGame; }, 60);
    testing_game::gameAnswers(d, "after the ring");
    EXPECT_EQ(d.play(), "");
}

// The floor-0 keeper's "Shop", then a resize 10 frames later as the shop and its first hint come
// in: after the notice's click the shop is open again at the new size with its hint over it; the
// hint's OK leaves the shop open, and Escape closes it.
TEST(Answers, AResizeAsTheShopOpensKeepsItsHintWithTheShop) {
    GameDriver d("answers-display-shop");
    testing_game::keeperOffersTheShop(d);
    clickButton(d, "Shop", [] { return testing_game::firstButtonOf(scene()->currentSpeech->option2Sprite); });
    d.wait(10);
    testing_game::resizeAndClickTheNotice(d, 1024, 640);
    expectWithin(d, "the hint stands over the open shop", [] {
        return root()->messageWinOpen && root()->messageWindow == game::MessageWindow::WIN_LOTSA_ITEMS() &&
               root()->shopOpen && onStage(root()->shop()) && G::pauseGame;
    }, 60);
    expectNow(d, "the keeper's lines came with it", [] {
        return root()->shop()->welcomeDialogue.str() == game::NPCData::NPCS.at(0)->welcomeText.str();
    });
    expectNow(d, "the shop is laid out for the new size", [] {
        return root()->shop()->get_parent() == root()->UIWinHolder &&
               root()->UIWinHolder->get_x() == std::trunc((game::Game::gameWidth - 960) * 0.5) &&
               game::Game::gameHeight == 600;
    });
    d.until("the hint is fully in", [] { return testing_game::shownFully(root()->messageWindow); }, {}, 60);
    clickButton(d, "OK of the hint", [] { return testing_game::firstButtonOf(root()->messageWindow); });
    expectWithin(d, "the hint is gone, the shop stays", [] {
        return !root()->messageWinOpen && testing_game::messagesUp().empty() && root()->shopOpen && G::pauseGame;
    }, 60).wait(10);
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape closes the shop", [] { return !root()->shopOpen && !G::pauseGame; }, 60);
    testing_game::gameAnswers(d, "after the shop");
    EXPECT_EQ(d.play(), "");
}

// The menu's crafting tab opened for the first time, its hint up over it, then the window resized:
// the re-layout closes the menu, and the hint goes with it.
TEST(Answers, AResizeOverTheCraftingTabsHintTakesTheHintWithTheMenu) {
    GameDriver d("answers-display-crafting-hint");
    testing_game::playToTown(d);
    // The crafting hint not seen yet in this slot, by direct call.
    d.then("the crafting hint unseen", [] {
        auto& seen = GameData::messageWins;
        if (static_cast<int>(seen.size()) > game::MessageWindow::ID_CRAFTING) seen[game::MessageWindow::ID_CRAFTING] = false;
    });
    d.tap(SDLK_i).until("the menu is open", [] { return root()->menuOpen && testing_game::shownFully(root()->panel()); }, {}, 60);
    d.wait(10);
    clickButton(d, "the crafting tab", [] { return root()->panel()->craftingButton; });
    expectWithin(d, "the crafting tab and its hint are up", [] {
        return root()->craftingOpen && root()->messageWinOpen &&
               root()->messageWindow == game::MessageWindow::WIN_CRAFTING();
    }, 60);
    expectWithin(d, "the crafting hint is in", [] {
        return root()->messageWinOpen && root()->messageWindow == game::MessageWindow::WIN_CRAFTING() &&
               testing_game::shownFully(root()->messageWindow);
    }, 60);
    testing_game::resizeAndClickTheNotice(d, 1024, 640);
    expectWithin(d, "the menu and its hint are gone", [] {
        return !root()->menuOpen && !root()->messageWinOpen && testing_game::messagesUp().empty() && !G::disableMenu;
    }, 60);
    testing_game::gameAnswers(d, "after the crafting hint's resize");
    EXPECT_EQ(d.play(), "");
}

// Stands at the game area's middle, as its opener places it, and lies inside the game area whole.
bool centredInside(const Ref<framework::DisplayObject>& window, double width, double height) {
    const double w = game::Game::gameWidth, h = game::Game::gameHeight;
    const auto at = window->localToGlobal(runtime::make<framework::Point>(0, 0));
    return std::abs(window->get_x() - std::trunc(w * 0.5 - width * 0.5)) < 1 &&
           std::abs(window->get_y() - std::trunc(h * 0.5 - height * 0.5)) < 1 && at->x >= 0 && at->y >= 0 &&
           at->x + width <= w && at->y + height <= h;
}

// The title's Play and slot 0, until the adventurer choice is in.
GameDriver& untilTheAdventurerChoice(GameDriver& d) {
    using game::Game;
    clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the slot window is in", [] { return Game::ui->slotWinOpen && testing_game::shownFully(Game::ui->slotWindow); });
    clickButton(d, "slot 0", [] { return Game::ui->slotWindow.cast<game::UISlotWindow>()->slotButtons[0]; });
    return d.until("the adventurer choice is in",
                   [] { return Game::ui->chooseHeroWinOpen && testing_game::shownFully(Game::ui->chooseHeroWin); });
}

// The town intro to its first-start hint.
GameDriver& untilTheFirstStartHint(GameDriver& d) {
    using game::Game;
    return d.until("the town intro has ended with its hint", [] {
        return !scene()->titleIntroPlaying && Game::ui->messageWinOpen && testing_game::shownFully(Game::ui->messageWindow);
    });
}

GameDriver& okTheFirstStartHint(GameDriver& d) {
    using game::Game;
    clickButton(d, "OK of the first-start hint", [] { return testing_game::firstButtonOf(Game::ui->messageWindow); });
    return d.until("the hero is free to walk", [] { return !Game::ui->messageWinOpen && testing_game::heroFree(); });
}

// A window open over the game area of a 1440 x 900 window (the small interface), then the window
// made 960 x 540: after the notice's click the adventurer choice, the first-start hint and the
// wings' question each stand whole at the new middle, and a button of each takes a click (the
// fourth adventurer, OK, No). Each play ends with the game answering.
TEST(Answers, AResizeBringsTheChoiceAHintAndAQuestionToTheNewMiddle) {
    using game::Game;
    using game::YesNoWindow;
    struct Row {
        const char* what;
        const char* name;                                // of the play's save folder
        std::function<void(GameDriver&)> open;           // from the wide title until the window is in
        std::function<Ref<game::BasicWindow>()> window;  // the window, once open
        std::function<Ref<game::BasicButton>()> button;  // what a player then clicks on it
        std::function<bool()> answered;                  // what that click did
        std::function<void(GameDriver&)> then;           // on until the hero is free
    };
    const Row rows[] = {
        {"the adventurer choice", "hero", [](GameDriver& d) { untilTheAdventurerChoice(d); },
         [] { return Game::ui->chooseHeroWin; },
         [] {
             Ref<game::BasicButton> last;
             for (int i = 0; i < Game::ui->chooseHeroWin->get_numChildren(); ++i)
                 if (auto b = Game::ui->chooseHeroWin->getChildAt(i).cast<game::BasicButton>()) last = b;
             return last;
         },
         [] { return GameData::heroType == game::Hero::TYPE_VELIX && !Game::ui->chooseHeroWinOpen; },
         [](GameDriver& d) { okTheFirstStartHint(untilTheFirstStartHint(d)); }},
        {"the first-start hint", "hint",
         [](GameDriver& d) {
             untilTheAdventurerChoice(d);
             clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(Game::ui->chooseHeroWin); });
             untilTheFirstStartHint(d);
         },
         [] { return Game::ui->messageWindow; }, [] { return testing_game::firstButtonOf(Game::ui->messageWindow); },
         [] { return !Game::ui->messageWinOpen; }, [](GameDriver& d) { d.until("the hero is free", testing_game::heroFree); }},
        {"the wings' question", "wings",
         [](GameDriver& d) {
             testing_game::playToTown(d);
             testing_game::walkToFloorZero(d);
             d.then("wings on the bar", testing_game::wingsOnTheBar).tap(SDLK_1);
             d.until("the wings ask", [] { return testing_game::questionShown(YesNoWindow::ESCAPE_WINGS_CONFIRMATION); });
         },
         [] { return Ref<game::BasicWindow>(YesNoWindow::ESCAPE_WINGS_CONFIRMATION); },
         [] { return testing_game::answerButton(YesNoWindow::ESCAPE_WINGS_CONFIRMATION, false); },
         [] { return !Game::ui->yesNoWinOpen; }, [](GameDriver& d) { d.until("the hero is free", testing_game::heroFree); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameDriver d(std::string("answers-display-middle-") + row.name);
        testing_game::untilTitle(d);
        // The small interface, as the title's options choose it (by a direct call): the game area
        // is the window's.
        d.then("the small interface", [] { GameData::guiSizeLarge = false; });
        testing_game::resizeAndClickTheNotice(d, 1440, 900);
        row.open(d);
        testing_game::resizeAndClickTheNotice(d, 960, 540);
        expectWithin(d, row.what + std::string(" is in again"), [&row] { return testing_game::shownFully(row.window()); }, 60);
        expectNow(d, row.what + std::string(" stands whole at the new middle"), [&row] {
            const auto window = row.window();
            return Game::gameWidth == 960 && centredInside(window, window->winWidth, window->winHeight);
        });
        clickButton(d, std::string("a button of ") + row.what, row.button);
        expectWithin(d, std::string("the click answers ") + row.what, row.answered, 60);
        row.then(d);
        testing_game::gameAnswers(d, std::string("after ") + row.what);
        EXPECT_EQ(d.play(), "");
    }
}

void altEnter() { testing_game::pushAltEnter(); }

bool fullScreen() {
    return framework::Lib::get_stage()->get_displayState() != framework::StageDisplayState::NORMAL;
}

// The Display setting as the settings entry last written holds it.
std::string savedFullScreen() {
    const auto& entry = game::Data::gameData;
    return entry && entry->data ? entry->data->getField("fullscreen").toText() : "no entry";
}

Ref<game::UISettingsDetails> panel() { return root()->settingsDetails(); }

bool rowShows(bool full) {
    return panel()->displayFullScreenButton->selected == full && panel()->displayWindowedButton->selected == !full;
}

// Alt+Enter in town: the Display setting follows the screen, the settings tab's row shows
// "Fullscreen" and the save keeps it; the row's "Windowed" brings the window back and the save
// keeps that. A full screen refused (as where no window manager grants it) leaves the setting
// windowed and no "Screen Resized" notice up.
TEST(Answers, TheDisplaySettingFollowsAltEnter) {
    GameDriver d("answers-display-alt-enter");
    testing_game::playToTown(d).until("the hero is free in town", testing_game::heroFree);
    d.then("Alt+Enter", altEnter);
    expectWithin(d, "the screen is full and the setting says so", [] {
        return fullScreen() && GameData::fullscreen;
    }, 60);
    expectWithin(d, "the screen's new size brings the notice", [] { return root()->resizeScreenOpen; }, 60).wait(10);
    clickPoint(d, "the notice", testing_game::screenMiddle);
    expectWithin(d, "the notice takes the click", [] { return !root()->resizeScreenOpen; }, 60);
    testing_game::openSettingsTab(d);
    expectNow(d, "the row shows Fullscreen", [] { return rowShows(true); });
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape closes the menu, which saves", [] { return !root()->menuOpen; }, 60);
    expectNow(d, "the save keeps full screen", [] { return savedFullScreen() == "true"; });
    testing_game::openSettingsTab(d);
    clickButton(d, "Windowed", [] { return panel()->displayWindowedButton; });
    expectWithin(d, "Windowed brings the window back", [] { return !fullScreen() && !GameData::fullscreen; }, 60);
    d.wait(10).then("click the notice if the size changed", [] {
        if (root()->resizeScreenOpen) testing_game::clickAt(testing_game::screenMiddle());
    });
    expectWithin(d, "no notice is left", [] { return !root()->resizeScreenOpen; }, 60);
    expectNow(d, "the row shows Windowed", [] { return rowShows(false); });
    // A notice's re-layout closes the menu itself; else Escape does.
    d.then("Escape if the menu is still open", [] {
        if (!root()->menuOpen) return;
        GameDriver::sendKey(SDLK_ESCAPE, true);
        GameDriver::sendKey(SDLK_ESCAPE, false);
    });
    expectWithin(d, "the menu is closed", [] { return !root()->menuOpen && !G::pauseGame; }, 60).wait(10);
    expectNow(d, "the save keeps the window", [] { return savedFullScreen() == "false"; });
    // Full screen refused: what the back end does where no window manager grants it (the screen
    // back to a window of the size it had), done by direct calls, as no window manager runs here.
    d.then("Alt+Enter, refused", altEnter);
    d.until("the request is seen", fullScreen, {}, 60).then("the back end finds it refused", [] {
        framework::Lib::get_stage()->set_displayState(framework::StageDisplayState::NORMAL);
        SDL_SetWindowSize(SDL_GetWindowFromID(1), game::Game::screenWidth, game::Game::screenHeight);
    });
    expectWithin(d, "the setting stays windowed and no notice is up", [] {
        return !fullScreen() && !GameData::fullscreen && !root()->resizeScreenOpen;
    }, 60).wait(30);
    expectNow(d, "still no notice and windowed", [] { return !root()->resizeScreenOpen && !GameData::fullscreen; });
    testing_game::gameAnswers(d, "after Alt+Enter");
    ASSERT_EQ(d.play(), "");
}


// The window closed as a window manager closes it: a quit from the window, and the game ends.
GameDriver& closedByTheWindow(GameDriver& d) {
    d.then("the window manager closes the window", [] {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    return d.until("the game ends", [] { return false; }, {}, 120);
}

// What play() answers when the game ended on the window's quit.
const char* const ENDED_BY_QUIT = "the game ended while waiting for: the game ends";

// The screen Alt+Enter chose is kept however the game is then left: at the title, Alt+Enter, then
// the window closed by its manager; the next start comes up in full screen with the setting so.
// There Alt+Enter again and the close: the start after it is windowed.
TEST(Answers, TheScreenAltEnterChoseIsKeptWhenTheWindowIsClosed) {
    struct Start {
        const char* name;
        bool fullBefore;  // what the start comes up in
    };
    const Start starts[] = {{"alt-enter-kept-first", false}, {"alt-enter-kept-second", true},
                            {"alt-enter-kept-third", false}};
    std::string saved;
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        GameDriver d(start.name);
        if (!saved.empty())
            std::filesystem::copy(saved, std::getenv("XDG_DATA_HOME"),
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        saved = std::getenv("XDG_DATA_HOME");
        const bool full = start.fullBefore;
        testing_game::untilTitle(d).wait(30);
        expectNow(d, "the start's screen and setting", [full] {
            return fullScreen() == full && GameData::fullscreen == full;
        });
        if (&start == &starts[2]) {
            EXPECT_EQ(d.play(), "");
            break;
        }
        d.then("Alt+Enter", altEnter);
        expectWithin(d, "the screen and the setting switch", [full] {
            return fullScreen() == !full && GameData::fullscreen == !full;
        }, 60).wait(10);
        closedByTheWindow(d);
        EXPECT_EQ(d.play(), ENDED_BY_QUIT);
    }
    GameDriver::restoreFreshSettings();
}

}  // namespace answers_display

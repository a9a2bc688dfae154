// The title's windows in the real game with injected native input: the slot window's questions
// through a resize, the options opened as the title comes back from a run, Escape and I on the
// title's windows (in their first frames too), the credits fading out, the title's buttons taking
// no click as they slide away after Play, and the slot summaries of every figure a save can hold.
// Each play ends with the title or the game answering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/SaveRanges.h"
#include "game/kit/BasicButton.h"
#include "game/kit/MessageWindow.h"
#include "game/kit/TextSprite.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/root/GameWindows.h"
#include "game/root/UI.h"
#include "game/root/UIHud.h"
#include "game/town/UICredits.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"
#include "tests/game/TextsInWindows.h"

using game::G;
using game::GameData;
using game::UISlotWindow;
using runtime::Ref;
using testing_game::clickButton;
using testing_game::clickPoint;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;
using testing_game::onStage;

// Named: the test programs are built a few files to a unit.
namespace answers_title {

game::UI* root() { return game::Game::ui.get(); }
Ref<UISlotWindow> slots() { return root()->slotWindow.cast<UISlotWindow>(); }

// The slot window's Close: its last button.
Ref<game::BasicButton> closeOfTheSlots() {
    auto w = slots();
    Ref<game::BasicButton> last;
    for (int i = 0; w && i < w->get_numChildren(); ++i)
        if (auto b = w->getChildAt(i).cast<game::BasicButton>()) last = b;
    return last;
}

template <class T>
void setSlot(std::vector<T>& list, int slot, T value) {
    if (list.size() <= static_cast<std::size_t>(slot)) list.resize(static_cast<std::size_t>(slot) + 1);
    list[static_cast<std::size_t>(slot)] = value;
}

// What one slot's summary holds.
struct Figures {
    int level = 1;
    int ngpNum = 0;
    bool inCave = false;
    int currentFloor = 0;
    int deepestFloor = 0;
    int successfulRuns = 0;
    bool ngpAvailable = false;
};

// Set-up by direct calls, as only a long play makes them: a slot's summary as a save holds it.
void putSlot(int slot, const Figures& f) {
    setSlot(GameData::slotExists, slot, true);
    setSlot(GameData::slotHeroType, slot, slot % 4);
    setSlot(GameData::slotLevel, slot, f.level);
    setSlot(GameData::slotNgpNum, slot, f.ngpNum);
    setSlot(GameData::slotInCave, slot, f.inCave);
    setSlot(GameData::slotCurrentFloor, slot, f.currentFloor);
    setSlot(GameData::slotDeepestFloor, slot, f.deepestFloor);
    setSlot(GameData::slotSuccessfulRuns, slot, f.successfulRuns);
    setSlot(GameData::slotNgpAvailable, slot, f.ngpAvailable);
    setSlot(GameData::slotGameMode, slot, 0);
}

GameDriver& openSlots(GameDriver& d, const std::string& where) {
    clickButton(d, "Play " + where, [] { return root()->startButton; });
    return expectWithin(d, "the slot window is in " + where,
                        [] { return root()->slotWinOpen && testing_game::shownFully(root()->slotWindow); }, 120);
}

// The title, slot 1 holding a finished game (level 30, New Game+ open): back in town from floor
// 100, or in a run on floor 12.
GameDriver& titleWithAFinishedGameInSlot1(GameDriver& d, bool inRun) {
    return testing_game::untilTitle(d).then(inRun ? "a finished game in a run in slot 1" : "a finished game in slot 1", [inRun] {
        Figures f;
        f.level = 30;
        f.ngpAvailable = true;
        if (inRun) {
            f.inCave = true;
            f.currentFloor = 12;
        } else {
            f.deepestFloor = 100;
        }
        putSlot(1, f);
    });
}

// A save folder of its own whose slot 0 holds a new game in town.
const std::string& townSave() {
    static const std::string saved = [] {
        GameDriver d("answers-title-town-save");
        const std::string folder = std::getenv("XDG_DATA_HOME");
        testing_game::playToTown(d);
        const std::string outcome = d.play();
        if (!outcome.empty()) ADD_FAILURE() << "the town save: " << outcome;
        return outcome.empty() ? folder : std::string();
    }();
    return saved;
}

// The town intro ends with its first-start hint; OK closes it and the game answers.
GameDriver& townIntroThenGameAnswers(GameDriver& d, const std::string& where) {
    expectWithin(d, "the town intro has ended with its hint", [] {
        return !G::mapState->titleIntroPlaying && root()->messageWinOpen && testing_game::shownFully(root()->messageWindow);
    }, 900);
    testing_game::okEveryMessage(d, "after the town intro");
    return testing_game::gameAnswers(d, where);
}

// Play, then slot 0 chosen as soon as the slots are seen, then a click where Play stands in every
// frame from the slots' close to the buttons' end (above the screen's bottom edge): on their way out
// the buttons take no press, and no slots open again.
GameDriver& clickPlayAsTheButtonsSlideAway(GameDriver& d, const std::string& where) {
    auto closed = std::make_shared<bool>(false);
    auto reopened = std::make_shared<bool>(false);
    auto clicked = std::make_shared<int>(0);
    clickButton(d, "Play " + where, [] { return root()->startButton; });
    d.until("the slots are seen " + where,
            [] { return root()->slotWinOpen && !root()->hud().inEntrance(root()->slotWindow.get()); },
            [] { testing_game::clickAt(testing_game::middleOf(slots()->slotButtons[0])); }, 60);
    d.until("the title's buttons have slid away " + where, [closed, reopened, clicked] {
        *closed = *closed || !root()->slotWinOpen;
        *reopened = *reopened || (*closed && (root()->slotWinOpen || root()->titleShowing));
        if (!root()->titleButtons->get_parent()) return true;
        auto play = testing_game::middleOf(root()->startButton);
        const double bottom = game::Game::gameHeight - 2;
        if (*closed && play.y - root()->startButton->buttonHeight * 0.5 < bottom) {
            play.y = std::min(play.y, bottom);
            testing_game::clickAt(play);
            ++*clicked;
        }
        return false;
    }, {}, 120);
    return d.then("no slots opened again " + where, [reopened, clicked] {
        EXPECT_GT(*clicked, 0) << "no click reached Play's place";
        EXPECT_FALSE(*reopened) << "a click on the buttons sliding away opened the slots again "
                                << testing_game::gameState();
    });
}

// Play, then the saved slot chosen as soon as the slots are seen: the title's buttons slide away
// for half a second while the run is taken up, and once the slots and their cover have gone they
// stand bare for the rest of it. A player clicking where Play stands opens no slots again. The run
// goes on in town.
TEST(Answers, TheTitlesButtonsTakeNoClickWhileTheySlideAway) {
    ASSERT_FALSE(townSave().empty());
    GameDriver d("answers-title-sliding-away");
    std::filesystem::copy(townSave(), std::getenv("XDG_DATA_HOME"),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    testing_game::untilTitle(d);
    clickPlayAsTheButtonsSlideAway(d, "at the start");
    // The town's first-start hint comes again after the intro: the save was made before its OK.
    townIntroThenGameAnswers(d, "after the title's buttons slid away");
    EXPECT_EQ(d.play(), "");
}

// The same after Exit To Title from floor 0: the title comes back (its buttons shut until seen),
// Play, the same slot's saved run taken up (its black slides in over the buttons), and every click
// on Play as they slide away opens nothing. Twice, the second run left by Exit To Title again; the
// floor answers after each.
TEST(Answers, TheTitlesButtonsTakeNoClickAsTheySlideAwayAfterExitToTitle) {
    GameDriver d("answers-title-sliding-away-after-exit");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    for (int round = 1; round <= 2; ++round) {
        const std::string where = "after Exit To Title " + std::to_string(round);
        testing_game::askExitToTitle(d);
        clickButton(d, "Yes " + where, [] { return testing_game::answerButton(root()->exitYesNoWin, true); });
        d.until("the title is back and seen " + where, [] {
            return root()->titleShowing && root()->titleButtons->get_parent() &&
                   !root()->hud().inEntrance(root()->titleButtons.get()) && testing_game::shownFully(root()->titleButtons);
        }, {}, 240);
        clickPlayAsTheButtonsSlideAway(d, where);
        expectWithin(d, "the saved floor 0 is taken up " + where, [] {
            return !root()->titleShowing && !root()->slotWinOpen && G::mapState &&
                   !G::mapState->building && !G::pauseGame;
        }, 600);
        testing_game::gameAnswers(d, "on floor 0 " + where);
    }
    EXPECT_EQ(d.play(), "");
}

// A question of the slot window, then a resize: the re-layout closes the slot window and its
// question with it; the title comes back, nothing was deleted or started, and Play opens the
// slots again.
TEST(Answers, AResizeUnderTheSlotWindowsQuestionsClosesThemWithTheWindow) {
    GameDriver d("answers-title-slot-questions");
    titleWithAFinishedGameInSlot1(d, false);
    struct Case {
        std::string what;
        std::function<void(GameDriver&)> ask;
        Ref<game::YesNoWindow> (*question)();
        int w, h;
    };
    const std::vector<Case> cases = {
        {"the delete question",
         [](GameDriver& g) {
             clickButton(g, "Delete...", [] { return testing_game::firstButtonOf(slots()); });
             g.until("the Delete buttons are in", [] { return slots()->deleteButtonHolder->get_x() == 420; }, {}, 120);
             clickButton(g, "Delete of slot 1", [] { return slots()->deleteButtons[1]; });
         },
         [] { return UISlotWindow::DELETE_SLOT_CONFIRMATION; }, 1024, 640},
        {"the New Game+ question",
         [](GameDriver& g) { clickButton(g, "New Game+ of slot 1", [] { return slots()->ngpButtons[1]; }); },
         [] { return UISlotWindow::NG_PLUS_CONFIRMATION; }, 960, 540},
    };
    for (const Case& c : cases) {
        openSlots(d, "for " + c.what);
        c.ask(d);
        auto question = c.question;
        expectWithin(d, c.what + " is in", [question] { return testing_game::questionShown(question()); }, 60);
        testing_game::resizeAndClickTheNotice(d, c.w, c.h);
        expectWithin(d, "the slot window and " + c.what + " are gone, the title is back", [] {
            return !root()->slotWinOpen && root()->titleShowing && !root()->yesNoWinOpen &&
                   testing_game::questionsUp().empty();
        }, 60);
        expectNow(d, "slot 1 is kept and no game started after " + c.what, [] {
            return GameData::slotExists.size() > 1 && GameData::slotExists[1] && root()->titleShowing &&
                   !G::mapState->titleIntroPlaying;
        });
        testing_game::titleAnswers(d, "after " + c.what);
        clickButton(d, "Close of the slots", closeOfTheSlots);
        expectWithin(d, "the title is back after " + c.what, [] { return root()->titleShowing && !root()->slotWinOpen; },
                     60).wait(40);
    }
    testing_game::titleAnswers(d, "at the end");
    EXPECT_EQ(d.play(), "");
}

// "Exit To Title" from floor 0, then "Options" clicked at once as the title comes back, while the
// black cover still fades out: the options' Close, then a click beside the window, then Escape each
// close it; the title answers after.
TEST(Answers, TheOptionsOpenedAsTheTitleComesBackClose) {
    GameDriver d("answers-title-options");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::askExitToTitle(d);
    clickButton(d, "Yes", [] { return testing_game::answerButton(root()->exitYesNoWin, true); });
    d.until("the title is back, its cover still fading", [] { return root()->titleShowing; }, {}, 120);
    clickButton(d, "Options at once", [] { return root()->optionsButton; });
    expectWithin(d, "the options are in", [] {
        return root()->settingsOpen && testing_game::shownFully(root()->optionsWindow);
    }, 120);
    struct Way {
        std::string what;
        std::function<void(GameDriver&)> close;
    };
    const std::vector<Way> ways = {
        {"its Close",
         [](GameDriver& g) { clickButton(g, "Close", [] { return testing_game::firstButtonOf(root()->optionsWindow); }); }},
        // Beside the window lies its cover, which takes no second click of the double click that
        // opened it: the player's click comes after the stage's double-click interval.
        {"a click beside it", [](GameDriver& g) { g.wait(30).click(20, 20); }},
        {"Escape", [](GameDriver& g) { g.tap(SDLK_ESCAPE); }},
    };
    for (std::size_t i = 0; i < ways.size(); ++i) {
        if (i > 0) {
            clickButton(d, "Options again", [] { return root()->optionsButton; });
            expectWithin(d, "the options are in again", [] {
                return root()->settingsOpen && testing_game::shownFully(root()->optionsWindow);
            }, 120);
        }
        ways[i].close(d);
        expectWithin(d, ways[i].what + " closes the options", [] {
            return !root()->settingsOpen && !root()->optionsWindow->get_parent();
        }, 60).wait(20);
    }
    testing_game::titleAnswers(d, "after the options");
    EXPECT_EQ(d.play(), "");
}

// At the title Escape and I close the top window, as in the game: the options, the credits, and in
// the slot window first its question or message, then the window itself.
TEST(Answers, EscapeAndIAtTheTitleCloseTheTopWindow) {
    GameDriver d("answers-title-escape-windows");
    titleWithAFinishedGameInSlot1(d, true);
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_i}) {
        const std::string name = SDL_GetKeyName(key);
        clickButton(d, "Options", [] { return root()->optionsButton; });
        expectWithin(d, "the options are in", [] { return testing_game::shownFully(root()->optionsWindow); }, 60);
        d.tap(key);
        expectWithin(d, name + " closes the options", [] {
            return !root()->settingsOpen && !root()->optionsWindow->get_parent();
        }, 60).wait(20);
        clickButton(d, "Credits", [] { return root()->creditsButton; });
        expectWithin(d, "the credits are in", [] { return testing_game::shownFully(root()->creditsScreen); }, 60);
        d.tap(key);
        expectWithin(d, name + " closes the credits", [] {
            return !root()->creditsOpen && !(root()->creditsScreen && root()->creditsScreen->get_parent());
        }, 60).wait(20);
        openSlots(d, "for " + name);
        // New Game+ on the slot in a run: its message, not a question.
        clickButton(d, "New Game+ of slot 1", [] { return slots()->ngpButtons[1]; });
        expectWithin(d, "the finish-the-run message is in", [] {
            return root()->messageWinOpen && testing_game::shownFully(root()->messageWindow);
        }, 60);
        d.tap(key);
        expectWithin(d, name + " closes the message and leaves the slots", [] {
            return !root()->messageWinOpen && testing_game::messagesUp().empty() && root()->slotWinOpen;
        }, 60).wait(10);
        d.tap(key);
        expectWithin(d, name + " closes the slots and the title is back", [] {
            return !root()->slotWinOpen && root()->titleShowing && !root()->menuOpen;
        }, 60).wait(40);
    }
    // A question of the slots: Escape answers it No, and the slots stay.
    openSlots(d, "for the delete question");
    clickButton(d, "Delete...", [] { return testing_game::firstButtonOf(slots()); });
    d.until("the Delete buttons are in", [] { return slots()->deleteButtonHolder->get_x() == 420; }, {}, 120);
    clickButton(d, "Delete of slot 1", [] { return slots()->deleteButtons[1]; });
    expectWithin(d, "the delete question is in",
                 [] { return testing_game::questionShown(UISlotWindow::DELETE_SLOT_CONFIRMATION); }, 60);
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape answers the question No and leaves the slots", [] {
        return !root()->yesNoWinOpen && root()->slotWinOpen && GameData::slotExists[1];
    }, 60).wait(10);
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape closes the slots", [] { return !root()->slotWinOpen && root()->titleShowing; }, 60);
    testing_game::titleAnswers(d, "after Escape and I");
    EXPECT_EQ(d.play(), "");
}

// `key` pressed in the first frame window `id` is open, and read by the game in the next, before
// the player has seen the window: it goes to the window and closes nothing. 10 frames later the
// same window is open.
GameDriver& keyBeforeSeen(GameDriver& d, const std::string& what, game::HudWindow id, SDL_Keycode key) {
    const std::string name = SDL_GetKeyName(key);
    auto window = std::make_shared<Ref<framework::DisplayObject>>();
    d.until(what + " opens", [id] { return game::GameWindows::isOpen(*root(), id); }, [id, key, window] {
        *window = game::GameWindows::of(id).drawn(*root());
        GameDriver::sendKey(key, true);
    }, 120);
    d.then("let " + name + " go", [key, id, what, name] {
        GameDriver::sendKey(key, false);
        // Keys are read after the frame has looked at what it shows: unseen now, unseen for the key.
        EXPECT_FALSE(game::GameWindows::isOpen(*root(), id) && game::GameWindows::entered(*root(), id))
            << what << ": " << name << " came after it was seen";
    });
    d.wait(10);
    return expectNow(d, name + " in its first frames leaves " + what + " open", [id, window] {
        return game::GameWindows::isOpen(*root(), id) && game::GameWindows::of(id).drawn(*root()) == *window;
    });
}

// The title's buttons are back and stand still, seen by the player.
GameDriver& titleBackAndSeen(GameDriver& d, const std::string& where) {
    return d.until("the title's buttons are back and seen " + where, [] {
        return root()->titleShowing && testing_game::shownFully(root()->titleButtons) &&
               !root()->hud().inEntrance(root()->titleButtons.get()) &&
               std::abs(root()->titleButtons->get_y() - (game::Game::gameHeight - root()->titleButtonsHeight)) < 0.5;
    }, {}, 120);
}

// Escape or I in a title window's first frames goes to it and closes nothing; once the player has
// seen it the same key closes it, as over the game's windows, and the title takes the next window.
// The adventurers of a new game keep both keys; their choice then starts the run.
TEST(Answers, EscapeAndIInATitleWindowsFirstFramesCloseItOnlyOnceSeen) {
    using game::HudWindow;
    GameDriver d("answers-title-unseen-keys");
    testing_game::untilTitle(d);
    struct Case {
        std::string what;
        HudWindow id;
        std::function<Ref<game::BasicButton>()> opener;
    };
    const std::vector<Case> cases = {
        {"the options", HudWindow::Options, [] { return root()->optionsButton; }},
        {"the credits", HudWindow::Credits, [] { return root()->creditsButton; }},
        {"the slots", HudWindow::Slot, [] { return root()->startButton; }},
    };
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_i}) {
        const std::string name = SDL_GetKeyName(key);
        for (const Case& c : cases) {
            const std::string where = "(" + c.what + ", " + name + ")";
            titleBackAndSeen(d, where);
            clickButton(d, "the opener of " + c.what, c.opener);
            keyBeforeSeen(d, c.what, c.id, key);
            d.untilSeen(c.what + " seen", c.id, 120).tap(key);
            const HudWindow id = c.id;
            expectWithin(d, name + " closes " + c.what + " once seen", [id] {
                return !game::GameWindows::isOpen(*root(), id);
            }, 60).wait(20);
        }
    }
    // A new game in slot 0: the adventurers come up as the slots go.
    titleBackAndSeen(d, "for a new game");
    openSlots(d, "for a new game");
    clickButton(d, "slot 0", [] { return slots()->slotButtons[0]; });
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_i}) {
        const std::string name = SDL_GetKeyName(key);
        if (key == SDLK_ESCAPE) keyBeforeSeen(d, "the adventurers", HudWindow::ChooseHero, key);
        d.untilSeen("the adventurers seen", HudWindow::ChooseHero, 120).tap(key).wait(20);
        expectNow(d, name + " leaves the adventurers open once seen",
                  [] { return root()->chooseHeroWinOpen && !root()->titleShowing; });
    }
    clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(root()->chooseHeroWin); });
    townIntroThenGameAnswers(d, "after the title's windows");
    EXPECT_EQ(d.play(), "");
}

// A press at `at` dragged 60 pixels up over three frames and let go; `pressed` is set when the
// credits took it as the start of a drag in any of those frames.
GameDriver& dragOnTheCredits(GameDriver& d, const std::string& what, std::function<framework::Point()> at,
                             std::shared_ptr<bool> pressed) {
    auto from = std::make_shared<framework::Point>();
    d.then("press " + what, [at, from] {
        *from = at();
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(from->x), static_cast<int>(from->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(from->x), static_cast<int>(from->y));
    });
    for (int step = 1; step <= 3; ++step)
        d.then("drag " + what, [from, step, pressed] {
            *pressed = *pressed || (root()->creditsScreen && root()->creditsScreen->mouseIsDown);
            GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(from->x), static_cast<int>(from->y) - 20 * step);
        });
    return d.then("let go " + what, [from, pressed] {
        *pressed = *pressed || (root()->creditsScreen && root()->creditsScreen->mouseIsDown);
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(from->x), static_cast<int>(from->y) - 60);
    });
}

// The credits take a drag on their column while open; once Back is clicked they fade out, and a
// press there as they go drags nothing. The title answers after, and again after a second visit.
TEST(Answers, TheCreditsTakeNoPressWhileTheyFadeOut) {
    GameDriver d("answers-title-credits-leaving");
    testing_game::untilTitle(d);
    const auto column = [] {
        auto stage = framework::Lib::get_stage();
        // Left of the column's links, off the title's buttons under it.
        return framework::Point(60, stage->get_stageHeight() / 3);
    };
    for (int visit = 1; visit <= 2; ++visit) {
        const std::string where = "on visit " + std::to_string(visit);
        auto open = std::make_shared<bool>(false), leaving = std::make_shared<bool>(false);
        titleBackAndSeen(d, where);
        clickButton(d, "Credits " + where, [] { return root()->creditsButton; });
        d.untilSeen("the credits seen " + where, game::HudWindow::Credits, 120).wait(10);
        dragOnTheCredits(d, "on the open credits " + where, column, open);
        d.then("the open credits took the drag " + where, [open] { EXPECT_TRUE(*open) << "the press reached no credits"; });
        d.wait(5);
        clickButton(d, "Back of the credits " + where, [] { return testing_game::firstButtonOf(root()->creditsScreen); });
        d.then("the credits fade out " + where, [] {
            EXPECT_TRUE(!root()->creditsOpen && root()->creditsScreen && root()->creditsScreen->get_parent())
                << "the credits are not on their way out";
        });
        dragOnTheCredits(d, "on the credits fading out " + where, column, leaving);
        d.then("the credits fading out took no drag " + where, [leaving] {
            EXPECT_FALSE(*leaving) << "a press on the credits fading out started a drag";
        });
        expectWithin(d, "the credits are gone " + where,
                     [] { return !root()->creditsScreen || !root()->creditsScreen->get_parent(); }, 60);
    }
    testing_game::titleAnswers(d, "after the credits");
    EXPECT_EQ(d.play(), "");
}

// The drawn boxes of a slot's summary texts, and the New Game+ button's frame when it has one.
struct SlotDrawn {
    std::vector<testing_game::DrawnPiece> texts;
    testing_game::StageBox button;
    std::vector<std::string> faults;
};

SlotDrawn readSlot(int slot) {
    SlotDrawn out;
    auto w = slots();
    auto read = testing_game::checkTexts(w->slotButtons[static_cast<std::size_t>(slot)], 1, {});
    out.texts = read.texts;
    out.faults = read.faults;
    if (auto ngp = w->ngpButtons[static_cast<std::size_t>(slot)]) out.button = testing_game::frameBox(ngp);
    return out;
}

// Texts on one line stand at least this far apart, so that they read as two.
constexpr double GAP = 5;

// Every figure a save can hold (the largest counts a save brings, the deepest floor), beside the
// ordinary ones: in each slot of 400 x 90 the texts stay inside the slot, apart from each other and
// off the New Game+ button; ordinary figures keep their places (Level at 70, the marker centred at
// 225, the place right-aligned at 380).
TEST(Answers, TheSlotSummariesStayReadableForEveryFigureASaveHolds) {
    const int most = game::SaveRanges::MAX_COUNT, deepest = game::SaveRanges::LAST_FLOOR;
    struct Case {
        std::string what;
        Figures f;
        bool ordinary;
    };
    auto figures = [](int level, int ngp, bool inCave, int floor, int runs, bool button) {
        Figures f;
        f.level = level;
        f.ngpNum = ngp;
        f.inCave = inCave;
        f.currentFloor = floor;
        f.deepestFloor = std::max(floor, 40);
        f.successfulRuns = runs;
        f.ngpAvailable = button;
        return f;
    };
    const std::vector<Case> cases = {
        {"a first game", figures(7, 0, false, 0, 0, false), true},
        {"New Game+ once, in a run", figures(42, 1, true, 37, 2, true), true},
        {"New Game+ (3)", figures(99, 3, false, 0, 5, true), true},
        {"Level 999, New Game+ (99), floor 100", figures(999, 99, true, deepest, 99, true), false},
        {"Level 1000, New Game+ (10)", figures(1000, 10, false, 0, 10, true), false},
        {"Level 9999, New Game+ (40)", figures(9999, 40, false, 0, 40, true), false},
        {"New Game+ of 10^9 in town", figures(1, most, false, 0, 0, false), false},
        {"New Game+ of 100,000 on floor 100", figures(1, 100000, true, deepest, 0, true), false},
        {"every count at its most, on floor 100", figures(most, most, true, deepest, most, true), false},
        {"every count at its most, in town", figures(most, most, false, 0, most, true), false},
        {"Level at its most alone", figures(most, 0, true, deepest, 0, false), false},
        {"runs at its most with the button", figures(5, 2, false, 0, most, true), false},
    };
    GameDriver d("answers-title-slot-figures");
    testing_game::untilTitle(d);
    for (std::size_t first = 0; first < cases.size(); first += 4) {
        d.then("slots of cases from " + cases[first].what, [cases, first] {
            for (std::size_t i = first; i < first + 4 && i < cases.size(); ++i) putSlot(static_cast<int>(i - first), cases[i].f);
        });
        openSlots(d, "for cases from " + cases[first].what).wait(10);
        d.then("read the slots of cases from " + cases[first].what, [cases, first] {
            for (std::size_t i = first; i < first + 4 && i < cases.size(); ++i) {
                const int slot = static_cast<int>(i - first);
                const Case& c = cases[i];
                const SlotDrawn drawn = readSlot(slot);
                for (const std::string& fault : drawn.faults) ADD_FAILURE() << c.what << ": " << fault;
                EXPECT_GE(drawn.texts.size(), 4u) << c.what;
                const auto slotBox = testing_game::frameBox(slots()->slotButtons[static_cast<std::size_t>(slot)]);
                for (std::size_t a = 0; a < drawn.texts.size(); ++a) {
                    const auto& t = drawn.texts[a];
                    EXPECT_LE(t.box.outside(slotBox), 0.5) << c.what << ": " << t.what << " leaves the slot";
                    EXPECT_FALSE(t.box.meets(drawn.button))
                        << c.what << ": " << t.what << " " << t.box.text() << " on the New Game+ button "
                        << drawn.button.text();
                    for (std::size_t b = a + 1; b < drawn.texts.size(); ++b) {
                        const auto& u = drawn.texts[b];
                        const bool sameLine = std::min(t.box.bottom, u.box.bottom) > std::max(t.box.top, u.box.top);
                        const double apart = std::max(u.box.left - t.box.right, t.box.left - u.box.right);
                        if (sameLine) {
                            EXPECT_GE(apart, GAP) << c.what << ": " << t.what << " " << t.box.text() << " and "
                                                  << u.what << " " << u.box.text() << " read as one";
                        }
                    }
                }
                if (!c.ordinary) continue;
                // Ordinary figures stand where they always stood.
                std::function<void(const Ref<framework::DisplayObjectContainer>&)> walk = [&](const auto& holder) {
                    for (int k = 0; k < holder->get_numChildren(); ++k) {
                        auto child = holder->getChildAt(k);
                        if (auto text = child.template cast<game::TextSprite>()) {
                            const std::string s = text->text.str();
                            if (s.rfind("Level ", 0) == 0) {
                                EXPECT_EQ(text->get_x(), 70) << c.what;
                            }
                            if (s.rfind("New Game+", 0) == 0) {
                                EXPECT_EQ(text->get_x(), 225) << c.what;
                                EXPECT_EQ(text->get_y(), 18) << c.what;
                            }
                            if (s.rfind("Floor ", 0) == 0 || s == "In town") {
                                EXPECT_EQ(text->get_x(), 380 - text->textWidth) << c.what;
                            }
                        } else if (auto inner = child.template cast<framework::DisplayObjectContainer>()) {
                            walk(inner);
                        }
                    }
                };
                walk(slots()->slotDetails[static_cast<std::size_t>(slot)]);
            }
        });
        clickButton(d, "Close of the slots", closeOfTheSlots);
        expectWithin(d, "the title is back", [] { return root()->titleShowing && !root()->slotWinOpen; }, 60).wait(40);
    }
    testing_game::titleAnswers(d, "after the slot figures");
    EXPECT_EQ(d.play(), "");
}

}  // namespace answers_title

// The title and the save slots inside the real game: "Play" and "Close", the slot window's
// deletion and New Game+ buttons, and a slot saved in the dungeon rebuilt behind the curtain.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/EngG.h"
#include "engine/system/frontEnds/SoundFrontEnd.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "tests/support/HeapBytes.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/PlayToTown.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"

using game::G;
using game::Game;
using game::GameData;
using game::UISlotWindow;
using runtime::make;
using runtime::Ref;
using testing_game::clickButton;
using testing_game::GameDriver;
using testing_game::untilTitle;

namespace {

// Reads the UI's field afresh on each call, because that field goes to null when the slots close.
// Steps that run later must call this again and not keep an earlier window.
Ref<UISlotWindow> slotWindow() { return Game::ui->slotWindow.cast<UISlotWindow>(); }

std::vector<std::string> summaryTexts(int slot) { return testing_game::slotSummaryTexts(slot); }

// Waits for the file writer first, so that a save still being written is complete before its text
// or time is read. The name comes without its ".sol" ending; the first match in the tree wins, and
// no match gives an empty path. XDG_DATA_HOME must be set, since a null from getenv cannot be made
// into a path.
std::filesystem::path saveFile(const std::string& name) {
    sys::FileWriter::get().waitFor();
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::getenv("XDG_DATA_HOME")))
        if (e.path().filename() == name + ".sol") return e.path();
    return {};
}

// A file that cannot be opened reads as empty text and raises no error here.
std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Grows the list just far enough to hold the slot, filling the gap with default values: slot 3 in
// an empty list makes it four long, with 0 to 2 defaulted. Longer lists keep their length. The
// slot must not be negative, and the value must have exactly the list's element type for T to be
// deduced.
template <class T>
void setSlot(std::vector<T>& list, int slot, T value) {
    if (list.size() <= static_cast<std::size_t>(slot)) list.resize(static_cast<std::size_t>(slot) + 1);
    list[static_cast<std::size_t>(slot)] = value;
}

// The slot window's own buttons: "Delete..." is its first, "Close" its last.
Ref<game::BasicButton> deleteToggle() { return testing_game::firstButtonOf(slotWindow()); }
// Walks all the children without stopping early, so the last button in child order wins; a button
// added after "Close" would be returned in its place. The window test in the loop condition makes
// the result null while no slot window is up.
Ref<game::BasicButton> closeButton() {
    Ref<game::BasicButton> last;
    for (int i = 0; slotWindow() && i < slotWindow()->get_numChildren(); ++i)
        if (auto b = slotWindow()->getChildAt(i).cast<game::BasicButton>()) last = b;
    return last;
}

Ref<game::BasicButton> playButton() { return Game::ui->startButton; }

bool slotWindowIn() { return testing_game::shownFully(Game::ui->slotWindow); }

}  // namespace

TEST(TitleFlow, PlayOpensTheSlotsAndCloseSlidesTheTitleBackInHalfASecond) {
    // The driver outlives every step, since play() runs before the test body ends; that is why the
    // steps may hold it by reference. Numbers passed between steps live in shared pointers, so
    // each lambda's copy reaches the same value and the test can read it after play().
    GameDriver d("title-close");
    auto closedAt = std::make_shared<int>(0);
    auto frames = std::make_shared<int>(0);
    untilTitle(d).then("the title waits for Play", [] {
        EXPECT_TRUE(G::pauseGame);
        EXPECT_TRUE(G::disableMenu);
        // The buttons rest at y 315, which is 225 above the bottom edge of the 540 high stage. The
        // slide back further down is measured against this same place.
        EXPECT_EQ(Game::ui->titleButtons->get_y(), 540 - 225);
    });
    clickButton(d, "Play", playButton).then("Play opened the slots", [] {
        EXPECT_TRUE(Game::ui->slotWinOpen);
        EXPECT_FALSE(Game::ui->titleShowing);
    });
    // Waits for both halves of the change, the logo off the stage and the slot window fully in, so
    // the positions are read at rest and not in the middle of a slide.
    d.until("the title has left", [] { return !Game::ui->logo->get_parent() && slotWindowIn(); }, [] {
        // Half of the 960 by 540 stage less 260 and 250 puts the window's corner at (220, 20).
        EXPECT_EQ(slotWindow()->get_x(), 480 - 260);
        EXPECT_EQ(slotWindow()->get_y(), 270 - 250);
        // The menu lock went with the title; the slot window keeps the menu and the hero still.
        EXPECT_FALSE(G::disableMenu);
    });
    // The menu lock is already off at this point, so a menu that stays shut here is held by the
    // open slot window and not by disableMenu.
    clickButton(d, "the items button", [] { return Game::ui->itemsButton; }).then("the menu stays shut", [] {
        EXPECT_FALSE(Game::ui->menuOpen);
        EXPECT_TRUE(Game::ui->slotWinOpen);
        EXPECT_TRUE(G::mapState->disableMovement);
    });
    // The frame number is taken in the same step that sees the window gone, which makes it the
    // start of the title's slide back.
    clickButton(d, "Close", closeButton).then("Close took the slots away", [closedAt, &d] {
        *closedAt = d.frames();
        EXPECT_EQ(Game::ui->slotWindow, nullptr);
        EXPECT_FALSE(Game::ui->slotWinOpen);
        EXPECT_TRUE(Game::ui->titleShowing);
        // The slide back starts at the bottom edge of the stage, so the buttons have 225 to climb
        // from here to 315.
        EXPECT_EQ(Game::ui->titleButtons->get_y(), 540);
        EXPECT_TRUE(G::disableMenu);
    });
    // The position is compared within 0.01 because it passes through fractions on its way. The
    // frames since "Close" are noted as soon as it arrives.
    d.until("the buttons are back", [] { return std::abs(Game::ui->titleButtons->get_y() - (540 - 225)) < 0.01; }, [closedAt, frames, &d] {
        *frames = d.frames() - *closedAt;
        // 540 * 0.22 is 118.8 and half of 168 is 84; the difference of 34.8 is cut to 34.
        EXPECT_NEAR(Game::ui->logo->get_y(), static_cast<int>(540 * 0.22 - 168 * 0.5), 0.01);
        EXPECT_TRUE(Game::ui->logo->get_parent());
    }, 300);
    // Forty frames are longer than the thirty of the slide, so a removal still pending from the
    // slide-out would have taken the logo or the buttons away by now.
    d.wait(40).then("the cancelled slide-away left the title up", [] {
        EXPECT_TRUE(Game::ui->logo->get_parent());
        EXPECT_TRUE(Game::ui->titleButtons->get_parent());
    });
    ASSERT_EQ(d.play(), "");
    // Half a second at the fixed step.
    EXPECT_NEAR(*frames, 30, 2);
}

TEST(TitleFlow, DeleteSlidesTheSlotsOnceAndEmptiesOnlyTheChosenSlot) {
    GameDriver d("title-delete");
    auto sounds = std::make_shared<int>(0);
    auto settingsBefore = std::make_shared<std::string>();
    untilTitle(d).then("two saved slots besides the loaded one", [] {
        // Slot 0 becomes the loaded game, which the later checks on currentSlot depend on. Slot 1
        // is there to be deleted, slot 2 to show that its neighbour is left alone, and slot 3
        // stays empty.
        game::Data::bindSlotData(0);
        for (int s : {1, 2}) {
            setSlot(GameData::slotExists, s, true);
            setSlot(GameData::slotLevel, s, 7);
            setSlot(GameData::slotSuccessfulRuns, s, 3);
        }
    });
    clickButton(d, "Play", playButton);
    d.until("the slot window is in", slotWindowIn, [] {
        EXPECT_EQ(summaryTexts(1), (std::vector<std::string>{"Level 7", "In town", "Deepest Floor: 0",
                                                             "Successful Runs: 3"}));
        EXPECT_EQ(summaryTexts(3), (std::vector<std::string>{"- Empty -"}));
        auto w = slotWindow();
        EXPECT_EQ(w->slotHolder->get_x(), 60);
        EXPECT_EQ(w->deleteButtonHolder->get_x(), 320);
        EXPECT_FALSE(w->deleteButtonHolder->get_visible());
    });
    auto pressedAt = std::make_shared<int>(0);
    auto shown = std::make_shared<double>(0);
    clickButton(d, "Delete...", deleteToggle).then("the slide starts", [pressedAt, &d] {
        *pressedAt = d.frames();
        EXPECT_TRUE(slotWindow()->deleteShowing);
        EXPECT_TRUE(slotWindow()->deleteButtonHolder->get_visible());
    });
    // Eight frames into a slide of about thirty, the slots have left x 60 and the delete buttons
    // are partly faded in. The alpha noted here is the lower bound for the check after the second
    // press.
    d.wait(8).then("the slide under way", [shown] {
        EXPECT_LT(slotWindow()->slotHolder->get_x(), 60);
        *shown = slotWindow()->deleteButtonHolder->get_alpha();
        EXPECT_GT(*shown, 0);
    });
    // This press falls in the middle of the slide. It must neither set the alpha back below the
    // noted value nor switch deleteShowing off again.
    clickButton(d, "Delete... again", deleteToggle).then("a second press does not restart the fade", [shown] {
        EXPECT_GE(slotWindow()->deleteButtonHolder->get_alpha(), *shown);
        EXPECT_TRUE(slotWindow()->deleteShowing);
    });
    // The count runs from the first press. Had the second press, at least eight frames later,
    // started a new slide of thirty, the slots would arrive after 38 frames or more, outside the
    // 30 plus or minus 2 allowed.
    d.until("the slots stand at x 20", [] { return slotWindow()->slotHolder->get_x() == 20; }, [pressedAt, &d] {
        EXPECT_NEAR(d.frames() - *pressedAt, 30, 2) << "half a second from the first press: the slide ran once";
        auto w = slotWindow();
        EXPECT_EQ(w->deleteButtonHolder->get_x(), 420);
        EXPECT_EQ(w->deleteButtonHolder->get_alpha(), 1);
    }, 120);
    d.then("the settings entry before", [settingsBefore] {
        // An existing sound front end is kept and one is made only if there is none, because the
        // steps below read the length of its list.
        engine::EngG::sound = engine::EngG::sound ? engine::EngG::sound : make<engine::SoundFrontEnd>();
        *settingsBefore = contents(saveFile("GLV2GameData"));
    });
    clickButton(d, "Delete on slot 1", [] { return slotWindow()->deleteButtons[1]; });
    d.until("the question is in", [] { return testing_game::questionShown(UISlotWindow::DELETE_SLOT_CONFIRMATION); },
            {}, 60);
    // The sounds are counted once the question is up, so whatever was played while opening it
    // stays out of the difference checked after "Yes".
    d.then("the question asks for slot 1", [sounds] {
        EXPECT_EQ(slotWindow()->chosenSlot, 1);
        *sounds = engine::EngG::sound->list->length;
    });
    clickButton(d, "Yes", [] { return testing_game::answerButton(UISlotWindow::DELETE_SLOT_CONFIRMATION, true); });
    d.wait(2).then("slot 1 is deleted", [sounds, settingsBefore] {
        EXPECT_EQ(summaryTexts(1), (std::vector<std::string>{"- Empty -"}));
        EXPECT_EQ(summaryTexts(2).front(), "Level 7");
        EXPECT_FALSE(GameData::slotExists[1]);
        // A deleted slot's level goes back to 1, not to 0.
        EXPECT_EQ(GameData::slotLevel[1], 1);
        EXPECT_EQ(engine::EngG::sound->list->length, *sounds + 1) << "the deleteSlot sound";
        // The settings entry was written at once with the slot marked empty.
        const std::string after = contents(saveFile("GLV2GameData"));
        // This shows only that the entry's bytes changed; the file is not parsed. The slot's own
        // state is checked through the GameData lists above.
        EXPECT_NE(after, *settingsBefore);
        // Another slot's deletion leaves the loaded game bound.
        EXPECT_EQ(GameData::currentSlot, 0);
    });
    // Calls the deletion directly, without the button or the question. The slot to delete is taken
    // from chosenSlot, so that must be set first.
    d.then("deleting the loaded slot lets go of it", [] {
        setSlot(GameData::slotExists, 0, true);
        // 55 is just a marker: if it is still there after the deletion, the live game was not
        // reset.
        GameData::gold = 55;
        auto w = slotWindow();
        w->chosenSlot = 0;
        w->confirmDeleteSlot();
        EXPECT_EQ(GameData::currentSlot, -1);
        EXPECT_NE(GameData::gold, 55) << "the live game was reset";
        EXPECT_EQ(summaryTexts(0), (std::vector<std::string>{"- Empty -"}));
    });
    ASSERT_EQ(d.play(), "");
}

TEST(TitleFlow, NewGamePlusOnASlotInARunAsksToFinishTheRunFirst) {
    GameDriver d("title-ngp");
    const std::string png = ::testing::TempDir() + "slot-window.png";
    untilTitle(d).then("finished slots, one of them in a run", [] {
        // Both slots get the same finished game, with levels 42 and 43 and hero types 1 and 2.
        // Only slot 2 is then put in the dungeon, so the differing answers to the two New Game+
        // buttons come from the run.
        for (int s : {2, 3}) {
            setSlot(GameData::slotExists, s, true);
            setSlot(GameData::slotNgpAvailable, s, true);
            setSlot(GameData::slotGameMode, s, 0);
            setSlot(GameData::slotLevel, s, 40 + s);
            setSlot(GameData::slotDeepestFloor, s, 100);
            setSlot(GameData::slotHeroType, s, s - 1);
        }
        setSlot(GameData::slotInCave, 2, true);
        setSlot(GameData::slotCurrentFloor, 2, 37);
        // A count of 1 is shown as plain "New Game+", while 3 is shown as "New Game+ (3)"; the two
        // slots cover both forms.
        setSlot(GameData::slotNgpNum, 2, 1);
        setSlot(GameData::slotNgpNum, 3, 3);
    });
    clickButton(d, "Play", playButton);
    d.until("the slot window is in", slotWindowIn, [] {
        auto w = slotWindow();
        EXPECT_EQ(summaryTexts(2), (std::vector<std::string>{"Level 42", "Floor 37", "Deepest Floor: 100",
                                                             "Successful Runs: 0", "New Game+"}));
        EXPECT_EQ(summaryTexts(3).back(), "New Game+ (3)");
        EXPECT_EQ(w->ngpButtons[0], nullptr);
        // The assertion guards the dereference on the next line. Inside a lambda it leaves only
        // this step, not the whole test.
        ASSERT_TRUE(w->ngpButtons[2]);
        // The button is dimmed but still takes clicks: the next step presses it and gets a
        // message.
        EXPECT_EQ(w->ngpButtons[2]->get_alpha(), 0.5);
        EXPECT_EQ(w->ngpButtons[3]->get_alpha(), 1);
    });
    clickButton(d, "New Game+ on the slot in a run", [] { return slotWindow()->ngpButtons[2]; });
    d.then("it asks to finish the run", [] {
        EXPECT_EQ(slotWindow()->chosenSlot, 2);
        EXPECT_TRUE(Game::ui->messageWinOpen);
        EXPECT_EQ(Game::ui->messageWindow, game::MessageWindow::WIN_NEW_GAME_PLUS_FINISH_RUN_FIRST());
        EXPECT_FALSE(Game::ui->yesNoWinOpen);
        // Closes the message before slot 3's button is pressed, as that press has to reach the
        // slot window.
        Game::ui->closeMessageWin();
    });
    d.wait(20);
    clickButton(d, "New Game+ on the slot in town", [] { return slotWindow()->ngpButtons[3]; });
    d.then("it asks", [] {
        EXPECT_EQ(slotWindow()->chosenSlot, 3);
        EXPECT_TRUE(Game::ui->yesNoWinOpen);
        EXPECT_EQ(Game::ui->yesNoWin, UISlotWindow::NG_PLUS_CONFIRMATION);
        Game::ui->closeYesNoWin();
    });
    d.wait(20).snapshotTo(png);
    ASSERT_EQ(d.play(), "");
    EXPECT_TRUE(std::filesystem::exists(png));
}

TEST(TitleFlow, ASlotSavedInTheDungeonIsRebuiltBehindTheCurtainWithoutASave) {
    GameDriver d("title-dungeon");
    untilTitle(d);
    clickButton(d, "Play", playButton);
    d.until("the slot window is in", slotWindowIn);
    clickButton(d, "slot 1 for a new game", [] { return slotWindow()->slotButtons[1]; });
    d.until("the adventurer choice", [] { return Game::ui->chooseHeroWinOpen; }, [] {
        // The hero type must be set before the choice closes, because closing it starts the new
        // game: the intro is playing and the slot exists straight afterwards.
        GameData::heroType = game::Hero::TYPE_MONK;
        Game::ui->closeChooseHeroWin();
        EXPECT_TRUE(G::mapState->titleIntroPlaying);
        EXPECT_TRUE(GameData::slotExists[1]);
    });
    d.until("in town", [] { return !G::mapState->titleIntroPlaying && !G::mapState->building; }, [] {
        Game::ui->closeMessageWin();
        G::mapState->startNewRun();
    });
    auto floor = std::make_shared<int>(0);
    // Entering the cave is not enough on its own; the step also waits for building to end, so that
    // the floor and its save are complete before the game returns to the title.
    d.until("the run's first floor built and saved", [] { return !G::mapState->building && GameData::inCave; }, [floor] {
        *floor = GameData::currentFloor;
        EXPECT_TRUE(GameData::floorSaveExists);
        EXPECT_TRUE(GameData::slotInCave[1]);
        G::mapState->goToTitle();
    });
    auto written = std::make_shared<std::filesystem::file_time_type>();
    // The time is taken only here, after the return to the title and with pending writes finished
    // by saveFile. A late write from the first visit would otherwise look like a second save at
    // the end.
    d.until("back on the title", [] { return !G::mapState->building && Game::ui->titleShowing; }, [written] {
        *written = std::filesystem::last_write_time(saveFile("GLV2Slot1"));
    });
    clickButton(d, "Play", playButton);
    d.until("the slot window is in", slotWindowIn);
    clickButton(d, "slot 1", [] { return slotWindow()->slotButtons[1]; });
    d.then("the slot window went", [] {
        // No fade of the slot window: it is gone at once and the curtain comes in from the left.
        EXPECT_EQ(Game::ui->slotWindow, nullptr);
        // The curtain starts one whole stage width to the left, already opaque.
        EXPECT_EQ(Game::ui->overBlack->get_x(), -960);
        EXPECT_EQ(Game::ui->overBlack->get_alpha(), 1);
        EXPECT_FALSE(G::mapState->hero->get_visible());
    });
    d.until("the floor is rebuilt", [] { return GameData::inCave && !G::mapState->building; }, [floor] {
        EXPECT_EQ(GameData::currentFloor, *floor);
        EXPECT_EQ(GameData::heroType, game::Hero::TYPE_MONK);
    }, 600);
    // Gives a save that follows the rebuilding time to be started; saveFile then waits for it
    // before the last comparison.
    d.wait(30);
    ASSERT_EQ(d.play(), "");
    EXPECT_EQ(std::filesystem::last_write_time(saveFile("GLV2Slot1")), *written) << "the rebuilt floor was saved again";
}

// The credits' backers' lists are decoded when the page is made and given back when the title goes,
// however often the page was opened; the play then goes on into the town.
TEST(TitleFlow, TheCreditsGiveTheirPicturesBackWhenTheTitleGoes) {
    GameDriver d("title-credits");
    auto before = std::make_shared<std::size_t>(0);
    auto opened = std::make_shared<std::size_t>(0);
    untilTitle(d).then("measure", [before] { *before = testing_support::liveHeapBytes(); });
    // Two openings, with the larger reading kept, so memory held by either visit must be given
    // back for the final check to pass.
    for (int time = 0; time < 2; ++time) {
        testing_game::clickButton(d, "Credits", [] { return Game::ui->creditsButton; });
        d.until("the credits are in", [] { return Game::ui->creditsOpen && testing_game::shownFully(Game::ui->creditsScreen); },
                [opened] { *opened = std::max(*opened, testing_support::liveHeapBytes()); });
        testing_game::clickButton(d, "Back", [] { return testing_game::firstButtonOf(Game::ui->creditsScreen); });
        // The page is only taken off the stage here. Its object is still there to be asked for its
        // parent, and the field becomes null when the title leaves.
        d.until("the credits are out", [] { return !Game::ui->creditsOpen && !Game::ui->creditsScreen->get_parent(); });
    }
    testing_game::clickButton(d, "Play", [] { return Game::ui->startButton; });
    d.until("the title has left for the slots",
            [] { return !Game::ui->logo->get_parent() && testing_game::shownFully(Game::ui->slotWindow); },
            [before, opened] {
                EXPECT_EQ(Game::ui->creditsScreen, nullptr);
                // The lists are 8.7 MB decoded; the slot window made since is far smaller.
                EXPECT_GT(*opened, *before + (6u << 20));
                // The limit lies halfway between the first reading and the peak: after a growth of
                // 8 MB, less than 4 MB may remain. The check before it asks for a growth above 6
                // MiB, so that there is something to give back.
                EXPECT_LT(testing_support::liveHeapBytes(), *before + (*opened - *before) / 2);
            });
    testing_game::startSlotZeroInTown(d);
    auto row = std::make_shared<int>(0);
    // The row is read inside a step, once the hero stands in the town, and serves as the start
    // that the walk must leave.
    d.then("note the hero's row", [row] { *row = G::mapState->hero->lev_y; });
    testing_game::walkUntil(d, "a step down", SDLK_DOWN, [row] { return G::mapState->hero->lev_y != *row; });
    d.tap(SDLK_i).until("the menu is open", [] { return Game::ui->menuOpen; });
    ASSERT_EQ(d.play(), "");
}

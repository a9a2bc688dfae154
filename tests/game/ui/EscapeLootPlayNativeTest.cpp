// The end of a successful run in the real game: the escape wings' flight brings up the loot summary,
// its "Close" (a real click) gives the town back, and the menu's loot tab shows the run's loot.
#include <gtest/gtest.h>

#include "game/data/GameData.h"
#include "game/map/MapState.h"
#include "game/map/MapTravel.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/ui/LootDetails.h"
#include "game/ui/UIButtonPanel.h"
#include "game/root/UI.h"
#include "game/ui/UIEscapeLoot.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using game::UI;
using testing_game::GameDriver;

namespace {

// Gives null when the current root is not a UI, and callers dereference the result unchecked. It
// is therefore called only inside steps, which look the root up afresh each time.
UI* uiRoot() { return dynamic_cast<UI*>(game::Game::ui.get()); }

}  // namespace

// The loot panel is followed through both of its homes, first the summary window and later the
// menu's loot tab. Each step waits on game state before the next one acts, so the order of the
// chain matters.
TEST(EscapeLootPlay, TheSummaryFollowsTheRunsEndAndItsCloseGivesTheTownBack) {
    GameDriver driver("escape-loot-play");
    testing_game::playToTown(driver)
        .then("step on the way into the dungeon", [] { testing_game::townEntrance()->activate(); })
        .until("floor 0 is built", [] {
            // The floor number alone is not enough: the build and the transition must be over and
            // the menu allowed before the run's values are changed.
            return GameData::inCave && GameData::currentFloor == 0 && !G::mapState->building &&
                   !G::mapState->mapTransition && !G::disableMenu;
        })
        .then("gains, then the escape wings are used", [] {
            // These are set before the wings are used, because the summary reports them. Gold is
            // set relative to the run's start: from 100 it would become 130, and the panel must
            // show the gain, "+30", not the total.
            GameData::hpGemsThisRun = 2;
            GameData::gold = GameData::runStartGold + 30;
            GameData::confirmUseWings();
        })
        .until("the hero flies off and the screen goes black", [] {
            // A small threshold is used instead of zero, so a fade that stops just short of zero
            // still counts.
            return G::mapState->travel().wingsOverAdded && G::mapState->hero->get_alpha() < 0.01;
        }, nullptr, 300)
        .until("the summary is up in town", [] {
            // The cave is already left and the main layer hidden while the summary is up, so the
            // town waits behind a paused screen.
            return uiRoot()->escapeLootOpen && testing_game::shownFully(uiRoot()->escapeLootWindow) && G::pauseGame &&
                   !GameData::inCave && !uiRoot()->mainLayer->get_visible();
        })
        .then("it shows what the run brought", [] {
            auto panel = uiRoot()->lootDetails();
            // The panel is shared: here its parent is the summary window, and further down the
            // same lootDetails() must sit in the loot tab's window.
            EXPECT_EQ(panel->get_parent(), uiRoot()->escapeLootWindow.get());
            EXPECT_EQ(panel->hpGemCounter->counter->get_text().str(), "2");
            EXPECT_EQ(panel->goldValue->get_text().str(), "+30");
            EXPECT_EQ(GameData::successfulRuns, 1);
        })
        .wait(30)
        .then("the headline has appeared while paused", [] {
            // The game has been paused since the summary opened, so the title's reveal has to
            // advance regardless of the pause.
            EXPECT_TRUE(uiRoot()->escapeLootWindow->title->allShown);
        });
    // The button is passed as a lookup, not as an object, because the summary window is not up yet
    // when this line runs.
    testing_game::clickButton(driver, "Close", [] {
        return testing_game::firstButtonOf(uiRoot()->escapeLootWindow);
    });
    driver
        .until("the town is back", [] {
            // Every lock and the black cover must be gone before the HUD is clicked. An exact
            // alpha of 1 means that the fade has finished.
            return !uiRoot()->escapeLootOpen && !G::pauseGame && !G::disableMenu && !G::mapState->disableMovement &&
                   uiRoot()->mainLayer->get_visible() && uiRoot()->mainLayer->get_alpha() == 1 &&
                   !uiRoot()->overBlack->get_parent();
        })
        .then("the HUD buttons answer again", [] { EXPECT_FALSE(uiRoot()->itemsButton->disabled); });
    testing_game::clickButton(driver, "the items button", [] { return uiRoot()->itemsButton; });
    driver.until("the menu is open", [] { return uiRoot()->menuOpen && testing_game::shownFully(uiRoot()->panel()); });
    testing_game::clickButton(driver, "the loot tab", [] { return uiRoot()->panel()->statsButton; });
    driver.until("the tab shows the panel", [] {
            // The panel has changed parents since the summary closed.
            return uiRoot()->currentLootOpen && uiRoot()->lootDetails()->get_parent() == uiRoot()->currentLootWindow().get();
        })
        .then("in town, with the run's counters spent", [] {
            auto panel = uiRoot()->lootDetails();
            // The gold that read "+30" in the summary is now a dash and the gem counter that read
            // "2" is empty, so closing the run must have reset them.
            EXPECT_EQ(panel->expValue->get_text().str(), "-");
            EXPECT_EQ(panel->goldValue->get_text().str(), "-");
            EXPECT_EQ(panel->hpGemCounter->counter->get_text().str(), "");
        })
        .tap(SDLK_ESCAPE)
        .until("the menu shuts", [] { return !uiRoot()->menuOpen && !G::pauseGame; }, {}, 60);
    EXPECT_EQ(driver.play(), "");
}

TEST(EscapeLootPlay, ARunContinuedFromItsSaveSumsUpTheExperienceGainedBeforeTheSave) {
    // A first run gains experience on floor 0 and is saved on floor 1; the game is left there.
    const std::string saved = testing_game::makeSlotSaveOnFloor("escape-loot-exp-save", 1, [] { GameData::gainExp(16); });
    // Without a save there is nothing to continue, so the test stops here instead of failing later
    // in a less clear way.
    ASSERT_FALSE(saved.empty());
    GameDriver driver("escape-loot-exp");
    testing_game::playSlotZeroOf(driver, saved)
        .until("floor 1 is loaded", [] { return testing_game::onBuiltFloor(1); })
        .then("the escape wings are used", [] { GameData::confirmUseWings(); })
        .until("the summary is up in town", [] {
            return uiRoot()->escapeLootOpen && testing_game::shownFully(uiRoot()->escapeLootWindow) && !GameData::inCave;
        }, nullptr, 900)
        .then("it counts the run's experience from before the save", [] {
            // The 16 points were gained on floor 0 before the save and none are added after
            // loading, so the total can only come from the saved run.
            EXPECT_EQ(uiRoot()->lootDetails()->expValue->get_text().str(), "16");
        });
    testing_game::clickButton(driver, "Close", [] { return testing_game::firstButtonOf(uiRoot()->escapeLootWindow); });
    // The key is pressed only once the hero is free; the menu opening then shows that the summary
    // left no lock behind.
    driver.until("the town is back", [] { return !uiRoot()->escapeLootOpen && testing_game::heroFree(); })
        .tap(SDLK_i)
        .until("the menu is open", [] { return uiRoot()->menuOpen; });
    EXPECT_EQ(driver.play(), "");
}

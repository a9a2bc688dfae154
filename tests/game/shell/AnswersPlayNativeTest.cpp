// The game answers after the cover's fades, in the real game with injected native input: the map
// opened from the minimap and closed leaves nothing on the black cover, so a later click on the
// cover (during the darkening of a fall, the wings' flight, or a second "Yes" to leaving the run)
// neither replaces the cover's fade nor loses what follows it, in this slot or in the next. The
// skill tree follows "Skill Points Available!" whatever opens meanwhile, and the active effects'
// window closed during a fall leaves the darkening to it. Each play ends with the game answering:
// the window it expects shows and closes, Escape opens and shuts the menu and an arrow walks the
// hero (at the title, "Play" opens the slots).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/ActiveEffect.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/floor/StatGem.h"
#include "game/kit/BasicButton.h"
#include "game/kit/TextSprite.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/root/UILevelUp.h"
#include "game/town/SkillTreeMenu.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/MapWindow.h"
#include "game/ui/MiniMap.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/ui/UIActiveEffectsHUD.h"
#include "game/ui/UIEscapeLoot.h"
#include "game/ui/UISlotWindow.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using game::YesNoWindow;
using runtime::Ref;
using testing_game::clickButton;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;
using testing_game::onStage;

// Named: the test programs are built a few files to a unit.
namespace answers_play {

game::UI* root() { return game::Game::ui.get(); }
game::MapState* scene() { return G::mapState.get(); }

// A click in the middle of the stage, where it lands on the cover when it is up.
void clickMiddle() {
    testing_game::clickAt(framework::Point(game::Game::gameWidth * 0.5, game::Game::gameHeight * 0.5));
}

// The map opened by a click on the minimap and closed by its Back button or by Escape.
GameDriver& openAndCloseTheMap(GameDriver& d, bool byEscape) {
    clickButton(d, "the minimap", [] { return root()->miniMap->button; });
    d.until("the map is in", [] { return root()->mapOpen && testing_game::shownFully(root()->mapWindow); }, {}, 120);
    if (byEscape) d.tap(SDLK_ESCAPE);
    else clickButton(d, "Back on the map", [] { return testing_game::firstButtonOf(root()->mapWindow); });
    return d.until("the map is gone and the hero free", [] {
        return !root()->mapOpen && !root()->mapWindow->get_parent() && testing_game::heroFree();
    }, {}, 120);
}

// From the title to floor 0, where the map is opened and closed (by Escape or by Back).
GameDriver& floorZeroPastTheMap(GameDriver& d, bool byEscape) {
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    return openAndCloseTheMap(d, byEscape);
}

using testing_game::clickToTown;
using testing_game::deathTextThenTown;
using testing_game::untilDeathText;

// The hero falls after the map was opened and closed, and the player clicks while the screen
// darkens: the death text still comes, and the town after it.
TEST(Answers, AClickDuringTheFallsDarkeningAfterTheMapStillBringsTheDeathText) {
    GameDriver d("answers-fall");
    floorZeroPastTheMap(d, false);
    testing_game::fallToAKillerBat(d).wait(60).then("a click on the darkening screen", clickMiddle);
    deathTextThenTown(d, "after a click during the darkening");
    testing_game::gameAnswers(d, "after the fall");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// A click given as the death text comes in (its first frame, still clear) is not taken by it: the
// text stays until the player has seen it, and a click then takes the hero to town.
TEST(Answers, AClickAsTheDeathTextComesInLeavesItUntilItIsSeen) {
    GameDriver d("answers-death-unseen");
    floorZeroPastTheMap(d, false);
    testing_game::fallToAKillerBat(d)
        .until("the death text is put up", [] { return root()->deathText && root()->deathText->get_parent(); }, {}, 8 * 60)
        .then("a click in its first frame", clickMiddle)
        .wait(20);
    expectNow(d, "the death text is still up", [] { return onStage(root()->deathText); });
    deathTextThenTown(d, "after a click in its first frame");
    testing_game::gameAnswers(d, "after the fall");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

bool summaryShown() { return root()->escapeLootOpen && testing_game::shownFully(root()->escapeLootWindow); }

// The wings flown after the map was opened and closed by Escape, and a click while the screen
// fades to black: the run's summary still opens, "RUN SUCCESSFUL!", and closes to the town.
TEST(Answers, AClickDuringTheWingsFlightAfterTheMapStillBringsTheRunSummary) {
    GameDriver d("answers-wings");
    floorZeroPastTheMap(d, true);
    testing_game::flyTheWings(d);
    d.until("the screen fades to black in the flight", [] {
        const auto& black = root()->overBlack;
        return black->get_parent() && black->get_visible() && black->get_alpha() > 0.2 && black->get_alpha() < 0.8;
    }, {}, 600).then("a click on the fading screen", clickMiddle);
    expectWithin(d, "the run's summary opens", summaryShown, 600);
    expectNow(d, "it reads \"RUN SUCCESSFUL!\"", [] {
        return root()->escapeLootWindow->title && root()->escapeLootWindow->title->text.str() == "RUN SUCCESSFUL!";
    });
    clickButton(d, "Close", [] { return testing_game::firstButtonOf(root()->escapeLootWindow); });
    expectWithin(d, "the summary is gone and the hero shown in town", [] {
        return !root()->escapeLootOpen && !GameData::inCave && scene()->hero->get_visible() &&
               scene()->hero->get_alpha() >= 1;
    }, 300);
    testing_game::gameAnswers(d, "after the wings");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// A double click on "Yes", its second press down three frames after the first comes up: the second
// lands on the cover that fades in.
GameDriver& yesTwice(GameDriver& d, std::function<Ref<YesNoWindow>()> question) {
    auto at = std::make_shared<framework::Point>();
    d.then("Yes clicked", [question, at] {
        auto yes = testing_game::answerButton(question(), true);
        ASSERT_TRUE(yes);
        *at = testing_game::centreOnStage(yes, yes->buttonWidth, yes->buttonHeight);
        testing_game::clickAt(*at);
    });
    d.untilLetGo("Yes comes up").wait(2).then("Yes clicked again", [at] { testing_game::clickAt(*at); });
    return d.untilLetGo("Yes comes up again");
}

// "Quit Run" answered by a double click on "Yes" after the map was opened and closed: the run ends
// in town, the menu shut.
TEST(Answers, QuitRunsYesClickedTwiceAfterTheMapEndsTheRun) {
    GameDriver d("answers-quit-twice");
    floorZeroPastTheMap(d, false);
    testing_game::askFromTheSettingsTab(d, "Quit Run", [] { return root()->quitButton; },
                                  [] { return root()->quitYesNoWin; });
    yesTwice(d, [] { return root()->quitYesNoWin; });
    expectWithin(d, "the run ends in town, the menu shut", [] {
        return !GameData::inCave && !root()->menuOpen && !root()->settingsOpen && testing_game::mapStill() &&
               !onStage(root()->overBlack);
    }, 300);
    testing_game::gameAnswers(d, "after Quit Run");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// "Exit To Title" answered by a double click on "Yes" after the map was opened and closed: the
// title comes, and "Play" opens the slots.
TEST(Answers, ExitToTitlesYesClickedTwiceAfterTheMapReachesTheTitle) {
    GameDriver d("answers-exit-twice");
    floorZeroPastTheMap(d, true);
    testing_game::askExitToTitle(d);
    yesTwice(d, [] { return root()->exitYesNoWin; });
    expectWithin(d, "the title comes, the menu shut", [] {
        return root()->titleShowing && !root()->menuOpen && !root()->settingsOpen && !GameData::inCave;
    }, 300);
    testing_game::titleAnswers(d, "after Exit To Title");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The map opened and closed in one slot's run, then Exit To Title and a new game in another
// slot: a click during the new hero's fall still brings the death text.
TEST(Answers, TheMapsCloseLeavesNothingForANewSlotsFall) {
    GameDriver d("answers-next-slot");
    floorZeroPastTheMap(d, false);
    testing_game::askExitToTitle(d);
    clickButton(d, "Yes", [] { return testing_game::answerButton(root()->exitYesNoWin, true); });
    d.until("the title is up", [] { return root()->titleShowing && testing_game::shownFully(root()->startButton); },
            {}, 300);
    clickButton(d, "Play", [] { return root()->startButton; });
    d.until("the slot window is in", [] { return root()->slotWinOpen && testing_game::shownFully(root()->slotWindow); });
    clickButton(d, "slot 1", [] { return root()->slotWindow.cast<game::UISlotWindow>()->slotButtons[1]; });
    d.until("the hero window is in", [] { return root()->chooseHeroWinOpen && testing_game::shownFully(root()->chooseHeroWin); });
    clickButton(d, "the first adventurer", [] { return testing_game::firstButtonOf(root()->chooseHeroWin); });
    d.until("the town intro has ended", [] {
        return scene() && !scene()->titleIntroPlaying && scene()->hero && scene()->hero->get_visible() &&
               root()->messageWinOpen && testing_game::shownFully(root()->messageWindow);
    });
    clickButton(d, "OK of the first-start hint", [] { return testing_game::firstButtonOf(root()->messageWindow); });
    d.until("the hero is free to walk", testing_game::heroFree);
    testing_game::walkToFloorZero(d);
    testing_game::fallToAKillerBat(d).wait(60).then("a click on the darkening screen", clickMiddle);
    deathTextThenTown(d, "in the new slot");
    testing_game::gameAnswers(d, "after the new slot's fall");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The active effects' window opened from its HUD while the hero fights a bat that fells him; the
// player closes it by Escape, the moment the fall darkens the screen if the fight went on under it
// (else when it has been up a while). The death text shows over the darkened floor, the HUD gone.
TEST(Answers, TheActiveEffectsWindowClosedThroughAFallLeavesTheDarkening) {
    auto opened = std::make_shared<int>(0);
    GameDriver d("answers-effects-fall");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    // Set-up by a direct call: a potion's effect, so the HUD shows an icon to click.
    d.then("an effect on the hero", [] {
        root()->activeEffectsHUD->addNewEffect(runtime::make<game::ActiveEffect>(
            runtime::make<game::Enchantment>(game::Enchantment::ATTACK, 5), 3));
    });
    testing_game::walkIntoAKillerBat(d);
    testing_game::clickPoint(d, "the effect's icon on the HUD", [] {
        auto icon = root()->activeEffectsHUD->getChildAt(0);
        return testing_game::centreOnStage(icon, icon->get_width(), icon->get_height());
    });
    d.until("the effects' window is up", [] { return root()->activeEffectsOpen; }, {}, 30);
    d.until("the hero falls under it, or it has been up two seconds", [opened] {
        return testing_game::heroFalls() || ++*opened > 120;
    }, {}, 200);
    d.wait(60).tap(SDLK_ESCAPE);
    d.until("the hero falls", testing_game::heroFalls, {}, 1200);
    untilDeathText(d, "under the effects' window");
    expectNow(d, "the floor is dark under the death text and the HUD gone", [] {
        const auto& black = root()->overBlack;
        return onStage(black) && black->get_alpha() >= 1 && !onStage(root()->mainLayer) && !root()->activeEffectsOpen;
    });
    clickToTown(d, "under the effects' window");
    testing_game::gameAnswers(d, "after the fall under the effects' window");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The hotkey editor opened by its button and closed by Escape: the cover goes with it.
GameDriver& openAndCloseTheHotkeyEditor(GameDriver& d) {
    testing_game::clickPoint(d, "the hotkey editor's button", [] {
        auto b = root()->hotkeys->editButton;
        return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
    });
    d.until("the editor is open", [] { return root()->hotkeysOpen; }, {}, 30).wait(20).tap(SDLK_ESCAPE);
    return d.until("the editor and its cover are gone", [] {
        return !root()->hotkeysOpen && !root()->overBlack->get_parent() && testing_game::heroFree();
    }, {}, 120);
}

// The hotkey editor opened and closed after a level-up, then "Skill Points Available!" clicked, and
// within its fade the minimap or the hotkey editor's button: what opens is closed as a player
// closes it, and the skill tree opens.
TEST(Answers, TheSkillTreeFollowsSkillPointsWhateverOpensDuringItsFade) {
    struct Row {
        const char* what;
        std::function<framework::Point()> at;
    };
    const Row rows[] = {{"the minimap", [] {
                             auto b = root()->miniMap->button;
                             return testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight);
                         }},
                        {"the hotkey editor", [] {
                             auto b = root()->hotkeys->editButton;
                             return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
                         }}};
    for (const Row& row : rows) {
        GameDriver d(std::string("answers-skill-points-") + (row.what[4] == 'm' ? "map" : "hotkeys"));
        testing_game::playToTown(d);
        testing_game::walkToFloorZero(d);
        testing_game::skillPointsOffered(d);
        openAndCloseTheHotkeyEditor(d);
        clickButton(d, "Skill Points Available!", [] { return root()->skillPointsButton; });
        d.wait(6);
        testing_game::clickPoint(d, row.what, row.at);
        auto closed = std::make_shared<bool>(false);
        auto escapeDown = std::make_shared<bool>(false);
        expectWithin(d, std::string("the skill tree opens after ") + row.what, [closed, escapeDown] {
            if (testing_game::skillTreeUp()) return true;
            // What opened instead is closed as a player closes it: the map by Back, the editor by Escape.
            if (!*closed && root()->mapOpen && testing_game::shownFully(root()->mapWindow)) {
                auto back = testing_game::firstButtonOf(root()->mapWindow);
                testing_game::clickAt(testing_game::centreOnStage(back, back->buttonWidth, back->buttonHeight));
                *closed = true;
            } else if (*escapeDown) {
                GameDriver::sendKey(SDLK_ESCAPE, false);
                *escapeDown = false;
                *closed = true;
            } else if (!*closed && root()->hotkeysOpen) {
                GameDriver::sendKey(SDLK_ESCAPE, true);
                *escapeDown = true;
            }
            return false;
        }, 600);
        d.wait(30).tap(SDLK_ESCAPE);
        expectWithin(d, "Escape shuts the tree", [] { return !root()->skillTreeOpen && !root()->skillTreeMenu; }, 120);
        testing_game::gameAnswers(d, std::string("after the skill tree and ") + row.what);
        EXPECT_EQ(testing_game::playRestoringDraws(d), "") << row.what;
    }
}

// "Skill Points Available!" clicked and I pressed within its fade: the skill tree opens alone, not
// over an open menu, and once it is closed the map does not run under an open menu.
TEST(Answers, ISoonAfterSkillPointsOpensNoMenuUnderTheSkillTree) {
    GameDriver d("answers-skill-points-menu");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::skillPointsOffered(d);
    clickButton(d, "Skill Points Available!", [] { return root()->skillPointsButton; });
    d.wait(6).tap(SDLK_i);
    expectWithin(d, "the skill tree opens", testing_game::skillTreeUp, 600);
    expectNow(d, "no menu open under the skill tree", [] { return !root()->menuOpen; });
    d.wait(30).tap(SDLK_ESCAPE);
    expectWithin(d, "Escape shuts the tree", [] { return !root()->skillTreeOpen && !root()->skillTreeMenu; }, 120);
    d.wait(10);
    expectNow(d, "the map does not run under an open menu", [] { return !(root()->menuOpen && !G::pauseGame); });
    testing_game::gameAnswers(d, "after the skill tree");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

}  // namespace answers_play

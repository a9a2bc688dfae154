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
#include <vector>

#include "game/battle/Battle.h"
#include "game/battle/BattleRandom.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/ActiveEffect.h"
#include "game/data/Enchantment.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/floor/Monster.h"
#include "game/floor/StatGem.h"
#include "game/kit/BasicButton.h"
#include "game/kit/TextSprite.h"
#include "game/kit/YesNoWindow.h"
#include "game/map/MapState.h"
#include "game/root/UI.h"
#include "game/root/UILevelUp.h"
#include "game/town/SkillTreeMenu.h"
#include "game/ui/HotkeySlot.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/MapWindow.h"
#include "game/ui/MiniMap.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/ui/UIActiveEffectsHUD.h"
#include "game/ui/UIButtonPanel.h"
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

// The middle of the stage, where a click lands on the cover when it is up.
void clickMiddle() {
    const int x = static_cast<int>(game::Game::gameWidth * 0.5), y = static_cast<int>(game::Game::gameHeight * 0.5);
    GameDriver::sendPointer(SDL_MOUSEMOTION, x, y);
    GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, x, y);
    GameDriver::sendPointer(SDL_MOUSEBUTTONUP, x, y);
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

// The "Yes" and "No" buttons of a question, in that order.
Ref<game::BasicButton> answerButton(const Ref<YesNoWindow>& window, bool yes) {
    std::vector<Ref<game::BasicButton>> buttons;
    for (int i = 0; window && i < window->get_numChildren(); ++i)
        if (auto b = window->getChildAt(i).cast<game::BasicButton>()) buttons.push_back(b);
    return buttons.size() == 2 ? buttons[yes ? 0 : 1] : nullptr;
}

bool questionShown(const Ref<YesNoWindow>& window) {
    return root()->yesNoWinOpen && root()->yesNoWin == window && testing_game::shownFully(window);
}

// Set-up by direct calls, as input cannot make it in time: the hero at 1 HP beside a bat that
// fells him at its first strike, every draw high so no strike is dodged. Then he walks into it
// and falls.
GameDriver& fallToABat(GameDriver& d) {
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("a bat that fells the hero at its first strike beside him", [key] {
        Ref<game::Monster> bat;
        *key = testing_game::batBeside(1000000, &bat);
        ASSERT_TRUE(bat);
        bat->data->attack = 100000;
        GameData::hp = 1;
        game::BattleRandom::setSource([] { return 0.99; });
    });
    d.then("walk into the bat", [key] { GameDriver::sendKey(*key, true); })
        .until("the battle starts", [] { return scene()->inBattle; }, [key] { GameDriver::sendKey(*key, false); });
    return d.until("the hero falls", [] { return scene()->battle && scene()->battle->dieing; }, {}, 1200);
}

// The death text comes, says what the player must read, and a click takes the hero to town.
GameDriver& deathTextThenTown(GameDriver& d, const std::string& where) {
    expectWithin(d, "the death text shows " + where, [] {
        return onStage(root()->deathText) && root()->deathText->get_alpha() >= 1;
    }, 8 * 60);
    expectNow(d, "it reads \"You were never seen again.\" " + where,
              [] { return root()->deathText->text.str() == "You were never seen again."; });
    d.wait(10).click(static_cast<int>(game::Game::gameWidth * 0.5), static_cast<int>(game::Game::gameHeight * 0.5));
    return expectWithin(d, "the town is back after the fall " + where, [] {
        return !GameData::inCave && !onStage(root()->deathText) && testing_game::mapStill() &&
               scene()->hero->get_visible();
    }, 600);
}

// Plays a script and puts back the battle's draws whatever it ended in.
std::string played(GameDriver& d) {
    const std::string outcome = d.play();
    game::BattleRandom::setSource({});
    return outcome;
}

// The hero falls after the map was opened and closed, and the player clicks while the screen
// darkens: the death text still comes, and the town after it.
TEST(Answers, AClickDuringTheFallsDarkeningAfterTheMapStillBringsTheDeathText) {
    GameDriver d("answers-fall");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    openAndCloseTheMap(d, false);
    fallToABat(d).wait(60).then("a click on the darkening screen", clickMiddle);
    deathTextThenTown(d, "after a click during the darkening");
    testing_game::gameAnswers(d, "after the fall");
    EXPECT_EQ(played(d), "");
}

// Escape wings in the hotkey bar's first slot, set by a direct call: a drop would take too long.
void wingsOnTheBar() {
    Ref<game::ItemData> wings;
    for (const auto& data : game::ItemData::CONSUMABLES)
        if (!wings && data->wings) wings = data;
    ASSERT_TRUE(wings);
    auto bar = root()->hotkeys;
    for (const auto& slot : bar->slots) slot->setItem(nullptr);
    bar->slots[0]->setItem(GameData::addItem(runtime::make<game::Item>(wings), 1));
}

bool summaryShown() { return root()->escapeLootOpen && testing_game::shownFully(root()->escapeLootWindow); }

// The wings flown after the map was opened and closed by Escape, and a click while the screen
// fades to black: the run's summary still opens, "RUN SUCCESSFUL!", and closes to the town.
TEST(Answers, AClickDuringTheWingsFlightAfterTheMapStillBringsTheRunSummary) {
    GameDriver d("answers-wings");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    openAndCloseTheMap(d, true);
    d.then("wings on the bar", wingsOnTheBar)
        .tap(SDLK_1)
        .until("the wings ask", [] { return questionShown(YesNoWindow::ESCAPE_WINGS_CONFIRMATION); });
    clickButton(d, "Yes", [] { return answerButton(YesNoWindow::ESCAPE_WINGS_CONFIRMATION, true); });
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
    EXPECT_EQ(played(d), "");
}

// I, the settings tab and a button on it, until its question is in.
GameDriver& askFromSettings(GameDriver& d, const std::string& what, std::function<Ref<game::BasicButton>()> button,
                            std::function<Ref<YesNoWindow>()> question) {
    d.tap(SDLK_i).until("the menu is open", [] { return root()->menuOpen && testing_game::shownFully(root()->panel()); },
                        {}, 60);
    clickButton(d, "the settings tab", [] { return root()->panel()->settingsButton; });
    d.wait(10);
    clickButton(d, what, std::move(button));
    return d.until("the question of " + what + " is in", [question] { return questionShown(question()); }, {}, 60);
}

// Two clicks on "Yes", four frames apart: the second lands on the cover that fades in.
GameDriver& yesTwice(GameDriver& d, std::function<Ref<YesNoWindow>()> question) {
    auto at = std::make_shared<framework::Point>();
    d.then("Yes clicked", [question, at] {
        auto yes = answerButton(question(), true);
        ASSERT_TRUE(yes);
        *at = testing_game::centreOnStage(yes, yes->buttonWidth, yes->buttonHeight);
        GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y));
    });
    return d.wait(3).then("Yes clicked again", [at] {
        GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at->x), static_cast<int>(at->y));
        GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at->x), static_cast<int>(at->y));
    });
}

// "Quit Run" answered by a double click on "Yes" after the map was opened and closed: the run ends
// in town, the menu shut.
TEST(Answers, QuitRunsYesClickedTwiceAfterTheMapEndsTheRun) {
    GameDriver d("answers-quit-twice");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    openAndCloseTheMap(d, false);
    askFromSettings(d, "Quit Run", [] { return root()->quitButton; }, [] { return root()->quitYesNoWin; });
    yesTwice(d, [] { return root()->quitYesNoWin; });
    expectWithin(d, "the run ends in town, the menu shut", [] {
        return !GameData::inCave && !root()->menuOpen && !root()->settingsOpen && testing_game::mapStill() &&
               !onStage(root()->overBlack);
    }, 300);
    testing_game::gameAnswers(d, "after Quit Run");
    EXPECT_EQ(played(d), "");
}

// "Exit To Title" answered by a double click on "Yes" after the map was opened and closed: the
// title comes, and "Play" opens the slots.
TEST(Answers, ExitToTitlesYesClickedTwiceAfterTheMapReachesTheTitle) {
    GameDriver d("answers-exit-twice");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    openAndCloseTheMap(d, true);
    askFromSettings(d, "Exit To Title", [] { return root()->settingsExitButton; }, [] { return root()->exitYesNoWin; });
    yesTwice(d, [] { return root()->exitYesNoWin; });
    expectWithin(d, "the title comes, the menu shut", [] {
        return root()->titleShowing && !root()->menuOpen && !root()->settingsOpen && !GameData::inCave;
    }, 300);
    testing_game::titleAnswers(d, "after Exit To Title");
    EXPECT_EQ(played(d), "");
}

// The map opened and closed in one slot's run, then Exit To Title and a new game in another
// slot: a click during the new hero's fall still brings the death text.
TEST(Answers, TheMapsCloseLeavesNothingForANewSlotsFall) {
    GameDriver d("answers-next-slot");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    openAndCloseTheMap(d, false);
    askFromSettings(d, "Exit To Title", [] { return root()->settingsExitButton; }, [] { return root()->exitYesNoWin; });
    clickButton(d, "Yes", [] { return answerButton(root()->exitYesNoWin, true); });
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
    fallToABat(d).wait(60).then("a click on the darkening screen", clickMiddle);
    deathTextThenTown(d, "in the new slot");
    testing_game::gameAnswers(d, "after the new slot's fall");
    EXPECT_EQ(played(d), "");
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
    auto key = std::make_shared<SDL_Keycode>(SDLK_UNKNOWN);
    d.then("a bat that fells the hero at its first strike beside him", [key] {
        Ref<game::Monster> bat;
        *key = testing_game::batBeside(1000000, &bat);
        ASSERT_TRUE(bat);
        bat->data->attack = 100000;
        GameData::hp = 1;
        game::BattleRandom::setSource([] { return 0.99; });
    });
    d.then("walk into the bat", [key] { GameDriver::sendKey(*key, true); })
        .until("the battle starts", [] { return scene()->inBattle; }, [key] { GameDriver::sendKey(*key, false); });
    testing_game::clickPoint(d, "the effect's icon on the HUD", [] {
        auto icon = root()->activeEffectsHUD->getChildAt(0);
        return testing_game::centreOnStage(icon, icon->get_width(), icon->get_height());
    });
    d.until("the effects' window is up", [] { return root()->activeEffectsOpen; }, {}, 30);
    d.until("the hero falls under it, or it has been up two seconds", [opened] {
        return (scene()->battle && scene()->battle->dieing) || ++*opened > 120;
    }, {}, 200);
    d.wait(60).tap(SDLK_ESCAPE);
    d.until("the hero falls", [] { return scene()->battle && scene()->battle->dieing; }, {}, 1200);
    expectWithin(d, "the death text shows", [] {
        return onStage(root()->deathText) && root()->deathText->get_alpha() >= 1;
    }, 8 * 60);
    expectNow(d, "the floor is dark under the death text and the HUD gone", [] {
        const auto& black = root()->overBlack;
        return onStage(black) && black->get_alpha() >= 1 && !onStage(root()->mainLayer) && !root()->activeEffectsOpen;
    });
    d.wait(10).click(static_cast<int>(game::Game::gameWidth * 0.5), static_cast<int>(game::Game::gameHeight * 0.5));
    expectWithin(d, "the town is back after the fall", [] {
        return !GameData::inCave && !onStage(root()->deathText) && testing_game::mapStill() &&
               scene()->hero->get_visible();
    }, 600);
    testing_game::gameAnswers(d, "after the fall under the effects' window");
    EXPECT_EQ(played(d), "");
}

// The ring of stat choices at rest, its buttons where they stop.
bool ringAtRest() {
    if (!root()->chooseMenuOpen) return false;
    for (const auto& b : root()->levelUp().chooseIcons)
        if (b->get_x() != b->targetPoint->x || b->get_y() != b->targetPoint->y) return false;
    return true;
}

// A level-up on a floor (its experience set by a direct call), "HP + 10" chosen on the ring, and
// the "Skill Points Available!" button slid in and at rest.
GameDriver& skillPointsOffered(GameDriver& d) {
    d.then("experience for one level", [] {
        GameData::exp = GameData::nextLevelAt;
        GameData::checkForLevelUp();
    }).until("the ring is up and at rest", ringAtRest);
    testing_game::clickPoint(d, "HP + 10", [] {
        auto b = root()->levelUp().chooseIcons[game::StatGem::TYPE_HP];
        return testing_game::centreOnStage(b, b->buttonWidth, b->buttonHeight);
    });
    return d.until("the skill points button is in", [] {
        const auto& b = root()->skillPointsButton;
        return !root()->chooseMenuOpen && onStage(b) && std::abs(b->get_x() - (game::Game::gameWidth - b->buttonWidth)) < 0.5 &&
               !onStage(root()->statChooseMenu) && testing_game::heroFree();
    }, {}, 120);
}

bool skillTreeUp() {
    return root()->skillTreeOpen && root()->skillTreeMenu && !root()->skillTreeMenu->building &&
           !root()->loadingScreenOpen && onStage(root()->skillTreeMenu);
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
        skillPointsOffered(d);
        openAndCloseTheHotkeyEditor(d);
        clickButton(d, "Skill Points Available!", [] { return root()->skillPointsButton; });
        d.wait(6);
        testing_game::clickPoint(d, row.what, row.at);
        auto closed = std::make_shared<bool>(false);
        auto escapeDown = std::make_shared<bool>(false);
        expectWithin(d, std::string("the skill tree opens after ") + row.what, [closed, escapeDown] {
            if (skillTreeUp()) return true;
            // What opened instead is closed as a player closes it: the map by Back, the editor by Escape.
            if (!*closed && root()->mapOpen && testing_game::shownFully(root()->mapWindow)) {
                auto back = testing_game::firstButtonOf(root()->mapWindow);
                const auto at = testing_game::centreOnStage(back, back->buttonWidth, back->buttonHeight);
                GameDriver::sendPointer(SDL_MOUSEMOTION, static_cast<int>(at.x), static_cast<int>(at.y));
                GameDriver::sendPointer(SDL_MOUSEBUTTONDOWN, static_cast<int>(at.x), static_cast<int>(at.y));
                GameDriver::sendPointer(SDL_MOUSEBUTTONUP, static_cast<int>(at.x), static_cast<int>(at.y));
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
        EXPECT_EQ(played(d), "") << row.what;
    }
}

// "Skill Points Available!" clicked and I pressed within its fade: the skill tree opens alone, not
// over an open menu, and once it is closed the map does not run under an open menu.
TEST(Answers, ISoonAfterSkillPointsOpensNoMenuUnderTheSkillTree) {
    GameDriver d("answers-skill-points-menu");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    skillPointsOffered(d);
    clickButton(d, "Skill Points Available!", [] { return root()->skillPointsButton; });
    d.wait(6).tap(SDLK_i);
    expectWithin(d, "the skill tree opens", skillTreeUp, 600);
    expectNow(d, "no menu open under the skill tree", [] { return !root()->menuOpen; });
    d.wait(30).tap(SDLK_ESCAPE);
    expectWithin(d, "Escape shuts the tree", [] { return !root()->skillTreeOpen && !root()->skillTreeMenu; }, 120);
    d.wait(10);
    expectNow(d, "the map does not run under an open menu", [] { return !(root()->menuOpen && !G::pauseGame); });
    testing_game::gameAnswers(d, "after the skill tree");
    EXPECT_EQ(played(d), "");
}

}  // namespace answers_play

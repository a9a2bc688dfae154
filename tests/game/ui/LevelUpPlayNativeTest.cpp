// The stat choice ring and the choose-floor window in the real game, with real pointer clicks.
#include <gtest/gtest.h>

#include "game/battle/Battle.h"
#include "game/battle/BattleRandom.h"
#include "game/floor/Monster.h"
#include "game/data/GameData.h"
#include "game/floor/TeleportTile.h"
#include "game/floor/Tile.h"
#include "game/map/MapState.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/ui/StatGemChooseButton.h"
#include "game/root/UI.h"
#include "game/root/UILevelUp.h"
#include "tests/game/GameDriver.h"
#include "tests/game/PlayToTown.h"

namespace level_up_play {

using game::G;
using game::GameData;
using game::UI;
using testing_game::GameDriver;

namespace {

// The cast gives null while Game::ui is empty or holds something else. ringAtRest() checks for
// that; the steps below use the result unchecked, so they belong after the wait for the town.
UI* root() { return dynamic_cast<UI*>(game::Game::ui.get()); }

// Every button of the ring has come to rest.
bool ringAtRest() {
    // The open flag has to be asked first: with an empty icon list the loop below finds nothing in
    // motion and would report a ring at rest that isn't there.
    if (!root() || !root()->chooseMenuOpen) return false;
    for (const auto& icon : root()->levelUp().chooseIcons) {
        auto b = icon.cast<game::StatGemChooseButton>();
        // The match is exact, so a button a fraction of a pixel short still counts as moving. The
        // tests click fixed points, which a button in flight may not have reached.
        if (b->get_x() != b->targetPoint->x || b->get_y() != b->targetPoint->y) return false;
    }
    return true;
}

}  // namespace

TEST(LevelUpPlay, ARealClickOnTheRingAppliesTheBonusAndADoubleLevelUpReopensIt) {
    GameDriver driver("levelup-play");
    // The steps capture these by reference, so they must stay in scope until play() has returned.
    int maxHP = 0, magic = 0;
    driver.until("the town is up", testing_game::townReady)
        .then("experience for two levels",
              [&] {
                  // The values before the bonus are read inside the step, once the town is up, so
                  // the later checks compare gains and not absolute figures.
                  maxHP = GameData::maxHP;
                  magic = GameData::magic;
                  // Level 1 with a threshold of 10 and 1000 experience is enough for more than one
                  // level, so one call to checkForLevelUp() must lead to two choices.
                  GameData::level = 1;
                  GameData::nextLevelAt = 10;
                  GameData::exp = 1000;
                  GameData::checkForLevelUp();
              })
        .until("the ring is up and at rest", ringAtRest)
        .click(480 - 100, 270 - 16)
        .until("the ring for level 3", [&] {
            // The click at (380, 254), 100 left of and 16 above the centre (480, 270), took the
            // choice worth 10 max HP. The ring must then be back at rest for level 3 with the game
            // still paused. The experience is emptied at that point, so none is left to lift the
            // level further.
            return GameData::maxHP == maxHP + 10 && GameData::level == 3 && ringAtRest() && G::pauseGame &&
                   root()->welcomeToLevelText->text.str() == "Welcome to level 3!";
        }, [] { GameData::exp = 0; })
        .click(480 + 100, 270 - 16)
        .until("the ring gives its pause back", [&] {
            // (The title behind it keeps its own.)
            return GameData::magic == magic + 1 && !root()->chooseMenuOpen && !G::pauseGame.heldBy(game::Lock::Holder::LevelUpRing) &&
                   root()->skillPointsButton->get_x() == game::Game::gameWidth - 100;
        });
    // An empty string means that the steps went through; any other text shows up in the failure
    // message.
    EXPECT_EQ(driver.play(), "");
}

TEST(ChooseFloorPlay, WithOnlyTheFirstStartPointTheEntranceStartsARunOnFloorZero) {
    GameDriver driver("choose-floor-play-zero");
    testing_game::playToTown(driver)
        .then("step on the way into the dungeon", [] { testing_game::townEntrance()->activate(); })
        .until("floor 0 is built", [] {
            // The floor number alone doesn't show that the map is ready, so the step also waits
            // for the building and the transition to end.
            return GameData::inCave && GameData::currentFloor == 0 && !G::mapState->building &&
                   !G::mapState->mapTransition;
        })
        .then("no window was shown", [] {
            // A window without a parent is on no display list. This is asked only once the floor
            // stands, when a window would have had its chance to open.
            EXPECT_FALSE(root()->chooseFloorWin()->get_parent());
            EXPECT_EQ(GameData::runStartFloor, 0);
        });
    EXPECT_EQ(driver.play(), "");
}

TEST(ChooseFloorPlay, CancelWalksTheHeroOneTileDownAndAStartPointStartsThere) {
    GameDriver driver("choose-floor-play");
    int x = 0, y = 0;
    // The window (300 x 400) is centred: its top left at (330, 70).
    testing_game::playToTown(driver)
        .then("unlock floor 20 and step on the entrance",
              [&] {
                  GameData::shopsUnlocked[2] = true;
                  // The hero's tile is noted before the entrance is activated, because the
                  // cancelled choice moves him away from it.
                  x = G::mapState->hero->lev_x;
                  y = G::mapState->hero->lev_y;
                  testing_game::townEntrance()->activate();
              })
        .until("the window is up", [] { return root()->chooseFloorWin()->get_alpha() == 1 && G::disableMenu; })
        .click(330 + 150, 70 + 348 + 16)
        .until("the hero stands one tile lower", [&] {
            // The click at (480, 434) hit Cancel. Waiting for the end of the movement as well as
            // for y + 1 makes sure the step is finished before the entrance is used again.
            return !G::mapState->moving && G::mapState->hero->lev_x == x && G::mapState->hero->lev_y == y + 1 &&
                   !G::disableMenu && !root()->chooseFloorWin()->get_parent();
        })
        .then("step on the entrance again", [] { testing_game::townEntrance()->activate(); })
        .until("the window is up again", [] { return root()->chooseFloorWin()->get_alpha() == 1; })
        .click(330 + 80, 70 + 137 + 16)
        .until("floor 20 is built", [] {
            // The click at (410, 223) chose the start point that the unlocked entry 2 offers.
            return GameData::inCave && GameData::currentFloor == 20 && !G::mapState->building &&
                   !G::mapState->mapTransition;
        });
    EXPECT_EQ(driver.play(), "");
    EXPECT_EQ(GameData::runStartFloor, 20);
}

TEST(LevelUpPlay, ALevelReachedByAKillWaitsForTheChoiceThenTheBattleEndsByItself) {
    // What the steps share. They capture the shared pointer by value, so all of them see one
    // object, which lives as long as any step does.
    struct Fight {
        testing_game::Beside at;
        runtime::Ref<game::Monster> bat;
        runtime::Ref<game::Battle> battle;
        // Both flags are samples taken when the ring comes to rest; they are judged only after
        // play().
        bool wonBeforeTheRing = false, monsterGoneBeforeTheRing = false;
        int level = 0;
    };
    auto fight = std::make_shared<Fight>();
    GameDriver driver("levelup-battle-play");
    testing_game::playToTown(driver);
    testing_game::walkToFloorZero(driver, [fight] {
        // A bat beside the hero, one experience point short of the next level; the hero's blows
        // land as a fixed script of draws.
        fight->at = testing_game::freeBesideHero();
        // A failed ASSERT leaves just this lambda, before the empty tile would be used below.
        ASSERT_TRUE(fight->at.tile);
        // The bat has to be entered in three places: on its tile, in the map's list of tile
        // objects and in the object row of the tile's lev_y.
        fight->bat = runtime::make<game::Monster>(fight->at.tile, 100);
        fight->at.tile->tObj = fight->bat;
        G::mapState->mapData->tileObjects.push_back(fight->bat);
        G::mapState->addToObjectRow(fight->at.tile->lev_y, fight->bat);
        GameData::exp = GameData::nextLevelAt - 1;
        fight->level = GameData::level;
        // The counter is shared because the draw source outlives this step. Its four values
        // repeat: draws 0 to 3 run from 0.95 to 0.25, and draw 4 gives 0.95 again.
        auto draws = std::make_shared<int>(0);
        game::BattleRandom::setSource([draws] {
            static constexpr double script[] = {0.95, 0.5, 0.75, 0.25};
            return script[(*draws)++ % 4];
        });
    });
    // The key stays down until the battle has started; the next step releases it.
    driver.then("walk into the bat", [fight] { GameDriver::sendKey(fight->at.key, true); })
        .until("the battle starts", [] { return G::mapState->inBattle; },
               [fight] {
                   GameDriver::sendKey(fight->at.key, false);
                   // This reference keeps the battle readable after the map has left it, for the
                   // victory check at the end.
                   fight->battle = G::mapState->battle.cast<game::Battle>();
               })
        .until("the ring is up and at rest", ringAtRest,
               [fight] {
                   fight->wonBeforeTheRing = fight->battle && fight->battle->victory;
                   fight->monsterGoneBeforeTheRing = !fight->at.tile->tObj;
               },
               4000)
        .wait(30)
        .then("the battle stands still under the ring", [fight] {
            // The pause and the single level gained must still hold after the wait, with nothing
            // chosen yet.
            EXPECT_TRUE(G::pauseGame);
            EXPECT_EQ(GameData::level, fight->level + 1);
        })
        .click(480 + 100, 270 - 16)
        .until("the battle hands back by itself, with no click", [] {
            return !G::mapState->inBattle && testing_game::heroFree();
        }, {}, 600)
        .then("the hero holds the bat's tile", [fight] {
            EXPECT_TRUE(fight->battle->victory);
            EXPECT_FALSE(fight->at.tile->tObj);
            EXPECT_EQ(G::mapState->hero->lev_x, fight->at.tile->lev_x);
            EXPECT_EQ(G::mapState->hero->lev_y, fight->at.tile->lev_y);
        })
        .until("the bat's splat has played out", [fight] { return !fight->bat->get_parent(); }, {}, 120);
    // On past the fight: a step back the way he came, then the menu.
    auto back = std::make_shared<SDL_Keycode>(0);
    // The opposite of the key that led into the bat: RIGHT gives LEFT, and DOWN falls through to
    // UP. That way lies the tile the hero fought from, so it is free to walk on.
    driver.then("step back", [fight, back] {
              *back = fight->at.key == SDLK_LEFT ? SDLK_RIGHT : fight->at.key == SDLK_RIGHT ? SDLK_LEFT
                      : fight->at.key == SDLK_UP ? SDLK_DOWN : SDLK_UP;
              GameDriver::sendKey(*back, true);
          })
        .until("the hero has left the bat's tile",
               [fight] {
                   // A change in either coordinate is enough, as the step may go along a row or a
                   // column.
                   return G::mapState->hero->lev_x != fight->at.tile->lev_x ||
                          G::mapState->hero->lev_y != fight->at.tile->lev_y;
               },
               [back] { GameDriver::sendKey(*back, false); }, 300)
        .until("the step ends", testing_game::heroFree)
        .tap(SDLK_i)
        .until("the menu is open", [] { return root()->menuOpen; });
    // The outcome is kept first and the scripted draws are removed before the ASSERT, which would
    // otherwise leave the test with the script still installed for later tests.
    const std::string outcome = driver.play();
    game::BattleRandom::setSource({});
    ASSERT_EQ(outcome, "");
    EXPECT_TRUE(fight->wonBeforeTheRing) << "the level comes from the kill";
    EXPECT_TRUE(fight->monsterGoneBeforeTheRing);
}

}  // namespace level_up_play

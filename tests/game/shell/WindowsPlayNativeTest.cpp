// Windows as the player meets them, in the real game with injected native input, against the
// game's one declaration of its windows: the shop's junk window closes before the shop and never
// outlives it, a resize inside the museum leaves the HUD laid out for the map, a press never
// reaches a window the player has not seen yet, and every shown object that takes the pointer
// belongs to a declared window or to the HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/kit/BasicButton.h"
#include "game/kit/MessageWindow.h"
#include "game/map/MapState.h"
#include "game/root/GameWindows.h"
#include "game/root/UI.h"
#include "game/town/UIShop.h"
#include "game/ui/HotkeyWindow.h"
#include "game/ui/MiniMap.h"
#include "game/ui/UIButtonPanel.h"
#include "tests/game/AnswerCheck.h"
#include "tests/game/BatBeside.h"
#include "tests/game/DeclaredWindows.h"
#include "tests/game/GameDriver.h"
#include "tests/game/MapWalk.h"
#include "tests/game/PlayToTown.h"

using game::G;
using game::GameData;
using game::HudWindow;
using runtime::Ref;
using testing_game::clickButton;
using testing_game::clickPoint;
using testing_game::expectNow;
using testing_game::expectWithin;
using testing_game::GameDriver;
using testing_game::middleOf;
using testing_game::okEveryMessage;
using testing_game::onStage;

// Named: the test programs are built a few files to a unit.
namespace windows_play {

game::UI* root() { return game::Game::ui.get(); }
game::MapState* scene() { return G::mapState.get(); }


// Nothing shown takes the pointer outside the declared windows and the HUD.
GameDriver& allDeclared(GameDriver& d, const std::string& where) {
    return expectNow(d, "every object taking the pointer is declared " + where, [where] {
        const auto found = testing_game::undeclaredPointerTargets();
        EXPECT_TRUE(found.empty()) << where << ":" << testing_game::joined(found);
        return found.empty();
    });
}

bool junkUp() { return root()->shop_ && root()->shop_->junkWindowOpen; }
bool junkOnStage() {
    return root()->shop_ && (onStage(root()->shop_->junkWindow) || onStage(root()->shop_->blackTint));
}

// In the shop of floor 0 with its hint read, gold to spend and two pieces of junk to sell.
GameDriver& inTheShopWithJunk(GameDriver& d) {
    testing_game::keeperOffersTheShop(d);
    clickButton(d, "Shop", [] { return testing_game::firstButtonOf(scene()->currentSpeech->option2Sprite); });
    expectWithin(d, "the shop is open", [] { return root()->shopOpen && testing_game::shownFully(root()->shop()); }, 120);
    okEveryMessage(d, "over the shop");
    // The hint's cover fades out before the shop takes clicks again.
    d.wait(30);
    return d.then("junk in the pack", [] {
        for (const auto& data : {game::ItemData::WEAPONS.front(), game::ItemData::HELMETS.front()})
            GameData::addItem(runtime::make<game::Item>(data), 1);
        root()->shop()->updateShopItems();
        if (root()->inventory()) root()->inventory()->updateItems();
    });
}

GameDriver& openJunk(GameDriver& d) {
    clickButton(d, "Quick Sell Junk", [] { return root()->shop()->sellJunkButton; });
    return expectWithin(d, "the junk window is up over the shop", [] { return junkUp() && root()->shopOpen; }, 30)
        .wait(5);
}

// "Quick Sell Junk" over the shop: Escape and I close the junk window and leave the shop; a resize
// with the junk window up brings the shop back without it, nothing is sold where "Sell Junk" stood,
// and the shop's Back then closes the shop.
TEST(Windows, TheJunkWindowClosesFirstAndNeverOutlivesTheShop) {
    auto gold = std::make_shared<int>(0);
    auto sellAt = std::make_shared<framework::Point>();
    GameDriver d("windows-junk");
    inTheShopWithJunk(d);
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_i}) {
        const std::string name = key == SDLK_ESCAPE ? "Escape" : "I";
        openJunk(d);
        allDeclared(d, "over the junk window");
        d.tap(key).wait(10);
        expectNow(d, name + " closes the junk window and leaves the shop", [] {
            return !junkUp() && !junkOnStage() && root()->shopOpen && G::pauseGame;
        });
    }
    openJunk(d);
    d.then("the gold and where Sell Junk stands", [gold, sellAt] {
        *gold = GameData::gold;
        *sellAt = middleOf(root()->shop()->junkSellButton);
    });
    testing_game::resizeAndClickTheNotice(d, 1280, 720);
    expectWithin(d, "the shop is back without its junk window", [] {
        return root()->shopOpen && !junkUp() && !junkOnStage() && testing_game::shownFully(root()->shop());
    }, 60).wait(20);
    allDeclared(d, "over the shop made again");
    clickPoint(d, "where Sell Junk stood", [sellAt] { return *sellAt; });
    d.wait(20);
    expectNow(d, "nothing sold", [gold] { return GameData::gold == *gold; });
    clickButton(d, "the shop's Back", [] { return root()->shop()->backButton; });
    expectWithin(d, "the shop is gone and nothing of it is left", [] {
        return !root()->shopOpen && !junkUp() && !junkOnStage() && !G::pauseGame;
    }, 60);
    allDeclared(d, "after the shop");
    testing_game::gameAnswers(d, "after the shop");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The junk window as the game stood before it was declared: the walk over the display tree finds
// its buttons outside every declared window.
TEST(Windows, AWindowLeftOutOfTheDeclarationIsFoundOnTheScreen) {
    auto found = std::make_shared<std::vector<std::string>>();
    GameDriver d("windows-undeclared");
    inTheShopWithJunk(d);
    openJunk(d);
    d.then("the tree walked without the junk window's entry", [found] {
        *found = testing_game::undeclaredPointerTargets(
            [](const game::GameWindows::Window& w) { return w.id != HudWindow::Junk; });
    });
    d.tap(SDLK_ESCAPE).tap(SDLK_ESCAPE);
    expectWithin(d, "the shop closes", [] { return !root()->shopOpen && !G::pauseGame; }, 60);
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
    EXPECT_GE(found->size(), 2u) << "the junk window's Sell Junk and Cancel:" << testing_game::joined(*found);
}

// The HUD over the map: the floor's name centred, the gold at the top right.
bool hudLaidOutForTheMap() {
    auto* u = root();
    const double goldX =
        game::Game::gameWidth - u->goldText->textWidth - u->goldText->get_x() - 10 - game::MiniMap::MAP_WIDTH;
    return u->floorText->get_x() == std::trunc(game::Game::gameWidth * 0.5) && u->goldSprite->get_x() == goldX &&
           u->goldSprite->get_y() == 5;
}

std::string hudPlaces() {
    auto* u = root();
    return "floor label x " + std::to_string(u->floorText->get_x()) + ", gold at " +
           std::to_string(u->goldSprite->get_x()) + "," + std::to_string(u->goldSprite->get_y()) + " on a " +
           std::to_string(game::Game::gameWidth) + " wide game";
}

// A resize while the museum is open, then the museum closed: the floor's name and the gold stand
// where a re-layout with nothing open puts them, and stay there through the menu opened and shut.
TEST(Windows, AResizeInTheMuseumLeavesTheHudLaidOutForTheMap) {
    GameDriver d("windows-museum-resize");
    testing_game::playToTown(d);
    testing_game::walkIntoTheMuseum(d);
    okEveryMessage(d, "over the museum");
    d.wait(30);
    allDeclared(d, "over the museum");
    testing_game::resizeAndClickTheNotice(d, 1280, 720);
    expectNow(d, "the museum is still open", [] { return root()->museumOpen; });
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "Escape closes the museum", [] { return !root()->museumOpen && !G::pauseGame; }, 60).wait(5);
    expectNow(d, "the HUD is laid out for the map", [] {
        EXPECT_TRUE(hudLaidOutForTheMap()) << hudPlaces();
        return hudLaidOutForTheMap();
    });
    testing_game::gameAnswers(d, "after the museum");
    expectNow(d, "the HUD is still laid out for the map", [] {
        EXPECT_TRUE(hudLaidOutForTheMap()) << hudPlaces();
        return hudLaidOutForTheMap();
    });
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// A click where the title's Exit comes up, given in every frame of Exit To Title's black up to the
// one the title comes back in: the game stays, and the title answers.
TEST(Windows, AClickAsExitToTitlesBlackEndsReachesNoTitleButton) {
    GameDriver d("windows-exit-click");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    testing_game::askExitToTitle(d);
    clickButton(d, "Yes", [] { return testing_game::answerButton(root()->exitYesNoWin, true); });
    d.until("the title is back", [] {
        testing_game::clickAt(middleOf(root()->exitButton));
        return root()->titleShowing;
    }, {}, 300);
    d.wait(30);
    testing_game::titleAnswers(d, "after clicks through the black");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// Escape and a click on "Buy One" in one frame: the shop closes, and the hero does not walk to
// the cell under the pointer.
TEST(Windows, EscapeAndAClickInOneFrameOverTheShopMoveNoHero) {
    auto cell = std::make_shared<std::pair<int, int>>();
    auto gold = std::make_shared<int>(0);
    GameDriver d("windows-escape-click");
    inTheShopWithJunk(d);
    d.then("Escape and a click on Buy One", [cell, gold] {
        *cell = {scene()->hero->lev_x, scene()->hero->lev_y};
        *gold = GameData::gold;
        GameDriver::sendKey(SDLK_ESCAPE, true);
        testing_game::clickAt(middleOf(root()->shop()->buyOneButton));
    });
    d.then("Escape up", [] { GameDriver::sendKey(SDLK_ESCAPE, false); });
    expectWithin(d, "the shop closes", [] { return !root()->shopOpen && !G::pauseGame; }, 60).wait(60);
    expectNow(d, "the hero stands where he stood and nothing was bought", [cell, gold] {
        const bool still = scene()->hero->lev_x == cell->first && scene()->hero->lev_y == cell->second;
        EXPECT_TRUE(still) << "the hero walked from " << cell->first << "," << cell->second << " to "
                           << scene()->hero->lev_x << "," << scene()->hero->lev_y;
        return still && GameData::gold == *gold;
    });
    testing_game::gameAnswers(d, "after Escape and a click over the shop");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

// The windows the HUD opens over the floor, each opened by the player and walked for objects
// taking the pointer outside the declared windows: the menu and each of its tabs, the map, the
// hotkey editor, the active effects.
TEST(Windows, EveryWindowOverTheFloorIsDeclared) {
    GameDriver d("windows-tour");
    testing_game::playToTown(d);
    testing_game::walkToFloorZero(d);
    allDeclared(d, "over the floor");
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "the menu opens", [] { return root()->menuOpen; }, 30).wait(20);
    for (int tab : {game::UI::WIN_EQUIPMENT, game::UI::WIN_CRAFTING, game::UI::WIN_LOOT, game::UI::WIN_SETTINGS,
                    game::UI::WIN_BESTIARY}) {
        clickButton(d, "tab " + std::to_string(tab), [tab] { return root()->panel()->buttonOfTab(tab); });
        d.wait(20);
        okEveryMessage(d, "over tab " + std::to_string(tab));
        allDeclared(d, "over the menu's tab " + std::to_string(tab));
    }
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "the menu shuts", [] { return !root()->menuOpen && !G::pauseGame; }, 30);
    clickButton(d, "the minimap", [] { return root()->miniMap->button; });
    expectWithin(d, "the map opens", [] { return root()->mapOpen && testing_game::shownFully(root()->mapWindow); }, 60);
    allDeclared(d, "over the map window");
    d.tap(SDLK_ESCAPE);
    expectWithin(d, "the map shuts", [] { return !root()->mapOpen && !G::pauseGame; }, 60).wait(20);
    clickPoint(d, "the hotkey editor's button", [] {
        const auto& b = root()->hotkeys->editButton;
        return testing_game::centreOnStage(b, b->winWidth, b->winHeight);
    });
    expectWithin(d, "the editor opens", [] { return root()->hotkeysOpen; }, 60).wait(20);
    allDeclared(d, "over the hotkey editor");
    d.tap(SDLK_i);
    expectWithin(d, "I shuts the editor", [] { return !root()->hotkeysOpen && !G::pauseGame; }, 60);
    testing_game::gameAnswers(d, "after the tour");
    EXPECT_EQ(testing_game::playRestoringDraws(d), "");
}

}  // namespace windows_play

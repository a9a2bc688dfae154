/*
 * Builds the title screen and leads the player from it through the choice of slot and hero into a
 * running game. Nearly everything it works on is held by the shared UI object, and its steps call
 * one another through that object. Play opens the slot window, slotClicked loads the chosen slot,
 * and startGameWithChosenSlot then goes to the hero choice, the town intro or a saved floor. If
 * the slot changed, the town is refreshed behind a black cover first. The title's holds end at
 * different points: the pause on choosing a slot, the menu once the title has slid out, movement
 * when the game starts.
 */
#include "UITitleFlow.h"

#include "UIHud.h"

#include <cmath>

#include "GameWindows.h"
#include "UI.h"
#include "UIHud.h"
#include "game/ui/UIChooseHeroWindow.h"
#include "game/ui/UISlotWindow.h"
#include "framework/events/MouseEvent.h"
#include "game/floor/MapStateLink.h"
#include "framework/Lib.h"
#include "game/battle/Hero.h"
#include "game/floor/TiledMap.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/kit/TweenProps.h"
#include "tween/Tweener.h"
#include "tween/easing/Linear.h"
#include "framework/net/URLRequest.h"
#include "framework/system/System.h"
#include "game/data/MonsterData.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;
using runtime::Value;

UITitleFlow::UITitleFlow(UI& ui) : UIPart(ui) {}

// With create true this builds the sprites and then places them; with create false it only centres
// existing ones again for the current game width. Heights are not set here for the logo and the
// button group: showTitleScreen and updateTitleScreenButtons do that.
void UITitleFlow::createTitleScreenStuff(bool create) {
    const double W = Game::gameWidth;
    if (create) {
        ui.logo = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/ui/glv2logo.png"));
        ui.titleButtons = make<BitmapSprite>();

        ui.startText = titleCaption("Play");
        ui.startButton = make<BasicButton>(126, 50, 0, -1, BasicButton::COLOR_BLACK, true, ui.startText);
        ui.setStartButtonText();
        ui.titleButtons->addChild(ui.startButton);
        ui.startButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::startButtonClick>(&ui));

        ui.optionsButton = make<BasicButton>(126, 40, 0, -1, BasicButton::COLOR_BLACK, true, titleCaption("Options"));
        ui.optionsButton->set_y(55);
        ui.optionsButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::optionsClick>(&ui));
        ui.titleButtons->addChild(ui.optionsButton);
        ui.creditsButton = make<BasicButton>(126, 40, 0, -1, BasicButton::COLOR_BLACK, true, titleCaption("Credits"));
        ui.creditsButton->set_y(ui.optionsButton->get_y() + 45);
        ui.creditsButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::creditsClick>(&ui));
        ui.titleButtons->addChild(ui.creditsButton);
        ui.exitButton = make<BasicButton>(126, 40, 0, -1, BasicButton::COLOR_BLACK, true, titleCaption("Exit"));
        ui.exitButton->set_y(ui.creditsButton->get_y() + 45);
        ui.exitButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::exitClick>(&ui));
        ui.titleButtons->addChild(ui.exitButton);
        // The buttons stand at 0, 55, 100 and 145, so the height comes to 145 + 80 = 225. The
        // group's resting place is this far above the bottom edge, and the credit line below sits
        // at 225 - 20 = 205 within it.
        ui.titleButtonsHeight = static_cast<int>(ui.exitButton->get_y() + 80);

        ui.taloranSprite = make<BitmapSprite>();
        ui.taloran = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Created by Taloran Mevrick", false, -1, 2,
                                   true, -1, false, false, -5.0, 2, true);
        ui.taloranOverSprite = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, "Created by Taloran Mevrick",
                                             false, -1, 2, true, -1, false, false, -5.0, 2, true);
        // The yellow copy lies over the plain one and starts hidden; hovering only switches its
        // visibility.
        ui.taloranOverSprite->set_visible(false);
        ui.taloranSprite->addChild(ui.taloran);
        ui.taloranSprite->addChild(ui.taloranOverSprite);
        ui.taloranSprite->set_y(ui.titleButtonsHeight - 20);
        ui.taloranSprite->addEventListener(framework::MouseEvent::MOUSE_OVER, Function::method<&UI::taloranOver>(&ui));
        ui.taloranSprite->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::taloranClick>(&ui));
        ui.taloranSprite->buttonMode = true;
        ui.titleButtons->addChild(ui.taloranSprite);
    }
    // A layout call that comes before the title was built has nothing to place.
    if (!ui.logo) return;
    // Truncating keeps the positions on whole pixels. With W at 801 and a buttonWidth of 126, a
    // button lands at 337 rather than 337.5.
    ui.logo->set_x(std::trunc(W * 0.5 - pictureWidth(ui.logo) * 0.5));
    for (const auto& button : {ui.startButton, ui.optionsButton, ui.creditsButton, ui.exitButton})
        button->set_x(std::trunc(W * 0.5 - button->buttonWidth * 0.5));
    ui.taloranSprite->set_x(W * 0.5);
}

void UITitleFlow::showTitleScreen(bool tween) {
    ui.titleShowing = true;
    if (tween) {
        // A slide-away still running must not take the title off when it ends.
        ui.titleButtons->tweenOnComplete = nullptr;
        // The logo starts just above the top edge and the buttons just below the bottom one. The
        // logo comes to rest with its middle at 22% of the height: at 600 high with a logo of 100,
        // that is 132 - 50 = 82, while the buttons rest at 600 - 225 = 375.
        ui.logo->set_y(-pictureHeight(ui.logo));
        slideY(ui.logo, 0.5, std::trunc(Game::gameHeight * 0.22 - pictureHeight(ui.logo) * 0.5));
        ui.titleButtons->set_y(Game::gameHeight);
        slideY(ui.titleButtons, 0.5, Game::gameHeight - ui.titleButtonsHeight);
    } else {
        ui.updateTitleScreenButtons();
    }
    ui.addOver(ui.logo);
    ui.addOver(ui.titleButtons);
    // These two holds are let go separately: slotClicked releases the pause, removeTitleStuff the
    // menu. A new way out of the title has to release both.
    G::pauseGame.hold(Lock::Holder::Title);
    G::disableMenu.hold(Lock::Holder::Title);
    ui.setStartButtonText();
    ui.showSetAsideNotice();
}

// Puts the logo and buttons straight at the places where showTitleScreen's slides end. The two
// formulas must stay the same, or the title would jump when this runs after a slide.
void UITitleFlow::updateTitleScreenButtons() {
    if (!ui.logo) return;
    ui.logo->set_y(std::trunc(Game::gameHeight * 0.22 - pictureHeight(ui.logo) * 0.5));
    ui.titleButtons->set_y(Game::gameHeight - ui.titleButtonsHeight);
}

void UITitleFlow::startButtonClick(const EventRef&) {
    ui.tweenAwayTitleStuff(0.5);
    // The flag drops at once, although the title is still sliding out for another half second
    // under the slot window's opening.
    ui.titleShowing = false;
    ui.openSlotWin();
}

void UITitleFlow::tweenAwayTitleStuff(double seconds) {
    // On their way out the buttons take no press.
    ui.hud().shutWhileLeaving(ui.titleButtons);
    // The extra 80 pixels carry the group well past the bottom edge before it is removed.
    slideY(ui.titleButtons, seconds, Game::gameHeight + 80);
    slideY(ui.logo, seconds, -pictureHeight(ui.logo));
    // The cleanup hangs on the buttons' slide alone, which takes as long as the logo's.
    // showTitleScreen clears this callback if the title returns before the slide ends.
    ui.titleButtons->tweenOnComplete = Function::method<&UI::removeTitleStuff>(&ui);
}

void UITitleFlow::removeTitleStuff() {
    removeFrom(ui.overLayer, ui.logo);
    removeFrom(ui.overLayer, ui.titleButtons);
    // The title's hold goes; an intro started by a quick choice of slot keeps its own.
    G::disableMenu.release(Lock::Holder::Title);
    // The credits are kept between openings while the title is up and dropped with it. Clearing
    // the pointer makes openCredits build a new screen next time.
    if (ui.creditsScreen) {
        ui.creditsScreen->destroy(true);
        ui.creditsScreen = nullptr;
    }
}

void UITitleFlow::optionsClick(const EventRef&) { ui.openOptions(); }

void UITitleFlow::creditsClick(const EventRef&) { ui.openCredits(); }

void UITitleFlow::exitClick(const EventRef&) { framework::System::exit(0); }

void UITitleFlow::openCredits() {
    if (!ui.creditsScreen) ui.creditsScreen = make<UICredits>();
    ui.creditsOpen = true;
    ui.creditsScreen->set_y(0);
    ui.tweenInSprite(ui.creditsScreen, true, 1, 0.8);
}

// Only slides the credits out; the object stays for the next opening until removeTitleStuff
// destroys it.
void UITitleFlow::closeCredits() {
    ui.creditsOpen = false;
    if (ui.creditsScreen) ui.tweenOutSprite(ui.creditsScreen, true);
}

void UITitleFlow::taloranOver(const EventRef&) {
    ui.taloranOverSprite->set_visible(true);
    // The listener for leaving exists only while the pointer is over the line; taloranOut takes it
    // off again, so it must name the same method and target as here.
    ui.taloranSprite->addEventListener(framework::MouseEvent::MOUSE_OUT, Function::method<&UI::taloranOut>(&ui));
}

void UITitleFlow::taloranOut(const EventRef&) {
    ui.taloranOverSprite->set_visible(false);
    ui.taloranSprite->removeEventListener(framework::MouseEvent::MOUSE_OUT, Function::method<&UI::taloranOut>(&ui));
}

void UITitleFlow::taloranClick(const EventRef&) {
    framework::Lib::getURL(make<framework::URLRequest>(UICredits::CREATOR_SITE));
}

void UITitleFlow::openSlotWin() {
    if (!ui.slotWindow) ui.slotWindow = make<UISlotWindow>();
    GameWindows::place(ui, HudWindow::Slot);
    ui.slotWinOpen = true;
    // Cleared on each opening, so that startUnderWay tells of a choice made in this window and not
    // in an earlier one.
    slotChosen = false;
    ui.tweenInSprite(ui.slotWindow, true);
}

// The window is given up on every close and openSlotWin makes a new one. With showTitle the title
// slides back in and takes its holds again; with immediately the window leaves the layer without a
// slide, as when the black for a saved floor is about to cover the screen.
void UITitleFlow::closeSlotWin(bool showTitle, bool immediately) {
    // Its questions and hint have closed with it already (UI::closeSlotWin), whoever closes it.
    if (ui.slotWindow) {
        if (!immediately) ui.tweenOutSprite(ui.slotWindow, true);
        else removeFrom(ui.overLayer, ui.slotWindow);
    }
    if (showTitle) ui.showTitleScreen(true);
    ui.slotWinOpen = false;
    if (ui.slotWindow) ui.slotWindow->destroy(true);
    ui.slotWindow = nullptr;
}

// Loads the chosen slot and starts the game with it. The old floor is left first, then the slot is
// bound and the data cleared before loading, so that values of the slot played before do not
// linger. A slot without a save skips the load and keeps the cleared data.
void UITitleFlow::slotClicked(int slot, bool newGamePlus) {
    slotChosen = true;
    // Nothing of a floor played before the title comes back with the slot.
    if (auto* state = MapStateLink::current()) state->leaveFloor();
    // Read before the new slot is bound, since it is compared with the chosen one below.
    const int previous = GameData::currentSlot;
    G::pauseGame.release(Lock::Holder::Title);
    Data::bindSlotData(slot);
    GameData::clearAllGameData();
    bool changed = previous != slot;
    if (slotEntry(GameData::slotExists, GameData::currentSlot, false)) {
        GameData::loadSlotData(Data::slotData ? Value(Data::slotData->data) : Value());
        // The slot is loaded before this second clearing, which therefore works on that slot's own
        // data, and the result is saved at once. It counts as a change even when the slot number
        // is the same.
        if (newGamePlus) {
            GameData::clearAllGameData(true);
            Data::saveAllData(false);
            changed = true;
        }
    } else {
        // A slot with no save is a new game: its one-time hints are all still to be shown.
        GameData::messageWins.assign(GameData::NUM_MESSAGE_WINS, false);
    }
    MonsterData::createMonsters();
    MonsterData::adjustForNewGamePlus();
    if (ui.equipment_) ui.equipment_->updateNGPlusText();
    GameData::updateEverything();
    ui.setNewHeroType();
    // Slot 1 after slot 1 without New Game Plus starts directly. Slot 2 after slot 1, or any New
    // Game Plus, first brings in the second black cover and goes on in refreshTown when that is
    // complete, so the map is swapped out of sight.
    if (changed) ui.tweenInSprite(ui.overBlack2, false, 1, 0.5, 0.1, Function::method<&UI::refreshTown>(&ui));
    else ui.startGameWithChosenSlot();
}

// Runs under the second black cover. The town is loaded even if the slot has a saved floor, which
// startGameWithChosenSlot builds afterwards; only the theme is left alone in that case. Without a
// map state the start still goes on, so the cover is taken off either way.
void UITitleFlow::refreshTown() {
    if (auto* state = MapStateLink::current()) {
        state->goToMap(TiledMap::TOWN, make<framework::Point>(10, 9));
        // A slot that starts in town plays its own theme, not the one of the slot played before.
        if (!GameData::floorSaveExists) state->playTownTheme();
    }
    GameData::heroType = slotEntry(GameData::slotHeroType, GameData::currentSlot, 0);
    ui.tweenOutSprite(ui.overBlack2, false, 0.1);
    ui.startGameWithChosenSlot();
}

// Chooses between three starts. A saved floor is built behind a sliding black; a slot with a save
// but no floor goes to the town intro; a slot with no save opens the hero choice and returns
// early, leaving the hero and the movement hold to closeChooseHeroWin.
void UITitleFlow::startGameWithChosenSlot() {
    auto* state = MapStateLink::current();
    if (!GameData::floorSaveExists) {
        ui.closeSlotWin(false);
        if (!slotEntry(GameData::slotExists, GameData::currentSlot, false)) {
            // Tells closeChooseHeroWin that this choice begins a game and is not just a change of
            // character.
            ui.startingNewGame = true;
            ui.openChooseHeroWin();
            return;
        }
        if (auto hero = state ? state->heroSprite() : nullptr) hero->set_visible(false);
        // The title hands the hero over to the town intro.
        if (state) state->disableMovement.release(Lock::Holder::Title);
        if (state) state->titleStartGame();
        return;
    }
    ui.closeSlotWin(false, true);
    // No menu and no step while the black slides in; the saved floor's build lets both go.
    holdBoth(Lock::Holder::SavedRunSlide, true);
    if (state) state->disableMovement.release(Lock::Holder::Title);
    showOverBlack(1);
    // The black starts one game width to the left and reaches 0 in 0.2 seconds, for example from
    // -800 to 0. The build from the save is the fade's completion call, so it begins once the
    // screen is covered.
    ui.overBlack->set_x(-Game::gameWidth);
    if (auto hero = state ? state->heroSprite() : nullptr) hero->set_visible(false);
    ui.coverFades().fade(ui.overBlack, 0.2, TweenProps::of({{"x", 0}}), ::tween::Linear::get_easeNone(), nullptr,
                         state ? state->startBuildFromSaveListener() : nullptr);
}

void UITitleFlow::openChooseHeroWin() {
    if (!ui.chooseHeroWin) ui.chooseHeroWin = make<UIChooseHeroWindow>();
    GameWindows::place(ui, HudWindow::ChooseHero);
    ui.tweenInSprite(ui.chooseHeroWin, true);
    ui.chooseHeroWinOpen = true;
}

// Applies the choice in both uses of the window. The hero is replaced first, so that on a new game
// the one hidden and handed to the town intro is already the new one. The new game is saved after
// its start; a mere change of character saves nothing here.
void UITitleFlow::closeChooseHeroWin() {
    ui.setNewHeroType();
    if (ui.chooseHeroWin) ui.tweenOutSprite(ui.chooseHeroWin, true);
    ui.chooseHeroWinOpen = false;
    if (ui.startingNewGame) {
        // Once: a later choice from the settings tab's "Change Character" is no new game (an
        // obvious fault otherwise: it played the town intro again under the open menu).
        ui.startingNewGame = false;
        auto* state = MapStateLink::current();
        if (auto hero = state ? state->heroSprite() : nullptr) hero->set_visible(false);
        if (state) state->disableMovement.release(Lock::Holder::Title);
        if (state) state->titleStartGame();
        Data::saveAllData(false);
    }
    if (ui.chooseHeroWin) {
        ui.chooseHeroWin->destroy(true);
        ui.chooseHeroWin = nullptr;
    }
}

// Swaps the map's hero for a newly made one that takes over the old one's position, tile,
// visibility and parent. Without a map state there is nothing to swap; without an old hero the new
// one is only handed to the state.
void UITitleFlow::setNewHeroType() {
    auto* state = MapStateLink::current();
    if (!state) return;
    auto hero = make<Hero>();
    if (Ref<Hero> old = state->heroSprite().cast<Hero>()) {
        hero->set_x(old->get_x());
        hero->set_y(old->get_y());
        hero->lev_x = old->lev_x;
        hero->lev_y = old->lev_y;
        hero->set_visible(old->get_visible());
        if (auto parent = old->get_parent()) {
            // The new hero joins the parent before the old one leaves and is added as its last
            // child, so it is drawn above its siblings.
            parent->addChild(hero);
            parent->removeChild(old);
        }
    }
    // Comes last because the old hero is looked up through the state above.
    state->replaceHero(hero);
}

}  // namespace game

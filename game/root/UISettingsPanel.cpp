/*
 * Builds and lays out the settings page and the options window, and carries out their buttons. The
 * widgets live in the UI root and the listeners are bound to UI's methods, so clicks arrive here
 * through the root. Leaving a run takes two steps: the Yes handler takes the locks and starts a
 * fade to black, and the fade's callback changes the game state, closes the menu, lifts the black
 * and gives the locks back. Clearing the data works likewise under a white flash.
 */
#include "UISettingsPanel.h"

#include <algorithm>
#include <cmath>

#include "GameWindows.h"
#include "UI.h"
#include "framework/events/MouseEvent.h"
#include "game/battle/Hero.h"
#include "game/floor/MapStateLink.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/core/G.h"
#include "game/core/Game.h"

namespace game {

using framework::DisplayObject;
using runtime::Function;
using runtime::make;
using runtime::Ref;

UISettingsPanel::UISettingsPanel(UI& ui) : UIPart(ui) {}

// With create set, the window, its controls and both questions are made. Without it only the
// window is redrawn at its new size, so the controls keep their listeners, and a creating call
// must have come first. Both ways then run the same layout. The window's size comes from the game
// area and the cap, while width and height only place the controls.
void UISettingsPanel::createSettingsWin(int width, int height, bool create) {
    const int Ww = static_cast<int>(std::min<double>(Game::gameWidth, UI::UI_WIN_MAX_WIDTH));
    const int Hw = static_cast<int>(std::min<double>(Game::gameHeight, UI::UI_WIN_MAX_HEIGHT));
    if (create) {
        ui.settingsWin = make<BasicWindow>(Ww, Hw);
        auto buttonLabel = [](const char* text) {
            return make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, text, false, -1, 2, true, 0, false, false,
                                    -5.0, 2, true);
        };
        auto note = [](const char* text) {
            return make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, text, false, -1, 2, true, 0, false, false,
                                    -5.0, 2, true);
        };
        ui.changeCharButton = make<BasicButton>(190, 40, 0, -1, BasicButton::COLOR_BLACK, true,
                                             buttonLabel("Change Character"));
        ui.changeCharButton->addEventListener(framework::MouseEvent::CLICK,
                                           Function::method<&UI::changeCharButtonClicked>(&ui));
        ui.charText = note("(Only while in town)");
        ui.saveButton = make<BasicButton>(140, 40, 0, -1, BasicButton::COLOR_BLACK, true, buttonLabel("Save Game"));
        ui.saveButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::saveButtonClicked>(&ui));
        ui.saveText = note("For taking breaks, not loopholes!");
        ui.saveText2 = note("(Save data is overwritten on death)");
        ui.quitButton = make<BasicButton>(ui.saveButton->buttonWidth, ui.saveButton->buttonHeight, 0, -1,
                                       BasicButton::COLOR_BLACK, true, buttonLabel("Quit Run"));
        ui.quitButton->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::quitButtonClicked>(&ui));
        ui.settingsExitButton = make<BasicButton>(ui.saveButton->buttonWidth, ui.saveButton->buttonHeight, 0, -1,
                                               BasicButton::COLOR_BLACK, true, buttonLabel("Exit To Title"));
        ui.settingsExitButton->addEventListener(framework::MouseEvent::CLICK,
                                             Function::method<&UI::exitButtonClicked>(&ui));
        // Each control is wrapped as a DisplayObject because a braced list needs one element type.
        for (const Ref<DisplayObject>& control :
             {Ref<DisplayObject>(ui.changeCharButton), Ref<DisplayObject>(ui.charText), Ref<DisplayObject>(ui.saveButton),
              Ref<DisplayObject>(ui.saveText), Ref<DisplayObject>(ui.saveText2), Ref<DisplayObject>(ui.quitButton),
              Ref<DisplayObject>(ui.settingsExitButton)})
            ui.settingsWin->addChild(control);
        // Both questions are made once here and shown again at each click, so their handlers must
        // leave them fit for reuse.
        ui.quitYesNoWin = make<YesNoWindow>(
            "Really quit this run? You will lose all progress this run and return to the town.",
            Function::method<&UI::quitConfirm>(&ui), Function::method<&UI::quitCancel>(&ui));
        ui.exitYesNoWin = make<YesNoWindow>("Return to the title screen? Any unsaved progress this floor will be lost.",
                                         Function::method<&UI::exitConfirm>(&ui),
                                         Function::method<&UI::exitCancel>(&ui));
    } else {
        ui.settingsWin->drawWindow(Ww, Hw);
    }
    // The column's middle lies at a fifth of the width: for a width of 800 that is 160, and a 190
    // wide button starts at x 65. Truncation keeps the buttons on whole pixels.
    const double cx = width * 0.2;
    auto column = [cx](const Ref<BasicButton>& button) { button->set_x(std::trunc(cx - button->buttonWidth * 0.5)); };
    // Reads the button's position, so the button has to be placed first. A 40 high button at y 90
    // puts its note at y 133.
    auto below = [](const Ref<TextSprite>& text, const Ref<BasicButton>& button) {
        text->set_x(button->get_x() + button->buttonWidth * 0.5);
        text->set_y(button->get_y() + button->buttonHeight + 3);
    };
    column(ui.changeCharButton);
    ui.changeCharButton->set_y(height * 0.15);
    below(ui.charText, ui.changeCharButton);
    column(ui.saveButton);
    // From here down each y builds on the control above, so the order of these calls matters, and
    // a taller note pushes everything under it down.
    ui.saveButton->set_y(ui.charText->get_y() + ui.charText->textHeight + 20);
    below(ui.saveText, ui.saveButton);
    ui.saveText2->set_x(ui.saveText->get_x());
    ui.saveText2->set_y(ui.saveText->get_y() + ui.saveText->textHeight + 3);
    column(ui.quitButton);
    ui.quitButton->set_y(ui.saveText2->get_y() + ui.saveText2->textHeight + 20);
    column(ui.settingsExitButton);
    ui.settingsExitButton->set_y(ui.quitButton->get_y() + ui.quitButton->buttonHeight + 20);
}

void UISettingsPanel::createOptionsWindow() {
    ui.optionsWindow = make<BasicWindow>(500, 436);
    auto close = make<BasicButton>(
        80, 40, 0, -1, BasicButton::COLOR_BLACK, true,
        make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Close", false, -1, 2, true, 0, false, false, -5.0, 2,
                         true));
    // In the 500 by 436 window the 80 by 40 button lands at x 210, y 376, leaving 20 under it.
    close->set_x(ui.optionsWindow->winWidth * 0.5 - close->buttonWidth * 0.5);
    close->set_y(ui.optionsWindow->winHeight - close->buttonHeight - 20);
    close->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeOptionsClick>(&ui));
    ui.optionsWindow->addChild(close);
}

void UISettingsPanel::openOptions() {
    // The black cover is shared with other windows, so this listener is on it only while the
    // options are open. closeOptions has to remove it, or a click on the cover under another
    // window would close the options.
    ui.overBlack->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeOptionsClick>(&ui));
    ui.tweenInSprite(ui.optionsWindow, true);
    // The details are a child of this window only from opening to closing; closeOptions takes them
    // out again.
    ui.optionsWindow->addChild(ui.settingsDetails());
    GameWindows::place(ui, HudWindow::Options);
    ui.settingsDetails()->initializeSliders();
    ui.settingsOpen = true;
}

// Without force, a call made while tweeningOutWindow holds does nothing at all: the window stays
// marked open and the settings are not saved. Force skips that test for callers that cannot wait,
// such as fadeOutOverWhite.
void UISettingsPanel::closeOptions(bool force) {
    if (!force && ui.tweeningOutWindow()) return;
    // Built from the same method and object as in openOptions, since the removal has to match the
    // listener added there.
    ui.overBlack->removeEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeOptionsClick>(&ui));
    ui.tweenOutSprite(ui.optionsWindow, true);
    removeFrom(ui.optionsWindow, ui.settingsDetails());
    ui.settingsOpen = false;
    Data::saveSettings();
}

void UISettingsPanel::closeOptionsClick(const EventRef&) { ui.closeOptions(); }

void UISettingsPanel::clearDataClick(const EventRef&) {
    if (ui.clearDataYesNoWin) ui.openYesNoWin(ui.clearDataYesNoWin);
}

// The data is cleared before it is saved, so the save records the cleared state. The return to the
// title is left to fadeOutOverWhite, which the flash gets as its callback.
void UISettingsPanel::clearDataConfirm() {
    ui.closeYesNoWin();
    GameData::clearAllGameData();
    Data::saveAllData(false);
    ui.flashWhite(Function::method<&UI::fadeOutOverWhite>(&ui));
}

void UISettingsPanel::clearDataCancel() { ui.closeYesNoWin(); }

void UISettingsPanel::fadeOutOverWhite() {
    if (ui.settingsOpen) ui.closeOptions(true);
    if (auto* state = MapStateLink::current()) state->goToTitle();
    // The white is put on the over layer after the change to the title, then fades out to reveal
    // it.
    ui.addOver(ui.overWhite);
    ui.tweenOutSprite(ui.overWhite, false, 1);
}

void UISettingsPanel::changeCharButtonClicked(const EventRef&) {
    // The town rule is enforced here at the click, in line with the note under the button.
    if (!GameData::inCave) ui.openChooseHeroWin();
}

void UISettingsPanel::saveButtonClicked(const EventRef&) {
    // The disabled state is tested in the handler itself, so a click that still reaches a disabled
    // button saves nothing.
    if (ui.saveButton && !ui.saveButton->disabled) Data::saveAllData(true);
}

void UISettingsPanel::quitButtonClicked(const EventRef&) {
    if (ui.quitButton && !ui.quitButton->disabled) ui.openYesNoWin(ui.quitYesNoWin);
}

// Menu, movement and pause are held under one holder that quitting and exiting share. Each call
// with true needs a later one with false, which the two fade callbacks make.
void UISettingsPanel::holdForLeaving(bool on) {
    holdBoth(Lock::Holder::QuitOrExit, on);
    G::pauseGame.set(Lock::Holder::QuitOrExit, on);
}

void UISettingsPanel::quitConfirm() {
    // From the Yes to the town or the title the hero stands still and the map waits, whatever
    // closes under the black (a re-layout closes the menu).
    holdForLeaving(true);
    ui.closeYesNoWin();
    // The run is left untouched until the callback, so the player does not see it change.
    ui.tweenInSprite(ui.overBlack, false, 1, 0.5, 0.2, Function::method<&UI::fadeOutQuitBlack>(&ui));
}

// Runs under the black. The run is ended and the figures updated before the save, so the save
// holds the result, and the locks are given back only after that.
void UISettingsPanel::fadeOutQuitBlack() {
    if (auto* state = MapStateLink::current()) state->exitCave();
    GameData::youDied();
    GameData::updateEverything();
    ui.setStartButtonText();
    ui.closeMenu();
    // The run as it was rolled back is saved, whether or not the menu was still open.
    Data::saveAllData(false);
    ui.tweenOutSprite(ui.overBlack, false);
    holdForLeaving(false);
    // The map state is looked up afresh after the changes above. A sprite that is not a Hero casts
    // to an empty Ref and is skipped.
    if (auto* state = MapStateLink::current())
        if (Ref<Hero> hero = state->heroSprite().cast<Hero>()) hero->setToRunMode();
}

void UISettingsPanel::quitCancel() { ui.closeYesNoWin(); }

void UISettingsPanel::exitButtonClicked(const EventRef&) {
    if (ui.settingsExitButton && !ui.settingsExitButton->disabled) ui.openYesNoWin(ui.exitYesNoWin);
}

// Takes the same steps as quitConfirm: the hold comes before the question closes, so there is no
// moment between the two when the hero could move.
void UISettingsPanel::exitConfirm() {
    holdForLeaving(true);
    ui.closeYesNoWin();
    ui.tweenInSprite(ui.overBlack, false, 1, 0.5, 0.2, Function::method<&UI::fadeOutExitBlack>(&ui));
}

void UISettingsPanel::fadeOutExitBlack() {
    // Nothing is saved on the way to the title: the question says the floor's progress is lost.
    if (auto* state = MapStateLink::current()) state->goToTitle();
    // Set before closeMenu, so the flag already stands while the menu closes.
    ui.exitingToTitle = true;
    ui.closeMenu();
    ui.tweenOutSprite(ui.overBlack, false);
    holdForLeaving(false);
    if (auto* state = MapStateLink::current()) state->updateCamera();
}

void UISettingsPanel::exitCancel() { ui.closeYesNoWin(); }

}  // namespace game

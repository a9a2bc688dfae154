/*
 * Runs two floor pickers on the UI root. The start-floor window offers the unlocked start points:
 * opening it takes locks and pauses the map, and a choice is stored in GameData before the map
 * transition starts. The skip menu lists floor numbers over a dark cover and sends the current map
 * state on to the one clicked. Windows and open flags live on the UI root, while the start buttons
 * are kept here, and clicks are bound to handlers on the root.
 */
#include "UIChooseFloor.h"

#include <algorithm>
#include <string>

#include "GameWindows.h"
#include "UI.h"
#include "framework/events/MouseEvent.h"
#include "game/battle/Hero.h"
#include "game/floor/MapStateLink.h"
#include "game/data/GameData.h"
#include "game/data/SaveRanges.h"
#include "game/core/BMDCache.h"
#include "game/core/G.h"
#include "platform/runtime/Numbers.h"

namespace game {

using framework::DisplayObject;
using runtime::Function;
using runtime::make;
using runtime::Ref;

UIChooseFloor::UIChooseFloor(UI& ui) : UIPart(ui) {}

void UIChooseFloor::createChooseFloorWindow() {
    ui.chooseFloorWin_ = make<BasicWindow>(300, 400);
    auto title = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Choose a start floor:", false, -1, 2, true);
    title->set_x(ui.chooseFloorWin_->winWidth * 0.5);
    title->set_y(20);
    ui.chooseFloorWin_->addChild(title);
    // Buttons of an earlier window must go first: the update adds only from the list's size
    // upward, so a full list would leave the new window without buttons.
    chooseFloorButtons.clear();
    ui.updateChooseFloorButtons();
    auto cancel = make<BasicButton>(
        80, 32, 0, -1, BasicButton::COLOR_BLACK, true,
        make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Cancel", false, -1, 2, true));
    cancel->set_x(ui.chooseFloorWin_->winWidth * 0.5 - cancel->buttonWidth * 0.5);
    cancel->set_y(ui.chooseFloorWin_->winHeight - cancel->buttonHeight - 20);
    cancel->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::closeChooseFloorClick>(&ui));
    ui.chooseFloorWin_->addChild(cancel);
}

void UIChooseFloor::updateChooseFloorButtons() {
    if (!ui.chooseFloorWin_) return;
    const auto& unlocked = GameData::shopsUnlocked;
    // One button per start point, in columns of seven, as many as the window holds; a list grown
    // since the window was made gets its missing buttons here.
    const std::size_t offered = std::min<std::size_t>(unlocked.size(), SaveRanges::NUM_START_FLOORS);
    // Index i stands for the same entry in the list of unlocked floors, so existing buttons are
    // kept and only the tail is added.
    for (std::size_t i = chooseFloorButtons.size(); i < offered; ++i) {
        // Index 3 becomes "30". The same text is set as the button's name, which floorButtonClick
        // parses back into the floor.
        const std::string label = std::to_string(i * 10);
        auto button = make<BasicButton>(80, 32, 0, -1, BasicButton::COLOR_BLACK, true,
                                        make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, label, false, -1, 2, true));
        // Integer division picks the column and the remainder the row: index 9 is column 1, row 2,
        // so its centre is at x 220 and its top at y 137.
        button->set_x(static_cast<double>(i / 7) * 140 + 80 - button->buttonWidth * 0.5);
        button->set_y(static_cast<double>(i % 7) * 41 + 55);
        button->set_name(label);
        button->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::floorButtonClick>(&ui));
        ui.chooseFloorWin_->addChild(button);
        chooseFloorButtons.push_back(button);
    }
    // Visibility is set again for old buttons too. Testing i against offered first keeps the
    // lookup in range if the list has become shorter; a locked floor leaves a gap in its column.
    for (std::size_t i = 0; i < chooseFloorButtons.size(); ++i)
        chooseFloorButtons[i]->set_visible(i < offered && unlocked[i]);
}

void UIChooseFloor::openChooseFloorWin() {
    // Does nothing while the window is not made; createChooseFloorWindow runs the same update when
    // it builds one.
    ui.updateChooseFloorButtons();
    const auto& unlocked = GameData::shopsUnlocked;
    const auto open = std::count(unlocked.begin(),
                                 unlocked.begin() + std::min<std::ptrdiff_t>(unlocked.size(), SaveRanges::NUM_START_FLOORS), true);
    // With one start point or none there is nothing to choose, so the run starts at floor 0 before
    // any lock or pause is taken.
    if (open <= 1) {
        ui.floorStartChosen(0);
        return;
    }
    holdBoth(Lock::Holder::ChooseFloor, true);
    // The map waits under the choice, a speech on it too: the keys and clicks are the choice's.
    G::pauseGame.hold(Lock::Holder::ChooseFloor);
    ui.chooseFloorOpen = true;
    ui.chooseFloorWin();
    GameWindows::place(ui, HudWindow::ChooseFloor);
    ui.tweenInSprite(ui.chooseFloorWin(), true);
}

// Gives back the lock and the pause under the same holder that openChooseFloorWin used; a
// different holder would leave them held. Cancel passes true for walkBack.
void UIChooseFloor::closeChooseFloorWin(bool walkBack) {
    holdBoth(Lock::Holder::ChooseFloor, false);
    G::pauseGame.release(Lock::Holder::ChooseFloor);
    ui.chooseFloorOpen = false;
    ui.tweenOutSprite(ui.chooseFloorWin(), true);
    auto* state = MapStateLink::current();
    Ref<Hero> hero = state ? state->heroSprite().cast<Hero>() : nullptr;
    // A hero is found only through a state, so state needs no test of its own here. A hero at (5,
    // 5) is sent to (5, 6).
    if (walkBack && hero) {
        state->forcedMove = true;
        state->setFoundMovePath({make<framework::Point>(hero->lev_x, hero->lev_y + 1)}, nullptr);
    }
}

void UIChooseFloor::closeChooseFloorClick(const EventRef&) { ui.closeChooseFloorWin(true); }

void UIChooseFloor::floorButtonClick(const EventRef& event) {
    auto button = event ? event->get_currentTarget().cast<DisplayObject>() : nullptr;
    if (!button) return;
    // A name that is not a number falls back to floor 0.
    ui.floorStartChosen(runtime::Numbers::parseInt(button->get_name().str()).value_or(0));
    ui.closeChooseFloorWin();
}

void UIChooseFloor::floorStartChosen(int floor) {
    // Stored before the transition starts, so the floor is already set for whatever the transition
    // reads. Without a map state the choice is only stored.
    GameData::runStartFloor = floor;
    if (auto* state = MapStateLink::current()) {
        state->startingNewRun = true;
        state->startMapTransition();
    }
}

void UIChooseFloor::createFloorSkipMenu() {
    // Takes a menu from an earlier call off the layer before the pointer is replaced, since
    // afterwards it could no longer be reached through it.
    removeFrom(ui.overLayer, ui.floorSkipMenu);
    ui.floorSkipMenu = make<BitmapSprite>();
    for (int i = 0; i <= 100; ++i) {
        auto label = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, std::to_string(i));
        // Dividing before multiplying gives ten numbers to a column: 37 lands at x 120, y 140, and
        // 100 stands alone at x 400, y 0.
        label->set_x(i / 10 * 40);
        label->set_y(i % 10 * 20);
        label->set_mouseEnabled(true);
        label->set_mouseChildren(true);
        label->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::floorSkipClicked>(&ui));
        auto area = make<framework::Bitmap>(BMDCache::invisPixel);
        // The pixel is stretched to the size of the text, so the label has a child covering its
        // whole text box for the mouse.
        area->set_width(label->textWidth);
        area->set_height(label->textHeight);
        label->addChild(area);
        ui.floorSkipMenu->addChild(label);
    }
    ui.floorSkipMenu->set_x(centerX() - 210);
    ui.floorSkipMenu->set_y(centerY() - 106);
    auto cancel = make<BasicButton>(
        80, 40, 0, -1, BasicButton::COLOR_BLACK, true,
        make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Cancel", false, -1, 2, true));
    // The menu is shifted left by 210, so an offset of 210 less half the width centres the button
    // on centerX(). The last row starts at 180, above it.
    cancel->set_x(210 - cancel->buttonWidth * 0.5);
    cancel->set_y(220);
    cancel->addEventListener(framework::MouseEvent::CLICK, Function::method<&UI::cancelFloorSkip>(&ui));
    ui.floorSkipMenu->addChild(cancel);
}

void UIChooseFloor::showFloorSkipMenu() {
    // Without this test the cover would darken the screen with no menu on it to cancel.
    if (!ui.floorSkipMenu) return;
    showOverBlack(0.5);
    ui.addOver(ui.floorSkipMenu);
}

void UIChooseFloor::closeFloorSkipMenu() {
    ui.overBlack->set_visible(false);
    removeFrom(ui.overLayer, ui.floorSkipMenu);
}

void UIChooseFloor::cancelFloorSkip(const EventRef&) { ui.closeFloorSkipMenu(); }

void UIChooseFloor::floorSkipClicked(const EventRef& event) {
    auto label = event ? event->get_currentTarget().cast<TextSprite>() : nullptr;
    if (!label) return;
    // The label's own text is the number. It is set before goToNextFloor runs, and the menu closes
    // even when there is no map state.
    GameData::currentFloor = runtime::Numbers::parseInt(label->text.str()).value_or(0);
    if (auto* state = MapStateLink::current()) state->goToNextFloor(false);
    ui.closeFloorSkipMenu();
}

}  // namespace game

/*
 * Runs the changes that cover the whole screen: floor changes, the death screen and white flashes.
 * A floor change is advanced by repeated calls to updateFloorTransition, with its progress kept on
 * the UI object. The death screen is a pair of steps joined by a click listener on the stage:
 * showDeathText adds it and finishDeath removes it before sending the player back to town. The
 * black and white covers fade through the UI's shared cover fades, whose completion calls start
 * the next step.
 */
#include "UITransitions.h"

#include "GameWindows.h"
#include "UI.h"
#include "game/floor/MapStateLink.h"
#include "framework/Lib.h"
#include "framework/display/Stage.h"
#include "game/battle/Hero.h"
#include "game/floor/TiledMap.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/core/BMDCache.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/kit/TweenProps.h"
#include "platform/runtime/DynamicObject.h"
#include "tween/Tweener.h"
#include "tween/easing/Linear.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;
using runtime::Value;

UITransitions::UITransitions(UI& ui) : UIPart(ui) {}

// Each call does one step, chosen by transitionProgress. Below n it adds four black bars, at n it
// changes the map, and above n it takes bars away until none is left and then frees the menu. The
// progress is not reset here, so a new change has to begin with it at 0.
void UITransitions::updateFloorTransition() {
    auto* state = MapStateLink::current();
    const int n = UI::NUM_TRANSITION_BARS;
    if (!ui.transitionLayer) ui.transitionLayer = make<framework::Sprite>();
    if (ui.transitionProgress < n) {
        if (ui.transitionProgress == 0 && state && !state->transitionToPremade && !state->startingNewRun)
            state->prepareNextFloor();
        // The cube makes the bars close slowly at first and fast at the end. With n = 11, step 5
        // gives 125 / 1000 = 0.125, so at a width of 800 the left bar's inner edge is at 50 and
        // the right one's at 750. At the last step f is 1 and they meet in the middle. The case n
        // = 1 avoids dividing by zero.
        const double p = ui.transitionProgress, f = n > 1 ? p * p * p / ((n - 1.0) * (n - 1.0) * (n - 1.0)) : 1;
        const double t = ui.transitionBarThickness, w = Game::gameWidth, h = Game::gameHeight;
        const double sw = Game::screenWidth, sh = Game::screenHeight;
        const double bars[4][4] = {{w * 0.5 * f - t, 0, t, sh},
                                   {w - w * 0.5 * f, 0, t, sh},
                                   {0, h * 0.5 * f - t, sw, t},
                                   {0, h - h * 0.5 * f, sw, t}};
        for (const auto& b : bars) {
            // Bars already laid stay where they are, so the cover grows by adding. A thickness
            // below the widest gap between two steps would leave strips open on that axis.
            auto bar = make<framework::Bitmap>(BMDCache::blackSquare2x2);
            bar->set_x(b[0]);
            bar->set_y(b[1]);
            bar->set_width(b[2]);
            bar->set_height(b[3]);
            ui.transitionLayer->addChild(bar);
        }
        ++ui.transitionProgress;
    } else if (ui.transitionProgress == n) {
        // Progress stays at n while the map is still moving, so the change is tried again on the
        // next call with the screen covered.
        if (!state || state->moving) return;
        if (state->transitionToPremade) state->goToMap(state->transitionToMap, state->transitionToPoint);
        else if (state->startingNewRun) state->startNewRun();
        else state->goToNextFloor();
        ++ui.transitionProgress;
    } else if (ui.transitionLayer->get_numChildren() > 0) {
        // The newest bars go first, four a call, so the screen opens from the middle outwards in
        // as many steps as it closed.
        for (int i = 0; i < 4 && ui.transitionLayer->get_numChildren() > 0; ++i)
            ui.transitionLayer->removeChildAt(ui.transitionLayer->get_numChildren() - 1);
    } else {
        if (state) state->mapTransition = false;
        G::disableMenu.release(Lock::Holder::FloorChange);
    }
}

void UITransitions::showDeathText() {
    if (!ui.overLayer) return;
    GameWindows::place(ui, HudWindow::DeathText);
    for (const auto& text : {ui.deathText, ui.deathText2}) {
        // Either text may be missing; the click listener below is added all the same, so the death
        // screen can still be ended.
        if (!text) continue;
        text->set_alpha(0);
        text->set_visible(true);
        ui.addOver(text);
        auto props = make<runtime::DynamicObject>();
        props->setField("alpha", Value(1));
        if (auto actuator = ::tween::Tweener::tween(text, 1.0, props)) actuator->ease(::tween::Linear::get_easeNone());
    }
    if (auto stage = framework::Lib::get_stage()) {
        // Kept in a field so that finishDeath can take the same listener off again.
        deathClick = runtime::Function::method<&UI::finishDeath>(&ui);
        stage->addEventListener("click", deathClick);
    }
}

// Ends the death screen and restarts in town. A null event skips the check on the press, so code
// can call this directly.
void UITransitions::finishDeath(const EventRef& click) {
    // A click anywhere ends the text once the player can have aimed at it.
    if (click && !GameWindows::closesOnPress(ui, HudWindow::DeathText)) return;
    for (const auto& text : {ui.deathText, ui.deathText2})
        if (text && ui.overLayer && text->get_parent().get() == ui.overLayer.get()) ui.overLayer->removeChild(text);
    // Removed before the return to town, so that a second click does not run all of this again.
    if (deathClick) {
        if (auto stage = framework::Lib::get_stage()) stage->removeEventListener("click", deathClick);
        deathClick = nullptr;
    }
    auto* state = MapStateLink::current();
    if (state) {
        state->playTownTheme();
        state->inBattle = false;
        // The battle never ended: the slots and icons it disabled come back.
        state->releaseBattleLocks();
    }
    GameData::inCave = false;
    if (state) state->goToMap(TiledMap::TOWN, nullptr);
    if (ui.caveLayer) ui.caveLayer->set_visible(false);
    if (auto hero = state ? state->heroSprite() : nullptr) hero->set_visible(false);
    // The faded cover lets clicks through to the map again.
    if (ui.overBlack)
        ui.coverFades().fade(ui.overBlack, 1.0, TweenProps::of({{"alpha", 0}}), ::tween::Linear::get_easeNone(),
                             runtime::Function::method<&UI::hideOverBlack>(&ui));
    if (state) state->titleStartGame();
    // The town intro holds the menu from here; the fall lets it go.
    G::disableMenu.release(Lock::Holder::Death);
    GameData::updateEverything();
    if (state)
        if (Ref<Hero> hero = state->heroSprite().cast<Hero>()) hero->setToRunMode();
    // Saved last, so that the save holds the state after the return to town and the update above.
    Data::saveAllData(false);
}

void UITransitions::hideOverBlack() {
    // The alpha is checked because the black may have been raised again by the time this is
    // called; a cover that still shows must stay.
    if (ui.overBlack && ui.overBlack->get_alpha() <= 0) ui.overBlack->set_visible(false);
}

void UITransitions::sorcerorKilledFlash() { ui.flashWhite(Function::method<&UI::fadeWhiteFromSorceror>(&ui), 0.5); }

// Raises the white from clear to full and then calls onComplete. It does not take the white off
// again, so the callback has to, as fadeWhiteFromSorceror does.
void UITransitions::flashWhite(const Ref<Function>& onComplete, double seconds) {
    ui.addOver(ui.overWhite);
    ui.overWhite->set_alpha(0);
    ui.overWhite->set_visible(true);
    ui.coverFades().fade(ui.overWhite, seconds, TweenProps::of({{"alpha", 1}}), nullptr, nullptr, onComplete);
}

void UITransitions::fadeWhiteFromSorceror() { ui.tweenOutSprite(ui.overWhite, false, 1); }

}  // namespace game

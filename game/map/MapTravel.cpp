/*
 * Moves the player between cave floors, town and title, and does the work around battles, the
 * stairs question and the flight on wings. Every change of map runs leaveFloor before the next
 * build starts, so one floor's speech, battle and counters do not reach the next. A hero's flight
 * goes from startWings through the repeated updateWings to fadeAfterWings, whose fade ends in
 * endSuccessfulRun and the return to town. Holds on movement and the menu are taken and released
 * under a named holder.
 */
#include "MapTravel.h"

#include "MapState.h"
#include <cmath>
#include "game/floor/StatGem.h"
#include "game/data/Effects.h"
#include "game/floor/Monster.h"
#include "game/data/Achievements.h"
#include "game/data/Data.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/SWITCH.h"
#include "game/kit/MessageWindow.h"
#include "game/ui/MiniMap.h"
#include "game/core/Place.h"
#include "game/core/Audio.h"
#include "game/core/BMDCache.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/root/UI.h"
#include "game/kit/TweenProps.h"
#include "tween/Tweener.h"
#include "tween/easing/Quart.h"
#include "MapWalking.h"
#include "SorcererScene.h"
#include "Speech.h"

namespace game {

using framework::Point;
using runtime::make;
using runtime::Ref;

// With increment false the floor number stays as it is, which startNewRun relies on after GameData
// has set up the run.
void MapTravel::goToNextFloor(bool increment) {
    GameData::inCave = true;
    if (increment) {
        ++GameData::currentFloor;
        // Only a new record is submitted: going from 4 to 5 with a deepest of 4 raises it to 5,
        // while with a deepest of 9 nothing is sent.
        if (GameData::currentFloor > GameData::deepestFloor) {
            GameData::deepestFloor = GameData::currentFloor;
            Achievements::submitDeepestFloor();
        }
    }
    goToMap(nullptr, nullptr);
    // The layer fades in only when it was hidden, as after the town or the title; going from one
    // cave floor to another leaves it as it is.
    if (auto cave = ui() ? ui()->caveLayer : nullptr; cave && !cave->get_visible()) {
        cave->set_visible(true);
        cave->set_alpha(0);
        tween::Tweener::tween(cave, 0.6, TweenProps::of({{"alpha", 1}}));
    }
}

void MapTravel::goToMap(const Ref<TiledMap>& map, const PointRef& startPoint) {
    // Must come before startBuild, since it still works on the old floor's hero, battle, speech
    // and windows.
    leaveFloor();
    state.transitionToPremade = false;
    // The floor's bitmaps are kept for the next build, which clears and reuses those of its size.
    state.startBuild(map, startPoint);
}

void MapTravel::leaveFloor() {
    // A tile choice (left open by a flight on wings) does not outlive its floor.
    if (state.choosingTile) state.endChooseTileMode();
    // A speech ends with the floor it was spoken on, and its hold on the hero with it; so do a
    // scene's holds.
    if (state.currentSpeech) state.currentSpeech->detach();
    state.currentSpeech = nullptr;
    state.lastNPC = nullptr;
    state.endSpeechTime = 0;
    state.openShopAfterSpeech = false;
    state.disableMovement.release(Lock::Holder::Speech);
    state.disableMovement.release(Lock::Holder::Scene);
    G::disableMenu.release(Lock::Holder::Scene);
    state.walking().stopWalk();
    // Tested before inBattle is cleared below; the other way round, the slots and icons disabled
    // for the fight would stay disabled.
    if (state.inBattle) state.releaseBattleLocks();
    // The battle's sparks on the hero go with it.
    if (state.battle) state.battle->clearParticles();
    state.inBattle = false;
    state.battle = nullptr;
    if (state.hero) state.hero->setToRunMode();
    if (ui() && ui()->enemyDetailsWindow) ui()->enemyDetailsWindow->hide();
    if (state.stairsWinOpen) {
        // The yes/no window is shared between questions, so it is closed only while it shows the
        // stairs one.
        if (ui() && ui()->yesNoWinOpen && ui()->yesNoWin == YesNoWindow::STAIRS_CONFIRMATION) ui()->closeYesNoWin();
        state.stairsWinOpen = false;
        state.disableMovement.release(Lock::Holder::Stairs);
    }
    if (state.foundItemWinShowing) {
        removeFromParent(state.foundItemWin);
        state.foundItemWinShowing = false;
    }
    // From here on the floor's own flags, counters and lists go back to their starting values, so
    // the next floor begins with no secret, stairs or found objects recorded.
    state.revealSecret = state.secretRevealed = state.stairsFound = false;
    state.wingsExistOnFloor = state.pickaxeUsedThisFloor = false;
    state.sorcererPhase = state.revealFrame = state.foundFloorObjects = state.shakeTime = 0;
    state.fakeWalls.clear();
    state.mapEffects.clear();
}

void MapTravel::goToTitle() {
    leaveFloor();
    if (!Game::splashPlaying) state.playTownTheme();
    state.startBuild(TiledMap::TOWN, nullptr, false);
    GameData::inCave = false;
    if (ui())
        for (const auto& layer : {ui()->mainLayer, ui()->caveLayer})
            if (layer) layer->set_visible(false);
    // leaveFloor does not release the Title hold, so movement stays held until something releases
    // it under that name.
    state.disableMovement.hold(Lock::Holder::Title);
    if (state.hero) state.hero->set_visible(false);
    if (ui()) ui()->showTitleScreen();
}

void MapTravel::startNewRun() {
    state.startingNewRun = false;
    GameData::startNewRun();
    goToNextFloor(false);
}

void MapTravel::endSuccessfulRun() {
    GameData::countUp(GameData::successfulRuns);
    // Successful runs carry the story no further than 8: 7 becomes 8, 8 stays, and the 9 set by
    // endBattle for the sorcerer's death is not disturbed.
    if (GameData::storyProgress < 8) ++GameData::storyProgress;
    exitCave();
    state.usingWings = false;
    wingsOverAdded = false;
    // Back to zero, so updateWings stops counting frames and preparing the town layers.
    closingFadeFrames = 0;
    if (ui()) {
        ui()->disableButtons();
        ui()->openEscapeLoot();
    }
    GameData::useEscapeWings();
    // Saved last, so the run count, the story step and the effect of useEscapeWings are all in the
    // save.
    Data::saveAllData();
}

void MapTravel::exitCave() {
    state.playTownTheme();
    GameData::inCave = false;
    goToMap(TiledMap::TOWN, make<Point>(10, 9));
    // Hiding the layer here is also what makes goToNextFloor fade it in on the next descent.
    if (ui() && ui()->caveLayer) ui()->caveLayer->set_visible(false);
    // The flight fades its target to alpha 0, so a hero who left on wings has to be made opaque
    // again.
    if (state.hero) state.hero->set_alpha(1);
}

Ref<Battle> MapTravel::makeBattle(const Ref<Monster>& monster) {
    return make<Battle>(Ref<MapState>(&state), monster, state.moveDir);
}

void MapTravel::startBattle() {
    if (auto bar = ui() ? ui()->hotkeys : nullptr) {
        bar->useQueuedMagic();
        // Undone by releaseBattleLocks, called from endBattle, or from leaveFloor when the floor
        // is left in mid-fight.
        bar->disableBattleUnusable();
    }
}

void MapTravel::endBattle(bool ranAway) {
    if (ui() && ui()->enemyDetailsWindow) ui()->enemyDetailsWindow->hide();
    state.inBattle = false;
    state.hero->setToRunMode();
    // If the hero's parent is no longer the row for his tile, he is put back into it so that he is
    // layered with that row's objects. The range test guards the index into objectRows.
    if (state.hero->lev_y >= 0 && state.hero->lev_y < static_cast<int>(state.objectRows.size()) &&
        state.hero->get_parent() != state.objectRows[state.hero->lev_y].get())
        state.addToObjectRow(state.hero->lev_y, state.hero);
    // A flight sends the hero back to the tile he entered the battle from, as a forced one-tile
    // path. After any other ending the rest of his path is dropped, so he does not walk on by
    // himself.
    if (ranAway) {
        state.setFoundMovePath({state.battleEntryTilePoint}, nullptr);
        state.forcedMove = true;
    } else {
        state.movePath.clear();
        removeFromParent(state.tileFlash);
    }
    releaseBattleLocks();
    // Health is tested first, so firstTimeMessage is not asked about this hint while health is
    // fine.
    if (state.healthIsLow && GameData::firstTimeMessage(MessageWindow::ID_LOW_HEALTH)) openHint(MessageWindow::WIN_LOW_HEALTH());
    // markSorcererDied raises this flag during play, and the consequences wait until the battle
    // has been wound up. It is lowered again below, so they run once for each death.
    if (state.sorcererDied) {
        // The switch list grows to hold the switch: a short list must not lose the story's end.
        GameData::setSwitch(SWITCH::SORCERER_DEAD, true);
        // Its rule reads the switch: sent now, not at the next start (the kill's call counts only
        // in new game plus).
        Achievements::submitSorcererKilled();
        GameData::storyProgress = 9;
        state.sorcererDied = false;
        state.sorcerer().startWoundedSorcerer();
    }
    if (auto mm = miniMap()) mm->updateTile(state.heroX(), state.heroY());
    // Passing true skips the monster test, since this is the check that was put off when the hero
    // stepped onto the monster.
    checkForStairsShortcut(true);
}

void MapTravel::releaseBattleLocks() {
    if (!ui()) return;
    if (ui()->hotkeys) ui()->hotkeys->enableAllSlots();
    // The equipment panel is reached only once the menu panels have been made.
    if (ui()->menuPanelsMade()) ui()->equipment()->enableIconsAfterBattle();
}

void MapTravel::showFoundItemWindow(const Ref<Item>& item) {
    if (!state.foundItemWin) return;
    // A window still showing an earlier item is taken off first, then filled and added again for
    // the new one.
    if (state.foundItemWinShowing) removeFromParent(state.foundItemWin);
    const double hotkeysHeight = ui() && ui()->hotkeys ? ui()->hotkeys->winHeight : 0;
    state.foundItemWin->set_x(0);
    // Sits 70 above the hotkey bar: a game height of 600 and a bar of 50 give y = 480. Without a
    // bar its height counts as 0.
    state.foundItemWin->set_y(Game::gameHeight - hotkeysHeight - 70);
    state.foundItemWin->setItem(item);
    if (Game::ui) Game::ui->addChild(state.foundItemWin);
    state.foundItemWinShowing = true;
    if (item && item->data && item->data->wings && GameData::firstTimeMessage(MessageWindow::ID_WINGS))
        openHint(MessageWindow::WIN_WINGS());
}

void MapTravel::confirmStairs() {
    state.stairsWinOpen = false;
    state.disableMovement.release(Lock::Holder::Stairs);
    if (ui()) ui()->stairsShortcutWindow->set_visible(false);
    // The transition takes its own FloorChange hold in the same call, so the hero gets no chance
    // to move after the Stairs hold is let go.
    startMapTransition();
}

void MapTravel::cancelStairs() {
    state.stairsWinOpen = false;
    state.disableMovement.release(Lock::Holder::Stairs);
    // Steps the hero back off the stairs, against the direction he came from: at (5, 3) after
    // moving up, he returns to (5, 4). With no known direction there is no path to set, and only
    // forcedMove is raised.
    int x = state.heroX(), y = state.heroY();
    switch (state.moveDir) {
        case MapState::MOVE_UP: ++y; break;
        case MapState::MOVE_DOWN: --y; break;
        case MapState::MOVE_LEFT: ++x; break;
        case MapState::MOVE_RIGHT: --x; break;
        default: state.forcedMove = true; return;
    }
    state.showFlash = false;
    state.setFoundMovePath({make<Point>(x, y)}, nullptr);
    state.forcedMove = true;
}

// Only arms the change: input is held, the path is dropped and the progress starts from 0. The
// floor itself is not switched here.
void MapTravel::startMapTransition() {
    state.disableMovement.hold(Lock::Holder::FloorChange);
    state.movePath.clear();
    state.mapTransition = true;
    G::disableMenu.hold(Lock::Holder::FloorChange);
    if (ui()) ui()->transitionProgress = 0;
}

void MapTravel::openStatChooseMenuThisTile(const runtime::Ref<StatGem>& gem) {
    // Leaves a request in the state, the gem and a flag; no menu is opened at this point.
    state.chooseGem = gem;
    state.openStatChooseMenu = true;
}

void MapTravel::startWings(const SpriteRef& target) {
    // Set before wingSprite is called, because that reads wingsTarget to place the wings.
    state.wingsTarget = target;
    Audio::playSound("wings");
    wingsBackAnim = wingSprite("assets/x2/misc/wingsAnimUnder.png");
    if (state.objectsSprite) state.objectsSprite->addChild(wingsBackAnim);
    state.mapEffects.push_back(wingsBackAnim);
    state.usingWings = true;
    wingsOverAdded = false;
    state.disableMovement.hold(Lock::Holder::Wings);
    G::disableMenu.hold(Lock::Holder::Wings);
}

MapState::SpriteRef MapTravel::wingSprite(const char* picture) const {
    auto wings = make<BitmapSprite>(PixelSmoother::smoothAsset(picture));
    wings->setNewAnim(Effects::WINGS_ANIM);
    // Centres the wings on the target's tile and drops the fraction, keeping the offset whole: a
    // tile of 40 and a width of 75 give -17.5, which becomes -17. wingsTarget must not be null.
    wings->set_x(state.wingsTarget->get_x() + std::trunc(T * 0.5 - Effects::WINGS_ANIM->width * 0.5));
    wings->set_y(state.wingsTarget->get_y() - MapState::WINGS_Y_OFFSET);
    return wings;
}

void MapTravel::useWings() {
    if (state.hero) startWings(state.hero);
}

void MapTravel::updateWings() {
    // Does nothing until startWings has set both the target and the back wings.
    if (!wingsBackAnim || !state.wingsTarget) return;
    if (closingFadeFrames > 0) {
        // fadeAfterWings sets the count to 1, so the first update only raises it to 2 and the town
        // layers are prepared from the following one on. That keeps this work out of the first
        // frame of the fade.
        if (closingFadeFrames > 1) state.builder().prepareTownLayers();
        ++closingFadeFrames;
    }
    if (wingsBackAnim->frame == 3) {
        // Holds addresses rather than bitmaps, so each spark reads the cache as it is when the
        // spark is made, not as it was on the first call.
        static const BMDCache::BMD* const squares[] = {&BMDCache::whiteSquare2x2, &BMDCache::goldSquare2x2,
                                             &BMDCache::whiteSquare4x4, &BMDCache::goldSquare4x4};
        for (int i = 0; i < 20; ++i) {
            // A random value of 0.6 gives 2, the third square; anything outside 1 to 3 falls back
            // to the first, so the index stays inside the table.
            const int n = static_cast<int>(MapState::random() * 4);
            auto spark = make<BitmapSprite>(*squares[n >= 1 && n <= 3 ? n : 0]);
            const bool left = MapState::random() < 0.5;
            const double direction = left ? -1 : 1;
            // Around the one flying, on the map's top layer.
            const framework::Point base = Place::carry(state.wingsTarget, 0, 0, state.overSprite);
            // Sparks start in a strip 15 wide just outside the tile on the chosen side and drift
            // up to 30 further outward. Vertically they end between 20 above and 10 below where
            // they began.
            const double startX = left ? base.x - 15 : base.x + T;
            spark->set_x(startX + 15 * MapState::random());
            spark->set_y(base.y - MapState::WINGS_Y_OFFSET + 35 * MapState::random());
            const double toX = spark->get_x() + 30 * MapState::random() * direction;
            const double toY = spark->get_y() - 20 + 30 * MapState::random();
            if (auto actuator =
                    ::tween::Tweener::tween(spark, 2, TweenProps::of({{"alpha", 0}, {"x", toX}, {"y", toY}}))) {
                actuator->ease(::tween::Quart::get_easeOut());
                spark->tween(actuator);
            }
            if (state.overSprite) state.overSprite->addChild(spark);
            state.mapEffects.push_back(spark);
        }
    }
    // The frame may last over several updates, so wingsOverAdded keeps the front wings and the
    // fade from being started again.
    if (wingsBackAnim->frame == 10 && !wingsOverAdded) {
        auto over = wingSprite("assets/x2/misc/wingsAnimOver.png");
        if (state.overSprite) state.overSprite->addChild(over);
        state.mapEffects.push_back(over);
        auto fade = ::tween::Tweener::tween(state.wingsTarget, 0.5, TweenProps::of({{"alpha", 0}}));
        // The hero's flight goes on to the closing fade through a callback on the front wings.
        // Anyone else is removed when their own fade completes.
        if (state.wingsTarget == SpriteRef(state.hero)) {
            over->tweenOnComplete = runtime::Function::method<&MapState::fadeAfterWings>(&state);
        } else if (fade) {
            fade->onComplete(runtime::Function::method<&MapState::removeWingedNPC>(&state));
        }
        wingsOverAdded = true;
    }
}

void MapTravel::fadeAfterWings() {
    // The summary's sound, decoded now rather than in the frame that builds the town.
    Audio::loadSound(state.escapeAfterKillingDemon ? "beatTheGame" : "escapeSuccess");
    // Starts the count that updateWings carries on while the screen fades.
    closingFadeFrames = 1;
    // endSuccessfulRun is passed as the fade's callback, so the town is built after the black
    // cover has been tweened in.
    if (Game::ui)
        Game::ui->tweenInSprite(Game::ui->overBlack, false, 1, 0.5, 1,
                                runtime::Function::method<&MapState::endSuccessfulRun>(&state));
}

void MapTravel::checkForStairsShortcut(bool afterBattle) {
    // leaveFloor clears stairsFound, so each floor is searched afresh, and no longer once its
    // stairs are found.
    if (state.stairsFound || !state.mapData || !state.hero) return;
    // A step onto a monster waits for the battle's end, which checks again.
    if (!afterBattle)
        if (const Tile* under = state.mapData->tileAt(state.heroX(), state.heroY());
            under && under->tObj.cast<Monster>())
            return;
    if (state.walking().knownStairs()) state.findStairs();
}

void MapTravel::useStairsShortcut() {
    // During a battle a walk would be a flight; behind a window the map is not the player's.
    if (state.inBattle || state.walking().mapHeldByWindow()) return;
    // Null while the stairs are not known, and then no walk starts.
    if (Tile* stairs = state.walking().knownStairs()) state.tryToMoveToTile(stairs);
}

}  // namespace game

#include "MapPointer.h"

#include "MapState.h"
#include <algorithm>
#include <cmath>
#include "engine/input/keyboard/EngKeyboard.h"
#include "framework/display/Stage.h"
#include "framework/events/KeyboardEvent.h"
#include "framework/events/MouseEvent.h"
#include "game/floor/Monster.h"
#include "game/data/Data.h"
#include "game/data/KeyLayout.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "MapWalking.h"
#include "TileChoice.h"

namespace game {

using framework::Point;
using runtime::make;
using runtime::Ref;

void MapPointer::mapMouseDown(const EventRef& event) {
    state.advanceSpeech();
    state.tileHoldTime = 0;
    state.infoShownForTile = false;
    state.mouseIsDown = true;
    lastX = static_cast<int>(stage()->get_mouseX());
    lastY = static_cast<int>(stage()->get_mouseY());
    mapMouseMove(event);
}

void MapPointer::mapMouseMove(const EventRef& event) {
    if (!state.mouseIsDown) return;
    auto* mouse = dynamic_cast<framework::MouseEvent*>(event.get());
    if (state.choosingTile) {
        const double oldX = state.mapCanvas->get_x(), oldY = state.mapCanvas->get_y();
        const int sx = static_cast<int>(stage()->get_mouseX()), sy = static_cast<int>(stage()->get_mouseY());
        state.mapCanvas->set_x(oldX - static_cast<int>((lastX - sx) / Game::scaleFactor));
        state.mapCanvas->set_y(oldY - static_cast<int>((lastY - sy) / Game::scaleFactor));
        lastX = sx;
        lastY = sy;
        const double scale = state.mapCanvas->get_scaleX();
        const double cx = Game::gameCenter ? Game::gameCenter->x : 0, cy = Game::gameCenter ? Game::gameCenter->y : 0;
        state.mapCanvas->set_x(
            std::max(std::min(state.mapCanvas->get_x(), cx), Game::gameWidth - state.mapData->width * T * scale - cx));
        state.mapCanvas->set_y(std::max(std::min(state.mapCanvas->get_y(), cy),
                                        Game::gameHeight - state.mapData->height * T * scale - cy));
        state.chooseMapMovement +=
            std::abs(state.mapCanvas->get_x() - oldX) + std::abs(state.mapCanvas->get_y() - oldY);
    }
    if (state.disableMovement || !mouse || !state.mapData) return;
    // The pointer in the canvas's own space: the event's local position is the hit object's, and
    // a monster or chest under the pointer is hit before the canvas.
    auto local = state.mapCanvas->globalToLocal(make<Point>(mouse->stageX, mouse->stageY));
    auto t = getTileCoordinateFromTouch(local->x, local->y);
    const int tx = static_cast<int>(t->x), ty = static_cast<int>(t->y);
    if (tx == state.lastTileFlashX && ty == state.lastTileFlashY) return;
    state.lastTileFlashX = tx;
    state.lastTileFlashY = ty;
    const Tile* tile = state.mapData->tileAt(tx, ty);
    const bool marker = state.choosingTile || (tile && !tile->wall && !(tile->hidden && !state.secretRevealed));
    if (marker && state.tileFlash && state.objectsSprite) {
        state.objectsSprite->addChildAt(state.tileFlash, 0);
        state.tileFlash->set_x(tx * T);
        state.tileFlash->set_y(ty * T);
        PointRef from = state.inBattle && state.battleEntryTilePoint ? state.battleEntryTilePoint
                                                                     : make<Point>(state.heroX(), state.heroY());
        const bool reachable = state.mapData->pathBetween(from, t, true);
        state.tileFlash->setNewAnim(reachable ? MapState::TILE_FLASH_STATIC : MapState::TILE_FLASH_STATIC_RED);
    }
    state.tileHoldTime = 0;
    state.infoShownForTile = false;
}

void MapPointer::mapMouseUp(const EventRef& event) {
    if (state.foundItemWinShowing && !state.currentSpeech) state.foundItemWin->fadeOut();
    auto* mouse = dynamic_cast<framework::MouseEvent*>(event.get());
    if (state.choosingTile) {
        if (state.chooseMapMovement < 5 && mouse && state.mapData) {
            if (Tile* tile = state.mapData->tileAt(static_cast<int>(T * mouse->localX) / T,
                                                   static_cast<int>(T * mouse->localY) / T))
                state.tileChoice().useSpecialItemOnTile(tile);
        }
        state.chooseMapMovement = 0;
        return;
    }
    if (state.mouseIsDown && !state.disableMovement && state.baseSprite) {
        state.touchPoint = make<Point>(state.baseSprite->get_mouseX(), state.baseSprite->get_mouseY());
        state.walking().updateMoveTarget(nullptr);
    }
}

void MapPointer::stageMouseUp(const EventRef& event) {
    state.mouseIsDown = false;
    if (!state.moving) removeFromParent(state.tileFlash);
}

void MapPointer::stageClick(const EventRef& event) {
    if (state.foundItemWinShowing && !state.currentSpeech) state.foundItemWin->fadeOut();
}

void MapPointer::stageKeyDown(const EventRef& event) {
    auto* key = dynamic_cast<framework::KeyboardEvent*>(event.get());
    if (key && key->keyCode == KEY_ESCAPE) event->stopPropagation();
}

MapState::PointRef MapPointer::getTileCoordinateFromTouch(double x, double y) {
    auto clamp = [](double v) { return std::clamp(static_cast<int>(std::floor(v / T)), 0, C::MAP_SIZE - 1); };
    return make<Point>(clamp(x), clamp(y));
}

void MapPointer::displayTileInfo(int x, int y) {
    state.infoShownForTile = true;
    Tile* tile = state.mapData ? state.mapData->tileAt(x, y) : nullptr;
    if (!tile || !tile->tObj) return;
    if (auto monster = tile->tObj.cast<Monster>())
        if (auto details = ui() ? ui()->enemyDetailsWindow : nullptr) {
            details->setMonster(monster);
            details->show();
        }
    state.mouseIsDown = false;
    removeFromParent(state.tileFlash);
}

void MapPointer::updateKeyboard() {
    checkArrowKeysMovement();
    // Only options already shown answer a key: the key that turned to the last page does not
    // also choose on it.
    Ref<Speech> optionsShown = state.currentSpeech && state.currentSpeech->optionsOpen ? state.currentSpeech : nullptr;
    if (anyKeyJustPressed()) {
        state.noMoveThisFrame = false;
        // Behind the menu or a pausing window the map's speech waits for the map.
        if (!G::pauseGame) state.advanceSpeech(justPressed(KEY_ESCAPE));
        if (state.foundItemWinShowing) state.foundItemWin->fadeOut();
    }
    const int firstOption = KeyLayout::firstAnswerKey(), secondOption = KeyLayout::secondAnswerKey();
    if (optionsShown && optionsShown == state.currentSpeech && state.currentSpeech->optionsOpen) {
        if (justPressed(firstOption)) state.currentSpeech->option1Click(nullptr);
        else if (justPressed(secondOption)) state.currentSpeech->option2Click(nullptr);
    }
    UI* root = ui();
    if ((justPressed(KEY_ESCAPE) || justPressed(73)) && !(root && root->yesNoWinOpen) &&
        !state.speechCancelledThisFrame) {
        // The first open window in each list closes.
        struct Closer {
            bool UI::*open;
            void (UI::*close)();
        };
        static const Closer closers[] = {
            {&UI::useSpecialOpen, &UI::closeUseSpecialWindow}, {&UI::skillTreeOpen, &UI::closeSkillTree},
            {&UI::hotkeysOpen, &UI::closeHotkeyWindow},       {&UI::mapOpen, &UI::closeMap},
            {&UI::museumOpen, &UI::closeMuseum},              {&UI::moreStatsOpen, &UI::closeMoreStatsWin},
            {&UI::diaryOpen, &UI::closeDiaryEntry},           {&UI::compareOpen, &UI::closeCompareScreen},
            {&UI::shopOpen, &UI::closeShop}};
        static const Closer later[] = {{&UI::gemShopOpen, &UI::closeGemShop},
                                       {&UI::messageWinOpen, &UI::closeMessageWin},
                                       {&UI::activeEffectsOpen, &UI::closeActiveEffects},
                                       {&UI::menuOpen, &UI::closeMenu}};
        auto closeFirstOpen = [root](const auto& list) {
            if (!root) return false;
            for (const Closer& c : list)
                if (root->*c.open) {
                    (root->*c.close)();
                    return true;
                }
            return false;
        };
        bool done = closeFirstOpen(closers);
        if (!done && state.choosingTile) {
            state.endChooseTileMode();
            done = true;
        }
        if (!done) done = closeFirstOpen(later);
        if (!done && root) done = root->closeTitleWindow();
        if (!done && state.inBattle && state.battle && state.battle->runningAway) {
            state.battle->stopRunAway();
            done = true;
        }
        // A modal window (slot, hero, level-up choice, death screen) keeps the menu shut.
        if (!done && !G::disableMenu && !MapState::modalWindowOpen() && root) root->openMenu();
    }
    // Nothing behind a notice (resize, loading) answers a key: not the question, not the hotkeys.
    const bool noticeUp = root && (root->resizeScreenOpen || root->loadingScreenOpen);
    if (root && root->yesNoWinOpen && !noticeUp) {
        auto win = root->yesNoWin;
        if (justPressed(firstOption)) {
            if (win) win->yes();
        } else if (justPressed(secondOption) || justPressed(KEY_ESCAPE)) {
            if (win) win->no();
        }
    }
    if (!Game::releaseVersion) developerKeys();
    if (!G::pauseGame && !(root && root->menuOpen) && !state.stairsWinOpen && !noticeUp) {
        auto hotkeys = root ? root->hotkeys : nullptr;
        for (int slot = 0; slot <= 9; ++slot) {
            // Slot 9 is the key 0; slots 0 .. 8 the keys 1 .. 9.
            const int digit = slot == 9 ? 0 : slot + 1;
            if ((justPressed(48 + digit) || justPressed(96 + digit)) && hotkeys) hotkeys->useSlotByNumber(slot);
        }
    }
}

void MapPointer::developerKeys() {
    if (justPressed(117)) {
        Game::createUI();
        state.recreatingUI = true;
        return;
    }
    if (justPressed(17) && !G::pauseGame && !state.disableMovement) Data::saveAllData();
    if (justPressed(123)) state.goToNextFloor(false);
    if (justPressed(36)) state.useWings();
    if (justPressed(112)) state.openFreeShop();
    if (justPressed(113) && ui()) ui()->showFloorSkipMenu();
    if (justPressed(114)) state.revealMap();
    if (justPressed(192))
        if (auto fps = ui() ? ui()->fps : nullptr) fps->set_visible(!fps->get_visible());
}

void MapPointer::checkArrowKeysMovement() {
    if (state.disableMovement || G::pauseGame || state.midMove || state.inBattle || state.forcedMove ||
        state.noMoveThisFrame || !state.mapData || !state.hero)
        return;
    // A hero behind a modal window stays where he is.
    if (MapState::modalWindowOpen()) return;
    int dx = 0, dy = 0;
    if (held(37) || held(KeyLayout::leftKey())) dx = -1;
    else if (held(39) || held(KeyLayout::rightKey())) dx = 1;
    else if (held(40) || held(KeyLayout::downKey())) dy = 1;
    else if (held(38) || held(KeyLayout::upKey())) dy = -1;
    else return;
    if (Tile* tile = state.mapData->tileAt(state.heroX() + dx, state.heroY() + dy)) state.tryToMoveToTile(tile, false);
}

}  // namespace game

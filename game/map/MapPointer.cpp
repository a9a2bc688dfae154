#include "MapPointer.h"

#include "MapState.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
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
#include "game/root/GameWindows.h"
#include "game/root/UI.h"
#include "game/root/UIHud.h"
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

bool MapPointer::answersComingIn(const Speech& speech) {
    UI* root = ui();
    if (!root) return false;
    for (const auto& option : {speech.option1Sprite, speech.option2Sprite})
        if (option && !root->hud().entered(option.get())) return true;
    return false;
}

void MapPointer::updateKeyboard() {
    checkArrowKeysMovement();
    // Only options already shown answer a key: the key that turned to the last page does not
    // also choose on it.
    Ref<Speech> optionsShown = state.currentSpeech && state.currentSpeech->optionsOpen ? state.currentSpeech : nullptr;
    UI* root = ui();
    if (optionsShown && answersComingIn(*optionsShown)) optionsShown = nullptr;
    const bool keyPressed = anyKeyJustPressed();
    // One key goes to one window, the one drawn on top as it stood when the key came. A speech
    // lies on the map under every window: it takes the keys only when none is over it, and then
    // every key (none also reaches the menu or the hotkeys). Behind the menu or a pausing window
    // the map's speech waits for the map.
    using Keys = GameWindows::Keys;
    const GameWindows::Window* top = keyPressed && root ? GameWindows::top(*root) : nullptr;
    // A window in its entrance takes the key and does nothing with it.
    const bool topSeen = top && GameWindows::entered(*root, top->id);
    const bool speechTakesKeys = state.currentSpeech && !G::pauseGame && (!top || top->keys == Keys::EndChoice);
    if (keyPressed) {
        state.noMoveThisFrame = false;
        if (speechTakesKeys) state.advanceSpeech(justPressed(KEY_ESCAPE));
        if (state.foundItemWinShowing) state.foundItemWin->fadeOut();
    }
    const int firstOption = KeyLayout::firstAnswerKey(), secondOption = KeyLayout::secondAnswerKey();
    if (speechTakesKeys && optionsShown && optionsShown == state.currentSpeech && state.currentSpeech->optionsOpen) {
        if (justPressed(firstOption)) state.currentSpeech->option1Click(nullptr);
        else if (justPressed(secondOption)) state.currentSpeech->option2Click(nullptr);
    }
    if ((justPressed(KEY_ESCAPE) || justPressed(73)) && !speechTakesKeys && !state.speechCancelledThisFrame) {
        if (!top) {
            // Without a UI root the map's tile choice is the only window there is.
            if (!root && state.choosingTile) {
                state.endChooseTileMode();
            } else if (state.inBattle && state.battle && state.battle->runningAway) {
                state.battle->stopRunAway();
            } else if (!G::disableMenu && root) {
                root->openMenu();
            }
        } else if (topSeen) {
            switch (top->keys) {
                // The window closes with what it owns.
                case Keys::Close: GameWindows::close(*root, top->id); break;
                case Keys::EndChoice: state.endChooseTileMode(); break;
                // A question takes Escape as No below and I as nothing; a notice takes both.
                case Keys::Question:
                case Keys::Hold:
                case Keys::Pass: break;
            }
        }
    }
    // Nothing behind a notice (resize, loading) answers a key: not the question, not the hotkeys.
    const bool noticeUp = root && (root->resizeScreenOpen || root->loadingScreenOpen);
    if (root && root->yesNoWinOpen && topSeen && top->keys == Keys::Question && !noticeUp) {
        auto win = root->yesNoWin;
        if (justPressed(firstOption)) {
            if (win) win->yes();
        } else if (justPressed(secondOption) || justPressed(KEY_ESCAPE)) {
            if (win) win->no();
        }
    }
    if (!Game::releaseVersion) developerKeys();
    // The hotkeys act on the map alone: not under a speech, the menu or any window over the map.
    if (!G::pauseGame && !(root && root->menuOpen) && !state.stairsWinOpen && !noticeUp && !speechTakesKeys &&
        !MapState::modalWindowOpen()) {
        auto hotkeys = root ? root->hotkeys : nullptr;
        for (int slot = 0; slot <= 9; ++slot) {
            // Slot 9 is the key 0; slots 0 .. 8 the keys 1 .. 9. Digits pressed in one frame act
            // in slot order, 1 .. 9 then 0.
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

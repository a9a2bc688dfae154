/*
 * Turns a chosen tile into a path and moves the hero along it one cell at a time, with the camera
 * following. A request passes the checks in tryToMoveToTile and asks the map for a path;
 * setFoundMovePath takes the answer, and updateMovement then consumes the path, one animation
 * frame per call. The hero's cell changes on the first frame of a step while his picture catches
 * up over WALK_TIME frames, so the two agree only between steps. Battles, stairs and tile objects
 * are set off from inside that step, some at its start and some at its end.
 */
#include "MapWalking.h"

#include "MapState.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "engine/input/keyboard/EngKeyboard.h"
#include "game/floor/Monster.h"
#include "game/data/GameData.h"
#include "game/kit/YesNoWindow.h"
#include "game/ui/MiniMap.h"
#include "game/floor/NPC.h"
#include "game/floor/TeleportTile.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "FloorBuilder.h"
#include "MapPointer.h"
#include "MapTravel.h"

namespace game {

using framework::Point;
using runtime::make;
using runtime::Ref;

// With no point given, the tile under the last touch is used. A position off the map has no tile
// and changes nothing.
void MapWalking::updateMoveTarget(const PointRef& point) {
    PointRef p = point ? point : state.pointer().getTileCoordinateFromTouch(state.touchPoint->x, state.touchPoint->y);
    if (Tile* tile = state.mapData->tileAt(static_cast<int>(p->x), static_cast<int>(p->y))) tryToMoveToTile(tile, true);
}

void MapWalking::tryToMoveToTile(Tile* tile, bool flash) {
    if (!tile || tile->hole) return;
    // The flag is used up by the request it blocks, so exactly one click or key is dropped.
    // SorcererScene sets it when the sorcerer moves on or finishes talking.
    if (state.noMoveThisFrame) {
        state.noMoveThisFrame = false;
        return;
    }
    // Under a modal window a click on the map or an arrow walks nowhere.
    if (MapState::modalWindowOpen()) return;
    state.showFlash = flash;
    if (!state.inBattle && ui() && ui()->enemyDetailsWindow) ui()->enemyDetailsWindow->hide();
    auto monster = tile->tObj.cast<Monster>();
    // While the hero is running away, choosing the monster he fights calls the flight off. This
    // must come before the later test that ignores fighting monsters, or that test would swallow
    // the click.
    if (state.inBattle && monster && monster->inBattle && state.battle && state.battle->runningAway) {
        state.battle->stopRunAway();
        return;
    }
    // A wall is refused unless a character who is not mere decoration stands in it; such a cell
    // can be walked up to, and updateMovement then activates the character and stops in front of
    // him.
    if (tile->wall) {
        auto npc = tile->tObj.cast<NPC>();
        if (!npc || !npc->npcData || npc->npcData->decor) return;
    }
    if (monster && monster->inBattle) return;
    state.movePath.clear();
    if (tile->lev_x == state.heroX() && tile->lev_y == state.heroY()) return;
    // In battle the hero's cell is already the monster's, since updateMovement moves him there
    // before the fight starts. The path therefore has to begin at the cell he came from.
    PointRef start = state.inBattle && state.battleEntryTilePoint ? state.battleEntryTilePoint
                                                                  : make<Point>(state.heroX(), state.heroY());
    state.mapData->getMovePath(start, make<Point>(tile->lev_x, tile->lev_y));
    state.findingPath = true;
}

void MapWalking::setFoundMovePath(const std::vector<PointRef>& path, const PointRef& target) {
    // A new path cancels the object waiting at the end of the old one; otherwise it would go off
    // when the current step ends, although the hero is walking on.
    objToActivateOnStop = nullptr;
    state.findingPath = false;
    if (!path.empty()) {
        state.movePath = path;
        if (state.inBattle) {
            // The path found starts beyond the entry tile, but the hero's cell is the monster's,
            // so the entry tile goes in front as the first step back. The walk is not set moving
            // here: the battle is told to run away instead, unless it is doing so already.
            state.movePath.insert(state.movePath.begin(), state.battleEntryTilePoint);
            if (state.battle && !state.battle->runningAway) state.battle->startRunAway();
        } else {
            state.moving = true;
        }
        if (state.showFlash && target && state.tileFlash && state.objectsSprite) {
            state.objectsSprite->addChildAt(state.tileFlash, 0);
            state.tileFlash->set_x(target->x * T);
            state.tileFlash->set_y(target->y * T);
            state.tileFlash->setNewAnim(state.inBattle ? MapState::TILE_FLASH_ANIM_SHORT : MapState::TILE_FLASH_ANIM);
        }
    } else if (state.showFlash && target && state.tileFlash && state.objectsSprite) {
        const Tile* t = state.mapData->tileAt(static_cast<int>(target->x), static_cast<int>(target->y));
        // A refused click on a hidden tile shows no red flash until the secret is revealed, so the
        // refusal does not give the tile away.
        if (t && t->hidden && !state.secretRevealed) return;
        state.objectsSprite->addChildAt(state.tileFlash, 0);
        state.tileFlash->set_x(target->x * T);
        state.tileFlash->set_y(target->y * T);
        state.tileFlash->setNewAnim(MapState::TILE_FLASH_ANIM_RED);
        state.mapEffects.push_back(state.tileFlash);
    }
}

bool MapWalking::movementKeyHeld() {
    for (int code : {37, 65, 90, 81, 39, 68, 40, 83, 38, 87})
        if (held(code)) return true;
    return false;
}

// A difference in column decides before one in row. The left-facing pose is the right-facing one
// flipped, while up and down have poses of their own.
void MapWalking::faceTile(const Tile& tile) {
    if (tile.lev_x != state.heroX()) {
        state.hero->setRunAnim(Hero::IDLE_RIGHT);
        if (state.hero->runSprite) state.hero->runSprite->set_flipped(tile.lev_x < state.heroX());
    } else {
        state.hero->setRunAnim(tile.lev_y < state.heroY() ? Hero::IDLE_UP : Hero::IDLE_DOWN);
    }
}

void MapWalking::updateMovement() {
    if (state.tileFlash) state.tileFlash->updateAnim();
    if (!state.midMove) {
        // A walk that ends without a step ends a forced one too, or the arrows would stay off.
        if (state.movePath.empty()) {
            state.moving = state.forcedMove = false;
            return;
        }
        PointRef next = state.movePath.front();
        // The cell is taken off before the objects on it are looked at, so an empty movePath below
        // means that this is the last step of the walk.
        state.movePath.erase(state.movePath.begin());
        Tile* tile = state.mapData->tileAt(static_cast<int>(next->x), static_cast<int>(next->y));
        if (!tile) {
            state.moving = state.forcedMove = false;
            return;
        }
        auto from = make<Point>(state.heroX(), state.heroY());
        if (Ref<TileObject> o = tile->tObj) {
            if (!o->activated) {
                if (o->activateOnStop) {
                    // Such an object goes off only where the walk ends: when the hero merely
                    // passes over it, movePath still holds cells and nothing is remembered.
                    if (state.movePath.empty()) objToActivateOnStop = o;
                } else if (auto entrance = o.cast<TeleportTile>(); entrance && entrance->newRun) {
                    // The way down asks for the start floor once the hero stands on it: the choice
                    // pauses the map, and a step cut there would leave him drawn between cells.
                    entranceOnStop = entrance;
                    state.movePath.clear();
                } else {
                    o->activate();
                }
            }
            // Walkability is tested after activation, because activating the object may change it.
            // When the way stays blocked the hero turns to the object and the walk ends with his
            // cell unchanged; a stat gem never blocks.
            if (o->objType != TileObject::TYPE_STAT_GEM && !tile->isWalkable()) {
                faceTile(*tile);
                state.moving = state.forcedMove = false;
                removeFromParent(state.tileFlash);
                return;
            }
        }
        const bool wasIdle = state.hero->idle;
        Ref<Anim> run;
        bool flip = false;
        // The cell moves by exactly one toward the tile, by column if the columns differ and by
        // row otherwise. Paths must therefore list neighbouring cells.
        if (tile->lev_x != state.hero->lev_x) {
            state.moveDir = tile->lev_x < state.hero->lev_x ? MapState::MOVE_LEFT : MapState::MOVE_RIGHT;
            state.hero->lev_x += state.moveDir == MapState::MOVE_LEFT ? -1 : 1;
            run = Hero::RUN_RIGHT;
            flip = state.moveDir == MapState::MOVE_LEFT;
        } else {
            state.moveDir = tile->lev_y < state.hero->lev_y ? MapState::MOVE_UP : MapState::MOVE_DOWN;
            state.hero->lev_y += state.moveDir == MapState::MOVE_UP ? -1 : 1;
            run = state.moveDir == MapState::MOVE_UP ? Hero::RUN_UP : Hero::RUN_DOWN;
        }
        if (state.hero->runSprite) {
            if (state.hero->runSprite->anim != run) {
                state.hero->setRunAnim(run);
                // Starting from idle, the run begins at frame 5 when rightFootFirst is false. The
                // flag flips after each finished step, so single steps alternate feet.
                if (wasIdle && !rightFootFirst) state.hero->runSprite->frame = 5;
            }
            state.hero->runSprite->set_flipped(flip);
        }
        state.builder().revealFog();
        if (auto mm = miniMap()) mm->setHeroPos(state.heroX(), state.heroY());
        // The battle starts before any frame of the step is drawn: the hero's cell is the
        // monster's, but his picture stays on the cell he left. That cell is kept in
        // battleEntryTilePoint as the start of a later flight.
        if (auto monster = tile->tObj.cast<Monster>()) {
            state.hero->setToIdle();
            state.moving = state.midMove = false;
            state.battle = state.travel().makeBattle(monster);
            state.inBattle = true;
            state.battleEntryTilePoint = from;
            removeFromParent(state.tileFlash);
            state.startBattle();
            return;
        }
        if (tile->tObj && tile->tObj->objType == TileObject::TYPE_STAIRS) {
            if (GameData::stairsConfirm) {
                if (ui()) ui()->openYesNoWin(YesNoWindow::STAIRS_CONFIRMATION);
                state.stairsWinOpen = true;
                state.disableMovement.hold(Lock::Holder::Stairs);
            } else {
                state.confirmStairs();
            }
        }
        walkFrame = 0;
        state.midMove = true;
    }
    // The distance covered so far, cut to whole units. Were WALK_TIME 10 and T 24, walkFrame 0
    // would give 2 and walkFrame 9 the full 24. Since lev_x and lev_y already name the new cell,
    // the cases below measure from the cell behind it.
    const int d = static_cast<int>(static_cast<double>(walkFrame + 1) / MapState::WALK_TIME * T);
    switch (state.moveDir) {
        case MapState::MOVE_UP: state.hero->set_y((state.hero->lev_y + 1) * T - d); break;
        case MapState::MOVE_DOWN: state.hero->set_y((state.hero->lev_y - 1) * T + d); break;
        case MapState::MOVE_LEFT: state.hero->set_x((state.hero->lev_x + 1) * T - d); break;
        default: state.hero->set_x((state.hero->lev_x - 1) * T + d); break;
    }
    // On a vertical step the hero changes object row partway through, which changes what he is
    // drawn in front of. A sideways step stays in its row.
    if ((state.moveDir == MapState::MOVE_UP || state.moveDir == MapState::MOVE_DOWN) &&
        walkFrame == MapState::WALK_Y_SORT_FRAME)
        state.addToObjectRow(state.hero->lev_y, state.hero);
    if (walkFrame >= MapState::WALK_TIME - 1) {
        correctHeroPostion();
        state.midMove = false;
        rightFootFirst = !rightFootFirst;
        // The member is emptied before the call, so the entrance cannot go off a second time from
        // the same step.
        if (Ref<TileObject> entrance = std::exchange(entranceOnStop, nullptr)) {
            state.movePath.clear();
            entrance->activate();
        }
        // While a path is still being searched for, the hero stays moving and keeps his run
        // picture. A held key gets the chance to ask for the next path here, and he turns idle
        // only if no search began, which avoids an idle frame between steps.
        if (state.movePath.empty() && !state.findingPath) {
            state.ignoreTeleportTiles = false;
            state.moving = false;
            if (!movementKeyHeld()) {
                state.hero->setToIdle();
            } else {
                state.pointer().checkArrowKeysMovement();
                if (!state.findingPath) state.hero->setToIdle();
            }
        }
        removeFromParent(state.tileFlash);
        if (auto o = objToActivateOnStop) {
            objToActivateOnStop = nullptr;
            o->activate();
        }
    }
    ++walkFrame;
    state.forcedMove = false;
}

void MapWalking::correctHeroPostion() {
    state.hero->set_x(state.hero->lev_x * T);
    state.hero->set_y(state.hero->lev_y * T);
}

void MapWalking::updateCamera() {
    if (!state.mapCanvas || !state.hero || !Game::gameCenter) return;
    // Puts the middle of the hero's cell at the centre of the screen, with the canvas scale
    // applied to his position.
    double x = state.mapCanvas->get_scaleX() * (-state.hero->get_x() - T * 0.5) + Game::gameCenter->x;
    double y = state.mapCanvas->get_scaleY() * (-state.hero->get_y() - T * 0.5) + Game::gameCenter->y;
    if (!GameData::inCave && state.mapData) {
        const double w = state.mapData->width * T * state.mapCanvas->get_scaleX(),
                     h = state.mapData->height * T * state.mapCanvas->get_scaleY();
        // Outside the cave the view stops at the map's edges. On a screen 960 wide, a map 1600
        // wide keeps x between -640 and 0, while one 800 wide is centred at 80. Testing the size
        // first also keeps the clamp's lower bound from exceeding its upper one.
        x = w < Game::gameWidth ? (Game::gameWidth - w) * 0.5 : std::clamp(x, Game::gameWidth - w, 0.0);
        y = h < Game::gameHeight ? (Game::gameHeight - h) * 0.5 : std::clamp(y, Game::gameHeight - h, 0.0);
    }
    state.mapCanvas->set_x(std::trunc(x));
    state.mapCanvas->set_y(std::trunc(y));
    if (state.holeBGGradient) {
        state.holeBGGradient->set_x((Game::gameWidth - 960) * 0.25 - state.mapCanvas->get_x() * 0.5);
        state.holeBGGradient->set_y((Game::gameHeight - 540) * 0.25 - state.mapCanvas->get_y() * 0.5);
    }
}

void MapWalking::updateScreenShake() {
    // The camera is placed afresh first, so the random offset of up to 2 either way does not add
    // up from frame to frame. The canvas must exist here.
    updateCamera();
    state.mapCanvas->set_x(state.mapCanvas->get_x() - 2 + MapState::random() * 4);
    state.mapCanvas->set_y(state.mapCanvas->get_y() - 2 + MapState::random() * 4);
    --state.shakeTime;
}

bool MapWalking::pathToStairs(int x, int y) {
    return state.mapData && state.hero &&
           state.mapData->pathBetween(make<Point>(state.heroX(), state.heroY()), make<Point>(x, y), true);
}

Tile* MapWalking::knownStairs() {
    if (!state.mapData || !state.hero) return nullptr;
    for (const auto& t : state.mapData->stairsTiles)
        if (t && state.mapData->fogTilesOpacity[t->lev_x][t->lev_y] != 1 && pathToStairs(t->lev_x, t->lev_y))
            return t.get();
    return nullptr;
}

// The hero's picture is not moved: stopped in the middle of a step, he stays drawn between cells
// until correctHeroPostion puts him on his cell. Movement locks are left as they are.
void MapWalking::stopWalk() {
    state.movePath.clear();
    state.moving = state.midMove = state.forcedMove = state.findingPath = state.mouseIsDown = false;
    state.ignoreTeleportTiles = false;
    objToActivateOnStop = nullptr;
    entranceOnStop = nullptr;
    removeFromParent(state.tileFlash);
}

bool MapWalking::mapHeldByWindow() {
    if (G::pauseGame || state.disableMovement || state.building || state.mapTransition || state.choosingTile ||
        state.stairsWinOpen || MapState::modalWindowOpen())
        return true;
    // Windows that leave the map running still cover it.
    const UI* root = ui();
    return root && (root->menuOpen || root->moreStatsOpen || root->activeEffectsOpen || root->compareOpen);
}

}  // namespace game

/*
 * Lets the player pick a map tile for a special item and carries out the result.
 * startChooseTileMode shows the overlays built by createChooseTileOverlays and holds the hero
 * still. The picked tile goes to useSpecialItemOnTile: a pickaxe breaks the wall at once through
 * destroyWall, while telekinesis marks the tile on one click and acts on the next.
 * endChooseTileMode undoes the hold and the overlays and slides the map back to the hero.
 */
#include "TileChoice.h"

#include "MapState.h"
#include <algorithm>
#include <cmath>
#include "game/data/Effects.h"
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/ui/MiniMap.h"
#include "game/core/Audio.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "game/kit/TweenProps.h"
#include "tween/Tweener.h"

namespace game {

using framework::BitmapData;
using runtime::make;
using runtime::Ref;

void TileChoice::createChooseTileOverlays() {
    // One pixel stands for one tile and the scale T enlarges it, so the checkerboard needs a
    // bitmap of only MAP_SIZE by MAP_SIZE pixels.
    auto grid = make<BitmapData>(C::MAP_SIZE, C::MAP_SIZE, true, 0);
    for (int x = 0; x < C::MAP_SIZE; ++x)
        for (int y = 0; y < C::MAP_SIZE; ++y)
            grid->setPixel32(x, y, static_cast<int>(x % 2 == y % 2 ? 0x11FFFFFFu : 0x11000000u));
    overGrid = make<BitmapSprite>(grid);
    overGrid->set_scaleX(T);
    overGrid->set_scaleY(T);
    // An odd side leaves the hero's tile in the middle. A range of 3, for example, gives 7 by 7
    // pixels, of which those within 3 steps, counted across plus down, are filled: a diamond.
    const int side = 2 * MapState::TELEKINESIS_RANGE + 1;
    auto range = make<BitmapData>(side, side, true, 0);
    for (int x = 0; x < side; ++x)
        for (int y = 0; y < side; ++y)
            if (std::abs(x - MapState::TELEKINESIS_RANGE) + std::abs(y - MapState::TELEKINESIS_RANGE) <=
                MapState::TELEKINESIS_RANGE)
                range->setPixel32(x, y, static_cast<int>(0xFF86FCFDu));
    overGrid6x6Range = make<BitmapSprite>(range);
    overGrid6x6Range->set_scaleX(T);
    overGrid6x6Range->set_scaleY(T);
    overGrid6x6Range->set_mouseEnabled(false);
    overGrid6x6Range->set_mouseChildren(false);
    overGrid6x6Range->set_alpha(0.2);
    overGridSelection = make<framework::Bitmap>(make<BitmapData>(2, 2, true, static_cast<int>(0xFF86FCFDu)));
    overGridSelection->set_width(T);
    overGridSelection->set_height(T);
    overGridSelection->set_alpha(0.5);
    // Centred on the chosen tile; clicks pass through them to the grid below.
    chosenTileLabel = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2, true);
    chooseTileConfirmLabel =
        make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Click again to confirm!", false, -1, 2, true);
    for (const auto& label : {chosenTileLabel, chooseTileConfirmLabel}) {
        label->set_mouseEnabled(false);
        label->set_mouseChildren(false);
    }
}

namespace {

bool isSpecial(const Ref<Item>& item, int type) { return item && item->data && item->data->specialType == type; }

}  // namespace

void TileChoice::startChooseTileMode(const runtime::Ref<Item>& item) {
    state.chooseTileItem = item;
    // Not under a speech: the click that goes on with it would also choose the tile.
    if (state.moving || state.currentSpeech) return;
    state.chooseMapMovement = 0;
    state.choosingTile = true;
    state.disableMovement.hold(Lock::Holder::ChooseTile);
    if (state.overSprite && overGrid) state.overSprite->addChild(overGrid);
    // Taken down before the item is looked at, so a range left by telekinesis does not stay when
    // another item is chosen.
    removeFromParent(overGrid6x6Range);
    // Every use starts with a fresh choice: one click selects, a second on it confirms.
    selectedGridTile = nullptr;
    clearTileSelection();
    if (isSpecial(item, ItemData::SPECIAL_TELEKINESIS) && state.overSprite && overGrid6x6Range) {
        // The overlay's corner lies one full range up and left of the hero: at column 10 with
        // range 3 it covers columns 7 to 13.
        overGrid6x6Range->set_x((state.heroX() - MapState::TELEKINESIS_RANGE) * T);
        overGrid6x6Range->set_y((state.heroY() - MapState::TELEKINESIS_RANGE) * T);
        state.overSprite->addChild(overGrid6x6Range);
    }
    if (ui()) ui()->showChooseTileStuff();
}

void TileChoice::endChooseTileMode() {
    // Once: a second end (its Cancel clicked as it fades out) would fade the notice out again.
    if (!state.choosingTile) return;
    state.disableMovement.release(Lock::Holder::ChooseTile);
    state.choosingTile = false;
    removeFromParent(overGrid);
    removeFromParent(overGrid6x6Range);
    clearTileSelection();
    if (ui()) ui()->closeChooseTileStuff();
    if (!state.mapCanvas || !state.hero || !Game::gameCenter) return;
    // Puts the middle of the hero's tile on the game's centre. If T is 32, the scale 2, the hero
    // at 320 and the centre at 400, x is 2 * (-320 - 16) + 400 = -272, and the tile's middle lands
    // on 336 * 2 - 272 = 400.
    const double x = state.mapCanvas->get_scaleX() * (-state.hero->get_x() - T * 0.5) + Game::gameCenter->x;
    const double y = state.mapCanvas->get_scaleY() * (-state.hero->get_y() - T * 0.5) + Game::gameCenter->y;
    if (auto actuator = ::tween::Tweener::tween(state.mapCanvas, 0.5, TweenProps::of({{"x", x}, {"y", y}})))
        actuator->onComplete(runtime::Function::method<&MapState::endMapCanvasTween>(&state));
    state.tweeningMapCanvas = true;
}

void TileChoice::clearTileSelection() {
    removeFromParent(overGridSelection);
    removeFromParent(chosenTileLabel);
    removeFromParent(chooseTileConfirmLabel);
}

void TileChoice::endMapCanvasTween() { state.tweeningMapCanvas = false; }

void TileChoice::useSpecialItemOnTile(Tile* tile) {
    if (!tile || !state.chooseTileItem || !state.chooseTileItem->data) return;
    const int type = state.chooseTileItem->data->specialType;
    if (type == ItemData::SPECIAL_PICKAXE) {
        // Only an inner wall breaks; a floor, an object or the floor's outer ring spends nothing.
        if (!tile->wall || tile->edgeTile || tile->tObj) return;
        Audio::playSound("pickaxe");
        destroyWall(tile);
        state.pickaxeUsedThisFloor = true;
    } else if (type == ItemData::SPECIAL_TELEKINESIS) {
        // The same count of steps as in the drawn diamond, so a click outside it is ignored: with
        // range 3, two across and one down is reachable, two across and two down is not.
        if (std::abs(state.heroY() - tile->lev_y) + std::abs(state.heroX() - tile->lev_x) > MapState::TELEKINESIS_RANGE)
            return;
        if (tile != selectedGridTile.get()) {
            selectGridTile(tile);
            return;
        }
        // Reached on the second click on the same tile. A tile with nothing usable returns before
        // the magic is spent and leaves the mode open for another choice.
        Ref<TileObject> o = tile->tObj;
        if (!o || o->activated) return;
        if (o->objType != TileObject::TYPE_CHEST && o->objType != TileObject::TYPE_GOLD &&
            o->objType != TileObject::TYPE_STAT_GEM)
            return;
        o->activate();
        GameData::loseMP(state.chooseTileItem->data->mpUse);
        endChooseTileMode();
    }
}

void TileChoice::selectGridTile(Tile* tile) {
    selectedGridTile = Ref<Tile>(tile);
    if (overGridSelection) {
        overGridSelection->set_x(tile->lev_x * T);
        overGridSelection->set_y(tile->lev_y * T);
        // Slot 0 puts the marker behind the objects in its row; a tile without a matching row gets
        // no marker.
        if (tile->lev_y >= 0 && tile->lev_y < static_cast<int>(state.objectRows.size()))
            state.objectRows[tile->lev_y]->addChildAt(overGridSelection, 0);
    }
    Ref<TileObject> o = tile->tObj;
    if (!o || o->activated || o->chooseLabel.empty() || !chosenTileLabel || !chooseTileConfirmLabel ||
        !state.overSprite) {
        removeFromParent(chosenTileLabel);
        removeFromParent(chooseTileConfirmLabel);
        return;
    }
    chosenTileLabel->set_text(runtime::String(o->chooseLabel));
    const double centre = tile->lev_x * T + T * 0.5;
    const double top = tile->lev_y * T;
    // A running fade is stopped first, or it would fight the new one over the same label. The name
    // rises 10 from the tile's upper edge, and the prompt sinks 5 from its lower edge.
    auto show = [&](const Ref<TextSprite>& label, double y, double shift) {
        ::tween::Tweener::stop(label);
        label->set_x(centre);
        label->set_y(y);
        label->set_alpha(0);
        state.overSprite->addChild(label);
        ::tween::Tweener::tween(label, 0.3, TweenProps::of({{"alpha", 1}, {"y", y + shift}}));
    };
    show(chosenTileLabel, top, -10);
    show(chooseTileConfirmLabel, top + T, 5);
}

void TileChoice::destroyWall(Tile* tile, bool quiet) {
    if (!tile || !state.mapData) return;
    // Cleared before the loop, so that the walls around are redrawn with this tile already open.
    tile->wall = false;
    const int x = tile->lev_x, y = tile->lev_y;
    for (int tx = x - 1; tx <= x + 1; ++tx)
        for (int ty = y - 1; ty <= y + 1; ++ty) {
            Tile* t = state.mapData->tileAt(tx, ty);
            if (!t) continue;
            // Walls take their new piece over fresh floor; the floor around keeps its details.
            if (state.baseBMD && (t->wall || t == tile))
                state.drawWall(state.baseBMD, tx, ty, tx * T, ty * T, false, true);
            if (!state.secretEntrance || state.secretEntrance->activated) continue;
            // Breaking a wall beside a hidden tile, diagonals included, opens the secret entrance.
            if (t->hidden) {
                state.secretEntrance->activate();
            } else if (t->fakeWall) {
                // The fake wall is drawn again for its new neighbourhood.
                auto old = std::find_if(state.fakeWalls.begin(), state.fakeWalls.end(),
                                        [&](const Ref<SecretTile>& w) { return w->lev_x == tx && w->lev_y == ty; });
                // The old piece leaves both the display and the list before its replacement joins
                // them, so the tile does not end up with two.
                if (old != state.fakeWalls.end()) {
                    removeFromParent(*old);
                    state.fakeWalls.erase(old);
                }
                auto wall = make<SecretTile>(tx, ty);
                state.fakeWallHolder->addChild(wall);
                state.fakeWalls.push_back(wall);
            }
        }
    // A quiet call changes the map and stops here: no puffs, no item spent, no minimap update.
    if (quiet) return;
    createWallExplosion(x, y);
    // With some of the item left the mode stays open for the next wall; spending the last one ends
    // it.
    if (state.chooseTileItem) {
        GameData::removeItem(state.chooseTileItem, 1);
        if (state.chooseTileItem->amount < 1) endChooseTileMode();
    }
    if (auto mini = miniMap()) mini->updateTile(x, y);
}

void TileChoice::createWallExplosion(int x, int y, int count) {
    if (Game::mobile) count /= 2;
    // An empty list would also make size() - 1 below wrap round to a huge index.
    if (!state.overSprite || Effects::POOFY_EXPLOSION_ANIMS.empty()) return;
    // Squaring crowds the puffs around the tile's middle: r = 0.2 gives 1 pixel, 0.5 gives 6.25
    // and a value close to 1 nearly 25. A second draw picks the sign, and x and y get separate
    // offsets.
    auto spread = [] {
        const double r = MapState::random();
        const double amount = (5 * r) * (5 * r);
        return MapState::random() >= 0.5 ? amount : -amount;
    };
    for (int i = 0; i < count; ++i) {
        auto puff = make<BitmapSprite>(BMDCache::POOFY_EXPLOSION);
        const auto& anims = Effects::POOFY_EXPLOSION_ANIMS;
        // Draws one of the first three animations; with just two in the list, a 2 becomes 1.
        const auto k = std::min(static_cast<size_t>(std::floor(3 * MapState::random())), anims.size() - 1);
        const Ref<Anim>& anim = anims[k];
        puff->setNewAnim(anim);
        puff->set_x(std::trunc(x * T + T * 0.5 - anim->width * 0.5 + spread()));
        puff->set_y(std::trunc(y * T + T * 0.5 - anim->height * 0.5 + spread()));
        puff->set_mouseEnabled(false);
        puff->set_mouseChildren(false);
        state.overSprite->addChild(puff);
        state.mapEffects.push_back(puff);
    }
}

}  // namespace game

/*
 * Runs the final boss scene on the map: the hole opens, the demon rises, the battle starts, and
 * after the kill the demon sinks and leaves treasure. Each stage raises a flag in the shared
 * MapState (demonHoleExpanding, demonRising, demonDieing) and its update method lowers it at the
 * end. The update methods don't test these flags themselves, so the caller must run each one only
 * while its flag is set. createDemonParts has to come first to give the scene its hidden sprites,
 * though most steps tolerate missing ones.
 */
#include "DemonScene.h"

#include "MapState.h"
#include <cmath>
#include <initializer_list>
#include "framework/geom/Rectangle.h"
#include "game/data/Effects.h"
#include "game/floor/Monster.h"
#include "game/floor/Chest.h"
#include "game/data/Achievements.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/kit/MessageWindow.h"
#include "game/floor/NPC.h"
#include "game/core/Audio.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/root/UI.h"
#include "TileChoice.h"

namespace game {

using framework::Point;
using framework::Rectangle;
using runtime::make;
using runtime::Ref;

namespace {

constexpr int DEMON_HEAD_HEIGHT = 180;
constexpr int DEMON_HAND_HEIGHT = 80;
constexpr int DEMON_OPEN_HAND_HEIGHT = 89;
constexpr int RAGNAROK_ID = 1165;

// Shows only the top height pixels of the sprite's picture.
void clipHeight(const Ref<BitmapSprite>& part, double height) {
    // A sprite without a picture gets a clip of width 0.
    const double w = part->bmd ? part->bmd->get_width() : 0;
    part->set_scrollRect(make<Rectangle>(0, 0, w, height));
}

// A missing part or one without a scroll rectangle counts as height 0, which showRisenDemonParts
// treats as hidden.
double clippedHeight(const Ref<BitmapSprite>& part) {
    auto rect = part ? part->get_scrollRect() : nullptr;
    return rect ? rect->height : 0;
}

// The closed hands risen by the fraction q of their height out of the hole.
void raiseHands(std::initializer_list<Ref<BitmapSprite>> hands, double q) {
    for (const auto& hand : hands) {
        if (!hand) continue;
        // Offset and visible height change together, so the lower edge stays at the hole: q = 0.25
        // puts the hand 60 pixels down and shows 20. Both numbers are truncated, so the edge can
        // sit one pixel high in between.
        hand->set_y(16 * MapPart::T + std::trunc((1 - q) * DEMON_HAND_HEIGHT));
        clipHeight(hand, std::trunc(q * DEMON_HAND_HEIGHT));
    }
}

Ref<BitmapSprite> demonPart(const char* picture, double x, double y, int height, bool flipped = false) {
    auto part = make<BitmapSprite>(PixelSmoother::smoothAsset(picture));
    if (flipped) part->set_flipped(true);
    part->set_x(x);
    part->set_y(y);
    clipHeight(part, height);
    // Parts start hidden and deaf to the mouse; the rising or the battle shows them later.
    part->set_visible(false);
    part->set_mouseEnabled(false);
    part->set_mouseChildren(false);
    return part;
}

}  // namespace

void DemonScene::addHoleBGGradient() {
    if (!state.mapCanvas) return;
    state.holeBGGradient = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/tilesets/holeBGGradient.png"));
    // Dividing by the canvas scale cancels it, so the gradient covers 960 x 540 after scaling; at
    // scale 2 it is set to 480 x 270.
    state.holeBGGradient->set_width(960 / state.mapCanvas->get_scaleX());
    state.holeBGGradient->set_height(540 / state.mapCanvas->get_scaleY());
    state.holeBGGradient->set_mouseEnabled(false);
    state.mapCanvas->addChild(state.holeBGGradient);
}

void DemonScene::createDemonParts() {
    demonHead = demonPart("assets/x2/monsters/DemonHead.png", 13 * T - 5, 13 * T, DEMON_HEAD_HEIGHT);
    state.addToObjectRow(0, demonHead);
    state.demonRightHandClosed =
        demonPart("assets/x2/monsters/demonHandClosed.png", 19 * T - 5, 16 * T, DEMON_HAND_HEIGHT);
    // The open hand is 9 pixels taller than the closed one, so starting 9 pixels higher brings
    // both to the same lower edge and swapping them causes no jump.
    state.demonRightHandOpen = demonPart("assets/x2/monsters/demonHandOpen.png", state.demonRightHandClosed->get_x(),
                                   state.demonRightHandClosed->get_y() - 9, DEMON_OPEN_HAND_HEIGHT);
    state.demonLeftHandClosed =
        demonPart("assets/x2/monsters/demonHandClosed.png", 14 * T + 5, 16 * T, DEMON_HAND_HEIGHT, true);
    state.demonLeftHandOpen = demonPart("assets/x2/monsters/demonHandOpen.png", state.demonLeftHandClosed->get_x(),
                                  state.demonLeftHandClosed->get_y() - 9, DEMON_OPEN_HAND_HEIGHT, true);
    for (const auto& hand :
         {state.demonRightHandClosed, state.demonRightHandOpen, state.demonLeftHandClosed, state.demonLeftHandOpen})
        state.addToObjectRow(1, hand);
    // The picture is fetched here just for its height; the clip leaves off its last 12 rows, and a
    // missing picture gives a clip of 0.
    auto gradient = PixelSmoother::smoothAsset("assets/x2/monsters/demonGradient.png");
    demonGradient = demonPart("assets/x2/monsters/demonGradient.png", 2 * (5 * T + 10), 17 * T,
                              gradient ? gradient->get_height() - 12 : 0);
    demonGradient->set_width(12 * T);
    state.addToObjectRow(2, demonGradient);
}

// Takes the menu and movement locks under the Scene holder; they stay held through the speech, the
// hole and the rising, until updateDemonRising starts the battle. Clearing the path drops the
// steps the hero still had to walk.
void DemonScene::activateDemonTrigger(TileObject&) {
    G::disableMenu.hold(Lock::Holder::Scene);
    state.disableMovement.hold(Lock::Holder::Scene);
    state.movePath.clear();
    Audio::playSound("demonYell");
    if (auto demon = state.mapData ? state.mapData->demonNPC.cast<NPC>() : nullptr) demon->showSpeech();
}

// Everything is placed relative to the hero's tile, and the later stages read that position again,
// so the hero has to stay put; the locks see to that.
void DemonScene::demonExpandWalls() {
    Audio::playMusic("musicFinalBossLoop", "musicFinalBossIntro");
    const int hx = state.heroX(), hy = state.heroY();
    demonCliff = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/tilesets/bossRoomCliff.png"));
    demonCliff->set_x((hx - 1) * T);
    demonCliff->set_y((hy - 1) * T);
    demonCliff->set_mouseEnabled(false);
    state.addToObjectRow(hy - 1, demonCliff);
    if (state.mapData) {
        // Opens the tiles left and right of the hero, in his row and the one below. All four are
        // marked before the first is redrawn; without a base bitmap they are still marked.
        for (int x : {hx - 1, hx + 1})
            for (int y : {hy, hy + 1})
                if (Tile* t = state.mapData->tileAt(x, y)) t->hole = true;
        if (state.baseBMD) {
            for (int x : {hx - 1, hx + 1})
                for (int y : {hy, hy + 1}) state.drawWall(state.baseBMD, x, y, x * T, y * T);
            for (int x = hx - 1; x <= hx + 1; ++x) state.drawWall(state.baseBMD, x, hy - 1, x * T, (hy - 1) * T);
        }
    }
    state.demonHoleExpanding = true;
    demonHoleFrame = 0;
}

// Widens the hole in waves, one column further out on both sides each time. Were DEMON_HOLE_FRAMES
// 40, step would be 10 and frames 0, 10, 20, 30 and 40 would give k = 1 to 5, opening the columns
// 2 to 6 tiles from the hero.
void DemonScene::updateDemonHoleExpansion() {
    const int step = MapState::DEMON_HOLE_FRAMES / 4;
    // The test for step comes first because a frame count under 4 makes it 0, and the remainder
    // would divide by zero.
    if (step > 0 && demonHoleFrame % step == 0 && state.mapData) {
        const int k = demonHoleFrame / step + 1;
        const int hx = state.heroX(), hy = state.heroY();
        for (int row = hy - 3; row <= hy + 1; ++row)
            for (int x : {hx - k - 1, hx + k + 1})
                if (Tile* t = state.mapData->tileAt(x, row)) {
                    t->wall = false;
                    t->hole = true;
                }
        const int puffs = Game::mobile ? 4 : 10;
        // Redraws one row more above and below, and one column more on each side, than was opened,
        // so the tiles bordering the new hole are repainted too.
        for (int row = hy - 4; row <= hy + 2; ++row) {
            for (int x : {hx - k, hx - k - 1, hx - k - 2, hx + k, hx + k + 1, hx + k + 2})
                if (state.baseBMD && state.mapData->tileAt(x, row))
                    state.drawWall(state.baseBMD, x, row, x * T, row * T);
            state.tileChoice().createWallExplosion(hx - k - 1, row, puffs);
            state.tileChoice().createWallExplosion(hx + k + 1, row, puffs);
        }
        Audio::playSound("pickaxe");
        state.shakeTime = 15;
    }
    ++demonHoleFrame;
    // The count starts at 0 and the test is strict, so frame DEMON_HOLE_FRAMES itself still runs,
    // and with it a wave that falls on it.
    if (demonHoleFrame > MapState::DEMON_HOLE_FRAMES) {
        demonRiseFrame = 0;
        state.demonHoleExpanding = false;
        state.demonRising = true;
        if (demonGradient) demonGradient->set_visible(true);
        for (const auto& part : {demonHead, state.demonRightHandClosed, state.demonLeftHandClosed}) {
            if (!part) continue;
            // Sinks each part by its full height, read before the clip is cut to one row. From
            // here the rising moves them back up.
            part->set_y(part->get_y() + clippedHeight(part));
            clipHeight(part, 1);
        }
    }
}

// Raises the head over the whole stage: halfway, it is 90 pixels below its final place with 90
// rows showing.
void DemonScene::updateDemonRising() {
    ++demonRiseFrame;
    const double p = static_cast<double>(demonRiseFrame) / MapState::DEMON_RISING_FRAMES;
    if (demonHead) {
        demonHead->set_y(13 * T + std::trunc((1 - p) * DEMON_HEAD_HEIGHT));
        clipHeight(demonHead, std::trunc(p * DEMON_HEAD_HEIGHT));
    }
    // The hands start after a fifth of the time and are rescaled to arrive together with the head:
    // p = 0.6 has them half out. Until then they keep their one-row clip.
    if (p > 0.2) raiseHands({state.demonRightHandClosed, state.demonLeftHandClosed}, (p - 0.2) / 0.8);
    if (demonRiseFrame >= MapState::DEMON_RISING_FRAMES) {
        state.demonRising = false;
        Tile* above = state.mapData ? state.mapData->tileAt(state.heroX(), state.heroY() - 1) : nullptr;
        auto demon = make<Monster>(above, MonsterData::DEMON_ID);
        // The battle, inBattle and the entry tile are all set, and the locks released, before
        // startBattle runs. The demon's monster belongs to the tile above the hero.
        state.battle = make<Battle>(Ref<MapState>(&state), demon, MapState::MOVE_UP);
        state.inBattle = true;
        G::disableMenu.release(Lock::Holder::Scene);
        state.disableMovement.release(Lock::Holder::Scene);
        state.battleEntryTilePoint = make<Point>(state.heroX(), state.heroY());
        state.startBattle();
    }
    showRisenDemonParts();
}

void DemonScene::showRisenDemonParts() {
    if (demonHead) demonHead->set_visible(clippedHeight(demonHead) != 0);
    // The right hand speaks for both, since raiseHands clips them alike.
    const bool hands = clippedHeight(state.demonRightHandClosed) != 0;
    for (const auto& hand : {state.demonRightHandClosed, state.demonLeftHandClosed})
        if (hand) hand->set_visible(hands);
}

// Begins the sinking and takes the Scene locks again; updateDemonDeath gives them back on its last
// frame.
void DemonScene::demonDie() {
    state.demonDieing = true;
    demonDeathFrame = 0;
    G::disableMenu.hold(Lock::Holder::Scene);
    state.disableMovement.hold(Lock::Holder::Scene);
    demonHeadBlack = make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/monsters/DemonHeadBlack.png"));
    demonHeadBlack->set_alpha(0);
    // As a child of the head, the black picture moves and is clipped with it, and fades in over
    // it.
    if (demonHead) demonHead->addChild(demonHeadBlack);
    // Only the closed hands are animated on the way down, so the open ones are switched off
    // whatever the battle left showing.
    for (const auto& hand : {state.demonRightHandClosed, state.demonLeftHandClosed})
        if (hand) hand->set_visible(true);
    for (const auto& hand : {state.demonRightHandOpen, state.demonLeftHandOpen})
        if (hand) hand->set_visible(false);
    Audio::playSound("demonDie");
    Audio::fadeOutMusic(MapState::DEMON_DEATH_FRAMES / 2);
    state.shakeTime = MapState::DEMON_DEATH_FRAMES;
}

// Plays the rising backwards: a falls to 0 while b grows to 1. At half time the head is 90 pixels
// down with 90 rows left, half blackened, and the gradient and hands are at half alpha.
void DemonScene::updateDemonDeath() {
    ++demonDeathFrame;
    const double a = 1 - static_cast<double>(demonDeathFrame) / MapState::DEMON_DEATH_FRAMES, b = 1 - a;
    if (demonHead) {
        demonHead->set_y(13 * T + std::trunc(b * DEMON_HEAD_HEIGHT));
        clipHeight(demonHead, std::trunc(a * DEMON_HEAD_HEIGHT));
    }
    if (demonHeadBlack) demonHeadBlack->set_alpha(b);
    for (const auto& part : {demonGradient, state.demonLeftHandClosed, state.demonRightHandClosed})
        if (part) part->set_alpha(a);
    if (a > 0.2) {
        // The hands are gone when a reaches 0.2, so they sink during the first 80 percent of the
        // time; a = 0.6 gives q = 0.5.
        const double q = (a - 0.2) / 0.8;
        raiseHands({state.demonRightHandClosed, state.demonLeftHandClosed}, q);
        // Bursts begin once a drops below 0.96 and stop with the hands, about one in every two
        // updates.
        if (q < 0.95 && MapState::random() < 0.5 && demonHead) {
            const bool dark = MapState::random() >= 0.5;
            auto burst = make<BitmapSprite>(PixelSmoother::smoothAsset(dark ? "assets/misc/demonExplodeDark.png"
                                                                             : "assets/misc/demonExplodeBright.png"));
            burst->setNewAnim(Effects::DARKBURST_ANIM);
            const double headWidth = demonHead->bmd ? demonHead->bmd->get_width() : 0;
            // The random range is the head's width less the burst's, which keeps the burst between
            // the head's sides. Vertically it starts up to 50 pixels above the head and follows
            // the shrinking visible part.
            burst->set_x(demonHead->get_x() + MapState::random() * (headWidth - Effects::DARKBURST_ANIM->width));
            burst->set_y(demonHead->get_y() - 50 + MapState::random() * clippedHeight(demonHead));
            burst->set_mouseEnabled(false);
            state.addToObjectRow(4, burst);
            state.mapEffects.push_back(burst);
            if (MapState::random() < 0.15) Audio::playSound("darkBurst");
        }
    }
    showRisenDemonParts();
    // What follows is the clean-up of the last frame; lowering demonDieing keeps it from running
    // again.
    if (demonDeathFrame < MapState::DEMON_DEATH_FRAMES) return;
    state.demonDieing = false;
    G::disableMenu.release(Lock::Holder::Scene);
    state.disableMovement.release(Lock::Holder::Scene);
    const int c = C::MAP_SIZE / 2;
    // The demon's two tiles must be emptied before spawnDemonTreasure, which puts a chest on the
    // first of them.
    if (state.mapData)
        for (int y : {c, c + 1})
            if (Tile* t = state.mapData->tileAt(c, y)) t->tObj = nullptr;
    // The list holds addresses of the members, so assigning null clears the members themselves and
    // later null checks skip the destroyed sprites.
    for (auto* part : {&demonHead, &state.demonRightHandOpen, &state.demonRightHandClosed, &state.demonLeftHandOpen,
                       &state.demonLeftHandClosed, &demonGradient, &demonCliff}) {
        if (!*part) continue;
        removeFromParent(*part);
        (*part)->destroy();
        *part = nullptr;
    }
    // Closes the hole under the hero and on the tile below him.
    if (state.mapData) {
        for (int y : {state.heroY(), state.heroY() + 1})
            if (Tile* t = state.mapData->tileAt(state.heroX(), y)) t->hole = false;
    }
    // Must come before DEMON_KILLED is set: the treasure reads that switch to tell a first kill
    // from a later one.
    spawnDemonTreasure();
    if (ui()) ui()->openMessageWin(MessageWindow::WIN_BEAT_THE_DEMON());
    Audio::playSound("beatTheGame");
    GameData::setSwitch(SWITCH::DEMON_KILLED, true);
    // Its rule reads the switch: sent now, not at the next start (the kill's call counts only in
    // new game plus).
    Achievements::submitDemonKilled();
    GameData::storyProgress = 10;
}

void DemonScene::spawnDemonTreasure() {
    if (!state.mapData) return;
    const int c = C::MAP_SIZE / 2;
    // A new object has to be known to the map state, its tile, the object list and the drawing row
    // alike; the tile must not be null.
    auto place = [this](Tile* tile, const Ref<TileObject>& object) {
        object->mapState = &state;
        tile->tObj = object;
        state.mapData->tileObjects.push_back(object);
        state.addToObjectRow(tile->lev_y, object);
    };
    if (Tile* t = state.mapData->tileAt(c, c)) {
        state.tileChoice().createWallExplosion(c, c, 10);
        t->hole = false;
        // A first kill fixes the chest's item to RAGNAROK_ID; a later one passes -1 instead.
        const int item = GameData::getSwitch(SWITCH::DEMON_KILLED) ? -1 : RAGNAROK_ID;
        place(t, make<Chest>(t, Chest::TYPE_ARTIFACT, item));
    }
    // The second chest appears only when the lookup for item 0 finds nothing held.
    if (!GameData::findHeldItem(nullptr, 0)) {
        state.tileChoice().createWallExplosion(c + 1, c + 1, 10);
        for (int y : {c + 1, c + 2})
            if (Tile* t = state.mapData->tileAt(c + 1, y)) t->hole = false;
        if (Tile* t = state.mapData->tileAt(c + 1, c + 1)) place(t, make<Chest>(t, Chest::TYPE_CONSUMABLE, 0));
    }
    // Repaints after all hole flags are final. The block of 4 columns by 5 rows takes in the three
    // tiles filled above and their surroundings.
    if (state.baseBMD)
        for (int x = c - 1; x <= c + 2; ++x)
            for (int y = c - 2; y <= c + 2; ++y)
                if (state.mapData->tileAt(x, y)) state.drawWall(state.baseBMD, x, y, x * T, y * T);
}

}  // namespace game

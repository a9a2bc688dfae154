/*
 * Answers each call from the state as it stands at that moment: st() is asked anew, and a missing
 * state, floor or battle gives a neutral answer (false, 0, an empty string, a default tile) or no
 * action. Labels and heal sprites are built here, placed on or over the hero, and entered in the
 * state's menuEffects list, which addMenuEffect also feeds. A label must be positioned before
 * floatUp starts its tween.
 */
#include "MapStateHooks.h"

#include <algorithm>

#include "MapState.h"
#include "game/battle/Battle.h"
#include "game/data/Effects.h"
#include "game/battle/Hero.h"
#include "game/data/GameData.h"
#include "game/floor/MapData.h"
#include "game/core/Place.h"
#include "game/core/C.h"
#include "game/core/PixelSmoother.h"
#include "tween/Tweener.h"
#include "tween/easing/Cubic.h"
#include "tween/easing/Quad.h"
#include "tween/easing/Quart.h"

namespace game {

using runtime::make;
using runtime::Ref;

namespace {

// Tweens text up by rise and out over 2 s with ease, registered with the text.
void floatUp(const Ref<TextSprite>& text, double rise, const Ref<::tween::IEasing>& ease) {
    // The target is worked out from the text's present y: placed at -10 with a rise of 30, it
    // heads for -40. A null actuator skips both the easing and the registration.
    if (auto actuator = ::tween::Tweener::tween(text, 2, GameData::floatUpFadeTarget(text->get_y() - rise))) {
        actuator->ease(ease);
        text->tween(actuator);
    }
}

}  // namespace

bool MapStateHooks::inBattle() { return st() && st()->inBattle; }

runtime::String MapStateHooks::battleMagicEffect() {
    // The flag is tested as well as the pointer because MapTravel::endBattle lowers inBattle
    // without clearing battle, and a finished battle's effect must not be reported.
    return st() && st()->inBattle && st()->battle ? st()->battle->magicEffect : runtime::String("");
}

void MapStateHooks::useAttackSpell(const Ref<Item>& item) {
    if (st() && st()->battle) st()->battle->useAttackSpell(item);
}

void MapStateHooks::revealMap() {
    if (st() && st()->mapData && st()->fogData) st()->revealMap();
}

void MapStateHooks::startChooseTileMode(const Ref<Item>& item) {
    if (st()) st()->startChooseTileMode(item);
}

void MapStateHooks::useWings() {
    if (st()) st()->useWings();
}

void MapStateHooks::floatStatLabel(const runtime::String& text) {
    MapState* s = st();
    if (!s || !s->hero || !s->mapCanvas || !TextSprite::MEDIEVAL_SANS_14_OUTLINE) return;
    auto label = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, text, false, -1, 2, true);
    // Offsets count from the hero, half an idle frame across and 10 up, with the map canvas as the
    // layer; floatRestoreLabel instead hangs its label on the hero.
    Place::putOver(label, s->hero, Hero::IDLE_DOWN->width * 0.5, -10, s->mapCanvas);
    floatUp(label, 30, ::tween::Cubic::get_easeOut());
    s->menuEffects.push_back(label);
}

void MapStateHooks::floatRestoreLabel(const runtime::String& text, int y) {
    MapState* s = st();
    if (!s || !s->hero || !TextSprite::MEDIEVAL_SANS_14_OUTLINE_GREEN) return;
    auto label = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_GREEN, text, false, -1, 2, true);
    label->set_x(C::TILE_SIZE * 0.5);
    label->set_y(y);
    // As a child of the hero the label uses his coordinates and moves with him, so the caller's y
    // is a height relative to him.
    s->hero->addChild(label);
    floatUp(label, 20, ::tween::Quad::get_easeOut());
    s->menuEffects.push_back(label);
}

void MapStateHooks::playHealAnimation() {
    MapState* s = st();
    if (!s || !s->hero) return;
    // Centres the animation on the tile; a frame 60 wide on a tile 40 wide would give -10, an
    // equal overhang on both sides.
    const double x = (C::TILE_SIZE - Effects::HEAL_ANIM->width) * 0.5;
    auto piece = [&](const char* picture, const Ref<framework::Sprite>& layer) {
        auto sprite = make<BitmapSprite>(PixelSmoother::smoothAsset(picture));
        sprite->setNewAnim(Effects::HEAL_ANIM);
        sprite->set_alpha(0.7);
        sprite->set_x(x);
        sprite->set_y(-3);
        if (layer) layer->addChild(sprite);
        s->menuEffects.push_back(sprite);
    };
    // The back half goes under the hero and the front half over him, so the effect surrounds him.
    piece("assets/x2/magic/healBack.png", s->hero->underLayer);
    piece("assets/x2/magic/healFront.png", s->hero->overLayer);
}

void MapStateHooks::floatRefusal(const runtime::String& text) {
    MapState* s = st();
    if (!s || !s->hero || !s->overSprite || !TextSprite::MEDIEVAL_SANS_14_OUTLINE) return;
    // The shared sprite may still be floating from an earlier refusal. Its old tween is stopped
    // before it is moved, and alpha and visibility are restored, since that tween may have left it
    // faded.
    Ref<TextSprite> shared = s->sharedText(text);
    ::tween::Tweener::stop(shared);
    Place::putOver(shared, s->hero, C::TILE_SIZE * 0.5, -15, s->overSprite);
    shared->set_alpha(1);
    shared->set_visible(true);
    floatUp(shared, 30, ::tween::Quart::get_easeOut());
    // A reused sprite may already be listed, and a second entry would have it handled twice.
    if (std::find(s->menuEffects.begin(), s->menuEffects.end(), Ref<BitmapSprite>(shared)) == s->menuEffects.end())
        s->menuEffects.push_back(shared);
}

void MapStateHooks::addMenuEffect(const Ref<runtime::Object>& sprite) {
    if (auto s = sprite.cast<BitmapSprite>(); s && st()) st()->menuEffects.push_back(s);
}

DataFloor::Tile MapStateHooks::tile(int i, int j) {
    return st() && st()->mapData ? st()->mapData->saveTile(i, j) : DataFloor::Tile{};
}
bool MapStateHooks::secretRevealed() { return st() && st()->secretRevealed; }
int MapStateHooks::heroX() { return st() ? st()->heroX() : 0; }
int MapStateHooks::heroY() { return st() ? st()->heroY() : 0; }
int MapStateHooks::sorcererPhase() { return st() ? st()->sorcererPhase : 0; }
int MapStateHooks::numFloorObjects() { return st() && st()->mapData ? st()->mapData->numFloorObjects : 0; }
int MapStateHooks::foundFloorObjects() { return st() ? st()->foundFloorObjects : 0; }

}  // namespace game

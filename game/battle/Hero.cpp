/*
 * Builds the hero out of three layers and switches the middle one between a running, an attacking
 * and a dying sprite. Only one of these is in middleLayer at a time, next to the shadow, and
 * attackMode and dieMode tell update which one to advance; both false means running. The
 * setTo...Mode methods change the layer and the flags together, and that pairing has to hold. A
 * change from running to idle is not made at once but left for update to finish.
 */
#include "Hero.h"

#include <string>

#include "framework/display/Bitmap.h"
#include "game/data/GameData.h"
#include "game/floor/MapStateLink.h"
#include "game/core/BMDCache.h"
#include "game/core/G.h"
#include "game/core/PixelSmoother.h"

namespace game {

using framework::Sprite;
using runtime::make;
using runtime::Ref;

namespace {

// The suffix picks the sheet: "girl" with "Attack" loads assets/x2/heroes/girlAttack.png.
Ref<framework::BitmapData> sheet(const char* name, const char* suffix) {
    return PixelSmoother::smoothAsset(runtime::String(std::string("assets/x2/heroes/") + name + suffix + ".png"));
}

}  // namespace

Hero::Hero(int heroType) : BitmapSprite(nullptr, false, true) {
    groundPoint = make<framework::Point>(16, 19);
    underLayer = make<Sprite>();
    middleLayer = make<Sprite>();
    overLayer = make<Sprite>();
    addChild(underLayer);
    addChild(middleLayer);
    addChild(overLayer);

    auto shadow = make<framework::Bitmap>(BMDCache::SHADOW_M);
    shadow->set_y(15);
    middleLayer->addChild(shadow);

    // A heroType of -1 stands for the one currently held in GameData.
    const char* name = sheetName(heroType == -1 ? GameData::heroType : heroType);
    runSprite = make<BitmapSprite>(sheet(name, ""));
    runSprite->set_y(-25);
    runSprite->setNewAnim(IDLE_DOWN);
    middleLayer->addChild(runSprite);

    // This sprite and dieSprite are made here but join middleLayer only when their mode is
    // entered.
    attackSprite = make<BitmapSprite>(sheet(name, "Attack"));
    attackSprite->set_x(ATT_SPRITE_X);
    attackSprite->set_y(-16);
    attackSprite->setNewAnim(ATTACK_IDLE);

    dieSprite = make<BitmapSprite>(sheet(name, "Die"));

    set_mouseEnabled(false);
    set_mouseChildren(false);
}

// Any type not listed falls back to the "guy" sheets.
const char* Hero::sheetName(int heroType) {
    switch (heroType) {
    case TYPE_GIRL: return "girl";
    case TYPE_MONK: return "monk";
    case TYPE_VELIX: return "velix";
    default: return "guy";
    }
}

bool Hero::isRun(const Ref<Anim>& anim) { return anim == RUN_RIGHT || anim == RUN_DOWN || anim == RUN_UP; }

bool Hero::isIdle(const Ref<Anim>& anim) { return anim == IDLE_RIGHT || anim == IDLE_DOWN || anim == IDLE_UP; }

// Without a current map state the hero counts as standing still.
bool Hero::mapMoving() {
    auto* state = MapStateLink::current();
    return state && state->moving;
}

void Hero::update() {
    if (attackMode) {
        attackSprite->updateAnim();
        return;
    }
    if (dieMode) {
        dieSprite->updateAnim();
        return;
    }
    runSprite->updateAnim();
    // The waiting idle starts only on frames 1, 5, 9 and so on of the run, and only once the map
    // has stopped. Because the attack and die branches return earlier, a pending change also waits
    // until run mode is back.
    if (goingToIdle && runSprite->frame % 4 == 1 && !mapMoving()) {
        runSprite->setNewAnim(idleGoTo);
        goingToIdle = false;
        idle = true;
    }
}

void Hero::setRunAnim(const Ref<Anim>& anim, bool keepFrame) {
    // Only records the wish. The sprite keeps running and idle keeps its old value until update
    // makes the switch, so callers cannot count on the idle pose right after this call.
    if (isRun(runSprite->anim) && isIdle(anim)) {
        goingToIdle = true;
        idleGoTo = anim;
        return;
    }
    // setNewAnim takes the opposite sense, so keepFrame goes in negated.
    runSprite->setNewAnim(anim, !keepFrame);
    idle = isIdle(anim);
}

// Each branch starts from a run animation, so setRunAnim always defers here; a hero already idle
// is left alone.
void Hero::setToIdle() {
    const Ref<Anim>& shown = runSprite->anim;
    if (shown == RUN_RIGHT) setRunAnim(IDLE_RIGHT);
    else if (shown == RUN_DOWN) setRunAnim(IDLE_DOWN);
    else if (shown == RUN_UP) setRunAnim(IDLE_UP);
}

// The parent check lets the modes be entered in any order, or twice in a row, as the sprite to
// remove may not be in the layer.
void Hero::removeFromMiddle(const Ref<BitmapSprite>& sprite) {
    if (sprite->get_parent().get() == middleLayer.get()) middleLayer->removeChild(sprite);
}

// Does not touch the animation or the mirroring of attackSprite, which stay as last set.
void Hero::setToAttackMode() {
    removeFromMiddle(runSprite);
    removeFromMiddle(dieSprite);
    middleLayer->addChild(attackSprite);
    attackMode = true;
    dieMode = false;
}

void Hero::setToRunMode() {
    removeFromMiddle(attackSprite);
    removeFromMiddle(dieSprite);
    middleLayer->addChild(runSprite);
    attackMode = dieMode = false;
}

void Hero::setToDieMode() {
    removeFromMiddle(attackSprite);
    removeFromMiddle(runSprite);
    // The fall happens where the attack sprite stands, so setAttackSpriteFlip must have been
    // called for the right side beforehand.
    dieSprite->set_x(attackSprite->get_x());
    dieSprite->set_y(attackSprite->get_y());
    middleLayer->addChild(dieSprite);
    dieSprite->setNewAnim(DIE);
    // The same hero may fall again facing the other way: the mirroring follows this fall's.
    dieSprite->set_flipped(attackSprite->flipped);
    // Since x was copied afresh above, the 12 pixels are taken off once per fall and do not add up
    // over repeated falls.
    if (attackSprite->flipped) dieSprite->set_x(dieSprite->get_x() - 12);
    attackMode = false;
    dieMode = true;
}

// Mirroring and x offset change together; setToDieMode reads both from attackSprite.
void Hero::setAttackSpriteFlip(bool flip) {
    attackSprite->set_flipped(flip);
    attackSprite->set_x(flip ? ATT_SPRITE_X_FLIPPED : ATT_SPRITE_X);
}

}  // namespace game

using game::Hero;

RUNTIME_DEFINE_CLASS(Hero, "Hero", game::BitmapSprite, (auto& b) {
    b.template field<&Hero::lev_x>("lev_x")
        .template field<&Hero::lev_y>("lev_y")
        .template field<&Hero::runSprite>("runSprite")
        .template field<&Hero::attackSprite>("attackSprite")
        .template field<&Hero::dieSprite>("dieSprite")
        .template field<&Hero::idleGoTo>("idleGoTo")
        .template field<&Hero::idle>("idle")
        .template field<&Hero::attackMode>("attackMode")
        .template field<&Hero::dieMode>("dieMode")
        .template field<&Hero::groundPoint>("groundPoint")
        .template field<&Hero::underLayer>("underLayer")
        .template field<&Hero::middleLayer>("middleLayer")
        .template field<&Hero::overLayer>("overLayer")
        .template field<&Hero::goingToIdle>("goingToIdle")
        .template method<&Hero::update>("update")
        .template method<&Hero::setToIdle>("setToIdle")
        .template method<&Hero::setToAttackMode>("setToAttackMode")
        .template method<&Hero::setToRunMode>("setToRunMode")
        .template method<&Hero::setToDieMode>("setToDieMode")
        .template method<&Hero::setAttackSpriteFlip>("setAttackSpriteFlip")
        .emptyInstance();
})

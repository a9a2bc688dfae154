/*
 * Carries an orb from the demon's hand to its blast. A big orb counts down in update, then burst
 * replaces it with small ones, which join both the battle's list and the big orb's parent. From
 * there tween callbacks drive each small orb through tweenToHero and explode, after which update
 * only plays the blast and destroys the orb. The static nextID and damageIDs tie the orbs of a
 * burst together so that they deal damage once.
 */
#include "DemonOrb.h"

#include "Battle.h"
#include "BattleRandom.h"
#include "game/data/Effects.h"
#include "framework/assets/Assets.h"
#include "game/kit/TweenProps.h"
#include "game/floor/MapStateLink.h"
#include "game/core/Audio.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "platform/runtime/Function.h"
#include "tween/Tweener.h"
#include "tween/easing/Back.h"
#include "tween/easing/Quad.h"

namespace game {

using runtime::make;
using runtime::Ref;

namespace {

// Looked up at each use, as an orb keeps no pointer to its battle; the result can be null and
// callers must check it.
Battle* runningBattle() {
    auto* state = MapStateLink::current();
    return state ? state->runningBattle().cast<Battle>().get() : nullptr;
}

const char* picture(bool darkFire, bool small) {
    if (small) return darkFire ? "assets/x2/monsters/darkFireOrbSmall.png" : "assets/x2/monsters/darkOrbSmall.png";
    return darkFire ? "assets/x2/monsters/darkFireOrb.png" : "assets/x2/monsters/darkOrb.png";
}

// Swaps two pictures of the same hand; either may be null.
void showHand(const Ref<BitmapSprite>& shown, const Ref<BitmapSprite>& hidden) {
    if (shown) shown->set_visible(true);
    if (hidden) hidden->set_visible(false);
}

}  // namespace

DemonOrb::DemonOrb(bool darkFire, bool small)
    : BitmapSprite(framework::Assets::getBitmapData(picture(darkFire, small))), small(small), darkFire(darkFire) {
    setNewAnim(small ? Effects::MONSTER_DEMON_ORB_SMALL : Effects::MONSTER_DEMON_ORB);
    // A small orb keeps time at 0 and never counts down, because update returns before the
    // decrement.
    if (!small) time = BIG_TIME;
}

void DemonOrb::update() {
    if (exploding) {
        if (explosion->animCompleted) {
            if (auto parent = get_parent()) parent->removeChild(Ref<DemonOrb>(this));
            destroy();
        } else {
            explosion->updateAnim();
        }
        return;
    }
    updateAnim();
    if (small) return;
    if (--time <= 0) burst();
}

void DemonOrb::burst() {
    // Holds a reference for the whole method: removeChild may release the parent's, and destroy
    // still has to run on this object.
    Ref<DemonOrb> self(this);
    auto parent = get_parent();
    Battle* battle = runningBattle();
    for (int i = 0; i < SMALL_ORBS; ++i) {
        auto orb = make<DemonOrb>(darkFire, true);
        orb->set_x(get_x() + 8);
        orb->set_y(get_y() + 8);
        // All orbs of the loop read the same nextID, which moves on only after the loop.
        orb->id = nextID;
        // The spray ends within 50 pixels of the start on each axis; a draw of 0.25 gives an
        // offset of -25.
        const double x = orb->get_x() - 50 + BattleRandom::next() * 100;
        const double y = orb->get_y() - 50 + BattleRandom::next() * 100;
        if (auto actuator = ::tween::Tweener::tween(orb, 0.5, TweenProps::of({{"x", x}, {"y", y}}))) {
            actuator->ease(::tween::Back::get_easeOut());
            // The callback holds the orb weakly, so it does nothing if the orb is gone when the
            // tween ends.
            runtime::Weak<DemonOrb> weak(orb.get());
            actuator->onComplete(runtime::Function::of([weak] {
                if (auto o = weak.lock()) o->tweenToHero();
            }));
        }
        // This can reallocate the battle's vector while one of its orbs is being updated, so a
        // loop over orbs must not keep iterators or element references across update.
        if (battle) battle->orbs.push_back(orb);
        if (parent) parent->addChild(orb);
    }
    if (damageIDs.size() <= static_cast<size_t>(nextID)) damageIDs.resize(static_cast<size_t>(nextID) + 1, false);
    // Ids come round again after eleven bursts. Without this reset, the flag left by the earlier
    // burst with the same id would stop the new one from doing damage.
    damageIDs[static_cast<size_t>(nextID)] = false;
    if (++nextID > MAX_ID) nextID = 0;
    if (parent) parent->removeChild(self);
    destroy();
    if (MapStateLink* state = MapStateLink::current()) {
        if (darkFire) showHand(state->demonHand(true, false), state->demonHand(true, true));
        else showHand(state->demonHand(false, false), state->demonHand(false, true));
    }
}

void DemonOrb::tweenToHero() {
    // An orb destroyed in flight (the demon died) stays where it is.
    MapStateLink* state = MapStateLink::current();
    const auto heroSprite = state ? state->heroSprite().cast<Hero>() : nullptr;
    if (destroyed || !heroSprite) return;
    const auto& hero = *heroSprite;
    const double w = anim ? anim->width : 0, h = anim ? anim->height : 0;
    // The target comes from the hero's tile coordinates, not from the sprite's position, and is
    // fixed when the dive starts.
    const double x = hero.lev_x * C::TILE_SIZE + w * 0.5;
    const double y = hero.lev_y * C::TILE_SIZE - C::TILE_SIZE * 0.5 + h * 0.5 - 8;
    if (auto actuator = ::tween::Tweener::tween(Ref<DemonOrb>(this), 0.3, TweenProps::of({{"x", x}, {"y", y}}))) {
        actuator->ease(::tween::Quad::get_easeIn());
        runtime::Weak<DemonOrb> weak(this);
        actuator->onComplete(runtime::Function::of([weak] {
            if (auto o = weak.lock()) o->explode();
        }));
    }
}

void DemonOrb::explode() {
    if (destroyed || exploding) return;
    // Has to come before addChild, or the new explosion would be removed along with the old
    // children.
    destroyAndRemoveChildren();
    explosion = make<BitmapSprite>(framework::Assets::getBitmapData(
        darkFire ? "assets/x2/monsters/DarkFireBreath.png" : "assets/x2/monsters/darkPixieBlast.png"));
    explosion->set_x(-24);
    explosion->set_y(-24);
    explosion->setNewAnim(darkFire ? Effects::MONSTER_DARK_FIRE_BREATH : Effects::MONSTER_DARK_PIXIE_BLAST);
    addChild(explosion);
    // Set once explosion exists, since update reads explosion without a check as soon as this is
    // true.
    exploding = true;
    const auto k = static_cast<size_t>(id);
    // Later orbs of the burst stop here, with their blast showing but no damage or sound. If id is
    // 3, the first orb to land sets damageIDs[3] and the other four return.
    if (k < damageIDs.size() && damageIDs[k]) return;
    if (damageIDs.size() <= k) damageIDs.resize(k + 1, false);
    damageIDs[k] = true;
    if (Battle* battle = runningBattle()) battle->orbExplode(darkFire);
    Audio::playSound(darkFire ? "magicFire" : "plasmaBlast");
}

}  // namespace game

using game::DemonOrb;

RUNTIME_DEFINE_CLASS(DemonOrb, "DemonOrb", game::BitmapSprite, (auto& b) {
    b.template field<&DemonOrb::time>("time")
        .template field<&DemonOrb::small>("small")
        .template field<&DemonOrb::darkFire>("darkFire")
        .template field<&DemonOrb::exploding>("exploding")
        .template field<&DemonOrb::explosion>("explosion")
        .template field<&DemonOrb::id>("id")
        .template staticReadOnly<&DemonOrb::BIG_TIME, int>("BIG_TIME")
        .template staticField<&DemonOrb::nextID>("nextID")
        .template method<&DemonOrb::update>("update")
        .template method<&DemonOrb::tweenToHero>("tweenToHero")
        .template method<&DemonOrb::explode>("explode")
        .emptyInstance();
});

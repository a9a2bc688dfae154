/*
 * Runs one fight between the hero and a monster, one step per update() call. The constructor works
 * out where both fighters start, rest and strike, and slides the camera to the hero's tile. Each
 * update then moves orbs and particles, lets the hero act, lets the monster act, and finally
 * applies bleed and life drain. The flags battleEnding, dieing and runningAway decide how much of
 * that still happens. A won fight walks the hero back to his tile before endBattle() returns
 * control to the map; a completed run calls endBattle() directly, and a dead hero leaves the rest
 * to the death screen.
 */
#include "Battle.h"

#include <algorithm>
#include <cmath>

#include "BattleRandom.h"
#include "DamageText.h"
#include "game/core/F.h"
#include "game/data/Effects.h"
#include "game/data/GameData.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/data/Achievements.h"
#include "game/floor/ItemIconAnimated.h"
#include "game/floor/MapStateLink.h"
#include "game/floor/Tile.h"
#include "game/core/Audio.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/core/Place.h"
#include "game/core/Direction.h"
#include "game/data/ActiveEffect.h"
#include "game/data/DataMap.h"
#include "game/data/DataUI.h"
#include "game/kit/TweenProps.h"
#include "platform/runtime/DynamicObject.h"
#include "tween/Tweener.h"
#include "tween/easing/Cubic.h"
#include "tween/easing/Linear.h"
#include "tween/easing/Quad.h"
#include "tween/easing/Quart.h"

namespace game {

using framework::Point;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {

constexpr int TILE = 32;

Ref<Point> point(double x, double y) { return make<Point>(x, y); }

// The spell named by a weapon effect: its sound, sheet, animation and sword particle.
struct Spell {
    const runtime::String& name;
    const char* sound;
    const char* sheet;
    // A reference, not a copy: the row shows whatever Effects holds when the spell is used, even
    // if it was filled in after this table.
    const Ref<Anim>& anim;
    int particle;
    int effectX;
    int effectY;
};

// The row order is fire, ice, earth, wind, dark, light. showMonsterAttackEffect() picks a row by
// number and uses the same number for its list of bonuses, so both must be reordered together.
const Spell SPELLS[] = {
    {Battle::FIRE_SWORD, "magicFire", "assets/x2/magic/flamestrike.png", Effects::FLAMESTRIKE_ANIM, Particle::FIRE,
     -28, -5},
    {Battle::ICE_SWORD, "iceSlash", "assets/x2/magic/iceslash.png", Effects::ICESLASH_ANIM, Particle::ICE_SWORD, -30,
     -5},
    {Battle::EARTH_SWORD, "earthSpike", "assets/x2/magic/earthspike.png", Effects::EARTHSPIKE_ANIM, Particle::EARTH,
     -30, -5},
    {Battle::WIND_SWORD, "windBlast", "assets/x2/magic/windblast.png", Effects::WINDBLAST_ANIM, Particle::WIND, -30,
     -5},
    {Battle::DARK_BURST, "darkBurst", "assets/x2/magic/darkburst.png", Effects::DARKBURST_ANIM, Particle::DARK, -37,
     -5},
    {Battle::LIGHT_BEAM, "lightBeam", "assets/x2/magic/lightbeam.png", Effects::LIGHTBEAM_ANIM, Particle::LIGHT, -36,
     -55},
};

// Gives null for a name without a row, NO_EFFECT included; callers then show nothing.
const Spell* spellNamed(const runtime::String& name) {
    for (const Spell& s : SPELLS)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

// Multiplies the waits counted in updates, so slow speed doubles them.
int Battle::slowFactor() { return GameData::slowSpeed ? 2 : 1; }

// Waits are counted in updates, so at 30 frames a second an attack delay needs half as many. A
// delay of 40 becomes 20 updates there, or 40 again with slow speed on.
double Battle::rateFactor() { return Game::frameRate == 30 ? 0.5 : 1.0; }

// Needs a map whose hero sprite is a Hero and a monster with both data and a tile; they are used
// here without a check. Points are first worked out as places on the ground and only later turned
// into sprite positions.
Battle::Battle(const Ref<engine::EngState>& mapState, const Ref<Monster>& monster, int direction)
    : mapState(mapState), monster(monster) {
    hero = Ref<Hero>(dynamic_cast<Hero*>(map().heroSprite().get()));
    const MonsterData& d = *monster->data;
    monsterAttackSound = d.attackSound;
    monsterEffectX = d.effectX;
    monsterEffectY = d.effectY;
    // The monster starts with half its delay already counted, so its first attack comes early.
    // With both factors at 1 and a delay of 60, it waits about 30 updates instead of 60.
    monsterTime = static_cast<int>(d.attackDelay * 0.5);
    heroAttackSprite = hero->attackSprite;
    monsterAttackSprite = monster->attackSprite;
    hero->setToAttackMode();
    heroStartPoint = point(hero->get_x(), hero->get_y());
    monsterStartPoint = point(monster->get_x(), monster->get_y());
    // Centre of the monster's tile, around which both fighters are placed. Column 3 gives 3 * 32 +
    // 16 = 112.
    const double cx = monster->tile->lev_x * TILE + 16, cy = monster->tile->lev_y * TILE + 16;
    const bool fromRight = direction == Direction::LEFT;
    // Flips are cleared first because both sprites may still carry the direction of an earlier
    // fight. Only an attack to the left is mirrored; up and down use the unflipped pose.
    hero->setAttackSpriteFlip(false);
    monster->setAttackSpriteFlip(false);
    if (fromRight) {
        hero->setAttackSpriteFlip(true);
        monster->setAttackSpriteFlip(true);
    }
    const double ox = d.attackOffsetX, oy = d.attackOffsetY;
    const double rv = REST_VERTICAL_DISTANCE, rvh = REST_VERTICAL_HORIZONTAL_DISTANCE, rh = REST_HORIZONTAL_DISTANCE;
    const double av = ATTACK_VERTICAL_DISTANCE, avh = ATTACK_VERTICAL_HORIZONTAL_DISTANCE,
                 ah = ATTACK_HORIZONTAL_DISTANCE, s = HORIZONTAL_SHIFT;
    // The hero stands on the side he came from and the monster on the opposite side of the tile
    // centre. Moving up, for instance, puts him below it (cy + rv) and the monster above. The
    // monster's own offset changes sign with the side, so it keeps pointing the same way relative
    // to the hero.
    switch (direction) {
        case Direction::UP:
            heroRestPoint = point(cx - rvh, cy + rv);
            heroAttackPoint = point(cx - avh, cy + av);
            monsterRestPoint = point(cx + rvh + ox, cy - rv - oy);
            monsterAttackPoint = point(cx + avh + ox, cy - av - oy);
            break;
        case Direction::RIGHT:
            heroRestPoint = point(cx - rh - s, cy);
            heroAttackPoint = point(cx - ah - s, cy);
            monsterRestPoint = point(cx + rh - s + ox, cy + oy);
            monsterAttackPoint = point(cx + ah - s + ox, cy + oy);
            break;
        case Direction::LEFT:
            heroRestPoint = point(cx + rh + s, cy);
            heroAttackPoint = point(cx + ah + s, cy);
            monsterRestPoint = point(cx - rh + s - ox, cy + oy);
            monsterAttackPoint = point(cx - ah + s - ox, cy + oy);
            break;
        default:  // MOVE_DOWN
            heroRestPoint = point(cx - rvh, cy - rv);
            heroAttackPoint = point(cx - avh, cy - av);
            monsterRestPoint = point(cx + rvh + ox, cy + rv + oy);
            monsterAttackPoint = point(cx + avh + ox, cy + av + oy);
    }
    // Against the demon the hero stands a third of a tile lower, about 10.7 pixels, both at rest
    // and when striking.
    if (d.id == MonsterData::DEMON_ID) {
        heroRestPoint->y += TILE / 3.0;
        heroAttackPoint->y += TILE / 3.0;
    }
    // So far the points say where the feet belong. Taking off the ground point, the feet's place
    // inside the sprite, gives the x and y that placeSprite() can set directly.
    for (auto* p : {&heroRestPoint, &heroAttackPoint}) {
        (*p)->x -= hero->groundPoint->x;
        (*p)->y -= hero->groundPoint->y;
    }
    for (auto* p : {&monsterRestPoint, &monsterAttackPoint}) {
        (*p)->x -= monster->groundPoint->x;
        (*p)->y -= monster->groundPoint->y;
    }
    monster->setToAttack();
    // Corner of the hero's own tile: the camera centres on this tile now, and the hero walks back
    // here after a win.
    endPoint = point(hero->lev_x * TILE, hero->lev_y * TILE);
    if (auto canvas = map().mapCanvasSprite()) {
        const double gx = Game::gameCenter ? Game::gameCenter->x : 0, gy = Game::gameCenter ? Game::gameCenter->y : 0;
        // Slides the canvas until the middle of the hero's tile lies on the game centre. With the
        // tile at x 160, scale 2 and a centre of 200, the target is (-160 - 16) * 2 + 200 = -152.
        auto actuator = ::tween::Tweener::tween(
            canvas, 0.4,
            TweenProps::of({{"x", (-endPoint->x - 16) * canvas->get_scaleX() + gx},
                   {"y", (-endPoint->y - 16) * canvas->get_scaleY() + gy}}));
        // updateEndingBattle() waits for cameraSet, so it has to become true even when no tween
        // was made; otherwise a won fight would never close.
        if (actuator) actuator->onComplete(runtime::Function::method<&Battle::cameraDoneSettingUp>(this));
        else cameraSet = true;
    } else {
        cameraSet = true;
    }
    if (const auto& ui = DataUI::current()) ui->showEnemyDetails(monster);
    heroAttackSprite->setNewAnim(Hero::ATTACK);
    if (d.attackIdleAnim) monsterAttackSprite->setNewAnim(d.attackIdleAnim);
}

void Battle::cameraDoneSettingUp() { cameraSet = true; }

// The order matters: orbs come first because one may kill the hero, and the checks below must see
// that in the same update. Ending is tested before dying, and both stop any further blows.
void Battle::update() {
    if (monster->data->id == MonsterData::DEMON_ID) {
        // Walks backwards, so erasing an entry shifts only orbs that were already handled. The
        // local Ref keeps the orb alive while it is updated and removed.
        for (size_t i = orbs.size(); i-- > 0;) {
            Ref<DemonOrb> orb = orbs[i];
            orb->update();
            if (orb->destroyed) orbs.erase(orbs.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    updateParticles();
    if (battleEnding) {
        updateEndingBattle();
        return;
    }
    const MonsterData& d = *monster->data;
    // Once the hero is dead the monster merely finishes the swing it is in and returns to rest.
    // Its position no longer follows the frames, so the reset puts it back.
    if (dieing) {
        if (d.attackAnim && monsterAttackSprite->frame >= d.attackAnim->frames) resetMonsterToIdle();
        return;
    }
    if (runningAway) {
        --runAwayTime;
        // runAwayTime counts down while the meter fills: with half the frames left it shows 0.5.
        runAwayMeter->setPercent(1 - static_cast<double>(runAwayTime) / (slowFactor() * RUN_AWAY_FRAMES));
        // The escape worked. The monster goes back to its tile corner in its idle pose, and
        // runningAway is still set when endBattle() reads it.
        if (runAwayTime < 1) {
            monster->set_x(monster->tile->lev_x * TILE);
            monster->set_y(monster->tile->lev_y * TILE);
            monster->setToIdle();
            map().correctHeroPostion();
            endBattle();
            return;
        }
    }
    updateHeroPhase();
    // The hero's blow may just have killed the monster, which must not strike back in the same
    // update.
    if (battleEnding) return;
    // While running, the hero's wait stands still, so he begins no new swing. A swing already
    // under way still plays out and can hit.
    if (!runningAway) ++heroTime;
    // False means the hero has just died. Leaving here keeps bleeding from killing the monster in
    // the same update and turning the death into a win.
    if (!updateMonsterPhase()) return;
    if (magicEffect != NO_EFFECT) emitSwordParticles();
    ++monsterTime;
    if (bleedDrainStarted) {
        updateBleedDrain();
        if (monster->hp < 1) monsterDead();
    }
}

// Puts the sprite on the straight line between two points: t 0 is from, 1 is to, and 0.25 a
// quarter of the way. t is not clamped, so callers keep it in range. Passing the same point twice
// pins the sprite there.
void Battle::placeSprite(const Ref<framework::DisplayObject>& sprite, const PointRef& from, const PointRef& to,
                         double t) {
    sprite->set_x(from->x + (to->x - from->x) * t);
    sprite->set_y(from->y + (to->y - from->y) * t);
}

// The attack animation drives the swing: frames before DAMAGE_FRAME step forward, that frame hits,
// later frames step back, and the end of the animation returns to waiting.
void Battle::updateHeroPhase() {
    const int n = heroAttackSprite->frame;
    const Ref<Anim>& a = Hero::ATTACK;
    if (!heroAttacking) {
        if (heroTime > slowFactor() * GameData::attackDelay * rateFactor()) {
            heroAttackSprite->setNewAnim(Hero::ATTACK);
            heroAttacking = true;
            // The count restarts when the swing begins, and update() keeps adding to it during the
            // swing. The delay therefore runs from one swing's start to the next; if it is shorter
            // than the swing, the next one starts on the following update.
            heroTime = 0;
            heroMoveFrame = 0;
        }
        return;
    }
    ++heroMoveFrame;
    // The first swing sets out from where the hero stood when the fight began, later ones from his
    // rest point.
    const PointRef& from = heroFirstAttack ? heroStartPoint : heroRestPoint;
    if (n < Hero::DAMAGE_FRAME) {
        // The step is timed to arrive as the hit frame comes up. With DAMAGE_FRAME 5 and 2 updates
        // per frame, it takes (5 - 1) * 2 = 8 updates.
        placeSprite(hero, from, heroAttackPoint,
                    heroMoveFrame / static_cast<double>((Hero::DAMAGE_FRAME - 1) * a->frameStep));
    } else if (n == Hero::DAMAGE_FRAME) {
        // One frame lasts for several updates, so this flag makes the blow land once per swing.
        if (!heroGaveDamage) {
            // The spell shows with the blow it was cast for. Clearing magicEffect also stops the
            // sword particles, while itemBonus stays set for giveDamage() to use.
            if (magicEffect != NO_EFFECT) {
                showSpellAtMonster();
                magicEffect = NO_EFFECT;
            }
            Audio::playSound("basicStrike", 0.5);
            giveDamage();
            heroGaveDamage = true;
            if (monster->hp < 1) {
                monsterDead();
                return;
            }
        }
        // Held at zero for the whole hit frame, so the step back counts from its own beginning.
        heroMoveFrame = 0;
        placeSprite(hero, heroAttackPoint, heroAttackPoint, 0);
    } else if (n < a->frames) {
        placeSprite(hero, heroAttackPoint, heroRestPoint,
                    heroMoveFrame / static_cast<double>((a->frames - Hero::DAMAGE_FRAME - 1) * a->frameStep));
    } else {
        placeSprite(hero, heroRestPoint, heroRestPoint, 0);
        heroAttackSprite->setNewAnim(Hero::ATTACK_IDLE);
        // heroGaveDamage must be cleared here, or the next swing would do no damage.
        heroAttacking = heroFirstAttack = heroGaveDamage = false;
    }
}

// Works like the hero's phase, using the frames in the monster's data. Returns false only when
// this blow left the hero without HP; update() must then stop.
bool Battle::updateMonsterPhase() {
    const MonsterData& d = *monster->data;
    const double limit = slowFactor() * d.attackDelay * rateFactor();
    if (!monsterAttacking) {
        if (monsterTime <= limit) {
            // During the first wait the monster glides from its place on the map to its rest
            // point. A limit of zero counts as arrived, which avoids dividing by zero.
            if (monsterGettingInPostion)
                placeSprite(monster, monsterStartPoint, monsterRestPoint, limit > 0 ? monsterTime / limit : 1);
        } else {
            // The demon throws an orb; every other monster swings.
            if (d.id == MonsterData::DEMON_ID) {
                // The demon never sets monsterAttacking, so it stays in this waiting branch and
                // throws one orb per delay. Its damage arrives through orbExplode().
                if (!dieing) throwDemonOrb();
            } else {
                monsterAttacking = true;
                if (d.attackAnim) monsterAttackSprite->setNewAnim(d.attackAnim);
            }
            monsterGettingInPostion = false;
            // As with the hero, the delay is measured from one attack's start to the next.
            monsterTime = 0;
            monsterMoveFrame = 0;
        }
        return true;
    }
    ++monsterMoveFrame;
    const int n = monsterAttackSprite->frame;
    const int f = d.damageFrame;
    // A monster without an attack animation counts as having one frame of one update.
    const int frames = d.attackAnim ? d.attackAnim->frames : 1;
    const int step = d.attackAnim ? d.attackAnim->frameStep : 1;
    // Has to come before the damage below: for a random attack the effect also picks the sound and
    // the element bonus, and both frames may be the same one.
    if (d.effectAnim && !monsterEffectAdded && n == d.effectFrame) {
        monsterEffectAdded = true;
        showMonsterAttackEffect();
    }
    if (n < f) {
        // Stationary monsters strike from their rest point. For the others max() keeps the divisor
        // at 1 or more: a damage frame of 4 with 3 updates per frame gives 9, while a damage frame
        // of 1 would give 0.
        if (!d.stationary)
            placeSprite(monster, monsterRestPoint, monsterAttackPoint,
                        monsterMoveFrame / static_cast<double>(std::max(1, (f - 1) * step)));
    } else if (n == f) {
        if (!monsterGaveDamage) {
            takeDamage(monsterAttackSound);
            monsterGaveDamage = true;
        }
        monsterMoveFrame = 0;
        if (!d.stationary) placeSprite(monster, monsterAttackPoint, monsterAttackPoint, 0);
        // Tested on each update of the hit frame, not just when the blow lands, so HP lost in
        // another way is noticed here too.
        if (GameData::hp < 1) {
            heroDead();
            return false;
        }
    } else if (n < frames) {
        if (!d.stationary)
            placeSprite(monster, monsterAttackPoint, monsterRestPoint,
                        monsterMoveFrame / static_cast<double>(std::max(1, (frames - f - 1) * step)));
    } else {
        resetMonsterToIdle();
    }
    return true;
}

// Clears the once-per-swing flags along with the pose, so the next swing can show its effect and
// do damage again. The wait already counted in monsterTime is kept.
void Battle::resetMonsterToIdle() {
    monster->set_x(monsterRestPoint->x);
    monster->set_y(monsterRestPoint->y);
    if (monster->data->attackIdleAnim) monsterAttackSprite->setNewAnim(monster->data->attackIdleAnim);
    monsterAttacking = monsterGaveDamage = monsterEffectAdded = false;
}

int Battle::getMonsterCenterX() { return static_cast<int>(overMap(monster, monster->groundPoint->x, 0).x); }

// Turns a place inside a sprite into one on the layer above the map, where texts and spell effects
// are drawn. Coordinates of different parents can't be mixed without this step.
framework::Point Battle::overMap(const Ref<framework::DisplayObject>& from, double x, double y) {
    return Place::carry(from, x, y, map().overSpriteLayer());
}

void Battle::updateParticles() {
    // Goes backwards for the same reason as the orbs. The local Ref outlives the erase, so
    // destroy() still has a particle to work on.
    for (size_t i = particles.size(); i-- > 0;) {
        Ref<Particle> p = particles[i];
        p->update();
        if (p->animCompleted) {
            if (auto parent = p->get_parent()) parent->removeChild(p);
            particles.erase(particles.begin() + static_cast<std::ptrdiff_t>(i));
            p->destroy();
        }
    }
}

// The sprite is both drawn on the upper layer and registered with the map; registration happens
// even when there is no such layer.
void Battle::addMapEffect(const Ref<BitmapSprite>& sprite) {
    if (auto over = map().overSpriteLayer()) over->addChild(sprite);
    map().addMapEffect(sprite);
}

void Battle::addDamageText(int amount, int type, double x, double y, bool leftward, bool crit, int floorOffset) {
    addMapEffect(make<DamageText>(amount, type, x, y, leftward, crit, floorOffset));
}

// The text fades out while rising, and since y grows downwards, rising means a smaller y: from 100
// with a rise of 30 it ends at 70. Position and alpha are set before the tween is made because it
// starts from them.
void Battle::floatText(const Ref<TextSprite>& text, double x, double y, double seconds, double rise,
                       const Ref<::tween::IEasing>& ease) {
    text->set_x(x);
    text->set_y(y);
    text->set_alpha(1);
    text->set_visible(true);
    if (auto actuator = ::tween::Tweener::tween(text, seconds, TweenProps::of({{"y", y - rise}, {"alpha", 0}}))) {
        actuator->ease(ease);
        text->tween(actuator);
    }
    addMapEffect(text);
}

// Anything other than "hide" updates the HP shown. Callers change monster->hp first and pass
// losses as negative numbers. Without a HUD nothing happens.
void Battle::enemyPanel(const char* operation, std::optional<int> change) {
    const auto& ui = DataUI::current();
    if (!ui) return;
    if (std::string(operation) == "hide") ui->hideEnemyDetails();
    else ui->updateEnemyDetailsHP(change);
}

Damage::Elements Battle::monsterBonus() const {
    // Filled by position, so this order must follow the fields of Damage::Elements.
    return {monsterBonusFire, monsterBonusIce, monsterBonusEarth, monsterBonusWind, monsterBonusDark, monsterBonusLight};
}

// Applies one blow of the hero. Death is not handled here: updateHeroPhase() checks the HP
// afterwards and calls monsterDead().
void Battle::giveDamage() {
    const MonsterData& d = *monster->data;
    // The second argument is true only until a first blow has landed, and never for a boss.
    const Damage::HeroHit hit = Damage::heroHit(d, !firstHit && !monster->isBoss, itemBonus ? itemBonus.get() : nullptr);
    // The strike's foot, over the map: the attack pose's place inside the monster carried out.
    const framework::Point strike =
        overMap(monster, monsterAttackSprite->get_x() + monster->groundPoint->x, monsterAttackSprite->get_y());
    const double mx = strike.x;
    if (hit.instantKill) {
        auto text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_RED, "INSTA-KILL!", false, -1, 2, true, -1,
                                     false, false, -5.0, 2, true);
        text->set_scaleX(0.5);
        text->set_scaleY(0.5);
        floatText(text, mx, strike.y, 1.5, 15, ::tween::Quart::get_easeOut());
        // Zero HP is enough for the caller to end the fight, so the instant kill skips the damage
        // number and the bleed setup.
        monster->hp = 0;
        enemyPanel("updateHP", 0);
        return;
    }
    // Despite its name, the flag is true once the first blow has landed. The spell's bonus is used
    // up by this one blow.
    firstHit = true;
    itemBonus = nullptr;
    if (hit.critical) {
        auto text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, "CRITICAL!", false, -1, 2, true, 0,
                                     false, false, -5.0, 2, true);
        text->set_scaleX(0.5);
        text->set_scaleY(0.5);
        floatText(text, mx, strike.y + monster->groundPoint->y - 15, 2.0, 30,
                  ::tween::Quart::get_easeOut());
    }
    // May drop below zero, which is why deaths are tested with hp < 1.
    monster->hp -= hit.amount;
    enemyPanel("updateHP", -hit.amount);
    const int floorOffset = d.flying ? Monster::FLY_HEIGHT : 0;
    addDamageText(hit.amount, DamageText::TYPE_NORMAL, getMonsterCenterX(), strike.y + monster->groundPoint->y - 10,
                  heroAttackSprite->flipped, hit.critical, floorOffset);
    // Bleed and drain are fixed by the first blow that finds either of them; later changes to the
    // player's sums don't affect this fight. Bleeding also needs a monster that can bleed, while
    // drain works on any.
    if (!bleedDrainStarted) {
        // Added as long long so that two large values can't overflow before the test.
        const long long bleedSum = static_cast<long long>(GameData::bleed) + ActiveEffect::bleed;
        const long long drainSum = static_cast<long long>(GameData::lifeDrain) + ActiveEffect::lifeDrain;
        if (bleedSum != 0 && d.bleed) {
            bleed = static_cast<int>(bleedSum);
            bleedDrainStarted = true;
            bleedDrainTime = slowFactor() * BLEED_DRAIN_FRAMES;
        }
        if (drainSum != 0) {
            lifeDrain = static_cast<int>(drainSum);
            bleedDrainStarted = true;
            bleedDrainTime = slowFactor() * BLEED_DRAIN_FRAMES;
        }
    }
}

// Applies one blow to the hero, from a swing or an orb. Callers must check his HP afterwards and
// call heroDead() themselves.
void Battle::takeDamage(const runtime::String& attackSound) {
    const Damage::MonsterHit hit = Damage::monsterHit(*monster->data, monsterBonus());
    const framework::Point ground = overMap(hero, hero->groundPoint->x, hero->groundPoint->y);
    const double hx = ground.x, hy = ground.y;
    // A dodged blow costs no HP and plays no attack sound.
    if (hit.dodged) {
        auto text = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Dodged!", false, -1, 2, true, 0, false,
                                     false, -5.0, 2, true);
        text->set_scaleX(0.5);
        text->set_scaleY(0.5);
        floatText(text, hx, hy - 35, 3.0, 30, ::tween::Quad::get_easeOut());
        return;
    }
    GameData::loseHP(hit.amount);
    addDamageText(hit.amount, DamageText::TYPE_NORMAL, hx, hy - 10, !monsterAttackSprite->flipped, false, 0);
    // orbExplode() passes null here, so an orb's hit plays no sound from this line.
    if (!attackSound.isNull() && !attackSound.toText().empty()) Audio::playSound(attackSound, 0.5);
}

void Battle::updateBleedDrain() {
    // Fires once per full countdown: with 60 on the clock, 59 calls return here and the 60th does
    // the damage. update() checks for death afterwards.
    if (--bleedDrainTime >= 1) return;
    bleedDrainTime = slowFactor() * BLEED_DRAIN_FRAMES;
    const double top = overMap(monster, 0, monsterAttackSprite->get_y() + monster->groundPoint->y).y;
    const int floorOffset = monster->data->flying ? Monster::FLY_HEIGHT : 0;
    if (bleed != 0) {
        monster->hp -= bleed;
        enemyPanel("updateHP", -bleed);
        // A small random shift keeps repeated bleed numbers from covering each other: x varies by
        // 2 either way, and y lies 6 to 9 above top.
        const double x = getMonsterCenterX() - 2 + BattleRandom::next() * 4;
        const double y = top - 9 + BattleRandom::next() * 3;
        addDamageText(bleed, DamageText::TYPE_BLEED, x, y, heroAttackSprite->flipped, false, floorOffset);
    }
    if (lifeDrain != 0) {
        monster->hp -= lifeDrain;
        enemyPanel("updateHP", -lifeDrain);
        addDamageText(lifeDrain, DamageText::TYPE_LIFEDRAIN, getMonsterCenterX(), top - 8, heroAttackSprite->flipped,
                      false, floorOffset);
    }
}

// The demon's damage, split by orb: dark fire counts 60 for fire and 60 for dark, the other kind
// 100 for dark alone. Orbs that burst after the hero has died do nothing.
void Battle::orbExplode(bool darkFire) {
    if (dieing) return;
    monsterBonusDark = 0;
    monsterBonusFire = 0;
    if (darkFire) monsterBonusFire = monsterBonusDark = 60;
    else monsterBonusDark = 100;
    takeDamage(nullptr);
    // The demon never reaches the hit frame in updateMonsterPhase(), so the hero's death has to be
    // checked here.
    if (GameData::hp < 1) heroDead();
}

// Loads a spell for the hero's next blow: until then the sword sheds particles, and the blow shows
// the effect and uses the bonus. A second spell used before that blow replaces the first. A
// missing item or one without data is ignored.
void Battle::useAttackSpell(const Ref<Item>& item) {
    if (!item || !item->data) return;
    magicEffect = item->data->name;
    magicEffectJustStarted = true;
    itemBonus = item;
}

void Battle::showSpellAtMonster() {
    const Spell* spell = spellNamed(magicEffect);
    if (!spell) return;
    const MonsterData& d = *monster->data;
    // A flying monster's effect is moved down by its flying height.
    const double fly = d.flying ? Monster::FLY_HEIGHT : 0;
    const framework::Point ground = overMap(monster, monster->groundPoint->x, monster->groundPoint->y);
    const double gx = ground.x, gy = ground.y;
    const auto canvas = map().mapCanvasSprite();
    // Particles are shrunk by the canvas scale so that map zoom doesn't change their size: at
    // scale 2 they get half their own scale.
    const double canvasScale = canvas ? canvas->get_scaleX() : 1;
    if (spell->name == ICE_SWORD) {
        // The first 30 flakes are slow and spread up to 10 pixels to each side; the other 20 are
        // fast and stay within 5.
        for (int i = 0; i < 50; ++i) {
            const bool slow = i < 30;
            auto p = make<Particle>(slow ? Particle::ICE_SLOW : Particle::ICE_FAST);
            const double x = slow ? gx + BattleRandom::next() * 20 - 10 : gx + BattleRandom::next() * 10 - 5;
            const double y = slow ? gy + BattleRandom::next() * 10 - 2 + fly : gy + BattleRandom::next() * 4 - 1 + fly;
            p->set_x(x);
            p->set_y(y);
            p->set_scaleX(p->get_scaleX() / canvasScale);
            p->set_scaleY(p->get_scaleY() / canvasScale);
            particles.push_back(p);
            if (auto over = map().overSpriteLayer()) over->addChild(p);
        }
    }
    Audio::playSound(spell->sound);
    auto effect = make<BitmapSprite>(PixelSmoother::smoothAsset(spell->sheet));
    effect->setNewAnim(spell->anim);
    // Centres the effect on the monster and puts its lower edge 4 pixels below the ground point. A
    // 60 pixel high effect starts at gy - 56.
    effect->set_x(gx - spell->anim->width * 0.5);
    effect->set_y(gy - spell->anim->height + 4 + fly);
    addMapEffect(effect);
}

// Shows the monster's attack effect. With randomAtack it also rolls the element, and takeDamage()
// then uses the sound and bonus chosen here.
void Battle::showMonsterAttackEffect() {
    const MonsterData& d = *monster->data;
    Ref<framework::BitmapData> sheet = d.effectBMD;
    Ref<Anim> anim = d.effectAnim;
    if (d.randomAtack) {
        // The roll of the previous swing must be wiped, or bonuses would pile up from one attack
        // to the next.
        monsterBonusFire = monsterBonusIce = monsterBonusEarth = monsterBonusWind = monsterBonusDark =
            monsterBonusLight = 0;
        // Gives a row from 0 to 5; min() covers a draw of exactly 1, which would give 6.
        const int k = std::min(5, static_cast<int>(BattleRandom::next() * 6));
        const Spell& row = SPELLS[k];
        sheet = PixelSmoother::smoothAsset(row.sheet);
        anim = row.anim;
        // The row's sound and offsets belong to this strike only: the shared definition keeps its own.
        monsterAttackSound = row.sound;
        monsterEffectX = row.effectX;
        monsterEffectY = row.effectY;
        // Same order as SPELLS, so k selects the element that matches the picture.
        int* bonuses[] = {&monsterBonusFire, &monsterBonusIce, &monsterBonusEarth,
                          &monsterBonusWind, &monsterBonusDark, &monsterBonusLight};
        *bonuses[k] = 50;
    }
    if (!anim) return;
    auto effect = make<BitmapSprite>(sheet);
    effect->setNewAnim(anim);
    const auto& s = monsterAttackSprite;
    const double cell = s->anim ? s->anim->width : 0;
    // On a flipped sprite the offset is measured from the other edge. With a cell of 100, an
    // offset of 10 and an effect 30 wide, the effect starts at 60 instead of 10, leaving 10 pixels
    // on the far side.
    const double x = s->flipped ? s->get_x() + cell - monsterEffectX - anim->width : s->get_x() + monsterEffectX;
    if (s->flipped) effect->set_flipped(true);
    // The effect joins the objects of the hero's row, with the upper layer as a fallback if that
    // row has no sprite.
    const size_t row = static_cast<size_t>(std::max(0, hero->lev_y));
    Ref<framework::DisplayObject> layer = map().objectRowSprite(static_cast<int>(row));
    if (!layer) layer = map().overSpriteLayer();
    Place::putOver(effect, monster, x, s->get_y() + monsterEffectY, layer);
    map().addMapEffect(effect);
}

// Opens the hand that matches the orb and starts the orb beside it: 30 pixels to the right for
// dark fire, otherwise to the left, less the orb's width. Without that hand sprite the orb is
// thrown from its default position.
void Battle::throwDemonOrb() {
    MapStateLink& state = map();
    const bool darkFire = BattleRandom::next() >= 0.5;
    auto orb = make<DemonOrb>(darkFire);
    const auto open = state.demonHand(darkFire, true);
    const auto closed = state.demonHand(darkFire, false);
    if (closed) closed->set_visible(false);
    if (open) {
        open->set_visible(true);
        const double w = orb->anim ? orb->anim->width : 0;
        orb->set_x(darkFire ? open->get_x() + 30 : open->get_x() - 30 - w);
        orb->set_y(open->get_y() + 10);
    }
    orbs.push_back(orb);
    if (auto over = state.overSpriteLayer()) over->addChild(orb);
}

// Takes orbs still in flight off the screen when the demon dies.
void Battle::destroyOrbs() {
    for (const auto& orb : orbs) {
        if (auto parent = orb->get_parent()) parent->removeChild(orb);
        orb->destroy();
    }
}

// Sheds sparks along the blade while a spell waits for its blow. GUY_SWORD_POINTS holds a line of
// points for each attack frame, and the idle pose uses the first entry.
void Battle::emitSwordParticles() {
    const Spell* spell = spellNamed(magicEffect);
    if (!spell || Effects::GUY_SWORD_POINTS.empty()) return;
    const bool idle = heroAttackSprite->anim == Hero::ATTACK_IDLE;
    const size_t index = idle ? 0 : static_cast<size_t>(std::max(0, heroAttackSprite->frame));
    if (index >= Effects::GUY_SWORD_POINTS.size()) return;
    const Effects::Points& points = Effects::GUY_SWORD_POINTS[index];
    // A spark needs a segment, so two points are the least that will do.
    if (points.size() < 2) return;
    // The first burst after casting is larger: 30 sparks, then 6 per update, or 15 and 3 on
    // mobile.
    int count = magicEffectJustStarted ? 30 : 6;
    if (Game::mobile) count /= 2;
    const double cell = heroAttackSprite->anim ? heroAttackSprite->anim->width : 0;
    const auto canvas = map().mapCanvasSprite();
    const double canvasScale = canvas ? canvas->get_scaleX() : 1;
    for (int c = 0; c < count; ++c) {
        auto p = make<Particle>(spell->particle, magicEffectJustStarted);
        // Picks a segment by its first point. Four points give 0, 1 or 2 for draws below 1, so i +
        // 1 stays inside the list.
        const size_t i = static_cast<size_t>(std::floor((points.size() - 1) * BattleRandom::next()));
        double ax = points[i]->x, ay = points[i]->y, bx = points[i + 1]->x, by = points[i + 1]->y;
        if (heroAttackSprite->flipped) {
            ax = cell - ax;
            bx = cell - bx;
        }
        // Separate draws for x and y scatter the sparks over the box around the segment instead of
        // exactly on the line.
        const double r1 = BattleRandom::next(), r2 = BattleRandom::next();
        p->set_x(ax + (bx - ax) * r1);
        p->set_y(ay + (by - ay) * r2);
        p->set_scaleX(p->get_scaleX() / canvasScale);
        p->set_scaleY(p->get_scaleY() / canvasScale);
        particles.push_back(p);
        // As children of the attack sprite the sparks move with the hero, so their positions are
        // in the sprite's own coordinates.
        heroAttackSprite->addChild(p);
    }
    magicEffectJustStarted = false;
}

// Needed whenever fighting stops, because the sparks hang on the hero's sprite, which outlives the
// battle. Emptying the list makes a second call do nothing.
void Battle::clearParticles() {
    for (const Ref<Particle>& p : particles) {
        if (auto parent = p->get_parent()) parent->removeChild(p);
        p->destroy();
    }
    particles.clear();
}

// The text is a child of the hero and follows him on his walk back; x 16 is half a tile.
void Battle::showRegenText(int amount, const Ref<SpriteFont>& font, double y, double rise) {
    auto text = make<TextSprite>(font, runtime::String(F::plus(amount)), false, -1, 2, true);
    text->set_x(16);
    text->set_y(y);
    hero->addChild(text);
    if (auto actuator = ::tween::Tweener::tween(text, 2.0, TweenProps::of({{"y", y - rise}, {"alpha", 0}}))) {
        actuator->ease(::tween::Quad::get_easeOut());
        text->tween(actuator);
    }
    map().menuEffectList().push_back(text);
}

// Settles a won fight: story switches and achievements, then rewards, regeneration and drops, and
// last the countdown of active effects. The walk back starts with the next update.
void Battle::monsterDead() {
    const MonsterData& d = *monster->data;
    if (d.id == Monster::SORCEROR_ID) {
        map().markSorcererDied();
        Achievements::submitSorcererKilled();
        Audio::playMusic("");
    } else if (d.id == Monster::GIANT_SPIDER_ID) {
        GameData::setSwitch(SWITCH::SPIDER_DEAD, true);
        Achievements::submitGiantSpiderKilled();
    } else if (d.id == Monster::YETI_ID) {
        GameData::setSwitch(SWITCH::YETI_DEAD, true);
        Achievements::submitYetiKilled();
    } else if (d.id == MonsterData::DEMON_ID) {
        destroyOrbs();
        map().demonDie();
        // Lowers the record only when this run beats it. After 4 earlier wins and a record of 7,
        // the new record is 5.
        if (GameData::successfulRuns + 1 < GameData::runsToBeatTheGame) {
            GameData::runsToBeatTheGame = GameData::successfulRuns + 1;
            Achievements::submitRunsToBeatTheGame();
        }
        Achievements::submitDemonKilled();
    }
    // Tells endBattle() that this was a win even if the hero was running when the blow landed.
    victory = true;
    enemyPanel("hide");
    // These two don't explode: the demon has demonDie(), and endBattle() takes the sorcerer off
    // the map.
    if (d.id != Monster::SORCEROR_ID && d.id != MonsterData::DEMON_ID) {
        monster->explode();
    }
    // The multipliers are percentages that add up, and the result is cut to a whole number. A sum
    // of 150 with 15 gold gives 22.5, so 22 is paid.
    GameData::gainGold(static_cast<int>(
        (static_cast<double>(ActiveEffect::goldMultiplier) + GameData::goldMultiplier) / 100.0 * d.gold));
    GameData::gainExp(static_cast<int>(
        (static_cast<double>(ActiveEffect::expMultiplier) + GameData::expMultiplier) / 100.0 * d.exp));
    const int h = ActiveEffect::hpRegen + GameData::hpRegen;
    // At full HP nothing is gained and no text appears; MP below works the same way.
    if (GameData::hp < GameData::maxHP && h > 0) {
        GameData::gainHP(h);
        showRegenText(h, TextSprite::MEDIEVAL_SANS_14_OUTLINE_GREEN, -25, 20);
    }
    const int m = GameData::mpRegen + ActiveEffect::mpRegen;
    if (GameData::mp < GameData::maxMP && m > 0) {
        GameData::gainMP(m);
        showRegenText(m, TextSprite::MEDIEVAL_SANS_14_OUTLINE_CYAN, -20, 15);
    }
    battleEnding = true;
    clearParticles();
    // Rolled before the effects count down, so an effect in its last battle still adds to the drop
    // chance, as it did to gold, experience and regeneration.
    if (!d.drops.empty()) rollDrop();
    if (const auto& ui = DataUI::current(); ui && ui->tickActiveEffects()) return;
    // Without the HUD the effects still count one won battle off.
    for (const auto& effect : GameData::activeEffects)
        if (effect) --effect->duration;
    // Expired effects have to go before the sums are rebuilt, or their bonuses would stay in
    // force.
    std::erase_if(GameData::activeEffects, [](const Ref<ActiveEffect>& e) { return !e || e->duration < 1; });
    ActiveEffect::recomputeSums();
}

// Makes two draws: first whether anything drops, then which item. Returns the item's id, or -1 for
// nothing.
int Battle::chooseDrop(const MonsterData& d) {
    if (d.drops.empty()) return -1;
    long long sum = 0;
    for (int c : d.dropChances) sum += c;
    const double r = BattleRandom::next();
    // Chances count as percentages. With chances of 10 and 20 and a bonus of 10, a drop needs r *
    // 100 to be at most 40.
    if (static_cast<double>(sum + ActiveEffect::dropBonus + GameData::dropBonus) < r * 100) return -1;
    // The bonus is left out here, so it makes drops more frequent without changing their
    // proportions. With chances of 10 and 20, a pick of 8 takes the first item and a pick of 12
    // the second.
    const double pick = BattleRandom::next() * static_cast<double>(sum);
    long long running = 0;
    for (size_t i = 0; i < d.drops.size(); ++i) {
        // A drop without a chance of its own counts as 0.
        running += i < d.dropChances.size() ? d.dropChances[i] : 0;
        if (static_cast<double>(running) >= pick) return d.drops[i];
    }
    return -1;
}

// An id of -1 or one without item data ends this quietly with no drop.
void Battle::rollDrop() {
    const MonsterData& d = *monster->data;
    const int chosen = chooseDrop(d);
    if (chosen < 0) return;
    auto data = ItemData::findDataWithID(chosen);
    if (!data) return;
    auto item = make<Item>(data);
    auto icon = make<ItemIconAnimated>(item);
    icon->origin = point(monster->get_x() + 5, monster->get_y() - 12);
    icon->set_x(icon->origin->x);
    icon->set_y(icon->origin->y);
    // The icon joins the row of the monster's tile; max() keeps a negative row from wrapping
    // around in the unsigned type.
    const size_t row = static_cast<size_t>(std::max(0, monster->tile->lev_y));
    if (auto rowSprite = map().objectRowSprite(static_cast<int>(row))) rowSprite->addChild(icon);
    map().addAnimatedItemIcon(icon);
    map().showFoundItemWindow(item);
    GameData::addItem(item, 1, data->type == ItemData::TYPE_CONSUMABLE);
}

// Moves the hero towards his tile on both axes at once, using the getter and setter pairs to share
// one loop.
void Battle::updateEndingBattle() {
    for (auto [get, set, target] :
         {std::tuple{&framework::DisplayObject::get_x, &framework::DisplayObject::set_x, endPoint->x},
          std::tuple{&framework::DisplayObject::get_y, &framework::DisplayObject::set_y, endPoint->y}}) {
        const double v = ((*hero).*get)();
        // Snaps to the target once within one step, so he can't swing back and forth around it. At
        // speed 2 a gap of 5 shrinks to 3, then 1, then 0. The exact comparison below depends on
        // this.
        if (std::abs(v - target) <= END_WALK_SPEED) ((*hero).*set)(target);
        else ((*hero).*set)(v + (target > v ? END_WALK_SPEED : -END_WALK_SPEED));
    }
    // Reaching the tile is not enough: the camera must also have finished its move.
    if (hero->get_x() == endPoint->x && hero->get_y() == endPoint->y && cameraSet) endBattle();
}

// Stops the fight for good: with dieing set, update() no longer reaches either fighter's phase or
// the bleeding.
void Battle::heroDead() {
    Audio::playSound("gameOver");
    enemyPanel("hide");
    dieing = true;
    // The screen darkens over the fallen hero: no menu opens over him until the town is back.
    G::disableMenu.hold(Lock::Holder::Death);
    hero->setToDieMode();
    clearParticles();
    if (const auto& ui = DataUI::current())
        ui->startDeathScreen(runtime::Function::methodStrong<&Battle::showDeathText>(Ref<Battle>(this)));
    // Four seconds, expressed in frames.
    Audio::fadeOutMusic(Game::frameRate * 4);
    GameData::youDied();
}

void Battle::showDeathText() {
    if (const auto& ui = DataUI::current()) ui->showDeathText();
}

// Starts the countdown that update() runs down. Ignored once the fight is won, and refused for a
// boss. The monster keeps attacking in the meantime.
void Battle::startRunAway() {
    if (battleEnding) return;
    if (monster->isBoss) {
        // The one shared refusal text is moved over the hero and floats up again.
        DataMap::get().floatRefusal(GameData::cantRunText);
        return;
    }
    runAwayText = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE_YELLOW, "Running away...", false, -1, 2, true,
                                   0, false, false, -5.0, 2, true);
    runAwayText->set_scaleX(0.5);
    runAwayText->set_scaleY(0.5);
    // Centred on the hero's tile and one row below it: column 4 gives x 144. The hero's own
    // position would shift with each swing.
    runAwayText->set_x(hero->lev_x * TILE + 16);
    runAwayText->set_y((hero->lev_y + 1) * TILE);
    runAwayMeter = make<BasicMeter>(RUN_AWAY_METER_WIDTH, RUN_AWAY_METER_HEIGHT, static_cast<int>(0xFF86FCFD));
    runAwayMeter->set_x(runAwayText->get_x() - 15);
    runAwayMeter->set_y(runAwayText->get_y() + 10);
    runAwayMeter->setPercent(0);
    if (auto over = map().overSpriteLayer()) {
        over->addChild(runAwayText);
        over->addChild(runAwayMeter);
    }
    runningAway = true;
    runAwayTime = slowFactor() * RUN_AWAY_FRAMES;
}

// Also copes with a text or meter that was never made or is already off the screen. The time left
// needs no reset, since startRunAway() sets it anew.
void Battle::stopRunAway() {
    for (Ref<framework::DisplayObject> s : {Ref<framework::DisplayObject>(runAwayText),
                                             Ref<framework::DisplayObject>(runAwayMeter)})
        if (s && s->get_parent()) s->get_parent()->removeChild(s);
    runningAway = false;
}

void Battle::endBattle() {
    // The sparks of a spell still waiting (a run before the hit) go with the fight: the hero keeps
    // his attack sprite for the next one.
    clearParticles();
    // Must be read before stopRunAway() clears the flag.
    const bool wasRunning = runningAway;
    if (wasRunning) stopRunAway();
    // The sorcerer was not exploded on his death, so his sprite and his place on the tile are
    // cleared here.
    if (monster->data->id == Monster::SORCEROR_ID) {
        if (auto parent = monster->get_parent()) parent->removeChild(monster);
        monster->tile->tObj = nullptr;
    }
    // A monster killed during the run counts as beaten, so the map is told of an escape only
    // without a victory.
    map().endBattle(wasRunning && !victory);
}

}  // namespace game

using game::Battle;

RUNTIME_DEFINE_CLASS(Battle, "Battle", runtime::Object, (auto& b) {
    b.template field<&Battle::runningAway>("runningAway")
        .template field<&Battle::magicEffect>("magicEffect")
        .template field<&Battle::heroTime>("heroTime")
        .template field<&Battle::monsterTime>("monsterTime")
        .template field<&Battle::battleEnding>("battleEnding")
        .template field<&Battle::dieing>("dieing")
        .template field<&Battle::victory>("victory")
        .template staticReadOnly<&Battle::BLEED_DRAIN_FRAMES, int>("BLEED_DRAIN_FRAMES")
        .template staticReadOnly<&Battle::RUN_AWAY_FRAMES, int>("RUN_AWAY_FRAMES")
        .template method<&Battle::cameraDoneSettingUp>("cameraDoneSettingUp")
        .template method<&Battle::update>("update")
        .template method<&Battle::orbExplode>("orbExplode")
        .template method<&Battle::destroyOrbs>("destroyOrbs")
        .template method<&Battle::useAttackSpell>("useAttackSpell")
        .template method<&Battle::startRunAway>("startRunAway")
        .template method<&Battle::stopRunAway>("stopRunAway")
        .template method<&Battle::endBattle>("endBattle")
        .emptyInstance()
        .constructor([](const runtime::Value* args, int argc) -> runtime::Ref<runtime::Object> {
            // The Battle constructor uses the map and the monster's data without checking them, so
            // bad arguments are turned away here with null.
            if (argc < 3) return nullptr;
            auto state = Ref<engine::EngState>(args[0].as<engine::EngState>());
            auto monster = Ref<game::Monster>(args[1].as<game::Monster>());
            if (!dynamic_cast<game::MapStateLink*>(state.get()) || !monster || !monster->data) return nullptr;
            return runtime::make<Battle>(state, monster, args[2].toInt());
        });
})

/*
 * Builds a monster from its table record, animates it, swaps idle and attack sprites around a
 * battle and plays its death. The constructor gets the record from chooseData and derives from it
 * the base positions that update and setAttackSpriteFlip later work from. explode frees the tile
 * and sets exploding; from then on update runs only updateExplosion, which takes the monster off
 * its parent and out of the floor's list once the splat has finished.
 */
#include "Monster.h"

#include <cmath>
#include <cstdlib>

#include "game/data/GameData.h"
#include "game/floor/FloorRandom.h"
#include "game/floor/MapData.h"
#include "game/floor/Tile.h"
#include "game/floor/NPC.h"
#include "game/core/Audio.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/PixelSmoother.h"

namespace game {


// An explicit id wins over both the floor and bossOfFloor.
runtime::Ref<MonsterData> Monster::chooseData(int monsterID, bool bossOfFloor) {
    const int floor = GameData::currentFloor;
    if (monsterID != -1) return MonsterData::findDataWithID(monsterID);
    if (bossOfFloor) {
        // A boss is a kind whose range is exactly one floor; the first match in table order is
        // taken.
        for (const auto& m : MonsterData::MONSTERS)
            if (m->minFloor == floor && m->maxFloor == floor) return m;
        return nullptr;
    }
    // Single-floor kinds stay out of the random draw: on floor 5 a range of 3 to 6 qualifies, a
    // range of 5 to 5 does not.
    std::vector<runtime::Ref<MonsterData>> candidates;
    for (const auto& m : MonsterData::MONSTERS)
        if (m->minFloor <= floor && floor <= m->maxFloor && m->minFloor != m->maxFloor) candidates.push_back(m);
    if (candidates.empty()) {
        // Past the table's floors: the kinds whose range lies nearest.
        int best = -1;
        for (const auto& m : MonsterData::MONSTERS) {
            if (m->minFloor == m->maxFloor) continue;
            // No range holds the floor here, so it lies below the minimum or above the maximum and
            // d is positive.
            const int d = floor < m->minFloor ? m->minFloor - floor : floor - m->maxFloor;
            // A nearer kind restarts the list and equals join it: on floor 30, ranges ending at
            // 25, 28 and 28 give 5, 2 and 2, leaving the last two.
            if (best < 0 || d < best) {
                best = d;
                candidates.clear();
            }
            if (d == best) candidates.push_back(m);
        }
    }
    if (candidates.empty()) return nullptr;
    // Truncation turns the random fraction into an index: 0.5 with 3 candidates gives 1.5, so 1.
    // The index stays in range only while next() stays below 1.
    return candidates[static_cast<size_t>(FloorRandom::next() * static_cast<double>(candidates.size()))];
}

Monster::Monster(Tile* tile, int monsterID, bool bossOfFloor) : TileObject(tile) {
    walkable = true;
    objType = TYPE_MONSTER;
    data = chooseData(monsterID, bossOfFloor);
    // An empty record stands in for a missing one, so the code below can read data without null
    // checks.
    if (!data) data = runtime::make<MonsterData>("", monsterID);
    hp = data->maxHP;
    const double cx = C::TILE_SIZE * 0.5, cy = C::TILE_SIZE * 0.5 + 5;
    if (data->shadowBMD) {
        shadow = runtime::make<framework::Bitmap>(data->shadowBMD);
        shadow->set_x(cx - data->shadowBMD->get_width() * 0.5 + data->idleShadOffsetX);
        shadow->set_y(cy - data->shadowBMD->get_height() * 0.5 + data->idleShadOffsetY);
        addChild(shadow);
    }
    animSprite = runtime::make<BitmapSprite>(data->bmd);
    if (data->idleAnim) animSprite->setNewAnim(data->idleAnim);
    animSprite->set_x((C::TILE_SIZE - data->frameWidth) * 0.5);
    // The frame's bottom lands 6% of its height below cy: a frame 50 high starts at cy - 47 and
    // ends at cy + 3.
    animSprite->set_y(cy - data->frameHeight + data->frameHeight * 0.06);
    addChild(animSprite);
    attackSprite = runtime::make<BitmapSprite>(data->attackBMD);
    if (data->attackIdleAnim) attackSprite->setNewAnim(data->attackIdleAnim);
    const double gx = data->groundPoint ? data->groundPoint->x : 0, gy = data->groundPoint ? data->groundPoint->y : 0;
    const double attackWidth = data->attackAnim ? data->attackAnim->width : 0;
    attackSpriteX = static_cast<int>(cx - gx);
    // Mirroring moves the feet to width - gx from the left edge. With width 60 and gx 20 the
    // sprite starts at cx - 20, or at cx - 40 when flipped, so the feet stay on cx.
    attackSpriteXFlipped = static_cast<int>(cx - (attackWidth - gx));
    attackSprite->set_x(attackSpriteX);
    attackSprite->set_y(cy - data->attackFrameHeight + data->attackFrameHeight * 0.06);
    if (data->flying) {
        animSprite->set_y(animSprite->get_y() - FLY_HEIGHT);
        attackSprite->set_y(attackSprite->get_y() - FLY_HEIGHT);
    }
    // Taken after the flying lift, so the hover in update swings around the raised position.
    idleOriginY = animSprite->get_y();
    attackOriginY = attackSprite->get_y();
    groundPoint = runtime::make<framework::Point>(attackSprite->get_x() + gx, attackSprite->get_y() + gy);
    isBoss = data->minFloor == data->maxFloor;
    set_mouseEnabled(false);
    set_mouseChildren(false);
}

void Monster::update() {
    // Must come first and return: updateExplosion may destroy the monster, after which its sprites
    // must not be animated.
    if (exploding) {
        updateExplosion();
        return;
    }
    (inBattle ? attackSprite : animSprite)->updateAnim();
    if (data->id == SORCEROR_ID) {
        // The offset is cut towards zero, so 2.9 becomes 2. Both sprites get it, which keeps the
        // height steady when a battle swaps them.
        const int offset = static_cast<int>(std::sin(static_cast<double>(G::frameCount) / NPC::SORCEROR_HOVER_PERIOD) * 3);
        animSprite->set_y(idleOriginY + offset);
        attackSprite->set_y(attackOriginY + offset);
    }
}

namespace {

// The exploration state the monster belongs to, or null.
MapStateLink* linkOf(MapStateLink* own) { return own ? own : MapStateLink::current(); }

}  // namespace

void Monster::setToAttack() {
    if (animSprite->get_parent().get() == this) removeChild(animSprite);
    addChild(attackSprite);
    // The shift is relative and mirrored with the sprite, so each setToAttack needs one setToIdle
    // before the next, or the shadow drifts.
    if (shadow) shadow->set_x(shadow->get_x() + (attackSprite->flipped ? -1 : 1) * data->attackShadOffsetX);
    inBattle = true;
}

void Monster::setToIdle() {
    if (attackSprite->get_parent().get() == this) removeChild(attackSprite);
    addChild(animSprite);
    // Undoes the shift of setToAttack, provided the sprite is flipped the same way as it was then.
    if (shadow) shadow->set_x(shadow->get_x() - (attackSprite->flipped ? -1 : 1) * data->attackShadOffsetX);
    inBattle = false;
}

void Monster::setAttackSpriteFlip(bool flip) {
    attackSprite->set_flipped(flip);
    attackSprite->set_x(flip ? attackSpriteXFlipped : attackSpriteX);
    const double gx = data->groundPoint ? data->groundPoint->x : 0, gy = data->groundPoint ? data->groundPoint->y : 0;
    double cellWidth = 0;
    // The width of the running animation counts first; the record's attack animation serves when
    // none is set.
    if (attackSprite->anim) cellWidth = attackSprite->anim->width;
    else if (data->attackAnim) cellWidth = data->attackAnim->width;
    // Distance of the feet from the sprite's left edge: with width 60 and gx 20 it is 20, or 40
    // when flipped.
    const double d = flip ? cellWidth - gx : gx;
    groundPoint = runtime::make<framework::Point>(attackSprite->get_x() + d, attackSprite->get_y() + gy);
}

void Monster::explode() {
    // Without a link the death still plays, but its sound goes straight to Audio and the floor's
    // count is not told.
    MapStateLink* link = linkOf(mapState);
    if (link) link->playSound("splat");
    else Audio::playSound("splat");
    explosion = runtime::make<BitmapSprite>(PixelSmoother::smoothAsset("assets/x2/monsters/bloodSplat.png"));
    explosion->setNewAnim(BLOOD_SPLAT_ANIM);
    const double gx = data->groundPoint ? data->groundPoint->x : 0;
    const double attackHeight = data->attackAnim ? data->attackAnim->height : 0;
    // Half the splat's 32-pixel frame is taken off to centre it on the point.
    explosion->set_x(gx - 32 * 0.5);
    explosion->set_y(attackHeight * 0.2 - 32 * 0.5 - (data->flying ? FLY_HEIGHT : 0));
    if (attackSprite->get_parent().get() == this) removeChild(attackSprite);
    // The tile is cleared only if it still holds this monster, so another object placed there
    // survives.
    if (tile && tile->tObj.get() == this) tile->tObj = nullptr;
    addChild(explosion);
    exploding = true;
    // Reported as the death starts, not when the splat ends.
    if (link) link->findFloorObject();
}

void Monster::updateExplosion() {
    explosion->updateAnim();
    if (!explosion->animCompleted) return;
    exploding = false;
    // The floor's list may hold the last reference.
    runtime::Ref<Monster> self(this);
    // Detaches the monster while it is still whole; destroy follows.
    if (auto parent = get_parent()) parent->removeChild(self);
    destroy(true);
    MapData* floor = nullptr;
    if (MapStateLink* link = linkOf(mapState)) floor = link->currentMapData();
    // Falls back to the installed state when the monster's own link gives no floor.
    if (!floor)
        if (MapStateLink* installed = MapStateLink::current()) floor = installed->currentMapData();
    // Erased last; self keeps the object alive until this method returns.
    if (floor) std::erase(floor->tileObjects, runtime::Ref<TileObject>(self));
}

}  // namespace game

using game::Monster;

// The quoted names are separate from the C++ ones: renaming a member leaves its registered name
// unchanged.
RUNTIME_DEFINE_CLASS(Monster, "Monster", game::TileObject, (auto& b) {
    b.template field<&Monster::hp>("hp")
        .template field<&Monster::data>("data")
        .template field<&Monster::animSprite>("animSprite")
        .template field<&Monster::attackSprite>("attackSprite")
        .template field<&Monster::groundPoint>("groundPoint")
        .template field<&Monster::inBattle>("inBattle")
        .template field<&Monster::isBoss>("isBoss")
        .template field<&Monster::attackSpriteX>("attackSpriteX")
        .template field<&Monster::attackSpriteXFlipped>("attackSpriteXFlipped")
        .template field<&Monster::explosion>("explosion")
        .template field<&Monster::exploding>("exploding")
        .template field<&Monster::shadow>("shadow")
        .template field<&Monster::idleOriginY>("idleOriginY")
        .template field<&Monster::attackOriginY>("attackOriginY")
        .template staticField<&Monster::FLY_HEIGHT>("FLY_HEIGHT")
        .template method<&Monster::setToAttack>("setToAttack")
        .template method<&Monster::setToIdle>("setToIdle")
        .template method<&Monster::setAttackSpriteFlip>("setAttackSpriteFlip")
        .template method<&Monster::explode>("explode")
        .template method<&Monster::updateExplosion>("updateExplosion");
})

/*
 * Runs the scenes around the sorcerer and the parting of characters who leave by wings. In the
 * first, sorcererPhase counts his steps: a column trigger speaks only at its own phase, and the
 * spawn methods and sorcerorDoneTalking advance it. In the second, the wounded sorcerer walks in,
 * speaks and stabs himself, and updateSorcererDeath then plays the crystal's fall frame by frame.
 * The parts are joined by tween callbacks and by state kept in MapState, and the Scene locks taken
 * at the start of the second are released on its last frame.
 */
#include "SorcererScene.h"

#include "MapState.h"
#include <algorithm>
#include "game/floor/TileObjectMisc.h"
#include "game/floor/SoulCrystal.h"
#include "game/floor/Stairs.h"
#include "game/floor/StatGem.h"
#include "framework/assets/Assets.h"
#include "framework/geom/Rectangle.h"
#include "game/floor/Monster.h"
#include "game/floor/Chest.h"
#include "game/data/GameData.h"
#include "game/data/SWITCH.h"
#include "game/floor/NPC.h"
#include "game/core/Place.h"
#include "game/core/Audio.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/root/UI.h"
#include "game/kit/TweenProps.h"
#include "tween/Tweener.h"
#include "tween/easing/Linear.h"
#include "MapTravel.h"
#include "TileChoice.h"

namespace game {

using framework::Point;
using framework::Rectangle;
using runtime::make;
using runtime::Ref;

// Places him on the hero's own cell and slides him one cell to the right in 1.5 seconds; his
// speech starts when the tween completes. Without a map or a tile there, no scene starts and no
// lock is taken.
void SorcererScene::startWoundedSorcerer() {
    Tile* tile = state.mapData ? state.mapData->tileAt(state.heroX(), state.heroY()) : nullptr;
    if (!tile) return;
    auto npc = make<NPC>(tile, NPC::SORCEROR_DIEING_ID);
    npc->set_x(tile->lev_x * T);
    npc->set_y(tile->lev_y * T);
    state.dieingSorcererNPC = npc;
    // Behind the hero in his row.
    const int row = tile->lev_y;
    if (row >= 0 && row < static_cast<int>(state.objectRows.size())) {
        auto& container = state.objectRows[static_cast<size_t>(row)];
        // Adding him at the hero's own index pushes the hero one place up, so the hero is drawn
        // over him. If the hero is not in this row, he goes to the bottom of it.
        const int at = state.hero && state.hero->get_parent() == container ? container->getChildIndex(state.hero) : 0;
        container->addChildAt(npc, std::max(0, at));
    }
    Ref<MapState> self(&state);
    if (auto actuator = ::tween::Tweener::tween(npc, 1.5, TweenProps::of({{"x", npc->get_x() + T}}))) {
        actuator->ease(::tween::Linear::get_easeNone());
        actuator->onComplete(runtime::Function::method<&MapState::sorcererSacrificeSpeech>(&state));
    }
    state.sorcererWounded = true;
    G::disableMenu.hold(Lock::Holder::Scene);
    state.disableMovement.hold(Lock::Holder::Scene);
}

namespace {

// The sorcerer speaks at a column only when the steps before it are done; the hero stops there.
void sorcerorColumnSpeech(MapState& state, int phase, const char* label) {
    // The phase must match exactly, so a trigger stepped on too early, or again after its step is
    // done, stays silent.
    if (state.sorcererPhase != phase || !state.mapData) return;
    auto npc = state.mapData->sorcererNPC.cast<NPC>();
    if (!npc) {
        // With no sorcerer on the floor, the fourth trigger still moves the phase to 4, the value
        // sorcerorDoneTalking would have left, so it does not try again.
        if (phase == 3) state.sorcererPhase = 4;
        return;
    }
    // A pickaxe used on this floor replaces the speech in the first three phases; the fourth
    // always has its own.
    npc->showSpeech(state.pickaxeUsedThisFloor && phase < 3 ? runtime::String("pickaxe") : runtime::String(label));
    // Dropping the rest of the path lets the hero finish the current step and no more, and the
    // lock keeps new walks from starting during the speech.
    state.movePath.clear();
    state.disableMovement.hold(Lock::Holder::Speech);
}

// The monster the sorcerer calls at each of his steps.
int sorcerorSpawnID(int phase) {
    switch (phase) {
    case 0: return 3000;
    case 1: return 3100;
    case 2: return 3200;
    default: return 0;
    }
}

}  // namespace

void SorcererScene::sorcerorFirstTrigger(TileObject&) { sorcerorColumnSpeech(state, 0, "firstTrigger"); }

void SorcererScene::sorcerorSecondTrigger(TileObject&) { sorcerorColumnSpeech(state, 1, "secondTrigger"); }

void SorcererScene::sorcerorThirdTrigger(TileObject&) { sorcerorColumnSpeech(state, 2, "thirdTrigger"); }

void SorcererScene::sorcerorFourthTrigger(TileObject&) { sorcerorColumnSpeech(state, 3, "fourthTrigger"); }

// The monster appears on the cell to the sorcerer's left. He is moved last, because both that cell
// and the monster's id depend on the place and phase that moveSorceror changes.
void SorcererScene::sorcerorSpawnMonster() {
    auto npc = state.mapData ? state.mapData->sorcererNPC : nullptr;
    if (!npc || !npc->tile) return;
    const int x = npc->tile->lev_x - 1, y = npc->tile->lev_y;
    if (Tile* tile = state.mapData->tileAt(x, y)) {
        addMonsterToTile(tile, sorcerorSpawnID(state.sorcererPhase));
        state.tileChoice().createWallExplosion(x, y, 15);
    }
    moveSorceror();
}

void SorcererScene::sorcerorSpawnMonsterPickaxe() {
    auto npc = state.mapData ? state.mapData->sorcererNPC : nullptr;
    if (!npc || !npc->tile) return;
    const int x = npc->tile->lev_x - 1;
    // Fills the whole column except the top and bottom rows, opening its walls first, so no gap is
    // left to walk through. On a map 9 high, rows 1 to 7 get a monster each.
    for (int y = 1; y <= state.mapData->height - 2; ++y) {
        Tile* tile = state.mapData->tileAt(x, y);
        if (!tile) continue;
        state.tileChoice().destroyWall(tile, true);
        addMonsterToTile(tile, sorcerorSpawnID(state.sorcererPhase));
        state.tileChoice().createWallExplosion(x, y, 15);
    }
    // Drawn once after the loop, since the walls it removed have changed the map.
    if (ui()) ui()->drawMiniMap(state.mapData);
    moveSorceror();
}

void SorcererScene::moveSorceror() {
    auto npc = state.mapData ? state.mapData->sorcererNPC.cast<NPC>() : nullptr;
    if (!npc || !npc->tile) return;
    // He retreats 3 cells in phases 0 and 1 and 2 cells in phase 2, 8 in all; later phases leave
    // him in place.
    const int steps = state.sorcererPhase < 2 ? 3 : state.sorcererPhase == 2 ? 2 : 0;
    // Makes tryToMoveToTile drop the next walk request.
    state.noMoveThisFrame = true;
    if (npc->animSprite) npc->animSprite->setNewAnim(NPC::SORCEROR_CAST);
    if (auto actuator = ::tween::Tweener::tween(npc, 1, TweenProps::of({{"x", npc->get_x() + steps * T}})))
        actuator->ease(::tween::Linear::get_easeNone());
    Tile* from = npc->tile;
    if (Tile* to = state.mapData->tileAt(from->lev_x + steps, from->lev_y)) {
        // His cell changes at once, while his picture takes a second to glide there. The old cell
        // is cleared before the new one is filled because with 0 steps they are the same cell, and
        // the other order would erase him from it.
        from->tObj = nullptr;
        npc->tile = to;
        to->tObj = npc;
    }
    ++state.sorcererPhase;
}

// Swaps the sorcerer for the monster prepared in sorcererMonster: it takes over his cell and
// becomes visible. The phase advances even if he is already gone, so the fourth speech cannot
// repeat.
void SorcererScene::sorcerorDoneTalking() {
    ++state.sorcererPhase;
    state.noMoveThisFrame = true;
    auto npc = state.mapData ? state.mapData->sorcererNPC : nullptr;
    if (!npc) return;
    auto monster = state.mapData->sorcererMonster;
    if (npc->tile && monster) {
        npc->tile->tObj = monster;
        monster->tile = npc->tile;
    }
    removeFromParent(npc);
    state.mapData->sorcererNPC = nullptr;
    if (monster) monster->set_visible(true);
}

// A monster must be entered in its tile, in the floor's object list and in the drawing row to be
// met, kept and seen. Whatever object the tile held before is replaced.
void SorcererScene::addMonsterToTile(Tile* tile, int monsterID) {
    if (!tile || !state.mapData) return;
    auto monster = make<Monster>(tile, monsterID);
    tile->tObj = monster;
    monster->mapState = &state;
    state.mapData->tileObjects.push_back(monster);
    state.addToObjectRow(tile->lev_y, monster);
}

void SorcererScene::spawnSorcerorTreasure() {
    if (!state.mapData) return;
    // The middle column also serves as the middle row, so the layout counts on a square room. With
    // a width of 15, c is 7: the chests go to (8, 5) and (7, 5) and the stairs to (10, 9).
    const int c = state.mapData->width / 2;
    std::vector<Ref<TileObject>> reward;
    Tile* wingsTile = state.mapData->tileAt(c + 1, c - 2);
    // This chest is left out when findHeldItem already finds an item for the same arguments; the
    // artifact chest and the stairs do not depend on it.
    if (!GameData::findHeldItem(nullptr, 0) && wingsTile)
        reward.push_back(make<Chest>(wingsTile, Chest::TYPE_CONSUMABLE, 0));
    if (Tile* t = state.mapData->tileAt(c, c - 2)) reward.push_back(make<Chest>(t, Chest::TYPE_ARTIFACT));
    if (Tile* t = state.mapData->tileAt(c + 3, c + 2)) {
        auto stairs = make<Stairs>(t);
        stairs->drawImage(state.tilesetBMD);
        // Entering the tile here lets MapWalking::knownStairs find the new stairs.
        state.mapData->stairsTiles.push_back(t);
        reward.push_back(stairs);
    }
    for (const auto& o : reward) {
        o->tile->tObj = o;
        o->mapState = &state;
        state.mapData->tileObjects.push_back(o);
        state.addToObjectRow(o->tile->lev_y, o);
        state.tileChoice().createWallExplosion(o->tile->lev_x, o->tile->lev_y, 10);
    }
}

void SorcererScene::sorcererSacrificeSpeech() {
    if (auto npc = state.dieingSorcererNPC.cast<NPC>()) npc->showSpeech("speech");
}

// Draws the dagger, then waits a second before sorcererStab.
void SorcererScene::sorcererSacrifice() {
    G::disableMenu.hold(Lock::Holder::Scene);
    state.disableMovement.hold(Lock::Holder::Scene);
    Audio::playSound("daggerDraw");
    auto npc = state.dieingSorcererNPC.cast<NPC>();
    if (!npc) return;
    if (npc->animSprite) npc->animSprite->setNewAnim(MapState::SORCERER_DAGGER_DRAWN);
    // A second's pause: a tween of his x to where it is.
    if (auto actuator = ::tween::Tweener::tween(npc, 1, TweenProps::of({{"x", npc->get_x()}})))
        actuator->onComplete(runtime::Function::method<&MapState::sorcererStab>(&state));
}

void SorcererScene::sorcererStab() {
    Audio::playSound("stab");
    Audio::playSound("demonSummon");
    if (auto npc = state.dieingSorcererNPC.cast<NPC>(); npc && npc->animSprite)
        npc->animSprite->setNewAnim(MapState::SORCERER_STAB);
    // Hands over from the wounded state to the dying one and sets the scene's clock back to 0.
    // Dots and velocities are emptied together because they are matched by index.
    state.sorcererWounded = false;
    state.sorcererDieing = true;
    crystalChargeTime = 0;
    dots.clear();
    dotVelocities.clear();
}

// Plays one frame of the death per call, with t as the frame number. The moments below are tested
// for equality with t, so the clock has to advance by one each time and no frame may be skipped.
void SorcererScene::updateSorcererDeath() {
    const int t = crystalChargeTime;
    if (auto npc = state.dieingSorcererNPC.cast<NPC>()) {
        if (npc->animSprite) npc->animSprite->updateAnim();
        // While he is still there, each frame sends out one more dot; once his animation completes
        // he is removed and the stream ends.
        auto dot = make<BitmapSprite>(framework::Assets::getBitmapData("assets/x2/treasure/statGemDots.png"));
        dot->setNewAnim(StatGem::DOT_ANIM_MAGIC);
        Place::putOver(dot, npc, T / 2.0, T / 2.0, state.overSprite);
        dots.push_back(dot);
        // x is drawn first: two draws in one call's arguments would come in the compiler's order.
        const double vx = 10 * MapState::random() - 5;
        dotVelocities.push_back(make<Point>(vx, 10 * MapState::random() - 7));
        if (!npc->animSprite || npc->animSprite->animCompleted) {
            removeFromParent(npc);
            npc->destroy();
            state.dieingSorcererNPC = nullptr;
        }
    }
    auto crystal = state.mapData ? state.mapData->soulCrystal.cast<SoulCrystal>() : nullptr;
    // The pull toward the crystal grows with time, so the dots drift freely at first and are then
    // drawn in.
    const double f = static_cast<double>(t) / MapState::CRYSTAL_DOT_MOVE_FACTOR;
    // Going backwards lets a finished dot be erased without shifting those still to be handled.
    // Its velocity must go at the same index, or the later dots would take over wrong speeds.
    for (size_t i = dots.size(); i-- > 0;) {
        auto dot = dots[i];
        auto& v = *dotVelocities[i];
        dot->updateAnim();
        if (crystal) {
            // The aim is drawn anew each frame, within 5 of the middle of the crystal's cell
            // sideways and over a height of two cells, so the dots swarm rather than meet at one
            // point.
            const double aimX = crystal->get_x() + T / 2.0 - 5 + 10 * MapState::random();
            const double aimY = crystal->get_y() + 8 - 2 * T * MapState::random();
            v.x += (aimX - dot->get_x()) * f * 0.1;
            v.y += (aimY - dot->get_y()) * f * 0.1;
        }
        dot->set_x(dot->get_x() + v.x);
        dot->set_y(dot->get_y() + v.y);
        if (dot->animCompleted) {
            removeFromParent(dot);
            dots.erase(dots.begin() + static_cast<std::ptrdiff_t>(i));
            dotVelocities.erase(dotVelocities.begin() + static_cast<std::ptrdiff_t>(i));
            dot->destroy();
        }
    }
    if (crystal) {
        if (crystal->blackCrystal)
            crystal->blackCrystal->set_alpha(static_cast<double>(t) / MapState::CRYSTAL_CHARGE_TIME);
        if (t >= MapState::CRYSTAL_CHARGE_TIME - MapState::CRYSTAL_CHARGE_END_FRAMES &&
            t <= MapState::CRYSTAL_CHARGE_TIME) {
            crystal->falling = true;
            if (auto& sprite = crystal->crystal) {
                sprite->animPaused = true;
                const double cw = sprite->anim ? sprite->anim->width : 0, ch = sprite->anim ? sprite->anim->height : 0;
                // The crystal sinks into the floor: fewer of its top rows are shown while it moves
                // down by as much, so its lower edge stays put. With a height of 40 and 20 end
                // frames, 10 frames before the end 20 rows are left and y is originY + 20.
                const double visible = (MapState::CRYSTAL_CHARGE_TIME - t) * ch / MapState::CRYSTAL_CHARGE_END_FRAMES;
                sprite->set_scrollRect(make<framework::Rectangle>(0, 0, cw, visible));
                sprite->set_y(ch + crystal->originY - visible);
            }
            // The hole opens CRYSTAL_HOLE_APPEAR_FRAMES after the sinking starts. The test sits
            // inside the sinking's time window, so that number must not exceed
            // CRYSTAL_CHARGE_END_FRAMES, or no hole would appear.
            if (t == MapState::CRYSTAL_CHARGE_TIME + MapState::CRYSTAL_HOLE_APPEAR_FRAMES -
                         MapState::CRYSTAL_CHARGE_END_FRAMES &&
                crystal->tile) {
                Tile* tile = crystal->tile;
                auto hole = make<TileObjectMisc>(tile, false);
                hole->objType = TileObject::TYPE_CRYSTAL_HOLE;
                auto picture =
                    make<framework::Bitmap>(framework::Assets::getBitmapData("assets/x2/misc/forestHole.png"));
                picture->set_x(-12);
                picture->set_y(-12);
                hole->addChild(picture);
                hole->mapState = &state;
                // The hole takes the cell over from the crystal, which is still sinking at this
                // point or on its last frame.
                tile->tObj = hole;
                state.mapData->tileObjects.push_back(hole);
                if (state.objectsSprite) state.objectsSprite->addChild(hole);
                state.tileChoice().createWallExplosion(tile->lev_x, tile->lev_y, 30);
            }
            if (t == MapState::CRYSTAL_CHARGE_TIME) {
                removeFromParent(crystal);
                crystal->destroy();
            }
        }
    }
    // The end of the scene: the reward appears and the menu and movement locks are given back.
    // Nothing else in this class releases the Scene locks, so the clock must reach this frame.
    if (t == MapState::CRYSTAL_FALL_TIME) {
        spawnSorcerorTreasure();
        state.sorcererDieing = false;
        G::disableMenu.release(Lock::Holder::Scene);
        state.disableMovement.release(Lock::Holder::Scene);
    }
    crystalChargeTime = t + 1;
}

// Settles what a character leaves behind before he flies off. The lost kid gives three gems, which
// wait in gemsToCredit for updateGivingGems; the archaeologist sets a switch; others just leave.
void SorcererScene::wingOutNPC(const SpriteRef& npc) {
    auto character = npc.cast<NPC>();
    if (!character) return;
    const int id = character->npcData ? character->npcData->id : -1;
    if (id == NPC::LOST_KID) {
        Tile* tile = state.mapData ? state.mapData->tileAt(state.heroX(), state.heroY()) : nullptr;
        for (int type : {StatGem::TYPE_HP, StatGem::TYPE_MP, StatGem::TYPE_ATTACK}) {
            auto gem = make<StatGem>(tile, type);
            // A gift, not an object of the floor to find.
            gem->bought = true;
            state.gemsToCredit.push_back(gem);
        }
    } else if (id == NPC::ARCHAEOLOGIST) {
        GameData::setSwitch(SWITCH::ARCHAEOLOGIST_SAVED, true);
    }
    state.travel().startWings(npc);
}

// Frees the character's cell after the flight, so it no longer counts as occupied, and gives back
// the locks held under Wings.
void SorcererScene::removeWingedNPC() {
    if (auto npc = state.wingsTarget.cast<NPC>(); npc && npc->tile) npc->tile->tObj = nullptr;
    state.usingWings = false;
    state.disableMovement.release(Lock::Holder::Wings);
    G::disableMenu.release(Lock::Holder::Wings);
}

void SorcererScene::updateGivingGems() {
    // The timer keeps running down while no gem waits, so the first of a new batch is handed over
    // without delay and the next ones follow GEM_GIVE_TIME calls apart.
    if (--gemGiveTime >= 1 || state.gemsToCredit.empty()) return;
    auto gem = state.gemsToCredit.front();
    state.gemsToCredit.erase(state.gemsToCredit.begin());
    // The gem is listed and put on the hero's layer before it is activated, so it is already in
    // place when its effect starts.
    state.boughtGems.push_back(gem);
    if (state.hero)
        if (auto holder = state.hero->get_parent()) holder->addChild(gem);
    gem->activate();
    gemGiveTime = MapState::GEM_GIVE_TIME;
}

}  // namespace game

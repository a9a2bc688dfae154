/*
 * Builds a character's sprite from its dialogue record, animates it and opens its speeches.
 * Touching it runs activate, which may hold the hero's movement and pass shop texts on before
 * calling showSpeech. showSpeech picks a speech, places the bubble over the character and may
 * start an animation that update then advances. The exploration state is looked up at each call,
 * and without one no speech opens.
 */
#include "NPC.h"

#include <algorithm>
#include <cmath>

#include "game/data/GameData.h"
#include "game/floor/MapStateLink.h"
#include "game/floor/Tile.h"
#include "game/core/BMDCache.h"
#include "game/core/Place.h"
#include "game/core/C.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "platform/runtime/Trace.h"

namespace game {

RUNTIME_DEFINE_CLASS(NPC, "NPC", TileObject, (auto& b) {})

NPC::NPC(Tile* tile, int id) : TileObject(tile) {
    objType = TYPE_NPC;
    // The sign is tested before the cast, since a negative id would turn into a huge index. An
    // empty table slot also ends in the blank record below.
    if (id >= 0 && static_cast<size_t>(id) < NPCData::NPCS.size()) npcData = NPCData::NPCS[static_cast<size_t>(id)];
    if (!npcData) {
        npcData = runtime::make<NPCData>(id, "");
        npcData->blank = true;
    }
    nonBlocking = walkable = npcData->pass;
    if (!npcData->blank) {
        auto picture = PixelSmoother::smoothAsset("assets/x2/npcs/" + npcData->name + ".png");
        animSprite = runtime::make<BitmapSprite>(picture);
        const auto& shadowBMD = npcData->shadowBMD;
        // Shopkeepers get no shadow, nor do records marked with SHADOW_NONE.
        if (!npcData->shop && shadowBMD && shadowBMD != BMDCache::SHADOW_NONE) {
            auto shadow = runtime::make<framework::Bitmap>(shadowBMD);
            shadow->set_x(static_cast<int>(C::TILE_SIZE / 2.0 - shadowBMD->get_width() / 2.0 + npcData->shadOffsetX));
            shadow->set_y(
                static_cast<int>(C::TILE_SIZE / 2.0 - shadowBMD->get_height() / 2.0 - 6 + npcData->shadOffsetY));
            addChild(shadow);
        }
        if (npcData->anim) animSprite->setNewAnim(npcData->anim);
        // With hardPos the offsets are the position itself; otherwise they shift a sprite centred
        // across the cell with its bottom at mid-height.
        if (npcData->hardPos) {
            animSprite->set_x(npcData->offsetX);
            animSprite->set_y(npcData->offsetY);
        } else {
            const double w = npcData->anim ? npcData->anim->width : (picture ? picture->get_width() : 0);
            const double h = npcData->anim ? npcData->anim->height : (picture ? picture->get_height() : 0);
            animSprite->set_x((C::TILE_SIZE - w) / 2 + npcData->offsetX);
            animSprite->set_y(C::TILE_SIZE / 2.0 - h + npcData->offsetY);
        }
        addChild(animSprite);
        if (npcData->name == "missingSign") {
            // The sheet has four 37x34 pictures to a row: progress 6 gives column 2, row 1, so the
            // cut starts at (74, 34). Progress past 9 keeps picture 9.
            const int n = static_cast<int>(std::min(GameData::storyProgress, 9));
            animSprite->bitmap->set_scrollRect(
                runtime::make<framework::Rectangle>(n % 4 * 37, n / 4 * 34, 37, 34));
        }
        // Base height of the hover; update adds to it rather than to the current y, so the sprite
        // cannot drift.
        originY = animSprite->get_y();
    }
}

NPC::~NPC() = default;

// Until this has run ANIMS is empty and showSpeech starts no animation.
void NPC::makeNPCAnimArray() { ANIMS = {GUARD_RETURN_TO_IDLE}; }

void NPC::update() {
    if (animSprite && animSprite->anim) animSprite->updateAnim();
    if (animSprite && npcData->id == SORCEROR_ID) {
        animSprite->set_y(originY + static_cast<int>(std::sin(static_cast<double>(G::frameCount) / SORCEROR_HOVER_PERIOD) * 3));
        // Once a finished animation such as the cast has ended, the sorcerer returns to idling.
        if (animSprite->animCompleted) animSprite->setNewAnim(SORCEROR_IDLE);
    }
}

void NPC::activate() {
    if (npcData->decor) return;
    MapStateLink* state = MapStateLink::current();
    // Touching the last speaker again does not restart its speech.
    if (!state || state->lastSpeaker() == this) return;
    // Taken before the speech opens and given back below if this character did not become the
    // speaker.
    if (npcData->freeze) state->disableMovement.hold(Lock::Holder::Speech);
    if (npcData->shop) state->setShopDialogue(*npcData);
    showSpeech();
    // No speech opened: none will close and give the hold back.
    if (npcData->freeze && state->lastSpeaker() != this) state->disableMovement.release(Lock::Holder::Speech);
}

void NPC::showSpeech(const runtime::String& type, bool closeCurrent) {
    MapStateLink* state = MapStateLink::current();
    runtime::Ref<SpeechData> sd = npcData->chooseSpeech(type);
    if (!sd || !state) {
        RUNTIME_TRACE(runtime::Value("speechData is null?"));
        return;
    }
    // Only raised here; a speech without openShop leaves the flag as it was.
    if (sd->openShop) state->openShopAfterSpeech = true;
    // Divides the bubble's lift: a speechOffsetY of 5 raises it 20 pixels on mobile and 10
    // elsewhere.
    const double d = Game::mobile ? 1 : 2;
    // Over the character, on the map's top layer the bubble is put in.
    const framework::Point at =
        Place::carry(runtime::Ref<NPC>(this), C::TILE_SIZE * 0.5 + npcData->speechOffsetX,
                     -C::TILE_SIZE * 0.5 + npcData->offsetY - (npcData->speechOffsetY + 15) / d, state->overSpriteLayer());
    speech = state->openSpeech(runtime::Ref<NPC>(this), sd, at.x, at.y, closeCurrent);
    // An index outside ANIMS, such as -1, leaves the current animation running.
    if (sd->animIndex >= 0 && sd->animIndex < static_cast<int>(ANIMS.size()) && animSprite)
        animSprite->setNewAnim(ANIMS[static_cast<std::size_t>(sd->animIndex)]);
}

}  // namespace game

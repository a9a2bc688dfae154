// The exploration state's answers to MapStateLink that are not members it has for itself.
#include "MapState.h"

#include "Speech.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/floor/NPC.h"
#include "game/root/UI.h"
#include "game/town/UIShop.h"

namespace game {

using runtime::Ref;

// A borrowed pointer, null while no exploration state is set; the caller does not own it.
MapStateLink* MapStateLink::current() { return G::mapState.get(); }

Ref<BitmapSprite> MapState::heroSprite() const { return hero; }

Ref<runtime::Function> MapState::startBuildFromSaveListener() {
    return runtime::Function::method<&MapState::startBuildFromSave>(this);
}

// The cast gives null for a sprite that is not a Hero, which leaves the state without one; users
// of hero test for that.
void MapState::replaceHero(const Ref<BitmapSprite>& sprite) { hero = sprite.cast<Hero>(); }

Ref<BitmapSprite> MapState::mapCanvasSprite() const { return mapCanvas; }

Ref<BitmapSprite> MapState::overSpriteLayer() const { return overSprite; }

Ref<BitmapSprite> MapState::objectRowSprite(int row) const {
    // Rows outside the list answer null instead of indexing past it; with 10 rows, 0 to 9 are
    // valid.
    if (row < 0 || row >= static_cast<int>(objectRows.size())) return nullptr;
    return objectRows[static_cast<std::size_t>(row)];
}

// Hands out the state's own list by reference, so what a caller adds or removes changes the state
// itself.
std::vector<Ref<BitmapSprite>>& MapState::menuEffectList() { return menuEffects; }

std::vector<Ref<StatGem>>& MapState::boughtGemList() { return boughtGems; }

Ref<runtime::Object> MapState::runningBattle() const { return battle; }

Ref<BitmapSprite> MapState::demonHand(bool right, bool open) const {
    if (right) return open ? demonRightHandOpen : demonRightHandClosed;
    return open ? demonLeftHandOpen : demonLeftHandClosed;
}

void MapState::markSorcererDied() { sorcererDied = true; }

// Null before anyone has spoken and again after MapTravel::leaveFloor; the pointer carries no
// ownership.
TileObject* MapState::lastSpeaker() const { return lastNPC.get(); }

Ref<BitmapSprite> MapState::openSpeech(const Ref<NPC>& npc, const Ref<SpeechData>& sd, double x, double y,
                                       bool closeCurrent) {
    Ref<Speech> bubble = runtime::make<Speech>(npc, sd, x, y);
    if (overSprite) overSprite->addChild(bubble);
    if (closeCurrent && currentSpeech) {
        // Closing may reassign currentSpeech, so this reference keeps the old bubble alive through
        // its own call and lets the code below tell whether another took its place.
        Ref<Speech> old = currentSpeech;
        old->closeCurrentText(true);
        // A continuation the old bubble handed over to would stay on screen, never advanced.
        if (Ref<Speech> handedOver = currentSpeech; handedOver != old) {
            handedOver->closeCurrentText(false, true);
            handedOver->detach();
        }
        old->detach();
    }
    // Assigned after the old bubble is closed, because closing can write currentSpeech and would
    // otherwise replace the new one.
    currentSpeech = bubble;
    lastNPC = Ref<TileObject>(npc);
    return bubble;
}

void MapState::setShopDialogue(const NPCData& d) {
    // The texts are stored in the shop window, so without a UI or a shop there is nowhere to put
    // them.
    if (!Game::ui || !Game::ui->shop()) return;
    Game::ui->shop()->setShopDialogue(d.welcomeText, d.shopSelectText, d.invSelectText, d.buyOneText, d.buyAllText,
                                      d.sellOneText, d.sellAllText, d.sellJunkText, d.noGoldText, d.cantBuyText);
}

}  // namespace game

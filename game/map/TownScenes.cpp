/*
 * Drives scripted town moments by changing the shared map state, the HUD and the shop stock in
 * GameData. titleStartGame takes the TownIntro holds and starts the camera pan; updateTitleIntro
 * then counts frames, brings the hero on and gives the holds back. Speech follows the same
 * pattern: guardStop takes the Speech hold, advanceSpeech turns the pages and closeLastSpeechText
 * releases it. The free shop parks the normal stock and restores it on closing, while
 * setShopInventory rebuilds that stock for the current floor.
 */
#include "TownScenes.h"

#include "MapState.h"
#include <cmath>
#include "game/data/GameData.h"
#include "game/data/Item.h"
#include "game/data/ItemData.h"
#include "game/data/SWITCH.h"
#include "game/kit/MessageWindow.h"
#include "game/floor/NPC.h"
#include "game/core/Audio.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/map/Speech.h"
#include "game/root/UI.h"
#include "game/kit/TweenProps.h"
#include "platform/runtime/DynamicObject.h"
#include "tween/Tweener.h"
#include "tween/easing/Linear.h"
#include "tween/easing/Quad.h"

namespace game {

using framework::Point;
using runtime::make;
using runtime::Ref;
using runtime::Value;

// The two TownIntro holds stay until updateTitleIntro reaches its last step, so without those
// updates the player could neither move nor open the menu.
void TownScenes::titleStartGame() {
    G::pauseGame.release(Lock::Holder::Title);
    state.disableMovement.hold(Lock::Holder::TownIntro);
    // A menu opened now would pause the intro behind a HUD that is not shown yet.
    G::disableMenu.hold(Lock::Holder::TownIntro);
    state.titleIntroPlaying = true;
    titleIntroFrame = 0;
    const double scale = state.mapCanvas->get_scaleX();
    const double cx = Game::gameCenter ? Game::gameCenter->x : 0, cy = Game::gameCenter ? Game::gameCenter->y : 0;
    // The canvas offset that brings the map point (14.5 T, 12.5 T), the middle of cell (14, 12),
    // to the game centre. The hero walks to that same cell at frame 45, so the two places must
    // change together.
    const double targetX = scale * (-14 * T - T / 2.0) + cx;
    const double targetY = scale * (-12 * T - T / 2.0) + cy;
    const double heroX = scale * (-state.hero->get_x() - T / 2.0) + cx;
    const double heroY = scale * (-state.hero->get_y() - T / 2.0) + cy;
    auto p = make<runtime::DynamicObject>();
    // A map narrower than the game area keeps its x and pans only vertically; one wide enough but
    // not high enough pans only horizontally. Each panned axis first jumps to the hero, so the pan
    // starts from him.
    if (state.mapData->width * T * scale < Game::gameWidth) {
        state.mapCanvas->set_y(heroY);
        p->setField("y", Value(targetY));
    } else if (state.mapData->height * T * scale < Game::gameHeight) {
        state.mapCanvas->set_x(heroX);
        p->setField("x", Value(targetX));
    } else {
        state.mapCanvas->set_x(heroX);
        state.mapCanvas->set_y(heroY);
        p->setField("x", Value(targetX));
        p->setField("y", Value(targetY));
    }
    if (auto a = tween::Tweener::tween(state.mapCanvas, 2, p)) a->ease(tween::Quad::get_easeInOut());
}

// Counts its own calls and acts on exact counts, so each step runs once per intro. The last one
// comes after two seconds of frames, 120 at a frame rate of 60, to match the two-second pan.
void TownScenes::updateTitleIntro() {
    ++titleIntroFrame;
    if (titleIntroFrame == 10 && state.titleDoor) state.titleDoor->playAnim();
    if (titleIntroFrame == 45) {
        state.hero->lev_x = 14;
        state.hero->lev_y = 11;
        state.correctHeroPostion();
        // The row given here must match the lev_y set above.
        state.addToObjectRow(11, state.hero);
        state.hero->set_visible(true);
        state.setFoundMovePath({make<Point>(14, 12)}, nullptr);
    }
    if (titleIntroFrame == 2 * Game::frameRate) {
        if (auto main = ui() ? ui()->mainLayer : nullptr) {
            main->set_visible(true);
            main->set_alpha(0);
            if (auto a = tween::Tweener::tween(main, 1, TweenProps::of({{"alpha", 1}})))
                a->ease(tween::Linear::get_easeNone());
        }
        // Outside the check for the HUD layer, so the player gets control back even when there is
        // nothing to fade in.
        state.disableMovement.release(Lock::Holder::TownIntro);
        G::disableMenu.release(Lock::Holder::TownIntro);
        state.titleIntroPlaying = false;
        if (GameData::firstTimeMessage(MessageWindow::ID_INTRO)) openHint(MessageWindow::WIN_INTRO());
    }
}

void TownScenes::resetOverBlackPosition() {
    if (auto black = ui() ? ui()->overBlack : nullptr) {
        black->set_visible(false);
        black->set_x(0);
    }
}

// Rain plays only while the sorcerer is dead and the demon is not yet killed; in the other cases
// the main theme plays after its intro.
void TownScenes::playTownTheme() {
    if (GameData::getSwitch(SWITCH::SORCERER_DEAD) && !GameData::getSwitch(SWITCH::DEMON_KILLED)) Audio::playMusic("rain");
    else Audio::playMusic("musicMainThemeLoop", "musicMainThemeIntro");
}

// The switch is only read here. The hero's path is dropped before the guard is looked up, so he
// halts even when there is no guard to speak.
void TownScenes::guardStop() {
    if (GameData::getSwitch(SWITCH::GUARD_FIRST_STOPPED)) return;
    state.movePath.clear();
    auto guard = state.townGuard.cast<NPC>();
    // Without the guard nothing would give the hero his movement back.
    if (!guard) return;
    // closeLastSpeechText gives this hold back.
    state.disableMovement.hold(Lock::Holder::Speech);
    if (guard->animSprite) guard->animSprite->setNewAnim(NPC::GUARD_BLOCK);
    guard->showSpeech("firstStop");
}

// Open options block an ordinary page turn but not a skip. When closeCurrentText returns true the
// whole speech ends; a skip sets the cancelled flag either way, provided there was a speech.
void TownScenes::advanceSpeech(bool skip) {
    if (!state.currentSpeech || (state.currentSpeech->optionsOpen && !skip)) return;
    // This reference keeps the speech alive through the call even if state.currentSpeech is
    // cleared meanwhile.
    Ref<Speech> speech = state.currentSpeech;
    if (speech->closeCurrentText(skip)) closeLastSpeechText();
    if (skip) state.speechCancelledThisFrame = true;
}

void TownScenes::updateSpeechAnim() {
    if (state.currentSpeech) state.currentSpeech->update();
}

void TownScenes::closeLastSpeechText() {
    // The speech's own hold goes; a scene that speaks (the sorcerer's, the demon's) keeps its own.
    state.disableMovement.release(Lock::Holder::Speech);
    if (state.currentSpeech) state.currentSpeech->detach();
    state.currentSpeech = nullptr;
    state.endSpeechTime = MapState::END_SPEECH_TIME;
    // By now the speech is detached and cleared, so the shop opens with none current. The request
    // is dropped even without a UI, or it would linger until a later speech ended.
    if (state.openShopAfterSpeech) {
        if (ui()) ui()->openShop(false);
        state.openShopAfterSpeech = false;
    }
}

void TownScenes::activateDiary() {
    // A hero still on his path keeps his walking animation.
    if (state.movePath.empty() && state.hero) state.hero->setRunAnim(Hero::IDLE_UP);
    if (ui()) ui()->showDiaryEntry();
}

// The normal stock waits in the temp lists until closeFreeShop. Opens and closes must alternate: a
// second open would park the free stock over the normal one. The swap is made even without a UI.
void TownScenes::openFreeShop() {
    GameData::tempShopItems = GameData::shopItems;
    GameData::tempShopIcons = GameData::shopIcons;
    GameData::shopItems = GameData::freeShopItems;
    GameData::shopIcons = GameData::freeShopIcons;
    if (!ui()) return;
    if (auto shop = ui()->shop()) {
        shop->setShopDialogue("Everything's free!", "Excellent choice!", "Looks nice!", "Enjoy!", "Whoa, easy there!",
                              "Thanks!", "Thanks a lot!", "Happy to help!", "", "I don't want that!");
        shop->cheatShop = true;
    }
    ui()->openShop(true);
}

// With nothing parked, the current stock stays as it is.
void TownScenes::closeFreeShop() {
    if (GameData::tempShopItems) GameData::shopItems = *GameData::tempShopItems;
    if (GameData::tempShopIcons) GameData::shopIcons = *GameData::tempShopIcons;
    if (ui() && ui()->shopMade()) ui()->shop()->cheatShop = false;
}

void TownScenes::setShopInventory() {
    GameData::shopItems.clear();
    for (const auto& icon : GameData::shopIcons)
        if (icon) icon->destroy(false);
    GameData::shopIcons.clear();
    // A fixed list: ids with their amounts drawn anew for each entry.
    using Amount = int (*)(double r);
    struct Entry {
        std::vector<int> ids;
        Amount amount;
    };
    // These helpers are static so that the lambdas in the lists can use them without a capture;
    // with one they would not convert to the plain function pointer Amount.
    static const auto ceilOf = [](double x) { return static_cast<int>(std::ceil(x)); };
    // For r from 0 up to 1, round2 gives 0 below 0.25, 1 below 0.75 and 2 from there; round1
    // switches from 0 to 1 at 0.5.
    static const auto round2 = [](double r) { return static_cast<int>(std::floor(2 * r + 0.5)); };
    static const auto round1 = [](double r) { return static_cast<int>(std::floor(r + 0.5)); };
    // With r = 0.5, id 5 gets ceil(1.5) + 5 = 7 and id 10 gets ceil(1) + 3 = 4.
    static const std::vector<Entry> shop3 = {
        {{5}, [](double r) { return ceilOf(3 * r) + 5; }},
        {{10}, [](double r) { return ceilOf(2 * r) + 3; }},
        {{20}, [](double r) { return ceilOf(3 * r) + 5; }},
        {{25}, [](double r) { return ceilOf(2 * r) + 3; }},
        {{9000, 9005, 9071, 9075, 9080, 9118, 9140}, [](double r) { return round2(r); }},
    };
    static const std::vector<Entry> shop4 = {
        {{5}, [](double r) { return ceilOf(3 * r); }},
        {{10}, [](double r) { return ceilOf(2 * r); }},
        {{15}, [](double r) { return round1(r); }},
        {{20}, [](double r) { return ceilOf(3 * r); }},
        {{25}, [](double r) { return ceilOf(2 * r); }},
        {{30}, [](double r) { return round1(r); }},
        {{200}, [](double r) { return ceilOf(3 * r) + 3; }},
        {{9000, 9005, 9010, 9015, 9020}, [](double r) { return round2(r) + 1; }},
        {{9025}, [](double r) { return round2(r); }},
        {{9071, 9073, 9075, 9080, 9083}, [](double r) { return round2(r) + 1; }},
        {{9085}, [](double r) { return round2(r); }},
        {{9105, 9110, 9115}, [](double r) { return round2(r) + 1; }},
        {{9118, 9120}, [](double r) { return round2(r); }},
        {{9137, 9140, 9145, 9150}, [](double r) { return round2(r) + 1; }},
        {{9152}, [](double r) { return round2(r); }},
    };
    // In the long last group r = 0.3 gives ceil(0.6) + 1 = 2 and r = 0.8 gives 3.
    static const std::vector<Entry> shop7 = {
        {{10}, [](double r) { return ceilOf(3 * r) + 2; }},
        {{15}, [](double r) { return ceilOf(2 * r) + 1; }},
        {{25}, [](double r) { return ceilOf(3 * r) + 2; }},
        {{30}, [](double r) { return ceilOf(2 * r) + 1; }},
        {{200}, [](double r) { return ceilOf(3 * r) + 3; }},
        {{8070, 8075, 8080, 8085, 8090, 8095, 8100, 8105}, [](double) { return 1; }},
        {{9000, 9005, 9010, 9015, 9020, 9025, 9027, 9030, 9035, 9040, 9045, 9071, 9073, 9075, 9080, 9083, 9085, 9090,
          9095, 9097, 9100, 9105, 9110, 9115, 9118, 9120, 9123, 9125, 9135, 9137, 9140, 9145, 9150, 9152, 9155, 9160,
          9165, 9170, 9185, 9190},
         [](double r) { return ceilOf(2 * r) + 1; }},
    };
    const int floor = GameData::currentFloor;
    // Integer division: floors 30 to 39 give 3 and use shop3, while floor 52 gives 5, has no fixed
    // list and goes on to the filter below.
    const int shop = floor / 10;
    const std::vector<Entry>* fixed = shop == 3 ? &shop3 : shop == 4 ? &shop4 : shop == 7 ? &shop7 : nullptr;
    if (fixed) {
        for (const Entry& entry : *fixed)
            for (int id : entry.ids) {
                auto data = ItemData::findDataWithID(id);
                // Drawn before data is checked, so an id without data still uses up a random
                // number and later ids keep their draws.
                const int amount = entry.amount(MapState::random());
                if (data) GameData::addShopItem(make<Item>(data), amount);
            }
        return;
    }
    for (const auto& data : ItemData::ALL_ITEMS) {
        if (!data || data->type == ItemData::TYPE_MAGIC || data->artifact || data->noShop) continue;
        // On floor 25 an item needs a maxFloor of at least 16 and a minFloor of at most 26, so it
        // sells up to nine floors past its range and one floor ahead of it.
        if (data->maxFloor <= floor - 10 || data->minFloor - 1 > floor) continue;
        // For a draw below 1, consumables come as 1 or 2, split at 0.5; other items use no draw.
        const int amount = data->type == ItemData::TYPE_CONSUMABLE ? static_cast<int>(2 * MapState::random()) + 1 : 1;
        GameData::addShopItem(make<Item>(data), amount);
    }
}

}  // namespace game

#pragma once
// The town's scenes of the exploration state: the title intro, the town theme, the guard, the
// speech bubbles and the free shop.
#include "game/map/MapPart.h"

namespace game {

class TownScenes : public MapPart {
public:
    using MapPart::MapPart;

    void titleStartGame();
    void updateTitleIntro();
    void resetOverBlackPosition();
    void playTownTheme();
    void guardStop();
    // The player asks for the next page; skip (Escape) leaves the bubble's remaining pages.
    void advanceSpeech(bool skip = false);
    void updateSpeechAnim();
    void closeLastSpeechText();
    void activateDiary();
    void openFreeShop();
    void closeFreeShop();
    void setShopInventory();

private:
    int titleIntroFrame = 0;
};

}  // namespace game

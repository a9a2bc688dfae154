#pragma once
// The exploration state's weather and display changes: rain and thunder, the pixel filter, the GUI
// size and the window's resize.
#include "game/map/MapPart.h"
#include "game/floor/RainRect.h"
#include "game/core/Anim.h"

namespace game {

class MapDisplay : public MapPart {
public:
    using MapPart::MapPart;

    void createCachedRainSplashes();
    // The rain area whose weight range holds n; the last one from its weight on.
    static runtime::Ref<RainRect> rainAreaFor(const std::vector<runtime::Ref<RainRect>>& areas, int n);
    void updateRain();
    // A filter switch: the loading cover, the registered pictures drawn again over the next frames
    // (updateFilterChange, each frame), then the floor painted again and its walls drawn anew.
    void setPixelFilter(bool on, bool instant = false);
    void updateFilterChange();
    void finishFilterChange();
    void changeGUISize();
    void checkForScreenResize();

    std::vector<SpriteRef> rainSplashes;
    int rainSplashIndex = 0;

private:
    // One of the splash animations, at random.
    runtime::Ref<Anim> randomRainSplash();

    bool changingPixelFilter = false;
};

}  // namespace game

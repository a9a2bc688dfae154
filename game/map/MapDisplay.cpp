#include "MapDisplay.h"

#include "MapState.h"
#include <algorithm>
#include <cmath>
#include "framework/display/Stage.h"
#include "game/data/Effects.h"
#include "game/data/GameData.h"
#include "game/core/BMDCache.h"
#include "game/core/G.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"
#include "game/core/Place.h"
#include "game/root/UI.h"
#include "FloorPainter.h"

namespace game {

using runtime::make;
using runtime::Ref;

void MapDisplay::setPixelFilter(bool on, bool instant) {
    if (ui()) ui()->openLoadingScreen(instant);
    PixelSmoother::setPixelFilter(on);
    changingPixelFilter = true;
}

void MapDisplay::updateFilterChange() {
    if (changingPixelFilter) PixelSmoother::updateFilterChange();
}

void MapDisplay::finishFilterChange() {
    if (ui()) ui()->closeLoadingScreen(false);
    changingPixelFilter = false;
    if (state.currentTiledMap) {
        state.painter().drawTiledMap(state.currentTiledMap, nullptr, true);
    } else if (state.mapData) {
        // The floor pieces cover the walls: the build's wall pass draws them again from the first
        // column. Alone it ends with the walls; a floor's build under way goes on to its end.
        if (!state.building) state.filterChanged = true;
        state.buildX = 0;
        state.building = true;
        state.painter().drawFloors();
    }
}

void MapDisplay::changeGUISize() {
    if (ui()) ui()->openLoadingScreen(true);
    state.changingGUISize = true;
    state.changingGUITime = 0;
}

void MapDisplay::createCachedRainSplashes() {
    rainSplashes.clear();
    rainSplashIndex = 0;
    for (int i = 0; i < MapState::RAIN_SPLASH_COUNT; ++i) {
        auto splash = make<BitmapSprite>(BMDCache::rainSplashes);
        if (auto anim = randomRainSplash()) splash->setNewAnim(anim);
        // Splashes are reused in turn: neither finishing one nor the floor's canvas going with a
        // floor change may destroy it.
        splash->removeEffect = false;
        splash->ignoreDestroy = true;
        splash->set_mouseEnabled(false);
        rainSplashes.push_back(splash);
    }
}

Ref<Anim> MapDisplay::randomRainSplash() {
    const auto& anims = Effects::RAIN_SPLASHES;
    if (anims.empty()) return nullptr;
    const auto i = static_cast<std::size_t>(MapState::random() * static_cast<double>(anims.size()));
    return anims[std::min(i, anims.size() - 1)];
}

Ref<RainRect> MapDisplay::rainAreaFor(const std::vector<Ref<RainRect>>& areas, int n) {
    if (areas.empty()) return nullptr;
    for (std::size_t i = 0; i + 1 < areas.size(); ++i)
        if (areas[i]->weight <= n && n < areas[i + 1]->weight) return areas[i];
    return areas.back();
}

void MapDisplay::updateRain() {
    if (ui()) ui()->updateRain();
    // The game area as the splashes' layer sees it, wherever the canvas stands (scrolled, or
    // centred when the whole map shows).
    const framework::Rectangle view =
        Place::carryBox(Game::gameStage, framework::Rectangle(0, 0, Game::gameWidth, Game::gameHeight), state.overSprite);
    const int total = state.mapData ? state.mapData->totalRainWeight : 0;
    const std::size_t end =
        std::min(rainSplashes.size(), static_cast<std::size_t>(rainSplashIndex + MapState::RAIN_SPLASHES_PER_FRAME));
    for (std::size_t i = static_cast<std::size_t>(rainSplashIndex); i < end; ++i) {
        const SpriteRef& splash = rainSplashes[i];
        const auto area = state.mapData
                              ? rainAreaFor(state.mapData->rainRects, static_cast<int>(MapState::random() * total))
                              : nullptr;
        if (!area) break;
        const double x = MapState::random() * area->width + area->x;
        const double y = MapState::random() * area->height + area->y;
        const bool onScreen = view.x < x && x < view.x + view.width && view.y < y && y < view.y + view.height;
        if (!onScreen) {
            removeFromParent(splash);
            continue;
        }
        if (auto anim = randomRainSplash()) splash->setNewAnim(anim);
        splash->set_x(x);
        splash->set_y(y);
        if (state.overSprite) state.overSprite->addChild(splash);
        if (std::find(state.menuEffects.begin(), state.menuEffects.end(), splash) == state.menuEffects.end())
            state.menuEffects.push_back(splash);
    }
    rainSplashIndex += MapState::RAIN_SPLASHES_PER_FRAME;
    if (rainSplashIndex >= static_cast<int>(rainSplashes.size())) rainSplashIndex = 0;
    if (--state.thunderTime < 1) {
        if (ui()) ui()->flashLightning();
        state.thunderTime =
            static_cast<int>(MapState::random() * MapState::THUNDER_TIME_VARIATION + MapState::THUNDER_TIME);
    }
}

void MapDisplay::checkForScreenResize() {
    auto s = stage();
    if (!s) return;
    const int width = s->get_stageWidth(), height = s->get_stageHeight();
    UI* root = Game::ui.get();
    if (GameData::followScreen(s->get_displayState() != framework::StageDisplayState::NORMAL) && root &&
        root->settingsDetails_)
        root->settingsDetails_->showDisplaySetting();
    if (root && root->resizeScreenOpen && width == Game::screenWidth && height == Game::screenHeight) {
        // Back at the size the game is laid out for before the notice was clicked (full screen
        // asked for and refused, or the window dragged back): there is nothing to re-lay.
        root->closeResizeScreen();
    } else if (width != Game::screenWidth || height != Game::screenHeight) {
        if (width < 960 || height < 540) s->resize(std::max(width, 960), std::max(height, 540));
        if (state.instantResize) {
            Game::createUI();
            state.instantResize = false;
        } else if (root && !root->resizeScreenOpen) {
            root->openResizeScreen();
        }
    }
    // The cover follows the window while it is dragged.
    root = Game::ui.get();
    if (root && root->resizeScreen && root->resizeScreen->get_parent() &&
        !root->resizeScreen->laidOutForStage(s->get_stageWidth(), s->get_stageHeight()))
        root->resizeScreen->updateDisplay();
}

}  // namespace game

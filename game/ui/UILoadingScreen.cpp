/*
 * Covers the game area with a stretched black bitmap, a text line and a progress bar that shows
 * what the caller reports. The constructor lays everything out and sets the bar to zero, so the
 * cover can be shown at once. It doesn't watch the game's size: after a change resizeScreen() has
 * to be called again.
 */
#include "UILoadingScreen.h"

#include <cmath>

#include "game/core/BMDCache.h"
#include "game/core/Game.h"

namespace game {

using runtime::make;

UILoadingScreen::UILoadingScreen() {
    back = make<framework::Bitmap>(BMDCache::blackSquare2x2);
    addChild(back);
    label = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Loading...", false, -1, 2, true, 0, false, false,
                             -5.0, 2, true);
    addChild(label);
    bar = make<BasicProgressBar>(
        make<framework::BitmapData>(BAR_WIDTH, BAR_HEIGHT, true, static_cast<int>(0xFFFFFFFF)));
    addChild(bar);
    resizeScreen();
    update(0);
}

void UILoadingScreen::resizeScreen() {
    // Without a centre point the text and bar are placed around the origin.
    const double cx = Game::gameCenter ? Game::gameCenter->x : 0;
    const double cy = Game::gameCenter ? Game::gameCenter->y : 0;
    back->set_width(Game::gameWidth);
    back->set_height(Game::gameHeight);
    label->set_x(cx);
    label->set_y(cy - 30);
    // Half the bar's width is taken off to centre it: 300 wide around 480 starts at 330.
    bar->set_x(cx - bar->barWidth * 0.5);
    bar->set_y(cy + 5);
}

void UILoadingScreen::update(double progress) {
    // A progress of 0.4567 gives 456 of 1000 steps. The value is not clamped here.
    bar->update(std::nullopt, BAR_TOTAL, static_cast<int>(std::trunc(progress * BAR_TOTAL)), false);
}

}  // namespace game

using game::UILoadingScreen;

RUNTIME_DEFINE_CLASS(UILoadingScreen, "UILoadingScreen", game::BitmapSprite, (auto& b) {
    b.template field<&UILoadingScreen::back>("back")
        .template field<&UILoadingScreen::label>("label")
        .template field<&UILoadingScreen::bar>("bar")
        .template method<&UILoadingScreen::resizeScreen>("resizeScreen")
        .template method<&UILoadingScreen::update>("update")
        .emptyInstance();
})

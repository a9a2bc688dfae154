/*
 * Covers the stage with a black notice after a size change and has the UI rebuilt on a click. The
 * constructor makes the parts with provisional positions, which updateDisplay() replaces at once
 * with a layout worked out in stage pixels and converted to the notice's own units. Each layout
 * records the size and conversion factor it was made for, so laidOutForStage() can tell a caller
 * whether updateDisplay() has to run again.
 */
#include "UIResizeScreen.h"

#include <algorithm>
#include <cmath>

#include "game/kit/HudLink.h"

#include "framework/Lib.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "framework/events/MouseEvent.h"
#include "game/data/GameData.h"
#include "game/core/BMDCache.h"
#include "game/core/Game.h"
#include "game/core/Place.h"

namespace game {

using runtime::make;
using runtime::Ref;

UIResizeScreen::UIResizeScreen() {
    back = make<framework::Bitmap>(BMDCache::blackSquare2x2);
    back->set_width(std::trunc(std::min(Game::gameWidth, 960)));
    back->set_height(std::trunc(std::min(Game::gameHeight, 540)));
    addChild(back);
    const double cx = Game::gameCenter ? Game::gameCenter->x : 0;
    const double cy = Game::gameCenter ? Game::gameCenter->y : 0;
    label = make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, "Screen Resized", false, -1, 2, true, 0, false,
                             false, -5.0, 2, true);
    label->set_x(cx);
    label->set_y(cy - 20);
    addChild(label);
    label2 = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "Click anywhere to continue playing at this size",
                              false, -1, 2, true, 0, false, false, -5.0, 2, true);
    label2->set_x(cx);
    label2->set_y(cy + 5);
    addChild(label2);
    addEventListener(framework::MouseEvent::CLICK, runtime::Function::method<&UIResizeScreen::screenClicked>(this));
    // Comes last because it moves the cover and both texts, which must exist by then.
    updateDisplay();
}

void UIResizeScreen::updateDisplay() {
    auto stage = framework::Lib::get_current()->get_stage();
    // Without a stage the screen size kept in Game is used.
    const int w = stage ? stage->get_stageWidth() : Game::screenWidth;
    const int h = stage ? stage->get_stageHeight() : Game::screenHeight;
    // Laid out in the stage's pixels at the scale the new size will have, carried into the notice
    // through the display tree: the UI around it is still laid out for the old size.
    const double s = Game::scaleFor(w, h, GameData::guiSizeLarge);
    const Ref<framework::DisplayObject> self(this);
    // Recorded first, since the pixel factor is also needed for the text scale below.
    laidOutFor = {w, h, Place::stagePixelIn(self)};
    const framework::Rectangle cover = Place::carryBox(nullptr, framework::Rectangle(0, 0, w, h), self);
    back->set_x(cover.x);
    back->set_y(cover.y);
    back->set_width(cover.width);
    back->set_height(cover.height);
    // Offsets from the stage's centre before scaling. With a height of 1080 and a scale of 2 the
    // lines stand at 540 - 40 = 500 and 540 + 10 = 550 in stage pixels.
    const std::pair<Ref<TextSprite>, double> lines[] = {{label, -20}, {label2, 5}};
    for (const auto& [text, dy] : lines) {
        const framework::Point at = Place::fromStage(w * 0.5, h * 0.5 + dy * s, self);
        text->set_x(at.x);
        text->set_y(at.y);
        // s is the size wanted on the stage, and the pixel factor turns it into the notice's
        // units: if the notice is itself drawn at double size, the factor is 0.5 and a wanted
        // scale of 2 becomes 1.
        text->set_scaleX(s * laidOutFor.pixel);
        text->set_scaleY(s * laidOutFor.pixel);
    }
}

// The factor is compared exactly: an unchanged placement gives the same number again, and any
// difference calls for a new layout. The initial size of -1 matches no real stage.
bool UIResizeScreen::laidOutForStage(int width, int height) {
    return laidOutFor.width == width && laidOutFor.height == height &&
           laidOutFor.pixel == Place::stagePixelIn(Ref<framework::DisplayObject>(this));
}

void UIResizeScreen::screenClicked(const runtime::Ref<framework::Event>& event) {
    // The click is the notice's: a window under it listening on the stage (the death text) never
    // hears it.
    if (event) event->stopPropagation();
    // The UI is rebuilt before the link is fetched, so the request to close goes to the link that
    // is current after the rebuild.
    Game::createUI();
    HudLink::get().closeWindow(HudWindow::Resize);
}

}  // namespace game

using game::UIResizeScreen;

RUNTIME_DEFINE_CLASS(UIResizeScreen, "UIResizeScreen", game::BitmapSprite, (auto& b) {
    b.template field<&UIResizeScreen::back>("back")
        .template field<&UIResizeScreen::label>("label")
        .template field<&UIResizeScreen::label2>("label2")
        .template method<&UIResizeScreen::updateDisplay>("updateDisplay")
        .template method<&UIResizeScreen::screenClicked>("screenClicked")
        .emptyInstance();
})

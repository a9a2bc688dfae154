/*
 * Draws a stretched frame and lays flat, see-through layers over it that are shown or hidden
 * instead of redrawn. The constructor sets the skin, draws through drawWindow, then adds the
 * layers; the mouse and selection methods merely toggle their visibility. Hover and selection have
 * a layer each, and both stay null on a window that is not selectable, which is why those methods
 * test them.
 */
#include "BasicWindow.h"

#include "framework/assets/Assets.h"
#include "game/core/BMDCache.h"
#include "game/core/C.h"
#include "game/core/Game.h"

namespace game {

using framework::Bitmap;
using runtime::make;
using runtime::Ref;

namespace {
// Divides by the square's own size to get the scale: a width of 200 from a 2 pixel square is a
// scale of 100.
Ref<Bitmap> layer(const Ref<framework::BitmapData>& square, int width, int height, double alpha) {
    auto b = make<Bitmap>(square);
    b->set_scaleX(width / static_cast<double>(square->get_width()));
    b->set_scaleY(height / static_cast<double>(square->get_height()));
    b->set_alpha(alpha);
    return b;
}
}  // namespace

BasicWindow::BasicWindow(int winWidth, int winHeight, bool opaque, int sides, bool selectable, bool goldTint)
    : winWidth(winWidth), winHeight(winHeight) {
    // drawWindow reads map and cornerSize, so both must be set before it runs.
    map = framework::Assets::getBitmapData("assets/ui/windowBorder.png");
    cornerSize = CORNER_SIZE_SMALL;
    drawWindow(winWidth, winHeight, opaque, sides);
    // Children added later lie on top, so the highlights below cover the tint.
    if (goldTint) {
        auto gold = make<framework::BitmapData>(2, 2, false, static_cast<int>(0xFFF0C600));
        auto tint = make<BitmapSprite>(gold);
        tint->set_scaleX(winWidth / 2.0);
        tint->set_scaleY(winHeight / 2.0);
        tint->set_alpha(0.3);
        addChild(tint);
    }
    // Without the shared white square the window gets no highlights, and no mouse listeners
    // either.
    if (selectable && BMDCache::whiteSquare2x2) {
        hoverLayer = layer(BMDCache::whiteSquare2x2, winWidth, winHeight, 0.1);
        hoverLayer->set_visible(false);
        addChild(hoverLayer);
        selectedLayer = layer(BMDCache::whiteSquare2x2, winWidth, winHeight, 0.3);
        selectedLayer->set_visible(false);
        addChild(selectedLayer);
        if (!Game::mobile) {
            addEventListener("mouseOver", runtime::Function::method<&BasicWindow::mouseOver>(this));
            addEventListener("mouseOut", runtime::Function::method<&BasicWindow::mouseOut>(this));
        }
    }
}

void BasicWindow::drawWindow(int width, int height, bool opaque, int newSides) {
    winWidth = width;
    winHeight = height;
    topLeftPoint = opaque ? C::POINT_0() : make<framework::Point>(13, 0);
    sides = newSides;
    drawThisSprite(map, winWidth, winHeight, sides, cornerSize, topLeftPoint);
}

void BasicWindow::mouseOver(const Ref<framework::Event>&) {
    if (hoverLayer) hoverLayer->set_visible(true);
}

void BasicWindow::mouseOut(const Ref<framework::Event>&) {
    if (hoverLayer) hoverLayer->set_visible(false);
}

void BasicWindow::selectWindow() {
    // The hover layer goes too, else its 0.1 white would add to the 0.3 of the selection until the
    // mouse leaves.
    if (hoverLayer) hoverLayer->set_visible(false);
    if (selectedLayer) selectedLayer->set_visible(true);
}

void BasicWindow::deselectWindow() {
    if (hoverLayer) hoverLayer->set_visible(false);
    if (selectedLayer) selectedLayer->set_visible(false);
}

void BasicWindow::disable() {
    // Hover and selection still work on a disabled window, as those methods do not test the flag.
    disabled = true;
    set_alpha(0.5);
}

void BasicWindow::enable() {
    disabled = false;
    set_alpha(1);
}

}  // namespace game

using game::BasicWindow;

RUNTIME_DEFINE_CLASS(BasicWindow, "BasicWindow", game::Scale9BitmapSprite, (auto& b) {
    b.template field<&BasicWindow::winWidth>("winWidth")
        .template field<&BasicWindow::winHeight>("winHeight")
        .template field<&BasicWindow::disabled>("disabled")
        .template field<&BasicWindow::hoverLayer>("hoverLayer")
        .template field<&BasicWindow::selectedLayer>("selectedLayer")
        .template method<&BasicWindow::selectWindow>("selectWindow")
        .template method<&BasicWindow::deselectWindow>("deselectWindow")
        .template method<&BasicWindow::disable>("disable")
        .template method<&BasicWindow::enable>("enable")
        .emptyInstance();
})

/*
 * Builds a slider from a meter, a handle and a label, and turns mouse movement into a value.
 * Pressing the handle records where it was gripped and sets dragging; from then on each update
 * moves the handle, clamps it and passes the resulting fraction to setPercent, until a mouse
 * release on the stage clears dragging. The label and hit area are children of the handle and so
 * travel with it.
 */
#include "UISlider.h"

#include <cmath>
#include <string>

#include "framework/Lib.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "game/core/Game.h"
#include "game/core/PixelSmoother.h"

namespace game {

using framework::Rectangle;
using runtime::Function;
using runtime::make;
using runtime::Ref;

// The three looks of the handle lie side by side in one picture, 9 pixels apart; a look is chosen
// by moving the scroll rectangle.
const Ref<Rectangle> UISlider::HANDLE_DEFAULT_RECT = make<Rectangle>(0, 0, 9, 19);
const Ref<Rectangle> UISlider::HANDLE_OVER_RECT = make<Rectangle>(9, 0, 9, 19);
const Ref<Rectangle> UISlider::HANDLE_SELECTED_RECT = make<Rectangle>(18, 0, 9, 19);

UISlider::UISlider(int color, int width, int height)
    : sliderWidth(width == -1 ? DEFAULT_WIDTH : width), sliderHeight(height == -1 ? DEFAULT_HEIGHT : height) {
    // As an int, 0xFFFFFFFF is itself -1, so the default and opaque white are the same value.
    meter = make<BasicMeter>(sliderWidth, sliderHeight, color == -1 ? static_cast<int>(0xFFFFFFFF) : color);
    addChild(meter);
    // At the default width the handle runs from 3 to 188, a travel of 185 pixels.
    maxPos = sliderWidth - 12;
    minPos = 3;
    handle = make<BitmapSprite>();
    handle->set_x(maxPos);
    // Centres the 19-pixel handle on the track: a height of 13 gives -3.
    handle->set_y((19 - sliderHeight) * -0.5);
    addChild(handle);
    handlePic = make<framework::Bitmap>(PixelSmoother::smoothAsset("assets/ui/blackSliderHandle.png"));
    handlePic->set_scrollRect(HANDLE_DEFAULT_RECT);
    handle->addChild(handlePic);
    // An alpha of 1 leaves this square all but invisible, while it gives the small handle a 50 x
    // 50 area to grab.
    hitArea = make<BitmapSprite>(make<framework::BitmapData>(50, 50, true, 0x01000000));
    hitArea->set_x(-20);
    hitArea->set_y(-15);
    handle->addChild(hitArea);
    if (!Game::mobile) {
        hitArea->addEventListener("mouseOver", Function::method<&UISlider::handleOver>(this));
        hitArea->addEventListener("mouseOut", Function::method<&UISlider::handleOut>(this));
    }
    hitArea->addEventListener("mouseDown", Function::method<&UISlider::handleDown>(this));
    // Listens on the stage because the pointer may have left the handle by the time the button is
    // released. The stage must already be reachable when the slider is built.
    if (auto root = framework::Lib::get_current())
        if (auto stage = root->get_stage()) stage->addEventListener("mouseUp", Function::method<&UISlider::mouseUp>(this));
    textLabel = make<TextSprite>(TextSprite::MEDIEVAL_SANS_14_OUTLINE, "", false, -1, 2, true);
    textLabel->set_x(5);
    textLabel->set_y(-16);
    handle->addChild(textLabel);
}

// Rounds the label half up, so 0.756 shows 76. With the default width, 0.5 and moveHandle put the
// handle at 95.5. The value is not clamped here.
void UISlider::setPercent(double value, bool moveHandle) {
    percent = value;
    meter->setPercent(value);
    textLabel->set_text(runtime::String(std::to_string(static_cast<int>(std::floor(value * 100 + 0.5)))));
    if (moveHandle) handle->set_x((maxPos - minPos) * value + minPos);
}

void UISlider::update() {
    if (!dragging) return;
    const double old = handle->get_x();
    // Subtracting the grip point keeps the same spot of the handle under the pointer instead of
    // making its corner jump there.
    double x = get_mouseX() - handleMousePoint->x;
    handle->set_x(x);
    x = handle->get_x();
    if (x == old) return;
    if (x < minPos) handle->set_x(minPos);
    else if (x > maxPos) handle->set_x(maxPos);
    // Uses the clamped position, so a drag yields 0 to 1. moveHandle stays false because the
    // handle is already in place.
    setPercent((handle->get_x() - minPos) / (maxPos - minPos));
}

void UISlider::handleOver(const Ref<framework::Event>&) {
    if (!dragging) handlePic->set_scrollRect(HANDLE_OVER_RECT);
}

void UISlider::handleOut(const Ref<framework::Event>&) {
    if (!dragging) handlePic->set_scrollRect(HANDLE_DEFAULT_RECT);
}

void UISlider::handleDown(const Ref<framework::Event>&) {
    // The grip point is set before dragging, since update reads it as soon as dragging is true.
    handleMousePoint = make<framework::Point>(handle->get_mouseX(), handle->get_mouseY());
    handlePic->set_scrollRect(HANDLE_SELECTED_RECT);
    dragging = true;
}

void UISlider::mouseUp(const Ref<framework::Event>&) {
    handlePic->set_scrollRect(HANDLE_DEFAULT_RECT);
    dragging = false;
}

}  // namespace game

using game::UISlider;

RUNTIME_DEFINE_CLASS(UISlider, "UISlider", game::BitmapSprite, (auto& b) {
    b.template field<&UISlider::percent>("percent")
        .template field<&UISlider::dragging>("dragging")
        .template method<&UISlider::update>("update")
        .emptyInstance();
})

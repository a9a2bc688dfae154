/*
 * Button events drive which look sits in the holder: each handler calls showLook and then adds or
 * drops the listener for the event that ends that state. Roll-over starts listening for roll-out,
 * and a press starts listening for a release on the stage. The holder is added before the pointer
 * bitmap, so swapping looks never changes the order of the two. While disabled is set, the
 * handlers return before touching look or listeners.
 */
#include "ButtonTemplate.h"

#include "framework/Lib.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "game/core/BMDCache.h"
#include "game/core/Game.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

// The margin is kept only on touch builds and is 0 elsewhere. It must be stored before
// setNewHitBitmap runs, because that method reads the field. As a virtual call inside a
// constructor, it runs this class's version, not a subclass override.
ButtonTemplate::ButtonTemplate(int buttonWidth, int buttonHeight, int hitExtension)
    : buttonWidth(buttonWidth), buttonHeight(buttonHeight), hitExtension(Game::mobile ? hitExtension : 0) {
    spriteHolder = make<framework::Sprite>();
    spriteHolder->set_mouseChildren(false);
    addChild(spriteHolder);
    setNewHitBitmap(buttonWidth, buttonHeight);
    // Touch builds get no roll-over, so here they never reach the roll-out listener that mouseOver
    // adds.
    if (!Game::mobile) addEventListener("rollOver", Function::method<&ButtonTemplate::mouseOver>(this));
    addEventListener("mouseDown", Function::method<&ButtonTemplate::mouseDown>(this));
}

void ButtonTemplate::setNewHitBitmap(int width, int height) {
    buttonWidth = width;
    buttonHeight = height;
    // The first call has no bitmap yet, and a later one may have been moved to another parent;
    // only a bitmap still on this button is removed.
    if (hitBitmap && hitBitmap->get_parent().get() == this) removeChild(hitBitmap);
    hitBitmap = make<framework::Bitmap>(BMDCache::invisPixel);
    hitBitmap->set_x(-hitExtension);
    hitBitmap->set_y(-hitExtension);
    // With a margin of 10, a button of 80 x 30 gets scales 100 and 50 at position (-10, -10), so
    // the margin is the same on opposite sides.
    hitBitmap->set_scaleX(width + 2 * hitExtension);
    hitBitmap->set_scaleY(height + 2 * hitExtension);
    addChild(hitBitmap);
}

void ButtonTemplate::showLook(const Ref<framework::Sprite>& look) {
    spriteHolder->removeChildren();
    if (look) spriteHolder->addChild(look);
}

void ButtonTemplate::listenOut(bool on) {
    auto handler = Function::method<&ButtonTemplate::mouseOut>(this);
    if (on) addEventListener("rollOut", handler);
    else removeEventListener("rollOut", handler);
}

// The stage is found through the root, not through the button, so the release is heard wherever
// the pointer is. With no root or no stage, nothing is added or removed.
void ButtonTemplate::listenUp(bool on) {
    auto root = framework::Lib::get_current();
    Ref<framework::Stage> stage = root ? root->get_stage() : nullptr;
    if (!stage) return;
    auto handler = Function::method<&ButtonTemplate::mouseUp>(this);
    if (on) stage->addEventListener("mouseUp", handler);
    else stage->removeEventListener("mouseUp", handler);
}

void ButtonTemplate::mouseOver(const Ref<framework::Event>&) {
    if (disabled) return;
    showLook(overSprite);
    listenOut(true);
}

void ButtonTemplate::mouseOut(const Ref<framework::Event>&) {
    if (disabled) return;
    showLook(unselectedSprite);
    listenOut(false);
}

void ButtonTemplate::mouseDown(const Ref<framework::Event>&) {
    if (disabled) return;
    showLook(selectedSprite);
    listenUp(true);
}

void ButtonTemplate::mouseUp(const Ref<framework::Event>&) {
    if (disabled) return;
    // A selected button keeps the pressed look after the release. The others go back to the normal
    // look, even with the pointer still over them.
    if (!selected) showLook(unselectedSprite);
    listenUp(false);
}

}  // namespace game

using game::ButtonTemplate;

RUNTIME_DEFINE_CLASS(ButtonTemplate, "ButtonTemplate", game::BitmapSprite, (auto& b) {
    b.template field<&ButtonTemplate::disabled>("disabled")
        .template field<&ButtonTemplate::buttonWidth>("buttonWidth")
        .template field<&ButtonTemplate::buttonHeight>("buttonHeight")
        .template field<&ButtonTemplate::selected>("selected")
        .template field<&ButtonTemplate::unselectedSprite>("unselectedSprite")
        .template field<&ButtonTemplate::overSprite>("overSprite")
        .template field<&ButtonTemplate::selectedSprite>("selectedSprite")
        .template field<&ButtonTemplate::spriteHolder>("spriteHolder")
        .template field<&ButtonTemplate::hitBitmap>("hitBitmap")
        .template field<&ButtonTemplate::hitExtension>("hitExtension")
        .template method<&ButtonTemplate::setNewHitBitmap>("setNewHitBitmap")
        .emptyInstance();
})

/*
 * Drives the button from two sides: update polls the pointer through updateButton and
 * updateStatus, while a stage listener delivers the release to onUpEventListener. Both end in one
 * of the on...Handler methods, which set the status first and then fire the matching event. The
 * status is the shared state: it picks the frame in update, and the label's alpha and offset in
 * the setters. Because the stage listener is bound to this object, destroy has to run to take it
 * off again.
 */
#include "EngTypedButton.h"

#include "engine/EngCamera.h"
#include "engine/EngG.h"
#include "engine/animation/EngAnimationController.h"
#include "engine/input/mouse/EngMouse.h"
#include "engine/system/frontEnds/BitmapFrontEnd.h"
#include "engine/ui/GraphicButton.h"
#include "framework/Lib.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "framework/events/MouseEvent.h"

namespace engine {

using runtime::Function;
using runtime::Ref;

EngTypedButton::EngTypedButton(double x, double y, const Ref<Function>& onClick) : EngSprite(x, y) {
    if (EngG::bitmap)
        loadGraphic(runtime::Value(EngG::bitmap->addClass(&GraphicButton::staticClass())), true, 80, 20);
    onUp = runtime::make<EngButtonEvent>(onClick);
    onDown = runtime::make<EngButtonEvent>();
    onOver = runtime::make<EngButtonEvent>();
    onOut = runtime::make<EngButtonEvent>();
    // Both lists are indexed by status. The third offset lowers the label by one pixel while the
    // button is pressed.
    labelAlphas = {0.8, 1.0, 0.5};
    labelOffsets = {EngPoint::get(0, 0), EngPoint::get(0, 0), EngPoint::get(0, 1)};
    set_status(NORMAL);
    scrollFactor->set(0, 0);
    // The stage is listened to instead of being polled, so the click fires while the release event
    // is being dispatched. With no stage at this point, no listener is added and _listening stays
    // false, which tells destroy there is nothing to remove.
    if (Ref<framework::Stage> stage = framework::Lib::get_current()->get_stage()) {
        stage->addEventListener(framework::MouseEvent::MOUSE_UP, Function::method<&EngTypedButton::onUpEventListener>(this));
        _listening = true;
    }
}

void EngTypedButton::destroy() {
    if (label) label->destroy();
    set_label(nullptr);
    // The loop goes over the addresses of the members, so the assignment clears the members
    // themselves and not copies of them.
    for (Ref<EngButtonEvent>* event : {&onUp, &onDown, &onOver, &onOut}) {
        if (*event) (*event)->destroy();
        *event = nullptr;
    }
    // The offsets were taken with EngPoint::get, so each is given back with put before the list
    // forgets it.
    for (const Ref<EngPoint>& offset : labelOffsets)
        if (offset) offset->put();
    labelOffsets.clear();
    labelAlphas.clear();
    _pressedTouch = nullptr;
    if (_listening) {
        if (Ref<framework::Stage> stage = framework::Lib::get_current()->get_stage())
            stage->removeEventListener(framework::MouseEvent::MOUSE_UP,
                                       Function::method<&EngTypedButton::onUpEventListener>(this));
        _listening = false;
    }
    EngSprite::destroy();
}

void EngTypedButton::update() {
    EngSprite::update();
    // A hidden button keeps the status it had, and onUpEventListener ignores releases until it is
    // visible again.
    if (!visible) return;
    updateButton();
    if (animation) animation->set_frameIndex(status);
}

void EngTypedButton::updateButton() {
    if (!EngG::mouse) return;
    // The first camera on which the pointer overlaps the button decides and ends the search. Only
    // when no camera matches does the pointer count as outside.
    for (const Ref<EngCamera>& camera : get_cameras()) {
        if (!camera) continue;
        EngG::mouse->getWorldPosition(camera, _point);
        if (overlapsPoint(_point, true, camera.get())) {
            int state = EngG::mouse->_leftButton->current;
            bool justPressed = state == EngMouseButton::JUST_PRESSED || state == EngMouseButton::FAST_PRESS_RELEASE;
            bool pressed = state > EngMouseButton::RELEASED;
            updateStatus(true, justPressed, pressed, nullptr);
            return;
        }
    }
    updateStatus(false, false, false, nullptr);
}

// Overlap with a status of HIGHLIGHT or PRESSED and no new press changes nothing, so over and down
// do not repeat on each update. After a click the status is NORMAL, so if the pointer is still
// there the next update fires onOver again.
void EngTypedButton::updateStatus(bool overlap, bool justPressed, bool pressed, const Ref<runtime::Object>& touch) {
    if (overlap) {
        if (justPressed) {
            _pressedTouch = touch;
            if (!touch) _pressedMouse = true;
            onDownHandler();
        } else if (status == NORMAL) {
            // With allowSwiping, a pointer dragged in while held presses the button without a new
            // press. Without it the button only highlights, and it stays so until the pointer
            // leaves or a new press comes.
            if (allowSwiping && pressed) onDownHandler();
            else onOverHandler();
        }
    } else if (status != NORMAL) {
        // Leaving also cancels a press: the status is no longer PRESSED, so a later release
        // outside does not fire onUp.
        onOutHandler();
    }
}

void EngTypedButton::onUpEventListener(const Ref<framework::MouseEvent>&) {
    if (visible && exists && active && status == PRESSED) onUpHandler();
}

void EngTypedButton::onUpHandler() {
    // The callback may drop the last reference to this button or call destroy, which clears onUp.
    // The two local references keep the button and the event alive until fire returns; the other
    // handlers do the same.
    Ref<EngTypedButton> keep(this);
    set_status(NORMAL);
    _pressedMouse = false;
    _pressedTouch = nullptr;
    if (Ref<EngButtonEvent> event = onUp) event->fire();
}

void EngTypedButton::onDownHandler() {
    Ref<EngTypedButton> keep(this);
    set_status(PRESSED);
    if (Ref<EngButtonEvent> event = onDown) event->fire();
}

void EngTypedButton::onOverHandler() {
    Ref<EngTypedButton> keep(this);
    set_status(HIGHLIGHT);
    if (Ref<EngButtonEvent> event = onOver) event->fire();
}

void EngTypedButton::onOutHandler() {
    Ref<EngTypedButton> keep(this);
    set_status(NORMAL);
    if (Ref<EngButtonEvent> event = onOut) event->fire();
}

// The label's alpha is the button's alpha times the entry for the status: 0.5 for the button and
// 0.5 for PRESSED give 0.25. A code outside the list leaves the label alone but is still stored.
int EngTypedButton::set_status(int code) {
    if (code >= 0 && code < static_cast<int>(labelAlphas.size()) && label)
        label->set_alpha(alpha * labelAlphas[code]);
    status = code;
    return code;
}

// The offset is looked up with the status at the time of the move; set_status itself changes only
// the alpha.
double EngTypedButton::set_x(double value) {
    EngSprite::set_x(value);
    if (label && status >= 0 && status < static_cast<int>(labelOffsets.size()))
        label->set_x(x + labelOffsets[status]->x);
    return x;
}

double EngTypedButton::set_y(double value) {
    EngSprite::set_y(value);
    if (label && status >= 0 && status < static_cast<int>(labelOffsets.size()))
        label->set_y(y + labelOffsets[status]->y);
    return y;
}

// The label's own scroll factor is given back before the button's replaces it. The comparison
// keeps the shared one from being given back when the same label is set twice. Position and alpha
// are not applied here.
Ref<EngSprite> EngTypedButton::set_label(const Ref<EngSprite>& sprite) {
    if (sprite) {
        if (sprite->scrollFactor && sprite->scrollFactor != scrollFactor) sprite->scrollFactor->put();
        sprite->scrollFactor = scrollFactor;
    }
    label = sprite;
    return sprite;
}

void EngTypedButton::draw() {
    EngSprite::draw();
    if (label && label->visible) {
        // The cameras are handed over on each draw, so the label follows any change made to the
        // button's.
        label->set_cameras(_cameras);
        label->draw();
    }
}

}  // namespace engine

using engine::EngTypedButton;

RUNTIME_DEFINE_CLASS(EngTypedButton, "engine.ui.EngTypedButton", engine::EngSprite, (auto& b) {
    b.template field<&EngTypedButton::allowSwiping>("allowSwiping")
        .template field<&EngTypedButton::allowHighlightOnMobile>("allowHighlightOnMobile")
        .template field<&EngTypedButton::status>("status")
        .template field<&EngTypedButton::onUp>("onUp")
        .template field<&EngTypedButton::onDown>("onDown")
        .template field<&EngTypedButton::onOver>("onOver")
        .template field<&EngTypedButton::onOut>("onOut")
        .emptyInstance();
})

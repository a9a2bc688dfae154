/*
 * Placement, sliding, display-list and locking helpers for the parts of the UI root. Positions and
 * sizes are worked out from Game's area at each call, so a value kept from before a resize no
 * longer fits and has to be asked for again. The battle and movement helpers look up the current
 * map state each time and do without it when there is none.
 */
#include "UIPart.h"

#include <algorithm>

#include "game/core/G.h"
#include "game/kit/TweenProps.h"
#include "game/floor/MapStateLink.h"
#include "game/core/Game.h"
#include "tween/Tweener.h"
#include "tween/easing/Back.h"

namespace game {

using framework::DisplayObject;
using runtime::make;
using runtime::Ref;

double UIPart::centerX() { return Game::gameCenter ? Game::gameCenter->x : 0; }
double UIPart::centerY() { return Game::gameCenter ? Game::gameCenter->y : 0; }
// The smaller of cap and area, with any fraction cut off: an area 640.5 wide under a larger cap
// gives 640.
int UIPart::menuWidth() { return static_cast<int>(std::min(static_cast<double>(UI::UI_WIN_MAX_WIDTH), static_cast<double>(Game::gameWidth))); }
int UIPart::menuHeight() { return static_cast<int>(std::min(static_cast<double>(UI::UI_WIN_MAX_HEIGHT), static_cast<double>(Game::gameHeight))); }

bool UIPart::inBattle() {
    auto* state = MapStateLink::current();
    return state && state->inBattle;
}

// The menu lock is set even without a map, while the movement lock belongs to whichever map state
// is current at the call.
void UIPart::holdBoth(Lock::Holder holder, bool on) {
    G::disableMenu.set(holder, on);
    if (auto* state = MapStateLink::current()) state->disableMovement.set(holder, on);
}

void UIPart::addTo(const Ref<framework::DisplayObjectContainer>& parent, const Ref<DisplayObject>& child) {
    if (parent && child) parent->addChild(child);
}

void UIPart::removeFrom(const Ref<framework::DisplayObjectContainer>& parent, const Ref<DisplayObject>& child) {
    // The parent test makes a second removal, or one after the child has moved elsewhere, do
    // nothing.
    if (parent && child && child->get_parent() == parent.get()) parent->removeChild(child);
}

void UIPart::showOverBlack(double alpha) {
    // The stop comes before alpha and visibility are set, so a follow-up it runs cannot undo them.
    ui.coverFades().stop(ui.overBlack);
    ui.overBlack->set_alpha(alpha);
    ui.overBlack->set_visible(true);
    ui.addOver(ui.overBlack);
}

void UIPart::centre(const Ref<DisplayObject>& window, double width, double height) {
    if (!window) return;
    // With the centre at 400, a 300 wide window gets x 250. Halves are kept, not rounded.
    window->set_x(centerX() - width * 0.5);
    window->set_y(centerY() - height * 0.5);
}

void UIPart::slideY(const Ref<BitmapSprite>& sprite, double seconds, double y) {
    if (!sprite) return;
    if (auto actuator = ::tween::Tweener::tween(sprite, seconds, TweenProps::of({{"y", y}}))) {
        actuator->ease(::tween::Back::get_easeIn());
        sprite->tween(actuator);
    }
}

double UIPart::pictureHeight(const Ref<BitmapSprite>& sprite) { return sprite && sprite->bmd ? sprite->bmd->get_height() : 0; }
double UIPart::pictureWidth(const Ref<BitmapSprite>& sprite) { return sprite && sprite->bmd ? sprite->bmd->get_width() : 0; }

Ref<TextSprite> UIPart::titleCaption(const char* text) {
    return make<TextSprite>(TextSprite::MEDIEVAL_SANS_20_OUTLINE, text, false, -1, 2, true, 0, false, false, -5.0, 2,
                            true);
}

}  // namespace game

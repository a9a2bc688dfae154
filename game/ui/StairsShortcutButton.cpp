/*
 * Shows the stairs picture on a button, passes its click to the current map state and animates its
 * entrance. The picture's bitmap data is made once and stays attached, so drawStairs only has to
 * overwrite its pixels when the tileset changes. appear() works from the recorded origin, so the
 * button must stand in its resting place when that is first taken.
 */
#include "StairsShortcutButton.h"

#include "framework/display/Bitmap.h"
#include "framework/geom/Rectangle.h"
#include "game/floor/MapStateLink.h"
#include "game/kit/TweenProps.h"
#include "game/core/C.h"
#include "tween/Tweener.h"

namespace game {

using runtime::Function;
using runtime::make;
using runtime::Ref;

StairsShortcutButton::StairsShortcutButton() : BasicButton(SIZE, SIZE) {
    // Starts fully transparent, so no picture shows until drawStairs has copied a tile in.
    stairsBMD = make<framework::BitmapData>(C::TILE_SIZE, C::TILE_SIZE, true, 0);
    auto picture = make<framework::Bitmap>(stairsBMD);
    picture->set_scaleX(2);
    picture->set_scaleY(2);
    picture->set_x(10);
    picture->set_y(10);
    addChild(picture);
    addEventListener("click", Function::method<&StairsShortcutButton::stairsClick>(this));
}

void StairsShortcutButton::setOrigin() { origin = make<framework::Point>(get_x(), get_y()); }

void StairsShortcutButton::drawStairs(const Ref<framework::BitmapData>& tileset) {
    if (!tileset) return;
    constexpr int T = C::TILE_SIZE;
    // Row 7 starts 7 * T pixels down the tileset; the T x T cell there fills the whole bitmap.
    stairsBMD->copyPixels(tileset, make<framework::Rectangle>(0, STAIRS_ROW * T, T, T), make<framework::Point>(0, 0),
                          nullptr, nullptr, false);
}

void StairsShortcutButton::stairsClick(const Ref<framework::Event>&) {
    if (auto* state = MapStateLink::current()) state->useStairsShortcut();
}

void StairsShortcutButton::appear() {
    // Recorded only once: a second call in the middle of a tween still heads for the original
    // place, not the halfway one.
    if (!origin) setOrigin();
    // At half scale the 84-pixel button is 42 wide, so a shift of 20 keeps it close to centred on
    // its full-size area.
    set_x(origin->x + 20);
    set_y(origin->y + 20);
    set_scaleX(0.5);
    set_scaleY(0.5);
    set_visible(true);
    ::tween::Tweener::tween(Ref<StairsShortcutButton>(this), 0.5,
                            TweenProps::of({{"x", origin->x}, {"y", origin->y}, {"scaleX", 1}, {"scaleY", 1}}));
}

}  // namespace game

using game::StairsShortcutButton;

RUNTIME_DEFINE_CLASS(StairsShortcutButton, "StairsShortcutButton", game::BasicButton, (auto& b) {
    b.template field<&StairsShortcutButton::stairsBMD>("stairsBMD")
        .template field<&StairsShortcutButton::origin>("origin")
        .template method<&StairsShortcutButton::setOrigin>("setOrigin")
        .template method<&StairsShortcutButton::appear>("appear")
        .emptyInstance();
})

#pragma once
// What the tweens running on a display object do with it, read from the tween library: whether
// one slides or fades it, and whether one takes it away (its alpha to nothing, or its place off
// an area). Tweens that loop are left out: they bring nothing in and take nothing away.
#include "framework/display/DisplayObject.h"

namespace game {

class TweenedMotion {
public:
    // A tween moves, scales or fades `target`.
    static bool slidesOrFades(const runtime::Object& target);
    // A tween takes `target` away: its alpha to nothing, or its place off the rectangle (0, 0,
    // width, height) of `area`'s space (the shift it makes is carried through the display tree).
    static bool leaves(framework::DisplayObject& target, const runtime::Ref<framework::DisplayObject>& area,
                       double width, double height);
};

}  // namespace game

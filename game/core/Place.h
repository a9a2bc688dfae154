#pragma once
// A place measured in one container and used in another: carried through the display tree (up
// from the first to the common root, down into the second), never summed from the containers'
// places by hand. What floats over something, a notice laid over the screen, a marker or a splash
// put into another layer than the one its place was read in goes through here. A null container
// stands for the stage.
#include "framework/display/DisplayObject.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "platform/runtime/Ref.h"

namespace game {

class Place {
public:
    using ObjectRef = runtime::Ref<framework::DisplayObject>;

    // The point (x, y) of `from`'s coordinates in `to`'s.
    static framework::Point carry(const ObjectRef& from, double x, double y, const ObjectRef& to);
    // The point (x, y) of the stage (its pixels) in `to`'s coordinates, and back.
    static framework::Point fromStage(double x, double y, const ObjectRef& to);
    static framework::Point toStage(const ObjectRef& from, double x, double y);
    // The box of `from`'s coordinates in `to`'s: the bounds of its four corners carried.
    static framework::Rectangle carryBox(const ObjectRef& from, const framework::Rectangle& box, const ObjectRef& to);
    // One pixel of the stage in `to`'s units (its concatenated scale, inverted).
    static double stagePixelIn(const ObjectRef& to);
    // `sprite`, already in its container, moved to the point (x, y) of `from`.
    static void at(const ObjectRef& sprite, const ObjectRef& from, double x, double y);
    // `sprite` put on top of `layer`, at the point (x, y) of `from`.
    static void putOver(const ObjectRef& sprite, const ObjectRef& from, double x, double y, const ObjectRef& layer);
};

}  // namespace game

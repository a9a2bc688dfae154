/*
 * Converts points and boxes between display containers by going through stage coordinates: toStage
 * leads out of the first container, fromStage into the second, and carry joins them. The placing
 * methods build on carry, taking the sprite's parent as the destination, so a sprite must be in
 * its container before it is positioned.
 */
#include "Place.h"

#include <algorithm>
#include <cmath>

#include "framework/display/DisplayObjectContainer.h"

namespace game {

using framework::Point;
using framework::Rectangle;
using runtime::make;

Point Place::toStage(const ObjectRef& from, double x, double y) {
    if (!from) return Point(x, y);
    auto p = from->localToGlobal(make<Point>(x, y));
    return Point(p->x, p->y);
}

Point Place::fromStage(double x, double y, const ObjectRef& to) {
    if (!to) return Point(x, y);
    auto p = to->globalToLocal(make<Point>(x, y));
    return Point(p->x, p->y);
}

Point Place::carry(const ObjectRef& from, double x, double y, const ObjectRef& to) {
    const Point global = toStage(from, x, y);
    return fromStage(global.x, global.y, to);
}

Rectangle Place::carryBox(const ObjectRef& from, const Rectangle& box, const ObjectRef& to) {
    // The infinities let the first corner set all four bounds. All corners are needed because
    // rotation can make any of them the outermost: a 10 x 4 box turned a quarter becomes 4 x 10.
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (const double x : {box.x, box.x + box.width})
        for (const double y : {box.y, box.y + box.height}) {
            const Point p = carry(from, x, y, to);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    return Rectangle(left, top, right - left, bottom - top);
}

// Subtracting two carried points cancels the container's offset, and the length is unaffected by
// rotation. A container drawn at twice the size gives 0.5.
double Place::stagePixelIn(const ObjectRef& to) {
    const Point a = fromStage(0, 0, to), b = fromStage(1, 0, to);
    return std::hypot(b.x - a.x, b.y - a.y);
}

void Place::at(const ObjectRef& sprite, const ObjectRef& from, double x, double y) {
    if (!sprite) return;
    const Point p = carry(from, x, y, sprite->get_parent());
    sprite->set_x(p.x);
    sprite->set_y(p.y);
}

void Place::putOver(const ObjectRef& sprite, const ObjectRef& from, double x, double y, const ObjectRef& layer) {
    auto container = layer.cast<framework::DisplayObjectContainer>();
    if (!sprite || !container) return;
    // Must come before at(), which reads the sprite's parent to choose the coordinates.
    container->addChild(sprite);
    at(sprite, from, x, y);
}

}  // namespace game

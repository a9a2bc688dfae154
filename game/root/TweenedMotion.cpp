/*
 * Tells what the running tweens will do to an object by reading the tween library's table of
 * tweens, which it leaves unchanged. Both questions walk that table through eachEndingTween and
 * ask endOf for the value a property is heading to. The answer to leaves rests on where a tween
 * ends, not on where the object stands now.
 */
#include "TweenedMotion.h"

#include <optional>

#include "framework/geom/Point.h"
#include "game/core/Place.h"
#include "framework/geom/Rectangle.h"
#include "tween/Tweener.h"
#include "tween/actuators/GenericActuator.h"

namespace game {

using framework::DisplayObject;
using runtime::Ref;

namespace {

// Calls `each` with every tween running on `target` that ends (not one that loops).
template <class Each>
void eachEndingTween(const runtime::Object& target, Each each) {
    auto found = ::tween::Tweener::targetLibraries.find(&target);
    if (found == ::tween::Tweener::targetLibraries.end() || !found->second.actuators) return;
    for (const runtime::Value& entry : found->second.actuators->items) {
        auto* actuator = dynamic_cast<::tween::GenericActuator*>(entry.as<::tween::IGenericActuator>());
        // endOf dereferences `properties` without a test, so a tween without them has to be
        // dropped here.
        if (actuator && actuator->_repeat == 0 && actuator->properties) each(*actuator);
    }
}

// Where a tween takes property `name`, if it tweens it.
std::optional<double> endOf(const ::tween::GenericActuator& actuator, const char* name) {
    // An absent property must stay distinct from one tweened to 0, since an alpha of 0 means the
    // target leaves.
    if (!actuator.properties->hasField(name)) return std::nullopt;
    const runtime::Value v = ::tween::GenericActuator::readByName(actuator.properties.get(), name);
    return v.isNumber() ? std::optional<double>(v.toFloat()) : std::nullopt;
}

}  // namespace

bool TweenedMotion::slidesOrFades(const runtime::Object& target) {
    bool moves = false;
    eachEndingTween(target, [&](const ::tween::GenericActuator& actuator) {
        for (const char* name : {"x", "y", "alpha", "scaleX", "scaleY"})
            moves = moves || endOf(actuator, name).has_value();
    });
    return moves;
}

bool TweenedMotion::leaves(DisplayObject& target, const Ref<DisplayObject>& area, double width, double height) {
    bool away = false;
    eachEndingTween(target, [&](const ::tween::GenericActuator& actuator) {
        if (const auto alpha = endOf(actuator, "alpha"); alpha && *alpha <= 0) away = true;
        const auto x = endOf(actuator, "x"), y = endOf(actuator, "y");
        auto parent = target.get_parent();
        // Stopping once `away` is true keeps a later tween that ends inside the area from setting
        // it back to false.
        if (away || (!x && !y) || !parent) return;
        // Where it ends, in the area's space: the shift carried through the tree.
        const auto from = Place::carry(parent, 0, 0, area);
        // Subtracting the carried origin leaves the shift alone. If the parent is drawn at twice
        // its size in the area, x going from 100 to 250 is a shift of 150 here and 300 there.
        const auto to = Place::carry(parent, x ? *x - target.get_x() : 0, y ? *y - target.get_y() : 0, area);
        auto bounds = target.getBounds(area);
        const double left = bounds->x + to.x - from.x, top = bounds->y + to.y - from.y;
        // Touching an edge from outside counts as gone: with a width of 800, a left of 800 is away
        // and 799 is not.
        away = left + bounds->width <= 0 || left >= width || top + bounds->height <= 0 || top >= height;
    });
    return away;
}

}  // namespace game

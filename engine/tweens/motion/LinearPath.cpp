/*
 * Moves along a list of points by turning the tween's scale into a segment and a fraction within
 * it. addPoint collects points and running distances, updatePath turns these into fractions of the
 * whole length, and update looks the scale up in that table. setMotion runs updatePath before
 * start, so the table is ready for the first update. _index remembers the current segment between
 * updates, so the search only goes onward in the direction of travel.
 */
#include "LinearPath.h"

#include <cmath>

#include "engine/util/EngDestroyUtil.h"
#include "platform/runtime/Thrown.h"

namespace engine {

namespace {
void setEntry(std::vector<double>& list, std::size_t i, double v) {
    if (list.size() <= i) list.resize(i + 1, 0);
    list[i] = v;
}
}  // namespace

LinearPath* LinearPath::setMotion(double d, bool useDuration) {
    updatePath();
    if (useDuration) {
        duration = d;
        _speed = distance / d;
    } else {
        duration = distance / d;
        _speed = d;
    }
    start();
    return this;
}

LinearPath* LinearPath::addPoint(double px, double py) {
    if (_last) {
        distance += std::sqrt((px - _last->x) * (px - _last->x) + (py - _last->y) * (py - _last->y));
        // The first point adds no entry, as _pointD already begins with 0. Points (0,0), (3,4) and
        // (3,9) give 0, 5, 10, which updatePath turns into 0, 0.5, 1.
        setEntry(_pointD, points.size(), distance);
    }
    _last = EngPoint::get(px, py);
    points.push_back(_last);
    return this;
}

runtime::Ref<EngPoint> LinearPath::getPoint(int index) {
    if (points.empty()) runtime::Thrown::text("No points have been added to the path yet.");
    // With 3 points, index 4 gives the second one, while -1 stays -1 and yields null.
    int i = index % static_cast<int>(points.size());
    return i < 0 ? nullptr : points[i];
}

void LinearPath::updatePath() {
    if (points.size() < 2) runtime::Thrown::text("A LinearPath must have at least 2 points to operate.");
    // Both lists begin with one entry and addPoint lengthens only _pointD, so equal sizes mean the
    // fractions are current.
    if (_pointD.size() == _pointT.size()) return;
    for (std::size_t i = 0; i < points.size(); ++i) setEntry(_pointT, i, entry(_pointD, static_cast<int>(i)) / distance);
}

EngTween* LinearPath::start() {
    _index = backward ? static_cast<int>(points.size()) - 1 : 0;
    return EngTween::start();
}

void LinearPath::update() {
    Motion::update();
    int n = static_cast<int>(points.size());
    if (n == 0) return;
    auto pointAt = [&](int k) { return k >= 0 && k < n ? points[k] : nullptr; };
    int i = _index;
    double t0, t1;
    if (!backward) {
        if (i < n - 1) {
            for (;;) {
                int c = i + 1;
                if (scale > entry(_pointT, c)) {
                    i = c;
                    if (c == n - 1) {
                        // Steps back so that i + 1 is still a point when the scale passes the last
                        // fraction.
                        i = c - 1;
                        break;
                    }
                } else {
                    break;
                }
            }
        }
        t0 = entry(_pointT, i);
        t1 = entry(_pointT, i + 1);
        _prevPoint = pointAt(i);
        _nextPoint = pointAt(i + 1);
    } else {
        if (i > 0) {
            for (;;) {
                if (entry(_pointT, i - 1) > scale) {
                    --i;
                    if (i == 0) {
                        i = 1;
                        break;
                    }
                } else {
                    break;
                }
            }
        }
        // Going backward t0 is the larger fraction, so both differences below are negative: with
        // t0 = 1, t1 = 0.5 and scale 0.75, td is 0.5.
        t0 = entry(_pointT, i);
        t1 = entry(_pointT, i - 1);
        _prevPoint = pointAt(i);
        _nextPoint = pointAt(i - 1);
    }
    _index = i;
    if (_prevPoint && _nextPoint) {
        // A segment of length zero has no inside: stand on its end.
        double td = t1 != t0 ? (scale - t0) / (t1 - t0) : 1;
        x = _prevPoint->x + (_nextPoint->x - _prevPoint->x) * td;
        y = _prevPoint->y + (_nextPoint->y - _prevPoint->y) * td;
    }
    postUpdate();
}

void LinearPath::destroy() {
    Motion::destroy();
    for (auto& p : points) EngDestroyUtil::put(p);
    points.clear();
    _last = EngDestroyUtil::put(_last);
    _prevPoint = EngDestroyUtil::put(_prevPoint);
    _nextPoint = EngDestroyUtil::put(_nextPoint);
}

}  // namespace engine

using engine::LinearPath;

RUNTIME_DEFINE_CLASS(LinearPath, "engine.tweens.motion.LinearPath", engine::Motion, (auto& b) {
    b.template field<&LinearPath::distance>("distance").emptyInstance();
})

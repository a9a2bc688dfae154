/*
 * Follows several quadratic curves joined end to end, sharing the tween's scale among them by
 * length. addPoint only stores a point and marks the table stale; updatePath then measures each
 * curve and builds _curveT, the fractions of the whole length at which the curves begin, closed by
 * a final 1. setMotion does this before start, since start needs _numSegs to choose the first
 * segment when going backward. update finds the segment for the scale, moving _index onward, and
 * places the object.
 */
#include "QuadPath.h"

#include <cmath>

#include "engine/util/EngDestroyUtil.h"
#include "platform/runtime/Thrown.h"

namespace engine {

QuadPath* QuadPath::setMotion(double d, bool useDuration) {
    updatePath();
    if (useDuration) {
        duration = d;
        _speed = _distance / d;
    } else {
        duration = _distance / d;
        _speed = d;
    }
    start();
    return this;
}

QuadPath* QuadPath::addPoint(double px, double py) {
    _updateCurve = true;
    _points.push_back(EngPoint::get(px, py));
    return this;
}

runtime::Ref<EngPoint> QuadPath::getPoint(int index) {
    if (_points.empty()) runtime::Thrown::text("No points have been added to the path yet.");
    int i = index % static_cast<int>(_points.size());
    return i < 0 ? nullptr : _points[i];
}

void QuadPath::updatePath() {
    int n = static_cast<int>(_points.size());
    // Neighbouring curves share an end point, so 2 curves need 5 points and the count must be odd.
    if ((n - 1) % 2 != 0 || n < 3)
        runtime::Thrown::text(
            "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve) return;
    _distance = 0;
    _updateCurve = false;
    _numSegs = static_cast<int>((n - 1) * 0.5);
    _curveD.assign(_numSegs, 0);
    _curveT.assign(_numSegs, 0);
    for (int j = 0; j < _numSegs; ++j) {
        _curveD[j] = getCurveLength(_points[2 * j], _points[2 * j + 1], _points[2 * j + 2]);
        _distance += _curveD[j];
    }
    double d = 0;
    for (int j = 0; j < _numSegs; ++j) {
        d += _curveD[j];
        _curveT[j] = d / _distance;
    }
    // Summing may leave the last fraction slightly off 1, so it is set exactly; the 0 put in front
    // lets curve j run from entry j to j + 1. Lengths 30 and 10 give 0, 0.75, 1.
    _curveT[_numSegs - 1] = 1;
    _curveT.insert(_curveT.begin(), 0);
}

double QuadPath::getCurveLength(const runtime::Ref<EngPoint>& start, const runtime::Ref<EngPoint>& control,
                                const runtime::Ref<EngPoint>& end) {
    return quadCurveLength(start->x, start->y, control->x, control->y, end->x, end->y);
}

EngTween* QuadPath::start() {
    _index = backward ? _numSegs - 1 : 0;
    return EngTween::start();
}

void QuadPath::update() {
    Motion::update();
    int n = static_cast<int>(_points.size());
    if (n == 0 || _numSegs == 0) {
        postUpdate();
        return;
    }
    int i = _index;
    double t;
    if (!backward) {
        while (i < _numSegs - 1 && scale > entry(_curveT, i + 1)) ++i;
        double t0 = entry(_curveT, i), t1 = entry(_curveT, i + 1);
        t = t1 != t0 ? (scale - t0) / (t1 - t0) : 1;
        _a = _points[2 * i];
        _b = _points[2 * i + 1];
        _c = _points[2 * i + 2];
    } else {
        while (i > 0 && entry(_curveT, i) > scale) --i;
        // Backward, t is measured from the curve's end: for fractions 0.75 to 1 and scale 0.9 it
        // is 0.4, against 0.6 going forward. _a and _c trade places to match.
        double t0 = entry(_curveT, i + 1), t1 = entry(_curveT, i);
        t = t1 != t0 ? (scale - t0) / (t1 - t0) : 1;
        _a = _points[2 * i + 2];
        _b = _points[2 * i + 1];
        _c = _points[2 * i];
    }
    _index = i;
    double u = 1 - t;
    x = _a->x * u * u + 2 * _b->x * u * t + _c->x * t * t;
    y = _a->y * u * u + 2 * _b->y * u * t + _c->y * t * t;
    postUpdate();
}

void QuadPath::destroy() {
    Motion::destroy();
    for (auto& p : _points) EngDestroyUtil::put(p);
    _points.clear();
    _a = EngDestroyUtil::put(_a);
    _b = EngDestroyUtil::put(_b);
    _c = EngDestroyUtil::put(_c);
}

}  // namespace engine

using engine::QuadPath;

RUNTIME_DEFINE_CLASS(QuadPath, "engine.tweens.motion.QuadPath", engine::Motion, (auto& b) { b.emptyInstance(); })

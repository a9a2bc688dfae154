/*
 * Sine ease-out, using the first quarter turn of a sine, which is steepest at the start.
 */
#include "SineEaseOut.h"

#include <cmath>
#include <numbers>

namespace tween {

double SineEaseOut::curveOf(double k) {
    // The factor 0.5 stops the angle at a quarter turn, where the sine peaks at 1; k = 0.5 gives
    // about 0.707.
    return std::sin(std::numbers::pi * 0.5 * k);
}

double SineEaseOut::ease(double t, double b, double c, double d) {
    return c * std::sin(std::numbers::pi * 0.5 * (t / d)) + b;
}

double SineEaseOut::calculate(double k) { return curveOf(k); }

IEasing::Curve SineEaseOut::curve() const { return &SineEaseOut::curveOf; }

RUNTIME_DEFINE_CLASS(SineEaseOut, "tween.easing.SineEaseOut", IEasing, (auto& b) {
    b.emptyInstance();
    b.constructor([](const runtime::Value*, int) -> runtime::Ref<runtime::Object> { return runtime::make<SineEaseOut>(); });
})

}  // namespace tween

/*
 * Sine ease-in-out, taken from half a turn of a cosine, which is flat at both ends.
 */
#include "SineEaseInOut.h"

#include <cmath>
#include <numbers>

namespace tween {

double SineEaseInOut::curveOf(double k) {
    // The cosine goes from 1 to -1; subtracting 1 and scaling by -0.5 maps that to 0 to 1, with
    // 0.5 at the midpoint.
    return -0.5 * (std::cos(std::numbers::pi * k) - 1);
}

double SineEaseInOut::ease(double t, double b, double c, double d) {
    return -c * 0.5 * (std::cos(std::numbers::pi * t / d) - 1) + b;
}

double SineEaseInOut::calculate(double k) { return curveOf(k); }

IEasing::Curve SineEaseInOut::curve() const { return &SineEaseInOut::curveOf; }

RUNTIME_DEFINE_CLASS(SineEaseInOut, "tween.easing.SineEaseInOut", IEasing, (auto& b) {
    b.emptyInstance();
    b.constructor([](const runtime::Value*, int) -> runtime::Ref<runtime::Object> { return runtime::make<SineEaseInOut>(); });
})

}  // namespace tween

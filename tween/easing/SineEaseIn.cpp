/*
 * Sine ease-in, taken from the first quarter turn of a cosine, turned upside down.
 */
#include "SineEaseIn.h"

#include <cmath>
#include <numbers>

namespace tween {

double SineEaseIn::curveOf(double k) {
    // The cosine falls from 1 to 0, so the result rises from 0 to 1; k = 0.5 gives about 0.293.
    return 1 - std::cos(std::numbers::pi * 0.5 * k);
}

double SineEaseIn::ease(double t, double b, double c, double d) {
    // At t = 0 the -c and +c cancel, leaving b.
    return -c * std::cos(std::numbers::pi * 0.5 * (t / d)) + c + b;
}

double SineEaseIn::calculate(double k) { return curveOf(k); }

IEasing::Curve SineEaseIn::curve() const { return &SineEaseIn::curveOf; }

RUNTIME_DEFINE_CLASS(SineEaseIn, "tween.easing.SineEaseIn", IEasing, (auto& b) {
    b.emptyInstance();
    b.constructor([](const runtime::Value*, int) -> runtime::Ref<runtime::Object> { return runtime::make<SineEaseIn>(); });
})

}  // namespace tween

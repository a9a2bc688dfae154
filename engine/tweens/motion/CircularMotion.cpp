/*
 * Turns the tween's scale into an angle and the angle into a position: each update adds scale
 * times one signed full turn to the starting angle.
 */
#include "CircularMotion.h"

#include <cmath>
#include <numbers>

namespace engine {

CircularMotion* CircularMotion::setMotion(double centerX, double centerY, double radius, double a, bool clockwise,
                                          double d, bool useDuration) {
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    // Screen y grows downward, so the sign is flipped: 90 degrees becomes -pi/2, whose sine of -1
    // puts the start above the centre.
    angle = _angleStart = a * std::numbers::pi / -180;
    x = _centerX + std::cos(angle) * _radius;
    y = _centerY + std::sin(angle) * _radius;
    _angleFinish = clockwise ? 2 * std::numbers::pi : -2 * std::numbers::pi;
    duration = useDuration ? d : 2 * std::numbers::pi * radius / d;
    start();
    return this;
}

double CircularMotion::get_circumference() const { return 2 * std::numbers::pi * _radius; }

void CircularMotion::update() {
    Motion::update();
    angle = _angleStart + _angleFinish * scale;
    x = _centerX + std::cos(angle) * _radius;
    y = _centerY + std::sin(angle) * _radius;
    // Motion::update placed the object before x and y were recomputed, so the last step places it
    // again.
    if (finished) postUpdate();
}

}  // namespace engine

using engine::CircularMotion;

RUNTIME_DEFINE_CLASS(CircularMotion, "engine.tweens.motion.CircularMotion", engine::Motion, (auto& b) {
    b.template property<&CircularMotion::get_circumference>("circumference").emptyInstance();
})

/*
 * Sets sprites moving towards an object, the mouse or a point, and turns angles and facings into
 * velocity vectors. Each move method takes an angle, picks a speed and ends in aim; each
 * accelerate method passes its angle to accelerate. Both helpers write straight to the source
 * sprite, once per call, so a target that moves later is not followed.
 */
#include "EngVelocity.h"

#include <cmath>
#include <numbers>

#include "EngPoint.h"
#include "engine/EngG.h"
#include "engine/EngSprite.h"
#include "engine/util/EngAngle.h"
#include "engine/util/EngMath.h"

namespace engine {

double EngVelocity::computeVelocity(double velocity, double acceleration, double drag, double max) {
    return computeVelocity(velocity, acceleration, drag, max, EngG::elapsed);
}

runtime::Ref<EngPoint> EngVelocity::velocityFromAngle(double angle, double speed) {
    // Degrees become radians for cos and sin: angle 90 with speed 100 gives x about 0 and y 100.
    double a = (std::numbers::pi / 180) * angle;
    auto p = EngPoint::get();
    p->x = std::cos(a) * speed;
    p->y = std::sin(a) * speed;
    return p;
}

namespace {
// The angle is in radians here, unlike in velocityFromAngle.
void aim(EngSprite* s, double a, double speed) {
    s->velocity->set_x(std::cos(a) * speed);
    s->velocity->set_y(std::sin(a) * speed);
}

// maxTime is in milliseconds and must not be 0. 250 pixels in 1500 ms give 250 / 1.5 = 166.67, cut
// to 166 pixels per second.
double arrivalSpeed(int distance, int maxTime) { return std::trunc(distance / (maxTime / 1000.0)); }

void accelerate(EngSprite* s, double a, double acceleration, double maxX, double maxY) {
    // Clears the old motion, so the sprite starts from rest and gathers speed only along the new
    // direction.
    s->velocity->set_x(0);
    s->velocity->set_y(0);
    s->acceleration->set_x(std::cos(a) * acceleration);
    s->acceleration->set_y(std::sin(a) * acceleration);
    s->maxVelocity->set_x(maxX);
    s->maxVelocity->set_y(maxY);
}
}  // namespace

void EngVelocity::moveTowardsObject(EngSprite* source, const EngSprite* dest, double speed, int maxTime) {
    double a = EngAngle::angleBetween(source, dest);
    // A positive maxTime overrides the speed passed in.
    if (maxTime > 0) speed = arrivalSpeed(EngMath::distanceBetween(source, dest), maxTime);
    aim(source, a, speed);
}

void EngVelocity::accelerateTowardsObject(EngSprite* source, const EngSprite* dest, double acceleration, double maxX,
                                          double maxY) {
    accelerate(source, EngAngle::angleBetween(source, dest), acceleration, maxX, maxY);
}

void EngVelocity::moveTowardsMouse(EngSprite* source, double speed, int maxTime) {
    double a = EngAngle::angleBetweenMouse(source);
    if (maxTime > 0) speed = arrivalSpeed(EngMath::distanceToMouse(source), maxTime);
    aim(source, a, speed);
}

void EngVelocity::accelerateTowardsMouse(EngSprite* source, double acceleration, double maxX, double maxY) {
    accelerate(source, EngAngle::angleBetweenMouse(source), acceleration, maxX, maxY);
}

void EngVelocity::moveTowardsPoint(EngSprite* source, const runtime::Ref<EngPoint>& target, double speed, int maxTime) {
    double a = EngAngle::angleBetweenPoint(source, target);
    if (maxTime > 0) speed = arrivalSpeed(EngMath::distanceToPoint(source, target), maxTime);
    aim(source, a, speed);
    // Comes last, because the angle and distance are still read from target above.
    target->putWeak();
}

void EngVelocity::accelerateTowardsPoint(EngSprite* source, const runtime::Ref<EngPoint>& target, double acceleration,
                                         double maxX, double maxY) {
    accelerate(source, EngAngle::angleBetweenPoint(source, target), acceleration, maxX, maxY);
    target->putWeak();
}

runtime::Ref<EngPoint> EngVelocity::velocityFromFacing(const EngSprite* parent, double speed) {
    double angle = 0;
    switch (parent->facing) {
        case EngObject::LEFT: angle = 180; break;
        case EngObject::UP: angle = -90; break;
        case EngObject::DOWN: angle = 90; break;
        // RIGHT, and any facing not listed, gives 0 degrees.
        default: angle = 0;
    }
    return velocityFromAngle(angle, speed);
}

}  // namespace engine

/*
 * Moves rectangular objects, tests them for overlap and pushes colliding pairs apart. In each step
 * update stores the old position in last and then moves the object; separateX and separateY take
 * the difference between the two as the step's movement, so they belong after update. They also
 * set the touching flags, which the next update shifts to wasTouching. Overlap tests pass groups
 * and tile maps on to those classes and compare plain boxes themselves. Points come from the
 * EngPoint pool, and _point is a scratch value that the screen-space tests overwrite.
 */
#include "EngObject.h"

#include <cmath>

#include "engine/EngCamera.h"
#include "engine/EngG.h"
#include "engine/group/EngGroup.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/tile/EngTilemap.h"
#include "engine/util/EngDestroyUtil.h"
#include "engine/util/EngStringUtil.h"
#include "engine/util/EngVelocity.h"
#include "engine/util/LabelValuePair.h"
#include "platform/runtime/Args.h"
#include "platform/runtime/Function.h"
#include "platform/runtime/Thrown.h"

namespace engine {

using runtime::Ref;
using runtime::Value;

namespace {
Ref<EngRect> scratchRect() {
    auto r = runtime::make<EngRect>();
    return r;
}

// One shared empty list, so that get_cameras can return a reference even when there are no default
// cameras.
const EngObject::CameraList& emptyCameras() {
    static const EngObject::CameraList none;
    return none;
}

// Anything else than a positioned object fails as an invalid cast.
EngObject* asObject(EngBasic* basic) {
    auto* object = dynamic_cast<EngObject*>(basic);
    if (!object) runtime::Thrown::text(runtime::Thrown::INVALID_CAST);
    return object;
}

EngCamera* orMainCamera(EngCamera* camera) { return camera ? camera : EngG::camera.get(); }

// The separation of one axis as a function value, for the tile map's per-tile hand-off.
Ref<runtime::Function> axisFunction(bool (*axis)(EngObject*, EngObject*)) {
    return runtime::Function::of([axis](Value a, Value b) { return axis(a.as<EngObject>(), b.as<EngObject>()); });
}
}  // namespace

// Work space shared by all objects: separateX and separateY overwrite both rectangles, so their
// contents mean nothing after a call and must not be used by two threads at once.
Ref<EngRect> EngObject::_firstSeparateEngRect = scratchRect();
Ref<EngRect> EngObject::_secondSeparateEngRect = scratchRect();

// The position is set before initVars, which copies it to last; the object thus starts with no
// movement on record.
EngObject::EngObject(double x_, double y_, double w, double h) {
    set_x(x_);
    set_y(y_);
    set_width(w);
    set_height(h);
    EngObject::initVars();
}

// For derived classes that do their own set-up. The points aren't made here, and update and the
// overlap tests dereference them, so initVars or an equivalent must run first.
EngObject::EngObject(double x_, double y_, double w, double h, SkipInitVars) {
    set_x(x_);
    set_y(y_);
    set_width(w);
    set_height(h);
}

void EngObject::initVars() {
    collisionType = EngCollisionType::OBJECT;
    last = EngPoint::get(x, y);
    // A factor of 1 makes the object scroll fully with the camera; 0 would pin it to the screen.
    scrollFactor = EngPoint::get(1, 1);
    _point = EngPoint::get();
    initMotionVars();
}

void EngObject::initMotionVars() {
    velocity = EngPoint::get();
    acceleration = EngPoint::get();
    drag = EngPoint::get();
    maxVelocity = EngPoint::get(10000, 10000);
}

// Hands the pooled points back and keeps what put returns in their place. The camera list may be
// shared, so only this object's hold on it is dropped.
void EngObject::destroy() {
    EngBasic::destroy();
    velocity = EngDestroyUtil::put(velocity);
    acceleration = EngDestroyUtil::put(acceleration);
    drag = EngDestroyUtil::put(drag);
    maxVelocity = EngDestroyUtil::put(maxVelocity);
    scrollFactor = EngDestroyUtil::put(scrollFactor);
    last = EngDestroyUtil::put(last);
    _point = EngDestroyUtil::put(_point);
    _cameras = nullptr;
}

void EngObject::update() {
    // Must come before the motion: x - last->x is what separation later reads as this step's
    // movement.
    last->set_x(x);
    last->set_y(y);
    if (moves) updateMotion();
    // Moves the flags on and clears them, so that collisions found after this update start from a
    // clear set and can be compared with the previous one.
    wasTouching = touching;
    touching = NONE;
}

// Adds half of the velocity change before moving and half after, so the distance uses the mean
// velocity of the step. If computeVelocity turns 100 into 110, d is 5: the object moves at 105 for
// the step, 10.5 units in 0.1 seconds, and ends with velocity 110.
void EngObject::updateMotion() {
    double e = EngG::elapsed;
    double d = 0.5 * (EngVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, EngG::elapsed) -
                      angularVelocity);
    angularVelocity += d;
    set_angle(angle + angularVelocity * e);
    angularVelocity += d;

    d = 0.5 * (EngVelocity::computeVelocity(velocity->x, acceleration->x, drag->x, maxVelocity->x, EngG::elapsed) - velocity->x);
    velocity->set_x(velocity->x + d);
    double s = velocity->x * e;
    velocity->set_x(velocity->x + d);
    set_x(x + s);

    d = 0.5 * (EngVelocity::computeVelocity(velocity->y, acceleration->y, drag->y, maxVelocity->y, EngG::elapsed) - velocity->y);
    velocity->set_y(velocity->y + d);
    s = velocity->y * e;
    velocity->set_y(velocity->y + d);
    set_y(y + s);
}

// Groups are walked member by member through overlapsCallback, which comes back here, so nested
// groups work too. The cast to a tile map rests on collisionType alone: only an EngTilemap may
// carry TILEMAP.
bool EngObject::overlaps(EngBasic* other, bool inScreenSpace, EngCamera* camera) {
    if (EngTypedGroup* group = EngGroup::resolveGroup(other)) {
        return EngGroup::overlaps(
            [this](EngBasic* m, double mx, double my, bool s, EngCamera* c) { return overlapsCallback(m, mx, my, s, c); },
            group, 0, 0, inScreenSpace, camera);
    }
    if (other->collisionType == EngCollisionType::TILEMAP)
        return static_cast<EngTilemap*>(other)->overlaps(this, inScreenSpace, camera);
    return overlapsObjectAt(x, y, asObject(other), inScreenSpace, camera);
}

// The position handed over by the group walk is ignored, since this test uses the object's own x
// and y; overlapsAtCallback is the one that passes it on.
bool EngObject::overlapsCallback(EngBasic* other, double, double, bool inScreenSpace, EngCamera* camera) {
    return overlaps(other, inScreenSpace, camera);
}

bool EngObject::overlapsAt(double X, double Y, EngBasic* other, bool inScreenSpace, EngCamera* camera) {
    if (EngTypedGroup* group = EngGroup::resolveGroup(other)) {
        return EngGroup::overlaps(
            [this](EngBasic* m, double mx, double my, bool s, EngCamera* c) { return overlapsAtCallback(m, mx, my, s, c); },
            group, X, Y, inScreenSpace, camera);
    }
    if (other->collisionType == EngCollisionType::TILEMAP) {
        auto* map = static_cast<EngTilemap*>(other);
        // The map tests this object where it really stands, so the map is shifted the opposite way
        // instead. For an object at 10 asked about 15, a map at 0 is tested at -5, which keeps the
        // distance of 15.
        return map->overlapsAt(map->x - (X - x), map->y - (Y - y), this, inScreenSpace, camera);
    }
    return overlapsObjectAt(X, Y, asObject(other), inScreenSpace, camera);
}

bool EngObject::overlapsAtCallback(EngBasic* other, double X, double Y, bool inScreenSpace, EngCamera* camera) {
    return overlapsAt(X, Y, other, inScreenSpace, camera);
}

// The comparisons are strict, so boxes that only share an edge don't overlap: a box from 0 to 10
// misses one that starts at 10.
bool EngObject::overlapsObjectAt(double X, double Y, EngObject* o, bool inScreenSpace, EngCamera* camera) {
    if (!inScreenSpace)
        return o->x + o->get_width() > X && o->x < X + get_width() && o->y + o->get_height() > Y &&
               o->y < Y + get_height();
    camera = orMainCamera(camera);
    // Both boxes are moved to screen space, each with its own scrollFactor, so objects in
    // different scroll layers compare as they appear. This point is taken from the pool and must
    // be put back.
    Ref<EngPoint> p = o->getScreenXY(nullptr, camera);
    _point->set_x(X - camera->scroll->x * scrollFactor->x);
    _point->set_y(Y - camera->scroll->y * scrollFactor->y);
    bool result = p->x + o->get_width() > _point->x && p->x < _point->x + get_width() &&
                  p->y + o->get_height() > _point->y && p->y < _point->y + get_height();
    p->put();
    return result;
}

bool EngObject::overlapsPoint(const Ref<EngPoint>& point, bool inScreenSpace, EngCamera* camera) {
    if (!inScreenSpace)
        return point->x > x && point->x < x + get_width() && point->y > y && point->y < y + get_height();
    camera = orMainCamera(camera);
    // The point moves by the full camera scroll, the object by its scrollFactor. The coordinates
    // are copied out first, because the point is released by putWeak before the comparison.
    double X = point->x - camera->scroll->x, Y = point->y - camera->scroll->y;
    getScreenXY(_point, camera);
    point->putWeak();
    return X > _point->x && X < _point->x + get_width() && Y > _point->y && Y < _point->y + get_height();
}

// True as soon as part of the object lies inside; it need not fit in whole.
bool EngObject::inWorldBounds() {
    const Ref<EngRect>& b = EngG::worldBounds;
    return x + get_width() > b->x && x < b->x + b->width && y + get_height() > b->y && y < b->y + b->height;
}

// With no point given, one is taken from the pool and the caller should put it back. At x 100,
// scroll 40 and scrollFactor 0.5 the result is 80.
Ref<EngPoint> EngObject::getScreenXY(Ref<EngPoint> point, EngCamera* camera) {
    if (!point) point = EngPoint::get();
    camera = orMainCamera(camera);
    point->set(x - camera->scroll->x * scrollFactor->x, y - camera->scroll->y * scrollFactor->y);
    return point;
}

Ref<EngPoint> EngObject::getMidpoint(Ref<EngPoint> point) {
    if (!point) point = EngPoint::get();
    point->set(x + get_width() * 0.5, y + get_height() * 0.5);
    return point;
}

void EngObject::reset(double X, double Y) {
    revive();
    touching = NONE;
    wasTouching = NONE;
    setPosition(X, Y);
    // Makes last equal to the new position, so the jump isn't taken for movement by separateX and
    // separateY. Of the motion values only velocity is cleared here, while acceleration and
    // angularVelocity are left alone.
    last->set(x, y);
    velocity->set(0, 0);
}

// Uses the shared scratch _point, so a value left there earlier is lost. An object partly in view
// counts as on screen.
bool EngObject::isOnScreen(EngCamera* camera) {
    camera = orMainCamera(camera);
    getScreenXY(_point, camera);
    return _point->x + get_width() > 0 && _point->x < camera->width && _point->y + get_height() > 0 &&
           _point->y < camera->height;
}

void EngObject::hurt(double damage) {
    health -= damage;
    // Kills at zero or below, so health 1 with damage 1 is fatal. NaN fails the comparison as well
    // and is excluded by name, so it doesn't kill.
    if (!(0 < health) && !std::isnan(health)) kill();
}

void EngObject::setPosition(double X, double Y) {
    set_x(X);
    set_y(Y);
}

void EngObject::setSize(double w, double h) {
    set_width(w);
    set_height(h);
}

bool EngObject::set_solid(bool value) {
    // Replaces the whole mask, so a one-sided setting of allowCollisions is lost.
    allowCollisions = value ? ANY : NONE;
    return value;
}

Ref<EngCamera> EngObject::get_camera() const {
    // An own list that is empty falls through to the defaults here, whereas get_cameras returns
    // that empty list as it is.
    if (_cameras && !_cameras->empty()) return (*_cameras)[0];
    const CameraList& defaults = CameraFrontEnd::defaultCameras ? *CameraFrontEnd::defaultCameras : emptyCameras();
    return defaults.empty() ? nullptr : defaults[0];
}

Ref<EngCamera> EngObject::set_camera(const Ref<EngCamera>& value) {
    // A first camera gets a new list, which leaves the defaults untouched. In an existing list
    // only the first entry is replaced, and every holder of that shared list sees the change.
    if (!_cameras) _cameras = std::make_shared<CameraList>(CameraList{value});
    else if (_cameras->empty()) _cameras->push_back(value);
    else (*_cameras)[0] = value;
    return value;
}

const EngObject::CameraList& EngObject::get_cameras() const {
    if (_cameras) return *_cameras;
    return CameraFrontEnd::defaultCameras ? *CameraFrontEnd::defaultCameras : emptyCameras();
}

std::shared_ptr<EngObject::CameraList> EngObject::set_cameras(std::shared_ptr<CameraList> value) {
    // The list is shared, not copied, and null brings the default cameras back.
    _cameras = value;
    return value;
}

std::string EngObject::toString() const {
    return EngStringUtil::getDebugString(
        {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", get_width()),
         LabelValuePair::weak("h", get_height()), LabelValuePair::weak("visible", visible),
         LabelValuePair::weak("velocity", Value(static_cast<runtime::Object*>(velocity.get())))});
}

namespace {
bool hullsOverlap(const EngRect& a, const EngRect& b) {
    return a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height;
}

// Zero counts as negative, which does no harm in bounce: the root it multiplies is zero too.
double sign(double v) { return v > 0 ? 1 : -1; }

// Exchanges velocities of two movable objects by mass and elasticity.
void bounce(double vel1, double vel2, EngObject* o1, EngObject* o2, double& out1, double& out2) {
    // Each object gets the speed that the other's kinetic energy would give its own mass, blended
    // with the average by its elasticity. With equal masses and velocities 10 and 0, u1 is 0, u2
    // is 10 and the average 5: elasticity 0 gives both 5, elasticity 1 swaps them to 0 and 10. The
    // masses must not be zero.
    double u1 = std::sqrt(vel2 * vel2 * o2->mass / o1->mass) * sign(vel2);
    double u2 = std::sqrt(vel1 * vel1 * o1->mass / o2->mass) * sign(vel1);
    double average = (u1 + u2) * 0.5;
    out1 = average + (u1 - average) * o1->elasticity;
    out2 = average + (u2 - average) * o2->elasticity;
}
}  // namespace

bool EngObject::separate(EngObject* object1, EngObject* object2) {
    // Both axes are stored before they are combined, so a hit on x can't skip y. The y pass then
    // works with the x positions already corrected.
    bool sx = separateX(object1, object2);
    bool sy = separateY(object1, object2);
    return sx || sy;
}

// Returns true only if something was moved or, for a tile map, if the map reports so. The function
// is handed to the map as a callback, so single tiles come back through the same code as objects.
bool EngObject::separateX(EngObject* o1, EngObject* o2) {
    if (o1->immovable && o2->immovable) return false;
    static const Ref<runtime::Function> self = axisFunction(&EngObject::separateX);
    if (o1->collisionType == EngCollisionType::TILEMAP)
        return static_cast<EngTilemap*>(o1)->overlapsWithCallback(o2, self);
    if (o2->collisionType == EngCollisionType::TILEMAP)
        return static_cast<EngTilemap*>(o2)->overlapsWithCallback(o1, self, true);
    double delta1 = o1->x - o1->last->x, delta2 = o2->x - o2->last->x;
    // Without relative movement there is no side to push towards, so two objects that overlap at
    // rest stay as they are.
    if (delta1 == delta2) return false;
    double a1 = std::fabs(delta1), a2 = std::fabs(delta2);
    EngRect& r1 = *_firstSeparateEngRect;
    EngRect& r2 = *_secondSeparateEngRect;
    // The hull covers the whole path of the step: an object 10 wide that went from 0 to 5 gives x
    // 0 and width 15. The old y is used so that this step's vertical movement can't cause a hit on
    // x.
    r1.x = o1->x - (delta1 > 0 ? delta1 : 0);
    r1.y = o1->last->y;
    r1.width = o1->width + a1;
    r1.height = o1->height;
    r2.x = o2->x - (delta2 > 0 ? delta2 : 0);
    r2.y = o2->last->y;
    r2.width = o2->width + a2;
    r2.height = o2->height;
    if (!hullsOverlap(r1, r2)) return false;
    // The overlap can't be deeper than both movements together if it arose in this step;
    // SEPARATE_BIAS adds some slack. Deeper overlaps are left alone.
    double maxOverlap = a1 + a2 + SEPARATE_BIAS;
    double overlap;
    if (delta1 > delta2) {
        // Here o1 moved rightwards relative to o2. With o1 at 8, width 10, and o2 at 16, the
        // overlap is 2. Both facing sides must allow collisions before the touch flags are set.
        overlap = o1->x + o1->get_width() - o2->x;
        if (overlap > maxOverlap || !(o1->allowCollisions & RIGHT) || !(o2->allowCollisions & LEFT)) return false;
        o1->touching |= RIGHT;
        o2->touching |= LEFT;
    } else if (delta1 < delta2) {
        // In this direction the overlap is negative: o1 at 14 against o2 at 5, width 10, gives -1.
        // The sign lets the same additions and subtractions below push either way.
        overlap = o1->x - o2->get_width() - o2->x;
        if (-overlap > maxOverlap || !(o1->allowCollisions & LEFT) || !(o2->allowCollisions & RIGHT)) return false;
        o1->touching |= LEFT;
        o2->touching |= RIGHT;
    } else {
        return false;
    }
    // Exactly meeting edges keep the touch flags set above but report no separation.
    if (overlap == 0) return false;
    double vel1 = o1->velocity->x, vel2 = o2->velocity->x;
    if (!o1->immovable && !o2->immovable) {
        // Two movable objects share the correction equally: an overlap of 2 moves each by 1.
        overlap *= 0.5;
        o1->set_x(o1->x - overlap);
        o2->set_x(o2->x + overlap);
        double v1, v2;
        bounce(vel1, vel2, o1, o2, v1, v2);
        o1->velocity->set_x(v1);
        o2->velocity->set_x(v2);
    } else if (!o1->immovable) {
        o1->set_x(o1->x - overlap);
        // Against an immovable object the velocity is turned round and scaled: 100 with elasticity
        // 0.5 against a standing object becomes -50, and elasticity 0 takes over the other's
        // velocity.
        o1->velocity->set_x(vel2 - vel1 * o1->elasticity);
    } else {
        o2->set_x(o2->x + overlap);
        o2->velocity->set_x(vel1 - vel2 * o2->elasticity);
    }
    return true;
}

// Does for y what separateX does for x, with y growing downwards. The order in separate matters,
// as the hulls take the current x.
bool EngObject::separateY(EngObject* o1, EngObject* o2) {
    if (o1->immovable && o2->immovable) return false;
    static const Ref<runtime::Function> self = axisFunction(&EngObject::separateY);
    if (o1->collisionType == EngCollisionType::TILEMAP)
        return static_cast<EngTilemap*>(o1)->overlapsWithCallback(o2, self);
    if (o2->collisionType == EngCollisionType::TILEMAP)
        return static_cast<EngTilemap*>(o2)->overlapsWithCallback(o1, self, true);
    double delta1 = o1->y - o1->last->y, delta2 = o2->y - o2->last->y;
    if (delta1 == delta2) return false;
    double a1 = std::fabs(delta1), a2 = std::fabs(delta2);
    EngRect& r1 = *_firstSeparateEngRect;
    EngRect& r2 = *_secondSeparateEngRect;
    r1.x = o1->x;
    r1.y = o1->y - (delta1 > 0 ? delta1 : 0);
    r1.width = o1->width;
    r1.height = o1->height + a1;
    r2.x = o2->x;
    r2.y = o2->y - (delta2 > 0 ? delta2 : 0);
    r2.width = o2->width;
    r2.height = o2->height + a2;
    if (!hullsOverlap(r1, r2)) return false;
    double maxOverlap = a1 + a2 + SEPARATE_BIAS;
    double overlap;
    if (delta1 > delta2) {
        // Here o1 came down onto o2, so its DOWN side meets the other's UP side.
        overlap = o1->y + o1->get_height() - o2->y;
        if (overlap > maxOverlap || !(o1->allowCollisions & DOWN) || !(o2->allowCollisions & UP)) return false;
        o1->touching |= DOWN;
        o2->touching |= UP;
    } else if (delta1 < delta2) {
        overlap = o1->y - o2->get_height() - o2->y;
        if (-overlap > maxOverlap || !(o1->allowCollisions & UP) || !(o2->allowCollisions & DOWN)) return false;
        o1->touching |= UP;
        o2->touching |= DOWN;
    } else {
        return false;
    }
    if (overlap == 0) return false;
    double vel1 = o1->velocity->y, vel2 = o2->velocity->y;
    if (!o1->immovable && !o2->immovable) {
        overlap *= 0.5;
        o1->set_y(o1->y - overlap);
        o2->set_y(o2->y + overlap);
        double v1, v2;
        bounce(vel1, vel2, o1, o2, v1, v2);
        o1->velocity->set_y(v1);
        o2->velocity->set_y(v2);
    } else if (!o1->immovable) {
        o1->set_y(o1->y - overlap);
        o1->velocity->set_y(vel2 - vel1 * o1->elasticity);
        // An object that landed on a moving one is carried along sideways: if o2 went from 50 to
        // 53 in this step, o1 gets 3 added to its x.
        if (o1->collisonXDrag && o2->active && o2->moves && delta1 > delta2) o1->set_x(o1->x + o2->x - o2->last->x);
    } else {
        o2->set_y(o2->y + overlap);
        o2->velocity->set_y(vel1 - vel2 * o2->elasticity);
        // The mirrored case: o2 is carried only if it came down on o1, hence the reversed
        // comparison.
        if (o2->collisonXDrag && o1->active && o1->moves && delta1 < delta2) o2->set_x(o2->x + o1->x - o1->last->x);
    }
    return true;
}

}  // namespace engine

using engine::EngObject;

RUNTIME_DEFINE_CLASS(EngObject, "engine.EngObject", engine::EngBasic, (auto& b) {
    using T = EngObject;
    // Properties go through the getters and setters, while fields are read and written directly;
    // assigning velocity by name therefore replaces the point object itself.
    b.template property<&T::get_x, &T::set_x>("x")
        .template property<&T::get_y, &T::set_y>("y")
        .template property<&T::get_width, &T::set_width>("width")
        .template property<&T::get_height, &T::set_height>("height")
        .template property<&T::get_angle, &T::set_angle>("angle")
        .template property<&T::get_moves, &T::set_moves>("moves")
        .template property<&T::get_immovable, &T::set_immovable>("immovable")
        .template property<&T::get_solid, &T::set_solid>("solid")
        .template property<&T::get_pixelPerfectRender, &T::set_pixelPerfectRender>("pixelPerfectRender")
        .template field<&T::scrollFactor>("scrollFactor")
        .template field<&T::velocity>("velocity")
        .template field<&T::acceleration>("acceleration")
        .template field<&T::drag>("drag")
        .template field<&T::maxVelocity>("maxVelocity")
        .template field<&T::last>("last")
        .template field<&T::mass>("mass")
        .template field<&T::elasticity>("elasticity")
        .template field<&T::angularVelocity>("angularVelocity")
        .template field<&T::angularAcceleration>("angularAcceleration")
        .template field<&T::angularDrag>("angularDrag")
        .template field<&T::maxAngular>("maxAngular")
        .template field<&T::health>("health")
        .template field<&T::touching>("touching")
        .template field<&T::wasTouching>("wasTouching")
        .template field<&T::allowCollisions>("allowCollisions")
        .template field<&T::collisonXDrag>("collisonXDrag")
        .template field<&T::_point>("_point")
        .template method<&T::hurt>("hurt")
        .template method<&T::reset>("reset")
        .template method<&T::setPosition>("setPosition")
        .template method<&T::setSize>("setSize")
        .template method<&T::isTouching>("isTouching")
        .template method<&T::justTouched>("justTouched")
        .template method<&T::inWorldBounds>("inWorldBounds")
        .emptyInstance()
        .constructor([](const runtime::Value* v, int n) -> runtime::Ref<runtime::Object> {
            // The arguments are x, y, width and height in that order, and this constructor runs
            // initVars, so the object is ready for update.
            runtime::Args a(v, n);
            return runtime::make<EngObject>(a.number(0), a.number(1), a.number(2), a.number(3));
        });
})

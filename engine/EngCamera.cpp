/*
 * Moves the view each frame and collects the tiles to be drawn through it. update first lets
 * updateFollow move scroll towards the target, then clamps scroll to the bounds, then advances the
 * flash, fade and shake, whose state drawFX later puts on the canvas and the display sprite.
 * Drawing code asks getDrawStackItem for a batch, render submits the chain in order, and
 * clearDrawStack empties it and hands all but the head to a pool shared by the cameras.
 */
#include "EngCamera.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/EngG.h"
#include "engine/system/frontEnds/CameraFrontEnd.h"
#include "engine/util/EngDestroyUtil.h"
#include "engine/util/EngRandom.h"
#include "framework/display/Graphics.h"
#include "framework/geom/ColorTransform.h"
#include "framework/geom/Rectangle.h"
#include "framework/geom/Transform.h"

namespace engine {

using runtime::Ref;

Ref<DrawStackItem> EngCamera::_storageHead;

namespace {
// Stands in for durations of zero or less. A zero duration would give 0 / 0, not a number, in a
// frame with no elapsed time, while this value gives 0 then and infinity in a normal frame, which
// ends the effect at once.
constexpr double TINIEST = std::numeric_limits<double>::denorm_min();

// Calls through a copy of the reference, because the callback may start a new effect and so
// overwrite the very member that holds it.
void call(const Ref<runtime::Function>& fn) {
    if (fn) (*Ref<runtime::Function>(fn))();
}
}  // namespace

// Puts the display sprite's origin at the centre of the view, so that zoom and rotation work
// around the centre. With width 640 and zoom 2, the canvas sits at -320 inside the sprite and
// _flashOffset is 640, so the left edge lands at x + 640 - 320 * 2 = x. The points and flashSprite
// have to exist before set_zoom, which writes to both through setScale.
EngCamera::EngCamera(double X, double Y, int W, int H, double Zoom) {
    _scrollTarget = EngPoint::get();
    x = X;
    y = Y;
    // No canvas exists yet, so these two calls only store the size; the canvas position and clip
    // rectangle are set further down.
    set_width(W <= 0 ? EngG::width : W);
    set_height(H <= 0 ? EngG::height : H);
    scroll = EngPoint::get();
    followLead = EngPoint::get();
    _point = EngPoint::get();
    _flashOffset = EngPoint::get();
    canvas = runtime::make<framework::Sprite>();
    canvas->set_x(-width * 0.5);
    canvas->set_y(-height * 0.5);
    flashSprite = runtime::make<framework::Sprite>();
    set_zoom(Zoom);
    _flashOffset->set(width * 0.5 * zoom, height * 0.5 * zoom);
    flashSprite->set_x(_flashOffset->x + x);
    flashSprite->set_y(_flashOffset->y + y);
    flashSprite->addChild(canvas);
    _fxShakeOffset = EngPoint::get();
    canvas->set_scrollRect(runtime::make<framework::Rectangle>(0, 0, width, height));
    _headOfDrawStack = _currentStackItem = runtime::make<DrawStackItem>();
    bgColor = EngG::cameras ? EngG::cameras->get_bgColor() : static_cast<int>(0xFF000000);
}

EngCamera::~EngCamera() = default;

// Only the last batch is compared, never an earlier one, so tiles are drawn in the order they were
// asked for. Requests for graphics A, B, A therefore give three batches, while A, A, B give two.
DrawStackItem* EngCamera::getDrawStackItem(const Ref<CachedGraphics>& graphic, bool colored, int blending,
                                           bool smooth) {
    Ref<DrawStackItem> item;
    // An item not yet marked as initialized is filled in place and becomes the head, so the chain
    // does not start with an unused link.
    if (!_currentStackItem->initialized) {
        item = _currentStackItem;
        _headOfDrawStack = item;
    } else if (_currentStackItem->graphics == graphic && _currentStackItem->colored == colored &&
               _currentStackItem->blending == blending && _currentStackItem->antialiasing == smooth) {
        return _currentStackItem.get();
    } else {
        if (_storageHead) {
            item = _storageHead;
            _storageHead = item->next;
            // The link into the pool must be cut, or the chain would run on into the free items
            // and render would walk through them.
            item->next = nullptr;
        } else {
            item = runtime::make<DrawStackItem>();
        }
        _currentStackItem->next = item;
        _currentStackItem = item;
    }
    item->graphics = graphic;
    item->antialiasing = smooth;
    item->colored = colored;
    item->blending = blending;
    item->initialized = true;
    return item.get();
}

// Keeps the head for the next frame and pushes the rest onto the pool. A chain head, A, B over a
// pool starting with P leaves the pool as B, A, P. A destroyed camera has no head, and then
// nothing is done.
void EngCamera::clearDrawStack() {
    if (!_headOfDrawStack) return;
    Ref<DrawStackItem> item = _headOfDrawStack->next;
    while (item) {
        // Read before item->next is redirected to the pool, otherwise the rest of the chain would
        // be lost.
        Ref<DrawStackItem> next = item->next;
        item->reset();
        item->next = _storageHead;
        _storageHead = item;
        item = next;
    }
    _headOfDrawStack->reset();
    _headOfDrawStack->next = nullptr;
    _currentStackItem = _headOfDrawStack;
}

void EngCamera::render() {
    for (Ref<DrawStackItem> item = _headOfDrawStack; item; item = item->next) {
        // Items without data are passed over before their graphics is used, and they do not count
        // as draw calls.
        if (item->position <= 0) continue;
        int flags = framework::Tilesheet::TILE_TRANS_2x2 | framework::Tilesheet::TILE_ALPHA;
        if (item->colored) flags |= framework::Tilesheet::TILE_RGB;
        flags |= item->blending;
        item->graphics->get_tilesheet()->tileSheet->drawTiles(canvas->get_graphics(), item->drawData,
                                                              antialiasing || item->antialiasing, flags, item->position);
        ++TileSheetExt::_DRAWCALLS;
    }
}

// Without a dead zone the view is centred on the target at once, with neither lead nor lerp.
// Otherwise the work has two stages: _scrollTarget is moved to where the view should be, then
// scroll is moved towards it.
void EngCamera::updateFollow() {
    if (!deadzone) {
        target->getMidpoint(_point);
        focusOn(_point);
        return;
    }
    double tx = target->x, ty = target->y;
    if (style == STYLE_SCREEN_BY_SCREEN) {
        // Moves by whole views: with width 640 and scroll at 0, a target at 650 raises
        // _scrollTarget by 640.
        if (tx > scroll->x + width) _scrollTarget->set_x(_scrollTarget->x + width);
        else if (tx < scroll->x) _scrollTarget->set_x(_scrollTarget->x - width);
        if (ty > scroll->y + height) _scrollTarget->set_y(_scrollTarget->y + height);
        else if (ty < scroll->y) _scrollTarget->set_y(_scrollTarget->y - height);
    } else {
        // Moves _scrollTarget just far enough to bring the target's box back to the edge of the
        // zone. With a zone at 280 that is 80 wide and a target 20 wide at 400, the right-hand
        // limit is 400 + 20 - 280 - 80 = 60, so a _scrollTarget of 0 becomes 60 and the target
        // ends at 360 in the view, the zone's right edge.
        double edge = tx - deadzone->x;
        if (_scrollTarget->x > edge) _scrollTarget->set_x(edge);
        edge = tx + target->get_width() - deadzone->x - deadzone->width;
        if (_scrollTarget->x < edge) _scrollTarget->set_x(edge);
        edge = ty - deadzone->y;
        if (_scrollTarget->y > edge) _scrollTarget->set_y(edge);
        edge = ty + target->get_height() - deadzone->y - deadzone->height;
        if (_scrollTarget->y < edge) _scrollTarget->set_y(edge);
    }
    // Lead applies to sprite targets only.
    static const runtime::ClassInfo* spriteClass = runtime::ClassInfo::find("engine.EngSprite");
    if (spriteClass && target->classInfo() && target->classInfo()->isSubclassOf(spriteClass)) {
        // On the first pass the last position is the current one, so the lead adds nothing. After
        // that a target that moved 4 with a lead of 2 pushes _scrollTarget 8 further.
        if (!_lastTargetPosition) _lastTargetPosition = EngPoint::get(target->x, target->y);
        _scrollTarget->set_x(_scrollTarget->x + (target->x - _lastTargetPosition->x) * followLead->x);
        _scrollTarget->set_y(_scrollTarget->y + (target->y - _lastTargetPosition->y) * followLead->y);
        _lastTargetPosition->set(target->x, target->y);
    }
    if (followLerp == 0) {
        scroll->set(_scrollTarget->x, _scrollTarget->y);
    } else {
        double e = EngG::elapsed;
        // No time (a time scale of 0): the view stays where it is.
        if (e == 0) return;
        // The elapsed time cancels out, leaving 1 / (1 + followLerp) of the gap per call: a
        // followLerp of 1 closes half of it, 3 a quarter. The return above is needed because a
        // zero elapsed would make this 0 / 0.
        scroll->set_x(scroll->x + (_scrollTarget->x - scroll->x) * e / (e + e * followLerp));
        scroll->set_y(scroll->y + (_scrollTarget->y - scroll->y) * e / (e + e * followLerp));
    }
}

// Strength falls from 1 to 0 over the duration: with 0.5 seconds, a frame of 0.1 takes off 0.2.
// Once it is at or below 0 the first test returns, so the callback runs once per flash.
void EngCamera::updateFlash() {
    if (_fxFlashAlpha <= 0) return;
    _fxFlashAlpha -= EngG::elapsed / _fxFlashDuration;
    if (_fxFlashAlpha <= 0) call(_fxFlashComplete);
}

// Works only strictly between 0 and 1. A fade out comes to rest at 1, where it no longer changes
// but drawFX goes on painting it, so the view stays covered.
void EngCamera::updateFade() {
    if (_fxFadeAlpha <= 0 || _fxFadeAlpha >= 1) return;
    if (_fxFadeIn) {
        _fxFadeAlpha -= EngG::elapsed / _fxFadeDuration;
        if (_fxFadeAlpha <= 0) {
            _fxFadeAlpha = 0;
            call(_fxFadeComplete);
        }
    } else {
        _fxFadeAlpha += EngG::elapsed / _fxFadeDuration;
        if (_fxFadeAlpha >= 1) {
            _fxFadeAlpha = 1;
            call(_fxFadeComplete);
        }
    }
}

void EngCamera::updateShake() {
    if (_fxShakeDuration <= 0) return;
    _fxShakeDuration -= EngG::elapsed;
    if (_fxShakeDuration <= 0) {
        _fxShakeOffset->set(0, 0);
        call(_fxShakeComplete);
    } else {
        // Picks an offset on either side of zero. With intensity 0.05, width 640 and zoom 1 the
        // reach is 32, and a random value of 0.25 gives 16 - 32 = -16.
        if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_HORIZONTAL_ONLY)
            _fxShakeOffset->set_x(
                (EngRandom::float_() * _fxShakeIntensity * width * 2 - _fxShakeIntensity * width) * zoom);
        if (_fxShakeDirection == SHAKE_BOTH_AXES || _fxShakeDirection == SHAKE_VERTICAL_ONLY)
            _fxShakeOffset->set_y(
                (EngRandom::float_() * _fxShakeIntensity * height * 2 - _fxShakeIntensity * height) * zoom);
    }
    if (target && flashSprite) {
        flashSprite->set_x(x + _flashOffset->x);
        flashSprite->set_y(y + _flashOffset->y);
    }
}

void EngCamera::follow(const Ref<EngObject>& t, int s, const Ref<EngPoint>& offset, double lerp) {
    style = s;
    target = t;
    followLerp = lerp;
    // Forgets the old target's position, so the jump to the new target is not taken for movement
    // and multiplied by the lead.
    _lastTargetPosition = nullptr;
    double W = width, H = height;
    double ox = offset ? offset->x : 0, oy = offset ? offset->y : 0;
    switch (s) {
    case STYLE_LOCKON: {
        double w = t ? t->get_width() + ox : 0, h = t ? t->get_height() + oy : 0;
        // The zone is in view coordinates, has the target's size plus the offset, and sits a
        // quarter of its height above the middle: for a view 480 high and a zone of 40, y is 220 -
        // 10 = 210. A null target gives an empty zone.
        deadzone = EngRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
        break;
    }
    case STYLE_PLATFORMER: {
        // A 640 by 480 view without offset gives a zone 80 wide and 160 high at (280, 120).
        double w = W * 0.125 + ox, h = H / 3 + oy;
        deadzone = EngRect::get((W - w) / 2, (H - h) / 2 - h * 0.25, w, h);
        break;
    }
    case STYLE_TOPDOWN: {
        // A square of a quarter of the longer side, centred, with the offset ignored: 640 by 480
        // gives 160 at (240, 160).
        double side = std::max(W, H) * 0.25;
        deadzone = EngRect::get((W - side) / 2, (H - side) / 2, side, side);
        break;
    }
    case STYLE_TOPDOWN_TIGHT: {
        double side = std::max(W, H) * 0.125;
        deadzone = EngRect::get((W - side) / 2, (H - side) / 2, side, side);
        break;
    }
    case STYLE_SCREEN_BY_SCREEN:
        // updateFollow does not read this rectangle's values for this style, but it must not be
        // null, or the view would be centred on the target instead.
        deadzone = EngRect::get(0, 0, W, H);
        break;
    default:
        // STYLE_NO_DEAD_ZONE and unknown styles end here, and updateFollow then centres on the
        // target.
        deadzone = nullptr;
        break;
    }
}

void EngCamera::focusOn(const Ref<EngPoint>& p) { scroll->set(p->x - width * 0.5, p->y - height * 0.5); }

void EngCamera::flash(int c, double duration, Ref<runtime::Function> done, bool force) {
    if (!force && _fxFlashAlpha > 0) return;
    _fxFlashColor = c;
    _fxFlashDuration = duration <= 0 ? TINIEST : duration;
    _fxFlashComplete = std::move(done);
    _fxFlashAlpha = 1;
}

void EngCamera::fade(int c, double duration, bool fadeIn, Ref<runtime::Function> done, bool force) {
    // A finished fade out still has strength 1, so a further fade is ignored until stopFX is
    // called or force is set.
    if (!force && _fxFadeAlpha > 0) return;
    _fxFadeColor = c;
    _fxFadeDuration = duration <= 0 ? TINIEST : duration;
    _fxFadeIn = fadeIn;
    _fxFadeComplete = std::move(done);
    // Both starting values lie just inside the open range that updateFade works on; exactly 1 or 0
    // would count as finished and the fade would never move.
    _fxFadeAlpha = fadeIn ? 0.999999 : TINIEST;
}

void EngCamera::shake(double intensity, double duration, Ref<runtime::Function> done, bool force, int direction) {
    if (!force && (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0)) return;
    _fxShakeIntensity = intensity;
    _fxShakeDuration = duration;
    _fxShakeComplete = std::move(done);
    _fxShakeDirection = direction;
    _fxShakeOffset->set(0, 0);
}

// Also removes a finished fade out that still covers the view. None of the completion callbacks is
// called.
void EngCamera::stopFX() {
    _fxFlashAlpha = 0;
    _fxFadeAlpha = 0;
    _fxShakeDuration = 0;
    if (flashSprite) {
        flashSprite->set_x(x + _flashOffset->x);
        flashSprite->set_y(y + _flashOffset->y);
    }
}

// The target is shared, but rectangles are copied by value into this camera's own, so later
// changes to one camera's bounds do not move the other's. The dead zone is taken over only when
// there is a target.
EngCamera* EngCamera::copyFrom(const Ref<EngCamera>& other) {
    if (!other->bounds) {
        bounds = nullptr;
    } else {
        if (!bounds) bounds = EngRect::get();
        bounds->copyFrom(other->bounds);
    }
    target = other->target;
    if (target) {
        if (!other->deadzone) {
            deadzone = nullptr;
        } else {
            if (!deadzone) deadzone = EngRect::get();
            deadzone->copyFrom(other->deadzone);
        }
    }
    return this;
}

void EngCamera::fill(int c, bool, double fxAlpha, Ref<framework::Graphics> graphics) {
    if (fxAlpha == 0) return;
    if (!graphics) graphics = canvas->get_graphics();
    graphics->beginFill(c & 0xFFFFFF, fxAlpha);
    graphics->drawRect(0, 0, width, height);
    graphics->endFill();
}

void EngCamera::drawFX() {
    auto paint = [&](int c, double strength) {
        // The colour's top byte scales the strength, and 0 there counts as opaque so that plain
        // RGB colours still show. At strength 0.5, 0x80FF0000 paints with 128 * 0.5 / 255, about
        // 0.25, and 0x00FF0000 with 0.5.
        int a = (c >> 24) & 0xFF;
        fill(c & 0xFFFFFF, true, (a <= 0 ? 255 : a) * strength / 255, canvas->get_graphics());
    };
    if (_fxFlashAlpha > 0) paint(_fxFlashColor, _fxFlashAlpha);
    if (_fxFadeAlpha > 0) paint(_fxFadeColor, _fxFadeAlpha);
    if (_fxShakeOffset->x != 0 || _fxShakeOffset->y != 0) {
        // The shake moves the display sprite and leaves scroll alone, so world positions are not
        // disturbed.
        flashSprite->set_x(flashSprite->get_x() + _fxShakeOffset->x);
        flashSprite->set_y(flashSprite->get_y() + _fxShakeOffset->y);
    }
}

void EngCamera::setSize(int w, int h) {
    set_width(w);
    set_height(h);
}

void EngCamera::setPosition(double px, double py) {
    x = px;
    y = py;
}

void EngCamera::setBounds(double bx, double by, double bw, double bh, bool updateWorld) {
    if (!bounds) bounds = EngRect::get();
    bounds->set(bx, by, bw, bh);
    if (updateWorld && EngG::worldBounds) EngG::worldBounds->set(bx, by, bw, bh);
    // Applies the new limits to scroll at once; being a full update, it also advances following
    // and the running effects by one step.
    update();
}

void EngCamera::setScale(double sx, double sy) {
    flashSprite->set_scaleX(sx);
    flashSprite->set_scaleY(sy);
    _flashOffset->set(width * 0.5 * sx, height * 0.5 * sy);
}

Ref<EngPoint> EngCamera::getScale() {
    // _point is also where updateFollow puts the target's midpoint, so a caller that wants to keep
    // the scale has to copy it.
    _point->set(flashSprite->get_scaleX(), flashSprite->get_scaleY());
    return _point;
}

// A value of zero or less leaves the width unchanged, though it is still returned. With a canvas
// present, the clip, the centre offset and the canvas position have to change together to keep the
// view's left edge in place.
int EngCamera::set_width(int value) {
    if (value <= 0) return value;
    width = value;
    if (canvas) {
        Ref<framework::Rectangle> rect = canvas->get_scrollRect();
        if (rect) {
            rect->width = value;
            canvas->set_scrollRect(rect);
        }
        _flashOffset->set_x(width * 0.5 * zoom);
        canvas->set_x(-0.5 * width);
    }
    return value;
}

int EngCamera::set_height(int value) {
    if (value <= 0) return value;
    height = value;
    if (canvas) {
        Ref<framework::Rectangle> rect = canvas->get_scrollRect();
        if (rect) {
            rect->height = value;
            canvas->set_scrollRect(rect);
        }
        _flashOffset->set_y(height * 0.5 * zoom);
        canvas->set_y(-0.5 * height);
    }
    return value;
}

// Returns the zoom in effect, not the argument: with a default of 2, passing 0 returns 2.
double EngCamera::set_zoom(double value) {
    zoom = value == 0 ? defaultZoom : value;
    setScale(zoom, zoom);
    return zoom;
}

double EngCamera::set_alpha(double value) {
    alpha = std::clamp(value, 0.0, 1.0);
    if (canvas) canvas->set_alpha(value);
    return value;
}

double EngCamera::set_angle(double value) {
    angle = value;
    if (flashSprite) flashSprite->set_rotation(value);
    return value;
}

int EngCamera::set_color(int value) {
    // The top byte is dropped and each channel becomes a multiplier: 0xFF8000 gives 1 for red,
    // about 0.5 for green and 0 for blue.
    color = value & 0xFFFFFF;
    if (canvas) {
        Ref<framework::Transform> transform = canvas->get_transform();
        Ref<framework::ColorTransform> ct = transform->get_colorTransform();
        ct->redMultiplier = (color >> 16) / 255.0;
        ct->greenMultiplier = ((color >> 8) & 0xFF) / 255.0;
        ct->blueMultiplier = (color & 0xFF) / 255.0;
        transform->set_colorTransform(ct);
    }
    return value;
}

bool EngCamera::set_antialiasing(bool value) { return antialiasing = value; }

void EngCamera::update() {
    if (target) updateFollow();
    // Clamping comes after following, so the bounds win over the target. The far edge is applied
    // last and wins if the bounds are smaller than the view: bounds from 0 to 400 with a width of
    // 640 put scroll at -240.
    if (bounds) {
        scroll->set_x(std::max(scroll->x, bounds->get_left()));
        scroll->set_x(std::min(scroll->x, bounds->get_right() - width));
        scroll->set_y(std::max(scroll->y, bounds->get_top()));
        scroll->set_y(std::min(scroll->y, bounds->get_bottom() - height));
    }
    updateFlash();
    updateFade();
    updateShake();
}

void EngCamera::destroy() {
    if (canvas) {
        if (flashSprite) flashSprite->removeChild(canvas);
        // Removes index 0 each time, since the remaining children move down by one.
        for (int n = canvas->get_numChildren(); n > 0; --n) canvas->removeChildAt(0);
        canvas = nullptr;
    }
    // Has to run while the head still exists, so that the chained batches return to the shared
    // pool for other cameras.
    clearDrawStack();
    if (_headOfDrawStack) {
        _headOfDrawStack->graphics = nullptr;
        _headOfDrawStack->drawData = nullptr;
        _headOfDrawStack->next = nullptr;
    }
    _headOfDrawStack = _currentStackItem = nullptr;
    scroll = EngDestroyUtil::destroy(scroll);
    deadzone = EngDestroyUtil::destroy(deadzone);
    bounds = EngDestroyUtil::destroy(bounds);
    target = nullptr;
    flashSprite = nullptr;
    _fxFlashComplete = _fxFadeComplete = _fxShakeComplete = nullptr;
    _fxShakeOffset = nullptr;
    EngBasic::destroy();
}

}  // namespace engine

using engine::EngCamera;

// Exposes a handful of members on top of those of EngBasic. Unlike there, no constructor is
// registered.
RUNTIME_DEFINE_CLASS(EngCamera, "engine.EngCamera", engine::EngBasic, (auto& b) {
    b.template field<&EngCamera::x>("x")
        .template field<&EngCamera::y>("y")
        .template field<&EngCamera::bgColor>("bgColor")
        .template property<&EngCamera::get_visible, &EngCamera::set_visible>("visible")
        .template method<&EngCamera::stopFX>("stopFX")
        .emptyInstance();
})

/*
 * Turns SDL events into records, aiming pointer, touch and key records at an object by its id. The
 * caller fills a View, through live() or by hand, and translate() passes the event with it to
 * pointer(), touch(), window(), the key map or the controllers. Pointer and touch records find
 * their target through drawnCentre() and targetAt(), and aim() repeats that on a record made
 * elsewhere. The last pointer position and the touch points carry over between calls, so events
 * must be given in order.
 */
#include "EventTranslator.h"

#include <cmath>
#include <optional>

#include "KeyMap.h"
#include "NodeStore.h"
#include "platform/media/MediaRecords.h"

namespace media {

using runtime::Ref;
using runtime::Value;
using F = RecordField;
using R = MediaRecords;

namespace {
constexpr int type(RecordType t) { return static_cast<int>(t); }
}  // namespace

// With no window its size stays 0 × 0, which would put every finger at the origin. Modifiers and
// buttons are those held when this is called, not when the event arose.
EventTranslator::View EventTranslator::live(int stageIndex, int focusId, SDL_Window* window, double dpiScale,
                                            int outputWidth, int outputHeight, double frameScale) {
    View v;
    v.stageIndex = stageIndex;
    v.focusId = focusId;
    if (window) SDL_GetWindowSize(window, &v.windowWidth, &v.windowHeight);
    v.outputWidth = outputWidth;
    v.outputHeight = outputHeight;
    v.dpiScale = dpiScale;
    v.frameScale = frameScale;
    v.modifiers = static_cast<Uint16>(SDL_GetModState());
    v.buttons = SDL_GetMouseState(&v.mouseX, &v.mouseY);
    return v;
}

int EventTranslator::stageId(const View& v) {
    const NodeStore& store = NodeStore::get();
    return v.stageIndex >= 0 && store.valid(v.stageIndex) ? store.at(v.stageIndex).id : 0;
}

// A miss falls back to the stage; without a valid stage the result is 0.
int EventTranslator::targetAt(double stageX, double stageY, const View& v) {
    int id = v.stageIndex >= 0 && NodeStore::get().valid(v.stageIndex) ? NodeStore::get().pick(v.stageIndex, stageX, stageY)
                                                                       : 0;
    return id != 0 ? id : stageId(v);
}

// The record carries the stage position unrounded, while the target is picked at the centre of a
// drawn pixel, so the two points are passed separately.
Ref<runtime::DynamicObject> EventTranslator::aimed(int t, double stageX, double stageY, double pickX, double pickY,
                                                   const View& v) {
    auto r = R::make(static_cast<RecordType>(t));
    R::set(*r, F::id, Value(targetAt(pickX, pickY, v)));
    R::set(*r, F::x, Value(stageX));
    R::set(*r, F::y, Value(stageY));
    return r;
}

void EventTranslator::aim(runtime::DynamicObject& record, const View& v) {
    const Value r(&record);
    switch (static_cast<RecordType>(R::type(r))) {
        case RecordType::etKeyDown:
        case RecordType::etKeyUp: R::set(record, F::id, Value(v.focusId != 0 ? v.focusId : stageId(v))); return;
        case RecordType::etMouseMove:
        case RecordType::etMouseDown:
        case RecordType::etMouseUp: {
            // The pointer the stage asks for between records is where the last one was.
            pointerX_ = R::get(r, F::x).toFloat();
            pointerY_ = R::get(r, F::y).toFloat();
            // Half a screen unit in pixels, as pointer() adds, so both pick from the same point:
            // with dpiScale 2 a recorded x of 20 is tried at 21, as window x 10 is.
            const double unit = 0.5 * v.dpiScale;
            R::set(record, F::id,
                   Value(targetAt(drawnCentre(pointerX_ + unit, v), drawnCentre(pointerY_ + unit, v), v)));
            return;
        }
        // Touch positions are not whole screen units, so no half unit is added here, matching
        // touch().
        case RecordType::etTouchBegin:
        case RecordType::etTouchMove:
        case RecordType::etTouchEnd:
            R::set(record, F::id,
                   Value(targetAt(drawnCentre(R::get(r, F::x).toFloat(), v), drawnCentre(R::get(r, F::y).toFloat(), v), v)));
            return;
        default: return;
    }
}

double EventTranslator::drawnCentre(double at, const View& v) {
    const double pixel = std::floor(at);
    // At scale 2, 5.3 lies in output pixel 5, whose centre 5.5 shows frame pixel 2 (5.5 / 2 =
    // 2.75), so the pick uses 2.5 * 2 = 5. Without enlargement 5.3 gives 5.5.
    if (!(v.frameScale > 1)) return pixel + 0.5;
    // An enlarged frame: the output pixel shows the frame's pixel under its centre.
    return (std::floor((pixel + 0.5) / v.frameScale) + 0.5) * v.frameScale;
}

Ref<runtime::DynamicObject> EventTranslator::pointer(int t, double wx, double wy, int value, const View& v) {
    pointerX_ = wx * v.dpiScale;
    pointerY_ = wy * v.dpiScale;
    // SDL gives the screen unit the pointer is in: it is aimed from that unit's centre.
    auto r = aimed(t, pointerX_, pointerY_, drawnCentre((wx + 0.5) * v.dpiScale, v),
                   drawnCentre((wy + 0.5) * v.dpiScale, v), v);
    // The flags tell what is held according to the View. The value is 0 both for a move and for
    // the left button, so only the record's type tells those apart.
    int flags = KeyMap::modifierFlags(v.modifiers);
    if (v.buttons & SDL_BUTTON_LMASK) flags |= R::efLeftDown;
    if (v.buttons & SDL_BUTTON_MMASK) flags |= R::efMiddleDown;
    if (v.buttons & SDL_BUTTON_RMASK) flags |= R::efRightDown;
    R::set(*r, F::value, Value(value));
    R::set(*r, F::flags, Value(flags));
    return r;
}

Ref<runtime::DynamicObject> EventTranslator::touch(int t, const SDL_TouchFingerEvent& f, const View& v) {
    std::optional<TouchPoints::Point> point;
    // A finger's begin must come before its moves and its end, since those look for the point it
    // started. The record carries that point's id, not SDL's finger id.
    if (t == type(RecordType::etTouchBegin)) point = touches_.begin(f.fingerId);
    else if (t == type(RecordType::etTouchMove)) point = touches_.find(f.fingerId);
    else point = touches_.end(f.fingerId);
    if (!point) return nullptr;  // a finger that went down before the window saw it
    // Finger positions are fractions of the window.
    const double x = f.x * v.windowWidth * v.dpiScale, y = f.y * v.windowHeight * v.dpiScale;
    auto r = aimed(t, x, y, drawnCentre(x, v), drawnCentre(y, v), v);
    int flags = KeyMap::modifierFlags(v.modifiers);
    if (point->primary) flags |= R::efPrimaryTouch;
    R::set(*r, F::value, Value(point->id));
    R::set(*r, F::flags, Value(flags));
    // SDL reports no contact size.
    R::set(*r, F::scaleX, Value(1.0));
    R::set(*r, F::scaleY, Value(1.0));
    return r;
}

Ref<runtime::DynamicObject> EventTranslator::window(const SDL_WindowEvent& w, const View& v) {
    switch (w.event) {
        // The size is the View's, in pixels, because the event's own numbers are in screen units.
        // SDL sends this event ahead of SDL_WINDOWEVENT_RESIZED, which falls to the default, so
        // one resize makes one record.
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            auto r = R::make(RecordType::etResize);
            R::set(*r, F::x, Value(v.outputWidth));
            R::set(*r, F::y, Value(v.outputHeight));
            return r;
        }
        case SDL_WINDOWEVENT_EXPOSED: return R::make(RecordType::etRedraw);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return R::make(RecordType::etGotInputFocus);
        case SDL_WINDOWEVENT_FOCUS_LOST: return R::make(RecordType::etLostInputFocus);
        // Only minimising pauses the game; losing the focus does not.
        case SDL_WINDOWEVENT_MINIMIZED: return R::make(RecordType::etDeactivate);
        case SDL_WINDOWEVENT_RESTORED: return R::make(RecordType::etActivate);
        default: return nullptr;
    }
}

Ref<runtime::DynamicObject> EventTranslator::translate(const SDL_Event& e, const View& v) {
    switch (e.type) {
        case SDL_QUIT: return R::make(RecordType::etQuit);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return KeyMap::record(e.key, v.focusId != 0 ? v.focusId : stageId(v));
        // Pointer events SDL makes up from touches are dropped: the stage derives the pointer
        // events of the primary touch point itself.
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return nullptr;
            return pointer(type(RecordType::etMouseMove), e.motion.x, e.motion.y, 0, v);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return nullptr;
            // Left, middle and right become 0, 1 and 2. Further buttons make no record, so they
            // cannot be mistaken for the wheel's 3 and 4.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_MIDDLE ? 1
                         : e.button.button == SDL_BUTTON_RIGHT ? 2 : -1;
            if (button < 0) return nullptr;
            return pointer(type(e.type == SDL_MOUSEBUTTONDOWN ? RecordType::etMouseDown : RecordType::etMouseUp),
                           e.button.x, e.button.y, button, v);
        }
        case SDL_MOUSEWHEEL:
            // A purely sideways scroll makes no record. The amount is dropped: a step of 3 makes
            // one record, as a step of 1 does.
            if (e.wheel.y == 0 || e.wheel.which == SDL_TOUCH_MOUSEID) return nullptr;
            // A wheel step is an up record: 3 scrolls one way, 4 the other.
            return pointer(type(RecordType::etMouseUp), v.mouseX, v.mouseY, e.wheel.y > 0 ? 3 : 4, v);
        case SDL_FINGERDOWN: return touch(type(RecordType::etTouchBegin), e.tfinger, v);
        case SDL_FINGERMOTION: return touch(type(RecordType::etTouchMove), e.tfinger, v);
        case SDL_FINGERUP: return touch(type(RecordType::etTouchEnd), e.tfinger, v);
        case SDL_WINDOWEVENT: return window(e.window, v);
        default: return controllers_.translate(e);
    }
}

}  // namespace media

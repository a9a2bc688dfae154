/*
 * Drives the program from back-end events. The constructor registers processStageEvent_, and
 * doProcessStageEvent_ sends each record to a handler for input, focus, size, activity or timing,
 * then tells the back end when to wake the stage next. Pointer, key and focus handlers find the
 * display object named in the record, build its chain of ancestors and fire events along it; weak
 * copies of earlier chains show what was entered or left. Poll events run timers and loaders and
 * draw a frame once one is due. Handlers run program code, so the stage and the chain are held by
 * reference meanwhile.
 */
#include "Stage.h"

#include <algorithm>
#include <span>

#include "Sprite.h"
#include "framework/Lib.h"
#include "framework/display3D/Stage3D.h"
#include "framework/events/FocusEvent.h"
#include "framework/events/JoystickEvent.h"
#include "framework/events/KeyboardEvent.h"
#include "framework/events/SystemEvent.h"
#include "framework/events/TouchEvent.h"
#include "framework/media/SoundChannel.h"
#include "framework/net/SharedObject.h"
#include "framework/net/URLLoader.h"
#include "framework/system/ScreenMode.h"
#include "framework/utils/Timer.h"
#include "platform/media/MediaRecords.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/runtime/Numbers.h"

namespace framework {

using runtime::Ref;
using runtime::Value;
using media::MediaRecords;
using media::RecordField;

// The bits key input reads have fixed values.
static_assert(MediaRecords::efShiftDown == 2 && MediaRecords::efCtrlDown == 4 && MediaRecords::efAltDown == 8 &&
              MediaRecords::efLocationRight == 0x4000);

// The static local makes the loading happen once, however often this is called. The primitive
// slots are filled first, since the orientation functions below call through them.
void Stage::initClass() {
    static const bool done = [] {
#define FRAMEWORK_LOAD_SLOT(slot, primitive) slot = MEDIA_LOAD(primitive);
        FRAMEWORK_STAGE_PRIMITIVES(FRAMEWORK_LOAD_SLOT)
#undef FRAMEWORK_LOAD_SLOT
        getOrientation = runtime::Function::of([]() { return media_stage_get_orientation().toInt(); });
        getNormalOrientation = runtime::Function::of([]() { return media_stage_get_normal_orientation().toInt(); });
        // The default answer, which allows portrait alone. It is a replaceable static function,
        // consulted when the back end asks whether to rotate.
        shouldRotateInterface = runtime::Function::of([](int orientation) { return orientation == OrientationPortrait; });
        return true;
    }();
    (void)done;
}

void Stage::setFixedOrientation(int orientation) {
    // Uses no stage handle and can run before a stage is constructed, so it loads the primitives
    // itself.
    initClass();
    media_stage_set_fixed_orientation(orientation);
}

Stage::Stage(const Value& handle, int width, int height) : DisplayObjectContainer(handle, "Stage") {
    initClass();
    active = true;
    pauseWhenDeactivated = true;
    allowsFullScreen = true;
    renderRequest = nullptr;
    // From here on the back end can deliver events to this stage through the bound method.
    media_set_stage_handler(handle_, runtime::Function::method<&Stage::processStageEvent_>(this), width, height);
    lastRender_ = 0;
    invalid_ = false;
    nextRender_ = 0;
    lastClickTime_ = 0;
    // Must follow the reset of lastRender_, from which the first due time is computed: 0 + 1/100 =
    // 0.01. This replaces the zero just put in nextRender_.
    set_frameRate(100);
    stage3Ds = runtime::make<runtime::Array>();
    stage3Ds->push(Value(runtime::make<Stage3D>()));
}

Stage::~Stage() = default;

// ---- the pump ----

Value Stage::processStageEvent_(const Value& event) {
    // The back end gets a null result; the wake time reaches it through media_stage_set_next_wake
    // instead.
    doProcessStageEvent_(event);
    return Value();
}

// Handles one event record and returns the delay until the next wake. Some handlers answer the
// back end by writing the record's result field, so the record is passed on itself and not as a
// copy of its values.
double Stage::doProcessStageEvent_(const Value& event) {
    // A handler may drop the last outside reference to the stage, which is still needed for
    // updateNextWake_ at the end.
    Ref<Stage> keep(this);
    int code = MediaRecords::type(event);
    try {
        switch (code) {
            case etKeyDown: onKey_(event, "keyDown"); break;
            case etChar:
                if (onKey) (*onKey)(MediaRecords::get(event, RecordField::code), MediaRecords::get(event, RecordField::down), MediaRecords::get(event, RecordField::character), MediaRecords::get(event, RecordField::flags));
                break;
            case etKeyUp: onKey_(event, "keyUp"); break;
            case etMouseMove: onMouse_(event, "mouseMove", true); break;
            case etMouseDown: onMouse_(event, "mouseDown", true); break;
            case etMouseClick: onMouse_(event, "click", true); break;
            case etMouseUp: onMouse_(event, "mouseUp", true); break;
            case etResize:
                onResize_(MediaRecords::getFloat(event, RecordField::x), MediaRecords::getFloat(event, RecordField::y));
                // Redraws at once so that the new size is filled, but without an enter-frame
                // event, so resizing does not advance the program's animation. A program with its
                // own renderRequest is left to draw when it chooses.
                if (!renderRequest) render_(false);
                break;
            case etPoll: pollTimers_(); break;
            case etQuit:
                if (onQuit) (*onQuit)();
                break;
            case etFocus: onFocus_(event); break;
            case etShouldRotate:
                // The result field stays untouched on a refusal; 2 is written when the program's
                // function accepts the orientation.
                if (runtime::call(shouldRotateInterface, MediaRecords::get(event, RecordField::value)).toBool()) MediaRecords::set(event, RecordField::result, Value(2));
                break;
            case etRedraw: render_(true); break;
            case etTouchBegin: {
                auto info = runtime::make<TouchInfo>();
                // Stored under the touch id before dispatch, so that later moves and the end of
                // this touch find the objects it was over.
                touchInfo_[MediaRecords::getInt(event, RecordField::value)] = info;
                onTouch_(event, "touchBegin", info);
                // The primary touch doubles as a mouse. Passing false makes onMouse_ use button 0,
                // because the value field holds the touch id here and not a button.
                if (MediaRecords::getInt(event, RecordField::flags) & efPrimaryTouch) onMouse_(event, "mouseDown", false);
                break;
            }
            case etTouchMove: {
                auto it = touchInfo_.find(MediaRecords::getInt(event, RecordField::value));
                // A touch whose beginning was not recorded has no info, and checkInOuts_ then
                // works on the mouse's chain and event names.
                onTouch_(event, "touchMove", it == touchInfo_.end() ? nullptr : it->second);
                if (MediaRecords::getInt(event, RecordField::flags) & efPrimaryTouch) onMouse_(event, "mouseMove", false);
                break;
            }
            case etTouchEnd: {
                int id = MediaRecords::getInt(event, RecordField::value);
                auto it = touchInfo_.find(id);
                onTouch_(event, "touchEnd", it == touchInfo_.end() ? nullptr : it->second);
                // Erased after dispatch, since the handler still needs the info, and by id, since
                // program code run meanwhile could have changed the map and left the iterator
                // stale.
                touchInfo_.erase(id);
                if (MediaRecords::getInt(event, RecordField::flags) & efPrimaryTouch) onMouse_(event, "mouseUp", false);
                break;
            }
            case etChange: onChange_(event); break;
            case etActivate: setActive_(true); break;
            case etDeactivate: setActive_(false); break;
            case etGotInputFocus: dispatchEvent_(runtime::make<Event>("focusIn", false, false)); break;
            case etLostInputFocus: dispatchEvent_(runtime::make<Event>("focusOut", false, false)); break;
            case etJoyAxisMove: onJoystick_(event, "axisMove"); break;
            case etJoyBallMove: onJoystick_(event, "ballMove"); break;
            case etJoyHatMove: onJoystick_(event, "hatMove"); break;
            case etJoyButtonDown: onJoystick_(event, "buttonDown"); break;
            case etJoyButtonUp: onJoystick_(event, "buttonUp"); break;
            case etJoyDeviceAdded: onJoystick_(event, "deviceAdded"); break;
            case etJoyDeviceRemoved: onJoystick_(event, "deviceRemoved"); break;
            case etSysWM: onSysWM_(event); break;
            case etRenderContextLost: onRenderContext_(false); break;
            case etRenderContextRestored: onRenderContext_(true); break;
            default: break;
        }
    } catch (const runtime::Thrown& t) {
        // Keeps the caught exception current while its value is passed on. Errors from the
        // standard library take the branch below and are passed on as their message text.
        runtime::Thrown::Scope scope(std::current_exception());
        Lib::rethrow(t.value());
    } catch (const std::exception& e) {
        Lib::rethrow(Value(std::string(e.what())));
    }
    // Any event may have started a timer, a sound or a load, so the wake time is worked out again
    // after each one.
    return updateNextWake_();
}

void Stage::pollTimers_() {
    // Once the program is exiting, neither callbacks nor frames are run from here.
    if (exiting_) return;
    Timer::checkTimers_();
    SoundChannel::pollComplete_();
    URLLoader::pollData_();
    SharedObject::pollWrites_();
    // Comes last, so that changes made by timer, sound and loading callbacks show in the frame
    // drawn now.
    checkRender_();
}

void Stage::checkRender_() {
    // Written as a negated comparison so that a NaN rate also stops drawing, along with zero and
    // negative ones.
    if (!(frameRate > 0)) return;
    double now = Timer::stamp();
    if (now < nextRender_) return;
    // The due time moves on in whole periods, which keeps the rhythm and drops missed frames
    // instead of catching up. With a period of 0.02, a due time of 1.00 and the clock at 1.05, it
    // steps to 1.06 and one frame is drawn.
    lastRender_ = now;
    while (nextRender_ < lastRender_) nextRender_ += framePeriod_;
    // A program that sets renderRequest takes over here: the stage then neither sends enter-frame
    // nor draws on its own.
    if (renderRequest) (*renderRequest)();
    else render_(true);
}

// Draws one frame. Enter-frame goes out first, so a listener that invalidates the stage gets its
// render event within the same frame, just before the native drawing.
void Stage::render_(bool sendEnterFrame) {
    if (!active) return;
    if (sendEnterFrame) broadcast_(runtime::make<Event>(Event::ENTER_FRAME, false, false));
    if (invalid_) {
        // Cleared before the broadcast, so that a listener which invalidates the stage again gets
        // another render event on the next frame.
        invalid_ = false;
        broadcast_(runtime::make<Event>(Event::RENDER, false, false));
    }
    media_render_stage(handle_);
}

// Returns the smaller of otherTimers and the time to the next frame, less the early margin. With a
// margin of 5 ms and a frame 10 ms away it gives 5 ms; woken then, 5 ms remain and the difference
// is 0, so it gives those 5 ms.
double Stage::nextFrameDue_(double otherTimers) {
    // A stage that is paused in the background, or has no positive rate, does not wake for frames.
    if ((!active && pauseWhenDeactivated) || !(frameRate > 0)) return otherTimers;
    double until = nextRender_ - Timer::stamp();
    double next = until - earlyWakeup_;
    // Woken early, the stage sleeps the rest of the way to the frame instead of polling for it.
    if (next <= 0 && until > 0) next = until;
    return otherTimers > next ? next : otherTimers;
}

// Starts from the next timer and shortens the delay for work that has to be polled. With a timer 3
// seconds away and a load pending, the delay drops to 0.02; a frame due in 0.008 then lowers it to
// 0.008.
double Stage::updateNextWake_() {
    double wake = Timer::nextWake_(315000000);
    // Dynamic sounds are tested first because they need the shortest delay; they keep it even
    // while the stage is paused.
    if (wake > 0.001 && SoundChannel::dynamicSoundCount_ > 0) {
        wake = 0.001;
    } else if (wake > 0.02 && (SoundChannel::completePending_() || URLLoader::loadPending_())) {
        // Pending sounds and loads are still polled while paused, just less often.
        wake = (!active && pauseWhenDeactivated) ? 0.5 : 0.02;
    }
    wake = nextFrameDue_(wake);
    media_stage_set_next_wake(handle_, wake);
    return wake;
}

void Stage::setActive_(bool newActive) {
    // Repeated activate or deactivate events are swallowed, so listeners hear real changes alone.
    if (active == newActive) return;
    active = newActive;
    if (!active) {
        // Restarts the frame clock from the moment of pausing, with the next frame one period
        // later.
        lastRender_ = Timer::stamp();
        nextRender_ = lastRender_ + framePeriod_;
    }
    broadcast_(runtime::make<Event>(active ? Event::ACTIVATE : Event::DEACTIVATE, false, false));
    // Runs after the broadcast, so listeners have resumed before overdue timers fire and a due
    // frame is drawn.
    if (active) pollTimers_();
}

void Stage::onChange_(const Value& event) {
    // The object may have gone by the time the event arrives, in which case nothing is sent. The
    // temporary reference keeps it alive while its listeners run.
    if (DisplayObject* obj = findByID_(MediaRecords::getInt(event, RecordField::id)))
        Ref<DisplayObject>(obj)->fireEvent_(runtime::make<Event>(Event::CHANGE, true, false));
}

// The new size is not passed on; a listener reads it from the stage's width and height.
void Stage::onResize_(double, double) { dispatchEvent_(runtime::make<Event>(Event::RESIZE, false, false)); }

void Stage::onRenderContext_(bool restored) {
    // Every display object on the stage hears it, GL views included.
    broadcast_(runtime::make<Event>(restored ? "glcontextrestored" : "glcontextlost", false, false));
}

void Stage::onSysWM_(const Value& event) {
    dispatchEvent_(runtime::make<SystemEvent>(SystemEvent::SYSTEM, false, false, MediaRecords::getInt(event, RecordField::value)));
}

// ---- input ----

namespace {

bool isOneOf(const runtime::String& type, const runtime::String (&names)[3]) {
    return type == names[0] || type == names[1] || type == names[2];
}

// Live entries of a stored chain; an object that has gone reads as null.
Stage::Chain lockChain(const std::vector<runtime::Weak<InteractiveObject>>& stored) {
    Stage::Chain out;
    out.reserve(stored.size());
    // Vanished objects keep their place as null, so positions still line up with the new chain
    // when checkInOuts_ compares the two.
    for (const auto& w : stored) out.push_back(w.lock());
    return out;
}

// Weak entries let the stage remember what the pointer or focus was on without keeping removed
// objects alive.
std::vector<runtime::Weak<InteractiveObject>> weakChain(const Stage::Chain& chain) {
    return {chain.begin(), chain.end()};
}

}  // namespace

// Returns the object named in the record first and its ancestors after it, ending with the
// outermost, or an empty chain if the id is unknown. The references are strong, so the chain
// survives whatever the listeners remove.
Stage::Chain Stage::interactiveChain_(const Value& event) {
    Chain chain;
    DisplayObject* found = findByID_(MediaRecords::getInt(event, RecordField::id));
    if (!found) return chain;
    std::vector<Ref<DisplayObject>> stack;
    Ref<DisplayObject>(found)->getInteractiveObjectStack_(stack);
    chain.reserve(stack.size());
    for (const auto& o : stack) chain.push_back(Ref<InteractiveObject>(o->asInteractiveObject_()));
    return chain;
}

// Turns one pointer record into program events, in this order: move a dragged sprite, send the out
// and over events, fire the event itself, and on a release add click and double-click. Touches
// arrive here too, as button 0.
void Stage::onMouse_(const Value& event, const runtime::String& requested, bool fromMouse) {
    Ref<Stage> keep(this);
    runtime::String type = requested;
    int button = fromMouse ? MediaRecords::getInt(event, RecordField::value) : 0;
    int wheel = 0;
    if (type == sDownEvents[0]) {
        // Buttons above 2 have no down events; a negative number names no button at all.
        if (button > 2 || button < 0) return;
        type = sDownEvents[button];
    } else if (type == sUpEvents[0]) {
        if (button < 0) return;
        // Wheel steps come in as buttons above 2. Their down half was dropped above, so a step
        // gives one event, on release: button 3 has delta 1, a higher one -1.
        if (button > 2) {
            type = MouseEvent::MOUSE_WHEEL;
            wheel = button == 3 ? 1 : -1;
        } else {
            type = sUpEvents[button];
        }
    }
    double x = MediaRecords::getFloat(event, RecordField::x), y = MediaRecords::getFloat(event, RecordField::y);
    // Moves the dragged sprite before local coordinates are computed, so they refer to its new
    // position.
    if (dragObject_) drag_(runtime::make<Point>(x, y));

    Chain chain = interactiveChain_(event);
    bool track = fromMouse || (MediaRecords::getInt(event, RecordField::flags) & efPrimaryTouch);
    Ref<Point> local;
    if (!chain.empty()) {
        Ref<InteractiveObject> target = chain.front();
        // Outermost first from here on, as checkInOuts_ needs in order to find the ancestors that
        // two chains share. The target is now the last entry.
        std::reverse(chain.begin(), chain.end());
        local = target->globalToLocal(runtime::make<Point>(x, y));
        auto evt = MouseEvent::create_(type, event, local, target);
        evt->delta = wheel;
        // Out and over events go first, so a listener knows the pointer has entered before it gets
        // the event itself.
        if (track) checkInOuts_(evt, chain);
        target->fireEventAlong_(evt, std::span(chain).first(chain.size() - 1), false);
    } else {
        local = runtime::make<Point>(x, y);
        auto evt = MouseEvent::create_(type, event, local, nullptr);
        evt->delta = wheel;
        if (track) checkInOuts_(evt, chain);
    }

    // Where nothing was hit, the stage stands in, so pressing and releasing over an empty area
    // clicks the stage.
    Ref<InteractiveObject> clickObject = chain.empty() ? Ref<InteractiveObject>(this) : chain.back();
    // The click object's ancestors, outermost first: the chain without its target.
    std::span<const Ref<InteractiveObject>> above = chain.empty() ? std::span<const Ref<InteractiveObject>>()
                                                                   : std::span(chain).first(chain.size() - 1);
    auto slot = static_cast<std::size_t>(button);
    if (isOneOf(type, sDownEvents)) {
        // Presses are remembered per button, so two buttons held at once do not disturb each
        // other.
        if (lastDown_.size() <= slot) lastDown_.resize(slot + 1);
        lastDown_[slot] = clickObject;
        return;
    }
    if (!isOneOf(type, sUpEvents)) return;
    // A click needs press and release on the very same object with the same button; releasing over
    // a child or a neighbour gives none.
    if (slot < lastDown_.size() && lastDown_[slot].get() == clickObject.get()) {
        clickObject->fireEventAlong_(MouseEvent::create_(sClickEvents[button], event, local, clickObject), above, false);
        if (button == 0 && clickObject->doubleClickEnabled) {
            int now = Lib::getTimer();
            // Clicks less than 500 ms apart make a pair. Clicks at 1000, 1300 and 1500 give one
            // double-click, at 1300: the reset to 0 makes the third start a new pair.
            if (now - lastClickTime_ < 500) {
                clickObject->fireEventAlong_(MouseEvent::create_(MouseEvent::DOUBLE_CLICK, event, local, clickObject),
                                             above, false);
                lastClickTime_ = 0;
            } else {
                lastClickTime_ = now;
            }
        }
    }
    // Cleared whether or not a click came of it, so a press is matched with one release at most.
    if (slot < lastDown_.size()) lastDown_[slot] = nullptr;
}

// Compares the chain under the pointer with the stored one, both outermost first. The names hold
// out, over, roll-out and roll-over in that order. Going from stage, A, B to stage, A, C sends out
// to B and over to C; the shared part has length 2, so B alone gets roll-out and C alone
// roll-over.
void Stage::checkInOuts_(const Ref<MouseEvent>& event, const Chain& chain, const Ref<TouchInfo>& info) {
    std::vector<runtime::Weak<InteractiveObject>>& stored = info ? info->touchOverObjects : mouseOverObjects_;
    const runtime::String(&names)[4] = info ? touchChanges_ : mouseChanges_;
    Chain previous = lockChain(stored);
    Ref<InteractiveObject> newObject = chain.empty() ? nullptr : chain.back();
    Ref<InteractiveObject> oldObject = previous.empty() ? nullptr : previous.back();
    // Moving within one object changes nothing, which also covers having nothing before and
    // nothing now.
    if (newObject.get() == oldObject.get()) return;

    if (oldObject) oldObject->fireEvent_(event->createSimilar_(names[0], newObject, oldObject));
    if (newObject)
        newObject->fireEventAlong_(event->createSimilar_(names[1], newObject, newObject),
                                   std::span(chain).first(chain.size() - 1), false);

    std::size_t common = 0;
    while (common < previous.size() && common < chain.size() && previous[common].get() == chain[common].get()) ++common;

    // Roll events go straight to the objects entered or left by dispatchEvent_, one by one,
    // because the ancestors in the shared part must not hear them.
    auto rollOut = event->createSimilar_(names[2], newObject, oldObject);
    // The test compares before it decrements, so the unsigned index cannot wrap below zero. With
    // size 3 and common 2 the body runs once, for index 2.
    for (std::size_t i = previous.size(); i-- > common;)
        if (previous[i]) previous[i]->dispatchEvent_(rollOut);
    auto rollOver = event->createSimilar_(names[3], oldObject, nullptr);
    for (std::size_t i = chain.size(); i-- > common;) chain[i]->dispatchEvent_(rollOver);

    // The new chain replaces the old once the events have been sent, for this touch if info was
    // given, otherwise for the mouse.
    stored = weakChain(chain);
}

// The touch counterpart of onMouse_, without dragging or clicks. Each touch has its own info, so
// several fingers are tracked over different objects independently.
void Stage::onTouch_(const Value& event, const runtime::String& type, const Ref<TouchInfo>& info) {
    Ref<Stage> keep(this);
    double x = MediaRecords::getFloat(event, RecordField::x), y = MediaRecords::getFloat(event, RecordField::y);
    Chain chain = interactiveChain_(event);
    Ref<InteractiveObject> target;
    Ref<Point> local;
    if (!chain.empty()) {
        target = chain.front();
        std::reverse(chain.begin(), chain.end());
        local = target->globalToLocal(runtime::make<Point>(x, y));
    } else {
        local = runtime::make<Point>(x, y);
    }
    auto evt = TouchEvent::create_(type, event, local, target, MediaRecords::getFloat(event, RecordField::scaleX),
                                   MediaRecords::getFloat(event, RecordField::scaleY));
    evt->touchPointID = MediaRecords::getInt(event, RecordField::value);
    evt->isPrimaryTouchPoint = (MediaRecords::getInt(event, RecordField::flags) & efPrimaryTouch) != 0;
    // Runs even with an empty chain, so objects that the finger has left still get their out
    // events.
    checkInOuts_(evt, chain, info);
    if (target) target->fireEventAlong_(evt, std::span(chain).first(chain.size() - 1), false);
}

void Stage::startDrag_(Sprite* sprite, bool lockCenter, const Ref<Rectangle>& bounds) {
    // A copy, so later changes to the caller's rectangle do not move the limits of a running drag.
    dragBounds_ = bounds ? bounds->clone() : nullptr;
    dragObject_ = sprite;
    if (!sprite) return;
    if (lockCenter) {
        // Offsets are added to the pointer position in drag_. For a sprite 40 wide the offset is
        // -20, so a pointer at 100 puts x at 80.
        dragOffsetX_ = -sprite->get_width() / 2;
        dragOffsetY_ = -sprite->get_height() / 2;
        return;
    }
    // Keeps the grabbed spot under the pointer. The pointer is converted to the parent's
    // coordinates, where the sprite's x and y live: x 50 with the pointer at 70 gives -20, and a
    // move to 100 gives x 80.
    Ref<Point> p = runtime::make<Point>(get_mouseX(), get_mouseY());
    if (auto parent = sprite->get_parent()) p = parent->globalToLocal(p);
    dragOffsetX_ = sprite->get_x() - p->x;
    dragOffsetY_ = sprite->get_y() - p->y;
}

// There is one drag at a time, and a request from any sprite ends it: the argument is ignored.
void Stage::stopDrag_(Sprite*) {
    dragObject_ = nullptr;
    dragBounds_ = nullptr;
}

void Stage::drag_(const Ref<Point>& point) {
    Ref<Sprite> sprite = dragObject_.lock();
    // The dragged sprite is held weakly; if it has gone, the pointer simply moves on.
    if (!sprite) return;
    Ref<Point> p = point;
    if (auto parent = sprite->get_parent()) p = parent->globalToLocal(p);
    double x = dragOffsetX_ + p->x, y = dragOffsetY_ + p->y;
    if (dragBounds_) {
        // The limits apply to the sprite's own x and y in its parent's coordinates, one axis at a
        // time: with a right edge at 100, an x of 130 becomes 100.
        if (x < dragBounds_->x) x = dragBounds_->x;
        else if (x > dragBounds_->get_right()) x = dragBounds_->get_right();
        if (y < dragBounds_->y) y = dragBounds_->y;
        else if (y > dragBounds_->get_bottom()) y = dragBounds_->get_bottom();
    }
    sprite->set_x(x);
    sprite->set_y(y);
}

// Fires a key event from the record's target through its ancestors and reports a cancellation back
// in the record. A record whose object is unknown is dropped.
void Stage::onKey_(const Value& event, const runtime::String& type) {
    Ref<Stage> keep(this);
    Chain chain = interactiveChain_(event);
    if (chain.empty()) return;
    // Lower-case letter codes become the upper-case ones, in the record too.
    Value value = MediaRecords::get(event, RecordField::value);
    if (value.isNumber() && value.toFloat() >= 96 && value.toFloat() <= 122) {
        // Subtracting 32 turns 97 into 65. The number keeps its int or float form, as the back end
        // reads the record again.
        value = value.isInt() ? Value(value.toInt() - 32) : Value(value.toFloat() - 32);
        MediaRecords::set(event, RecordField::value, value);
    }
    int flags = MediaRecords::getInt(event, RecordField::flags);
    int code = MediaRecords::getInt(event, RecordField::code);
    auto evt = runtime::make<KeyboardEvent>(type, true, true, code, value.toInt(), (flags & efLocationRight) ? 0 : 1,
                                            (flags & efCtrlDown) != 0, (flags & efAltDown) != 0,
                                            (flags & efShiftDown) != 0);
    // The chain is not reversed here, so the ancestors run innermost first, and the last argument
    // is true. The calls with a reversed chain pass false; order and flag have to be changed
    // together.
    chain.front()->fireEventAlong_(evt, std::span(chain).subspan(1), true);
    if (evt->getIsCancelled_()) {
        // Tells the back end that the program cancelled the key. Returning here also keeps a
        // cancelled key from toggling full screen.
        MediaRecords::set(event, RecordField::result, Value(1));
        return;
    }
    // Alt with key code 13 switches between normal and full screen; a display state other than
    // normal goes back to normal.
    if ((flags & efAltDown) && type == KeyboardEvent::KEY_DOWN && code == 13)
        set_displayState(get_displayState() == StageDisplayState::NORMAL ? StageDisplayState::FULL_SCREEN_INTERACTIVE
                                                                        : StageDisplayState::NORMAL);
}

// Handles a focus change in two steps: for kinds 1 and 2 a cancellable change event, then the
// focus-out and focus-in events. Other kinds go straight to the second step.
void Stage::onFocus_(const Value& event) {
    Ref<Stage> keep(this);
    Chain chain = interactiveChain_(event);
    int kind = MediaRecords::getInt(event, RecordField::value);
    if (!chain.empty() && (kind == 1 || kind == 2)) {
        Ref<InteractiveObject> related = focusOverObjects_.empty() ? nullptr : focusOverObjects_.front().lock();
        auto evt = runtime::make<FocusEvent>(kind == 1 ? FocusEvent::MOUSE_FOCUS_CHANGE : FocusEvent::KEY_FOCUS_CHANGE,
                                             true, true, related, MediaRecords::getInt(event, RecordField::flags) > 0,
                                             MediaRecords::getInt(event, RecordField::code));
        chain.front()->fireEventAlong_(evt, std::span(chain).subspan(1), true);
        if (evt->getIsCancelled_()) {
            // A cancelled change returns before checkFocusInOuts_, so the remembered focus chain
            // stays as it was.
            MediaRecords::set(event, RecordField::result, Value(1));
            return;
        }
    }
    // Reversed after the change event, which needed the target first; checkFocusInOuts_ takes and
    // stores chains with the outermost first.
    std::reverse(chain.begin(), chain.end());
    checkFocusInOuts_(event, chain);
}

// Sends focus-out to the old object and then focus-in to the new one, each naming the other as the
// related object. If the focused object is unchanged, nothing is sent.
void Stage::checkFocusInOuts_(const Value& event, const Chain& chain) {
    Ref<InteractiveObject> newObject = chain.empty() ? nullptr : chain.back();
    Ref<InteractiveObject> oldObject = focusOverObjects_.empty() ? nullptr : focusOverObjects_.back().lock();
    if (newObject.get() == oldObject.get()) return;
    bool shift = MediaRecords::getInt(event, RecordField::flags) > 0;
    int code = MediaRecords::getInt(event, RecordField::code);
    if (oldObject) {
        auto out = runtime::make<FocusEvent>(FocusEvent::FOCUS_OUT, true, false, newObject, shift, code);
        out->set_target(oldObject);
        oldObject->fireEvent_(out);
    }
    if (newObject) {
        auto in = runtime::make<FocusEvent>(FocusEvent::FOCUS_IN, true, false, oldObject, shift, code);
        in->set_target(newObject);
        newObject->fireEventAlong_(in, std::span(chain).first(chain.size() - 1), false);
    }
    focusOverObjects_ = weakChain(chain);
}

// Joystick events belong to no display object, so they are dispatched on the stage itself. The
// type decides which record fields are read.
void Stage::onJoystick_(const Value& event, const runtime::String& type) {
    Ref<Stage> keep(this);
    int device = MediaRecords::getInt(event, RecordField::id);
    int code = MediaRecords::getInt(event, RecordField::code);
    Ref<JoystickEvent> evt;
    if (type == JoystickEvent::AXIS_MOVE) {
        // Only 0 to 255 name an axis: a huge index would grow the list to it.
        if (code < 0 || code > 255) return;
        auto found = joyAxisData_.find(device);
        bool existed = found != joyAxisData_.end();
        // A device starts with four axes at 0, and its first axis event is sent even if nothing
        // differs from that.
        std::vector<double> axes = existed ? found->second : std::vector<double>(4, 0.0);
        auto text = [](const std::vector<double>& v) {
            auto a = runtime::make<runtime::Array>();
            for (double d : v) a->push(Value(d));
            return a->toString();
        };
        std::string before = existed ? text(axes) : std::string();
        // Scales the raw value to -1 to 1. The negative side reaches one step further, so -32768
        // gives slightly less than -1 and is clamped.
        double axis = MediaRecords::getFloat(event, RecordField::value) / 32767;
        if (axis < -1) axis = -1;
        while (static_cast<std::size_t>(code) > axes.size()) axes.push_back(0);
        // The list grows to reach a new axis: code 6 on four entries first pads to six with zeros,
        // then appends, leaving seven.
        if (static_cast<std::size_t>(code) == axes.size()) axes.push_back(axis);
        else axes[static_cast<std::size_t>(code)] = axis;
        joyAxisData_[device] = axes;
        // Compares the printed forms, so a change too small to show in the text sends no event.
        // The new values have been stored by then.
        if (existed && text(axes) == before) return;
        auto entry = [&axes](std::size_t i) { return i < axes.size() ? axes[i] : 0.0; };
        // The first three axes travel as the event's own coordinates, with 0 for a missing one;
        // the full list follows in axis.
        evt = runtime::make<JoystickEvent>(type, false, false, device, 0, entry(0), entry(1), entry(2));
        evt->axis = axes;
    } else if (type == JoystickEvent::BALL_MOVE) {
        evt = runtime::make<JoystickEvent>(type, false, false, device, code, MediaRecords::getFloat(event, RecordField::x),
                                           MediaRecords::getFloat(event, RecordField::y));
    } else if (type == JoystickEvent::HAT_MOVE) {
        int h = MediaRecords::getInt(event, RecordField::value);
        // Bits 2 and 8 set x to 1 and -1, bits 1 and 4 set y to -1 and 1, so h = 9 gives x -1 and
        // y -1.
        double x = (h & 2) ? 1 : (h & 8) ? -1 : 0;
        double y = (h & 1) ? -1 : (h & 4) ? 1 : 0;
        evt = runtime::make<JoystickEvent>(type, false, false, device, code, x, y);
    } else if (type == JoystickEvent::DEVICE_ADDED) {
        evt = runtime::make<JoystickEvent>(type, false, false, device, 0, MediaRecords::getFloat(event, RecordField::x));
    } else if (type == JoystickEvent::DEVICE_REMOVED) {
        evt = runtime::make<JoystickEvent>(type, false, false, device);
    } else {
        evt = runtime::make<JoystickEvent>(type, false, false, device, code);
    }
    dispatchEvent_(evt);
}

// ---- operations and properties ----

void Stage::resize(int width, int height) { media_stage_resize_window(handle_, width, height); }
void Stage::setResolution(int width, int height) { media_stage_set_resolution(handle_, width, height); }

void Stage::setScreenMode(const Ref<ScreenMode>& mode) {
    // Reads the mode's size and rate directly, so mode must not be null.
    media_stage_set_screenmode(handle_, mode->width, mode->height, mode->refreshRate, 0);
}

void Stage::setFullscreen(bool full) { media_stage_set_fullscreen(handle_, full); }
void Stage::showCursor(bool show) { media_stage_show_cursor(handle_, show); }

// The rate has to be changed through here so that the period and the due time follow: 50 gives
// 0.02. Counting from the last render makes a faster rate take effect at once. A rate of 0 or less
// has no real period, but the frame checks test frameRate before using it.
double Stage::set_frameRate(double rate) {
    frameRate = rate;
    framePeriod_ = rate > 0 ? 1.0 / rate : rate;
    nextRender_ = lastRender_ + framePeriod_;
    return rate;
}

// Defines a getter and a setter that pass an enum to and from the back end as its index. The value
// is not cached here, so a getter reports the back end's current state.
#define STAGE_ENUM_PROPERTY(NAME, TYPE, PRIM)                                                     \
    TYPE Stage::get_##NAME() { return runtime::enumFromIndex<TYPE>(media_stage_get_##PRIM(handle_).toInt()); } \
    TYPE Stage::set_##NAME(TYPE v) {                                                              \
        media_stage_set_##PRIM(handle_, static_cast<int>(v));                                     \
        return v;                                                                                 \
    }
STAGE_ENUM_PROPERTY(align, StageAlign, align)
STAGE_ENUM_PROPERTY(displayState, StageDisplayState, display_state)
STAGE_ENUM_PROPERTY(quality, StageQuality, quality)
STAGE_ENUM_PROPERTY(scaleMode, StageScaleMode, scale_mode)
#undef STAGE_ENUM_PROPERTY

int Stage::get_color() {
    // The stage colour is its opaque background; with none set it reads as 0.
    Value bg = get_opaqueBackground();
    return bg.isNull() ? 0 : bg.toInt();
}

int Stage::set_color(int v) {
    set_opaqueBackground(Value(v));
    // Reads the background back, so the result is what was stored and not simply the argument.
    Value bg = get_opaqueBackground();
    return bg.isNull() ? 0 : bg.toInt();
}

double Stage::get_dpiScale() { return media_stage_get_dpi_scale(handle_).toFloat(); }
bool Stage::get_isOpenGL() { return media_stage_is_opengl(handle_).toBool(); }

Ref<InteractiveObject> Stage::get_focus() {
    // The back end knows objects by id; an id without a matching object gives null.
    DisplayObject* obj = findByID_(media_stage_get_focus_id(handle_).toInt());
    return Ref<InteractiveObject>(obj ? obj->asInteractiveObject_() : nullptr);
}

Ref<InteractiveObject> Stage::set_focus(const Ref<InteractiveObject>& v) {
    // A null v is passed on as a null handle.
    media_stage_set_focus(handle_, v ? v->handle_ : Value(), 0);
    return v;
}

Ref<Rectangle> Stage::get_softKeyboardRect() {
    // Made on first use and then reused, so callers share one empty rectangle.
    if (!softKeyboardRect_) softKeyboardRect_ = runtime::make<Rectangle>(0, 0, 0, 0);
    return softKeyboardRect_;
}

bool Stage::get_stageFocusRect() { return media_stage_get_focus_rect(handle_).toBool(); }

bool Stage::set_stageFocusRect(bool v) {
    media_stage_set_focus_rect(handle_, v);
    return v;
}

bool Stage::get_autos3d() { return media_stage_get_autos3d(handle_).toBool(); }

bool Stage::set_autos3d(bool v) {
    media_stage_set_autos3d(handle_, v);
    return v;
}

// Accepts a size as int or float and brings it to int; a value of another kind, null included,
// raises an invalid cast error.
int Stage::sizeOf(const Value& v) {
    if (v.isInt()) return v.toInt();
    if (v.isFloat()) return runtime::Numbers::floatToInt(v.toFloat());
    runtime::Thrown::text(runtime::Thrown::INVALID_CAST);
}

int Stage::get_stageWidth() { return sizeOf(media_stage_get_stage_width(handle_)); }
int Stage::get_stageHeight() { return sizeOf(media_stage_get_stage_height(handle_)); }

RUNTIME_DEFINE_CLASS(Stage, "framework._native.display.Stage", DisplayObjectContainer, (auto& b) {
    using S = Stage;
    // The input handlers are published under double-underscore names, so scripts can reach them by
    // name as well as through the pump.
    b.template property<&S::get_align, &S::set_align>("align")
        .template property<&S::get_color, &S::set_color>("color")
        .template property<&S::get_displayState, &S::set_displayState>("displayState")
        .template readOnlyProperty<&S::get_dpiScale>("dpiScale")
        .template property<&S::get_focus, &S::set_focus>("focus")
        .template readOnlyProperty<&S::get_isOpenGL>("isOpenGL")
        .template property<&S::get_quality, &S::set_quality>("quality")
        .template property<&S::get_scaleMode, &S::set_scaleMode>("scaleMode")
        .template readOnlyProperty<&S::get_softKeyboardRect>("softKeyboardRect")
        .template property<&S::get_stageFocusRect, &S::set_stageFocusRect>("stageFocusRect")
        .template property<&S::get_autos3d, &S::set_autos3d>("autos3d")
        .template readOnlyProperty<&S::get_stageHeight>("stageHeight")
        .template readOnlyProperty<&S::get_stageWidth>("stageWidth")
        .template field<&S::active>("active")
        .template field<&S::pauseWhenDeactivated>("pauseWhenDeactivated")
        .template field<&S::allowsFullScreen>("allowsFullScreen")
        .template field<&S::renderRequest>("renderRequest")
        .template field<&S::onKey>("onKey")
        .template field<&S::onQuit>("onQuit")
        .template method<&S::invalidate>("invalidate")
        .template method<&S::resize>("resize")
        .template method<&S::setFullscreen>("setFullscreen")
        .template method<&S::showCursor>("showCursor")
        .template method<&S::onKey_>("__onKey")
        .template method<&S::onMouse_>("__onMouse")
        .template method<&S::onTouch_>("__onTouch")
        .template method<&S::onFocus_>("__onFocus")
        .template method<&S::onJoystick_>("__onJoystick")
        .template method<&S::drag_>("__drag")
        .template staticField<&S::getOrientation>("getOrientation")
        .template staticField<&S::getNormalOrientation>("getNormalOrientation")
        .template staticField<&S::shouldRotateInterface>("shouldRotateInterface");
    // frameRate is read directly; a write by name runs the setter.
    runtime::Member m;
    m.name = "frameRate";
    m.kind = runtime::Member::Kind::Property;
    m.get = [](runtime::Object* o) -> Value { return Value(static_cast<S*>(o)->frameRate); };
    // Writing the field alone would leave framePeriod_ and nextRender_ on the old rate.
    m.set = [](runtime::Object* o, const Value& v) { static_cast<S*>(o)->set_frameRate(v.toFloat()); };
    b.info().addMember(std::move(m));
})

}  // namespace framework

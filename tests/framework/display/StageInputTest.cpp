// The stage's input translation against recorded native records: pointer, hover, clicks,
// wheel, dragging, touch, keys, focus and controllers.
#include <map>

#include "DisplayFixture.h"
#include "framework/events/FocusEvent.h"
#include "framework/events/JoystickEvent.h"
#include "framework/events/KeyboardEvent.h"
#include "framework/events/MouseEvent.h"
#include "framework/events/TouchEvent.h"
#include "framework/ui/Mouse.h"

using namespace framework;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using F = media::RecordField;

namespace {

// Builds the tree stage > C > {A, B} and feeds it hand-made native records. Named listeners write
// each event to a log as text, so a test can compare exact order, bubbling and related objects in
// one list.
class StageInput : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        auto& fake = media::FakeMediaModule::get();
        // The stub reads the member each time it is called, so a test moves the clock just by
        // assigning to now.
        fake.on("media_native_time_stamp", [this](const std::vector<Value>&) { return Value(now); });
        // Local coordinates: the stage point less the node's origin ("ox", "oy" on the handle).
        fake.on("media_native_display_object_global_to_local", [](const std::vector<Value>& a) {
            // The point is changed in place and nothing is returned. With A's origin at 100, a
            // stage x of 120 becomes a local x of 20.
            a[1].setField("x", Value(a[1].field("x").toFloat() - a[0].field("ox").toFloat()));
            a[1].setField("y", Value(a[1].field("y").toFloat() - a[0].field("oy").toFloat()));
            return Value();
        });
        // The getter and setter share displayState, so a toggle reads back what the previous
        // toggle wrote.
        fake.on("media_native_stage_get_display_state", [this](const std::vector<Value>&) { return Value(displayState); });
        fake.on("media_native_stage_set_display_state", [this](const std::vector<Value>& a) {
            displayState = a[1].toInt();
            return Value();
        });
        stage = makeStage();
        c = make<Sprite>();
        a = make<Sprite>();
        b = make<Sprite>();
        stage->addChild(c);
        c->addChild(a);
        c->addChild(b);
        a->handle_.setField("ox", Value(100));
        a->handle_.setField("oy", Value(100));
        // The keys are raw pointers; the Ref members of the fixture keep those objects alive while
        // the map is in use.
        names = {{stage.get(), "stage"}, {c.get(), "C"}, {a.get(), "A"}, {b.get(), "B"}};
        now = 10;
    }
    void TearDown() override { stage->removeChildren(); }

    // "?" marks an object outside the named four, and "null" an empty reference, so a wrong
    // related object shows up in the log instead of crashing.
    std::string label(const Ref<runtime::Object>& o) const {
        auto it = names.find(o.get());
        return it == names.end() ? (o ? "?" : "null") : it->second;
    }

    // Logs "<listener>:<type>" (plus "/<related>" for hover events) on every named object.
    void listen(std::initializer_list<const char*> types) {
        // The cast holds because the map contains nothing but display objects. The map's address
        // order does not affect the log, since each object gets its own listeners. The name is
        // copied into the lambda by an explicit initialiser because C++17 does not let a lambda
        // capture a structured binding directly.
        for (auto& [obj, name] : names) {
            auto* target = static_cast<DisplayObject*>(obj);
            for (const char* t : types)
                target->addEventListener(t, runtime::Function::of([this, name = name](Value v) {
                    auto e = Ref<Event>(v.as<Event>());
                    std::string entry = name + ":" + e->get_type().toText();
                    // The suffix is added only for a non-null related object, so a bare
                    // "A:rollOver" in an expected list also asserts that there was none.
                    if (auto m = e.cast<MouseEvent>(); m && m->relatedObject) entry += "/" + label(m->relatedObject);
                    if (auto f = e.cast<FocusEvent>(); f && f->relatedObject) entry += "/" + label(f->relatedObject);
                    log.push_back(entry);
                    // Holds the most recent event logged. After a full bubble that is the event as
                    // the stage's listener saw it, with its target still the original object.
                    last = e;
                }));
        }
    }

    // Sends one record through the stage and returns it, so that tests can read what the stage
    // wrote back. A null target becomes id 0, meaning no object. The result field starts at 0, so
    // a later 1 must have come from the stage.
    Value send(int type, const DisplayObject* target, double x = 0, double y = 0, int value = 0, int flags = 0,
               int code = 0) {
        Value r = media::FakeMediaModule::record(static_cast<media::RecordType>(type),
                                                 {{F::id, target ? target->id_ : 0}, {F::x, x}, {F::y, y},
                                                  {F::value, value}, {F::flags, flags}, {F::code, code}, {F::result, 0}});
        stage->doProcessStageEvent_(r);
        return r;
    }

    // Empties the log while returning it, so each check covers only the events since the previous
    // take.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    double now = 0;
    int displayState = 0;
    Ref<Stage> stage;
    Ref<Sprite> c, a, b;
    std::map<runtime::Object*, std::string> names;
    std::vector<std::string> log;
    Ref<Event> last;
};

using V = std::vector<std::string>;

TEST_F(StageInput, PressAndReleaseOnOneObjectClickAndBubble) {
    listen({"mouseDown", "mouseUp", "click"});
    send(Stage::etMouseDown, a.get(), 120, 130, 0, Stage::efLeftDown);
    send(Stage::etMouseUp, a.get(), 120, 130, 0);
    EXPECT_EQ(take(), (V{"A:mouseDown", "C:mouseDown", "stage:mouseDown", "A:mouseUp", "C:mouseUp", "stage:mouseUp",
                         "A:click", "C:click", "stage:click"}));
    // This is the click, the last event logged. The local position is the stage point less A's
    // origin: 120 - 100 = 20 and 130 - 100 = 30.
    auto m = last.cast<MouseEvent>();
    EXPECT_EQ(label(m->get_target()), "A");
    EXPECT_EQ(m->localX, 20);
    EXPECT_EQ(m->localY, 30);
    EXPECT_EQ(m->stageX, 120);

    // Release over another object: up there, no click; the press memory is cleared.
    send(Stage::etMouseDown, a.get(), 120, 130, 0);
    // The up event goes to the object under the release, not to the one that was pressed. Since B
    // is not A, no click follows.
    send(Stage::etMouseUp, b.get(), 5, 5, 0);
    EXPECT_EQ(take(), (V{"A:mouseDown", "C:mouseDown", "stage:mouseDown", "B:mouseUp", "C:mouseUp", "stage:mouseUp"}));
    // The press memory is indexed by button, and 0 is the button used here. A leftover entry could
    // pair with a later release and produce a false click.
    EXPECT_EQ(stage->lastDown_[0].get(), nullptr);

    // Middle and right buttons have their own names; buttons above 2 are ignored on down.
    listen({"rightMouseDown", "rightMouseUp", "rightClick", "middleClick"});
    // Value 2 is the right button and 1 the middle one. The middle press and release match none of
    // the names listened for, so just middleClick is logged for them.
    send(Stage::etMouseDown, b.get(), 0, 0, 2);
    send(Stage::etMouseUp, b.get(), 0, 0, 2);
    send(Stage::etMouseDown, b.get(), 0, 0, 1);
    send(Stage::etMouseUp, b.get(), 0, 0, 1);
    send(Stage::etMouseDown, b.get(), 0, 0, 7);
    EXPECT_EQ(take(), (V{"B:rightMouseDown", "C:rightMouseDown", "stage:rightMouseDown", "B:rightMouseUp",
                         "C:rightMouseUp", "stage:rightMouseUp", "B:rightClick", "C:rightClick",
                         "stage:rightClick", "B:middleClick", "C:middleClick", "stage:middleClick"}));

    // Press and release naming nothing: no down or up event, but a click on the stage.
    send(Stage::etMouseDown, nullptr, 1, 1, 0);
    // The press and the release both named nothing, so they count as the same place, and the click
    // falls to the stage.
    send(Stage::etMouseUp, nullptr, 1, 1, 0);
    EXPECT_EQ(take(), (V{"stage:click"}));
}

TEST_F(StageInput, HoverEventsBetweenSiblingsInOrder) {
    listen({"mouseOut", "mouseOver", "rollOut", "rollOver", "mouseMove"});
    // Nothing was hovered before, so rollOver carries no related object, while mouseOver names the
    // stage itself.
    send(Stage::etMouseMove, stage.get(), 1, 1);
    EXPECT_EQ(take(), (V{"stage:mouseOver/stage", "stage:rollOver", "stage:mouseMove"}));
    // From the stage onto A: roll overs on A, then C, not on the stage.
    send(Stage::etMouseMove, a.get(), 101, 101);
    // Both mouseOut and mouseOver name the newly hovered object, A, whereas rollOver names the one
    // left, the stage. The stage is in the old chain and the new one, so it gets no roll event.
    // The move event comes last.
    EXPECT_EQ(take(), (V{"stage:mouseOut/A", "A:mouseOver/A", "C:mouseOver/A", "stage:mouseOver/A", "A:rollOver/stage",
                         "C:rollOver/stage", "A:mouseMove", "C:mouseMove", "stage:mouseMove"}));
    // Within A nothing changes.
    send(Stage::etMouseMove, a.get(), 102, 101);
    EXPECT_EQ(take(), (V{"A:mouseMove", "C:mouseMove", "stage:mouseMove"}));
    // A to its sibling B: out on A, over on B (both bubble), roll out on A only, roll over on B only.
    send(Stage::etMouseMove, b.get(), 5, 5);
    // The old chain is A, C, stage and the new one B, C, stage. Roll events go to the objects in
    // one chain but not the other, which leaves A for the out and B for the over.
    EXPECT_EQ(take(), (V{"A:mouseOut/B", "C:mouseOut/B", "stage:mouseOut/B", "B:mouseOver/B", "C:mouseOver/B",
                         "stage:mouseOver/B", "A:rollOut/B", "B:rollOver/A", "B:mouseMove", "C:mouseMove",
                         "stage:mouseMove"}));
    // Naming nothing: out and roll outs on everything, no move event.
    send(Stage::etMouseMove, nullptr, 5, 5);
    // There is no new object to name, so no entry has a suffix. The whole old chain is left, which
    // is why C and the stage roll out too.
    EXPECT_EQ(take(), (V{"B:mouseOut", "C:mouseOut", "stage:mouseOut", "B:rollOut", "C:rollOut", "stage:rollOut"}));
}

TEST_F(StageInput, DoubleClicksWithinHalfASecond) {
    listen({"click", "doubleClick"});
    a->doubleClickEnabled = true;
    // Press and release share one time, so the spacing between clicks is just the difference of
    // the arguments.
    auto clickAt = [&](double t) {
        now = t;
        send(Stage::etMouseDown, a.get(), 100, 100, 0);
        send(Stage::etMouseUp, a.get(), 100, 100, 0);
    };
    // Counting goes through take and empties the log, so each count covers the clicks made since
    // the last check.
    auto count = [&](const std::string& what) {
        auto l = take();
        return std::count(l.begin(), l.end(), what);
    };
    clickAt(10.0);
    // The clicks are 0.3 s apart, inside the half-second limit.
    clickAt(10.3);
    EXPECT_EQ(count("A:doubleClick"), 1);
    // Three quick clicks: one double click only.
    clickAt(20.0);
    clickAt(20.1);
    // The third click is just 0.1 s after the second, but the second was already used up by a
    // double click and cannot start another pair.
    clickAt(20.2);
    EXPECT_EQ(count("A:doubleClick"), 1);
    // 500 ms apart is too slow.
    clickAt(30.0);
    // The gap is exactly 0.5, which floating point represents without error here, so the limit
    // itself is excluded.
    clickAt(30.5);
    EXPECT_EQ(count("A:doubleClick"), 0);
    // The click comes before the double click, on the same object.
    clickAt(40.0);
    clickAt(40.2);
    EXPECT_EQ(take(), (V{"A:click", "C:click", "stage:click", "A:click", "C:click", "stage:click", "A:doubleClick",
                         "C:doubleClick", "stage:doubleClick"}));
    // Without doubleClickEnabled there is none.
    b->doubleClickEnabled = false;
    // Both clicks happen at the same time, so the timing would qualify and the flag alone prevents
    // the double click.
    now = 50;
    for (int i = 0; i < 2; ++i) {
        send(Stage::etMouseDown, b.get(), 0, 0, 0);
        send(Stage::etMouseUp, b.get(), 0, 0, 0);
    }
    EXPECT_EQ(count("B:doubleClick"), 0);
}

// An up record carries the button number in its value; numbers above 2 are wheel steps. Value 3
// gives delta 1, while 4 and 5 both give -1.
TEST_F(StageInput, WheelStepsAreUpRecordsAbove2) {
    listen({"mouseWheel", "click", "mouseUp"});
    std::vector<int> deltas;
    // The log holds names and not deltas, so a second listener on A collects them.
    a->addEventListener("mouseWheel", runtime::Function::of([&](Value v) { deltas.push_back(v.as<MouseEvent>()->delta); }));
    // The button is held down before the wheel turns, to show that wheel records neither click nor
    // clear the press memory.
    send(Stage::etMouseDown, a.get(), 100, 100, 0);
    for (int value : {3, 4, 5}) send(Stage::etMouseUp, a.get(), 100, 100, value);
    EXPECT_EQ(deltas, (std::vector<int>{1, -1, -1}));
    auto l = take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "A:click"), 0);
    // Each of the three wheel records bubbles up to the stage.
    EXPECT_EQ(std::count(l.begin(), l.end(), "stage:mouseWheel"), 3);
    // The press is still remembered: the real release clicks.
    send(Stage::etMouseUp, a.get(), 100, 100, 0);
    l = take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "A:click"), 1);
}

TEST_F(StageInput, DraggingFollowsThePointerWithinBounds) {
    auto& fake = media::FakeMediaModule::get();
    // The centred drag needs the size: half of 100 by 40 is subtracted from the pointer, that is
    // 50 and 20.
    fake.on("media_native_display_object_get_width", [](const std::vector<Value>&) { return Value(100.0); });
    fake.on("media_native_display_object_get_height", [](const std::vector<Value>&) { return Value(40.0); });
    // Collects the positions written to the native side. A missing key means that the coordinate
    // was never set.
    std::map<std::string, double> set;
    fake.on("media_native_display_object_set_x", [&](const std::vector<Value>& v) {
        set["x"] = v[1].toFloat();
        return Value();
    });
    fake.on("media_native_display_object_set_y", [&](const std::vector<Value>& v) {
        set["y"] = v[1].toFloat();
        return Value();
    });
    auto d = make<Sprite>();
    stage->addChild(d);
    d->startDrag(true, make<Rectangle>(0, 0, 200, 100));
    EXPECT_TRUE(set.empty());  // nothing moves before the next pointer record
    send(Stage::etMouseMove, stage.get(), 120, 70);
    // Centred on the pointer: 120 - 50 = 70 and 70 - 20 = 50, both inside the bounds.
    EXPECT_EQ(set["x"], 70);
    EXPECT_EQ(set["y"], 50);
    send(Stage::etMouseMove, stage.get(), 400, -50);
    // Unclamped this would be 400 - 50 = 350 and -50 - 20 = -70. The bounds limit the sprite's
    // position, not its far edge, so x may reach the full 200.
    EXPECT_EQ(set["x"], 200);
    EXPECT_EQ(set["y"], 0);
    send(Stage::etMouseMove, stage.get(), -10, 400);
    // The opposite corner: -10 - 50 = -60 rises to 0, and 400 - 20 = 380 drops to 100.
    EXPECT_EQ(set["x"], 0);
    EXPECT_EQ(set["y"], 100);
    d->stopDrag();
    // Cleared first, so that an empty map proves that the move after stopDrag wrote nothing.
    set.clear();
    send(Stage::etMouseMove, stage.get(), 10, 10);
    EXPECT_TRUE(set.empty());

    // Without the centre flag the offset keeps the sprite where it is relative to the pointer.
    fake.on("media_native_display_object_get_mouse_x", [](const std::vector<Value>&) { return Value(50.0); });
    fake.on("media_native_display_object_get_mouse_y", [](const std::vector<Value>&) { return Value(60.0); });
    fake.on("media_native_display_object_get_x", [](const std::vector<Value>&) { return Value(30.0); });
    fake.on("media_native_display_object_get_y", [](const std::vector<Value>&) { return Value(20.0); });
    // The offset is fixed at the start as position less pointer: 30 - 50 = -20 and 20 - 60 = -40.
    // The pointer at (60, 65) then puts the sprite at (40, 25). No rectangle is passed, so nothing
    // is clamped.
    d->startDrag();
    send(Stage::etMouseMove, stage.get(), 60, 65);
    EXPECT_EQ(set["x"], 40);
    EXPECT_EQ(set["y"], 25);
    d->stopDrag();
}

TEST_F(StageInput, PrimaryTouchRaisesTouchThenPointerEvents) {
    listen({"touchOver", "touchRollOver", "touchBegin", "touchEnd", "touchRollOut", "touchOut", "mouseOver",
            "rollOver", "mouseDown", "mouseUp", "click"});
    // In a touch record the value field holds the touch point's id, while the id field still names
    // the object. The scale fields come out as the touch size.
    auto touch = [&](int type, const DisplayObject* target, int id, int flags) {
        stage->doProcessStageEvent_(media::FakeMediaModule::record(
            static_cast<media::RecordType>(type), {{F::id, target->id_}, {F::x, 110.0}, {F::y, 100.0}, {F::value, id},
                                                   {F::flags, flags}, {F::scaleX, 3.0}, {F::scaleY, 4.0}}));
    };
    // The fixture's last event will be the mouseDown that follows, so the touchBegin has to be
    // kept separately.
    Ref<TouchEvent> begin;
    a->addEventListener("touchBegin", runtime::Function::of([&](Value v) { begin = Ref<TouchEvent>(v.as<TouchEvent>()); }));
    touch(Stage::etTouchBegin, a.get(), 7, Stage::efPrimaryTouch);
    // The touch sequence finishes before the pointer sequence starts, and each runs over, roll
    // over, then press.
    EXPECT_EQ(take(), (V{"A:touchOver/A", "C:touchOver/A", "stage:touchOver/A", "A:touchRollOver", "C:touchRollOver",
                         "stage:touchRollOver", "A:touchBegin", "C:touchBegin", "stage:touchBegin", "A:mouseOver/A",
                         "C:mouseOver/A", "stage:mouseOver/A", "A:rollOver", "C:rollOver", "stage:rollOver",
                         "A:mouseDown", "C:mouseDown", "stage:mouseDown"}));
    ASSERT_TRUE(begin);
    EXPECT_EQ(begin->touchPointID, 7);
    EXPECT_TRUE(begin->isPrimaryTouchPoint);
    EXPECT_FALSE(begin->get_cancelable());
    EXPECT_EQ(begin->sizeX, 3);
    EXPECT_EQ(begin->localX, 10);
    // Asserted first because the next line dereferences the entry.
    ASSERT_EQ(stage->touchInfo_.count(7), 1u);
    // The three objects are A, C and the stage, the whole chain under the touch.
    EXPECT_EQ(stage->touchInfo_[7]->get_touchOverObjects()->length(), 3);

    // A second, non-primary touch point tracks its own chain and drives no pointer events.
    touch(Stage::etTouchBegin, b.get(), 8, 0);
    // The roll overs have no related object although touch 7 is still over A: a new touch point
    // starts with an empty chain of its own. C and the stage therefore roll over again.
    EXPECT_EQ(take(), (V{"B:touchOver/B", "C:touchOver/B", "stage:touchOver/B", "B:touchRollOver", "C:touchRollOver",
                         "stage:touchRollOver", "B:touchBegin", "C:touchBegin", "stage:touchBegin"}));
    touch(Stage::etTouchEnd, a.get(), 7, Stage::efPrimaryTouch);
    // Ending the touch raises no touchOut or touchRollOut, although both are listened for. The
    // pointer release follows and clicks, because the primary touch also made the press.
    EXPECT_EQ(take(), (V{"A:touchEnd", "C:touchEnd", "stage:touchEnd", "A:mouseUp", "C:mouseUp", "stage:mouseUp",
                         "A:click", "C:click", "stage:click"}));
    // The entry is dropped with its touch point, so a later touch with id 7 would start afresh.
    EXPECT_EQ(stage->touchInfo_.count(7), 0u);
    touch(Stage::etTouchEnd, b.get(), 8, 0);
    stage->touchInfo_.clear();
}

TEST_F(StageInput, KeysAreNormalisedWrittenBackAndConsumed) {
    listen({"keyDown", "keyUp"});
    // The value 97 becomes key code 65, that is 97 - 32, while the character code comes from the
    // code field and stays 97.
    auto r = send(Stage::etKeyDown, stage.get(), 0, 0, 97, 0, 97);
    auto k = last.cast<KeyboardEvent>();
    ASSERT_TRUE(k);
    EXPECT_EQ(k->keyCode, 65);
    EXPECT_EQ(k->charCode, 97);
    EXPECT_EQ(k->keyLocation, 1);
    EXPECT_TRUE(k->get_bubbles());
    EXPECT_TRUE(k->get_cancelable());
    // The converted key code is written into the same record that was sent, where the native side
    // can read it. The result stays 0 because no listener stopped the event.
    EXPECT_EQ(media::MediaRecords::getInt(r, F::value), 65);
    EXPECT_EQ(media::MediaRecords::getInt(r, F::result), 0);

    // Table: value in -> value written back; 96 becomes 64, 123 stays.
    for (auto [in, out] : std::vector<std::pair<int, int>>{{96, 64}, {122, 90}, {123, 123}, {65, 65}, {105, 73}})
        EXPECT_EQ(media::MediaRecords::getInt(send(Stage::etKeyDown, stage.get(), 0, 0, in), F::value), out) << in;

    // Right-hand keys have location 0; modifiers come from the flags; keys go to the named object.
    send(Stage::etKeyUp, a.get(), 0, 0, 16, Stage::efLocationRight | Stage::efShiftDown | Stage::efCtrlDown);
    // The flags carried the right-hand location, Shift and Ctrl but not Alt, so altKey must come
    // out false.
    k = last.cast<KeyboardEvent>();
    EXPECT_EQ(label(k->get_target()), "A");
    EXPECT_EQ(k->keyLocation, 0);
    EXPECT_TRUE(k->shiftKey);
    EXPECT_TRUE(k->ctrlKey);
    EXPECT_FALSE(k->altKey);

    // A record naming nothing is dropped whole, without normalisation.
    take();
    // The value is still 97 and not 65, which shows that the record is dropped before any
    // conversion.
    r = send(Stage::etKeyDown, nullptr, 0, 0, 97);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(media::MediaRecords::getInt(r, F::value), 97);
}

TEST_F(StageInput, AltEnterTogglesFullScreenUnlessStopped) {
    // Display state starts at 0. The first Alt+Enter writes 2 through the stub, and the second
    // reads that 2 back and returns to 0.
    send(Stage::etKeyDown, stage.get(), 0, 0, 13, Stage::efAltDown, 13);
    EXPECT_EQ(displayState, 2);  // FULL_SCREEN_INTERACTIVE
    send(Stage::etKeyDown, stage.get(), 0, 0, 13, Stage::efAltDown, 13);
    EXPECT_EQ(displayState, 0);
    // Key up, or no Alt: nothing.
    send(Stage::etKeyUp, stage.get(), 0, 0, 13, Stage::efAltDown, 13);
    send(Stage::etKeyDown, stage.get(), 0, 0, 13, 0, 13);
    EXPECT_EQ(displayState, 0);

    // A listener that stops the key event consumes it.
    a->addEventListener("keyDown", runtime::Function::of([](Value v) { v.as<Event>()->stopPropagation(); }));
    // The toggle comes after the listeners and depends on them: stopping the event at A sets the
    // result to 1 and leaves the display state at 0.
    auto r = send(Stage::etKeyDown, a.get(), 0, 0, 13, Stage::efAltDown, 13);
    EXPECT_EQ(media::MediaRecords::getInt(r, F::result), 1);
    EXPECT_EQ(displayState, 0);
}

TEST_F(StageInput, FocusChangesAndTracking) {
    listen({"mouseFocusChange", "keyFocusChange", "focusIn", "focusOut"});
    // Value 0: no change event, but focus in.
    send(Stage::etFocus, a.get(), 0, 0, 0);
    // No object had focus before, so the entries name no related object.
    EXPECT_EQ(take(), (V{"A:focusIn", "C:focusIn", "stage:focusIn"}));
    // Value 2 means a change by key and value 1, used below, a change by mouse. Flag 1 arrives as
    // shiftKey, and code 9 as keyCode.
    send(Stage::etFocus, b.get(), 0, 0, 2, 1, 9);
    // The change event names the stage as related object, not the old focus. The old focus appears
    // in focusIn, and the new one in focusOut. Both bubble, so C and the stage see them although
    // they contain A as well as B.
    EXPECT_EQ(take(), (V{"B:keyFocusChange/stage", "C:keyFocusChange/stage", "stage:keyFocusChange/stage",
                         "A:focusOut/B", "C:focusOut/B", "stage:focusOut/B", "B:focusIn/A", "C:focusIn/A",
                         "stage:focusIn/A"}));
    auto f = last.cast<FocusEvent>();
    EXPECT_TRUE(f->shiftKey);
    EXPECT_EQ(f->keyCode, 9);
    EXPECT_FALSE(f->get_cancelable());

    // A stopped change event: result 1, the focus chain stays.
    a->addEventListener("mouseFocusChange", runtime::Function::of([](Value v) { v.as<Event>()->stopPropagation(); }));
    auto r = send(Stage::etFocus, a.get(), 0, 0, 1);
    EXPECT_EQ(media::MediaRecords::getInt(r, F::result), 1);
    // A's logging listener was added before the stopping one and still runs, but the event never
    // reaches C or the stage. No focusOut or focusIn follows.
    EXPECT_EQ(take(), (V{"A:mouseFocusChange/stage"}));
    // The focused object is the last one in the chain, and it is still B.
    EXPECT_EQ(stage->focusOverObjects_.back().get(), b.get());
}

TEST_F(StageInput, ControllerRecordsOnTheStage) {
    std::vector<Ref<JoystickEvent>> got;
    for (const char* t : {"axisMove", "ballMove", "hatMove", "buttonDown", "buttonUp", "deviceAdded", "deviceRemoved"})
        stage->addEventListener(t, runtime::Function::of([&](Value v) { got.emplace_back(v.as<JoystickEvent>()); }));
    // For controllers the id field holds the device number instead of a display object. The y
    // value is x + 1, so that swapped coordinates would be noticed.
    auto joy = [&](int type, int device, int code, int value, double x = 0) {
        stage->doProcessStageEvent_(media::FakeMediaModule::record(
            static_cast<media::RecordType>(type),
            {{F::id, device}, {F::code, code}, {F::value, value}, {F::x, x}, {F::y, x + 1}}));
    };
    // The first axis record of a device raises an event even with value 0; a repeat does not.
    joy(Stage::etJoyAxisMove, 1, 0, 0);
    ASSERT_EQ(got.size(), 1u);
    // The list starts with four axes at zero, although the record named just one.
    EXPECT_EQ(got[0]->axis, (std::vector<double>{0, 0, 0, 0}));
    joy(Stage::etJoyAxisMove, 1, 0, 0);
    EXPECT_EQ(got.size(), 1u);
    // The raw extremes -32768 and 32767 map to exactly -1 and 1. Axis 5 lies past the first four,
    // so the list grows to six and the untouched axis 4 is filled with 0.
    joy(Stage::etJoyAxisMove, 1, 1, -32768);
    joy(Stage::etJoyAxisMove, 1, 5, 32767);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1]->y, -1);
    EXPECT_EQ(got[2]->axis, (std::vector<double>{0, -1, 0, 0, 0, 1}));
    EXPECT_EQ(got[2]->device, 1);
    // The id is 0 even though the record named axis 5; the axis is visible through the list alone.
    EXPECT_EQ(got[2]->id, 0);
    EXPECT_FALSE(got[2]->get_bubbles());
    // Axis 255 is the last one; a larger index names no axis and leaves the list as it was
    // (one past 2^31 would grow it to gigabytes).
    joy(Stage::etJoyAxisMove, 4, 255, 32767);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3]->axis.size(), 256u);
    for (int code : {256, 2147483647}) {
        joy(Stage::etJoyAxisMove, 4, code, 0);
        // Device 5 has sent nothing before, so this also checks that a bad index does not create
        // an empty list for a new device.
        joy(Stage::etJoyAxisMove, 5, code, 0);
        ASSERT_EQ(got.size(), 4u) << code;
    }
    EXPECT_EQ(stage->joyAxisData_[4].size(), 256u);
    EXPECT_EQ(stage->joyAxisData_.count(5), 0u);

    got.clear();
    // Two records for the same hat, with values that share no bits: 6 gives (1, 1) and 9 gives the
    // opposite corner, (-1, -1).
    joy(Stage::etJoyHatMove, 2, 3, 6);
    joy(Stage::etJoyHatMove, 2, 3, 9);
    joy(Stage::etJoyButtonDown, 2, 4, 0);
    joy(Stage::etJoyBallMove, 2, 1, 0, 5);
    joy(Stage::etJoyDeviceAdded, 3, 0, 0, 7);
    joy(Stage::etJoyDeviceRemoved, 3, 0, 0);
    ASSERT_EQ(got.size(), 6u);
    EXPECT_EQ(got[0]->x, 1);
    EXPECT_EQ(got[0]->y, 1);
    EXPECT_EQ(got[0]->id, 3);
    EXPECT_EQ(got[1]->x, -1);
    EXPECT_EQ(got[1]->y, -1);
    EXPECT_EQ(got[2]->get_type(), "buttonDown");
    EXPECT_EQ(got[2]->id, 4);
    // Ball motion is passed on unscaled, unlike the axes: 5 and 5 + 1 = 6.
    EXPECT_EQ(got[3]->x, 5);
    EXPECT_EQ(got[3]->y, 6);
    EXPECT_EQ(got[4]->x, 7);
    EXPECT_EQ(got[4]->device, 3);
    EXPECT_EQ(got[5]->get_type(), "deviceRemoved");
    // Removing device 3 leaves the axis data of device 1 in place.
    EXPECT_EQ(stage->joyAxisData_.count(1), 1u);
}

TEST_F(StageInput, MouseHideAndShowGoThroughTheStage) {
    // Mouse has no stage of its own and acts on the current one set here.
    Lib::setCurrentStage_(stage);
    Mouse::hide();
    Mouse::show();
    auto shown = media::FakeMediaModule::get().callsTo("media_native_stage_show_cursor");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[0].args[1].toBool());
    EXPECT_TRUE(shown[1].args[1].toBool());
    // Without a current stage the call throws instead of being ignored. Clearing it also keeps
    // later tests from reaching this stage through the global.
    Lib::setCurrentStage_(nullptr);
    EXPECT_THROW(Mouse::hide(), runtime::Thrown);
}

}  // namespace

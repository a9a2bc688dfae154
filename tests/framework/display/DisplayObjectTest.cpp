/*
 * Exercises display objects, containers and events against the recording fake. The tests share a
 * pattern: build a small tree, attach listeners that append to a local log, act, then compare the
 * log with the expected order and the native calls since a mark. Listeners capture these locals by
 * reference, so several tests empty the stage while the locals are still in scope. Error cases go
 * through thrownError, which turns whatever was thrown into one comparable string.
 */
#include "DisplayFixture.h"
#include "framework/errors/ArgumentError.h"
#include "framework/errors/RangeError.h"
#include "framework/events/Event.h"
#include "framework/geom/Transform.h"

using framework::DisplayObject;
using framework::Event;
using framework::Shape;
using framework::Sprite;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {
// A framework Error becomes its short class name, a colon and its message, as in "RangeError:...",
// while another thrown value gives just its text, as in "Adding to self". The prefix therefore
// tells typed errors from plain thrown strings. Only runtime::Thrown is caught; a different C++
// exception passes through to the test framework.
std::string thrownError(const std::function<void()>& f) {
    try {
        f();
    } catch (const runtime::Thrown& t) {
        if (auto* e = t.value().as<framework::Error>()) return e->classInfo()->shortName() + ":" + e->message.toText();
        return t.value().toText();
    }
    return "(nothing thrown)";
}

// A subclass outside the framework, used to check that names follow the most derived type and not
// Sprite. It hands its own type name up to the Sprite constructor.
class Named : public Sprite {
    RUNTIME_CLASS(Named)
public:
    Named() : Sprite("Named") {}
};
}  // namespace

// Registers no members of its own. The registered name has a package path, yet getType_ is
// expected to give the short "Named".
RUNTIME_DEFINE_CLASS(Named, "tests.display.Named", framework::Sprite, (auto& b) {})

using Display = DisplayFixture;

TEST_F(Display, NodesAreNamedAfterTheirMostDerivedTypeAndId) {
    auto shape = make<Shape>();
    EXPECT_EQ(shape->get_name().str(), "Shape " + std::to_string(shape->id_));
    auto named = make<Named>();
    EXPECT_EQ(named->get_name().str(), "Named " + std::to_string(named->id_));
    EXPECT_EQ(named->getType_().str(), "Named");
    auto clip = make<framework::MovieClip>();
    EXPECT_EQ(clip->getType_().str(), "MovieClip");
    EXPECT_TRUE(named->get_mouseEnabled());
    EXPECT_FALSE(named->doubleClickEnabled);
    EXPECT_FALSE(named->buttonMode);
    EXPECT_TRUE(named->useHandCursor);
}

// Each node gets a capture and a bubble listener for the same type, so the log shows both the path
// and the phase. Shape is the target and the four containers are its ancestors.
TEST_F(Display, FiredEventsRunCaptureTargetAndBubblePhasesThroughInteractiveAncestors) {
    auto stage = makeStage();
    auto outer = make<Sprite>(), middle = make<Sprite>(), inner = make<Sprite>();
    auto shape = make<Shape>();
    stage->addChild(outer);
    outer->addChild(middle);
    middle->addChild(inner);
    inner->addChild(shape);
    std::vector<std::string> log;
    struct Node {
        Ref<DisplayObject> obj;
        std::string name;
    } nodes[] = {{stage, "stage"}, {outer, "outer"}, {middle, "middle"}, {inner, "inner"}, {shape, "shape"}};
    std::string stopAt;
    for (auto& n : nodes) {
        for (bool capture : {true, false}) {
            std::string label = n.name + (capture ? ":capture" : ":bubble");
            // label is copied because it changes with each iteration; stopAt is captured by
            // reference so that each case can change the stopping point without adding the
            // listeners again.
            n.obj->addEventListener("click", runtime::Function::of([&log, &stopAt, label](Value ev) {
                log.push_back(label);
                if (label == stopAt) ev.as<Event>()->stopPropagation();
            }), capture);
        }
    }
    struct Case {
        std::string stopAt;
        std::vector<std::string> expected;
    };
    // At the target only non-capture listeners run (the target's own capture listener never does).
    Case cases[] = {
        {"", {"stage:capture", "outer:capture", "middle:capture", "inner:capture", "shape:bubble",
              "inner:bubble", "middle:bubble", "outer:bubble", "stage:bubble"}},
        {"stage:capture", {"stage:capture"}},
        {"shape:bubble", {"stage:capture", "outer:capture", "middle:capture", "inner:capture", "shape:bubble"}},
        {"middle:bubble", {"stage:capture", "outer:capture", "middle:capture", "inner:capture",
                           "shape:bubble", "inner:bubble", "middle:bubble"}},
    };
    for (const Case& c : cases) {
        log.clear();
        stopAt = c.stopAt;
        // The last argument makes the event cancelable, which stopPropagation needs to have an
        // effect. A stop at "middle:bubble" still logs that label and then leaves out outer and
        // stage.
        shape->fireEvent_(make<Event>("click", true, true));
        EXPECT_EQ(log, c.expected) << "stop at " << c.stopAt;
    }
    // Stop requests do nothing on a non-cancelable event.
    log.clear();
    stopAt = "stage:capture";
    shape->fireEvent_(make<Event>("click", true, false));
    // Four capture listeners, one at the target and four bubbling make nine. Had the stop at the
    // stage been honoured, the log would hold one entry.
    EXPECT_EQ(log.size(), 9u);
    stage->removeChildren();
}

// Moves one child from an on-stage parent to an off-stage one, then back onto the stage under
// another parent, and checks which events and native calls each move causes.
TEST_F(Display, MovingAChildGivesNativeCallsAndEventsInOrder) {
    auto stage = makeStage();
    auto a = make<Sprite>(), b = make<Sprite>();
    auto child = make<Shape>();
    stage->addChild(a);
    a->addChild(child);
    auto offStage = make<Sprite>();
    std::vector<std::string> log;
    for (auto type : {"added", "addedToStage", "removed", "removedFromStage"}) {
        child->addEventListener(type, runtime::Function::of([&log, type, &a](Value) {
            // The child count of the old parent is logged with each event to show when the event
            // fires relative to the change: a count of 0 at "removed" means the child had already
            // left the list.
            log.push_back(std::string(type) + " numChildren(a)=" + std::to_string(a->get_numChildren()));
        }));
    }
    std::size_t m = mark();
    offStage->addChild(child);
    // The new parent is off the stage, so there is a removedFromStage but no addedToStage.
    EXPECT_EQ(log, (std::vector<std::string>{"removed numChildren(a)=0", "removedFromStage numChildren(a)=0",
                                             "added numChildren(a)=0"}));
    // The native child leaves its old parent before it joins the new one.
    EXPECT_EQ(calls(m), (std::vector<std::string>{"doc_remove_child", "doc_add_child"}));
    log.clear();
    stage->addChild(b);
    b->addChild(child);
    // Coming from an off-stage parent, the child gets addedToStage without a removedFromStage. The
    // count stays 0 throughout because a is no longer involved.
    EXPECT_EQ(log, (std::vector<std::string>{"removed numChildren(a)=0", "added numChildren(a)=0",
                                             "addedToStage numChildren(a)=0"}));
    // Re-adding the last child only moves it natively; no events.
    log.clear();
    m = mark();
    b->addChild(child);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(calls(m), (std::vector<std::string>{"doc_set_child_index"}));
    // This can fire the child's removal listeners, which refer to log and a, so it runs while both
    // still exist.
    stage->removeChildren();
}

// Pins down the error text of each container operation and the state left behind. Some failures
// throw typed errors and others plain strings, and callers may depend on either.
TEST_F(Display, ContainerErrorsAndWhatStaysChanged) {
    auto box = make<Sprite>();
    auto c1 = make<Shape>(), c2 = make<Shape>(), c3 = make<Shape>(), extra = make<Shape>();
    box->addChild(c1);
    box->addChild(c2);
    box->addChild(c3);
    EXPECT_EQ(thrownError([&] { box->addChild(box); }), "Adding to self");
    // With three children the valid positions are 0 to 2, so 3 is the first one refused.
    EXPECT_EQ(thrownError([&] { box->setChildIndex(c1, 3); }), "Invalid index position 3");
    EXPECT_EQ(thrownError([&] { box->setChildIndex(extra, 0); }),
              "setChildIndex : object " + extra->toString() + " not found.");
    EXPECT_EQ(thrownError([&] { box->swapChildren(c1, extra); }), "swapChildren:Could not find children");
    EXPECT_EQ(thrownError([&] { box->swapChildrenAt(0, 3); }), "RangeError:swapChildrenAt : index out of bounds");
    EXPECT_EQ(thrownError([&] { box->getChildAt(-1); }), "RangeError:getChildAt : index out of bounds -1/3");
    EXPECT_EQ(thrownError([&] { box->removeChildAt(3); }),
              "ArgumentError:The supplied DisplayObject must be a child of the caller.");
    // The end index is inclusive: 0 to 2 would cover all three children, and 3 is past the last.
    // Unlike a start beyond the end, this throws.
    EXPECT_EQ(thrownError([&] { box->removeChildren(0, 3); }), "RangeError:The supplied index is out of bounds.");
    // None of the failed calls above added or removed a child.
    EXPECT_EQ(box->get_numChildren(), 3);
    // addChildAt with a bad index keeps the child, added last.
    EXPECT_EQ(thrownError([&] { box->addChildAt(extra, 5); }), "Invalid index position 5");
    // The child is appended before the index is checked, so after the error it sits at position 3,
    // behind c1, c2 and c3.
    EXPECT_EQ(box->getChildIndex(extra), 3);
    // Removing an object that is not a child returns null and does not throw.
    EXPECT_EQ(box->removeChild(make<Shape>()), nullptr);
    box->removeChildren(5);  // beyond the end: nothing, no error
    // Without an end index the removal runs to the last child: of c1, c2, c3 and extra, only c1
    // remains.
    box->removeChildren(1);
    EXPECT_EQ(box->get_numChildren(), 1);
    EXPECT_EQ(box->getChildAt(0), Ref<DisplayObject>(c1));
    std::size_t m = mark();
    box->addChild(c2);
    // Swapping a position with itself sends nothing, so only the add before it is recorded.
    box->swapChildrenAt(1, 1);
    EXPECT_EQ(calls(m), (std::vector<std::string>{"doc_add_child"}));
    // Inserting at 0 shifts the others up: c1, c2 becomes c3, c1, c2.
    box->addChildAt(c3, 0);
    EXPECT_EQ(box->getChildAt(0), Ref<DisplayObject>(c3));
    EXPECT_EQ(box->getChildAt(2), Ref<DisplayObject>(c2));
    // A container counts as containing itself.
    EXPECT_TRUE(box->contains(box));
    EXPECT_FALSE(box->contains(nullptr));
    EXPECT_FALSE(box->get_tabChildren());
    // The setter returns false even when given true.
    EXPECT_FALSE(box->set_tabChildren(true));
}

// The first child removes itself from its parent in the middle of the broadcast, which changes the
// child list being walked.
TEST_F(Display, BroadcastReachesChildrenBeforeContainersAndSurvivesSelfRemoval) {
    auto stage = makeStage();
    auto parent = make<Sprite>();
    auto first = make<Shape>(), second = make<Shape>(), third = make<Shape>();
    stage->addChild(parent);
    for (const Ref<Shape>& c : {first, second, third}) parent->addChild(c);
    std::vector<std::string> log;
    auto listen = [&log](const Ref<DisplayObject>& o, const std::string& name, bool removeSelf) {
        // A raw pointer avoids a cycle in which the object owns a listener that owns the object.
        // It stays valid here because the test's own references outlive the broadcast.
        DisplayObject* raw = o.get();
        o->addEventListener("enterFrame", runtime::Function::of([&log, name, removeSelf, raw](Value) {
            log.push_back(name);
            if (removeSelf) raw->get_parent()->removeChild(Ref<DisplayObject>(raw));
        }));
    };
    listen(first, "first", true);
    listen(second, "second", false);
    listen(third, "third", false);
    listen(parent, "parent", false);
    listen(stage, "stage", false);
    stage->broadcast_(make<Event>("enterFrame"));
    // After first leaves, second moves from index 1 to 0. A walk by index over the live list would
    // go on to index 1, reach third and miss second; the log shows that each child is still
    // visited.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third", "parent", "stage"}));
    stage->removeChildren();
}

// Objects without a listener of the type are passed over, but the event's target stays the
// first object reached and each listener sees its own object as the current target; a listener
// added during the broadcast to an object not yet reached runs in it.
TEST_F(Display, BroadcastKeepsTargetsWhereOnlySomeObjectsListen) {
    auto stage = makeStage();
    auto parent = make<Sprite>();
    auto quiet = make<Shape>(), heard = make<Shape>(), late = make<Shape>(), otherKind = make<Shape>();
    stage->addChild(parent);
    for (const Ref<Shape>& c : {quiet, heard, late, otherKind}) parent->addChild(c);
    // Has a listener, but of another type, so it must be passed over just like an object with
    // none.
    otherKind->addEventListener("render", runtime::Function::of([](Value) {}));
    std::vector<std::string> log;
    Ref<runtime::Object> target, current;
    heard->addEventListener("enterFrame", runtime::Function::of([&, late](Value e) {
        auto* event = e.as<Event>();
        target = event->get_target();
        current = event->get_currentTarget();
        log.push_back("heard");
        // Added while heard is being served. late comes after heard in the child order, so the
        // broadcast must look for its listeners on arrival and not gather them beforehand.
        late->addEventListener("enterFrame", runtime::Function::of([&log](Value) { log.push_back("late"); }));
    }));
    parent->addEventListener("enterFrame", runtime::Function::of([&log](Value) { log.push_back("parent"); }));
    stage->broadcast_(make<Event>("enterFrame"));
    EXPECT_EQ(log, (std::vector<std::string>{"heard", "late", "parent"}));
    // quiet has no enterFrame listener, yet as the first child reached it becomes the target.
    // Skipping silent objects must not move the target to heard.
    EXPECT_EQ(target.get(), static_cast<runtime::Object*>(quiet.get()));
    EXPECT_EQ(current.get(), static_cast<runtime::Object*>(heard.get()));
    stage->removeChildren();
}

// Access by name must go through the same setters as direct calls, while fields that do not exist
// depend on the class: a Sprite refuses them and a MovieClip stores them.
TEST_F(Display, ByNameAccessRunsSettersAndFollowsTheFieldRules) {
    auto sprite = make<Sprite>();
    Value v(sprite);
    std::size_t m = mark();
    v.setField("alpha", Value(0.5));
    auto setAlpha = media::FakeMediaModule::get().callsTo("media_native_display_object_set_alpha");
    ASSERT_EQ(setAlpha.size(), 1u);
    EXPECT_EQ(setAlpha[0].args[1].toFloat(), 0.5);
    EXPECT_EQ(calls(m), (std::vector<std::string>{"display_object_set_alpha"}));
    // Read-only names keep writes in storage of their own.
    v.setField("mouseX", Value(12));
    // Passing false reads the stored field and bypasses the getter, which shows where the write
    // went.
    EXPECT_EQ(v.field("mouseX", false).toInt(), 12);
    EXPECT_THROW(v.setField("score", Value(5)), runtime::Thrown);
    auto clip = make<framework::MovieClip>();
    Value(clip).setField("score", Value(5));
    EXPECT_EQ(Value(clip).field("score").toInt(), 5);
    Value(clip).setField("currentFrame", Value(9));
    // The by-name write of 9 went to separate storage, so the getter still answers 0.
    EXPECT_EQ(clip->get_currentFrame(), 0);
    clip->gotoAndStop(Value(5));
    // gotoAndStop does not move the frame.
    EXPECT_EQ(clip->get_currentFrame(), 0);
    // Both calls must return the same array, not an equal copy.
    EXPECT_EQ(clip->get_currentLabels(), clip->get_currentLabels());
    auto names = sprite->fieldNames();
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "buttonMode");
}

// Checks which values are copied when they cross between caller and object, and how native codes
// are translated on the way.
TEST_F(Display, CopiedValuesAtTheBoundary) {
    auto shape = make<Shape>();
    auto rect = make<framework::Rectangle>(1, 2, 3, 4);
    shape->set_scrollRect(rect);
    // Changing the caller's rectangle after the set must not reach the shape, so x still reads
    // back as 1.
    rect->x = 99;
    Ref<framework::Rectangle> back = shape->get_scrollRect();
    EXPECT_EQ(back->x, 1);
    // Each read gives a new rectangle, so a caller cannot alter the shape by editing the result.
    EXPECT_NE(back.get(), shape->get_scrollRect().get());
    auto filters = make<runtime::Array>();
    filters->push(Value(make<framework::BitmapFilter>("blur")));
    // The null entry is dropped: two filters go in, and one is both stored and sent.
    filters->push(Value());
    shape->set_filters(filters);
    EXPECT_EQ(shape->get_filters()->length(), 1);
    auto sent = media::FakeMediaModule::get().callsTo("media_native_display_object_set_filters");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args[1].as<runtime::Array>()->length(), 1);
    shape->set_filters(nullptr);
    EXPECT_EQ(shape->get_filters()->length(), 0);
    // Bit 24 says whether a background is set. 0x01FF0000 has it and yields 0xFF0000 once the bit
    // is removed; plain 0xFF0000 lacks it and reads as null.
    media::FakeMediaModule::get().returns("media_native_display_object_get_bg", Value(0x01FF0000));
    EXPECT_EQ(shape->get_opaqueBackground().toInt(), 0xFF0000);
    media::FakeMediaModule::get().returns("media_native_display_object_get_bg", Value(0xFF0000));
    EXPECT_TRUE(shape->get_opaqueBackground().isNull());
    shape->set_blendMode(framework::BlendMode::ADD);
    EXPECT_EQ(media::FakeMediaModule::get().callsTo("media_native_display_object_set_blend_mode")[0].args[1].toInt(), 7);
    media::FakeMediaModule::get().returns("media_native_display_object_get_blend_mode", Value(13));
    EXPECT_EQ(shape->get_blendMode(), framework::BlendMode::HARDLIGHT);
    EXPECT_EQ(shape->get_graphics(), shape->get_graphics());
    // The graphics object is fetched on the first read and kept, so two reads make one native
    // call.
    EXPECT_EQ(media::FakeMediaModule::get().count("media_native_display_object_get_graphics"), 1);
}

TEST_F(Display, TransformMatrixAndMatrix3D) {
    auto shape = make<Shape>();
    auto t = shape->get_transform();
    auto raw = make<runtime::Array>();
    // Each element holds its index plus one, so a value in the sent matrix tells which element it
    // came from.
    for (int i = 1; i <= 16; ++i) raw->push(Value(static_cast<double>(i)));
    t->set_matrix3D(make<framework::Matrix3D>(raw));
    auto sent = media::FakeMediaModule::get().callsTo("media_native_display_object_set_matrix");
    ASSERT_EQ(sent.size(), 1u);
    const Value& m = sent[0].args[1];
    EXPECT_EQ(m.field("a").toFloat(), 1);
    EXPECT_EQ(m.field("b").toFloat(), 2);
    // The 2D matrix takes elements 0, 1, 4, 5, 12 and 13 of the sixteen, hence the values 1, 2, 5,
    // 6, 13 and 14.
    EXPECT_EQ(m.field("c").toFloat(), 5);
    EXPECT_EQ(m.field("d").toFloat(), 6);
    EXPECT_EQ(m.field("tx").toFloat(), 13);
    EXPECT_EQ(m.field("ty").toFloat(), 14);
    EXPECT_FALSE(t->get_matrix());
    t->set_matrix(nullptr);
    // A null matrix is ignored: the count stays at the single call made by the 3D matrix.
    EXPECT_EQ(media::FakeMediaModule::get().count("media_native_display_object_set_matrix"), 1);
}

// A child has neither stage nor root until its topmost ancestor is on a stage, however deep its
// own parent chain is.
TEST_F(Display, RootAndStageFollowTheStageTree) {
    auto box = make<Sprite>();
    auto child = make<Shape>();
    box->addChild(child);
    EXPECT_FALSE(child->get_stage());
    EXPECT_FALSE(child->get_root());
    auto stage = makeStage();
    framework::Lib::setCurrentStage_(stage);
    stage->addChild(framework::Lib::get_current());  // an earlier test of the program may have made it
    stage->addChild(box);
    EXPECT_EQ(child->get_stage(), stage);
    // The root is the library's current clip, although box and child are not inside it.
    EXPECT_EQ(child->get_root(), Ref<DisplayObject>(framework::Lib::get_current()));
    EXPECT_EQ(framework::Lib::get_current()->get_parent(), Ref<framework::DisplayObjectContainer>(stage));
    stage->removeChildren();
    // The current stage is global state, so it is cleared to keep later tests from seeing this
    // one.
    framework::Lib::setCurrentStage_(nullptr);
}

// Native functions are held in static members that can be swapped by name, and setters must call
// through the slot each time for a swap to take effect.
TEST_F(Display, PrimitiveSlotsAreReadableAndReplaceableByName) {
    auto shape = make<Shape>();  // slots are filled when the class is first used
    const runtime::Member* slot = framework::DisplayObject::staticClass().findStatic("media_display_object_set_x");
    ASSERT_NE(slot, nullptr);
    // The slot is static, so reads and writes pass a null object.
    Value original = slot->read(nullptr, true);
    ASSERT_TRUE(original.isFunction());
    std::vector<double> seen;
    // The replacement receives what the native function would: the handle first, then the value.
    slot->write(nullptr, Value(runtime::Function::of([&seen](Value, double x) { seen.push_back(x); })), true);
    shape->set_x(4);
    // The slot outlives the test. If it were not restored, later tests would call a function that
    // refers to the destroyed seen vector.
    slot->write(nullptr, original, true);
    shape->set_x(5);
    EXPECT_EQ(seen, std::vector<double>{4});
    // Only the write of 5 reached the back end; the 4 went to the replacement.
    EXPECT_EQ(media::FakeMediaModule::get().callsTo("media_native_display_object_set_x").size(), 1u);
}

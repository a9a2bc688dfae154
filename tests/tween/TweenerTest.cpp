// The facade, the actuators and the per-frame pass on a scripted clock.
#include <cmath>
#include <limits>

#include "TweenFixture.h"
#include "TweenTarget.h"
#include "platform/runtime/Numbers.h"
#include "tween/easing/Linear.h"

using runtime::Array;
using runtime::Function;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using runtime::Weak;
using tween::GenericActuator;
using tween::IGenericActuator;
using tween::SimpleActuator;
using tween::Tweener;

namespace {
// The facade returns actuators under other types; the tests need the base class to read its state,
// such as active, initialized and the property details.
template <class A>
Ref<SimpleActuator> simple(const Ref<A>& a) { return a.template cast<SimpleActuator>(); }
}  // namespace

class Tween : public TweenFixture {
protected:
    // A handler that logs "<what> x=<target's x>".
    Ref<Function> logger(const std::string& what, const Ref<TweenTarget>& t) {
        // A weak reference, because the tween holds the handler and the handler must not keep the
        // target alive in turn. If the target is gone, the entry shows x=-1.
        Weak<TweenTarget> w(t.get());
        return Function::of([this, what, w] { log.push_back(what + " x=" + num(w.get() ? w.get()->get_x() : -1)); });
    }
    Ref<Function> logger(const std::string& what) {
        return Function::of([this, what] { log.push_back(what); });
    }
    std::vector<std::string> log;
};

TEST_F(Tween, LinearTweenWritesInBetweenAndEndValuesThenCompletes) {
    auto t = make<TweenTarget>();
    auto a = Tweener::tween(t, 1, record({{"x", 10}}));
    a->ease(linear())->onUpdate(logger("update", t))->onComplete(logger("complete", t));
    EXPECT_TRUE(t->writes.empty());  // start values wait for the first frame
    frame(0.25);
    frame(0.5);
    EXPECT_TRUE(simple(a)->active);
    // The false asks for the library without creating one, so the checks below can tell a missing
    // library from an empty one.
    EXPECT_EQ(Tweener::getLibrary(t, false)->length(), 1);
    frame(1.25);
    // The frame at 1.25 lies past the end, yet the last write is exactly the end value 10 and not
    // 12.5.
    EXPECT_EQ(t->writes, (std::vector<double>{2.5, 5, 10}));
    // The last frame runs the update handler as well, after the write and before the completion
    // handler.
    EXPECT_EQ(log, (std::vector<std::string>{"update x=2.5", "update x=5", "update x=10", "complete x=10"}));
    EXPECT_FALSE(simple(a)->active);
    // The library goes with its last actuator, and that is also what makes the facade inactive.
    EXPECT_FALSE(Tweener::getLibrary(t, false));
    EXPECT_FALSE(Tweener::isActive());
    EXPECT_EQ(SimpleActuator::actuators.size(), 1u);  // dropped on the next pass
    frame(1.5);
    EXPECT_TRUE(SimpleActuator::actuators.empty());
    EXPECT_EQ(t->writes.size(), 3u);
    // Without a target there is no actuator to return, so a caller must not chain on the result.
    EXPECT_FALSE(Tweener::tween(nullptr, 1, record({{"x", 1}})));
}

TEST_F(Tween, TheDefaultEaseIsOneSharedExpoOut) {
    auto t = make<TweenTarget>();
    auto a = Tweener::tween(t, 1, record({{"x", 100}}));
    auto b = Tweener::tween(make<TweenTarget>(), 1, record({{"x", 100}}));
    EXPECT_EQ(a->_ease.get(), Tweener::defaultEase.get());
    EXPECT_EQ(b->_ease.get(), a->_ease.get());
    EXPECT_EQ(a->_ease->classInfo()->shortName(), "ExpoEaseOut");
    frame(0.5);
    // 1 - 2^(-10 * 0.5) = 0.96875 of the way to 100.
    EXPECT_DOUBLE_EQ(t->get_x(), 96.875);
}

TEST_F(Tween, DurationNotAboveZeroWritesAtOnceAndCompletes) {
    // NaN belongs in this list because it does not compare as above zero.
    for (double d : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        SCOPED_TRACE(d);
        log.clear();
        auto t = make<TweenTarget>();
        // A running tween on the same property. The immediate one below stops it, and here its
        // update and completion handlers do run, unlike in the overlap of two timed tweens.
        Tweener::tween(t, 1, record({{"x", 10}}))->onUpdate(logger("old update"))->onComplete(logger("old complete"));
        auto a = Tweener::tween(t, d, record({{"x", 5}, {"label", "done"}}));
        EXPECT_EQ(t->get_x(), 5);
        EXPECT_EQ(t->label, "done");
        EXPECT_EQ(log, (std::vector<std::string>{"old update", "old complete"}));
        EXPECT_FALSE(Tweener::getLibrary(t, false));
        std::vector<int> got;
        // The array holds the handler's arguments, so the 7 arrives as the int parameter.
        auto params = make<Array>(std::vector<Value>{Value(7)});
        // The values were written before these handlers could be attached, so they are run during
        // the chaining calls instead of in a later frame.
        a->onUpdate(logger("update"));
        a->onComplete(Function::of([&got](int v) { got.push_back(v); }), params);
        EXPECT_EQ(got, std::vector<int>{7});  // before onComplete returned
        EXPECT_EQ(log.back(), "update");
        // Two seconds on, past the end the old tween would have had at 1 s: neither its 10 nor
        // anything else reaches the target.
        frame(clock + 2);
        EXPECT_EQ(t->get_x(), 5);  // never runs
    }
}

TEST_F(Tween, OverlappingNamesStopTheOlderSilentlyAndDisjointOnesBothFinish) {
    auto t = make<TweenTarget>();
    // Sharing x is enough to stop this tween as a whole. Its y is not carried on by the newer one,
    // which is why y is still 0 at the end.
    auto older = Tweener::tween(t, 1, record({{"x", 10}, {"y", 10}}));
    older->onUpdate(logger("older update"))->onComplete(logger("older complete"));
    auto newer = Tweener::tween(t, 1, record({{"x", 20}}));
    newer->ease(linear())->onComplete(logger("newer complete"));
    EXPECT_FALSE(simple(older)->active);
    ASSERT_EQ(Tweener::getLibrary(t, false)->length(), 1);
    EXPECT_EQ(Tweener::getLibrary(t, false)->at(0).object(), newer.get());
    frame(1);
    EXPECT_EQ(t->get_x(), 20);
    EXPECT_EQ(t->y, 0);  // the older one stopped before it ever wrote
    // Neither handler of the older tween is logged: being overwritten is not treated as a
    // completion.
    EXPECT_EQ(log, std::vector<std::string>{"newer complete"});

    log.clear();
    // Rewinds the clock for the second half, so that the new tweens start at 0 and frame times can
    // again be read as elapsed time.
    clock = 0;
    auto u = make<TweenTarget>();
    Tweener::tween(u, 1, record({{"x", 10}}))->onComplete(logger("x done"));
    Tweener::tween(u, 2, record({{"y", 4}}))->onComplete(logger("y done"));
    EXPECT_EQ(Tweener::getLibrary(u, false)->length(), 2);
    // One jump past the end of the first tween and exactly onto the end of the second. Both write
    // their exact end values, and the handlers run in the order of start.
    frame(2);
    EXPECT_EQ(u->get_x(), 10);
    EXPECT_EQ(u->y, 4);
    EXPECT_EQ(log, (std::vector<std::string>{"x done", "y done"}));
}

TEST_F(Tween, WithoutOverwriteBothRunAndTheNewerWritesLast) {
    auto t = make<TweenTarget>();
    Tweener::tween(t, 1, record({{"x", 10}}))->ease(linear());
    // The last argument turns overwriting off, so the two tweens share x and the later one has the
    // last word in a frame.
    Tweener::tween(t, 1, record({{"x", 20}}), false)->ease(linear());
    frame(0.5);
    // The newer one reads its start after the older one wrote in the same frame.
    EXPECT_EQ(t->writes, (std::vector<double>{5, 12.5}));
    frame(1);
    EXPECT_EQ(t->writes, (std::vector<double>{5, 12.5, 10, 20}));
}

TEST_F(Tween, StopByNameListOrRecordStopsTheSameTweensWithTheirHandlers) {
    // Three ways to name properties. The list also holds a name that the tween does not have,
    // since one match is enough. In the record just the field names matter: its x is 0 while the
    // tween runs to 10, and it is stopped all the same.
    const std::vector<std::pair<const char*, Value>> forms = {
        {"name", Value("x")},
        {"list", Value(make<Array>(std::vector<Value>{Value("x"), Value("z")}))},
        {"record", Value(record({{"x", 0}}))},
    };
    for (const auto& [what, form] : forms) {
        SCOPED_TRACE(what);
        clock = 0;
        auto t = make<TweenTarget>();
        auto ax = Tweener::tween(t, 1, record({{"x", 10}}));
        ax->onUpdate(logger("x update"))->onComplete(logger("x complete"));
        auto ay = Tweener::tween(t, 1, record({{"y", 10}}));
        ay->onComplete(logger("y complete"));
        frame(clock + 0.25);
        // Removes the entry of the frame above, so what is found next was logged by the stop
        // itself.
        log.clear();
        Tweener::stop(t, form);
        EXPECT_FALSE(simple(ax)->active);
        EXPECT_TRUE(simple(ay)->active);
        // An explicit stop runs the update and completion handlers although the tween is far from
        // its end.
        EXPECT_EQ(log, (std::vector<std::string>{"x update", "x complete"}));
        EXPECT_EQ(Tweener::getLibrary(t, false)->length(), 1);
        // Without names, the stop reaches whatever still runs on the target, here the tween of y.
        Tweener::stop(t);
        EXPECT_EQ(log.back(), "y complete");
        EXPECT_FALSE(Tweener::getLibrary(t, false));
    }
}

TEST_F(Tween, StopWithCompleteWritesEndValuesAndAnActuatorStopsWhateverItsNames) {
    auto t = make<TweenTarget>();
    Tweener::tween(t, 1, record({{"x", 10}, {"label", "end"}}));
    Tweener::tween(t, 1, record({{"y", 3}}));
    frame(0.25);
    // A null name value selects both tweens, and the flag makes them write their end values at
    // once instead of staying at a quarter of the way.
    Tweener::stop(t, Value(), true);
    EXPECT_EQ(t->get_x(), 10);
    EXPECT_EQ(t->label, "end");  // the complete flag writes keys a tween skips
    EXPECT_EQ(t->y, 3);
    EXPECT_FALSE(Tweener::isActive());

    auto a = Tweener::tween(t, 1, record({{"x", 0}}));
    // Given an actuator instead of a target, the names are not used to filter, so even a name it
    // does not tween stops it.
    Tweener::stop(a, Value("unrelated"));
    EXPECT_FALSE(simple(a)->active);
    // A stop of names the tween does not have leaves it alone.
    auto b = Tweener::tween(t, 1, record({{"x", 0}}));
    Tweener::stop(t, Value("y"));
    EXPECT_TRUE(simple(b)->active);
}

TEST_F(Tween, RepeatWithReflectRunsBackAndRepeatCountsPasses) {
    auto t = make<TweenTarget>();
    // One repetition makes two passes, and reflect turns the second one round, so the tween
    // completes back at its start value.
    Tweener::tween(t, 1, record({{"x", 10}}))
        ->ease(linear())
        ->repeat(1)
        ->reflect()
        ->onRepeat(logger("repeat", t))
        ->onComplete(logger("complete", t));
    frame(0.5);
    frame(1.25);  // end of the first pass: the overshoot is not carried over
    frame(1.5);
    frame(2.0);
    frame(2.25);
    // The second pass begins at 1.25, the frame that ended the first. So 1.5 is a quarter of the
    // way back, 10 - 2.5 = 7.5, then 2.0 gives 2.5 and 2.25 ends on 0.
    EXPECT_EQ(t->writes, (std::vector<double>{5, 10, 7.5, 2.5, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"repeat x=10", "complete x=0"}));

    log.clear();
    clock = 0;
    auto u = make<TweenTarget>();
    Tweener::tween(u, 1, record({{"x", 10}}))->ease(linear())->repeat(2)->onRepeat(logger("repeat"))->onComplete(
        logger("complete"));
    // Two repetitions make three passes. The frames at 1 and 2 each end one and write 10; at 2.5
    // the third is half way from the old start, so 5 is written.
    for (double f : {1.0, 2.0, 2.5}) frame(f);
    EXPECT_EQ(u->writes, (std::vector<double>{10, 10, 5}));  // each new pass starts again from the start
    frame(3.0);
    EXPECT_EQ(log, (std::vector<std::string>{"repeat", "repeat", "complete"}));

    // Without a count the tween repeats endlessly. The loop ends sixteen passes, and the stored
    // count stays at -1 instead of counting down.
    auto forever = Tweener::tween(make<TweenTarget>(), 1, record({{"x", 1}}))->repeat();
    for (int i = 4; i < 20; ++i) frame(i);
    EXPECT_TRUE(simple(forever)->active);
    EXPECT_EQ(simple(forever)->_repeat, -1);
}

TEST_F(Tween, ReverseFalseTakesTheSlowerPathWithTheSameValues) {
    auto t = make<TweenTarget>();
    auto a = Tweener::tween(t, 1, record({{"x", 8}}))->ease(linear())->reverse(false);
    // Calling reverse marks the tween as special even when it is told not to reverse. The special
    // path then has to agree with the plain one on both the in-between value and the end.
    EXPECT_TRUE(a.cast<GenericActuator>()->special);
    frame(0.25);
    frame(1);
    EXPECT_EQ(t->writes, (std::vector<double>{2, 8}));
}

TEST_F(Tween, PauseShiftsTheEnd) {
    auto t = make<TweenTarget>();
    Tweener::tween(t, 1, record({{"x", 10}}))->ease(linear())->onPause(logger("pause"))->onResume(logger("resume"));
    // Does not log "resume", as the final check of the log shows.
    Tweener::resume(t);  // not paused: nothing
    frame(0.5);
    Tweener::pause(t);
    clock = 1.0;
    // If this second call restarted the pause at 1.0, just 1.5 s would be added and the tween
    // would be over by 2.5. The pause counts from 0.5.
    Tweener::pause(t);  // already paused: nothing
    frame(1.5);
    EXPECT_EQ(t->writes, std::vector<double>{5});
    clock = 2.5;
    Tweener::resume(t);
    frame(2.75);
    frame(3.0);
    // Paused from 0.5 to 2.5, so the end moves from 1 to 3. At 2.75 the tween is 0.75 s into its
    // run and writes 7.5.
    EXPECT_EQ(t->writes, (std::vector<double>{5, 7.5, 10}));
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_FALSE(Tweener::isActive());

    auto u = make<TweenTarget>();
    auto a = Tweener::tween(u, 1, record({{"x", 10}}))->ease(linear());
    // Starts and is paused at clock 3, before its first update. The second spent paused is added
    // to its end, so the frame at 4.5 is the middle of its run.
    Tweener::pauseAll();
    frame(4);
    EXPECT_TRUE(u->writes.empty());
    Tweener::resumeAll();
    frame(4.5);
    EXPECT_EQ(u->writes, std::vector<double>{5});
}

TEST_F(Tween, DelayReadsStartValuesWhenItEnds) {
    auto t = make<TweenTarget>();
    auto a = Tweener::tween(t, 1, record({{"x", 10}}));
    a->ease(linear())->delay(0.5);
    frame(0.25);
    EXPECT_FALSE(simple(a)->initialized);
    t->set_x(4);
    frame(0.5);
    frame(1.0);
    frame(1.5);
    // The first 4 is the write by hand. At 0.5 the delay is just over: the tween reads 4 as its
    // start and writes it back unchanged. At 1.0 it is half way, 4 + 6 * 0.5 = 7.
    EXPECT_EQ(t->writes, (std::vector<double>{4, 4, 7, 10}));
}

TEST_F(Tween, SmartRotationTurnsTheShortWay) {
    struct Case {
        double from, to;
        bool smart;
        double half, end;
    };
    // A change of more than half a turn is brought to the short way, and the end is the start plus
    // that change. So it may lie outside -180 to 180: 170 + 20 ends at 190, which is the same
    // direction as -170. The last row shows the plain tween, which runs the long way through 0.
    const Case cases[] = {
        {170, -170, true, 180, 190},  // change -340 turns +20
        {-170, 170, true, -180, -190},
        {0, 180, true, 90, 180},    // exactly 180 is not wrapped
        {0, -180, true, -90, -180},
        {10, 730, true, 10, 10},    // whole turns vanish
        {170, -170, false, 0, -170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(num(c.from) + " -> " + num(c.to));
        auto t = make<TweenTarget>();
        t->set_rotation(c.from);
        auto a = Tweener::tween(t, 1, record({{"rotation", c.to}}))->ease(linear());
        if (c.smart) a->smartRotation();
        frame(clock + 0.5);
        EXPECT_DOUBLE_EQ(t->get_rotation(), c.half);
        frame(clock + 0.5);
        EXPECT_DOUBLE_EQ(t->get_rotation(), c.end);
        // The next case starts its tween at 0 again.
        clock = 0;
    }
}

TEST_F(Tween, RecordFieldsKeepBeingWrittenWhileTheRecordGainsAndLosesFields) {
    auto r = record({{"x", 0.0}, {"y", 0.0}});
    Tweener::tween(r, 1, record({{"x", 10}, {"y", 20}}))->ease(linear());
    frame(0.25);
    frame(0.5);
    EXPECT_EQ(r->getField("x").toFloat(), 5);
    // New fields may move the storage of the tweened ones.
    for (int i = 0; i < 40; ++i) r->setField("extra" + std::to_string(i), Value(i));
    // The value is checked on the record itself: a write to the old place of a field would leave x
    // at 5.
    frame(0.75);
    EXPECT_EQ(r->getField("x").toFloat(), 7.5);
    EXPECT_EQ(r->getField("y").toFloat(), 15);
    EXPECT_EQ(r->getField("extra39").toInt(), 39);
    // A removed field is written again by name.
    r->removeField("x");
    r->removeField("extra0");
    // The first frame finds x gone and has to bring it back; the second has to go on writing to
    // the field that was added.
    frame(0.875);
    frame(0.9);
    // The value belongs to the running tween, 10 * 0.9, so losing the field did not restart it.
    EXPECT_EQ(r->getField("x").toFloat(), 9);
    EXPECT_EQ(r->getField("y").toFloat(), 18);
    EXPECT_EQ(r->getField("extra1").toInt(), 1);
}

// The same with the tweened fields after others: removing one before them moves them.
TEST_F(Tween, RecordFieldsAfterOthersKeepBeingWrittenWhileTheRecordChanges) {
    // Three fields in front of the tweened ones, so that a removal can shift x and y within the
    // record.
    auto r = record({{"a", 1}, {"b", 2}, {"c", 3}, {"x", 0.0}, {"y", 0.0}});
    Tweener::tween(r, 1, record({{"x", 10}, {"y", 20}}))->ease(linear());
    frame(0.25);
    frame(0.5);
    EXPECT_EQ(r->getField("y").toFloat(), 10);
    for (int i = 0; i < 40; ++i) r->setField("extra" + std::to_string(i), Value(i));
    frame(0.75);
    EXPECT_EQ(r->getField("x").toFloat(), 7.5);
    // c, x and y move up by one place. Writing by the old position would now hit a neighbour.
    r->removeField("b");
    frame(0.875);
    EXPECT_EQ(r->getField("x").toFloat(), 8.75);
    EXPECT_EQ(r->getField("y").toFloat(), 17.5);
    // Checks the order and the untouched fields in one go. The text is cut after y, because the
    // forty extra fields follow.
    EXPECT_EQ(r->toString().substr(0, 34), "{ a : 1, c : 3, x : 8.75, y : 17.5");
}

TEST_F(Tween, TweensStartedTogetherEachWriteTheirOwnValues) {
    // One start, duration and ease: records, class targets of two shapes, and a record after them.
    std::vector<Ref<runtime::DynamicObject>> records;
    // The end values grow with k, so a value written to the wrong record shows up in the checks
    // below as a wrong multiple of 7.5 or 15.
    for (int k = 1; k <= 3; ++k) {
        records.push_back(record({{"x", 0.0}, {"y", 0.0}}));
        Tweener::tween(records.back(), 1, record({{"x", 10 * k}, {"y", 20 * k}}))->ease(linear());
    }
    auto t1 = make<TweenTarget>();
    auto t2 = make<TweenTarget>();
    auto t3 = make<TweenTarget>();
    Tweener::tween(t1, 1, record({{"x", 10}, {"y", 20}}))->ease(linear());
    Tweener::tween(t2, 1, record({{"x", 10}, {"y", 20}}))->ease(linear());
    // The same class with one property instead of two, so a stride taken from its neighbours would
    // not fit it.
    Tweener::tween(t3, 1, record({{"y", 5}}))->ease(linear());
    auto last = record({{"x", 0.0}});
    Tweener::tween(last, 1, record({{"x", 40}}))->ease(linear());
    frame(0.25);
    frame(0.5);
    // Changes in the middle of the runs.
    for (int i = 0; i < 40; ++i) records[1]->setField("extra" + std::to_string(i), Value(i));
    // Takes one tween out from between two others. t2 stays at the half-way values 5 and 10 while
    // t1 and t3 go on to three quarters.
    Tweener::pause(t2);
    frame(0.75);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(records[k - 1]->getField("x").toFloat(), 7.5 * k) << k;
        EXPECT_EQ(records[k - 1]->getField("y").toFloat(), 15 * k) << k;
    }
    EXPECT_EQ(records[1]->getField("extra39").toInt(), 39);
    EXPECT_EQ(t1->get_x(), 7.5);
    EXPECT_EQ(t1->y, 15);
    EXPECT_EQ(t2->get_x(), 5);
    EXPECT_EQ(t2->y, 10);
    EXPECT_EQ(t3->y, 3.75);
    EXPECT_EQ(last->getField("x").toFloat(), 30);
}

TEST_F(Tween, SnappingWritesWholeNumbersRoundingHalvesUp) {
    auto r = record({{"a", 0}, {"b", 0}, {"c", 0.0}});
    // Half way the raw values are 2.5, -2.5 and 0.2, which become 3, -2 and 0. Halves go up
    // towards positive infinity, not away from zero, hence -2 and not -3.
    Tweener::tween(r, 1, record({{"a", 5}, {"b", -5}, {"c", 0.4}}))->ease(linear())->snapping();
    frame(0.5);
    // Snapping also changes the kind of value: the record receives an integer, not a float that
    // happens to be whole.
    EXPECT_TRUE(r->getField("a").isInt());
    EXPECT_EQ(r->getField("a").toInt(), 3);
    EXPECT_EQ(r->getField("b").toInt(), -2);
    EXPECT_EQ(r->getField("c").toInt(), 0);
    clock = 0;
    auto t = make<TweenTarget>();
    // Covers a property with a setter and an int field. Cutting off the fraction instead of
    // rounding would give 1 and 3.
    Tweener::tween(t, 1, record({{"x", 3}, {"n", 7}}))->ease(linear())->snapping();
    frame(0.5);
    EXPECT_EQ(t->get_x(), 2);  // 1.5 up to 2
    EXPECT_EQ(t->n, 4);        // 3.5 up to 4
}

TEST_F(Tween, AlphaTweensHideAndShowDisplayObjects) {
    auto fading = make<framework::Sprite>();
    Tweener::tween(fading, 1, record({{"alpha", 0}}))->ease(linear());
    frame(0.5);
    EXPECT_TRUE(fading->get_visible());
    EXPECT_DOUBLE_EQ(fading->get_alpha(), 0.5);
    frame(1);
    EXPECT_EQ(fading->get_alpha(), 0);
    // Reaching alpha 0 at the end of the run also makes the sprite invisible; half way it was
    // still shown.
    EXPECT_FALSE(fading->get_visible());

    auto hidden = make<framework::Sprite>();
    hidden->set_visible(false);
    hidden->set_alpha(0);
    Tweener::tween(hidden, 1, record({{"alpha", 1}}))->delay(0.5);
    EXPECT_TRUE(hidden->get_visible());  // shown as the tween starts, before its delay

    auto stillHidden = make<framework::Sprite>();
    stillHidden->set_visible(false);
    Tweener::tween(stillHidden, 1, record({{"alpha", 0}}));
    EXPECT_FALSE(stillHidden->get_visible());  // a tween to 0 never shows

    auto kept = make<framework::Sprite>();
    kept->set_visible(false);
    Tweener::tween(kept, 1, record({{"alpha", 0.5}}))->autoVisible(false);
    EXPECT_FALSE(kept->get_visible());

    // With autoVisible off, the end of a fade to 0 leaves the sprite visible, as checked after the
    // last frame.
    auto stays = make<framework::Sprite>();
    Tweener::tween(stays, 1, record({{"alpha", 0}}))->autoVisible(false);

    auto stopped = make<framework::Sprite>();
    Tweener::tween(stopped, 1, record({{"alpha", 0}}));

    // A plain record has fields of the same names but is no display object, so its visible field
    // is left as it is.
    auto plain = record({{"alpha", 1}, {"visible", false}});
    Tweener::tween(plain, 1, record({{"alpha", 0.5}}));
    EXPECT_EQ(plain->getField("visible"), Value(false));

    // The tweens from here up to hidden were started at clock 1, so this is a quarter of their
    // run. The stop that follows therefore comes well before the end of a pass.
    frame(1.25);
    Tweener::stop(stopped, Value(), true);
    EXPECT_EQ(stopped->get_alpha(), 0);
    EXPECT_TRUE(stopped->get_visible());  // only the end of a pass hides
    // Late enough for hidden too, whose delay and run end at 1 + 0.5 + 1 = 2.5.
    frame(3);
    EXPECT_TRUE(hidden->get_visible());
    EXPECT_EQ(hidden->get_alpha(), 1);
    EXPECT_FALSE(kept->get_visible());
    EXPECT_EQ(stays->get_alpha(), 0);
    EXPECT_TRUE(stays->get_visible());
    EXPECT_EQ(plain->getField("visible"), Value(false));
}

TEST_F(Tween, ResetStopsEverythingSilently) {
    auto t = make<TweenTarget>();
    auto u = record({{"x", 0}});
    Tweener::tween(t, 1, record({{"x", 10}}))->onUpdate(logger("t update"))->onComplete(logger("t complete"));
    Tweener::tween(u, 1, record({{"x", 10}}))->onComplete(logger("u complete"));
    Tweener::getLibrary(make<TweenTarget>());  // an empty library goes too
    EXPECT_TRUE(Tweener::isActive());
    Tweener::reset();
    EXPECT_FALSE(Tweener::isActive());
    // Well past the end of both tweens: no value is written and no handler runs, where an explicit
    // stop would have run them.
    frame(2);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(t->writes.empty());
    EXPECT_EQ(u->getField("x").toFloat(), 0);
}

TEST_F(Tween, LibrariesListActuatorsOldestFirst) {
    auto t = make<TweenTarget>();
    EXPECT_FALSE(Tweener::getLibrary(t, false));
    EXPECT_FALSE(Tweener::isActive());
    // Without the false, a library is created when there is none. An empty one already counts as
    // activity, which is why isActive turns true before a tween exists.
    auto empty = Tweener::getLibrary(t);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->length(), 0);
    EXPECT_TRUE(Tweener::isActive());
    auto a = Tweener::tween(t, 1, record({{"x", 1}}));
    auto b = Tweener::tween(t, 1, record({{"y", 1}}));
    auto lib = Tweener::getLibrary(t, false);
    // The tweens go into the list handed out earlier, so a caller holding it sees them come and
    // go.
    EXPECT_EQ(lib.get(), empty.get());
    ASSERT_EQ(lib->length(), 2);
    EXPECT_EQ(lib->at(0).object(), a.get());
    Tweener::unload(a.get());
    ASSERT_EQ(lib->length(), 1);
    EXPECT_EQ(lib->at(0).object(), b.get());
    Tweener::unload(a.get());  // not in the library: nothing
    EXPECT_EQ(lib->length(), 1);
    frame(1);
    // When b ends the list becomes empty and is dropped, although the test still holds a reference
    // to it.
    EXPECT_FALSE(Tweener::getLibrary(t, false));
    EXPECT_FALSE(Tweener::isActive());
}

TEST_F(Tween, KeysTheTargetCannotTweenAreSkippedButApplied) {
    auto r = record({{"x", 0}, {"label", "a"}, {"flag", false}});
    // Of the five keys just x can be tweened. Text and flags have no values in between, and a
    // field that the record lacks is not created. The tween still runs and completes for x.
    Tweener::tween(r, 1, record({{"x", 10}, {"label", "b"}, {"flag", true}, {"missing", 3}, {"y", "text"}}))
        ->onComplete(logger("done"));
    frame(1);
    EXPECT_EQ(r->getField("x").toFloat(), 10);
    EXPECT_EQ(r->getField("label").toText(), "a");
    EXPECT_EQ(r->getField("flag"), Value(false));
    EXPECT_FALSE(r->hasField("missing"));
    EXPECT_EQ(log, std::vector<std::string>{"done"});

    // Applying assigns values without a run, so text and flags are written here.
    Tweener::apply(r, record({{"label", "b"}, {"flag", true}}));
    EXPECT_EQ(r->getField("label").toText(), "b");
    EXPECT_EQ(r->getField("flag"), Value(true));

    auto t = make<TweenTarget>();
    Tweener::tween(t, 1, record({{"label", "z"}, {"nothing", 1}, {"x", 2}}));
    frame(2);
    EXPECT_EQ(t->label, "");
    EXPECT_EQ(t->get_x(), 2);
    Tweener::apply(t, record({{"label", "z"}, {"nothing", 1}}));  // an undeclared member is left alone
    EXPECT_EQ(t->label, "z");
}

TEST_F(Tween, ATweenStoppedBeforeItsFirstUpdateNeverTouchesItsTarget) {
    auto t = make<TweenTarget>();
    auto a = Tweener::tween(t, 1, record({{"x", 10}}));
    Tweener::stop(t);
    // The time at which the tween would have ended. It was stopped before its start values were
    // read, so there is nothing to write.
    frame(1);
    EXPECT_TRUE(t->writes.empty());
    EXPECT_FALSE(simple(a)->initialized);
}

TEST_F(Tween, HandlersMayStopOtherTweensDuringThePass) {
    auto first = make<TweenTarget>();
    auto second = make<TweenTarget>();
    // This tween was started first, so its update runs before the pass comes to the tween of
    // second. The stop must take effect within the same pass.
    Tweener::tween(first, 1, record({{"x", 10}}))->onUpdate(Function::of([second] { Tweener::stop(second); }));
    auto b = Tweener::tween(second, 1, record({{"x", 10}}));
    // Started by a handler during the pass: waits for the next frame.
    Ref<GenericActuator> late;
    auto third = make<TweenTarget>();
    // Completes in the frame at 0.5, so its handler starts a tween while the pass is still going
    // through the list.
    Tweener::tween(make<TweenTarget>(), 0.5, record({{"x", 1}}))->onComplete(Function::of([&] {
        late = Tweener::tween(third, 1, record({{"x", 10}}));
    }));
    frame(0.5);
    EXPECT_TRUE(second->writes.empty());
    EXPECT_FALSE(simple(b)->active);
    ASSERT_TRUE(late);
    EXPECT_TRUE(third->writes.empty());
    EXPECT_EQ(SimpleActuator::actuatorsLength, 3);
    frame(0.75);
    EXPECT_EQ(SimpleActuator::actuatorsLength, 2);  // the stopped and the completed ones are gone
    // One write, from this frame: the tween begun at 0.5 did not get an update in the frame that
    // started it.
    EXPECT_EQ(third->writes.size(), 1u);
}

TEST_F(Tween, PausingAndStoppingReachTweensThatMovedInTheList) {
    auto early = make<TweenTarget>();
    auto paused = make<TweenTarget>();
    auto running = make<TweenTarget>();
    auto starter = make<TweenTarget>();
    // The shortest tween is first in the list, so its removal shifts the ones behind it. The times
    // used are multiples of 1/8, which a double holds exactly, so values can be compared with
    // EXPECT_EQ.
    Tweener::tween(early, 0.5, record({{"x", 10}}))->ease(linear());
    Tweener::tween(paused, 1, record({{"x", 10}}))->ease(linear());
    Tweener::tween(running, 1, record({{"x", 10}}))->ease(linear());
    Tweener::tween(starter, 1, record({{"x", 10}, {"y", 20}}))->ease(linear());
    // A setter that starts tweens in the middle of the pass in which early leaves the list.
    std::vector<Ref<TweenTarget>> late;
    starter->onSetX = [&](double) {
        // Runs on each write of x but acts in one frame only.
        if (clock != 0.625) return;
        // Enough new entries to make the list grow while the pass is going through it.
        for (int i = 0; i < 40; ++i) {
            late.push_back(make<TweenTarget>());
            Tweener::tween(late.back(), 1, record({{"x", 10}}))->ease(linear());
        }
    };
    frame(0.25);
    frame(0.5);  // early ends
    frame(0.625);  // and leaves the list: the others move down, the late ones too
    ASSERT_EQ(late.size(), 40u);
    // 20 * 0.625. The pass was in the middle of this tween when the list changed, and it still
    // finishes the second property.
    EXPECT_EQ(starter->y, 12.5);  // written after the setter
    // After the shift, pausing and stopping must find these entries at their new places. A stale
    // position would hit a neighbour, which the values of running and the other tweens would show.
    Tweener::pause(paused);
    Tweener::stop(late[39]);
    frame(0.75);
    EXPECT_EQ(paused->get_x(), 6.25);
    EXPECT_EQ(running->get_x(), 7.5);
    EXPECT_EQ(starter->get_x(), 7.5);
    EXPECT_EQ(starter->y, 15);
    // The late tweens started at 0.625, so 0.125 s have passed: 10 * 0.125.
    EXPECT_EQ(late[0]->get_x(), 1.25);
    EXPECT_TRUE(late[39]->writes.empty());
    Tweener::resume(paused);
    frame(0.875);
    // Paused from 0.625 to 0.75, so at 0.875 it has run 0.75 s.
    EXPECT_EQ(paused->get_x(), 7.5);
    EXPECT_EQ(late[38]->get_x(), 2.5);
}

TEST_F(Tween, ARunningTweenKeepsItsTargetAliveAndLetsGoWhenItEnds) {
    Weak<TweenTarget> target;
    Ref<GenericActuator> a;
    {
        auto t = make<TweenTarget>();
        target = t.get();
        a = Tweener::tween(t, 1, record({{"x", 10}}));
    }
    frame(0.5);
    // The block above gave up the test's own reference, so the running tween is what keeps the
    // target alive.
    ASSERT_TRUE(target.get());
    EXPECT_EQ(target.get()->writes.size(), 1u);
    frame(1);
    EXPECT_FALSE(target.get());  // the caller still holds the actuator, not the target

    // A target that holds its own tween: no cycle outlives the tween.
    Weak<runtime::Object> holder;
    Weak<GenericActuator> held;
    {
        auto r = record({{"x", 0}});
        auto b = Tweener::tween(r, 1, record({{"x", 1}}));
        // Closes a circle: the tween holds the record and the record holds the tween. It has to be
        // broken by the end of the tween, or neither could be freed.
        r->setField("tween", Value(b));
        holder = r.get();
        held = b.get();
    }
    frame(1.5);
    EXPECT_TRUE(holder.get());
    frame(2);
    // The tween ends at 2, but a finished actuator stays in the list until the next pass, so one
    // more frame is needed before both can go.
    frame(2.5);
    EXPECT_FALSE(holder.get());
    EXPECT_FALSE(held.get());
}

TEST_F(Tween, ActuatorsAreReachableByName) {
    auto t = make<TweenTarget>();
    auto a = Tweener::tween(t, 2, record({{"x", 10}}));
    EXPECT_EQ(a->getField("duration").toFloat(), 2);
    EXPECT_EQ(a->getField("target").object(), t.get());
    EXPECT_EQ(a->getField("active"), Value(true));
    // The method is fetched as a function value that remembers its actuator, so calling it stops
    // this tween.
    a->getField("stop").function()->operator()(Value(), false, false);
    EXPECT_FALSE(simple(a)->active);
}

TEST_F(Tween, DetailsKeepStartAndChangeAndAFinishedTweenNeverWritesToAGoneTarget) {
    Weak<TweenTarget> target;
    Ref<GenericActuator> a;
    {
        auto t = make<TweenTarget>();
        t->set_x(4);
        t->y = 2;
        target = t.get();
        a = Tweener::tween(t, 1, record({{"x", 10}, {"y", -2}}));
    }
    // Start and change are read at the first update, so the details can be checked after this
    // frame.
    frame(0.5);
    auto s = simple(a);
    ASSERT_EQ(s->propertyDetails.size(), 2u);
    EXPECT_EQ(s->propertyDetails[0].propertyName, "x");
    EXPECT_DOUBLE_EQ(s->propertyDetails[0].start, 4);
    // The change is the end minus the start, 10 - 4, and for y it is -2 - 2 = -4.
    EXPECT_DOUBLE_EQ(s->propertyDetails[0].change, 6);
    EXPECT_EQ(s->propertyDetails[1].propertyName, "y");
    EXPECT_DOUBLE_EQ(s->propertyDetails[1].change, -4);
    EXPECT_EQ(s->propertyDetails[0].get_target().get(), target.get());
    frame(1);
    // The actuator and its details still exist here, so the details do not keep the target alive
    // once the tween is over.
    ASSERT_FALSE(target.get());
    // Stepped again by name, the finished actuator finds its target gone and writes nothing.
    a->getField("update").function()->operator()(Value(1.5));
    EXPECT_FALSE(s->propertyDetails[0].get_target());
}

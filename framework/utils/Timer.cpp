/*
 * Keeps the running timers in one static list that the poll walks. Constructing a timer appends
 * it; checkTimers_ takes one clock reading, lets each entry's check_ compare it with the due time
 * and call run, then drops the null entries that stop leaves. nextWake_ reads the same list to
 * bound the sleep. A run function may create or stop timers during a pass, so entries are looked
 * up by index and held while they run.
 */
#include "Timer.h"

#include "framework/Lib.h"
#include "platform/runtime/Args.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Trace.h"

namespace framework {

namespace {
// A constructed timer starts with this shared empty function, so check_ can call run without a
// null test.
const runtime::Ref<runtime::Function>& doNothing() {
    static const runtime::Ref<runtime::Function> f = runtime::Function::of([] {});
    return f;
}
}  // namespace

void Timer::initClass() {
    // The static's initializer runs once; if a primitive fails to load by throwing, the next call
    // tries again.
    static const bool done = [] {
        media_time_stamp = MEDIA_LOAD(media_native_time_stamp);
        media_time_stamp_fixed = MEDIA_LOAD(media_native_time_stamp_fixed);
        sRunningTimers = runtime::make<runtime::Array>();
        return true;
    }();
    (void)done;
}

runtime::Array& Timer::list() {
    initClass();
    // initClass fills the list only once, so a list set to null later is replaced here.
    if (!sRunningTimers) sRunningTimers = runtime::make<runtime::Array>();
    return *sRunningTimers;
}

Timer::Timer(double time) : mTime(time), run(doNothing()) {
    // The clock is read before the timer joins the list, so a failing clock leaves no entry
    // behind for an object that was never made.
    double fireAt = stamp() * 1000 + time;
    list().push(runtime::Value(this));
    mRunning = true;
    mFireAt = fireAt;
}

void Timer::stop() {
    if (!mRunning) return;
    mRunning = false;
    for (runtime::Value& entry : list().items) {
        if (entry.object() == this) {
            // The entry is nulled, not erased, so the indices of a pass in progress stay valid.
            // This may release the last reference to the timer, so no member is touched
            // afterwards.
            entry = runtime::Value();
            break;
        }
    }
}

void Timer::check_(double now) {
    if (now < mFireAt) return;
    // Counts from the old due time, not from now, so late polls cause no drift: with a period of
    // 100 and due at 1000, a poll at 1250 leaves 1100, and the next poll fires again.
    mFireAt += mTime;
    runtime::call(run);
}

double Timer::stamp() {
    initClass();
    return media_time_stamp().toFloat();
}

double Timer::getMS() { return stamp() * 1000; }

bool Timer::fixedStep() {
    initClass();
    return media_time_stamp_fixed().toBool();
}

runtime::Ref<Timer> Timer::delay(const runtime::Ref<runtime::Function>& f, int time) {
    auto timer = runtime::make<Timer>(time);
    // Weak: the timer owns its run function and must not own itself through it.
    runtime::Weak<Timer> weak(timer.get());
    timer->run = runtime::Function::of([weak, f] {
        // Stopping comes before f, so f cannot run a second time even if it throws or polls again.
        if (runtime::Ref<Timer> t = weak.lock()) t->stop();
        runtime::call(f);
    });
    return timer;
}

runtime::Value Timer::measure(const runtime::Ref<runtime::Function>& f, runtime::Trace::Position where) {
    double start = stamp();
    runtime::Value result = runtime::call(f);
    double elapsed = stamp() - start;
    runtime::Trace::write(runtime::Value(runtime::Numbers::toText(elapsed) + "s"), where);
    return result;
}

Timer* Timer::entryAt(int i) {
    const std::vector<runtime::Value>& items = list().items;
    return i < static_cast<int>(items.size()) ? dynamic_cast<Timer*>(items[static_cast<std::size_t>(i)].object())
                                              : nullptr;
}

bool Timer::entryIsNull(int i) {
    const std::vector<runtime::Value>& items = list().items;
    return i >= static_cast<int>(items.size()) || items[static_cast<std::size_t>(i)].isNull();
}

void Timer::checkTimers_() {
    double now = stamp() * 1000;
    // Fixed before anything runs: entries that a run function appends beyond this count are not
    // visited in this pass.
    int n = list().length();
    bool sawNull = false;
    for (int i = 0; i < n; ++i) {
        // A run function may have grown or replaced the list: read it afresh for every entry.
        if (Timer* entry = entryAt(i)) {
            runtime::Ref<Timer> keep(entry);  // its run may drop the list that holds it
            entry->check_(now);
        }
        // Tested after the entry ran, so a timer that stopped itself is noticed at once. An
        // earlier entry stopped by a later one may wait for the next pass.
        if (!sawNull && entryIsNull(i)) sawNull = true;
    }
    if (!sawNull) return;
    auto kept = runtime::make<runtime::Array>();
    for (const runtime::Value& entry : list().items)
        if (!entry.isNull()) kept->push(entry);
    // The list is swapped for a compacted copy in the same order, which includes timers added
    // during the pass.
    sRunningTimers = kept;
}

double Timer::nextWake_(double limit) {
    double now = stamp() * 1000;
    double sleep = limit;
    for (const runtime::Value& entry : list().items) {
        auto* timer = dynamic_cast<Timer*>(entry.object());
        if (!timer) continue;
        double wake = timer->mFireAt - now;
        if (wake < sleep) {
            sleep = wake;
            if (wake < 0) return 0;
        }
    }
    // Milliseconds to seconds: with limit 500 and timers due in 120 and 40, the result is 0.04.
    return sleep * 0.001;
}

}  // namespace framework

using framework::Timer;

RUNTIME_DEFINE_CLASS(Timer, "framework._native.utils.Timer", runtime::Object, (auto& b) {
    b.template field<&Timer::mTime>("mTime")
        .template field<&Timer::mFireAt>("mFireAt")
        .template field<&Timer::mRunning>("mRunning")
        .template field<&Timer::run>("run")
        .template method<&Timer::stop>("stop")
        .template method<&Timer::check_>("__check")
        .template staticField<&Timer::sRunningTimers>("sRunningTimers")
        .template staticMethod<&Timer::stamp>("stamp")
        .template staticMethod<&Timer::getMS>("getMS")
        .template staticMethod<&Timer::delay>("delay")
        .template staticMethod<&Timer::checkTimers_>("__checkTimers")
        .template staticMethod<&Timer::nextWake_>("__nextWake")
        .emptyInstance()
        .constructor([](const runtime::Value* v, int n) -> runtime::Ref<runtime::Object> {
            return runtime::make<Timer>(runtime::Args(v, n).number(0));
        });
})

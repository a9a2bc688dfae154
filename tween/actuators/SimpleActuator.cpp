#include "SimpleActuator.h"

#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <utility>

#include "framework/Lib.h"
#include "framework/display/DisplayObject.h"
#include "framework/display/MovieClip.h"
#include "framework/display/Stage.h"
#include "framework/events/Event.h"

namespace tween {

using runtime::Ref;
using runtime::Value;

namespace {
constexpr std::string_view ALPHA = "alpha";
constexpr std::string_view VISIBLE = "visible";

bool isRotation(const std::string& name) {
    return name == "rotation" || name == "rotationX" || name == "rotationY" || name == "rotationZ";
}

bool sharesKey(runtime::Object* own, runtime::Object* other) {
    if (!own) return false;
    for (const std::string& key : other->fieldNames())
        if (own->hasField(key)) return true;
    return false;
}
}  // namespace

SimpleActuator::SimpleActuator(const Ref<runtime::Object>& target, double duration, const Ref<runtime::Object>& properties)
    : GenericActuator(target, duration, properties), startTime(now()) {
    if (!addedEvent) addListener();
}

Ref<GenericActuator> SimpleActuator::create(const Ref<runtime::Object>& target, double duration,
                                            const Ref<runtime::Object>& properties) {
    return runtime::make<SimpleActuator>(target, duration, properties);
}

double SimpleActuator::now() { return framework::Lib::getTimer() / 1000.0; }

void SimpleActuator::addListener() {
    // Without a stage yet, the next actuator tries again.
    Ref<framework::Stage> stage = framework::Lib::get_current()->get_stage();
    if (!stage) return;
    addedEvent = true;
    stage->addEventListener(framework::Event::ENTER_FRAME, runtime::Function::of<&SimpleActuator::stage_onEnterFrame>());
}

void SimpleActuator::rebuildLanes() {
    lanes_.assign(actuators.size(), Lane{});
    for (std::size_t i = 0; i < actuators.size(); ++i)
        if (SimpleActuator* a = actuators[i].get()) a->lanePos_ = i;
}

void SimpleActuator::moveEntry(std::size_t i, std::size_t w) {
    actuators[w] = std::move(actuators[i]);
    lanes_[w] = lanes_[i];
    lanes_[i].ops.fast = false;
    if (SimpleActuator* a = actuators[w].get()) a->lanePos_ = w;
}

namespace {
constexpr std::size_t AHEAD = 8;
// Fewer lanes than this, with their targets, stay in the cache: the pass fetches nothing ahead.
constexpr std::size_t FETCH_FROM = 4096;

// The entry up to which the pass fetches targets AHEAD lanes ahead.
std::size_t fetchEnd(std::size_t lanes) { return lanes > FETCH_FROM ? lanes - AHEAD : 0; }

uint64_t bits(double v) {
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

template <class T>
uint64_t word(const T& v) {
    static_assert(sizeof(T) == sizeof(uint64_t));
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}
}  // namespace

struct SimpleActuator::Runs {
    using Kind = Lane::Kind;
    // Steps the lanes from entry from on (up to end) while they are written like lane run, in
    // place, at eased progress e; the entry it stopped at.
    using Loop = std::size_t (*)(std::size_t from, std::size_t end, const Lane& run, double e);

    // Whether a record lane's slots are still those of its record: no watched record has moved
    // since they were checked, or the record has kept its layout.
    [[gnu::always_inline]] static bool recordInPlace(Lane& lane) {
        const uint32_t moves = runtime::DynamicObject::watchedMoves();
        if (lane.moves == moves) return true;
        if (static_cast<runtime::DynamicObject*>(lane.target)->layout() != lane.layout) return false;
        lane.moves = moves;
        return true;
    }

    // Write k of the lane at, of kind K.
    template <Kind K>
    [[gnu::always_inline]] static void write(const Lane*& lane, std::size_t at, std::size_t k, double e) {
        const Lane::Write& w = lane->writes[k];
        double value = w.change * e + w.start;
        if constexpr (K == Lane::Double) {
            *static_cast<double*>(w.slot) = value;
        } else if constexpr (K == Lane::RecordValue) {
            *static_cast<Value*>(w.slot) = Value(value);
        } else {
            reinterpret_cast<void (*)(runtime::Object*, double)>(w.slot)(lane->target, value);
            // A setter may start tweens, which moves the lanes.
            lane = &lanes_[at];
        }
    }

    // Reads run before its first write (a setter may move the lanes).
    template <Kind... Ks>
    static std::size_t loop(std::size_t from, std::size_t end, const Lane& run, double e) {
        constexpr bool record = ((Ks == Lane::RecordValue) || ...);
        const uint64_t offset = bits(run.timeOffset), duration = bits(run.duration), ops = word(run.ops);
        const IEasing::Curve curve = run.curve;
        // Only the pass takes lanes away, so those there now stay while it runs.
        const std::size_t lanes = lanes_.size(), fetchTo = fetchEnd(lanes);
        end = std::min(end, lanes);
        std::size_t i = from;
        for (; i < end; ++i) {
            if (i < fetchTo) {
                const Lane& ahead = lanes_[i + AHEAD];
                // A record's fields lie in a block of their own, which is all the pass touches.
                if constexpr (record)
                    for (std::size_t k = 0; k < sizeof...(Ks); ++k) __builtin_prefetch(ahead.writes[k].slot, 1);
                else
                    __builtin_prefetch(ahead.target, 1);
            }
            const Lane* lane = &lanes_[i];
            if ((bits(lane->timeOffset) ^ offset) | (bits(lane->duration) ^ duration) | (word(lane->ops) ^ ops) ||
                lane->curve != curve)
                break;
            if constexpr (record)
                if (!recordInPlace(lanes_[i])) break;
            std::size_t k = 0;
            (write<Ks>(lane, i, k++, e), ...);
        }
        return i;
    }

    // The loop for the kinds of writes numbered I: one write (kind I), two (3 + 3 × first +
    // second) or three (12 + 9 × first + 3 × second + third).
    template <std::size_t I>
    static constexpr Loop loopNumbered() {
        if constexpr (I < 3) return &loop<Kind(I)>;
        else if constexpr (I < 12) return &loop<Kind((I - 3) / 3), Kind((I - 3) % 3)>;
        else return &loop<Kind((I - 12) / 9), Kind((I - 12) / 3 % 3), Kind((I - 12) % 3)>;
    }
    template <std::size_t... I>
    static constexpr std::array<Loop, sizeof...(I)> loops(std::index_sequence<I...>) {
        return {loopNumbered<I>()...};
    }

    static std::size_t step(std::size_t from, std::size_t end, const Lane& run, double e) {
        static constexpr auto table = loops(std::make_index_sequence<39>());
        const Lane::Ops ops = run.ops;
        std::size_t number = 0;
        for (std::size_t k = 0; k < ops.count; ++k) number = number * 3 + ops.kinds[k];
        if (ops.count == 1) return table[number](from, end, run, e);
        if (ops.count == 2) return table[3 + number](from, end, run, e);
        if (ops.count == 3) return table[12 + number](from, end, run, e);
        return from;
    }
};

// The N writes of the lane at, at eased progress e, each by its kind.
template <std::size_t N>
[[gnu::always_inline]] inline void SimpleActuator::writeLane(std::size_t at, double e) {
    const Lane* lane = &lanes_[at];
#pragma GCC unroll 3
    for (std::size_t k = 0; k < N; ++k) {
        switch (lane->ops.kinds[k]) {
        case Lane::Double: Runs::write<Lane::Double>(lane, at, k, e); break;
        case Lane::RecordValue: Runs::write<Lane::RecordValue>(lane, at, k, e); break;
        default: Runs::write<Lane::Setter>(lane, at, k, e); break;
        }
    }
}

[[gnu::noinline]] bool SimpleActuator::advance(std::size_t at, double e) {
    const Lane& lane = lanes_[at];
    if (lane.ops.record && !Runs::recordInPlace(lanes_[at])) return false;
    switch (lane.ops.count) {
    case 1: writeLane<1>(at, e); break;
    case 2: writeLane<2>(at, e); break;
    case 3: writeLane<3>(at, e); break;
    default: break;
    }
    return true;
}

namespace {
template <class Lane>
[[gnu::always_inline]] inline void prefetchLane(const Lane& lane) {
    // A record's fields lie in a block of their own, which is all the pass touches.
    if (lane.ops.record)
        for (std::size_t k = 0; k < lane.ops.count; ++k) __builtin_prefetch(lane.writes[k].slot, 1);
    else
        __builtin_prefetch(lane.target, 1);
}
}  // namespace


void SimpleActuator::stage_onEnterFrame(const Ref<framework::Event>&) {
    double t = now();
    if (lanes_.size() != actuators.size()) rebuildLanes();
    // Compacts in place: entries [0, w) are the kept ones; the pass visits exactly the n
    // actuators present when it began, and those started meanwhile wait at the end. Handlers
    // and setters may append to both lists, so they are indexed afresh after each step.
    std::size_t n = std::min(static_cast<std::size_t>(std::max(actuatorsLength, 0)), actuators.size());
    std::size_t w = 0;
    // Consecutive tweens with one start, duration and curve (started together) share where
    // they are: not started, running with eased progress runE, or at the end of their pass.
    enum RunState { Waiting, Running, Ending };
    uint64_t runOffset = 0, runDuration = 0;
    IEasing::Curve runCurve = nullptr;
    double runE = 0;
    RunState runState = Waiting;
    for (std::size_t i = 0; i < n && i < actuators.size(); ++i) {
        if (i < fetchEnd(lanes_.size())) prefetchLane(lanes_[i + AHEAD]);
        if (lanes_[i].ops.fast) {
            // Active, running and plain: stepped from its lane unless this frame ends its pass.
            if (w != i) moveEntry(i, w);
            std::size_t at = w++;
            const Lane& lane = lanes_[at];
            bool newRun = !lane.curve || lane.curve != runCurve || bits(lane.timeOffset) != runOffset ||
                          bits(lane.duration) != runDuration;
            if (newRun) {
                runOffset = bits(lane.timeOffset);
                runDuration = bits(lane.duration);
                runCurve = lane.curve;
                runState = Waiting;
                if (t >= lane.timeOffset) {
                    double p = (t - lane.timeOffset) / lane.duration;
                    runState = p < 1 ? Running : Ending;
                    if (p < 1) runE = lane.curve ? lane.curve(p) : lane.ease ? lane.ease->calculate(p) : p;
                }
            }
            if (runState == Running && advance(at, runE)) {
                // From the second lane of a run on, the lanes written alike, while they stay in
                // place, need none of the checks above.
                if (!newRun && w == i + 1) {
                    i = Runs::step(i + 1, n, lane, runE) - 1;
                    w = i + 1;
                }
                continue;
            }
            if (runState == Waiting) continue;
            SimpleActuator* a = actuators[at].get();
            a->step(t);
            a->refreshLane();
            continue;
        }
        SimpleActuator* a = actuators[i].get();
        if (a && a->active) {
            if (w != i) moveEntry(i, w);
            ++w;
            if (t >= a->timeOffset) {
                a->step(t);
                a->refreshLane();
            }
        } else {
            if (a) a->lanePos_ = NO_LANE;
            actuators[i] = nullptr;
            lanes_[i].ops.fast = false;
        }
    }
    std::size_t last = std::min(n, actuators.size());
    if (w < last) {
        actuators.erase(actuators.begin() + static_cast<std::ptrdiff_t>(w),
                        actuators.begin() + static_cast<std::ptrdiff_t>(last));
        lanes_.erase(lanes_.begin() + static_cast<std::ptrdiff_t>(w), lanes_.begin() + static_cast<std::ptrdiff_t>(last));
        // Those started during the pass moved down.
        for (std::size_t k = w; k < actuators.size(); ++k)
            if (SimpleActuator* a = actuators[k].get()) a->lanePos_ = k;
    }
    actuatorsLength = static_cast<int>(actuators.size());
}

void SimpleActuator::refreshLane() {
    Lane* lane = ownLane();
    if (!lane) return;
    lane->ops.fast = false;
    runtime::Object* held = keepTarget_.get();
    std::size_t n = detailCount();
    if (!exact_ || listedTwice_ || !active || paused || !initialized || special || sendChange || !held || n > Lane::WRITES) return;
    runtime::DynamicObject* record = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const PropertyDetails& d = propertyDetails[i];
        if (d.object != held) return;
        Lane::Write& w = lane->writes[i];
        w.start = d.start;
        w.change = d.change;
        if (d.isField) {
            // A record's field, written through its storage while the record keeps its layout.
            if (!record) record = dynamic_cast<runtime::DynamicObject*>(held);
            Value* slot = record ? record->fieldSlot(d.propertyName) : nullptr;
            if (!slot) return;
            w.slot = slot;
            lane->ops.kinds[i] = Lane::RecordValue;
        } else if (!d.setNumber) {
            return;
        } else if (d.member && d.member->doubleField) {
            w.slot = d.member->doubleField(held);
            lane->ops.kinds[i] = Lane::Double;
        } else {
            w.slot = reinterpret_cast<void*>(d.setNumber);
            lane->ops.kinds[i] = Lane::Setter;
        }
    }
    // The pass reads the record's layout through the target.
    if (record && static_cast<runtime::Object*>(record) != held) return;
    lane->ops.record = record != nullptr;
    lane->layout = record ? record->layout() : 0;
    // Read after fieldSlot made the record watched.
    lane->moves = runtime::DynamicObject::watchedMoves();
    lane->ops.count = static_cast<uint8_t>(n);
    // Lanes of one shape have one word.
    for (std::size_t i = n; i < Lane::WRITES; ++i) lane->ops.kinds[i] = Lane::Setter;
    lane->timeOffset = timeOffset;
    lane->duration = duration;
    lane->ease = _ease.get();
    lane->curve = _ease ? _ease->curve() : nullptr;
    lane->target = held;
    lane->ops.fast = true;
}

void SimpleActuator::setField(std::string_view name, const Value& value, bool propertyAccess) {
    GenericActuator::setField(name, value, propertyAccess);
    laneChanged();
}

Ref<IGenericActuator> SimpleActuator::autoVisible(bool value) {
    _autoVisible = value;
    if (!value) {
        toggleVisible = false;
        if (setVisible) setField(target.get(), VISIBLE, Value(cacheVisible));
    }
    return self();
}

Ref<IGenericActuator> SimpleActuator::delay(double seconds) {
    _delay = seconds;
    timeOffset = startTime + seconds;
    laneChanged();
    return self();
}

Ref<IGenericActuator> SimpleActuator::onUpdate(const Handler& handler, const Params& parameters) {
    GenericActuator::onUpdate(handler, parameters);
    sendChange = true;
    laneChanged();
    return self();
}

void SimpleActuator::move() {
    Ref<runtime::Object> t = target.lock();
    toggleVisible = properties && properties->hasField(ALPHA) && dynamic_cast<framework::DisplayObject*>(t.get());
    if (toggleVisible) {
        Value end = readByName(properties.get(), ALPHA);
        bool toZero = end.isNumber() && end.toFloat() == 0;
        if (!toZero && !getField(t.get(), VISIBLE).toBool()) {
            setVisible = true;
            cacheVisible = getField(t.get(), VISIBLE).toBool();
            setField(t.get(), VISIBLE, Value(true));
        }
    }
    timeOffset = startTime;
    keepTarget_ = t;
    exact_ = typeid(*this) == typeid(SimpleActuator);
    laneChanged();
    if (ownLane()) listedTwice_ = true;
    lanePos_ = actuators.size();
    actuators.emplace_back(this);
    lanes_.emplace_back();
    ++actuatorsLength;
}

void SimpleActuator::pause() {
    if (paused) return;
    paused = true;
    laneChanged();
    GenericActuator::pause();
    pauseTime = framework::Lib::getTimer();
}

void SimpleActuator::resume() {
    if (!paused) return;
    paused = false;
    timeOffset += (framework::Lib::getTimer() - pauseTime) / 1000;
    laneChanged();
    GenericActuator::resume();
}

void SimpleActuator::stop(const Ref<runtime::Object>& props, bool completeFlag, bool sendEvents) {
    if (!active) return;
    if (props && !sharesKey(properties.get(), props.get())) return;
    Ref<SimpleActuator> keep(this);
    active = false;
    laneChanged();
    if (completeFlag) apply();
    complete(sendEvents);
}

void SimpleActuator::setField(runtime::Object* t, std::string_view name, const Value& value) {
    writeByName(t, name, value);
}

Value SimpleActuator::getField(runtime::Object* t, std::string_view name) { return readByName(t, name); }

void SimpleActuator::initialize() {
    Ref<runtime::Object> t = target.lock();
    if (t && properties) {
        std::vector<std::string> keys = properties->fieldNames();
        propertyDetails.reserve(keys.size());
        for (const std::string& key : keys) {
            bool isField = hasPlainField(t.get(), key);
            Value start = t->getField(key, !isField);
            if (!start.isNumber()) continue;
            // An end value that is not a number leaves the key alone.
            Value end = getField(properties.get(), key);
            if (!end.isNumber()) continue;
            propertyDetails.emplace_back(t, key, start.toFloat(), end.toFloat() - start.toFloat(), isField);
        }
    }
    detailsLength = static_cast<int>(propertyDetails.size());
    initialized = true;
    laneChanged();
}

void SimpleActuator::setProperty(PropertyDetails& d, const Value& value) {
    runtime::Object* o = d.target.get();
    if (!o) return;
    if (d.isField) o->setField(d.propertyName, value, false);
    else if (d.member && value.isNumber()) d.member->writeNumber(o, value.toFloat());
    else if (d.member) d.member->write(o, value, true);
    else o->setField(d.propertyName, value, true);
}

runtime::Object* SimpleActuator::numericTarget(const PropertyDetails& d) const {
    // The raw pointer is safe while this actuator holds that object; otherwise the weak link
    // tells whether it still lives.
    if (!d.setNumber || d.isField) return nullptr;
    if (d.object && d.object == keepTarget_.get()) return d.object;
    return d.target.get();
}

void SimpleActuator::write(PropertyDetails& d, double value) {
    if (runtime::Object* o = numericTarget(d)) d.setNumber(o, value);
    else setProperty(d, Value(value));
}

void SimpleActuator::writeSnapped(PropertyDetails& d, double value) {
    double whole = std::floor(value + 0.5);
    if (whole >= -2147483648.0 && whole <= 2147483647.0) {
        if (runtime::Object* o = numericTarget(d)) d.setNumber(o, whole);
        else setProperty(d, Value(static_cast<int32_t>(whole)));
    } else {
        write(d, whole);
    }
}

void SimpleActuator::interpolate(double p) {
    if (!special) {
        double e = _ease ? _ease->calculate(p) : p;
        for (std::size_t i = 0, n = detailCount(); i < n; ++i) {
            PropertyDetails& d = propertyDetails[i];
            write(d, d.change * e + d.start);
        }
        return;
    }
    double k = _reverse ? 1 - p : p;
    double e = _ease ? _ease->calculate(k) : k;
    for (std::size_t i = 0, n = detailCount(); i < n; ++i) {
        PropertyDetails& d = propertyDetails[i];
        double value;
        if (_smartRotation && isRotation(d.propertyName)) {
            double r = std::fmod(d.change, 360.0);
            if (r > 180) r -= 360;
            else if (r < -180) r += 360;
            value = r * e + d.start;
        } else {
            value = d.change * e + d.start;
        }
        if (_snapping) writeSnapped(d, value);
        else write(d, value);
    }
}

void SimpleActuator::step(double t) {
    if (!exact_) {
        update(t);
        return;
    }
    // A plain running tween in the middle of a pass: update's work without its virtual calls.
    double p = (t - timeOffset) / duration;
    if (paused || !initialized || special || sendChange || !(p < 1)) {
        SimpleActuator::update(t);
        return;
    }
    double e = _ease ? _ease->calculate(p) : p;
    runtime::Object* held = keepTarget_.get();
    for (PropertyDetails *d = propertyDetails.data(), *end = d + detailCount(); d != end; ++d) {
        double value = d->change * e + d->start;
        if (d->object == held && held && d->setNumber && !d->isField) d->setNumber(held, value);
        else write(*d, value);
    }
}

void SimpleActuator::update(double t) {
    laneChanged();
    if (paused) return;
    double p = (t - timeOffset) / duration;
    if (p > 1) p = 1;
    if (!initialized) initialize();
    interpolate(p);
    if (p == 1) {
        if (_repeat == 0) {
            Ref<SimpleActuator> keep(this);
            active = false;
            if (toggleVisible) {
                Value alpha = getField(target.get(), ALPHA);
                if (alpha.isNumber() && alpha.toFloat() == 0) setField(target.get(), VISIBLE, Value(false));
            }
            complete(true);
            return;
        }
        callMethod(_onRepeat, _onRepeatParams);
        if (_reflect) _reverse = !_reverse;
        startTime = t;
        timeOffset = t + _delay;
        if (_repeat > 0) --_repeat;
    }
    if (sendChange) change();
}

RUNTIME_DEFINE_CLASS(SimpleActuator, "tween.actuators.SimpleActuator", GenericActuator, (auto& b) {
    b.template field<&SimpleActuator::timeOffset>("timeOffset")
        .template field<&SimpleActuator::active>("active")
        .template field<&SimpleActuator::cacheVisible>("cacheVisible")
        .template field<&SimpleActuator::detailsLength>("detailsLength")
        .template field<&SimpleActuator::initialized>("initialized")
        .template field<&SimpleActuator::paused>("paused")
        .template field<&SimpleActuator::pauseTime>("pauseTime")
        .template field<&SimpleActuator::sendChange>("sendChange")
        .template field<&SimpleActuator::setVisible>("setVisible")
        .template field<&SimpleActuator::startTime>("startTime")
        .template field<&SimpleActuator::toggleVisible>("toggleVisible")
        .template method<&SimpleActuator::initialize>("initialize")
        .template method<&SimpleActuator::update>("update")
        .template staticField<&SimpleActuator::actuatorsLength>("actuatorsLength")
        .template staticField<&SimpleActuator::addedEvent>("addedEvent");
})

}  // namespace tween

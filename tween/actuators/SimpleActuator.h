#pragma once
// The default actuator: animates numeric properties of any object by name on the frame clock.
// One static list holds every started actuator and one "enterFrame" listener on the stage
// advances them all. Names are resolved at the first update; later frames write through the
// members' numeric setters (or straight into double fields) without building strings or
// allocating. A plain tween in mid-pass is stepped from a compact copy of what a frame reads
// (its lane), so a frame touches little memory per tween and its cost grows with the running
// tweens alone.
#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "GenericActuator.h"
#include "platform/runtime/DynamicObject.h"
#include "PropertyDetails.h"

namespace framework {
class Event;
}

namespace tween {

class SimpleActuator : public GenericActuator {
    RUNTIME_CLASS(SimpleActuator)
public:
    // Every started actuator not yet dropped, in start order; inactive ones leave on the next pass.
    static inline std::vector<runtime::Ref<SimpleActuator>> actuators;
    static inline int actuatorsLength = 0;
    // The per-frame listener is on the stage.
    static inline bool addedEvent = false;

    SimpleActuator(const runtime::Ref<runtime::Object>& target, double duration,
                   const runtime::Ref<runtime::Object>& properties);
    explicit SimpleActuator(runtime::NoInit n) : GenericActuator(n) {}

    // The actuator kind.
    static runtime::Ref<GenericActuator> create(const runtime::Ref<runtime::Object>& target, double duration,
                                                const runtime::Ref<runtime::Object>& properties);

    runtime::Ref<IGenericActuator> autoVisible(bool value = true) override;
    // Also moves the start of the current pass: timeOffset = startTime + seconds.
    runtime::Ref<IGenericActuator> delay(double duration) override;
    // Also turns on the call after every update.
    runtime::Ref<IGenericActuator> onUpdate(const Handler& handler, const Params& parameters = nullptr) override;
    // Joins the per-frame list; shows a hidden display object whose alpha is tweened above 0.
    void move() override;
    void pause() override;
    void resume() override;
    // Acts only while active, and only when properties is null or shares a key with the record.
    void stop(const runtime::Ref<runtime::Object>& properties, bool complete, bool sendEvents) override;

    using runtime::Object::getField;
    using runtime::Object::setField;
    // A write by name may change what the pass relies on.
    void setField(std::string_view name, const runtime::Value& value, bool propertyAccess = true) override;
    virtual void setField(runtime::Object* target, std::string_view name, const runtime::Value& value);
    virtual runtime::Value getField(runtime::Object* target, std::string_view name);
    // Reads the start values and builds propertyDetails (numeric properties only).
    virtual void initialize();
    virtual void setProperty(PropertyDetails& details, const runtime::Value& value);
    // One step at clock time t (seconds).
    virtual void update(double t);

    // The per-frame pass over every actuator.
    static void stage_onEnterFrame(const runtime::Ref<framework::Event>& event);
    // The tween clock: the framework's milliseconds in seconds.
    static double now();

    // What every frame reads comes first.
    double timeOffset = 0;
    bool active = true;
    bool initialized = false;
    bool paused = false;
    bool sendChange = false;
    int detailsLength = 0;
    std::vector<PropertyDetails> propertyDetails;

protected:
    // Set by move when the object is a SimpleActuator and not a kind derived from it.
    bool exact_ = false;

private:
    // Moved more than once, so listed more than once: stepped the ordinary way.
    bool listedTwice_ = false;

public:
    bool cacheVisible = false;
    bool setVisible = false;
    bool toggleVisible = false;
    double pauseTime = 0;
    double startTime = 0;

protected:
    // Writes every property for pass progress p (0 to 1): start + change × eased progress, with
    // the options of the slower path when special is set.
    virtual void interpolate(double p);
    // The write of one value, numeric fast path first.
    void write(PropertyDetails& details, double value);
    // The write of floor(value + 0.5) as a whole number.
    void writeSnapped(PropertyDetails& details, double value);
    // The live object a numeric setter may be called on; null when the detail has no setter or
    // its object is gone.
    runtime::Object* numericTarget(const PropertyDetails& details) const;
    // detailsLength within the list (it may be written by name).
    std::size_t detailCount() const {
        return detailsLength <= 0 ? 0 : std::min(static_cast<std::size_t>(detailsLength), propertyDetails.size());
    }

    void configurationChanged() override { laneChanged(); }

private:
    // What the pass reads of a plain running tween in mid-pass, kept by value in a list parallel
    // to actuators (entry for entry, so the pass reads the lanes in order, without following a
    // pointer): a copy of its time, ease and details, with each write resolved to a double
    // field's storage or a numeric setter. The pass steps such a tween from its lane alone. It
    // is refreshed after every ordinary step and set aside (fast = false) by anything that
    // changes the actuator. Two cache lines: the timing and target first, then up to three writes.
    struct alignas(64) Lane {
        static constexpr std::size_t WRITES = 3;
        enum Kind : uint8_t { Setter, Double, RecordValue };
        struct Write {
            double start, change;
            // A numeric setter (void (*)(runtime::Object*, double)), a double field's storage or
            // a record field's value.
            void* slot;
        };
        // Where the pass is: tweens with the same three share it.
        double timeOffset = 0, duration = 0;
        IEasing::Curve curve = nullptr;
        runtime::Object* target = nullptr;
        // What the pass does with the lane, in one word: lanes of a run with the same word are
        // written alike.
        struct Ops {
            bool fast = false;
            bool record = false;
            uint8_t count = 0;
            Kind kinds[WRITES] = {};
            uint8_t unused[2] = {};
        } ops;
        // With a record write the target is a record, written through its fields' storage
        // while it keeps this layout; it need not be looked at while watched records have made
        // this many moves (DynamicObject::watchedMoves).
        uint32_t layout = 0, moves = 0;
        IEasing* ease = nullptr;
        Write writes[WRITES];
    };
    // Writes every property of lane at for eased progress e; false, writing nothing, when the
    // record's fields have moved since the writes were resolved.
    static bool advance(std::size_t at, double e);
    // The writes of a lane with n properties.
    template <std::size_t N>
    static void writeLane(std::size_t at, double e);
    // The loops over a run of lanes written alike, one for each number and kind of writes.
    struct Runs;
    // One lane per entry of actuators, in the same order.
    static inline std::vector<Lane> lanes_;
    static constexpr std::size_t NO_LANE = static_cast<std::size_t>(-1);

    static void addListener();
    // Lanes for the whole list, none fast, should the list have been changed from outside.
    static void rebuildLanes();
    // Moves the list's entry i to the free place w during the pass.
    static void moveEntry(std::size_t i, std::size_t w);
    // The pass's step: update without the virtual calls when this is a plain SimpleActuator.
    void step(double t);
    // This actuator's lane, when its place in the list is known.
    Lane* ownLane() {
        if (lanePos_ < lanes_.size() && lanePos_ < actuators.size() && actuators[lanePos_].get() == this)
            return &lanes_[lanePos_];
        return nullptr;
    }
    void laneChanged() {
        if (Lane* lane = ownLane()) lane->ops.fast = false;
    }
    // Copies what the pass needs into the lane, and marks it fast when the tween is a plain one
    // in mid-pass whose every write is a numeric setter or double field of the held target.
    void refreshLane();

    // The place of this actuator in actuators and lanes_ (NO_LANE when not listed).
    std::size_t lanePos_ = NO_LANE;
};

}  // namespace tween

/*
 * Registers callbacks by event type and runs them in priority order on dispatch. Registration,
 * removal and dispatch all find a type's list through indexOf and work on that same shared list,
 * so a callback may change it while it is being walked. Dispatch fills in the event's targets,
 * picks listeners by phase and stops early when the event asks for it. The map exists only while
 * some type has a listener, and a type's entry goes with its last listener.
 */
#include "EventDispatcher.h"

#include <algorithm>

#include "IOErrorEvent.h"

namespace framework {

using runtime::Ref;

EventDispatcher::EventDispatcher(runtime::Object* target) : targetDispatcher_(target) {}

int EventDispatcher::indexOf(const runtime::String& type) const {
    // The null map counts as empty, so callers can query a dispatcher that has no registrations.
    if (!eventMap_) return -1;
    for (std::size_t i = 0; i < eventMap_->size(); ++i)
        if ((*eventMap_)[i].type == type) return static_cast<int>(i);
    return -1;
}

// Compares rather than subtracts, so extreme priorities cannot overflow. Priorities 5 and 0 give
// -1, which puts the 5 first.
int EventDispatcher::sortByPriority_(const Listener& l1, const Listener& l2) {
    if (l1.priority == l2.priority) return 0;
    return l1.priority > l2.priority ? -1 : 1;
}

void EventDispatcher::addEventListener(const runtime::String& type, const Ref<runtime::Function>& listener,
                                       bool useCapture, int priority, bool) {
    if (!eventMap_) eventMap_ = std::make_unique<std::vector<TypeEntry>>();
    int at = indexOf(type);
    if (at < 0) {
        // A new type needs neither the duplicate check nor the sort, as its list holds one
        // listener.
        auto list = runtime::make<ListenerList>();
        list->items.push_back(runtime::make<Listener>(listener, useCapture, priority));
        eventMap_->push_back({type, std::move(list)});
        return;
    }
    auto& items = (*eventMap_)[static_cast<std::size_t>(at)].list->items;
    for (const Ref<Listener>& l : items)
        if (Listener::sameFunction(l->callback.get(), listener.get())) return;
    // Appending before a stable sort puts the newcomer behind its equals: adding priority 5 to a
    // list of 5, 0 gives 5, new 5, 0.
    items.push_back(runtime::make<Listener>(listener, useCapture, priority));
    // In place: a dispatch running over this list sees the new order.
    std::stable_sort(items.begin(), items.end(),
                     [](const Ref<Listener>& a, const Ref<Listener>& b) { return sortByPriority_(*a, *b) < 0; });
}

void EventDispatcher::removeEventListener(const runtime::String& type, const Ref<runtime::Function>& listener,
                                          bool useCapture) {
    int at = indexOf(type);
    if (at < 0) return;
    auto entry = eventMap_->begin() + at;
    auto& items = entry->list->items;
    for (auto it = items.begin(); it != items.end(); ++it) {
        if ((*it)->match(listener, useCapture)) {
            items.erase(it);
            break;
        }
    }
    // Empty lists are not kept, because hasEventListener and dispatchEvent take the mere presence
    // of an entry as a registration. If the type is registered again during a dispatch, it gets a
    // new list that the running loop does not see.
    if (items.empty()) eventMap_->erase(entry);
    if (eventMap_->empty()) eventMap_.reset();
}

// The list is walked by index without a copy, so changes made by listeners show at once: a
// listener removed before it is reached does not run, one added after the current position runs
// in this dispatch. The index advances only when its slot still holds the listener just called,
// so a listener removing itself does not make the next one be skipped.
bool EventDispatcher::dispatchEvent(const Ref<Event>& event) {
    if (!event) return false;
    int at = indexOf(event->type_);
    if (at < 0) return false;
    // This reference keeps the list alive if a listener removes the last registration and the
    // entry is erased. It is taken by value because the map's vector may also move its entries
    // when a new type is added.
    const Ref<ListenerList> list = (*eventMap_)[static_cast<std::size_t>(at)].list;

    if (!event->target_) {
        // The weak reference yields null when no target was given or the target is gone; the
        // dispatcher then stands in for it.
        runtime::Object* target = targetDispatcher_.get();
        event->target_ = target ? target : this;
    }
    event->currentTarget_ = this;
    // Read once before the loop, so a listener that changes the phase does not alter which
    // listeners this dispatch selects. Every phase other than capturing selects the ordinary ones.
    const bool capture = event->eventPhase_ == EventPhase::CAPTURING_PHASE;
    const runtime::Value arg(event);

    std::size_t index = 0;
    while (index < list->items.size()) {
        // Holding the listener lets the callback remove it and still leaves a valid object for the
        // comparison below.
        const Ref<Listener> listener = list->items[index];
        if (listener->useCapture == capture) {
            const Ref<runtime::Function> callback = listener->callback;
            // The error is raised when the null callback's turn comes, after the listeners before
            // it have run.
            if (!callback) runtime::Thrown::text(runtime::Thrown::NULL_FUNCTION);
            callback->callArgs(&arg, 1);
            if (event->isCancelledNow_) return true;
        }
        // With A, B, C in the list, A removing itself at index 0 moves B into slot 0; the slot no
        // longer holds A, so the index stays and B is next. The size test covers a list that has
        // shrunk below the index.
        if (index < list->items.size() && list->items[index] == listener) ++index;
    }
    // True means that the type had an entry, even when no listener matched the phase and nothing
    // was called.
    return true;
}

// The capture flag is not looked at, so this can be true although no listener matches the event's
// phase.
bool EventDispatcher::listensFor_(const Event& event) const { return eventMap_ && indexOf(event.type_) >= 0; }

bool EventDispatcher::hasEventListener(const runtime::String& type) { return indexOf(type) >= 0; }

bool EventDispatcher::willTrigger(const runtime::String& type) { return hasEventListener(type); }

void EventDispatcher::dispatchCompleteEvent_() { dispatchEvent(runtime::make<Event>(Event::COMPLETE)); }

void EventDispatcher::dispatchIOErrorEvent_() { dispatchEvent(runtime::make<IOErrorEvent>(IOErrorEvent::IO_ERROR)); }

std::string EventDispatcher::toString() const { return "[object " + classInfo()->shortName() + "]"; }

}  // namespace framework

using framework::EventDispatcher;

RUNTIME_DEFINE_CLASS(EventDispatcher, "framework._native.events.EventDispatcher", runtime::Object, (auto& b) {
    b.template property<&EventDispatcher::get_targetDispatcher_, &EventDispatcher::set_targetDispatcher_>(
         "__targetDispatcher")
        .template method<&EventDispatcher::addEventListener>("addEventListener")
        .template method<&EventDispatcher::dispatchEvent>("dispatchEvent")
        .template method<&EventDispatcher::hasEventListener>("hasEventListener")
        .template method<&EventDispatcher::removeEventListener>("removeEventListener")
        .template method<&EventDispatcher::willTrigger>("willTrigger")
        .template method<&EventDispatcher::dispatchCompleteEvent_>("__dispatchCompleteEvent")
        .template method<&EventDispatcher::dispatchIOErrorEvent_>("__dispatchIOErrorEvent")
        .emptyInstance()
        .constructor([](const runtime::Value* v, int n) -> runtime::Ref<runtime::Object> {
            // The target is optional; without an argument the dispatcher reports itself.
            return runtime::make<EventDispatcher>(n > 0 ? v[0].object() : nullptr);
        });
})

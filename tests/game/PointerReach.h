#pragma once
// Pointer listeners that no pointer can reach. The stage sends a pointer event along the chain of
// interactive objects above the object picked under the pointer, so a listener runs only on an
// interactive object that can be in such a chain: none of its ancestors keeps its children from
// the pointer (mouseChildren off), and the pick can stop at it or inside it (it is mouseEnabled, or
// holds something the pick stops at). A listener on a bitmap or a shape never runs.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/display/DisplayObject.h"
#include "framework/display/DisplayObjectContainer.h"
#include "framework/display/InteractiveObject.h"
#include "platform/runtime/ClassInfo.h"

namespace testing_game {

// The event types the stage sends along a pointer's chain.
inline const std::vector<std::string>& pointerEventTypes() {
    static const std::vector<std::string> types = {
        "click", "doubleClick", "mouseDown", "mouseUp", "mouseMove", "mouseOver", "mouseOut", "rollOver",
        "rollOut", "mouseWheel", "middleClick", "middleMouseDown", "middleMouseUp", "rightClick",
        "rightMouseDown", "rightMouseUp", "touchBegin", "touchEnd", "touchMove", "touchOut", "touchOver",
        "touchRollOut", "touchRollOver", "touchTap"};
    return types;
}

inline std::string classOf(framework::DisplayObject* o) {
    const runtime::ClassInfo* info = o->classInfo();
    return info ? info->shortName() : "?";
}

// An object, its class and name, and those of its ancestors, outermost first.
inline std::string displayPath(framework::DisplayObject* o) {
    std::string path;
    for (runtime::Ref<framework::DisplayObject> at(o); at; at = at->get_parent()) {
        std::string step = classOf(at.get());
        const std::string name = at->get_name().str();
        if (!name.empty()) step += "(" + name + ")";
        path = path.empty() ? step : step + " > " + path;
    }
    return path;
}

// Whether a pick under the pointer can stop at `o` or inside it: any object but an interactive one
// with mouseEnabled off stops it; a container lets it on to its children only with mouseChildren.
inline bool pickStopsIn(framework::DisplayObject* o) {
    framework::InteractiveObject* io = o->asInteractiveObject_();
    if (!io || io->get_mouseEnabled()) return true;
    auto* c = dynamic_cast<framework::DisplayObjectContainer*>(o);
    if (!c || !c->get_mouseChildren()) return false;
    for (int i = 0; i < c->get_numChildren(); ++i)
        if (pickStopsIn(c->getChildAt(i).get())) return true;
    return false;
}

// Why no pointer event can reach `o` as it stands; "" when one can.
inline std::string whyUnreachable(framework::DisplayObject* o) {
    if (!o->asInteractiveObject_()) return "a " + classOf(o) + " is never in a pointer's chain";
    for (auto p = o->get_parent(); p; p = p->get_parent())
        if (!p->get_mouseChildren()) return "under " + classOf(p.get()) + ", whose mouseChildren is off";
    if (!pickStopsIn(o)) return "mouseEnabled off, and nothing inside it takes the pointer";
    return "";
}

// Every object of a display tree that listens for a pointer event, seen over several sweeps: one
// that no sweep found reachable is a listener no player's pointer reaches.
class PointerReach {
public:
    // Looks at every object under `root` as it stands now; `when` names the moment.
    void sweep(const runtime::Ref<framework::DisplayObject>& root, const std::string& when) {
        walk(root.get(), when);
    }

    // The listeners reachable in none of the sweeps that saw them, a line each.
    std::vector<std::string> neverReached() const {
        std::vector<std::string> out;
        for (const auto& [object, seen] : seen_)
            if (!seen.reached) out.push_back(seen.path + " [" + seen.types + "]: " + seen.why + " (seen " + seen.when + ")");
        return out;
    }

    std::size_t listenersSeen() const { return seen_.size(); }

private:
    struct Seen {
        runtime::Ref<framework::DisplayObject> object;  // kept, so no later object takes its address
        std::string path, types, why, when;
        bool reached = false;
    };

    void walk(framework::DisplayObject* o, const std::string& when) {
        std::string types;
        for (const std::string& type : pointerEventTypes())
            if (o->hasEventListener(runtime::String(type))) types += (types.empty() ? "" : ",") + type;
        if (!types.empty()) {
            Seen& s = seen_[o];
            if (!s.object) {
                s.object = runtime::Ref<framework::DisplayObject>(o);
                s.path = displayPath(o);
                s.when = when;
            }
            s.types = types;
            const std::string why = whyUnreachable(o);
            if (why.empty()) s.reached = true;
            else s.why = why;
        }
        if (auto* c = dynamic_cast<framework::DisplayObjectContainer*>(o))
            for (int i = 0; i < c->get_numChildren(); ++i) walk(c->getChildAt(i).get(), when);
    }

    std::map<const framework::DisplayObject*, Seen> seen_;
};

}  // namespace testing_game

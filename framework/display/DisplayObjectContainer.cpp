/*
 * Keeps a container's child list in step with its native counterpart and walks that list to pass
 * events, lookups and notifications down the display tree. Swaps and removals reach the native
 * side as bare indexes, so children_ and the native list must hold the same children in the same
 * order. Adding goes through addChild, which sets the parent, appends, then tells the native side.
 * Removing starts with setParent_(nullptr) on the child, while removeChildFromArray_ is the step
 * that drops an entry from both lists. The native function slots are shared by all containers and
 * filled by initClass.
 */
#include "DisplayObjectContainer.h"

#include "Stage.h"
#include "framework/Lib.h"
#include "framework/errors/ArgumentError.h"
#include "framework/errors/RangeError.h"

namespace framework {

using runtime::Ref;

namespace {
// Throws typed error objects, where Thrown::text is used for plain messages. Being noreturn, it
// lets getChildAt end without a return after the error path.
[[noreturn]] void raise(const Ref<Error>& error) { throw runtime::Thrown(runtime::Value(error)); }
}  // namespace

void DisplayObjectContainer::initClass() {
    // The static local makes the lambda run on the first call only, so every constructor can call
    // initClass cheaply. The bool exists just to drive that.
    static const bool done = [] {
        media_create_display_object_container = MEDIA_LOAD(media_native_create_display_object_container);
        media_doc_add_child = MEDIA_LOAD(media_native_doc_add_child);
        media_doc_remove_child = MEDIA_LOAD(media_native_doc_remove_child);
        media_doc_set_child_index = MEDIA_LOAD(media_native_doc_set_child_index);
        media_doc_swap_children = MEDIA_LOAD(media_native_doc_swap_children);
        media_doc_get_mouse_children = MEDIA_LOAD(media_native_doc_get_mouse_children);
        media_doc_set_mouse_children = MEDIA_LOAD(media_native_doc_set_mouse_children);
        return true;
    }();
    (void)done;
}

DisplayObjectContainer::DisplayObjectContainer(const runtime::Value& handle, const runtime::String& type)
    : InteractiveObject(handle, type) {
    initClass();
}

Ref<DisplayObject> DisplayObjectContainer::addChild(const Ref<DisplayObject>& child) {
    if (!child) runtime::Thrown::text("Cannot add a null child");
    if (child.get() == static_cast<DisplayObject*>(this)) runtime::Thrown::text("Adding to self");
    // Holds a reference to this container so it outlives the calls below, whatever they release.
    Ref<DisplayObject> keepThis(this);
    // Adding a child that is already here moves it to the end: with 4 children it goes to index 3.
    // The count stays the same and no native add is sent.
    if (child->parent_.get() == this) {
        setChildIndex(child, get_numChildren() - 1);
        return child;
    }
    // The parent is set before the append, so anything run inside setParent_ still sees the list
    // without this child.
    child->setParent_(this);
    children_.push_back(child);
    media_doc_add_child(handle_, child->handle_);
    return child;
}

// Appends first, then moves, so the index is checked against a count that includes the child. With
// A B C, adding D at 1 makes A B C D and then A D B C; index 3 is valid too.
Ref<DisplayObject> DisplayObjectContainer::addChildAt(const Ref<DisplayObject>& child, int index) {
    addChild(child);
    setChildIndex(child, index);
    return child;
}

void DisplayObjectContainer::setChildIndex(const Ref<DisplayObject>& child, int index) {
    if (index < 0 || index >= get_numChildren()) runtime::Thrown::text("Invalid index position " + std::to_string(index));
    if (!child) runtime::Thrown::text("setChildIndex : object null not found.");
    // The current position is needed both to prove membership and as the start of the shift below.
    int s = getChildIndex_(child.get());
    if (s == -1) {
        std::string msg = "setChildIndex : object " + child->toString() + " not found.";
        if (child->parent_.get() == this) msg += "Internal error: Child was not in __children array!";
        runtime::Thrown::text(msg);
    }
    media_doc_set_child_index(handle_, child->handle_, index);
    // Keeps the child referenced while the shift overwrites its slot. Moving D from 3 to 1 in A B
    // C D copies C, then B, one place up and writes D at 1: A D B C. Moving A from 0 to 2 shifts
    // the other way and gives B C A D. Equal indexes run neither loop.
    Ref<DisplayObject> moving = children_[static_cast<std::size_t>(s)];
    if (index < s) {
        for (int i = s; i > index; --i) children_[static_cast<std::size_t>(i)] = children_[static_cast<std::size_t>(i - 1)];
    } else {
        for (int i = s; i < index; ++i) children_[static_cast<std::size_t>(i)] = children_[static_cast<std::size_t>(i + 1)];
    }
    children_[static_cast<std::size_t>(index)] = moving;
}

// Looks both children up by identity and leaves the swap to swapChildrenAt. It fails before
// anything changes if either one is not a direct child.
void DisplayObjectContainer::swapChildren(const Ref<DisplayObject>& child1, const Ref<DisplayObject>& child2) {
    int i1 = getChildIndex_(child1.get());
    int i2 = getChildIndex_(child2.get());
    if (i1 == -1 || i2 == -1) runtime::Thrown::text("swapChildren:Could not find children");
    swapChildrenAt(i1, i2);
}

void DisplayObjectContainer::swapChildrenAt(int index1, int index2) {
    int n = get_numChildren();
    if (index1 < 0 || index2 < 0 || index1 >= n || index2 >= n)
        raise(runtime::make<RangeError>("swapChildrenAt : index out of bounds"));
    // Equal indexes are accepted after the range check, but skip the native call.
    if (index1 == index2) return;
    std::swap(children_[static_cast<std::size_t>(index1)], children_[static_cast<std::size_t>(index2)]);
    media_doc_swap_children(handle_, index1, index2);
}

// A child that is not in this list gives null back instead of an error.
Ref<DisplayObject> DisplayObjectContainer::removeChild(const Ref<DisplayObject>& child) {
    if (getChildIndex_(child.get()) == -1) return nullptr;
    // The argument may refer to the very slot in children_ that is about to go, so a separate
    // reference keeps the object alive for the return.
    Ref<DisplayObject> keep = child;
    child->setParent_(nullptr);
    return keep;
}

Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= get_numChildren())
        raise(runtime::make<ArgumentError>("The supplied DisplayObject must be a child of the caller."));
    // Takes a reference before detaching, since the list entry may have been the last one.
    Ref<DisplayObject> child = children_[static_cast<std::size_t>(index)];
    child->setParent_(nullptr);
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
    // The default end index stands for the last child. On an empty list that becomes -1, and the
    // call returns quietly.
    if (endIndex == 0x7FFFFFFF) {
        endIndex = get_numChildren() - 1;
        if (endIndex < 0) return;
    }
    // A start past the last child is not an error, even with an explicit end; a negative start or
    // an end past the last child raises below.
    if (beginIndex > get_numChildren() - 1) return;
    if (endIndex < beginIndex || beginIndex < 0 || endIndex > get_numChildren() - 1)
        raise(runtime::make<RangeError>("The supplied index is out of bounds."));
    // Removes at the same index each time because later children slide down into the gap. With 5
    // children and the range 1 to 3, it runs three times at index 1 and leaves the first and last.
    for (int i = 0, n = endIndex - beginIndex + 1; i < n; ++i) removeChildAt(beginIndex);
}

void DisplayObjectContainer::removeChildFromArray_(DisplayObject* child) {
    int i = getChildIndex_(child);
    if (i == -1) return;
    // The native side removes by position, so it is given the index found before the erase. A
    // child not in the list has already returned above.
    media_doc_remove_child(handle_, i);
    children_.erase(children_.begin() + i);
}

Ref<DisplayObject> DisplayObjectContainer::getChildAt(int index) {
    if (index >= 0 && index < get_numChildren()) return children_[static_cast<std::size_t>(index)];
    raise(runtime::make<RangeError>("getChildAt : index out of bounds " + std::to_string(index) + "/" +
                                    std::to_string(get_numChildren())));
}

// Searches direct children only and returns the first match in list order, or null.
Ref<DisplayObject> DisplayObjectContainer::getChildByName(const runtime::String& name) {
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Ref<DisplayObject> c = children_[i];
        if (c->get_name() == name) return c;
    }
    return nullptr;
}

// Compares object identity in a linear scan; -1 means not a direct child.
int DisplayObjectContainer::getChildIndex_(const DisplayObject* child) {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

// A container counts as containing itself. Otherwise the search goes depth first through the
// children's own contains_, so any depth is covered; null gives false.
bool DisplayObjectContainer::contains_(const DisplayObject* child) {
    if (!child) return false;
    if (child == this) return true;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Ref<DisplayObject> c = children_[i];
        if (c.get() == child || c->contains_(child)) return true;
    }
    return false;
}

bool DisplayObjectContainer::get_mouseChildren() { return media_doc_get_mouse_children(handle_).toBool(); }

// Returns the value passed in, not one read back from the native side, which holds the setting.
bool DisplayObjectContainer::set_mouseChildren(bool value) {
    media_doc_set_mouse_children(handle_, value);
    return value;
}

// Children receive the event before the container itself. Handlers may change the list, so this
// container and the current child are both held by reference during the calls.
void DisplayObjectContainer::broadcast_(const Ref<Event>& event) {
    Ref<DisplayObject> keep(this);
    std::size_t i = 0;
    while (i < children_.size()) {
        Ref<DisplayObject> child = children_[i];
        child->broadcast_(event);
        if (i >= children_.size()) break;
        // Advances only if the same child is still in this slot. If B removes itself from A B C at
        // index 1, C is now there and is visited next without being skipped.
        if (children_[i].get() == child.get()) ++i;
    }
    DisplayObject::broadcast_(event);
}

// Checks this object first, then descends depth first. The result is a plain pointer that holds no
// reference, and null means no match.
DisplayObject* DisplayObjectContainer::findByID_(int id) {
    if (id == id_) return this;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (DisplayObject* found = children_[i]->findByID_(id)) return found;
    return nullptr;
}

// Appends to the shared result vector: the base class handles this object first, then each child
// adds its own in list order.
void DisplayObjectContainer::getObjectsUnderPoint_(const Ref<Point>& point, std::vector<Ref<DisplayObject>>& result) {
    DisplayObject::getObjectsUnderPoint_(point, result);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Ref<DisplayObject> c = children_[i];
        c->getObjectsUnderPoint_(point, result);
    }
}

std::vector<Ref<DisplayObject>> DisplayObjectContainer::getObjectsUnderPoint(const Ref<Point>& point) {
    Ref<DisplayObject> keep(this);
    bool onStage = static_cast<bool>(get_stage());
    bool wasVisible = get_visible();
    // Off stage, the container is put on the stage just for the query, hidden so that it does not
    // show. Visibility is saved beforehand and restored after the removal.
    if (!onStage) {
        set_visible(false);
        Lib::get_stage()->addChild(keep);
    }
    std::vector<Ref<DisplayObject>> result;
    getObjectsUnderPoint_(point, result);
    if (!onStage) {
        Lib::get_stage()->removeChild(keep);
        set_visible(wasVisible);
    }
    return result;
}

// Handles this object first, then passes the same object pointer down unchanged, so descendants
// learn which object was added rather than just their own parent.
void DisplayObjectContainer::onAdded_(DisplayObject* object, bool onStage) {
    DisplayObject::onAdded_(object, onStage);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Ref<DisplayObject> c = children_[i];
        c->onAdded_(object, onStage);
    }
}

void DisplayObjectContainer::onRemoved_(DisplayObject* object, bool wasOnStage) {
    DisplayObject::onRemoved_(object, wasOnStage);
    // Indexing with a fresh size check each round tolerates list changes during the calls, where
    // iterators could be invalidated.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        Ref<DisplayObject> c = children_[i];
        c->onRemoved_(object, wasOnStage);
    }
}

RUNTIME_DEFINE_CLASS(DisplayObjectContainer, "framework._native.display.DisplayObjectContainer", InteractiveObject,
                     (auto& b) {
    using C = DisplayObjectContainer;
    b.template property<&C::get_mouseChildren, &C::set_mouseChildren>("mouseChildren")
        .template readOnlyProperty<&C::get_numChildren>("numChildren")
        .template property<&C::get_tabChildren, &C::set_tabChildren>("tabChildren")
        .template method<&C::addChild>("addChild")
        .template method<&C::addChildAt>("addChildAt")
        .template method<&C::contains>("contains")
        .template method<&C::getChildAt>("getChildAt")
        .template method<&C::getChildByName>("getChildByName")
        .template method<&C::getChildIndex>("getChildIndex")
        .template method<&C::removeChild>("removeChild")
        .template method<&C::removeChildAt>("removeChildAt")
        .template method<&C::setChildIndex>("setChildIndex")
        .template method<&C::swapChildren>("swapChildren")
        .template method<&C::swapChildrenAt>("swapChildrenAt")
        .template staticField<&C::media_create_display_object_container>("media_create_display_object_container")
        .template staticField<&C::media_doc_add_child>("media_doc_add_child")
        .template staticField<&C::media_doc_remove_child>("media_doc_remove_child")
        .template staticField<&C::media_doc_set_child_index>("media_doc_set_child_index")
        .template staticField<&C::media_doc_swap_children>("media_doc_swap_children")
        .template staticField<&C::media_doc_get_mouse_children>("media_doc_get_mouse_children")
        .template staticField<&C::media_doc_set_mouse_children>("media_doc_set_mouse_children");
    // numChildren without property access: a storage slot of its own, 0 until written.
    runtime::Member m = *b.info().findMember("numChildren");
    // Does not call get_numChildren, so this read is independent of the length of children_.
    m.rawGet = [](runtime::Object* o) -> runtime::Value {
        runtime::Value* slot = o->shadowSlot("numChildren", false);
        return slot ? *slot : runtime::Value(0);
    };
    b.info().addMember(std::move(m));
})

}  // namespace framework

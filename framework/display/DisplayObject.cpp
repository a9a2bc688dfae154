/*
 * Implements a tree node as a layer over native primitives: most accessors pass handle_ straight
 * to the back end, while filters, mask, scale9Grid and scrollRect are also kept on this side.
 * Events take two routes. dispatchEvent runs the listeners here and then climbs parent by parent
 * if the event bubbles, whereas fireEvent_ collects the interactive ancestors first and runs
 * capture, target and bubble phases over them. setParent_ maintains the parent link and sends the
 * added and removed events around the change. The primitive slots must be filled before use, which
 * the constructor ensures through initClass.
 */
#include "DisplayObject.h"

#include "DisplayObjectContainer.h"
#include "InteractiveObject.h"
#include "MovieClip.h"
#include "Stage.h"
#include "framework/Lib.h"
#include "framework/events/EventPhase.h"
#include "framework/geom/Transform.h"

namespace framework {

using runtime::Ref;
using runtime::Value;

void DisplayObject::initClass() {
    static const bool done = [] {
// Expands the list in the header into one assignment per slot, so a primitive added there is
// loaded here without further edits.
#define FRAMEWORK_LOAD_SLOT(slot, primitive) slot = MEDIA_LOAD(primitive);
        FRAMEWORK_DISPLAY_OBJECT_PRIMITIVES(FRAMEWORK_LOAD_SLOT)
#undef FRAMEWORK_LOAD_SLOT
        return true;
    }();
    (void)done;
}

// handle_ must be stored before the id is read and the name set, since both calls pass it. Type
// "Shape" with id 12 gives the name "Shape 12". set_name is virtual, but during construction this
// class's version runs, not a subclass's.
DisplayObject::DisplayObject(const Value& handle, const runtime::String& type) : EventDispatcher(this) {
    initClass();
    handle_ = handle;
    id_ = media_display_object_get_id(handle_).toInt();
    set_name(runtime::String(type.toText() + " " + std::to_string(id_)));
}

DisplayObject::~DisplayObject() {
    // The slot is empty if initClass has not run, and handle_ is null on an object built with
    // NoInit; in both cases there is no node to release.
    if (!media_display_object_release || handle_.isNull()) return;
    // Destructors are noexcept by default, so an exception escaping from here would terminate the
    // program. A failed release is therefore dropped.
    try {
        media_display_object_release(handle_);
    } catch (...) {
    }
}

// ---- geometry ----

Ref<Rectangle> DisplayObject::getBounds(const Ref<DisplayObject>& target) {
    // The back end writes its answer into r. A null target is passed on as null, and the final
    // true is the one difference from getRect, which passes false.
    auto r = runtime::make<Rectangle>();
    media_display_object_get_bounds(handle_, target ? target->handle_ : Value(), r, true);
    return r;
}

Ref<Rectangle> DisplayObject::getRect(const Ref<DisplayObject>& target) {
    auto r = runtime::make<Rectangle>();
    media_display_object_get_bounds(handle_, target ? target->handle_ : Value(), r, false);
    return r;
}

Ref<Point> DisplayObject::globalToLocal(const Ref<Point>& point) {
    // The primitive converts the point in place, so it gets a clone and the caller's point keeps
    // its values. point itself must not be null.
    Ref<Point> p = point->clone();
    media_display_object_global_to_local(handle_, p);
    return p;
}

Ref<Point> DisplayObject::localToGlobal(const Ref<Point>& point) {
    Ref<Point> p = point->clone();
    media_display_object_local_to_global(handle_, p);
    return p;
}

bool DisplayObject::hitTestObject(const Ref<DisplayObject>& other) {
    // Both objects need a parent for a hit to be possible; an object not in a tree gives false, as
    // does a null other.
    if (!other || !other->get_parent() || !get_parent()) return false;
    Ref<DisplayObject> self(this);
    // Both rectangles are taken in this object's coordinate space, as intersects would mean
    // nothing between rectangles from different spaces. The test is on bounds only, so two shapes
    // whose boxes overlap at empty corners still count as a hit.
    return getBounds(self)->intersects(other->getBounds(self));
}

bool DisplayObject::hitTestPoint(double x, double y, bool shapeFlag) {
    return media_display_object_hit_test_point(handle_, x, y, shapeFlag, true).toBool();
}

void DisplayObject::getObjectsUnderPoint_(const Ref<Point>& point, std::vector<Ref<DisplayObject>>& result) {
    // Unlike hitTestPoint, this fixes the shape flag to true and passes false as the last
    // argument. The result is appended, so one vector can collect hits from many objects.
    if (media_display_object_hit_test_point(handle_, point->x, point->y, true, false).toBool())
        result.push_back(Ref<DisplayObject>(this));
}

void DisplayObject::drawToSurface_(const Value& surface, const Ref<Matrix>& matrix,
                                   const Ref<ColorTransform>& colorTransform, const runtime::String& blendMode,
                                   const Ref<Rectangle>& clipRect, bool) {
    media_display_object_draw_to_surface(handle_, surface, matrix, colorTransform, blendMode, clipRect);
}

Ref<Matrix> DisplayObject::getMatrix_() {
    auto m = runtime::make<Matrix>();
    // The last argument chooses the matrix: false for the object's own, true for the concatenated
    // one that getConcatenatedMatrix_ asks for. The colour transform getters use their flag the
    // same way.
    media_display_object_get_matrix(handle_, m, false);
    return m;
}

Ref<Matrix> DisplayObject::getConcatenatedMatrix_() {
    auto m = runtime::make<Matrix>();
    media_display_object_get_matrix(handle_, m, true);
    return m;
}

void DisplayObject::setMatrix_(const Ref<Matrix>& matrix) { media_display_object_set_matrix(handle_, matrix); }

Ref<ColorTransform> DisplayObject::getColorTransform_() {
    auto ct = runtime::make<ColorTransform>();
    media_display_object_get_color_transform(handle_, ct, false);
    return ct;
}

Ref<ColorTransform> DisplayObject::getConcatenatedColorTransform_() {
    auto ct = runtime::make<ColorTransform>();
    media_display_object_get_color_transform(handle_, ct, true);
    return ct;
}

void DisplayObject::setColorTransform_(const Ref<ColorTransform>& ct) {
    media_display_object_set_color_transform(handle_, ct);
}

Ref<Rectangle> DisplayObject::getPixelBounds_() {
    auto r = runtime::make<Rectangle>();
    media_display_object_get_pixel_bounds(handle_, r);
    return r;
}

// ---- events and the tree ----

DisplayObject* DisplayObject::findByID_(int id) { return id == id_ ? this : nullptr; }

// Appends this object if it is interactive, then lets the parent do the same, so the result runs
// innermost first. A non-interactive node is skipped without ending the climb: for A in B in C
// with B not interactive, the stack is A, C.
void DisplayObject::getInteractiveObjectStack_(std::vector<Ref<DisplayObject>>& stack) {
    if (InteractiveObject* io = asInteractiveObject_()) stack.push_back(Ref<DisplayObject>(io));
    if (auto p = parent_.lock()) p->getInteractiveObjectStack_(stack);
}

bool DisplayObject::dispatchEvent_(const Ref<Event>& event) {
    Ref<runtime::Object> self(this);
    // The target is filled in only when missing, so an event that moves on to other objects keeps
    // its first target while the current target follows each dispatch.
    if (!event->get_target()) event->set_target(self);
    event->set_currentTarget(self);
    // The base class is named explicitly because a plain dispatchEvent call would reach the
    // override below, which calls back into this method without end.
    return EventDispatcher::dispatchEvent(event);
}

bool DisplayObject::dispatchEvent(const Ref<Event>& event) {
    // A listener may drop the last outside reference to this object, and its members are still
    // needed after the listeners return.
    Ref<DisplayObject> keep(this);
    bool result = dispatchEvent_(event);
    // Cancelling stops the climb and reports true, whatever the listeners' result was.
    if (event->getIsCancelled_()) return true;
    if (event->get_bubbles()) {
        // The parent is read after the listeners have run, so if one of them moved the object, the
        // event goes on to the new parent.
        Ref<DisplayObjectContainer> p = get_parent();
        // The comparison with this stops endless recursion for an object that is its own parent.
        // The parent's result is not used; the caller gets the one from this object.
        if (p && static_cast<DisplayObject*>(p.get()) != this) p->dispatchEvent(event);
    }
    return result;
}

namespace {
// Capture from the outermost of n ancestors (at(0) is the innermost), the target, then bubble.
template <class At>
void firePhases(DisplayObject* self, const Ref<Event>& event, std::size_t n, At at) {
    // Listeners on an ancestor can detach self before its own phase comes, so a reference is held
    // for the whole run.
    Ref<DisplayObject> keep(self);
    if (n > 0) {
        event->setPhase_(EventPhase::CAPTURING_PHASE);
        // This must precede the capture loop: dispatchEvent_ fills in a missing target, and would
        // otherwise name the outermost ancestor. Without ancestors the block is skipped and
        // dispatchEvent_ sets self if no target is present.
        event->set_target(Ref<runtime::Object>(self));
        // Testing before decrementing lets the unsigned index reach 0 without wrapping: n = 3
        // visits 2, 1, 0, and n = 0 would visit nothing.
        for (std::size_t i = n; i-- > 0;) {
            at(i)->dispatchEvent_(event);
            // Cancelling during capture skips the target and bubble phases as well.
            if (event->getIsCancelled_()) return;
        }
    }
    event->setPhase_(EventPhase::AT_TARGET);
    self->dispatchEvent_(event);
    // Capture and target phases run for a non-bubbling event too; only the way back up depends on
    // get_bubbles.
    if (event->getIsCancelled_() || !event->get_bubbles()) return;
    event->setPhase_(EventPhase::BUBBLING_PHASE);
    for (std::size_t i = 0; i < n; ++i) {
        at(i)->dispatchEvent_(event);
        if (event->getIsCancelled_()) return;
    }
}
}  // namespace

void DisplayObject::fireEvent_(const Ref<Event>& event) {
    std::vector<Ref<DisplayObject>> stack;
    // Collection starts at the parent, because this object gets its turn in the target phase and
    // would otherwise be called again as its own ancestor. The vector's strong references keep the
    // route alive and unchanged while listeners alter the tree.
    if (auto p = parent_.lock()) p->getInteractiveObjectStack_(stack);
    firePhases(this, event, stack.size(), [&stack](std::size_t i) { return stack[i].get(); });
}

void DisplayObject::fireEventAlong_(const Ref<Event>& event, std::span<const Ref<InteractiveObject>> ancestors,
                                    bool innermostFirst) {
    // The span owns nothing, so the caller has to keep the list alive and unmodified until the
    // listeners have finished.
    const std::size_t n = ancestors.size();
    firePhases(this, event, n, [&](std::size_t i) -> DisplayObject* {
        // firePhases expects index 0 to be the innermost ancestor, so an outermost-first list is
        // read backwards: with n = 3, i = 0 picks entry 2 and i = 2 picks entry 0.
        return ancestors[innermostFirst ? i : n - 1 - i].get();
    });
}

void DisplayObject::broadcast_(const Ref<Event>& event) {
    // An object without listeners of the type runs nothing; the first one reached is still the
    // event's target.
    if (listensFor_(*event)) dispatchEvent_(event);
    else if (!event->get_target()) event->set_target(Ref<runtime::Object>(this));
}

// Moves the object to another parent, or detaches it when parent is null. The steps are ordered so
// that removed events go out under the old parent and added events under the new one. The object
// is not put into the new parent's child array here.
DisplayObjectContainer* DisplayObject::setParent_(DisplayObjectContainer* parent) {
    // Removal from the old parent's array may release the last other reference to this object.
    Ref<DisplayObject> keep(this);
    Ref<DisplayObjectContainer> old = parent_.lock();
    // Setting the same parent again, or null on a detached object, sends no events.
    if (old.get() == parent) return parent;
    if (old) {
        old->removeChildFromArray_(this);
        // parent_ still names the old container here, so get_stage answers for the place being
        // left. For the same reason REMOVED can still bubble through the old ancestors.
        bool wasOnStage = static_cast<bool>(get_stage());
        onRemoved_(this, wasOnStage);
    }
    parent_ = parent;
    if (parent) {
        // Asked again after the link has changed, so this tells whether the new place is on the
        // stage. A move from one staged container to another therefore sends both
        // REMOVED_FROM_STAGE and ADDED_TO_STAGE.
        bool onStage = static_cast<bool>(get_stage());
        onAdded_(this, onStage);
    }
    return parent;
}

void DisplayObject::onAdded_(DisplayObject* object, bool onStage) {
    // object is the one whose parent changed. ADDED is sent by that object alone and bubbles,
    // whereas ADDED_TO_STAGE concerns each notified object and does not bubble.
    if (object == this) {
        auto e = runtime::make<Event>(Event::ADDED, true, false);
        e->set_target(Ref<runtime::Object>(this));
        dispatchEvent(e);
    }
    if (onStage) {
        auto e = runtime::make<Event>(Event::ADDED_TO_STAGE, false, false);
        e->set_target(Ref<runtime::Object>(this));
        dispatchEvent(e);
    }
}

void DisplayObject::onRemoved_(DisplayObject* object, bool wasOnStage) {
    // Mirrors onAdded_: REMOVED only for the object that was itself detached, REMOVED_FROM_STAGE
    // whenever it was on the stage before. wasOnStage must be found by the caller before the link
    // is cut.
    if (object == this) {
        auto e = runtime::make<Event>(Event::REMOVED, true, false);
        e->set_target(Ref<runtime::Object>(this));
        dispatchEvent(e);
    }
    if (wasOnStage) {
        auto e = runtime::make<Event>(Event::REMOVED_FROM_STAGE, false, false);
        e->set_target(Ref<runtime::Object>(this));
        dispatchEvent(e);
    }
}

// ---- properties ----

#define FORWARD_NUMBER(NAME, PRIM)                                         \
    double DisplayObject::get_##NAME() { return media_display_object_get_##PRIM(handle_).toFloat(); } \
    double DisplayObject::set_##NAME(double v) {                            \
        media_display_object_set_##PRIM(handle_, v);                        \
        return v;                                                           \
    }
// NAME forms the accessor and PRIM the slot, since the two are spelt differently, as in
// cacheAsBitmap and cache_as_bitmap. The setter returns the value it was given, not one read back.
#define FORWARD_BOOL(NAME, PRIM)                                           \
    bool DisplayObject::get_##NAME() { return media_display_object_get_##PRIM(handle_).toBool(); } \
    bool DisplayObject::set_##NAME(bool v) {                                \
        media_display_object_set_##PRIM(handle_, v);                        \
        return v;                                                           \
    }

// These lines define the accessors declared in the header. Nothing is cached, so each read asks
// the back end, and a property that needs state on this side must be written out by hand as below.
FORWARD_NUMBER(x, x)
FORWARD_NUMBER(y, y)
FORWARD_NUMBER(z, z)
FORWARD_NUMBER(scaleX, scale_x)
FORWARD_NUMBER(scaleY, scale_y)
FORWARD_NUMBER(rotation, rotation)
FORWARD_NUMBER(alpha, alpha)
FORWARD_NUMBER(width, width)
FORWARD_NUMBER(height, height)
FORWARD_BOOL(visible, visible)
FORWARD_BOOL(cacheAsBitmap, cache_as_bitmap)
FORWARD_BOOL(pedanticBitmapCaching, pedantic_bitmap_caching)
#undef FORWARD_NUMBER
#undef FORWARD_BOOL

double DisplayObject::get_mouseX() { return media_display_object_get_mouse_x(handle_).toFloat(); }
double DisplayObject::get_mouseY() { return media_display_object_get_mouse_y(handle_).toFloat(); }

runtime::String DisplayObject::get_name() { return media_display_object_get_name(handle_).toStringValue(); }

runtime::String DisplayObject::set_name(const runtime::String& v) {
    media_display_object_set_name(handle_, v);
    return v;
}

Value DisplayObject::get_opaqueBackground() {
    int i = media_display_object_get_bg(handle_).toInt();
    // Bit 24 says whether a background is set, and the low 24 bits hold the colour. So 0x01FF0000
    // gives 0xFF0000 and 0x01000000 gives black, 0, while 0x00FF0000 gives null.
    return (i & 0x01000000) ? Value(i & 0xFFFFFF) : Value();
}

Value DisplayObject::set_opaqueBackground(const Value& v) {
    media_display_object_set_bg(handle_, v.isNull() ? Value(0) : v);
    return v;
}

BlendMode DisplayObject::get_blendMode() {
    return runtime::enumFromIndex<BlendMode>(media_display_object_get_blend_mode(handle_).toInt());
}

// The enumerator's position is what is sent, so reordering BlendMode would change the meaning of
// the value.
BlendMode DisplayObject::set_blendMode(BlendMode v) {
    media_display_object_set_blend_mode(handle_, static_cast<int>(v));
    return v;
}

// Hands out a new array of clones, so editing a returned filter changes nothing until the array is
// assigned back. With no filters the array is empty rather than null.
Ref<runtime::Array> DisplayObject::get_filters() {
    auto out = runtime::make<runtime::Array>();
    if (filters_)
        for (const Value& f : filters_->items)
            if (auto* filter = f.as<BitmapFilter>()) out->push(Value(filter->clone()));
    return out;
}

Ref<runtime::Array> DisplayObject::set_filters(const Ref<runtime::Array>& v) {
    if (!v) {
        filters_ = nullptr;
    } else {
        filters_ = runtime::make<runtime::Array>();
        for (int i = 0; i < v->length(); ++i) {
            Value entry = v->at(i);
            // Entries that are not BitmapFilters, nulls included, are left out: three entries with
            // a null among them are stored as two. Cloning keeps later changes to the caller's
            // filters from reaching filters_.
            if (auto* filter = entry.as<BitmapFilter>()) filters_->push(Value(filter->clone()));
        }
    }
    // Null goes to the back end only when v was null; an empty array is sent as an empty array.
    // The returned array is a further copy, not v.
    media_display_object_set_filters(handle_, filters_ ? Value(filters_) : Value());
    return get_filters();
}

Ref<Graphics> DisplayObject::get_graphics() {
    // The wrapper is made on first use and kept, so repeated calls return the same Graphics.
    if (!graphicsCache_) graphicsCache_ = runtime::make<Graphics>(media_display_object_get_graphics(handle_));
    return graphicsCache_;
}

Ref<DisplayObject> DisplayObject::set_mask(const Ref<DisplayObject>& v) {
    // The field and the native mask are set together. The strong reference also keeps the mask
    // object alive while it is in use here.
    mask = v;
    media_display_object_set_mask(handle_, v ? v->handle_ : Value());
    return v;
}

Ref<DisplayObjectContainer> DisplayObject::get_parent() { return parent_.lock(); }

Ref<Stage> DisplayObject::get_stage() {
    Ref<DisplayObjectContainer> p = parent_.lock();
    // Climbs by recursion until a class overrides this with an answer of its own; a chain that
    // ends without a parent gives null. Being on the stage is thus not stored anywhere on the
    // object.
    return p ? p->get_stage() : Ref<Stage>();
}

Ref<DisplayObject> DisplayObject::get_root() {
    // The root is Lib's current object for anything on the stage and null otherwise; it is not
    // searched for among the ancestors.
    if (!get_stage()) return nullptr;
    return Lib::get_current();
}

Ref<Rectangle> DisplayObject::get_scale9Grid() { return scale9Grid_ ? scale9Grid_->clone() : Ref<Rectangle>(); }

Ref<Rectangle> DisplayObject::set_scale9Grid(const Ref<Rectangle>& v) {
    // Stores a private clone, so the caller can go on changing v without this side and the back
    // end drifting apart. The return value is v itself.
    scale9Grid_ = v ? v->clone() : Ref<Rectangle>();
    media_display_object_set_scale9_grid(handle_, scale9Grid_ ? Value(scale9Grid_) : Value());
    return v;
}

Ref<Rectangle> DisplayObject::get_scrollRect() { return scrollRect_ ? scrollRect_->clone() : Ref<Rectangle>(); }

Ref<Rectangle> DisplayObject::set_scrollRect(const Ref<Rectangle>& v) {
    // Handled like scale9Grid: changing a rectangle from get_scrollRect has no effect until it is
    // assigned again, because getter and setter both clone.
    scrollRect_ = v ? v->clone() : Ref<Rectangle>();
    media_display_object_set_scroll_rect(handle_, scrollRect_ ? Value(scrollRect_) : Value());
    return v;
}

// Each call makes a new Transform tied to this object, so two results are not the same reference.
Ref<Transform> DisplayObject::get_transform() { return runtime::make<Transform>(Ref<DisplayObject>(this)); }

Ref<Transform> DisplayObject::set_transform(const Ref<Transform>& v) {
    // Takes over the matrix and colour values rather than keeping v, which must not be null.
    setMatrix_(v->get_matrix());
    setColorTransform_(v->get_colorTransform());
    return v;
}

std::string DisplayObject::toString() const {
    // The cast is needed because get_name is not const, being a virtual call that queries the back
    // end.
    return const_cast<DisplayObject*>(this)->get_name().toText();
}

namespace {
// Each primitive slot is readable and replaceable by name.
void addSlotsByName(runtime::ClassBuilder<DisplayObject>& b) {
// The # operator turns the slot identifier into its string, so the registered name equals the C++
// one.
#define FRAMEWORK_SLOT_BY_NAME(slot, primitive) b.staticField<&DisplayObject::slot>(#slot);
    FRAMEWORK_DISPLAY_OBJECT_PRIMITIVES(FRAMEWORK_SLOT_BY_NAME)
#undef FRAMEWORK_SLOT_BY_NAME
}
}  // namespace

// Members bound to accessors go through virtual functions, so subclass overrides are honoured from
// scripts as well. The names with two underscores expose the internal state and hooks, and
// __parent uses the same getter as parent since the weak field cannot be handed out directly as a
// Ref.
RUNTIME_DEFINE_CLASS(DisplayObject, "framework._native.display.DisplayObject", EventDispatcher, (auto& b) {
    using D = DisplayObject;
    b.template property<&D::get_alpha, &D::set_alpha>("alpha")
        .template property<&D::get_blendMode, &D::set_blendMode>("blendMode")
        .template property<&D::get_cacheAsBitmap, &D::set_cacheAsBitmap>("cacheAsBitmap")
        .template property<&D::get_filters, &D::set_filters>("filters")
        .template readOnlyProperty<&D::get_graphics>("graphics")
        .template property<&D::get_height, &D::set_height>("height")
        .template field<&D::loaderInfo>("loaderInfo")
        .template property<&D::get_mask_, &D::set_mask>("mask")
        .template readOnlyProperty<&D::get_mouseX>("mouseX")
        .template readOnlyProperty<&D::get_mouseY>("mouseY")
        .template property<&D::get_name, &D::set_name>("name")
        .template property<&D::get_opaqueBackground, &D::set_opaqueBackground>("opaqueBackground")
        .template readOnlyProperty<&D::get_parent>("parent")
        .template property<&D::get_pedanticBitmapCaching, &D::set_pedanticBitmapCaching>("pedanticBitmapCaching")
        .template readOnlyProperty<&D::get_root>("root")
        .template property<&D::get_rotation, &D::set_rotation>("rotation")
        .template property<&D::get_scale9Grid, &D::set_scale9Grid>("scale9Grid")
        .template property<&D::get_scaleX, &D::set_scaleX>("scaleX")
        .template property<&D::get_scaleY, &D::set_scaleY>("scaleY")
        .template property<&D::get_scrollRect, &D::set_scrollRect>("scrollRect")
        .template readOnlyProperty<&D::get_stage>("stage")
        .template property<&D::get_transform, &D::set_transform>("transform")
        .template property<&D::get_visible, &D::set_visible>("visible")
        .template property<&D::get_width, &D::set_width>("width")
        .template property<&D::get_x, &D::set_x>("x")
        .template property<&D::get_y, &D::set_y>("y")
        .template property<&D::get_z, &D::set_z>("z")
        .template internalField<&D::handle_>("__handle")
        .template internalField<&D::filters_>("__filters")
        .template internalField<&D::graphicsCache_>("__graphicsCache")
        .template internalField<&D::id_>("__id")
        .template readOnlyProperty<&D::get_parent>("__parent")
        .template internalField<&D::scale9Grid_>("__scale9Grid")
        .template internalField<&D::scrollRect_>("__scrollRect")
        .template method<&D::getBounds>("getBounds")
        .template method<&D::getRect>("getRect")
        .template method<&D::globalToLocal>("globalToLocal")
        .template method<&D::hitTestObject>("hitTestObject")
        .template method<&D::hitTestPoint>("hitTestPoint")
        .template method<&D::localToGlobal>("localToGlobal")
        .template method<&D::dispatchEvent>("dispatchEvent")
        .template method<&D::broadcast_>("__broadcast")
        .template method<&D::dispatchEvent_>("__dispatchEvent")
        .template method<&D::fireEvent_>("__fireEvent")
        .template method<&D::getMatrix_>("__getMatrix")
        .template method<&D::getConcatenatedMatrix_>("__getConcatenatedMatrix")
        .template method<&D::setMatrix_>("__setMatrix")
        .template method<&D::getColorTransform_>("__getColorTransform")
        .template method<&D::getConcatenatedColorTransform_>("__getConcatenatedColorTransform")
        .template method<&D::setColorTransform_>("__setColorTransform")
        .template method<&D::getPixelBounds_>("__getPixelBounds");
    addSlotsByName(b);
    // A mask written by name without property access changes only the field.
    runtime::Member m = *b.info().findMember("mask");
    // m is a copy of the entry registered above, so the chain has to run first or findMember would
    // have nothing to return. Only the raw setter is changed; ordinary property writes still go
    // through set_mask.
    m.rawSet = [](runtime::Object* o, const Value& v) {
        static_cast<D*>(o)->mask = runtime::ValueTraits<Ref<D>>::from(v);
    };
    b.info().addMember(std::move(m));
})

}  // namespace framework

// Display-object and container primitives over the node store.
#include <cmath>

#include "Backend.h"
#include "NodeHandle.h"
#include "Records.h"
#include "platform/media/MediaExport.h"

using media::NodeStore;
using runtime::Value;

namespace {
NodeStore& store() { return NodeStore::get(); }

// Sets a field of node n that its drawing reads; only a new value counts as a change (the
// framework sets some every frame).
template <class T>
void assign(int n, T& field, const T& value) {
    if (field == value) return;
    field = value;
    store().changed(n);
}

// The node of a handle argument, or -1 (null, released or foreign handles).
int nodeOf(const Value& v) {
    auto* h = v.as<media::NodeHandle>();
    // The type is checked first, then the index against the store, so a handle kept after its node
    // is gone gives -1 and not another lookup.
    return h && store().valid(h->index) ? h->index : -1;
}

}  // namespace

// Getters answer null for a missing node (read by the framework as 0, false or null);
// setters on a missing node do nothing.
#define NODE_OR_NULL(argIndex)       \
    int n = nodeOf(MEDIA_ARG(argIndex)); \
    if (n < 0) return {};

// Makes a getter and setter pair for one node field. FIELD may be a path into a member, such as
// color.alphaMultiplier. assign deduces one type from both of its arguments, so TYPE must be a
// conversion that returns exactly the field's type, or the setter does not compile.
#define NODE_FIELD(NAME, FIELD, TYPE)                                       \
    MEDIA_EXPORT(media_native_display_object_get_##NAME, 1) {               \
        NODE_OR_NULL(0);                                                    \
        return Value(store().at(n).FIELD);                                  \
    }                                                                       \
    MEDIA_EXPORT(media_native_display_object_set_##NAME, 2) {               \
        NODE_OR_NULL(0);                                                    \
        assign(n, store().at(n).FIELD, MEDIA_ARG(1).TYPE());                \
        return {};                                                          \
    }

// Each setter made here goes through assign, so a new value for a flag such as needs_soft_keyboard
// also raises the node's version.
NODE_FIELD(x, x, toFloat)
NODE_FIELD(y, y, toFloat)
NODE_FIELD(z, z, toFloat)
NODE_FIELD(scale_x, scaleX, toFloat)
NODE_FIELD(scale_y, scaleY, toFloat)
NODE_FIELD(alpha, color.alphaMultiplier, toFloat)
NODE_FIELD(visible, visible, toBool)
NODE_FIELD(cache_as_bitmap, cacheAsBitmap, toBool)
NODE_FIELD(pedantic_bitmap_caching, pedanticBitmapCaching, toBool)
NODE_FIELD(needs_soft_keyboard, needsSoftKeyboard, toBool)
NODE_FIELD(moves_for_soft_keyboard, movesForSoftKeyboard, toBool)

MEDIA_EXPORT(media_native_create_display_object, 0) {
    return Value(runtime::make<media::NodeHandle>(NodeStore::Kind::Object));
}

MEDIA_EXPORT(media_native_create_display_object_container, 0) {
    return Value(runtime::make<media::NodeHandle>(NodeStore::Kind::Container));
}

MEDIA_EXPORT(media_native_display_object_release, 1) {
    if (auto* h = MEDIA_ARG(0).as<media::NodeHandle>()) h->release();
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_id, 1) {
    NODE_OR_NULL(0);
    return Value(store().at(n).id);
}

// A test primitive: the node's version (NodeStore::changed), which rises with what it draws.
MEDIA_EXPORT(media_native_display_object_get_version, 1) {
    NODE_OR_NULL(0);
    // A double holds whole numbers exactly up to 2^53, well past the range of a 32-bit integer.
    return Value(static_cast<double>(store().at(n).version));
}

MEDIA_EXPORT(media_native_display_object_get_rotation, 1) {
    NODE_OR_NULL(0);
    return Value(store().at(n).rotation);
}

MEDIA_EXPORT(media_native_display_object_set_rotation, 2) {
    NODE_OR_NULL(0);
    // fmod keeps the sign and leaves a value between -360 and 360, so one turn either way is
    // enough to reach -180 to 180. For example 270 becomes -90, -190 becomes 170 and 540 becomes
    // 180; both 180 and -180 can be stored.
    double r = std::fmod(MEDIA_ARG(1).toFloat(), 360.0);
    if (r > 180) r -= 360;
    if (r < -180) r += 360;
    // The comparison is with the folded angle, so setting 370 on a node already at 10 is no
    // change.
    assign(n, store().at(n).rotation, r);
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_width, 1) {
    NODE_OR_NULL(0);
    return Value(store().displayWidth(n));
}

// A text field's width and height are its box's (in the parent's space); other nodes scale.
MEDIA_EXPORT(media_native_display_object_set_width, 2) {
    NODE_OR_NULL(0);
    auto& node = store().at(n);
    // Text fields resize their box and keep their scale; the store's own width setter is reached
    // only by the other nodes.
    if (node.text) {
        // The width asked for is in the parent's space and the box is in the field's own, so the
        // scale is divided out: 200 at scaleX -2 gives a box of 100. A mirrored field needs the
        // absolute value, and at scale 0 the box keeps its width, since there is nothing to divide
        // by.
        if (node.scaleX != 0) node.text->setWidth(MEDIA_ARG(1).toFloat() / std::fabs(node.scaleX));
        node.text->update();
        // Read back after update(), so the bounds follow the size the field has settled on and not
        // the number passed in.
        node.contentBounds = {0, 0, node.text->width(), node.text->height()};
        node.contentPending = false;
        // Called without comparing, so setting the same width again still raises the version.
        store().changed(n);
        return {};
    }
    store().setDisplayWidth(n, MEDIA_ARG(1).toFloat());
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_height, 1) {
    NODE_OR_NULL(0);
    return Value(store().displayHeight(n));
}

MEDIA_EXPORT(media_native_display_object_set_height, 2) {
    NODE_OR_NULL(0);
    auto& node = store().at(n);
    if (node.text) {
        // Works as for the width, with scaleY: a height of 30 at scaleY 0.5 gives a box of 60.
        if (node.scaleY != 0) node.text->setHeight(MEDIA_ARG(1).toFloat() / std::fabs(node.scaleY));
        node.text->update();
        node.contentBounds = {0, 0, node.text->width(), node.text->height()};
        // The bounds were written just above, so they are no longer marked as pending.
        node.contentPending = false;
        store().changed(n);
        return {};
    }
    store().setDisplayHeight(n, MEDIA_ARG(1).toFloat());
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_name, 1) {
    NODE_OR_NULL(0);
    return Value(store().at(n).name);
}

MEDIA_EXPORT(media_native_display_object_set_name, 2) {
    NODE_OR_NULL(0);
    // Written directly and not through assign, so a new name leaves the node's version alone. Null
    // is stored as an empty string.
    store().at(n).name = MEDIA_ARG(1).isNull() ? std::string() : MEDIA_ARG(1).toText();
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_bg, 1) {
    NODE_OR_NULL(0);
    return Value(store().at(n).background);
}

MEDIA_EXPORT(media_native_display_object_set_bg, 2) {
    NODE_OR_NULL(0);
    int v = MEDIA_ARG(1).toInt();
    // Plain 0 means no background. Any other value loses its top byte and gets bit 24 instead, so
    // opaque black, 0xFF000000, is stored as 0x01000000 and stays distinct from none, while
    // 0xFF102030 becomes 0x01102030.
    assign(n, store().at(n).background, v == 0 ? 0 : (0x01000000 | (v & 0xFFFFFF)));
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_blend_mode, 1) {
    NODE_OR_NULL(0);
    return Value(store().at(n).blendMode);
}

MEDIA_EXPORT(media_native_display_object_set_blend_mode, 2) {
    NODE_OR_NULL(0);
    int mode = MEDIA_ARG(1).toInt();
    // Modes run from 0 to 13; anything else, such as 14 or -1, is stored as 0, so code that reads
    // the field can rely on the range.
    assign(n, store().at(n).blendMode, mode >= 0 && mode <= 13 ? mode : 0);
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_pixel_snapping, 1) {
    NODE_OR_NULL(0);
    return Value(store().at(n).pixelSnapping);
}

MEDIA_EXPORT(media_native_display_object_set_pixel_snapping, 2) {
    NODE_OR_NULL(0);
    int mode = MEDIA_ARG(1).toInt();
    // Only 0, 1 and 2 are kept; other values fall back to 0.
    assign(n, store().at(n).pixelSnapping, mode >= 0 && mode <= 2 ? mode : 0);
    return {};
}

// Filters and the nine-slice grid are kept, not drawn (the game sets neither); they count as
// drawn all the same, so that drawing them later cannot leave a kept frame stale.
MEDIA_EXPORT(media_native_display_object_set_filters, 2) {
    NODE_OR_NULL(0);
    store().at(n).filters = MEDIA_ARG(1);
    store().changed(n);
    return {};
}

MEDIA_EXPORT(media_native_display_object_set_mask, 2) {
    NODE_OR_NULL(0);
    // The mask argument gets no check of its own: null or a released handle reaches setMask as -1.
    store().setMask(n, nodeOf(MEDIA_ARG(1)));
    return {};
}

MEDIA_EXPORT(media_native_display_object_set_scale9_grid, 2) {
    NODE_OR_NULL(0);
    auto& node = store().at(n);
    // The flag and the rectangle are compared separately. Null clears only the flag and leaves the
    // old rectangle in place, so readers must test the flag first.
    assign(n, node.hasScale9Grid, !MEDIA_ARG(1).isNull());
    if (node.hasScale9Grid) assign(n, node.scale9Grid, media::Records::rect(MEDIA_ARG(1)));
    return {};
}

MEDIA_EXPORT(media_native_display_object_set_scroll_rect, 2) {
    NODE_OR_NULL(0);
    auto& node = store().at(n);
    // Follows the same pattern as the grid: setting an equal rectangle each frame changes nothing,
    // and after a null the flag alone marks the change when the same rectangle comes back.
    assign(n, node.hasScrollRect, !MEDIA_ARG(1).isNull());
    if (node.hasScrollRect) assign(n, node.scrollRect, media::Records::rect(MEDIA_ARG(1)));
    return {};
}

MEDIA_EXPORT(media_native_display_object_set_mouse_enabled, 2) {
    NODE_OR_NULL(0);
    // Stored without touching the version, because it affects input and not drawing.
    store().at(n).mouseEnabled = MEDIA_ARG(1).toBool();
    return {};
}

// The soft keyboard calls answer false whatever the argument, with no node lookup.
MEDIA_EXPORT(media_native_display_object_dismiss_soft_keyboard, 1) { return Value(false); }
MEDIA_EXPORT(media_native_display_object_request_soft_keyboard, 1) { return Value(false); }

MEDIA_EXPORT(media_native_display_object_global_to_local, 2) {
    NODE_OR_NULL(0);
    double x = MEDIA_ARG(1).field("x").toFloat(), y = MEDIA_ARG(1).field("y").toFloat();
    // Both coordinates are converted in place, then written back into the caller's own point
    // object; the primitive itself returns null.
    store().globalToLocal(n, x, y);
    MEDIA_ARG(1).setField("x", Value(x));
    MEDIA_ARG(1).setField("y", Value(y));
    return {};
}

MEDIA_EXPORT(media_native_display_object_local_to_global, 2) {
    NODE_OR_NULL(0);
    double x = MEDIA_ARG(1).field("x").toFloat(), y = MEDIA_ARG(1).field("y").toFloat();
    store().localToGlobal(n, x, y);
    MEDIA_ARG(1).setField("x", Value(x));
    MEDIA_ARG(1).setField("y", Value(y));
    return {};
}

MEDIA_EXPORT(media_native_display_object_set_matrix, 2) {
    NODE_OR_NULL(0);
    // A null matrix leaves the present transform as it is and does not reset it to identity.
    if (!MEDIA_ARG(1).isNull()) store().setLocalMatrix(n, media::Records::matrix(MEDIA_ARG(1)));
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_matrix, 3) {
    NODE_OR_NULL(0);
    // The third argument chooses between the matrix combined with the node's ancestors and the
    // node's own; the answer goes into the record passed second.
    media::Matrix2D m = MEDIA_ARG(2).toBool() ? store().concatenatedMatrix(n) : store().localMatrix(n);
    media::Records::writeMatrix(MEDIA_ARG(1), m);
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_color_transform, 3) {
    NODE_OR_NULL(0);
    // Here too the third argument selects the combined value over the node's own.
    media::ColorTransform8 ct = MEDIA_ARG(2).toBool() ? store().concatenatedColor(n) : store().at(n).color;
    media::Records::writeColorTransform(MEDIA_ARG(1), ct);
    return {};
}

MEDIA_EXPORT(media_native_display_object_set_color_transform, 2) {
    NODE_OR_NULL(0);
    // Replaces the whole transform, including the alphaMultiplier that the alpha property reads
    // and writes, so this call can change alpha as well.
    assign(n, store().at(n).color, media::Records::colorTransform(MEDIA_ARG(1)));
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_pixel_bounds, 2) {
    NODE_OR_NULL(0);
    // The -1 is what get_bounds passes when its space argument is null.
    media::Rect2D r = store().bounds(n, -1, true);
    double l = std::floor(r.x), t = std::floor(r.y);
    // The edges are rounded outward and the size taken from them, so partly covered pixels are
    // included. With x 1.8 and width 2.4 the edges are 1 and 5 and the width 4; rounding the width
    // alone would give 3 and lose a column.
    media::Records::writeRect(MEDIA_ARG(1), {l, t, std::ceil(r.x + r.width) - l, std::ceil(r.y + r.height) - t});
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_bounds, 4) {
    NODE_OR_NULL(0);
    media::Records::writeRect(MEDIA_ARG(2), store().bounds(n, nodeOf(MEDIA_ARG(1)), MEDIA_ARG(3).toBool()));
    return {};
}

MEDIA_EXPORT(media_native_display_object_hit_test_point, 5) {
    NODE_OR_NULL(0);
    return Value(store().hitTestPoint(n, MEDIA_ARG(1).toFloat(), MEDIA_ARG(2).toFloat(), MEDIA_ARG(3).toBool()));
}

MEDIA_EXPORT(media_native_doc_add_child, 2) {
    // The container calls pass nodeOf's result on unchecked, so the store's methods receive -1 for
    // a missing parent or child.
    store().addChild(nodeOf(MEDIA_ARG(0)), nodeOf(MEDIA_ARG(1)));
    return {};
}

MEDIA_EXPORT(media_native_doc_remove_child, 2) {
    // The second argument is a position in the child list, not a handle.
    store().removeChildAt(nodeOf(MEDIA_ARG(0)), MEDIA_ARG(1).toInt());
    return {};
}

MEDIA_EXPORT(media_native_doc_set_child_index, 3) {
    store().setChildIndex(nodeOf(MEDIA_ARG(0)), nodeOf(MEDIA_ARG(1)), MEDIA_ARG(2).toInt());
    return {};
}

MEDIA_EXPORT(media_native_doc_swap_children, 3) {
    // Both children are named by position, whereas set_child_index takes the child's handle and
    // then its new position.
    store().swapChildren(nodeOf(MEDIA_ARG(0)), MEDIA_ARG(1).toInt(), MEDIA_ARG(2).toInt());
    return {};
}

MEDIA_EXPORT(media_native_doc_get_mouse_children, 1) {
    NODE_OR_NULL(0);
    return Value(store().at(n).mouseChildren);
}

MEDIA_EXPORT(media_native_doc_set_mouse_children, 2) {
    NODE_OR_NULL(0);
    // Like mouse_enabled, kept out of the version.
    store().at(n).mouseChildren = MEDIA_ARG(1).toBool();
    return {};
}

MEDIA_EXPORT(media_native_display_object_get_mouse_x, 1) {
    NODE_OR_NULL(0);
    // Both axes are fetched although one is returned, because in a rotated node the local x
    // depends on the global x and y.
    double x = media::Backend::get().pointerX(), y = media::Backend::get().pointerY();
    store().globalToLocal(n, x, y);
    return Value(x);
}

MEDIA_EXPORT(media_native_display_object_get_mouse_y, 1) {
    NODE_OR_NULL(0);
    double x = media::Backend::get().pointerX(), y = media::Backend::get().pointerY();
    store().globalToLocal(n, x, y);
    return Value(y);
}

MEDIA_EXPORT(media_native_direct_renderer_create, 0) {
    return Value(runtime::make<media::NodeHandle>(NodeStore::Kind::Direct));
}

MEDIA_EXPORT(media_native_direct_renderer_set, 2) {
    NODE_OR_NULL(0);
    // Anything that is not a function is stored as null, which removes the callback. The change is
    // noted without a comparison, so installing the same callback again also raises the version.
    store().at(n).directCallback = MEDIA_ARG(1).isFunction() ? MEDIA_ARG(1) : Value();
    store().changed(n);
    return {};
}

// The back end's native display tree: through its primitives (as the framework reaches it)
// and, for what no primitive reports, through the store itself.
#include "NativeModule.h"
#include "platform/media/native/NodeStore.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Array.h"
#include "platform/runtime/DynamicObject.h"
#include "platform/system/ModuleLoader.h"

using runtime::Value;

namespace {
// Checks the native display tree on two levels. The first three tests look up primitives by name
// and argument count and pass runtime values, as a script would; the other three call NodeStore
// directly with integer node ids. Every store test works on the one store that NodeStore::get()
// returns, so the leak checks compare liveCount with a count taken at the start, not with zero,
// and each test releases the nodes it made. The object point builds is both input and output: the
// coordinate primitives overwrite its x and y.
Value point(double x, double y) {
    auto p = runtime::make<runtime::DynamicObject>();
    p->setField("x", Value(x));
    p->setField("y", Value(y));
    return Value(p);
}
}  // namespace

TEST(NodeStorePrimitives, PropertiesRoundTripAndIdsAreUnique) {
    auto create = prim("media_native_create_display_object", 0);
    auto getId = prim("media_native_display_object_get_id", 1);
    auto setAlpha = prim("media_native_display_object_set_alpha", 2);
    auto getAlpha = prim("media_native_display_object_get_alpha", 1);
    auto setBg = prim("media_native_display_object_set_bg", 2);
    auto getBg = prim("media_native_display_object_get_bg", 1);
    auto setRotation = prim("media_native_display_object_set_rotation", 2);
    auto getRotation = prim("media_native_display_object_get_rotation", 1);
    Value a = create(), b = create();
    EXPECT_NE(getId(a).toInt(), getId(b).toInt());
    setAlpha(a, 0.25);
    EXPECT_EQ(getAlpha(a).toFloat(), 0.25);
    // A colour reads back as its 24 colour bits with 1 in the top byte, while 0 reads back as 0.
    // That mark is what keeps a black background apart from no background.
    setBg(a, 0xFF000000);
    EXPECT_EQ(getBg(a).toInt(), 0x01000000);  // black, present
    setBg(a, 0);
    EXPECT_EQ(getBg(a).toInt(), 0);
    // Rotation reads back within half a turn of zero: 270 - 360 = -90. The comparison is exact, so
    // the wrap may not add a rounding error.
    setRotation(a, 270);
    EXPECT_EQ(getRotation(a).toFloat(), -90);
    // Null and released handles are tolerated.
    EXPECT_TRUE(getAlpha(Value()).isNull());
    // The Value outlives the node it stood for. After the release a getter answers null, and the
    // setter below has no expectation of its own: it only has to return without failing.
    prim("media_native_display_object_release", 1)(a);
    EXPECT_TRUE(getId(a).isNull());
    setAlpha(a, 1.0);
}

TEST(NodeStorePrimitives, LocalGlobalRoundTripThroughRotatedAndScaledParents) {
    auto container = prim("media_native_create_display_object_container", 0);
    auto add = prim("media_native_doc_add_child", 2);
    auto setX = prim("media_native_display_object_set_x", 2);
    auto setScaleX = prim("media_native_display_object_set_scale_x", 2);
    auto setScaleY = prim("media_native_display_object_set_scale_y", 2);
    auto setRotation = prim("media_native_display_object_set_rotation", 2);
    auto toGlobal = prim("media_native_display_object_local_to_global", 2);
    auto toLocal = prim("media_native_display_object_global_to_local", 2);
    // The quarter turn on the outer node and the uneven, partly negative scale on the inner one
    // make the order of steps matter: applying the parent before the child, or the offset before
    // the scale, would give other numbers.
    Value outer = container(), inner = container();
    add(outer, inner);
    setX(outer, 100);
    setRotation(outer, 90);
    setScaleX(inner, 2);
    setScaleY(inner, -0.5);
    setX(inner, 10);
    Value p = point(3, 4);
    // The result is written into p itself, which is why the same object can be handed to toLocal
    // afterwards.
    toGlobal(inner, p);
    // inner: (3,4) -> (16,-2); outer rotated 90° then moved: (x,y) -> (-y, x) + (100, 0).
    EXPECT_NEAR(p.field("x").toFloat(), 102, 1e-9);
    EXPECT_NEAR(p.field("y").toFloat(), 16, 1e-9);
    // The way back undoes the outer node first: (102,16) less 100 is (2,16), turned back (16,-2);
    // then the inner one: (16-10)/2 = 3 and -2/-0.5 = 4.
    toLocal(inner, p);
    EXPECT_NEAR(p.field("x").toFloat(), 3, 1e-9);
    EXPECT_NEAR(p.field("y").toFloat(), 4, 1e-9);
}

// Every property the renderer reads, or keeps without drawing (filters, the nine-slice grid),
// raises the node's version when given a new value (the kept frames take an unchanged version
// for unchanged pixels), and only then.
TEST(NodeStorePrimitives, EveryDrawnPropertyRaisesTheVersionWhenItChanges) {
    auto create = prim("media_native_create_display_object", 0);
    auto graphics = prim("media_native_display_object_get_graphics", 1);
    // Builds the plain object a setter takes for a compound value; fields left out, such as b and
    // c of the matrix below, are simply absent from it.
    auto record = [](std::initializer_list<std::pair<const char*, double>> fields) {
        auto r = runtime::make<runtime::DynamicObject>();
        for (const auto& [name, value] : fields) r->setField(name, Value(value));
        return Value(r);
    };
    const Value node = create(), mask = create();
    // Gives the node content 10 wide and 10 high, so that the width and height rows have an extent
    // to scale.
    prim("media_native_gfx_begin_fill", 3)(graphics(node), 0xFF0000, 1.0);
    prim("media_native_gfx_draw_rect", 5)(graphics(node), 0, 0, 10, 10);
    const Value filters = Value(runtime::make<runtime::Array>());
    const struct {
        const char* setter;
        Value value;
    } properties[] = {
        {"x", Value(3.0)},
        {"y", Value(4.0)},
        {"scale_x", Value(2.0)},
        {"scale_y", Value(0.5)},
        {"rotation", Value(30.0)},
        {"width", Value(40.0)},
        {"height", Value(12.0)},
        {"alpha", Value(0.5)},
        {"visible", Value(false)},
        {"bg", Value(0x123456)},
        {"blend_mode", Value(7)},
        {"pixel_snapping", Value(2)},
        {"color_transform", record({{"redMultiplier", 0.5}, {"greenMultiplier", 1}, {"blueMultiplier", 1},
                                    {"alphaMultiplier", 1}, {"redOffset", 10}})},
        {"matrix", record({{"a", 1}, {"d", 1}, {"tx", 7}, {"ty", 8}})},
        {"scroll_rect", record({{"x", 1}, {"y", 2}, {"width", 5}, {"height", 6}})},
        {"scale9_grid", record({{"x", 2}, {"y", 2}, {"width", 6}, {"height", 6}})},
        {"filters", filters},
        {"mask", mask},
    };
    // The primitive is looked up once, in the capture, but the version is read anew at each call.
    auto version = [&, get = prim("media_native_display_object_get_version", 1)] { return get(node).toFloat(); };
    // All rows run in order on one node and nothing is reset between them, so each value has to
    // differ from what the rows above left behind. The matrix, for example, moves the node to
    // (7,8) after x and y put it at (3,4). A new row must keep to this or the first expectation
    // fails.
    for (const auto& p : properties) {
        SCOPED_TRACE(p.setter);
        auto set = prim(std::string("media_native_display_object_set_") + p.setter, 2);
        double before = version();
        set(node, p.value);
        EXPECT_GT(version(), before) << "a new value";
        if (std::string(p.setter) == "filters") continue;  // a list of filters given is a new one
        before = version();
        set(node, p.value);
        EXPECT_EQ(version(), before) << "the same value again";
    }
}

TEST(NodeStore, ChildListsInsertMoveSwapAndRelease) {
    auto& s = media::NodeStore::get();
    // Other tests share the store, so only the difference from this count means anything.
    int before = s.liveCount();
    int root = s.create(media::NodeStore::Kind::Container);
    int a = s.create(media::NodeStore::Kind::Object);
    int b = s.create(media::NodeStore::Kind::Object);
    int c = s.create(media::NodeStore::Kind::Object);
    // The list starts as a, b, c. Moving c to index 0 gives c, a, b; swapping places 0 and 2 gives
    // b, a, c; removing index 1 takes out a and leaves b, c.
    for (int n : {a, b, c}) s.addChild(root, n);
    s.setChildIndex(root, c, 0);
    EXPECT_EQ(s.at(root).children, (std::vector<int>{c, a, b}));
    s.swapChildren(root, 0, 2);
    EXPECT_EQ(s.at(root).children, (std::vector<int>{b, a, c}));
    s.removeChildAt(root, 1);
    EXPECT_EQ(s.at(a).parent, -1);
    int other = s.create(media::NodeStore::Kind::Container);
    s.addChild(other, b);  // moving a child takes it out of its old parent
    EXPECT_EQ(s.at(root).children, (std::vector<int>{c}));
    // Releasing a parent only detaches its children: c loses its parent but stays alive, so it
    // still has to be released below.
    s.release(root);
    EXPECT_EQ(s.at(c).parent, -1);
    for (int n : {a, b, c, other}) s.release(n);
    EXPECT_EQ(s.liveCount(), before);
}

// A tree that grows by thousands of nodes (a window's first opening) keeps every node in place:
// a node held across the growth still reads its own fields, and every index stays valid.
TEST(NodeStore, NodesStayInPlaceWhileTheTreeGrows) {
    auto& s = media::NodeStore::get();
    const int before = s.liveCount();
    int root = s.create(media::NodeStore::Kind::Container);
    // This reference is kept through 5000 creations. Were the nodes stored in a block that moves
    // as it grows, it would dangle; the address comparison after the loop checks that it does not.
    media::NodeStore::Node& held = s.at(root);
    held.name = "root";
    held.x = 12.5;
    std::vector<int> made;
    for (int i = 0; i < 5000; ++i) {
        int n = s.create(media::NodeStore::Kind::Object);
        // Each node gets its own number as a mark, so two ids that shared a slot would show as a
        // wrong y.
        s.at(n).y = i;
        s.addChild(root, n);
        made.push_back(n);
    }
    EXPECT_EQ(&held, &s.at(root));
    EXPECT_EQ(held.name, "root");
    EXPECT_EQ(held.x, 12.5);
    ASSERT_EQ(held.children.size(), made.size());
    for (int i = 0; i < static_cast<int>(made.size()); ++i) {
        ASSERT_TRUE(s.valid(made[i]));
        EXPECT_EQ(s.at(made[i]).y, i);
        EXPECT_EQ(s.at(made[i]).parent, root);
    }
    // A released slot is made fresh when it is taken again.
    const int last = made.back();
    // A released id is invalid only until its slot is taken again. The next create returns the
    // same number, so an id kept past its release may come to name a different node.
    s.release(last);
    EXPECT_FALSE(s.valid(last));
    made.pop_back();
    int again = s.create(media::NodeStore::Kind::Object);
    EXPECT_EQ(again, last);
    // The slot last held y = 4999 and had root as its parent; neither may leak into the new node.
    EXPECT_EQ(s.at(again).y, 0);
    EXPECT_EQ(s.at(again).parent, -1);
    made.push_back(again);
    for (int n : made) s.release(n);
    s.release(root);
    EXPECT_EQ(s.liveCount(), before);
}

TEST(NodeStore, BoundsAndHitTestsFollowContentTransformsAndScrollRects) {
    auto& s = media::NodeStore::get();
    int parent = s.create(media::NodeStore::Kind::Container);
    int child = s.create(media::NodeStore::Kind::Object);
    s.addChild(parent, child);
    // The content spans 0 to 10 in x. The child's offset makes that 5 to 15 in the parent, and the
    // parent's scale of 2 makes it 10 to 30, hence x = 10 and width = 20.
    s.at(child).contentBounds = {0, 0, 10, 20};
    s.at(child).x = 5;
    s.at(parent).scaleX = 2;
    media::Rect2D r = s.bounds(child, -1, true);
    EXPECT_DOUBLE_EQ(r.x, 10);
    EXPECT_DOUBLE_EQ(r.width, 20);
    EXPECT_DOUBLE_EQ(r.height, 20);
    // Points are taken back through the scale: 21 becomes 10.5 in the parent, inside 5 to 15,
    // while 9 becomes 4.5, just left of the child.
    EXPECT_TRUE(s.hitTestPoint(parent, 21, 5, true));
    EXPECT_FALSE(s.hitTestPoint(parent, 9, 5, true));
    EXPECT_DOUBLE_EQ(s.displayWidth(parent), 20);  // content 5..15, scaled by 2
    // Setting a width solves for the scale, from the unscaled content: 60 / 10 = 6, whatever the
    // scale was before.
    s.setDisplayWidth(parent, 60);
    EXPECT_DOUBLE_EQ(s.at(parent).scaleX, 6);
    // A scroll rect clips and shifts: only 4×4 from (6,0) of the child's parent space shows.
    s.at(parent).hasScrollRect = true;
    s.at(parent).scrollRect = {6, 0, 4, 4};
    // With the scale back at 1, the points below are plain parent units.
    s.at(parent).scaleX = 1;
    EXPECT_TRUE(s.hitTestPoint(parent, 0.5, 0.5, true));   // content (6.5, 0.5) is inside the child
    // Unclipped, x = 5 would show content at 11, which the child covers; it misses only because
    // the scroll rect is 4 wide.
    EXPECT_FALSE(s.hitTestPoint(parent, 5, 0.5, true));    // outside the clip
    // With a scroll rect the width is the rect's 4, not the content's 10.
    EXPECT_DOUBLE_EQ(s.displayWidth(parent), 4);
    // The same point hit a few lines above, so the miss comes from visibility alone.
    s.at(child).visible = false;
    EXPECT_FALSE(s.hitTestPoint(parent, 0.5, 0.5, true));
    s.release(child);
    s.release(parent);
}

// Motion paths and their tweens (Tweener::motionPath).
#include <cmath>

#include "TweenFixture.h"
#include "TweenTarget.h"
#include "tween/MotionPath.h"
#include "tween/easing/Back.h"
#include "tween/easing/Linear.h"

using runtime::make;
using runtime::Ref;
using runtime::Value;
using tween::ComponentPath;
using tween::MotionPath;
using tween::Tweener;

// Gives the tween tests the fixture's clock and stage. The two plain MotionPath tests need
// neither: they ask the paths for values directly.
class MotionPathTween : public TweenFixture {};

TEST(MotionPath, PointsAtChosenProgress) {
    struct Case {
        const char* what;
        double startX, startY;
        Ref<MotionPath> path;
        double k, x, y;
    };
    auto line = [] { return make<MotionPath>()->line(100, 0); };
    // The end point comes first, then the control point. At k = 0.25, x is 2 * 0.75 * 0.25 * 50 +
    // 0.0625 * 100 = 25 and y is 0.375 * 100 = 37.5.
    auto curve = [] { return make<MotionPath>()->bezier(100, 0, 50, 100); };
    // Strengths 1 and 3: the first segment takes a quarter of the progress.
    auto twoSegments = [] { return make<MotionPath>()->line(10, 0, 1)->line(10, 30, 3); };
    // Each row builds its own path, because the loop sets start values on it. With strengths 1 and
    // 3, progress 0.5 is (0.5 - 0.25) / 0.75 = 1/3 of the second segment, so y = 10. At 1.1 the
    // same sum gives 1.1333 * 30 = 34, and -0.25 is one whole first segment backwards, x = -10.
    const Case cases[] = {
        {"line from 20", 20, 0, line(), 0.5, 60, 0},
        {"line end", 20, 0, line(), 1, 100, 0},
        {"bezier middle", 0, 0, curve(), 0.5, 50, 50},
        {"bezier quarter", 0, 0, curve(), 0.25, 25, 37.5},
        {"bezier end", 0, 0, curve(), 1, 100, 0},
        {"end of the first segment", 0, 0, twoSegments(), 0.25, 10, 0},
        {"second segment at a third", 0, 0, twoSegments(), 0.5, 10, 10},
        {"chain end", 0, 0, twoSegments(), 1, 10, 30},
        {"one segment extrapolates", 20, 0, line(), 1.1, 108, 0},
        {"the last segment extrapolates", 0, 0, twoSegments(), 1.1, 10, 34},
        {"before the start", 0, 0, twoSegments(), -0.25, -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.path->get_x()->start = c.startX;
        c.path->get_y()->start = c.startY;
        EXPECT_NEAR(c.path->get_x()->calculate(c.k), c.x, 1e-9);
        EXPECT_NEAR(c.path->get_y()->calculate(c.k), c.y, 1e-9);
    }
    // Without segments, calculate gives 0 whatever the start is, while the end is the start
    // itself.
    auto empty = make<ComponentPath>();
    empty->start = 5;
    EXPECT_EQ(empty->calculate(0.5), 0);
    EXPECT_EQ(empty->get_end(), 5);
}

TEST(MotionPath, RotationIsTheHeadingFromTheLookAheadPoint) {
    auto alongX = make<MotionPath>()->line(100, 0);
    auto alongY = make<MotionPath>()->line(0, 100);
    // The angle points from the look-ahead point back to the current one: moving towards +x gives
    // 180, moving towards +y gives -90.
    EXPECT_DOUBLE_EQ(alongX->get_rotation()->calculate(0.5), 180);
    EXPECT_DOUBLE_EQ(alongY->get_rotation()->calculate(0.5), -90);
    // The getter hands out the same object again, so the offset set next still holds when the
    // rotation is fetched once more.
    EXPECT_EQ(alongX->get_rotation().get(), alongX->get_rotation().get());
    alongX->get_rotation()->offset = 180;
    // 180 plus the offset of 180 comes out as 0, not 360.
    EXPECT_DOUBLE_EQ(alongX->get_rotation()->calculate(0.5), 0);
    // At the end the look-ahead point lies beyond the last segment, which goes on straight.
    auto turn = make<MotionPath>()->line(100, 0)->line(100, 100);
    EXPECT_DOUBLE_EQ(turn->get_rotation()->get_end(), -90);
}

TEST_F(MotionPathTween, TheTargetRunsThePathFromWhereItIsAtItsFirstUpdate) {
    auto t = make<TweenTarget>();
    t->set_x(20);
    auto path = make<MotionPath>()->line(100, 0)->bezier(100, 100, 200, 50);
    Tweener::motionPath(t, 1,
                        record({{"x", Value(path->get_x())},
                                {"y", Value(path->get_y())},
                                {"rotation", Value(path->get_rotation())},
                                {"label", Value(path->get_x())}}))
        ->ease(linear())
        ->delay(0.5);
    t->set_x(0);  // before the first update: the path starts here
    // Drops the writes made by hand, so the count at the end covers just the three frames.
    t->writes.clear();
    frame(0.75);
    // The delay ends at 0.5, so this is progress 0.25. Two segments of equal strength take half
    // each, which puts the target half way along the line from 0 to 100.
    EXPECT_DOUBLE_EQ(t->get_x(), 50);
    EXPECT_DOUBLE_EQ(t->y, 0);
    EXPECT_DOUBLE_EQ(t->get_rotation(), 180);
    frame(1.25);  // the curve at progress 0.5
    // Progress 0.75 is the middle of the curve from (100, 0) to (100, 100) with control point
    // (200, 50): x = 25 + 100 + 25 and y = 25 + 25.
    EXPECT_DOUBLE_EQ(t->get_x(), 150);
    EXPECT_DOUBLE_EQ(t->y, 50);
    frame(1.5);
    EXPECT_DOUBLE_EQ(t->get_x(), 100);
    EXPECT_DOUBLE_EQ(t->y, 100);
    EXPECT_EQ(t->label, "");  // a text property is not moved
    EXPECT_EQ(t->writes.size(), 3u);
    EXPECT_FALSE(Tweener::isActive());
}

TEST_F(MotionPathTween, ReverseOvershootSnappingAndDurationZero) {
    auto t = make<TweenTarget>();
    auto path = make<MotionPath>()->line(10, 0);
    Tweener::motionPath(t, 1, record({{"x", Value(path->get_x())}}))->ease(linear())->reverse();
    frame(0.25);
    frame(1);
    // Reversed, a quarter of the time is progress 0.75, and the run ends on the path's start.
    EXPECT_EQ(t->writes, (std::vector<double>{7.5, 0}));

    // An overshooting ease carries a single segment beyond its end.
    t->writes.clear();
    clock = 0;
    Tweener::motionPath(t, 1, record({{"x", Value(path->get_x())}}))->ease(tween::Back::get_easeOut())->snapping();
    frame(0.5);
    EXPECT_EQ(t->writes, std::vector<double>{11});  // 10.877 rounded

    // Duration 0 writes the end of each path at once; other values are left out.
    Tweener::motionPath(t, 0, record({{"x", Value(make<MotionPath>()->line(3, 0)->line(42, 0)->get_x())},
                                      {"rotation", Value(5)}}));
    EXPECT_DOUBLE_EQ(t->get_x(), 42);
    EXPECT_DOUBLE_EQ(t->get_rotation(), 0);
}

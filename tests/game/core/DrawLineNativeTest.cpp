// The thick line over the real back end: drawn a run of pixels at a time, it leaves the same
// pixels as its brushes copied one by one (outline stamps along the walk, then the line brush
// merged at every point), lines over lines, across the bitmap's edges, steep and shallow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framework/display/BitmapData.h"
#include "framework/geom/Point.h"
#include "framework/geom/Rectangle.h"
#include "platform/runtime/Bytes.h"
#include "game/core/F.h"

namespace drawline_native {

using framework::BitmapData;
using framework::Point;
using runtime::make;
using runtime::Ref;

// The brushes copied one by one, as the line was drawn before.
void stampLine(const Ref<BitmapData>& target, double px, double py, double qx, double qy, int lineColor, int outlineColor,
               int size) {
    const double angle = std::atan2(qy - py, qx - px);
    const double stepX = std::cos(angle), stepY = std::sin(angle);
    const double distance = std::hypot(qx - px, qy - py);
    auto outline = make<BitmapData>(size, size, true, 0);
    auto line = make<BitmapData>(size, size, true, 0);
    for (int x = 0; x < size; ++x)
        for (int y = 0; y < size; ++y) {
            outline->setPixel32(x, y, outlineColor);
            if (x != 0 && y != 0 && x != size - 1 && y != size - 1) line->setPixel32(x, y, lineColor);
        }
    auto rect = make<framework::Rectangle>(0, 0, size, size);
    const int half = static_cast<int>(std::floor(size * 0.5 + 0.5));
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < distance; ++i) {
        points.emplace_back(px, py);
        if (outlineColor != 0) target->copyPixels(outline, rect, make<Point>(px - half, py - half));
        px += stepX;
        py += stepY;
    }
    points.emplace_back(qx, qy);
    for (auto& [x, y] : points) target->copyPixels(line, rect, make<Point>(x - half, y - half), nullptr, nullptr, true);
}

struct Line {
    double px, py, qx, qy;
    int lineColor, outlineColor, size;
};

// A bitmap with some pixels of its own, for the lines to leave or cover.
Ref<BitmapData> background(bool transparent) {
    auto b = make<BitmapData>(96, 72, transparent, transparent ? 0 : static_cast<int>(0xFF102030));
    b->fillRect(make<framework::Rectangle>(10, 12, 30, 20), static_cast<int>(0x80C04020));
    b->fillRect(make<framework::Rectangle>(50, 30, 20, 30), static_cast<int>(0xFF3080F0));
    return b;
}

::testing::AssertionResult samePixels(const Ref<BitmapData>& a, const Ref<BitmapData>& b) {
    const std::vector<uint8_t> pa = a->getPixels(a->get_rect())->data(), pb = b->getPixels(b->get_rect())->data();
    if (pa.size() != pb.size()) return ::testing::AssertionFailure() << "sizes differ";
    int differing = 0;
    std::size_t first = 0;
    for (std::size_t i = 0; i < pa.size(); i += 4)
        if (std::memcmp(pa.data() + i, pb.data() + i, 4) != 0 && differing++ == 0) first = i / 4;
    if (!differing) return ::testing::AssertionSuccess();
    const int w = a->get_width();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at " << static_cast<int>(first) % w
                                         << "," << static_cast<int>(first) / w;
}

const int GREY_LINE = static_cast<int>(0xAAAAAAAAu), GREY_EDGE = static_cast<int>(0x44AAAAAAu);
const int WHITE_LINE = static_cast<int>(0xFFFFFFFFu), WHITE_EDGE = static_cast<int>(0x88FFFFFFu);

}  // namespace drawline_native

using namespace drawline_native;

TEST(DrawLineNative, LinesLeaveThePixelsOfTheirBrushesCopiedOneByOne) {
    const std::vector<Line> lines = {
        {5, 5, 60, 5, GREY_LINE, GREY_EDGE, 3},         // along a row
        {20, 2, 20, 70, GREY_LINE, GREY_EDGE, 3},       // down a column, across the first
        {3.5, 4.25, 80.75, 66.5, GREY_LINE, GREY_EDGE, 3},  // between pixels, steep and shallow below
        {90, 10, 12, 60, WHITE_LINE, WHITE_EDGE, 3},
        {40, 40, 44, 70, WHITE_LINE, WHITE_EDGE, 3},
        {-6, 30, 30, -8, GREY_LINE, GREY_EDGE, 3},       // out past two edges
        {70, 60, 120, 90, WHITE_LINE, WHITE_EDGE, 3},     // out past the others
        {30, 30, 30.6, 30.4, GREY_LINE, GREY_EDGE, 3},    // shorter than a pixel
        {33, 33, 33, 33, GREY_LINE, GREY_EDGE, 3},        // a point: the line brush alone
        {10, 50, 60, 20, static_cast<int>(0x40FF0000), static_cast<int>(0xC000FF00), 5},  // a wider brush
        {15, 65, 70, 8, GREY_LINE, GREY_EDGE, 1},         // a brush with no line pixel
        {60, 15, 20, 45, WHITE_LINE, 0, 3},               // no outline
        {8, 8, 88, 64, 0, GREY_EDGE, 4},                  // a clear line colour
    };
    for (bool transparent : {true, false}) {
        auto drawn = background(transparent), stamped = background(transparent);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Line& l = lines[i];
            game::F::drawLine(drawn, make<Point>(l.px, l.py), make<Point>(l.qx, l.qy), l.lineColor, l.outlineColor, l.size);
            stampLine(stamped, l.px, l.py, l.qx, l.qy, l.lineColor, l.outlineColor, l.size);
            ASSERT_TRUE(samePixels(drawn, stamped)) << "after line " << i << (transparent ? "" : " on an opaque bitmap");
        }
    }
}

TEST(DrawLineNative, RandomLinesOverLinesLeaveTheSamePixels) {
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(-10, 106), y(-10, 82);
    auto drawn = background(true), stamped = background(true);
    for (int i = 0; i < 300; ++i) {
        // Whole pixels, halves and free fractions, as the skill tree's node centres and others fall.
        const int kind = i % 3;
        auto place = [&](double v) { return kind == 0 ? std::round(v) : kind == 1 ? std::round(v * 2) / 2 : v; };
        const double px = place(x(random)), py = place(y(random)), qx = place(x(random)), qy = place(y(random));
        const bool white = i % 2 == 0;
        game::F::drawLine(drawn, make<Point>(px, py), make<Point>(qx, qy), white ? WHITE_LINE : GREY_LINE,
                          white ? WHITE_EDGE : GREY_EDGE);
        stampLine(stamped, px, py, qx, qy, white ? WHITE_LINE : GREY_LINE, white ? WHITE_EDGE : GREY_EDGE, 3);
        ASSERT_TRUE(samePixels(drawn, stamped)) << "after line " << i << " from " << px << "," << py << " to " << qx << "," << qy;
    }
}

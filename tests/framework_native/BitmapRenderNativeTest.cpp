// Bitmaps, vector drawing and tile batches rendered by the real back end through the framework
// classes. Each render is written as a PNG (one of the program's pictures, tests/support/TestPictures.h), read
// back and compared pixel by pixel with the expected picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/display/Bitmap.h"
#include "framework/display/BitmapData.h"
#include "framework/display/BitmapDataChannel.h"
#include "framework/display/Shape.h"
#include "framework/display/Sprite.h"
#include "framework/display/Tilesheet.h"
#include "tests/support/TestPictures.h"

using framework::Bitmap;
using framework::BitmapData;
using framework::ColorTransform;
using framework::Point;
using framework::Rectangle;
using framework::Shape;
using framework::Sprite;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {
using Expected = std::function<uint32_t(int x, int y)>;

// Gives one 0xAARRGGBB word per pixel, row by row from the top. expectRender turns an index back
// into x and y by dividing by the width, so this order must stay.
std::vector<uint32_t> pixelsOf(const Ref<BitmapData>& b) {
    Ref<runtime::Bytes> bytes = b->getPixels(b->get_rect());
    std::vector<uint8_t> d = bytes->data();
    std::vector<uint32_t> out;
    for (std::size_t i = 0; i + 3 < d.size(); i += 4)
        out.push_back((uint32_t{d[i]} << 24) | (uint32_t{d[i + 1]} << 16) | (uint32_t{d[i + 2]} << 8) | d[i + 3]);
    return out;
}

// Takes the largest difference over the four channels, alpha included, so the tolerance applies to
// each channel and not to their sum: 0x80FF0000 against 0x7FFD0000 gives 2. The casts to int let a
// difference go negative before abs.
int channelDistance(uint32_t a, uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return worst;
}

// Writes the render as a PNG, reads the file back, and checks that it holds the render exactly
// and that every pixel is within tolerance of expected.
void expectRender(const Ref<BitmapData>& render, const std::string& name, const Expected& expected, int tolerance = 0) {
    std::string path = testing_support::pictureFile(name + ".png");
    Ref<runtime::Bytes> png = render->encode(Value(BitmapData::PNG));
    ASSERT_TRUE(png);
    {
        // The inner scope closes the stream, which flushes the file before it is loaded again
        // below.
        std::vector<uint8_t> bytes = png->data();
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Ref<BitmapData> read = BitmapData::load(runtime::String(path));
    // The sizes are compared first because two pictures of different shape can hold the same
    // number of pixels, and the index arithmetic below uses the width of the render.
    ASSERT_EQ(read->get_width(), render->get_width());
    ASSERT_EQ(read->get_height(), render->get_height());
    std::vector<uint32_t> rendered = pixelsOf(render), fromFile = pixelsOf(read);
    // This comparison is exact even when a tolerance is given: the tolerance covers rounding in
    // the rendering, while the PNG round trip must lose nothing.
    ASSERT_EQ(fromFile, rendered) << path;
    int w = render->get_width(), mismatches = 0;
    for (std::size_t i = 0; i < fromFile.size(); ++i) {
        int x = static_cast<int>(i) % w, y = static_cast<int>(i) / w;
        uint32_t want = expected(x, y);
        // The counter only advances on a pixel that is out of tolerance. The first five are
        // reported with their position, which is enough to fail the test without flooding the log.
        if (channelDistance(fromFile[i], want) > tolerance && ++mismatches <= 5)
            ADD_FAILURE() << name << " (" << x << ", " << y << "): " << std::hex << fromFile[i] << " != " << want;
    }
}

// The right and bottom edges are excluded. For left 3 and width 6 the columns 3 to 8 are inside
// and 9 is not, so areas that touch do not overlap.
bool inside(int x, int y, int left, int top, int width, int height) {
    return x >= left && y >= top && x < left + width && y < top + height;
}
}  // namespace

TEST(BitmapRenderNative, RedRectangleOnAShape) {
    auto shape = make<Shape>();
    auto g = shape->get_graphics();
    g->beginFill(0xFF0000);
    g->drawRect(3, 2, 6, 4);
    g->endFill();
    // The target starts fully transparent, so a pixel the drawing does not cover must still read
    // 0. The rectangle lies on whole pixels, which is why no tolerance is needed at its edges.
    auto target = make<BitmapData>(12, 10, true, 0);
    target->draw(shape);
    expectRender(target, "red-rect", [](int x, int y) { return inside(x, y, 3, 2, 6, 4) ? 0xFFFF0000u : 0u; });
}

TEST(BitmapRenderNative, CheckerPngShownByABitmapScaledTenTimesHasCrispEdges) {
    // The 2 x 2 checker, made and encoded here, then decoded from its PNG bytes.
    auto checker = make<BitmapData>(2, 2, true, 0);
    // Two greys well apart, so that a blend of neighbouring texels would show as a third value.
    const uint32_t dark = 0xFF202020u, light = 0xFFE0E0E0u;
    checker->setPixel32(0, 0, static_cast<int>(dark));
    checker->setPixel32(1, 0, static_cast<int>(light));
    checker->setPixel32(0, 1, static_cast<int>(light));
    checker->setPixel32(1, 1, static_cast<int>(dark));
    Ref<runtime::Bytes> png = checker->encode(Value("png"));
    ASSERT_TRUE(png);
    auto decoded = BitmapData::loadFromBytes(png);
    ASSERT_EQ(decoded->get_width(), 2);

    // draw() leaves out the drawn object's own transform, so the scaled Bitmap sits in a holder.
    auto holder = make<Sprite>();
    auto bitmap = make<Bitmap>(decoded);
    holder->addChild(bitmap);
    bitmap->set_scaleX(10);
    bitmap->set_scaleY(10);
    auto target = make<BitmapData>(20, 20, true, 0);
    target->draw(holder);
    // Each source pixel becomes a 10 x 10 cell: (9, 0) is still dark and (10, 0) is already light.
    // With a tolerance of 0, smoothing across the cell edges would fail the test.
    expectRender(target, "checker-x10",
                 [&](int x, int y) { return ((x / 10) + (y / 10)) % 2 == 0 ? dark : light; });
}

TEST(BitmapRenderNative, HalfAlphaSquare) {
    auto shape = make<Shape>();
    auto g = shape->get_graphics();
    // An alpha of 0.5 is 127.5 in a byte, so 0x7F and 0x80 are both acceptable; the tolerance of 1
    // used below allows for that.
    g->beginFill(0x0000FF, 0.5);
    g->drawRect(2, 2, 4, 4);
    g->endFill();
    // Over nothing: straight alpha keeps the colour whole.
    auto clear = make<BitmapData>(8, 8, true, 0);
    clear->draw(shape);
    expectRender(clear, "half-alpha-clear", [](int x, int y) { return inside(x, y, 2, 2, 4, 4) ? 0x800000FFu : 0u; }, 1);
    // Over opaque white: half blue, half white.
    auto white = make<BitmapData>(8, 8, false, static_cast<int>(0xFFFFFFFF));
    white->draw(shape);
    // Red and green keep half of the white, 255 * 0.5 = 127.5, and blue stays at 255. The surface
    // is made without transparency, so alpha remains full.
    expectRender(white, "half-alpha-white",
                 [](int x, int y) { return inside(x, y, 2, 2, 4, 4) ? 0xFF7F7FFFu : 0xFFFFFFFFu; }, 1);
}

TEST(BitmapRenderNative, ColourTransformedBitmap) {
    auto grey = make<BitmapData>(4, 4, true, static_cast<int>(0xFF808080));
    // Red halved, blue pushed to full, alpha halved.
    auto ct = make<ColorTransform>(0.5, 1, 1, 0.5, 0, 0, 255, 0);

    // The clone keeps grey unchanged for the two other routes below. For 0x80 per channel the
    // transform gives red 64 (0x40), green 128 as before, blue 128 + 255 clamped to 255, and alpha
    // 127.5, so 0x804080FF within 1. The rectangle limits it to the two left columns.
    auto inPlace = grey->clone();
    inPlace->colorTransform(make<Rectangle>(0, 0, 2, 4), ct);
    expectRender(inPlace, "color-transform-in-place",
                 [](int x, int) { return x < 2 ? 0x804080FFu : 0xFF808080u; }, 1);

    // Shown by a Bitmap whose node carries the transform, drawn through its parent.
    auto holder = make<Sprite>();
    auto bitmap = make<Bitmap>(grey);
    bitmap->setColorTransform_(ct);
    holder->addChild(bitmap);
    auto target = make<BitmapData>(4, 4, true, 0);
    target->draw(holder);
    expectRender(target, "color-transform-node", [](int, int) { return 0x804080FFu; }, 1);

    // Given to draw.
    auto drawn = make<BitmapData>(4, 4, true, 0);
    // The null matrix leaves the position as it is, so only the transform acts. All three routes
    // must agree on the same colour.
    drawn->draw(grey, nullptr, ct);
    expectRender(drawn, "color-transform-draw", [](int, int) { return 0x804080FFu; }, 1);
}

TEST(BitmapRenderNative, CopyPixelsWithAndWithoutMergedAlpha) {
    auto source = make<BitmapData>(4, 4, true, static_cast<int>(0x80FF0000));
    auto rect = make<Rectangle>(0, 0, 4, 4);

    auto replaced = make<BitmapData>(6, 6, true, static_cast<int>(0xFFFFFFFF));
    // Without merging, the source pixels replace the destination, alpha included, so
    // half-transparent red ends up in an area that was opaque. The 4 x 4 block at (2, 2) reaches
    // exactly to the edge of the 6 x 6 target.
    replaced->copyPixels(source, rect, make<Point>(2, 2));
    expectRender(replaced, "copy-replace",
                 [](int x, int y) { return inside(x, y, 2, 2, 4, 4) ? 0x80FF0000u : 0xFFFFFFFFu; });

    auto merged = make<BitmapData>(6, 6, true, static_cast<int>(0xFFFFFFFF));
    // The last argument turns on blending. Red stays 255, green and blue keep 255 * (1 - 128 /
    // 255) = 127 of the white, and the result is opaque again.
    merged->copyPixels(source, rect, make<Point>(2, 2), nullptr, nullptr, true);
    expectRender(merged, "copy-merge",
                 [](int x, int y) { return inside(x, y, 2, 2, 4, 4) ? 0xFFFF7F7Fu : 0xFFFFFFFFu; }, 1);
}

TEST(BitmapRenderNative, PixelValuesRoundTripWithStraightAlpha) {
    auto b = make<BitmapData>(3, 2, true, 0);
    // The values with low or zero alpha are the hard ones. Storage with colours multiplied by
    // alpha would round 0x01020304 down to a colour of 0 and would lose the white of 0x00FFFFFF
    // altogether.
    const uint32_t values[] = {0x80FF8040u, 0x01020304u, 0x00000000u, 0xFFFFFFFFu, 0x7F10E0A0u, 0x00FFFFFFu};
    // Index i maps to column i % 3 and row i / 3, so the fifth value, i = 4, lands at (1, 1).
    for (int i = 0; i < 6; ++i) b->setPixel32(i % 3, i / 3, static_cast<int>(values[i]));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(static_cast<uint32_t>(b->getPixel32(i % 3, i / 3)), values[i]) << i;
    // getPixel leaves the alpha out: 0x80FF8040 reads as 0xFF8040.
    EXPECT_EQ(b->getPixel(0, 0), 0xFF8040);

    // Bytes are A, R, G, B per pixel; setPixels puts them back exactly.
    Ref<runtime::Bytes> bytes = b->getPixels(b->get_rect());
    ASSERT_EQ(bytes->length(), 24);
    std::vector<uint8_t> d = bytes->data();
    EXPECT_EQ((std::vector<uint8_t>(d.begin(), d.begin() + 4)), (std::vector<uint8_t>{0x80, 0xFF, 0x80, 0x40}));
    auto copy = make<BitmapData>(3, 2, true, 0);
    copy->setPixels(copy->get_rect(), bytes);
    EXPECT_EQ(pixelsOf(copy), pixelsOf(b));
    auto v = b->getVector(b->get_rect());
    auto fromVector = make<BitmapData>(3, 2, true, 0);
    fromVector->setVector(fromVector->get_rect(), v);
    EXPECT_EQ(pixelsOf(fromVector), pixelsOf(b));

    // An opaque bitmap keeps its alpha full.
    auto opaque = make<BitmapData>(1, 1, false, 0);
    // The alpha 0x10 given here is ignored and the pixel reads back with 0xFF, its colour
    // unchanged.
    opaque->setPixel32(0, 0, 0x10203040);
    EXPECT_EQ(static_cast<uint32_t>(opaque->getPixel32(0, 0)), 0xFF203040u);

    auto red = make<BitmapData>(1, 1, true, static_cast<int>(0xFFFF0000));
    // The order here is R, G, B, A, unlike getPixels, which puts alpha first. Opaque red therefore
    // ends in 255 where getPixels would start with it.
    EXPECT_EQ(BitmapData::getRGBAPixels(red)->data(), (std::vector<uint8_t>{255, 0, 0, 255}));
}

TEST(BitmapRenderNative, TileBatchDrawsTilesOfTheSheet) {
    auto image = make<BitmapData>(8, 4, true, 0);
    image->fillRect(make<Rectangle>(0, 0, 4, 4), static_cast<int>(0xFFFF0000));
    image->fillRect(make<Rectangle>(4, 0, 4, 4), static_cast<int>(0xFF00FF00));
    auto sheet = make<framework::Tilesheet>(image);
    // Tile numbers are handed out from 0 in the order of the calls, and the batch data below
    // refers to tiles by these numbers.
    EXPECT_EQ(sheet->addTileRect(make<Rectangle>(0, 0, 4, 4)), 0);
    EXPECT_EQ(sheet->addTileRect(make<Rectangle>(4, 0, 4, 4)), 1);
    auto shape = make<Shape>();
    // The list is read in groups of three: x, y and tile number. The first group uses tile 1, so
    // the test would notice a batch that numbered tiles by their place in the list.
    auto data = make<runtime::Array>(std::vector<Value>{Value(0.0), Value(0.0), Value(1.0),   // green at (0, 0)
                                                        Value(6.0), Value(2.0), Value(0.0)}); // red at (6, 2)
    sheet->drawTiles(shape->get_graphics(), data);
    // The second tile covers columns 6 to 9 and rows 2 to 5 and so ends exactly at the corner of
    // the target. The tiles do not overlap, so their drawing order does not affect the picture.
    auto target = make<BitmapData>(10, 6, true, 0);
    target->draw(shape);
    expectRender(target, "tiles", [](int x, int y) {
        if (inside(x, y, 0, 0, 4, 4)) return 0xFF00FF00u;
        if (inside(x, y, 6, 2, 4, 4)) return 0xFFFF0000u;
        return 0u;
    });
}

// Nine-slice frames composed and assembled from the generated skins, the shared caches, the
// framed window and the palette.
#include <algorithm>
#include <array>
#include <cmath>

#include "KitFixture.h"
#include "framework/assets/Assets.h"
#include "framework/display/Bitmap.h"
#include "framework/geom/Matrix.h"
#include "game/kit/BasicWindow.h"
#include "game/core/C.h"

using framework::Bitmap;
using framework::BitmapData;
using framework::Point;
using game::BasicWindow;
using game::Scale9BitmapSprite;
using game::UIColor;
using runtime::make;
using runtime::Ref;

namespace {
// The skin is 26 x 13 and holds two 13 x 13 frames side by side. A point of (0, 0) or (13, 0)
// passed to `createSprite` picks between them.
Ref<BitmapData> border() { return framework::Assets::getBitmapData("assets/ui/windowBorder.png"); }
// The cast makes the pixel unsigned, so that it compares equal to literals such as 0xFF000000u and
// `>> 24` yields a plain alpha from 0 to 255.
uint32_t px(const Ref<BitmapData>& b, int x, int y) { return static_cast<uint32_t>(b->getPixel32(x, y)); }
// Meant for frames created with the last argument true, whose first child is one finished bitmap.
// It hands back the sprite's own data rather than a copy, which lets a test compare two results by
// address.
Ref<BitmapData> composed(const Ref<framework::Sprite>& s) {
    return s->getChildAt(0).cast<Bitmap>()->get_bitmapData();
}
// Each child bitmap of an assembled frame as "x,y,width,height" of what it covers.
std::vector<std::string> pieces(const Ref<framework::Sprite>& s) {
    std::vector<std::string> out;
    for (int i = 0; i < s->get_numChildren(); ++i) {
        auto b = s->getChildAt(i).cast<Bitmap>();
        auto data = b->get_bitmapData();
        // The covered size is the bitmap's own size times its scale, because a stretched piece
        // keeps its small bitmap. Fractions are cut off, not rounded. The order is child order, so
        // a later entry is drawn over an earlier one.
        out.push_back(std::to_string(static_cast<int>(b->get_x())) + "," + std::to_string(static_cast<int>(b->get_y())) +
                      "," + std::to_string(static_cast<int>(data->get_width() * b->get_scaleX())) + "," +
                      std::to_string(static_cast<int>(data->get_height() * b->get_scaleY())));
    }
    return out;
}
}  // namespace

using NineSliceTest = KitFixture;

TEST_F(NineSliceTest, TheWindowSkinsCarryOutlineRimOrnamentsAndTheirMiddles) {
    auto skin = border();
    ASSERT_EQ(skin->get_width(), 26);
    ASSERT_EQ(skin->get_height(), 13);
    // Both frames have to agree in outline, rim and ornaments; x is the left column of the frame
    // being checked.
    for (int x : {0, 13}) {
        EXPECT_EQ(px(skin, x + 6, 0), 0xFF000000u) << "outline";
        EXPECT_EQ(px(skin, x + 6, 1), 0xFFA7A7A7u) << "rim";
        EXPECT_EQ(px(skin, x + 6, 2), 0xFFA7A7A7u) << "rim";
        EXPECT_EQ(px(skin, x + 1, 6), 0xFFA7A7A7u) << "rim";
        EXPECT_EQ(px(skin, x + 4, 4), 0xFF525252u) << "ornament";
        EXPECT_EQ(px(skin, x + 8, 8), 0xFF525252u) << "ornament";
        // Just the alpha counts here, since the colour of a fully transparent pixel has no
        // meaning.
        EXPECT_EQ(px(skin, x, 0) >> 24, 0u) << "rounded corner";
    }
    // The centre pixels are where the two frames differ: (6, 6) is opaque black, while 13 + 6 = 19
    // gives the second frame's centre with alpha 0xCD.
    EXPECT_EQ(px(skin, 6, 6), 0xFF000000u);
    EXPECT_EQ(px(skin, 19, 6), 0xCD000000u);
}

TEST_F(NineSliceTest, ComposedFramesFillTheMiddleWithTheSkinsCentreAndAreShared) {
    auto skin = border();
    auto translucent = Scale9BitmapSprite::createSprite(skin, 10, 10, Scale9BitmapSprite::NO_SIDES, 6,
                                                        make<Point>(13, 0), true);
    // Same size, sides and corner as the frame above, with just the point changed, so this call
    // must get a picture of its own from the cache.
    auto opaque = Scale9BitmapSprite::createSprite(skin, 10, 10, Scale9BitmapSprite::NO_SIDES, 6, game::C::POINT_0(), true);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(px(composed(translucent), x, y), 0xCD000000u) << x << "," << y;
            ASSERT_EQ(px(composed(opaque), x, y), 0xFF000000u) << x << "," << y;
        }

    // All sides at 24 x 24: corners and rims where the skin has them, a 12 x 12 middle.
    auto frame = composed(Scale9BitmapSprite::createSprite(skin, 24, 24, 0, 6, make<Point>(13, 0), true));
    EXPECT_EQ(px(frame, 12, 0), 0xFF000000u);
    EXPECT_EQ(px(frame, 12, 1), 0xFFA7A7A7u);
    EXPECT_EQ(px(frame, 22, 12), 0xFFA7A7A7u);
    // The bottom right corner starts at 24 - 6 = 18, so (19, 19) is one pixel into it. That corner
    // is cut from the skin at 7, past the centre line, which leads to the ornament at (8, 8).
    EXPECT_EQ(px(frame, 19, 19), 0xFF525252u);
    EXPECT_EQ(px(frame, 12, 12), 0xCD000000u);
    // The middle covers 6 to 17 in both directions, so this is its bottom left pixel. An edge
    // drawn one row or column too far would show here.
    EXPECT_EQ(px(frame, 6, 17), 0xCD000000u);

    // The point is a new object with equal values. The same bitmap must come back, so the cache
    // has to key on the numbers and not on the object's identity.
    auto again = Scale9BitmapSprite::createSprite(skin, 10, 10, Scale9BitmapSprite::NO_SIDES, 6, make<Point>(13, 0), true);
    EXPECT_EQ(composed(again).get(), composed(translucent).get());
    // Three different frames have been composed so far: two of 10 x 10 and one of 24 x 24. The
    // repeated request adds no entry.
    EXPECT_EQ(Scale9BitmapSprite::BUTTON_BMD_CACHE.size(), 3u);
    // The key reads as skin id, width, height, sides, corner size, then the point's x and y.
    // Changing the order or leaving a part out would let different frames share one picture.
    EXPECT_EQ(Scale9BitmapSprite::BUTTON_BMD_CACHE.count("0,10,10,13,6,13,0"), 1u);
    EXPECT_EQ(Scale9BitmapSprite::MAP_IDS.size(), 1u);

    // Exactly twice the corner: no middle and no top or bottom edge pixels.
    auto tight = composed(Scale9BitmapSprite::createSprite(skin, 12, 12, 0, 6, make<Point>(13, 0), true));
    // Column 5 is the last of the left corner and comes from skin column 13 + 5 = 18. Column 6
    // starts the right corner and comes from 13 + 7 = 20. Skin column 19, the one used for
    // stretching, is skipped.
    EXPECT_EQ(px(tight, 5, 0), px(skin, 18, 0));
    EXPECT_EQ(px(tight, 6, 0), px(skin, 20, 0));
}

namespace {
// The frame drawn one skin piece at a time: corners, then each edge pixel by pixel merged, then
// the middle filled.
Ref<BitmapData> mergedPieceByPiece(const Ref<BitmapData>& skin, int w, int h, int sides, int c, const Ref<Point>& p) {
    using S = Scale9BitmapSprite;
    // `sides` holds one value out of a list, not a set of bits, so each corner has to name the
    // values that include it.
    auto is = [sides](std::initializer_list<int> of) { return std::find(of.begin(), of.end(), sides) != of.end(); };
    const bool tl = is({S::ALL_SIDES, S::LEFT_SIDE_CORNERS, S::TOP_SIDE_CORNERS, S::TOP_LEFT_CORNER});
    const bool bl = is({S::ALL_SIDES, S::LEFT_SIDE_CORNERS, S::BOTTOM_SIDE_CORNERS, S::BOTTOM_LEFT_CORNER});
    const bool tr = is({S::ALL_SIDES, S::RIGHT_SIDE_CORNERS, S::TOP_SIDE_CORNERS, S::TOP_RIGHT_CORNER});
    const bool br = is({S::ALL_SIDES, S::RIGHT_SIDE_CORNERS, S::BOTTOM_SIDE_CORNERS, S::BOTTOM_RIGHT_CORNER});
    // A side has an edge strip when one of its corners is drawn or when it is asked for alone.
    // TOP_LEFT_CORNER therefore turns on top and left, and leaves the frame open to the right and
    // at the bottom.
    const bool top = tl || tr || sides == S::TOP_SIDE, bottom = bl || br || sides == S::BOTTOM_SIDE;
    const bool left = tl || bl || sides == S::LEFT_SIDE, right = tr || br || sides == S::RIGHT_SIDE;
    // The bounds of the middle, pulled in by c on the sides that are drawn. With c = 6 and w = 12,
    // x0 and x1 are both 6; with w = 5, x1 is -1. In both cases the loops and the fill below do
    // nothing in that direction.
    const int x0 = left ? c : 0, x1 = right ? w - c : w, y0 = top ? c : 0, y1 = bottom ? h - c : h;
    auto out = make<BitmapData>(w, h, true, 0);
    // The last argument blends the piece over what is already there instead of replacing it. In
    // frames smaller than two corners the pieces overlap, so the order of the calls below is part
    // of the expected result.
    auto put = [&](int sx, int sy, int pw, int ph, int x, int y) {
        out->copyPixels(skin, make<framework::Rectangle>(p->x + sx, p->y + sy, pw, ph), make<Point>(x, y), nullptr,
                        nullptr, true);
    };
    if (tl) put(0, 0, c, c, 0, 0);
    // A skin frame is 2c + 1 pixels in each direction, with a single stretch row and column at c.
    // The far corners therefore start at c + 1, which is 7 for a corner of 6.
    if (bl) put(0, c + 1, c, c, 0, h - c);
    if (tr) put(c + 1, 0, c, c, w - c, 0);
    if (br) put(c + 1, c + 1, c, c, w - c, h - c);
    // The stretch column is repeated once per pixel from x0 up to x1, so top and bottom edges
    // don't run under the corners.
    for (int u = x0; u < x1; ++u) {
        if (top) put(c, 0, 1, c, u, 0);
        if (bottom) put(c, c + 1, 1, c, u, h - c);
    }
    for (int v = y0; v < y1; ++v) {
        if (left) put(0, c, c, 1, 0, v);
        if (right) put(c + 1, c, c, 1, w - c, v);
    }
    // Without the check, a frame narrower or lower than its corners would ask for a rectangle of
    // negative size. The colour is the single pixel at the centre of the chosen skin frame.
    if (x1 > x0 && y1 > y0)
        out->fillRect(make<framework::Rectangle>(x0, y0, x1 - x0, y1 - y0), skin->getPixel32(p->x + c, p->y + c));
    return out;
}
}  // namespace

TEST_F(NineSliceTest, ComposedFramesMatchTheirPiecesMergedOneByOne) {
    // Frames wider and higher than two corners, exactly two, and narrower or lower (edges overlap).
    const std::pair<int, int> sizes[] = {{75, 31}, {24, 24}, {12, 12}, {40, 9}, {9, 40}, {5, 5}};
    struct Skin {
        Ref<BitmapData> bitmap;
        int corner;
        Ref<Point> at;
    };
    // The three skins have different corner sizes, 6, 12 and 9, so the same list of frame sizes
    // falls on different sides of the two-corner limit: 24 x 24 is roomy for 6 and exactly tight
    // for 12.
    const Skin skins[] = {{border(), 6, make<Point>(13, 0)},
                          {game::BMDCache::BLACK_BUTTON_OVER, 12, game::C::POINT_0()},
                          {game::BMDCache::YELLOW_BUTTON, 9, game::C::POINT_0()}};
    // The loop over `sides` counts from ALL_SIDES up to NO_SIDES, so it relies on the constants
    // being consecutive integers with these two at the ends.
    for (const Skin& skin : skins)
        for (int sides = Scale9BitmapSprite::ALL_SIDES; sides <= Scale9BitmapSprite::NO_SIDES; ++sides)
            for (auto [w, h] : sizes) {
                auto got = composed(Scale9BitmapSprite::createSprite(skin.bitmap, w, h, sides, skin.corner, skin.at, true));
                auto want = mergedPieceByPiece(skin.bitmap, w, h, sides, skin.corner, skin.at);
                // Differences are summed over the whole picture, so a broken frame gives one
                // message with its corner, sides and size instead of one per pixel.
                int differing = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) differing += px(got, x, y) != px(want, x, y);
                EXPECT_EQ(differing, 0) << "corner " << skin.corner << ", sides " << sides << ", " << w << " x " << h;
            }
}

// Leaving out the last argument of `createSprite` gives a sprite with one child per piece. The
// tables list corners first, then edges, then the middle as the last child.
TEST_F(NineSliceTest, AssembledFramesStretchTheirCachedPieces) {
    auto skin = border();
    auto p = make<Point>(13, 0);
    struct Case {
        int sides, width, height;
        std::vector<std::string> pieces;
    };
    // Edges are expected one pixel longer than the gap they span, while the middle fits exactly.
    // At 20 x 20 with corners of 6 the gap is 20 - 12 = 8, so the edges measure 9 and the middle 8
    // x 8.
    const Case cases[] = {
        {Scale9BitmapSprite::NO_SIDES, 10, 10, {"0,0,10,10"}},
        {Scale9BitmapSprite::LEFT_SIDE, 20, 10, {"0,0,6,11", "6,0,14,10"}},
        {Scale9BitmapSprite::TOP_LEFT_CORNER, 20, 10, {"0,0,6,6", "6,0,15,6", "0,6,6,5", "6,6,14,4"}},
        {Scale9BitmapSprite::ALL_SIDES, 20, 20,
         {"0,0,6,6", "0,14,6,6", "14,0,6,6", "14,14,6,6", "6,0,9,6", "6,14,9,6", "0,6,6,9", "14,6,6,9", "6,6,8,8"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pieces(Scale9BitmapSprite::createSprite(skin, c.width, c.height, c.sides, 6, p)), c.pieces) << c.sides;
    // Four frames of different sides and sizes share one set of pieces, because the pieces depend
    // on the skin and the point and take their final size from scaling.
    EXPECT_EQ(Scale9BitmapSprite::mapPiecesCache.size(), 1u);
    // Another point in the same skin needs a second set of pieces, yet the skin keeps its one id.
    Scale9BitmapSprite::createSprite(skin, 20, 20, 0, 6, game::C::POINT_0());
    EXPECT_EQ(Scale9BitmapSprite::mapPiecesCache.size(), 2u);
    EXPECT_EQ(Scale9BitmapSprite::MAP_IDS.size(), 1u);
    // The key is the skin id followed by the point's x and y. `at` throws if the key is missing,
    // so a changed key format fails here instead of yielding an empty set.
    auto middle = Scale9BitmapSprite::mapPiecesCache.at("0,13,0")[Scale9BitmapSprite::PIECE_MIDDLE];
    EXPECT_EQ(px(middle, 0, 0), 0xCD000000u);
}

namespace {
// A frame of `w` x `h` placed at (x, y) in a layer scaled by `scale`, drawn by the real back end
// into a transparent picture, as the interface scale puts a window on the screen.
Ref<BitmapData> drawnAt(const Ref<framework::Sprite>& frame, double scale, double x, double y) {
    auto layer = make<framework::Sprite>();
    // This moves the caller's frame and puts it into a new parent. The position is in unscaled
    // units: x = 7 at scale 2 lands on column 14.
    frame->set_x(x);
    frame->set_y(y);
    layer->addChild(frame);
    // Large enough for the biggest case used below: (13 + 75) * 2 = 176 columns and (5 + 40) * 2 =
    // 90 rows. Larger scales or frames would need a larger picture, or pixels would be cut off.
    auto out = make<BitmapData>(240, 120, true, 0);
    out->draw(layer, make<framework::Matrix>(scale, 0, 0, scale, 0, 0));
    return out;
}

// Where a drawn frame shows something else than it should, counted per side (top, bottom, left,
// right) in device rows or columns: inside its border every pixel is the middle colour, and each
// row of the outline and rim is one colour from one rounded corner to the other.
struct Faults {
    // Counts of wrong pixels, indexed by the nearest side in the order of the distances in
    // `faultsOf`: top, bottom, left, right.
    std::array<int, 4> inside{};
    // Rows of the top border that change colour somewhere along their length.
    int borderRows = 0;
};
Faults faultsOf(const Ref<BitmapData>& drawn, double scale, double x, double y, int w, int h, uint32_t middle) {
    // Halves round up: 10.5 at scale 1 gives column 11. The far edges below are rounded from x + w
    // and y + h, not from a rounded size, so width and height in pixels may vary by one with the
    // position.
    const int x0 = static_cast<int>(std::floor(x * scale + 0.5)), y0 = static_cast<int>(std::floor(y * scale + 0.5));
    const int x1 = static_cast<int>(std::floor((x + w) * scale + 0.5)), y1 = static_cast<int>(std::floor((y + h) * scale + 0.5));
    // The extra pixel keeps a partly covered column or row out of the check. At scale 2 the rim
    // ends after 7 pixels and the corners after 13.
    const int rim = static_cast<int>(std::ceil(3 * scale)) + 1;  // past the outline and the rim
    const int corner = static_cast<int>(std::ceil(6 * scale)) + 1;  // past the corners' ornaments
    Faults f;
    for (int py = y0 + rim; py < y1 - rim; ++py)
        for (int qx = x0 + rim; qx < x1 - rim; ++qx) {
            // A pixel is left out when it is near a side in both directions, since ornaments may
            // be there. A 12 x 12 frame consists of corners alone, so for it just the border rows
            // below are a real check.
            const bool inCorner = (qx < x0 + corner || qx >= x1 - corner) && (py < y0 + corner || py >= y1 - corner);
            if (inCorner || px(drawn, qx, py) == middle) continue;
            // The side it lies nearest to.
            const int d[] = {py - y0, y1 - 1 - py, qx - x0, x1 - 1 - qx};
            // For equal distances `min_element` returns the first, so a tie counts for top before
            // bottom, left and right.
            ++f.inside[static_cast<std::size_t>(std::min_element(d, d + 4) - d)];
        }
    const int round = static_cast<int>(std::ceil(2 * scale)) + 1;  // past the rounded outline
    // The first pixel past the rounded corner sets the colour for its row. Rounding down leaves
    // out a last row that the rim covers in part: at 800 / 960 the border is 2.5 pixels high and
    // two rows are checked.
    for (int py = y0; py < y0 + static_cast<int>(std::floor(3 * scale)); ++py)
        for (int qx = x0 + round; qx < x1 - round; ++qx)
            if (px(drawn, qx, py) != px(drawn, x0 + round, py)) {
                ++f.borderRows;
                // One differing pixel is enough, so each row counts once.
                break;
            }
    return f;
}
}  // namespace

TEST_F(NineSliceTest, AnAssembledFrameMeetsOnWholePixelsAtAnyScale) {
    auto skin = border();
    struct Place {
        double x, y;
    };
    // The large interface on 1280 x 1024 and in 1366 x 768, an 800 x 600 window, the small
    // interface, and twice the size.
    for (double scale : {1280 / 960.0, 768 / 540.0, 800 / 960.0, 1.0, 2.0})
        for (auto [x, y] : {Place{0, 0}, Place{7, 3}, Place{13, 5}, Place{10.5, 4.25}})
            for (auto [w, h] : {std::pair{75, 31}, std::pair{40, 40}, std::pair{12, 12}}) {
                SCOPED_TRACE(std::to_string(scale) + " at " + std::to_string(x) + "," + std::to_string(y) + ", " +
                             std::to_string(w) + " x " + std::to_string(h));
                for (auto at : {make<Point>(13, 0), game::C::POINT_0()}) {
                    auto frame = Scale9BitmapSprite::createSprite(skin, w, h, Scale9BitmapSprite::ALL_SIDES, 6, at);
                    auto drawn = drawnAt(frame, scale, x, y);
                    // The expected middle is read from the skin itself, at column 19 or 6 of row
                    // 6, so the same check serves the translucent and the opaque frame.
                    const Faults f = faultsOf(drawn, scale, x, y, w, h, px(skin, static_cast<int>(at->x) + 6, 6));
                    EXPECT_EQ(f.inside, (std::array<int, 4>{})) << "skin at " << at->x;
                    EXPECT_EQ(f.borderRows, 0) << "skin at " << at->x;
                    // Whole scales at whole places draw what the pieces draw where the display
                    // list alone puts them.
                    if (scale == std::floor(scale) && x == std::floor(x) && y == std::floor(y)) {
                        // A second frame is built because the loop below changes the snapping of
                        // its pieces, and `drawn` must stay the result of the default setting.
                        auto placed = Scale9BitmapSprite::createSprite(skin, w, h, Scale9BitmapSprite::ALL_SIDES, 6, at);
                        for (int i = 0; i < placed->get_numChildren(); ++i)
                            placed->getChildAt(i).cast<Bitmap>()->set_pixelSnapping(framework::PixelSnapping::NEVER);
                        auto whole = drawnAt(placed, scale, x, y);
                        int differing = 0;
                        for (int py = 0; py < 120; ++py)
                            for (int qx = 0; qx < 240; ++qx) differing += px(drawn, qx, py) != px(whole, qx, py);
                        EXPECT_EQ(differing, 0) << "skin at " << at->x;
                    }
                }
            }
}

TEST_F(NineSliceTest, AWindowDrawsItsFrameBehindItsLayersAndContent) {
    auto plain = make<BasicWindow>(100, 50);
    ASSERT_EQ(plain->get_numChildren(), 1);
    EXPECT_EQ(plain->getChildAt(0).get(), plain->sprite.get());
    // The default window takes the skin frame at x = 13, the one with the translucent middle.
    EXPECT_EQ(plain->topLeftPoint->x, 13);
    EXPECT_EQ(plain->sides, 0);
    EXPECT_EQ(plain->cornerSize, 6);

    auto small = make<BasicWindow>(24, 24);
    // With all sides and corners of 6, a 24 x 24 window leaves 24 - 12 = 12 for the middle, which
    // is the last piece.
    EXPECT_EQ(pieces(small->sprite).back(), "6,6,12,12");

    auto selectable = make<BasicWindow>(40, 30, true, 0, true, true);
    ASSERT_EQ(selectable->get_numChildren(), 4);  // frame, tint, hover, selection
    EXPECT_EQ(selectable->topLeftPoint->x, 0);
    EXPECT_NEAR(selectable->getChildAt(1)->get_alpha(), 0.3, 1e-9);
    auto content = make<framework::Sprite>();
    selectable->addChild(content);
    // Redrawing must put the frame back at index 0. At the end of the child list it would cover
    // the layers and the content, which has to stay at index 4.
    selectable->drawWindow(80, 60);
    EXPECT_EQ(selectable->getChildAt(0).get(), selectable->sprite.get());
    EXPECT_EQ(selectable->getChildAt(4).get(), content.get());
    EXPECT_EQ(selectable->hoverLayer->get_scaleX(), 20) << "the layers keep their size";
    EXPECT_EQ(selectable->winWidth, 80);

    selectable->disable();
    EXPECT_NEAR(selectable->get_alpha(), 0.5, 1e-9);
    // The pointer comes over the window and goes away.
    withRootOnStage(selectable, {[&] { pressMiddleOf(selectable, {SDL_MOUSEMOTION}); },
                                 [&] {
                                     EXPECT_TRUE(selectable->hoverLayer->get_visible()) << "also while disabled";
                                     // A pointer event is checked in the following step, after the
                                     // stage has had a frame to handle it, so this step ends with
                                     // the move away and the next one looks at the layer.
                                     pointer(SDL_MOUSEMOTION, 400, 400);
                                 },
                                 [&] { EXPECT_FALSE(selectable->hoverLayer->get_visible()); }});
    // Selection is switched by these calls alone; the pointer has already left the window.
    selectable->selectWindow();
    EXPECT_TRUE(selectable->selectedLayer->get_visible());
    selectable->deselectWindow();
    EXPECT_FALSE(selectable->selectedLayer->get_visible());
    selectable->enable();
    EXPECT_EQ(selectable->get_alpha(), 1);

    // The flag is set before the window is built. The window still gets its hover layer, but no
    // listener for the pointer coming over it.
    game::Game::mobile = true;
    auto touch = make<BasicWindow>(40, 30, false, 0, true);
    EXPECT_TRUE(touch->hoverLayer);
    EXPECT_FALSE(touch->hasEventListener("mouseOver"));
}

TEST_F(NineSliceTest, ThePaletteBuildsItsBacksAndFadesTheStrips) {
    auto& palette = *UIColor::DARK_PURPLE_GRAY;
    EXPECT_EQ(static_cast<uint32_t>(palette.tab), 0xDD060509u);
    EXPECT_EQ(px(palette.itemBackNormal, 10, 10), 0xDD060509u);
    EXPECT_EQ(palette.itemBackNormal->get_width(), 46);
    EXPECT_EQ(px(palette.itemBackNormalSelected, 0, 45), 0xDD666569u);
    EXPECT_EQ(px(palette.itemBackArtifactSelected, 3, 3), 0xDDA6790Eu);
    // The strip is opaque-ish at the top and fades downwards: ten rows at alpha 238, then eight
    // rows falling to 23.
    auto strip = palette.itemBackValueArtifact;
    EXPECT_EQ(strip->get_width(), 56);
    // From row 10 on the value is 238 * (18 - y) / 10 with the fraction cut off: row 10 gives
    // 190.4 and so 190, row 17 gives 23.8 and so 23. Rounding to nearest would break several rows.
    const uint32_t alphas[] = {238, 238, 238, 238, 238, 238, 238, 238, 238, 238, 190, 166, 142, 119, 95, 71, 47, 23};
    for (int y = 0; y < 18; ++y) {
        EXPECT_EQ(px(strip, 0, y) >> 24, alphas[y]) << y;
        // The last column must match the first, as the fade runs from top to bottom and not
        // sideways.
        EXPECT_EQ(px(strip, 55, y) >> 24, alphas[y]) << y;
        // Alpha is masked off because just the colour is compared here. It has to come back exact
        // even where alpha is as low as 23.
        EXPECT_EQ(px(strip, 30, y) & 0xFFFFFF, 0x5C552Du);
    }
}

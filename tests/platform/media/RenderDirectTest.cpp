// Bitmaps and tiles composited straight onto the target must give exactly the pixels cairo
// gives: every case is drawn both ways and the premultiplied results compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/media/native/NodeStore.h"
#include "platform/media/native/PixelKernels.h"
#include "platform/media/native/Rasterizer.h"
#include "platform/media/native/Renderer.h"
#include "platform/media/native/Surface.h"
#include "platform/media/native/TileSheet.h"

namespace {
using media::GraphicsList;
using media::Rasterizer;
using media::Surface;
using Op = GraphicsList::Op;

struct Random {
    uint32_t state;
    uint32_t next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
    template <class T>
    T pick(std::initializer_list<T> xs) {
        return xs.begin()[below(static_cast<int>(xs.size()))];
    }
};

// Pixels with the alphas that round differently: 0, 1, 2, 127, 128, 254, 255 and others; some
// rows wholly opaque and some wholly clear.
runtime::Ref<Surface> noise(int w, int h, bool transparent, Random& rnd) {
    auto s = runtime::make<Surface>(w, h, transparent, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t a = rnd.pick<uint32_t>({0, 1, 2, 127, 128, 200, 254, 255, 255});
            if (rnd.below(3) == 0) a = rnd.next() & 0xFF;
            if (y % 5 == 1) a = 255;
            uint32_t rgb = y % 5 == 3 ? 0 : rnd.next() & 0xFFFFFF;
            if (y % 5 == 3) a = 0;
            s->at(x, y) = (transparent ? a << 24 : 0xFF000000u) | rgb;
        }
    s->touch();
    return s;
}

GraphicsList::Command command(Op op, std::initializer_list<double> v = {}) {
    GraphicsList::Command c;
    c.op = op;
    int i = 0;
    for (double x : v) c.v[i++] = x;
    return c;
}

// Gives node a drawing of picture over the picture's own rectangle.
void showPicture(media::NodeStore::Node& node, const runtime::Ref<Surface>& picture) {
    GraphicsList& g = node.graphics;
    auto fill = command(Op::BeginBitmapFill);
    fill.surface = picture;
    g.add(std::move(fill));
    g.add(command(Op::Rect, {0, 0, static_cast<double>(picture->width()), static_cast<double>(picture->height())}));
    g.add(command(Op::EndFill));
    node.contentBounds = g.bounds();
}

// A drawing of picture over rectangle (x, y, w, h).
GraphicsList pictureRect(const runtime::Ref<Surface>& picture, double x, double y, double w, double h) {
    auto fill = command(Op::BeginBitmapFill);
    fill.surface = picture;
    GraphicsList list;
    list.add(std::move(fill));
    list.add(command(Op::Rect, {x, y, w, h}));
    list.add(command(Op::EndFill));
    return list;
}

// The direct path's view of target under an optional clip box (x0, y0, x1, y1).
Rasterizer::Target directTarget(Surface& target, const int* clip, bool straight = false) {
    Rasterizer::Target fast;
    fast.straightSources = straight;
    fast.image = target.pixmanImage();
    fast.x1 = target.width();
    fast.y1 = target.height();
    fast.boxClip = true;
    if (clip) {
        fast.x0 = std::max(clip[0], 0);
        fast.y0 = std::max(clip[1], 0);
        fast.x1 = std::min(clip[2], target.width());
        fast.y1 = std::min(clip[3], target.height());
    }
    return fast;
}

// Draws list into a copy of base, through cairo only or with the direct path, under an
// optional clip box; answers the premultiplied pixels.
std::vector<uint32_t> drawn(const Surface& base, const GraphicsList& list, const media::Matrix2D& m,
                            const media::ColorTransform8& ct, cairo_operator_t op, const int* clip, bool direct,
                            bool straight = false) {
    Surface target(base.width(), base.height(), base.transparent(), 0);
    target.copyFrom(base, {0, 0, static_cast<double>(base.width()), static_cast<double>(base.height())}, 0, 0, false);
    cairo_t* cr = target.beginDrawing();
    Rasterizer::Target fast = directTarget(target, clip, straight);
    if (clip) {
        cairo_rectangle(cr, clip[0], clip[1], clip[2] - clip[0], clip[3] - clip[1]);
        cairo_clip(cr);
    }
    Rasterizer raster;
    raster.draw(cr, list, m, ct, op, direct ? &fast : nullptr);
    cairo_surface_flush(cairo_get_target(cr));
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(cairo_get_target(cr)));
    std::vector<uint32_t> out(data, data + static_cast<std::size_t>(target.width()) * target.height());
    target.endDrawing(cr);
    return out;
}

// The same, but cairo draws into a throwaway surface: only what the direct path composites
// reaches the answer, so a draw that fell back to cairo shows as missing pixels.
std::vector<uint32_t> drawnDirectOnly(const Surface& base, const GraphicsList& list, const media::Matrix2D& m,
                                      const media::ColorTransform8& ct, const int* clip) {
    Surface target(base.width(), base.height(), base.transparent(), 0);
    target.copyFrom(base, {0, 0, static_cast<double>(base.width()), static_cast<double>(base.height())}, 0, 0, false);
    Surface elsewhere(base.width(), base.height(), true, 0);
    cairo_t* cr = elsewhere.beginDrawing();
    Rasterizer::Target fast = directTarget(target, clip);
    Rasterizer raster;
    raster.draw(cr, list, m, ct, CAIRO_OPERATOR_OVER, &fast);
    elsewhere.endDrawing(cr);
    const auto* data = reinterpret_cast<const uint32_t*>(pixman_image_get_data(target.pixmanImage()));
    return std::vector<uint32_t>(data, data + static_cast<std::size_t>(target.width()) * target.height());
}

// Draws each list in turn onto base (untransformed, with the direct path, under an optional clip
// box), each as a drawing of its own; answers the premultiplied pixels at the end.
std::vector<uint32_t> drawnInTurn(Surface& base, const std::vector<GraphicsList>& lists, const int* clip) {
    for (const GraphicsList& list : lists) {
        auto out = drawn(base, list, media::Matrix2D{}, media::ColorTransform8{}, CAIRO_OPERATOR_OVER, clip, true);
        std::memcpy(base.pixels(), out.data(), out.size() * 4);
        base.touch();
    }
    return std::vector<uint32_t>(base.pixels(), base.pixels() + static_cast<std::size_t>(base.width()) * base.height());
}

// The first differing pixel, or "" when a and b agree.
std::string difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int w) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "at %d,%d: direct %08X, cairo %08X", static_cast<int>(i % w),
                          static_cast<int>(i / w), a[i], b[i]);
            return text;
        }
    return "";
}

// The frame of stage (w × h) rendered with the direct path against the one cairo renders: the
// first differing pixel, or "".
std::string frameDifference(media::NodeStore& store, int stage, int w, int h) {
    std::vector<uint32_t> frames[2];
    for (int direct = 0; direct < 2; ++direct) {
        media::Renderer renderer;
        renderer.setDirect(direct == 1);
        frames[direct].assign(static_cast<std::size_t>(w) * h, 0);
        renderer.renderFrame(store, stage, frames[direct].data(), w, h, w);
    }
    return difference(frames[1], frames[0], w);
}

// Alphas at cairo's rounding edges: below 0.5/255 nothing shows, from 255/256 everything does.
const double ALPHAS[] = {1, 0.5, 1.0 / 255, 0.5 / 255, 0.0038, 0.0039, 0.00389, 0.25, 254.0 / 255, 0.996, 0.9961,
                         0.99, 0, -0.5, 1.5, 0.333};
}  // namespace

TEST(RenderDirect, BitmapRectanglesMatchCairo) {
    Random rnd{12345};
    const int W = 23, H = 17;
    for (int round = 0; round < 600; ++round) {
        bool transparentTarget = rnd.below(4) != 0;
        auto base = noise(W, H, transparentTarget, rnd);
        auto picture = noise(1 + rnd.below(19), 1 + rnd.below(9), rnd.below(3) != 0, rnd);
        auto fill = command(Op::BeginBitmapFill);
        fill.surface = picture;
        fill.flags = rnd.pick({0, 0, 2, 4, 1, 3});  // matrix, repeat, smooth
        if (fill.flags & 1) {
            fill.v[0] = fill.v[3] = 1;
            fill.v[4] = rnd.below(9) - 4;
            fill.v[5] = rnd.below(9) - 4;
        }
        double x = rnd.below(30) - 10, y = rnd.below(24) - 8, w = rnd.below(26) - 2, h = rnd.below(16) - 2;
        if (rnd.below(8) == 0) x += 0.5;  // off the pixel grid: cairo's own path
        GraphicsList list;
        auto again = fill;
        list.add(std::move(fill));
        list.add(command(Op::Rect, {x, y, w, h}));
        // Drawn again at the same alpha, the picture comes from its faded copy.
        if (rnd.below(2) == 0) {
            list.add(std::move(again));
            list.add(command(Op::Rect, {y, x, h, w}));
        }
        list.add(command(Op::EndFill));
        media::Matrix2D m{1, 0, 0, 1, static_cast<double>(rnd.below(9) - 4), static_cast<double>(rnd.below(9) - 4)};
        if (rnd.below(10) == 0) m.a = m.d = 2;  // scaled: cairo's own path
        media::ColorTransform8 ct;
        ct.alphaMultiplier = ALPHAS[rnd.below(static_cast<int>(std::size(ALPHAS)))];
        if (rnd.below(4) == 0) {
            ct.redMultiplier = 0.5;
            ct.blueOffset = 40;
            ct.alphaOffset = rnd.pick<double>({0, -20, 1});
        }
        cairo_operator_t op = rnd.pick({CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD});
        int clip[4] = {rnd.below(12) - 2, rnd.below(10) - 2, 0, 0};
        clip[2] = clip[0] + rnd.below(20);
        clip[3] = clip[1] + rnd.below(16);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        std::string diff = difference(drawn(*base, list, m, ct, op, c, true), drawn(*base, list, m, ct, op, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round << " rect " << x << "," << y << " " << w << "x" << h << " alpha "
                            << ct.alphaMultiplier << " flags " << list.commands()[0].flags;
    }
}

// A wide picture stretched and placed anew at every draw leaves maps of its columns behind; the
// rasteriser holds them to a budget and still draws cairo's pixels.
TEST(RenderDirect, TheMapsOfPicturesPlacedAnewStayWithinTheirBudget) {
    Random rnd{4242};
    const int W = 1500, H = 6;
    // A flat cover stretched across the frame and placed anew at every draw, as the game's
    // covers are when the map scrolls.
    auto cover = runtime::make<Surface>(2, 2, true, 0x80336699u);
    auto base = noise(W, H, true, rnd);
    Rasterizer raster;
    std::size_t most = 0;
    for (int round = 0; round < 600; ++round) {
        const media::Matrix2D m{1, 0, 0, 1, 0, 0};
        const double scale = 450 + round % 7 * 10, x = -200.0 + round;
        auto fill = command(Op::BeginBitmapFill);
        fill.surface = cover;
        fill.flags = 1;
        fill.v[0] = scale;
        fill.v[3] = 3;
        fill.v[4] = x;
        GraphicsList list;
        list.add(std::move(fill));
        list.add(command(Op::Rect, {x, 0, scale * 2, double(H)}));
        list.add(command(Op::EndFill));
        Surface target(W, H, true, 0);
        target.copyFrom(*base, {0, 0, double(W), double(H)}, 0, 0, false);
        cairo_t* cr = target.beginDrawing();
        Rasterizer::Target fast = directTarget(target, nullptr);
        raster.draw(cr, list, m, media::ColorTransform8{}, CAIRO_OPERATOR_OVER, &fast);
        cairo_surface_flush(cairo_get_target(cr));
        const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(cairo_get_target(cr)));
        const std::vector<uint32_t> kept(data, data + W * H);
        target.endDrawing(cr);
        most = std::max(most, raster.axisMapBytes());
        // The same bytes as a rasteriser that kept nothing.
        if (round % 10 == 0) {
            ASSERT_EQ(difference(kept, drawn(*base, list, m, media::ColorTransform8{}, CAIRO_OPERATOR_OVER, nullptr, true), W),
                      "")
                << "round " << round;
        }
    }
    // The maps were kept (the cover's columns are drawn through them), within the budget with the
    // map just made on top; without it they reach several times more.
    EXPECT_GT(most, 256u * 1024);
    EXPECT_LE(most, 512u * 1024 + 16 * W);
}

// A faded copy lives while draws ask for it: one no draw has asked for in two seconds of frames
// is given back, and made again, to the same bytes, when asked for again.
TEST(RenderDirect, AFadedCopyIsGivenBackWhenNoDrawAsksForIt) {
    Random rnd{777};
    auto kept = noise(40, 30, true, rnd), idle = noise(40, 30, true, rnd);
    const std::size_t before = media::Surface::fadedCopies();
    auto bytes = [](pixman_image_t* image) {
        const auto* p = pixman_image_get_data(image);
        return std::vector<uint32_t>(p, p + 40 * 30);
    };
    for (auto* s : {kept.get(), idle.get()}) {
        EXPECT_EQ(s->fadedPixmanImage(100), nullptr);  // the first ask draws through the mask
        ASSERT_NE(s->fadedPixmanImage(100), nullptr);
    }
    const std::vector<uint32_t> first = bytes(idle->fadedPixmanImage(100));
    EXPECT_EQ(media::Surface::fadedCopies(), before + 2);
    for (int frame = 0; frame < 200; ++frame) {
        media::Surface::releaseIdleFadedCopies();
        ASSERT_NE(kept->fadedPixmanImage(100), nullptr) << "frame " << frame;
    }
    EXPECT_EQ(media::Surface::fadedCopies(), before + 1);
    EXPECT_EQ(idle->fadedPixmanImage(100), nullptr);
    ASSERT_NE(idle->fadedPixmanImage(100), nullptr);
    EXPECT_EQ(bytes(idle->fadedPixmanImage(100)), first);
    idle = nullptr;  // a surface that goes takes its copy off the list
    EXPECT_EQ(media::Surface::fadedCopies(), before + 1);
}

// Drawn into a bitmap, a transparent picture without a current premultiplied image is composited
// from its own pixels, premultiplied row by row; it is left without a copy, and the bytes are
// cairo's. Pictures drawn repeated, faded, tinted, scaled or off the grid take their copy.
TEST(RenderDirect, PicturesDrawnFromTheirOwnPixelsMatchCairo) {
    Random rnd{777};
    const int W = 29, H = 21;
    int straight = 0;
    for (int round = 0; round < 600; ++round) {
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        // A picture mostly clear, like a layer of lines, or noise throughout.
        auto picture = noise(1 + rnd.below(40), 1 + rnd.below(30), true, rnd);
        if (rnd.below(2) == 0)
            for (int y = 0; y < picture->height(); ++y)
                for (int x = 0; x < picture->width(); ++x)
                    if ((x + 2 * y) % 7 != 0) picture->at(x, y) = 0;
        picture->touch();
        auto fill = command(Op::BeginBitmapFill);
        fill.surface = picture;
        fill.flags = rnd.pick({1, 1, 5, 3});  // matrix, smooth, repeat
        fill.v[0] = fill.v[3] = 1;
        fill.v[4] = rnd.below(9) - 4;
        fill.v[5] = rnd.below(9) - 4;
        double x = rnd.below(30) - 10, y = rnd.below(24) - 8, w = rnd.below(40), h = rnd.below(30);
        if (rnd.below(10) == 0) x += 0.5;
        GraphicsList list;
        list.add(std::move(fill));
        list.add(command(Op::Rect, {x, y, w, h}));
        list.add(command(Op::EndFill));
        media::Matrix2D m{1, 0, 0, 1, static_cast<double>(rnd.below(9) - 4), static_cast<double>(rnd.below(9) - 4)};
        if (rnd.below(10) == 0) m.a = m.d = 2;
        media::ColorTransform8 ct;
        if (rnd.below(6) == 0) ct.alphaMultiplier = rnd.pick<double>({0.5, 0.996, 0.0039});
        if (rnd.below(8) == 0) ct.redMultiplier = 0.5;
        int clip[4] = {rnd.below(12) - 2, rnd.below(10) - 2, 0, 0};
        clip[2] = clip[0] + rnd.below(24);
        clip[3] = clip[1] + rnd.below(18);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        const bool plain = (list.commands()[0].flags & 2) == 0 && x == std::floor(x) && m.a == 1 &&
                           ct.alphaMultiplier == 1 && ct.redMultiplier == 1;
        auto direct = drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, true, true);
        if (plain) {
            EXPECT_FALSE(picture->premultipliedCurrent()) << "round " << round << ": a copy was made";
            ++straight;
        }
        std::string diff = difference(direct, drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round << " rect " << x << "," << y << " " << w << "x" << h << " flags "
                            << list.commands()[0].flags;
    }
    EXPECT_GT(straight, 200);
}

// A clear transparent picture is zero without its pages being written: a large one adds little to
// the resident memory until it is drawn into, and reads clear all the same.
// A picture of a big window's size given back leaves its memory to the next of its size, which
// starts as it is asked to: clear, or filled.
TEST(RenderDirect, AWindowSizedPictureMadeAfterOneIsGivenBackStartsAsAsked) {
    const int W = 3840, H = 2160;
    auto drawnOver = [&](bool transparent) {
        Surface old(W, H, transparent, 0);
        old.fill({0, 0, static_cast<double>(W), static_cast<double>(H)}, 0x80FF0000u);
    };
    drawnOver(true);
    Surface clear(W, H, true, 0);
    for (auto [x, y] : {std::pair{0, 0}, std::pair{W - 1, H - 1}, std::pair{1234, 987}}) EXPECT_EQ(clear.pixel(x, y), 0u);
    drawnOver(false);
    Surface grey(W, H, true, 0x40808080u);
    EXPECT_EQ(grey.pixel(W - 1, H - 1), 0x40808080u);
    drawnOver(true);
    Surface black(W, H, false, 0);
    EXPECT_EQ(black.pixel(17, H / 2), 0xFF000000u);
}

TEST(RenderDirect, AClearPictureTakesItsMemoryOnlyWhereItIsDrawnInto) {
    auto resident = [] {
        std::FILE* f = std::fopen("/proc/self/statm", "r");
        unsigned long long size = 0, pages = 0;
        if (!f || std::fscanf(f, "%llu %llu", &size, &pages) != 2) pages = 0;
        if (f) std::fclose(f);
        return static_cast<long long>(pages) * 4096;
    };
    const long long before = resident();
    Surface clear(4096, 4096, true, 0);  // 64 MB
    EXPECT_LT(resident() - before, 16ll << 20);
    EXPECT_EQ(clear.pixel(0, 0), 0u);
    EXPECT_EQ(clear.pixel(4095, 4095), 0u);
    EXPECT_EQ(clear.pixel(2000, 3000), 0u);
    clear.fill({0, 100, 4096, 2}, 0x80FF0000u);
    EXPECT_EQ(clear.pixel(7, 101), 0x80FF0000u);
    EXPECT_EQ(clear.pixel(7, 102), 0u);
    // A picture filled with a colour, or opaque, is written whole.
    Surface red(64, 64, true, 0x11223344u), black(64, 64, false, 0);
    EXPECT_EQ(red.pixel(63, 63), 0x11223344u);
    EXPECT_EQ(black.pixel(63, 63), 0xFF000000u);
}

// Bitmaps enlarged by powers of two along the axes and sampled nearest are composited directly
// when they land on whole device pixels; other scales, smoothing, alpha and off-grid places stay
// with cairo. Both give the same bytes.
TEST(RenderDirect, ScaledBitmapRectanglesMatchCairo) {
    Random rnd{2727};
    const int W = 41, H = 29;
    for (int round = 0; round < 500; ++round) {
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        auto picture = noise(1 + rnd.below(12), 1 + rnd.below(9), rnd.below(3) != 0, rnd);
        auto fill = command(Op::BeginBitmapFill);
        fill.surface = picture;
        fill.flags = rnd.pick({0, 0, 0, 1, 2, 4});  // matrix, repeat, smooth
        if (fill.flags & 1) {
            fill.v[0] = fill.v[3] = 1;
            fill.v[4] = rnd.below(5) - 2;
            fill.v[5] = rnd.below(5) - 2 + (rnd.below(8) == 0 ? 0.5 : 0);
        }
        double sx = rnd.pick<double>({2, 2, 4, 32, 1, 3, 0.5}), sy = rnd.below(3) == 0 ? rnd.pick<double>({1, 2, 8, 1.5}) : sx;
        // The picture's own rectangle, or one cut from it or reaching past it, on or off the grid.
        double x = 0, y = 0, w = picture->width(), h = picture->height();
        if (rnd.below(2) == 0) {
            x = rnd.below(6) - 2;
            y = rnd.below(6) - 2;
            w = rnd.below(14) - 1;
            h = rnd.below(10) - 1;
        }
        if (rnd.below(8) == 0) x += 0.5;
        GraphicsList list;
        list.add(std::move(fill));
        list.add(command(Op::Rect, {x, y, w, h}));
        list.add(command(Op::EndFill));
        media::Matrix2D m{sx, 0, 0, sy, static_cast<double>(rnd.below(40) - 20), static_cast<double>(rnd.below(30) - 15)};
        if (rnd.below(8) == 0) m.tx += 0.5;
        media::ColorTransform8 ct;
        ct.alphaMultiplier = rnd.pick<double>({1, 1, 1, 0.5, 1.5});
        if (rnd.below(8) == 0) ct.redOffset = 30;
        cairo_operator_t op = rnd.pick({CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD});
        int clip[4] = {rnd.below(20) - 2, rnd.below(14) - 2, 0, 0};
        clip[2] = clip[0] + rnd.below(30);
        clip[3] = clip[1] + rnd.below(20);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        std::string diff = difference(drawn(*base, list, m, ct, op, c, true), drawn(*base, list, m, ct, op, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round << " scale " << sx << "x" << sy << " at " << m.tx << "," << m.ty
                            << " rect " << x << "," << y << " " << w << "x" << h;
    }
}

// An opaque target stays opaque: draws that cannot lower its alpha leave it as drawn, and a blend
// that does (erase, alpha) is repaired after the drawing.
TEST(RenderDirect, OpaqueTargetsStayOpaque) {
    Random rnd{31};
    for (int blend : {0, 2, 7, 10, 11}) {
        auto picture = noise(12, 9, true, rnd);
        Surface target(16, 12, false, 0xFF204060u);
        media::Renderer::drawSurface(*picture, target, media::Matrix2D{1, 0, 0, 1, 2, 1}, media::ColorTransform8{},
                                     blend, nullptr, false);
        media::Renderer::drawSurface(*picture, target, media::Matrix2D{1.5, 0, 0, 1, 0.5, 2}, media::ColorTransform8{},
                                     blend, nullptr, true);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x)
                ASSERT_EQ(target.at(x, y) >> 24, 255u) << "blend " << blend << " at " << x << "," << y;
        // What a cairo draw reads back agrees with the pixels.
        cairo_t* cr = target.beginDrawing();
        cairo_surface_flush(cairo_get_target(cr));
        const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(cairo_get_target(cr)));
        EXPECT_EQ(std::memcmp(data, target.pixels(), 16 * 12 * 4), 0) << "blend " << blend;
        target.endDrawing(cr);
    }
}

TEST(RenderDirect, TilesMatchCairo) {
    Random rnd{777};
    const int W = 29, H = 21;
    using media::TileSheet;
    for (int round = 0; round < 400; ++round) {
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        auto sheet = runtime::make<TileSheet>(noise(20, 10, rnd.below(3) != 0, rnd));
        // Tiles inside the sheet, reaching past its edges, and at fractional places in it.
        sheet->addTile({0, 0, 4, 4}, 0, 0);
        sheet->addTile({8, 6, 6, 6}, 2, 1);
        sheet->addTile({-2, 3, 5, 3}, 0, 0);
        sheet->addTile({2.5, 1.25, 13.5, 2.5}, 0.5, 0);
        auto tiles = command(Op::Tiles);
        tiles.sheet = sheet;
        int flags = TileSheet::TILE_ALPHA | rnd.pick({0, TileSheet::TILE_TRANS_2x2, TileSheet::TILE_RGB,
                                                      TileSheet::TILE_SCALE});
        flags |= rnd.pick({0, 0, TileSheet::TILE_BLEND_ADD, TileSheet::TILE_BLEND_MULTIPLY, TileSheet::TILE_SMOOTH});
        tiles.flags = flags;
        for (int i = 0; i < 12; ++i) {
            double x = rnd.below(40) - 8, y = rnd.below(30) - 8;
            if (rnd.below(10) == 0) y += 0.25;
            tiles.data.insert(tiles.data.end(), {x, y, static_cast<double>(rnd.below(5))});  // id 4: no tile
            if (flags & TileSheet::TILE_TRANS_2x2) tiles.data.insert(tiles.data.end(), {1, 0, 0, rnd.pick<double>({1, 1, -1})});
            if (flags & TileSheet::TILE_SCALE) tiles.data.push_back(rnd.pick<double>({1, 1, 2}));
            if (flags & TileSheet::TILE_RGB) tiles.data.insert(tiles.data.end(), {1, rnd.pick<double>({1, 0.5}), 1});
            tiles.data.push_back(ALPHAS[rnd.below(static_cast<int>(std::size(ALPHAS)))]);
        }
        GraphicsList list;
        list.add(std::move(tiles));
        media::Matrix2D m{1, 0, 0, 1, static_cast<double>(rnd.below(7) - 3), static_cast<double>(rnd.below(7) - 3)};
        media::ColorTransform8 ct;
        ct.alphaMultiplier = rnd.pick<double>({1, 1, 0.5, 0.7});
        if (rnd.below(5) == 0) ct.greenOffset = 30;
        cairo_operator_t op = rnd.pick({CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD, CAIRO_OPERATOR_SCREEN});
        int clip[4] = {rnd.below(10) - 2, rnd.below(10) - 2, 0, 0};
        clip[2] = clip[0] + rnd.below(30);
        clip[3] = clip[1] + rnd.below(22);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        std::string diff = difference(drawn(*base, list, m, ct, op, c, true), drawn(*base, list, m, ct, op, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round << " flags " << flags;
    }
}

// Tiles scaled along the axes and sampled nearest are composited directly with hard edges: a
// device pixel is covered when its centre lies inside the placed tile (and inside the sheet),
// and shows the sheet pixel under that centre.
TEST(RenderDirect, ScaledTilesCoverPixelCentres) {
    Random rnd{4242};
    const int W = 40, H = 30;
    using media::TileSheet;
    for (int round = 0; round < 200; ++round) {
        auto base = noise(W, H, false, rnd);
        auto sheetPixels = noise(20, 10, round % 2 == 1, rnd);
        auto sheet = runtime::make<TileSheet>(sheetPixels);
        sheet->addTile({8, 6, 6, 6}, 2, 1);   // reaches past the sheet's bottom
        sheet->addTile({-2, 3, 5, 3}, 0, 0);  // and past its left edge
        sheet->addTile({1, 1, 7, 4}, 0.5, 0);
        int id = rnd.below(3);
        double scale = rnd.pick<double>({1.01, 1.5, 0.7, 3});
        double x = rnd.below(300) / 10.0 - 5, y = rnd.below(250) / 10.0 - 5;
        auto tiles = command(Op::Tiles);
        tiles.sheet = sheet;
        tiles.flags = TileSheet::TILE_SCALE;
        tiles.data = {x, y, static_cast<double>(id), scale};
        GraphicsList list;
        list.add(std::move(tiles));
        const int clip[4] = {3, 2, 33, 27};
        const int* c = round % 3 == 0 ? clip : nullptr;
        media::Matrix2D identity;
        media::ColorTransform8 ct;
        auto direct = drawn(*base, list, identity, ct, CAIRO_OPERATOR_OVER, c, true);
        const media::TileSheet::Tile& t = sheet->tiles[static_cast<std::size_t>(id)];
        double tx = x - scale * t.centerX, ty = y - scale * t.centerY;
        int sx = static_cast<int>(std::floor(t.rect.x)), sy = static_cast<int>(std::floor(t.rect.y));
        int w = static_cast<int>(std::ceil(t.rect.width)), h = static_cast<int>(std::ceil(t.rect.height));
        int u0 = std::max(0, -sx), v0 = std::max(0, -sy), u1 = std::min(w, 20 - sx), v1 = std::min(h, 10 - sy);
        double left = tx + u0 * scale, right = tx + u1 * scale, top = ty + v0 * scale, bottom = ty + v1 * scale;
        for (int py = 0; py < H; ++py)
            for (int px = 0; px < W; ++px) {
                std::size_t i = static_cast<std::size_t>(py) * W + px;
                bool clipped = c && (px < c[0] || py < c[1] || px >= c[2] || py >= c[3]);
                double cx = px + 0.5, cy = py + 0.5;
                bool covered = !clipped && cx >= left && cx < right && cy >= top && cy < bottom;
                uint32_t want = base->at(px, py);
                if (covered) {
                    int u = static_cast<int>(std::floor((cx - tx) / scale)), v = static_cast<int>(std::floor((cy - ty) / scale));
                    uint32_t p = sheetPixels->at(sx + u, sy + v), alpha = p >> 24;
                    if (alpha == 255) want = p;
                    else if (alpha != 0) continue;  // a blend: the over rule is checked against cairo above
                }
                ASSERT_EQ(direct[i], want) << "round " << round << " at " << px << "," << py;
            }
    }
}

// Whole trees: scroll rects on and off the pixel grid, scaled parents, alpha and colour
// transforms, rendered into the frame and into a surface under a clip.
TEST(RenderDirect, TreesWithScrollRectsMatchCairo) {
    media::NodeStore& store = media::NodeStore::get();
    Random rnd{99};
    const int W = 48, H = 36;
    for (int round = 0; round < 60; ++round) {
        std::vector<int> nodes;
        int stage = store.create(media::NodeStore::Kind::Stage);
        store.at(stage).background = 0x01336699;
        nodes.push_back(stage);
        auto picture = noise(10, 8, true, rnd);
        auto sheet = runtime::make<media::TileSheet>(noise(8, 8, false, rnd));
        sheet->addTile({0, 0, 4, 4}, 0, 0);
        sheet->addTile({4, 2, 4, 6}, 1, 1);
        // A backdrop picture first: opaque over the whole frame (the background fill never
        // shows), one pixel short of it, or translucent.
        if (round % 4 != 3) {
            int back = store.create(media::NodeStore::Kind::Object);
            store.addChild(stage, back);
            nodes.push_back(back);
            auto fill = command(Op::BeginBitmapFill);
            fill.surface = noise(W, H, round % 4 == 2, rnd);
            store.at(back).graphics.add(std::move(fill));
            store.at(back).graphics.add(command(Op::Rect, {0, 0, W - (round % 4 == 1 ? 1.0 : 0.0), H}));
            store.at(back).graphics.add(command(Op::EndFill));
        }
        for (int i = 0; i < 10; ++i) {
            int parent = nodes[static_cast<std::size_t>(rnd.below(static_cast<int>(nodes.size())))];
            int n = store.create(media::NodeStore::Kind::Object);
            store.addChild(parent, n);
            nodes.push_back(n);
            media::NodeStore::Node& node = store.at(n);
            node.x = rnd.below(30) - 5 + (rnd.below(8) == 0 ? 0.5 : 0);
            node.y = rnd.below(24) - 5;
            if (rnd.below(8) == 0) node.scaleX = node.scaleY = 2;
            node.color.alphaMultiplier = rnd.pick<double>({1, 1, 0.5, 0.2});
            if (rnd.below(6) == 0) node.color.redOffset = 50;
            if (rnd.below(3) == 0) {
                node.hasScrollRect = true;
                node.scrollRect = {static_cast<double>(rnd.below(6)), static_cast<double>(rnd.below(6)),
                                   static_cast<double>(4 + rnd.below(20)), static_cast<double>(4 + rnd.below(16))};
                if (rnd.below(4) == 0) node.scrollRect.width += 0.5;
            }
            GraphicsList& g = node.graphics;
            if (rnd.below(3) == 0) {
                auto tiles = command(Op::Tiles);
                tiles.sheet = sheet;
                tiles.flags = media::TileSheet::TILE_ALPHA;
                for (int k = 0; k < 6; ++k)
                    tiles.data.insert(tiles.data.end(), {static_cast<double>(rnd.below(20) - 4),
                                                         static_cast<double>(rnd.below(20) - 4),
                                                         static_cast<double>(rnd.below(2)), rnd.pick<double>({1, 0.5})});
                g.add(std::move(tiles));
            } else {
                auto fill = command(Op::BeginBitmapFill);
                fill.surface = picture;
                g.add(std::move(fill));
                g.add(command(Op::Rect, {0, 0, 10, 8}));
                g.add(command(Op::EndFill));
            }
            node.contentBounds = g.bounds();
        }
        ASSERT_EQ(frameDifference(store, stage, W, H), "") << "frame, round " << round;
        // Into a surface, under a clip box and under a clip off the grid.
        for (const media::Rect2D& clip : {media::Rect2D{3, 2, 30, 25}, media::Rect2D{3.5, 2, 30, 25}}) {
            std::vector<uint32_t> pixels[2];
            for (int direct = 0; direct < 2; ++direct) {
                media::Renderer renderer;
                renderer.setDirect(direct == 1);
                Surface target(W, H, true, 0x40808080u);
                renderer.drawTree(store, stage, target, media::Matrix2D{1, 0, 0, 1, 1, 2}, media::ColorTransform8{}, 0,
                                  &clip);
                pixels[direct].assign(target.pixels(), target.pixels() + W * H);
            }
            ASSERT_EQ(difference(pixels[1], pixels[0], W), "") << "surface, round " << round << " clip x " << clip.x;
        }
        for (int n : nodes) store.release(n);
    }
}

// Pictures whose alphas are all 255 or only 0 and 255 in transparent surfaces (hard-edged
// sprites, tile sheets with no clear pixel) take shorter paths; the bytes are still cairo's.
TEST(RenderDirect, HardEdgedPicturesMatchCairo) {
    Random rnd{9090};
    const int W = 45, H = 23;
    using media::TileSheet;
    for (int round = 0; round < 300; ++round) {
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        bool allOpaque = round % 2 == 0;
        auto pixels = runtime::make<Surface>(24, 12, true, 0);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 24; ++x) {
                uint32_t a = allOpaque || rnd.below(3) != 0 ? 255u : 0u;
                pixels->at(x, y) = a << 24 | (rnd.next() & 0xFFFFFF);
            }
        pixels->touch();
        auto sheet = runtime::make<TileSheet>(pixels);
        sheet->addTile({0, 0, 16, 12}, 0, 0);
        sheet->addTile({3, 2, 21, 9}, 0, 0);
        auto tiles = command(Op::Tiles);
        tiles.sheet = sheet;
        tiles.flags = TileSheet::TILE_ALPHA;
        for (int i = 0; i < 6; ++i)
            tiles.data.insert(tiles.data.end(), {static_cast<double>(rnd.below(50) - 8), static_cast<double>(rnd.below(28) - 6),
                                                 static_cast<double>(rnd.below(2)), rnd.pick<double>({1, 1, 1, 0.5})});
        auto fill = command(Op::BeginBitmapFill);
        fill.surface = pixels;
        GraphicsList list;
        list.add(std::move(tiles));
        list.add(std::move(fill));
        list.add(command(Op::Rect, {static_cast<double>(rnd.below(30) - 4), static_cast<double>(rnd.below(16) - 4), 24, 12}));
        list.add(command(Op::EndFill));
        media::Matrix2D m{1, 0, 0, 1, static_cast<double>(rnd.below(5) - 2), static_cast<double>(rnd.below(5) - 2)};
        media::ColorTransform8 ct;
        int clip[4] = {rnd.below(10) - 2, rnd.below(8) - 2, 0, 0};
        clip[2] = clip[0] + rnd.below(45);
        clip[3] = clip[1] + rnd.below(23);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        std::string diff = difference(drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, true),
                                      drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round << (allOpaque ? " opaque" : " hard-edged");
    }
}

// A hard-edged tile wholly inside the target has its opaque rectangles copied, found when the
// tile is first drawn and kept with its sheet: the same sheet drawn again after its pixels
// change (still hard-edged: clear and opaque stretches of every length, rows with several,
// shapes with holes), and tiles added after a draw, still give cairo's bytes.
TEST(RenderDirect, HardEdgedTilesDrawnAgainAfterTheirSheetChangesMatchCairo) {
    Random rnd{3131};
    const int W = 48, H = 30;
    using media::TileSheet;
    auto pixels = runtime::make<Surface>(40, 12, true, 0);
    auto sheet = runtime::make<TileSheet>(pixels);
    sheet->addTile({0, 0, 16, 12}, 0, 0);
    sheet->addTile({16, 0, 24, 12}, 2, 3);
    for (int round = 0; round < 60; ++round) {
        // Runs of clear and opaque pixels a row, their lengths picked from 1 to 20; in round 20
        // the pixels stand and a tile is added.
        for (int y = 0; y < 12 && round != 20; ++y)
            for (int x = 0; x < 40;) {
                const int n = 1 + rnd.below(round % 3 == 0 ? 4 : 20);
                const bool opaque = rnd.below(2) == 0;
                for (int k = 0; k < n && x < 40; ++k, ++x)
                    pixels->at(x, y) = opaque ? 0xFF000000u | (rnd.next() & 0xFFFFFF) : 0;
            }
        if (round != 20) pixels->touch();
        else sheet->addTile({5, 2, 30, 9}, 0, 0);
        const int ids = static_cast<int>(sheet->tiles.size());
        auto tiles = command(Op::Tiles);
        tiles.sheet = sheet;
        tiles.flags = TileSheet::TILE_ALPHA;
        for (int i = 0; i < 8; ++i)
            tiles.data.insert(tiles.data.end(), {static_cast<double>(rnd.below(40) - 6), static_cast<double>(rnd.below(26) - 6),
                                                 static_cast<double>(rnd.below(ids)), rnd.pick<double>({1, 1, 1, 0.5})});
        GraphicsList list;
        list.add(std::move(tiles));
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        media::Matrix2D m{1, 0, 0, 1, static_cast<double>(rnd.below(5) - 2), static_cast<double>(rnd.below(5) - 2)};
        media::ColorTransform8 ct;
        ASSERT_TRUE(pixels->pixmanImage() && pixels->hardPixels()) << "round " << round;
        std::string diff = difference(drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, nullptr, true),
                                      drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, nullptr, false), W);
        ASSERT_EQ(diff, "") << "round " << round;
    }
}

// A map of scaled tiles drawn in one batch gives the pixels of its tiles drawn one batch each:
// what the direct path keeps from tile to tile changes nothing. Opaque sheets are copied a map
// row at a time across its tiles; rows here break off where a tile sits lower or shows another
// sheet row, and a second layer overlaps the first.
TEST(RenderDirect, ScaledTileMapsMatchTilesDrawnAlone) {
    Random rnd{5151};
    const int W = 90, H = 60;
    using media::TileSheet;
    struct Case {
        bool opaqueSheet;
        int flags;
        double scale;
        bool clip;
    };
    const Case cases[] = {
        {false, TileSheet::TILE_SCALE, 1.01, false},
        {false, TileSheet::TILE_SCALE, 1.25, false},
        {false, TileSheet::TILE_SCALE, 0.9, false},
        {true, TileSheet::TILE_SCALE, 1.01, false},
        {true, TileSheet::TILE_TRANS_2x2 | TileSheet::TILE_ALPHA, 1.01, false},
        {true, TileSheet::TILE_TRANS_2x2 | TileSheet::TILE_ALPHA, 1.01, true},
        {true, TileSheet::TILE_TRANS_2x2 | TileSheet::TILE_ALPHA, 1.3, false},
        {true, TileSheet::TILE_TRANS_2x2 | TileSheet::TILE_ALPHA, 0.95, true},
    };
    for (const Case& k : cases) {
        auto sheetPixels = noise(32, 16, !k.opaqueSheet, rnd);
        auto sheet = runtime::make<TileSheet>(sheetPixels);
        for (int t = 0; t < 8; ++t) sheet->addTile({(t % 4) * 8.0, (t / 4) * 8.0, 8, 8}, t == 5 ? 1 : 0, 0);
        auto base = noise(W, H, false, rnd);
        auto batch = command(Op::Tiles);
        batch.sheet = sheet;
        batch.flags = k.flags;
        std::vector<std::vector<double>> alone;
        const double s = k.scale;
        for (int layer = 0; layer < 2; ++layer)
            for (int row = 0; row < 8; ++row)
                for (int col = 0; col < 12; ++col) {
                    if (layer == 1 && rnd.below(3) != 0) continue;
                    double x = col * 8 * s - 3 + layer * 4.5, y = row * 8 * s - 2 + layer * 3.25;
                    if (rnd.below(7) == 0) y += 0.5;
                    double id = rnd.below(8);
                    std::vector<double> tile = {x, y, id};
                    if (k.flags & TileSheet::TILE_SCALE) tile.push_back(s);
                    else tile.insert(tile.end(), {s, 0, 0, s, 1});
                    batch.data.insert(batch.data.end(), tile.begin(), tile.end());
                    alone.push_back(tile);
                }
        GraphicsList list;
        list.add(std::move(batch));
        media::Matrix2D identity;
        media::ColorTransform8 ct;
        const int box[4] = {5, 4, 81, 53};
        const int* clip = k.clip ? box : nullptr;
        auto together = drawn(*base, list, identity, ct, CAIRO_OPERATOR_OVER, clip, true);
        std::vector<GraphicsList> singles(alone.size());
        for (std::size_t i = 0; i < alone.size(); ++i) {
            auto one = command(Op::Tiles);
            one.sheet = sheet;
            one.flags = k.flags;
            one.data = alone[i];
            singles[i].add(std::move(one));
        }
        ASSERT_EQ(difference(together, drawnInTurn(*base, singles, clip), W), "")
            << "scale " << s << " flags " << k.flags << (k.opaqueSheet ? " opaque" : "") << (k.clip ? " clipped" : "");
    }
}

// More placements of scaled tiles than the column and row maps kept (rows shifted by a fraction
// of a pixel each, drawn twice so that maps are found again after others took their place):
// the batch still gives the pixels of its tiles drawn one batch each.
TEST(RenderDirect, ScaledTilesBeyondTheKeptColumnMapsMatchTilesDrawnAlone) {
    Random rnd{8181};
    const int W = 130;
    auto base = noise(W, 96, false, rnd);
    // Four 2 × 4 tiles side by side.
    auto batch = command(Op::Tiles);
    batch.sheet = runtime::make<media::TileSheet>(noise(8, 4, false, rnd));
    for (int t = 0; t < 4; ++t) batch.sheet->addTile({t * 2.0, 0, 2, 4}, 0, 0);
    batch.flags = media::TileSheet::TILE_TRANS_2x2 | media::TileSheet::TILE_ALPHA;
    std::vector<GraphicsList> singles;
    for (int pass = 0; pass < 2; ++pass)
        for (int row = 0; row < 22; ++row)
            for (int col = 0; col < 60; ++col) {
                const double s = 1.07;
                std::vector<double> tile = {col * 2 * s + row * 0.37 - 1, row * 4 * s + pass * 0.5,
                                            static_cast<double>(rnd.below(4)), s, 0, 0, s, 1};
                batch.data.insert(batch.data.end(), tile.begin(), tile.end());
                auto one = command(Op::Tiles);
                one.sheet = batch.sheet;
                one.flags = batch.flags;
                one.data = tile;
                singles.emplace_back();
                singles.back().add(std::move(one));
            }
    GraphicsList list;
    list.add(std::move(batch));
    media::Matrix2D identity;
    media::ColorTransform8 ct;
    auto together = drawn(*base, list, identity, ct, CAIRO_OPERATOR_OVER, nullptr, true);
    ASSERT_EQ(difference(together, drawnInTurn(*base, singles, nullptr), W), "");
}

// An opaque background fill followed by a map of opaque tiles (scaled or at their own size) and
// hard-edged sprites in one drawing gives the pixels of the three drawn one after another: rows
// the map copies over whole are left unfilled, the rest are filled before anything else reaches
// them.
TEST(RenderDirect, BackgroundFillUnderATileMapMatchesTheLayersDrawnInTurn) {
    Random rnd{7373};
    const int W = 96, H = 64;
    using media::TileSheet;
    auto sheet = runtime::make<TileSheet>(noise(32, 8, false, rnd));
    for (int t = 0; t < 4; ++t) sheet->addTile({t * 8.0, 0, 8, 8}, 0, 0);
    auto spriteSheet = runtime::make<TileSheet>(runtime::make<Surface>(16, 8, true, 0));
    for (int y = 1; y < 7; ++y)
        for (int x = 1; x < 15; ++x) spriteSheet->surface->at(x, y) = (x + y) % 3 ? 0xFFC03020u : 0;
    spriteSheet->surface->touch();
    spriteSheet->addTile({0, 0, 8, 8}, 0, 0);
    spriteSheet->addTile({8, 0, 8, 8}, 0, 0);
    enum Map { Whole, Gaps, Reversed, Smooth };
    struct Case {
        Map map;
        double scale;
        double fillAlpha;
        bool clip;
    };
    const Case cases[] = {{Whole, 1.01, 1, false}, {Whole, 1.01, 1, true}, {Gaps, 1.01, 1, false},
                          {Reversed, 1.01, 1, false}, {Smooth, 1.01, 1, false}, {Whole, 1.01, 0.5, false},
                          {Whole, 1, 1, false}, {Whole, 1, 1, true}, {Gaps, 1, 1, false}, {Reversed, 1, 1, false}};
    for (const Case& k : cases) {
        auto base = noise(W, H, false, rnd);
        const double s = k.scale;
        auto map = command(Op::Tiles);
        map.sheet = sheet;
        map.flags = TileSheet::TILE_TRANS_2x2 | TileSheet::TILE_ALPHA | (k.map == Smooth ? TileSheet::TILE_SMOOTH : 0);
        for (int row = 0; row < 9; ++row)
            for (int i = 0; i < 13; ++i) {
                int col = k.map == Reversed ? 12 - i : i;
                if (k.map == Gaps && row % 3 == 1 && col == 6) continue;
                map.data.insert(map.data.end(), {col * 8 * s - 2, row * 8 * s - 3, static_cast<double>(rnd.below(4)), s,
                                                 0, 0, s, 1});
            }
        auto sprites = command(Op::Tiles);
        sprites.sheet = spriteSheet;
        sprites.flags = TileSheet::TILE_TRANS_2x2 | TileSheet::TILE_ALPHA;
        for (int i = 0; i < 12; ++i)
            sprites.data.insert(sprites.data.end(), {static_cast<double>(rnd.below(W + 8) - 8),
                                                     static_cast<double>(rnd.below(H + 8) - 8),
                                                     static_cast<double>(rnd.below(2)), 1, 0, 0, 1, 1});
        std::vector<GraphicsList> layers(3);
        layers[0].add(command(Op::BeginFill, {0x336699, k.fillAlpha}));
        layers[0].add(command(Op::Rect, {0, 0, W, H}));
        layers[0].add(command(Op::EndFill));
        layers[1].add(GraphicsList::Command(map));
        layers[2].add(GraphicsList::Command(sprites));
        GraphicsList together;
        for (const GraphicsList& layer : layers)
            for (const GraphicsList::Command& c : layer.commands()) together.add(GraphicsList::Command(c));
        media::Matrix2D identity;
        media::ColorTransform8 ct;
        const int box[4] = {3, 5, 90, 57};
        const int* clip = k.clip ? box : nullptr;
        auto once = drawn(*base, together, identity, ct, CAIRO_OPERATOR_OVER, clip, true);
        ASSERT_EQ(difference(once, drawnInTurn(*base, layers, clip), W), "")
            << "map " << k.map << " scale " << s << " fill alpha " << k.fillAlpha << (k.clip ? " clipped" : "");
    }
}

// A batch of tiles by id with 2 × 2 matrices covers the very bounds of the same tiles given by
// their rectangles and origins: unknown ids and a cut-off last tile are left out.
TEST(RenderDirect, TileBatchBoundsMatchTilesGivenByRectangle) {
    Random rnd{6262};
    using media::TileSheet;
    auto sheet = runtime::make<TileSheet>(noise(20, 10, true, rnd));
    sheet->addTile({0, 0, 4, 4}, 0, 0);
    sheet->addTile({8, 6, 6, 6}, 2, 1);
    sheet->addTile({2.5, 1.25, 13.5, 2.5}, 0.5, 0);
    for (int extra : {0, TileSheet::TILE_ALPHA, TileSheet::TILE_RGB | TileSheet::TILE_ALPHA, TileSheet::TILE_RGB}) {
        for (int round = 0; round < 20; ++round) {
            auto byId = command(Op::Tiles), byRect = command(Op::Tiles);
            byId.sheet = byRect.sheet = sheet;
            byId.flags = TileSheet::TILE_TRANS_2x2 | extra;
            byRect.flags = TileSheet::TILE_TRANS_2x2 | TileSheet::TILE_RECT | TileSheet::TILE_ORIGIN | extra;
            const bool cut = round % 3 == 0;
            for (int i = 0; i < 6; ++i) {
                int id = rnd.below(4);  // 3: no tile
                double x = rnd.below(400) / 8.0 - 10, y = rnd.below(300) / 8.0 - 10;
                std::vector<double> tail = {rnd.pick<double>({1, 1.01, -2, 0.5}), rnd.pick<double>({0, 0, 0.3}),
                                            rnd.pick<double>({0, 0, -0.7}), rnd.pick<double>({1, 1.01, 3})};
                if (extra & TileSheet::TILE_RGB) tail.insert(tail.end(), {1, 0.5, 1});
                if (extra & TileSheet::TILE_ALPHA) tail.push_back(0.5);
                byId.data.insert(byId.data.end(), {x, y, static_cast<double>(id)});
                byId.data.insert(byId.data.end(), tail.begin(), tail.end());
                if (id == 3 || (cut && i == 5)) continue;
                const TileSheet::Tile& t = sheet->tiles[static_cast<std::size_t>(id)];
                byRect.data.insert(byRect.data.end(),
                                   {x, y, t.rect.x, t.rect.y, t.rect.width, t.rect.height, t.centerX, t.centerY});
                byRect.data.insert(byRect.data.end(), tail.begin(), tail.end());
            }
            if (cut) byId.data.resize(byId.data.size() - 2);
            GraphicsList ids, rects;
            ids.add(std::move(byId));
            rects.add(std::move(byRect));
            const media::Rect2D &a = ids.bounds(), &b = rects.bounds();
            ASSERT_TRUE(a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height)
                << "flags " << extra << " round " << round << ": " << a.x << "," << a.y << " " << a.width << "×"
                << a.height << " against " << b.x << "," << b.y << " " << b.width << "×" << b.height;
        }
    }
}

// Solid rectangles whose corners land on whole device pixels are filled directly, in cairo's
// colour to the byte: every alpha, colour transforms, both operators, scaled and off-grid ones.
TEST(RenderDirect, SolidRectanglesMatchCairo) {
    Random rnd{6060};
    const int W = 31, H = 19;
    for (int round = 0; round < 600; ++round) {
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        GraphicsList list;
        for (int i = 0; i < 3; ++i) {
            list.add(command(Op::BeginFill, {static_cast<double>(rnd.next() & 0xFFFFFF),
                                             ALPHAS[rnd.below(static_cast<int>(std::size(ALPHAS)))]}));
            double x = rnd.below(36) - 6, y = rnd.below(24) - 5, w = rnd.below(30) - 4, h = rnd.below(20) - 4;
            if (rnd.below(8) == 0) w += 0.5;
            list.add(command(Op::Rect, {x, y, w, h}));
            list.add(command(Op::EndFill));
        }
        media::Matrix2D m{1, 0, 0, 1, static_cast<double>(rnd.below(7) - 3), static_cast<double>(rnd.below(7) - 3)};
        if (rnd.below(6) == 0) m.a = m.d = rnd.pick<double>({2, 0.5});
        if (rnd.below(10) == 0) m.b = 0.25;
        media::ColorTransform8 ct;
        ct.alphaMultiplier = rnd.pick<double>({1, 1, 0.5, 0.3, 1.5});
        if (rnd.below(4) == 0) {
            ct.redMultiplier = 0.4;
            ct.greenOffset = rnd.pick<double>({30, -60});
            ct.alphaOffset = rnd.pick<double>({0, -20, 7});
        }
        cairo_operator_t op = rnd.pick({CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_ADD});
        int clip[4] = {rnd.below(10) - 2, rnd.below(8) - 2, 0, 0};
        clip[2] = clip[0] + rnd.below(30);
        clip[3] = clip[1] + rnd.below(20);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        std::string diff = difference(drawn(*base, list, m, ct, op, c, true), drawn(*base, list, m, ct, op, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round;
    }
}

// A single bitmap column or row (a line or a pixel, as panels are built from) stretched by any
// factor is composited directly, including the far ends of long stretches.
TEST(RenderDirect, StretchedLinesMatchCairo) {
    Random rnd{7373};
    const int W = 37, H = 27;
    for (int round = 0; round < 500; ++round) {
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        bool column = rnd.below(2) == 0;
        int length = 1 + rnd.below(8);
        auto picture = noise(column ? 1 : length, column ? length : 1, rnd.below(3) != 0, rnd);
        const double SCALES[] = {1, 2, 3, 7.5, 45.5, 60, 70, 189, 603, 604, 1000, 1024, 1500};
        double stretch = SCALES[rnd.below(static_cast<int>(std::size(SCALES)))];
        double along = rnd.pick<double>({1, 1, 2, 3});
        double sx = column ? stretch : along, sy = column ? along : stretch;
        auto fill = command(Op::BeginBitmapFill);
        fill.surface = picture;
        fill.flags = rnd.pick({0, 0, 0, 4});
        GraphicsList list;
        list.add(std::move(fill));
        list.add(command(Op::Rect, {0, 0, static_cast<double>(picture->width()), static_cast<double>(picture->height())}));
        list.add(command(Op::EndFill));
        // The far end of the stretch lands inside the target as often as its start.
        double tx = rnd.below(2) == 0 ? rnd.below(30) - 5 : W - sx * picture->width() + rnd.below(20) - 5;
        double ty = rnd.below(2) == 0 ? rnd.below(20) - 5 : H - sy * picture->height() + rnd.below(14) - 5;
        media::Matrix2D m{sx, 0, 0, sy, std::floor(tx), std::floor(ty)};
        media::ColorTransform8 ct;
        ct.alphaMultiplier = rnd.pick<double>({1, 1, 1, 0.5});
        const int clip[4] = {2, 3, 30, 22};
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        std::string diff = difference(drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, true),
                                      drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round << " scale " << sx << "x" << sy << " at " << m.tx << "," << m.ty
                            << " picture " << picture->width() << "x" << picture->height();
    }
}

// Pixels each opaque or all zero are their own premultiplied image; any other pixel, or cairo
// drawing into the surface, brings a premultiplied copy back, and the image always shows the
// pixels as they are.
TEST(RenderDirect, PicturesOfOpaqueAndZeroPixelsAreTheirOwnPremultipliedImage) {
    Random rnd{4242};
    auto s = runtime::make<Surface>(9, 5, true, 0);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 9; ++x) s->at(x, y) = (x + y) % 3 == 0 ? 0u : 0xFF000000u | (rnd.next() & 0xFFFFFF);
    s->touch();
    auto image = [&] { return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s->cairoSurface())); };
    auto showsThePixels = [&] {
        const uint32_t* premultiplied = image();
        for (int i = 0; i < 45; ++i)
            if (premultiplied[i] != Surface::premultiply(s->pixels()[i])) return false;
        return true;
    };
    EXPECT_EQ(image(), s->pixels());
    EXPECT_TRUE(s->hardPixels());
    EXPECT_FALSE(s->opaquePixels());

    s->at(4, 2) = 0x80FF4020u;
    s->touch();
    EXPECT_NE(image(), s->pixels());
    EXPECT_TRUE(showsThePixels());
    EXPECT_FALSE(s->hardPixels());

    s->at(4, 2) = 0xFF102030u;
    s->at(3, 2) = 0xFF000000u;
    s->touch();
    EXPECT_EQ(image(), s->pixels());
    EXPECT_TRUE(showsThePixels());

    const uint32_t outside = s->pixel(3, 0);
    cairo_t* cr = s->beginDrawing();
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_rectangle(cr, 2, 1, 4, 3);
    cairo_fill(cr);
    s->endDrawing(cr);
    EXPECT_EQ(s->pixel(3, 0), outside);
    EXPECT_NEAR(static_cast<double>(s->pixel(3, 2)), 0xFF000080u, 1) << "blue over opaque black";
    EXPECT_EQ(s->pixel(2, 1), 0x800000FFu) << "blue over a clear pixel";
    EXPECT_TRUE(showsThePixels());
}

// Bitmaps enlarged along the axes under alpha (a dimmed cover stretched from a 2 × 2 square, a
// faded enlarged picture with soft edges) are composited directly, at any alpha from the first
// draw on; the bytes are cairo's, clipped or not.
TEST(RenderDirect, ScaledBitmapsUnderAlphaMatchCairo) {
    Random rnd{5151};
    const int W = 43, H = 31;
    struct Case {
        const char* what;
        int w, h;
        bool flat, transparent;
        double sx, sy;
    };
    const Case CASES[] = {
        {"a cover from a 2 × 2 square", 2, 2, true, false, 21.5, 15.5},
        {"a soft cover from a 2 × 2 square", 2, 2, true, true, 24, 17},
        {"a one-colour square stretched unevenly", 4, 4, true, true, 7.25, 3},
        {"a panel's centre from one soft pixel", 1, 1, true, true, 37, 23},
        {"a soft-edged picture doubled", 9, 7, false, true, 2, 2},
        {"a soft-edged picture four times across, twice down", 6, 9, false, true, 4, 2},
        {"an opaque picture quadrupled", 7, 5, false, false, 4, 4},
        {"a soft-edged line stretched", 1, 6, false, true, 33, 2},
    };
    for (const Case& k : CASES)
        for (int round = 0; round < 120; ++round) {
            auto base = noise(W, H, rnd.below(4) != 0, rnd);
            auto picture = noise(k.w, k.h, k.transparent, rnd);
            if (k.flat) {
                uint32_t colour = k.transparent ? rnd.pick<uint32_t>({0x80102030u, 0x01FFFFFFu, 0xFE00FF00u}) : 0xFF000000u;
                for (int y = 0; y < k.h; ++y)
                    for (int x = 0; x < k.w; ++x) picture->at(x, y) = colour;
                picture->touch();
            }
            auto fill = command(Op::BeginBitmapFill);
            fill.surface = picture;
            GraphicsList list;
            list.add(std::move(fill));
            list.add(command(Op::Rect, {0, 0, static_cast<double>(k.w), static_cast<double>(k.h)}));
            list.add(command(Op::EndFill));
            media::Matrix2D m{k.sx, 0, 0, k.sy, static_cast<double>(rnd.below(30) - 10),
                              static_cast<double>(rnd.below(20) - 8)};
            media::ColorTransform8 ct;
            ct.alphaMultiplier = ALPHAS[rnd.below(static_cast<int>(std::size(ALPHAS)))];
            int clip[4] = {rnd.below(20) - 2, rnd.below(14) - 2, 0, 0};
            clip[2] = clip[0] + rnd.below(34);
            clip[3] = clip[1] + rnd.below(24);
            const int* c = rnd.below(3) == 0 ? clip : nullptr;
            std::string diff = difference(drawnDirectOnly(*base, list, m, ct, c),
                                          drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false), W);
            ASSERT_EQ(diff, "") << k.what << ", round " << round << " alpha " << ct.alphaMultiplier << " at " << m.tx
                                << "," << m.ty;
        }
}

// A repeated bitmap (a window's patterned background) over whole pixels is laid out directly,
// narrow pictures and wide ones, soft-edged, opaque or faded, at offsets that wrap either way.
TEST(RenderDirect, RepeatedBitmapsMatchCairo) {
    Random rnd{8181};
    const int W = 150, H = 23;
    for (int round = 0; round < 400; ++round) {
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        const int pw = rnd.pick({1, 3, 8, 13, 70, 97}), ph = 1 + rnd.below(7);
        auto picture = noise(pw, ph, rnd.below(3) != 0, rnd);
        auto fill = command(Op::BeginBitmapFill);
        fill.surface = picture;
        fill.flags = 3;
        fill.v[0] = fill.v[3] = 1;
        fill.v[4] = rnd.below(200) - 100;
        fill.v[5] = rnd.below(30) - 15;
        GraphicsList list;
        list.add(std::move(fill));
        list.add(command(Op::Rect, {static_cast<double>(rnd.below(40) - 10), static_cast<double>(rnd.below(10) - 3),
                                    static_cast<double>(rnd.below(160)), static_cast<double>(rnd.below(26))}));
        list.add(command(Op::EndFill));
        media::Matrix2D m{1, 0, 0, 1, static_cast<double>(rnd.below(9) - 4), static_cast<double>(rnd.below(9) - 4)};
        media::ColorTransform8 ct;
        ct.alphaMultiplier = rnd.pick<double>({1, 1, 0.5, 0.7});
        int clip[4] = {rnd.below(40) - 2, rnd.below(14) - 2, 0, 0};
        clip[2] = clip[0] + rnd.below(120);
        clip[3] = clip[1] + rnd.below(24);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, true);  // makes the faded copy
        std::string diff = difference(drawnDirectOnly(*base, list, m, ct, c),
                                      drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round << " picture " << pw << "x" << ph << " alpha " << ct.alphaMultiplier;
    }
}

// Pictures scaled by powers of two, mirrored or not, at any place off the pixel grid (a shaking
// map): the pixels the rectangle covers wholly are composited directly, its soft edge is
// cairo's; soft-edged, opaque and faded pictures, clipped or not, give cairo's bytes.
TEST(RenderDirect, UnalignedAndMirroredScaledBitmapsMatchCairo) {
    Random rnd{6464};
    const int W = 47, H = 33;
    struct Case {
        const char* what;
        double sx, sy;
    };
    const Case CASES[] = {
        {"doubled", 2, 2},         {"mirrored and doubled", -2, 2}, {"upside down", 2, -2},
        {"turned half way round", -1, -1}, {"at its own size", 1, 1}, {"mirrored", -1, 1},
        {"four times across, once down", 4, 1}, {"mirrored, eight times down", -1, 8},
    };
    int direct = 0, wholeFaded = 0;
    auto wholePlace = [](const media::Matrix2D& m) { return m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty); };
    for (const Case& k : CASES)
        for (int round = 0; round < 150; ++round) {
            auto base = noise(W, H, rnd.below(4) != 0, rnd);
            auto picture = noise(1 + rnd.below(11), 1 + rnd.below(8), rnd.below(4) != 0, rnd);
            auto fill = command(Op::BeginBitmapFill);
            fill.surface = picture;
            // The picture's own rectangle, one cut from it or reaching past it, its corners on or
            // off the grid.
            double x = 0, y = 0, w = picture->width(), h = picture->height();
            if (rnd.below(3) == 0) {
                x = rnd.below(6) - 2 + rnd.pick<double>({0, 0.25, 0.7});
                y = rnd.below(6) - 2 + rnd.pick<double>({0, 0.5, 0.33});
                w = rnd.below(14) - 1 + rnd.pick<double>({0, 0.1});
                h = rnd.below(10) - 1;
            }
            GraphicsList list;
            list.add(std::move(fill));
            list.add(command(Op::Rect, {x, y, w, h}));
            list.add(command(Op::EndFill));
            // Whole, fractional and half-pixel places (the last stay cairo's).
            auto place = [&](int range) {
                return rnd.below(range) - range / 2 +
                       rnd.pick<double>({0, 0.13, 0.87, 0.37, 0.674, 0.5, 0.4999, 0.25, 0.999, 0.001});
            };
            media::Matrix2D m{k.sx, 0, 0, k.sy, place(50) + (k.sx < 0 ? 24 : 0), place(36) + (k.sy < 0 ? 18 : 0)};
            media::ColorTransform8 ct;
            ct.alphaMultiplier = rnd.below(2) == 0 ? 1 : ALPHAS[rnd.below(static_cast<int>(std::size(ALPHAS)))];
            int clip[4] = {rnd.below(20) - 2, rnd.below(14) - 2, 0, 0};
            clip[2] = clip[0] + rnd.below(34);
            clip[3] = clip[1] + rnd.below(24);
            const int* c = rnd.below(3) == 0 ? clip : nullptr;
            std::string diff = difference(drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, true),
                                          drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false), W);
            ASSERT_EQ(diff, "") << k.what << ", round " << round << " alpha " << ct.alphaMultiplier << " at " << m.tx
                                << "," << m.ty << " rect " << x << "," << y << " " << w << "x" << h;
            // Whether the direct path drew anything itself, and whether it drew it all, edges
            // with their coverage included (faded too).
            const auto directOnly = drawnDirectOnly(*base, list, m, ct, c);
            if (directOnly != drawnDirectOnly(*base, GraphicsList(), m, ct, c)) ++direct;
            if (directOnly == drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false) && ct.alphaMultiplier < 1 &&
                ct.alphaMultiplier > 0.01 && !wholePlace(m))
                ++wholeFaded;
        }
    EXPECT_GT(direct, 200);
    EXPECT_GT(wholeFaded, 190);
}

// A map doubled and shaken off the pixel grid: sprites cut by scroll rects (whose edges then fall
// between pixels), mirrored, faded and nested give cairo's frame.
TEST(RenderDirect, ShakenMapsWithCutSpritesMatchCairo) {
    media::NodeStore& store = media::NodeStore::get();
    Random rnd{4242};
    const int W = 64, H = 48;
    for (int round = 0; round < 80; ++round) {
        int stage = store.create(media::NodeStore::Kind::Stage);
        store.at(stage).background = 0x01203040;
        std::vector<int> nodes{stage};
        int map = store.create(media::NodeStore::Kind::Object);
        store.addChild(stage, map);
        nodes.push_back(map);
        store.at(map).x = rnd.below(8) - 4 + rnd.pick<double>({0.37, 0.87, 0.126, 0.5, 0, 0.74});
        store.at(map).y = rnd.below(8) - 4 + rnd.pick<double>({0.674, 0.1, 0.9, 0.5, 0, 0.25});
        store.at(map).scaleX = store.at(map).scaleY = rnd.pick<double>({2, 2, 1, 4});
        if (rnd.below(3) == 0) {
            store.at(map).hasScrollRect = true;
            store.at(map).scrollRect = {static_cast<double>(rnd.below(4)), 0.5, 20.25, 17.0};
        }
        for (int i = 0; i < 8; ++i) {
            int parent = nodes[1 + static_cast<std::size_t>(rnd.below(static_cast<int>(nodes.size()) - 1))];
            int n = store.create(media::NodeStore::Kind::Object);
            store.addChild(parent, n);
            nodes.push_back(n);
            media::NodeStore::Node& node = store.at(n);
            node.x = rnd.below(24) - 4;
            node.y = rnd.below(20) - 4;
            if (rnd.below(3) == 0) node.scaleX = -1;
            node.color.alphaMultiplier = rnd.pick<double>({1, 1, 0.6, 0.3});
            auto picture = noise(4 + rnd.below(10), 3 + rnd.below(9), rnd.below(3) != 0, rnd);
            if (rnd.below(2) == 0) {
                // Cut to its top rows, as a sprite rising out of a hole.
                node.hasScrollRect = true;
                node.scrollRect = {0, 0, static_cast<double>(picture->width()),
                                   static_cast<double>(1 + rnd.below(picture->height()))};
            }
            showPicture(node, picture);
        }
        ASSERT_EQ(frameDifference(store, stage, W, H), "")
            << "round " << round << " map at " << store.at(map).x << "," << store.at(map).y << " scale "
            << store.at(map).scaleX;
        for (int n : nodes) store.release(n);
    }
}

// Pictures scaled by any factor along the axes (stretched gradients, shrunk pictures), mirrored
// or not, anywhere: the wholly covered pixels show what the compositor's fixed-point transform
// samples, the soft edge is cairo's; under alpha, colour transforms and clips, cairo's bytes.
TEST(RenderDirect, PicturesScaledByAnyFactorMatchCairo) {
    Random rnd{9090};
    const int W = 61, H = 37;
    const double SCALES[] = {3, 60, 48, 1.5, 0.75, 0.3, 7.25, 2.5, 1.0 / 3, 13, 5, 1.1, 0.999, 33.3};
    const uint64_t before = Rasterizer::directDraws();
    for (int round = 0; round < 1500; ++round) {
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        int pw = 1 + rnd.below(rnd.below(3) == 0 ? 40 : 9), ph = 1 + rnd.below(rnd.below(3) == 0 ? 30 : 7);
        auto picture = noise(pw, ph, rnd.below(4) != 0, rnd);
        double sx = SCALES[rnd.below(static_cast<int>(std::size(SCALES)))];
        double sy = rnd.below(3) == 0 ? sx : SCALES[rnd.below(static_cast<int>(std::size(SCALES)))];
        if (rnd.below(4) == 0) sx = -sx;
        if (rnd.below(5) == 0) sy = -sy;
        auto fill = command(Op::BeginBitmapFill);
        fill.surface = picture;
        fill.flags = 1;
        // The picture's matrix in the node: its scale and an offset, whole or not.
        auto place = [&](int range) {
            return rnd.below(range) - range / 2 + rnd.pick<double>({0, 0, 0.25, 0.5, 0.13, 0.87, 0.001, 0.999, 0.3});
        };
        fill.v[0] = sx;
        fill.v[3] = sy;
        fill.v[4] = place(40) + (sx < 0 ? W / 2 : 0);
        fill.v[5] = place(30) + (sy < 0 ? H / 2 : 0);
        // The placed picture's rectangle, one cut from it, or one reaching past it.
        double x0 = fill.v[4], y0 = fill.v[5], x1 = x0 + sx * pw, y1 = y0 + sy * ph;
        double x = std::min(x0, x1), y = std::min(y0, y1), w = std::fabs(x1 - x0), h = std::fabs(y1 - y0);
        int shape = rnd.below(3);
        if (shape == 1) {
            x = place(50) + W / 4;
            y = place(30) + H / 4;
            w = rnd.below(W) + rnd.pick<double>({0, 0.5, 0.2});
            h = rnd.below(H) + rnd.pick<double>({0, 0.5, 0.7});
        } else if (shape == 2) {
            x -= 3.5;
            y -= 2;
            w += 7;
            h += 4.25;
        }
        GraphicsList list;
        list.add(std::move(fill));
        list.add(command(Op::Rect, {x, y, w, h}));
        list.add(command(Op::EndFill));
        // The node's matrix: whole or fractional places, sometimes a scale of its own.
        media::Matrix2D m{1, 0, 0, 1, place(6), place(6)};
        if (rnd.below(4) == 0) m.a = m.d = rnd.pick<double>({2, 0.5, 1.25});
        media::ColorTransform8 ct;
        ct.alphaMultiplier = rnd.below(2) == 0 ? 1 : ALPHAS[rnd.below(static_cast<int>(std::size(ALPHAS)))];
        if (rnd.below(6) == 0) {
            ct.redMultiplier = 0.5;
            ct.greenOffset = 30;
            ct.alphaOffset = rnd.pick<double>({0, -40});
        }
        int clip[4] = {rnd.below(20) - 2, rnd.below(14) - 2, 0, 0};
        clip[2] = clip[0] + rnd.below(50);
        clip[3] = clip[1] + rnd.below(30);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        std::string diff = difference(drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, true),
                                      drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round << " picture " << pw << "x" << ph << " scale " << sx << "," << sy
                            << " at " << list.commands()[0].v[4] << "," << list.commands()[0].v[5] << " node " << m.a
                            << " " << m.tx << "," << m.ty << " rect " << x << "," << y << " " << w << "x" << h
                            << " alpha " << ct.alphaMultiplier << (c ? " clipped" : "");
    }
    EXPECT_GT(Rasterizer::directDraws() - before, 400u);
}

// A scroll rect whose edges fall between pixels (a shaken map's view): pictures wholly inside the
// pixels it covers are drawn directly, those across its edges (sprites cut by scroll rects of
// their own among them) by cairo; the frame is cairo's.
TEST(RenderDirect, PicturesUnderAClipWithSoftEdgesMatchCairo) {
    media::NodeStore& store = media::NodeStore::get();
    Random rnd{5150};
    const int W = 320, H = 240;
    const uint64_t before = Rasterizer::directDraws();
    for (int round = 0; round < 60; ++round) {
        int stage = store.create(media::NodeStore::Kind::Stage);
        store.at(stage).background = 0x01102030;
        int view = store.create(media::NodeStore::Kind::Object);
        store.addChild(stage, view);
        std::vector<int> nodes{stage, view};
        media::NodeStore::Node& v = store.at(view);
        v.x = rnd.below(6) - 3 + rnd.pick<double>({0.37, 0.5, 0.126, 0.9, 0.25});
        v.y = rnd.below(6) - 3 + rnd.pick<double>({0.674, 0.5, 0.1, 0.75});
        v.hasScrollRect = true;
        v.scrollRect = {rnd.pick<double>({0, 1.5, 3.25}), rnd.pick<double>({0, 0.5, 2.75}), 280.5 + rnd.below(30),
                        200.25 + rnd.below(30)};
        for (int i = 0; i < 6; ++i) {
            int n = store.create(media::NodeStore::Kind::Object);
            store.addChild(view, n);
            nodes.push_back(n);
            media::NodeStore::Node& node = store.at(n);
            // Most well inside the view, some across its edges.
            node.x = rnd.below(4) == 0 ? rnd.below(220) - 8 : 8 + rnd.below(60);
            node.y = rnd.below(4) == 0 ? rnd.below(150) - 8 : 6 + rnd.below(40);
            node.scaleX = rnd.pick<double>({3, 1.5, 2, -3, 0.75, 1});
            node.scaleY = rnd.pick<double>({3, 1.25, 2, 1});
            if (node.scaleX < 0) node.x += 12;
            node.color.alphaMultiplier = rnd.pick<double>({1, 1, 0.6});
            auto picture = noise(2 + rnd.below(5), 2 + rnd.below(5), rnd.below(3) != 0, rnd);
            if (rnd.below(2) == 0) {
                // A sprite showing part of its picture (a hand rising from a hole, a bag's icon):
                // its own scroll rect, whose edges fall between pixels too.
                picture = noise(40 + rnd.below(16), 40 + rnd.below(16), rnd.below(3) != 0, rnd);
                node.x += rnd.pick<double>({0, 0.5, 0.37});
                node.scaleX = rnd.pick<double>({4, -4, 2});
                node.scaleY = rnd.pick<double>({4, 2});
                if (node.scaleX < 0) node.x += 200;
                node.hasScrollRect = true;
                node.scrollRect = {static_cast<double>(rnd.below(2)), 0, static_cast<double>(picture->width() - 1),
                                   static_cast<double>(picture->height() / 2 + rnd.below(picture->height() / 2))};
            }
            showPicture(node, picture);
        }
        ASSERT_EQ(frameDifference(store, stage, W, H), "")
            << "round " << round << " view at " << v.x << "," << v.y << " rect " << v.scrollRect.x << ","
            << v.scrollRect.y << " " << v.scrollRect.width << "x" << v.scrollRect.height;
        for (int n : nodes) store.release(n);
    }
    EXPECT_GT(Rasterizer::directDraws() - before, 40u);
}

// A sparse soft-edged picture doubled (rain streaks over a frame), soft pictures of every narrow
// width at their own size (a row's last pixels) and flat covers wide enough for whole chunks and
// a remainder: composited directly, at even and odd device columns, the bytes cairo's.
TEST(RenderDirect, DoubledSparsePicturesRowEndsAndWideCoversMatchCairo) {
    Random rnd{9090};
    const int W = 97, H = 29;
    auto sparse = [&rnd](int w, int h) {
        auto s = runtime::make<Surface>(w, h, true, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) s->at(x, y) = 0;
        for (int streak = rnd.below(6); streak >= 0; --streak) {
            int x = rnd.below(w), y = rnd.below(h), length = 1 + rnd.below(7);
            for (int i = 0; i < length && x + i < w; ++i)
                s->at(x + i, y) = (rnd.pick<uint32_t>({1, 2, 64, 128, 200, 254, 255}) << 24) | (rnd.next() & 0xFFFFFF);
        }
        s->touch();
        return s;
    };
    for (int round = 0; round < 900; ++round) {
        const int kind = round % 3;
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        runtime::Ref<Surface> picture;
        double scale = 1;
        if (kind == 0) {
            picture = rnd.below(4) == 0 ? noise(1 + rnd.below(60), 1 + rnd.below(14), true, rnd)
                                        : sparse(1 + rnd.below(60), 1 + rnd.below(14));
            scale = 2;
        } else if (kind == 1) {
            picture = noise(1 + rnd.below(23), 1 + rnd.below(9), true, rnd);
        } else {
            picture = noise(2, 2, true, rnd);
            const uint32_t colour = rnd.pick<uint32_t>({0x80102030u, 0x66222F4Eu, 0x01FFFFFFu, 0xFE00FF00u, 0xFF000000u});
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) picture->at(x, y) = colour;
            picture->touch();
            scale = rnd.pick<double>({24, 48.5, 60});
        }
        const GraphicsList list = pictureRect(picture, 0, 0, picture->width(), picture->height());
        media::Matrix2D m{scale, 0, 0, scale, static_cast<double>(rnd.below(W + 10) - 20),
                          static_cast<double>(rnd.below(H) - 6)};
        media::ColorTransform8 ct;
        ct.alphaMultiplier = rnd.below(3) != 0 ? 1 : ALPHAS[rnd.below(static_cast<int>(std::size(ALPHAS)))];
        int clip[4] = {rnd.below(30) - 2, rnd.below(10) - 2, 0, 0};
        clip[2] = clip[0] + rnd.below(W);
        clip[3] = clip[1] + rnd.below(H);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        std::string diff = difference(drawnDirectOnly(*base, list, m, ct, c),
                                      drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false), W);
        ASSERT_EQ(diff, "") << "round " << round << " picture " << picture->width() << "x" << picture->height()
                            << " scale " << scale << " at " << m.tx << "," << m.ty << " alpha " << ct.alphaMultiplier;
    }
}

// Sparse pictures doubled at full alpha (rain streaks), blended from their rows kept doubled: one
// small enough to keep the doubled pixels, one larger whose stretches are gathered from its own
// rows. Whole or a part of them, at odd and even columns, cut by the target's edges and by clips,
// changed between draws (the first frames after a change gather the rows as they go); the
// doubled rows go back once no draw asks for them.
TEST(RenderDirect, SparsePicturesDoubledFromKeptRowsMatchCairo) {
    Random rnd{2727};
    const int W = 120, H = 40;
    static_assert(Surface::DOUBLED_AFTER_FRAMES < 5);  // most cases draw from the kept rows
    const std::size_t before = media::Surface::doubledCopies();
    struct Picture {
        int side;
        runtime::Ref<Surface> surface;
    };
    Picture pictures[] = {{70, nullptr}, {260, nullptr}};
    static_assert(70 * 70 <= Surface::DOUBLED_MAX_PIXELS && 260 * 260 > Surface::DOUBLED_MAX_PIXELS);
    for (Picture& p : pictures) p.surface = runtime::make<Surface>(p.side, p.side, true, 0);
    auto scatter = [&](Picture& p) {
        for (int streak = 0; streak < p.side * 4; ++streak) {
            int x = rnd.below(p.side), y = rnd.below(p.side), length = 1 + rnd.below(12);
            for (int i = 0; i < length && x + i < p.side; ++i)
                p.surface->at(x + i, y) = (rnd.pick<uint32_t>({1, 90, 128, 254, 255}) << 24) | (rnd.next() & 0xFFFFFF);
        }
        p.surface->touch();
    };
    struct Case {
        double x, y;
        bool clipped, part;
    };
    const Case cases[] = {{0, 0, false, false},      {-5, -3, false, false},    {-77, -60, false, true},
                          {-101, -40, true, false},  {7, 1, true, true},        {-2, -101, false, false},
                          {-460, -200, false, true}, {-301, -403, true, false}, {-31, -17, false, true}};
    const int clip[4] = {3, 2, 101, 37};
    for (int round = 0; round < 3; ++round) {
        for (Picture& p : pictures) {
            scatter(p);
            for (const Case& k : cases) {
                media::Surface::releaseIdleFadedCopies();  // a frame a case
                auto base = noise(W, H, true, rnd);
                // A part starts at an odd column and row of the picture.
                const double from = k.part ? 13 : 0, size = k.part ? p.side - 20 : p.side;
                const GraphicsList list = pictureRect(p.surface, from, from, size, size);
                const media::Matrix2D m{2, 0, 0, 2, k.x, k.y};
                const media::ColorTransform8 ct;
                const int* c = k.clipped ? clip : nullptr;
                ASSERT_EQ(difference(drawnDirectOnly(*base, list, m, ct, c),
                                     drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false), W),
                          "")
                    << "round " << round << " picture " << p.side << " at " << k.x << "," << k.y;
            }
        }
    }
    // Kept only where the kernel set batches doubled rows.
    EXPECT_EQ(media::Surface::doubledCopies(), before + (media::activeKernels().batches ? 2 : 0));
    for (int frame = 0; frame < 200; ++frame) media::Surface::releaseIdleFadedCopies();
    EXPECT_EQ(media::Surface::doubledCopies(), before);
}

namespace {
// A node under parent showing picture at (x, y), scaled; added to nodes.
int pictureNode(std::vector<int>& nodes, int parent, const runtime::Ref<Surface>& picture, double x, double y,
                double scale = 1) {
    media::NodeStore& store = media::NodeStore::get();
    const int n = store.create(media::NodeStore::Kind::Object);
    store.addChild(parent, n);
    nodes.push_back(n);
    showPicture(store.at(n), picture);
    store.at(n).x = x;
    store.at(n).y = y;
    store.at(n).scaleX = store.at(n).scaleY = scale;
    return n;
}

// How frame differs from the tree of stage drawn into a picture of its colour, where every draw is
// made as it comes.
std::string differenceFromTree(int stage, const std::vector<uint32_t>& frame, int w, int h, uint32_t colour) {
    Surface tree(w, h, false, colour);
    media::Renderer{}.drawTree(media::NodeStore::get(), stage, tree, media::Matrix2D{}, media::ColorTransform8{}, 0,
                               nullptr);
    return difference(frame, std::vector<uint32_t>(tree.pixels(), tree.pixels() + frame.size()), w);
}

// A town in the rain, W × H: a ground one column short of the frame and a map over it, sprites
// moving on it between pixels, a tint stretched over the frame from a tiny picture, sparse
// pictures doubled in cells across the frame column by column (the last cut by its edges, one
// cell over two others), a window, and after it a flash over a part of the frame and a large
// sparse picture doubled. Frame after frame, the pixels of the frame kept and drawn again where it
// changed against those of the tree drawn into a picture, where each draw is made as it comes.
void townInTheRainMatchesTheTreeDrawnIntoAPicture(int W, int H) {
    media::NodeStore& store = media::NodeStore::get();
    Random rnd{4242};
    std::vector<int> nodes;
    auto node = [&](int parent, const runtime::Ref<Surface>& picture, double x, double y, double scale = 1) {
        return pictureNode(nodes, parent, picture, x, y, scale);
    };
    const int stage = store.create(media::NodeStore::Kind::Stage);
    store.at(stage).background = 0x01336699;
    node(stage, noise(W - 1, H, false, rnd), 0, 0);
    node(stage, noise(W, H, true, rnd), 0, 0);
    const int walker = node(stage, noise(9, 7, true, rnd), 20, 11);
    // Map rows of opaque tiles doubled, copied a row of tiles at a time.
    auto sheet = runtime::make<media::TileSheet>(noise(32, 8, false, rnd));
    for (int t = 0; t < 4; ++t) sheet->addTile({t * 8.0, 0, 8, 8}, 0, 0);
    auto tiles = command(Op::Tiles);
    tiles.sheet = sheet;
    tiles.flags = media::TileSheet::TILE_TRANS_2x2 | media::TileSheet::TILE_ALPHA;
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            tiles.data.insert(tiles.data.end(), {50.0 + col * 16, 5.0 + row * 16, static_cast<double>(rnd.below(4)), 2,
                                                 0, 0, 2, 1});
    const int map = node(stage, sheet->surface, 0, 0);
    store.at(map).graphics.clear();
    store.at(map).graphics.add(std::move(tiles));
    store.at(map).contentBounds = store.at(map).graphics.bounds();
    // A sprite cut from its sheet by a clip whose edges fall between pixels.
    const int cut = node(stage, noise(12, 9, true, rnd), 300.25, 400.75);
    store.at(cut).hasScrollRect = true;
    store.at(cut).scrollRect = {1, 1, 8.5, 6};
    const int runner = node(stage, noise(6, 5, true, rnd), 40.3, 30.6, 2);
    // Splashes over the map far to the right of what their rows have made, several on the same
    // rows, moved every frame.
    std::vector<int> splashes;
    auto splash = noise(10, 8, true, rnd);
    for (int i = 0; i < 14; ++i)
        splashes.push_back(node(stage, splash, 200 + rnd.below(W - 220), i < 7 ? H / 3 + i * 3 : rnd.below(H - 10), 2));
    auto tint = runtime::make<Surface>(2, 2, true, 0x66222F4Eu);
    const int cover = node(stage, tint, 0, 0);
    store.at(cover).scaleX = W / 2.0;
    store.at(cover).scaleY = H / 2.0;
    auto rain = runtime::make<Surface>(64, 64, true, 0);
    for (int streak = 0; streak < 40; ++streak) {
        const int x = rnd.below(64), y = rnd.below(60);
        for (int i = 0; i < 4; ++i) rain->at(x, y + i) = (rnd.pick<uint32_t>({90, 160, 255}) << 24) | 0xC0D0E0u;
    }
    rain->touch();
    for (int x = 0; x < W; x += 128)
        for (int y = 0; y < H; y += 128) node(stage, rain, x, y, 2);
    node(stage, rain, 64, 192, 2);
    const int window = node(stage, noise(30, 20, true, rnd), 55, 41);
    auto flash = runtime::make<Surface>(2, 2, true, 0x40FFFFFFu);
    const int flashing = node(stage, flash, 10, 20);
    store.at(flashing).scaleX = 200;
    store.at(flashing).scaleY = 150;
    static_assert(300 * 300 > Surface::DOUBLED_MAX_PIXELS);  // its doubled rows gathered from its own
    auto drops = runtime::make<Surface>(300, 300, true, 0);
    for (int streak = 0; streak < 900; ++streak) {
        const int x = rnd.below(296), y = rnd.below(300);
        for (int i = 0; i < 4; ++i) drops->at(x + i, y) = (rnd.pick<uint32_t>({60, 200, 255}) << 24) | 0xA0B0C0u;
    }
    drops->touch();
    node(stage, drops, 6, 30, 2);
    std::vector<uint32_t> kept(static_cast<std::size_t>(W) * H);
    media::Renderer keeping;
    for (int frame = 0; frame < 16; ++frame) {
        store.at(walker).x += 1;
        store.changed(walker);
        if (frame % 5 == 4) {
            store.at(runner).y -= 1;
            store.changed(runner);
            store.at(cut).x -= 3;
            store.changed(cut);
        }
        for (int n : splashes) {
            store.at(n).x = 200 + rnd.below(W - 220);
            store.changed(n);
        }
        if (frame == 12) {
            // The tint over a part of the frame only.
            store.at(cover).scaleX = 300;
            store.changed(cover);
        }
        keeping.renderFrame(store, stage, kept.data(), W, H, W);
        ASSERT_EQ(differenceFromTree(stage, kept, W, H, 0x336699u), "") << "frame " << frame;
        store.at(window).visible = frame % 3 != 0;
        store.changed(window);
        store.at(flashing).visible = frame % 4 != 1;
        store.changed(flashing);
    }
    EXPECT_GT(keeping.resumedFrames(), 5u);
    store.release(stage);
    for (int n : nodes) store.release(n);
}
}  // namespace

// On a big screen the frame's background, or the kept copy it resumes from, and the tint are
// laid under each picture only where it is drawn.
TEST(RenderDirect, WhatABigFrameOwesLaidPieceByPieceUnderPicturesMatchesTheTreeDrawnIntoAPicture) {
    static_assert(int64_t{2100} * 2000 >= Rasterizer::Backdrop::LAZY_PIXELS);
    townInTheRainMatchesTheTreeDrawnIntoAPicture(2100, 2000);
}

// In a window the frame is made whole at its first draw, with the tints and the pictures doubled
// drawn since, row by row: each row's copy, colours and pictures in the order drawn.
TEST(RenderDirect, WhatAWindowFrameOwesMadeRowByRowMatchesTheTreeDrawnIntoAPicture) {
    static_assert(int64_t{1000} * 700 < Rasterizer::Backdrop::LAZY_PIXELS);
    townInTheRainMatchesTheTreeDrawnIntoAPicture(1000, 700);
    // Over a ground kept, splashes moved every frame, a tint over the whole frame, cells of rain
    // and a window: each row's copy of the ground goes under the splashes, the tint and the cells
    // drawn over it. The tint's colour changes, then the ground; the first frames draw over the
    // background colour alone.
    media::NodeStore& store = media::NodeStore::get();
    Random rnd{5151};
    const int W = 700, H = 500;
    const int stage = store.create(media::NodeStore::Kind::Stage);
    store.at(stage).background = 0x01336699;
    std::vector<int> nodes;
    auto add = [&](const runtime::Ref<Surface>& picture, double x, double y, double scale) {
        return pictureNode(nodes, stage, picture, x, y, scale);
    };
    const int ground = add(noise(W, H, false, rnd), 0, 0, 1);
    store.at(ground).visible = false;
    add(noise(W, H, true, rnd), 0, 0, 1);  // a map over it: what is kept is two frames' area
    auto splash = noise(10, 8, true, rnd);
    std::vector<int> splashes;
    for (int i = 0; i < 12; ++i) splashes.push_back(add(splash, rnd.below(W - 20), i < 4 ? 100 + i * 5 : rnd.below(H - 16), 2));
    auto tint = runtime::make<Surface>(2, 2, true, 0x66222F4Eu);
    const int cover = add(tint, 0, 0, 1);
    store.at(cover).scaleX = W / 2.0;
    store.at(cover).scaleY = H / 2.0;
    auto rain = noise(64, 64, true, rnd);
    for (int x = -30; x < W; x += 128)
        for (int y = -50; y < H; y += 128) add(rain, x, y, 2);
    add(noise(30, 20, true, rnd), 55, 41, 1);
    // A large picture doubled whose first line alone shows, on the frame's last two rows: each
    // frame gathers that one line, redrawn now and then.
    static_assert(300 * 300 > Surface::DOUBLED_MAX_PIXELS);
    auto ledge = runtime::make<Surface>(300, 300, true, 0);
    const int ledgeNode = add(ledge, 20, H - 2, 2);
    media::Renderer renderer;
    std::vector<uint32_t> frame(static_cast<std::size_t>(W) * H);
    for (int k = 0; k < 26; ++k) {  // the doubled rows are kept from the third
        if (k % 4 == 1) {
            for (int x = 0; x < 300; ++x) {
                const auto channel = [&] { return static_cast<uint32_t>(rnd.below(0x91)); };
                ledge->at(x, 0) = x % 7 < 3 ? 0 : 0x90000000u | channel() << 16 | channel() << 8 | channel();
            }
            ledge->touch();
            store.changed(ledgeNode);
        }
        if (k == 2) {
            store.at(ground).visible = true;
            store.changed(ground);
        }
        for (int n : splashes) {
            store.at(n).x = rnd.below(W - 20);
            store.changed(n);
        }
        if (k == 8 || k == 25) {
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x) tint->at(x, y) = k == 8 ? 0x80402010u : 0x66222F4Eu;
            tint->touch();
            store.changed(cover);
        }
        if (k == 12) {
            store.at(ground).x = 1;
            store.changed(ground);
        }
        renderer.renderFrame(store, stage, frame.data(), W, H, W);
        ASSERT_EQ(differenceFromTree(stage, frame, W, H, 0x336699u), "") << "frame " << k;
    }
    EXPECT_GT(renderer.resumedFrames(), 10u);
    store.release(stage);
    for (int n : nodes) store.release(n);
}

// What a big frame owes (its background colour, a copy, or a copy owed on spans of its rows only,
// and a tint over a box) made box by box as draws come, in any order: down columns, far to the right
// of what a row has made, many boxes on the same rows, boxes over boxes. After each draw writes its
// box, and at the end, the frame is the frame made whole before each draw.
TEST(RenderDirect, WhatABigFrameOwesMadeBoxByBoxInAnyOrderIsWhatItOwesMadeWhole) {
    const int W = 2048, H = 2048;
    static_assert(int64_t{W} * H >= Rasterizer::Backdrop::LAZY_PIXELS);
    Random rnd{777};
    std::vector<uint32_t> copy(static_cast<std::size_t>(W) * H);
    for (uint32_t& p : copy) p = 0xFF000000u | rnd.next();
    for (const char* owed : {"fill", "copy", "spans"}) {
        SCOPED_TRACE(owed);
        const bool spans = std::string(owed) == "spans";
        std::vector<uint32_t> frame(copy.size(), 0xDEADBEEFu), whole = copy;
        std::vector<int> x0(H), x1(H);
        media::Rasterizer::Backdrop backdrop;
        if (std::string(owed) == "fill") {
            backdrop.owe(frame.data(), W, H, W, 0xFF123456u, nullptr);
            std::fill(whole.begin(), whole.end(), 0xFF123456u);
        } else if (!spans) {
            backdrop.owe(frame.data(), W, H, W, 0, copy.data());
        } else {
            // Outside its spans the frame holds the copy already.
            frame = copy;
            for (int y = 0; y < H; ++y) {
                x0[y] = rnd.below(W);
                x1[y] = y % 7 == 0 ? x0[y] : x0[y] + rnd.below(W - x0[y] + 1);
                for (int x = x0[y]; x < x1[y]; ++x) frame[static_cast<std::size_t>(y) * W + x] = 0xDEADBEEFu;
            }
            backdrop.oweSpans(frame.data(), W, H, W, copy.data(), x0, x1);
        }
        uint32_t mark = 1;
        for (int draw = 0; draw < 400; ++draw) {
            int bx0, by0, bw, bh;
            switch (rnd.below(4)) {
                case 0:  // a cell of a column, the columns from the left
                    bx0 = (draw / 40) * 128;
                    by0 = (draw % 40) * 64 - 30;
                    bw = 128;
                    bh = 64;
                    break;
                case 1:  // small, far to the right, on a few shared rows
                    bx0 = 400 + rnd.below(W - 400);
                    by0 = rnd.pick<int>({100, 104, 900}) + rnd.below(8);
                    bw = 1 + rnd.below(40);
                    bh = 1 + rnd.below(30);
                    break;
                case 2:  // anywhere
                    bx0 = rnd.below(W + 40) - 20;
                    by0 = rnd.below(H + 40) - 20;
                    bw = 1 + rnd.below(300);
                    bh = 1 + rnd.below(200);
                    break;
                default:  // beside the last stretches: touching, overlapping or just apart
                    bx0 = rnd.pick<int>({600, 640, 641, 700, 1200}) + rnd.below(3) - 1;
                    by0 = 100 + rnd.below(10);
                    bw = rnd.pick<int>({1, 40, 60, 65, 500});
                    bh = 1 + rnd.below(12);
                    break;
            }
            const int cx0 = std::max(bx0, 0), cy0 = std::max(by0, 0), cx1 = std::min(bx0 + bw, W),
                      cy1 = std::min(by0 + bh, H);
            if (draw % 97 == 50) {
                // A tint over a box, laid as the draws after it need it.
                const uint32_t colour = rnd.pick<uint32_t>({0x66222F4Eu, 0x20100804u});
                backdrop.oweTint(colour, std::max(cx0 - 300, 0), cy0, W, std::min(cy1 + 900, H));
                for (int y = cy0; y < std::min(cy1 + 900, H); ++y)
                    media::overColour(whole.data() + static_cast<std::size_t>(y) * W + std::max(cx0 - 300, 0), colour,
                                      W - std::max(cx0 - 300, 0));
                continue;
            }
            backdrop.settleWithin(bx0, by0, bx0 + bw, by0 + bh);
            ++mark;
            for (int y = cy0; y < cy1; ++y)
                for (int x = cx0; x < cx1; ++x) {
                    const std::size_t at = static_cast<std::size_t>(y) * W + x;
                    frame[at] = whole[at] = mark;
                }
            if (draw % 50 == 0) {
                // A box read back: all it shows is made.
                for (int y = cy0; y < cy1; ++y)
                    ASSERT_EQ(std::memcmp(frame.data() + static_cast<std::size_t>(y) * W + cx0,
                                          whole.data() + static_cast<std::size_t>(y) * W + cx0,
                                          static_cast<std::size_t>(std::max(cx1 - cx0, 0)) * 4),
                              0)
                        << "draw " << draw << " row " << y;
            }
        }
        backdrop.settle();
        ASSERT_EQ(difference(frame, whole, W), "");
    }
}

// Sprites enlarged by powers of two at places between pixels (a map's figures while it scrolls),
// at full alpha: the partly covered edge is drawn with the coverage cairo gives the same edge
// fractions, so nothing of the drawing is left to cairo; the bytes are cairo's, clipped or not.
TEST(RenderDirect, EnlargedSpritesBetweenPixelsDrawTheirEdgesDirectly) {
    Random rnd{3131};
    const int W = 61, H = 45;
    const uint64_t before = Rasterizer::directEdges();
    int rounds = 0;
    for (int round = 0; round < 1200; ++round) {
        auto base = noise(W, H, rnd.below(4) != 0, rnd);
        auto picture = noise(2 + rnd.below(16), 2 + rnd.below(12), rnd.below(5) != 0, rnd);
        // The picture's own rectangle, or one reaching past it or cut from it with corners off the
        // grid.
        double x = 0, y = 0, w = picture->width(), h = picture->height();
        if (rnd.below(3) == 0) {
            x = rnd.below(4) - 1 + rnd.pick<double>({0, 0.3, 0.75});
            y = rnd.below(4) - 1 + rnd.pick<double>({0, 0.5, 0.2});
            w = 2 + rnd.below(16) + rnd.pick<double>({0, 0.4});
            h = 2 + rnd.below(12);
        }
        const GraphicsList list = pictureRect(picture, x, y, w, h);
        const double scale[2] = {rnd.pick<double>({1, 2, 2, 4}), rnd.pick<double>({1, 2, 2, 4})};
        auto place = [&](int range) {
            return rnd.below(range) - range / 4 +
                   rnd.pick<double>({0.086, 0.147, 0.583, 0.9, 0.001, 0.999, 0.3361, 0.7149, 0.25, 0.0019});
        };
        media::Matrix2D m{scale[0], 0, 0, scale[1], place(W), place(H)};
        int clip[4] = {rnd.below(20) - 2, rnd.below(14) - 2, 0, 0};
        clip[2] = clip[0] + 10 + rnd.below(W);
        clip[3] = clip[1] + 10 + rnd.below(H);
        const int* c = rnd.below(3) == 0 ? clip : nullptr;
        const media::ColorTransform8 ct;
        const std::vector<uint32_t> cairo = drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, false);
        std::string diff = difference(drawn(*base, list, m, ct, CAIRO_OPERATOR_OVER, c, true), cairo, W);
        ASSERT_EQ(diff, "") << "round " << round << " scale " << scale[0] << "x" << scale[1] << " at " << m.tx << ","
                            << m.ty << " rect " << x << "," << y << " " << w << "x" << h;
        const uint64_t edges = Rasterizer::directEdges();
        const std::vector<uint32_t> direct = drawnDirectOnly(*base, list, m, ct, c);
        if (Rasterizer::directEdges() == edges) continue;
        ++rounds;
        ASSERT_EQ(difference(direct, cairo, W), "") << "drawn without cairo, round " << round;
    }
    EXPECT_GT(Rasterizer::directEdges() - before, 1000u);
    EXPECT_GT(rounds, 500);
}

namespace {
// Rounds of sprites cut from their sheets by scroll rects on a map shaken between pixels, scaled
// by 1, 2 or 4, some mirrored, some rising out of a hole, some past the frame's edges, each at
// the alpha alphaOf gives it; the direct frame is compared with cairo's.
template <typename AlphaOf>
void compareCutSprites(unsigned seed, int rounds, AlphaOf alphaOf, bool stretched = false) {
    media::NodeStore& store = media::NodeStore::get();
    Random rnd{seed};
    const int W = 96, H = 64;
    for (int round = 0; round < rounds; ++round) {
        int stage = store.create(media::NodeStore::Kind::Stage);
        store.at(stage).background = 0x01302010;
        int map = store.create(media::NodeStore::Kind::Object);
        store.addChild(stage, map);
        std::vector<int> nodes{stage, map};
        media::NodeStore::Node& m = store.at(map);
        m.x = rnd.below(6) - 3 + rnd.pick<double>({0.37, 0.871, 0.126, 0.5, 0, 0.74, 0.0019, 0.999});
        m.y = rnd.below(6) - 3 + rnd.pick<double>({0.674, 0.1, 0.9, 0.5, 0, 0.25, 0.4999});
        m.scaleX = m.scaleY = rnd.pick<double>({2, 2, 1, 4});
        if (rnd.below(4) == 0) {
            m.hasScrollRect = true;
            m.scrollRect = {rnd.pick<double>({0, 1.5, 0.25}), rnd.pick<double>({0, 0.75}), 40.5, 28.25};
        }
        for (int i = 0; i < 10; ++i) {
            int n = store.create(media::NodeStore::Kind::Object);
            store.addChild(map, n);
            nodes.push_back(n);
            media::NodeStore::Node& node = store.at(n);
            auto sheet = noise(4 * (3 + rnd.below(6)), 2 * (3 + rnd.below(6)), rnd.below(4) != 0, rnd);
            const int cw = sheet->width() / 4, ch = sheet->height() / 2;
            const int cell = rnd.below(8);
            node.x = rnd.below(56) - 8 + rnd.pick<double>({0, 0.3, 0.61, 0.125, 0.77});
            node.y = rnd.below(36) - 6 + rnd.pick<double>({0, 0.45, 0.2, 0.875});
            node.hasScrollRect = true;
            node.scrollRect = {static_cast<double>(cell % 4 * cw), static_cast<double>(cell / 4 * ch),
                               static_cast<double>(cw), static_cast<double>(ch)};
            if (rnd.below(4) == 0) node.scrollRect.height = 1 + rnd.below(ch);  // rising out of a hole
            if (stretched) {
                // Stretched by factors the compositor's fixed point cannot step exactly (the
                // dying demon's gradient: 16 pixels across twelve tiles).
                node.scaleX = rnd.pick<double>({24, 3, 1.5, 6.5, 0.75, 24, 5});
                node.scaleY = rnd.pick<double>({1, 1.25, 3, 1, 0.5});
            }
            if (rnd.below(4) == 0) {
                node.scaleX = -node.scaleX;
                node.x += cw * -node.scaleX;
            }
            node.color.alphaMultiplier = alphaOf(rnd);
            showPicture(node, sheet);
        }
        ASSERT_EQ(frameDifference(store, stage, W, H), "")
            << "round " << round << " map at " << m.x << "," << m.y << " scale " << m.scaleX;
        for (int n : nodes) store.release(n);
    }
}
}  // namespace

// Sprites cut from their sheets by scroll rects on a map shaken between pixels (rain splashes,
// the demon's pieces): the pixels they cover wholly are drawn directly and the rest masked by
// cairo's own coverage of the clip and the rectangle, cairo's bytes whichever edges the cut
// crosses (the sheet's own or the cell's), mirrored or not, near the frame's edges too.
TEST(RenderDirect, SpritesCutFromSheetsBetweenPixelsMatchCairo) {
    const uint64_t before = Rasterizer::directEdges();
    compareCutSprites(2718, 150, [](Random& rnd) { return rnd.below(6) == 0 ? 0.6 : 1.0; });
    EXPECT_GT(Rasterizer::directEdges() - before, 500u);
}

// Faded as the dying demon's pieces are, at alphas at cairo's rounding edges too: the edge pixels'
// coverage times the alpha, rounded as cairo rounds its mask.
TEST(RenderDirect, FadedSpritesCutFromSheetsBetweenPixelsMatchCairo) {
    const uint64_t before = Rasterizer::directEdges();
    compareCutSprites(31416, 200, [](Random& rnd) {
        return rnd.below(3) == 0 ? ALPHAS[rnd.below(static_cast<int>(std::size(ALPHAS)))] : rnd.below(1000) / 1000.0;
    });
    EXPECT_GT(Rasterizer::directEdges() - before, 500u);
}

// Stretched by any factor across the shaken map's edges, faded or not (the dying demon's gradient):
// the pixels sampled as the compositor's transform picks them, the edges masked by the shared
// box's area times the alpha, rounded as cairo rounds it (at the alphas at its rounding edges too).
TEST(RenderDirect, StretchedSpritesCutFromSheetsBetweenPixelsMatchCairo) {
    const uint64_t before = Rasterizer::directEdges(), draws = Rasterizer::directDraws();
    compareCutSprites(
        1618, 200,
        [](Random& rnd) {
            return rnd.below(3) == 0   ? ALPHAS[rnd.below(static_cast<int>(std::size(ALPHAS)))]
                   : rnd.below(4) == 0 ? 1.0
                                       : rnd.below(1000) / 1000.0;
        },
        true);
    EXPECT_GT(Rasterizer::directEdges() - before, 500u);
    EXPECT_GT(Rasterizer::directDraws() - draws, 500u);
}

// At full alpha the edge mask of a picture across a soft clip follows one of two coverings: the
// box's area in each pixel where the clip is whole pixels within the pixels the picture touches
// (in the frame), 15 sample rows a pixel elsewhere. Maps placed at a whole pixel along one axis
// and between pixels along the other, their scroll rects' edges whole on some sides, between on
// others, past the frame's edges or not; sprites of any size and scale cut from their sheets
// across them, some only a pixel or two tall or wide, and pictures over the whole frame.
namespace {
// Rounds of a map of sprites at full alpha, drawn both ways from seed; "" when every frame matches.
std::string spritesAcrossClips(uint32_t seed, int rounds) {
    media::NodeStore& store = media::NodeStore::get();
    Random rnd{seed};
    const int W = 72, H = 56;
    for (int round = 0; round < rounds; ++round) {
        int stage = store.create(media::NodeStore::Kind::Stage);
        store.at(stage).background = 0x01102030;
        int map = store.create(media::NodeStore::Kind::Object);
        store.addChild(stage, map);
        std::vector<int> nodes{stage, map};
        media::NodeStore::Node& m = store.at(map);
        m.scaleX = m.scaleY = rnd.pick<double>({1, 2, 2, 4});
        const bool wholeX = rnd.below(2) == 0;
        m.x = rnd.below(6) - 3 + (wholeX ? 0 : rnd.pick<double>({0.37, 0.5, 0.0019, 0.999, 0.75}));
        m.y = rnd.below(6) - 3 + (wholeX ? rnd.pick<double>({0.674, 0.5, 0.25, 0.0039}) : 0);
        if (rnd.below(3) != 0) {
            // Edges a whole device pixel or between pixels, the frame's edges within the rect or not.
            auto edge = [&] { return rnd.below(12) + rnd.pick<double>({0, 0, 0.5, 0.25, 0.125, 0.37}); };
            const double x0 = edge() - 4, y0 = edge() - 4;
            m.hasScrollRect = true;
            m.scrollRect = {x0, y0, edge() + 14, edge() + 10};
        }
        if (rnd.below(3) == 0) {
            // A picture over the whole frame and past it (a doubled map under the scroll rect).
            int n = store.create(media::NodeStore::Kind::Object);
            store.addChild(map, n);
            nodes.push_back(n);
            media::NodeStore::Node& node = store.at(n);
            node.scaleX = node.scaleY = 4 / m.scaleX;
            node.x = (m.hasScrollRect ? m.scrollRect.x : 0) - 20 / m.scaleX;
            node.y = (m.hasScrollRect ? m.scrollRect.y : 0) - 20 / m.scaleY;
            showPicture(node, noise(40, 32, rnd.below(2) == 0, rnd));
        }
        for (int i = 0; i < 12; ++i) {
            int n = store.create(media::NodeStore::Kind::Object);
            store.addChild(map, n);
            nodes.push_back(n);
            media::NodeStore::Node& node = store.at(n);
            auto sheet = noise(2 * (1 + rnd.below(7)), 2 * (1 + rnd.below(6)), rnd.below(3) != 0, rnd);
            const int cw = sheet->width() / 2, ch = sheet->height() / 2, cell = rnd.below(4);
            node.x = rnd.below(44) - 10 + rnd.pick<double>({0, 0, 0.5, 0.3, 0.125});
            node.y = rnd.below(34) - 10 + rnd.pick<double>({0, 0, 0.5, 0.45, 0.875});
            if (rnd.below(3) != 0) {
                node.hasScrollRect = true;
                node.scrollRect = {static_cast<double>(cell % 2 * cw), static_cast<double>(cell / 2 * ch),
                                   static_cast<double>(cw), static_cast<double>(1 + rnd.below(ch))};
            }
            if (rnd.below(4) == 0) {
                node.scaleX = rnd.pick<double>({3, 1.5, 0.75, 6.5});
                node.scaleY = rnd.pick<double>({1, 1.25, 3, 0.5});
            }
            if (rnd.below(4) == 0) {
                node.scaleX = -node.scaleX;
                node.x += cw * -node.scaleX;
            }
            showPicture(node, sheet);
        }
        std::string diff = frameDifference(store, stage, W, H);
        if (!diff.empty())
            diff = "seed " + std::to_string(seed) + " round " + std::to_string(round) + " map at " + std::to_string(m.x) +
                   "," + std::to_string(m.y) + " scale " + std::to_string(m.scaleX) + ": " + diff;
        for (int n : nodes) store.release(n);
        if (!diff.empty()) return diff;
    }
    return "";
}
}  // namespace

TEST(RenderDirect, SpritesAtFullAlphaAcrossClipsWholeOnSomeSidesMatchCairo) {
    // Seeds 7 and 11 reach, at rounds 334 and 267, maps at a whole pixel in x and between pixels
    // in y whose stretched sprites have pixel centres on a picture pixel's edge.
    const struct {
        uint32_t seed;
        int rounds;
    } RUNS[] = {{5151, 150}, {7, 340}, {11, 270}};
    const uint64_t before = Rasterizer::directEdges();
    for (const auto& run : RUNS) EXPECT_EQ(spritesAcrossClips(run.seed, run.rounds), "");
    EXPECT_GT(Rasterizer::directEdges() - before, 500u);
}

// A picture stretched by a factor whose inverse the compositor's 16.16 fixed point rounds, with
// a device pixel's centre on the edge between two picture pixels: the pick is decided by the
// centre the compositor's transform is fitted about, the middle of the pixels cairo composites
// over, which end where the pixel centres leave the picture (within 0.004 picture pixels),
// not where the picture's edges are rounded out.
TEST(RenderDirect, StretchedPicturesPickCairosPixelOnAPixelEdge) {
    media::NodeStore& store = media::NodeStore::get();
    Random rnd{4242};
    const int W = 72, H = 56;
    const struct {
        int width, height;
        double x, y, scaleX, scaleY;
        media::Rect2D scroll;    // the picture's own scroll rect; none when empty
        double parentY;          // the parent's place, at a whole pixel in x
        media::Rect2D view;      // the parent's scroll rect; none when empty
    } CASES[] = {
        // A sprite cut from its sheet by a scroll rect, its right edge the picture's, a quarter
        // into device column 7, which no centre in the picture reaches: device column 6 samples
        // the left edge of picture column 5 and shows it.
        {6, 12, 5, 5.5, 0.75, 3, {3, 6, 3, 2}, 2.674, {}},
        // A whole picture across the view's left edge: device column 0 shows picture column 4.
        {14, 12, 3, 16, 0.75, 1.25, {}, -1.326, {6.25, 2.5, 21.25, 21.125}},
        // Unclipped: the picture's last row ends a quarter into a device row (rows shrunk, rows
        // stretched), or its left edge three quarters into a device column (mirrored).
        {1, 12, 5.75, 8.25, 6.5, 0.75, {}, 0, {}},
        {4, 12, 10.4985, -0.75, 0.75, 1.25, {}, 0, {}},
        {8, 11, 11.75, 16.51, -1.25, 6.5, {}, 0, {}},
    };
    for (const auto& c : CASES) {
        int stage = store.create(media::NodeStore::Kind::Stage);
        store.at(stage).background = 0x01102030;
        int parent = store.create(media::NodeStore::Kind::Object);
        store.addChild(stage, parent);
        int n = store.create(media::NodeStore::Kind::Object);
        store.addChild(parent, n);
        media::NodeStore::Node& p = store.at(parent);
        p.y = c.parentY;
        if (c.view.width > 0) {
            p.hasScrollRect = true;
            p.scrollRect = c.view;
        }
        media::NodeStore::Node& node = store.at(n);
        node.x = c.x;
        node.y = c.y;
        node.scaleX = c.scaleX;
        node.scaleY = c.scaleY;
        if (c.scroll.width > 0) {
            node.hasScrollRect = true;
            node.scrollRect = c.scroll;
        }
        showPicture(node, noise(c.width, c.height, false, rnd));
        EXPECT_EQ(frameDifference(store, stage, W, H), "")
            << c.width << "x" << c.height << " picture at " << c.x << "," << c.y << " scale " << c.scaleX << ","
            << c.scaleY;
        for (int id : {n, parent, stage}) store.release(id);
    }
}

// MEDIA_NATIVE_KERNELS names the kernel set that draws (the RenderPortable, RenderAvx2 and
// RenderAvx512 runs of these tests rely on it); without it the fastest the processor has draws.
TEST(RenderDirect, TheKernelSwitchPicksTheSetAsked) {
    const std::vector<const media::PixelKernels*> sets = media::availableKernels();
    ASSERT_FALSE(sets.empty());
    EXPECT_EQ(sets.front(), &media::PORTABLE_KERNELS);
    std::string want = sets.back()->name;
    if (const char* asked = std::getenv("MEDIA_NATIVE_KERNELS"); asked && *asked)
        for (const media::PixelKernels* set : sets)
            if (std::string(set->name) == asked) want = asked;
    EXPECT_EQ(std::string(Rasterizer::kernelSet()), want);
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_EQ(sets.size(), __builtin_cpu_supports("avx2") ? (__builtin_cpu_supports("avx512bw") ? 3u : 2u) : 1u);
#else
    EXPECT_EQ(want, "portable");
#endif
}

// A run of this program on a kernel set the processor lacks would test the fastest set again: it
// is skipped whole, saying so.
namespace {
class KernelSetAsked : public testing::Environment {
public:
    void SetUp() override {
        const char* asked = std::getenv("MEDIA_NATIVE_KERNELS");
        if (!asked || !*asked) return;
        for (const media::PixelKernels* set : media::availableKernels())
            if (std::string(set->name) == asked) return;
        GTEST_SKIP() << "this processor has no " << asked << " kernels: every test skipped";
    }
};
[[maybe_unused]] testing::Environment* const kernelSetAsked = testing::AddGlobalTestEnvironment(new KernelSetAsked);
}  // namespace

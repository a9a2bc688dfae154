/*
 * Builds nine-slice frames from a skin bitmap in two ways that share one decoding of the side
 * selector. Frame turns the selector into flags and an inner span, and regions gives the nine
 * source cells; createSprite then either takes a bitmap of the exact size from compose or has
 * assemble stretch the cells cut by pieces. Both kinds of result are cached in static maps whose
 * keys start with the skin's position in MAP_IDS, so skinId runs before either lookup.
 * drawThisSprite takes the assembled way.
 */
#include "Scale9BitmapSprite.h"

#include <algorithm>

#include "framework/display/Bitmap.h"
#include "framework/geom/Rectangle.h"
#include "game/core/C.h"
#include "platform/runtime/Numbers.h"

namespace game {

using framework::Bitmap;
using framework::BitmapData;
using framework::Point;
using framework::Rectangle;
using runtime::make;
using runtime::Ref;

namespace {

// Which corners and edges a side selector draws, and the area the edges span and the middle
// fills.
struct Frame {
    bool tl, tr, bl, br, top, bottom, left, right;
    // Half-open spans: the middle covers x0 up to but not including x1, and likewise for y. They
    // are not clamped, so a frame narrower than two corners can give an x1 below x0.
    int x0, x1, y0, y1;

    // A corner brings both edges that meet at it, and an edge moves the span inward by c on its
    // own side only. With width 100, height 40 and c 10, ALL_SIDES gives x 10 to 90 and y 10 to
    // 30, TOP_LEFT_CORNER gives x 10 to 100 and y 10 to 40, and NO_SIDES keeps the full area.
    Frame(int sides, int width, int height, int c) {
        using S = Scale9BitmapSprite;
        tl = sides == S::ALL_SIDES || sides == S::LEFT_SIDE_CORNERS || sides == S::TOP_SIDE_CORNERS ||
             sides == S::TOP_LEFT_CORNER;
        bl = sides == S::ALL_SIDES || sides == S::LEFT_SIDE_CORNERS || sides == S::BOTTOM_SIDE_CORNERS ||
             sides == S::BOTTOM_LEFT_CORNER;
        tr = sides == S::ALL_SIDES || sides == S::RIGHT_SIDE_CORNERS || sides == S::TOP_SIDE_CORNERS ||
             sides == S::TOP_RIGHT_CORNER;
        br = sides == S::ALL_SIDES || sides == S::RIGHT_SIDE_CORNERS || sides == S::BOTTOM_SIDE_CORNERS ||
             sides == S::BOTTOM_RIGHT_CORNER;
        top = tl || tr || sides == S::TOP_SIDE;
        bottom = bl || br || sides == S::BOTTOM_SIDE;
        left = tl || bl || sides == S::LEFT_SIDE;
        right = tr || br || sides == S::RIGHT_SIDE;
        x0 = tl || bl || sides == S::LEFT_SIDE ? c : 0;
        x1 = tr || br || sides == S::RIGHT_SIDE ? width - c : width;
        y0 = tl || tr || sides == S::TOP_SIDE ? c : 0;
        y1 = bl || br || sides == S::BOTTOM_SIDE ? height - c : height;
    }
};

// Skin regions relative to the skin point, in piece-index order.
struct Region {
    int x, y, w, h;
};
// The order must match the PIECE_ constants, which index this list and the cached cuts. With c =
// 10 the strips and the centre lie at offset 10 and the far corners start at 11, which makes a
// 21-pixel square.
std::vector<Region> regions(int c) {
    return {{0, 0, c, c},     {c + 1, 0, c, c}, {0, c + 1, c, c}, {c + 1, c + 1, c, c}, {c, 0, 1, c},
            {0, c, c, 1},     {c + 1, c, c, 1}, {c, c + 1, 1, c}, {c, c, 1, 1}};
}

std::string number(double v) { return runtime::Numbers::toText(v); }

// Finds the skin by object identity, not by its pixels; an unknown one is appended. Cache keys
// hold these positions, so an entry that was removed or moved would let old keys name another
// skin.
int skinId(const Ref<BitmapData>& map) {
    auto& ids = Scale9BitmapSprite::MAP_IDS;
    auto it = std::find_if(ids.begin(), ids.end(), [&](const Ref<BitmapData>& b) { return b.get() == map.get(); });
    if (it != ids.end()) return static_cast<int>(it - ids.begin());
    ids.push_back(map);
    return static_cast<int>(ids.size() - 1);
}

Ref<Rectangle> regionRect(const Region& r, const Ref<Point>& p) {
    return make<Rectangle>(p->x + r.x, p->y + r.y, r.w, r.h);
}

int middleColour(const Ref<BitmapData>& map, const Ref<Point>& p, int c) {
    return map->getPixel32(static_cast<int>(p->x + c), static_cast<int>(p->y + c));
}

// `count` copies of one skin piece side by side (across) or stacked: the piece is copied in once
// and the run then doubled by plain copies of itself, a few copies for an edge of any length.
Ref<BitmapData> pieceRun(const Ref<BitmapData>& map, const Ref<Rectangle>& piece, int count, bool across) {
    const int w = static_cast<int>(piece->width), h = static_cast<int>(piece->height);
    auto run = make<BitmapData>(across ? w * count : w, across ? h : h * count, true, 0);
    run->copyPixels(map, piece, C::POINT_0(), nullptr, nullptr, true);
    // For a count of 10 the finished length goes 1, 2, 4, 8, 10: min trims the last step to the 2
    // copies left. The source ends at n and the target starts at done, which is never below n, so
    // the two areas do not overlap.
    for (int done = 1; done < count;) {
        const int n = std::min(done, count - done);
        run->copyPixels(run, across ? make<Rectangle>(0, 0, n * w, h) : make<Rectangle>(0, 0, w, n * h),
                        across ? make<Point>(done * w, 0) : make<Point>(0, done * h), nullptr, nullptr, false);
        done += n;
    }
    return run;
}

Ref<BitmapData> compose(const Ref<BitmapData>& map, int width, int height, const Frame& f, int c, const Ref<Point>& p) {
    auto out = make<BitmapData>(width, height, true, 0);
    const auto reg = regions(c);
    auto copy = [&](int piece, double x, double y) {
        out->copyPixels(map, regionRect(reg[static_cast<std::size_t>(piece)], p), make<Point>(x, y), nullptr, nullptr,
                        true);
    };
    // In a frame at least two corners wide and high the edges land on clear pixels, so a run of
    // the piece copied there gives what merging the piece at each place gives; a smaller frame's
    // edges overlap and are merged piece by piece.
    const bool apart = width >= 2 * c && height >= 2 * c;
    // The piece repeats from the first position up to but not including the last, while fixed is
    // its coordinate on the other axis. A top edge with x0 10 and x1 90 is 80 copies at y 0.
    auto edge = [&](int piece, int from, int to, int fixed, bool across) {
        if (to <= from) return;
        if (!apart) {
            for (int u = from; u < to; ++u) across ? copy(piece, u, fixed) : copy(piece, fixed, u);
            return;
        }
        auto run = pieceRun(map, regionRect(reg[static_cast<std::size_t>(piece)], p), to - from, across);
        out->copyPixels(run, run->get_rect(), across ? make<Point>(from, fixed) : make<Point>(fixed, from), nullptr,
                        nullptr, false);
    };
    using S = Scale9BitmapSprite;
    if (f.tl) copy(S::PIECE_CORNER_TL, 0, 0);
    if (f.bl) copy(S::PIECE_CORNER_BL, 0, height - c);
    if (f.tr) copy(S::PIECE_CORNER_TR, width - c, 0);
    if (f.br) copy(S::PIECE_CORNER_BR, width - c, height - c);
    if (f.top) edge(S::PIECE_SIDE_T, f.x0, f.x1, 0, true);
    if (f.bottom) edge(S::PIECE_SIDE_B, f.x0, f.x1, height - c, true);
    if (f.left) edge(S::PIECE_SIDE_L, f.y0, f.y1, 0, false);
    if (f.right) edge(S::PIECE_SIDE_R, f.y0, f.y1, width - c, false);
    // A frame with both sides that is exactly two corners wide has x0 equal to x1 and so no
    // middle; the test also keeps negative sizes out of fillRect.
    if (f.x1 > f.x0 && f.y1 > f.y0)
        out->fillRect(make<Rectangle>(f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0), middleColour(map, p, c));
    return out;
}

// Cuts the cells on the first request and returns a reference into the cache. Elements of a
// std::map stay in place when others are inserted, so the reference holds while later skins are
// added.
const std::vector<Ref<BitmapData>>& pieces(const Ref<BitmapData>& map, int id, int c, const Ref<Point>& p) {
    const std::string key = std::to_string(id) + "," + number(p->x) + "," + number(p->y);
    auto found = Scale9BitmapSprite::mapPiecesCache.find(key);
    if (found != Scale9BitmapSprite::mapPiecesCache.end()) return found->second;
    std::vector<Ref<BitmapData>> cut;
    const auto reg = regions(c);
    for (std::size_t i = 0; i < reg.size(); ++i) {
        const Region& r = reg[i];
        auto piece = make<BitmapData>(r.w, r.h, true, 0);
        if (static_cast<int>(i) == Scale9BitmapSprite::PIECE_MIDDLE)
            piece->fillRect(make<Rectangle>(0, 0, 1, 1), middleColour(map, p, c));
        else
            piece->copyPixels(map, regionRect(r, p), C::POINT_0(), nullptr, nullptr, true);
        cut.push_back(piece);
    }
    return Scale9BitmapSprite::mapPiecesCache[key] = std::move(cut);
}

void assemble(const Ref<framework::Sprite>& out, const std::vector<Ref<BitmapData>>& piece, int width, int height,
              const Frame& f, int c) {
    using S = Scale9BitmapSprite;
    // Edge strips are one pixel thick along their run and the middle is one pixel square, so a
    // scale factor equals a length in pixels: an 80-pixel edge run is drawn at scale 81, its extra
    // pixel included.
    auto put = [&](int index, double x, double y, double scaleX = 1, double scaleY = 1) {
        auto b = make<Bitmap>(piece[static_cast<std::size_t>(index)]);
        b->set_smoothing(false);
        // Drawn with its edges on whole screen pixels: pieces that meet here meet on the same
        // pixel at any interface scale, with nothing of what lies behind showing between them.
        b->set_pixelSnapping(framework::PixelSnapping::ALWAYS);
        b->set_x(x);
        b->set_y(y);
        if (scaleX != 1) b->set_scaleX(scaleX);
        if (scaleY != 1) b->set_scaleY(scaleY);
        out->addChild(b);
    };
    // Corners go in first because later children lie on top: the extra pixel of an edge has to
    // cover the corner, not slide under it.
    if (f.tl) put(S::PIECE_CORNER_TL, 0, 0);
    if (f.bl) put(S::PIECE_CORNER_BL, 0, height - c);
    if (f.tr) put(S::PIECE_CORNER_TR, width - c, 0);
    if (f.br) put(S::PIECE_CORNER_BR, width - c, height - c);
    // Each edge runs one pixel past its run, over the first column or row of the next corner.
    if (f.top) put(S::PIECE_SIDE_T, f.x0, 0, f.x1 - f.x0 + 1);
    if (f.bottom) put(S::PIECE_SIDE_B, f.x0, height - c, f.x1 - f.x0 + 1);
    if (f.left) put(S::PIECE_SIDE_L, 0, f.y0, 1, f.y1 - f.y0 + 1);
    if (f.right) put(S::PIECE_SIDE_R, width - c, f.y0, 1, f.y1 - f.y0 + 1);
    put(S::PIECE_MIDDLE, f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0);
}

}  // namespace

Ref<framework::Sprite> Scale9BitmapSprite::createSprite(const Ref<BitmapData>& map, int width, int height, int sides,
                                                        int cornerSize, const Ref<Point>& topLeftPoint,
                                                        bool wholeBitmap) {
    auto out = make<framework::Sprite>();
    if (!map) return out;  // a missing skin draws nothing
    const int id = skinId(map);
    const Ref<Point> p = topLeftPoint ? topLeftPoint : C::POINT_0();
    const Frame f(sides, width, height, cornerSize);
    if (wholeBitmap) {
        // compose depends on the size, selector, corner size and point, so all of them are in the
        // key; one value left out would return a frame built for another request.
        const std::string key = std::to_string(id) + "," + std::to_string(width) + "," + std::to_string(height) + "," +
                                std::to_string(sides) + "," + std::to_string(cornerSize) + "," + number(p->x) + "," +
                                number(p->y);
        auto found = BUTTON_BMD_CACHE.find(key);
        // Requests with equal keys share one bitmap, so drawing into it would change each sprite
        // that shows it.
        Ref<BitmapData> bitmap = found != BUTTON_BMD_CACHE.end()
                                     ? found->second
                                     : (BUTTON_BMD_CACHE[key] = compose(map, width, height, f, cornerSize, p));
        out->addChild(make<Bitmap>(bitmap));
    } else {
        assemble(out, pieces(map, id, cornerSize, p), width, height, f, cornerSize);
    }
    return out;
}

void Scale9BitmapSprite::drawThisSprite(const Ref<BitmapData>& newMap, int width, int height, int newSides,
                                        int newCornerSize, const Ref<Point>& point) {
    map = newMap;
    sides = newSides;
    cornerSize = newCornerSize;
    topLeftPoint = point ? point : C::POINT_0();
    // The old frame is removed only while it is still a child of this object; it may have been
    // taken out or moved to another parent since the last call.
    if (sprite && sprite->get_parent().get() == this) removeChild(sprite);
    sprite = createSprite(map, width, height, sides, cornerSize, topLeftPoint, false);
    addChildAt(sprite, 0);
}

}  // namespace game

using game::Scale9BitmapSprite;

RUNTIME_DEFINE_CLASS(Scale9BitmapSprite, "Scale9BitmapSprite", game::BitmapSprite, (auto& b) {
    b.template field<&Scale9BitmapSprite::map>("map")
        .template field<&Scale9BitmapSprite::sides>("sides")
        .template field<&Scale9BitmapSprite::cornerSize>("cornerSize")
        .template field<&Scale9BitmapSprite::topLeftPoint>("topLeftPoint")
        .template field<&Scale9BitmapSprite::sprite>("sprite")
        .template method<&Scale9BitmapSprite::drawThisSprite>("drawThisSprite")
        .emptyInstance();
})

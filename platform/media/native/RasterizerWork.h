#pragma once
// The rasteriser's state and work, for its own sources alone: what one draw call holds, the
// scratch buffers kept between calls, and the steps of drawing, each defined in the
// Rasterizer*.cpp file of its job.
#include <array>
#include <cstdint>
#include <vector>

#include "PixelKernels.h"
#include "Rasterizer.h"

namespace media {

struct Rasterizer::Work {
    Work() = default;
    ~Work();
    Work(const Work&) = delete;
    Work& operator=(const Work&) = delete;

    // Rasterizer::draw's work.
    void draw(cairo_t* cr, const GraphicsList& list, const Matrix2D& toDevice, const ColorTransform8& ct,
              cairo_operator_t op, const Target* target, bool underCentres);

    using Command = GraphicsList::Command;
    using Op = GraphicsList::Op;
    struct PathOp {
        enum Kind : uint8_t { Move, Line, Curve, Close } kind;
        double p[6];
        const Command* style;  // the line style in force
        const Command* paint;  // a bitmap or gradient paint of the line, or null
    };

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double x1, double y1, double x2, double y2, double x, double y);
    void quadTo(double cx, double cy, double x, double y);
    void closePath();
    void rect(double x, double y, double w, double h);
    void ellipse(double x, double y, double w, double h);
    void roundRect(double x, double y, double w, double h, double ew, double eh);
    void path(const Command& c);
    void flush();
    // draw's work over one target (or none).
    void drawList(cairo_t* cr, const GraphicsList& list, const Matrix2D& toDevice, const ColorTransform8& ct,
                  cairo_operator_t op, const Target* target);
    // Sets cr's matrix and operator for this draw and clears its path, once per draw.
    void useCairo();
    // Replays the recorded fill path into cr.
    void replayPath();
    void replayPathInto(cairo_t* cr);
    // Fills the recorded path with a bitmap paint through pixman; false when that would not
    // give the very pixels cairo gives (nothing is drawn then).
    bool fastBitmapRect(const Command& paint);
    // The same for a solid colour over a rectangle with whole-pixel corners in device space.
    bool fastSolidRect(const Command& paint);
    // The same for a bitmap enlarged along the axes by powers of two, sampled nearest, under any
    // alpha over whole device pixels (xa, ya)–(xb, yb): the rectangle's corners in the node's
    // space, m the paint's matrix, op the compositing operator.
    bool scaledBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya, double xb,
                          double yb);
    // The same for a bitmap scaled by powers of two along the axes, mirrored or not, sampled
    // nearest, anywhere: the wholly covered device pixels composited here, the edge as cairo
    // covers it (by cairo itself under a clip with soft edges).
    bool unalignedBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya, double xb,
                             double yb);
    // The same for a picture that crosses the edges of a clip with soft edges: the pixels both
    // cover wholly composited here, the rest masked by the mask cairo gives them: faded, their
    // share of the box the clip and the rectangle share times the alpha; at full alpha, that share
    // or, where cairo scan-converts the box, the share of its sample rows. Scaled by powers of two
    // each device pixel shows the picture pixel under its centre; by other factors, the one the
    // compositor's transform picks, where that does not hang on the centre cairo fits it about.
    bool crossingBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya, double xb,
                            double yb);
    // Composites src on the target over device box (x0, y0)–(x1, y1), clipped to the target's
    // clip; device pixel (x, y) shows src pixel (x − ox, y − oy). alpha is the multiplier as
    // cairo applies it (a solid mask). plain: the surface whose own premultiplied image src is
    // (null for a colour-transformed copy). False, drawing nothing, when alpha is not a number.
    bool composite(pixman_image_t* src, Surface* plain, bool repeat, pixman_op_t op, double alpha, int x0, int y0, int x1, int y1,
                   int ox, int oy);
    // A transparent picture's straight pixels over the target at (ox, oy), full alpha, within
    // x0…x1 × y0…y1: byte for byte what its premultiplied image gives.
    void compositeStraight(const Surface& s, int x0, int y0, int x1, int y1, int ox, int oy);
    // Composites src repeated over device box (x0, y0)–(x1, y1) (already clipped), device pixel
    // (x, y) showing src pixel (x − ox, y − oy) wrapped into it, at full alpha: over, or a copy
    // when every pixel of src is opaque.
    void repeatRect(pixman_image_t* src, bool copy, int x0, int y0, int x1, int y1, int ox, int oy);
    // Composites a sheet region (sx, sy, w, h) of src (surface's premultiplied image) over the
    // target through m, an axis-aligned scale (negative: mirrored) and offset, sampled nearest:
    // a device pixel whose centre lies inside the placed region shows the sheet pixel under that
    // centre, masked by alpha8 as cairo's alpha masks it. False when m is not such a matrix (nothing drawn). With defer, an opaque tile may
    // join the open strip (drawn by flushStrip) instead of being drawn at once. flat: every
    // pixel of the region is the same (a cover or a panel stretched from a tiny square).
    bool compositeScaled(pixman_image_t* src, Surface* surface, const Matrix2D& m, int sx, int sy, int w, int h,
                         bool defer = false, unsigned alpha8 = 255, bool flat = false);
    // Composites device box (x0, y0)–(x1, y1) of the target, device column x0 + i showing column
    // sx + cols.map[i] and device row y0 + j row sy + rows.map[j] of image, masked by alpha8 (see
    // compositeScaled); doubledFrom >= 0: cols is a doubling of the image from that column on,
    // and copies, when given, the image's rows kept doubled.
    struct AxisMap;
    struct Image;
    void blendMapped(const Image& image, int sx, int sy, bool opaque, const AxisMap& cols, const AxisMap& rows, int x0,
                     int y0, int x1, int y1, unsigned alpha8, bool flat, int doubledFrom,
                     const Surface::DoubledRows* copies = nullptr);
    // A bitmap scaled along the axes by any factor, mirrored or not, sampled nearest: the device
    // pixels the rectangle covers wholly show the bitmap pixel the compositor's fixed-point
    // transform picks for them, exactly as cairo sets it up; the partly covered edge, at full
    // alpha, as cairo covers it.
    bool transformedBitmapRect(const Command& paint, pixman_op_t op, const Matrix2D& m, double xa, double ya,
                               double xb, double yb);
    // Fills the recorded path with paint through cairo over the device pixels of rectangle
    // (left, top)–(right, bottom) outside the wholly covered box (ix0, iy0)–(ix1, iy1), in the clip.
    void cairoEdges(const Command& paint, double left, double top, double right, double bottom, int ix0, int iy0, int ix1,
                    int iy1);
    // Fills a with the picture pixel (of size along the axis) that device pixels lo…hi sample
    // through the compositor's 16.16 scale and offset and source shift, trimmed to the pixels
    // that sample inside the picture (a.lo, a.hi). False when the compositor could not place them.
    // Without whole, only the first pixel's entry is made (for a picture of one colour). No runs
    // are made.
    static bool fixedAxis(AxisMap& a, int32_t scale, int32_t offset, int shift, int lo, int hi, int size,
                          bool whole = true);
    // a's runs of device pixels showing consecutive source pixels, from its map; more than
    // max(2, map size / 4) runs are not drawn from, and the list stops at one more.
    static void mapRuns(AxisMap& a);
    // Whether device pixels lo…hi sample the same picture pixels (see fixedAxis) through the
    // compositor's transform fitted about any centre among them: exact is the scale the 16.16
    // one rounds.
    static bool steadyAxis(int32_t scale, int32_t offset, int shift, int lo, int hi, double exact);
    // The boxes of rectangle (left, top)–(right, bottom)'s device pixels, in the clip, outside
    // the inner box (ix0, iy0)–(ix1, iy1): the rows above and below it, the columns beside it.
    std::array<std::array<int, 4>, 4> edgeBoxes(double left, double top, double right, double bottom, int ix0, int iy0,
                                                int ix1, int iy1) const;
    // Draws those pixels of the rectangle filled with image through edgeCols_ and edgeRows_,
    // each masked by the coverage cairo gives it under a box clip times alpha8, over the target.
    // flat: every pixel the maps reach is the one their first entries show.
    void coveredEdges(const Image& image, double left, double top, double right, double bottom, int ix0, int iy0,
                      int ix1, int iy1, unsigned alpha8, bool flat = false);
    // Composites n picture pixels, gathered down device column x from row y (column `in` of image,
    // its rows by `lines`), faded by mask, over the target there.
    void overFadedColumn(const Image& image, const uint32_t* in, const int* lines, int x, int y, int n, unsigned mask);
    // Fills a with the picture pixel (of size along the axis, placed at t with scale, negative:
    // mirrored) under the centres of device pixels lo…hi, trimmed to those inside the picture.
    static void placedAxis(AxisMap& a, double t, double scale, int lo, int hi, int size);
    // An opaque picture copied at full alpha over device box (x0, y0)–(x1, y1) showing src pixel
    // (x − ox, y − oy), as composite copies it, joins a strip; false when composite must draw it.
    bool stripCopy(pixman_image_t* src, int x0, int y0, int x1, int y1, int ox, int oy);
    // The opaque rectangles of tile id of sheet, found in its region (sx, sy, w, h) of image, the
    // sheet's premultiplied pixels (every one clear or opaque) at surface version `version`.
    [[gnu::always_inline]] static const std::vector<TileSheet::Block>& opaqueBlocks(TileSheet& sheet, std::size_t id,
                                                                                    const Image& image, uint64_t version,
                                                                                    int sx, int sy, int w, int h) {
        if (sheet.opaqueFrom == image.data && sheet.opaqueVersion == version && id < sheet.opaqueBlocks.size() &&
            sheet.opaqueBlocks[id].found)
            return sheet.opaqueBlocks[id].list;
        return findOpaqueBlocks(sheet, id, image, version, sx, sy, w, h);
    }
    static const std::vector<TileSheet::Block>& findOpaqueBlocks(TileSheet& sheet, std::size_t id, const Image& image,
                                                                 uint64_t version, int sx, int sy, int w, int h);
    // Draws the open strip, if any, and closes it.
    void flushStrip() {
        if (strip_.open) drawStrip();
    }
    void drawStrip();
    pixman_image_t* solidMask(unsigned alpha8);
    void strokeAll();
    // Sets the source for a fill or line paint; returns the alpha still to apply (for bitmap
    // fills), or a negative number when nothing is to be drawn. *made receives a pattern the
    // caller destroys.
    double setPaint(const Command& paint, cairo_pattern_t** made);
    void fillPath(const Command& paint);
    void tiles(const Command& c);
    void points(const Command& c);
    void triangles(const Command& c);
    cairo_pattern_t* scratchPattern(int w, int h);

    // A source image's pixels, stride (in pixels) and size, asked of pixman once while it is
    // drawn from again and again (forgotten at each tile batch).
    struct Image {
        pixman_image_t* image = nullptr;
        const uint32_t* data = nullptr;
        int stride = 0, width = 0, height = 0;
    };
    [[gnu::always_inline]] const Image& imageOf(pixman_image_t* src) {
        if (src != image_.image) askImage(src);
        return image_;
    }
    void askImage(pixman_image_t* src) {
        image_ = {src, pixman_image_get_data(src), pixman_image_get_stride(src) / 4, pixman_image_get_width(src),
                  pixman_image_get_height(src)};
    }
    Image image_;

    // State of one draw call.
    cairo_t* cr_ = nullptr;
    Matrix2D toDevice_;
    ColorTransform8 ct_;
    cairo_operator_t op_ = CAIRO_OPERATOR_OVER;
    bool hitMode_ = false;
    const Command* fill_ = nullptr;
    const Command* lineStyle_ = nullptr;
    const Command* linePaint_ = nullptr;
    bool evenOdd_ = true;
    bool hasPath_ = false;
    bool current_ = false;      // the fill path has a current point
    bool cairoReady_ = false;   // cr's matrix and operator are this draw's
    bool crossing_ = false;     // a picture across a soft-edged clip: crossingBitmapRect or cairo
    const Target* target_ = nullptr;
    uint32_t* targetPixels_ = nullptr;  // the target image's pixels and stride in pixels
    int targetStride_ = 0;
    Backdrop* backdrop_ = nullptr;
    bool alphaTouched_ = false;
    std::vector<PathOp> path_;  // the fill path, sent to cairo only when cairo fills it
    double penX_ = 0, penY_ = 0, startX_ = 0, startY_ = 0;
    std::vector<PathOp> stroke_;

    bool underCentres_ = false;  // the draw under way asked for the pixel under each centre (draw)
    // Tinted tiles are drawn from here.
    std::vector<uint32_t> scratch_;
    // The scaled tile path: the sheet column of each device column, the runs of consecutive
    // columns among them, and one gathered row.
    using Run = PixelRun;
    // The source pixel of each device pixel along one axis (device lo to hi, source u0 to u1,
    // placed at t with scale), and for columns its runs of consecutive source pixels (see mapRuns).
    struct AxisMap {
        bool valid = false;
        double t = 0, scale = 0;
        int u0 = 0, u1 = 0, lo = 0, hi = 0;
        std::vector<int> map;
        std::vector<Run> runs;
        AxisMap* next = nullptr;  // the one asked for after this one last time (a hint)
        uint64_t used = 0;
        bool is(double t2, double scale2, int u02, int u12, int lo2, int hi2) const {
            return valid && t == t2 && scale == scale2 && u0 == u02 && u1 == u12 && lo == lo2 && hi == hi2;
        }
    };
    // Kept in sets of AXIS_WAYS by a hash of the keys; a set's least recently used map gives way.
    static constexpr int AXIS_SETS = 64, AXIS_WAYS = 4, AXIS_CACHE = AXIS_SETS * AXIS_WAYS;
    [[gnu::always_inline]] const AxisMap& axisMap(AxisMap* cache, AxisMap*& last, double t, double scale, int u0, int u1,
                                                  int lo, int hi) {
        // The tiles of one map row share their row's map: the last one asked for comes first; the
        // tiles along a row ask for their columns' maps in the order of the row before.
        if (last) {
            if (last->is(t, scale, u0, u1, lo, hi)) return *last;
            if (last->next && last->next->is(t, scale, u0, u1, lo, hi)) return *(last = last->next);
        }
        return findAxisMap(cache, last, t, scale, u0, u1, lo, hi);
    }
    const AxisMap& findAxisMap(AxisMap* cache, AxisMap*& last, double t, double scale, int u0, int u1, int lo, int hi);
    uint64_t axisUse_ = 0;                       // stamps the maps' last use
    std::vector<AxisMap> columnMaps_, rowMaps_;  // AXIS_CACHE each, made on first use
    // The bytes of each cache's lists, held to AXIS_BUDGET.
    static constexpr std::size_t AXIS_BUDGET = 512 * 1024;
    std::size_t axisBytes_[2] = {0, 0};
    static std::size_t listBytes(const AxisMap& a) {
        return a.map.capacity() * sizeof(int) + a.runs.capacity() * sizeof(Run);
    }
    AxisMap* lastColumn_ = nullptr;              // the last of each asked for
    AxisMap* lastRow_ = nullptr;
    std::vector<uint32_t> row_;
    std::vector<Run> equalRuns_;  // a stretched row's runs of device pixels showing one picture pixel (from)
    std::vector<uint32_t> fadedLine_;  // a picture row's pixels masked by the alpha, where blendMapped shows them
    AxisMap fixedCols_, fixedRows_;  // the fixed-point maps of the draw under way
    AxisMap edgeCols_, edgeRows_;    // the same over the pixels its rectangle touches
    // Stretches of a gathered row by what compositing them takes.
    using Span = PixelSpan;
    // Consecutive opaque tiles of one batch, scaled or not, that show the same sheet lines on the
    // same device rows (a map row's tiles): their column runs, gathered in batch order, are copied
    // device row by device row across all of them, which leaves every pixel as drawing them one
    // by one would.
    struct StripKey {
        const uint32_t* sheet = nullptr;  // the sheet's pixels and stride
        int stride = 0;
        double t = 0, scale = 0;  // what decides the lines: the row placement (scale 0: unscaled), the tile's rows, sy
        int v0 = 0, v1 = 0, sy = 0, y0 = 0, y1 = 0;
        bool operator==(const StripKey&) const = default;
    };
    struct Strip {
        bool open = false;
        StripKey key;
        std::vector<int> lines;  // the sheet line of each device row key.y0…key.y1
        std::vector<Run> runs;   // device column, sheet column, length
    };
    Strip strip_;
    // What placed the open strip's rows when a scaled tile opened it: a tile with the same
    // numbers has the same rows (within one tile batch, whose target stands).
    struct StripRow {
        bool scaled = false;
        double ty = 0, scale = 0;
        int sy = 0, v0 = 0, v1 = 0;
    };
    StripRow stripRow_;
    // Opens a strip for these keys unless the open one has them (true: a new strip, whose lines
    // the caller writes).
    [[gnu::always_inline]] bool openStrip(const StripKey& key) {
        if (strip_.open && strip_.key == key) return false;
        newStrip(key);
        return true;
    }
    void newStrip(const StripKey& key);
    // An opaque solid rectangle not yet filled, row by row: made before anything else touches
    // its rows, unless a strip copies over the whole width of those rows first (a tile map
    // over a camera's background colour).
    struct PendingFill {
        pixman_image_t* solid = nullptr;  // null: nothing pending
        int x0 = 0, x1 = 0, y0 = 0;
        std::vector<uint8_t> rows;  // 1: row y0 + i still to fill
    };
    PendingFill pending_;
    // Fills the pending rows among y0…y1; settleFill: all of them, and ends the pending fill.
    void fillRows(int y0, int y1);
    void settleFill();
    // The frame's background and the pending fill, before a draw.
    void settle() {
        if (backdrop_) backdrop_->settle();
        if (pending_.solid) settleFill();
    }
    // The same before a draw within the box (x0, y0)–(x1, y1).
    void settleWithin(int x0, int y0, int x1, int y1) {
        if (backdrop_) backdrop_->settleWithin(x0, y0, x1, y1);
        if (pending_.solid) settleFill();
    }
    // The stretches of doubled row `row` of copies that hold pixels, from doubled column start
    // on, as stretches of n device pixels to blend.
    static void doubledSpans(const Surface::DoubledRows& copies, int row, int start, int n, std::vector<Span>& spans);
    // Those stretches, and the pixels they blend from (device pixel k's at k): copies' doubled
    // row, or else gathered into `gathered` from the picture's own row `line`.
    static const uint32_t* doubledSource(const Surface::DoubledRows& copies, const uint32_t* line, int row, int start,
                                         int n, std::vector<Span>& spans, std::vector<uint32_t>& gathered);
    // The stretches of a gathered row `from` over out: clear ones leave it, opaque ones are
    // copied, the rest blended.
    static void blendSpans(uint32_t* out, const uint32_t* from, const std::vector<Span>& spans);
    std::vector<Span> spans_;
    cairo_surface_t* scratchSurface_ = nullptr;
    cairo_pattern_t* scratchPattern_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;

    // Solid masks by alpha byte, made on first use.
    pixman_image_t* masks_[256] = {};
};

}  // namespace media

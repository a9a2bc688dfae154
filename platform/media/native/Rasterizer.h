#pragma once
// Draws the vector commands of one node through cairo: fills (solid, gradient, bitmap), lines,
// paths, ellipses, rounded rectangles, tile batches, points and triangles. Keeps its scratch
// buffers between calls, so steady drawing allocates nothing of its own.
//
// Where it gives the same pixels, a bitmap rectangle or a tile whose pixels land one to one on
// whole device pixels (no rotation or scale, integer offset) is composited with pixman directly
// on the target image: no cairo state, path, clip or pattern per draw; so is a solid rectangle
// whose corners land on whole device pixels, and a bitmap enlarged by powers of two (or a single
// bitmap column or row stretched by any factor, or a small one-colour picture) over whole
// pixels, under alpha too. A nearest-sampled bitmap scaled along the axes by any other factor
// samples the pixel the compositor's own 16.16 transform picks, set up as cairo sets it up. A
// nearest-sampled tile scaled along the axes is composited directly too, with hard edges (a
// device pixel belongs to the tile when its centre does) where cairo would blend the edge
// pixels. Under a box clip with edges between pixels, a drawing wholly inside the pixels it
// covers takes the direct paths; so does a picture across the clip's edges (a sprite cut from its
// sheet on a map placed between pixels, at any alpha, scaled along the axes by any factor), its
// partly covered pixels masked as cairo masks them: by the area of the box the clip and
// rectangle share (times the alpha), or at full alpha, where cairo scan-converts that box, by its
// 15 sample rows a pixel. Everything else (and anything under any other clip) goes through cairo.
#include <cairo.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "ColorTransform8.h"
#include "GraphicsList.h"
#include "Matrix2D.h"
#include "PixelKernels.h"

namespace media {

class Rasterizer {
public:
    Rasterizer();
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    // The image cr draws into, for compositing on it directly, and cr's clip when that is a
    // pixel-aligned box (x0, y0)–(x1, y1) in device pixels; boxClip false: some other clip.
    // What a frame owes its pixels before anything is drawn over them: its background fill, or
    // the kept copy it resumes from, and over that a translucent colour laid over a box (a tint
    // drawn before anything else touched it). Made where a draw first needs them (a draw within
    // a box, each of its rows from the left up to its right edge; anything else, all of it),
    // unless an opaque copy covers the whole frame first. Made one row at a time, the copy and
    // the colour pass over the frame once. A frame made whole, and a large one drawn over its
    // second copy, owe draws as well (`takesDraws`): translucent colours over boxes and pictures
    // doubled at full alpha (the rain's cells, its splashes), made in order over each row as the
    // row is made, so that the frame's rows pass through the caches once for all of them rather
    // than once each.
    struct Backdrop {
        uint32_t* pixels = nullptr;  // the frame
        int width = 0, height = 0, stride = 0;
        uint32_t color = 0;
        const uint32_t* from = nullptr;  // the copy (rows of width pixels), else the fill
        // Set after owe, on a lazy frame whose every row is to be drawn over (the rain's turning
        // from the second copy): the draws owed to it are made with the copy, row by row, when
        // anything else is drawn or the frame ends. owe clears it.
        bool drawsWhole = false;

        // Owes the fill of color, or the copy from (when not null), to the whole frame.
        void owe(uint32_t* frame, int w, int h, int frameStride, uint32_t fill, const uint32_t* copy);
        // Owes the copy on row y only from column x0[y] up to x1[y] (the rest holds it already).
        void oweSpans(uint32_t* frame, int w, int h, int frameStride, const uint32_t* copy, const std::vector<int>& x0,
                      const std::vector<int>& x1);
        // Owes premultiplied colour over (x0, y0)–(x1, y1) as well, above what is owed already.
        void oweTint(uint32_t colour, int x0, int y0, int x1, int y1);
        // A frame that takes draws owes these above what is owed already: the colour
        // over the box; or, over the box, a picture doubled along its rows at full alpha, device
        // pixel x0 + k of row y showing doubled column start + k of picture line
        // sy + rows[y − y0] (blended where copies' runs hold pixels, from copies' doubled pixels
        // or else gathered from the picture's line, image + line · stride). What they read stands
        // until the frame is made.
        void oweColour(uint32_t colour, int x0, int y0, int x1, int y1);
        void oweDoubled(const Surface::DoubledRows& copies, const uint32_t* image, int stride, int start, int sy,
                        const int* rows, int x0, int y0, int x1, int y1);
        // Whether draws within a box lay only their part of what is owed, and a tint may be owed:
        // a frame larger than the processor's caches, whose passes go to memory. A smaller one is
        // made whole at the first draw, its rows at hand in the caches.
        bool lazy() const { return lazy_; }
        // Whether draws may be owed: a frame made whole at its first draw, or one owing its copy
        // whole that is to be made whole (`drawsWhole`).
        bool takesDraws() const { return !lazy_ || (drawsWhole && base_ && !partly_); }
        static constexpr int64_t LAZY_PIXELS = int64_t{1} << 22;
        // Whether target is the frame and something is owed to it.
        bool owes(const uint32_t* target) const { return target == pixels && (base_ || tint_ != 0 || !draws_.empty()); }
        // An opaque copy over the whole frame: nothing owed shows.
        void drop() {
            base_ = false;
            tint_ = 0;
            draws_.clear();
            lines_.clear();
        }
        void settle();
        // Makes what is owed within the box (x0, y0)–(x1, y1), for a draw within it.
        void settleWithin(int x0, int y0, int x1, int y1);

    private:
        // Makes row y's owed pixels from column begin up to column end.
        void makeRow(int y, int begin, int end);
        // Makes the copy or fill on row y over [begin, end), where it is not made yet.
        void makeBase(int y, int begin, int end);
        void layBase(uint32_t* row, int y, int begin, int end) const;
        bool lazy_ = false;
        bool base_ = false;
        bool partly_ = false;  // made_ holds how far each row is made
        std::vector<int> made_;
        // Stretches of a row made beyond made_ (a draw far to its right, before the draws that
        // reach it from the left), up to EXTRA a row, in order and apart; more are made as one
        // with made_. Kept, the frame's passes over its copy go down its columns (the draws of
        // a frame over a large window go a column at a time) rather than along whole rows that the
        // caches no longer hold by the time the next column's draws come.
        static constexpr int EXTRA = 4;
        struct Stretch {
            int x0, x1;
        };
        std::vector<uint8_t> extraCount_;
        std::vector<Stretch> extra_;
        bool spans_ = false;  // ends_ holds where each row's debt ends
        std::vector<int> ends_;
        uint32_t tint_ = 0;  // none: 0
        int tx0_ = 0, ty0_ = 0, tx1_ = 0, ty1_ = 0;
        std::vector<int> tinted_;  // how far each row of the tint's box is laid, from tx0_
        struct OwedDraw {
            int x0, y0, x1, y1;
            uint32_t colour;                        // the colour over the box, without copies
            const Surface::DoubledRows* copies;     // else the doubled picture
            const uint32_t* image;
            int stride, start;
            std::size_t lines;                      // its first line in lines_
        };
        std::vector<OwedDraw> draws_;
        std::vector<int> lines_;
        // Made row by row: the draws by their first row and those over the row under way (in the
        // order drawn).
        std::vector<std::size_t> byTop_, over_;
        std::size_t nextTop_ = 0;
        // A large picture's line gathered, and its stretches: the two rows showing it gather it once.
        struct GatheredLine {
            const Surface::DoubledRows* copies = nullptr;
            int line = 0, start = 0, n = 0;
            bool operator==(const GatheredLine&) const = default;
        };
        GatheredLine gatheredFor_;
        std::vector<PixelSpan> gatheredSpans_;
        std::vector<uint32_t> gathered_;
        // Makes the owed draws over row y.
        void makeDraws(int y);
    };
    struct Target {
        pixman_image_t* image = nullptr;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool boxClip = false;
        Backdrop* backdrop = nullptr;  // shared by the targets of nested clips
        // A box clip whose edges fall between pixels: (x0, y0)–(x1, y1) are then the pixels it
        // covers wholly and (ox0, oy0)–(ox1, oy1) the pixels it touches. A drawing wholly inside
        // the first may take the direct paths; one across its edges, only as crossingBitmapRect
        // allows.
        bool softEdges = false;
        int ox0 = 0, oy0 = 0, ox1 = 0, oy1 = 0;
        // The clip as cairo holds it, one box in 24.8 fixed point (the target's bounds when no
        // clip is set), less the box a frame is drawn again in: a drawing across its soft edges
        // is worked out whole and drawn within (ox0, oy0)–(ox1, oy1). fixedKnown false: not
        // followed.
        bool fixedKnown = false;
        int64_t fx0 = 0, fy0 = 0, fx1 = 0, fy1 = 0;
        // Drawing into a bitmap rather than the frame: a transparent picture whose premultiplied
        // image is not current is composited from its own pixels, premultiplied row by row,
        // rather than given a whole premultiplied copy for the part drawn.
        bool straightSources = false;

        // The same target, drawn only within the pixels (x0, y0)–(x1, y1).
        Target within(int left, int top, int right, int bottom) const {
            Target inner = *this;
            inner.x0 = left;
            inner.y0 = top;
            inner.x1 = right;
            inner.y1 = bottom;
            return inner;
        }
    };

    // Draws list with toDevice mapping the node's space to cr's device space. The clip and
    // the rest of cr's state are left as they were, but for the matrix, operator and source,
    // which may change. With a target, draws that allow it skip cairo. underCentres: a picture
    // filling a rectangle on whole device pixels shows in each of them the picture pixel under
    // its centre at any scale, where cairo's fixed-point step may sample beside a stretched
    // picture and leave its first or last device pixels empty.
    void draw(cairo_t* cr, const GraphicsList& list, const Matrix2D& toDevice, const ColorTransform8& ct,
              cairo_operator_t op, const Target* target = nullptr, bool underCentres = false);
    // Device coordinate v in cairo's 24.8 fixed point (nearest, ties to even).
    static int32_t toFixed8(double v);

    // Whether what list draws covers local (x, y) with alpha of at least 1/255. Fills and
    // lines count whatever their alpha; bitmaps count by their pixels' alpha.
    static bool hitTest(const GraphicsList& list, double x, double y);

    // The compositing operator of a blend-mode index (0 normal … 13 hard light).
    static cairo_operator_t blendOperator(int blendMode);
    // Whether op leaves an opaque destination opaque wherever it draws.
    static bool keepsOpaque(cairo_operator_t op) { return op == CAIRO_OPERATOR_OVER || op == CAIRO_OPERATOR_ADD; }
    // Whether a draw since the last reset went through cairo with an operator that may change
    // the destination's alpha (the direct paths never do on an opaque target).
    bool alphaTouched() const;
    // Pictures scaled by any factor drawn by the direct paths (a count for tests).
    static uint64_t directDraws() { return directDraws_; }
    // The name of the pixel kernel set drawing (portable, avx2 or avx512; see PixelKernels.h): the
    // pixels are the same whichever it is.
    static const char* kernelSet();
    // The bytes the kept axis maps hold (for tests).
    std::size_t axisMapBytes() const;
    // Edges of enlarged pictures drawn without cairo (a count for tests).
    static uint64_t directEdges() { return directEdges_; }
    void resetAlphaTouched();

    // Whether m can be handed to cairo (finite and invertible).
    [[gnu::always_inline]] static bool usable(const Matrix2D& m) {
        double det = m.a * m.d - m.b * m.c;
        return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
               std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) && std::fabs(det) > 1e-12;
    }
    static cairo_matrix_t toCairo(const Matrix2D& m) {
        cairo_matrix_t c;
        cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
        return c;
    }
    static void setMatrix(cairo_t* cr, const Matrix2D& m) {
        cairo_matrix_t cm = toCairo(m);
        cairo_set_matrix(cr, &cm);
    }

private:
    // The state and the work of drawing (RasterizerWork.h), spread over the Rasterizer*.cpp files.
    struct Work;
    std::unique_ptr<Work> work_;
    static inline uint64_t directDraws_ = 0;
    static inline uint64_t directEdges_ = 0;
};

}  // namespace media

#pragma once
// Draws display-object trees: every node's concatenated transform, alpha, colour transform,
// visibility, scroll rect, mask and blend mode applied, its vector commands rasterised, children on
// top in list order. A node whose pixel snapping is ALWAYS is drawn with its box's edges on the
// nearest whole pixels, each pixel showing the picture pixel under its centre (when unrotated and
// without a scroll rect). Renders the stage into the frame buffer and trees or surfaces into
// surfaces, always in software, so the same pixels come out with or without a display.
#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ColorTransform8.h"
#include "Matrix2D.h"
#include "NodeStore.h"
#include "Rasterizer.h"
#include "Surface.h"
#include "TileSheet.h"

namespace media {

class Renderer {
public:
    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Renders the tree of stage into w × h ARGB pixels (rows of stride pixels): the stage's
    // background colour (black when it has none), then the tree at one stage pixel per pixel.
    // When the nodes drawn first (and the pictures they draw) have not changed since a copy of
    // the frame was kept after them, the frame starts from that copy and draws only the rest:
    // the same pixels either way.
    // With a scale below 1, the tree is drawn that much smaller: a stage whose content is all
    // enlarged by one factor is drawn at the game's own size, to be enlarged whole.
    void renderFrame(NodeStore& store, int stage, uint32_t* pixels, int w, int h, int stride, double scale = 1);
    // Whether frames may start from a kept copy and leave out what an opaque cover hides (the
    // default); off, every frame is drawn whole, every drawing in it.
    void setKeepPrefix(bool on);
    // Frames that started from a kept copy, and copies kept, since the renderer was made.
    uint64_t resumedFrames() const { return resumedFrames_; }
    // Of those, frames that started from the copy the kept one was moved from.
    uint64_t earlierFrames() const { return earlierFrames_; }
    uint64_t keptCopies() const { return keptCopies_; }
    // Frames that laid their copy from its half-size picture.
    uint64_t halvedFrames() const { return halvedFrames_; }
    // Whether the buffer handed to renderFrame keeps the last frame drawn into it (the same
    // pixels, size and stride, written by nothing else between frames); off by default. Then a
    // frame that resumes from the kept copy that the last frame drew over puts the copy back only
    // where the last frame drew after it, and draws the rest.
    void setBufferKept(bool on);
    // Plans the next frame of stage at w × h (renderFrame plans it when not asked first): whether
    // it is best drawn into the kept buffer, holding the last frame (it resumes from a copy or
    // keeps one, and the last such frame drew over a part of the frame alone). When not, it is
    // drawn whole and may be drawn anywhere (the buffer is kept no more).
    bool prepareFrame(NodeStore& store, int stage, int w, int h, double scale = 1);
    // Device pixels (x0, y0)–(x1, y1).
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x0 >= x1 || y0 >= y1; }
    };
    // The pixels where the last frame may differ from the frame before it in the kept buffer: all
    // of the frame unless it was laid over the last one.
    Box changedBox() const { return changed_; }
    // Frames laid over the last one, since the renderer was made.
    uint64_t laidFrames() const { return laidFrames_; }
    // Whether a frame of a million pixels or more laid over the last may be drawn again only
    // where its drawing differs from the last frame's (the default); off, it draws all that
    // follows the kept point. Those frames, since the renderer was made.
    void setPatching(bool on) { patching_ = on; }
    uint64_t patchedFrames() const { return patchedFrames_; }
    // Of the frames laid over the last, those listed first to find where they changed (not those
    // whose changed nodes alone cover too much of them).
    uint64_t listedFrames() const { return listedFrames_; }
    // Of those, frames whose drawings changed all over after a later point while few changed
    // before it, drawn from a second copy kept at that point.
    uint64_t secondFrames() const { return secondFrames_; }
    // Frames that left out drawings hidden under a later one: an opaque rectangle over the whole
    // frame (a cover faded in) hides all drawn before it.
    uint64_t coveredFrames() const { return coveredFrames_; }

    // Renders root and its subtree into target: root's own transform, colour transform and
    // visibility are left out; matrix and ct stand in for them. clip (may be null) is in the
    // target's pixels.
    void drawTree(NodeStore& store, int root, Surface& target, const Matrix2D& matrix, const ColorTransform8& ct,
                  int blendMode, const Rect2D* clip);
    // Draws source into target through matrix and ct.
    static void drawSurface(Surface& source, Surface& target, const Matrix2D& matrix, const ColorTransform8& ct,
                            int blendMode, const Rect2D* clip, bool smoothing);

    // Whether the last frame called a direct-render callback (which may draw anew each time).
    bool drewDirect() const { return drewDirect_; }

    // Whether draws that allow it composite straight onto the target (the default) instead of
    // through cairo; both give the same pixels.
    void setDirect(bool on) { direct_ = on; }

    // A blend mode's index from its name ("ADD" or "BlendMode.ADD"); 0 for anything else.
    static int blendModeOf(const std::string& name);

private:
    // Something a frame's drawing read, in the order drawn: a node as it stood (index, id,
    // version and its drawing's revision and length), a picture's version, or a tile sheet's
    // tile count.
    struct Read {
        int node = -1;
        int id = 0;
        uint64_t version = 0;
        uint64_t drawing = 0;
        std::size_t commands = 0;
        runtime::Ref<Surface> surface;
        runtime::Ref<TileSheet> sheet;
    };
    // Levels of the tree between whose children a frame may be kept, from the stage's down.
    static constexpr int MARK_LEVELS = 8;
    // A point of the drawing order between two children: the reads before it, the device area
    // drawn before it (an estimate of its cost, in pixels), and the path to it: each level's
    // node and the child drawn next there.
    struct Mark {
        std::size_t reads = 0;
        double area = 0;
        int depth = 0;
        std::array<std::pair<int, int>, MARK_LEVELS> path{};
    };
    // A point is kept once it has stood unchanged this many frames, and only when what lies
    // before it covers at least this many frames' area (copying the frame costs about one).
    static constexpr int STABLE_FRAMES = 2;
    static constexpr double MIN_KEPT_LAYERS = 2.0;
    // A point that has stood still longer is kept at less: in a large window a map drawn at scale
    // 1 covers part of it, over a fill of the whole. Kept sooner, a copy would be made again each
    // time a sprite in the map moves.
    static constexpr int STILL_FRAMES = 8;
    static constexpr double MIN_STILL_LAYERS = 1.5;
    // A copy is moved to a later point only for what it leaves out: at least this many frames'
    // area more before it (each move copies the frame again, and a figure past the old point
    // that stirs loses it). Areas are counted up to COUNTED_LAYERS frames' area; a point past
    // that is moved to whatever it gains.
    static constexpr double MOVE_LAYERS = 0.5;
    static constexpr double COUNTED_LAYERS = 3.0;

    void noteNode(int index);
    // The node and the pictures its drawing reads.
    void note(int index);
    void noteSurface(const runtime::Ref<Surface>& surface);
    void noteSubtree(int index);
    void noteArea(const Rect2D& local, const Matrix2D& m);
    // Device boxes drawn since the buffer last held the kept copy, and the box holding them.
    struct Drawn {
        std::vector<Box> boxes;
        Box bounds;
        void reset() {
            boxes.clear();
            bounds = {};
        }
        void add(const Box& b);
        Box box() const { return bounds; }
        // The boxes as one span a row (x0[y] to x1[y]) over h rows.
        void spans(int h, std::vector<int>& x0, std::vector<int>& x1) const;
    };
    // Adds local through m to what this frame drew since the buffer held the kept copy; draws
    // whose pixels no box is known for end what it knows.
    void noteDrawn(const Rect2D& local, const Matrix2D& m, double devicePad = 0);
    // What a node drew after the kept point: all that decides its pixels, and the box they lie in.
    // The same in two frames over the same copy, the node drew the same pixels there.
    struct Drawing {
        int node = -1, id = 0;
        uint64_t version = 0, drawing = 0, pictures = 0;
        std::size_t commands = 0;
        Matrix2D at, backgroundAt;
        Rect2D background;
        ColorTransform8 ct;
        int blend = 0;
        Rasterizer::Target clip;
        Box box;
        bool same(const Drawing& o) const;
    };
    // Lists what the node drew (its boxes: those noted from the drawFrom-th on).
    void listDrawing(int index, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct, int blend,
                     const Rect2D& background, std::size_t drawnFrom);
    // Walks the frame from the kept point as renderFrame would, drawing nothing: the reads and
    // points, the boxes drawn and the drawings listed; then where it differs from the last frame.
    void listFrame(int stage, int w, int h, double scale);
    // The boxes (on a grid of PATCH_CELL pixels) holding, in either frame, every drawing that
    // differs from the last frame's, shows, hides or comes in another order; false when the last
    // frame's drawings are not known.
    bool findDamage(int w, int h);
    static bool meets(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }
    // The reads and points of a frame resuming from the kept copy start as the copy's frame's.
    void noteFromKeptPoint();
    // Walks the tree from the kept point on (down the point's path, then all that follows it).
    void walkFromKeptPoint(int stage, double scale);
    // Walks the tree from point on (down the point's path, then all that follows it).
    void walkFrom(const Mark& point, int stage, double scale);
    // Lists the drawings of the frame from here on, when its size makes drawing again only what
    // changed worth it.
    void startListing(int w, int h);
    // Draws the frame from the kept point within box alone, over the copy put back there.
    void patchBox(int stage, const Box& box, double scale);
    // Marks b's cells on grid (PATCH_CELL pixels a cell, a frame w pixels wide); returns how many
    // were not marked before.
    static int markCells(std::vector<uint8_t>& grid, int w, const Box& b);
    // The marked cells of grid as boxes (runs of a row, extended down while a run below matches);
    // returns their area.
    static int64_t boxesOf(const std::vector<uint8_t>& grid, int w, int h, std::vector<Box>& boxes);
    // Whether the last frame's drawings whose nodes changed since cover more of it than is drawn
    // again in boxes (the rain's cells turning): the frame is drawn whole whatever else changed.
    bool changedAllOver(int w, int h);
    // The cells where this frame, as it stands at the second point, differs from the last
    // (before_); false when the point's node is missing from either frame's drawings.
    bool findDamageBefore(int w);
    // Picks a second point for a frame that changes all over (where drawing again from a copy
    // kept there costs least), with its path; false when none pays.
    bool chooseSecond(int w, int h);
    // The path of points down to node, drawn just after the point; false when it lies too deep.
    bool pathTo(int node, Mark& mark) const;
    // At the second point of a walk: the frame, or the box walked, goes into the second copy.
    void takeSecond();
    // Whether a walk that stops at the second point passes through node (never left out within
    // a box).
    bool onSecondPath(int index) const {
        if (secondWalk_ != Second::Resume) return false;
        for (int l = 0; l < secondMark_.depth; ++l)
            if (secondMark_.path[static_cast<std::size_t>(l)].first == index) return true;
        return false;
    }
    void noteGraphics(const NodeStore::Node& n, const Matrix2D& content);
    // Whether the node's drawing is one rectangle of opaque colour or of an opaque picture drawn
    // pixel for pixel (unsmoothed, unmoved) that holds every pixel of the frame whole, through
    // content; at full alpha it hides all drawn before it.
    bool coversFrame(const NodeStore::Node& n, const Matrix2D& content) const;
    // Of the last nodes drawn as such a rectangle, the last in the drawing order that now stands
    // so at full alpha (visible, unmasked, unclipped, blended normally all the way down), when it
    // lies after from (the kept point the walk starts at, if any).
    bool findCover(const Mark* from);
    void noteCover(int index, int id);
    // Whether point a comes before point b in the drawing order.
    static bool before(const Mark& a, const Mark& b);
    void drawnUnknown() { drawnKnown_ = false; }
    static double keptArea(int w, int h, double layers = MIN_KEPT_LAYERS) {
        return layers * static_cast<double>(w) * static_cast<double>(h);
    }
    // Whether the area drawn is still short of what is counted (past it, no
    // bounds need be worked out).
    bool areaCounts() const { return area_ < keptArea(frameW_, frameH_, COUNTED_LAYERS); }
    // The scale the last frame was drawn at.
    double frameScale_ = 1;
    // How many of the last frame's reads still hold, from the first.
    std::size_t unchangedReads() const;
    // Whether node is as it was read or listed: the same id, version and drawing.
    bool nodeStands(int node, int id, uint64_t version, uint64_t drawing, std::size_t commands) const;
    // Decides whether this frame starts from the kept copy and where it keeps a new one.
    bool planFrame(int w, int h);
    void pushMark(int level);

    // Runs a direct-render node's callback and composites what it drew through the layer.
    void callDirect(int index, const Matrix2D& content);
    void drawText(TextFieldModel& text, const Matrix2D& content, const ColorTransform8& ct, int blend);
    void renderNode(int index, const Matrix2D& parent, const ColorTransform8& parentCt, int blend, bool own);
    // The node's own drawing and its children; content maps its content space to the target.
    void renderBody(int index, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct, int blend);
    // Pushes a cairo group for a layer; returns the target to restore once it is popped.
    Rasterizer::Target beginLayer();
    void renderMasked(int index, int mask, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct,
                      int blend);
    // Narrows target to the rectangle r (a clip cairo is given through m) when that is a
    // pixel-aligned box in device space; otherwise marks the clip as not a box.
    static void clipTarget(Rasterizer::Target& target, const Matrix2D& m, const Rect2D& r);
    // A target over the whole of image (w × h), clipped to clip when given.
    static Rasterizer::Target targetOf(pixman_image_t* image, int w, int h, const Rect2D* clip);

    NodeStore* store_ = nullptr;
    cairo_t* cr_ = nullptr;
    Rasterizer::Target target_;
    Rasterizer::Backdrop backdrop_;
    bool direct_ = true;
    bool drewDirect_ = false;
    bool alphaTouched_ = false;  // the renderer itself drew with an operator that may change alpha
    // Masks nest a few levels deep at most (a mask cycle stops there).
    static constexpr int MAX_MASK_DEPTH = 4;
    int maskDepth_ = 0;
    int maskRoot_ = -1;  // the mask being drawn as coverage
    Rasterizer raster_;
    GraphicsList textList_;
    cairo_surface_t* frameSurface_ = nullptr;
    cairo_t* frameCr_ = nullptr;
    pixman_image_t* frameImage_ = nullptr;
    uint32_t* framePixels_ = nullptr;
    int frameW_ = 0, frameH_ = 0, frameStride_ = 0;

    // The frame's reads and points, carried over from the kept copy's frame up to its point.
    bool keepPrefix_ = true;
    bool recording_ = false;
    bool pure_ = true;  // nothing drawn so far draws anew each frame (direct-render callbacks)
    int layers_ = 0;    // layers open
    int level_ = -1;    // the level of the node whose body is being drawn
    double area_ = 0;
    std::vector<Read> reads_;
    std::vector<Mark> marks_;
    std::array<std::pair<int, int>, MARK_LEVELS> stack_{};
    // The copy of the frame at keptMark_ (the keptOrdinal_-th point), when hasKept_.
    std::vector<uint32_t> kept_;
    // On a frame of a million pixels or more, the kept copy at half size when every 2 × 2 block
    // of it is one pixel (the game's own pixels doubled: the small interface's map), when
    // hasHalved_: laid doubled, a quarter of its bytes come from memory.
    std::vector<uint32_t> halved_;
    bool hasHalved_ = false;
    uint64_t halvedFrames_ = 0;
    bool halvedPays(int w, int h) const { return int64_t{w} * h >= PATCH_PIXELS; }
    // Whether copy (w × h) is its half-size picture doubled, which half then holds.
    static bool halve(const std::vector<uint32_t>& copy, int w, int h, std::vector<uint32_t>& half);
    // The frame owing the kept copy lays it from halved_, when held.
    void layHalved();
    Mark keptMark_;
    std::size_t keptOrdinal_ = 0;
    bool hasKept_ = false;
    int keptW_ = 0, keptH_ = 0;
    // The point the frame resumes at while drawing down to it.
    bool descending_ = false;
    Mark resumeMark_;
    // For how many frames each of the last frame's points has stood (the reads before it
    // unchanged), and the reads before the point this frame keeps.
    std::vector<int> markFrames_;
    std::size_t keepReads_ = 0;
    // The first read found changed when the copy was last lost, and the frames to let pass
    // before a copy is kept again.
    int lostNode_ = -1, lostId_ = 0;
    std::size_t lostReads_ = 0;
    // The reads before a copy's point, when the copy had served STILL_FRAMES frames or more and
    // was lost to the node that cost the copy before it too (a figure stirring now and then): the
    // frame, drawn whole anyway, keeps it again at that point. The resumed frames when it was kept.
    std::size_t againReads_ = SIZE_MAX;
    uint64_t keptResumes_ = 0;
    int holdFrames_ = 0;
    // The copy the kept one was last moved from, while it stands: a node between the two points
    // that stirs now and then (a tile object turning) loses the later copy alone, and the frame
    // resumes here. Only in frames below a million pixels: a larger one keeps its copy where it
    // stands while drawn again in boxes, and each copy there costs more memory.
    std::vector<uint32_t> earlier_;
    Mark earlierMark_;
    std::size_t earlierOrdinal_ = 0;
    bool hasEarlier_ = false;
    uint64_t earlierFrames_ = 0;
    bool earlierPays(int w, int h) const { return int64_t{w} * h < PATCH_PIXELS; }
    // The kept copy and the earlier one change places (buffers and points).
    void swapEarlier();
    // Drops the copy and what the points have stood.
    void forgetPoints();
    // The point at which this frame keeps a copy (none: SIZE_MAX).
    std::size_t keepAt_ = SIZE_MAX;
    uint64_t resumedFrames_ = 0, keptCopies_ = 0, laidFrames_ = 0;
    // A buffer that keeps the last frame: what this frame and the last drew after the buffer held
    // the kept copy (the copy: keptCopies_ when the last frame ended), while it is known.
    bool bufferKept_ = false;
    bool tracking_ = false;
    bool drawnKnown_ = false;
    Drawn drawn_, lastDrawn_;
    std::vector<int> spanX0_, spanX1_;  // lastDrawn_ as spans, when a frame is laid over the last
    bool frameKnown_ = false;  // every draw of this frame laid over the last had a known box
    Box frameBox_;             // and they lie in this box
    bool lastKnown_ = false;
    // Whether the last frame that resumed or kept a copy drew, from there, over no more than one
    // LAY_SHARE-th of the frame, boxes known.
    static constexpr int LAY_SHARE = 2;
    bool layWorth_ = true;
    uint64_t lastCopy_ = 0;
    Box changed_;
    // Drawing again only what changed: this frame's and the last frame's drawings (the last
    // over lastCopy_, while known), each node's box with its subtree's (per node index, from the
    // frame's listing), the boxes that differ, and how many frames ago they last were few.
    static constexpr int PATCH_CELL = 64;
    static constexpr int64_t PATCH_PIXELS = int64_t{1} << 20;
    bool patches(int w, int h) const { return patching_ && int64_t{w} * h >= PATCH_PIXELS; }
    static constexpr int PATCH_AHEAD = 8;
    bool patching_ = true;
    bool measuring_ = false;  // a walk that notes and lists, drawing nothing
    bool listing_ = false;
    bool drawingsKnown_ = false, lastDrawingsKnown_ = false;
    std::vector<Drawing> drawings_, lastDrawings_;
    // The pictures and sheets the drawings name, held so that none is given back and its address
    // taken by another while a list names it.
    std::vector<runtime::Ref<Surface>> heldSurfaces_, lastHeldSurfaces_;
    std::vector<runtime::Ref<TileSheet>> heldSheets_, lastHeldSheets_;
    std::vector<Box> reach_;
    bool culling_ = false;  // a walk that leaves out subtrees whose box misses patch_
    Box patch_;
    bool listed_ = false;  // prepareFrame listed the frame
    bool damageKnown_ = false;
    int64_t damageArea_ = 0;
    std::vector<Box> damage_;
    std::vector<uint8_t> cells_;
    std::vector<int> lastAt_;  // by node index: its drawing in lastDrawings_, or -1
    std::vector<uint8_t> paired_;
    std::vector<std::pair<int, int>> pairs_;  // (this frame's drawing, the last frame's)
    std::vector<int> tails_, from_;
    int sinceFewChanges_ = PATCH_AHEAD + 1;
    uint64_t patchedFrames_ = 0, listedFrames_ = 0;
    // Each drawing's change from the last frame (this frame's and the last's), and its pair in the
    // other list, or -1.
    std::vector<uint8_t> changedNow_, changedLast_;
    std::vector<int> pairNow_, pairLast_;
    // A second copy, for frames whose drawings change all over after a later point (the rain's
    // picture turning over the map) while few change before it: the last frame as it stood at
    // the point just before node secondNode_ drew, but for the grid cells marked in stale_
    // (where the frames since differ before the point). Such a frame draws the stale cells up to
    // the point over the kept copy and takes them in, then lays this copy whole and draws only
    // what follows the point.
    enum class Second { Off, Take, Resume };
    // Only a frame larger than the caches gains: what a second copy saves is passes over the frame
    // in memory.
    static bool secondPays(int w, int h) { return int64_t{w} * h >= Rasterizer::Backdrop::LAZY_PIXELS; }
    std::vector<uint32_t> second_;
    std::vector<uint8_t> stale_, before_, staleCells_;  // staleCells_: stale_ and before_ joined
    std::vector<Box> staleBoxes_;
    bool hasSecond_ = false;
    bool secondKnown_ = false;  // before_ holds this frame's changes before the point
    int secondNode_ = -1, secondId_ = 0, secondW_ = 0, secondH_ = 0;
    Mark secondMark_;  // the path down to the point in this frame
    Second secondPlan_ = Second::Off, secondWalk_ = Second::Off;
    bool atSecond_ = false;  // the walk met the point (resuming, it stops there)
    // A copy taken and never drawn from holds off the next for a while.
    static constexpr int SECOND_BACKOFF = 60;
    bool secondUnused_ = false;
    int secondBackoff_ = 0;
    uint64_t secondFrames_ = 0;
    // Nothing drawn before an opaque rectangle over the whole frame shows: the last nodes drawn
    // so (index, id; a cover under a copy kept after it, or under another cover, is not drawn
    // again), and while hiding_, the walk goes by what comes before coverNode_ as ever (its
    // reads, points and boxes) but draws none of it and keeps no copy.
    static constexpr std::size_t MAX_COVERS = 4;
    std::vector<std::pair<int, int>> covers_;
    bool framing_ = false;  // the walk draws the frame
    bool hiding_ = false;
    bool hid_ = false;  // and left a drawing out
    int coverNode_ = -1;
    uint64_t coveredFrames_ = 0;
    // The plan prepareFrame made for the next frame.
    bool planned_ = false, plannedResume_ = false, plannedKept_ = false;
    bool lastInBuffer_ = false;  // the last frame was drawn into the kept buffer
    int plannedStage_ = -1, plannedW_ = 0, plannedH_ = 0;
    double plannedScale_ = 1;
};

}  // namespace media

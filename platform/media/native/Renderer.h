#pragma once
// Draws display-object trees (the walk: TreeWalk) and orders the steps of a frame: the plan from
// the frame record and the kept copies, the damage, the cover, the walk, the second copy, and
// what was drawn kept for the next frame. A node whose pixel snapping is ALWAYS is drawn with its
// box's edges on the nearest whole pixels, each pixel showing the picture pixel under its centre
// (when unrotated and without a scroll rect). Renders the stage into the frame buffer and trees or
// surfaces into surfaces, always in software, so the same pixels come out with or without a
// display. Frame keeping hears from the walk through WalkReport.
#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ColorTransform8.h"
#include "DrawnBoxes.h"
#include "FrameCover.h"
#include "FrameDamage.h"
#include "FrameRecord.h"
#include "KeptCopies.h"
#include "Matrix2D.h"
#include "NodeStore.h"
#include "PixelBox.h"
#include "Rasterizer.h"
#include "SecondCopy.h"
#include "TreeWalk.h"
#include "WalkReport.h"
#include "Surface.h"
#include "TileSheet.h"

namespace media {

class Renderer : private WalkReport {
public:
    Renderer() = default;
    ~Renderer() override;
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
    uint64_t resumedFrames() const { return copies_.resumedFrames(); }
    // Of those, frames that started from the copy the kept one was moved from.
    uint64_t earlierFrames() const { return copies_.earlierFrames(); }
    uint64_t keptCopies() const { return copies_.keptCopies(); }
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
    using Box = PixelBox;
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
    uint64_t secondFrames() const { return second_.frames(); }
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

    // Whether draws that allow it composite straight onto the target (the default) instead of
    // through cairo; both give the same pixels.
    void setDirect(bool on) { walker_.setDirect(on); }

    // A blend mode's index from its name ("ADD" or "BlendMode.ADD"); 0 for anything else.
    static int blendModeOf(const std::string& name);

private:
    using Mark = FrameRecord::Mark;
    static constexpr int MARK_LEVELS = FrameRecord::LEVELS;
    // Adds local through m to what this frame drew since the buffer held the kept copy; draws
    // whose pixels no box is known for end what it knows.
    void noteDrawn(const Rect2D& local, const Matrix2D& m, const Rasterizer::Target& target, double devicePad = 0);
    // Lists what the node drew (its boxes: those noted from the drawFrom-th on) within target.
    void listDrawing(int index, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct, int blend,
                     const Rect2D& background, std::size_t drawnFrom, const Rasterizer::Target& target);
    // Walks the frame from the kept point as renderFrame would, drawing nothing: the reads and
    // points, the boxes drawn and the drawings listed; then where it differs from the last frame.
    void listFrame(int stage, int w, int h, double scale);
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
    // At the second point of a walk: the frame, or the box walked, goes into the second copy.
    void takeSecond(const Rasterizer::Target& target);
    void noteGraphics(const NodeStore::Node& n, const Matrix2D& content, const Rasterizer::Target& target);
    void drawnUnknown() { drawnKnown_ = false; }
    // Whether the area drawn is still short of what is counted (past it, no
    // bounds need be worked out).
    bool areaCounts() const {
        return record_.area() < KeptCopies::keptArea(frameW_, frameH_, KeptCopies::COUNTED_LAYERS);
    }
    // The scale the last frame was drawn at.
    double frameScale_ = 1;
    // Decides whether this frame starts from the kept copy and where it keeps a new one.
    bool planFrame(int w, int h);
    // The steps renderFrame takes this frame, from the plan.
    struct FrameSteps {
        bool resume = false;  // from the kept copy
        bool lay = false;     // over the last frame, in the buffer
        bool listed = false;  // listed beforehand
        bool patch = false;   // drawn again in the boxes that changed
        SecondCopy::Plan second = SecondCopy::Plan::Off;
    };
    // Draws into pixels from now on; whether they are the buffer drawn into last.
    bool attachBuffer(uint32_t* pixels, int w, int h, int stride);
    FrameSteps stepsOf(bool sameBuffer);
    // What the frame owes before anything is drawn: the background bg, the copy, or its spans.
    void layBackdrop(const FrameSteps& steps, uint32_t bg);
    void beginWalk(const FrameSteps& steps);
    // Draws the stale cells into the second copy, then lays it and draws what follows its point.
    void drawFromSecond(int stage, double scale, uint32_t bg);
    // One walk over the tree (or what follows the kept point), what a cover hides left out.
    void drawWhole(int stage, double scale, const FrameSteps& steps);
    // What the frame drew after the copy, for the next frame to be laid over it; the changed box.
    void keepWhatWasDrawn(const FrameSteps& steps, const Box& lastBox);
    // A point between two children at level: the copy is kept there when planned.
    void pushMark(int level, bool inLayer);

    // What the walk reports (WalkReport).
    bool reached(int index, bool descending) override;
    void boxesUnknown() override { drawnUnknown(); }
    void callbackMet() override { pure_ = false; }
    void maskPlaced(int maskParent) override;
    std::size_t boxesNoted() const override { return drawn_.size(); }
    bool background(int index, const Rect2D& b, const Matrix2D& nodeM, int blend,
                    const Rasterizer::Target& target) override;
    bool own(int index, bool draws, const Matrix2D& content, int blend, const Rasterizer::Target& target) override;
    void ownDone(int index, bool draws, const Matrix2D* drawn) override;
    void bodyDrawn(int index, bool descending, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct,
                   int blend, const Rect2D& background, std::size_t drawnFrom,
                   const Rasterizer::Target& target) override;
    void subtreeDrawn(int index, bool descending, std::size_t drawnFrom) override;
    bool between(int level, int index, int child, bool point, bool inLayer, const Rasterizer::Target& target) override;
    bool stopped() const override { return atSecond_ && secondWalk_ == Second::Resume; }

    NodeStore* store_ = nullptr;
    TreeWalk walker_{*this};
    Rasterizer::Backdrop backdrop_;
    cairo_surface_t* frameSurface_ = nullptr;
    cairo_t* frameCr_ = nullptr;
    pixman_image_t* frameImage_ = nullptr;
    uint32_t* framePixels_ = nullptr;
    int frameW_ = 0, frameH_ = 0, frameStride_ = 0;

    // The frame's reads and points, carried over from the kept copy's frame up to its point.
    bool keepPrefix_ = true;
    bool recording_ = false;
    bool pure_ = true;  // nothing drawn so far draws anew each frame (direct-render callbacks)
    FrameRecord record_;
    KeptCopies copies_;
    uint64_t laidFrames_ = 0;
    // A buffer that keeps the last frame: what this frame and the last drew after the buffer held
    // the kept copy (the copy: keptCopies() when the last frame ended), while it is known.
    bool bufferKept_ = false;
    bool tracking_ = false;
    bool drawnKnown_ = false;
    DrawnBoxes drawn_, lastDrawn_;
    std::vector<int> spanX0_, spanX1_;  // lastDrawn_ as spans, when a frame is laid over the last
    bool frameKnown_ = false;  // every draw of this frame laid over the last had a known box
    Box frameBox_;             // and they lie in this box
    bool lastKnown_ = false;
    // Whether the last frame that resumed or kept a copy drew, from there, over no more than one
    // LAY_SHARE-th of the frame, boxes known.
    static constexpr int LAY_SHARE = FrameDamage::LAY_SHARE;
    bool layWorth_ = true;
    uint64_t lastCopy_ = 0;
    Box changed_;
    // Drawing again only what changed (the damage), each node's box with its subtree's (per node
    // index, from the frame's listing), and how many frames ago changes last were few. Frames of a
    // million pixels or more (1920×1080 and up), where the copy put back whole costs most, are
    // listed and drawn again in boxes.
    static constexpr int64_t PATCH_PIXELS = KeptCopies::LARGE_PIXELS;
    bool patches(int w, int h) const { return patching_ && int64_t{w} * h >= PATCH_PIXELS; }
    // A frame of many changes stays in the buffer while one of few came this many frames before:
    // the rain turns one frame in four, so eight span two turns.
    static constexpr int PATCH_AHEAD = 8;
    bool patching_ = true;
    bool listing_ = false;
    FrameDamage damage_;
    std::vector<Box> reach_;
    Box patch_;
    bool listed_ = false;  // prepareFrame listed the frame
    bool damageKnown_ = false;
    int sinceFewChanges_ = PATCH_AHEAD + 1;
    uint64_t patchedFrames_ = 0, listedFrames_ = 0;
    // The second copy; while the walk takes it or stops at its point, secondWalk_ is its plan.
    using Second = SecondCopy::Plan;
    SecondCopy second_;
    Second secondWalk_ = Second::Off;
    bool atSecond_ = false;  // the walk met the point (resuming, it stops there)
    // While hiding_, the walk goes by what comes before the cover as ever (its reads, points and
    // boxes) but draws none of it and keeps no copy.
    FrameCover cover_;
    bool hiding_ = false;
    bool hid_ = false;  // and left a drawing out
    uint64_t coveredFrames_ = 0;
    // The plan prepareFrame made for the next frame.
    bool planned_ = false, plannedResume_ = false, plannedKept_ = false;
    bool lastInBuffer_ = false;  // the last frame was drawn into the kept buffer
    int plannedStage_ = -1, plannedW_ = 0, plannedH_ = 0;
    double plannedScale_ = 1;
};

}  // namespace media

#pragma once
// Walks a display-object tree and draws it: every node's concatenated transform, alpha, colour
// transform, visibility, scroll rect, mask and blend mode applied, its vector commands and text
// rasterised, direct callbacks run, children on top in list order. What it reads and draws goes
// to a WalkReport; its mode says whether it draws a tree into a surface, the frame, the frame
// within a box, or lists the frame drawing nothing.
#include <cairo.h>

#include <cstdint>

#include "ColorTransform8.h"
#include "FrameRecord.h"
#include "GraphicsList.h"
#include "Matrix2D.h"
#include "NodeStore.h"
#include "Rasterizer.h"
#include "Rect2D.h"
#include "Surface.h"
#include "WalkReport.h"

namespace media {

class TreeWalk {
public:
    enum class Mode : uint8_t { Tree, Frame, Boxes, Listing };

    explicit TreeWalk(WalkReport& report) : report_(report) {}

    Mode mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }
    // The frame's scale: below 1, matrices a few last bits off whole numbers are put back on them.
    void setScale(double scale) { scale_ = scale; }
    // Whether draws that allow it composite straight onto the target (the default).
    void setDirect(bool on) { direct_ = on; }
    bool direct() const { return direct_; }

    // Draws into cr and target from now on, from the top level.
    void begin(NodeStore& store, cairo_t* cr, const Rasterizer::Target& target);
    void setTarget(const Rasterizer::Target& target) { target_ = target; }
    void end();
    // The walk goes down point's path first, drawing nothing before it.
    void resumeAt(const FrameRecord::Mark& point);
    void stopDescending() { descending_ = false; }
    // Walks stage at scale (from the point resumed at, if any).
    void walkStage(int stage, double scale);
    // Walks stage from point on (down the point's path, then all that follows it).
    void walkFrom(const FrameRecord::Mark& point, int stage, double scale);

    // Renders root and its subtree into target: root's own transform, colour transform and
    // visibility are left out; matrix and ct stand in for them. clip (may be null) is in the
    // target's pixels.
    void drawTree(NodeStore& store, int root, Surface& target, const Matrix2D& matrix, const ColorTransform8& ct,
                  int blendMode, const Rect2D* clip);

private:
    void renderNode(int index, const Matrix2D& parent, const ColorTransform8& parentCt, int blend, bool own);
    // The node's own drawing and its children; content maps its content space to the target.
    void renderBody(int index, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct, int blend);
    // Clips the target and cairo to a node's scroll rect; false when it shows nothing.
    bool clipTo(const Rect2D& scrollRect, const Matrix2D& content);
    // The node's background colour over its subtree's bounds (returned).
    Rect2D drawBackground(int index, const Matrix2D& nodeM, const ColorTransform8& ct, int blend);
    // The node's vector drawing, text and direct callback.
    void drawOwn(int index, const Matrix2D& content, const ColorTransform8& ct, int blend);
    // The children from first on.
    void walkChildren(int index, int level, std::size_t first, bool descending, const Matrix2D& content,
                      const ColorTransform8& ct, int blend);
    // Pushes a cairo group for a layer; returns the target to restore once it is popped.
    Rasterizer::Target beginLayer();
    void renderMasked(int index, int mask, const Matrix2D& nodeM, const Matrix2D& content, const ColorTransform8& ct,
                      int blend);
    // Runs a direct-render node's callback and composites what it drew through the layer.
    void callDirect(int index, const Matrix2D& content);
    void drawText(TextFieldModel& text, const Matrix2D& content, const ColorTransform8& ct, int blend);

    WalkReport& report_;
    Mode mode_ = Mode::Tree;
    NodeStore* store_ = nullptr;
    cairo_t* cr_ = nullptr;
    Rasterizer::Target target_;
    Rasterizer raster_;
    GraphicsList textList_;
    double scale_ = 1;
    bool direct_ = true;
    bool alphaTouched_ = false;  // the walk itself drew with an operator that may change alpha
    // Masks nest a few levels deep at most (a mask cycle stops there).
    static constexpr int MAX_MASK_DEPTH = 4;
    int maskDepth_ = 0;
    int maskRoot_ = -1;  // the mask being drawn as coverage
    int layers_ = 0;     // layers open
    int level_ = -1;     // the level of the node whose body is being drawn
    // The point the walk resumes at while drawing down to it.
    bool descending_ = false;
    FrameRecord::Mark resumeMark_;
};

}  // namespace media

#pragma once
// What the tree walk tells frame keeping as it goes, and the little it asks back: whether to go
// into a node, whether to draw a node's pixels (a cover hides them), and whether to stop (at the
// second copy's point). The walk reads nothing else of frame keeping.
#include <cstddef>

#include "ColorTransform8.h"
#include "Matrix2D.h"
#include "Rasterizer.h"
#include "Rect2D.h"

namespace media {

class WalkReport {
public:
    virtual ~WalkReport() = default;
    // The walk reaches node (descending: on the way down to the point it resumes at); false:
    // it leaves the node's subtree out.
    virtual bool reached(int index, bool descending) = 0;
    // What follows has no pixel box known (a layer, a callback, the alpha blend's clearing).
    virtual void boxesUnknown() = 0;
    // A direct-render callback met: it draws anew each frame.
    virtual void callbackMet() = 0;
    // A mask drawn where its parent maskParent and those above put it.
    virtual void maskPlaced(int maskParent) = 0;
    // How many device boxes were noted so far (a node's own run starts there).
    virtual std::size_t boxesNoted() const = 0;
    // The node's background over b (its subtree's bounds) through nodeM; whether to draw it.
    virtual bool background(int index, const Rect2D& b, const Matrix2D& nodeM, int blend,
                            const Rasterizer::Target& target) = 0;
    // The node's own drawing (draws: it has one) through content; whether to draw its pixels.
    virtual bool own(int index, bool draws, const Matrix2D& content, int blend, const Rasterizer::Target& target) = 0;
    // After own: the node's pixels were drawn (drawn: their snapped matrix) or left out.
    virtual void ownDone(int index, bool draws, const Matrix2D* drawn) = 0;
    // The node's background and own drawing, before its children (boxes noted from drawnFrom on).
    virtual void bodyDrawn(int index, bool descending, const Matrix2D& nodeM, const Matrix2D& content,
                           const ColorTransform8& ct, int blend, const Rect2D& background, std::size_t drawnFrom,
                           const Rasterizer::Target& target) = 0;
    // The node's subtree drawn (boxes noted from drawnFrom on).
    virtual void subtreeDrawn(int index, bool descending, std::size_t drawnFrom) = 0;
    // Between two children: the walk at level is about to draw child of index (point: a point a
    // copy may be kept at; inLayer: within a layer or mask). True: the walk stops here.
    virtual bool between(int level, int index, int child, bool point, bool inLayer,
                         const Rasterizer::Target& target) = 0;
    // Whether the walk stops after the child just drawn.
    virtual bool stopped() const = 0;
};

}  // namespace media

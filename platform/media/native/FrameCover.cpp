/*
 * Remembers the nodes last drawn as opaque rectangles over the whole frame and works out which of
 * them still hides what is drawn before it. Candidates are kept by index and id; find rebuilds
 * each one's matrix and colour from the stage down and puts the result to covers, since a node on
 * the path may have changed after the candidate was noted.
 */
#include "FrameCover.h"

#include <algorithm>

#include "PixelSnapping.h"

namespace media {

bool FrameCover::covers(const NodeStore::Node& n, const Matrix2D& content, int w, int h) {
    using Op = GraphicsList::Op;
    const auto commands = n.graphics.commands();
    // With b and c zero the edges stay parallel to the frame's, so comparing two corners is
    // enough.
    if (commands.size() < 2 || commands.size() > 3 || content.b != 0 || content.c != 0) return false;
    const GraphicsList::Command& fill = commands[0];
    const GraphicsList::Command& rect = commands[1];
    if (rect.op != Op::Rect || (commands.size() == 3 && commands[2].op != Op::EndFill)) return false;
    const double x = rect.v[0], y = rect.v[1], rw = rect.v[2], rh = rect.v[3];
    // Written as a negation so that NaN is turned down too.
    if (!(rw > 0 && rh > 0)) return false;
    if (fill.op == Op::BeginFill) {
        if (!(fill.v[1] >= 1)) return false;
    } else if (fill.op == Op::BeginBitmapFill) {
        // Unsmoothed and unmoved, a pixel wholly within the rectangle shows the picture's pixel
        // under its centre.
        const Surface* s = fill.surface.get();
        if (!s || s->empty() || (fill.flags & (1 | 4))) return false;
        if (s->transparent() && !(s->premultipliedCurrent() && s->opaquePixels())) return false;
        if (!(fill.flags & 2) && (x < 0 || y < 0 || x + rw > s->width() || y + rh > s->height())) return false;
    } else {
        return false;
    }
    // A negative scale swaps the edges, hence the min and max: a = -2, x = 0, rw = 100, tx = 200
    // gives 200 and 0, which spans a frame 200 wide.
    const double xa = content.a * x + content.tx, xb = content.a * (x + rw) + content.tx;
    const double ya = content.d * y + content.ty, yb = content.d * (y + rh) + content.ty;
    return std::min(xa, xb) <= 0 && std::min(ya, yb) <= 0 && std::max(xa, xb) >= w && std::max(ya, yb) >= h;
}

void FrameCover::note(int index, int id) {
    const std::pair<int, int> node{index, id};
    const auto it = std::find(covers_.begin(), covers_.end(), node);
    // Noting a node again moves it to the back, so the front is the one longest unseen: A B C D,
    // then B, gives A C D B; a new E then drops A.
    if (it != covers_.end()) covers_.erase(it);
    else if (covers_.size() == MAX_COVERS) covers_.erase(covers_.begin());
    covers_.push_back(node);
}

bool FrameCover::find(const NodeStore& store, int stage, double scale, int w, int h, const FrameRecord::Mark* from) {
    node_ = -1;
    FrameRecord::Mark best;
    for (const auto& [index, id] : covers_) {
        FrameRecord::Mark mark;
        // A slot may hold another node by now, which the id tells.
        if (!store.valid(index) || store.at(index).id != id || !FrameRecord::pathTo(store, stage, index, mark)) continue;
        // The node's matrix and colour as the walk makes them.
        Matrix2D m{scale, 0, 0, scale, 0, 0};
        ColorTransform8 ct;
        bool shows = true;
        // The last step, l equal to depth, is the node itself.
        for (int l = 0; l <= mark.depth && shows; ++l) {
            const int i = l < mark.depth ? mark.path[static_cast<std::size_t>(l)].first : index;
            const NodeStore::Node& n = store.at(i);
            const int mask = store.maskOf(i);
            shows = n.visible && !store.isMask(i) && (mask < 0 || mask == i) && n.blendMode <= 1 && !n.hasScrollRect;
            m = m.after(store.localMatrix(i));
            if (scale != 1) PixelSnapping::settleOnWhole(m);
            ct = ct.after(n.color);
        }
        // Only alpha matters here: a tinted cover still hides what lies under it.
        if (!shows || ct.alphaMultiplier != 1 || ct.alphaOffset != 0) continue;
        const NodeStore::Node& n = store.at(index);
        Matrix2D content = m.after(store.contentToNode(index));
        if (scale != 1) PixelSnapping::settleOnWhole(content);
        if (n.pixelSnapping == PixelSnapping::ALWAYS && !PixelSnapping::snap(content, n.content())) continue;
        if (!covers(n, content, w, h)) continue;
        if (node_ < 0 || FrameRecord::before(best, mark)) {
            node_ = index;
            best = mark;
        }
    }
    return node_ >= 0 && (!from || FrameRecord::before(*from, best));
}

}  // namespace media

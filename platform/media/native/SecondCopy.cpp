/*
 * Holds the frame as it stood before one chosen drawing, together with a grid of the cells where
 * that picture has gone out of date. plan decides between resuming from the copy, taking a new one
 * and neither; begin hands that decision out once and lets go of the copy. The frame must then
 * report back through drawnFrom, patched or taken, or no copy is held for the next one. endFrame
 * closes the frame and spaces out copies that brought nothing.
 */
#include "SecondCopy.h"

#include <algorithm>
#include <cstring>

namespace media {

void SecondCopy::fit(int w, int h, bool mayTake) {
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    // Swapping with an empty vector gives the memory back, which clear would not promise.
    if (!pays(w, h)) std::vector<uint32_t>().swap(copy_);
    else if (mayTake && copy_.size() != pixels) copy_.assign(pixels, 0);
}

void SecondCopy::plan(FrameDamage& damage, const NodeStore& store, int stage, int w, int h, bool known, bool few) {
    plan_ = Plan::Off;
    // The path is looked up afresh since the tree may have changed; a copy of another size is out,
    // as its stale cells belong to another grid.
    known_ = known && has_ && w_ == w && h_ == h && damage.findBefore(w, node_, id_) &&
             FrameRecord::pathTo(store, stage, node_, mark_);
    if (!known || few || !pays(w, h)) return;
    if (known_) {
        // Joined in a separate grid, so stale_ stays true if begin then refuses the plan.
        staleCells_ = stale_;
        for (std::size_t i = 0; i < staleCells_.size(); ++i) staleCells_[i] |= damage.cellsBefore()[i];
        if (FrameDamage::boxesOf(staleCells_, w, h, staleBoxes_) * FrameDamage::LAY_SHARE <= int64_t{w} * h)
            plan_ = Plan::Resume;
    }
    if (plan_ == Plan::Off && backoff_ == 0 && choose(damage, store, stage, w, h)) plan_ = Plan::Take;
}

bool SecondCopy::choose(FrameDamage& damage, const NodeStore& store, int stage, int w, int h) {
    const int best = damage.chooseSecond(w, h);
    if (best < 0) return false;
    const NodeDrawing& d = damage.drawings()[static_cast<std::size_t>(best)];
    // node_ and id_ change only once the path is found.
    if (!FrameRecord::pathTo(store, stage, d.node, mark_)) return false;
    node_ = d.node;
    id_ = d.id;
    return true;
}

SecondCopy::Plan SecondCopy::begin(bool allowed) {
    const Plan plan = allowed ? plan_ : Plan::Off;
    plan_ = Plan::Off;
    // Remembered for patched, since has_ is cleared next.
    held_ = has_ && known_;
    has_ = false;
    return plan;
}

void SecondCopy::take(const uint32_t* pixels, int w, int h, int stride, const PixelBox& box) {
    copy_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    // Rows are w pixels apart in the copy but stride apart in the source; a box from x 10 to 20
    // moves 40 bytes a row.
    for (int y = box.y0; y < box.y1; ++y)
        std::memcpy(copy_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + box.x0,
                    pixels + static_cast<std::ptrdiff_t>(y) * stride + box.x0,
                    static_cast<std::size_t>(box.x1 - box.x0) * 4);
}

void SecondCopy::drawnFrom() {
    std::fill(stale_.begin(), stale_.end(), uint8_t{0});
    has_ = true;
    unused_ = false;
    ++frames_;
}

void SecondCopy::patched(const FrameDamage& damage) {
    if (!held_) return;
    for (std::size_t i = 0; i < stale_.size(); ++i) stale_[i] |= damage.cellsBefore()[i];
    has_ = true;
}

void SecondCopy::taken(std::size_t cells, int w, int h) {
    stale_.assign(cells, 0);
    w_ = w;
    h_ = h;
    has_ = true;
    unused_ = true;
}

void SecondCopy::endFrame() {
    if (!has_ && unused_) {
        // Taken and never drawn from: the next waits.
        unused_ = false;
        // The countdown starts at the next endFrame, so with 60 the following 60 frames take no
        // copy.
        backoff_ = BACKOFF;
    } else if (backoff_ > 0) {
        --backoff_;
    }
}

}  // namespace media
